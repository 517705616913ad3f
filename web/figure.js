// The figure "Где идёт работа": for the texts of the last search, each
// method's comparisons by where the pattern's start stands, one strip a
// method on one scale, from the core's profile. What it shows (the stretches
// for the strips' width, the scale and its caption, each strip's label, a
// stretch's words, the busiest stretch) is the core's figure (core.Figure);
// this script only draws it. A strip is also a way to move: a place on it is
// a place in the text, and a click or Enter goes to the first step that
// reaches it, in that method's trace.
"use strict";

const work = document.getElementById("work");
const workScale = document.getElementById("workScale");
const strips = document.getElementById("strips");
const workNumbers = document.getElementById("workNumbers");
const workTable = document.getElementById("workTable");

const kMethods = ["SimpleSearch", "BoyerMooreSearch", "KmpSearch"];
const kBarHeight = 64; // CSS pixels

// The texts of the search shown, the methods' traces of them (each made when
// it is first asked for, and shared with the panel, which draws one of
// them), and the core's figure of the three at the strips' width.
let figureTexts = null;
let figureTraces = {};
let figure = null;
let figureFor = 0; // the width the figure was made for
let figureStretches = {}; // each method's stretches, as the figure gives them
let figureHeights = {}; // and their bars' heights
let figureMethod = null;
let figureStart = 0; // the current step's start, 0 for none
const selected = {}; // each strip's selected stretch
let stripsWidth = 0; // the width the strips were drawn for

function figureWidth() {
    return Math.max(1, Math.floor(strips.clientWidth || 600) - 2); // inside its border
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

function dropFigure() {
    if (figure) {
        figure.delete();
    }
    figure = null;
    figureStretches = {};
    figureHeights = {};
}

function dropTraces() {
    dropFigure();
    for (const name of kMethods) {
        if (figureTraces[name]) {
            figureTraces[name].delete();
        }
    }
    figureTraces = {};
}

function hideFigure() {
    dropTraces();
    figureTexts = null;
    figureMethod = null;
    work.hidden = true;
    strips.replaceChildren();
    workTable.replaceChildren();
}

// The core's figure at the strips' width: as many stretches a strip as it
// has CSS pixels, at most 600, never more than the text's characters; one
// scale for the three; the strips' labels and the stretches' words.
function figureAt(width = figureWidth()) {
    if (!figure || figureFor !== width) {
        dropFigure();
        figure = new core.Figure(...kMethods.map((name) => figureTraces[name]), width, kBarHeight);
        figureFor = width;
    }
    return figure;
}

// The stretches of `name`'s strip: each one's first and last position, and
// the comparisons and shifts made while the pattern's start lies in it.
function stretchesOf(name) {
    if (!figureStretches[name]) {
        figureStretches[name] = figureAt().Stretches(core.Method[name]);
    }
    return figureStretches[name];
}

// The stretch (0-based) of `name`'s strip that holds the current step's
// start; -1 for none.
function hereIn(name) {
    return name === figureMethod && figureStart > 0
        ? figureAt().StretchAt(core.Method[name], figureStart) : -1;
}

// The strips (or only `only`'s), from the width read before anything is
// written, so that drawing them lays the page out once, not once a strip.
function drawFigure(only = null) {
    stripsWidth = strips.clientWidth;
    const width = figureWidth();
    const drawn = figureAt(width);
    workScale.textContent = drawn.Caption();
    for (const name of kMethods) {
        if (only === null || name === only) {
            drawStrip(name, width);
        }
    }
    if (workNumbers.open && only === null) {
        drawNumbers();
    }
}

// A strip's label, the core's, in pieces that each stay on one line: the
// method's name with its dash, and each count with its number. Lines break
// only at the spaces after "—" and ",".
function drawLabel(label, text) {
    const pieces = text.split(/(?<=[—,]) /);
    label.replaceChildren(...pieces.flatMap((piece, i) => {
        const kept = el("span", "together", piece);
        return i === 0 ? [kept] : [" ", kept];
    }));
}

// A method's strip, made once and then drawn anew in place, so that the one
// with the focus keeps it.
function drawStrip(name, width) {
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
    drawLabel(document.getElementById(`stripLabel${name}`), figureAt().Label(core.Method[name]));
    const count = stretchesOf(name).length;
    strip.setAttribute("aria-valuemax", String(Math.max(count, 1)));
    const here = hereIn(name);
    if (here >= 0 && selected[name] === 0) {
        selected[name] = here + 1;
    }
    selected[name] = Math.min(Math.max(selected[name] || 1, 1), Math.max(count, 1));
    paintStrip(strip, strip.querySelector("canvas"), name, width);
}

// While the page prints, the strips take the colours they print in.
let printing = false;
const printMedia = matchMedia("print");

function paintStrip(strip, canvas, name, width) {
    if (!figureHeights[name]) {
        figureHeights[name] = figureAt().Heights(core.Method[name]);
    }
    const heights = figureHeights[name];
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(kBarHeight * ratio);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${kBarHeight}px`;
    const g = canvas.getContext("2d");
    g.scale(ratio, ratio);
    const style = getComputedStyle(strip);
    const colour = (what) => style.getPropertyValue(
        printing || printMedia.matches ? `--print-${what}` : `--${what}`).trim();
    const slice = width / Math.max(heights.length, 1);
    g.fillStyle = colour("bar") || "#3a5a8c";
    heights.forEach((h, i) => {
        g.fillRect(i * slice, kBarHeight - h, Math.max(slice - (slice > 3 ? 1 : 0), 1), h);
    });
    // The current step's place, on the strip of the method on the panel.
    const here = hereIn(name);
    if (here >= 0) {
        g.fillStyle = colour("here") || "#b00020";
        g.fillRect(here * slice + slice / 2 - 1, 0, 2, kBarHeight);
    }
    // The selected stretch, framed.
    const chosen = selected[name] - 1;
    g.strokeStyle = colour("chosen") || "#000";
    g.lineWidth = 2;
    g.strokeRect(chosen * slice + 1, 1, Math.max(slice - 2, 2), kBarHeight - 2);
    strip.setAttribute("aria-valuenow", String(selected[name]));
    strip.setAttribute("aria-valuetext",
        figureAt().StretchValue(core.Method[name], chosen, here === chosen));
}

// The current step's start moved: the strip of the panel's method marks it,
// and its selected stretch follows it.
function figureStep(start) {
    figureStart = start;
    if (work.hidden || !figureTexts) {
        return;
    }
    if (start > 0) {
        selected[figureMethod] = hereIn(figureMethod) + 1;
    }
    drawFigure(figureMethod);
}

// Goes to the stretch `index` (1-based) of `name`'s strip: the first step
// whose start is in it or past it, in that method's trace.
function goToStretch(name, index) {
    const stretch = stretchesOf(name)[index - 1];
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
    const count = stretchesOf(strip.dataset.method).length;
    const box = strip.getBoundingClientRect();
    const index = Math.min(count,
        Math.max(1, Math.floor((event.clientX - box.left) / box.width * count) + 1));
    goToStretch(strip.dataset.method, index);
});

strips.addEventListener("keydown", (event) => {
    const strip = event.target.closest(".strip");
    if (!strip || !figureTexts || event.altKey || event.ctrlKey || event.metaKey) {
        return;
    }
    const name = strip.dataset.method;
    const count = stretchesOf(name).length;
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
    const all = Object.fromEntries(kMethods.map((name) => [name, stretchesOf(name)]));
    // The positions are those of any strip with stretches: all have the same.
    const positions = kMethods.map((name) => all[name]).find((s) => s.length > 0) || [];
    positions.forEach((stretch, i) => {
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
        busiest.append(el("li", "", figureAt().BusiestText(core.Method[name])));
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

// The strips are drawn anew in the colours of the scheme the page now
// follows, and in those they print in while it prints.
function repaintFigure() {
    if (figureTexts && !work.hidden) {
        drawFigure();
    }
}
matchMedia("(prefers-color-scheme: dark)").addEventListener("change", repaintFigure);
printMedia.addEventListener("change", repaintFigure);
addEventListener("beforeprint", () => {
    printing = true;
    repaintFigure();
});
addEventListener("afterprint", () => {
    printing = false;
    repaintFigure();
});
