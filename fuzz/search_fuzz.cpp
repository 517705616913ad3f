// libFuzzer target over the search core. The input is split into a pattern
// and a source text: the first two bytes give the pattern's length (little
// endian, cut to what is left), the pattern follows, the rest is the source.
// Every method's report is checked against the naive models and the counting
// rules, and the search command against its missing-input line. Every
// method's trace must end in the report's numbers, and each row reached by
// walking must be the row gone to directly (and, on small inputs, the naive
// model's), and the counts before a text position must be those of the rows
// before the first that reaches it. Each table's building trace must be the
// building loop walked, and its finished table the one the search used. Any
// disagreement prints the texts and aborts.
#include "metod.h"
#include "model.h"
#include "profile.h"
#include "table_model.h"
#include "tablebuild.h"
#include "trace.h"
#include "trace_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fail(const std::string& problem)
{
    std::fprintf(stderr, "\n%s\n", problem.c_str());
    std::abort();
}

// The trace's last row against the search command's report; the first rows
// (all of them on small traces) walked against the same rows gone to, and
// against the model's where the model is quick; "" when all agree.
std::string TraceDisagreement(metod::Method method, std::string_view source,
                              std::string_view pattern)
{
    static const char* names[] = {"simple", "Boyer-Moore", "KMP"};
    const std::string name = names[static_cast<int>(method)];
    const metod::Trace trace(method, source, pattern);
    model::LineList report;
    metod::RunSearch(metod::CountedSearch(method), source, pattern, report);
    if (trace.size() == 0) {
        if (report.lines.size() > 2)
            return name + " trace: no rows for a report with a title";
    } else {
        const metod::TraceRow last = trace.Row(trace.size());
        const bool found = report.lines.size() == 5;
        if (found != (last.action == metod::Action::Found) ||
            (found && report.lines !=
                          model::Found(report.lines[0], last.comparisons, last.shifts, last.start)))
            return name + " trace: the last row is not the report";
    }
    // The first rows walked against the same rows gone to; deeper, a few
    // rows walked on from rows gone to, spread over the whole trace.
    constexpr std::uint64_t kWalked = 2'000;
    metod::TraceCursor walker(trace);
    while (walker.step() < kWalked && walker.Next())
        if (walker.Row() != trace.Row(walker.step()))
            return name + " trace: row " + std::to_string(walker.step()) +
                   " walked differs from the row gone to";
    if (trace.size() <= kWalked && walker.step() != trace.size())
        return name + " trace: walked " + std::to_string(walker.step()) + " rows of " +
               std::to_string(trace.size());
    for (std::uint64_t probe = 1; trace.size() > kWalked && probe <= 32; ++probe) {
        walker.GoTo(trace.size() * probe / 33 + 1);
        for (int step = 0; step < 40 && walker.Next(); ++step)
            if (walker.Row() != trace.Row(walker.step()))
                return name + " trace: row " + std::to_string(walker.step()) +
                       " walked differs from the row gone to";
    }
    // The counts before the first row that reaches a text position, as the
    // profile finds them, against the row bisection finds.
    const std::uint64_t reach = source.size() + pattern.size() + 1;
    for (std::uint64_t probe = 0; trace.size() > 0 && probe <= 32; ++probe) {
        const std::uint64_t position = 1 + (reach - 1) * probe / 32;
        const std::uint64_t step = metod::FirstStepFrom(trace, position);
        metod::ProfileCounts rows;
        if (step != 1) {
            const metod::TraceRow before = trace.Row(step == 0 ? trace.size() : step - 1);
            rows = {before.comparisons, before.shifts};
        }
        const metod::ProfileCounts counted = metod::CountsBefore(trace, position);
        if (counted.comparisons != rows.comparisons || counted.shifts != rows.shifts)
            return name + " trace: the counts before position " + std::to_string(position) +
                   " differ from its rows'";
    }
    if (pattern.size() <= 64 && trace.size() <= kWalked) {
        std::uint64_t step = 0;
        bool same = true;
        model::TraceRows(method, source, pattern, [&](const metod::TraceRow& row) {
            same = ++step <= trace.size() && trace.Row(step) == row;
            return same;
        });
        if (!same || step != trace.size())
            return name + " trace: differs from the model at row " + std::to_string(step);
    }
    return "";
}

// The table's building trace of the pattern against the loop walked, every
// row gone to directly; its finished table against the search trace's.
std::string TableDisagreement(metod::Method method, std::string_view source,
                              std::string_view pattern)
{
    const metod::TableTrace table(method, std::string(pattern));
    const std::vector<metod::BuildRow> walked = model::TableRows(method, pattern);
    if (table.size() != walked.size())
        return "table trace: " + std::to_string(table.size()) + " rows, the loop walked " +
               std::to_string(walked.size());
    for (std::uint64_t step = table.size(); step >= 1; --step)
        if (table.Row(step) != walked[step - 1])
            return "table trace: row " + std::to_string(step) + " differs from the loop's";
    const metod::Trace trace(method, source, pattern);
    const std::vector<metod::BuiltEntry> finished = table.Finished();
    if (method == metod::Method::Kmp) {
        // The search's table stops where its scan can reach.
        const std::vector<std::uint32_t>& fail = trace.FailureTable();
        for (std::size_t t = 1; t < fail.size(); ++t)
            if (finished[t - 1].value != fail[t])
                return "table trace: KMP entry " + std::to_string(t) + " differs from the search's";
    } else if (const auto* shift = trace.ShiftTable()) {
        std::array<bool, 256> seen{};
        std::size_t entry = 0;
        for (const char c : pattern) {
            const auto code = static_cast<unsigned char>(c);
            if (seen[code])
                continue;
            seen[code] = true;
            if (finished[entry++].value != (*shift)[code])
                return "table trace: Boyer-Moore's entry of code " + std::to_string(code) +
                       " differs from the search's";
        }
    }
    return "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t length = std::min<std::size_t>(data[0] | (data[1] << 8), input.size());
    const std::string_view pattern = input.substr(0, length);
    const std::string_view source = input.substr(length);

    // The brute-force failure table is cubic at worst; past 300 characters
    // the Knuth-Morris-Pratt report is held to the counting rules only.
    if (const std::string problem = model::Disagreement(source, pattern, 300); !problem.empty())
        Fail(problem);

    for (metod::SearchMethod method :
         {metod::SimpleSearch, metod::BoyerMooreSearch, metod::KmpSearch}) {
        model::LineList command;
        metod::RunSearch(method, source, pattern, command);
        const model::Lines expected = source.empty() || pattern.empty()
                                          ? model::Lines{"не все данные введены"}
                                          : model::MethodReport(method, source, pattern);
        if (command.lines != expected)
            Fail("the search command's lines differ from the method's\n  source  " +
                 model::Shown(source) + "\n  pattern " + model::Shown(pattern));
    }
    for (metod::Method method :
         {metod::Method::Simple, metod::Method::BoyerMoore, metod::Method::Kmp}) {
        std::string problem = TraceDisagreement(method, source, pattern);
        if (problem.empty() && method != metod::Method::Simple && !pattern.empty())
            problem = TableDisagreement(method, source, pattern);
        if (!problem.empty())
            Fail(problem + "\n  source  " + model::Shown(source) + "\n  pattern " +
                 model::Shown(pattern));
    }
    return 0;
}
