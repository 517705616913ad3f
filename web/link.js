// A link to any step: the page's address, after "#", says what the panel
// shows (the method, the step and, where they are short enough, the two
// texts), and opening such an address shows it again: the fields filled, the
// search run once as its button runs it, at that step.
"use strict";

const linkLine = document.getElementById("linkLine");
const kLinkMethods = {SimpleSearch: "simple", BoyerMooreSearch: "bm", KmpSearch: "kmp"};
// Texts longer than this, percent-encoded together, stay out of the address.
const kLongestTexts = 2000;

function sayLink(text) {
    linkLine.textContent = text;
    linkLine.hidden = text === "";
}

// Rewrites the address in place, adding no history entry.
function setAddress(hash) {
    const address = location.href.split("#")[0] + hash;
    if (address === location.href) {
        return;
    }
    try {
        history.replaceState(null, "", address);
    } catch {
        location.replace(address); // a page from disk where replaceState is refused
    }
}

// The address for step `step` of the search by `method` over `texts`; none
// for no search.
function linkStep(method, step, texts) {
    if (!method || !texts) {
        setAddress("");
        return;
    }
    // Percent-encoding never shortens a text, so long texts are not encoded
    // at all: a step of a million characters' search is not held up by it.
    let withTexts = "";
    if (texts.source.length + texts.pattern.length < kLongestTexts) {
        const source = encodeURIComponent(texts.source);
        const pattern = encodeURIComponent(texts.pattern);
        if (source.length + pattern.length < kLongestTexts) {
            withTexts = `&source=${source}&pattern=${pattern}`;
        }
    }
    const tableAt = tableLinkStep();
    const parts = `${tableAt > 0 ? `&table=${tableAt}` : ""}${practising() ? "&practice=1" : ""}`;
    setAddress(`#method=${kLinkMethods[method]}&step=${step}${withTexts}${parts}`);
}

// What a link says, or why it says nothing that can be shown.
function readLink(hash) {
    const parts = {};
    for (const part of hash.replace(/^#/, "").split("&")) {
        const equals = part.indexOf("=");
        const key = equals < 0 ? part : part.slice(0, equals);
        if (!["method", "step", "source", "pattern", "table", "practice"].includes(key) ||
            key in parts) {
            return {error: `Ссылка не открыта: непонятная часть «${part}».`};
        }
        try {
            parts[key] = decodeURIComponent(part.slice(equals + 1));
        } catch {
            return {error: `Ссылка не открыта: неверная кодировка в «${part}».`};
        }
    }
    const method = Object.keys(kLinkMethods).find((name) => kLinkMethods[name] === parts.method);
    if (!method) {
        return {error: `Ссылка не открыта: неизвестный метод «${parts.method ?? ""}».`};
    }
    // Step 0, before the first, is a step only while practising.
    if (!/^[0-9]+$/.test(parts.step ?? "") ||
        Number(parts.step) < (parts.practice === "1" ? 0 : 1)) {
        return {error: `Ссылка не открыта: неверный номер шага «${parts.step ?? ""}».`};
    }
    // Practice is on or absent; the table's step is a step of a table.
    if ("practice" in parts && parts.practice !== "1") {
        return {error: `Ссылка не открыта: непонятная часть «practice=${parts.practice}».`};
    }
    if ("table" in parts && (!/^[0-9]+$/.test(parts.table) || Number(parts.table) < 1 ||
        method === "SimpleSearch")) {
        return {error: `Ссылка не открыта: непонятная часть «table=${parts.table}».`};
    }
    if (!("source" in parts) && !("pattern" in parts)) {
        return {error: "Тексты этой ссылки были слишком длинными, чтобы передать их в ссылке: " +
            "введите их заново.", method, step: Number(parts.step)};
    }
    if (!("source" in parts) || !("pattern" in parts)) {
        return {error: "Ссылка не открыта: в ней только один из двух текстов."};
    }
    for (const text of [parts.source, parts.pattern]) {
        if (core.KeepInField(text, 0, 0) !== null) {
            return {error: "Ссылка не открыта: в её тексте есть символ, которого нет в " +
                "Windows-1251, или перевод строки."};
        }
    }
    return {method, step: Number(parts.step), source: parts.source, pattern: parts.pattern,
        practice: parts.practice === "1", table: "table" in parts ? Number(parts.table) : 0};
}

// Opens the address's step, once the core has started; a bad link runs
// nothing and says in one line what was wrong with it.
async function openLink() {
    await coreReady;
    if (location.hash.length <= 1) {
        return;
    }
    const link = readLink(location.hash);
    if (link.error) {
        sayLink(link.error);
        return;
    }
    const probe = new core.Trace(core.Method[link.method], searchedOf(link));
    const size = probe.size();
    probe.delete();
    if (link.step > size) {
        sayLink(size === 0
            ? "Ссылка не открыта: у этого поиска нет шагов."
            : `Ссылка не открыта: шага ${link.step} нет, у этого поиска шагов ${size}.`);
        return;
    }
    const tableRefusal = link.table > 0 ? tableLinkRefusal(link.method, link, link.table) : "";
    if (tableRefusal) {
        sayLink(tableRefusal);
        return;
    }
    edtStart.value = link.source;
    edtPoisk.value = link.pattern;
    // Practising, the search opens at step 0, from which the link's step,
    // the one asked about after, is gone to as if typed.
    practiceOn = link.practice;
    await runSearch(link.method);
    goTo(link.step, true);
    if (link.table > 0) {
        tableGoTo(link.table);
    }
}

openLink();
