// The panel: the trace of the last search, step by step.
//
// Every row, its text included, and everything the board and the method's
// table show of a step come from the core's trace and its board model, which
// compute any step at once and never hold all the rows: the panel asks for
// the current step and draws what it is given.
"use strict";

const panel = document.getElementById("panel");
const panelHint = document.getElementById("panelHint");
const traceView = document.getElementById("traceView");
const board = document.getElementById("board");
const edtStep = document.getElementById("edtStep");
const stepError = document.getElementById("stepError");
const btnPlay = document.getElementById("btnPlay");
const cmbPace = document.getElementById("cmbPace");
const stepAnnouncement = document.getElementById("stepAnnouncement");
const rowsBody = document.querySelector("#rows tbody");

// The core's marks of a compared pair.
const kEqual = 1;
const kDifferent = 2;

let trace = null; // the core's trace of the last search, while it has rows
let traceMethod = null;
let traceTexts = null; // the texts it searched
let step = 0;
let boardFirst = 0; // the text position of the board's first column, 0 before any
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

// The panel shows the trace of the search by `method` over `texts`, at step
// 1; or nothing, for a search with no rows or none at all. The trace is the
// one the figure shares (traceOf), which the figure owns.
function openTrace(method, texts) {
    stopPlaying();
    trace = null;
    let opened = method && texts ? traceOf(method, texts) : null;
    if (opened && opened.size() === 0) {
        opened = null;
    }
    practiceOpen();
    tableOpen(opened && method, opened && texts);
    stepAnnouncement.textContent = "";
    markStep(null);
    traceView.hidden = opened === null;
    panelHint.hidden = opened !== null;
    boardFirst = 0;
    if (!opened) {
        board.replaceChildren();
        rowsBody.replaceChildren();
        traceMethod = null;
        traceTexts = null;
        hideFigure();
        linkStep(null);
        return;
    }
    trace = opened;
    traceMethod = method;
    traceTexts = texts;
    sayLink("");
    showFigure(method, texts);
    document.getElementById("traceTitle").textContent = core.MethodName(core.Method[method]);
    edtStep.max = String(trace.size());
    showStep(firstStep(), false);
}

// The first step shown: while practising step 0, before the first, so that
// step 1 is asked about too; else step 1.
function firstStep() {
    return practising() ? 0 : 1;
}

// The width of one column: that of a text cell of the widest position
// number in view, so that the positions, in their smaller type, stand in
// columns exactly as wide as the characters under them.
function cellWidth() {
    const digits = String(trace.sourceLength() + trace.patternLength()).length;
    const probe = el("span", "cell", "0".repeat(digits + 1));
    probe.style.width = "auto";
    const row = el("div", "row source");
    row.append(probe);
    board.replaceChildren(row);
    return Math.ceil(probe.getBoundingClientRect().width) || 16;
}

// The board: the text around the current alignment with each character's
// position, the pattern under it, the compared pair marked with its "=" or
// "≠", where the pattern hangs past the text's end, and on a Boyer-Moore
// shift the character that chose it. Which columns it shows is the core's:
// the window holds still while what the step is about stays in it.
function drawBoard() {
    const width = cellWidth();
    boardWidth = board.clientWidth;
    const cells = Math.max(4, Math.floor(boardWidth / width) - 1);
    const view = trace.Board(step, cells, boardFirst);
    boardFirst = view.first;
    board.style.setProperty("--cell", `${width}px`);
    const rows = ["positions", "source", "marks", "pattern"].map(
        (name) => el("div", `row ${name}`));
    const last = view.columns.length - 1;
    view.columns.forEach((column, i) => {
        const mark = column.mark === kEqual ? " equal" : column.mark === kDifferent ? " differ" : "";
        const chose = column.chose ? " chose" : "";
        rows[0].append(el("span", "cell", column.inText ? String(column.position) : ""));
        rows[1].append(el("span", `cell${column.inText ? "" : " past"}${mark}${chose}`,
            column.inText ? column.character : ""));
        rows[2].append(el("span", "cell",
            column.mark === kEqual ? "=" : column.mark === kDifferent ? "\u2260" : ""));
        let cut = "";
        if (column.inPattern && i === 0 && view.cutBefore) {
            cut = " cut-before";
        } else if (column.inPattern && i === last && view.cutAfter) {
            cut = " cut-after";
        }
        rows[3].append(el("span",
            `cell${column.inPattern ? " in" : ""}${column.hanging ? " hanging" : ""}${mark}${cut}`,
            column.inPattern ? column.patternCharacter : ""));
    });
    board.replaceChildren(...rows);
}

// The method's table: Boyer-Moore's shifts, or KMP's failure entries around
// the one in use, the entry that a shift used marked.
function drawTable() {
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
    const titled = (caption, list) => {
        const heading = el("p", "caption", caption);
        heading.id = "methodTableTitle";
        list.setAttribute("aria-labelledby", heading.id);
        table.replaceChildren(heading, list);
    };
    const listed = trace.Table(step);
    if (listed) {
        const list = el("ul", "entries");
        for (const entry of listed.entries) {
            list.append(chip(entry.label, String(entry.value), entry.used));
        }
        titled(listed.title, list);
    } else {
        table.replaceChildren();
    }
}

// The rows around the current step, the current one marked.
function drawRows() {
    // While practising, no row after the current one.
    const shown = trace.RowsShown(step).filter(
        (fields) => !practising() || Number(fields[0]) <= step);
    rowsBody.replaceChildren(...shown.map((fields) => {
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
    const atFirst = step === firstStep();
    for (const [id, atEnd] of [["btnFirst", atFirst], ["btnBack", atFirst],
        ["btnForward", step === size || practising()], ["btnLast", step === size || practising()],
        ["btnPlay", practising()]]) {
        // Not disabled, which would drop the focus from the button in use.
        document.getElementById(id).setAttribute("aria-disabled", String(atEnd));
    }
    drawBoard();
    drawTable();
    drawRows();
    figureStep(at.start);
    linkStep(traceMethod, step, traceTexts);
    if (announce) {
        stepAnnouncement.textContent =
            `${stepOf}. ${sentence} Сравнений : ${at.comparisons}. Сдвигов : ${at.shifts}.`;
    }
    practiceStep(step);
}

// A step by hand: any play stops, and nothing happens past either end. While
// practising only what is typed into the "Шаг" field (`typed`) goes forward.
function goTo(to, typed = false) {
    stopPlaying();
    markStep(null);
    if (practising() && to > step && !typed) {
        return;
    }
    if (trace && to >= firstStep() && to <= trace.size() && to !== step) {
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

// Plays the steps at the chosen pace, without announcing each, until it has
// shown the last step (the tick that shows it ends the play) or is stopped.
function btnPlayClick() {
    if (playing !== null) {
        stopPlaying();
        return;
    }
    if (!trace || practising()) {
        return;
    }
    markStep(null);
    if (step === trace.size()) {
        showStep(1, false);
    }
    btnPlay.textContent = "Остановить";
    playing = setInterval(() => {
        if (trace && step < trace.size()) {
            showStep(step + 1, false);
        }
        if (!trace || step >= trace.size()) {
            stopPlaying();
        }
    }, 1000 / Number(cmbPace.value));
}

cmbPace.addEventListener("change", () => {
    if (playing !== null) {
        stopPlaying();
        btnPlayClick();
    }
});

// --- The "Шаг" field: after Enter or a change it shows the step shown. ---

// Marks the field as holding what names no step, with the reason a screen
// reader reads; null clears the mark.
function markStep(reason) {
    if (reason === null) {
        edtStep.removeAttribute("aria-invalid");
        stepError.textContent = "";
        stepError.hidden = true;
        return;
    }
    edtStep.setAttribute("aria-invalid", "true");
    stepError.textContent = reason;
    stepError.hidden = false;
}

// Goes to the step that `typed` names, by the core's rule (plain decimal
// digits, 1 to N). Any other value leaves the panel where it was, shows its
// step again and says why. A number field has no value for what is no number
// at all (`bad`), which names no step either.
function goToTyped(typed, bad) {
    if (!trace) {
        return;
    }
    const named = core.StepTyped(bad ? "?" : typed, trace.size());
    if (named.step > 0) {
        goTo(named.step, true);
        markStep(null);
        edtStep.value = String(step);
        return;
    }
    edtStep.value = String(step);
    markStep(named.refusal);
}

edtStep.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
        event.preventDefault();
        goToTyped(edtStep.value, edtStep.validity.badInput);
    } else if ((event.key === "ArrowUp" || event.key === "ArrowDown") && trace) {
        event.preventDefault();
        goTo(step + (event.key === "ArrowUp" ? 1 : -1), true);
        edtStep.value = String(step);
    }
});
// The spinner changes the value with no key: it goes there at once. Its
// change comes as a plain event, or (in Firefox) as an input event that
// replaces the field's text, which typing never is.
edtStep.addEventListener("input", (event) => {
    if (!(event instanceof InputEvent) || !event.inputType ||
        event.inputType === "insertReplacementText") {
        goToTyped(edtStep.value, edtStep.validity.badInput);
    }
});
// Left with a value that was never entered, the field shows the step again.
edtStep.addEventListener("blur", () => {
    if (trace) {
        edtStep.value = String(step);
    }
});

// --- Keys and buttons ---

for (const [id, handler] of [
    ["btnFirst", () => goTo(firstStep())],
    ["btnBack", () => goTo(step - 1)],
    ["btnForward", () => goTo(step + 1)],
    ["btnLast", () => trace && goTo(trace.size())],
    ["btnPlay", btnPlayClick],
]) {
    document.getElementById(id).addEventListener("click", handler);
}

// With the focus on one of the panel's buttons, the board or the rows, the
// arrows step and Home and End go to the ends; the field, the pace, the
// figure's strips and its numbers keep their own keys.
traceView.addEventListener("keydown", (event) => {
    const target = event.target;
    if (!trace || target === edtStep || target === cmbPace ||
        target.closest(".strip, #workTable") ||
        event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) {
        return;
    }
    // The rows' box keeps its arrows while it scrolls sideways.
    const box = document.getElementById("rowsBox");
    if (target === box && box.scrollWidth > box.clientWidth &&
        (event.key === "ArrowLeft" || event.key === "ArrowRight")) {
        return;
    }
    const to = {
        ArrowLeft: step - 1,
        ArrowRight: step + 1,
        Home: firstStep(),
        End: trace.size(),
    }[event.key];
    if (to !== undefined) {
        event.preventDefault();
        goTo(to);
    }
});

// The board is drawn anew for its new width, from the window it showed.
let boardWidth = 0;
new ResizeObserver(() => {
    if (trace && !traceView.hidden && board.clientWidth !== boardWidth) {
        drawBoard();
    }
}).observe(board);

coreReady.then((module) => {
    const header = document.querySelector("#rows thead tr");
    header.replaceChildren(...module.TraceHeader().map((name) => {
        const cell = el("th", "", name);
        cell.scope = "col";
        return cell;
    }));
});
