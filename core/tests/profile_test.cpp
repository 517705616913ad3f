// Tests of the profile: where each method's counts are made, by the
// pattern's start, worked out by hand for small cases, against the rows
// walked for many, and against arithmetic for the periodic worst case.
#include "profile.h"
#include "trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace metod {
std::ostream& operator<<(std::ostream& out, const Stretch& s)
{
    return out << "[" << s.first << ", " << s.last << "]: " << s.comparisons << ", " << s.shifts;
}
} // namespace metod

namespace {

using metod::Method;
using metod::Stretch;
using metod::Trace;

struct ProfileCase
{
    const char* name;
    Method method;
    std::string source;
    std::string pattern;
    std::uint64_t wanted;
    std::vector<Stretch> stretches; // first, last, comparisons, shifts
};

void PrintTo(const ProfileCase& c, std::ostream* out)
{
    *out << c.name;
}

class ByHand : public testing::TestWithParam<ProfileCase>
{
};

TEST_P(ByHand, StretchesAreWhatTheRowsAdd)
{
    const ProfileCase& c = GetParam();
    const Trace trace(c.method, c.source, c.pattern);
    EXPECT_EQ(metod::Profile(trace, c.wanted), c.stretches);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ByHand,
    testing::Values(
        // Rows 1 (start 1, 1 comparison); 2 the shift to start 2; 3, 4 at
        // start 2; 5 "не найдено".
        ProfileCase{"SimpleOneAStretch",
                    Method::Simple,
                    "xab",
                    "abc",
                    3,
                    {{1, 1, 1, 0}, {2, 2, 2, 1}, {3, 3, 0, 0}}},
        ProfileCase{
            "SimpleTwoStretches", Method::Simple, "xab", "abc", 2, {{1, 2, 3, 1}, {3, 3, 0, 0}}},
        // Row 1 at start 1; rows 2-6 at start 4 (the shift and four
        // comparisons); row 7, the shift to start 7 past the end, belongs to
        // the last stretch; row 8 "найдено" adds nothing.
        ProfileCase{
            "BoyerMoore", Method::BoyerMoore, "abcabd", "abd", 2, {{1, 3, 1, 0}, {4, 6, 4, 2}}},
        // The fall-backs move the start one on each: rows 1-4 at start 1,
        // 5-6 at 2, 7-8 at 3, 9-10 at 4, and 11-12 (the restart counted
        // once) at 5, past the end, in the last stretch.
        ProfileCase{"KmpFallBacks",
                    Method::Kmp,
                    "aaac",
                    "aaab",
                    4,
                    {{1, 1, 3, 0}, {2, 2, 0, 1}, {3, 3, 0, 1}, {4, 4, 1, 2}}},
        // More stretches wanted than characters: one a character.
        ProfileCase{"MoreStretchesThanCharacters",
                    Method::Kmp,
                    "aaac",
                    "aaab",
                    10,
                    {{1, 1, 3, 0}, {2, 2, 0, 1}, {3, 3, 0, 1}, {4, 4, 1, 2}}},
        // L = ceil(5 / 2) = 3: [1, 3] and the shorter [4, 5].
        ProfileCase{
            "LastStretchShorter", Method::Simple, "aaaab", "ab", 2, {{1, 3, 6, 2}, {4, 5, 2, 1}}},
        ProfileCase{"NoRowsNoProfile", Method::Simple, "ab", "abc", 4, {}},
        ProfileCase{"MissingInputNoProfile", Method::Kmp, "", "a", 4, {}}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// The stretches by the rule, from every row walked: what a row adds belongs
// to the stretch of its start, a start past the end to the last one, and a
// row with no start to the stretch of the row before it.
std::vector<Stretch> Walked(const Trace& trace, std::uint64_t wanted)
{
    const std::uint64_t n = trace.sourceLength();
    std::vector<Stretch> stretches;
    if (trace.size() == 0)
        return stretches;
    const std::uint64_t length = (n + wanted - 1) / wanted;
    for (std::uint64_t first = 1; first <= n; first += length)
        stretches.push_back({first, std::min(first + length - 1, n), 0, 0});
    metod::TraceCursor cursor(trace);
    std::uint64_t comparisons = 0, shifts = 0, at = 0;
    while (cursor.Next()) {
        const metod::TraceRow row = cursor.Row();
        if (row.start > 0 && row.action != metod::Action::Found)
            at = std::min<std::uint64_t>((row.start - 1) / length, stretches.size() - 1);
        stretches[at].comparisons += row.comparisons - comparisons;
        stretches[at].shifts += row.shifts - shifts;
        comparisons = row.comparisons;
        shifts = row.shifts;
    }
    return stretches;
}

TEST(ProfileDifferential, StretchesAreTheRowsSumsAndGoTosTheFirstRowReached)
{
    std::mt19937 random(30);
    for (const Method method : {Method::Simple, Method::BoyerMoore, Method::Kmp}) {
        for (int round = 0; round < 150; ++round) {
            std::string source(1 + random() % 40, 'a');
            std::string pattern(1 + random() % 8, 'a');
            for (char& c : source)
                c = static_cast<char>('a' + random() % 3);
            for (char& c : pattern)
                c = static_cast<char>('a' + random() % 3);
            const Trace trace(method, source, pattern);
            const std::uint64_t wanted = 1 + random() % 12;
            SCOPED_TRACE(testing::Message()
                         << int(method) << " " << source << " / " << pattern << " in " << wanted);
            const auto profile = metod::Profile(trace, wanted);
            EXPECT_EQ(profile, Walked(trace, wanted));
            if (trace.size() == 0)
                continue;
            std::uint64_t comparisons = 0, shifts = 0;
            for (const Stretch& s : profile)
                comparisons += s.comparisons, shifts += s.shifts;
            const metod::TraceRow last = trace.Row(trace.size());
            EXPECT_EQ(comparisons, last.comparisons);
            EXPECT_EQ(shifts, last.shifts);
            // The first row that reaches each position, walked.
            for (std::uint64_t x = 1; x <= source.size() + pattern.size() + 1; ++x) {
                std::uint64_t first = 0;
                metod::TraceCursor cursor(trace);
                while (cursor.Next()) {
                    const metod::TraceRow row = cursor.Row();
                    if (row.action != metod::Action::Found &&
                        row.action != metod::Action::NotFound && row.start >= x) {
                        first = row.step;
                        break;
                    }
                }
                EXPECT_EQ(metod::FirstStepFrom(trace, x), first) << x;
            }
        }
    }
}

// The counts before the first row that reaches each position, by the rows
// (bisection) and as the profile finds them, by the units, on texts long
// enough for many blocks of events, and for Boyer-Moore's failing alignments
// between two kept ones: texts of one letter mostly, the pattern's letters
// rare or absent.
TEST(ProfileDifferential, CountsBeforeAPositionByTheUnitsAreTheRows)
{
    std::mt19937 random(31);
    for (const Method method : {Method::Simple, Method::BoyerMoore}) {
        for (int round = 0; round < 40; ++round) {
            const int letters = 2 + round % 3;
            const int rare = 1 + static_cast<int>(random() % 40);
            std::string source(1000 + random() % 3000, 'a');
            for (char& c : source)
                c = random() % rare == 0 ? static_cast<char>('b' + random() % (letters - 1)) : 'a';
            std::string pattern(1 + random() % 6, 'a');
            for (char& c : pattern)
                c = static_cast<char>('a' + random() % letters);
            if (round % 4 == 0)
                pattern.back() = 'z'; // every alignment fails at once
            const Trace trace(method, source, pattern);
            SCOPED_TRACE(testing::Message() << int(method) << " round " << round << ", "
                                            << source.size() << " / " << pattern);
            for (std::uint64_t x = 1; x <= source.size() + pattern.size() + 1; ++x) {
                const std::uint64_t step = metod::FirstStepFrom(trace, x);
                metod::ProfileCounts rows;
                if (step != 1 && trace.size() > 0) {
                    const metod::TraceRow before = trace.Row(step == 0 ? trace.size() : step - 1);
                    rows = {before.comparisons, before.shifts};
                }
                const metod::ProfileCounts units = metod::CountsBefore(trace, x);
                ASSERT_EQ(units.comparisons, rows.comparisons) << x;
                ASSERT_EQ(units.shifts, rows.shifts) << x;
            }
        }
    }
}

// a^999,999 b against a^499,999 b with the simple search: each alignment k
// up to p = 500,001 makes m comparisons at start k, and its shift row stands
// at start k + 1.
TEST(ProfileWorst, MillionCharactersByArithmetic)
{
    const std::uint64_t n = 1'000'000, m = 500'000, p = n - m + 1;
    const Trace trace(Method::Simple, std::string(n - 1, 'a') + "b", std::string(m - 1, 'a') + "b");
    const auto profile = metod::Profile(trace, 600);
    const std::uint64_t length = (n + 599) / 600;
    ASSERT_EQ(profile.size(), (n + length - 1) / length);
    const auto overlap = [](std::uint64_t a, std::uint64_t b, std::uint64_t lo, std::uint64_t hi) {
        const std::uint64_t from = std::max(a, lo), to = std::min(b, hi);
        return from > to ? 0 : to - from + 1;
    };
    for (const Stretch& s : profile) {
        EXPECT_EQ(s.comparisons, m * overlap(s.first, s.last, 1, p)) << s;
        EXPECT_EQ(s.shifts, overlap(s.first, s.last, 2, p)) << s;
    }
    // The shift row of alignment x - 1 is the first whose start is x.
    EXPECT_EQ(metod::FirstStepFrom(trace, 250'000), (250'000 - 1) * (m + 1));
    EXPECT_EQ(metod::FirstStepFrom(trace, p + 1), 0u);
}

} // namespace
