// The desktop entries of an installed folder: the one in the folder starts the
// program beside it wherever the folder is, the one install-desktop-entry
// writes for the user names the folder's program by its absolute path. Both
// must pass the desktop-file-utils validator. The folder's name holds every
// character the entry format makes hard.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs a program without a shell, in folder, with the environment changed as
// given (nullopt removes a variable); its exit status, or -1.
int runProgram(const Arguments &args, const std::string &folder, const Environment &env = {})
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        for (const auto &[name, value] : env) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::vector<char *> argv;
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout))
            ::_exit(126);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool onPath(const std::string &program)
{
    return runProgram({"sh", "-c", "command -v " + program}, "/") == 0;
}

// The value of a key in an entry file, its string escapes undone.
std::optional<std::string> entryValue(const std::string &entry, const std::string &key)
{
    const std::string bytes = readBytes(entry);
    const std::string start = key + "=";
    std::size_t at = bytes.rfind("\n" + start);
    if (at == std::string::npos)
        return std::nullopt;
    at += 1 + start.size();
    const std::string raw = bytes.substr(at, bytes.find('\n', at) - at);
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const char escaped = raw[++i];
        const std::string from = "s\\ntr", to = " \\\n\t\r";
        if (from.find(escaped) == std::string::npos)
            return std::nullopt;
        value += to[from.find(escaped)];
    }
    return value;
}

// The arguments of an Exec value as the entry format defines them: split at
// blanks outside double quotes; inside them a backslash escapes only " ` $
// and \; "%%" is a literal percent sign. Field codes stay as they stand.
std::optional<Arguments> execArguments(const std::string &exec)
{
    Arguments args;
    std::optional<std::string> arg;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted && c == '\\') {
            if (i + 1 == exec.size() ||
                std::string("\"`$\\").find(exec[i + 1]) == std::string::npos)
                return std::nullopt;
            *arg += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            arg = arg.value_or("");
        } else if (c == ' ' && !quoted) {
            if (arg)
                args.push_back(*arg);
            arg.reset();
        } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            arg = arg.value_or("") + "%";
            ++i;
        } else {
            arg = arg.value_or("") + c;
        }
    }
    if (quoted)
        return std::nullopt;
    if (arg)
        args.push_back(*arg);
    return args;
}

class DesktopEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed under a plain name, then moved, as a user moves the
        // folder; CMake itself takes a backslash in a prefix for a separator.
        const std::string installed = base.file("installed");
        ASSERT_EQ(runProgram({LARK_CMAKE, "--install", LARK_BUILD_DIR, "--prefix", installed},
                             base.path()),
                  0);
        std::filesystem::rename(installed, folder);
    }

    // Runs the folder's install-desktop-entry with HOME in the test's folder.
    int installUserEntry(const std::optional<std::string> &dataHome)
    {
        return runProgram({folder + "/install-desktop-entry"}, base.path(),
                          {{"HOME", base.file("home")}, {"XDG_DATA_HOME", dataHome}});
    }

    // Replaces the installed program by one that notes where it was started.
    void fakeTheProgram()
    {
        base.write("fake", "#!/bin/sh\npwd > \"$0.started\"\n");
        std::filesystem::copy_file(base.file("fake"), folder + "/larkspindle",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(folder + "/larkspindle", std::filesystem::perms::owner_all);
    }

    TempDir base;
    const std::string folder = base.file("Lark \"spindle\" 'x' $HOME %k \\ `b` (1)");
    const std::string userEntry = base.file("data") + "/applications/larkspindle.desktop";
};

TEST_F(DesktopEntryTest, BothEntriesPassTheValidator)
{
    if (!onPath("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    ASSERT_EQ(installUserEntry(base.file("data")), 0);
    for (const std::string &entry : {folder + "/larkspindle.desktop", userEntry})
        EXPECT_EQ(runProgram({"desktop-file-validate", entry}, base.path()), 0) << entry;
}

TEST_F(DesktopEntryTest, FolderEntryStartsTheProgramBesideItFromAnywhere)
{
    const std::string entry = folder + "/larkspindle.desktop";
    const std::optional<std::string> exec = entryValue(entry, "Exec");
    ASSERT_TRUE(exec);
    std::optional<Arguments> args = execArguments(*exec);
    ASSERT_TRUE(args) << *exec;
    ASSERT_EQ(args->back(), "%k");
    args->back() = entry;

    fakeTheProgram();
    EXPECT_EQ(runProgram(*args, base.path()), 0);
    EXPECT_EQ(readBytes(folder + "/larkspindle.started"), folder + "\n");
}

TEST_F(DesktopEntryTest, UserEntryNamesTheFolderByItsAbsolutePath)
{
    ASSERT_EQ(installUserEntry(base.file("data")), 0);
    const std::optional<std::string> exec = entryValue(userEntry, "Exec");
    ASSERT_TRUE(exec);
    EXPECT_EQ(execArguments(*exec), Arguments{folder + "/larkspindle"}) << *exec;
    EXPECT_EQ(entryValue(userEntry, "Path"), folder + "/");
    EXPECT_EQ(entryValue(userEntry, "Icon"), folder + "/larkspindle.svg");
    EXPECT_TRUE(std::filesystem::exists(folder + "/larkspindle.svg"));
    EXPECT_EQ(entryValue(userEntry, "Name"), entryValue(folder + "/larkspindle.desktop", "Name"));
}

TEST_F(DesktopEntryTest, UserEntryGoesToTheDataHomeOrBelowHome)
{
    const struct {
        std::optional<std::string> dataHome;
        std::string entry;
    } cases[] = {
        {base.file("data"), userEntry},
        {std::nullopt, base.file("home") + "/.local/share/applications/larkspindle.desktop"},
        {"relative/data", base.file("home") + "/.local/share/applications/larkspindle.desktop"},
    };
    for (const auto &c : cases) {
        std::filesystem::remove_all(base.file("data"));
        std::filesystem::remove_all(base.file("home"));
        EXPECT_EQ(installUserEntry(c.dataHome), 0) << c.entry;
        EXPECT_TRUE(std::filesystem::exists(c.entry)) << c.entry;
    }
}

TEST_F(DesktopEntryTest, FolderThatNoEntryCanNameIsRefused)
{
    const std::string odd = base.file("line\nbreak");
    std::filesystem::create_directory(odd);
    for (const char *name : {"install-desktop-entry", "larkspindle.desktop"})
        std::filesystem::copy_file(folder + "/" + name, odd + "/" + name);
    EXPECT_NE(runProgram({odd + "/install-desktop-entry"}, base.path(),
                         {{"XDG_DATA_HOME", base.file("data")}}),
              0);
    EXPECT_FALSE(std::filesystem::exists(userEntry));
}

// The manual pages and the completion go where man and bash-completion look
// in the user's own data folder.
TEST_F(DesktopEntryTest, ManualPagesAndCompletionGoToTheDataHome)
{
    ASSERT_EQ(installUserEntry(base.file("data")), 0);
    EXPECT_TRUE(std::filesystem::exists(base.file("data") + "/man/man1/larkspindle.1"));
    const std::string cliPage = base.file("data") + "/man/man1/larkspindle-cli.1";
    ASSERT_TRUE(std::filesystem::exists(cliPage)) << "help2man makes it from the tool's help";
    EXPECT_NE(readBytes(cliPage).find("project\\-write"), std::string::npos);
    const std::string completion =
        base.file("data") + "/bash-completion/completions/larkspindle-cli";
    ASSERT_TRUE(std::filesystem::exists(completion));

    // Completing as bash does: subcommands, an option, and the class names
    // the installed tool lists.
    const std::string script = base.write(
        "complete.sh", "source \"$1\"\n"
                       "complete_words() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1));\n"
                       "  _larkspindle_cli; echo \"${COMPREPLY[*]}\"; }\n"
                       "complete_words larkspindle-cli pro\n"
                       "complete_words larkspindle-cli check --j\n"
                       "complete_words \"$2\" report TN\n");
    const std::string out = base.file("completions.txt");
    ASSERT_EQ(runProgram({"bash", "-c", "bash \"$0\" \"$1\" \"$2\" > \"$3\"", script, completion,
                          folder + "/larkspindle-cli", out},
                         base.path()),
              0);
    EXPECT_EQ(readBytes(out), "project-write project-read\n--json\nTNimboCheckBox\n");
}

} // namespace
