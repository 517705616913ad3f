// Tests of what the views draw of a step: the sentence, the method's table
// with its entry in use, and the board's window on the text, which holds
// still while what the step is about stays in view.
#include "board.h"
#include "cp1251.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using metod::Action;
using metod::Board;
using metod::Method;

// Turns a UTF-16 literal into Windows-1251 bytes, one byte per letter, so that the step and
// position numbers in the tests count characters. Passing a UTF-8 literal straight to a Board
// would make each Cyrillic letter two bytes and move every expected position after it.
std::string Cp(const std::u16string& text)
{
    return cp1251::Encode(text);
}

// A number and the Russian word form that must follow it. The count is 64 bits wide because the
// steps and counts of long searches go past 2^32.
struct PluralCase
{
    std::uint64_t count;
    const char* word;
};

// The last digit picks the form (1 takes the singular, 2 to 4 the second form, the rest the
// third), except that numbers ending in 11 to 14 take the third. So 21 gives "символ" but 111
// gives "символов", and 250001000011 checks that the last two digits are still read properly
// beyond 32 bits.
TEST(Plural, AgreesWithEveryNumber)
{
    const PluralCase cases[] = {
        {0, "символов"},   {1, "символ"},    {2, "символа"},        {3, "символа"},
        {4, "символа"},    {5, "символов"},  {10, "символов"},      {11, "символов"},
        {12, "символов"},  {13, "символов"}, {14, "символов"},      {15, "символов"},
        {20, "символов"},  {21, "символ"},   {22, "символа"},       {24, "символа"},
        {25, "символов"},  {101, "символ"},  {111, "символов"},     {112, "символов"},
        {114, "символов"}, {122, "символа"}, {1'000'001, "символ"}, {250'001'000'011, "символов"},
    };
    for (const PluralCase& c : cases)
        EXPECT_EQ(metod::Plural(c.count, "символ", "символа", "символов"), c.word) << c.count;
    EXPECT_EQ(metod::Counted(3, "позицию", "позиции", "позиций"), "3 позиции");
}

TEST(Board, StepTypedNamesOnlyPlainStepsOfTheTrace)
{
    // What a field names no step by: nothing in it, or a step that does not
    // exist (a number past the trace, or no plain number at all).
    enum Refused { No, Empty, NoSuchStep };
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const struct
    {
        const char* typed;
        std::uint64_t step;
        Refused refused;
        std::uint64_t size = 13;
    } cases[] = {
        {"1", 1, No},
        {"13", 13, No},
        {" 7 ", 7, No},
        {"007", 7, No},
        {"0", 0, NoSuchStep},
        {"14", 0, NoSuchStep},
        {"999", 0, NoSuchStep},
        {"-1", 0, NoSuchStep},
        {"+1", 0, NoSuchStep},
        {"1e3", 0, NoSuchStep},
        {"5.5", 0, NoSuchStep},
        {"2.5", 0, NoSuchStep},
        {"abc", 0, NoSuchStep},
        {"", 0, Empty},
        {"  ", 0, Empty},
        {"1 2", 0, NoSuchStep},
        {"99999999999999999999999", 0, NoSuchStep},
        {"1.", 0, NoSuchStep},
        {"3,", 0, NoSuchStep},
        // 2^64 + 7 and 10 * 2^64 + 7: a number that wrapped would name step 7.
        {"18446744073709551623", 0, NoSuchStep},
        {"184467440737095516167", 0, NoSuchStep},
        {"00000000000000000000007", 7, No},
        // The longest trace a step can name: 2^64 - 1 is its last step, and
        // 2^64 + 1 must not wrap to step 1.
        {"18446744073709551615", most, No, most},
        {"18446744073709551617", 0, NoSuchStep, most},
        {"184467440737095516161", 0, NoSuchStep, most},
        {"250001000001", 250'001'000'001, No, 250'001'000'001},
    };
    for (const auto& c : cases) {
        const metod::TypedStep named = metod::StepTyped(c.typed, c.size);
        EXPECT_EQ(named.step, c.step) << c.typed;
        const std::string range = "целое число от 1 до " + std::to_string(c.size) + ".";
        const std::string refusal = c.refused == Empty ? "Введите номер шага: " + range
                                    : c.refused == NoSuchStep ? "Такого шага нет: введите " + range
                                                              : "";
        EXPECT_EQ(named.refusal, refusal) << c.typed;
    }
}

// The list holds seven rows with the step in the middle, three rows on each side, and is pushed
// back inside the trace at either end. Of 13 rows, step 9 starts the list at 9 - 3 = 6, while
// steps 10 to 13 all start it at 13 - 6 = 7. A trace shorter than seven rows starts at 1.
TEST(Board, RowsShownStandAroundTheStepAndWithinTheTrace)
{
    const struct
    {
        std::uint64_t step, size, first;
    } cases[] = {
        {1, 3, 1},   {3, 3, 1},
        {1, 13, 1},  {4, 13, 1},
        {5, 13, 2},  {9, 13, 6},
        {10, 13, 7}, {13, 13, 7},
        {7, 7, 1},   {250'001'000'001, 250'001'000'001, 250'000'999'995},
    };
    for (const auto& c : cases)
        EXPECT_EQ(metod::FirstRowShown(c.step, c.size), c.first) << c.step << " of " << c.size;
}

// One sentence to check: the row `step` (counted from 1) of searching `source` for `pattern`, both
// already in Windows-1251. The name becomes part of the test's name, so it must be unique and made
// of letters and digits.
struct SentenceCase
{
    const char* name;
    Method method;
    std::string source;
    std::string pattern;
    std::uint64_t step;
    const char* says;    // a part the sentence holds
    const char* saysNot; // a part it must not hold, or nullptr
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SentenceCase. Without it a failure would print the raw contents of the struct.
void PrintTo(const SentenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class Sentences : public testing::TestWithParam<SentenceCase>
{
};

TEST_P(Sentences, SayTheStep)
{
    const SentenceCase& c = GetParam();
    const Board board(c.method, c.source, c.pattern);
    // A fatal check, since the row is fetched next and a step past the trace's end has no row to
    // describe.
    ASSERT_GE(board.size(), c.step);
    const std::string said = board.Sentence(board.trace().Row(c.step));
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    // Several cases turn on what is left out, such as the wrong plural form or a note about the
    // pattern's overhang, which a search for the expected part alone would not notice.
    if (c.saysNot) {
        EXPECT_EQ(said.find(c.saysNot), std::string::npos) << said;
    }
}

// The step numbers follow from the order of the rows. For Boyer-Moore on "abcabd" / "abd", step 1
// compares "c" with "d", step 2 shifts by 3, steps 3 to 5 match "d", "b", "a" from the right, and
// step 6 ends the inner loop. A change that adds or drops a kind of row moves these numbers.
INSTANTIATE_TEST_SUITE_P(
    Board, Sentences,
    testing::Values(
        SentenceCase{"ComparisonEqual", Method::Simple, Cp(u"мама"), Cp(u"ма"), 1,
                     "Символ строки № 1 «м» сравнивается с символом подстроки № 1 «м»: они равны.",
                     "не равны"},
        SentenceCase{"ComparisonDifferent", Method::Simple, "xab", "abc", 1, ": они не равны.",
                     nullptr},
        SentenceCase{"SimpleShift", Method::Simple, "xab", "abc", 2,
                     "образец сдвигается на 1 позицию и начинается теперь с 2 символа строки.",
                     nullptr},
        SentenceCase{"SimpleHangs", Method::Simple, "xab", "abc", 4,
                     "Образец выступает за конец строки.", nullptr},
        SentenceCase{"SimpleNotPastTheEnd", Method::Simple, "ab", "b", 3, "сравнивается",
                     "выступает"},
        SentenceCase{"BoyerMooreElevenPositions", Method::BoyerMoore, std::string(22, 'b'),
                     std::string(11, 'a'), 2, "сдвигается на 11 позиций ", "позицию"},
        SentenceCase{"BoyerMooreTwelvePositions", Method::BoyerMoore, std::string(24, 'b'),
                     std::string(12, 'a'), 2, "сдвигается на 12 позиций ", "позиции "},
        SentenceCase{"BoyerMooreThreePositions", Method::BoyerMoore, "abcabd", "abd", 2,
                     "Под последним символом образца стоит «c» (символ строки № 3); по таблице "
                     "сдвигов образец сдвигается на 3 позиции и начинается теперь с 4 символа",
                     nullptr},
        SentenceCase{"BoyerMooreLongerPatternNoNote", Method::BoyerMoore, Cp(u"а"), Cp(u"абв"), 1,
                     "Строка кончилась: подстрока не найдена.", "выступает"},
        SentenceCase{"ThreeCharactersMatched", Method::BoyerMoore, "abcabd", "abd", 6,
                     "Все 3 символа образца совпали: внутренний цикл кончился", nullptr},
        SentenceCase{"FiveCharactersMatched", Method::BoyerMoore, "abcde", "abcde", 6,
                     "Все 5 символов образца совпали", nullptr},
        SentenceCase{"TwentyOneCharactersMatched", Method::BoyerMoore, std::string(21, 'a'),
                     std::string(21, 'a'), 22, "Все 21 символ образца совпали", nullptr},
        SentenceCase{"OneCharacterMatched", Method::BoyerMoore, "xa", "a", 4,
                     "Единственный символ образца совпал:", "Все"},
        SentenceCase{"KmpFallBack", Method::Kmp, "aaac", "aaab", 5,
                     "Откат по таблице отказов: j = 4 заменяется на 3, образец сдвигается на 1 "
                     "позицию и начинается теперь с 2 символа строки.",
                     nullptr},
        SentenceCase{"KmpRestart", Method::Kmp, "aaac", "aaab", 12,
                     "Откат дошёл до нуля: сравнение начинается заново", nullptr},
        SentenceCase{"Found", Method::Kmp, "xab", "ab", 6,
                     "Подстрока найдена: она начинается с 2 символа строки.", nullptr}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.name); });

TEST(BoardTable, BoyerMooreListsEachCharacterOnceAndMarksTheEntryUsed)
{
    // A character's shift is its distance from the pattern's end, taken at its last occurrence
    // before the final place. In "aab" the second "a" gives 3 - 2 = 1; "b" stands only in the
    // final place, so it gets the full length 3, as do characters outside the pattern.
    const Board board(Method::BoyerMoore, "xaab", "aab");
    const auto table = board.ShiftTable(board.trace().Row(1));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->entries.size(), 2u);
    EXPECT_EQ(table->entries[0].character, u'a');
    EXPECT_EQ(table->entries[0].shift, 1u);
    EXPECT_EQ(table->entries[1].character, u'b');
    EXPECT_EQ(table->entries[1].shift, 3u);
    EXPECT_EQ(table->other, 3u);
    // Only a shift uses an entry.
    EXPECT_FALSE(table->entries[0].used || table->entries[1].used || table->otherUsed);

    // "ab" / "ab", step 4: the shift at the match, by the entry of "b".
    const Board found(Method::BoyerMoore, "ab", "ab");
    // Steps 1 and 2 match "b" and "a", step 3 ends the inner loop and step 4 shifts. The action is
    // asserted first so that a renumbered trace fails here and not in the marks below.
    const metod::TraceRow shift = found.trace().Row(4);
    ASSERT_EQ(shift.action, Action::Shift);
    const auto used = found.ShiftTable(shift);
    ASSERT_TRUE(used);
    EXPECT_FALSE(used->entries[0].used);
    EXPECT_TRUE(used->entries[1].used);
    EXPECT_FALSE(used->otherUsed);

    // "abcabd" / "abd", step 2: "c" is not in the pattern, so "другие".
    const Board other(Method::BoyerMoore, "abcabd", "abd");
    const auto others = other.ShiftTable(other.trace().Row(2));
    ASSERT_TRUE(others);
    EXPECT_TRUE(others->otherUsed);
    for (const auto& entry : others->entries)
        EXPECT_FALSE(entry.used);
}

// The table as the views list it: labelled entries with their values, a
// space shown as "␣", the entry in use marked.
TEST(BoardTable, ListedWithTitleLabelsAndValues)
{
    using metod::TableEntry;
    // The pattern has a space in the middle, one place from its end, so its shift is 1 and its
    // label must be made visible. The entries come in the order in which the characters first
    // appear in the pattern, with "другие" last.
    const Board shifts(Method::BoyerMoore, "a b ab", "a b");
    const auto listed = shifts.Table(shifts.trace().Row(1));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->title, "Таблица сдвигов");
    EXPECT_EQ(listed->entries,
              (std::vector<TableEntry>{
                  {"«a»", 2, false}, {"«␣»", 1, false}, {"«b»", 3, false}, {"другие", 3, false}}));
    const Board kmp(Method::Kmp, "aaac", "aaab");
    // The text's "c" fails against pattern positions 4, 3, 2 and 1 in turn. Steps 4, 6 and 8 are
    // the first three of these failures, each followed by its fall-back, so step 9 is the
    // fall-back from j = 2.
    const auto failures = kmp.Table(kmp.trace().Row(9)); // j = 2 falls back to 1
    ASSERT_TRUE(failures);
    EXPECT_EQ(failures->title, "Таблица отказов");
    ASSERT_EQ(failures->entries.size(), 4u);
    EXPECT_EQ(failures->entries[1], (TableEntry{"j = 2 «a»", 1, true}));
    EXPECT_EQ(failures->entries[3], (TableEntry{"j = 4 «b»", 3, false}));
    const Board simple(Method::Simple, "ab", "ab");
    EXPECT_FALSE(simple.Table(simple.trace().Row(1)));
    EXPECT_EQ(metod::Shown(u' '), u'␣');
    EXPECT_EQ(metod::Shown(u'ж'), u'ж');
}

// A pattern longer than the text ends the search in a single row without entering the loop, so
// there is no shift table to show even for Boyer-Moore. The failure entries, in contrast, are
// there for KMP on a plain comparison row and empty for the simple search.
TEST(BoardTable, OnlyBoyerMooreWithALoopHasAShiftTable)
{
    const Board longer(Method::BoyerMoore, Cp(u"а"), Cp(u"абв"));
    ASSERT_EQ(longer.size(), 1u);
    EXPECT_FALSE(longer.ShiftTable(longer.trace().Row(1)));
    const Board kmp(Method::Kmp, "ab", "ab");
    EXPECT_FALSE(kmp.ShiftTable(kmp.trace().Row(1)));
    EXPECT_TRUE(kmp.FailureEntries(kmp.trace().Row(1)).size() > 0);
    const Board simple(Method::Simple, "ab", "ab");
    EXPECT_TRUE(simple.FailureEntries(simple.trace().Row(1)).empty());
}

TEST(BoardTable, FailureEntriesStayInThePatternAndMarkTheFallBack)
{
    // Each row is asked, the closing one included: by then both pattern characters have matched,
    // and the entries must still not run on to a position 3.
    const Board whole(Method::Kmp, "ab", "ab");
    for (std::uint64_t step = 1; step <= whole.size(); ++step)
        for (const auto& entry : whole.FailureEntries(whole.trace().Row(step)))
            EXPECT_LE(entry.position, 2u) << step;

    const Board board(Method::Kmp, "aaac", "aaab");
    const auto entries = board.FailureEntries(board.trace().Row(9)); // j = 2 falls back to 1
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::uint32_t> marked;
    for (const auto& entry : entries)
        if (entry.used)
            marked.push_back(entry.position);
    EXPECT_EQ(marked, std::vector<std::uint32_t>{2});
    // An entry is the pattern position to try next, counted from 1. For j = 4 the matched part
    // "aaa" has the border "aa" of length 2, so the comparison goes on at position 3; for j = 2
    // the matched "a" has no shorter border, which gives 1.
    EXPECT_EQ(entries[1].entry, 1u);
    EXPECT_EQ(entries[3].entry, 3u);

    // A long pattern shows the entries around the one in use, ten of them.
    const Board wide(Method::Kmp, std::string(40, 'a') + "c", std::string(30, 'a') + "b");
    // The first 30 characters match, so step 31 is the first to reach the "b". That is also the
    // pattern's last position, so the ten entries cannot be centred on it and end there: 22 to 31.
    const metod::TraceRow row = wide.trace().Row(31); // pattern position 31 compared
    ASSERT_EQ(row.patternPosition, 31u);
    const auto around = wide.FailureEntries(row);
    ASSERT_EQ(around.size(), 10u);
    EXPECT_EQ(around.front().position, 22u);
    EXPECT_EQ(around.back().position, 31u);
}

// The entries listed around the one a row is at: (count - 1) / 2 before it
// and count / 2 after, moved in where the table's ends cut them; on a
// fall-back, around the entry used.
TEST(BoardTable, FailureEntriesStandAroundTheEntryInUse)
{
    const std::string text = std::string(40, 'a') + "c";
    const std::string pattern = std::string(30, 'a') + "b";
    const struct
    {
        const char* name;
        std::string source;
        std::string pattern;
        std::uint64_t step;
        std::size_t count;
        std::uint32_t first, last; // the positions listed, 0 for none
        std::uint32_t used;        // the entry marked, 0 for none
    } cases[] = {
        // A pattern of one character has a table of one entry.
        {"one character", "ab", "a", 1, 10, 1, 1, 0},
        {"one character, its last row", "ab", "a", 2, 10, 1, 1, 0},
        {"one character, absent", "bb", "a", 1, 10, 1, 1, 0},
        // Pattern position 15 compared: 4 entries before it and 5 after.
        {"comparison", text, pattern, 15, 10, 11, 20, 0},
        {"comparison, seven", text, pattern, 15, 7, 12, 18, 0},
        {"comparison, one", text, pattern, 15, 1, 15, 15, 0},
        {"comparison near the start", text, pattern, 2, 10, 1, 10, 0},
        {"comparison at the end", text, pattern, 31, 10, 22, 31, 0},
        {"more than the table", text, pattern, 15, 40, 1, 31, 0},
        // Step 94 falls back from j = 15 (nothing is compared on a shift).
        {"fall-back", text, pattern, 94, 10, 11, 20, 15},
        {"fall-back, seven", text, pattern, 94, 7, 12, 18, 15},
        {"fall-back near the start", text, pattern, 120, 10, 1, 10, 2},
        // Step 32 falls back from j = 31, the last entry.
        {"fall-back at the end", text, pattern, 32, 10, 22, 31, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board(Method::Kmp, c.source, c.pattern);
        ASSERT_LE(c.step, board.size());
        const metod::TraceRow row = board.trace().Row(c.step);
        EXPECT_EQ(row.action == Action::Shift, c.used != 0);
        if (c.used != 0) {
            EXPECT_EQ(row.entry, c.used);
        }
        const auto entries = board.FailureEntries(row, c.count);
        std::vector<std::uint32_t> listed, marked;
        for (const auto& entry : entries) {
            listed.push_back(entry.position);
            EXPECT_EQ(entry.entry, board.trace().FailureTable()[entry.position]);
            EXPECT_EQ(entry.character, static_cast<char16_t>(c.pattern[entry.position - 1]));
            if (entry.used)
                marked.push_back(entry.position);
        }
        std::vector<std::uint32_t> expected;
        for (std::uint32_t t = c.first; t != 0 && t <= c.last; ++t)
            expected.push_back(t);
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(marked,
                  c.used == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{c.used});
    }
    // The one entry as the views list it: j = 1 falls back to 0.
    const Board one(Method::Kmp, "ab", "a");
    const auto table = one.Table(one.trace().Row(1));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->title, "Таблица отказов");
    EXPECT_EQ(table->entries, (std::vector<metod::TableEntry>{{"j = 1 «a»", 0, false}}));
}

// --- The board's window on the text. ---

// Every row of a trace as the board draws it on `cells` columns, each from
// the board before it, as stepping forward draws them.
std::vector<metod::BoardView> Stepped(const Board& board, std::uint64_t cells)
{
    std::vector<metod::BoardView> views;
    // Text positions count from 1, so 0 is not a column that an earlier board could have shown.
    std::uint64_t first = 0;
    for (std::uint64_t step = 1; step <= board.size(); ++step) {
        views.push_back(board.View(board.trace().Row(step), cells, first));
        first = views.back().first;
    }
    return views;
}

TEST(BoardView, HoldsStillWhereTheTextAndEveryPlaceOfThePatternFit)
{
    // KMP «абабвабабаг» / «абабаг»: 11 + 6 places fit on 17 columns.
    const Board board(Method::Kmp, Cp(u"абабвабабаг"), Cp(u"абабаг"));
    for (const auto& view : Stepped(board, 17)) {
        EXPECT_EQ(view.first, 1u);
        EXPECT_FALSE(view.cutBefore || view.cutAfter);
    }
    // The simple search hangs past the end: still never moves.
    const Board simple(Method::Simple, "xab", "abc");
    // Three text characters and three pattern places make six columns, enough for the pattern even
    // where it overhangs.
    for (const auto& view : Stepped(simple, 6))
        EXPECT_EQ(view.first, 1u);
}

TEST(BoardView, ColumnsLineThePatternUpUnderTheText)
{
    const Board board(Method::BoyerMoore, Cp(u"мама мыла раму"), Cp(u"раму"));
    // Boyer-Moore compares from the right, so the first comparison is at position 4, under the
    // pattern's last letter. The text has 14 characters, and the 20 columns run past its end,
    // which is why the last ones must report that they are not in the text.
    const metod::TraceRow row = board.trace().Row(1);
    const auto view = board.View(row, 20, 0);
    ASSERT_EQ(view.columns.size(), 20u);
    for (std::size_t i = 0; i < view.columns.size(); ++i) {
        const auto& column = view.columns[i];
        EXPECT_EQ(column.position, view.first + i);
        EXPECT_EQ(column.inText, column.position <= 14);
    }
    // Step 1 compares «у» with the text's № 4, «а».
    ASSERT_EQ(row.sourcePosition, 4u);
    const auto& compared = view.columns[4 - view.first];
    EXPECT_EQ(compared.character, u'а');
    EXPECT_EQ(compared.patternCharacter, u'у');
    EXPECT_EQ(compared.mark, metod::Mark::Different);
    EXPECT_EQ(view.columns[0].patternCharacter, u'р');
    EXPECT_FALSE(view.columns[4].inPattern);
    // The shift after it marks the text character that chose it.
    const auto shift = board.View(board.trace().Row(2), 20, view.first);
    // The window has not moved from column 1, so index 3 is the text's position 4, the "а" that
    // was under the pattern's last letter.
    EXPECT_TRUE(shift.columns[3].chose);
    // Past the text's end the pattern hangs.
    const Board simple(Method::Simple, "xab", "abc");
    // The pattern now starts at 2, so its "c" falls on position 4, one past the three-character
    // text: the column carries a pattern character but no text.
    const auto hangs = simple.View(simple.trace().Row(4), 6, 0);
    EXPECT_TRUE(hangs.columns[3].hanging);
    EXPECT_FALSE(hangs.columns[3].inText);
    EXPECT_EQ(hangs.columns[3].patternCharacter, u'c');
}

// Every place the pattern can stand ends by n + m: a board narrower than
// that never shows a column past it, whatever board was shown before (a
// narrower one, at the text's end) and whatever the step.
TEST(BoardView, ShowsNoColumnPastEveryPlaceOfThePattern)
{
    const struct
    {
        Method method;
        std::string source, pattern;
    } boards[] = {
        {Method::Simple, "xab", "abc"},
        {Method::Simple, "abcabd", "abd"},
        {Method::BoyerMoore, "abcabd", "abd"},
        {Method::BoyerMoore, "aaaa", "ba"},
        {Method::Kmp, "aaac", "aaab"},
        {Method::Kmp, "abababx", "abx"},
        {Method::Kmp, "abab", "c"},
    };
    for (const auto& b : boards) {
        const Board board(b.method, b.source, b.pattern);
        const std::uint64_t extent = b.source.size() + b.pattern.size();
        for (std::uint64_t step = 1; step <= board.size(); ++step) {
            const metod::TraceRow row = board.trace().Row(step);
            for (std::uint64_t cells = 1; cells < extent; ++cells) {
                for (std::uint64_t shown = 0; shown <= extent; ++shown) {
                    const auto view = board.View(row, cells, shown);
                    EXPECT_LE(view.first + cells - 1, extent)
                        << int(b.method) << " " << b.source << " / " << b.pattern << " at " << step
                        << " on " << cells << " from " << shown;
                }
            }
        }
    }
}

// Only a Boyer-Moore shift marks the column of the character whose entry
// chose it; a KMP fall-back's entry is a pattern position, and marks none.
TEST(BoardView, OnlyABoyerMooreShiftMarksTheColumnThatChoseIt)
{
    const struct
    {
        Method method;
        std::string source, pattern;
    } boards[] = {
        {Method::Simple, "xab", "abc"},      {Method::BoyerMoore, "abcabd", "abd"},
        {Method::BoyerMoore, "xaab", "aab"}, {Method::Kmp, "aaac", "aaab"},
        {Method::Kmp, "abababx", "abx"},
    };
    for (const auto& b : boards) {
        const Board board(b.method, b.source, b.pattern);
        const std::uint64_t extent = b.source.size() + b.pattern.size();
        for (std::uint64_t step = 1; step <= board.size(); ++step) {
            const metod::TraceRow row = board.trace().Row(step);
            std::vector<std::uint64_t> chose;
            for (const auto& column : board.View(row, extent, 0).columns)
                if (column.chose)
                    chose.push_back(column.position);
            const bool deciding = b.method == Method::BoyerMoore && row.action == Action::Shift;
            EXPECT_EQ(chose, deciding ? std::vector<std::uint64_t>{row.entry}
                                      : std::vector<std::uint64_t>{})
                << int(b.method) << " " << b.source << " / " << b.pattern << " at " << step;
        }
    }
}

// On a board too narrow for the text, the window moves only when what the
// step is about would leave it, and then as little as brings it back; where
// the pattern does not fit, the pair compared (or the character that chose a
// shift) stays in view and the cut is said.
TEST(BoardView, MovesOnlyAsFarAsItMust)
{
    // The seed is fixed, and the raw output of mt19937 is the same with every standard library,
    // unlike that of the distributions; taking remainders keeps a failing case repeatable. Three
    // letters give frequent partial matches, and a pattern of up to 12 characters may be longer
    // than a text of 5 or wider than the board.
    std::mt19937 random(27);
    for (const Method method : {Method::Simple, Method::BoyerMoore, Method::Kmp}) {
        for (int round = 0; round < 60; ++round) {
            std::string source(5 + random() % 40, 'a');
            std::string pattern(1 + random() % 12, 'a');
            for (char& c : source)
                c = static_cast<char>('a' + random() % 3);
            for (char& c : pattern)
                c = static_cast<char>('a' + random() % 3);
            const Board board(method, source, pattern);
            const std::uint64_t cells = 3 + random() % 12;
            const std::uint64_t m = pattern.size();
            std::uint64_t shown = 1;
            for (std::uint64_t step = 1; step <= board.size(); ++step) {
                SCOPED_TRACE(::testing::Message() << int(method) << " " << source << " / "
                                                  << pattern << " on " << cells << " at " << step);
                const metod::TraceRow row = board.trace().Row(step);
                const auto view = board.View(row, cells, shown);
                // What must be in view: the pair compared, the character that
                // chose a Boyer-Moore shift (after a fall-back, the pair
                // compared next), and the pattern where it fits beside them.
                std::vector<std::uint64_t> needed;
                if (row.action == Action::Comparison)
                    needed.push_back(row.sourcePosition);
                if (row.action == Action::Shift && method == Method::BoyerMoore)
                    needed.push_back(row.entry);
                // After a KMP fall-back, the text position compared next.
                if (row.action == Action::Shift && method == Method::Kmp)
                    needed.push_back(row.start + row.entry - row.moveBy);
                // A closing row may have no start, and then there is no pattern to keep in view.
                if (row.start > 0) {
                    std::uint64_t lo = row.start, hi = row.start + m - 1;
                    for (const std::uint64_t p : needed)
                        lo = std::min(lo, p), hi = std::max(hi, p);
                    // The pattern is required only if it fits together with the positions already
                    // needed. With start 4, m = 3 and the needed character at 3, the span 3 to 6
                    // takes four cells: on four cells the whole pattern must show, on three only
                    // that character.
                    if (hi - lo + 1 <= cells)
                        needed.insert(needed.end(), {row.start, row.start + m - 1});
                    else if (needed.empty())
                        needed.push_back(row.start);
                }
                // Whether a window that starts at `first` shows each needed position. It holds for
                // any window when nothing is needed.
                const auto within = [&](std::uint64_t first) {
                    for (const std::uint64_t p : needed)
                        if (p < first || p > first + cells - 1)
                            return false;
                    return true;
                };
                EXPECT_TRUE(within(view.first));
                // A window that already shows what is needed must stay put, unless it reaches
                // beyond column n + m, the last place a pattern starting just past the text could
                // cover. With 5 + 1 places and 14 cells the window overruns that limit, so nothing
                // is claimed about it here.
                if (within(shown) && shown + cells - 1 <= source.size() + m) {
                    EXPECT_EQ(view.first, shown);
                }
                // The window one column closer to the old one must either miss something needed or
                // overrun the limit. With 5 cells, a window at 1 and position 8 needed, the least
                // move is to 4, since 3 would show only 3 to 7. A window that ends at column 1 is
                // exempt.
                if (view.first != shown && !needed.empty() && view.first > 1) {
                    // As little as brings it back: one column less would not.
                    const std::uint64_t nearer =
                        view.first < shown ? view.first + 1 : view.first - 1;
                    EXPECT_FALSE(within(nearer) && nearer + cells - 1 <= source.size() + m)
                        << view.first << " from " << shown;
                }
                if (row.start > 0) {
                    EXPECT_EQ(view.cutBefore, row.start < view.first);
                    EXPECT_EQ(view.cutAfter, row.start + m - 1 > view.first + cells - 1);
                }
                // The next row is drawn from the window just shown, not from the expected one, as
                // when a user steps forward.
                shown = view.first;
            }
        }
    }
}

// Each alignment that fails at the pattern's "b" takes 500,000 comparisons and one shift, 500,001
// rows. So 250,000 alignments fill 125,000,250,000 rows, and the step asked for is comparison
// 250,000 of the next one, at text position 500,000. The row number is far past 32 bits, and a
// trace that walked its rows to get there would make this test very slow.
TEST(BoardView, FarStepsOfAMillionCharacters)
{
    const std::string source(999'999, 'a');
    const Board board(Method::Simple, source + "b", std::string(499'999, 'a') + "b");
    const std::uint64_t step = 125'000'500'000;
    const metod::TraceRow row = board.trace().Row(step);
    const auto view = board.View(row, 20, 0);
    ASSERT_EQ(row.action, Action::Comparison);
    // The position is turned into a column index by subtracting the window's first position, which
    // works only if the window really shows the compared pair.
    const auto& compared = view.columns[row.sourcePosition - view.first];
    EXPECT_EQ(compared.position, row.sourcePosition);
    EXPECT_NE(compared.mark, metod::Mark::None);
    EXPECT_TRUE(view.cutBefore || view.cutAfter);
}

TEST(Board, BeforeTheFirstStepThePatternStandsAtTheStartUnmarked)
{
    for (const Method method : {Method::Simple, Method::BoyerMoore, Method::Kmp}) {
        const Board board(method, "abcab", "ab");
        const metod::TraceRow before = board.BeforeFirst();
        EXPECT_EQ(before.step, 0u);
        EXPECT_EQ(before.comparisons, 0u);
        EXPECT_EQ(before.shifts, 0u);
        EXPECT_EQ(board.Sentence(before),
                  "Поиск ещё не начался: образец стоит под началом строки.");
        const metod::BoardView view = board.View(before, 12, 0);
        EXPECT_EQ(view.first, 1u);
        std::u16string pattern;
        for (const metod::BoardColumn& column : view.columns) {
            EXPECT_EQ(column.mark, metod::Mark::None);
            EXPECT_FALSE(column.chose);
            if (column.inPattern)
                pattern += column.patternCharacter;
        }
        EXPECT_EQ(pattern, u"ab");
        EXPECT_TRUE(view.columns[0].inPattern);
        const auto table = board.Table(before);
        if (method == Method::Simple) {
            EXPECT_FALSE(table);
        } else {
            ASSERT_TRUE(table);
            for (const metod::TableEntry& entry : table->entries)
                EXPECT_FALSE(entry.used);
        }
    }
}

} // namespace
