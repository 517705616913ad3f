// The page's way into the core: the search command as a search button runs it,
// the trace of that search, and what a field keeps of an edit. Texts cross
// from JavaScript as UTF-16 strings; the report lines and the trace's rows go
// back as strings, and its step numbers as numbers (exact: no trace of a
// field's text reaches 2^53 rows).
#include "cp1251.h"
#include "metod.h"
#include "trace.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using emscripten::val;

// The report lines, as a JavaScript array appended to line by line.
class ReportLines : public metod::ResultList
{
  public:
    void Add(std::string_view line) override { lines.call<void>("push", std::string(line)); }
    val lines = val::array();
};

// The page's fields hold only what they keep; any other text is searched as
// a field would keep it, so every unit that reaches the core has its byte.
std::string Searched(const std::u16string& text)
{
    const auto kept = cp1251::KeepInField(text, 0, 0);
    return cp1251::Encode(kept ? kept->text : text);
}

// The lines that the search command appends for one press of a search button.
val RunSearch(metod::Method method, const std::u16string& source, const std::u16string& pattern)
{
    ReportLines report;
    metod::RunSearch(metod::CountedSearch(method), Searched(source), Searched(pattern), report);
    return report.lines;
}

// --- The trace of one search, for the page's panel. ---

// "1 позицию", "2 позиции", "5 позиций".
std::string Positions(std::uint64_t count)
{
    const std::uint64_t last = count % 10;
    const std::uint64_t lastTwo = count % 100;
    const char* word = last == 1 && lastTwo != 11                                 ? "позицию"
                       : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? "позиции"
                                                                                  : "позиций";
    return std::to_string(count) + " " + word;
}

class PageTrace
{
  public:
    PageTrace(metod::Method method, const std::u16string& source, const std::u16string& pattern)
        : source_(Searched(source)), pattern_(Searched(pattern)), trace_(method, source_, pattern_)
    {
    }

    double size() const { return static_cast<double>(trace_.size()); }
    double sourceLength() const { return static_cast<double>(source_.size()); }
    double patternLength() const { return static_cast<double>(pattern_.size()); }

    // Rows `from` to `from + count - 1` (as far as there are), each as its
    // eight fields.
    val Rows(double from, int count) const
    {
        val rows = val::array();
        metod::TraceCursor cursor(trace_);
        if (from < 1 || !cursor.GoTo(static_cast<std::uint64_t>(from)))
            return rows;
        for (int i = 0; i < count; ++i) {
            val fields = val::array();
            for (const std::string& field : metod::TraceFields(cursor.Row()))
                fields.call<void>("push", field);
            rows.call<void>("push", fields);
            if (!cursor.Next())
                break;
        }
        return rows;
    }

    // Row `step` as the board draws it: where the pattern stands, the pair
    // compared, the table entry a shift used, and the step in one sentence.
    val Step(double at) const
    {
        const metod::TraceRow row = trace_.Row(static_cast<std::uint64_t>(at));
        val step = val::object();
        step.set("action", static_cast<int>(row.action));
        step.set("start", static_cast<double>(row.start));
        step.set("sourcePosition", static_cast<double>(row.sourcePosition));
        step.set("patternPosition", static_cast<double>(row.patternPosition));
        step.set("outcome", static_cast<int>(row.outcome));
        step.set("comparisons", std::to_string(row.comparisons));
        step.set("shifts", std::to_string(row.shifts));
        step.set("entry", static_cast<double>(row.entry));
        // Past n - m + 1 the pattern hangs past the text's end, which the
        // simple search's loop goes on to.
        const bool hangs = row.start > 0 && row.start + pattern_.size() - 1 >
                                                static_cast<std::uint64_t>(source_.size());
        step.set("sentence", Sentence(row) + (hangs ? " Образец выступает за конец строки." : ""));
        return step;
    }

    // The characters of source[from .. from + count - 1] (1-based), as far as
    // the text goes.
    std::u16string SourceText(double from, int count) const { return Slice(source_, from, count); }
    std::u16string PatternText(double from, int count) const
    {
        return Slice(pattern_, from, count);
    }

    // Boyer-Moore's table: each character of the pattern once, in order, with
    // its entry, then the entry of every other character; null otherwise.
    val ShiftTable() const
    {
        const auto* table = trace_.ShiftTable();
        if (!table)
            return val::null();
        val entries = val::array();
        std::vector<bool> seen(256);
        for (char c : pattern_) {
            const auto code = static_cast<unsigned char>(c);
            if (seen[code])
                continue;
            seen[code] = true;
            val entry = val::object();
            entry.set("character", std::u16string(1, cp1251::CharOf(code)));
            entry.set("code", static_cast<int>(code));
            entry.set("entry", static_cast<double>((*table)[code]));
            entries.call<void>("push", entry);
        }
        val shifts = val::object();
        shifts.set("entries", entries);
        shifts.set("other", static_cast<double>(pattern_.size()));
        return shifts;
    }

    // The text character whose entry a Boyer-Moore shift used, by its code.
    int CodeAt(double position) const
    {
        return position >= 1 && position <= static_cast<double>(source_.size())
                   ? static_cast<unsigned char>(source_[static_cast<std::size_t>(position) - 1])
                   : -1;
    }

    // KMP's failure entries for pattern positions from .. from + count - 1,
    // as far as the scan can reach; empty for the other methods.
    val FailureTable(double from, int count) const
    {
        val entries = val::array();
        const std::vector<std::uint32_t>& fail = trace_.FailureTable();
        for (std::size_t t = static_cast<std::size_t>(std::max(1.0, from));
             t < fail.size() && count-- > 0; ++t) {
            val entry = val::object();
            entry.set("position", static_cast<double>(t));
            entry.set(
                "character",
                std::u16string(1, cp1251::CharOf(static_cast<unsigned char>(pattern_[t - 1]))));
            entry.set("entry", static_cast<double>(fail[t]));
            entries.call<void>("push", entry);
        }
        return entries;
    }
    double FailureLength() const
    {
        return trace_.FailureTable().empty()
                   ? 0
                   : static_cast<double>(trace_.FailureTable().size() - 1);
    }

  private:
    static std::u16string Slice(const std::string& text, double from, int count)
    {
        std::u16string slice;
        for (double at = std::max(1.0, from);
             at < from + count && at <= static_cast<double>(text.size()); ++at)
            slice +=
                cp1251::CharOf(static_cast<unsigned char>(text[static_cast<std::size_t>(at) - 1]));
        return slice;
    }

    // The character at `position` (1-based) of a code-page text, as UTF-8 in
    // quotation marks.
    static std::string Quoted(const std::string& text, std::uint64_t position)
    {
        const char16_t c = cp1251::CharOf(static_cast<unsigned char>(text[position - 1]));
        std::string utf8;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        return "«" + utf8 + "»";
    }

    std::string Sentence(const metod::TraceRow& row) const
    {
        const std::uint64_t m = pattern_.size();
        const std::string start = std::to_string(row.start);
        switch (row.action) {
        case metod::Action::Comparison:
            return "Символ строки № " + std::to_string(row.sourcePosition) + " " +
                   Quoted(source_, row.sourcePosition) + " сравнивается с символом подстроки № " +
                   std::to_string(row.patternPosition) + " " +
                   Quoted(pattern_, row.patternPosition) +
                   (row.outcome == metod::Outcome::Equal ? ": они равны." : ": они не равны.");
        case metod::Action::Shift:
            if (trace_.method() == metod::Method::Simple)
                return "Несовпадение: образец сдвигается на 1 позицию и начинается теперь с " +
                       start + " символа строки.";
            if (trace_.method() == metod::Method::BoyerMoore)
                return "Под последним символом образца стоит " + Quoted(source_, row.entry) +
                       " (символ строки № " + std::to_string(row.entry) +
                       "); по таблице сдвигов образец сдвигается на " + Positions(row.moveBy) +
                       " и начинается теперь с " + start + " символа строки.";
            return "Откат по таблице отказов: j = " + std::to_string(row.entry) +
                   " заменяется на " + std::to_string(row.entry - row.moveBy) +
                   ", образец сдвигается на " + Positions(row.moveBy) + " и начинается теперь с " +
                   start + " символа строки.";
        case metod::Action::Restart:
            return "Откат дошёл до нуля: сравнение начинается заново с 1 символа подстроки и "
                   "следующего символа строки; это считается одним сравнением.";
        case metod::Action::PatternEnd:
            return "Все " + std::to_string(m) +
                   " символов образца совпали: внутренний цикл кончился, и эта проверка "
                   "считается ещё одним сравнением.";
        case metod::Action::Found:
            return "Подстрока найдена: она начинается с " + start + " символа строки.";
        case metod::Action::NotFound:
            break;
        }
        return "Строка кончилась: подстрока не найдена.";
    }

    std::string source_;
    std::string pattern_;
    metod::Trace trace_;
};

// The trace's column headers.
val TraceHeader()
{
    val header = val::array();
    for (std::string_view name : metod::kTraceHeader)
        header.call<void>("push", std::string(name));
    return header;
}

// The field's edit as the field keeps it, or null when it keeps every unit.
val KeepInField(const std::u16string& text, std::size_t selectionStart, std::size_t selectionEnd)
{
    const auto kept = cp1251::KeepInField(text, selectionStart, selectionEnd);
    return kept ? val(*kept) : val::null();
}

} // namespace

EMSCRIPTEN_BINDINGS(poisk)
{
    // The methods by the names of the page's search handlers.
    emscripten::enum_<metod::Method>("Method")
        .value("SimpleSearch", metod::Method::Simple)
        .value("BoyerMooreSearch", metod::Method::BoyerMoore)
        .value("KmpSearch", metod::Method::Kmp);
    emscripten::value_object<cp1251::FieldEdit>("FieldEdit")
        .field("text", &cp1251::FieldEdit::text)
        .field("selectionStart", &cp1251::FieldEdit::selectionStart)
        .field("selectionEnd", &cp1251::FieldEdit::selectionEnd);
    emscripten::class_<PageTrace>("Trace")
        .constructor<metod::Method, const std::u16string&, const std::u16string&>()
        .function("size", &PageTrace::size)
        .function("sourceLength", &PageTrace::sourceLength)
        .function("patternLength", &PageTrace::patternLength)
        .function("Rows", &PageTrace::Rows)
        .function("Step", &PageTrace::Step)
        .function("SourceText", &PageTrace::SourceText)
        .function("PatternText", &PageTrace::PatternText)
        .function("ShiftTable", &PageTrace::ShiftTable)
        .function("CodeAt", &PageTrace::CodeAt)
        .function("FailureTable", &PageTrace::FailureTable)
        .function("FailureLength", &PageTrace::FailureLength);
    emscripten::function("RunSearch", &RunSearch);
    emscripten::function("TraceHeader", &TraceHeader);
    emscripten::function("KeepInField", &KeepInField);
}
