// Tests of the search core: exact reports on hand-traced inputs, and every
// method held against a naive model over many generated inputs.
#include "metod.h"
#include "model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using model::Count;
using model::Found;
using model::kBoyerMooreTitle;
using model::kKmpTitle;
using model::kNotFound;
using model::kSimpleTitle;
using model::Lines;
using model::MethodReport;
using model::NotFound;

// The lines that the search command appends for one run.
Lines Report(metod::SearchMethod method, std::string_view source, std::string_view pattern)
{
    model::LineList list;
    metod::RunSearch(method, source, pattern, list);
    return list.lines;
}

// ---------------------------------------------------------------------------
// Hand-traced found cases, one table per method.

struct FoundCase
{
    const char* name;
    std::string source;
    std::string pattern;
    Count comparisons;
    Count shifts;
    std::size_t position;
};

// Every parameter table names its rows; the row's name is the test's name.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

class SimpleFound : public testing::TestWithParam<FoundCase>
{
};
class BoyerMooreFound : public testing::TestWithParam<FoundCase>
{
};
class KmpFound : public testing::TestWithParam<FoundCase>
{
};

TEST_P(SimpleFound, ReportsCountsAndPosition)
{
    const FoundCase& c = GetParam();
    EXPECT_EQ(Report(metod::SimpleSearch, c.source, c.pattern),
              Found(kSimpleTitle, c.comparisons, c.shifts, c.position));
}

TEST_P(BoyerMooreFound, ReportsCountsAndPosition)
{
    const FoundCase& c = GetParam();
    EXPECT_EQ(Report(metod::BoyerMooreSearch, c.source, c.pattern),
              Found(kBoyerMooreTitle, c.comparisons, c.shifts, c.position));
}

TEST_P(KmpFound, ReportsCountsAndPosition)
{
    const FoundCase& c = GetParam();
    EXPECT_EQ(Report(metod::KmpSearch, c.source, c.pattern),
              Found(kKmpTitle, c.comparisons, c.shifts, c.position));
}

// Cyrillic letters in Windows-1251: а = E0, м = EC, и = E8, р = F0, А = C0.
INSTANTIATE_TEST_SUITE_P(
    Traced, SimpleFound,
    testing::Values(FoundCase{"MismatchAtLastCharacter", "abcabd", "abd", 8, 3, 4},
                    FoundCase{"WholeText", "ab", "ab", 2, 0, 1},
                    FoundCase{"OneShift", "aab", "ab", 4, 1, 2},
                    FoundCase{"SpaceIsACharacter", "hello world", "world", 11, 6, 7},
                    FoundCase{"PartialMatchesBefore", "abacabad", "abad", 12, 4, 5},
                    FoundCase{"OneCharacterAtEnd", "abc", "c", 3, 2, 3},
                    FoundCase{"EqualTexts", "abcd", "abcd", 4, 0, 1},
                    FoundCase{"SpaceThenLetter", "a b", " b", 3, 1, 2},
                    FoundCase{"CaseSensitive", "Ab ab", "ab", 5, 3, 4},
                    FoundCase{"CyrillicBytes", "\xEC\xEC\xE8\xF0", "\xEC\xE8\xF0", 5, 1, 2},
                    // first word compare fails at its last byte: exercises the 8-at-a-time step
                    FoundCase{"MismatchAtEighthCharacter", "aaaaaaaXaaaaaaaab", "aaaaaaaab", 45, 8,
                              9}),
    CaseName<FoundCase>);

INSTANTIATE_TEST_SUITE_P(
    Traced, BoyerMooreFound,
    testing::Values(FoundCase{"WholeText", "ab", "ab", 3, 1, 1},
                    FoundCase{"OneCharacter", "a", "a", 2, 1, 1},
                    FoundCase{"MismatchAtLastCharacter", "abcabd", "abd", 5, 2, 4},
                    FoundCase{"SpaceIsACharacter", "hello world", "world", 8, 3, 7},
                    FoundCase{"PartialMatchesBefore", "abacabad", "abad", 6, 2, 5},
                    FoundCase{"OneCharacterAtEnd", "abc", "c", 4, 3, 3},
                    FoundCase{"ShiftByOne", "aaab", "aab", 5, 2, 2},
                    FoundCase{"CaseSensitive", "Ab ab", "ab", 6, 3, 4},
                    // the shift of а (E0) must come from the upper half of the table
                    FoundCase{"CyrillicShift",
                              "x\xE0\xE0"
                              "b",
                              "\xE0"
                              "b",
                              5, 3, 3},
                    // а (E0) and А (C0) differ by one bit: never confused
                    FoundCase{"CyrillicCase", "\xC0\xE0\xC0\xC0", "\xC0\xC0", 4, 2, 3}),
    CaseName<FoundCase>);

INSTANTIATE_TEST_SUITE_P(
    Traced, KmpFound,
    testing::Values(FoundCase{"WholeText", "ab", "ab", 1, 0, 1},
                    FoundCase{"OneCharacter", "a", "a", 0, 0, 1},
                    FoundCase{"OneFallBack", "aab", "ab", 2, 1, 2},
                    FoundCase{"MismatchAtLastCharacter", "abcabd", "abd", 5, 2, 4},
                    FoundCase{"SpaceIsACharacter", "hello world", "world", 10, 6, 7},
                    FoundCase{"PartialMatchesBefore", "abacabad", "abad", 7, 3, 5},
                    FoundCase{"FoundAtStart", "ababcabab", "abab", 3, 0, 1},
                    FoundCase{"OneCharacterAtEnd", "abc", "c", 2, 2, 3},
                    // the fall-back of a a a b goes 4 -> 3 on each further a
                    FoundCase{"FallBackThroughBorder", "aaaaab", "aaab", 5, 2, 3},
                    FoundCase{"CyrillicBytes", "\xEC\xEC\xE8\xF0", "\xEC\xE8\xF0", 3, 1, 2}),
    CaseName<FoundCase>);

// ---------------------------------------------------------------------------
// The other report shapes, and the search command.

struct ShapeCase
{
    const char* name;
    metod::SearchMethod method;
    std::string source;
    std::string pattern;
    Lines expected;
};

class ReportShape : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(ReportShape, IsExact)
{
    const ShapeCase& c = GetParam();
    EXPECT_EQ(Report(c.method, c.source, c.pattern), c.expected);
}

const Lines kMissing = {"не все данные введены"};

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReportShape,
    testing::Values(
        ShapeCase{"SimpleAbsent", metod::SimpleSearch, "abc", "x", NotFound(kSimpleTitle)},
        // the text ends with the pattern less its last character
        ShapeCase{"SimpleTruncatedAtEnd", metod::SimpleSearch, "xab", "abc",
                  NotFound(kSimpleTitle)},
        ShapeCase{"SimpleLongerPattern",
                  metod::SimpleSearch,
                  "abc",
                  "abcd",
                  {"Не корректный ввод данных", ""}},
        ShapeCase{"SimpleCaseSensitive", metod::SimpleSearch, "ABC", "abc", NotFound(kSimpleTitle)},
        // last character matches, then the one before fails
        ShapeCase{"BoyerMooreLastMatchesThenFails", metod::BoyerMooreSearch, "xbz", "ab",
                  NotFound(kBoyerMooreTitle)},
        ShapeCase{"BoyerMooreAbsent", metod::BoyerMooreSearch, "aaa", "ba",
                  NotFound(kBoyerMooreTitle)},
        ShapeCase{
            "BoyerMooreLongerPattern", metod::BoyerMooreSearch, "abc", "abcd", {kNotFound, ""}},
        ShapeCase{"KmpAbsent", metod::KmpSearch, "abc", "x", NotFound(kKmpTitle)},
        ShapeCase{"KmpTruncatedAtEnd", metod::KmpSearch, "xa", "ab", NotFound(kKmpTitle)},
        // no early length test: the scan runs and ends not found, with a title
        ShapeCase{"KmpLongerPattern", metod::KmpSearch, "abc", "abcd", NotFound(kKmpTitle)},
        ShapeCase{"SimpleBothEmpty", metod::SimpleSearch, "", "", kMissing},
        ShapeCase{"SimpleNoPattern", metod::SimpleSearch, "abc", "", kMissing},
        ShapeCase{"SimpleNoSource", metod::SimpleSearch, "", "abc", kMissing},
        ShapeCase{"BoyerMooreBothEmpty", metod::BoyerMooreSearch, "", "", kMissing},
        ShapeCase{"BoyerMooreNoPattern", metod::BoyerMooreSearch, "abc", "", kMissing},
        ShapeCase{"BoyerMooreNoSource", metod::BoyerMooreSearch, "", "abc", kMissing},
        ShapeCase{"KmpBothEmpty", metod::KmpSearch, "", "", kMissing},
        ShapeCase{"KmpNoPattern", metod::KmpSearch, "abc", "", kMissing},
        ShapeCase{"KmpNoSource", metod::KmpSearch, "", "abc", kMissing}),
    CaseName<ShapeCase>);

TEST(SearchCommand, ReportsAccumulateInOrder)
{
    model::LineList list;
    metod::RunSearch(metod::SimpleSearch, "abcabd", "abd", list);
    metod::RunSearch(metod::SimpleSearch, "abcabd", "abd", list);
    metod::RunSearch(metod::BoyerMooreSearch, "abcabd", "", list);
    metod::RunSearch(metod::BoyerMooreSearch, "abcabd", "abd", list);
    metod::RunSearch(metod::KmpSearch, "abcabd", "abd", list);

    Lines expected = Found(kSimpleTitle, 8, 3, 4);
    for (const Lines& next : {Found(kSimpleTitle, 8, 3, 4), kMissing,
                              Found(kBoyerMooreTitle, 5, 2, 4), Found(kKmpTitle, 5, 2, 4)})
        expected.insert(expected.end(), next.begin(), next.end());
    EXPECT_EQ(list.lines, expected);
}

TEST(SearchCommand, EmptyPatternCalledDirectlyIsNotFound)
{
    for (auto [method, title] : {std::pair{&metod::SimpleSearch, kSimpleTitle},
                                 std::pair{&metod::BoyerMooreSearch, kBoyerMooreTitle},
                                 std::pair{&metod::KmpSearch, kKmpTitle}})
        // A NUL inside the text, where a C-string view of it would end early.
        for (std::string_view source :
             {std::string_view("abc"), std::string_view("ab\0cd", 5), std::string_view("\0", 1)})
            EXPECT_EQ(MethodReport(method, source, ""), NotFound(title))
                << title << " on " << source.size() << " characters";
}

// ---------------------------------------------------------------------------
// Long inputs.

// Every earlier alignment matches 50,000 a and then fails on the b: the count
// is 50,001 * 50,001 = 2,500,100,001, past what 32 bits hold.
TEST(LongInput, SimpleSearchCountsPast32Bits)
{
    const std::string source = std::string(100'000, 'a') + "b";
    const std::string pattern = std::string(50'000, 'a') + "b";
    EXPECT_EQ(Report(metod::SimpleSearch, source, pattern),
              Found(kSimpleTitle, 2'500'100'001, 50'000, 50'001));
}

// A 150-character pattern: every a after the first 149 falls back once, from
// position 150 to 149, well past the first hundred table entries.
TEST(LongInput, KmpFallsBackPastPosition100)
{
    const std::string source = std::string(349, 'a') + "b";
    const std::string pattern = std::string(149, 'a') + "b";
    EXPECT_EQ(Report(metod::KmpSearch, source, pattern), Found(kKmpTitle, 349, 200, 201));
}

// Periodic worst cases, where the textbook loops make about n * m comparisons:
// every count from its closed form, at sizes where those loops take seconds.
std::string As(std::size_t count)
{
    return std::string(count, 'a');
}

// a^N b against a^(m-1) b, found at P = N - m + 2. The simple search matches
// m - 1 characters at each earlier alignment and fails on the m-th: C = P * m,
// S = P - 1. Knuth-Morris-Pratt falls back once (m -> m - 1) on each a after
// the first m - 1: C = P + m - 2, S = P - 1.
ShapeCase SimpleFamily(std::size_t n, std::size_t m)
{
    const Count p = n - m + 2; // p * m passes 32 bits
    return {"", metod::SimpleSearch, As(n) + "b", As(m - 1) + "b",
            Found(kSimpleTitle, p * m, p - 1, static_cast<std::size_t>(p))};
}
ShapeCase KmpFamily(std::size_t n, std::size_t m)
{
    const std::size_t p = n - m + 2;
    return {"", metod::KmpSearch, As(n) + "b", As(m - 1) + "b",
            Found(kKmpTitle, p + m - 2, p - 1, p)};
}
// a^N b a^(m-1) against b a^(m-1), m >= 3: the shift of a is 1 and that of b
// is m - 1. Each of the N - m + 1 alignments ending on an a matches m - 1
// characters (m comparisons), the one ending on the b fails at once and moves
// on by m - 1 to the match: C = (N - m + 1) * m + 1 + (m + 1), S = N - m + 3.
ShapeCase BoyerMooreFamily(std::size_t n, std::size_t m)
{
    return {"", metod::BoyerMooreSearch, As(n) + "b" + As(m - 1), "b" + As(m - 1),
            Found(kBoyerMooreTitle, (n - m + 1) * m + m + 2, n - m + 3, n + 1)};
}
ShapeCase Named(const char* name, ShapeCase c)
{
    c.name = name;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    PeriodicWorstCase, ReportShape,
    testing::Values(Named("SimpleShortPattern", SimpleFamily(1'000'000, 1'000)),
                    Named("SimpleLongPattern", SimpleFamily(1'000'000, 500'000)),
                    Named("SimpleWholeText", SimpleFamily(300'000, 300'001)),
                    Named("KmpLongPattern", KmpFamily(1'000'000, 500'000)),
                    Named("BoyerMooreShortPattern", BoyerMooreFamily(1'000'000, 1'000)),
                    Named("BoyerMooreLongPattern", BoyerMooreFamily(500'000, 500'000)),
                    // a^N against the same patterns: every alignment matches m - 1, none all
                    ShapeCase{"SimpleAbsent", metod::SimpleSearch, As(1'000'000), As(99'999) + "b",
                              NotFound(kSimpleTitle)},
                    ShapeCase{"BoyerMooreAbsent", metod::BoyerMooreSearch, As(1'000'000),
                              "b" + As(99'999), NotFound(kBoyerMooreTitle)},
                    ShapeCase{"KmpAbsent", metod::KmpSearch, As(1'000'000), As(99'999) + "b",
                              NotFound(kKmpTitle)}),
    CaseName<ShapeCase>);

// ---------------------------------------------------------------------------
// Differential tests against the naive models, over generated inputs.

void CheckAgainstModels(std::string_view source, std::string_view pattern)
{
    const std::string problem = model::Disagreement(source, pattern);
    EXPECT_TRUE(problem.empty()) << problem;
}

class Generator
{
  public:
    Generator(std::string alphabet, std::uint64_t seed) : alphabet_(std::move(alphabet)), rng_(seed)
    {
    }

    std::size_t Below(std::size_t bound)
    {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(rng_);
    }

    std::string Text(std::size_t length)
    {
        std::string text(length, '\0');
        for (char& c : text)
            c = alphabet_[Below(alphabet_.size())];
        return text;
    }

    // A word repeated, cut to length: periodic texts with long borders.
    std::string Periodic(std::size_t length)
    {
        const std::string word = Text(1 + Below(4));
        std::string text;
        while (text.size() < length)
            text += word;
        text.resize(length);
        return text;
    }

    // Patterns taken mostly from the source, so that matches and near-matches
    // (one character changed, or cut short at the end) are common.
    std::string PatternFor(const std::string& source, std::size_t maxLength)
    {
        const std::size_t length = 1 + Below(maxLength);
        switch (Below(5)) {
        case 0:
            return Text(length);
        case 1:
            return Periodic(length);
        default: {
            if (source.empty())
                return Text(length);
            const std::size_t from = Below(source.size());
            std::string pattern = source.substr(from, length);
            if (Below(2) == 0)
                pattern[Below(pattern.size())] = alphabet_[Below(alphabet_.size())];
            return pattern;
        }
        }
    }

    std::string SourceFor(std::size_t maxLength)
    {
        const std::size_t length = Below(maxLength + 1);
        return Below(3) == 0 ? Periodic(length) : Text(length);
    }

  private:
    std::string alphabet_;
    std::mt19937_64 rng_;
};

std::string AllBytes()
{
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    return bytes;
}

struct Alphabet
{
    const char* name;
    std::string letters;
};

void PrintTo(const Alphabet& alphabet, std::ostream* os)
{
    *os << alphabet.name;
}
void PrintTo(const FoundCase& c, std::ostream* os)
{
    *os << c.name;
}
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Differential : public testing::TestWithParam<Alphabet>
{
};

TEST_P(Differential, ShortTexts)
{
    Generator gen(GetParam().letters, 20261221);
    for (int round = 0; round < 20'000; ++round) {
        const std::string source = gen.SourceFor(40);
        CheckAgainstModels(source, gen.PatternFor(source, 10));
        if (HasFailure())
            return;
    }
}

// Patterns past a hundred characters, mostly periodic, so that the failure
// table is used far beyond its first hundred entries.
TEST_P(Differential, LongPeriodicPatterns)
{
    Generator gen(GetParam().letters, 7);
    for (int round = 0; round < 300; ++round) {
        const std::string source =
            gen.Periodic(gen.Below(600)) + gen.Text(gen.Below(3)) + gen.Periodic(gen.Below(600));
        CheckAgainstModels(source, gen.PatternFor(source, 250));
        if (HasFailure())
            return;
    }
}

// Bytes 0x80..0xFF and 0x00 take part like any other character.
INSTANTIATE_TEST_SUITE_P(Alphabets, Differential,
                         testing::Values(Alphabet{"TwoLetters", "ab"},
                                         Alphabet{"ThreeLetters", "abc"},
                                         Alphabet{"HighBytes", "\x80\xE0\xFF"},
                                         Alphabet{"ZeroAndHigh", std::string("\0\xC0", 2)},
                                         Alphabet{"AllBytes", AllBytes()}),
                         CaseName<Alphabet>);

// Inputs aimed at the runs that the searches skip in one step.
TEST(DifferentialEdges, NamedInputs)
{
    const std::string wordTail = std::string(7, 'a') + "b";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"xxxxxxxx", "a"},                           // no occurrence of the first pattern character
        {"xxxxxxxa", "a"},                           // the only occurrence is the last character
        {"xxxxxxxa", "ab"},                          // first character at the end, rest missing
        {"xxxxxxab", "ab"},                          // the match is the last two characters
        {"axxxxxxx", "ab"},                          // one candidate at the start, then a long run
        {"abababac", "abac"},                        // the fall-back lands on 1 inside the text
        {std::string(64, 'a'), wordTail},            // word-sized partial matches everywhere
        {std::string(63, 'a') + wordTail, wordTail}, // found after many 8-byte compares
        {"\xFF\xFF\xFF\x7F", "\x7F"},                // a high byte run before an ASCII target
        {std::string(3, '\0') + "a", std::string(1, '\0') + "a"}, // NUL is a character
    };
    for (const auto& [source, pattern] : cases)
        CheckAgainstModels(source, pattern);
}

// The searches change how they count once the characters compared pass a
// budget linear in the input. Every length of text and pattern below puts that
// change at a different alignment, the matching one and the last one included.
TEST(DifferentialEdges, AroundTheWorkBudget)
{
    for (std::size_t m = 2; m <= 24; ++m) {
        for (std::size_t n = m; n <= 160; ++n) {
            CheckAgainstModels(As(n) + "b", As(m - 1) + "b");
            CheckAgainstModels(As(n) + "b" + As(m - 1), "b" + As(m - 1));
            CheckAgainstModels(As(n), "b" + As(m - 1));
            CheckAgainstModels(As(n) + "ba", As(m - 1) + "ba");
            if (HasFailure())
                return;
        }
    }
}

} // namespace
