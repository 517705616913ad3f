// poisk-cli: the searches and their traces on the command line.
//
//   poisk-cli [OPTION]... METHOD [SOURCE] [PATTERN]
//
// Options are parsed as the standard tools parse them (getopt_long): in any
// place, abbreviated where unambiguous, up to "--". Texts are held to what
// the window's fields keep, so that the command line searches exactly what a
// window would. Bad input gets a message on stderr and status 2, with nothing
// on stdout; the messages and the help are in the user's language.
#include "board.h"
#include "building.h"
#include "messages.h"
#include "metod.h"
#include "profile.h"
#include "rows.h"
#include "texts.h"
#include "trace.h"
#include "worksheet.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Marked with N_ only, so it stays a compile-time constant in English; ParseArguments looks up the
// translation when it prints the help, by which time main has set the locale and the message
// domain.
constexpr const char* kUsage =
    N_("Usage: poisk-cli [OPTION]... METHOD [SOURCE] [PATTERN]\n"
       "Search SOURCE for PATTERN with METHOD and print the report that poisk's\n"
       "window shows, or with --trace every step of the search.\n"
       "\n"
       "METHOD is one of\n"
       "  simple   the simple (brute-force) search\n"
       "  bm       Boyer-Moore with the bad-character rule (Horspool)\n"
       "  kmp      Knuth-Morris-Pratt\n"
       "\n"
       "Options:\n"
       "      --trace              print the trace, one row per step\n"
       "      --board              print each step as the board draws it, with its\n"
       "                             sentence and the method's table (a trace for\n"
       "                             the terminal, COLUMNS wide, or 80)\n"
       "      --steps=RANGE        with --trace, --board or --table-steps: only the\n"
       "                             rows of RANGE, FROM-TO, FROM- (to the end) or\n"
       "                             -K (the last K)\n"
       "      --count              print the number of the trace's rows alone\n"
       "      --table              print the table of METHOD (bm or kmp) for\n"
       "                             PATTERN, the one text then given\n"
       "      --table-steps        print the building of that table, one row per\n"
       "                             step of its loop\n"
       "      --worksheet=RANGE    print a worksheet for a class: for each step of\n"
       "                             RANGE (as --steps has it), the board before it\n"
       "                             and the question what the step does\n"
       "      --answers            with --worksheet: the answers after the questions\n"
       "      --profile=B          where the work goes: the text cut into B stretches\n"
       "                             (1 to 10000), the comparisons and shifts made\n"
       "                             while the pattern's start is in each\n"
       "      --format=FORMAT      the rows of --trace, --table or --table-steps as\n"
       "                             tsv (the default), csv (RFC 4180) or table\n"
       "                             (lined up for a terminal)\n"
       "      --no-header          those rows without their header\n"
       "      --source-file=FILE   read SOURCE from FILE (- is standard input)\n"
       "      --pattern-file=FILE  read PATTERN from FILE (- is standard input)\n"
       "      --encoding=ENCODING  what files and standard input are in: utf-8\n"
       "                             (the default) or windows-1251\n"
       "  -h, --help               print this help and exit\n"
       "  -V, --version            print the version and exit\n"
       "\n"
       "Texts may hold only what Windows-1251 can, on one line, as in the window's\n"
       "fields; a file's one final line break and a UTF-8 byte-order mark are not\n"
       "part of its text. Arguments are UTF-8. Exit status: 0 on a report or a\n"
       "trace, 1 when the output cannot be written, 2 on bad input.\n");

// The long options' codes, past any character.
enum Code : int {
    // Refused relies on this start: an optopt of 256 or more can only be a long option without a
    // letter, so the codes that follow must stay above it.
    kTrace = 256,
    kBoard,
    kSteps,
    kCount,
    kFormat,
    kNoHeader,
    kSourceFile,
    kPatternFile,
    kEncoding,
    kProfile,
    kTable,
    kTableSteps,
    kWorksheet,
    kAnswers,
};

// Each flag pointer is null, which makes getopt_long return the entry's code instead of storing
// it. The all-null entry at the end is what getopt_long stops at; loops over this array meet it
// too, so they test the name for null before reading it.
const option kOptions[] = {
    {"trace", no_argument, nullptr, kTrace},
    {"board", no_argument, nullptr, kBoard},
    {"steps", required_argument, nullptr, kSteps},
    {"count", no_argument, nullptr, kCount},
    {"format", required_argument, nullptr, kFormat},
    {"no-header", no_argument, nullptr, kNoHeader},
    {"source-file", required_argument, nullptr, kSourceFile},
    {"pattern-file", required_argument, nullptr, kPatternFile},
    {"encoding", required_argument, nullptr, kEncoding},
    {"profile", required_argument, nullptr, kProfile},
    {"table", no_argument, nullptr, kTable},
    {"table-steps", no_argument, nullptr, kTableSteps},
    {"worksheet", required_argument, nullptr, kWorksheet},
    {"answers", no_argument, nullptr, kAnswers},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The rows asked for: FROM to TO, or the last K.
struct Steps
{
    std::uint64_t from = 1;
    // The largest number stands for an open end. Nothing here knows how long the trace is, so
    // whoever prints the rows stops at the last one there is.
    std::uint64_t to = std::numeric_limits<std::uint64_t>::max();
    // Zero means that from and to hold instead. ParseSteps refuses "-0", so a K that was given is
    // never taken for its absence.
    std::uint64_t last = 0; // K, for "-K"
};

// What takes a value is kept as an optional, so that ParseArguments can tell a default from a
// value the user gave, refuse a second one, and refuse one that has no meaning with the chosen
// output. Plain flags may be repeated without effect.
struct Options
{
    bool trace = false;
    bool board = false;
    bool count = false;
    bool header = true;
    bool table = false;      // the finished table of METHOD for PATTERN
    bool tableSteps = false; // the table's building loop, row by row
    bool answers = false;
    std::optional<Steps> steps;
    std::optional<Steps> worksheet;
    std::optional<std::uint64_t> profile;
    std::optional<Format> format;
    std::optional<Encoding> encoding;
    std::optional<std::string> sourceFile;
    std::optional<std::string> patternFile;
    std::string method;
    // The operands after METHOD in their order. Which text the first one is depends on whether
    // --source-file was given.
    std::vector<std::string> texts;
};

// Decimal digits, as large as they come: past 2^64 - 1 they mean the largest
// number, which is past the end of any trace. Nothing for what is not digits.
std::optional<std::uint64_t> Decimal(std::string_view digits)
{
    // Without this an empty string would count as 0, and a lone "-" would be taken for a K of zero
    // rather than for a malformed range.
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The test is made before multiplying, so nothing wraps. With 1844674407370955161 read so
        // far, a 5 still fits and gives exactly 2^64 - 1, while a 6 gives kMost. Once there the
        // value stays there, but the loop goes on, so a later non-digit is still refused.
        value = value > (kMost - digit) / 10 ? kMost : value * 10 + digit;
    }
    return value;
}

// FROM-TO, FROM- or -K, the value of `option` ("--steps", "--worksheet").
Steps ParseSteps(const std::string& text, const char* option = "--steps")
{
    // The first dash divides the value: "3-7" gives 3 and 7, "3-" an open end, "-5" the last five.
    // In "1-2-3" the part after the dash is "2-3", which Decimal refuses. A bare "5" has no dash
    // and is refused too.
    const std::size_t dash = text.find('-');
    const auto form = [&] {
        return BadInput{Said("%s wants FROM-TO, FROM- or -K in decimal digits, not '%s'", option,
                             text.c_str())};
    };
    if (dash == std::string::npos)
        throw form();
    Steps steps;
    if (dash == 0) {
        const auto k = Decimal(std::string_view(text).substr(1));
        if (!k)
            throw form();
        // Zero has to be stopped here, because Within reads a last of 0 as "FROM-TO was given" and
        // would then print every row.
        if (*k == 0)
            throw BadInput{
                Said("%s: the last K rows want K of 1 or more, not '%s'", option, text.c_str())};
        steps.last = *k;
        return steps;
    }
    const auto from = Decimal(std::string_view(text).substr(0, dash));
    const std::string_view after = std::string_view(text).substr(dash + 1);
    // Nothing after the dash keeps the default end, the largest number, so that "5-" passes the
    // FROM and TO checks below like any other range.
    const auto to = after.empty() ? std::optional<std::uint64_t>(steps.to) : Decimal(after);
    if (!from || !to)
        throw form();
    if (*from == 0)
        throw BadInput{Said("%s: rows are numbered from 1, not '%s'", option, text.c_str())};
    // Equal ends are fine: "4-4" is the single row 4. A range past the end of the trace is not an
    // error here, since the trace has not been made yet.
    if (*from > *to)
        throw BadInput{Said("%s: FROM is past TO in '%s'", option, text.c_str())};
    steps.from = *from;
    steps.to = *to;
    return steps;
}

// Gives the full name even where the user typed an abbreviation. The code must be one from
// kOptions: 0 would match the closing entry, whose name is null.
const char* NameOf(int code)
{
    for (const option& o : kOptions)
        if (o.val == code)
            return o.name;
    return "";
}

// What getopt refused, said as the standard tools say it.
BadInput Refused(int code, const char* argument, int optopt)
{
    // getopt_long returns ':' for a missing value because the option string in ParseArguments
    // begins with a colon; without it this case would arrive as '?' like the others.
    if (code == ':')
        return BadInput{optopt >= 256 ? Said("option '--%s' needs a value", NameOf(optopt))
                                      : Said("option '-%c' needs a value", optopt)};
    // For a known long option that was handed a value it does not take, as in "--trace=1",
    // getopt_long leaves that option's code in optopt.
    if (optopt >= 256) // a flag given a value
        return BadInput{Said("option '--%s' takes no value", NameOf(optopt))};
    if (optopt != 0)
        return BadInput{Said("unknown option '-%c'", optopt)};
    // What remains is a long option that matched no name or several. The name is cut out between
    // "--" and "=": "--s=3" gives "s". Without an "=", npos - 2 is still far past the end, so
    // substr takes the rest.
    const std::string given = argument ? argument : "";
    const std::string name = given.substr(2, given.find('=') - 2);
    // Counts the names that begin with what was typed: "--ta" fits both table and table-steps and
    // is ambiguous, while "--foo" fits none.
    int matches = 0;
    for (const option& o : kOptions)
        matches += o.name && std::string_view(o.name).starts_with(name);
    if (matches > 1)
        return BadInput{Said("option '%s' is ambiguous", given.c_str())};
    const option* exact = nullptr;
    for (const option& o : kOptions)
        if (o.name && name == o.name)
            exact = &o;
    if (exact && exact->has_arg == no_argument)
        return BadInput{Said("option '--%s' takes no value", exact->name)};
    return BadInput{Said("unknown option '%s'", given.c_str())};
}

// The value is converted before this is called, so a malformed second value is reported as
// malformed, and only a well-formed one as given twice.
template <typename T> void Once(std::optional<T>& slot, T value, int code)
{
    if (slot)
        throw BadInput{Said("option '--%s' given twice", NameOf(code))};
    slot = std::move(value);
}

// Returns nothing when --help or --version was answered.
std::optional<Options> ParseArguments(int argc, char** argv)
{
    Options options;
    // Silences getopt's own messages; Refused words them instead, in the user's language and with
    // the status that main gives to bad input.
    opterr = 0;
    optind = 1;
    for (;;) {
        // Remembered for the error case below, where optind alone does not always tell which word
        // was refused.
        const int at = optind;
        // GNU getopt_long moves operands behind the options as it goes, which is how options may
        // follow METHOD and why optind ends at the first operand. The leading colon sets a missing
        // value apart from an unknown option.
        const int code = getopt_long(argc, argv, ":hV", kOptions, nullptr);
        if (code == -1)
            break;
        switch (code) {
        // Answered at once: options after it are not looked at, nor are the conflicts checked
        // below. A bad option before it still ends in an error.
        case 'h':
            Write(_(kUsage));
            return std::nullopt;
        case 'V':
            Write(std::string("poisk-cli ") + POISK_VERSION + "\n");
            return std::nullopt;
        case kTrace:
            options.trace = true;
            break;
        case kBoard:
            options.board = true;
            break;
        case kCount:
            options.count = true;
            break;
        case kNoHeader:
            options.header = false;
            break;
        case kSteps:
            Once(options.steps, ParseSteps(optarg), code);
            break;
        case kFormat: {
            const std::string_view name = optarg;
            if (name != "tsv" && name != "csv" && name != "table")
                throw BadInput{Said("unknown format '%s' (tsv, csv or table)", optarg)};
            Once(options.format,
                 name == "tsv"   ? Format::Tsv
                 : name == "csv" ? Format::Csv
                                 : Format::Table,
                 code);
            break;
        }
        case kEncoding: {
            const std::string_view name = optarg;
            if (name != "utf-8" && name != "windows-1251")
                throw BadInput{Said("unknown encoding '%s' (utf-8 or windows-1251)", optarg)};
            Once(options.encoding, name == "utf-8" ? Encoding::Utf8 : Encoding::Windows1251, code);
            break;
        }
        case kProfile: {
            // Decimal turns a number too large for 64 bits into the largest one, so it fails the
            // upper bound here instead of wrapping round into the accepted range.
            const auto stretches = Decimal(optarg);
            if (!stretches || *stretches < 1 || *stretches > 10'000)
                throw BadInput{Said(
                    "--profile wants a number of stretches from 1 to 10000, not '%s'", optarg)};
            Once(options.profile, *stretches, code);
            break;
        }
        case kTable:
            options.table = true;
            break;
        case kTableSteps:
            options.tableSteps = true;
            break;
        case kAnswers:
            options.answers = true;
            break;
        case kWorksheet:
            Once(options.worksheet, ParseSteps(optarg, "--worksheet"), code);
            break;
        case kSourceFile:
            Once(options.sourceFile, std::string(optarg), code);
            break;
        case kPatternFile:
            Once(options.patternFile, std::string(optarg), code);
            break;
        default:
            // After a long option optind is already past it, so optind - 1 is the refused word.
            // Inside a cluster of letters such as "-xV" optind has not moved yet and optind - 1
            // would be the word before, hence the larger of the two.
            throw Refused(code, argv[std::max(optind - 1, at)], optopt);
        }
    }
    // Conflicts are checked only once all options are read, so the order in which they were typed
    // does not matter. Run and RunBuilding count on these checks and do not repeat them.
    const bool building = options.table || options.tableSteps;
    if (options.table && options.tableSteps)
        throw BadInput{_("--table and --table-steps cannot be given together")};
    if (building && (options.trace || options.board || options.profile || options.worksheet))
        throw BadInput{_("--table and --table-steps print the table alone, without --trace, "
                         "--board, --profile or --worksheet")};
    if (options.table && (options.steps || options.count))
        throw BadInput{_("--table prints the finished table whole; --steps and --count are for "
                         "--table-steps")};
    if (options.worksheet && (options.trace || options.board || options.profile || options.count ||
                              options.format || options.steps))
        throw BadInput{_("--worksheet prints the worksheet alone, without --trace, --board, "
                         "--profile, --count, --format or --steps")};
    if (options.answers && !options.worksheet)
        throw BadInput{_("--answers needs --worksheet")};
    if (options.profile && (options.trace || options.board || options.steps || options.count))
        throw BadInput{_("--profile prints the stretches alone, without --trace, --board, "
                         "--steps or --count")};
    if (options.count && (options.trace || options.board || options.steps))
        throw BadInput{_("--count prints the number of rows alone, without --trace, --board "
                         "or --steps")};
    // --count with --steps has been refused above, so --table-steps is the one output that may
    // have both; RunBuilding then prints the count of all rows and leaves the range aside.
    if (options.steps && !options.trace && !options.board && !options.tableSteps)
        throw BadInput{_("--steps needs --trace, --board or --table-steps")};
    if (options.format && !options.trace && !building)
        throw BadInput{_("--format needs --trace, --table or --table-steps")};
    // Reached only when --trace and --board are both given, since --board without --trace has just
    // been refused. That pair is allowed without --format, and Run then draws the board.
    if (options.format && options.board)
        throw BadInput{_("--format is for the rows of --trace, not for --board")};
    if (!options.header && !options.trace && !building)
        throw BadInput{_("--no-header needs --trace, --table or --table-steps")};

    // The first operand, now that getopt_long has gathered the operands at the end of argv.
    int at = optind;
    if (at == argc)
        throw BadInput{_("no METHOD given (simple, bm or kmp)")};
    options.method = argv[at++];
    if (options.method != "simple" && options.method != "bm" && options.method != "kmp")
        throw BadInput{Said("unknown method '%s' (simple, bm or kmp)", options.method.c_str())};
    for (; at < argc; ++at)
        options.texts.emplace_back(argv[at]);
    const int given = static_cast<int>(options.texts.size());
    // The table outputs return from this block, before the count of two texts below, which would
    // ask them for a SOURCE.
    if (building) {
        const char* option = options.table ? "--table" : "--table-steps";
        if (options.method == "simple")
            throw BadInput{Said("%s: the simple search builds no table (bm or kmp)", option)};
        // The one text operand is the pattern.
        if (options.sourceFile || given > !options.patternFile)
            throw BadInput{Said("%s takes PATTERN alone: a SOURCE is given as well", option)};
        // The negated optional counts as 1 when no pattern file was given, so this is true only
        // with neither a file nor an operand.
        if (given < !options.patternFile)
            throw BadInput{_("missing PATTERN")};
        return options;
    }
    // Each text not read from a file is wanted as an operand: 2 with no file, 1 with one, 0 with
    // both.
    const int wanted = !options.sourceFile + !options.patternFile;
    // The first operand too many is the one at index wanted: with --source-file and the operands
    // "a" and "b", one is wanted and the message names "b".
    if (given > wanted)
        throw BadInput{Said("extra operand '%s'", options.texts[wanted].c_str())};
    // A single operand where two are wanted is taken as SOURCE, so PATTERN is the missing one; it
    // is missing as well when only the source came from a file. SOURCE is named only when the
    // pattern file was given alone.
    if (given < wanted)
        throw BadInput{given == 0 && wanted == 2          ? _("missing SOURCE and PATTERN")
                       : options.sourceFile || given == 1 ? _("missing PATTERN")
                                                          : _("missing SOURCE")};
    return options;
}

// The terminal's width for --board: COLUMNS, where it is a width, or 80.
int BoardWidth()
{
    // A value that is not digits, or lies outside 20 to 10000, is ignored without a message. The
    // upper bound also makes the conversion to int lossless.
    const char* columns = std::getenv("COLUMNS");
    const auto width = columns ? Decimal(columns) : std::nullopt;
    return width && *width >= 20 && *width <= 10'000 ? static_cast<int>(*width) : 80;
}

// A range of rows of a trace of `size` rows, "-K" made FROM-TO.
Steps Within(Steps steps, std::uint64_t size)
{
    // Of 10 rows the last 3 become 8 to 10. With K at or above the size the range starts at row 1,
    // since the unsigned subtraction would otherwise wrap. FROM-TO passes unchanged, even past the
    // end.
    if (steps.last > 0) {
        steps.from = size > steps.last ? size - steps.last + 1 : 1;
        steps.to = size;
    }
    return steps;
}

// Hands each line of a search's report to standard output as it arrives, adding the line break, so
// the report is not gathered in memory here.
class PrintedLines : public metod::ResultList
{
  public:
    void Add(std::string_view line) override
    {
        Write(line);
        Write("\n");
    }
};

// --table and --table-steps: the pattern alone.
int RunBuilding(Options options)
{
    // ParseArguments has made sure that there is exactly one operand when no pattern file was
    // given, so texts[0] exists, and that METHOD is bm or kmp, so two ways are enough when the
    // table is made.
    TextFrom patternFrom;
    if (options.patternFile)
        patternFrom.file = *options.patternFile;
    else
        patternFrom.argument = std::move(options.texts[0]);
    std::string pattern =
        TextOf(patternFrom, options.encoding.value_or(Encoding::Utf8), _("PATTERN"));
    // The limit itself is already too long. The check has to come before the table is made, as the
    // pattern is moved into it.
    if (pattern.size() >= metod::Trace::kLongestText)
        throw BadInput{_("a text of 2^31 characters or more is too long")};
    const metod::TableTrace table(options.method == "bm" ? metod::Method::BoyerMoore
                                                         : metod::Method::Kmp,
                                  std::move(pattern));
    const Format format = options.format.value_or(Format::Tsv);
    if (options.table) {
        WriteFinishedTable(table, format, options.header);
        return 0;
    }
    if (options.count) {
        Write(std::to_string(table.size()) + "\n");
        return 0;
    }
    // Only now can "-K" be turned into row numbers, because it needs the number of steps the
    // finished trace has.
    const Steps steps = Within(options.steps.value_or(Steps{}), table.size());
    WriteBuildRows(table, steps.from, steps.to, format, options.header);
    return 0;
}

int Run(Options options)
{
    if (options.table || options.tableSteps)
        return RunBuilding(std::move(options));
    std::size_t next = 0;
    // Takes the next operand only when there is no file for the text. The two calls below must
    // therefore stay in the order source, pattern: with --source-file the first call takes nothing
    // and the first operand goes to the pattern.
    const auto from = [&](const std::optional<std::string>& file) {
        TextFrom text;
        if (file)
            text.file = *file;
        else
            text.argument = std::move(options.texts[next++]);
        return text;
    };
    const TextFrom sourceFrom = from(options.sourceFile);
    const TextFrom patternFrom = from(options.patternFile);
    // Comes before either text is read, since standard input can be read through only once.
    CheckOneReadsStandardInput(sourceFrom, patternFrom);
    const Encoding encoding = options.encoding.value_or(Encoding::Utf8);
    std::string source = TextOf(sourceFrom, encoding, _("SOURCE"));
    std::string pattern = TextOf(patternFrom, encoding, _("PATTERN"));
    if (source.size() >= metod::Trace::kLongestText || pattern.size() >= metod::Trace::kLongestText)
        throw BadInput{_("a text of 2^31 characters or more is too long")};

    const metod::Method method = options.method == "simple" ? metod::Method::Simple
                                 : options.method == "bm"   ? metod::Method::BoyerMoore
                                                            : metod::Method::Kmp;
    // With no other output chosen the plain report is printed, and the function returns without
    // making a Board.
    if (!options.trace && !options.board && !options.count && !options.profile &&
        !options.worksheet) {
        PrintedLines lines;
        metod::RunSearch(metod::CountedSearch(method), source, pattern, lines);
        return 0;
    }
    // Taken now because the source is moved into the board on the next line; WriteRows still needs
    // the length for its column widths.
    const std::uint64_t sourceLength = source.size();
    const metod::Board board(method, std::move(source), std::move(pattern));
    const std::uint64_t size = board.size();
    if (options.count) {
        Write(std::to_string(size) + "\n");
        return 0;
    }
    if (options.profile) {
        // These rows are tab-separated and always have their header: ParseArguments refuses
        // --format and --no-header together with --profile.
        Write("С\tПо\tСравнений\tСдвигов\n");
        for (const metod::Stretch& s : metod::Profile(board.trace(), *options.profile))
            Write(std::to_string(s.first) + "\t" + std::to_string(s.last) + "\t" +
                  std::to_string(s.comparisons) + "\t" + std::to_string(s.shifts) + "\n");
        return 0;
    }
    if (options.worksheet) {
        const Steps steps = Within(*options.worksheet, size);
        WriteWorksheet(board, steps.from, steps.to, options.answers, BoardWidth());
        return 0;
    }
    const Steps steps = Within(options.steps.value_or(Steps{}), size);
    if (options.board)
        WriteBoards(board, steps.from, steps.to, BoardWidth());
    else
        WriteRows(board.trace(), sourceLength, steps.from, steps.to,
                  options.format.value_or(Format::Tsv), options.header);
    return 0;
}

// Where the message catalogues are: TEXTDOMAINDIR where it is set; else
// their installed place relative to the program's own folder, so that the
// program finds them wherever it is installed or moved with them (and in
// its build tree, which compiles them to that place); else the place
// configured at build time.
std::string CatalogueFolder()
{
    // An empty variable counts as unset. A folder named here is used as it stands, without a check
    // that it exists.
    if (const char* folder = std::getenv("TEXTDOMAINDIR"); folder && *folder)
        return folder;
    char program[4096];
    // readlink does not end the string with a null, so the length it returns is used to build the
    // path. On failure it returns -1, and the configured place is used.
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0) {
        std::string folder(program, static_cast<std::size_t>(length));
        // Keeps the path up to and including its last slash, "/usr/bin/" for "/usr/bin/poisk-cli",
        // and appends the relative place to it.
        folder = folder.substr(0, folder.rfind('/') + 1) + POISK_LOCALEDIR_FROM_PROGRAM;
        struct stat status = {};
        // A program moved without its catalogues finds no such folder and falls through to the
        // place configured at build time.
        if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            return folder;
    }
    return POISK_LOCALEDIR;
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe ends the program quietly, even where the parent ignored
    // SIGPIPE, as the standard tools do.
    std::signal(SIGPIPE, SIG_DFL);
    // Has to come before any message is looked up: without it the program stays in the "C" locale,
    // where gettext returns the English text.
    std::setlocale(LC_ALL, "");
    bindtextdomain("poisk-cli", CatalogueFolder().c_str());
    // Messages come out in UTF-8 whatever the locale's own character set, the same encoding as the
    // Russian literals in the rows.
    bind_textdomain_codeset("poisk-cli", "UTF-8");
    textdomain("poisk-cli");
    // Static because stdout goes on using it after main returns, when the stream is flushed and
    // closed at exit. setvbuf must also come before the first output.
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    try {
        std::optional<Options> options = ParseArguments(argc, argv);
        // No options means that --help or --version has been printed, which is a success.
        const int status = options ? Run(std::move(*options)) : 0;
        // With a buffer this large a short output may not be written until here, so a full disk
        // would go unnoticed without this check. Failures during a longer output are met in Write,
        // with the same status.
        if (std::fflush(stdout) != 0) {
            std::fprintf(stderr, "poisk-cli: %s\n",
                         Said("write error: %s", std::strerror(errno)).c_str());
            return 1;
        }
        return status;
    } catch (const BadInput& bad) {
        std::fprintf(stderr, "poisk-cli: %s\n%s\n", bad.message.c_str(),
                     _("Try 'poisk-cli --help' for more information."));
        return 2;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "poisk-cli: %s\n", _("out of memory"));
        return 1;
    }
}
