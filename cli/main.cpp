// poisk-cli: the searches and their traces on the command line.
//
//   poisk-cli [--trace [--steps FROM-TO]] [--source-file FILE] [--pattern-file FILE]
//             METHOD [SOURCE] [PATTERN]
//
// Texts are UTF-8 and are held to what the window's fields keep, so that the
// command line searches exactly what a window would. Bad input gets one line
// on stderr and status 2, with nothing on stdout.
#include "cp1251.h"
#include "metod.h"
#include "trace.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "Usage: poisk-cli [--trace [--steps FROM-TO]] [--source-file FILE] [--pattern-file FILE]\n"
    "                 METHOD [SOURCE] [PATTERN]\n"
    "Search SOURCE for PATTERN with METHOD and print the report that poisk's\n"
    "window shows, or with --trace every step of the search.\n"
    "\n"
    "METHOD is one of\n"
    "  simple   the simple (brute-force) search\n"
    "  bm       Boyer-Moore with the bad-character rule (Horspool)\n"
    "  kmp      Knuth-Morris-Pratt\n"
    "\n"
    "Options (before METHOD; -- ends them):\n"
    "  --trace               print the trace, one TAB-separated row per step\n"
    "  --steps FROM-TO       with --trace: only rows FROM to TO (1-based, inclusive)\n"
    "  --source-file FILE    read SOURCE from FILE (UTF-8; one final line break dropped)\n"
    "  --pattern-file FILE   read PATTERN from FILE\n"
    "  --help                print this help and exit\n"
    "  --version             print the version and exit\n"
    "\n"
    "Texts are UTF-8 and may hold only what Windows-1251 can, on one line, as in\n"
    "the window's fields. Exit status: 0 on a report, 2 on bad input.\n";

// Bad input: what is wrong, said on stderr.
struct BadInput
{
    std::string message;
};

struct Options
{
    bool trace = false;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> steps;
    std::optional<std::string> sourceFile;
    std::optional<std::string> patternFile;
    std::string method;
    std::vector<std::string> texts;
};

// FROM-TO, both decimal, 1 <= FROM <= TO.
std::pair<std::uint64_t, std::uint64_t> ParseSteps(std::string_view text)
{
    const BadInput bad{"--steps wants FROM-TO, two decimal numbers with 1 <= FROM <= TO, not '" +
                       std::string(text) + "'"};
    auto number = [&](std::string_view digits) {
        if (digits.empty() || digits.size() > 19)
            throw bad;
        std::uint64_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                throw bad;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return value;
    };
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        throw bad;
    const std::uint64_t from = number(text.substr(0, dash));
    const std::uint64_t to = number(text.substr(dash + 1));
    if (from < 1 || from > to)
        throw bad;
    return {from, to};
}

// Returns nothing when --help or --version was answered.
std::optional<Options> ParseArguments(int argc, char** argv)
{
    Options options;
    int at = 1;
    for (; at < argc; ++at) {
        std::string_view arg = argv[at];
        if (arg == "--") {
            ++at;
            break;
        }
        if (arg.size() < 2 || arg[0] != '-')
            break;
        if (arg == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return std::nullopt;
        }
        if (arg == "--version") {
            std::printf("poisk-cli %s\n", POISK_VERSION);
            return std::nullopt;
        }
        if (arg == "--trace") {
            options.trace = true;
            continue;
        }
        // The options with a value, as "--name VALUE" or "--name=VALUE".
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (name != "--steps" && name != "--source-file" && name != "--pattern-file")
            throw BadInput{"unknown option '" + std::string(arg) + "'"};
        if (!value) {
            if (at + 1 == argc)
                throw BadInput{"option '" + std::string(name) + "' needs a value"};
            value = argv[++at];
        }
        if (name == "--steps")
            options.steps = ParseSteps(*value);
        else if (name == "--source-file")
            options.sourceFile = std::string(*value);
        else
            options.patternFile = std::string(*value);
    }
    if (options.steps && !options.trace)
        throw BadInput{"--steps needs --trace"};
    if (at == argc)
        throw BadInput{"no METHOD given (simple, bm or kmp)"};
    options.method = argv[at++];
    if (options.method != "simple" && options.method != "bm" && options.method != "kmp")
        throw BadInput{"unknown method '" + options.method + "' (simple, bm or kmp)"};
    const int wanted = !options.sourceFile + !options.patternFile;
    for (; at < argc; ++at)
        options.texts.emplace_back(argv[at]);
    const int given = static_cast<int>(options.texts.size());
    if (given > wanted)
        throw BadInput{"extra operand '" + options.texts[wanted] + "'"};
    if (given < wanted)
        throw BadInput{given == 0 && wanted == 2          ? "missing SOURCE and PATTERN"
                       : options.sourceFile || given == 1 ? "missing PATTERN"
                                                          : "missing SOURCE"};
    return options;
}

// The UTF-8 text as UTF-16, held to what a field keeps; `name` says which
// text in a message.
std::u16string Decode(std::string_view text, const std::string& name)
{
    std::u16string units;
    units.reserve(text.size());
    std::uint64_t character = 0;
    for (std::size_t i = 0; i < text.size();) {
        ++character;
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        auto bad = [&] { return BadInput{name + ": bad UTF-8 at byte " + std::to_string(i + 1)}; };
        if (length == 0 || i + length > text.size())
            throw bad();
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                throw bad();
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            throw bad();
        if (code > 0xFFFF || !cp1251::KeptInField(static_cast<char16_t>(code))) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code));
            throw BadInput{
                name + ": character " + std::to_string(character) + ", " + shown +
                (code == '\n' || code == '\r' ? ", is a line break" : ", is not in Windows-1251")};
        }
        units.push_back(static_cast<char16_t>(code));
        i += length;
    }
    return units;
}

std::string ReadFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw BadInput{"cannot open '" + path + "': " + std::strerror(errno)};
    std::string text;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file);
    const int error = errno;
    std::fclose(file);
    if (failed)
        throw BadInput{"cannot read '" + path + "': " + std::strerror(error)};
    // One final line break, as an editor ends the file's one line.
    if (text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    else if (text.ends_with('\n'))
        text.pop_back();
    return text;
}

// stdout, written through stdio's buffer. A closed pipe ends the program by
// SIGPIPE (restored to its default in main), so nothing is written, and no
// row is computed, after the reader has gone.
void Write(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        std::fprintf(stderr, "poisk-cli: write error: %s\n", std::strerror(errno));
        std::exit(1);
    }
}

class PrintedLines : public metod::ResultList
{
  public:
    void Add(std::string_view line) override
    {
        Write(line);
        Write("\n");
    }
};

void WriteRow(const std::array<std::string, 8>& fields)
{
    std::string line = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += '\t' + fields[i];
    line += '\n';
    Write(line);
}

int Run(const Options& options)
{
    std::size_t next = 0;
    auto text = [&](const std::optional<std::string>& file, const std::string& name) {
        const std::string raw = file ? ReadFile(*file) : options.texts[next++];
        return cp1251::Encode(Decode(raw, name));
    };
    const std::string source = text(options.sourceFile, "SOURCE");
    const std::string pattern = text(options.patternFile, "PATTERN");
    if (source.size() >= metod::Trace::kLongestText || pattern.size() >= metod::Trace::kLongestText)
        throw BadInput{"a text of 2^31 characters or more is too long"};

    const metod::Method method = options.method == "simple" ? metod::Method::Simple
                                 : options.method == "bm"   ? metod::Method::BoyerMoore
                                                            : metod::Method::Kmp;
    if (!options.trace) {
        PrintedLines lines;
        metod::RunSearch(metod::CountedSearch(method), source, pattern, lines);
        return 0;
    }
    std::array<std::string, 8> header;
    for (std::size_t i = 0; i < header.size(); ++i)
        header[i] = metod::kTraceHeader[i];
    WriteRow(header);
    const metod::Trace trace(method, source, pattern);
    const auto [from, to] =
        options.steps.value_or(std::pair<std::uint64_t, std::uint64_t>{1, trace.size()});
    metod::TraceCursor cursor(trace);
    if (!cursor.GoTo(from))
        return 0;
    do
        WriteRow(metod::TraceFields(cursor.Row()));
    while (cursor.step() < to && cursor.Next());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe ends the program quietly, even where the parent ignored
    // SIGPIPE, as the standard tools do.
    std::signal(SIGPIPE, SIG_DFL);
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    try {
        const std::optional<Options> options = ParseArguments(argc, argv);
        const int status = options ? Run(*options) : 0;
        if (std::fflush(stdout) != 0) {
            std::fprintf(stderr, "poisk-cli: write error: %s\n", std::strerror(errno));
            return 1;
        }
        return status;
    } catch (const BadInput& bad) {
        std::fprintf(stderr, "poisk-cli: %s\nTry 'poisk-cli --help' for more information.\n",
                     bad.message.c_str());
        return 2;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "poisk-cli: out of memory\n");
        return 1;
    }
}
