/*
 * Turns the trace of a search into a quiz: the learner predicts the next row, and that row
 * supplies the right answer. FieldsOf is the shared contract, since it decides which numbers are
 * asked, how Check parses them and in what order RightAnswerAt lists the expected ones, so both
 * lists compare directly. Practice holds the step shown and the counters; Asked, Hint and Check
 * work on the step after it, and an accepted answer moves it on. NewTask stands apart and draws a
 * pair of texts to search from a seed.
 */
#include "practice.h"

#include "cp1251.h"

#include <random>

namespace metod {
namespace {

constexpr std::string_view kSourcePosition = "Позиция в строке";
constexpr std::string_view kPatternPosition = "Позиция в подстроке";
constexpr std::string_view kStart = "Начало образца";
constexpr std::string_view kJBecomes = "j становится";

std::string QuotedShown(char16_t c)
{
    return "«" + cp1251::Utf8(Shown(c)) + "»";
}

} // namespace

std::string_view ActionWord(Action action)
{
    // There is no default label, so a compiler can warn when a new Action has no word here;
    // NotFound breaks to the final return, which gives every path a value.
    switch (action) {
    case Action::Comparison:
        return "сравнение";
    case Action::Shift:
        return "сдвиг";
    case Action::Restart:
        return "начало заново";
    case Action::PatternEnd:
        return "конец образца";
    case Action::Found:
        return "найдено";
    case Action::NotFound:
        break;
    }
    return "не найдено";
}

std::vector<Action> ActionsOf(Method method)
{
    std::vector<Action> actions = {Action::Comparison, Action::Shift};
    if (method == Method::BoyerMoore)
        actions.push_back(Action::PatternEnd);
    if (method == Method::Kmp)
        actions.push_back(Action::Restart);
    actions.push_back(Action::Found);
    actions.push_back(Action::NotFound);
    return actions;
}

std::vector<NumberField> FieldsOf(Method method, Action action)
{
    // The order within each list matters: RightAnswerAt, RightAnswerText and Check pair numbers
    // with fields by index alone.
    switch (action) {
    case Action::Comparison:
        return {{Number::SourcePosition, kSourcePosition, 1},
                {Number::PatternPosition, kPatternPosition, 1}};
    case Action::Shift:
        // KMP's least value is 0 because a mismatch on the first pattern character drops j from 1
        // to 0.
        if (method == Method::Kmp)
            return {{Number::JBecomes, kJBecomes, 0}};
        return {{Number::Start, kStart, 1}};
    case Action::Found:
        return {{Number::Start, kStart, 1}};
    case Action::Restart:
    case Action::PatternEnd:
    case Action::NotFound:
        break;
    }
    return {};
}

TypedNumber NumberTyped(std::string_view typed, std::string_view label, std::uint64_t least)
{
    // Only spaces are trimmed, and inner ones remain: " 12 " reads as 12, while "1 2", "+5" and a
    // tab fail the digit test below. For blank text both searches return npos, hence the explicit
    // empty view.
    const auto first = typed.find_first_not_of(' ');
    const auto last = typed.find_last_not_of(' ');
    const std::string_view digits = first == std::string_view::npos
                                        ? std::string_view()
                                        : typed.substr(first, last - first + 1);
    TypedNumber number;
    const std::string rule = "целое число от " + std::to_string(least) + ".";
    if (digits.empty()) {
        number.refusal = "Введите «" + std::string(label) + "»: " + rule;
        return number;
    }
    constexpr std::uint64_t kMost = ~std::uint64_t{0};
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            number.refusal = "«" + std::string(label) + "»: введите " + rule;
            return number;
        }
        // The test is rearranged so that it cannot overflow itself. With 1844674407370955161 read
        // so far, a next digit 5 gives the limit (kMost - 5) / 10 = 1844674407370955161 and still
        // fits as exactly 2^64 - 1; a 6 lowers the limit by one and saturates.
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Past 2^64 - 1 it saturates, and so stays past every position.
        number.value = number.value > (kMost - digit) / 10 ? kMost : number.value * 10 + digit;
    }
    // The value stays set beside the refusal, so callers must look at the refusal first.
    if (number.value < least)
        number.refusal = "«" + std::string(label) + "»: введите " + rule;
    return number;
}

RightAnswer RightAnswerAt(const Board& board, std::uint64_t step)
{
    const TraceRow row = board.trace().Row(step);
    RightAnswer answer{row.action, {}};
    for (const NumberField& field : FieldsOf(board.method(), row.action)) {
        // Each Number needs a case here: a field without one would leave fewer numbers than
        // fields, and RightAnswerText indexes the numbers by field.
        switch (field.number) {
        case Number::SourcePosition:
            answer.numbers.push_back(row.sourcePosition);
            break;
        case Number::PatternPosition:
            answer.numbers.push_back(row.patternPosition);
            break;
        case Number::Start:
            answer.numbers.push_back(row.start);
            break;
        // For example, a fall-back from j = 4 that moves the start by 2 gives 4 - 2 = 2, and one
        // from j = 1 that moves it by 1 gives 0.
        case Number::JBecomes:
            // KMP's fall-back: j, at pattern position `entry`, becomes its
            // failure entry, and the start moves by the difference.
            answer.numbers.push_back(row.entry - row.moveBy);
            break;
        }
    }
    return answer;
}

std::string RightAnswerText(const Board& board, std::uint64_t step)
{
    const RightAnswer answer = RightAnswerAt(board, step);
    const std::vector<NumberField> fields = FieldsOf(board.method(), answer.action);
    std::string said(ActionWord(answer.action));
    for (std::size_t i = 0; i < fields.size(); ++i)
        said += (i == 0 ? ": " : ", ") + std::string(fields[i].label) + " " +
                std::to_string(answer.numbers[i]);
    return said;
}

std::string HintAt(const Board& board, std::uint64_t step)
{
    const TraceRow row = board.trace().Row(step);
    // Simple search and Boyer-Moore return from their inner switches, whose default covers
    // NotFound; KMP breaks out to the second switch below.
    switch (board.method()) {
    case Method::Simple:
        switch (row.action) {
        case Action::Comparison:
            return "Образец сравнивается со строкой слева направо, символ за символом, пока "
                   "символы равны.";
        case Action::Shift:
            return "После несовпадения образец сдвигается на одну позицию вправо, и сравнение "
                   "начинается с его первого символа.";
        case Action::Found:
            return "Когда совпали все символы образца, поиск кончается: ответ — начало образца.";
        default:
            return "Когда образцу больше негде встать в строке, поиск кончается.";
        }
    case Method::BoyerMoore:
        switch (row.action) {
        case Action::Comparison:
            return "Образец сравнивается справа налево, от последнего символа к первому, пока "
                   "символы равны.";
        case Action::Shift:
            return "Сдвиг берётся из таблицы по символу строки под последним символом образца.";
        case Action::PatternEnd:
            return "Когда совпали все символы образца, внутренний цикл кончается, и эта "
                   "проверка считается ещё одним сравнением.";
        case Action::Found:
            return "После сдвига за совпавшим образцом поиск кончается: ответ — где образец "
                   "совпал.";
        default:
            return "Когда последний символ образца уходит за конец строки, поиск кончается.";
        }
    case Method::Kmp:
        break;
    }
    switch (row.action) {
    case Action::Comparison:
        return "Символ строки сравнивается с символом образца № j; строка читается только "
               "вперёд.";
    case Action::Shift:
        return "После несовпадения j берётся из таблицы отказов.";
    case Action::Restart:
        return "Когда j дошло до нуля, сравнение начинается заново с первого символа образца и "
               "следующего символа строки.";
    case Action::Found:
        return "Когда совпал последний символ образца, поиск кончается: ответ — позиция его "
               "начала.";
    default:
        return "Когда строка кончилась, а образец не совпал, поиск кончается.";
    }
}

Task NewTask(std::uint64_t seed)
{
    // The generator is local and seeded only here, so the task depends on the order of the draws:
    // adding or moving a call to between changes what the later ones produce.
    std::mt19937_64 random(seed);
    const auto between = [&random](std::uint64_t least, std::uint64_t most) {
        return std::uniform_int_distribution<std::uint64_t>(least, most)(random);
    };
    static constexpr char16_t kLetters[] = u"абвгдеклмнопрст";
    // The array ends with a null character, which the - 1 keeps out of the draw.
    constexpr std::uint64_t kLetterCount = std::size(kLetters) - 1;
    std::u16string letters;
    const std::uint64_t alphabet = between(2, 4);
    // A repeated letter is drawn again, so the alphabet has exactly the chosen number of distinct
    // letters; at most 4 of the 15 are needed, so the loop can finish.
    while (letters.size() < alphabet) {
        const char16_t c = kLetters[between(0, kLetterCount - 1)];
        if (letters.find(c) == std::u16string::npos)
            letters += c;
    }
    const auto text = [&](std::uint64_t length) {
        std::u16string s;
        for (std::uint64_t i = 0; i < length; ++i)
            s += letters[between(0, letters.size() - 1)];
        return s;
    };
    std::u16string source = text(between(12, 30));
    std::u16string pattern;
    // Half the tasks take the pattern from the source, so that it is found;
    // the others draw patterns until one is not in it. One of 6 letters
    // always is: the source has at most 25 places for it, and even 2 letters
    // make 64 such patterns.
    if (between(0, 1) == 0) {
        // Both bounds are inclusive: with 12 characters and length 6 the start runs from 0 to 6,
        // and a start at 6 takes the last six characters.
        const std::uint64_t length = between(2, 6);
        pattern = source.substr(between(0, source.size() - length), length);
    } else {
        // The emptiness test forces the first draw. The first 20 draws vary in length; fixing 6
        // afterwards matters because short patterns can all occur in the source, as the 4 possible
        // pairs over 2 letters may.
        for (int tries = 0; pattern.empty() || source.find(pattern) != std::u16string::npos;
             ++tries)
            pattern = text(tries < 20 ? between(2, 6) : 6);
    }
    const auto utf8 = [](const std::u16string& s) {
        std::string out;
        for (const char16_t c : s)
            out += cp1251::Utf8(c);
        return out;
    };
    return {utf8(source), utf8(pattern)};
}

// Only the address is kept, so the board must outlive this object.
Practice::Practice(const Board& board) : board_(&board) {}

void Practice::At(std::uint64_t step)
{
    // Clamping keeps step_ within the trace, so below its end step_ + 1 is a valid row number. The
    // score is left alone: going back reopens an earlier question, and a new answer to it counts
    // again.
    step_ = std::min(step, board_->size());
}

std::optional<Question> Practice::Asked() const
{
    if (step_ >= board_->size())
        return std::nullopt;
    const std::uint64_t next = step_ + 1;
    return Question{next, "Что будет на шаге " + std::to_string(next) + "?",
                    ActionsOf(board_->method())};
}

std::string Practice::Hint()
{
    if (step_ >= board_->size())
        return {};
    // hintedStep_ starts at 0, which step_ + 1 can't equal, so the first hint counts. Only the
    // latest hinted step is remembered: hints for steps 3, 4 and then 3 again count as three.
    if (hintedStep_ != step_ + 1) {
        hintedStep_ = step_ + 1;
        ++hints_;
    }
    return HintAt(*board_, step_ + 1);
}

Verdict Practice::Check(const Answer& answer)
{
    Verdict verdict;
    // Every refusal returns before the counters or step_ change, so the same question stays open.
    if (step_ >= board_->size()) {
        verdict.refusal = "Трасса пройдена: вопросов больше нет.";
        return verdict;
    }
    const std::uint64_t next = step_ + 1;
    if (!answer.action) {
        verdict.refusal = "Выберите, что будет на шаге " + std::to_string(next) + ".";
        return verdict;
    }
    // The fields are those of the chosen action, not the right one, so a wrong choice must also
    // have its own numbers filled in before it is judged.
    const std::vector<NumberField> fields = FieldsOf(board_->method(), *answer.action);
    std::vector<std::uint64_t> given;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A missing text is passed as an empty one and refused like a blank field; texts beyond
        // the fields are ignored.
        const TypedNumber typed =
            NumberTyped(i < answer.numbers.size() ? answer.numbers[i] : std::string_view(),
                        fields[i].label, fields[i].least);
        if (!typed.refusal.empty()) {
            verdict.refusal = typed.refusal;
            verdict.field = static_cast<int>(i);
            return verdict;
        }
        given.push_back(typed.value);
    }
    const RightAnswer right = RightAnswerAt(*board_, next);
    verdict.accepted = true;
    // The action must match as well as the numbers, since different actions can ask for equal
    // lists: Found and a Boyer-Moore shift both ask for one start.
    verdict.right = right.action == *answer.action && right.numbers == given;
    const TraceRow row = board_->trace().Row(next);
    verdict.said = (verdict.right ? "Верно. " : "Неверно. ") + board_->Sentence(row);
    if (!verdict.right && row.action == Action::Shift) {
        // The meaning of entry depends on the method. Here it is a 1-based text position, so entry
        // 5 reads source()[4]; for KMP it is j itself. Simple search has no table and adds
        // nothing. The cast keeps codes above 127 from becoming negative where char is signed.
        if (board_->method() == Method::BoyerMoore)
            verdict.said += " По таблице сдвигов " +
                            QuotedShown(cp1251::CharOf(
                                static_cast<unsigned char>(board_->source()[row.entry - 1]))) +
                            " → " + std::to_string(row.moveBy) + ".";
        else if (board_->method() == Method::Kmp)
            verdict.said += " По таблице отказов j = " + std::to_string(row.entry) + " → " +
                            std::to_string(row.entry - row.moveBy) + ".";
    }
    // Wrong answers count and advance too, so right_ never exceeds answered_. The step moves last,
    // after the verdict has been built from row next.
    ++answered_;
    if (verdict.right)
        ++right_;
    step_ = next;
    return verdict;
}

std::string Practice::Score() const
{
    // After "из" the noun is genitive: "из 1 ответа", "из 2 ответов".
    std::string said = "Верно: " + std::to_string(right_) + " из " + std::to_string(answered_) +
                       " " + std::string(Plural(answered_, "ответа", "ответов", "ответов")) +
                       ". Подсказок: " + std::to_string(hints_) + ".";
    // The closing words depend on the current step alone, so they vanish again if At moves back
    // from the end.
    if (step_ >= board_->size())
        said = "Трасса пройдена. " + said;
    return said;
}

} // namespace metod
