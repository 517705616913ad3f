#include "counts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The figure's measure against the core's reports for the same inputs:
// "барабан на баране!" / "баран" (as the window shows them) reports 22, 10
// and 15 comparisons at position 12, so 16 characters scanned.
TEST(FigureCounts, ComparisonsOverTheCharactersUpToTheMatch)
{
    const std::string text = "\xE1\xE0\xF0\xE0\xE1\xE0\xED \xED\xE0 \xE1\xE0\xF0\xE0\xED\xE5!";
    const std::string pattern = "\xE1\xE0\xF0\xE0\xED";
    EXPECT_DOUBLE_EQ(figures::ComparisonsPerCharacter(metod::SimpleSearch, text, pattern),
                     22.0 / 16);
    EXPECT_DOUBLE_EQ(figures::ComparisonsPerCharacter(metod::BoyerMooreSearch, text, pattern),
                     10.0 / 16);
    EXPECT_DOUBLE_EQ(figures::ComparisonsPerCharacter(metod::KmpSearch, text, pattern), 15.0 / 16);
}

// The periodic panel's first row, m = 2: a^100000 b against "ab", found at
// 100000, so 100001 characters scanned; the simple search makes 2 comparisons
// at each of the 99999 alignments before and 2 at the match.
TEST(FigureCounts, PeriodicFirstRow)
{
    const std::string text = std::string(100'000, 'a') + "b";
    EXPECT_DOUBLE_EQ(figures::ComparisonsPerCharacter(metod::SimpleSearch, text, "ab"),
                     200'000.0 / 100'001);
    EXPECT_DOUBLE_EQ(figures::ComparisonsPerCharacter(metod::KmpSearch, text, "ab"),
                     100'000.0 / 100'001);
}

TEST(FigureCounts, NothingFoundHasNoMeasure)
{
    EXPECT_TRUE(std::isnan(figures::ComparisonsPerCharacter(metod::KmpSearch, "abc", "x")));
}

} // namespace
