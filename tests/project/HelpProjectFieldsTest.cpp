/*
 * Checks the field rules of a help project. NewHelpProject clears a project, hasBlankFields and
 * blankFieldsMessage find and list the nine checked fields left blank, and defaultProjectFileName
 * derives a project file name from a short name. Every blank case checks both functions, so the
 * flag and the message must agree.
 */
#include "project/HelpProjectFields.h"

#include <gtest/gtest.h>

namespace {

// Every field holds something printable, so each test blanks only what it names.
HelpProject filledProject()
{
    HelpProject p;
    p.HelpFile = "nimbo.hlp";
    p.HelpTitle = "Nimbo Help";
    p.RtfFile = "nimbo.rtf";
    p.CopyrightDisplay = "(c) Nimbo";
    p.CopyrightPrint = "From Nimbo Help";
    p.MainWindowTitle = "Nimbo";
    p.MainWindowComment = "main";
    p.PropertyWindowTitle = "Properties";
    p.PropertyWindowComment = "props";
    p.ProjectFile = "nimbo.hpj";
    return p;
}

TEST(HelpProjectFields, NewEmptiesTheFieldsAndNamesTheProjectUntitled)
{
    HelpProject p = filledProject();
    NewHelpProject(p);
    for (const std::string *field : {&p.HelpFile, &p.HelpTitle, &p.RtfFile, &p.CopyrightDisplay,
                                     &p.CopyrightPrint, &p.MainWindowTitle, &p.MainWindowComment,
                                     &p.PropertyWindowTitle, &p.PropertyWindowComment})
        EXPECT_EQ(*field, "");
    // ProjectFile is not emptied but given the untitled name.
    EXPECT_EQ(p.ProjectFile, "Untitled.hpj");
}

TEST(HelpProjectFields, NoBlankFieldGivesTheBareQuestion)
{
    HelpProject p = filledProject();
    p.ProjectFile.clear(); // not one of the checked fields
    EXPECT_FALSE(hasBlankFields(p));
    // With nothing blank the message still keeps its header and the blank line, with Continue?
    // straight after them.
    EXPECT_EQ(blankFieldsMessage(p), "The following fields are blank:\r\n\r\nContinue?");
}

TEST(HelpProjectFields, BlankFieldsAreListedInDialogOrder)
{
    struct Case {
        const char *name;
        void (*blank)(HelpProject &);
        std::string message;
    };
    const Case cases[] = {
        {"title only", [](HelpProject &p) { p.HelpTitle.clear(); },
         "The following fields are blank:\r\n\r\nHelp Title\r\nContinue?"},
        {"blanks and control characters count as blank",
         [](HelpProject &p) {
             // Blanks, tabs and control characters alone make a field blank, just as an empty
             // string does.
             p.MainWindowComment = " \t\x01 ";
             p.CopyrightPrint = "\r\n";
         },
         "The following fields are blank:\r\n\r\nPrint/Paste Copyright\r\n"
         "Main Window comment\r\nContinue?"},
        {"several, listed in order whatever the field order",
         [](HelpProject &p) {
             // The fields are cleared in one order, yet the message lists them in dialog order:
             // Help File, RTF File, Property Window comment, then Main Window Title bar text.
             p.MainWindowTitle.clear();
             p.PropertyWindowComment.clear();
             p.RtfFile.clear();
             p.HelpFile.clear();
         },
         "The following fields are blank:\r\n\r\nHelp File\r\nRTF File\r\n"
         "Property Window comment\r\nMain Window Title bar text\r\nContinue?"},
        {"all nine", [](HelpProject &p) { NewHelpProject(p); },
         "The following fields are blank:\r\n\r\n"
         "Help File\r\n"
         "Help Title\r\n"
         "RTF File\r\n"
         "Display Copyright\r\n"
         "Print/Paste Copyright\r\n"
         "Property Window Title bar text\r\n"
         "Property Window comment\r\n"
         "Main Window Title bar text\r\n"
         "Main Window comment\r\n"
         "Continue?"},
    };
    for (const Case &c : cases) {
        HelpProject p = filledProject();
        c.blank(p);
        EXPECT_TRUE(hasBlankFields(p)) << c.name;
        EXPECT_EQ(blankFieldsMessage(p), c.message) << c.name;
    }
}

TEST(HelpProjectFields, DefaultFileNameFollowsTheShortName)
{
    // The short name is lowered and given .hpj. An empty or blank short name keeps the current
    // file name exactly as it is, path included.
    EXPECT_EQ(defaultProjectFileName("NimboCheckBox", "Untitled.hpj"), "nimbocheckbox.hpj");
    EXPECT_EQ(defaultProjectFileName("", "Untitled.hpj"), "Untitled.hpj");
    EXPECT_EQ(defaultProjectFileName(" \t", "/work/old.hpj"), "/work/old.hpj");
    // A byte above ASCII stays as it is, while the ASCII letters after it are lowered.
    EXPECT_EQ(defaultProjectFileName("\xC4"
                                     "Box",
                                     "x.hpj"),
              "\xC4"
              "box.hpj")
        << "only ASCII letters are lowered";
}

} // namespace
