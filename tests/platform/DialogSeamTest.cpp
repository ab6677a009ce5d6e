/*
 * Tests how a filter of "Description|patterns" pairs becomes Qt name filters, and how
 * setUpFileDialog prepares a QFileDialog. Over a real folder, it checks which files each filter
 * shows, which filter starts selected, and that Open accepts a file not yet on disk. The listing
 * helpers read the dialog's own list view, since the folder loads in the background.
 */
#include "platform/DialogSeam.h"
#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three pairs, which filterIndex counts from 1: 1 is Text, 2 Help, 3 All.
const char *const OpenFilter =
    "Text Files (*.txt)|*.txt|Help Project Files (*.hpj)|*.hpj|All Files (*.*)|*.*";

TEST(FileDialogFilters, KeepTheDescriptionAndMatchEveryFileAndEitherCase)
{
    struct Case {
        const char *filter;
        std::vector<QString> expected;
    };
    // Each letter of a pattern becomes a bracket of both cases, so *.CPP becomes *.[cC][pP][pP].
    // *.* becomes *, so files without a dot match. Patterns split at ';' and blanks, empty pieces
    // drop out, and all patterns of a pair join into one filter. An empty filter gives no filters.
    const Case cases[] = {
        {OpenFilter,
         {"Text Files (*.txt) (*.[tT][xX][tT])", "Help Project Files (*.hpj) (*.[hH][pP][jJ])",
          "All Files (*.*) (*)"}},
        {"Programs (*.exe)|*.exe", {"Programs (*.exe) (*.[eE][xX][eE])"}},
        {"Sources|*.CPP; *.h;;README",
         {"Sources (*.[cC][pP][pP] *.[hH] [rR][eE][aA][dD][mM][eE])"}},
        {"Anything|*.*;*.txt", {"Anything (* *.[tT][xX][tT])"}},
        {"Digits|*.1?", {"Digits (*.1?)"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromLatin1(c.filter)), c.expected) << c.filter;
}

// The names the dialog lists as it stands.
QStringList listedFiles(QFileDialog &dialog)
{
    // The string returned when no list view exists makes the comparison fail visibly.
    auto *view = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!view)
        return {QStringLiteral("no list view")};
    QStringList names;
    const QModelIndex root = view->rootIndex();
    QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // Rows the filter rejects can stay in the model but disabled, so only enabled rows count.
        if (model->flags(index) & Qt::ItemIsEnabled)
            names << index.data().toString();
    }
    // Byte order, so upper-case names come first, as in the expected lists.
    names.sort();
    return names;
}

// The folder is read in the background: wait for the names expected, then a
// little longer for any that should not be there.
QStringList shownFiles(QFileDialog &dialog, qsizetype expected)
{
    if (QTest::qWaitFor([&] { return listedFiles(dialog).size() >= expected; }, 10000))
        QTest::qWait(100);
    return listedFiles(dialog);
}

TEST(FileDialogFilters, AllFilesShowsFilesWithoutADotAndPatternsIgnoreCase)
{
    TempDir dir;
    for (const char *name : {"hc", "BOOK.HPJ", "a.hpj", "notes.txt", "NOTES.TXT2"})
        dir.write(name, "x");
    struct Case {
        int filterIndex;
        QStringList expected;
    };
    // All shows hc, which has no dot, and NOTES.TXT2. Help matches BOOK.HPJ in upper case. Text
    // excludes NOTES.TXT2, since a pattern must match to the end of the name.
    const Case cases[] = {
        {3, {"BOOK.HPJ", "NOTES.TXT2", "a.hpj", "hc", "notes.txt"}},
        {2, {"BOOK.HPJ", "a.hpj"}},
        {1, {"notes.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filterIndex);
        QFileDialog dialog;
        setUpFileDialog(dialog,
                        {FileDialogRequest::Open, QStringLiteral("Open"),
                         QString::fromLatin1(OpenFilter), c.filterIndex, dir.file("x"), false});
        dialog.show();
        EXPECT_EQ(shownFiles(dialog, c.expected.size()), c.expected);
        // The first word of the selected filter shows which pair filterIndex chose.
        EXPECT_EQ(dialog.selectedNameFilter().section(QLatin1Char(' '), 0, 0),
                  c.filterIndex == 3   ? "All"
                  : c.filterIndex == 2 ? "Help"
                                       : "Text");
    }
}

TEST(FileDialogs, OpenTakesTheNameOfAFileThatDoesNotExist)
{
    TempDir dir;
    QFileDialog dialog;
    setUpFileDialog(dialog, {FileDialogRequest::Open, QStringLiteral("Open Help Project File"),
                             QString::fromLatin1(OpenFilter), 2, dir.file("gone.hpj"), false});
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog))
        << "some native dialogs refuse a missing file";
    EXPECT_EQ(dialog.windowTitle(), "Open Help Project File");
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "gone.hpj");
    // Return in the name field accepts the dialog with the name as typed.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    EXPECT_EQ(dialog.selectedFiles().constFirst().toStdString(), dir.file("gone.hpj"));
}

} // namespace
