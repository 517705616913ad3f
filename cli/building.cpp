#include "building.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Row = std::vector<std::string>;

} // namespace

void WriteFinishedTable(const metod::TableTrace& table, Format format, bool header)
{
    const bool kmp = table.method() == metod::Method::Kmp;
    const Row names = kmp ? Row{"j", "Символ", "Значение"} : Row{"Символ", "Значение"};
    // The widths, known before any row is printed: a position or a value has
    // no more digits than the pattern's length, and a character is one
    // column ("другие" as wide as "Символ").
    const std::size_t m = std::to_string(table.pattern().size()).size();
    std::vector<std::size_t> widths;
    for (const std::string& name : names)
        widths.push_back(std::max(Columns(name), m));
    if (header)
        WriteFields(names, format, widths);
    std::uint64_t j = 0;
    Row row;
    for (const metod::BuiltEntry& entry : table.Finished()) {
        row.clear();
        if (kmp)
            row.push_back(std::to_string(++j));
        row.push_back(entry.character);
        row.push_back(entry.value ? std::to_string(*entry.value) : "");
        WriteFields(row, format, widths);
    }
}

void WriteBuildRows(const metod::TableTrace& table, std::uint64_t from, std::uint64_t to,
                    Format format, bool header)
{
    const std::vector<std::string_view> header_ = metod::BuildHeader(table.method());
    const Row names(header_.begin(), header_.end());
    const std::uint64_t last = std::min(to, table.size());
    // The widths, known before any row is printed: no field is wider than its
    // header, than the last row's step and comparisons, than the longest
    // action word, or than the pattern's length (every position and entry).
    std::vector<std::size_t> widths;
    for (const std::string& name : names)
        widths.push_back(Columns(name));
    if (format == Format::Table && last >= from) {
        const std::size_t m = std::to_string(table.pattern().size()).size();
        for (std::size_t& width : widths)
            width = std::max(width, m);
        for (const metod::BuildAction action :
             {metod::BuildAction::AllEntries, metod::BuildAction::Entry,
              metod::BuildAction::Comparison, metod::BuildAction::Fallback})
            widths[1] = std::max(widths[1], Columns(metod::BuildActionWord(action)));
        const Row fields = table.Fields(table.Row(last));
        for (std::size_t i = 0; i < fields.size(); ++i)
            widths[i] = std::max(widths[i], Columns(fields[i]));
    }
    if (header)
        WriteFields(names, format, widths);
    for (std::uint64_t step = from; step <= last; ++step)
        WriteFields(table.Fields(table.Row(step)), format, widths);
}
