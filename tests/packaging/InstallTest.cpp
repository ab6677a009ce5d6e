// Installs the tool into a fresh folder and generates the help source of the
// built-in class from the installed templates, as a first user would.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Standard output is discarded, and std::system's raw result is returned; on POSIX that is a wait
// status rather than an exit code, so the callers compare it with 0 only.
int run(const std::string &command)
{
    return std::system((command + " >/dev/null").c_str());
}

// Nothing inside the quotes is escaped, so this holds only for text without a single quote.
std::string quoted(const std::string &s)
{
    return "'" + s + "'";
}

// Depth of the RTF groups, escaped braces and backslashes aside; -1 when a
// group closes that was never opened, or the text ends inside a group.
bool groupsBalance(const std::string &rtf)
{
    // Returns a bool rather than a depth: false at the first unmatched close, otherwise true only
    // if every group closed.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

std::size_t count(const std::string &text, const std::string &what)
{
    std::size_t n = 0;
    // The search resumes one past each hit, so overlapping matches count; "aaa" holds "aa" twice.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// One row of a template file: the name from the first 30 columns and the description from the
// rest, both trimmed of blanks.
struct TemplateLine {
    std::string name;
    std::string description;
};

std::vector<TemplateLine> templateLines(const std::string &path)
{
    std::vector<TemplateLine> lines;
    const std::string bytes = readBytes(path);
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Rows are separated by CRLF.
        const std::size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end - start);
        // On an all-blank string find_first_not_of gives npos, so the first erase empties it, and
        // the second erase then starts at 0 and removes nothing.
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        lines.push_back(
            {trim(line.substr(0, 30)), trim(line.substr(std::min<std::size_t>(30, line.size())))});
        start = end + 2;
    }
    return lines;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test installs into its own fresh temporary prefix.
        ASSERT_EQ(run(quoted(LARK_CMAKE) + " --install " + quoted(LARK_BUILD_DIR) + " --prefix " +
                      quoted(prefix.path())),
                  0);
    }

    std::string generate(const std::string &options)
    {
        // The command runs inside work, so "--rtf out.rtf" writes this file.
        const std::string rtf = work.file("out.rtf");
        EXPECT_EQ(run("cd " + quoted(work.path()) + " && " +
                      quoted(prefix.file("larkspindle-cli")) +
                      " generate TNimboCheckBox --rtf out.rtf " + options),
                  0);
        return readBytes(rtf);
    }

    TempDir prefix;
    TempDir work;
};

TEST_F(InstallTest, InstallsOneSelfContainedFolder)
{
    // Every shipped file must exist at the prefix; only existence is checked, not content.
    for (const char *name :
         {"larkspindle",           "larkspindle-cli",       "larkspindle.desktop",
          "larkspindle.svg",       "install-desktop-entry", "LICENSE",
          "property_template.txt", "method_template.txt",   "description_template.txt",
          "property_list.txt",     "property_page.txt",     "method_list.txt",
          "method_page.txt",       "event_list.txt",        "event_page.txt",
          "main_page.txt",         "nimbocheckbox.txt",     "examples/sample_button.classinfo",
          "libchm.so.1",           "libchm-copyright.txt"})
        EXPECT_TRUE(std::filesystem::exists(prefix.file(name))) << name;
}

TEST_F(InstallTest, TheProgramReadsTheClassesFolderBesideIt)
{
    // The example is not read where it ships; copied into classes it is.
    const std::string cli = quoted(prefix.file("larkspindle-cli"));
    // With no classes folder beside the program, only the built-in class is listed.
    const std::string listed = work.file("classes.txt");
    ASSERT_EQ(std::system((cli + " classes >" + quoted(listed)).c_str()), 0);
    EXPECT_EQ(readBytes(listed), "TNimboCheckBox\n");

    std::filesystem::create_directory(prefix.file("classes"));
    std::filesystem::copy_file(prefix.file("examples/sample_button.classinfo"),
                               prefix.file("classes/sample_button.classinfo"));
    ASSERT_EQ(std::system((cli + " classes >" + quoted(listed)).c_str()), 0);
    // After copying the example into classes it is listed as well, after the built-in class.
    EXPECT_EQ(readBytes(listed), "TNimboCheckBox\nTSampleButton\n");

    ASSERT_EQ(run("cd " + quoted(work.path()) + " && " + cli +
                  " generate tsamplebutton --rtf sample.rtf --sections properties,events"),
              0);
    const std::string sample = readBytes(work.file("sample.rtf"));
    EXPECT_TRUE(groupsBalance(sample));
    // The example's property pages each carry a context string starting "SampleButton.Prop.", five
    // in all.
    EXPECT_EQ(count(sample, "#{\\footnote SampleButton.Prop."), 5u);
}

TEST_F(InstallTest, AFirstGenerationWorksWithNoSettings)
{
    const std::string rtf = generate("");
    ASSERT_FALSE(rtf.empty());
    EXPECT_EQ(rtf.substr(0, 6), "{\\rtf1");
    EXPECT_TRUE(groupsBalance(rtf));
    // Page breaks separate topics and none follows the last, so 22 topics give 21 breaks.
    EXPECT_EQ(count(rtf, "{\\page }"), 4u + 18u - 1u) << "main page, three lists, 18 pages";
    EXPECT_EQ(count(rtf, "#{\\footnote NimboCheckBox.Prop."), 18u);
    // Every name and every description in the installed property template must appear somewhere in
    // the generated RTF.
    for (const TemplateLine &line : templateLines(prefix.file("property_template.txt"))) {
        EXPECT_NE(rtf.find(line.name), std::string::npos) << line.name;
        EXPECT_NE(rtf.find(line.description), std::string::npos) << line.name;
    }
    // The settings file is looked for beside the program, in the prefix.
    EXPECT_FALSE(std::filesystem::exists(prefix.file("Larkspindle.Ini")))
        << "a generation writes no settings";
}

TEST_F(InstallTest, EverySectionMixIsAClosedDocument)
{
    const std::string methods = quoted(prefix.file("nimbocheckbox.txt"));
    // Seven mixes of sections, with and without a methods file; each must balance its groups and
    // keep no text containing _Prop, _Method or _Event.
    const std::vector<std::string> runs = {
        "--sections properties",
        "--methods " + methods,
        "--sections properties,events",
        "--methods " + methods + " --sections properties,methods,events",
        "--methods " + methods + " --sections methods,events",
        "--sections events",
        "--sections methods",
    };
    for (const std::string &options : runs) {
        const std::string rtf = generate(options);
        EXPECT_TRUE(groupsBalance(rtf)) << options;
        EXPECT_EQ(rtf.find("_Prop"), std::string::npos) << options;
        EXPECT_EQ(rtf.find("_Method"), std::string::npos) << options;
        EXPECT_EQ(rtf.find("_Event"), std::string::npos) << options;
    }
}

// Debian ships libchm as a shared library only: the folder carries it, and
// both programs take it from beside themselves before the system's.
TEST_F(InstallTest, TheProgramsTakeLibchmFromTheirFolder)
{
    // ldd must resolve libchm.so.1 to the copy in the prefix, not to one elsewhere.
    for (const char *program : {"larkspindle", "larkspindle-cli"}) {
        const std::string listed = work.file(std::string(program) + ".ldd");
        ASSERT_EQ(
            std::system(("ldd " + quoted(prefix.file(program)) + " >" + quoted(listed)).c_str()),
            0);
        EXPECT_NE(readBytes(listed).find("libchm.so.1 => " + prefix.file("libchm.so.1")),
                  std::string::npos)
            << program << ":\n"
            << readBytes(listed);
    }
}

// An empty entry of a run path stands for the current folder, where any
// library of the right name would be loaded first: none in the build tree's
// programs (the tests and benchmarks run them) nor in the installed ones.
TEST_F(InstallTest, NoProgramLooksForLibrariesInTheCurrentFolder)
{
    // Checked for both the build tree's programs and the installed ones.
    for (const char *program : {"larkspindle", "larkspindle-cli"})
        for (const std::string &path :
             {std::string(LARK_BUILD_DIR) + "/bin/" + program, prefix.file(program)}) {
            const std::string listed = work.file(std::string(program) + ".headers");
            ASSERT_EQ(std::system(("objdump -p " + quoted(path) + " >" + quoted(listed)).c_str()),
                      0);
            const std::string headers = readBytes(listed);
            // objdump -p prints each dynamic tag on a line; a program with neither tag passes, and
            // any present one must be exactly $ORIGIN, the program's own folder.
            for (const char *kind : {"RUNPATH", "RPATH"}) {
                const std::size_t at = headers.find(std::string("  ") + kind + " ");
                if (at == std::string::npos)
                    continue;
                // This skips the two leading blanks, the tag name and the padding blanks that
                // follow it, to reach the value.
                const std::size_t start = headers.find_first_not_of(' ', at + 2 + strlen(kind));
                const std::string runPath =
                    headers.substr(start, headers.find('\n', start) - start);
                EXPECT_EQ(runPath, "$ORIGIN") << path;
            }
        }
}

} // namespace
