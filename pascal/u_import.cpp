/*
 * A dialog that gathers the settings for importing classes from Pascal units, runs the import and
 * writes what it plans. The fields are loaded from the settings file in the dialog's folder when
 * it opens, and saved there at each import before anything else happens. An import reads the real
 * disk, plans output into the folder's "classes" subfolder, lists the import's messages and the
 * plan's problems, asks before replacing files, then writes. Double-clicking one of the import's
 * messages shows its place and source line, and the written text templates can be made the tool's
 * own.
 */
#include "pascal/u_import.h"

#include "pascal/ImportOutput.h"
#include "platform/CommandGuard.h"
#include "platform/DialogSeam.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fstream>

namespace {

// A fixed-height box of 64 pixels without wrapping, holding one list item a line.
QPlainTextEdit *listEdit(QWidget *parent, const char *name)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFixedHeight(64);
    return edit;
}

// One item a line, blank lines left out.
std::vector<std::string> linesOf(const QPlainTextEdit *edit)
{
    std::vector<std::string> items;
    for (const QString &line : edit->toPlainText().split(QLatin1Char('\n'))) {
        const QString item = line.trimmed();
        if (!item.isEmpty())
            items.push_back(item.toLocal8Bit().toStdString());
    }
    return items;
}

void showLines(QPlainTextEdit *edit, const std::vector<std::string> &items)
{
    QStringList lines;
    for (const std::string &item : items)
        lines << QString::fromLocal8Bit(item);
    edit->setPlainText(lines.join(QLatin1Char('\n')));
}

// The line of the file a message points at, for the double click.
std::string sourceLine(const std::string &path, int line)
{
    // Read in binary mode, so a CRLF file leaves a carriage return that is taken off below; a line
    // of 0 or less, or a file that cannot be opened, gives an empty text.
    std::ifstream in(path, std::ios::binary);
    std::string text;
    for (int i = 0; i < line && std::getline(in, text); ++i) {
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

} // namespace

Tf_import::Tf_import(QWidget *owner, const std::string &folder, ToolSettings &settings)
    : QDialog(owner), m_folder(folder), m_settings(settings)
{
    setObjectName(QStringLiteral("f_import"));
    setWindowTitle(QStringLiteral("Import classes from Pascal units"));
    auto *form = new QFormLayout;
    ed_units = listEdit(this, "ed_units");
    ed_unitFolders = listEdit(this, "ed_unitFolders");
    ed_includeFolders = listEdit(this, "ed_includeFolders");
    ed_defines = listEdit(this, "ed_defines");
    form->addRow(QStringLiteral("Unit files (one a line):"), ed_units);
    form->addRow(QStringLiteral("Unit folders:"), ed_unitFolders);
    form->addRow(QStringLiteral("Include folders:"), ed_includeFolders);
    form->addRow(QStringLiteral("Defines:"), ed_defines);
    cb_templates =
        new QCheckBox(QStringLiteral("Write text templates and method files into:"), this);
    cb_templates->setObjectName(QStringLiteral("cb_templates"));
    ed_templateFolder = new QLineEdit(this);
    ed_templateFolder->setObjectName(QStringLiteral("ed_templateFolder"));
    form->addRow(cb_templates, ed_templateFolder);

    lb_messages = new QListWidget(this);
    lb_messages->setObjectName(QStringLiteral("lb_messages"));
    bt_import = new QPushButton(QStringLiteral("&Import"), this);
    bt_import->setObjectName(QStringLiteral("bt_import"));
    bt_close = new QPushButton(QStringLiteral("&Close"), this);
    bt_close->setObjectName(QStringLiteral("bt_close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_import);
    buttons->addWidget(bt_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(
        new QLabel(QStringLiteral("Messages (double-click one to see its place):"), this));
    layout->addWidget(lb_messages);
    layout->addLayout(buttons);
    resize(640, 520);

    connectGuarded(bt_import, &QPushButton::clicked, this, &Tf_import::bt_importClick);
    connect(bt_close, &QPushButton::clicked, this, &QDialog::accept);
    connectGuarded(lb_messages, &QListWidget::itemDoubleClicked, this,
                   &Tf_import::lb_messagesDoubleClick);
    // Loaded last, once every field widget it fills exists.
    showFields(pascal::loadImportSettings(settingsFilePath(m_folder)));
}

void Tf_import::showFields(const pascal::ImportFormSettings &fields)
{
    showLines(ed_units, fields.units);
    showLines(ed_unitFolders, fields.unitFolders);
    showLines(ed_includeFolders, fields.includeFolders);
    showLines(ed_defines, fields.defines);
    cb_templates->setChecked(fields.writeTemplates);
    ed_templateFolder->setText(QString::fromLocal8Bit(fields.templateFolder));
}

pascal::ImportFormSettings Tf_import::takeFields() const
{
    pascal::ImportFormSettings fields;
    fields.units = linesOf(ed_units);
    fields.unitFolders = linesOf(ed_unitFolders);
    fields.includeFolders = linesOf(ed_includeFolders);
    fields.defines = linesOf(ed_defines);
    fields.writeTemplates = cb_templates->isChecked();
    fields.templateFolder = ed_templateFolder->text().trimmed().toLocal8Bit().toStdString();
    return fields;
}

void Tf_import::bt_importClick()
{
    const pascal::ImportFormSettings fields = takeFields();
    // Saved before the import runs, so the fields are kept even when the replacement is refused
    // below.
    saveImportSettings(fields, settingsFilePath(m_folder));
    pascal::ImportSettings settings;
    settings.files = fields.units;
    settings.unitFolders = fields.unitFolders;
    settings.includeFolders = fields.includeFolders;
    settings.defines = fields.defines;
    settings.comments = fields.writeTemplates;
    pascal::DiskFiles disk;
    const pascal::ImportResult result = pascal::importClasses(settings, disk);
    // The template folder counts only when the box is checked and the folder is not empty;
    // otherwise the plan gets an empty folder.
    const std::string templates =
        fields.writeTemplates && !fields.templateFolder.empty() ? fields.templateFolder : "";
    const pascal::ImportPlan plan = pascal::planImport(result, m_folder + "classes", templates);

    // Only the import's messages are kept. The plan's problems are listed after them, so their
    // rows lie past m_messages and a double click on them does nothing.
    m_messages = result.messages;
    lb_messages->clear();
    for (const pascal::ImportMessage &message : m_messages)
        lb_messages->addItem(QString::fromLocal8Bit(message.formatted()));
    for (const std::string &problem : plan.problems)
        lb_messages->addItem(QString::fromLocal8Bit(problem));

    const std::vector<std::string> inTheWay = pascal::filesInTheWay(plan);
    if (!inTheWay.empty()) {
        QString text = QStringLiteral("Replace these files?");
        for (const std::string &path : inTheWay)
            text += QLatin1Char('\n') + QString::fromLocal8Bit(path);
        // Refusing leaves the messages shown, but writes nothing and leaves m_imported as it was.
        if (!dialogBackend().confirm(
                this, {QGuiApplication::applicationDisplayName(), text, MessageRequest::Question}))
            return;
    }
    pascal::writeImport(plan);
    m_imported = plan.written;
    lb_messages->addItem(QStringLiteral("%1 classes written.").arg(plan.written.size()));
    // Offered only when templates were asked for and some class was written; templates is not
    // empty here, which offerTemplatePaths relies on when it reads back().
    if (!templates.empty() && !plan.written.empty())
        offerTemplatePaths(templates);
}

void Tf_import::offerTemplatePaths(const std::string &templateFolder)
{
    // Adds the trailing slash once: "out" and "out/" both give "out/".
    const std::string folder = templateFolder.back() == '/' ? templateFolder : templateFolder + "/";
    if (!dialogBackend().confirm(
            this, {QGuiApplication::applicationDisplayName(),
                   QStringLiteral("Use the written text templates in the Options?\n") +
                       QString::fromLocal8Bit(folder),
                   MessageRequest::Question}))
        return;
    m_settings.PropertyTemplate = folder + "property_template.txt";
    m_settings.MethodTemplate = folder + "method_template.txt";
    m_settings.DescriptionTemplate = folder + "description_template.txt";
    // The settings are written to the dialog's folder at once, not when the dialog closes.
    SaveSettings(m_settings, m_folder);
}

void Tf_import::lb_messagesDoubleClick()
{
    // currentRow is -1 when no row is current. The bound check also drops the rows of the plan's
    // problems and the count line.
    const int row = lb_messages->currentRow();
    if (row < 0 || row >= static_cast<int>(m_messages.size()))
        return;
    const pascal::ImportMessage &m = m_messages[static_cast<std::size_t>(row)];
    const QString text = QStringLiteral("%1\nline %2, column %3\n\n%4")
                             .arg(QString::fromLocal8Bit(m.file))
                             .arg(m.line)
                             .arg(m.column)
                             .arg(QString::fromLocal8Bit(sourceLine(m.file, m.line)));
    dialogBackend().showMessage(this, {QString::fromLocal8Bit(m.text), text,
                                       m.error ? MessageRequest::Error : MessageRequest::Warning});
}
