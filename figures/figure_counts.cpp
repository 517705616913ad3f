// Prints the teaching figure's data, as gnuplot reads it: two blocks, each a
// row per pattern length m = 2..64 of the three methods' comparisons per
// character scanned (simple, Boyer-Moore, Knuth-Morris-Pratt).
//   block 0: 1 MiB of Russian prose; for each m the mean over 20 patterns
//            taken from the text after that MiB, each appended to it, so that
//            every search finds something (where a pattern first occurs
//            inside the MiB, the search stops there);
//   block 1: the periodic worst case, a^100000 b against a^(m-1) b.
#include "counts.h"
#include "russian_text.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMiB = 1 << 20;
constexpr std::size_t kPatternsPerLength = 20;

struct Search
{
    std::string text;
    std::string pattern;
};

// The three methods' mean comparisons per character over the searches.
void PrintRow(std::size_t m, const std::vector<Search>& searches)
{
    std::printf("%zu", m);
    for (metod::SearchMethod method :
         {metod::SimpleSearch, metod::BoyerMooreSearch, metod::KmpSearch}) {
        double sum = 0;
        for (const Search& search : searches)
            sum += figures::ComparisonsPerCharacter(method, search.text, search.pattern);
        std::printf(" %.4f", sum / static_cast<double>(searches.size()));
    }
    std::printf("\n");
}

} // namespace

int main()
{
    const std::string text = russian::LoadText();
    if (text.size() < kMiB + kMiB / 4) {
        std::fprintf(stderr, "figure_counts: needs fortunes-ru (%s)\n", russian::kFolder);
        return 1;
    }
    const std::string body = text.substr(0, kMiB);
    const std::string heldOut = text.substr(kMiB);

    std::printf("# m simple boyer-moore kmp: Russian prose, 1 MiB\n");
    for (std::size_t m = 2; m <= 64; ++m) {
        // Patterns at even steps through the held-out text, each starting a
        // word and within one line.
        std::vector<Search> searches;
        const std::size_t step = heldOut.size() / kPatternsPerLength;
        for (std::size_t k = 0; k < kPatternsPerLength; ++k) {
            std::string pattern =
                russian::PatternFrom(heldOut, k * step, m, [](const std::string&) { return true; });
            if (!pattern.empty())
                searches.push_back({body + pattern, std::move(pattern)});
        }
        PrintRow(m, searches);
    }

    std::printf("\n\n# m simple boyer-moore kmp: a^100000 b against a^(m-1) b\n");
    for (std::size_t m = 2; m <= 64; ++m)
        PrintRow(m, {{std::string(100'000, 'a') + "b", std::string(m - 1, 'a') + "b"}});
    return 0;
}
