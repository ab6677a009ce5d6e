/*
 * Builds the Generate dialog at a fixed size and fills its two lists with the property and event
 * names of the tables, in table order. On OK, the selected rows of each list become the excluded
 * rows, and the three check boxes choose the sections. Both go into a GenerationChoice handed to
 * the write callback, and only then is the dialog accepted. Cancel only rejects it, so the
 * callback is not called.
 */
#include "generation/u_generate.h"

#include "generation/GenerationRun.h"
#include "generation/GenerationTables.h"
#include "platform/CommandGuard.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

QLabel *boldLabel(QWidget *parent, const char *name, const char *text, int x, int y)
{
    // The label is a child of parent, so Qt deletes it with the dialog.
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->move(x, y);
    // adjustSize runs after the font is made bold, so the size fits the bold text.
    l->adjustSize();
    return l;
}

QListWidget *nameList(QWidget *parent, const char *name, int x)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // A click selects one line, Ctrl+click adds or removes one, Shift+click
    // a range, Ctrl+A all: the list box's default way of selecting several.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both lists share the same top, width and height, and differ only in x.
    list->setGeometry(x, 31, 150, 273);
    return list;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const char *caption, int y, bool ticked)
{
    auto *c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    // Every check box stands in the same column at x 336.
    c->move(336, y);
    c->adjustSize();
    c->setChecked(ticked);
    return c;
}

std::vector<int> selectedRows(const QListWidget *list)
{
    std::vector<int> rows;
    // Rows come out in ascending order, and each row index is the entry's index in its table
    // because showTables adds one item per entry in order.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

} // namespace

Tf_generate::Tf_generate(QWidget *owner, const GenerationTables &tables,
                         GenerationQuestions::WriteChoice write)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_write(std::move(write))
{
    setObjectName(QStringLiteral("f_generate"));
    setWindowTitle(QStringLiteral("Generate"));
    setFixedSize(462, 353);
    QFont font(QStringLiteral("MS Sans Serif"));
    // setPixelSize gives the font a size in pixels rather than in points.
    font.setPixelSize(11);
    setFont(font);

    Label1 = boldLabel(this, "Label1", "Properties", 16, 8);
    Label2 = boldLabel(this, "Label2", "Events", 176, 8);
    lb_properties = nameList(this, "lb_properties", 16);
    lb_events = nameList(this, "lb_events", 176);
    Label3 = boldLabel(this, "Label3", "Select to exclude", 16, 312);
    // The fixed width of 100 makes the text wrap, and the second adjustSize fits the height to the
    // wrapped lines.
    Label3->setWordWrap(true);
    Label3->setFixedWidth(100);
    Label3->adjustSize();

    chk_properties = checkBox(this, "chk_properties", "Properties", 31, true);
    chk_methods = checkBox(this, "chk_methods", "Methods", 53, true);
    // The events section starts unticked, unlike the other two sections.
    chk_events = checkBox(this, "chk_events", "Events", 77, false);

    btn_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"),
                             this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setGeometry(149, 321, 75, 25);
    // As the default button, OK is pressed by Enter.
    btn_ok->setDefault(true);
    connectGuarded(btn_ok, &QPushButton::clicked, this, &Tf_generate::btn_okClick);
    // Connected after the command, so the dialog closes with OK also when a
    // writer fails.
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);

    btn_cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 QStringLiteral("Cancel"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    btn_cancel->setGeometry(237, 321, 75, 25);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog is centred on the primary screen's free area, and is left where it is when no
    // screen is reported.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The lists are cleared before they are filled, so the first name is row 0.
    FormCreate();
    showTables(tables);
}

void Tf_generate::FormCreate()
{
    lb_properties->clear();
    lb_events->clear();
}

void Tf_generate::showTables(const GenerationTables &tables)
{
    // Names are decoded from the local 8-bit encoding.
    for (const PropertyEntry &property : tables.PropertyTable)
        lb_properties->addItem(QString::fromLocal8Bit(property.Name));
    // Events are held as PropertyEntry values too.
    for (const PropertyEntry &event : tables.EventTable)
        lb_events->addItem(QString::fromLocal8Bit(event.Name));
}

void Tf_generate::btn_okClick()
{
    GenerationChoice choice;
    // A selected row means the name is left out, as Label3 tells the user.
    choice.excludedPropertyRows = selectedRows(lb_properties);
    choice.excludedEventRows = selectedRows(lb_events);
    choice.sections.properties = chk_properties->isChecked();
    choice.sections.methods = chk_methods->isChecked();
    choice.sections.events = chk_events->isChecked();
    m_write(choice);
}
