// Tests of poisk-cli as a user runs it: a table of invocations with their
// stdout, stderr and exit status, and the program behind a pipe that closes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Result
{
    std::string out;
    std::string err;
    int status = -1; // the exit status, or 128 + the signal that ended it
};

// Runs poisk-cli with `args`; with `ignorePipe`, SIGPIPE is ignored in it
// from the start, as some parents leave it.
pid_t Spawn(const std::vector<std::string>& args, int out, int err, bool ignorePipe = false)
{
    std::vector<char*> argv{const_cast<char*>(POISK_CLI)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    if (ignorePipe) {
        std::signal(SIGPIPE, SIG_IGN); // inherited: spawn resets only SETSIGDEF's
    } else {
        sigaddset(&signals, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, POISK_CLI, &actions, &attributes, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

int Status(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

Result RunCli(const std::vector<std::string>& args)
{
    // Files, not pipes, so that neither side waits on the other.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    Result result;
    result.status = Status(Spawn(args, fileno(out), fileno(err)));
    std::rewind(out);
    std::rewind(err);
    result.out = ReadAll(fileno(out));
    result.err = ReadAll(fileno(err));
    std::fclose(out);
    std::fclose(err);
    return result;
}

// Files the invocations read, made once in a fresh folder.
class Files : public testing::Environment
{
  public:
    static inline std::string folder;
    static std::string Path(const std::string& name) { return folder + "/" + name; }

    void SetUp() override
    {
        char name[] = "/tmp/poisk-cli-test.XXXXXX";
        folder = mkdtemp(name);
        Write("source.txt", "барабан на баране\n");
        Write("pattern.txt", "баран\r\n");
        Write("two-lines.txt", "ба\nран\n");
        Write("latin1.txt", "caf\xE9");
        Write("empty.txt", "");
    }
    void TearDown() override { std::system(("rm -rf " + folder).c_str()); }

  private:
    static void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
};

const testing::Environment* const files = testing::AddGlobalTestEnvironment(new Files);

struct Invocation
{
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err; // the first line of stderr, whole
    int status;
};

void PrintTo(const Invocation& c, std::ostream* os)
{
    *os << c.name;
}

class Invocations : public testing::TestWithParam<Invocation>
{
};

TEST_P(Invocations, PrintWhatTheyShould)
{
    Invocation c = GetParam();
    for (std::string& arg : c.args)
        if (const std::size_t at = arg.find('@');
            at == 0 || (at != std::string::npos && arg[at - 1] == '='))
            arg = arg.substr(0, at) + Files::Path(arg.substr(at + 1));
    const Result result = RunCli(c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    const std::string firstLine = result.err.substr(0, result.err.find('\n'));
    EXPECT_EQ(firstLine, c.err);
    if (c.status == 2) {
        EXPECT_NE(result.err.find("Try 'poisk-cli --help'"), std::string::npos);
    }
}

const std::string kBadSteps =
    "poisk-cli: --steps wants FROM-TO, two decimal numbers with 1 <= FROM <= TO, not ";
const std::string kHeader = "Шаг\tДействие\tНачало образца\tПозиция в строке\tПозиция в "
                            "подстроке\tИтог\tСравнений\tСдвигов\n";
const std::string kSimpleFound = "Результат ПРОСТОГО ПОИСКА :\nСравнений : 22\nСдвигов : "
                                 "11\nИскомая подстрока начинается с 12 символа\n\n";
const std::string kBmTrace = "1\tсравнение\t1\t3\t3\t≠\t1\t0\n"
                             "2\tсдвиг\t4\t\t\t\t1\t1\n"
                             "3\tсравнение\t4\t6\t3\t=\t2\t1\n"
                             "4\tсравнение\t4\t5\t2\t=\t3\t1\n"
                             "5\tсравнение\t4\t4\t1\t=\t4\t1\n"
                             "6\tконец образца\t4\t\t\t\t5\t1\n"
                             "7\tсдвиг\t7\t\t\t\t5\t2\n"
                             "8\tнайдено\t4\t\t\t\t5\t2\n";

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
        Invocation{"LineBreakInAFile",
                   {"--source-file", "@two-lines.txt", "simple", "a"},
                   "",
                   "poisk-cli: SOURCE: character 3, U+000A, is a line break",
                   2},
        Invocation{
            "BadUtf8", {"bm", "abc", "a\xC3"}, "", "poisk-cli: PATTERN: bad UTF-8 at byte 2", 2},
        Invocation{"BadUtf8InAFile",
                   {"--source-file", "@latin1.txt", "bm", "a"},
                   "",
                   "poisk-cli: SOURCE: bad UTF-8 at byte 4",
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
                   kBadSteps + "'5-2'",
                   2},
        Invocation{"StepsFromZero",
                   {"--trace", "--steps", "0-2", "bm", "a", "a"},
                   "",
                   kBadSteps + "'0-2'",
                   2},
        Invocation{"StepsNotNumbers",
                   {"--trace", "--steps", "1-+2", "bm", "a", "a"},
                   "",
                   kBadSteps + "'1-+2'",
                   2},
        Invocation{"StepsTooLarge",
                   {"--trace", "--steps", "1-99999999999999999999", "bm", "a", "a"},
                   "",
                   kBadSteps + "'1-99999999999999999999'",
                   2},
        Invocation{"StepsWithoutTrace",
                   {"--steps", "1-2", "bm", "a", "a"},
                   "",
                   "poisk-cli: --steps needs --trace",
                   2},
        Invocation{"StepsWithoutValue",
                   {"--trace", "--steps"},
                   "",
                   "poisk-cli: option '--steps' needs a value",
                   2},
        // Help and version.
        Invocation{"Version", {"--version"}, "poisk-cli " POISK_VERSION "\n", "", 0}),
    [](const testing::TestParamInfo<Invocation>& info) { return info.param.name; });

TEST(CliHelp, PrintsTheUsageOnStdout)
{
    const Result result = RunCli({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("Usage: poisk-cli [--trace [--steps FROM-TO]]", 0), 0u);
    EXPECT_EQ(result.err, "");
}

// A trace of about 5 * 10^9 rows behind a reader that takes three lines and
// goes: the program must end at once, without a word, whether SIGPIPE is
// left at its default or ignored by the parent. (Printing the whole trace
// would outlast the test's time limit many times over.)
TEST(CliPipe, ClosedPipeEndsTheProgramQuietly)
{
    const std::string source(100'000, 'a');
    const std::string pattern = std::string(49'999, 'a') + "b";
    for (bool ignorePipe : {false, true}) {
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        FILE* err = std::tmpfile();
        const pid_t pid =
            Spawn({"--trace", "simple", source, pattern}, out[1], fileno(err), ignorePipe);
        std::signal(SIGPIPE, SIG_DFL);
        ASSERT_GT(pid, 0);
        close(out[1]);
        std::string head;
        char c = 0;
        for (int lines = 0; lines < 3 && read(out[0], &c, 1) == 1;)
            if ((head += c, c == '\n'))
                ++lines;
        close(out[0]);
        EXPECT_EQ(Status(pid), 128 + SIGPIPE) << "SIGPIPE ignored: " << ignorePipe;
        EXPECT_EQ(head,
                  kHeader + "1\tсравнение\t1\t1\t1\t=\t1\t0\n2\tсравнение\t1\t2\t2\t=\t2\t0\n");
        std::rewind(err);
        EXPECT_EQ(ReadAll(fileno(err)), "");
        std::fclose(err);
    }
}

} // namespace
