// File > "Import classes from Pascal units...": the form keeps its fields in
// the settings file, writes beside the tool, asks before replacing and
// reloads the class list.
#include "app/u_main.h"
#include "pascal/u_import.h"
#include "support/Lists.h"
#include "support/Modal.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

const char *const ShapesUnit = "unit Shapes;\n{$mode objfpc}{$H+}\ninterface\ntype\n"
                               "  { A round shape. }\n  {$M+}\n  TCircle = class\n"
                               "  private\n    FRadius: Integer;\n  public\n"
                               "    // Makes it larger.\n    procedure Grow;\n  published\n"
                               "    // The radius in pixels.\n"
                               "    property Radius: Integer read FRadius;\n"
                               "    property Bad: TMissing read FRadius;\n  end;\n"
                               "implementation\nend.\n";

class ImportForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The unit sits in src while the main window's folder is the temp folder itself. That
        // keeps the source apart from classes and Larkspindle.Ini, which the tests read in that
        // folder.
        std::filesystem::create_directory(dir.file("src"));
        unit = dir.write("src/shapes.pas", ShapesUnit);
        window = std::make_unique<Tf_main>(dir.folder());
        window->show();
        // The window must be on screen before the modal import form can be opened from its menu.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Opens the form, lets the action fill and use it, then closes it.
    void runForm(const std::function<void(Tf_import &)> &action)
    {
        bool ran = false;
        // The callback runs once the form is shown modally. Clicking bt_close inside it ends the
        // modal loop, so trigger() below returns.
        whenModalShown([&](QWidget *modal) {
            auto *form = qobject_cast<Tf_import *>(modal);
            ASSERT_NE(form, nullptr);
            action(*form);
            ran = true;
            form->bt_close->click();
        });
        window->Importclasses1->trigger();
        // ran proves the callback ran; without it the test could pass with the form never opened.
        EXPECT_TRUE(ran);
    }

    TempDir dir;
    std::string unit;
    // Confirmation answers are queued in confirmAnswers and used in order, and shown messages and
    // confirmations are recorded for the checks below.
    ScriptedDialogs dialogs;
    std::unique_ptr<Tf_main> window;
};

TEST_F(ImportForm, ImportsReloadsAndRemembers)
{
    dialogs.confirmAnswers.push_back(true); // use the written templates in the Options
    QStringList messages;
    runForm([&](Tf_import &form) {
        form.ed_units->setPlainText(QString::fromStdString(unit));
        // The blank line between the defines is dropped: they are saved as "MINE;THEIRS" and
        // reload as two lines.
        form.ed_defines->setPlainText(QStringLiteral("MINE\n\nTHEIRS"));
        form.cb_templates->setChecked(true);
        form.ed_templateFolder->setText(QString::fromStdString(dir.file("help")));
        form.bt_import->click();
        // The message list is copied before the double-click below.
        messages = lines(form.lb_messages);
        form.lb_messages->setCurrentRow(0);
        // Double-clicking a message opens a box captioned with the message without its location.
        // The box shows the file, the line and column, and the source line.
        emit form.lb_messages->itemDoubleClicked(form.lb_messages->item(0));
    });
    EXPECT_EQ(messages.join('|').toStdString(),
              unit + ":16:19: warning: type not found: TMissing|1 classes written.");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, "type not found: TMissing");
    EXPECT_EQ(dialogs.messages()[0].text.toStdString(),
              unit + "\nline 16, column 19\n\n    property Bad: TMissing read FRadius;");

    // After the import, the class list is reloaded and the imported class is selected at row 1,
    // behind TNimboCheckBox.
    EXPECT_EQ(lines(window->lb_comps), (QStringList{"TNimboCheckBox", "TCircle"}));
    EXPECT_EQ(window->lb_comps->currentRow(), 1);
    ASSERT_NE(window->CurrentClass, nullptr);
    EXPECT_EQ(window->CurrentClass->TypeName, "TCircle");
    EXPECT_TRUE(std::filesystem::exists(dir.file("classes/TCircle.classinfo")));
    // The method file holds each method's heading followed by its comment. The property's comment
    // does not go into it.
    EXPECT_EQ(readBytes(dir.file("help/circle.txt")), "procedure Grow;\r\nMakes it larger.\r\n");

    const std::string ini = readBytes(dir.file("Larkspindle.Ini"));
    // Empty Unit Folders and Include Folders are still written, and the defines are joined with
    // ";".
    EXPECT_NE(ini.find("[IMPORT]\r\nUnits=" + unit +
                       "\r\nUnit Folders=\r\n"
                       "Include Folders=\r\nDefines=MINE;THEIRS\r\nTemplates=1\r\n"
                       "Template Folder=" +
                       dir.file("help") + "\r\n"),
              std::string::npos)
        << ini;
    // Answering yes to the first confirmation points the Options' Properties template at the
    // imported file.
    EXPECT_NE(ini.find("Properties=" + dir.file("help") + "/property_template.txt\r\n"),
              std::string::npos)
        << ini;

    // The next import starts from the same fields; replacing is asked first.
    dialogs.confirmAnswers.push_back(false);
    runForm([&](Tf_import &form) {
        EXPECT_EQ(form.ed_units->toPlainText().toStdString(), unit);
        EXPECT_EQ(form.ed_defines->toPlainText(), "MINE\nTHEIRS");
        EXPECT_TRUE(form.cb_templates->isChecked());
        // Written while the form is open, so this import finds TCircle's description in the way.
        // Answering no leaves no imported classes and keeps the file.
        dir.write("classes/TCircle.classinfo", "mine");
        form.bt_import->click();
        EXPECT_TRUE(form.importedClasses().empty());
    });
    // Confirmation 0 is the templates question from the first import and 1 is the replace
    // question.
    ASSERT_EQ(dialogs.confirmations.size(), 2u);
    EXPECT_TRUE(dialogs.confirmations[1].text.startsWith("Replace these files?\n"));
    EXPECT_EQ(readBytes(dir.file("classes/TCircle.classinfo")), "mine");
}

} // namespace
