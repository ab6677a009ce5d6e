#include "platform/DialogSeam.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include <stdexcept>

namespace {

QMessageBox::Icon qtIcon(MessageRequest::Icon icon)
{
    switch (icon) {
    case MessageRequest::Information:
        return QMessageBox::Information;
    case MessageRequest::Warning:
        return QMessageBox::Warning;
    case MessageRequest::Error:
        return QMessageBox::Critical;
    case MessageRequest::Question:
        return QMessageBox::Question;
    case MessageRequest::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

std::optional<std::string> chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toLocal8Bit().toStdString();
}

class QtDialogs : public DialogBackend {
public:
    std::optional<std::string> runFileDialog(QWidget *parent,
                                             const FileDialogRequest &request) override
    {
        QFileDialog dialog(parent, request.title);
        dialog.setOption(QFileDialog::DontUseNativeDialog, false);
        if (request.kind == FileDialogRequest::Folder) {
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            dialog.selectFile(QString::fromLocal8Bit(request.fileName));
            return chosenFile(dialog);
        }
        if (request.kind == FileDialogRequest::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        } else {
            // The tool's open dialogs take the name of a file that does not
            // exist yet; the command that reads it reports the error.
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
        }
        dialog.setFileMode(QFileDialog::AnyFile);

        const auto filters = qtNameFilters(request.filter);
        QStringList list;
        for (const QString &f : filters)
            list << f;
        dialog.setNameFilters(list);
        if (request.filterIndex >= 1 && request.filterIndex <= list.size())
            dialog.selectNameFilter(list.at(request.filterIndex - 1));

        const QString name = QString::fromLocal8Bit(request.fileName);
        if (!name.isEmpty()) {
            QFileInfo info(name);
            if (info.isAbsolute())
                dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
        return chosenFile(dialog);
    }

    void showMessage(QWidget *parent, const MessageRequest &request) override
    {
        QMessageBox box(qtIcon(request.icon), request.caption, request.text, QMessageBox::Ok,
                        parent);
        box.exec();
    }

    bool confirm(QWidget *parent, const MessageRequest &request) override
    {
        QMessageBox box(qtIcon(request.icon), request.caption, request.text,
                        QMessageBox::Ok | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    }
};

QtDialogs g_qtDialogs;
DialogBackend *g_backend = nullptr;

} // namespace

DialogBackend &dialogBackend()
{
    return g_backend ? *g_backend : g_qtDialogs;
}

void setDialogBackend(DialogBackend *backend)
{
    g_backend = backend;
}

std::vector<QString> qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    std::vector<QString> result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString &pattern = parts.at(i + 1);
        // Descriptions such as "Text Files (*.txt)" already name their
        // pattern; Qt reads the pattern from the parentheses.
        result.push_back(description.contains(QLatin1Char('('))
                             ? description
                             : description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return result;
}

TFileDialog::TFileDialog(FileDialogRequest::Kind kind, QString filter)
    : Filter(std::move(filter)), m_kind(kind)
{
}

bool TFileDialog::Execute(QWidget *parent)
{
    FileDialogRequest request{m_kind, Title, Filter, FilterIndex, FileName, OverwritePrompt};
    auto chosen = dialogBackend().runFileDialog(parent, request);
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

ScriptedDialogs::ScriptedDialogs()
{
    setDialogBackend(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogBackend(nullptr);
}

std::optional<std::string> ScriptedDialogs::runFileDialog(QWidget *,
                                                          const FileDialogRequest &request)
{
    fileRequests.push_back(request);
    if (fileAnswers.empty())
        throw std::logic_error("unexpected file dialog: " + request.title.toStdString());
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::showMessage(QWidget *, const MessageRequest &request)
{
    messages.push_back(request);
}

bool ScriptedDialogs::confirm(QWidget *, const MessageRequest &request)
{
    confirmations.push_back(request);
    if (confirmAnswers.empty())
        throw std::logic_error("unexpected confirmation: " + request.text.toStdString());
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}
