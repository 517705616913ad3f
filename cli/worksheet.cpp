/*
 * Prints numbered tasks about a range of a search's steps, then optionally their answers. A task
 * shows the state one step back, asks Practice what comes next, and lists the possible actions
 * with blanks for their numbers. Both passes walk the same range and restart the same counter,
 * which is what ties an answer to its task.
 */
#include "worksheet.h"

#include "cp1251.h"
#include "practice.h"
#include "rows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A text as every view shows its characters (a space as "␣"), cut into
// lines of `width` columns after a label's first line.
std::string TextLines(const char* label, const std::string& text, std::size_t width)
{
    std::string lines = label;
    std::size_t used = Columns(label);
    for (const char c : text) {
        // The break comes before a character, not after one, so a text that exactly fills a line
        // leaves no empty line behind it. A label as wide as `width` sends the text to the next
        // line.
        if (used >= width) {
            lines += "\n";
            used = 0;
        }
        lines += cp1251::Utf8(metod::Shown(cp1251::CharOf(static_cast<unsigned char>(c))));
        ++used;
    }
    return lines + "\n";
}

} // namespace

void WriteWorksheet(const metod::Board& board, std::uint64_t from, std::uint64_t to, bool answers,
                    int width)
{
    const auto columns = static_cast<std::size_t>(width);
    // Steps count from 1, and `from` must too, since `step - 1` below is unsigned. A range that
    // starts past the trace's end runs no task at all.
    const std::uint64_t last = std::min(to, board.size());
    metod::Practice practice(board);
    std::uint64_t task = 0;
    for (std::uint64_t step = from; step <= last; ++step) {
        Write(task == 0 ? "" : "\n");
        Write("Задание " + std::to_string(++task) + "\n");
        if (step == 1) {
            Write(TextLines("Строка: ", board.source(), columns));
            Write(TextLines("Подстрока: ", board.pattern(), columns));
        } else {
            WriteBoards(board, step - 1, step - 1, width);
        }
        // Practice is placed on the row before the asked step first, because Asked() speaks of the
        // step that follows it.
        practice.At(step - 1);
        const std::optional<metod::Question> question = practice.Asked();
        // The number is already spent here, so a task without a question still keeps the answers'
        // numbering in line.
        if (!question)
            continue;
        Write(Wrapped({question->prompt}, columns));
        for (const metod::Action action : question->actions) {
            std::vector<std::string> units = {"[ ]"};
            const std::vector<metod::NumberField> fields = FieldsOf(board.method(), action);
            units.push_back(std::string(metod::ActionWord(action)) + (fields.empty() ? "" : ":"));
            for (std::size_t i = 0; i < fields.size(); ++i)
                units.push_back(std::string(fields[i].label) + " ____" +
                                (i + 1 < fields.size() ? "," : ""));
            Write(Wrapped(units, columns));
        }
    }
    // With no task written, the answers' heading would stand over nothing.
    if (!answers || task == 0)
        return;
    Write("\nОтветы\n");
    task = 0;
    for (std::uint64_t step = from; step <= last; ++step)
        Write(Wrapped(
            {"Задание " + std::to_string(++task) + ":", metod::RightAnswerText(board, step) + "."},
            columns));
}
