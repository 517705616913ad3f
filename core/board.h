// What every view of a trace shows of one step, computed once: the step's
// sentence, the method's table with the entry in use, and the board (the
// text around the alignment, the pattern under it, the compared pair). The
// page, the windows and the command line only draw what this gives.
#pragma once

#include "trace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace metod {

// The form of a Russian noun that agrees with `count`: `one` for 1, 21, 101
// ("символ"), `few` for 2-4, 22-24 ("символа"), `many` for 0, 5-20, 25-30 and
// every number ending in 11-14 ("символов").
std::string_view Plural(std::uint64_t count, std::string_view one, std::string_view few,
                        std::string_view many);

// "3 символа", "11 позиций": the number and its noun, agreeing.
std::string Counted(std::uint64_t count, std::string_view one, std::string_view few,
                    std::string_view many);

// The method's name, as its search button and every view of its trace say it.
std::string_view MethodName(Method method);

// What a "Шаг" field's text names: a step from 1 to `size`, written in plain
// decimal digits (spaces around them aside), or 0 with the reason, said to
// the user, why it names none ("1e3", "5.5", "-1" and a step past the end
// name none).
struct TypedStep
{
    std::uint64_t step = 0;
    std::string refusal;
};
TypedStep StepTyped(std::string_view typed, std::uint64_t size);

// The rows table of every view shows kRowsShown rows of the trace: as many
// before the current step as after it, but where the trace's ends cut them.
inline constexpr std::uint64_t kRowsShown = 7;

// The first row shown around `step` of a trace of `size` rows.
std::uint64_t FirstRowShown(std::uint64_t step, std::uint64_t size);

// What every view shows for a character of the texts: a space as the open
// box "␣", so that it can be seen; any other character as itself.
char16_t Shown(char16_t c);

// The method's table as every view lists it: its title, and each entry with
// its label («а», "другие", "j = 3 «б»", UTF-8), its value (the shift, or
// where j falls back to) and whether the step uses it.
struct TableEntry
{
    std::string label;
    std::uint32_t value = 0;
    bool used = false;

    bool operator==(const TableEntry&) const = default;
};
struct MethodTable
{
    std::string title;
    std::vector<TableEntry> entries;
};

// One entry of Boyer-Moore's table, as the views list it.
struct ShiftEntry
{
    char16_t character = 0; // the pattern's character
    unsigned char code = 0; // its code-page byte
    std::uint32_t shift = 0;
    bool used = false; // the entry the current shift used
};

// Boyer-Moore's table: each character of the pattern once, in the pattern's
// order, then "другие", the entry of every character not in the pattern.
struct ShiftTableView
{
    std::vector<ShiftEntry> entries;
    std::uint32_t other = 0;
    bool otherUsed = false;
};

// One entry of KMP's failure table.
struct FailureEntry
{
    std::uint32_t position = 0; // the pattern position j
    char16_t character = 0;     // the pattern's character there
    std::uint32_t entry = 0;    // where j falls back to
    bool used = false;          // the entry the current fall-back used
};

enum class Mark { None, Equal, Different };

// One column of the board: a text position, the text's character there (if
// the text reaches it), and the pattern's character under it (if the pattern
// stands there).
struct BoardColumn
{
    std::uint64_t position = 0;
    bool inText = false;
    char16_t character = 0;
    bool inPattern = false;
    char16_t patternCharacter = 0;
    bool hanging = false;   // a pattern character past the text's end
    Mark mark = Mark::None; // the compared pair's column
    bool chose = false;     // on a Boyer-Moore shift: the character whose entry chose it
};

// The board's window on the text for one step.
struct BoardView
{
    std::uint64_t first = 1; // the text position of the first column
    std::vector<BoardColumn> columns;
    // The pattern goes on past the board's left or right edge.
    bool cutBefore = false;
    bool cutAfter = false;
};

// A search's trace with its two texts, as the views draw it.
class Board
{
  public:
    // The texts are 8-bit code-page characters, as the searches take them.
    Board(Method method, std::string source, std::string pattern);

    const Trace& trace() const { return trace_; }
    Method method() const { return trace_.method(); }
    std::uint64_t size() const { return trace_.size(); }
    const std::string& source() const { return source_; }
    const std::string& pattern() const { return pattern_; }

    // Step 0, before the first: the pattern under the text's start, nothing
    // compared and nothing counted. Practice asks about step 1 from it; the
    // board, the sentence and the table take it as they take a row.
    TraceRow BeforeFirst() const;

    // The row's step in one sentence (UTF-8), with a note where the pattern
    // hangs past the text's end.
    std::string Sentence(const TraceRow& row) const;

    // Boyer-Moore's table, with the entry that the row's shift used marked;
    // nothing for the other methods and where no loop ran.
    std::optional<ShiftTableView> ShiftTable(const TraceRow& row) const;

    // KMP's failure entries around the one the row is at (up to `count` of
    // them, as far as the scan can reach), the one a fall-back used marked;
    // empty for the other methods. The entry the row is at is the one a
    // fall-back used, else the pattern position compared (1 where none is);
    // (count - 1) / 2 entries stand before it and count / 2 after, moved in
    // where the table's ends cut them. A pattern of one character has one.
    std::vector<FailureEntry> FailureEntries(const TraceRow& row, std::size_t count = 10) const;

    // The method's table at the row, as the views list it: Boyer-Moore's
    // shift table, or KMP's failure entries; nothing where there is neither.
    std::optional<MethodTable> Table(const TraceRow& row) const;

    // The board on `cells` columns for the row, given the first position of
    // the board shown before it (0 when none was). The window moves only
    // when the pattern or the compared pair would leave it, and then as
    // little as brings both back; where the text fits together with every
    // place the pattern can stand, it never moves from position 1. Where the
    // pattern is wider than the board, the board keeps the compared pair in
    // view, or on a Boyer-Moore shift the character that chose it.
    BoardView View(const TraceRow& row, std::uint64_t cells, std::uint64_t shownFirst) const;

  private:
    std::string Quoted(const std::string& text, std::uint64_t position) const;

    std::string source_;
    std::string pattern_;
    Trace trace_;
};

} // namespace metod
