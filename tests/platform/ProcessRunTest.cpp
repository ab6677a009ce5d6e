/*
 * Tests RunAndWait, which starts a program with the option "-x" and a project file as its two
 * arguments, waits for it, and returns its exit code, or RunFailed when it cannot start or does
 * not exit normally. Most tests run a helper program that the tests expect to write its arguments
 * and open descriptors into the file named by LARK_RECORD_FILE and to exit as LARK_EXIT_CODE says.
 * The fixture gives each test a fresh folder and record file, and after a run it checks that no
 * child process is left unreaped.
 */
#include "platform/ProcessRun.h"

#include "support/ProcessEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Path of the helper program, taken from a build-time macro.
const std::string Helper = LARK_RECORD_ARGS;

class ProcessRunTest : public ::testing::Test {
protected:
    Recorded record() const { return readRecord(m_recordFile); }

    // A run must never leave a child behind, finished or not.
    static void expectNoChildLeft()
    {
        // errno is cleared first, so the check below sees what waitpid itself set. With WNOHANG,
        // waitpid(-1) returns -1 and sets ECHILD only when the process has no children at all; a
        // running child would give 0, and an unreaped one its pid.
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

    TempDir m_dir;
    // Members initialise in declaration order, so m_dir exists before this path is taken from it,
    // and this path exists before m_record puts it in the environment.
    std::string m_recordFile = m_dir.file("record.txt");
    ScopedEnv m_record{"LARK_RECORD_FILE", m_recordFile};
    ScopedEnv m_exit{"LARK_EXIT_CODE", std::nullopt};
};

// Restores the current folder when a test leaves.
class ScopedCwd {
public:
    // m_old is read in the initialiser, before the body changes folder. The destructor changes
    // back even when an ASSERT returns from the test early.
    explicit ScopedCwd(const fs::path &to) : m_old(fs::current_path()) { fs::current_path(to); }
    ~ScopedCwd() { fs::current_path(m_old); }

private:
    fs::path m_old;
};

} // namespace

TEST_F(ProcessRunTest, ReturnsTheExitCode)
{
    // From 0 to 255, the full range an exit status can carry. The cast matches RunAndWait's
    // unsigned result.
    for (int code : {0, 1, 2, 255}) {
        ScopedEnv exitCode("LARK_EXIT_CODE", std::to_string(code));
        EXPECT_EQ(RunAndWait(Helper, "Untitled.hpj"), static_cast<std::uint32_t>(code));
        expectNoChildLeft();
    }
}

TEST_F(ProcessRunTest, AKilledProgramIsAFailure)
{
    ScopedEnv exitCode("LARK_EXIT_CODE", "kill");
    EXPECT_EQ(RunAndWait(Helper, "Untitled.hpj"), RunFailed);
    // ran being true shows the helper did start, so RunFailed comes from the killing and not from
    // a failed start.
    EXPECT_TRUE(record().ran);
    expectNoChildLeft();
}

TEST_F(ProcessRunTest, PassesTheOptionAndTheProjectFileAsTwoArguments)
{
    // Blanks inside, blanks at both ends, and an empty name must each reach the program unchanged
    // as one argument, with no splitting by a shell.
    for (const std::string file :
         {"Untitled.hpj", "/tmp/My Help Projects/check box.hpj", " lead and trail ", ""}) {
        ASSERT_EQ(RunAndWait(Helper, file), 0u);
        Recorded r = record();
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.args, (std::vector<std::string>{Helper, "-x", file}));
        // Removed so that the next pass's record can only come from the next run.
        fs::remove(m_recordFile);
    }
}

TEST_F(ProcessRunTest, SomethingThatIsNoProgramIsAFailure)
{
    m_dir.write("notes.txt", "not a program\n");
    auto noMagic = m_dir.write("nomagic", "exit 0\n");
    fs::permissions(noMagic, fs::perms::owner_all, fs::perm_options::add);
    fs::create_directory(m_dir.file("folder"));
    fs::permissions(m_dir.file("folder"), fs::perms::all, fs::perm_options::add);

    const std::string cases[] = {
        m_dir.file("missing"),   // no such file
        m_dir.file("folder"),    // a folder, even one anybody may enter
        m_dir.file("notes.txt"), // a text file without execute permission
        noMagic,                 // executable, but no format the system runs
        "",                      // no name at all
    };
    for (const std::string &program : cases) {
        SCOPED_TRACE(program);
        EXPECT_EQ(RunAndWait(program, "Untitled.hpj"), RunFailed);
        expectNoChildLeft();
    }
    // No case may start the helper, so nothing was recorded.
    EXPECT_FALSE(record().ran);
}

TEST_F(ProcessRunTest, RunsAScriptByItsOwnInterpreter)
{
    auto script = m_dir.write("compile.sh", "#!/bin/sh\nexit 3\n");
    fs::permissions(script, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(RunAndWait(script, "Untitled.hpj"), 3u);
}

TEST_F(ProcessRunTest, ABareNameIsTakenFromTheCurrentFolderNotFromPath)
{
    fs::path tools = m_dir.file("tools");
    fs::path elsewhere = m_dir.file("elsewhere");
    fs::create_directory(tools);
    fs::create_directory(elsewhere);
    fs::copy_file(Helper, tools / "hcrun");
    ScopedEnv path("PATH", tools.string());

    {
        ScopedCwd cwd(elsewhere);
        // PATH points to the copy, yet from another folder the bare name is not found.
        EXPECT_EQ(RunAndWait("hcrun", "Untitled.hpj"), RunFailed);
        EXPECT_FALSE(record().ran);
    }
    {
        ScopedCwd cwd(tools);
        EXPECT_EQ(RunAndWait("hcrun", "Untitled.hpj"), 0u);
        Recorded r = record();
        ASSERT_TRUE(r.ran);
        // The program sees the bare name as its first argument, just as it was given.
        EXPECT_EQ(r.args, (std::vector<std::string>{"hcrun", "-x", "Untitled.hpj"}));
    }
}

TEST_F(ProcessRunTest, TheProgramInheritsNoOpenFileOfTheTool)
{
    auto data = m_dir.write("data.txt", "x");
    int closeOnExec = ::open(data.c_str(), O_RDONLY | O_CLOEXEC);
    int plain = ::open(data.c_str(), O_RDONLY);
    ASSERT_GE(closeOnExec, 0);
    ASSERT_GE(plain, 0);

    EXPECT_EQ(RunAndWait(Helper, "Untitled.hpj"), 0u);
    Recorded r = record();
    ::close(closeOnExec);
    ::close(plain);

    ASSERT_TRUE(r.ran);
    // A descriptor opened with O_CLOEXEC must not show up among those the helper found open.
    EXPECT_EQ(std::count(r.fds.begin(), r.fds.end(), closeOnExec), 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Here even descriptors opened without close-on-exec stay behind.
    EXPECT_TRUE(r.fds.empty()) << "first inherited: " << r.fds.front();
#endif
}
