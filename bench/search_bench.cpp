// Four tables. First, each counted method against the uncounted search a C++
// programmer would reach for, on the same inputs, with the pattern's only
// occurrence at the end: the ratio method / peer. Second, the periodic worst
// cases, where the textbook loops are quadratic: each method's time against
// one pass of the plain Knuth-Morris-Pratt over the same text. Third, the
// traces at n = 1,000,000: opening one against the counted search of the same
// input, going to a row anywhere in it, and the bytes it holds. Fourth, the
// building of KMP's table for patterns of 1,000,000 characters: building its
// trace, a row anywhere in it, and the bytes it holds beyond the table. Rows
// whose speed no test can see are guarded: past its bound one fails the run
// (exit status 1), as do the table's bytes past theirs. `search_bench
// --guards` runs those rows alone, in seconds.
#include "metod.h"
#include "russian_text.h"
#include "tablebuild.h"
#include "trace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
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
    const std::string ab16runs = "abbabbbaabababbb";
    const std::string periodic = std::string(99, 'a') + "b";
    return {
        {"english, m=8", WithPatternAtEnd(english, english8, ' '), english8},
        {"english, m=32", WithPatternAtEnd(english, english32, ' '), english32},
        {"random ab, m=16", WithPatternAtEnd(ab, ab16, ab16.back() == 'a' ? 'b' : 'a'), ab16},
        {"random ab, m=16 (b runs)", WithPatternAtEnd(ab, ab16runs, 'a'), ab16runs},
        {"a*200000 + a*99 b", std::string(200'000, 'a') + periodic, periodic},
    };
}

// 1 MiB of Russian prose and two patterns from the text after it, each
// appended as its only occurrence; none where fortunes-ru is not installed.
std::vector<Input> MakeRussianInputs()
{
    const std::string text = russian::LoadText();
    if (text.size() < kMiB + kMiB / 4) {
        std::printf("No Russian rows: fortunes-ru is not installed (%s is missing).\n",
                    russian::kFolder);
        return {};
    }
    const std::string body = text.substr(0, kMiB);
    std::vector<Input> inputs;
    for (std::size_t m : {8, 32}) {
        const std::string pattern = russian::PatternAbsentFrom(body, text, kMiB + 1000 * m, m);
        if (!pattern.empty())
            inputs.push_back({"russian, m=" + std::to_string(m), body + pattern, pattern});
    }
    return inputs;
}

// A periodic worst case: `methods` run on the text; `found` is the expected
// 0-based position of the match, or npos.
struct WorstInput
{
    std::string name;
    std::size_t m;
    std::string text;
    std::string pattern;
    std::size_t found;
    std::vector<std::size_t> methods; // indices into kPairs
};

std::vector<WorstInput> MakeWorstInputs()
{
    constexpr std::size_t million = 1'000'000;
    constexpr std::size_t npos = std::string::npos;
    std::vector<WorstInput> inputs;
    auto add = [&](std::size_t n, std::size_t m) {
        const std::string a(n, 'a');
        const std::string tailB = std::string(m - 1, 'a') + "b"; // a^(m-1) b
        const std::string headB = "b" + std::string(m - 1, 'a'); // b a^(m-1)
        const std::string size = "n=" + std::to_string(n) + ", m=" + std::to_string(m);
        inputs.push_back(
            {"found a^n b / a^(m-1) b, " + size, m, a + "b", tailB, n + 1 - m, {0, 2}});
        inputs.push_back({"found a^(n-m) b a^(m-1) / b a^(m-1), " + size,
                          m,
                          a.substr(m) + headB,
                          headB,
                          n - m,
                          {1}});
        inputs.push_back({"absent a^n / a^(m-1) b, " + size, m, a, tailB, npos, {0, 1, 2}});
        inputs.push_back({"absent a^n / b a^(m-1), " + size, m, a, headB, npos, {0, 1, 2}});
    };
    for (std::size_t m : {1'000, 10'000, 100'000, 500'000})
        add(million, m);
    add(2 * million, 10'000); // against n = 1,000,000: how the time grows with the text
    return inputs;
}

// The traces' inputs: Russian prose of 1,000,000 characters with the
// pattern at its end (none without fortunes-ru), and the worst cases at
// n = 1,000,000 with m = 1,000 and m = 500,000, whose traces have up to
// 2.5 * 10^11 rows.
struct TraceInput
{
    std::string name;
    std::size_t method; // index into kPairs and metod::Method
    const std::string* text;
    const std::string* pattern;
};

std::vector<TraceInput> MakeTraceInputs(const std::vector<Input>& russian,
                                        const std::vector<WorstInput>& worst)
{
    std::vector<TraceInput> inputs;
    for (const Input& input : russian)
        for (std::size_t method = 0; method < 3; ++method)
            inputs.push_back({input.name, method, &input.text, &input.pattern});
    for (const WorstInput& input : worst)
        if (input.text.size() <= 1'000'001 && (input.m == 1'000 || input.m == 500'000))
            for (std::size_t method : input.methods)
                inputs.push_back({input.name, method, &input.text, &input.pattern});
    return inputs;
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

std::string PositionLine(std::size_t at)
{
    return "Искомая подстрока начинается с " + std::to_string(at + 1) + " символа";
}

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

// The loop of a counted method's benchmark: each search writes a report.
void TimeCounted(benchmark::State& state, metod::SearchMethod method, const std::string& text,
                 const std::string& pattern)
{
    for (auto _ : state) {
        PositionOnly lines;
        method(text, pattern, lines);
        benchmark::DoNotOptimize(lines.position);
    }
}

void PerByte(benchmark::State& state, std::size_t bytes)
{
    state.counters["time/byte"] = benchmark::Counter(static_cast<double>(bytes),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Registers a benchmark of at least 0.1 s a repetition that also reports the
// least time of its repetitions: on a shared machine noise only ever adds
// time, so the least is the steadiest figure to compare. (The minimum time is
// set here, not by flag: Google Benchmark 1.7 wants "0.1", 1.9 "0.1s".)
template <typename Function> void Register(const std::string& name, Function function)
{
    benchmark::RegisterBenchmark(name.c_str(), function)
        ->MinTime(0.1)
        ->ComputeStatistics("min", [](const std::vector<double>& times) {
            return *std::min_element(times.begin(), times.end());
        });
}

// Records the least CPU time of each benchmark's repetitions, to print the
// ratios at the end, and shows only that.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    std::map<std::string, double> seconds; // per iteration

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> least;
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min")
                continue;
            seconds[run.run_name.function_name] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            least.push_back(run);
        }
        ConsoleReporter::ReportRuns(least);
    }
};

// A row whose least time fails the run past `bound` seconds: one whose speed
// rests on a structure that no test can see, only its time.
struct Guard
{
    std::string name; // the benchmark's name
    const char* what;
    double bound;
};

// The benchmark filter that selects the guarded rows alone: their names, with
// the characters a regular expression gives a meaning escaped, each followed
// by the end or by the arguments Google Benchmark appends ("/min_time:...").
std::string GuardFilter(const std::vector<Guard>& guarded)
{
    std::string filter = "--benchmark_filter=^(";
    for (const Guard& guard : guarded) {
        if (&guard != &guarded.front())
            filter += '|';
        for (const char c : guard.name) {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
                filter += '\\';
            filter += c;
        }
    }
    return filter + ")(/|$)";
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Input> inputs = MakeInputs();
    for (Input& input : MakeRussianInputs())
        inputs.push_back(std::move(input));
    for (const Input& input : inputs) {
        for (const Pair& pair : kPairs) {
            // Both sides must find the same, only, occurrence at the end.
            PositionOnly report;
            pair.counted(input.text, input.pattern, report);
            const std::size_t expected = input.text.size() - input.pattern.size();
            if (report.position != PositionLine(expected) ||
                pair.uncounted(input.text, input.pattern) != expected)
                throw std::logic_error(input.name + ": " + pair.method + " disagrees");

            Register(input.name + "/" + pair.method, [&input, &pair](benchmark::State& state) {
                TimeCounted(state, pair.counted, input.text, input.pattern);
                PerByte(state, input.text.size());
            });
            Register(input.name + "/" + pair.peer, [&input, &pair](benchmark::State& state) {
                for (auto _ : state)
                    benchmark::DoNotOptimize(pair.uncounted(input.text, input.pattern));
                PerByte(state, input.text.size());
            });
        }
    }
    const std::vector<WorstInput> worst = MakeWorstInputs();
    for (const WorstInput& input : worst) {
        // The reference pass: every character of the text falls back once.
        const std::string reference = std::string(input.m - 1, 'a') + "b";
        Register("worst " + input.name + "/KMP pass", [&input, reference](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(PlainKmp(input.text, reference));
        });
        for (std::size_t index : input.methods) {
            const Pair& pair = kPairs[index];
            PositionOnly report;
            pair.counted(input.text, input.pattern, report);
            if (report.position !=
                (input.found == std::string::npos ? "" : PositionLine(input.found)))
                throw std::logic_error(input.name + ": " + pair.method + " disagrees");
            Register("worst " + input.name + "/" + pair.method,
                     [&input, &pair](benchmark::State& state) {
                         TimeCounted(state, pair.counted, input.text, input.pattern);
                     });
        }
    }

    // The traces: Russian prose cut to n = 1,000,000 with the pattern at its end.
    std::vector<Input> russianMillion;
    if (const std::string text = russian::LoadText(); text.size() > kMiB + kMiB / 4) {
        const std::size_t m = 8;
        const std::string body = text.substr(0, 1'000'000 - m);
        const std::string pattern = russian::PatternAbsentFrom(body, text, kMiB + 1000, m);
        if (!pattern.empty())
            russianMillion.push_back({"russian n=1000000, m=8", body + pattern, pattern});
    }
    std::vector<TraceInput> traces = MakeTraceInputs(russianMillion, worst);
    // Two traces whose go-tos rest on one structure each, guarded: the KMP
    // fall-back chain of 499,999 links at the text's last character (the
    // failure tree's pointers every 1,024 levels), and Boyer-Moore's
    // alignments that all fail at once (an alignment kept every 64). A go-to
    // of either takes microseconds; one that walked the chain or the failing
    // alignments one by one would take milliseconds. 100 us lies far from both.
    static const std::string chainText = std::string(999'999, 'a') + "c";
    static const std::string chainPattern = std::string(499'999, 'a') + "b";
    static const std::string failingText(1'000'000, 'x');
    static const std::string failingPattern = "ab";
    std::vector<Guard> guarded = {
        {"trace chain a^999999 c, m=500000/KmpSearch/go to", "a go-to", 100e-6},
        {"trace failing x^1000000, m=2/BoyerMooreSearch/go to", "a go-to", 100e-6}};
    traces.push_back({"chain a^999999 c, m=500000", 2, &chainText, &chainPattern});
    traces.push_back({"failing x^1000000, m=2", 1, &failingText, &failingPattern});
    std::map<std::string, double> bytesPerCharacter;
    for (const TraceInput& input : traces) {
        const Pair& pair = kPairs[input.method];
        const auto method = static_cast<metod::Method>(input.method);
        const std::string name = "trace " + input.name + "/" + pair.method;
        // The last row must be the report's.
        const auto trace = std::make_shared<metod::Trace>(method, *input.text, *input.pattern);
        PositionOnly report;
        pair.counted(*input.text, *input.pattern, report);
        const metod::TraceRow last = trace->Row(trace->size());
        if (!report.position.empty() && report.position != PositionLine(last.start - 1))
            throw std::logic_error(name + ": the trace's last row disagrees");
        bytesPerCharacter[name] =
            static_cast<double>(trace->MemoryBytes()) / static_cast<double>(input.text->size());
        Register(name + "/counted", [&input, &pair](benchmark::State& state) {
            TimeCounted(state, pair.counted, *input.text, *input.pattern);
        });
        Register(name + "/open", [&input, method](benchmark::State& state) {
            for (auto _ : state) {
                metod::Trace opened(method, *input.text, *input.pattern);
                benchmark::DoNotOptimize(opened.size());
            }
        });
        // Rows anywhere in the trace, in an order no cache can follow; for
        // the fall-back chain, rows deep in it, in the trace's last 40%.
        const bool chain = input.name.starts_with("chain");
        Register(name + "/go to", [trace, chain](benchmark::State& state) {
            std::mt19937_64 rng(2026);
            std::vector<std::uint64_t> steps(4096);
            const std::uint64_t from = chain ? trace->size() / 5 * 3 : 0;
            for (std::uint64_t& step : steps)
                step = 1 + from + rng() % (trace->size() - from);
            std::size_t next = 0;
            for (auto _ : state) {
                benchmark::DoNotOptimize(trace->Row(steps[next]));
                next = (next + 1) % steps.size();
            }
        });
    }

    // The building of KMP's table for patterns of 1,000,000 characters, each
    // as a trace of its own: the time to build one, a row anywhere in it, and
    // the bytes it holds beyond the table (4 bytes an entry) per pattern
    // character, at most kMostTableBytes. A row is found in O(log m) and a
    // climb of the failure tree by its 1024-level pointers, in a microsecond
    // at most; it must take under 20 us, and is guarded there.
    static const std::vector<Input> tablePatterns = [] {
        constexpr std::size_t m = 1'000'000;
        std::string ab;
        for (std::size_t i = 0; i < m / 2; ++i)
            ab += "ab";
        // The first three never fall back; the last climbs a fall-back chain
        // of 499,999 links at its t = 500,001, where a row that walked the
        // chain link by link would take a hundred times as long.
        return std::vector<Input>{{"a^1000000", "", std::string(m, 'a')},
                                  {"(ab)^500000", "", ab},
                                  {"a^999999 b", "", std::string(m - 1, 'a') + "b"},
                                  {"a^499999 b a^500000", "",
                                   std::string(m / 2 - 1, 'a') + "b" + std::string(m / 2, 'a')}};
    }();
    constexpr double kMostTableBytes = 16;
    std::map<std::string, double> tableBytesPerCharacter;
    for (const Input& input : tablePatterns) {
        const std::string name = "table " + input.name + "/KmpSearch";
        const auto table = std::make_shared<metod::TableTrace>(metod::Method::Kmp, input.pattern);
        const double m = static_cast<double>(input.pattern.size());
        tableBytesPerCharacter[name] =
            (static_cast<double>(table->MemoryBytes()) - 4 * (m + 1)) / m;
        Register(name + "/build", [&input](benchmark::State& state) {
            for (auto _ : state) {
                const metod::TableTrace built(metod::Method::Kmp, input.pattern);
                benchmark::DoNotOptimize(built.size());
            }
        });
        // Rows anywhere in the building, in an order no cache can follow.
        Register(name + "/row", [table](benchmark::State& state) {
            std::mt19937_64 rng(2027);
            std::vector<std::uint64_t> steps(4096);
            for (std::uint64_t& step : steps)
                step = 1 + rng() % table->size();
            std::size_t next = 0;
            for (auto _ : state) {
                benchmark::DoNotOptimize(table->Row(steps[next]));
                next = (next + 1) % steps.size();
            }
        });
        guarded.push_back({name + "/row", "a row", 20e-6});
    }

    // Repetitions in random order, so that a slow spell of the machine does not
    // fall on one side of a ratio only. Flags given on the command line win.
    // With --guards, only the guarded rows run.
    std::vector<char*> args(argv, argv + argc);
    const auto guards = std::find_if(args.begin() + 1, args.end(), [](const char* arg) {
        return std::string_view(arg) == "--guards";
    });
    const bool guardsOnly = guards != args.end();
    if (guardsOnly)
        args.erase(guards);
    std::string defaults[] = {"--benchmark_repetitions=7",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true", GuardFilter(guarded)};
    args.insert(args.begin() + 1, {defaults[0].data(), defaults[1].data(), defaults[2].data()});
    if (guardsOnly)
        args.insert(args.begin() + 1, defaults[3].data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The tables, but for a run of the guarded rows alone.
    if (!guardsOnly) {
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
                std::printf("| %s | %s | %.3f | %s | %.3f | %.2f |\n", input.name.c_str(),
                            pair.method, counted->second * 1e9 / bytes, pair.peer,
                            uncounted->second * 1e9 / bytes, counted->second / uncounted->second);
            }
        }

        // Milliseconds per search, and the ratio to one plain Knuth-Morris-Pratt pass.
        std::printf(
            "\n| worst case | method | ms | KMP pass ms | ratio |\n|---|---|---|---|---|\n");
        for (const WorstInput& input : worst) {
            const auto pass = reporter.seconds.find("worst " + input.name + "/KMP pass");
            for (std::size_t index : input.methods) {
                const Pair& pair = kPairs[index];
                const auto counted =
                    reporter.seconds.find("worst " + input.name + "/" + pair.method);
                if (counted == reporter.seconds.end() || pass == reporter.seconds.end())
                    continue;
                std::printf("| %s | %s | %.2f | %.2f | %.2f |\n", input.name.c_str(), pair.method,
                            counted->second * 1e3, pass->second * 1e3,
                            counted->second / pass->second);
            }
        }

        // The traces: opening one against the counted search, going to a row,
        // and the bytes held per character of the text.
        std::printf(
            "\n| trace input | method | counted ms | open ms | ratio | go to us | bytes/char "
            "|\n|---|---|---|---|---|---|---|\n");
        for (const TraceInput& input : traces) {
            const char* method = kPairs[input.method].method;
            const std::string name = "trace " + input.name + "/" + method;
            const auto counted = reporter.seconds.find(name + "/counted");
            const auto open = reporter.seconds.find(name + "/open");
            const auto goTo = reporter.seconds.find(name + "/go to");
            if (counted == reporter.seconds.end() || open == reporter.seconds.end() ||
                goTo == reporter.seconds.end())
                continue;
            std::printf("| trace of %s | %s | %.3f | %.3f | %.2f | %.2f | %.2f |\n",
                        input.name.c_str(), method, counted->second * 1e3, open->second * 1e3,
                        open->second / counted->second, goTo->second * 1e6,
                        bytesPerCharacter[name]);
        }
    }

    // The building of KMP's table: building its trace, a row, and the bytes
    // beyond the table per pattern character.
    if (!guardsOnly) {
        std::printf("\n| table of | method | build ms | row us | bytes/char beyond the table "
                    "|\n|---|---|---|---|---|\n");
        for (const Input& input : tablePatterns) {
            const std::string name = "table " + input.name + "/KmpSearch";
            const auto build = reporter.seconds.find(name + "/build");
            const auto row = reporter.seconds.find(name + "/row");
            if (build == reporter.seconds.end() || row == reporter.seconds.end())
                continue;
            std::printf("| %s | KmpSearch | %.2f | %.2f | %.2f |\n", input.name.c_str(),
                        build->second * 1e3, row->second * 1e6, tableBytesPerCharacter[name]);
        }
    }

    // A guarded row past its bound fails the run. One that did not run fails
    // only a run of the guarded rows alone, which must run them all.
    int failed = 0;
    for (const Guard& guard : guarded) {
        const auto time = reporter.seconds.find(guard.name);
        if (time == reporter.seconds.end()) {
            if (guardsOnly) {
                std::fprintf(stderr, "%s: did not run\n", guard.name.c_str());
                ++failed;
            }
        } else if (time->second > guard.bound) {
            std::fprintf(stderr, "%s: %s takes %.1f us, past %.0f us\n", guard.name.c_str(),
                         guard.what, time->second * 1e6, guard.bound * 1e6);
            ++failed;
        } else if (guardsOnly) {
            std::printf("%s: %s takes %.2f us, within %.0f us\n", guard.name.c_str(), guard.what,
                        time->second * 1e6, guard.bound * 1e6);
        }
    }
    // The bytes do not hang on the machine: past their bound they fail any run.
    for (const auto& [name, bytes] : tableBytesPerCharacter) {
        if (bytes > kMostTableBytes) {
            std::fprintf(stderr,
                         "%s: %.2f bytes per pattern character beyond the table, past %.0f\n",
                         name.c_str(), bytes, kMostTableBytes);
            ++failed;
        } else if (guardsOnly) {
            std::printf("%s: %.2f bytes per pattern character beyond the table, within %.0f\n",
                        name.c_str(), bytes, kMostTableBytes);
        }
    }
    return failed == 0 ? 0 : 1;
}
