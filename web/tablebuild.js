// "Как строится таблица": above the search's steps, the building of the
// method's table, step by step, with its own stepping buttons and keys, and
// the finished table filled in by the learner. Every step's cells, entries,
// sentence and step line, and the check of what is filled in, are the core's
// (metod::TableTrace); this draws them. It opens at its last step, where the
// table is ready, as the search uses it.
"use strict";

const tableBuild = document.getElementById("tableBuild");
const tableNone = document.getElementById("tableNone");
const tableBody = document.getElementById("tableBody");
const tablePattern = document.getElementById("tablePattern");
const tableEntries = document.getElementById("tableEntries");
const tableAnnouncement = document.getElementById("tableAnnouncement");
const btnFillIn = document.getElementById("btnFillIn");
const fillIn = document.getElementById("fillIn");
const fillInFields = document.getElementById("fillInFields");
const fillInScore = document.getElementById("fillInScore");

// A table of more entries than this is not offered to be filled in by hand.
const kMostFilledIn = 100;

let built = null; // the core's building of the table shown, while there is one
let builtOf = null; // the method and the pattern it is of
let tableStep = 0;

function dropBuilt() {
    if (built) {
        built.delete();
        built = null;
    }
    builtOf = null;
    tableStep = 0;
}

// The panel opens the trace of the search by `method` over `texts` (or
// none): the part shows the building of its table at the last step, or says
// that the simple search has none.
function tableOpen(method, texts) {
    closeFillIn();
    tableAnnouncement.textContent = "";
    if (!method || !texts) {
        dropBuilt();
        tableBuild.hidden = true;
        return;
    }
    tableBuild.hidden = false;
    const none = method === "SimpleSearch";
    tableNone.hidden = !none;
    tableBody.hidden = none;
    if (none) {
        dropBuilt();
        return;
    }
    if (!builtOf || builtOf.method !== method || builtOf.pattern !== texts.pattern) {
        dropBuilt();
        built = new core.TableBuild(core.Method[method], searchedOf(texts));
        builtOf = {method, pattern: texts.pattern};
    }
    btnFillIn.hidden = built.FinishedSize() > kMostFilledIn;
    showTableStep(built.size(), false);
}

// The step the link names: 0 at the last step, which the part opens at.
function tableLinkStep() {
    return built && tableStep < built.size() ? tableStep : 0;
}

// Why a link's `&table=K` names no step of the table of the search by
// `method` over `texts`, or "" where it names one.
function tableLinkRefusal(method, texts, k) {
    const probe = new core.TableBuild(core.Method[method], searchedOf(texts));
    const size = probe.size();
    probe.delete();
    return k <= size ? ""
        : `Ссылка не открыта: шага ${k} нет, у построения таблицы шагов ${size}.`;
}

// Step `to` of the building, drawn; a step taken by hand (`announce`) is
// said once through the part's live region.
function showTableStep(to, announce) {
    tableStep = to;
    const at = built.Step(to);
    const positions = el("div", "row positions");
    const characters = el("div", "row characters");
    for (const cell of at.cells) {
        positions.append(el("span", "cell", String(cell.position)));
        const shown = el("span", "cell", cell.character);
        shown.classList.toggle("framed", cell.framed);
        shown.classList.toggle("underlined", cell.underlined);
        characters.append(shown);
    }
    tablePattern.replaceChildren(positions, characters);
    const digits = String(at.cells.length ? at.cells[at.cells.length - 1].position : 1).length;
    tablePattern.style.setProperty("--cell", `${Math.max(24, 7 * digits + 8)}px`);
    tableEntries.replaceChildren(...at.entries.map((entry) => {
        const item = el("li");
        const inner = entry.justSet ? el("mark") : item;
        inner.append(el("span", "key", entry.label), " \u2192 ",
            el("span", "value", entry.value === null ? "\u2014" : String(entry.value)));
        if (entry.justSet) {
            item.append(inner);
        }
        return item;
    }));
    document.getElementById("tableSentence").textContent = at.sentence;
    document.getElementById("tableStepLine").textContent = at.stepLine;
    const size = built.size();
    for (const [id, atEnd] of [["btnTableFirst", to === 1], ["btnTableBack", to === 1],
        ["btnTableForward", to === size], ["btnTableLast", to === size]]) {
        // Not disabled, which would drop the focus from the button in use.
        document.getElementById(id).setAttribute("aria-disabled", String(atEnd));
    }
    if (announce) {
        tableAnnouncement.textContent = `${at.stepLine}. ${at.sentence}`;
    }
    if (trace) {
        linkStep(traceMethod, step, traceTexts);
    }
}

// A step by hand: nothing happens past either end.
function tableGoTo(to) {
    if (built && to >= 1 && to <= built.size() && to !== tableStep) {
        showTableStep(to, true);
    }
}

for (const [id, to] of [
    ["btnTableFirst", () => 1],
    ["btnTableBack", () => tableStep - 1],
    ["btnTableForward", () => tableStep + 1],
    ["btnTableLast", () => built && built.size()],
]) {
    document.getElementById(id).addEventListener("click", () => tableGoTo(to()));
}

// With the focus on one of the part's buttons, the arrows step and Home and
// End go to the ends, as on the search's; the fields keep their keys. No key
// in the part reaches the search's steps.
tableBuild.addEventListener("keydown", (event) => {
    event.stopPropagation();
    if (!built || event.target.tagName !== "BUTTON" || event.target.closest("#fillIn") ||
        event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) {
        return;
    }
    const to = {
        ArrowLeft: tableStep - 1,
        ArrowRight: tableStep + 1,
        Home: 1,
        End: built.size(),
    }[event.key];
    if (to !== undefined) {
        event.preventDefault();
        tableGoTo(to);
    }
});

// --- "Заполнить самому": a field for each entry of the finished table. ---

function closeFillIn() {
    btnFillIn.setAttribute("aria-expanded", "false");
    fillIn.hidden = true;
    fillInFields.replaceChildren();
    fillInScore.textContent = "";
}

function openFillIn() {
    btnFillIn.setAttribute("aria-expanded", "true");
    fillIn.hidden = false;
    fillInFields.replaceChildren(...built.Finished().map((entry, i) => {
        const input = document.createElement("input");
        input.id = `fillIn${i}`;
        input.type = "text";
        input.inputMode = "numeric";
        input.autocomplete = "off";
        input.spellcheck = false;
        input.setAttribute("aria-describedby", `fillInSaid${i}`);
        const label = el("label", "", entry.label);
        label.htmlFor = input.id;
        const said = el("span", "said");
        said.id = `fillInSaid${i}`;
        const go = el("button", "goTo");
        go.type = "button";
        go.hidden = true;
        const item = el("div", "filled");
        item.append(label, input, said, go);
        return item;
    }));
    fillInFields.querySelector("input")?.focus();
}

btnFillIn.addEventListener("click", () => {
    if (!built) {
        return;
    }
    if (fillIn.hidden) {
        openFillIn();
    } else {
        closeFillIn();
    }
});

// Marks each field right or wrong, by what is said beside it and its state;
// a wrong one is offered the step that sets it.
function fillInCheck() {
    if (!built || fillIn.hidden) {
        return;
    }
    const items = [...fillInFields.querySelectorAll(".filled")];
    const checked = built.Check(items.map((item) => item.querySelector("input").value));
    checked.entries.forEach((entry, i) => {
        const item = items[i];
        const input = item.querySelector("input");
        input.setAttribute("aria-invalid", String(!entry.right));
        item.classList.toggle("right", entry.right);
        item.classList.toggle("wrong", !entry.right);
        item.querySelector(".said").textContent = entry.said;
        const go = item.querySelector(".goTo");
        go.hidden = entry.right || !entry.accepted;
        go.textContent = `К шагу ${entry.setBy}`;
        go.dataset.step = String(entry.setBy);
    });
    fillInScore.textContent = checked.score;
}

document.getElementById("btnFillInCheck").addEventListener("click", fillInCheck);

fillInFields.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && event.target.tagName === "INPUT") {
        event.preventDefault();
        fillInCheck();
    }
});

// The step that sets a wrong entry, shown with the pattern in view.
fillInFields.addEventListener("click", (event) => {
    const go = event.target.closest(".goTo");
    if (go) {
        tableGoTo(Number(go.dataset.step));
        tablePattern.scrollIntoView({block: "nearest"});
    }
});
