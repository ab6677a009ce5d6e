/*
 * Checks compileHelpProject, which turns a compiler name and a project file into a message, a
 * caption and an outcome. Most cases hand it fakeRunner, so the exit code alone decides the result
 * and each start is recorded. The last case lets the default runner start a real recording
 * program. A name with nothing printable never reaches any runner.
 */
#include "project/CompilerRun.h"

#include "platform/ProcessRun.h"
#include "support/ProcessEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One recorded start: the two strings the runner was given, in the order it got them.
struct Started {
    std::string program;
    std::string projectFile;
};

// A runner that records what would be started and answers with `code`.
ProgramRunner fakeRunner(std::vector<Started> &started, std::uint32_t code)
{
    // started is captured by reference, so the vector must outlive every call to the returned
    // runner; each call appends one entry.
    return [&started, code](const std::string &program, const std::string &projectFile) {
        started.push_back({program, projectFile});
        return code;
    };
}

} // namespace

TEST(CompilerRun, ACompilerNameOfBlanksStartsNothing)
{
    // Empty, blanks only, mixed whitespace and control characters only: each counts as no name at
    // all.
    for (const std::string name : {"", "   ", "\t\r\n ", "\x01\x1f"}) {
        std::vector<Started> started;
        CompilerRunResult result = compileHelpProject(name, "Untitled.hpj", fakeRunner(started, 0));
        EXPECT_EQ(result.message, "Help Compiler name not valid !");
        EXPECT_EQ(result.caption, "Generate");
        EXPECT_EQ(result.outcome, CompilerRunResult::Outcome::NotStarted);
        EXPECT_TRUE(started.empty());
    }
}

TEST(CompilerRun, TheExitCodeDecidesTheMessage)
{
    struct Case {
        std::uint32_t code;
        const char *message;
        CompilerRunResult::Outcome outcome;
    };
    using Outcome = CompilerRunResult::Outcome;
    // Only 0 means created. Any other code, whether 1, 255 or RunFailed, gives the failure
    // message, and in every case the runner is called exactly once.
    const Case cases[] = {
        {0, "Helpfile created successfully !", Outcome::Created},
        {1, "Creation of Helpfile failed !", Outcome::Failed},
        {255, "Creation of Helpfile failed !", Outcome::Failed},
        {RunFailed, "Creation of Helpfile failed !", Outcome::Failed},
    };
    for (const Case &c : cases) {
        std::vector<Started> started;
        CompilerRunResult result =
            compileHelpProject("helpc.exe", "Untitled.hpj", fakeRunner(started, c.code));
        EXPECT_EQ(result.message, c.message) << c.code;
        EXPECT_EQ(result.caption, "Generate");
        EXPECT_EQ(result.outcome, c.outcome) << c.code;
        EXPECT_EQ(started.size(), 1u);
    }
}

TEST(CompilerRun, StartsTheCompilerAsStored)
{
    std::vector<Started> started;
    compileHelpProject(" C:\\Help Tools\\compiler.exe ", "My Projects\\check box.hpj",
                       fakeRunner(started, 0));
    ASSERT_EQ(started.size(), 1u);
    // The name reaches the runner unchanged, outer blanks included, even though a name of blanks
    // alone starts nothing.
    EXPECT_EQ(started[0].program, " C:\\Help Tools\\compiler.exe ");
    EXPECT_EQ(started[0].projectFile, "My Projects\\check box.hpj");
}

TEST(CompilerRun, RunsARealProgram)
{
    TempDir dir;
    const std::string record = dir.file("record.txt");
    ScopedEnv recordFile("LARK_RECORD_FILE", record);
    const std::string project = dir.file("check box.hpj");

    {
        ScopedEnv exitCode("LARK_EXIT_CODE", "0");
        // A real run passes the project file after "-x": the record holds the words of
        // LARK_RECORD_ARGS, then "-x", then the path, whose blank stays inside one argument.
        EXPECT_EQ(compileHelpProject(LARK_RECORD_ARGS, project).message,
                  "Helpfile created successfully !");
        Recorded r = readRecord(record);
        EXPECT_EQ(r.args, (std::vector<std::string>{LARK_RECORD_ARGS, "-x", project}));
    }
    {
        ScopedEnv exitCode("LARK_EXIT_CODE", "1");
        EXPECT_EQ(compileHelpProject(LARK_RECORD_ARGS, project).message,
                  "Creation of Helpfile failed !");
    }
    // A program that does not exist gives the failure message rather than an exception.
    EXPECT_EQ(compileHelpProject(dir.file("no-compiler"), project).message,
              "Creation of Helpfile failed !");
}
