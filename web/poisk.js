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

// A press runs the search command, then opens the trace of the same search
// in the panel, at step 1.
async function runSearch(method) {
    const module = await coreReady;
    addLines(module.RunSearch(module.Method[method], edtStart.value, edtPoisk.value));
    openTrace(method, new module.Trace(module.Method[method], edtStart.value, edtPoisk.value));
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

// --- The panel: the trace of the last search, step by step ---
//
// Every row, its text included, comes from the core's trace, which computes
// any step at once and never holds all its rows: the panel asks it for the
// current step and the rows around it, and draws them.

const panel = document.getElementById("panel");
const panelHint = document.getElementById("panelHint");
const traceView = document.getElementById("traceView");
const board = document.getElementById("board");
const edtStep = document.getElementById("edtStep");
const btnPlay = document.getElementById("btnPlay");
const cmbPace = document.getElementById("cmbPace");
const stepAnnouncement = document.getElementById("stepAnnouncement");
const rowsBody = document.querySelector("#rows tbody");

const kTitles = {
    SimpleSearch: "Простой поиск",
    BoyerMooreSearch: "Бауэр-Мур",
    KmpSearch: "Кнут-Морис-Пратт",
};
// The trace's actions, in the core's order.
const kShift = 1;
const kEqual = 1;
const kRowsAround = 3; // rows shown before and after the current one

let trace = null; // the core's trace of the last search, while it has rows
let traceMethod = null;
let step = 0;
let playing = null; // the timer of a play

function el(tag, className, text) {
    const made = document.createElement(tag);
    if (className) {
        made.className = className;
    }
    if (text !== undefined) {
        made.textContent = text;
    }
    return made;
}

// The panel shows `opened`, a trace of the search by `method`, at step 1; or
// nothing, for a search with no rows or none at all.
function openTrace(method, opened) {
    stopPlaying();
    if (trace) {
        trace.delete();
    }
    trace = null;
    if (opened && opened.size() === 0) {
        opened.delete();
        opened = null;
    }
    stepAnnouncement.textContent = "";
    traceView.hidden = opened === null;
    panelHint.hidden = opened !== null;
    if (!opened) {
        board.replaceChildren();
        rowsBody.replaceChildren();
        return;
    }
    trace = opened;
    traceMethod = method;
    document.getElementById("traceTitle").textContent = kTitles[method];
    edtStep.max = String(trace.size());
    showStep(1, false);
}

// One character as the board shows it: a space made visible.
function shown(character) {
    return character === " " ? "\u2423" : character;
}

// The board: the text around the current alignment with each character's
// position, the pattern under it, the compared pair marked with its "=" or
// "≠", and where the pattern hangs past the text's end.
function drawBoard(at) {
    const n = trace.sourceLength();
    const m = trace.patternLength();
    const start = at.start || 1;
    const focus = at.sourcePosition || start;
    // As many cells as fit, each as wide as the longest position in view.
    const digits = String(Math.max(n, start + m)).length;
    const probe = el("span", "cell");
    probe.style.width = `${digits + 1}ch`;
    board.replaceChildren(probe);
    const cellWidth = probe.getBoundingClientRect().width || 16;
    const cells = Math.max(4, Math.floor(board.clientWidth / cellWidth));
    const first = Math.max(1, focus - Math.floor(cells / 3));
    const text = trace.SourceText(first, cells);
    const patternFrom = Math.max(1, first - start + 1);
    const patternText = trace.PatternText(patternFrom, cells);

    const rows = ["positions", "source", "marks", "pattern"].map(
        (name) => el("div", `row ${name}`));
    for (let i = 0; i < cells; i += 1) {
        const position = first + i;
        const t = position - start + 1; // the pattern position in this column
        const compared = position === at.sourcePosition;
        const mark = compared ? (at.outcome === kEqual ? " equal" : " differ") : "";
        rows[0].append(el("span", "cell", position <= n ? String(position) : ""));
        rows[1].append(el("span", `cell${position <= n ? "" : " past"}${mark}`,
            position <= n ? shown(text[i]) : ""));
        const sign = at.outcome === kEqual ? "=" : "\u2260";
        rows[2].append(el("span", "cell", compared ? sign : ""));
        const inPattern = at.start > 0 && t >= 1 && t <= m;
        const hanging = inPattern && position > n ? " hanging" : "";
        rows[3].append(el("span", `cell${inPattern ? " in" : ""}${hanging}${mark}`,
            inPattern ? shown(patternText[t - patternFrom]) : ""));
    }
    for (const row of rows) {
        row.style.setProperty("--cell", `${digits + 1}ch`);
    }
    board.replaceChildren(...rows);
}

// The method's table: Boyer-Moore's shifts, or KMP's failure entries around
// the one in use, the entry that a shift used marked.
function drawTable(at) {
    const table = document.getElementById("methodTable");
    const chip = (label, value, marked) => {
        const item = el("li");
        const inner = marked ? el("mark") : item;
        inner.append(el("span", "key", label), " \u2192 ", el("span", "value", value));
        if (marked) {
            item.append(inner);
        }
        return item;
    };
    const shifts = traceMethod === "BoyerMooreSearch" ? trace.ShiftTable() : null;
    if (shifts) {
        const used = at.action === kShift ? trace.CodeAt(at.entry) : -1;
        const list = el("ul", "entries");
        let known = false;
        for (const entry of shifts.entries) {
            known = known || entry.code === used;
            list.append(chip(`\u00ab${shown(entry.character)}\u00bb`, String(entry.entry),
                entry.code === used));
        }
        list.append(chip("другие", String(shifts.other), used >= 0 && !known));
        table.replaceChildren(el("p", "caption", "Таблица сдвигов"), list);
    } else if (traceMethod === "KmpSearch") {
        const around = at.action === kShift ? at.entry : at.patternPosition || 1;
        const from = Math.max(1, Math.min(around - 4, trace.FailureLength() - 9));
        const list = el("ul", "entries");
        for (const entry of trace.FailureTable(from, 10)) {
            list.append(chip(`j = ${entry.position} \u00ab${shown(entry.character)}\u00bb`,
                String(entry.entry), at.action === kShift && entry.position === at.entry));
        }
        table.replaceChildren(el("p", "caption", "Таблица отказов"), list);
    } else {
        table.replaceChildren();
    }
}

// The rows around the current step, the current one marked.
function drawRows() {
    const size = trace.size();
    const from = Math.max(1, Math.min(step - kRowsAround, size - 2 * kRowsAround));
    rowsBody.replaceChildren(...trace.Rows(from, 2 * kRowsAround + 1).map((fields) => {
        const row = el("tr");
        for (const field of fields) {
            row.append(el("td", "", field));
        }
        if (fields[0] === String(step)) {
            row.setAttribute("aria-current", "step");
        }
        return row;
    }));
}

// Goes to step `to` and draws it; a step taken by hand (`announce`) is said
// once through the panel's live region.
function showStep(to, announce) {
    step = to;
    const at = trace.Step(step);
    const size = trace.size();
    const stepOf = `Шаг ${step} из ${size}`;
    document.getElementById("stepOf").textContent = stepOf;
    document.getElementById("comparisons").textContent = `Сравнений : ${at.comparisons}`;
    document.getElementById("shifts").textContent = `Сдвигов : ${at.shifts}`;
    const sentence = at.sentence;
    document.getElementById("sentence").textContent = sentence;
    edtStep.value = String(step);
    for (const [id, atEnd] of [["btnFirst", step === 1], ["btnBack", step === 1],
        ["btnForward", step === size], ["btnLast", step === size]]) {
        // Not disabled, which would drop the focus from the button in use.
        document.getElementById(id).setAttribute("aria-disabled", String(atEnd));
    }
    drawBoard(at);
    drawTable(at);
    drawRows();
    if (announce) {
        stepAnnouncement.textContent =
            `${stepOf}. ${sentence} Сравнений : ${at.comparisons}. Сдвигов : ${at.shifts}.`;
    }
}

// A step by hand: any play stops, and nothing happens past either end.
function goTo(to) {
    stopPlaying();
    if (trace && to >= 1 && to <= trace.size() && to !== step) {
        showStep(to, true);
    }
}

function stopPlaying() {
    if (playing !== null) {
        clearInterval(playing);
        playing = null;
        btnPlay.textContent = "Воспроизвести";
    }
}

// Plays the steps at the chosen pace, without announcing each, until the end
// or until stopped.
function btnPlayClick() {
    if (playing !== null) {
        stopPlaying();
        return;
    }
    if (!trace) {
        return;
    }
    if (step === trace.size()) {
        showStep(1, false);
    }
    btnPlay.textContent = "Остановить";
    playing = setInterval(() => {
        if (!trace || step >= trace.size()) {
            stopPlaying();
            return;
        }
        showStep(step + 1, false);
    }, 1000 / Number(cmbPace.value));
}

cmbPace.addEventListener("change", () => {
    if (playing !== null) {
        stopPlaying();
        btnPlayClick();
    }
});

edtStep.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
        event.preventDefault();
        const to = Number(edtStep.value);
        if (Number.isInteger(to)) {
            goTo(Math.min(Math.max(to, 1), trace.size()));
        }
    }
});

for (const [id, handler] of [
    ["btnFirst", () => goTo(1)],
    ["btnBack", () => goTo(step - 1)],
    ["btnForward", () => goTo(step + 1)],
    ["btnLast", () => trace && goTo(trace.size())],
    ["btnPlay", btnPlayClick],
]) {
    document.getElementById(id).addEventListener("click", handler);
}

coreReady.then((module) => {
    const header = document.querySelector("#rows thead tr");
    header.replaceChildren(...module.TraceHeader().map((name) => {
        const cell = el("th", "", name);
        cell.scope = "col";
        return cell;
    }));
});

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
