// Tests of poisk-cli as a user runs it: a table of invocations with their
// stdout, stderr and exit status, and the program behind a pipe that closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Starts the built poisk-cli as a child process and compares its stdout, stderr and exit status
// with expected values. RunCli covers the ordinary case: it puts standard input, stdout and stderr
// in temporary files, edits a copy of the environment, and calls Spawn, then Status, then ReadAll.
// The tables of invocations and boards and the tests of language, width and worksheets go through
// it. Tests that need a full device, memory figures or a pipe closed halfway call Spawn themselves
// and do the waiting. The Files environment must have set up its folder before a test runs,
// because the input files are found through its static path.
extern char** environ;

namespace {

// What one run left behind. The status starts at -1, which Status never returns for a child it has
// waited for, so a Result that was not filled in cannot pass for a finished run.
struct Result
{
    std::string out;
    std::string err;
    int status = -1; // the exit status, or 128 + the signal that ended it
};

// Runs poisk-cli with `args`; with `ignorePipe`, SIGPIPE is ignored in it
// from the start, as some parents leave it.
pid_t Spawn(const std::vector<std::string>& args, int out, int err, bool ignorePipe = false,
            int in = -1, char** environment = environ)
{
    // By convention the first argument is the program's own path. posix_spawn takes pointers to
    // non-const char although it does not write to the strings, hence the casts. The pointers lead
    // into `args`, which therefore has to live until the spawn returns; the child then has its own
    // copy.
    std::vector<char*> argv{const_cast<char*>(POISK_CLI)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawn is given no count of arguments, so the null pointer is what ends the list.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made by dup2 does not carry the close-on-exec flag. A descriptor the caller
    // opened with O_CLOEXEC thus reaches the program as its stdout or stderr, while the original
    // number is closed when the program starts.
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    // With the default of -1 no action is added, and the child keeps the standard input of the
    // test process. RunCli passes a file here; the tests that call Spawn directly do not.
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    // A sigset_t has no defined contents until it is initialised, so it is emptied before a signal
    // is added to it.
    sigemptyset(&signals);
    if (ignorePipe) {
        // An ignored signal stays ignored across exec, unlike one with a handler, so setting it in
        // the test process is enough to hand it down. The setting outlives this call: the caller
        // has to put SIGPIPE back, as the pipe test does right after spawning.
        std::signal(SIGPIPE, SIG_IGN); // inherited: spawn resets only SETSIGDEF's
    } else {
        // The other case must not depend on how the tests were started. If the test runner itself
        // was launched with SIGPIPE ignored, the child would inherit that, so the signal is named
        // for a reset to its default action in the child.
        sigaddset(&signals, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        // The set of signals has no effect by itself; posix_spawn looks at it only when this flag
        // is set.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and leaves the pid unspecified
    // when it fails. Putting -1 back gives callers one value to test, as the pipe test does with
    // its check for a pid above 0.
    if (posix_spawn(&pid, POISK_CLI, &actions, &attributes, argv.data(), environment) != 0)
        pid = -1;
    // Both objects have done their work once posix_spawn returns, whether or not it succeeded, so
    // they are released on the same path for both outcomes.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Blocks until the child ends and reaps it, so it can be called once for a pid. Output collected
// in a file is complete only after this returns, which is why callers read the files afterwards.
int Status(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    // Follows the shell's convention, so one int holds both kinds of ending. On Linux SIGPIPE is
    // 13, and a program it ends gives 128 + 13 = 141. A program that exits with status 141 by
    // itself gives the same number; the two cannot be told apart from the result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads from the descriptor's present offset, not from the start, so a file the child has written
// must be rewound first. It uses read directly and does not see data still held in a FILE's
// buffer.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    // A return of 0 is the end of the file and -1 is an error; both end the loop, and the text
    // read so far is returned. Each piece is appended with its length, so zero bytes in the output
    // are kept.
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// The environment with `changes` ("NAME=value", or "NAME" to remove it).
std::vector<std::string> Environment(const std::vector<std::string>& changes)
{
    // Works in two passes: first the inherited variables whose names are not in `changes`, then
    // the new values. With {"LANGUAGE", "LC_ALL=C.UTF-8"} both old variables are left out and only
    // LC_ALL comes back. The strings are owned by the returned vector, which must outlive the
    // pointers made from it.
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        const std::string variable = *v;
        // Without a "=" find gives npos, and substr then takes the whole string. The same
        // expression therefore yields the name from "NAME=value" and from a bare "NAME" in the
        // loop over the changes.
        const std::string name = variable.substr(0, variable.find('='));
        bool changed = false;
        for (const std::string& change : changes)
            changed = changed || change.substr(0, change.find('=')) == name;
        // The old entry is dropped even when a new value follows. Were it kept, the name would
        // stand twice in the environment, and it would be up to the child's C library which value
        // counts.
        if (!changed)
            variables.push_back(variable);
    }
    // Only an entry with a "=" is added; a bare name has already done its work by being left out
    // above. "NAME=" is thus different from "NAME": it sets the variable to an empty value.
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos)
            variables.push_back(change);
    return variables;
}

// Runs poisk-cli with `args`, `in` on its standard input and the environment
// changed by `changes`.
Result RunCli(const std::vector<std::string>& args, const std::string& in = "",
              const std::vector<std::string>& changes = {})
{
    // Files, not pipes, so that neither side waits on the other.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    FILE* input = std::tmpfile();
    std::fwrite(in.data(), 1, in.size(), input);
    // The child reads the descriptor and knows nothing of this FILE, so the bytes have to leave
    // stdio's buffer before the spawn. Without the flush a short input would look empty to the
    // program.
    std::fflush(input);
    // The duplicated descriptor shares its offset with this one. After the write it stands at the
    // end of the file, and the child would read nothing; rewinding makes it start at the first
    // byte.
    std::rewind(input);
    std::vector<std::string> variables = Environment(changes);
    // posix_spawn wants an array of writable char pointers ended by a null. These point into the
    // strings of `variables`, so that vector must not change or go away before Spawn has returned.
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    Result result;
    // Spawn and Status are nested so that the program has ended before its output is looked at.
    // The SIGPIPE argument is false: runs made through RunCli start with the default action.
    result.status =
        Status(Spawn(args, fileno(out), fileno(err), false, fileno(input), environment.data()));
    std::fclose(input);
    // The child's writes moved the offset it shares with these files, so they stand at the end of
    // what was written. ReadAll would return empty text without the two rewinds.
    std::rewind(out);
    std::rewind(err);
    result.out = ReadAll(fileno(out));
    result.err = ReadAll(fileno(err));
    // A file from tmpfile is deleted when it is closed, so the text has to be copied into the
    // result first.
    std::fclose(out);
    std::fclose(err);
    return result;
}

// Files the invocations read, made once in a fresh folder.
class Files : public testing::Environment
{
  public:
    // Empty until SetUp has run. The parameters of the tests are made before that, so a table row
    // cannot call Path; it writes "@name" instead, and the test body turns that into a path.
    static inline std::string folder;
    static std::string Path(const std::string& name) { return folder + "/" + name; }

    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the template has to be a writable array and not
        // a pointer to a literal. The folder is new for each run, so runs side by side do not
        // meet.
        char name[] = "/tmp/poisk-cli-test.XXXXXX";
        folder = mkdtemp(name);
        Write("source.txt", "барабан на баране\n");
        // Ends in CR LF, which counts as one final line break and is dropped. The row that reads
        // this pattern expects the same report as the one given "баран" on the command line.
        Write("pattern.txt", "баран\r\n");
        // The second line starts at character 4: "б", "а", the line feed, then "р". Messages about
        // a second line count characters, not bytes; in UTF-8 that "р" is byte 6.
        Write("two-lines.txt", "ба\nран\n");
        // The byte E9 opens a three-byte UTF-8 sequence, but nothing follows it, so the file is
        // bad UTF-8 at byte 4. In Windows-1251 the same byte is a letter, which is why the
        // expected message can offer that encoding.
        Write("latin1.txt", "caf\xE9");
        Write("empty.txt", "");
        Write("bom.txt", "\xEF\xBB\xBFбарабан на баране\n");
        // The same sentence as source.txt in Windows-1251, one byte for each letter. Read as UTF-8
        // it fails at byte 1: E1 opens a three-byte sequence, and the E0 after it is not a
        // continuation byte.
        Write("cp1251.txt", "\xE1\xE0\xF0\xE0\xE1\xE0\xED \xED\xE0 \xE1\xE0\xF0\xE0\xED\xE5\r\n");
        // The literal is split because a hex escape takes as many hex digits as follow it. Written
        // in one piece, "\xBFab" would be a single escape too large for a char. In bom.txt above
        // the next character is Cyrillic, so no split is needed.
        Write("cp1251-bom.txt", "\xEF\xBB\xBF"
                                "ab");
        // One final line break is dropped and the other remains, so an empty second line is left.
        // It starts at character 4, after "a", "b" and the first line feed.
        Write("two-breaks.txt", "ab\n\n");
        // CR LF ends one line but is two characters, so "в" is character 5 here, where a single
        // line feed would make it 4.
        Write("crlf-lines.txt", "аб\r\nв");
        Write("lone-cr.txt", "ab\r");
        Write("lone-cr-inside.txt", "ab\rc");
        // Wrong in both encodings: the byte E9 is bad UTF-8, and as Windows-1251 the file would
        // still have two lines. The expected message therefore names the bad byte and does not
        // suggest the other encoding.
        Write("latin1-two-lines.txt", "caf\xE9\nb");
        Write("cp1251-two-lines.txt", "\xE0\xE1\n\xE2");
        Write("cp1251-crlf-lines.txt", "\xE0\xE1\r\n\xE2");
    }
    // Runs after the last test and takes away what later tests put into the folder as well, such
    // as long.txt and a compiled locale. The path needs no quoting for the shell, since mkdtemp
    // fills in letters and digits only.
    void TearDown() override { std::system(("rm -rf " + folder).c_str()); }

  private:
    static void Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before a program opens it. Binary mode keeps the line breaks
        // as given, which matters for the CR and CR LF files.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
};

// The variable exists for its initialiser, which registers the environment before main starts the
// tests. GoogleTest takes ownership of the object and deletes it, so nothing here may do so.
const testing::Environment* const files = testing::AddGlobalTestEnvironment(new Files);

// One row of the table: the arguments, and all that is expected of the run. `in` comes last and
// has a default, so the rows that read nothing from standard input can leave it out.
struct Invocation
{
    const char* name;
    std::vector<std::string> args;
    std::string out;
    // Usage errors print a hint after the message, so rows give just the message, and the test
    // looks for the hint separately. An empty string here means that stderr has to begin with
    // nothing.
    std::string err; // the first line of stderr, whole
    int status;
    std::string in = ""; // standard input
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Invocation. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const Invocation& c, std::ostream* os)
{
    *os << c.name;
}

// Adds no state of its own; it ties the test body below to the type of its parameter, and the
// table then supplies the values.
class Invocations : public testing::TestWithParam<Invocation>
{
};

TEST_P(Invocations, PrintWhatTheyShould)
{
    // A copy, because GetParam returns a const reference and the arguments are about to be
    // rewritten.
    Invocation c = GetParam();
    for (std::string& arg : c.args)
        if (const std::size_t at = arg.find('@');
            at == 0 || (at != std::string::npos && arg[at - 1] == '='))
            arg = arg.substr(0, at) + Files::Path(arg.substr(at + 1));
    // Removes LANGUAGE and fixes the locale, so that the expected English messages do not depend
    // on the settings of whoever runs the tests. The remaining variables are passed on unchanged.
    const Result result = RunCli(c.args, c.in, {"LANGUAGE", "LC_ALL=C.UTF-8"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    // When stderr is empty, find gives npos and the first line is the empty string, which is what
    // rows without a message expect.
    const std::string firstLine = result.err.substr(0, result.err.find('\n'));
    EXPECT_EQ(firstLine, c.err);
    // Status 2 stands for a mistake in how the program was called, and each such message must be
    // followed by a pointer to the help. The text is searched for anywhere in stderr, since the
    // first line has been compared already.
    if (c.status == 2) {
        EXPECT_NE(result.err.find("Try 'poisk-cli --help'"), std::string::npos);
    }
}

// The common beginning of the message for a malformed range; a row appends the rejected argument
// in its quotes, as in kBadSteps + "'5'".
const std::string kBadSteps =
    "poisk-cli: --steps wants FROM-TO, FROM- or -K in decimal digits, not ";
// The eight column names of a search trace in TSV. Rows leave a field empty where an action has no
// value for it, but keep its TAB, so each line has seven TABs.
const std::string kHeader = "Шаг\tДействие\tНачало образца\tПозиция в строке\tПозиция в "
                            "подстроке\tИтог\tСравнений\tСдвигов\n";
// The numbers follow from comparing left to right at each alignment. "баран" against "барабан на
// баране" takes 5 comparisons at position 1, 3 at position 5, 1 at each of the nine others before
// 12, and 5 at 12, which makes 22. Moving from 1 to 12 takes 11 shifts.
const std::string kSimpleFound = "Результат ПРОСТОГО ПОИСКА :\nСравнений : 22\nСдвигов : "
                                 "11\nИскомая подстрока начинается с 12 символа\n\n";
// "abd" is compared from its right end. At alignment 1 "c" meets "d"; "c" does not occur in the
// pattern, so it moves by its whole length, 3, to alignment 4. There positions 6, 5 and 4 match.
// Row 6, the end of the pattern, raises the comparison counter from 4 to 5 as well, and one more
// shift is counted before the find at 4 is reported.
const std::string kBmTrace = "1\tсравнение\t1\t3\t3\t≠\t1\t0\n"
                             "2\tсдвиг\t4\t\t\t\t1\t1\n"
                             "3\tсравнение\t4\t6\t3\t=\t2\t1\n"
                             "4\tсравнение\t4\t5\t2\t=\t3\t1\n"
                             "5\tсравнение\t4\t4\t1\t=\t4\t1\n"
                             "6\tконец образца\t4\t\t\t\t5\t1\n"
                             "7\tсдвиг\t7\t\t\t\t5\t2\n"
                             "8\tнайдено\t4\t\t\t\t5\t2\n";

// Each row becomes a test of its own, named by the lambda at the end; GoogleTest requires these
// names to be unique and made of ASCII letters, digits and underscores. POISK_VERSION is joined to
// its neighbours as a string literal, so it has to be defined as one. Rows can be checked against
// each other: "Profile" cuts the six characters of "abcabd" into 1 to 3 and 4 to 6, and its
// counts, 1 + 4 comparisons and 0 + 2 shifts, add up to the last row of kBmTrace.
INSTANTIATE_TEST_SUITE_P(
    Cli, Invocations,
    testing::Values(
        // Reports, exactly as the window's box shows them.
        Invocation{"Report", {"simple", "барабан на баране", "баран"}, kSimpleFound, "", 0},
        Invocation{"ReportFromFiles",
                   {"--source-file", "@source.txt", "--pattern-file=@pattern.txt", "simple"},
                   kSimpleFound,
                   "",
                   0},
        Invocation{"ReportNotFound",
                   {"kmp", "abc", "x"},
                   "Результат МЕТОДА КНУТТА-МОРИССА-ПРАТТА :\nПодстрока не найдена\n\n",
                   "",
                   0},
        Invocation{"ReportPatternLonger",
                   {"simple", "abc", "abcd"},
                   "Не корректный ввод данных\n\n",
                   "",
                   0},
        Invocation{"MissingInput", {"bm", "", "a"}, "не все данные введены\n", "", 0},
        Invocation{"MissingInputFromAnEmptyFile",
                   {"--pattern-file", "@empty.txt", "kmp", "abc"},
                   "не все данные введены\n",
                   "",
                   0},
        Invocation{"TextsAfterDoubleDash",
                   {"--", "simple", "-a", "a"},
                   "Результат ПРОСТОГО ПОИСКА :\nСравнений : 2\nСдвигов : 1\nИскомая подстрока "
                   "начинается с 2 символа\n\n",
                   "",
                   0},
        // Traces.
        Invocation{"Trace", {"--trace", "bm", "abcabd", "abd"}, kHeader + kBmTrace, "", 0},
        Invocation{"TraceSteps",
                   {"--trace", "--steps", "6-7", "bm", "abcabd", "abd"},
                   kHeader + "6\tконец образца\t4\t\t\t\t5\t1\n7\tсдвиг\t7\t\t\t\t5\t2\n",
                   "",
                   0},
        Invocation{"TraceStepsPastTheEnd",
                   {"--trace", "--steps=7-1000", "bm", "abcabd", "abd"},
                   kHeader + "7\tсдвиг\t7\t\t\t\t5\t2\n8\tнайдено\t4\t\t\t\t5\t2\n",
                   "",
                   0},
        Invocation{"TraceStepsFromPastTheEnd",
                   {"--trace", "--steps", "9-9", "bm", "abcabd", "abd"},
                   kHeader,
                   "",
                   0},
        Invocation{"TraceOfNoRows", {"--trace", "simple", "abc", "abcd"}, kHeader, "", 0},
        Invocation{"TraceCyrillicCountsCharacters",
                   {"--trace", "kmp", "жж", "ж"},
                   kHeader + "1\tсравнение\t1\t1\t1\t=\t0\t0\n2\tнайдено\t1\t\t\t\t0\t0\n",
                   "",
                   0},
        // Bad input: a message, nothing on stdout, status 2.
        Invocation{"NotInTheCodePage",
                   {"simple", "ab中c", "c"},
                   "",
                   "poisk-cli: SOURCE: character 3, U+4E2D, is not in Windows-1251",
                   2},
        Invocation{"LineBreakInAText",
                   {"simple", "abc", "a\nb"},
                   "",
                   "poisk-cli: PATTERN: character 2, U+000A, is a line break",
                   2},
        Invocation{"FileOfTwoLines",
                   {"--source-file", "@two-lines.txt", "simple", "a"},
                   "",
                   "poisk-cli: SOURCE: the file has a line 2, from its character 4; a field "
                   "holds one line",
                   2},
        // Only one final line break is dropped.
        Invocation{"FileOfAnEmptySecondLine",
                   {"--pattern-file", "@two-breaks.txt", "simple", "a"},
                   "",
                   "poisk-cli: PATTERN: the file has a line 2, from its character 4; a field "
                   "holds one line",
                   2},
        Invocation{"FileOfTwoLinesByCrLf",
                   {"--source-file", "@crlf-lines.txt", "simple", "a"},
                   "",
                   "poisk-cli: SOURCE: the file has a line 2, from its character 5; a field "
                   "holds one line",
                   2},
        Invocation{
            "BadUtf8", {"bm", "abc", "a\xC3"}, "", "poisk-cli: PATTERN: bad UTF-8 at byte 2", 2},
        Invocation{"BadUtf8InAFile",
                   {"--source-file", "@latin1.txt", "bm", "a"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 4; the file is Windows-1251 text, which "
                   "--encoding=windows-1251 reads",
                   2},
        // Where Windows-1251 would not read it either, it is not offered.
        Invocation{"BadUtf8InAFileOfTwoLines",
                   {"--source-file", "@latin1-two-lines.txt", "bm", "a"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 4",
                   2},
        Invocation{"BadUtf8OnStandardInput",
                   {"--pattern-file=-", "bm", "a"},
                   "",
                   "poisk-cli: PATTERN: bad UTF-8 at byte 2; the file is Windows-1251 text, "
                   "which --encoding=windows-1251 reads",
                   2,
                   "a\xE1"},
        // A final lone CR is a final line break, as LF and CR LF are.
        Invocation{"FileEndingInALoneCr",
                   {"--source-file", "@lone-cr.txt", "simple", "b"},
                   "Результат ПРОСТОГО ПОИСКА :\nСравнений : 2\nСдвигов : 1\nИскомая подстрока "
                   "начинается с 2 символа\n\n",
                   "",
                   0},
        Invocation{"Windows1251FileEndingInALoneCr",
                   {"--encoding=windows-1251", "--pattern-file", "@lone-cr.txt", "simple", "ab"},
                   "Результат ПРОСТОГО ПОИСКА :\nСравнений : 2\nСдвигов : 0\nИскомая подстрока "
                   "начинается с 1 символа\n\n",
                   "",
                   0},
        Invocation{"FileOfTwoLinesByALoneCr",
                   {"--source-file", "@lone-cr-inside.txt", "simple", "a"},
                   "",
                   "poisk-cli: SOURCE: the file has a line 2, from its character 4; a field "
                   "holds one line",
                   2},
        Invocation{
            "Windows1251FileOfTwoLines",
            {"--encoding=windows-1251", "--source-file", "@cp1251-two-lines.txt", "simple", "a"},
            "",
            "poisk-cli: SOURCE: the file has a line 2, from its character 4; a field "
            "holds one line",
            2},
        Invocation{
            "Windows1251FileOfTwoLinesByCrLf",
            {"--encoding=windows-1251", "--pattern-file", "@cp1251-crlf-lines.txt", "simple", "a"},
            "",
            "poisk-cli: PATTERN: the file has a line 2, from its character 5; a field "
            "holds one line",
            2},
        Invocation{"OverlongUtf8",
                   {"bm", "\xC0\xAF", "a"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 1",
                   2},
        Invocation{"SurrogateUtf8",
                   {"bm", "a\xED\xA0\x80", "a"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 2",
                   2},
        Invocation{"UnknownMethod",
                   {"horspool", "a", "a"},
                   "",
                   "poisk-cli: unknown method 'horspool' (simple, bm or kmp)",
                   2},
        Invocation{"UnknownOption",
                   {"--fast", "bm", "a", "a"},
                   "",
                   "poisk-cli: unknown option '--fast'",
                   2},
        Invocation{
            "NoMethod", {"--trace"}, "", "poisk-cli: no METHOD given (simple, bm or kmp)", 2},
        Invocation{"MissingPattern", {"bm", "a"}, "", "poisk-cli: missing PATTERN", 2},
        Invocation{"ExtraOperand", {"bm", "a", "b", "c"}, "", "poisk-cli: extra operand 'c'", 2},
        Invocation{"ExtraOperandWithAFile",
                   {"--pattern-file", "@pattern.txt", "bm", "a", "b"},
                   "",
                   "poisk-cli: extra operand 'b'",
                   2},
        Invocation{"MissingFile",
                   {"--source-file", "/nonexistent/poisk", "bm", "a"},
                   "",
                   "poisk-cli: cannot open '/nonexistent/poisk': No such file or directory",
                   2},
        Invocation{"FolderAsFile",
                   {"--source-file", "/", "bm", "a"},
                   "",
                   "poisk-cli: cannot read '/': Is a directory",
                   2},
        Invocation{"StepsBackwards",
                   {"--trace", "--steps", "5-2", "bm", "a", "a"},
                   "",
                   "poisk-cli: --steps: FROM is past TO in '5-2'",
                   2},
        Invocation{"StepsFromZero",
                   {"--trace", "--steps", "0-2", "bm", "a", "a"},
                   "",
                   "poisk-cli: --steps: rows are numbered from 1, not '0-2'",
                   2},
        Invocation{"StepsLastZero",
                   {"--trace", "--steps", "-0", "bm", "a", "a"},
                   "",
                   "poisk-cli: --steps: the last K rows want K of 1 or more, not '-0'",
                   2},
        Invocation{
            "StepsNoDash", {"--trace", "--steps", "5", "bm", "a", "a"}, "", kBadSteps + "'5'", 2},
        Invocation{"StepsNotNumbers",
                   {"--trace", "--steps", "1-+2", "bm", "a", "a"},
                   "",
                   kBadSteps + "'1-+2'",
                   2},
        // Any TO at or past the end means the end, however many digits it has.
        Invocation{"StepsToPastAnyNumber",
                   {"--trace", "--steps", "7-99999999999999999999", "bm", "abcabd", "abd"},
                   kHeader + "7\tсдвиг\t7\t\t\t\t5\t2\n8\tнайдено\t4\t\t\t\t5\t2\n",
                   "",
                   0},
        Invocation{"StepsToOfNineteenDigits",
                   {"--trace", "--steps", "8-1000000000000000000", "bm", "abcabd", "abd"},
                   kHeader + "8\tнайдено\t4\t\t\t\t5\t2\n",
                   "",
                   0},
        Invocation{"StepsFromToTheEnd",
                   {"--trace", "--steps=7-", "bm", "abcabd", "abd"},
                   kHeader + "7\tсдвиг\t7\t\t\t\t5\t2\n8\tнайдено\t4\t\t\t\t5\t2\n",
                   "",
                   0},
        Invocation{"StepsTheLastRows",
                   {"--trace", "--steps=-2", "bm", "abcabd", "abd"},
                   kHeader + "7\tсдвиг\t7\t\t\t\t5\t2\n8\tнайдено\t4\t\t\t\t5\t2\n",
                   "",
                   0},
        Invocation{"StepsMoreLastRowsThanThereAre",
                   {"--trace", "--steps=-100", "kmp", "жж", "ж"},
                   kHeader + "1\tсравнение\t1\t1\t1\t=\t0\t0\n2\tнайдено\t1\t\t\t\t0\t0\n",
                   "",
                   0},
        // Past 2^64 - 1 (2^64 + 1 here) a number saturates, and never wraps
        // to a small one.
        Invocation{"StepsFromPastTheLargestNumber",
                   {"--trace", "--steps=18446744073709551617-", "bm", "abcabd", "abd"},
                   kHeader,
                   "",
                   0},
        Invocation{"StepsToPastTheLargestNumber",
                   {"--trace", "--steps=1-18446744073709551617", "bm", "abcabd", "abd"},
                   kHeader + kBmTrace,
                   "",
                   0},
        Invocation{"StepsLastPastTheLargestNumber",
                   {"--trace", "--steps=-18446744073709551617", "bm", "abcabd", "abd"},
                   kHeader + kBmTrace,
                   "",
                   0},
        Invocation{"StepsWithoutTrace",
                   {"--steps", "1-2", "bm", "a", "a"},
                   "",
                   "poisk-cli: --steps needs --trace, --board or --table-steps",
                   2},
        Invocation{"StepsGivenTwice",
                   {"--trace", "--steps", "1-2", "--steps", "3-4", "bm", "a", "a"},
                   "",
                   "poisk-cli: option '--steps' given twice",
                   2},
        Invocation{"FileGivenTwice",
                   {"--source-file", "@source.txt", "--source-file=@source.txt", "bm", "a"},
                   "",
                   "poisk-cli: option '--source-file' given twice",
                   2},
        Invocation{"FlagGivenTwice",
                   {"--trace", "bm", "--trace", "abcabd", "abd"},
                   kHeader + kBmTrace,
                   "",
                   0},
        // Options as getopt_long takes them: anywhere, abbreviated, short.
        Invocation{"OptionsAfterTheTexts",
                   {"kmp", "жж", "ж", "--trace"},
                   kHeader + "1\tсравнение\t1\t1\t1\t=\t0\t0\n2\tнайдено\t1\t\t\t\t0\t0\n",
                   "",
                   0},
        Invocation{"OptionsAbbreviated",
                   {"--tr", "--st=8-", "bm", "abcabd", "abd"},
                   kHeader + "8\tнайдено\t4\t\t\t\t5\t2\n",
                   "",
                   0},
        Invocation{"OptionAmbiguous",
                   {"--s", "1-2", "bm", "a", "a"},
                   "",
                   "poisk-cli: option '--s' is ambiguous",
                   2},
        Invocation{"OptionTakesNoValue",
                   {"--trace=yes", "bm", "a", "a"},
                   "",
                   "poisk-cli: option '--trace' takes no value",
                   2},
        Invocation{
            "UnknownShortOption", {"-x", "bm", "a", "a"}, "", "poisk-cli: unknown option '-x'", 2},
        Invocation{"ShortVersion", {"-V"}, "poisk-cli " POISK_VERSION "\n", "", 0},
        // "-" is a text, not an option.
        Invocation{"DashIsAText",
                   {"simple", "a-", "-"},
                   "Результат ПРОСТОГО ПОИСКА :\nСравнений : 2\nСдвигов : 1\nИскомая подстрока "
                   "начинается с 2 символа\n\n",
                   "",
                   0},
        Invocation{"SourceFileAsksForThePattern",
                   {"--source-file", "@source.txt", "kmp"},
                   "",
                   "poisk-cli: missing PATTERN",
                   2},
        // Standard input, once.
        Invocation{"SourceFromStandardInput",
                   {"--source-file", "-", "simple", "баран"},
                   kSimpleFound,
                   "",
                   0,
                   "барабан на баране\n"},
        Invocation{"PatternFromStandardInputWithABom",
                   {"--pattern-file=-", "simple", "барабан на баране"},
                   kSimpleFound,
                   "",
                   0,
                   "\xEF\xBB\xBFбаран"},
        Invocation{"BothFromStandardInput",
                   {"--source-file", "-", "--pattern-file", "-", "kmp"},
                   "",
                   "poisk-cli: SOURCE and PATTERN cannot both be read from standard input",
                   2,
                   "ab"},
        Invocation{"BothFromStandardInputByName",
                   {"--source-file", "-", "--pattern-file", "/dev/stdin", "kmp"},
                   "",
                   "poisk-cli: SOURCE and PATTERN cannot both be read from standard input",
                   2,
                   "ab"},
        // The files a teacher has.
        Invocation{"Utf8FileWithABom",
                   {"--source-file", "@bom.txt", "simple", "баран"},
                   kSimpleFound,
                   "",
                   0},
        Invocation{"Windows1251File",
                   {"--encoding=windows-1251", "--source-file", "@cp1251.txt", "simple", "баран"},
                   kSimpleFound,
                   "",
                   0},
        Invocation{"Windows1251FileReadAsUtf8",
                   {"--source-file", "@cp1251.txt", "simple", "баран"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 1; the file is Windows-1251 text, which "
                   "--encoding=windows-1251 reads",
                   2},
        // In Windows-1251 a byte-order mark's bytes are three characters, "п»ї".
        Invocation{"Windows1251BomIsText",
                   {"--encoding", "windows-1251", "--source-file", "@cp1251-bom.txt", "kmp", "»"},
                   "Результат МЕТОДА КНУТТА-МОРИССА-ПРАТТА :\nСравнений : 1\nСдвигов : 1\nИскомая "
                   "подстрока начинается с 2 символа\n\n",
                   "",
                   0},
        Invocation{"UnknownEncoding",
                   {"--encoding=koi8-r", "bm", "a", "a"},
                   "",
                   "poisk-cli: unknown encoding 'koi8-r' (utf-8 or windows-1251)",
                   2},
        Invocation{"OverlongThreeBytes",
                   {"bm", "\xE0\x80\xAF", "a"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 1",
                   2},
        Invocation{"PastTheLastCodePoint",
                   {"bm", "\xF4\x90\x80\x80", "a"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 1",
                   2},
        Invocation{"LeadAfterLead",
                   {"bm", "\xC3\xC3", "a"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 1",
                   2},
        // U+10430 is never cut to its low 16 bits, U+0430 "а".
        Invocation{"AstralNeverCut",
                   {"bm", "\xF0\x90\x90\xB0", "а"},
                   "",
                   "poisk-cli: SOURCE: character 1, U+10430, is not in Windows-1251",
                   2},
        // The number of rows alone.
        Invocation{"Count", {"--count", "bm", "abcabd", "abd"}, "8\n", "", 0},
        Invocation{"CountOfNoRows", {"--count", "simple", "ab", "abc"}, "0\n", "", 0},
        Invocation{"CountWithBoard",
                   {"--count", "--board", "bm", "a", "a"},
                   "",
                   "poisk-cli: --count prints the number of rows alone, without --trace, --board "
                   "or --steps",
                   2},
        Invocation{"ProfileWithBoard",
                   {"--profile=2", "--board", "bm", "a", "a"},
                   "",
                   "poisk-cli: --profile prints the stretches alone, without --trace, --board, "
                   "--steps or --count",
                   2},
        Invocation{"NoHeaderWithoutTrace",
                   {"--no-header", "bm", "a", "a"},
                   "",
                   "poisk-cli: --no-header needs --trace, --table or --table-steps",
                   2},
        Invocation{"NoHeaderWithBoard",
                   {"--no-header", "--board", "bm", "a", "a"},
                   "",
                   "poisk-cli: --no-header needs --trace, --table or --table-steps",
                   2},
        Invocation{"CountWithTrace",
                   {"--count", "--trace", "bm", "a", "a"},
                   "",
                   "poisk-cli: --count prints the number of rows alone, without --trace, --board "
                   "or --steps",
                   2},
        // Where the work goes: the profile.
        Invocation{"Profile",
                   {"--profile=2", "bm", "abcabd", "abd"},
                   "С\tПо\tСравнений\tСдвигов\n1\t3\t1\t0\n4\t6\t4\t2\n",
                   "",
                   0},
        Invocation{"ProfileOfMoreStretchesThanCharacters",
                   {"--profile", "10", "kmp", "aaac", "aaab"},
                   "С\tПо\tСравнений\tСдвигов\n1\t1\t3\t0\n2\t2\t0\t1\n3\t3\t0\t1\n4\t4\t1\t2\n",
                   "",
                   0},
        Invocation{"ProfileOfNoRows",
                   {"--profile=5", "simple", "ab", "abc"},
                   "С\tПо\tСравнений\tСдвигов\n",
                   "",
                   0},
        Invocation{"ProfileOfNoStretches",
                   {"--profile=0", "bm", "a", "a"},
                   "",
                   "poisk-cli: --profile wants a number of stretches from 1 to 10000, not '0'",
                   2},
        Invocation{"ProfileOfTooManyStretches",
                   {"--profile=10001", "bm", "a", "a"},
                   "",
                   "poisk-cli: --profile wants a number of stretches from 1 to 10000, not '10001'",
                   2},
        Invocation{"ProfileNotANumber",
                   {"--profile=many", "bm", "a", "a"},
                   "",
                   "poisk-cli: --profile wants a number of stretches from 1 to 10000, not 'many'",
                   2},
        Invocation{"ProfileWithTrace",
                   {"--profile=2", "--trace", "bm", "a", "a"},
                   "",
                   "poisk-cli: --profile prints the stretches alone, without --trace, --board, "
                   "--steps or --count",
                   2},
        // Formats.
        Invocation{"Csv",
                   {"--trace", "--format=csv", "--steps=5-6", "bm", "abcabd", "abd"},
                   "Шаг,Действие,Начало образца,Позиция в строке,Позиция в подстроке,Итог,"
                   "Сравнений,Сдвигов\r\n5,сравнение,4,4,1,=,4,1\r\n6,конец образца,4,,,,5,1\r\n",
                   "",
                   0},
        Invocation{"CsvWithoutHeader",
                   {"--trace", "--format=csv", "--no-header", "--steps=1-1", "kmp", "a", "a"},
                   "1,сравнение,1,1,1,=,0,0\r\n",
                   "",
                   0},
        Invocation{
            "Table",
            {"--trace", "--format=table", "--steps=5-6", "bm", "abcabd", "abd"},
            "Шаг  Действие       Начало образца  Позиция в строке  Позиция в подстроке  Итог  "
            "Сравнений  Сдвигов\n"
            "5    сравнение      4               4                 1                    =     "
            "4          1\n"
            "6    конец образца  4                                                            "
            "5          1\n",
            "",
            0},
        Invocation{"NoHeader",
                   {"--trace", "--no-header", "--steps=8-", "bm", "abcabd", "abd"},
                   "8\tнайдено\t4\t\t\t\t5\t2\n",
                   "",
                   0},
        Invocation{
            "NoHeaderInATable",
            {"--trace", "--no-header", "--format", "table", "--steps=8-", "bm", "abcabd", "abd"},
            "8    найдено        4                                                            5    "
            "      2\n",
            "",
            0},
        // A step of more digits than "Шаг" widens its column.
        Invocation{"TableOfLongSteps",
                   {"--trace", "--format=table", "--steps=1000-1000", "simple",
                    std::string(600, 'a'), "b"},
                   "Шаг   Действие       Начало образца  Позиция в строке  Позиция в подстроке  "
                   "Итог  Сравнений  Сдвигов\n"
                   "1000  сдвиг          501                                                     "
                   "     500        500\n",
                   "",
                   0},
        Invocation{"UnknownFormat",
                   {"--trace", "--format=json", "bm", "a", "a"},
                   "",
                   "poisk-cli: unknown format 'json' (tsv, csv or table)",
                   2},
        Invocation{"FormatWithoutTrace",
                   {"--format=csv", "bm", "a", "a"},
                   "",
                   "poisk-cli: --format needs --trace, --table or --table-steps",
                   2},
        Invocation{"FormatWithBoard",
                   {"--trace", "--board", "--format=csv", "bm", "a", "a"},
                   "",
                   "poisk-cli: --format is for the rows of --trace, not for --board",
                   2},
        Invocation{"StepsWithoutValue",
                   {"--trace", "--steps"},
                   "",
                   "poisk-cli: option '--steps' needs a value",
                   2},
        // The table of a method, finished, and its building row by row.
        Invocation{"TableOfBm",
                   {"--table", "bm", "аб ба"},
                   "Символ\tЗначение\nа\t4\nб\t1\n␣\t2\nдругие\t5\n",
                   "",
                   0},
        Invocation{"TableOfKmp",
                   {"--table", "kmp", "абабв"},
                   "j\tСимвол\tЗначение\n1\tа\t0\n2\tб\t1\n3\tа\t1\n4\tб\t2\n5\tв\t3\n",
                   "",
                   0},
        Invocation{"TableFromAPatternFile",
                   {"--table", "--pattern-file=@pattern.txt", "bm"},
                   "Символ\tЗначение\nб\t4\nа\t1\nр\t2\nн\t5\nдругие\t5\n",
                   "",
                   0},
        Invocation{"TableAsCsvWithoutHeader",
                   {"--table", "--no-header", "--format=csv", "kmp", "a,"},
                   "1,a,0\r\n2,\",\",1\r\n",
                   "",
                   0},
        Invocation{"TableStepsOfKmp",
                   {"--table-steps", "kmp", "abab"},
                   "Шаг\tДействие\tt\tr\tИтог\tЗначение\tСравнений\n"
                   "1\tзапись\t1\t\t\t0\t0\n"
                   "2\tзапись\t2\t0\t\t1\t0\n"
                   "3\tсравнение\t3\t1\t≠\t\t1\n"
                   "4\tоткат\t3\t0\t\t\t1\n"
                   "5\tзапись\t3\t0\t\t1\t1\n"
                   "6\tсравнение\t4\t1\t=\t\t2\n"
                   "7\tзапись\t4\t1\t\t2\t2\n",
                   "",
                   0},
        Invocation{"TableStepsOfBm",
                   {"--table-steps", "bm", "a b"},
                   "Шаг\tДействие\ti\tСимвол\tЗначение\tБыло\n"
                   "1\tвсе записи\t\t\t3\t\n"
                   "2\tзапись\t1\ta\t2\t3\n"
                   "3\tзапись\t2\t␣\t1\t3\n",
                   "",
                   0},
        Invocation{"TableStepsOfARange",
                   {"--table-steps", "--steps=6-", "--no-header", "kmp", "abab"},
                   "6\tсравнение\t4\t1\t=\t\t2\n7\tзапись\t4\t1\t\t2\t2\n",
                   "",
                   0},
        Invocation{"TableStepsTheLastRow",
                   {"--table-steps", "--steps=-1", "--no-header", "bm", "a b"},
                   "3\tзапись\t2\t␣\t1\t3\n",
                   "",
                   0},
        Invocation{"TableStepsCounted", {"--table-steps", "--count", "kmp", "abab"}, "7\n", "", 0},
        Invocation{"TableStepsLinedUp",
                   {"--table-steps", "--format=table", "--steps=3-4", "kmp", "abab"},
                   "Шаг  Действие    t  r  Итог  Значение  Сравнений\n"
                   "3    сравнение   3  1  ≠               1\n"
                   "4    откат       3  0                  1\n",
                   "",
                   0},
        Invocation{"TableOfTheSimpleSearch",
                   {"--table", "simple", "ab"},
                   "",
                   "poisk-cli: --table: the simple search builds no table (bm or kmp)",
                   2},
        Invocation{"TableStepsOfTheSimpleSearch",
                   {"--table-steps", "simple", "ab"},
                   "",
                   "poisk-cli: --table-steps: the simple search builds no table (bm or kmp)",
                   2},
        Invocation{"TableWithASource",
                   {"--table", "kmp", "abc", "ab"},
                   "",
                   "poisk-cli: --table takes PATTERN alone: a SOURCE is given as well",
                   2},
        Invocation{"TableStepsWithASourceFile",
                   {"--table-steps", "--source-file=@source.txt", "kmp", "ab"},
                   "",
                   "poisk-cli: --table-steps takes PATTERN alone: a SOURCE is given as well",
                   2},
        Invocation{"TableWithAPatternFileAndAText",
                   {"--table", "--pattern-file=@pattern.txt", "kmp", "ab"},
                   "",
                   "poisk-cli: --table takes PATTERN alone: a SOURCE is given as well",
                   2},
        Invocation{"TableWithoutPattern", {"--table", "kmp"}, "", "poisk-cli: missing PATTERN", 2},
        Invocation{"TableWithSteps",
                   {"--table", "--steps=1-2", "kmp", "ab"},
                   "",
                   "poisk-cli: --table prints the finished table whole; --steps and --count are "
                   "for --table-steps",
                   2},
        Invocation{"TableWithTrace",
                   {"--table-steps", "--trace", "kmp", "ab"},
                   "",
                   "poisk-cli: --table and --table-steps print the table alone, without --trace, "
                   "--board, --profile or --worksheet",
                   2},
        Invocation{"TableAndTableSteps",
                   {"--table", "--table-steps", "kmp", "ab"},
                   "",
                   "poisk-cli: --table and --table-steps cannot be given together",
                   2},
        // A worksheet for a class.
        Invocation{
            "Worksheet",
            {"--worksheet=1-2", "--answers", "simple", "ab", "b"},
            "Задание 1\n"
            "Строка: ab\n"
            "Подстрока: b\n"
            "Что будет на шаге 1?\n"
            "[ ] сравнение: Позиция в строке ____, Позиция в подстроке ____\n"
            "[ ] сдвиг: Начало образца ____\n"
            "[ ] найдено: Начало образца ____\n"
            "[ ] не найдено\n"
            "\n"
            "Задание 2\n"
            "Шаг 1 из 4\n"
            " 1 2\n"
            " a b ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░\n"
            " ≠\n"
            " b\n"
            "Символ строки № 1 «a» сравнивается с символом подстроки № 1 «b»: они не "
            "равны.\n"
            "Сравнений : 1. Сдвигов : 0.\n"
            "Что будет на шаге 2?\n"
            "[ ] сравнение: Позиция в строке ____, Позиция в подстроке ____\n"
            "[ ] сдвиг: Начало образца ____\n"
            "[ ] найдено: Начало образца ____\n"
            "[ ] не найдено\n"
            "\n"
            "Ответы\n"
            "Задание 1: сравнение: Позиция в строке 1, Позиция в подстроке 1.\n"
            "Задание 2: сдвиг: Начало образца 2.\n",
            "",
            0},
        // Its own numbering; the actions of the method; no answers unasked.
        Invocation{
            "WorksheetOfTheLastStep",
            {"--worksheet=-1", "kmp", "b", "b"},
            "Задание 1\n"
            "Шаг 1 из 2\n"
            " 1\n"
            " b ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░\n"
            " =\n"
            " b\n"
            "Символ строки № 1 «b» сравнивается с символом подстроки № 1 «b»: они равны.\n"
            "Сравнений : 0. Сдвигов : 0.\n"
            "Таблица отказов: j = 1 «b» → 0.\n"
            "Что будет на шаге 2?\n"
            "[ ] сравнение: Позиция в строке ____, Позиция в подстроке ____\n"
            "[ ] сдвиг: j становится ____\n"
            "[ ] начало заново\n"
            "[ ] найдено: Начало образца ____\n"
            "[ ] не найдено\n",
            "",
            0},
        Invocation{"WorksheetWithTrace",
                   {"--worksheet=1-2", "--trace", "bm", "a", "a"},
                   "",
                   "poisk-cli: --worksheet prints the worksheet alone, without --trace, --board, "
                   "--profile, --count, --format or --steps",
                   2},
        Invocation{"WorksheetWithCount",
                   {"--worksheet=1-2", "--count", "bm", "a", "a"},
                   "",
                   "poisk-cli: --worksheet prints the worksheet alone, without --trace, --board, "
                   "--profile, --count, --format or --steps",
                   2},
        Invocation{"WorksheetWithFormat",
                   {"--worksheet=1-2", "--format=csv", "bm", "a", "a"},
                   "",
                   "poisk-cli: --worksheet prints the worksheet alone, without --trace, --board, "
                   "--profile, --count, --format or --steps",
                   2},
        Invocation{"WorksheetWithProfile",
                   {"--worksheet=1-2", "--profile=2", "bm", "a", "a"},
                   "",
                   "poisk-cli: --worksheet prints the worksheet alone, without --trace, --board, "
                   "--profile, --count, --format or --steps",
                   2},
        Invocation{"WorksheetFromZero",
                   {"--worksheet=0-2", "bm", "a", "a"},
                   "",
                   "poisk-cli: --worksheet: rows are numbered from 1, not '0-2'",
                   2},
        Invocation{"AnswersWithoutWorksheet",
                   {"--answers", "bm", "a", "a"},
                   "",
                   "poisk-cli: --answers needs --worksheet",
                   2},
        // Help and version.
        Invocation{"Version", {"--version"}, "poisk-cli " POISK_VERSION "\n", "", 0}),
    [](const testing::TestParamInfo<Invocation>& info) { return info.param.name; });

// Help is a success, not an error, so it is expected on stdout with status 0 and nothing on
// stderr.
TEST(CliHelp, PrintsTheUsageOnStdoutAndNamesEveryOption)
{
    // "--he" checks that a long option may be shortened as long as the rest is unambiguous; the
    // three spellings must give the same result.
    for (const char* help : {"--help", "-h", "--he"}) {
        const Result result = RunCli({help}, "", {"LANGUAGE", "LC_ALL=C.UTF-8"});
        EXPECT_EQ(result.status, 0);
        // rfind with a start of 0 can match at position 0 alone, so this asks whether the output
        // begins with the usage line, without searching the rest of the text.
        EXPECT_EQ(result.out.rfind("Usage: poisk-cli [OPTION]... METHOD [SOURCE] [PATTERN]", 0),
                  0u);
        EXPECT_EQ(result.err, "");
        // The two short options are looked up with their comma. A bare "-h" would already be found
        // inside "--help" and prove nothing about the short form being listed.
        for (const char* option :
             {"--trace", "--board", "--steps", "--count", "--format", "--no-header",
              "--source-file", "--pattern-file", "--encoding", "--table", "--table-steps",
              "--worksheet", "--answers", "--help", "--version", "-h,", "-V,"})
            EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

// The messages and the help in the user's language: Russian under LANGUAGE=ru
// with a Russian locale (ru_RU.UTF-8 where the system has it, else one made
// for the test, else C.UTF-8, whose name is not C); English under C, where
// GNU gettext ignores LANGUAGE. The rows and reports never change.
class CliLanguage : public testing::Test
{
  protected:
    // Runs once, before the first test of this suite and after Files has made its folder, which
    // the locale compiled below needs. The choice is kept in static members because compiling a
    // locale for each test would be wasteful.
    static void SetUpTestSuite()
    {
        locale = "C.UTF-8";
        // `locale -a` lists the name with its encoding as "utf8", while the variable is set to the
        // "UTF-8" spelling; glibc takes both for the same locale. The -x makes grep match a whole
        // line, so a longer name that contains this one does not count.
        if (std::system("locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'") == 0) {
            locale = "ru_RU.UTF-8";
        } else if (std::system(("localedef -i ru_RU -f UTF-8 " + Files::Path("ru_RU.UTF-8") +
                                " >/dev/null 2>&1")
                                   .c_str()) == 0) {
            // localedef wrote the compiled locale into a directory named "ru_RU.UTF-8". LOCPATH
            // has to name the folder that holds this directory, not the directory itself, since
            // glibc appends the name of the locale to it.
            locale = "ru_RU.UTF-8";
            localePath = "LOCPATH=" + Files::folder;
        }
    }
    // With `catalogues` false, TEXTDOMAINDIR is not set: the program finds
    // its catalogue by itself.
    static Result Run(const std::vector<std::string>& args, const char* language,
                      const std::string& lcAll, bool catalogues = true, const std::string& in = "")
    {
        // The TEXTDOMAINDIR entry either points to the catalogues of the build or, as a bare name,
        // takes the variable away even if the tests were started with it. LANGUAGE and LC_ALL are
        // set in each run, so nothing of the caller's language reaches the program.
        std::vector<std::string> changes = {std::string("LANGUAGE=") + language, "LC_ALL=" + lcAll,
                                            catalogues ? "TEXTDOMAINDIR=" POISK_LOCALE_DIR
                                                       : "TEXTDOMAINDIR"};
        // LOCPATH is added only when a locale was made for the test. The C locale is built into
        // the library and needs no files, so its run goes without.
        if (!localePath.empty() && lcAll != "C")
            changes.push_back(localePath);
        return RunCli(args, in, changes);
    }
    // Static, since SetUpTestSuite has no test object to work on and the tests of the suite share
    // its choice.
    static inline std::string locale;
    // Stays empty when the system has the Russian locale or the fallback is used; otherwise a
    // complete "LOCPATH=..." entry for Environment.
    static inline std::string localePath;
};

TEST_F(CliLanguage, MessagesInRussianUnderARussianLocale)
{
    // Which of the three locales was used depends on the machine. Printing it shows, when a test
    // fails, what it ran under.
    std::printf("  the Russian locale: %s\n", locale.c_str());
    const Result unknown = Run({"--fast", "bm", "a", "a"}, "ru", locale);
    EXPECT_EQ(unknown.status, 2);
    // Compares the whole of stderr, so the hint on the second line must be translated too, and
    // nothing may follow it. The other checks in this test take the first line of stderr or look
    // into stdout.
    EXPECT_EQ(unknown.err, "poisk-cli: неизвестный параметр «--fast»\nПопробуйте «poisk-cli "
                           "--help» для получения более подробного описания.\n");
    const Result line = Run({"simple", "ab中c", "c"}, "ru", locale);
    EXPECT_EQ(line.err.substr(0, line.err.find('\n')),
              "poisk-cli: СТРОКА: символа 3, U+4E2D, нет в Windows-1251");
    const Result missing = Run({"bm", "a"}, "ru", locale);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')), "poisk-cli: не задана ПОДСТРОКА");
    // The catalogue argument has to be written out here to reach the one after it, the standard
    // input. That input is "a" and a lone E1, so the bad byte is byte 2, and the file is readable
    // as Windows-1251.
    const Result cp1251 = Run({"--pattern-file=-", "bm", "a"}, "ru", locale, true, "a\xE1");
    EXPECT_EQ(cp1251.err.substr(0, cp1251.err.find('\n')),
              "poisk-cli: ПОДСТРОКА: неверный UTF-8 в байте 2; файл — текст в Windows-1251, его "
              "прочитает --encoding=windows-1251");
    const Result help = Run({"--help"}, "ru", locale);
    EXPECT_EQ(help.out.rfind("Использование: poisk-cli [ПАРАМЕТР]... МЕТОД", 0), 0u);
    // The descriptions are translated, but the names of the options are what a user types and must
    // be the same in each language.
    for (const char* option :
         {"--trace", "--board", "--steps", "--count", "--format", "--no-header", "--source-file",
          "--pattern-file", "--encoding", "--table", "--table-steps", "--worksheet", "--answers"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The report stays the window's own.
    EXPECT_EQ(Run({"simple", "барабан на баране", "баран"}, "ru", locale).out, kSimpleFound);
}

// The build tree's program finds the build's catalogue with no TEXTDOMAINDIR,
// where the installed program finds the installed one: beside itself.
TEST_F(CliLanguage, FindsItsCatalogueByItself)
{
    // With the last argument false the program gets no hint where its catalogue lies. A Russian
    // message is then proof that it found the file, because a missing catalogue would leave the
    // English text.
    const Result unknown = Run({"--fast", "bm", "a", "a"}, "ru", locale, false);
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')),
              "poisk-cli: неизвестный параметр «--fast»");
}

// Checks two separate ways to English: LC_ALL=C together with LANGUAGE=ru, where the locale
// overrules the wish for Russian, and LANGUAGE=en under a locale in which LANGUAGE does count.
TEST_F(CliLanguage, EnglishUnderC)
{
    const Result c = Run({"--fast", "bm", "a", "a"}, "ru", "C");
    EXPECT_EQ(c.err.substr(0, c.err.find('\n')), "poisk-cli: unknown option '--fast'");
    const Result english = Run({"--fast", "bm", "a", "a"}, "en", "C.UTF-8");
    EXPECT_EQ(english.err.substr(0, english.err.find('\n')), "poisk-cli: unknown option '--fast'");
}

// Each step as the board draws it, cut to the terminal's width.
TEST(CliBoard, DrawsEachStepAsThePageDoes)
{
    // The text has 14 characters, so the widest position has two digits and each cell takes three
    // columns. Of 38 columns twelve cells use 36, and a thirteenth would need 39; the board
    // therefore stops at position 12 although the text goes on.
    const Result result =
        RunCli({"--board", "--steps=1-2", "bm", "мама мыла раму", "раму"}, "", {"COLUMNS=38"});
    EXPECT_EQ(result.status, 0);
    // The second board follows from the first. The character under the end of the pattern is "а",
    // the table gives 2 for it, and the pattern moves from position 1 to 3; the brackets mark the
    // entry that was used. The mark line stays empty, because a shift compares no pair.
    EXPECT_EQ(result.out, "Шаг 1 из 15\n"
                          "  1  2  3  4  5  6  7  8  9 10 11 12\n"
                          "  м  а  м  а  ␣  м  ы  л  а  ␣  р  а\n"
                          "           ≠\n"
                          "  р  а  м  у\n"
                          "Символ строки № 4 «а» сравнивается с\n"
                          "символом подстроки № 4 «у»: они не\n"
                          "равны. Сравнений : 1. Сдвигов : 0.\n"
                          "Таблица сдвигов: «р» → 3, «а» → 2,\n"
                          "«м» → 1, «у» → 4, другие → 4.\n"
                          "\n"
                          "Шаг 2 из 15\n"
                          "  1  2  3  4  5  6  7  8  9 10 11 12\n"
                          "  м  а  м  а  ␣  м  ы  л  а  ␣  р  а\n"
                          "\n"
                          "        р  а  м  у\n"
                          "Под последним символом образца стоит\n"
                          "«а» (символ строки № 4); по таблице\n"
                          "сдвигов образец сдвигается на 2\n"
                          "позиции и начинается теперь с 3\n"
                          "символа строки. Сравнений : 1.\n"
                          "Сдвигов : 1.\n"
                          "Таблица сдвигов: «р» → 3, [«а» → 2],\n"
                          "«м» → 1, «у» → 4, другие → 4.\n");
    // Without COLUMNS, 80; a pattern wider than the board is marked where it
    // goes on.
    const Result wide =
        RunCli({"--board", "--steps=-1", "simple", std::string(40, 'a'), std::string(30, 'a')}, "",
               {"COLUMNS"});
    EXPECT_EQ(wide.status, 0);
    // The four lines of the board, after "Шаг N из N", fit in 80 columns.
    std::size_t at = wide.out.find('\n') + 1;
    std::size_t longest = 0;
    // Measures the lines of positions, text, mark and pattern; the sentence below them is not part
    // of this check. `at` already stands past the first line and moves to the start of the next
    // one in each round.
    for (int line = 0; line < 4; ++line) {
        const std::size_t next = wide.out.find('\n', at);
        // Ends the test at once if a line is missing. With npos the ranges below would reach past
        // the end of the string.
        ASSERT_NE(next, std::string::npos);
        // Counts the bytes that are not UTF-8 continuation bytes, whose top bits are 10. "…" is
        // three bytes long but adds one column, as it does on a terminal.
        longest = std::max<std::size_t>(
            longest, static_cast<std::size_t>(std::count_if(
                         wide.out.begin() + static_cast<long>(at),
                         wide.out.begin() + static_cast<long>(next),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; })));
        at = next + 1;
    }
    // Positions up to 40 need cells of three columns, and 80 columns hold at most 26 of them. The
    // pattern of 30 characters cannot fit, so the mark checked next has to appear.
    EXPECT_LE(longest, 80u);
    EXPECT_NE(wide.out.find("…"), std::string::npos);
}

// The widest line of a text, in a fixed-width terminal's columns.
std::size_t WidestLine(const std::string& text)
{
    std::size_t widest = 0, line = 0;
    // Adds one column for each byte that starts a character. A line feed compares the finished
    // line with the widest so far and resets the count in one step, so "аб" followed by a line
    // feed and "в" gives 2 although the first line is four bytes long.
    for (const char c : text)
        if (c == '\n')
            widest = std::max(widest, std::exchange(line, 0));
        else
            line += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // The last line may lack its line feed, and the loop has not compared it yet.
    return std::max(widest, line);
}

// Boards drawn whole: the marks of a cut pattern inside the width, "░" past
// the text's end, the failure table's entries.
struct DrawnBoard
{
    const char* name;
    std::vector<std::string> args;
    // Kept as text, because it goes into the environment as it stands, after "COLUMNS=".
    const char* columns;
    std::string out;
};

// Does for boards what the PrintTo above does for invocations: a failure shows the name of the
// case instead of its bytes.
void PrintTo(const DrawnBoard& c, std::ostream* os)
{
    *os << c.name;
}

// A separate fixture from Invocations, since its parameter carries a width and expects neither an
// error message nor a failing status.
class Boards : public testing::TestWithParam<DrawnBoard>
{
};

TEST_P(Boards, DrawWhatTheyShould)
{
    const DrawnBoard& c = GetParam();
    // COLUMNS is the one variable changed here. The language stays as the test process has it, so
    // the Russian text expected of a board has to come out under whatever language that is.
    const Result result = RunCli(c.args, "", {std::string("COLUMNS=") + c.columns});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.out);
}

// In the first case positions have two digits, so six cells take 18 of the 20 columns. The right
// mark uses the two left over, and the left mark takes the blank before the first cell. Its 25
// equal pairs and the find make 26 steps. In the second case a cell takes two columns, and nine
// cells fill 18: two letters and seven "░".
INSTANTIATE_TEST_SUITE_P(Cli, Boards,
                         testing::Values(
                             // The pattern goes on past both edges of a board of 20 columns.
                             DrawnBoard{"CutAtBothEdges",
                                        {"--board", "--steps=15-15", "simple", std::string(30, 'a'),
                                         std::string(25, 'a')},
                                        "20",
                                        "Шаг 15 из 26\n"
                                        " 10 11 12 13 14 15\n"
                                        "  a  a  a  a  a  a\n"
                                        "                 =\n"
                                        "… a  a  a  a  a  a …\n"
                                        "Символ строки № 15\n"
                                        "«a» сравнивается с\n"
                                        "символом подстроки\n"
                                        "№ 15 «a»: они равны.\n"
                                        "Сравнений : 15.\n"
                                        "Сдвигов : 0.\n"},
                             DrawnBoard{"PastTheTextsEndAndTheFailureTable",
                                        {"--board", "--steps=1-1", "kmp", "ab", "ab"},
                                        "20",
                                        "Шаг 1 из 3\n"
                                        " 1 2\n"
                                        " a b ░ ░ ░ ░ ░ ░ ░\n"
                                        " =\n"
                                        " a b\n"
                                        "Символ строки № 1\n"
                                        "«a» сравнивается с\n"
                                        "символом подстроки\n"
                                        "№ 1 «a»: они равны.\n"
                                        "Сравнений : 1.\n"
                                        "Сдвигов : 0.\n"
                                        "Таблица отказов:\n"
                                        "j = 1 «a» → 0,\n"
                                        "j = 2 «b» → 1.\n"}),
                         [](const testing::TestParamInfo<DrawnBoard>& info) {
                             return info.param.name;
                         });

// No line of a board is wider than COLUMNS, whatever the search and the
// width; a COLUMNS under 20 is no width, and the board is 80 wide.
TEST(CliBoard, NoLineIsWiderThanColumns)
{
    // The searches differ in what can push a line too far: a pattern longer than the narrow
    // boards, a shift table with a comma and a space among the text's characters, failure tables,
    // and positions of three digits with a table of 121 entries.
    const std::vector<std::vector<std::string>> searches = {
        {"simple", std::string(30, 'a'), std::string(25, 'a')},
        {"bm", "мама мыла раму, а рама мыла маму", "рама"},
        {"kmp", "абабвабабабвабабвг абабвг", "абабвг"},
        {"kmp", std::string(200, 'a') + "b", std::string(120, 'a') + "b"},
    };
    // No --steps is given, so each of the four searches prints the boards of its whole trace at
    // each of the six widths.
    for (const char* columns : {"20", "21", "33", "40", "57", "80"})
        for (const std::vector<std::string>& search : searches) {
            std::vector<std::string> args = {"--board"};
            args.insert(args.end(), search.begin(), search.end());
            const Result result = RunCli(args, "", {std::string("COLUMNS=") + columns});
            EXPECT_EQ(result.status, 0);
            // Covers the full output and not just the drawn lines, so the wrapped sentences and
            // table entries have to stay within the width as well.
            EXPECT_LE(WidestLine(result.out), std::stoul(columns))
                << "COLUMNS=" << columns << " " << search[0] << " " << search[2];
        }
    const std::vector<std::string> args = {"--board", "bm", "мама мыла раму, а рама мыла маму",
                                           "рама"};
    // 19 is just under the smallest accepted width. Its output must equal that of a run without
    // COLUMNS, which shows that the value is ignored and not rounded up to 20.
    const Result narrow = RunCli(args, "", {"COLUMNS=19"});
    EXPECT_EQ(narrow.out, RunCli(args, "", {"COLUMNS"}).out);
    // Guards the comparison above: two outputs that were both drawn narrow would also be equal. A
    // line of more than 40 columns shows that the default width was really used.
    EXPECT_GT(WidestLine(narrow.out), 40u);
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // A line feed ends a line and does not open a new one, so "a\n\nb\n" gives "a", an empty line
    // and "b", and an empty text gives no lines at all. The answers are counted by these lines, so
    // an extra empty one at the end would break that count.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        // For a last line without a line feed `end` is npos. The length is then larger than what
        // is left, and substr cuts it at the end of the text.
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Unlike Lines it keeps an empty last field, and an empty line yields one empty field. The fields
// can thus be addressed by column: "2\tсдвиг\t4\t\t\t\t1\t1" always gives eight, with empty
// strings at 3, 4 and 5.
std::vector<std::string> TabFields(const std::string& line)
{
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab - at));
        // The field after the last TAB has just been stored, so the loop ends here and needs no
        // condition of its own.
        if (tab == std::string::npos)
            return fields;
        at = tab + 1;
    }
}

// A worksheet's answers say what the trace's rows did: each "Задание i"
// of the whole trace is row i's action with its numbers, and a KMP
// fall-back's j is the pattern position the next comparison takes up
// (1 after j = 0).
TEST(CliWorksheet, AnswersAreTheTracesRows)
{
    // Takes in the three methods, searches that succeed, one that does not ("abc" for "x"), and
    // patterns that repeat their own beginning, which make the Knuth-Morris-Pratt search fall
    // back.
    const std::vector<std::vector<std::string>> searches = {
        {"simple", "мама мыла раму", "раму"},
        {"bm", "мама мыла раму", "раму"},
        {"bm", "abcabd", "abd"},
        {"kmp", "abaabab", "abab"},
        {"kmp", "aabaabaaab", "aab"},
        {"kmp", "abc", "x"},
        {"simple", "ab ab", "b a"},
    };
    for (const std::vector<std::string>& search : searches) {
        // The open range "1-" asks for each step from the first on, so that task number i stands
        // for row i of the trace.
        std::vector<std::string> args = {"--worksheet=1-", "--answers"};
        args.insert(args.end(), search.begin(), search.end());
        // The width keeps each answer on a single line. At the usual width a long answer could be
        // wrapped, and the lines would no longer match the rows one to one.
        const Result worksheet = RunCli(args, "", {"COLUMNS=10000"});
        // The same vector is filled anew for the second run: same search, but as rows without a
        // header, so the first line is already step 1.
        args = {"--trace", "--no-header"};
        args.insert(args.end(), search.begin(), search.end());
        const std::vector<std::string> rows = Lines(RunCli(args).out);
        ASSERT_EQ(worksheet.status, 0);
        const std::vector<std::string> lines = Lines(worksheet.out);
        const auto answers = std::find(lines.begin(), lines.end(), "Ответы");
        // Has to be fatal: the next lines count and index from this iterator, which is of no use
        // if the heading was not found.
        ASSERT_NE(answers, lines.end()) << search[1];
        // One is taken off for the heading itself. Equality means that there is one answer for
        // each row and that nothing is printed after the last answer.
        ASSERT_EQ(static_cast<std::size_t>(lines.end() - answers - 1), rows.size()) << search[1];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The fields used below are 1, the action; 2, the start of the pattern; 3, the
            // position in the text; and 4, the position in the pattern.
            const std::vector<std::string> row = TabFields(rows[i]);
            const std::string& action = row[1];
            // The text grows by the numbers that belong to the action. A comparison adds two
            // positions; a find, and a shift outside KMP, add the start of the pattern. The
            // remaining actions have no numbers and stand alone. The full stop is added when the
            // answer is compared.
            std::string expected = "Задание " + std::to_string(i + 1) + ": " + action;
            if (action == "сравнение")
                expected += ": Позиция в строке " + row[3] + ", Позиция в подстроке " + row[4];
            else if (action == "найдено" || (action == "сдвиг" && search[0] != "kmp"))
                expected += ": Начало образца " + row[2];
            // Offset by one to step over the heading, so row 0 is checked against the first
            // answer.
            const std::string& said = answers[static_cast<long>(i) + 1];
            // For a KMP shift the answer tells the new j, which this test does not take from the
            // row itself. It is checked against the row that follows instead.
            if (action == "сдвиг" && search[0] == "kmp") {
                const std::string prefix = expected + ": j становится ";
                // Fatal as well, because the number is cut out after this prefix and stoull would
                // throw on other text.
                ASSERT_EQ(said.rfind(prefix, 0), 0u) << said;
                // stoull stops at the first character that is not a digit, so the full stop after
                // the number does no harm.
                const std::uint64_t j = std::stoull(said.substr(prefix.size()));
                // A shift may be the last row or be followed by something other than a comparison.
                // There is then no pattern position to compare j with, and only the wording has
                // been checked.
                if (i + 1 < rows.size() && TabFields(rows[i + 1])[1] == "сравнение") {
                    EXPECT_EQ(TabFields(rows[i + 1])[4],
                              std::to_string(std::max<std::uint64_t>(j, 1)))
                        << search[1] << " " << said;
                }
                // `expected` holds only the beginning of a KMP shift's answer, so the exact
                // comparison below would fail for it.
                continue;
            }
            EXPECT_EQ(said, expected + ".") << search[1];
        }
    }
}

// Output that cannot be written: status 1, with a message.
TEST(CliOutput, FullDeviceIsAnError)
{
    // On Linux each write to /dev/full fails with "No space left on device", which gives a full
    // disk without filling one.
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    FILE* err = std::tmpfile();
    // The report is short and stdout is buffered, so the error may not show until the buffer is
    // flushed at the end. The expected status of 1 therefore also covers a failure that appears in
    // the last flush.
    const pid_t pid = Spawn({"simple", "барабан на баране", "баран"}, full, fileno(err));
    close(full);
    EXPECT_EQ(Status(pid), 1);
    std::rewind(err);
    // Compares the beginning only; the next test, whose output fails long before its end, compares
    // the whole of stderr.
    EXPECT_EQ(ReadAll(fileno(err)).rfind("poisk-cli: write error: No space left on device", 0), 0u);
    std::fclose(err);
}

// A write that fails in the middle of the output ends the program there, with
// status 1 and one message: a trace of about 5 * 10^9 rows is never printed
// on to its end (which would outlast the test's time limit many times over).
TEST(CliOutput, FailedWriteInTheMiddleEndsTheProgram)
{
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    FILE* err = std::tmpfile();
    // The "b" at the end of the pattern never matches, and it is compared last. Each of the 50,001
    // alignments therefore runs through 50,000 comparisons before it shifts, which is what makes
    // the trace so long.
    const pid_t pid =
        Spawn({"--trace", "simple", std::string(100'000, 'a'), std::string(49'999, 'a') + "b"},
              full, fileno(err));
    close(full);
    EXPECT_EQ(Status(pid), 1);
    std::rewind(err);
    // Equality, not a prefix: a program that went on after the first failed write and complained
    // again would leave more than this one line.
    EXPECT_EQ(ReadAll(fileno(err)), "poisk-cli: write error: No space left on device\n");
    std::fclose(err);
}

#ifndef __SANITIZE_ADDRESS__
// A report takes at most twice its file's size (the file as read, and the
// searched text); the program's own pages aside.
TEST(CliMemory, AReportTakesAtMostTwiceTheFile)
{
    // Placed in the shared folder, so the file is removed together with the others when the tests
    // are over.
    const std::string path = Files::Path("long.txt");
    std::string text;
    for (int i = 0; i < 10'000'000; ++i)
        text += "а";
    // The pattern "аб" can match only at the very end, where the single "б" stands. The search has
    // to go through the whole text, so the program cannot get by with reading a part of it.
    std::ofstream(path, std::ios::binary) << text << "б\n";
    // "б" is two bytes in UTF-8 and the line feed is one. With 10,000,000 letters of two bytes
    // each, the file is 20,000,003 bytes long.
    const std::size_t size = text.size() + 3;
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const pid_t pid = Spawn({"--source-file", path, "bm", "аб"}, fileno(out), fileno(err));
    int status = 0;
    rusage usage = {};
    // Used in place of Status because it also returns the resource usage of this one child. It
    // reaps the process, so Status must not be called for the same pid.
    wait4(pid, &status, 0, &usage);
    std::fclose(out);
    std::fclose(err);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Linux reports ru_maxrss in units of 1024 bytes. It is the peak of the resident memory, so a
    // buffer that was freed before the end still counts. Under AddressSanitizer this test is not
    // built, as the sanitizer's own memory would be counted too.
    const std::size_t resident = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    // Allows 2 * 20,000,003 bytes for the text and 8 MiB for the program itself, 48,388,614 in
    // all. A third copy of the text, or one with four bytes per character, would go past that.
    EXPECT_LE(resident, 2 * size + (8u << 20)) << resident << " bytes for a file of " << size;
}
#endif

// A trace of about 5 * 10^9 rows behind a reader that takes three lines and
// goes: the program must end at once, without a word, whether SIGPIPE is
// left at its default or ignored by the parent. (Printing the whole trace
// would outlast the test's time limit many times over.)
TEST(CliPipe, ClosedPipeEndsTheProgramQuietly)
{
    const std::string source(100'000, 'a');
    const std::string pattern = std::string(49'999, 'a') + "b";
    // The parent's setting must not change the outcome, so both rounds expect the same status, the
    // same three lines and an empty stderr.
    for (bool ignorePipe : {false, true}) {
        int out[2];
        // Close-on-exec matters for the reading end above all. If the child inherited it, the pipe
        // would still have a reader after the test closed its own, and the program would block on
        // a full pipe instead of being told that nobody reads.
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        FILE* err = std::tmpfile();
        const pid_t pid =
            Spawn({"--trace", "simple", source, pattern}, out[1], fileno(err), ignorePipe);
        // Undoes what Spawn did to the test process when it was asked to ignore the signal. It
        // stands before the next assertion, so that a failed spawn cannot leave SIGPIPE ignored
        // for later tests.
        std::signal(SIGPIPE, SIG_DFL);
        ASSERT_GT(pid, 0);
        // The test must not hold the writing end open itself. If the program died early, the loop
        // below would otherwise wait for more data instead of seeing the end of the pipe.
        close(out[1]);
        std::string head;
        char c = 0;
        // Reads one byte at a time so that nothing past the third line feed is taken, and `head`
        // can be compared exactly. It also stops at the end of the pipe or on an error, in which
        // case the comparison fails and does not hang.
        for (int lines = 0; lines < 3 && read(out[0], &c, 1) == 1;)
            if ((head += c, c == '\n'))
                ++lines;
        // From here on the pipe has no reader. A write by the program raises SIGPIPE or, where the
        // signal is ignored, fails with EPIPE.
        close(out[0]);
        // The status is that of an end by SIGPIPE in both rounds, even where the program was
        // started with the signal ignored. An ordinary exit with status 1, as for a full device,
        // would not pass.
        EXPECT_EQ(Status(pid), 128 + SIGPIPE) << "SIGPIPE ignored: " << ignorePipe;
        // The header and two rows, so the output before the break has to be complete and in order.
        // Both pairs are equal, which is why the comparison counter rises and the shift counter
        // stays at 0.
        EXPECT_EQ(head,
                  kHeader + "1\tсравнение\t1\t1\t1\t=\t1\t0\n2\tсравнение\t1\t2\t2\t=\t2\t0\n");
        std::rewind(err);
        // A reader that leaves early, such as `head`, is normal use. Here no message is expected,
        // unlike the write error on a full device.
        EXPECT_EQ(ReadAll(fileno(err)), "");
        std::fclose(err);
    }
}

} // namespace
