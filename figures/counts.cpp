/*
 * Runs a search that writes its report into a line collector, which picks two numbers out by label
 * for the ratio.
 */
#include "counts.h"

#include <limits>
#include <string_view>

namespace figures {

namespace {

// The numbers of a report: each after its line's label.
struct ReportNumbers : metod::ResultList
{
    double comparisons = 0;
    double position = 0;

    void Add(std::string_view line) override
    {
        Take(line, "Сравнений : ", comparisons);
        Take(line, "Искомая подстрока начинается с ", position);
    }
    static void Take(std::string_view line, std::string_view label, double& number)
    {
        // substr clamps, so a line shorter than the label just fails to match.
        if (line.substr(0, label.size()) == label)
            number = std::stod(std::string(line.substr(label.size())));
    }
};

} // namespace

double ComparisonsPerCharacter(metod::SearchMethod method, const std::string& text,
                               const std::string& pattern)
{
    ReportNumbers report;
    metod::RunSearch(method, text, pattern, report);
    // Positions are 1-based, so 0 means no position line arrived.
    if (report.position == 0)
        return std::numeric_limits<double>::quiet_NaN();
    // Position 5 with 3 pattern characters: 5 + 3 - 1 = 7 scanned, so 14 comparisons give 2.0.
    return report.comparisons / (report.position + static_cast<double>(pattern.size()) - 1);
}

} // namespace figures
