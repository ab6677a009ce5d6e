#include "platform/DialogSeam.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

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

// One pattern of a filter as Qt's dialog matches it. Letter case is
// folded for ASCII letters only, as everywhere in the tool.
QString qtPattern(const QString &pattern)
{
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    QString result;
    for (const QChar c : pattern) {
        if (c.unicode() < 128 && c.isLetter())
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}

class QtDialogs : public DialogBackend {
public:
    std::optional<std::string> runFileDialog(QWidget *parent,
                                             const FileDialogRequest &request) override
    {
        QFileDialog dialog(parent);
        setUpFileDialog(dialog, request);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst().toLocal8Bit().toStdString();
    }

    void showMessage(QWidget *parent, const MessageRequest &request) override
    {
        QMessageBox box(qtIcon(request.icon), request.caption, request.text, QMessageBox::Ok,
                        parent);
        // Qt's detailed text is a scrollable box below the message.
        if (!request.details.isEmpty())
            box.setDetailedText(request.details);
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
        QStringList patterns;
        for (const QString &p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << qtPattern(p.trimmed());
        // Qt reads the patterns from the last parentheses and, with the
        // details hidden, shows what stands before them: the description.
        result.push_back(parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                         QLatin1Char(')'));
    }
    return result;
}

void setUpFileDialog(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setWindowTitle(request.title);
    // Qt's own dialog on every desktop: some native ones refuse the name of
    // a file that does not exist, which the tool's open dialogs take (the
    // command that reads the file reports it), and they match patterns each
    // in their own way.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (request.kind == FileDialogRequest::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.selectFile(QString::fromLocal8Bit(request.fileName));
        return;
    }
    if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    dialog.setFileMode(QFileDialog::AnyFile);

    QStringList list;
    for (const QString &f : qtNameFilters(request.filter))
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
