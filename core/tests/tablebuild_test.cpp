// Tests of the table's building as a trace: each method's rows worked out by
// hand for small patterns, against the building loop walked for many random
// ones, and against arithmetic for million-character patterns; the table
// after a step, its board, and the learner's filled-in table.
#include "tablebuild.h"

#include "cp1251.h"
#include "table_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using metod::BuildAction;
using metod::BuildRow;
using metod::Method;
using metod::Outcome;
using metod::TableTrace;

// A row as its fields read, tab-separated.
std::string Line(const TableTrace& table, std::uint64_t step)
{
    std::string line;
    // The tab goes in front of a field once the line has text, which works because the first
    // field, the step number, is not empty. Later empty fields still add their tab, so
    // "1\tзапись\t1\t\t\t0\t0" keeps its seven columns.
    for (const std::string& field : table.Fields(table.Row(step)))
        line += (line.empty() ? "" : "\t") + field;
    return line;
}

std::vector<std::string> Lines(const TableTrace& table)
{
    std::vector<std::string> lines;
    // Steps count from 1 and the last one is size() itself; a trace without rows skips the loop
    // and gives an empty list.
    for (std::uint64_t step = 1; step <= table.size(); ++step)
        lines.push_back(Line(table, step));
    return lines;
}

// One pattern with its expected trace. The Cyrillic patterns need the UTF-16 literal, and the test
// encodes them to one byte a character before building the trace.
struct TableCase
{
    const char* name;
    Method method;
    std::u16string pattern;
    std::vector<std::string> rows;
    // For KMP one value for each position j from 1. For Boyer-Moore one value for each distinct
    // character, in order of first appearance, then one shared by the characters the pattern
    // lacks: "abab" gives a = 1, b = 2, others = 4.
    std::vector<std::uint32_t> finished;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages, rather than the bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* out)
{
    *out << c.name;
}

// KMP rows for "abab": t = 3 starts with r = entry 2 = 1 and compares "a" with "b"; they differ,
// so r = entry 1 = 0 and entry 3 = 0 + 1 = 1. Then t = 4 starts with r = 1, finds "a" equal to "a"
// and writes 2. Boyer-Moore rows first fill the table with m, then write m - i for i = 1 ... m -
// 1, the last column holding the value replaced: "a" goes 4, 3, 1. The pattern's last character
// gets no row of its own.
const TableCase kTables[] = {
    {"KmpAbab",
     Method::Kmp,
     u"abab",
     {"1\tзапись\t1\t\t\t0\t0", "2\tзапись\t2\t0\t\t1\t0", "3\tсравнение\t3\t1\t≠\t\t1",
      "4\tоткат\t3\t0\t\t\t1", "5\tзапись\t3\t0\t\t1\t1", "6\tсравнение\t4\t1\t=\t\t2",
      "7\tзапись\t4\t1\t\t2\t2"},
     {0, 1, 1, 2}},
    {"KmpAaab",
     Method::Kmp,
     u"aaab",
     {"1\tзапись\t1\t\t\t0\t0", "2\tзапись\t2\t0\t\t1\t0", "3\tсравнение\t3\t1\t=\t\t1",
      "4\tзапись\t3\t1\t\t2\t1", "5\tсравнение\t4\t2\t=\t\t2", "6\tзапись\t4\t2\t\t3\t2"},
     {0, 1, 2, 3}},
    {"KmpCyrillic",
     Method::Kmp,
     u"абабв",
     {"1\tзапись\t1\t\t\t0\t0", "2\tзапись\t2\t0\t\t1\t0", "3\tсравнение\t3\t1\t≠\t\t1",
      "4\tоткат\t3\t0\t\t\t1", "5\tзапись\t3\t0\t\t1\t1", "6\tсравнение\t4\t1\t=\t\t2",
      "7\tзапись\t4\t1\t\t2\t2", "8\tсравнение\t5\t2\t=\t\t3", "9\tзапись\t5\t2\t\t3\t3"},
     {0, 1, 1, 2, 3}},
    // t = 4 climbs 2 -> 1 -> 0; t = 7 climbs 3 -> 2 and stops on "=".
    {"KmpTwoFallBacks",
     Method::Kmp,
     u"aabaaab",
     {"1\tзапись\t1\t\t\t0\t0", "2\tзапись\t2\t0\t\t1\t0", "3\tсравнение\t3\t1\t=\t\t1",
      "4\tзапись\t3\t1\t\t2\t1", "5\tсравнение\t4\t2\t≠\t\t2", "6\tоткат\t4\t1\t\t\t2",
      "7\tсравнение\t4\t1\t≠\t\t3", "8\tоткат\t4\t0\t\t\t3", "9\tзапись\t4\t0\t\t1\t3",
      "10\tсравнение\t5\t1\t=\t\t4", "11\tзапись\t5\t1\t\t2\t4", "12\tсравнение\t6\t2\t=\t\t5",
      "13\tзапись\t6\t2\t\t3\t5", "14\tсравнение\t7\t3\t≠\t\t6", "15\tоткат\t7\t2\t\t\t6",
      "16\tсравнение\t7\t2\t=\t\t7", "17\tзапись\t7\t2\t\t3\t7"},
     {0, 1, 2, 1, 2, 3, 3}},
    {"KmpOneCharacter", Method::Kmp, u"я", {"1\tзапись\t1\t\t\t0\t0"}, {0}},
    {"KmpSpaces",
     Method::Kmp,
     u"a a",
     {"1\tзапись\t1\t\t\t0\t0", "2\tзапись\t2\t0\t\t1\t0", "3\tсравнение\t3\t1\t≠\t\t1",
      "4\tоткат\t3\t0\t\t\t1", "5\tзапись\t3\t0\t\t1\t1"},
     {0, 1, 1}},
    {"BoyerMooreAbab",
     Method::BoyerMoore,
     u"abab",
     {"1\tвсе записи\t\t\t4\t", "2\tзапись\t1\ta\t3\t4", "3\tзапись\t2\tb\t2\t4",
      "4\tзапись\t3\ta\t1\t3"},
     {1, 2, 4}},
    {"BoyerMooreAaab",
     Method::BoyerMoore,
     u"aaab",
     {"1\tвсе записи\t\t\t4\t", "2\tзапись\t1\ta\t3\t4", "3\tзапись\t2\ta\t2\t3",
      "4\tзапись\t3\ta\t1\t2"},
     {1, 4, 4}},
    {"BoyerMooreCyrillic",
     Method::BoyerMoore,
     u"абабв",
     {"1\tвсе записи\t\t\t5\t", "2\tзапись\t1\tа\t4\t5", "3\tзапись\t2\tб\t3\t5",
      "4\tзапись\t3\tа\t2\t4", "5\tзапись\t4\tб\t1\t3"},
     {2, 1, 5, 5}},
    {"BoyerMooreOneCharacter", Method::BoyerMoore, u"я", {"1\tвсе записи\t\t\t1\t"}, {1, 1}},
    {"BoyerMooreSpaces",
     Method::BoyerMoore,
     u"a b",
     {"1\tвсе записи\t\t\t3\t", "2\tзапись\t1\ta\t2\t3", "3\tзапись\t2\t␣\t1\t3"},
     {2, 1, 3, 3}},
};

class Tables : public testing::TestWithParam<TableCase>
{
};

TEST_P(Tables, RowsAndFinishedTableAsWorkedOutByHand)
{
    const TableCase& c = GetParam();
    const TableTrace table(c.method, cp1251::Encode(c.pattern));
    EXPECT_EQ(Lines(table), c.rows);
    std::vector<std::uint32_t> finished;
    for (const auto& entry : table.Finished()) {
        // The value is empty while an entry is not yet set, so it is tested before the
        // dereference; the ASSERT leaves the test at the first empty one.
        ASSERT_TRUE(entry.value);
        finished.push_back(*entry.value);
    }
    EXPECT_EQ(finished, c.finished);
}

// The case's name becomes the end of the test's name, so it has to be unique in the table and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(ByHand, Tables, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableTrace, HeadersAndTheSimpleSearchWithoutATable)
{
    using Header = std::vector<std::string_view>;
    // The order of these titles is the order of the fields in the expected rows above: six columns
    // for Boyer-Moore, seven for KMP, whose last is the running count of comparisons.
    EXPECT_EQ(metod::BuildHeader(Method::BoyerMoore),
              (Header{"Шаг", "Действие", "i", "Символ", "Значение", "Было"}));
    EXPECT_EQ(metod::BuildHeader(Method::Kmp),
              (Header{"Шаг", "Действие", "t", "r", "Итог", "Значение", "Сравнений"}));
    EXPECT_TRUE(metod::BuildHeader(Method::Simple).empty());
    const TableTrace simple(Method::Simple, "abc");
    EXPECT_EQ(simple.size(), 0u);
    EXPECT_TRUE(simple.Finished().empty());
    // An empty pattern gives no rows even for a method that has a table, so there is no step 1 to
    // ask for.
    EXPECT_EQ(TableTrace(Method::Kmp, "").size(), 0u);
}

TEST(TableTrace, SentencesSayEachStep)
{
    const TableTrace kmp(Method::Kmp, cp1251::Encode(u"абабв"));
    EXPECT_EQ(kmp.Sentence(kmp.Row(1)),
              "Запись 1 равна 0: перед первым символом образца откатываться некуда.");
    EXPECT_EQ(kmp.Sentence(kmp.Row(3)),
              "t = 3, r = 1: символ образца № 1 «а» сравнивается с символом № 2 «б»: они не "
              "равны.");
    // A fall-back to r = 0 ends the climb and the sentence says so; the fall-back to r = 1 in the
    // "aabaaab" trace below leaves a comparison to make and has no such ending.
    EXPECT_EQ(kmp.Sentence(kmp.Row(4)),
              "Откат: r заменяется записью 1, r = 0: сравнивать больше не с чем.");
    EXPECT_EQ(kmp.Sentence(kmp.Row(8)),
              "t = 5, r = 2: символ образца № 2 «б» сравнивается с символом № 4 «б»: они равны.");
    EXPECT_EQ(kmp.Sentence(kmp.Row(9)),
              "Запись 5 равна r + 1 = 3. Таблица готова: на её построение ушло 3 сравнения.");
    // The count includes the step's own comparison: row 8 is the third one, after rows 3 and 6.
    EXPECT_EQ(kmp.StepLine(kmp.Row(8)), "Шаг 8 из 9; сравнений: 3");
    const TableTrace chain(Method::Kmp, "aabaaab");
    EXPECT_EQ(chain.Sentence(chain.Row(6)), "Откат: r заменяется записью 2, r = 1.");
    EXPECT_EQ(chain.Sentence(chain.Row(17)),
              "Запись 7 равна r + 1 = 3. Таблица готова: на её построение ушло 7 сравнений.");
    // With one character the first row is also the last, so its sentence carries both the reason
    // for the 0 and the closing remark, with a total of 0 comparisons.
    const TableTrace one(Method::Kmp, "a");
    EXPECT_EQ(one.Sentence(one.Row(1)),
              "Запись 1 равна 0: перед первым символом образца откатываться некуда. Таблица "
              "готова: на её построение ушло 0 сравнений.");

    const TableTrace bm(Method::BoyerMoore, cp1251::Encode(u"абабв"));
    EXPECT_EQ(bm.Sentence(bm.Row(1)), "Все 256 записей таблицы сдвигов получают значение m = 5.");
    EXPECT_EQ(bm.Sentence(bm.Row(4)),
              "i = 3: символ образца № 3 «а»; его запись становится m − i = 5 − 3 = 2 (было 4).");
    EXPECT_EQ(bm.Sentence(bm.Row(5)),
              "i = 4: символ образца № 4 «б»; его запись становится m − i = 5 − 4 = 1 (было 3). "
              "Таблица готова; символы при её построении не сравнивались.");
    // Building the shift table compares no characters, so the line stops after the step's number.
    EXPECT_EQ(bm.StepLine(bm.Row(2)), "Шаг 2 из 5");
}

TEST(TableTrace, CellsFrameWhatTheStepComparesAndUnderlineTheBorder)
{
    // Turns the cells into two strings with one mark per cell, frames first and underlines second,
    // so that one literal checks the whole board.
    const auto marks = [](const TableTrace& table, std::uint64_t step) {
        std::string framed, underlined;
        for (const auto& cell : table.Cells(table.Row(step))) {
            framed += cell.framed ? '#' : '.';
            underlined += cell.underlined ? '_' : '.';
        }
        return framed + " " + underlined;
    };
    // "aabaaab", t = 7: r = 3 compares pattern[3] with pattern[6]; the border
    // r names is pattern[1 ... 2] and pattern[4 ... 5]. After the fall-back
    // r = 2: the border pattern[1] and pattern[5]. The write of 3: the border
    // pattern[1 ... 2] and pattern[5 ... 6].
    const TableTrace kmp(Method::Kmp, "aabaaab");
    EXPECT_EQ(marks(kmp, 14), "..#..#. __.__..");
    EXPECT_EQ(marks(kmp, 15), "....... _..._..");
    EXPECT_EQ(marks(kmp, 16), ".#...#. _..._..");
    EXPECT_EQ(marks(kmp, 17), "....... __..__.");
    EXPECT_EQ(marks(kmp, 1), "....... .......");
    // The first Boyer-Moore step sets all entries at once and frames nothing; step 3 is i = 2 and
    // frames the one character whose entry it writes. Borders belong to KMP, so nothing is
    // underlined.
    const TableTrace bm(Method::BoyerMoore, "a b");
    EXPECT_EQ(marks(bm, 1), "... ...");
    EXPECT_EQ(marks(bm, 3), ".#. ...");
    EXPECT_EQ(bm.Cells(bm.Row(3))[1].character, u'␣');
    // A long pattern shows a window around the step.
    const TableTrace longer(Method::Kmp, std::string(1000, 'a'));
    // From t = 3 each t of a run of "a" takes two rows, the comparison being row 2t - 3. Row 1001
    // is thus t = 502 with r = 500, comparing characters 500 and 501; the 40 cells must reach from
    // there to t itself.
    const auto cells = longer.Cells(longer.Row(1001), 40);
    ASSERT_EQ(cells.size(), 40u);
    EXPECT_LE(cells.front().position, 500u);
    EXPECT_GE(cells.back().position, 502u);
}

TEST(TableTrace, TableAfterAStepMarksTheEntryJustSet)
{
    const TableTrace bm(Method::BoyerMoore, cp1251::Encode(u"абабв"));
    // Writes each entry as its label and value, with "-" for one not yet set and "*" for one the
    // step has just set.
    const auto values = [](const std::vector<metod::BuiltEntry>& entries) {
        std::string said;
        for (const auto& e : entries)
            said +=
                e.label + (e.value ? std::to_string(*e.value) : "-") + (e.justSet ? "*" : "") + " ";
        return said;
    };
    // The first step writes the whole table, so all entries are marked. After step 4 only «а» is,
    // with 5 - 3 = 2, while «б» keeps the 3 from step 3.
    EXPECT_EQ(values(bm.TableAfter(bm.Row(1))), "«а»5* «б»5* «в»5* другие5* ");
    EXPECT_EQ(values(bm.TableAfter(bm.Row(4))), "«а»2* «б»3 «в»5 другие5 ");
    const TableTrace kmp(Method::Kmp, "aabaaab");
    // The second argument limits how many entries are shown around t. Here t = 7 is the last
    // entry, so the window of 4 is j = 4 ... 7; row 14 only compares, so entry 7 is still unset
    // and nothing is marked. Row 9 writes entry 4 and shows a neighbour on each side.
    EXPECT_EQ(values(kmp.TableAfter(kmp.Row(14), 4)),
              "j = 4 «a»1 j = 5 «a»2 j = 6 «a»3 j = 7 «b»- ");
    EXPECT_EQ(values(kmp.TableAfter(kmp.Row(14), 3)), "j = 5 «a»2 j = 6 «a»3 j = 7 «b»- ");
    EXPECT_EQ(values(kmp.TableAfter(kmp.Row(9), 3)), "j = 3 «b»2 j = 4 «a»1* j = 5 «a»- ");
    // The step that sets an entry is the last that writes it: a later i
    // overwrites an earlier one.
    std::vector<std::uint64_t> setBy;
    for (const auto& e : bm.Finished())
        setBy.push_back(e.setBy);
    // In "абабв" the letter «а» is written at i = 1 and i = 3, so step 4 counts, and «б» likewise
    // gets step 5. «в» and the other characters keep what step 1 gave them.
    EXPECT_EQ(setBy, (std::vector<std::uint64_t>{4, 5, 1, 1}));
    std::vector<std::string> characters;
    for (const auto& e : metod::TableTrace(Method::BoyerMoore, "a b").Finished())
        characters.push_back(e.character);
    EXPECT_EQ(characters, (std::vector<std::string>{"a", "␣", "b", "другие"}));
    setBy.clear();
    for (const auto& e : kmp.Finished())
        setBy.push_back(e.setBy);
    EXPECT_EQ(setBy, (std::vector<std::uint64_t>{1, 2, 4, 9, 11, 13, 17}));
}

TEST(TableTrace, FilledInTableCheckedEntryByEntry)
{
    const TableTrace kmp(Method::Kmp, cp1251::Encode(u"абабв"));
    // The right table is 0, 1, 1, 2, 3. The third answer is a number but wrong, the fourth is
    // right despite its spaces, and the empty one is not accepted as a number, which is a
    // different result from a wrong answer.
    const auto filled = kmp.Check({"0", "1", "2", " 2 ", ""});
    ASSERT_EQ(filled.entries.size(), 5u);
    EXPECT_TRUE(filled.entries[0].right);
    EXPECT_TRUE(filled.entries[1].right);
    EXPECT_FALSE(filled.entries[2].right);
    EXPECT_TRUE(filled.entries[2].accepted);
    EXPECT_EQ(filled.entries[2].said, "Неверно: запись равна 1; её задаёт шаг 5.");
    EXPECT_EQ(filled.entries[2].setBy, 5u);
    EXPECT_TRUE(filled.entries[3].right);
    EXPECT_FALSE(filled.entries[4].accepted);
    EXPECT_EQ(filled.entries[4].said, "Введите запись j = 5 «в»: целое число от 0.");
    // An answer that is not accepted still counts in the total: entries 1, 2 and 4 are right, out
    // of 5.
    EXPECT_EQ(filled.score, "Верно: 3 из 5");
    const TableTrace bm(Method::BoyerMoore, "abab");
    const auto shifts = bm.Check({"1", "2", "x"});
    EXPECT_EQ(shifts.score, "Верно: 2 из 3");
    EXPECT_FALSE(shifts.entries[2].accepted);
    EXPECT_EQ(shifts.entries[2].said, "Запись «другие»: введите целое число от 0.");
    // 3 is what "a" held after step 2; the answer is judged by the finished table, where step 4
    // has replaced it with 4 - 3 = 1.
    EXPECT_EQ(bm.Check({"3", "2", "4"}).entries[0].said,
              "Неверно: запись равна 1; её задаёт шаг 4.");
}

TEST(TableTrace, EveryRowOfRandomPatternsAgainstTheLoopWalked)
{
    // The fixed seed lets a failing round be repeated with the same standard library.
    std::mt19937 random(36);
    for (int round = 0; round < 600; ++round) {
        // The length starts at 1, so the pattern has at least one row and walked.back() below has
        // an element to read.
        std::string p(std::uniform_int_distribution<int>(1, 40)(random), 'a');
        // Rounds alternate between two and three letters; so few letters make repeats, and with
        // them borders and fall-backs, frequent.
        const int letters = 2 + round % 2;
        for (char& c : p)
            c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, letters - 1)(random));
        for (const Method method : {Method::BoyerMoore, Method::Kmp}) {
            const TableTrace table(method, p);
            const std::vector<BuildRow> walked = model::TableRows(method, p);
            // The sizes must agree before the rows are compared, since a step of one is used as an
            // index into the other.
            ASSERT_EQ(table.size(), walked.size()) << p;
            // In a random order, so that no row leans on the one before it.
            std::vector<std::uint64_t> order(walked.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i + 1;
            std::shuffle(order.begin(), order.end(), random);
            for (const std::uint64_t step : order)
                ASSERT_EQ(table.Row(step), walked[step - 1]) << p << " #" << step;
            // Only KMP compares characters while building; its total must be the running count in
            // the last row.
            if (method == Method::Kmp) {
                EXPECT_EQ(table.comparisons(), walked.back().comparisons);
            }
        }
    }
}

// Million-character patterns against arithmetic, and the memory kept.
TEST(LongTableTrace, MillionCharacterPatterns)
{
    constexpr std::uint32_t m = 1'000'000;
    // The table is taken as m + 1 entries of 4 bytes. The subtraction is unsigned: a reported size
    // below that would wrap to a huge number and fail the limits below rather than pass them.
    const auto beyond = [](const TableTrace& table) {
        // What the trace keeps beyond the table itself (its copy of the
        // pattern included).
        return table.MemoryBytes() - sizeof(TableTrace) - (std::size_t{m} + 1) * 4;
    };
    {
        // a^m and a^(m-1) b: every t from 3 compares once, "=".
        for (const std::string& p : {std::string(m, 'a'), std::string(m - 1, 'a') + "b"}) {
            const TableTrace table(Method::Kmp, p);
            // Entries 1 and 2 take one row each and t = 3 ... m two each: 2 + 2(m - 2) = 2m - 2.
            // Entry t depends only on the first t - 1 characters, so ending in "b" changes none of
            // these figures.
            EXPECT_EQ(table.size(), 2u * m - 2);
            EXPECT_EQ(table.comparisons(), m - 2u);
            EXPECT_EQ(Line(table, 2u * m - 3), "1999997\tсравнение\t1000000\t999998\t=\t\t999998");
            EXPECT_EQ(Line(table, 2u * m - 2),
                      "1999998\tзапись\t1000000\t999998\t\t999999\t999998");
            EXPECT_LE(beyond(table), 16u * m);
        }
    }
    {
        // (ab)^(m/2): t = 3 falls back once; every t from 4 compares once, "=",
        // and entry t is t - 2.
        std::string p;
        for (std::uint32_t i = 0; i < m / 2; ++i)
            p += "ab";
        const TableTrace table(Method::Kmp, p);
        // Two rows for entries 1 and 2, three for t = 3 (comparison, fall-back, write) and two for
        // each later t: 2 + 3 + 2(m - 3) = 2m - 1.
        EXPECT_EQ(table.size(), 2u * m - 1);
        EXPECT_EQ(table.comparisons(), m - 2u);
        EXPECT_EQ(Line(table, 2u * m - 1), "1999999\tзапись\t1000000\t999997\t\t999998\t999998");
    }
    {
        // a^k b a^k: t = k + 2 climbs the whole chain k -> k - 1 -> ... -> 0,
        // k comparisons "≠" and k fall-backs; a row deep in it is reached by
        // the 1024-level pointers.
        constexpr std::uint32_t k = m / 2 - 1;
        const std::string p = std::string(k, 'a') + "b" + std::string(k, 'a');
        const TableTrace table(Method::Kmp, p);
        // The entries up to t = k + 1 see only the leading run of "a", which gives 2k rows and k -
        // 1 comparisons; the climb of t = k + 2 starts at the next row.
        const std::uint64_t before = 2u * (k + 1) - 2; // the rows of a^(k+1)
        // Each link of the climb is two rows, a comparison with r = k - i and a fall-back to k - i
        // - 1. The probes take both ends of the chain, the links on either side of 1024 and one
        // far inside; the last, i = k - 1, compares r = 1 and falls to 0.
        for (const std::uint32_t i : {0u, 1u, 1023u, 1024u, 300'001u, k - 1}) {
            const BuildRow compared = table.Row(before + 1 + 2u * i);
            EXPECT_EQ(compared.action, BuildAction::Comparison);
            EXPECT_EQ(compared.index, k + 2);
            EXPECT_EQ(compared.r, k - i);
            EXPECT_EQ(compared.outcome, Outcome::Different);
            EXPECT_EQ(compared.comparisons, (k - 1) + i + 1);
            const BuildRow fell = table.Row(before + 2 + 2u * i);
            EXPECT_EQ(fell.action, BuildAction::Fallback);
            EXPECT_EQ(fell.r, k - i - 1);
        }
        // After k links r is 0, so the row that follows writes entry k + 2 as 0 + 1 = 1.
        const BuildRow written = table.Row(before + 2u * k + 1);
        EXPECT_EQ(written.action, BuildAction::Entry);
        EXPECT_EQ(written.value, 1u);
        // The climb happens once: 2k rows before it, 2k + 1 for t = k + 2 and two for each of the
        // k - 1 later entries make 6k - 1, under 4(2k + 1).
        EXPECT_LT(table.size(), 4u * p.size());
        EXPECT_LE(beyond(table), 16u * p.size());
    }
}

} // namespace
