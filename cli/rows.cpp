/*
 * Formats the trace of a search for standard output, either as rows of eight fields (TSV, CSV or
 * an aligned table) or as a drawn board for each step. Both ways move a cursor to the first step
 * asked for and go on until the last one or the end of the trace, formatting one step at a time.
 * Widths are counted in characters, not bytes, because the text is UTF-8 and largely Cyrillic. All
 * output passes through Write, which ends the program on failure, so no caller has an error to
 * handle.
 */
#include "rows.h"

#include "cp1251.h"
#include "messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fields = std::array<std::string, 8>;

// A CSV field, quoted where RFC 4180 asks it to be.
std::string Quoted(const std::string& field)
{
    // A field without a comma, quote or line break goes out as it is. Otherwise it is enclosed and
    // its quotes are doubled: a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

// The widths of a table's columns, known before any row is printed: no
// field is wider than its header, than what the last row printed needs (its
// step and counts are the largest), or than a position one past the text's
// end (the furthest the pattern's start goes).
std::array<std::size_t, 8> TableWidths(const metod::Trace& trace, std::uint64_t sourceLength,
                                       std::uint64_t last)
{
    std::array<std::size_t, 8> widths{};
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = Columns(metod::kTraceHeader[i]);
    const auto digits = [](std::uint64_t n) { return std::to_string(n).size(); };
    widths[0] = std::max(widths[0], digits(last));
    // The action column is measured by these two phrases, 13 characters each, so the rows need not
    // be gone through beforehand.
    for (const std::string_view action : {"конец образца", "начало заново"})
        widths[1] = std::max(widths[1], Columns(action));
    // For a source of 99 characters the furthest position is 100, so these columns get three
    // digits.
    for (const std::size_t i : {2, 3, 4})
        widths[i] = std::max(widths[i], digits(sourceLength + 1));
    // The row must exist; WriteRows asks for widths only when its range holds at least one row.
    const metod::TraceRow row = trace.Row(last);
    widths[6] = std::max(widths[6], digits(row.comparisons));
    widths[7] = std::max(widths[7], digits(row.shifts));
    return widths;
}

} // namespace

// Skips the continuation bytes of UTF-8, those of the form 10xxxxxx: "Шаг" is six bytes but three
// columns. Each character is taken to be one column wide.
std::size_t Columns(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void WriteFields(std::span<const std::string> fields, Format format,
                 std::span<const std::size_t> widths)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (format == Format::Tsv) {
            line += (i ? "\t" : "") + fields[i];
        } else if (format == Format::Csv) {
            line += (i ? "," : "") + Quoted(fields[i]);
        } else {
            line += (i ? "  " : "") + fields[i];
            // The last field is not padded, so lines do not end in spaces. Taking the smaller
            // width keeps the unsigned subtraction from wrapping when a field is wider than its
            // column.
            if (i + 1 < fields.size())
                line.append(widths[i] - std::min(widths[i], Columns(fields[i])), ' ');
        }
    }
    // RFC 4180 ends its records with CR LF.
    line += format == Format::Csv ? "\r\n" : "\n";
    Write(line);
}

namespace {

// The units of a line split at its spaces.
std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    // An empty stretch between two spaces gives no word: "a  b" yields "a" and "b". A last word
    // without a space after it ends at the line's size.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t space = std::min(line.find(' ', at), line.size());
        if (space > at)
            words.emplace_back(line.substr(at, space - at));
        at = space + 1;
    }
    return words;
}

} // namespace

std::string Wrapped(const std::vector<std::string>& units, std::size_t width)
{
    std::vector<std::string> words;
    // A unit that fits on a line is kept whole, spaces included; only a wider one is split into
    // words. A single word wider than the line still gets a line of its own and sticks out.
    for (const std::string& unit : units)
        if (Columns(unit) <= width) {
            words.push_back(unit);
        } else {
            const std::vector<std::string> split = Words(unit);
            words.insert(words.end(), split.begin(), split.end());
        }
    std::string text, line;
    for (const std::string& word : words) {
        // The 1 is the space between: at width 10, "ab cd" and "ef gh" need 11 columns, so the
        // second starts a new line.
        if (!line.empty() && Columns(line) + 1 + Columns(word) > width) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return line.empty() ? text : text + line + "\n";
}

void Write(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        std::fprintf(stderr, "poisk-cli: %s\n",
                     Said("write error: %s", std::strerror(errno)).c_str());
        std::exit(1);
    }
}

void WriteRows(const metod::Trace& trace, std::uint64_t sourceLength, std::uint64_t from,
               std::uint64_t to, Format format, bool header)
{
    // Cut to the rows there are. If the range starts past the end, last falls below from, no row
    // is asked for its widths, and only the header is printed.
    const std::uint64_t last = std::min(to, trace.size());
    std::array<std::size_t, 8> widths{};
    if (format == Format::Table && last >= from)
        widths = TableWidths(trace, sourceLength, last);
    else
        for (std::size_t i = 0; i < widths.size(); ++i)
            widths[i] = Columns(metod::kTraceHeader[i]);
    if (header) {
        Fields names;
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = metod::kTraceHeader[i];
        WriteFields(names, format, widths);
    }
    metod::TraceCursor cursor(trace);
    if (!cursor.GoTo(from))
        return;
    // The end is tested before the cursor moves, so no step past TO is worked out.
    do
        WriteFields(metod::TraceFields(cursor.Row()), format, widths);
    while (cursor.step() < to && cursor.Next());
}

void WriteBoards(const metod::Board& board, std::uint64_t from, std::uint64_t to, int width)
{
    metod::TraceCursor cursor(board.trace());
    if (!cursor.GoTo(from))
        return;
    const std::uint64_t n = board.source().size();
    // Wide enough for the largest position that can be drawn, and a space: 95 characters and a
    // pattern of 7 give 102, hence cells of 4 columns. A width of 80 then holds 78 / 4 = 19 cells.
    const std::size_t cell =
        std::max<std::size_t>(std::to_string(n + board.pattern().size()).size() + 1, 2);
    // A column each side for the marks of a cut pattern.
    const auto cells =
        static_cast<std::uint64_t>(std::max<int>((width - 2) / static_cast<int>(cell), 4));
    // The first position of the previous view, handed back to View for the next step, so the steps
    // must be drawn in order.
    std::uint64_t shown = 0;
    // An odd space left over goes to the right: "7" in a cell of 4 gets one space before it and
    // two after.
    const auto centred = [cell](const std::string& text) {
        const std::size_t used = Columns(text);
        const std::size_t left = (cell - std::min(cell, used)) / 2;
        return std::string(left, ' ') + text + std::string(cell - std::min(cell, used) - left, ' ');
    };
    // A line of spaces alone becomes an empty line, because npos + 1 is 0. It is still printed, so
    // each board keeps its four lines.
    const auto trimmed = [](std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line + "\n";
    };
    bool first = true;
    do {
        const metod::TraceRow row = cursor.Row();
        const metod::BoardView view = board.View(row, cells, shown);
        shown = view.first;
        std::string positions = " ", text = " ", marks = " ";
        std::string pattern = view.cutBefore ? "…" : " ";
        for (const metod::BoardColumn& c : view.columns) {
            positions += centred(c.inText ? std::to_string(c.position) : "");
            text += centred(c.inText ? cp1251::Utf8(metod::Shown(c.character)) : "░");
            marks += centred(c.mark == metod::Mark::Equal       ? "="
                             : c.mark == metod::Mark::Different ? "≠"
                                                                : "");
            pattern += centred(c.inPattern ? cp1251::Utf8(metod::Shown(c.patternCharacter)) : "");
        }
        if (view.cutAfter)
            pattern += "…";
        Write((first ? "" : "\n") +
              trimmed("Шаг " + std::to_string(row.step) + " из " + std::to_string(board.size())));
        first = false;
        Write(trimmed(positions));
        Write(trimmed(text));
        Write(trimmed(marks));
        Write(trimmed(pattern));
        // The sentence, then the counts and the table's entries, none of
        // which is broken where it fits on a line.
        std::vector<std::string> said;
        for (std::string& word : Words(board.Sentence(row)))
            if (!said.empty() && said.back() == "№") // "№ 5" is never broken
                said.back() += " " + word;
            else
                said.push_back(std::move(word));
        said.push_back("Сравнений : " + std::to_string(row.comparisons) + ".");
        said.push_back("Сдвигов : " + std::to_string(row.shifts) + ".");
        Write(Wrapped(said, static_cast<std::size_t>(width)));
        if (const std::optional<metod::MethodTable> table = board.Table(row)) {
            std::vector<std::string> listed = {table->title + ":"};
            for (std::size_t i = 0; i < table->entries.size(); ++i) {
                const metod::TableEntry& e = table->entries[i];
                const std::string entry = e.label + " → " + std::to_string(e.value);
                // The entry that the step used is set in brackets, "[а → 3]". Each entry is one
                // unit together with its comma or full stop, so Wrapped does not part them when
                // they fit.
                listed.push_back((e.used ? "[" + entry + "]" : entry) +
                                 (i + 1 < table->entries.size() ? "," : "."));
            }
            Write(Wrapped(listed, static_cast<std::size_t>(width)));
        }
    } while (cursor.step() < to && cursor.Next());
}
