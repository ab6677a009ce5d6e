// The checked-in whole runs, written once by the command-line tool and once
// by the desktop tool through its dialogs.
#include "TemplateFiles.h"
#include "WholeRunTemplates.h"
#include "app/u_main.h"
#include "cli/Cli.h"
#include "generation/GenerationRun.h"
#include "generation/u_generate.h"
#include "settings/Settings.h"
#include "support/Modal.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A run as a user asks for it: by the names to leave out.
struct RunCase {
    // Name of the checked-in RTF file the run must reproduce. Two cases share a file.
    const char *expected;
    bool withMethods;
    std::vector<std::string> excluded;
    SectionChoice sections;
};

// The last two cases both expect nimbo_no_methods.rtf. One gives no method file; the other gives
// one but leaves the methods section unchosen. This shows both ways give the same output.
const RunCase runCases[] = {
    {"nimbo_default.rtf", true, {}, {}},
    {"nimbo_events_exclusions.rtf", true, {"Caption", "Color", "OnClick"}, {true, true, true}},
    {"nimbo_no_methods.rtf", false, {}, {}},
    {"nimbo_no_methods.rtf", true, {}, {true, false, false}},
};

// Which tool drives the run. Each test runs once per value.
enum class Program { Cli, Desktop };

// Lets googletest print the parameter by name in failure messages.
void PrintTo(Program program, std::ostream *os)
{
    *os << (program == Program::Cli ? "larkspindle-cli" : "the desktop tool");
}

// Joins the chosen sections in a fixed order with commas. For example, properties and events
// chosen gives "properties,events", and nothing chosen gives an empty string.
std::string sectionList(const SectionChoice &sections)
{
    std::string list;
    for (const auto &[chosen, word] : {std::pair{sections.properties, "properties"},
                                       {sections.methods, "methods"},
                                       {sections.events, "events"}})
        if (chosen)
            list.append(list.empty() ? "" : ",").append(word);
    return list;
}

// Selects every exact match and reports whether there was one, so the caller can try the property
// list and then the event list.
bool selectNamed(QListWidget *list, const std::string &name)
{
    const auto items = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    for (QListWidgetItem *item : items)
        item->setSelected(true);
    return !items.isEmpty();
}

class BothPrograms : public testing::TestWithParam<Program> {
protected:
    TemplateFolder folder;
    // Initialised after folder because it is declared after it. The method file is written as the
    // fixture is built, before SetUp.
    std::string methodFile = folder.dir.write("nimbocheckbox.txt", sampleMethodFile);

    // Both programs find the template set through the settings file.
    void SetUp() override
    {
        writeTemplateSet(folder);
        // The settings file is where both tools find the templates. The command-line tool gets its
        // path through --settings; the desktop window is built with the folder.
        SaveSettings(folder.settings, folder.dir.folder());
    }

    std::string generate(const RunCase &run)
    {
        if (GetParam() == Program::Cli)
            generateWithCli(run);
        else
            generateOnTheDesktop(run);
        // Both tools end by reading the same RTF file, so each case compares against the same
        // expected text.
        return folder.rtfText();
    }

    void generateWithCli(const RunCase &run)
    {
        // The command-line form of a run: the class name, the RTF path, the settings file and the
        // section list, then optional method file and one --exclude per name.
        std::vector<std::string> args = {"larkspindle-cli",
                                         "generate",
                                         "TNimboCheckBox",
                                         "--rtf",
                                         folder.rtf,
                                         "--settings",
                                         settingsFilePath(folder.dir.folder()),
                                         "--sections",
                                         sectionList(run.sections)};
        if (run.withMethods)
            args.insert(args.end(), {"--methods", methodFile});
        for (const std::string &name : run.excluded)
            args.insert(args.end(), {"--exclude", name});
        // argv points into the strings of args, which must not change or go out of scope before
        // runCli returns.
        std::vector<const char *> argv;
        for (const std::string &arg : args)
            argv.push_back(arg.c_str());
        std::ostringstream out, err;
        // On failure the tool's error output is printed alongside.
        EXPECT_EQ(runCli(static_cast<int>(argv.size()), argv.data(), out, err), cli_exit::Done)
            << err.str();
    }

    void generateOnTheDesktop(const RunCase &run)
    {
        ScriptedDialogs dialogs;
        // Answers in the order the tool asks. First the method file, where no answer means running
        // without methods. Then the RTF file. This matches the two requests checked at the end.
        dialogs.fileAnswers = {run.withMethods ? std::optional(methodFile) : std::nullopt,
                               folder.rtf};
        Tf_main window(folder.dir.folder());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The first component in the list is selected before generation is triggered.
        window.lb_comps->setCurrentRow(0);
        bool shown = false;
        // The Generate dialog is modal, so it is filled in and confirmed from this callback while
        // trigger runs.
        whenModalShown([&](QWidget *form) {
            shown = true;
            // Assumes the modal form shown is the Generate dialog.
            auto *generate = static_cast<Tf_generate *>(form);
            // Each excluded name must exist in one of the two lists. The event list is only
            // searched when the property list has no match.
            for (const std::string &name : run.excluded)
                EXPECT_TRUE(selectNamed(generate->lb_properties, name) ||
                            selectNamed(generate->lb_events, name))
                    << name;
            generate->chk_properties->setChecked(run.sections.properties);
            generate->chk_methods->setChecked(run.sections.methods);
            generate->chk_events->setChecked(run.sections.events);
            QTest::mouseClick(generate->btn_ok, Qt::LeftButton);
        });
        // Triggering the toolbar action starts the whole desktop run, including both file
        // questions and the modal dialog.
        window.tb_gen_rtf->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(dialogs.fileRequests.size(), 2u);
        // A run that succeeds shows no message boxes.
        EXPECT_TRUE(dialogs.messages().empty());
    }
};

TEST_P(BothPrograms, WriteTheCheckedInFiles)
{
    for (const RunCase &run : runCases) {
        // Two cases share an expected file, so the trace names the sections too.
        SCOPED_TRACE(std::string(run.expected) + " sections " + sectionList(run.sections));
        EXPECT_EQ(generate(run), expectedFile(run.expected));
    }
}

// The name generator turns the parameter into a "Cli" or "Desktop" test-name suffix.
INSTANTIATE_TEST_SUITE_P(Programs, BothPrograms, testing::Values(Program::Cli, Program::Desktop),
                         [](const testing::TestParamInfo<Program> &info) {
                             return info.param == Program::Cli ? "Cli" : "Desktop";
                         });

} // namespace
