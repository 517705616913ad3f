// "Проверь себя": while it is on, the panel asks what the step after the one
// shown does and checks the learner's answer. The question, the actions
// offered and the fields each needs, the check, the hint and the score are
// the core's (metod::Practice); this draws them and passes the answer back.
//
// While practising, nothing shows a step past the one shown but the "Шаг"
// field, which the learner types: "Вперёд", "В конец", play and the figure's
// go-to are unavailable, and the rows stop at the current step. The panel
// asks practising() for that and tells practiceStep() each step it shows.
"use strict";

const btnPractice = document.getElementById("btnPractice");
const btnNewTask = document.getElementById("btnNewTask");
const practiceView = document.getElementById("practice");
const practicePrompt = document.getElementById("practicePrompt");
const practiceActions = document.getElementById("practiceActions");
const practiceFields = document.getElementById("practiceFields");
const practiceError = document.getElementById("practiceError");
const practiceHint = document.getElementById("practiceHint");
const practiceVerdict = document.getElementById("practiceVerdict");
const practiceScore = document.getElementById("practiceScore");
const btnPracticeCheck = document.getElementById("btnPracticeCheck");
const btnPracticeHint = document.getElementById("btnPracticeHint");

// The core's kinds of number (metod::Number).
const kSourcePosition = 0;
const kPatternPosition = 1;
const kStart = 2;
const kJBecomes = 3;

let practiceOn = false;
// The core's practice on the trace shown, made when practice first asks on
// it; dropped before that trace goes, and with it the score.
let practice = null;
let practiceAsked = null; // the open question, as the core gives it
let practiceChosen = -1; // the code of the action chosen, -1 for none
let practiceChecked = false; // the step shown is the one an answer moved to

function practising() {
    return practiceOn && trace !== null;
}

// The panel opens another trace, or none: the score starts anew.
function practiceOpen() {
    if (practice) {
        practice.delete();
        practice = null;
    }
    practiceAsked = null;
    practiceHint.textContent = "";
    practiceVerdict.textContent = "";
    practiceChecked = false;
}

// The panel shows step `shown`: while practising, the question is about the
// next one. A step reached by hand asks again, without the last verdict.
function practiceStep(shown) {
    const on = practising();
    btnPractice.setAttribute("aria-pressed", String(on));
    traceView.classList.toggle("practising", on);
    for (const strip of document.querySelectorAll(".strip")) {
        strip.setAttribute("aria-disabled", String(on));
    }
    practiceView.hidden = !on;
    if (!on) {
        return;
    }
    if (!practice) {
        practice = new core.Practice(trace);
    }
    if (practice.step() !== shown) {
        practice.At(shown);
    }
    if (!practiceChecked) {
        practiceVerdict.textContent = "";
        practiceVerdict.className = "";
    }
    practiceChecked = false;
    practiceHint.textContent = "";
    clearRefusal();
    drawQuestion();
}

// The question, its actions as a radio group and the chosen action's
// fields; at the trace's end only the score, which then says so.
function drawQuestion() {
    practiceAsked = practice.Asked();
    practiceScore.textContent = practice.Score();
    const open = practiceAsked !== null;
    const parts = [practicePrompt, practiceActions, practiceFields, btnPracticeCheck,
        btnPracticeHint];
    const focused = parts.some((part) => part.contains(document.activeElement));
    for (const part of parts) {
        part.hidden = !open;
    }
    if (!open) {
        // The focus, where it was on a part now gone, goes to the score.
        if (focused) {
            practiceScore.tabIndex = -1;
            practiceScore.focus();
        }
        return;
    }
    practicePrompt.textContent = practiceAsked.prompt;
    const words = practiceAsked.actions.map((a) => `${a.action}:${a.word}`).join("|");
    if (practiceActions.dataset.words !== words) {
        practiceActions.dataset.words = words;
        practiceActions.replaceChildren(...practiceAsked.actions.map((a) => {
            const radio = document.createElement("input");
            radio.type = "radio";
            radio.name = "practiceAction";
            radio.value = String(a.action);
            const label = el("label", "choice");
            label.append(radio, a.word);
            return label;
        }));
        if (!practiceAsked.actions.some((a) => a.action === practiceChosen)) {
            practiceChosen = -1;
        }
    }
    for (const radio of practiceActions.querySelectorAll("input")) {
        radio.checked = Number(radio.value) === practiceChosen;
    }
    drawFields();
    for (const input of practiceInputs()) {
        input.value = "";
    }
}

function chosenAction() {
    return practiceAsked && practiceAsked.actions.find((a) => a.action === practiceChosen);
}

function practiceInputs() {
    return [...practiceFields.querySelectorAll("input")];
}

// The fields of the chosen action, in the core's order; a field of the same
// label keeps what was typed into it.
function drawFields() {
    const action = chosenAction();
    const fields = action ? action.fields : [];
    const labels = fields.map((f) => f.label).join("|");
    if (practiceFields.dataset.labels === labels) {
        return;
    }
    const typed = {};
    for (const input of practiceInputs()) {
        typed[input.dataset.label] = input.value;
    }
    practiceFields.dataset.labels = labels;
    practiceFields.replaceChildren(...fields.map((field, i) => {
        const input = document.createElement("input");
        input.id = `practiceField${i}`;
        input.type = "text";
        input.inputMode = "numeric";
        input.autocomplete = "off";
        input.spellcheck = false;
        input.dataset.label = field.label;
        input.dataset.number = String(field.number);
        input.value = typed[field.label] ?? "";
        input.setAttribute("aria-describedby", "practiceError");
        const label = el("label", "", field.label);
        label.htmlFor = input.id;
        const together = el("span", "together");
        together.append(label, input);
        return together;
    }));
}

function clearRefusal() {
    practiceError.textContent = "";
    practiceActions.removeAttribute("aria-invalid");
    for (const input of practiceInputs()) {
        input.removeAttribute("aria-invalid");
    }
}

// Checks the answer. A refused one is said at its field (or at the radio
// group), which takes the focus, and leaves the question open; an accepted
// one is said in the verdict's live region, and the panel shows the step it
// was about, with the next question.
function practiceCheck() {
    if (!practising() || !practiceAsked) {
        return;
    }
    const inputs = practiceInputs();
    const verdict = practice.Check(practiceChosen, inputs.map((input) => input.value));
    clearRefusal();
    if (!verdict.accepted) {
        const at = verdict.field < 0 ? practiceActions : inputs[verdict.field];
        at.setAttribute("aria-invalid", "true");
        practiceError.textContent = verdict.refusal;
        const focus = verdict.field < 0 ? practiceActions.querySelector("input") : at;
        if (focus && document.activeElement !== focus) {
            focus.focus();
        }
        return;
    }
    practiceVerdict.textContent = verdict.said;
    practiceVerdict.className = verdict.right ? "right" : "wrong";
    practiceChecked = true;
    showStep(practice.step(), false);
}

function practiceHintClick() {
    if (!practising() || !practiceAsked) {
        return;
    }
    practiceHint.textContent = practice.Hint();
    practiceScore.textContent = practice.Score();
}

// The toggle: on, the panel asks about the step after the one shown; off, it
// shows the panel as before, at the step reached (step 1 from step 0, which
// only practice shows).
function practiceToggle(on) {
    if (!trace) {
        return;
    }
    stopPlaying();
    practiceOn = on;
    showStep(Math.max(step, firstStep()), false);
}

// "Новая задача": fresh texts from the core into the form's fields, the
// method on show run on them as its button runs it, and practice asking
// about its first step (the panel opens a trace at step 0 while practising).
async function newTaskClick() {
    if (!trace) {
        return;
    }
    const method = traceMethod;
    const random = crypto.getRandomValues(new Uint32Array(2));
    const task = core.NewTask(random[0] * 2 ** 21 + (random[1] >>> 11));
    edtStart.value = task.source;
    edtPoisk.value = task.pattern;
    practiceOn = true;
    await runSearch(method);
}

btnPractice.addEventListener("click", () => practiceToggle(!practiceOn));
btnNewTask.addEventListener("click", newTaskClick);
btnPracticeCheck.addEventListener("click", practiceCheck);
btnPracticeHint.addEventListener("click", practiceHintClick);

practiceActions.addEventListener("change", (event) => {
    if (event.target.name === "practiceAction") {
        practiceChosen = Number(event.target.value);
        practiceActions.removeAttribute("aria-invalid");
        drawFields();
    }
});

// Enter in a field or on an action checks; the form's keys are its own, not
// the panel's steps.
practiceView.addEventListener("keydown", (event) => {
    event.stopPropagation();
    if (event.key === "Enter" && event.target.tagName === "INPUT") {
        event.preventDefault();
        practiceCheck();
    }
});

// A click on a cell of the text or of the pattern fills the position field
// it matches: a text cell the text position (or the pattern's start), a
// pattern cell the pattern position (or the j it becomes). The board's
// columns are consecutive text positions from its first.
board.addEventListener("click", (event) => {
    const cell = event.target.closest(".cell");
    if (!practising() || !cell || !chosenAction()) {
        return;
    }
    const row = cell.parentElement;
    const position = boardFirst + [...row.children].indexOf(cell);
    let value = 0;
    let kinds = [];
    if (row.classList.contains("source") && !cell.classList.contains("past")) {
        value = position;
        kinds = [kSourcePosition, kStart];
    } else if (row.classList.contains("pattern") && cell.classList.contains("in")) {
        value = position - trace.Step(step).start + 1;
        kinds = [kPatternPosition, kJBecomes];
    }
    const input = practiceInputs().find((i) => kinds.includes(Number(i.dataset.number)));
    if (input && value > 0) {
        input.value = String(value);
        input.removeAttribute("aria-invalid");
    }
});

// The figure's strips go nowhere while practising: their clicks and Enter
// stop before the figure's own handlers.
for (const type of ["click", "keydown"]) {
    document.getElementById("work").addEventListener(type, (event) => {
        if (practising() && event.target.closest(".strip") &&
            (type === "click" || event.key === "Enter")) {
            event.stopPropagation();
            event.preventDefault();
        }
    }, true);
}
