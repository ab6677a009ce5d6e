/*
 * Answers a generation run's questions with the owner's dialogs. Both file questions go through
 * askFile, which sets the title, the first filter and the proposed name, and gives back the chosen
 * name, or nothing if the dialog is dismissed. The Generate form gets the tables and the write
 * callback and runs as one of the tool's modal forms.
 */
#include "generation/GenerationDialogs.h"

#include "generation/u_generate.h"
#include "platform/DialogSeam.h"
#include "platform/ModalFormRunner.h"

namespace {

std::optional<std::string> askFile(TFileDialog &dialog, QWidget *owner, const QString &title,
                                   const std::string &proposedName)
{
    dialog.Title = title;
    // The filter is reset on every ask, so one chosen in an earlier dialog does not carry over.
    dialog.FilterIndex = 1;
    dialog.FileName = proposedName;
    if (!dialog.Execute(owner))
        return std::nullopt;
    return dialog.FileName;
}

} // namespace

GenerationDialogs::GenerationDialogs(QWidget *owner, TFileDialog &openDialog,
                                     TFileDialog &saveDialog, ModalFormRunner &forms)
    : m_owner(owner), m_openDialog(openDialog), m_saveDialog(saveDialog), m_forms(forms)
{
}

std::optional<std::string> GenerationDialogs::methodFile(const std::string &proposedName)
{
    return askFile(m_openDialog, m_owner, QStringLiteral("Open Method File"), proposedName);
}

std::optional<std::string> GenerationDialogs::rtfFile(const std::string &proposedName)
{
    return askFile(m_saveDialog, m_owner, QStringLiteral("Generate Rich Text file"), proposedName);
}

void GenerationDialogs::choose(const GenerationTables &tables, const WriteChoice &write)
{
    Tf_generate f_generate(m_owner, tables, write);
    m_forms.run(f_generate);
}
