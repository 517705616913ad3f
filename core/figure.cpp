/*
 * Provides the numbers and words for a figure that draws a search's work as bars, one for a
 * stretch of text positions. FigureScale reads the profiles once, settles on a linear or
 * logarithmic scale, and then answers Height and Caption from that choice. The other functions
 * total a profile, find its busiest stretch or the one holding a position, and put stretches into
 * words.
 */
#include "figure.h"

#include "board.h"

#include <algorithm>
#include <cmath>

namespace metod {

std::vector<std::string> NumbersHeader()
{
    // Two bounds, then comparisons and shifts for each method in this order; the cells of a row
    // under this header have to follow it.
    std::vector<std::string> header = {"С", "По"};
    for (const Method method : {Method::Simple, Method::BoyerMoore, Method::Kmp}) {
        header.push_back(std::string(MethodName(method)) + ": сравнений");
        header.push_back(std::string(MethodName(method)) + ": сдвигов");
    }
    return header;
}

std::uint64_t StretchesFor(std::uint64_t width)
{
    // One stretch per unit of width, but at least one even for a width of 0.
    return std::clamp<std::uint64_t>(width, 1, kMostStretches);
}

FigureScale::FigureScale(std::span<const std::vector<Stretch>* const> profiles, double barHeight)
    : barHeight_(barHeight)
{
    // 0 means that no working stretch has been found yet. Stretches without comparisons are passed
    // over, since they have no bar that could be too low to see.
    std::uint64_t least = 0;
    for (const auto* profile : profiles)
        for (const Stretch& s : *profile) {
            most_ = std::max(most_, s.comparisons);
            if (s.comparisons > 0 && (least == 0 || s.comparisons < least))
                least = s.comparisons;
        }
    // Linear only if the lowest non-empty bar is at least 1 high. With a height of 40 and a most
    // of 100, a least of 5 gives 2.0 and stays linear, while 2 gives 0.8 and turns the scale
    // logarithmic. Testing for 0 first avoids dividing by it.
    linear_ =
        most_ == 0 || static_cast<double>(least) / static_cast<double>(most_) * barHeight_ >= 1.0;
}

double FigureScale::Height(std::uint64_t comparisons) const
{
    if (comparisons == 0 || most_ == 0)
        return 0;
    const double c = static_cast<double>(comparisons);
    const double m = static_cast<double>(most_);
    if (linear_)
        return c / m * barHeight_;
    // log1p keeps a single comparison above zero, where a plain logarithm would give 0. For 2 of
    // 100 at a height of 40 the bar is about 9.5 high.
    return std::max(1.0, std::log1p(c) / std::log1p(m) * barHeight_);
}

std::string FigureScale::Caption() const
{
    return linear_ ? "Высота столбика — число сравнений на отрезке; шкала линейная."
                   : "Высота столбика — число сравнений на отрезке; шкала логарифмическая.";
}

std::string StripLabel(Method method, const std::vector<Stretch>& profile)
{
    std::uint64_t comparisons = 0;
    std::uint64_t shifts = 0;
    for (const Stretch& s : profile) {
        comparisons += s.comparisons;
        shifts += s.shifts;
    }
    return std::string(MethodName(method)) + " — Сравнений : " + std::to_string(comparisons) +
           ", Сдвигов : " + std::to_string(shifts);
}

std::string StretchText(const Stretch& s)
{
    return "позиции " + std::to_string(s.first) + "–" + std::to_string(s.last) + ": сравнений " +
           std::to_string(s.comparisons) + ", сдвигов " + std::to_string(s.shifts);
}

std::size_t Busiest(const std::vector<Stretch>& profile)
{
    // profile.size() stands for "none", and callers must test for it before indexing. The loop
    // tests it first for the same reason. Only a strictly greater count replaces the best, so 3,
    // 7, 7 gives index 1.
    std::size_t best = profile.size();
    for (std::size_t i = 0; i < profile.size(); ++i)
        if (best == profile.size() || profile[i].comparisons > profile[best].comparisons)
            best = i;
    return best;
}

std::string BusiestText(Method method, const std::vector<Stretch>& profile)
{
    const std::size_t best = Busiest(profile);
    if (best == profile.size())
        return std::string(MethodName(method)) + ": шагов нет.";
    return std::string(MethodName(method)) + ": больше всего работы на отрезке " +
           StretchText(profile[best]) + ".";
}

std::size_t StretchAt(const std::vector<Stretch>& profile, std::uint64_t position)
{
    if (profile.empty() || position == 0)
        return 0;
    // Takes the first stretch's length for all, so only the last may differ. With 1-10, 11-20 and
    // 21-25, position 20 gives index 1, and position 40 is held to the last index, 2.
    const std::uint64_t length = profile[0].last - profile[0].first + 1;
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(profile.size() - 1, (position - 1) / length));
}

std::string StretchValue(const std::vector<Stretch>& profile, std::size_t index, bool here)
{
    // Also catches the 0 that StretchAt returns for an empty profile, where it is no valid index.
    if (index >= profile.size())
        return "Нет отрезков";
    return "Отрезок " + std::to_string(index + 1) + " из " + std::to_string(profile.size()) + ", " +
           StretchText(profile[index]) + (here ? "; здесь текущий шаг" : "");
}

} // namespace metod
