// What every drawing of "Где идёт работа" says and scales, computed once: the
// number of stretches for a strip's width, one vertical scale for the three
// strips, each strip's label, a stretch's words, and the busiest stretch. The
// page and both windows only draw it.
#pragma once

#include "profile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace metod {

// The figure's caption.
inline constexpr std::string_view kFigureTitle = "Где идёт работа";

// The line under the strips that says how they are used, the title of the
// part that holds the numbers, and its table's caption.
inline constexpr std::string_view kFigureHint =
    "Полоса — весь текст; щелчок или Enter на полосе — к первому шагу, где начало образца "
    "дошло до этого места. ← и → выбирают отрезок.";
inline constexpr std::string_view kNumbersTitle = "Числа по отрезкам";
inline constexpr std::string_view kNumbersCaption = "Сравнения и сдвиги по отрезкам текста";

// The numbers table's header: "С", "По", then each method's comparisons and
// shifts, in the buttons' order ("Бауэр-Мур: сравнений", ...).
std::vector<std::string> NumbersHeader();

// A strip never has more stretches than this, however wide it is drawn.
inline constexpr std::uint64_t kMostStretches = 600;

// The stretches asked of the profile for a strip `width` device-independent
// pixels wide: one a pixel, at least 1, at most kMostStretches. (Profile cuts
// them down to the text's length.)
std::uint64_t StretchesFor(std::uint64_t width);

// One vertical scale for all the strips: linear where every stretch with
// comparisons is then at least a pixel high on a bar `barHeight` pixels
// tall, logarithmic otherwise.
class FigureScale
{
  public:
    FigureScale(std::span<const std::vector<Stretch>* const> profiles, double barHeight);

    bool linear() const { return linear_; }
    std::uint64_t most() const { return most_; }
    // The bar's height for `comparisons`, in the pixels of `barHeight`: 0 for
    // none, at least 1 for any.
    double Height(std::uint64_t comparisons) const;
    // The figure's line that says which scale is drawn.
    std::string Caption() const;

  private:
    double barHeight_;
    std::uint64_t most_ = 0;
    bool linear_ = true;
};

// The strip's label: the method's name and its totals in the report's words,
// "Бауэр-Мур — Сравнений : 22, Сдвигов : 11".
std::string StripLabel(Method method, const std::vector<Stretch>& profile);

// "позиции 1–40: сравнений 12, сдвигов 3".
std::string StretchText(const Stretch& stretch);

// The index of the stretch with the most comparisons (the first such), or
// profile.size() where there is none.
std::size_t Busiest(const std::vector<Stretch>& profile);

// "Бауэр-Мур: больше всего работы на отрезке позиции 1–40: сравнений 12,
// сдвигов 3." (or "Бауэр-Мур: шагов нет." for an empty profile).
std::string BusiestText(Method method, const std::vector<Stretch>& profile);

// The index of the stretch that holds text position `position` (a start past
// the text's end is in the last one); 0 for position 0 or an empty profile.
std::size_t StretchAt(const std::vector<Stretch>& profile, std::uint64_t position);

// A strip's value, as a slider says it: "Отрезок 3 из 40, позиции 81–120:
// сравнений 12, сдвигов 3", with "; здесь текущий шаг" where `here`.
std::string StretchValue(const std::vector<Stretch>& profile, std::size_t index, bool here);

} // namespace metod
