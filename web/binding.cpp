// The page's way into the core: the search command as a search button runs it,
// the trace of that search, and what a field keeps of an edit. Texts cross
// from JavaScript as UTF-16 strings, a search's two texts once (Texts); the
// report lines and the trace's rows go back as strings, and its step numbers
// as numbers (exact: no trace of a field's text reaches 2^53 rows).
#include "board.h"
#include "cp1251.h"
#include "figure.h"
#include "metod.h"
#include "practice.h"
#include "profile.h"
#include "tablebuild.h"

#include <emscripten/bind.h>
#include <emscripten/heap.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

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

// The two texts of a search as the core takes them: they cross from
// JavaScript and are kept to the field's rule once, for the report and for
// each method's trace.
class Texts
{
  public:
    Texts(const std::u16string& source, const std::u16string& pattern)
        : source_(Searched(source)), pattern_(Searched(pattern))
    {
    }
    const std::string& source() const { return source_; }
    const std::string& pattern() const { return pattern_; }

  private:
    std::string source_;
    std::string pattern_;
};

// The lines that the search command appends for one press of a search button.
val RunSearch(metod::Method method, const Texts& texts)
{
    ReportLines report;
    metod::RunSearch(metod::CountedSearch(method), texts.source(), texts.pattern(), report);
    return report.lines;
}

// --- The trace of one search, for the page's panel. ---
//
// What the panel draws of a step (its sentence, the method's table, the
// board's columns) is the core's board model; this only hands it over.

std::u16string Character(char16_t c)
{
    return c == 0 ? std::u16string() : std::u16string(1, c);
}

class PageTrace
{
  public:
    PageTrace(metod::Method method, const Texts& texts)
        : board_(method, texts.source(), texts.pattern())
    {
    }

    const metod::Board& board() const { return board_; }
    double size() const { return static_cast<double>(board_.size()); }
    double sourceLength() const { return static_cast<double>(board_.source().size()); }
    double patternLength() const { return static_cast<double>(board_.pattern().size()); }

    // The rows the table shows around step `at`.
    val RowsShown(double at) const
    {
        return Rows(static_cast<double>(
                        metod::FirstRowShown(static_cast<std::uint64_t>(at), board_.size())),
                    static_cast<int>(metod::kRowsShown));
    }

    // Rows `from` to `from + count - 1` (as far as there are), each as its
    // eight fields.
    val Rows(double from, int count) const
    {
        val rows = val::array();
        metod::TraceCursor cursor(board_.trace());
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

    // Row `step` (0: before the first) as the panel says it: its counts and
    // its sentence.
    val Step(double at) const
    {
        const metod::TraceRow row = Row(at);
        val step = val::object();
        step.set("action", static_cast<int>(row.action));
        step.set("start", static_cast<double>(row.start));
        step.set("sourcePosition", static_cast<double>(row.sourcePosition));
        step.set("outcome", static_cast<int>(row.outcome));
        step.set("comparisons", std::to_string(row.comparisons));
        step.set("shifts", std::to_string(row.shifts));
        step.set("sentence", board_.Sentence(row));
        return step;
    }

    // The board of row `step` on `cells` columns, from the board shown before
    // it (its first position, or 0).
    val Board(double at, int cells, double shownFirst) const
    {
        const metod::BoardView view = board_.View(Row(at), static_cast<std::uint64_t>(cells),
                                                  static_cast<std::uint64_t>(shownFirst));
        val columns = val::array();
        for (const metod::BoardColumn& c : view.columns) {
            val column = val::object();
            column.set("position", static_cast<double>(c.position));
            column.set("inText", c.inText);
            column.set("character", Character(metod::Shown(c.character)));
            column.set("inPattern", c.inPattern);
            column.set("patternCharacter", Character(metod::Shown(c.patternCharacter)));
            column.set("hanging", c.hanging);
            column.set("mark", static_cast<int>(c.mark));
            column.set("chose", c.chose);
            columns.call<void>("push", column);
        }
        val board = val::object();
        board.set("first", static_cast<double>(view.first));
        board.set("columns", columns);
        board.set("cutBefore", view.cutBefore);
        board.set("cutAfter", view.cutAfter);
        return board;
    }

    // The method's table at row `step` as the views list it, the entry in use
    // marked: its title and entries; null where there is none.
    val Table(double at) const
    {
        const auto table = board_.Table(Row(at));
        if (!table)
            return val::null();
        val entries = val::array();
        for (const metod::TableEntry& e : table->entries) {
            val entry = val::object();
            entry.set("label", e.label);
            entry.set("value", static_cast<double>(e.value));
            entry.set("used", e.used);
            entries.call<void>("push", entry);
        }
        val listed = val::object();
        listed.set("title", table->title);
        listed.set("entries", entries);
        return listed;
    }

    // The trace itself, for the figure of its profile.
    const metod::Trace& trace() const { return board_.trace(); }

    // The first step whose start is at or after `position`, or the last step
    // where none reaches it.
    double StepFrom(double position) const
    {
        const std::uint64_t step =
            metod::FirstStepFrom(board_.trace(), static_cast<std::uint64_t>(position));
        return static_cast<double>(step == 0 ? board_.size() : step);
    }

  private:
    // Row `at`, or step 0, before the first, which practice shows before it
    // asks about step 1.
    metod::TraceRow Row(double at) const
    {
        return at < 1 ? board_.BeforeFirst() : board_.trace().Row(static_cast<std::uint64_t>(at));
    }

    metod::Board board_;
};

// --- The figure "Где идёт работа", for the page's figure.js. ---
//
// What the figure draws and says of the three methods' profiles (the
// stretches for the strips' width, one scale for the three, each strip's
// label, a stretch's words, the busiest stretch) is the core's figure model;
// this hands it over, for one width of the strips.
class PageFigure
{
  public:
    PageFigure(const PageTrace& simple, const PageTrace& boyerMoore, const PageTrace& kmp,
               double width, double barHeight)
        : profiles_{Of(simple, width), Of(boyerMoore, width), Of(kmp, width)},
          scale_(ScaleOf(profiles_, barHeight))
    {
    }

    // The method's stretches, each with its first and last position and the
    // comparisons and shifts made while the pattern's start lies in it.
    val Stretches(metod::Method method) const
    {
        val stretches = val::array();
        for (const metod::Stretch& s : profile(method)) {
            val stretch = val::object();
            stretch.set("first", static_cast<double>(s.first));
            stretch.set("last", static_cast<double>(s.last));
            stretch.set("comparisons", static_cast<double>(s.comparisons));
            stretch.set("shifts", static_cast<double>(s.shifts));
            stretches.call<void>("push", stretch);
        }
        return stretches;
    }

    // Each stretch's bar height, in the pixels of the bar's height, on the
    // scale shared by the three strips.
    val Heights(metod::Method method) const
    {
        val heights = val::array();
        for (const metod::Stretch& s : profile(method))
            heights.call<void>("push", scale_.Height(s.comparisons));
        return heights;
    }

    std::string Caption() const { return scale_.Caption(); }
    std::string Label(metod::Method method) const
    {
        return metod::StripLabel(method, profile(method));
    }
    std::string BusiestText(metod::Method method) const
    {
        return metod::BusiestText(method, profile(method));
    }
    // The index of the stretch that holds text position `position`.
    double StretchAt(metod::Method method, double position) const
    {
        return static_cast<double>(
            metod::StretchAt(profile(method), static_cast<std::uint64_t>(position)));
    }
    // The strip's value with stretch `index` selected, as a slider says it.
    std::string StretchValue(metod::Method method, double index, bool here) const
    {
        return metod::StretchValue(profile(method), static_cast<std::size_t>(index), here);
    }

  private:
    using Profile = std::vector<metod::Stretch>;

    static Profile Of(const PageTrace& trace, double width)
    {
        return metod::Profile(
            trace.trace(), metod::StretchesFor(static_cast<std::uint64_t>(std::max(width, 1.0))));
    }
    static metod::FigureScale ScaleOf(const std::array<Profile, 3>& profiles, double barHeight)
    {
        const std::array<const Profile*, 3> all{&profiles[0], &profiles[1], &profiles[2]};
        return metod::FigureScale(all, barHeight);
    }
    const Profile& profile(metod::Method method) const
    {
        return profiles_[static_cast<std::size_t>(method)];
    }

    std::array<Profile, 3> profiles_;
    metod::FigureScale scale_;
};

// The method's name, as its button says it.
std::string MethodName(metod::Method method)
{
    return std::string(metod::MethodName(method));
}

// The step that a "Шаг" field's text names, or 0 and why it names none.
val StepTyped(const std::string& typed, double size)
{
    const metod::TypedStep named = metod::StepTyped(typed, static_cast<std::uint64_t>(size));
    val step = val::object();
    step.set("step", static_cast<double>(named.step));
    step.set("refusal", named.refusal);
    return step;
}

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

// The bytes the core's memory has grown to, whatever the module exports of
// it.
double HeapBytes()
{
    return static_cast<double>(emscripten_get_heap_size());
}

// --- "Проверь себя" and "Как строится таблица", for their parts of the
// panel. The questions, the checks, the building's rows and every text are
// the core's; this only hands them over. ---

// The number fields an action asks for in the method's trace, each with its
// label, its kind (metod::Number) and its least value.
val PracticeFields(metod::Method method, metod::Action action)
{
    val fields = val::array();
    for (const metod::NumberField& f : metod::FieldsOf(method, action)) {
        val field = val::object();
        field.set("label", std::string(f.label));
        field.set("number", static_cast<int>(f.number));
        field.set("least", static_cast<double>(f.least));
        fields.call<void>("push", field);
    }
    return fields;
}

// One learner's practice on the trace `trace`, which must outlive it (the
// page drops the practice before the trace).
class PagePractice
{
  public:
    explicit PagePractice(const PageTrace& trace)
        : practice_(trace.board()), method_(trace.board().method())
    {
    }

    void At(double step) { practice_.At(static_cast<std::uint64_t>(step)); }
    double step() const { return static_cast<double>(practice_.step()); }

    // The open question: its step, its prompt and the actions offered, each
    // with its code, its word and its fields; null at the trace's end.
    val Asked() const
    {
        const auto question = practice_.Asked();
        if (!question)
            return val::null();
        val actions = val::array();
        for (metod::Action a : question->actions) {
            val action = val::object();
            action.set("action", static_cast<int>(a));
            action.set("word", std::string(metod::ActionWord(a)));
            action.set("fields", PracticeFields(method_, a));
            actions.call<void>("push", action);
        }
        val asked = val::object();
        asked.set("step", static_cast<double>(question->step));
        asked.set("prompt", question->prompt);
        asked.set("actions", actions);
        return asked;
    }

    std::string Hint() { return practice_.Hint(); }

    // Checks the action `action` (a code from Asked, or -1 for none chosen)
    // with the texts typed into its fields, in their order.
    val Check(int action, const val& numbers)
    {
        metod::Answer answer;
        if (action >= 0)
            answer.action = static_cast<metod::Action>(action);
        answer.numbers = emscripten::vecFromJSArray<std::string>(numbers);
        const metod::Verdict verdict = practice_.Check(answer);
        val checked = val::object();
        checked.set("accepted", verdict.accepted);
        checked.set("refusal", verdict.refusal);
        checked.set("field", verdict.field);
        checked.set("right", verdict.right);
        checked.set("said", verdict.said);
        return checked;
    }

    std::string Score() const { return practice_.Score(); }

  private:
    metod::Practice practice_;
    metod::Method method_;
};

// "Новая задача": the texts of a fresh exercise, from `seed` (a whole number
// below 2^53).
val NewTask(double seed)
{
    const metod::Task task = metod::NewTask(static_cast<std::uint64_t>(seed));
    val texts = val::object();
    texts.set("source", task.source);
    texts.set("pattern", task.pattern);
    return texts;
}

// The building of the method's table for a search's pattern, step by step.
class PageTable
{
  public:
    PageTable(metod::Method method, const Texts& texts) : table_(method, texts.pattern()) {}

    double size() const { return static_cast<double>(table_.size()); }

    // Step `at` as the part draws it: its row's fields, its sentence and step
    // line, the pattern's cells and the table after it.
    val Step(double at) const
    {
        const metod::BuildRow row = table_.Row(static_cast<std::uint64_t>(at));
        val fields = val::array();
        for (const std::string& field : table_.Fields(row))
            fields.call<void>("push", field);
        val cells = val::array();
        for (const metod::PatternCell& c : table_.Cells(row)) {
            val cell = val::object();
            cell.set("position", static_cast<double>(c.position));
            cell.set("character", Character(c.character));
            cell.set("framed", c.framed);
            cell.set("underlined", c.underlined);
            cells.call<void>("push", cell);
        }
        val step = val::object();
        step.set("fields", fields);
        step.set("sentence", table_.Sentence(row));
        step.set("stepLine", table_.StepLine(row));
        step.set("cells", cells);
        step.set("entries", Entries(table_.TableAfter(row)));
        return step;
    }

    // The number of the finished table's entries, without listing them: one
    // a pattern position (KMP), or one a distinct character and "другие".
    double FinishedSize() const
    {
        return static_cast<double>(table_.method() == metod::Method::Kmp
                                       ? table_.pattern().size()
                                       : table_.Finished().size());
    }

    val Finished() const { return Entries(table_.Finished()); }

    // Checks the texts typed for the finished table's entries, in its order.
    val Check(const val& typed) const
    {
        const metod::FilledTable filled =
            table_.Check(emscripten::vecFromJSArray<std::string>(typed));
        val entries = val::array();
        for (const metod::FilledEntry& e : filled.entries) {
            val entry = val::object();
            entry.set("accepted", e.accepted);
            entry.set("right", e.right);
            entry.set("said", e.said);
            entry.set("setBy", static_cast<double>(e.setBy));
            entries.call<void>("push", entry);
        }
        val checked = val::object();
        checked.set("entries", entries);
        checked.set("right", static_cast<double>(filled.right));
        checked.set("score", filled.score);
        return checked;
    }

  private:
    static val Entries(const std::vector<metod::BuiltEntry>& built)
    {
        val entries = val::array();
        for (const metod::BuiltEntry& e : built) {
            val entry = val::object();
            entry.set("label", e.label);
            entry.set("value", e.value ? val(static_cast<double>(*e.value)) : val::null());
            entry.set("justSet", e.justSet);
            entry.set("setBy", static_cast<double>(e.setBy));
            entries.call<void>("push", entry);
        }
        return entries;
    }

    metod::TableTrace table_;
};

// The building rows' column headers for `method`.
val BuildHeader(metod::Method method)
{
    val header = val::array();
    for (std::string_view name : metod::BuildHeader(method))
        header.call<void>("push", std::string(name));
    return header;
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
    emscripten::class_<Texts>("Texts").constructor<const std::u16string&, const std::u16string&>();
    emscripten::class_<PageTrace>("Trace")
        .constructor<metod::Method, const Texts&>()
        .function("size", &PageTrace::size)
        .function("sourceLength", &PageTrace::sourceLength)
        .function("patternLength", &PageTrace::patternLength)
        .function("RowsShown", &PageTrace::RowsShown)
        .function("Step", &PageTrace::Step)
        .function("Board", &PageTrace::Board)
        .function("StepFrom", &PageTrace::StepFrom)
        .function("Table", &PageTrace::Table);
    emscripten::function("RunSearch", &RunSearch);
    emscripten::function("TraceHeader", &TraceHeader);
    emscripten::function("MethodName", &MethodName);
    emscripten::function("StepTyped", &StepTyped);
    emscripten::function("KeepInField", &KeepInField);
    emscripten::function("HeapBytes", &HeapBytes);
}

EMSCRIPTEN_BINDINGS(poisk_figure)
{
    emscripten::class_<PageFigure>("Figure")
        .constructor<const PageTrace&, const PageTrace&, const PageTrace&, double, double>()
        .function("Stretches", &PageFigure::Stretches)
        .function("Heights", &PageFigure::Heights)
        .function("Caption", &PageFigure::Caption)
        .function("Label", &PageFigure::Label)
        .function("BusiestText", &PageFigure::BusiestText)
        .function("StretchAt", &PageFigure::StretchAt)
        .function("StretchValue", &PageFigure::StretchValue);
}

EMSCRIPTEN_BINDINGS(practice)
{
    emscripten::class_<PagePractice>("Practice")
        .constructor<const PageTrace&>()
        .function("At", &PagePractice::At)
        .function("step", &PagePractice::step)
        .function("Asked", &PagePractice::Asked)
        .function("Hint", &PagePractice::Hint)
        .function("Check", &PagePractice::Check)
        .function("Score", &PagePractice::Score);
    emscripten::function("NewTask", &NewTask);
    emscripten::class_<PageTable>("TableBuild")
        .constructor<metod::Method, const Texts&>()
        .function("size", &PageTable::size)
        .function("Step", &PageTable::Step)
        .function("FinishedSize", &PageTable::FinishedSize)
        .function("Finished", &PageTable::Finished)
        .function("Check", &PageTable::Check);
    emscripten::function("BuildHeader", &BuildHeader);
}
