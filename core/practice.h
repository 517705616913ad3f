// "Проверь себя": a question about the step after the one shown, and the
// check of the learner's answer, computed once for every view. A question
// asks what the next row of the trace does (its action) and, where the
// action has any, its numbers; the check takes the texts the learner typed.
#pragma once

#include "board.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace metod {

// The action as the trace's second column says it: "сравнение", "сдвиг", ...
std::string_view ActionWord(Action action);

// The actions a method's loop can take, in the order they are offered: the
// simple search сравнение, сдвиг, найдено, не найдено; Boyer-Moore those and
// конец образца; KMP those and начало заново.
std::vector<Action> ActionsOf(Method method);

// A number that an answer gives, with its label and its least value: a
// position counts from 1, the j that KMP falls back to from 0.
enum class Number { SourcePosition, PatternPosition, Start, JBecomes };
struct NumberField
{
    Number number;
    std::string_view label; // "Позиция в строке", "Начало образца", "j становится", ...
    std::uint64_t least = 1;
};

// The numbers an action asks for in the method's trace: сравнение the two
// positions compared; сдвиг the pattern's start after it (KMP: the j it
// becomes); найдено the position found; the others none.
std::vector<NumberField> FieldsOf(Method method, Action action);

// What the learner answers: the action chosen (none yet) and the text typed
// into each of its number fields, in FieldsOf's order.
struct Answer
{
    std::optional<Action> action;
    std::vector<std::string> numbers;
};

// The question about step `step` (k + 1 where step k is shown).
struct Question
{
    std::uint64_t step = 0;
    std::string prompt; // "Что будет на шаге 5?"
    std::vector<Action> actions;
};

// A checked answer. A refused one (no action chosen, a field that holds no
// whole number from its least value up) is not counted and leaves the
// question open; `refusal` says why and `field` names the field at fault
// (-1 for the action).
struct Verdict
{
    bool accepted = false;
    std::string refusal;
    int field = -1;
    bool right = false;
    // "Верно. <the step's sentence>" or "Неверно. <the sentence>" with, for a
    // shift or a fall-back, the table entry that gave it.
    std::string said;
};

// The text typed into a number field, held to its rule: a whole decimal
// number from `least` up (spaces around it aside), saturated past 2^64 - 1.
// Empty `refusal` where it is one.
struct TypedNumber
{
    std::uint64_t value = 0;
    std::string refusal;
};
TypedNumber NumberTyped(std::string_view typed, std::string_view label, std::uint64_t least);

// The right answer to the question about `step` of the board's trace: its
// action and its numbers, in FieldsOf's order.
struct RightAnswer
{
    Action action = Action::NotFound;
    std::vector<std::uint64_t> numbers;
};
RightAnswer RightAnswerAt(const Board& board, std::uint64_t step);

// "сдвиг: Начало образца 4", "сравнение: Позиция в строке 3, Позиция в
// подстроке 1", "не найдено".
std::string RightAnswerText(const Board& board, std::uint64_t step);

// The rule that decides step `step`, without its numbers.
std::string HintAt(const Board& board, std::uint64_t step);

// "Новая задача": a fresh exercise for a learner practising alone. A source
// of 12-30 characters and a pattern of 2-6, both over the same 2-4 Russian
// letters, drawn so that the pattern is found in about half of the tasks.
// The same seed gives the same task. The texts are UTF-8.
struct Task
{
    std::string source;
    std::string pattern;
};
Task NewTask(std::uint64_t seed);

// One learner's practice on one trace: the step shown, the question about
// the next, and the score. A new search or another method's trace makes a
// new one, and so starts the score anew.
class Practice
{
  public:
    explicit Practice(const Board& board);

    // The step shown (0 before the first): the question is about the next.
    void At(std::uint64_t step);
    std::uint64_t step() const { return step_; }
    // The question, or none at the trace's end.
    std::optional<Question> Asked() const;
    // The hint for the open question (a hint taken twice for one question
    // counts once); empty at the end.
    std::string Hint();
    // Checks the answer. An accepted one is counted and moves the step shown
    // on to the step asked about.
    Verdict Check(const Answer& answer);

    std::uint64_t right() const { return right_; }
    std::uint64_t answered() const { return answered_; }
    std::uint64_t hints() const { return hints_; }
    // "Верно: 3 из 5 ответов. Подсказок: 1." and, at the end, "Трасса пройдена. "
    // before it.
    std::string Score() const;

  private:
    const Board* board_;
    std::uint64_t step_ = 0;
    std::uint64_t right_ = 0;
    std::uint64_t answered_ = 0;
    std::uint64_t hints_ = 0;
    std::uint64_t hintedStep_ = 0;
};

} // namespace metod
