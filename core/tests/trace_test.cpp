// Tests of the trace: hand-traced rows for every kind of row of each method,
// the rows of many generated inputs against the naive model (walked and gone
// to), and the last row against the counted search's report.
#include "metod.h"
#include "model.h"
#include "trace.h"
#include "trace_model.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>

#include <random>
#include <string>
#include <vector>

namespace {

using metod::Method;
using metod::Trace;
using metod::TraceCursor;
using metod::TraceRow;

std::string Joined(const TraceRow& row)
{
    std::string line;
    for (const std::string& field : metod::TraceFields(row))
        line += (line.empty() ? "" : "|") + field;
    return line;
}

// Every row, walked forward from the first.
std::vector<std::string> Walked(const Trace& trace)
{
    std::vector<std::string> rows;
    TraceCursor cursor(trace);
    while (cursor.Next())
        rows.push_back(Joined(cursor.Row()));
    return rows;
}

// The report of the search command must be the last row's: its counts and
// its start, or a last row "не найдено" where the report has no counts, or no
// rows where it has no title.
std::string LastRowAgrees(Method method, std::string_view source, std::string_view pattern,
                          const Trace& trace)
{
    model::LineList command;
    metod::RunSearch(metod::CountedSearch(method), source, pattern, command);
    const model::Lines& report = command.lines;
    if (trace.size() == 0)
        return report.size() < 3 ? "" : "no rows, but a report of " + report[0];
    const TraceRow last = trace.Row(trace.size());
    if (report.size() == 5) {
        const model::Lines expected = model::Found(report[0], last.comparisons, last.shifts,
                                                   static_cast<std::size_t>(last.start));
        if (last.action != metod::Action::Found || report != expected)
            return "the last row " + Joined(last) + " is not the report's " + report[1] + ", " +
                   report[2] + ", " + report[3];
        return "";
    }
    return last.action == metod::Action::NotFound ? "" : "a last row " + Joined(last);
}

// ---------------------------------------------------------------------------
// Hand-traced rows.

struct RowsCase
{
    const char* name;
    Method method;
    std::string source;
    std::string pattern;
    std::vector<std::string> rows;
};

void PrintTo(const RowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class HandTraced : public testing::TestWithParam<RowsCase>
{
};

TEST_P(HandTraced, RowsAreTheLoopsSteps)
{
    const RowsCase& c = GetParam();
    const Trace trace(c.method, c.source, c.pattern);
    EXPECT_EQ(Walked(trace), c.rows);
    EXPECT_EQ(LastRowAgrees(c.method, c.source, c.pattern, trace), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HandTraced,
    testing::Values(
        RowsCase{"SimpleFoundAfterAShift",
                 Method::Simple,
                 "aab",
                 "ab",
                 {"1|сравнение|1|1|1|=|1|0", "2|сравнение|1|2|2|≠|2|0", "3|сдвиг|2||||2|1",
                  "4|сравнение|2|2|1|=|3|1", "5|сравнение|2|3|2|=|4|1", "6|найдено|2||||4|1"}},
        // The second alignment starts past n - m + 1 = 1: it hangs past the
        // text's end and stops there, as the loop does.
        RowsCase{"SimpleComparesPastTheLastFullAlignment",
                 Method::Simple,
                 "xab",
                 "abc",
                 {"1|сравнение|1|1|1|≠|1|0", "2|сдвиг|2||||1|1", "3|сравнение|2|2|1|=|2|1",
                  "4|сравнение|2|3|2|=|3|1", "5|не найдено|||||3|1"}},
        RowsCase{"SimpleLastAlignmentFailsThenShiftsOut",
                 Method::Simple,
                 "ab",
                 "ac",
                 {"1|сравнение|1|1|1|=|1|0", "2|сравнение|1|2|2|≠|2|0", "3|сдвиг|2||||2|1",
                  "4|сравнение|2|2|1|≠|3|1", "5|сдвиг|3||||3|2", "6|не найдено|||||3|2"}},
        RowsCase{"SimplePatternLongerHasNoRows", Method::Simple, "abc", "abcd", {}},
        // The match ends in "конец образца", which counts, and its shift is
        // applied and counted before "найдено".
        RowsCase{"BoyerMooreMatchAtTheFirstAlignment",
                 Method::BoyerMoore,
                 "ab",
                 "ab",
                 {"1|сравнение|1|2|2|=|1|0", "2|сравнение|1|1|1|=|2|0", "3|конец образца|1||||3|0",
                  "4|сдвиг|3||||3|1", "5|найдено|1||||3|1"}},
        RowsCase{"BoyerMooreShiftsByTheCharacterUnderTheEnd",
                 Method::BoyerMoore,
                 "aaab",
                 "aab",
                 {"1|сравнение|1|3|3|≠|1|0", "2|сдвиг|2||||1|1", "3|сравнение|2|4|3|=|2|1",
                  "4|сравнение|2|3|2|=|3|1", "5|сравнение|2|2|1|=|4|1", "6|конец образца|2||||5|1",
                  "7|сдвиг|5||||5|2", "8|найдено|2||||5|2"}},
        RowsCase{"BoyerMooreFailsAfterTheLastCharacterMatched",
                 Method::BoyerMoore,
                 "xbz",
                 "ab",
                 {"1|сравнение|1|2|2|=|1|0", "2|сравнение|1|1|1|≠|2|0", "3|сдвиг|3||||2|1",
                  "4|не найдено|||||2|1"}},
        RowsCase{"BoyerMoorePatternLongerIsOneRow",
                 Method::BoyerMoore,
                 "abc",
                 "abcd",
                 {"1|не найдено|||||0|0"}},
        RowsCase{"KmpFallsBackOnce",
                 Method::Kmp,
                 "aab",
                 "ab",
                 {"1|сравнение|1|1|1|=|1|0", "2|сравнение|1|2|2|≠|1|0", "3|сдвиг|2||||1|1",
                  "4|сравнение|2|2|1|=|2|1", "5|сравнение|2|3|2|=|2|1", "6|найдено|2||||2|1"}},
        // A chain of fall-backs 4 -> 3 -> 2 -> 1 -> 0, then the restart.
        RowsCase{"KmpFallBackChainThenRestart",
                 Method::Kmp,
                 "aaac",
                 "aaab",
                 {"1|сравнение|1|1|1|=|1|0", "2|сравнение|1|2|2|=|2|0", "3|сравнение|1|3|3|=|3|0",
                  "4|сравнение|1|4|4|≠|3|0", "5|сдвиг|2||||3|1", "6|сравнение|2|4|3|≠|3|1",
                  "7|сдвиг|3||||3|2", "8|сравнение|3|4|2|≠|3|2", "9|сдвиг|4||||3|3",
                  "10|сравнение|4|4|1|≠|3|3", "11|сдвиг|5||||3|4", "12|начало заново|5||||4|4",
                  "13|не найдено|||||4|4"}},
        RowsCase{"KmpPatternLongerScansTheText",
                 Method::Kmp,
                 "ab",
                 "abc",
                 {"1|сравнение|1|1|1|=|1|0", "2|сравнение|1|2|2|=|2|0", "3|не найдено|||||2|0"}},
        RowsCase{"MissingInputHasNoRows", Method::Kmp, "", "a", {}}),
    [](const testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

TEST(TraceTable, ShiftAndFailureEntriesAreTheMethods)
{
    const Trace boyerMoore(Method::BoyerMoore, "xxabab", "abab");
    ASSERT_NE(boyerMoore.ShiftTable(), nullptr);
    EXPECT_EQ((*boyerMoore.ShiftTable())['a'], 1u);
    EXPECT_EQ((*boyerMoore.ShiftTable())['b'], 2u);
    EXPECT_EQ((*boyerMoore.ShiftTable())['x'], 4u);
    EXPECT_EQ(Trace(Method::Simple, "ab", "ab").ShiftTable(), nullptr);

    const Trace kmp(Method::Kmp, "xxxxx", "aaab");
    EXPECT_EQ(kmp.FailureTable(), (std::vector<std::uint32_t>{0, 0, 1, 2, 3}));
    // The table goes no further than the scan can reach: j <= n.
    EXPECT_EQ(Trace(Method::Kmp, "ab", "abab").FailureTable().size(), 3u);
}

// The shift rows name the entry they used and the distance moved.
TEST(TraceTable, ShiftRowsNameTheirEntry)
{
    const Trace boyerMoore(Method::BoyerMoore, "aaab", "aab");
    EXPECT_EQ(boyerMoore.Row(2).entry, 3u); // the "a" under the pattern's end
    EXPECT_EQ(boyerMoore.Row(2).moveBy, 1u);
    const Trace kmp(Method::Kmp, "aaac", "aaab");
    EXPECT_EQ(kmp.Row(5).entry, 4u); // fail[4] = 3
    EXPECT_EQ(kmp.Row(5).moveBy, 1u);
    EXPECT_EQ(kmp.Row(11).entry, 1u);
}

// Counts past 2^32: the simple search on a^200000 b with the pattern
// a^99999 b makes m + 1 rows at each of the 100001 alignments before the
// match; row 2^32 + 5 lies far past 2^32 rows and is reached at once.
TEST(LongTrace, RowsPast32BitsAreExact)
{
    const std::uint64_t n = 200'000;
    const std::uint64_t m = 100'000;
    const std::string source = std::string(n, 'a') + "b";
    const std::string pattern = std::string(m - 1, 'a') + "b";
    const Trace trace(Method::Simple, source, pattern);
    const std::uint64_t before = n + 1 - m; // alignments before the match
    EXPECT_EQ(trace.size(), before * (m + 1) + m + 1);
    EXPECT_EQ(LastRowAgrees(Method::Simple, source, pattern, trace), "");

    const std::uint64_t step = (std::uint64_t{1} << 32) + 5;
    const std::uint64_t alignment = (step - 1) / (m + 1) + 1;
    const std::uint64_t offset = (step - 1) % (m + 1);
    ASSERT_LT(offset, m - 1);
    TraceCursor cursor(trace);
    ASSERT_TRUE(cursor.GoTo(step));
    EXPECT_EQ(Joined(cursor.Row()),
              std::to_string(step) + "|сравнение|" + std::to_string(alignment) + "|" +
                  std::to_string(alignment + offset) + "|" + std::to_string(offset + 1) + "|=|" +
                  std::to_string((alignment - 1) * m + offset + 1) + "|" +
                  std::to_string(alignment - 1));
    ASSERT_TRUE(cursor.Next());
    EXPECT_EQ(cursor.Row().step, step + 1);
    ASSERT_TRUE(cursor.Previous());
    ASSERT_TRUE(cursor.Previous());
    EXPECT_EQ(cursor.Row(), trace.Row(step - 1));
    EXPECT_FALSE(cursor.GoTo(trace.size() + 1));
    EXPECT_FALSE(cursor.GoTo(0));
    EXPECT_EQ(cursor.step(), step - 1);
}

// ---------------------------------------------------------------------------
// Against the model.

// Every row of the model, walked by the cursor, and a sample of rows gone to
// directly (every row when there are few); "" when all agree.
std::string Disagreement(Method method, std::string_view source, std::string_view pattern,
                         std::mt19937& rng)
{
    const Trace trace(method, source, pattern);
    TraceCursor walker(trace);
    std::uint64_t rows = 0;
    std::string problem;
    model::TraceRows(method, source, pattern, [&](const TraceRow& expected) {
        ++rows;
        if (!walker.Next() || walker.Row() != expected)
            problem = "walked row " + std::to_string(rows) + " is not " + Joined(expected);
        else if ((rows < 200 || rng() % 64 == 0) && trace.Row(rows) != expected)
            problem = "row " + std::to_string(rows) + " gone to is not " + Joined(expected);
        return problem.empty();
    });
    if (problem.empty() && walker.Next())
        problem = "more rows than the model's " + std::to_string(rows);
    if (problem.empty() && trace.size() != rows)
        problem = "size " + std::to_string(trace.size()) + ", model " + std::to_string(rows);
    if (problem.empty())
        problem = LastRowAgrees(method, source, pattern, trace);
    if (problem.empty() && rows > 1) {
        // Walking back from a row gone to agrees with the row gone to.
        TraceCursor back(trace);
        const std::uint64_t from = 2 + rng() % (rows - 1);
        back.GoTo(from);
        back.Previous();
        if (back.Row() != trace.Row(from - 1))
            problem = "row " + std::to_string(from - 1) + " stepped back to differs";
    }
    if (problem.empty())
        return problem;
    static const char* names[] = {"simple", "Boyer-Moore", "KMP"};
    return std::string(names[static_cast<int>(method)]) + ": " + problem + "\n  source  " +
           model::Shown(source) + "\n  pattern " + model::Shown(pattern);
}

struct Alphabet
{
    const char* name;
    std::string letters;
};

void PrintTo(const Alphabet& c, std::ostream* os)
{
    *os << c.name;
}

class TraceDifferential : public testing::TestWithParam<Alphabet>
{
  protected:
    std::string Text(std::mt19937& rng, std::size_t length)
    {
        const std::string& letters = GetParam().letters;
        std::string text(length, ' ');
        for (char& c : text)
            c = letters[rng() % letters.size()];
        return text;
    }
};

TEST_P(TraceDifferential, ShortTexts)
{
    std::mt19937 rng(2026);
    for (int round = 0; round < 3000; ++round) {
        const std::string source = Text(rng, rng() % 24);
        const std::string pattern = Text(rng, 1 + rng() % 6);
        for (Method method : {Method::Simple, Method::BoyerMoore, Method::Kmp})
            ASSERT_EQ(Disagreement(method, source, pattern, rng), "");
    }
}

// Long periodic texts pass each search's work budget, so the trace finishes
// on the linear path, and KMP falls back along long chains.
TEST_P(TraceDifferential, LongPeriodicTexts)
{
    std::mt19937 rng(1251);
    for (int round = 0; round < 40; ++round) {
        const std::string unit = Text(rng, 1 + rng() % 3);
        std::string source;
        while (source.size() < 400 + rng() % 800)
            source += unit;
        if (rng() % 2)
            source += Text(rng, 1 + rng() % 3);
        std::string pattern;
        while (pattern.size() < 1 + rng() % 60)
            pattern += unit;
        // A changed last character ends most alignments at once; a changed
        // first one makes each alignment match all but one character, which
        // drives Boyer-Moore past its work budget.
        const char other = GetParam().letters[rng() % GetParam().letters.size()];
        if (const unsigned change = rng() % 3; change == 1)
            pattern.back() = other;
        else if (change == 2)
            pattern.front() = other;
        for (Method method : {Method::Simple, Method::BoyerMoore, Method::Kmp})
            ASSERT_EQ(Disagreement(method, source, pattern, rng), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Alphabets, TraceDifferential,
                         testing::Values(Alphabet{"ab", "ab"}, Alphabet{"abc", "abc"},
                                         Alphabet{"cyrillic", "\xE0\xE1\xFF"}),
                         [](const testing::TestParamInfo<Alphabet>& info) {
                             return info.param.name;
                         });

// ---------------------------------------------------------------------------
// At scale: the worst cases at n = 1,000,000, their last rows and a row deep
// inside, gone to without walking (under the worst cases' time limit).

struct WorstTrace
{
    const char* name;
    Method method;
    std::string source;
    std::string pattern;
};

void PrintTo(const WorstTrace& c, std::ostream* os)
{
    *os << c.name;
}

class PeriodicWorstTrace : public testing::TestWithParam<WorstTrace>
{
};

TEST_P(PeriodicWorstTrace, LastRowIsTheReportAndAnyRowIsAtHand)
{
    const WorstTrace& c = GetParam();
    const Trace trace(c.method, c.source, c.pattern);
    EXPECT_EQ(LastRowAgrees(c.method, c.source, c.pattern, trace), "");
    EXPECT_LE(trace.MemoryBytes(), 16 * c.source.size());
    // Rows gone to in the middle agree with the rows walked from there.
    TraceCursor cursor(trace);
    std::mt19937 rng(7);
    for (int probe = 0; probe < 200; ++probe) {
        const std::uint64_t step = 1 + rng() % trace.size();
        ASSERT_TRUE(cursor.GoTo(step));
        for (int walk = 0; walk < 3 && cursor.Next(); ++walk)
            ASSERT_EQ(cursor.Row(), trace.Row(cursor.step())) << cursor.step();
    }
}

const std::string kMillionA(1'000'000, 'a');

INSTANTIATE_TEST_SUITE_P(
    Worst, PeriodicWorstTrace,
    testing::Values(
        WorstTrace{"SimpleFound", Method::Simple, kMillionA + "b", std::string(999, 'a') + "b"},
        WorstTrace{"SimpleAbsentLongPattern", Method::Simple, kMillionA,
                   std::string(499'999, 'a') + "b"},
        WorstTrace{"BoyerMooreAbsent", Method::BoyerMoore, kMillionA, "b" + std::string(999, 'a')},
        WorstTrace{"BoyerMooreFound", Method::BoyerMoore, kMillionA + "b",
                   std::string(999, 'a') + "b"},
        WorstTrace{"KmpAbsent", Method::Kmp, kMillionA + "c", std::string(1'000, 'a') + "b"},
        WorstTrace{"KmpLongChains", Method::Kmp,
                   std::string(100'000, 'a') + "c" + std::string(100'000, 'a') + "b",
                   std::string(99'999, 'a') + "b"}),
    [](const testing::TestParamInfo<WorstTrace>& info) { return info.param.name; });

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// MemoryBytes says what a trace holds: the heap it takes, as the allocator
// counts it, within 2% and 16 KiB (each block's bookkeeping), for traces
// that keep much (a million events) and little.
TEST(TraceMemory, MemoryBytesIsWhatTheTraceHolds)
{
    const struct
    {
        Method method;
        std::string source;
        std::string pattern;
    } cases[] = {
        {Method::Simple, std::string(999'999, 'a') + "b", std::string(999, 'a') + "b"},
        {Method::BoyerMoore, std::string(1'000'000, 'x'), "ab"},
        {Method::Kmp, std::string(999'999, 'a') + "c", std::string(499'999, 'a') + "b"},
        {Method::Kmp, "abcabd", "abd"},
    };
    for (const auto& c : cases) {
        const std::size_t before = mallinfo2().uordblks;
        const auto trace = std::make_unique<Trace>(c.method, c.source, c.pattern);
        const std::size_t held = mallinfo2().uordblks - before;
        const std::size_t said = trace->MemoryBytes();
        const std::size_t margin = said / 50 + (16u << 10);
        EXPECT_LE(held, said + margin) << c.source.size() << " " << int(c.method);
        EXPECT_GE(held + margin, said) << c.source.size() << " " << int(c.method);
    }
}
#endif

} // namespace
