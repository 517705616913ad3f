/*
 * Turns one row of a search's trace into what is drawn or said about it: a sentence, the method's
 * table with the used entry marked, and a window of columns on the text. Board owns both texts and
 * the trace built from them; its const methods take a row and keep nothing between calls, so the
 * window's last position has to be handed back to View by the caller. Text and pattern positions
 * count from 1, and 0 stands for none. The free functions beside it agree Russian nouns with
 * numbers, read a typed step number and choose which rows to list.
 */
#include "board.h"

#include "cp1251.h"

#include <algorithm>
#include <limits>

namespace metod {
namespace {

// Longer boards than any screen holds are cut here, so that a caller's
// width, however wrong, never makes a column per text character.
constexpr std::uint64_t kMostColumns = 4096;

// `position` counts from 1, so 1 reads text[0]; it must lie within 1 ... text.size(), as nothing
// is checked here.
char16_t CharAt(const std::string& text, std::uint64_t position)
{
    return cp1251::CharOf(static_cast<unsigned char>(text[position - 1]));
}

} // namespace

std::string_view Plural(std::uint64_t count, std::string_view one, std::string_view few,
                        std::string_view many)
{
    const std::uint64_t last = count % 10;
    const std::uint64_t lastTwo = count % 100;
    // The teens must be tested before the last digit: 11 and 111 end in 1 but take `many`, while
    // 21 passes this test and takes `one`.
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

std::string Counted(std::uint64_t count, std::string_view one, std::string_view few,
                    std::string_view many)
{
    return std::to_string(count) + " " + std::string(Plural(count, one, few, many));
}

std::string_view MethodName(Method method)
{
    switch (method) {
    case Method::Simple:
        return "Простой поиск";
    case Method::BoyerMoore:
        return "Бауэр-Мур";
    case Method::Kmp:
        break;
    }
    return "Кнут-Морис-Пратт";
}

TypedStep StepTyped(std::string_view typed, std::uint64_t size)
{
    const auto first = typed.find_first_not_of(' ');
    const auto last = typed.find_last_not_of(' ');
    // A field that is empty or all spaces gives an empty view, which later selects the "enter a
    // number" refusal. The test also keeps npos away from substr, which would throw.
    const std::string_view digits = first == std::string_view::npos
                                        ? std::string_view()
                                        : typed.substr(first, last - first + 1);
    TypedStep named;
    bool plain = !digits.empty();
    bool past = false; // past 2^64 - 1, so past the end of any trace
    std::uint64_t step = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            plain = false;
            break;
        }
        // However many digits follow, the number never wraps to a small step.
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The limit is tested before multiplying, as unsigned arithmetic would wrap silently. With
        // 1844674407370955161 read so far, a digit 5 still fits (it makes 2^64 - 1), but a 6 sets
        // `past`, and it stays set for the remaining digits.
        if (past || step > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            past = true;
        else
            step = step * 10 + digit;
    }
    // Leading zeros are harmless ("007" names step 7), but "0" is refused, because 0 is how
    // TypedStep says that no step was named.
    if (plain && !past && step >= 1 && step <= size) {
        named.step = step;
        return named;
    }
    const std::string range = "целое число от 1 до " + std::to_string(size) + ".";
    named.refusal =
        digits.empty() ? "Введите номер шага: " + range : "Такого шага нет: введите " + range;
    return named;
}

std::uint64_t FirstRowShown(std::uint64_t step, std::uint64_t size)
{
    if (size <= kRowsShown)
        return 1;
    const std::uint64_t before = kRowsShown / 2;
    // With 7 rows shown, 3 stand before the step: in a trace of 20, step 10 gives rows 7-13, and
    // step 20 gives 14-20, since the start is capped at 14. The comparison with `before` keeps the
    // unsigned subtraction from wrapping for steps 1-3.
    return std::min(step > before ? step - before : 1, size - kRowsShown + 1);
}

// The trace is built from the members, as the parameters have been moved from by then. This relies
// on source_ and pattern_ being declared before trace_, since members are initialised in
// declaration order.
Board::Board(Method method, std::string source, std::string pattern)
    : source_(std::move(source)), pattern_(std::move(pattern)), trace_(method, source_, pattern_)
{
}

std::string Board::Quoted(const std::string& text, std::uint64_t position) const
{
    return "«" + cp1251::Utf8(CharAt(text, position)) + "»";
}

TraceRow Board::BeforeFirst() const
{
    // No action of its own: "начало заново" marks no column and moves nothing.
    TraceRow row;
    // Sentence recognises the state before the search by this 0, not by the action, which a real
    // row can have too.
    row.step = 0;
    row.action = Action::Restart;
    // A start of 1 makes View draw the pattern under the text's first character; with 0 it would
    // draw no pattern.
    row.start = 1;
    return row;
}

std::string Board::Sentence(const TraceRow& row) const
{
    if (row.step == 0)
        return "Поиск ещё не начался: образец стоит под началом строки.";
    const std::uint64_t m = pattern_.size();
    const std::string start = std::to_string(row.start);
    // "на 1 позицию", "на 3 позиции", "на 11 позиций".
    const auto positions = [](std::uint64_t count) {
        return Counted(count, "позицию", "позиции", "позиций");
    };
    std::string said;
    switch (row.action) {
    case Action::Comparison:
        said = "Символ строки № " + std::to_string(row.sourcePosition) + " " +
               Quoted(source_, row.sourcePosition) + " сравнивается с символом подстроки № " +
               std::to_string(row.patternPosition) + " " + Quoted(pattern_, row.patternPosition) +
               (row.outcome == Outcome::Equal ? ": они равны." : ": они не равны.");
        break;
    // What row.entry holds depends on the method: for Boyer-Moore the text position of the
    // character that chose the shift, for KMP the value of j before the fall-back. With entry 5
    // and moveBy 3, the KMP sentence says that j = 5 becomes 2. row.start is already the start
    // after the shift.
    case Action::Shift:
        if (method() == Method::Simple)
            said = "Несовпадение: образец сдвигается на " + positions(row.moveBy) +
                   " и начинается теперь с " + start + " символа строки.";
        else if (method() == Method::BoyerMoore)
            said = "Под последним символом образца стоит " + Quoted(source_, row.entry) +
                   " (символ строки № " + std::to_string(row.entry) +
                   "); по таблице сдвигов образец сдвигается на " + positions(row.moveBy) +
                   " и начинается теперь с " + start + " символа строки.";
        else
            said = "Откат по таблице отказов: j = " + std::to_string(row.entry) +
                   " заменяется на " + std::to_string(row.entry - row.moveBy) +
                   ", образец сдвигается на " + positions(row.moveBy) + " и начинается теперь с " +
                   start + " символа строки.";
        break;
    case Action::Restart:
        said = "Откат дошёл до нуля: сравнение начинается заново с 1 символа подстроки и "
               "следующего символа строки; это считается одним сравнением.";
        break;
    case Action::PatternEnd:
        said =
            (m == 1 ? std::string("Единственный символ образца совпал")
                    : "Все " + Counted(m, "символ", "символа", "символов") + " образца совпали") +
            ": внутренний цикл кончился, и эта проверка считается ещё одним сравнением.";
        break;
    case Action::Found:
        said = "Подстрока найдена: она начинается с " + start + " символа строки.";
        break;
    case Action::NotFound:
        said = "Строка кончилась: подстрока не найдена.";
        break;
    }
    // Past n - m + 1 the pattern hangs past the text's end, which the simple
    // search's loop goes on to.
    if (row.start > 0 && row.start + m - 1 > source_.size())
        said += " Образец выступает за конец строки.";
    return said;
}

char16_t Shown(char16_t c)
{
    return c == u' ' ? u'\u2423' : c;
}

// Tries the shift table first and the failure entries second; the simple search has neither, so it
// ends with nothing. Characters are quoted and "другие" is not, which keeps that label apart from
// a character's.
std::optional<MethodTable> Board::Table(const TraceRow& row) const
{
    const auto quoted = [](char16_t c) { return "«" + cp1251::Utf8(Shown(c)) + "»"; };
    if (const auto shifts = ShiftTable(row)) {
        MethodTable table{"Таблица сдвигов", {}};
        for (const ShiftEntry& e : shifts->entries)
            table.entries.push_back({quoted(e.character), e.shift, e.used});
        table.entries.push_back({"другие", shifts->other, shifts->otherUsed});
        return table;
    }
    const std::vector<FailureEntry> failures = FailureEntries(row);
    if (failures.empty())
        return std::nullopt;
    MethodTable table{"Таблица отказов", {}};
    for (const FailureEntry& e : failures)
        table.entries.push_back(
            {"j = " + std::to_string(e.position) + " " + quoted(e.character), e.entry, e.used});
    return table;
}

std::optional<ShiftTableView> Board::ShiftTable(const TraceRow& row) const
{
    const auto* table = trace_.ShiftTable();
    if (!table)
        return std::nullopt;
    // An int, so that -1 ("no entry used") differs from every byte value. The range check comes
    // before the read, because an entry of 0 or one past the text has no character.
    const int used = row.action == Action::Shift && row.entry >= 1 && row.entry <= source_.size()
                         ? static_cast<unsigned char>(source_[row.entry - 1])
                         : -1;
    ShiftTableView view;
    std::array<bool, 256> seen{};
    for (const char c : pattern_) {
        const auto code = static_cast<unsigned char>(c);
        // A repeated character is listed once, where it first occurs: "abca" gives a, b, c. `seen`
        // is read again after the loop to decide whether the used character is missing from the
        // pattern.
        if (seen[code])
            continue;
        seen[code] = true;
        view.entries.push_back({cp1251::CharOf(code), code, (*table)[code], code == used});
    }
    // A character the pattern lacks shifts it by its whole length: 4 for "abca".
    view.other = static_cast<std::uint32_t>(pattern_.size());
    view.otherUsed = used >= 0 && !seen[static_cast<std::size_t>(used)];
    return view;
}

std::vector<FailureEntry> Board::FailureEntries(const TraceRow& row, std::size_t count) const
{
    std::vector<FailureEntry> entries;
    const std::vector<std::uint32_t>& fail = trace_.FailureTable();
    // fail[0] belongs to no pattern position, so a table with fewer than two elements has nothing
    // to list.
    if (method() != Method::Kmp || fail.size() < 2 || count == 0)
        return entries;
    const bool shift = row.action == Action::Shift;
    // The arithmetic is signed because both bounds below can go under zero near the table's start
    // or in a short table.
    const auto around = static_cast<std::int64_t>(
        shift ? row.entry : std::max<std::uint64_t>(row.patternPosition, 1));
    const auto length = static_cast<std::int64_t>(fail.size() - 1);
    const auto before = static_cast<std::int64_t>((count - 1) / 2);
    // For 20 entries and a count of 10, position 8 lists 4-13, position 2 lists 1-10, and position
    // 19 lists 11-20. With only 6 entries the upper bound is -3, and the outer max brings the
    // start back to 1, so all six are listed.
    const auto from = std::max<std::int64_t>(
        1, std::min(around - before, length - static_cast<std::int64_t>(count) + 1));
    for (auto t = static_cast<std::size_t>(from); t < fail.size() && entries.size() < count; ++t)
        entries.push_back(
            {static_cast<std::uint32_t>(t), CharAt(pattern_, t), fail[t], shift && t == row.entry});
    return entries;
}

BoardView Board::View(const TraceRow& row, std::uint64_t cells, std::uint64_t shownFirst) const
{
    const std::uint64_t n = source_.size();
    const std::uint64_t m = pattern_.size();
    // At least one column, so that `first + cells - 1` is a real last position, and a bounded
    // number for the reserve below.
    cells = std::clamp<std::uint64_t>(cells, 1, kMostColumns);
    const std::uint64_t start = row.start;
    // The text position the step is about: the pair compared, the character
    // whose entry chose a Boyer-Moore shift, or where the next comparison
    // falls after another method's shift.
    std::uint64_t focus = 0;
    if (row.action == Action::Comparison)
        focus = row.sourcePosition;
    else if (row.action == Action::Shift && method() == Method::BoyerMoore)
        focus = row.entry;
    else if (row.action == Action::Shift && method() == Method::Kmp)
        focus = start + (row.entry - row.moveBy);
    else if (row.action == Action::Shift)
        focus = start;

    // Every place the pattern can stand ends by n + m: no loop starts an
    // alignment more than one past the text's last character.
    const std::uint64_t extent = n + m;
    std::uint64_t first = std::max<std::uint64_t>(shownFirst, 1);
    if (cells >= extent) {
        first = 1;
    } else {
        // A row with neither a pattern in place nor a focus gives no reason to move, so the window
        // stays where it was shown.
        if (start > 0 || focus > 0) {
            // lo ... hi is the span to keep in view: the pattern, widened to the focus when that
            // lies outside it. After a Boyer-Moore shift, the character that chose it can be left
            // of the new start: entry 9 with a start of 10 and a pattern of 4 gives 9-13.
            std::uint64_t lo = start > 0 ? start : focus;
            std::uint64_t hi = start > 0 ? start + m - 1 : focus;
            if (focus > 0) {
                lo = std::min(lo, focus);
                hi = std::max(hi, focus);
            }
            // A span too wide for the board shrinks to a single position. With 5 columns from
            // position 1, a pattern on 3-14 and a focus of 8, the window moves to 4-8, and the
            // pattern is cut on both sides.
            if (hi - lo + 1 > cells)
                lo = hi = focus > 0 ? focus : start;
            // Moves just far enough for the nearer edge to fit: with 10 columns from position 1, a
            // span of 9-12 makes the window 3-12.
            if (lo < first)
                first = lo;
            else if (hi > first + cells - 1)
                first = hi - cells + 1;
        }
        // A board wider than what is left of the text shows more of it, a
        // step with no pattern in place (KMP's last) as well.
        if (first + cells - 1 > extent)
            first = extent - cells + 1;
    }

    BoardView view;
    // Handed back as `shownFirst` for the next row, this is what keeps the window still between
    // steps.
    view.first = first;
    view.columns.reserve(cells);
    for (std::uint64_t position = first; position < first + cells; ++position) {
        BoardColumn column;
        column.position = position;
        column.inText = position <= n;
        if (column.inText)
            column.character = CharAt(source_, position);
        // `position >= start` has to come first, as the unsigned difference after it would wrap
        // for columns left of the pattern.
        if (start > 0 && position >= start && position - start < m) {
            column.inPattern = true;
            column.patternCharacter = CharAt(pattern_, position - start + 1);
            column.hanging = !column.inText;
        }
        if (row.action == Action::Comparison && position == row.sourcePosition)
            column.mark = row.outcome == Outcome::Equal ? Mark::Equal : Mark::Different;
        column.chose =
            row.action == Action::Shift && method() == Method::BoyerMoore && position == row.entry;
        view.columns.push_back(column);
    }
    // Tested against the final window, so these must follow every change to `first`. A start of 0
    // means no pattern, hence nothing cut.
    view.cutBefore = start > 0 && start < first;
    view.cutAfter = start > 0 && start + m - 1 > first + cells - 1;
    return view;
}

} // namespace metod
