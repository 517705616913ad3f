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

// The core, once its module has started; until then the handlers wait for it.
let core = null;
const coreReady = PoiskCore().then((module) => {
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

// The text that an input event inserts; null for one that inserts none.
function insertedText(event) {
    if (event.dataTransfer) {
        return event.dataTransfer.getData("text/plain");
    }
    return event.data;
}

// Each field is vetted before an edit lands: an insertion with something the
// field does not keep is made here instead, with what it keeps, and the caret
// after it (the browser would have turned its line breaks into spaces). An
// edit that could not be vetted first (an input method's composition, which
// must not be disturbed while it lasts) is held to the rule once it is done.
function filterField(field) {
    let vetted = false;
    field.addEventListener("beforeinput", (event) => {
        const text = insertedText(event);
        vetted = text === null || text === "";
        if (vetted || !core || event.isComposing || !event.cancelable) {
            return;
        }
        vetted = true;
        const kept = core.KeepInField(text, text.length, text.length);
        if (kept === null) {
            return;
        }
        event.preventDefault();
        field.setRangeText(kept.text, field.selectionStart, field.selectionEnd, "end");
    });
    field.addEventListener("input", (event) => {
        if (!vetted && !event.isComposing) {
            keepField(field);
        }
        vetted = false;
    });
    field.addEventListener("compositionend", () => keepField(field));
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

async function runSearch(method) {
    const module = await coreReady;
    addLines(module.RunSearch(module.Method[method], edtStart.value, edtPoisk.value));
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

// The result box and both fields emptied, and nothing left to announce.
function emptyWindow() {
    mmoRez.value = "";
    edtStart.value = "";
    edtPoisk.value = "";
    announcement.replaceChildren();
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
    ended.hidden = false;
    document.getElementById("btnRestart").focus();
}

// Starting again is a new run of the program: the window, empty, with the
// focus in the result box.
function btnRestartClick() {
    ended.hidden = true;
    form.hidden = false;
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
