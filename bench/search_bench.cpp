// Each counted method against the uncounted search a C++ programmer would
// reach for, on the same inputs, with the pattern's only occurrence at the end.
// Prints the usual Google Benchmark table, then the ratio method / peer.
#include "metod.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Input
{
    std::string name;
    std::string text;
    std::string pattern;
};

constexpr std::size_t kMiB = 1 << 20;

// Removes every occurrence of the pattern from `body` by changing the
// occurrence's last character, then appends the pattern: its only occurrence.
std::string WithPatternAtEnd(std::string body, const std::string& pattern, char replacement)
{
    for (std::size_t at = body.find(pattern); at != std::string::npos; at = body.find(pattern))
        body[at + pattern.size() - 1] = replacement;
    return body + pattern;
}

std::string EnglishLike(std::size_t size, std::mt19937& rng)
{
    static const std::vector<std::string> words = {
        "the",   "of",     "and",   "to",    "in",     "a",       "is",    "that",   "for",
        "it",    "as",     "was",   "with",  "be",     "by",      "on",    "not",    "he",
        "this",  "are",    "or",    "his",   "from",   "at",      "which", "but",    "have",
        "an",    "had",    "they",  "you",   "were",   "their",   "one",   "all",    "we",
        "can",   "her",    "has",   "there", "been",   "if",      "more",  "when",   "will",
        "would", "who",    "so",    "no",    "search", "string",  "text",  "method", "shift",
        "table", "letter", "count", "time",  "people", "through", "under", "between"};
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::string text;
    while (text.size() < size) {
        text += words[pick(rng)];
        text += ' ';
    }
    text.resize(size);
    return text;
}

std::string RandomAb(std::size_t size, std::mt19937& rng)
{
    std::bernoulli_distribution coin;
    std::string text(size, 'a');
    for (char& c : text)
        c = coin(rng) ? 'b' : 'a';
    return text;
}

std::vector<Input> MakeInputs()
{
    std::mt19937 rng(20261221);
    const std::string english = EnglishLike(kMiB, rng);
    const std::string ab = RandomAb(kMiB, rng);
    const std::string english8 = "wordplay";
    const std::string english32 = "shifted letters count the method";
    const std::string ab16 = "abbabaabbbababba";
    const std::string periodic = std::string(99, 'a') + "b";
    return {
        {"english, m=8", WithPatternAtEnd(english, english8, ' '), english8},
        {"english, m=32", WithPatternAtEnd(english, english32, ' '), english32},
        {"random ab, m=16", WithPatternAtEnd(ab, ab16, ab16.back() == 'a' ? 'b' : 'a'), ab16},
        {"a*200000 + a*99 b", std::string(200'000, 'a') + periodic, periodic},
    };
}

// Keeps the position line of a report; drops the rest.
struct PositionOnly : metod::ResultList
{
    std::string position;
    void Add(std::string_view line) override
    {
        if (line.rfind("Искомая", 0) == 0)
            position = line;
    }
};

// The uncounted peers. Each returns the 0-based start of the leftmost match.
std::size_t StdSearch(std::string_view text, std::string_view pattern)
{
    return std::search(text.begin(), text.end(),
                       std::default_searcher(pattern.begin(), pattern.end())) -
           text.begin();
}

std::size_t StdHorspool(std::string_view text, std::string_view pattern)
{
    return std::search(text.begin(), text.end(),
                       std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end())) -
           text.begin();
}

// Textbook Knuth-Morris-Pratt over 0-based prefix lengths, no counters.
std::size_t PlainKmp(std::string_view text, std::string_view pattern)
{
    const std::size_t m = pattern.size();
    std::vector<std::size_t> border(m + 1, 0);
    for (std::size_t q = 1, k = 0; q < m; ++q) {
        while (k > 0 && pattern[k] != pattern[q])
            k = border[k];
        if (pattern[k] == pattern[q])
            ++k;
        border[q + 1] = k;
    }
    for (std::size_t i = 0, q = 0; i < text.size(); ++i) {
        while (q > 0 && pattern[q] != text[i])
            q = border[q];
        if (pattern[q] == text[i])
            ++q;
        if (q == m)
            return i + 1 - m;
    }
    return text.size();
}

struct Pair
{
    const char* method;
    metod::SearchMethod counted;
    const char* peer;
    std::size_t (*uncounted)(std::string_view, std::string_view);
};

const Pair kPairs[] = {
    {"SimpleSearch", metod::SimpleSearch, "std::search", StdSearch},
    {"BoyerMooreSearch", metod::BoyerMooreSearch, "boyer_moore_horspool", StdHorspool},
    {"KmpSearch", metod::KmpSearch, "plain KMP", PlainKmp},
};

void PerByte(benchmark::State& state, std::size_t bytes)
{
    state.counters["time/byte"] = benchmark::Counter(static_cast<double>(bytes),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Records each run's time per iteration, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    std::map<std::string, double> seconds; // CPU time per iteration

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.benchmark_name()] =
                    run.cpu_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<Input> inputs = MakeInputs();
    for (const Input& input : inputs) {
        for (const Pair& pair : kPairs) {
            // Both sides must find the same, only, occurrence at the end.
            PositionOnly report;
            pair.counted(input.text, input.pattern, report);
            const std::size_t expected = input.text.size() - input.pattern.size();
            if (report.position !=
                    "Искомая подстрока начинается с " + std::to_string(expected + 1) + " символа" ||
                pair.uncounted(input.text, input.pattern) != expected)
                throw std::logic_error(input.name + ": " + pair.method + " disagrees");

            benchmark::RegisterBenchmark((input.name + "/" + pair.method).c_str(),
                                         [&input, &pair](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 PositionOnly lines;
                                                 pair.counted(input.text, input.pattern, lines);
                                                 benchmark::DoNotOptimize(lines.position);
                                             }
                                             PerByte(state, input.text.size());
                                         });
            benchmark::RegisterBenchmark(
                (input.name + "/" + pair.peer).c_str(), [&input, &pair](benchmark::State& state) {
                    for (auto _ : state)
                        benchmark::DoNotOptimize(pair.uncounted(input.text, input.pattern));
                    PerByte(state, input.text.size());
                });
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Times per byte of text, in nanoseconds, and the ratio method / peer.
    std::printf("\n| input | method | ns/byte | peer | ns/byte | ratio |\n"
                "|---|---|---|---|---|---|\n");
    for (const Input& input : inputs) {
        for (const Pair& pair : kPairs) {
            const auto counted = reporter.seconds.find(input.name + "/" + pair.method);
            const auto uncounted = reporter.seconds.find(input.name + "/" + pair.peer);
            if (counted == reporter.seconds.end() || uncounted == reporter.seconds.end())
                continue;
            const double bytes = static_cast<double>(input.text.size());
            std::printf("| %s | %s | %.3f | %s | %.3f | %.2f |\n", input.name.c_str(), pair.method,
                        counted->second * 1e9 / bytes, pair.peer, uncounted->second * 1e9 / bytes,
                        counted->second / uncounted->second);
        }
    }
}
