// The window of poisk as a page. The searches, their reports and the rule of
// what a field keeps are the core's, compiled to WebAssembly (core.js); this
// script only passes the fields' text to it and shows what it answers.
"use strict";

const form = document.getElementById("Form1");
const ended = document.getElementById("ended");
const mmoRez = document.getElementById("mmoRez");
const edtStart = document.getElementById("edtStart");
const edtPoisk = document.getElementById("edtPoisk");
const announcement = document.getElementById("announcement");

// The core, once its module has started; until then the handlers wait for it,
// and the fields take what is typed, to hold it to their rule once the core
// is there. Its script loads on its own (async), so that the page answers
// while it comes.
let core = null;
const coreReady = new Promise((resolve) => {
    if (typeof PoiskCore === "function") {
        resolve();
    } else {
        document.getElementById("coreScript").addEventListener("load", () => resolve());
    }
}).then(() => PoiskCore()).then((module) => {
    core = module;
    // Anything typed before the core was there is held to the rule now.
    keepField(edtStart);
    keepField(edtPoisk);
    return module;
});

// --- The fields keep only what Windows-1251 holds, and no line breaks. ---

// Holds a field's whole text to the rule, its selection moved back over the
// characters taken out before it.
function keepField(field) {
    if (!core) {
        return;
    }
    const kept = core.KeepInField(field.value, field.selectionStart, field.selectionEnd);
    if (kept !== null) {
        field.value = kept.text;
        field.setSelectionRange(kept.selectionStart, kept.selectionEnd);
    }
}

// Each field is vetted before an edit lands: an insertion with something the
// field does not keep is made here instead, with what it keeps, as the
// browser's own editing command, so that undo and redo take it as any other
// edit, and the caret after it. The event's text is all that is vetted, never
// the whole field. An edit that could not be vetted first (an input method's
// composition, which must not be disturbed while it lasts, or an insertion
// that comes with no beforeinput at all, as execCommand's do) is held to the
// rule once it has landed, over the whole field.
function filterField(field) {
    // The next input event belongs to an edit vetted by its beforeinput.
    let vetted = false;
    field.addEventListener("beforeinput", (event) => {
        // A field is one line: Enter, and any other line break, adds nothing.
        if (event.inputType === "insertLineBreak" || event.inputType === "insertParagraph") {
            event.preventDefault();
            vetted = false;
            return;
        }
        const text = event.data;
        vetted = text === null || text === "";
        if (vetted || !core || event.isComposing || !event.cancelable) {
            return;
        }
        const kept = core.KeepInField(text, text.length, text.length);
        vetted = kept === null;
        if (vetted) {
            return;
        }
        event.preventDefault();
        insertKept(kept.text);
    });
    field.addEventListener("input", (event) => {
        if (!vetted && !event.isComposing) {
            keepField(field);
        }
        vetted = false;
    });
    field.addEventListener("compositionend", () => keepField(field));
    field.addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
            event.preventDefault(); // Enter in a field runs nothing, as in the window
        }
    });

    // Inserts `text` over the selection, as typing would; the input event
    // that this fires is vetted already, and none is left pending after it.
    function insertKept(text) {
        const start = field.selectionStart;
        const end = field.selectionEnd;
        if (text === "" && start === end) {
            return;
        }
        if (document.activeElement !== field) {
            field.focus({preventScroll: true});
        }
        // Setting the selection ends the typing before it, as a paste would,
        // so that undo takes this insertion alone.
        field.setSelectionRange(start, end);
        vetted = true;
        const done = document.execCommand("insertText", false, text);
        vetted = false;
        if (!done) {
            field.setRangeText(text, start, end, "end");
        }
    }
}

filterField(edtStart);
filterField(edtPoisk);

// --- The result box ---

// Appends each line as the box's new last line, keeps the newest in view, and
// announces the new lines once, through the polite live region, without the
// box itself being read again.
function addLines(lines) {
    const text = lines.join("\n");
    mmoRez.value = mmoRez.value === "" ? text : mmoRez.value + "\n" + text;
    mmoRez.scrollTop = mmoRez.scrollHeight;
    announcement.replaceChildren(
        ...lines.filter((line) => line !== "").map((line) => {
            const said = document.createElement("p");
            said.textContent = line;
            return said;
        }),
    );
}

// --- The buttons ---

// The texts of the last search as the core takes them (core.Texts), made once
// for the report and the methods' traces, and kept while the searches are of
// the same two texts.
let searched = null;

function searchedOf(texts) {
    if (!searched || searched.source !== texts.source || searched.pattern !== texts.pattern) {
        dropSearched();
        searched = {source: texts.source, pattern: texts.pattern,
            texts: new core.Texts(texts.source, texts.pattern)};
    }
    return searched.texts;
}

function dropSearched() {
    if (searched) {
        searched.texts.delete();
        searched = null;
    }
}

// A press runs the search command, then opens the trace of the same search
// in the panel, at step 1.
async function runSearch(method) {
    const module = await coreReady;
    const texts = {source: edtStart.value, pattern: edtPoisk.value};
    addLines(module.RunSearch(module.Method[method], searchedOf(texts)));
    openTrace(method, texts);
}

function btnProstoClick() {
    return runSearch("SimpleSearch");
}

function btnMyrClick() {
    return runSearch("BoyerMooreSearch");
}

function btnMorissClick() {
    return runSearch("KmpSearch");
}

// The result box, both fields and the panel emptied, and nothing left to
// announce.
function emptyWindow() {
    mmoRez.value = "";
    edtStart.value = "";
    edtPoisk.value = "";
    announcement.replaceChildren();
    openTrace(null, null);
    dropSearched();
}

function btnClearClick() {
    emptyWindow();
    edtStart.focus();
}

// A page cannot close a tab it did not open, so the program ends within the
// page: the window goes, with what it held, and a line says so.
function btnExitClick() {
    emptyWindow();
    form.hidden = true;
    panel.hidden = true;
    ended.hidden = false;
    document.getElementById("btnRestart").focus();
}

// Starting again is a new run of the program: the window, empty, with the
// focus in the result box.
function btnRestartClick() {
    ended.hidden = true;
    form.hidden = false;
    panel.hidden = false;
    mmoRez.focus();
}

for (const [id, handler] of [
    ["btnProsto", btnProstoClick],
    ["btnMyr", btnMyrClick],
    ["btnMoriss", btnMorissClick],
    ["btnClear", btnClearClick],
    ["btnExit", btnExitClick],
    ["btnRestart", btnRestartClick],
]) {
    document.getElementById(id).addEventListener("click", handler);
}

mmoRez.focus();
