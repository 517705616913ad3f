// The figure "Где идёт работа": for the texts of the last search, each
// method's comparisons by where the pattern's start stands, one strip a
// method on one scale, from the core's profile. A strip is also a way to
// move: a place on it is a place in the text, and a click or Enter goes to
// the first step that reaches it, in that method's trace.
"use strict";

const work = document.getElementById("work");
const workScale = document.getElementById("workScale");
const strips = document.getElementById("strips");
const workNumbers = document.getElementById("workNumbers");
const workTable = document.getElementById("workTable");

const kMethods = ["SimpleSearch", "BoyerMooreSearch", "KmpSearch"];
const kMostStretches = 600;
const kBarHeight = 64; // CSS pixels

// The texts of the search shown, the methods' traces of them (each made when
// it is first asked for, and shared with the panel, which draws one of
// them), and their profiles at the strips' width.
let figureTexts = null;
let figureTraces = {};
let figureProfiles = {};
let figureMethod = null;
let figureStart = 0; // the current step's start, 0 for none
const selected = {}; // each strip's selected stretch
let stripsWidth = 0; // the width the strips were drawn for

function figureWidth() {
    return Math.max(1, Math.floor(strips.clientWidth || kMostStretches) - 2); // inside its border
}

// The trace of the search by `method` over `texts`: the one made already for
// these texts, or a new one, which drops those of other texts.
function traceOf(method, texts) {
    if (!figureTexts || figureTexts.source !== texts.source ||
        figureTexts.pattern !== texts.pattern) {
        dropTraces();
        figureTexts = texts;
        for (const name of kMethods) {
            selected[name] = 0;
        }
    }
    if (!figureTraces[method]) {
        figureTraces[method] = new core.Trace(core.Method[method], searchedOf(texts));
    }
    return figureTraces[method];
}

// The figure for the search by `method` over `texts`, or none.
function showFigure(method, texts) {
    if (!texts || !core) {
        hideFigure();
        return;
    }
    for (const name of kMethods) {
        traceOf(name, texts);
    }
    if (figureMethod !== method) {
        for (const name of kMethods) {
            selected[name] = 0;
        }
    }
    figureMethod = method;
    work.hidden = false;
    drawFigure();
}

function dropTraces() {
    for (const name of kMethods) {
        if (figureTraces[name]) {
            figureTraces[name].delete();
        }
    }
    figureTraces = {};
    figureProfiles = {};
}

function hideFigure() {
    dropTraces();
    figureTexts = null;
    figureMethod = null;
    work.hidden = true;
    strips.replaceChildren();
    workTable.replaceChildren();
}

// The profiles at the strips' width: as many stretches as the strip has CSS
// pixels, at most 600, and never more than the text's characters.
function profiles(width = figureWidth()) {
    const wanted = Math.min(kMostStretches, width);
    if (figureProfiles.wanted !== wanted) {
        figureProfiles = {wanted};
        for (const name of kMethods) {
            figureProfiles[name] = figureTraces[name].Profile(wanted);
        }
    }
    return figureProfiles;
}

function total(profile, key) {
    return profile.reduce((sum, stretch) => sum + stretch[key], 0);
}

// The stretch that holds text position `position` (a start past the end is
// in the last).
function stretchAt(profile, position) {
    if (profile.length === 0 || position <= 0) {
        return 0;
    }
    const length = profile[0].last - profile[0].first + 1;
    return Math.min(profile.length - 1, Math.floor((position - 1) / length));
}

function stretchText(stretch) {
    return `позиции ${stretch.first}–${stretch.last}: сравнений ${stretch.comparisons}, ` +
        `сдвигов ${stretch.shifts}`;
}

// One scale for all three strips: linear where every stretch with work keeps
// at least a pixel of height, logarithmic otherwise.
function scaleOf(all) {
    let most = 0;
    let least = Infinity;
    for (const profile of all) {
        for (const stretch of profile) {
            most = Math.max(most, stretch.comparisons);
            if (stretch.comparisons > 0) {
                least = Math.min(least, stretch.comparisons);
            }
        }
    }
    const linear = most === 0 || least / most * kBarHeight >= 1;
    return {
        linear,
        height: (count) => {
            if (count <= 0 || most === 0) {
                return 0;
            }
            return linear ? count / most * kBarHeight
                : Math.max(1, Math.log1p(count) / Math.log1p(most) * kBarHeight);
        },
    };
}

// The strips (or only `only`'s), from the width read before anything is
// written, so that drawing them lays the page out once, not once a strip.
function drawFigure(only = null) {
    stripsWidth = strips.clientWidth;
    const width = figureWidth();
    const all = profiles(width);
    const scale = scaleOf(kMethods.map((name) => all[name]));
    workScale.textContent = scale.linear
        ? "Высота столбика — число сравнений на отрезке; шкала линейная."
        : "Высота столбика — число сравнений на отрезке; шкала логарифмическая.";
    for (const name of kMethods) {
        if (only === null || name === only) {
            drawStrip(name, all[name], scale, width);
        }
    }
    if (workNumbers.open && only === null) {
        drawNumbers();
    }
}

// A method's strip, made once and then drawn anew in place, so that the one
// with the focus keeps it.
function drawStrip(name, profile, scale, width) {
    let strip = document.getElementById(`strip${name}`);
    if (!strip) {
        const row = el("div", "stripRow");
        const label = el("p", "stripLabel");
        label.id = `stripLabel${name}`;
        strip = el("div", "strip");
        strip.id = `strip${name}`;
        strip.dataset.method = name;
        strip.tabIndex = 0;
        strip.setAttribute("role", "slider");
        strip.setAttribute("aria-labelledby", label.id);
        strip.setAttribute("aria-valuemin", "1");
        strip.setAttribute("aria-keyshortcuts", "ArrowLeft ArrowRight Home End Enter");
        const canvas = document.createElement("canvas");
        canvas.setAttribute("aria-hidden", "true");
        strip.append(canvas);
        row.append(label, strip);
        strips.append(row);
    }
    document.getElementById(`stripLabel${name}`).textContent =
        `${core.MethodName(core.Method[name])} — Сравнений : ${total(profile, "comparisons")}, ` +
        `Сдвигов : ${total(profile, "shifts")}`;
    strip.setAttribute("aria-valuemax", String(Math.max(profile.length, 1)));
    if (name === figureMethod && figureStart > 0 && selected[name] === 0) {
        selected[name] = stretchAt(profile, figureStart) + 1;
    }
    selected[name] = Math.min(Math.max(selected[name] || 1, 1), Math.max(profile.length, 1));
    paintStrip(strip, strip.querySelector("canvas"), name, profile, scale, width);
}

function paintStrip(strip, canvas, name, profile, scale, width) {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(kBarHeight * ratio);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${kBarHeight}px`;
    const g = canvas.getContext("2d");
    g.scale(ratio, ratio);
    const style = getComputedStyle(strip);
    const slice = width / Math.max(profile.length, 1);
    g.fillStyle = style.getPropertyValue("--bar").trim() || "#3a5a8c";
    profile.forEach((stretch, i) => {
        const h = scale.height(stretch.comparisons);
        g.fillRect(i * slice, kBarHeight - h, Math.max(slice - (slice > 3 ? 1 : 0), 1), h);
    });
    // The current step's place, on the strip of the method on the panel.
    if (name === figureMethod && figureStart > 0) {
        const at = stretchAt(profile, figureStart);
        g.fillStyle = style.getPropertyValue("--here").trim() || "#b00020";
        g.fillRect(at * slice + slice / 2 - 1, 0, 2, kBarHeight);
    }
    // The selected stretch, framed.
    const chosen = selected[name] - 1;
    g.strokeStyle = style.getPropertyValue("--chosen").trim() || "#000";
    g.lineWidth = 2;
    g.strokeRect(chosen * slice + 1, 1, Math.max(slice - 2, 2), kBarHeight - 2);
    const stretch = profile[chosen];
    strip.setAttribute("aria-valuenow", String(selected[name]));
    strip.setAttribute("aria-valuetext", stretch
        ? `Отрезок ${selected[name]} из ${profile.length}, ${stretchText(stretch)}` +
          (name === figureMethod && hereIn(profile) === chosen ? "; здесь текущий шаг" : "")
        : "Нет отрезков");
}

function hereIn(profile) {
    return figureStart > 0 ? stretchAt(profile, figureStart) : -1;
}

// The current step's start moved: the strip of the panel's method marks it,
// and its selected stretch follows it.
function figureStep(start) {
    figureStart = start;
    if (work.hidden || !figureTexts) {
        return;
    }
    const profile = profiles()[figureMethod];
    if (start > 0) {
        selected[figureMethod] = stretchAt(profile, start) + 1;
    }
    drawFigure(figureMethod);
}

// Goes to the stretch `index` (1-based) of `name`'s strip: the first step
// whose start is in it or past it, in that method's trace.
function goToStretch(name, index) {
    const profile = profiles()[name];
    const stretch = profile[index - 1];
    if (!stretch) {
        return;
    }
    selected[name] = index;
    if (name !== figureMethod) {
        openTrace(name, figureTexts);
    }
    goTo(trace.StepFrom(stretch.first));
}

strips.addEventListener("click", (event) => {
    const strip = event.target.closest(".strip");
    if (!strip || !figureTexts) {
        return;
    }
    const profile = profiles()[strip.dataset.method];
    const box = strip.getBoundingClientRect();
    const index = Math.min(profile.length,
        Math.max(1, Math.floor((event.clientX - box.left) / box.width * profile.length) + 1));
    goToStretch(strip.dataset.method, index);
});

strips.addEventListener("keydown", (event) => {
    const strip = event.target.closest(".strip");
    if (!strip || !figureTexts || event.altKey || event.ctrlKey || event.metaKey) {
        return;
    }
    const name = strip.dataset.method;
    const count = profiles()[name].length;
    const moves = {
        ArrowLeft: selected[name] - 1,
        ArrowDown: selected[name] - 1,
        ArrowRight: selected[name] + 1,
        ArrowUp: selected[name] + 1,
        Home: 1,
        End: count,
    };
    if (event.key === "Enter") {
        event.preventDefault();
        goToStretch(name, selected[name]);
    } else if (event.key in moves) {
        event.preventDefault();
        selected[name] = Math.min(Math.max(moves[event.key], 1), count);
        drawFigure();
    }
});

// The numbers as a table, drawn when it is opened: each stretch's positions
// and each method's comparisons and shifts there, and each method's busiest
// stretch.
function drawNumbers() {
    const all = profiles();
    const table = el("table", "numbers");
    const caption = el("caption", "", "Сравнения и сдвиги по отрезкам текста");
    const head = el("thead");
    const top = el("tr");
    top.append(el("th", "", "С"), el("th", "", "По"));
    for (const name of kMethods) {
        const title = core.MethodName(core.Method[name]);
        top.append(el("th", "", `${title}: сравнений`), el("th", "", `${title}: сдвигов`));
    }
    for (const cell of top.children) {
        cell.scope = "col";
    }
    head.append(top);
    const body = el("tbody");
    const first = all[kMethods[0]];
    first.forEach((stretch, i) => {
        const row = el("tr");
        row.append(el("td", "", String(stretch.first)), el("td", "", String(stretch.last)));
        for (const name of kMethods) {
            const s = all[name][i];
            row.append(el("td", "", String(s ? s.comparisons : 0)),
                el("td", "", String(s ? s.shifts : 0)));
        }
        body.append(row);
    });
    table.append(caption, head, body);
    const busiest = el("ul", "busiest");
    for (const name of kMethods) {
        const profile = all[name];
        const top = profile.reduce((best, s) => (!best || s.comparisons > best.comparisons ? s : best),
            null);
        busiest.append(el("li", "", top
            ? `${core.MethodName(core.Method[name])}: больше всего работы на отрезке ` +
              stretchText(top) + "."
            : `${core.MethodName(core.Method[name])}: шагов нет.`));
    }
    workTable.replaceChildren(busiest, table);
}

workNumbers.addEventListener("toggle", () => {
    if (workNumbers.open && figureTexts) {
        drawNumbers();
    }
});

new ResizeObserver(() => {
    if (figureTexts && !work.hidden && strips.clientWidth !== stripsWidth) {
        stripsWidth = strips.clientWidth;
        drawFigure();
    }
}).observe(strips);
