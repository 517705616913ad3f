// Tests of "Проверь себя": the question about the next step, its right
// answer, the check of a learner's answer and the score. Worked out by hand
// on small searches, against the trace's rows for many random ones, and at a
// million characters.
#include "practice.h"

#include "cp1251.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using metod::Action;
using metod::Answer;
using metod::Board;
using metod::Method;
using metod::Practice;

// One question read off a small search, with its right answer as a learner would type it. The same
// entry drives the right-answer check, the checks with one number changed and the checks with
// another action, so a new case needs only a new entry in the list.
struct QuestionCase
{
    const char* name;
    Method method;
    const char* source;
    const char* pattern;
    // Counted from 1, like the trace's rows. The test places the practice at step - 1, so 0 can't
    // be used here.
    std::uint64_t step; // the step asked about
    Action action;
    // Typed text, in the order of the fields the action asks for; empty for an action without
    // fields, such as Action::PatternEnd.
    std::vector<std::string> numbers;
    // Joined directly to the row's sentence in the reply, hence the leading space in each
    // non-empty entry. Filled for the Boyer-Moore and KMP shifts, which are read from a table; the
    // simple search's shift has none.
    const char* table; // the wrong answer's table entry, "" for none
};

// The traces these were read from, by hand:
// simple "aab"/"ab": = ≠ сдвиг(2) = = найдено(2); "ab"/"c": ≠ сдвиг(2) ≠ сдвиг(3)
// не найдено;
// bm "xabab"/"ab": (2,2)≠ сдвиг(2) (3,2)= (2,1)= конец образца сдвиг(4) найдено(2);
// kmp "abcabd"/"abd": = = (3,3)≠ сдвиг(j 3 → 1) (3,1)≠ сдвиг(j 1 → 0) начало заново
// = = = найдено(4).
const QuestionCase kQuestions[] = {
    {"SimpleComparison", Method::Simple, "aab", "ab", 2, Action::Comparison, {"2", "2"}, ""},
    {"SimpleShift", Method::Simple, "aab", "ab", 3, Action::Shift, {"2"}, ""},
    {"SimpleFound", Method::Simple, "aab", "ab", 6, Action::Found, {"2"}, ""},
    {"SimpleNotFound", Method::Simple, "ab", "c", 5, Action::NotFound, {}, ""},
    {"BoyerMooreComparison",
     Method::BoyerMoore,
     "xabab",
     "ab",
     1,
     Action::Comparison,
     {"2", "2"},
     ""},
    {"BoyerMooreShift",
     Method::BoyerMoore,
     "xabab",
     "ab",
     2,
     Action::Shift,
     {"2"},
     " По таблице сдвигов «a» → 1."},
    {"BoyerMoorePatternEnd", Method::BoyerMoore, "xabab", "ab", 5, Action::PatternEnd, {}, ""},
    {"BoyerMooreSecondShift",
     Method::BoyerMoore,
     "xabab",
     "ab",
     6,
     Action::Shift,
     {"4"},
     " По таблице сдвигов «b» → 2."},
    {"BoyerMooreFound", Method::BoyerMoore, "xabab", "ab", 7, Action::Found, {"2"}, ""},
    {"KmpComparison", Method::Kmp, "abcabd", "abd", 3, Action::Comparison, {"3", "3"}, ""},
    {"KmpFallBack",
     Method::Kmp,
     "abcabd",
     "abd",
     4,
     Action::Shift,
     {"1"},
     " По таблице отказов j = 3 → 1."},
    {"KmpFallBackToZero",
     Method::Kmp,
     "abcabd",
     "abd",
     6,
     Action::Shift,
     {"0"},
     " По таблице отказов j = 1 → 0."},
    {"KmpRestart", Method::Kmp, "abcabd", "abd", 7, Action::Restart, {}, ""},
    {"KmpFound", Method::Kmp, "abcabd", "abd", 11, Action::Found, {"4"}, ""},
};

class Questions : public testing::TestWithParam<QuestionCase>
{
};

// Puts one case through three kinds of attempt: the right answer, each number raised by one, and
// each other action of the method. Every wrong attempt gets a Practice of its own, so its score
// counts a single answer whatever was tried before.
TEST_P(Questions, RightAnswerIsRightAndEachWrongPartIsWrong)
{
    const QuestionCase& c = GetParam();
    const Board board(c.method, c.source, c.pattern);
    const auto right = metod::RightAnswerAt(board, c.step);
    EXPECT_EQ(right.action, c.action);
    // A mismatch has to stop the test, since the loop below indexes right.numbers by the size of
    // c.numbers.
    ASSERT_EQ(right.numbers.size(), c.numbers.size());
    for (std::size_t i = 0; i < c.numbers.size(); ++i)
        EXPECT_EQ(std::to_string(right.numbers[i]), c.numbers[i]);

    // The reply is built around the row's own sentence, so the expected text comes from the board
    // and the cases hold only the table part.
    const std::string sentence = board.Sentence(board.trace().Row(c.step));
    Practice practice(board);
    // At takes the number of steps already done, and the question is about the one after: At(2)
    // asks about step 3.
    practice.At(c.step - 1);
    // Asked() is empty at the end of the trace and is dereferenced next, so a failure has to stop
    // here.
    ASSERT_TRUE(practice.Asked());
    EXPECT_EQ(practice.Asked()->prompt, "Что будет на шаге " + std::to_string(c.step) + "?");
    const auto verdict = practice.Check({c.action, c.numbers});
    ASSERT_TRUE(verdict.accepted) << verdict.refusal;
    EXPECT_TRUE(verdict.right);
    EXPECT_EQ(verdict.said, "Верно. " + sentence);
    EXPECT_EQ(practice.step(), c.step);

    // Each number one off, alone: wrong, and told the step and its entry.
    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
        Practice again(board);
        again.At(c.step - 1);
        std::vector<std::string> numbers = c.numbers;
        // Raising a number can't take it below the field's least value, so the answer is accepted
        // and judged wrong, not refused. For KmpFallBackToZero "0" becomes "1".
        numbers[i] = std::to_string(std::stoull(numbers[i]) + 1);
        const auto wrong = again.Check({c.action, numbers});
        ASSERT_TRUE(wrong.accepted);
        EXPECT_FALSE(wrong.right);
        EXPECT_EQ(wrong.said, "Неверно. " + sentence + c.table);
        // A wrong answer moves on too, so missing the last step still finishes the trace and puts
        // the closing sentence first. SimpleFound is step 6 of 6 and gets it; SimpleShift, step 3
        // of 6, doesn't.
        EXPECT_EQ(again.Score(), c.step == board.size()
                                     ? "Трасса пройдена. Верно: 0 из 1 ответа. Подсказок: 0."
                                     : "Верно: 0 из 1 ответа. Подсказок: 0.");
    }
    // Every other action the method can take, alone: wrong.
    for (const Action other : metod::ActionsOf(c.method)) {
        if (other == c.action)
            continue;
        Practice again(board);
        again.At(c.step - 1);
        // As many numbers as the other action asks for, each "1". The answer is accepted only
        // while no field's least value is above 1; a refusal would stop the test at the assertion
        // below.
        std::vector<std::string> numbers(metod::FieldsOf(c.method, other).size(), "1");
        const auto wrong = again.Check({other, numbers});
        ASSERT_TRUE(wrong.accepted) << metod::ActionWord(other);
        EXPECT_FALSE(wrong.right) << metod::ActionWord(other);
    }
}

// The case's name becomes part of the test's name, so GoogleTest needs it unique and made of ASCII
// letters and digits.
INSTANTIATE_TEST_SUITE_P(ByHand, Questions, testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole vectors are compared, so the order of the offered actions and fields is fixed along with
// their wording. The end of the pattern is offered for Boyer-Moore alone, and the restart for KMP
// alone.
TEST(Practice, OffersOnlyTheActionsOfTheMethodsLoop)
{
    const auto words = [](Method method) {
        std::vector<std::string> said;
        for (const Action a : metod::ActionsOf(method))
            said.emplace_back(metod::ActionWord(a));
        return said;
    };
    using Words = std::vector<std::string>;
    EXPECT_EQ(words(Method::Simple), (Words{"сравнение", "сдвиг", "найдено", "не найдено"}));
    EXPECT_EQ(words(Method::BoyerMoore),
              (Words{"сравнение", "сдвиг", "конец образца", "найдено", "не найдено"}));
    EXPECT_EQ(words(Method::Kmp),
              (Words{"сравнение", "сдвиг", "начало заново", "найдено", "не найдено"}));

    const auto labels = [](Method method, Action action) {
        std::vector<std::string> said;
        for (const auto& f : metod::FieldsOf(method, action))
            said.emplace_back(f.label);
        return said;
    };
    EXPECT_EQ(labels(Method::Simple, Action::Comparison),
              (Words{"Позиция в строке", "Позиция в подстроке"}));
    EXPECT_EQ(labels(Method::BoyerMoore, Action::Shift), (Words{"Начало образца"}));
    EXPECT_EQ(labels(Method::Kmp, Action::Shift), (Words{"j становится"}));
    // j can fall to 0, as at step 6 of "abcabd"/"abd", so this field must admit 0 although
    // positions start from 1.
    EXPECT_EQ(metod::FieldsOf(Method::Kmp, Action::Shift)[0].least, 0u);
    EXPECT_EQ(labels(Method::Kmp, Action::Found), (Words{"Начало образца"}));
    EXPECT_TRUE(labels(Method::Kmp, Action::Restart).empty());
    EXPECT_TRUE(labels(Method::BoyerMoore, Action::PatternEnd).empty());
    EXPECT_TRUE(labels(Method::Simple, Action::NotFound).empty());
}

// A refusal must leave the practice as it was, on the same step with nothing counted, so that the
// learner can correct the entry and answer again.
TEST(Practice, RefusesWhatIsNoAnswerWithoutCountingIt)
{
    const Board board(Method::Kmp, "abcabd", "abd");
    const struct
    {
        std::optional<Action> action;
        std::vector<std::string> numbers;
        // Index from 0 of the field to correct, or -1 when no action was chosen.
        int field;
        // Blank and malformed entries are worded differently: a blank one is asked for, while a
        // malformed or too small one is named first. A number left out altogether, as in the last
        // case, counts as blank.
        const char* refusal;
    } cases[] = {
        {std::nullopt, {}, -1, "Выберите, что будет на шаге 4."},
        {Action::Shift, {""}, 0, "Введите «j становится»: целое число от 0."},
        {Action::Shift, {"  "}, 0, "Введите «j становится»: целое число от 0."},
        {Action::Shift, {"-1"}, 0, "«j становится»: введите целое число от 0."},
        {Action::Shift, {"1.0"}, 0, "«j становится»: введите целое число от 0."},
        {Action::Shift, {"1e3"}, 0, "«j становится»: введите целое число от 0."},
        {Action::Comparison, {"3", "0"}, 1, "«Позиция в подстроке»: введите целое число от 1."},
        {Action::Comparison, {"x", "1"}, 0, "«Позиция в строке»: введите целое число от 1."},
        {Action::Comparison, {"3"}, 1, "Введите «Позиция в подстроке»: целое число от 1."},
    };
    Practice practice(board);
    // One practice serves all the cases: a refusal doesn't move it, so each of them is asked about
    // step 4.
    practice.At(3);
    for (const auto& c : cases) {
        const auto verdict = practice.Check({c.action, c.numbers});
        EXPECT_FALSE(verdict.accepted);
        EXPECT_EQ(verdict.refusal, c.refusal);
        EXPECT_EQ(verdict.field, c.field);
        EXPECT_EQ(practice.step(), 3u);
    }
    EXPECT_EQ(practice.answered(), 0u);
    // " 1 " and "01" are whole numbers; one past 2^64 saturates and is wrong,
    // never wrapping to a small right one.
    EXPECT_TRUE(practice.Check({Action::Shift, {" 01 "}}).right);
    // The right answer above moved on to step 4, so go back to be asked about it again.
    practice.At(3);
    // The number is 2^64 + 1, which would wrap to 1, and 1 is the right j at this step. A wrapping
    // parser would therefore call it right.
    const auto huge = practice.Check({Action::Shift, {"18446744073709551617"}});
    EXPECT_TRUE(huge.accepted);
    EXPECT_FALSE(huge.right);
}

// One practice runs through most of the test, so each score includes the answers and hints before
// it, and the order of the calls matters.
TEST(Practice, ScoresAnswersAndHintsUntilTheEnd)
{
    const Board board(Method::Simple, "aab", "ab");
    Practice practice(board);
    EXPECT_EQ(practice.Asked()->step, 1u);
    EXPECT_EQ(practice.Hint(),
              "Образец сравнивается со строкой слева направо, символ за символом, пока символы "
              "равны.");
    practice.Hint(); // the same question's hint again counts once
    EXPECT_TRUE(practice.Check({Action::Comparison, {"1", "1"}}).right);
    // The wrong answer is counted and still moves on to step 3, which is why the next hint is
    // about the shift.
    EXPECT_FALSE(practice.Check({Action::Comparison, {"2", "1"}}).right); // step 2 is (2, 2)
    EXPECT_EQ(practice.Hint(),
              "После несовпадения образец сдвигается на одну позицию вправо, и сравнение "
              "начинается с его первого символа.");
    EXPECT_TRUE(practice.Check({Action::Shift, {"2"}}).right);
    // Steps 1 and 3 were right and step 2 wrong; the hints were taken on steps 1 and 3.
    EXPECT_EQ(practice.Score(), "Верно: 2 из 3 ответов. Подсказок: 2.");
    // Stepping back asks again, and the answers count again.
    practice.At(0);
    EXPECT_EQ(practice.Asked()->step, 1u);
    // Six more right answers on top of 2 out of 3 give the 8 out of 9 expected below.
    for (std::uint64_t step = 1; step <= board.size(); ++step) {
        const auto right = metod::RightAnswerAt(board, step);
        std::vector<std::string> numbers;
        for (const auto n : right.numbers)
            numbers.push_back(std::to_string(n));
        EXPECT_TRUE(practice.Check({right.action, numbers}).right);
    }
    // Past the last row there is no question: the hint is empty and an answer is refused, and
    // neither changes the score that follows.
    EXPECT_FALSE(practice.Asked());
    EXPECT_EQ(practice.Hint(), "");
    EXPECT_FALSE(practice.Check({Action::NotFound, {}}).accepted);
    EXPECT_EQ(practice.Score(), "Трасса пройдена. Верно: 8 из 9 ответов. Подсказок: 2.");
    // After "из" the noun is genitive: singular for 1, 21; plural otherwise.
    const Board one(Method::Kmp, "a", "a");
    Practice single(one);
    // The found row is still ahead after this comparison, so the score has no closing sentence.
    EXPECT_TRUE(single.Check({Action::Comparison, {"1", "1"}}).right);
    EXPECT_EQ(single.Score(), "Верно: 1 из 1 ответа. Подсказок: 0.");
}

// A hint may say where the next number comes from but must not give it away. The search for digits
// covers every step of both table-driven examples.
TEST(Practice, HintsNameTheRuleWithoutItsNumbers)
{
    const Board bm(Method::BoyerMoore, "xabab", "ab");
    EXPECT_EQ(metod::HintAt(bm, 2),
              "Сдвиг берётся из таблицы по символу строки под последним символом образца.");
    const Board kmp(Method::Kmp, "abcabd", "abd");
    EXPECT_EQ(metod::HintAt(kmp, 4), "После несовпадения j берётся из таблицы отказов.");
    for (const Board* board : {&bm, &kmp})
        for (std::uint64_t step = 1; step <= board->size(); ++step)
            EXPECT_EQ(metod::HintAt(*board, step).find_first_of("0123456789"), std::string::npos)
                << step;
}

// An action with fields is followed by a colon and each label with its number, and 0 is printed
// like any other number. An action without fields is its word alone.
TEST(Practice, RightAnswerTextSaysActionAndNumbers)
{
    const Board board(Method::Kmp, "abcabd", "abd");
    EXPECT_EQ(metod::RightAnswerText(board, 3),
              "сравнение: Позиция в строке 3, Позиция в подстроке 3");
    EXPECT_EQ(metod::RightAnswerText(board, 6), "сдвиг: j становится 0");
    EXPECT_EQ(metod::RightAnswerText(board, 7), "начало заново");
    EXPECT_EQ(metod::RightAnswerText(board, 11), "найдено: Начало образца 4");
}

// Every step of random small searches: the right answer, read off the row
// by its own rule, is right; each single-part change of it is wrong.
TEST(Practice, EveryStepOfRandomSearches)
{
    // The fixed seed repeats the same searches from run to run, so a failure can be reproduced.
    std::mt19937 random(35);
    for (int round = 0; round < 300; ++round) {
        // One to most letters out of a, b and c. So few letters make partial matches common, and
        // with them shifts and fall-backs.
        const auto text = [&](int most) {
            std::string s(std::uniform_int_distribution<int>(1, most)(random), 'a');
            for (char& c : s)
                c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 2)(random));
            return s;
        };
        // Relies on the three methods having the values 0, 1 and 2.
        const auto method = static_cast<Method>(round % 3);
        const Board board(method, text(14), text(4));
        Practice practice(board);
        // A search without rows skips this loop, and the check after it then expects no question
        // from the start.
        for (std::uint64_t step = 1; step <= board.size(); ++step) {
            const metod::TraceRow row = board.trace().Row(step);
            // Worked out from the row's fields without RightAnswerAt, so the two can disagree.
            // KMP's new j is the entry less the distance moved: the fall from 3 to 1 is 3 - 2. The
            // other actions leave the list empty.
            std::vector<std::uint64_t> numbers;
            if (row.action == Action::Comparison)
                numbers = {row.sourcePosition, row.patternPosition};
            else if (row.action == Action::Shift && method == Method::Kmp)
                numbers = {row.entry - row.moveBy};
            else if (row.action == Action::Shift || row.action == Action::Found)
                numbers = {row.start};
            const auto typed = [](const std::vector<std::uint64_t>& n) {
                std::vector<std::string> s;
                for (const auto v : n)
                    s.push_back(std::to_string(v));
                return s;
            };
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                auto changed = numbers;
                changed[i] += 1;
                // An accepted answer, right or wrong, moves on, so the practice is put back before
                // every attempt.
                practice.At(step - 1);
                EXPECT_FALSE(practice.Check({row.action, typed(changed)}).right);
                // At the least value, one less would be refused and prove nothing about judging;
                // for j = 0 it would also wrap round to 2^64 - 1.
                if (numbers[i] > metod::FieldsOf(method, row.action)[i].least) {
                    changed[i] = numbers[i] - 1;
                    practice.At(step - 1);
                    EXPECT_FALSE(practice.Check({row.action, typed(changed)}).right);
                }
            }
            for (const Action other : metod::ActionsOf(method)) {
                if (other == row.action)
                    continue;
                practice.At(step - 1);
                const std::vector<std::string> ones(metod::FieldsOf(method, other).size(), "1");
                EXPECT_FALSE(practice.Check({other, ones}).right);
            }
            // The right answer comes last, so the practice is left on this step and, after the
            // final one, at the end of the trace.
            practice.At(step - 1);
            const auto verdict = practice.Check({row.action, typed(numbers)});
            ASSERT_TRUE(verdict.right) << board.source() << " / " << board.pattern() << " #" << step
                                       << ": " << verdict.refusal;
            EXPECT_EQ(practice.step(), step);
        }
        EXPECT_FALSE(practice.Asked());
    }
}

// Each of the 999,001 full alignments makes 1,000 comparisons and a shift, so the rows are far too
// many to walk in a test. The questions must be reachable by step number alone.
TEST(LongPractice, AsksNearTheStartTheMiddleAndTheEnd)
{
    // The simple search's worst case at a million characters: 10^9 rows.
    const Board board(Method::Simple, std::string(1'000'000, 'a'), std::string(999, 'a') + "b");
    Practice practice(board);
    // The last step has to stay last in this list: answering it is what leaves nothing to ask in
    // the final check.
    for (const std::uint64_t step :
         {std::uint64_t{1}, std::uint64_t{2}, board.size() / 2, board.size() - 1, board.size()}) {
        practice.At(step - 1);
        ASSERT_EQ(practice.Asked()->step, step);
        const auto right = metod::RightAnswerAt(board, step);
        std::vector<std::string> numbers;
        for (const auto n : right.numbers)
            numbers.push_back(std::to_string(n));
        EXPECT_TRUE(practice.Check({right.action, numbers}).right) << step;
    }
    EXPECT_EQ(metod::RightAnswerText(board, board.size()), "не найдено");
    EXPECT_FALSE(practice.Asked());
}

// Checks 400 seeds for the length of both texts, their alphabet and repeatability, and then how
// often the pattern occurs over all of them.
TEST(NewTask, SmallTextsOverFewLettersFoundAboutHalfTheTime)
{
    int found = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        const metod::Task task = metod::NewTask(seed);
        std::u16string s16, p16;
        // Joins the low five bits of the first byte to the low six of the second: D1 8F gives 0x11
        // * 64 + 0x0F = 0x44F, which is «я». Sizes and searches are then in letters, not bytes.
        const auto decode = [](const std::string& utf8) {
            std::u16string out;
            for (std::size_t i = 0; i < utf8.size(); i += 2) // Cyrillic: two bytes each
                out += static_cast<char16_t>(((utf8[i] & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
            return out;
        };
        s16 = decode(task.source);
        p16 = decode(task.pattern);
        EXPECT_GE(s16.size(), 12u);
        EXPECT_LE(s16.size(), 30u);
        EXPECT_GE(p16.size(), 2u);
        EXPECT_LE(p16.size(), 6u);
        std::u16string letters;
        for (const char16_t c : s16 + p16) {
            // The letters from «а» to «я» are contiguous, U+0430 to U+044F; «ё» is U+0451 and
            // would fail here.
            EXPECT_TRUE(c >= u'а' && c <= u'я') << seed;
            if (letters.find(c) == std::u16string::npos)
                letters += c;
        }
        // Counted over the source and the pattern together, so the two share one small alphabet.
        EXPECT_LE(letters.size(), 4u) << seed;
        EXPECT_GE(letters.size(), 1u);
        found += s16.find(p16) != std::u16string::npos ? 1 : 0;
        EXPECT_EQ(metod::NewTask(seed).source, task.source);
    }
    // Both bounds are strict: between 161 and 239 of the 400 tasks must contain their pattern.
    EXPECT_GT(found, 400 * 40 / 100);
    EXPECT_LT(found, 400 * 60 / 100);
}

} // namespace
