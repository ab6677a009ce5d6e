/*
 * Turns one topic of a TopicDocument into a QTextDocument for showing. Each paragraph becomes a
 * block, with its indents and spacing converted from twips. Each run becomes text whose character
 * format comes from the document's font and colour tables. Hotspot runs are also marked with their
 * index, given a tooltip and restyled; defined ones become anchors whose "hotspot:N" link
 * hotspotOfLink reads back. findHotspot then uses the index mark to locate a hotspot's span in a
 * rendered document.
 */
#include "topics/TopicRendering.h"

#include "topics/TopicLookup.h"

#include <QBrush>
#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QUrl>

namespace {

// hotspotLink writes links with this scheme and hotspotOfLink checks it, so hotspot 3 goes out as
// "hotspot:3" and comes back as 3.
const QString HotspotScheme = QStringLiteral("hotspot");
// Marks the characters of a hotspot with its index, so that a problem of the
// check can point at them.
constexpr int HotspotProperty = QTextFormat::UserProperty + 1;

// Help viewers show hotspots green and undefined jumps are an error.
const QColor HotspotColour(0, 128, 0);
const QColor UndefinedColour(192, 0, 0);

// The file measures in twips; the layout in pixels of a 96 dpi screen.
qreal pixels(int twips)
{
    // 1440 twips per inch over 96 pixels per inch gives 15, so a half-inch indent of 720 twips
    // becomes 48 pixels.
    return twips / 15.0;
}

// Maps the family keyword of a font-table entry to a Qt hint; an unknown or empty family gives
// AnyStyle.
QFont::StyleHint styleHint(const std::string &family)
{
    if (family == "roman")
        return QFont::Serif;
    if (family == "swiss")
        return QFont::SansSerif;
    if (family == "modern")
        return QFont::TypeWriter;
    if (family == "script")
        return QFont::Cursive;
    if (family == "decor")
        return QFont::Decorative;
    return QFont::AnyStyle;
}

Qt::Alignment alignment(Paragraph::Alignment a)
{
    switch (a) {
    case Paragraph::Alignment::Centre:
        return Qt::AlignHCenter;
    case Paragraph::Alignment::Right:
        return Qt::AlignRight;
    case Paragraph::Alignment::Justified:
        return Qt::AlignJustify;
    case Paragraph::Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat blockFormat(const Paragraph::Format &format)
{
    QTextBlockFormat block;
    block.setLeftMargin(pixels(format.leftIndent));
    block.setRightMargin(pixels(format.rightIndent));
    block.setTextIndent(pixels(format.firstLineIndent));
    block.setTopMargin(pixels(format.spaceBefore));
    block.setBottomMargin(pixels(format.spaceAfter));
    block.setAlignment(alignment(format.alignment));
    return block;
}

// A font number missing from the table sets only the size, leaving the family to the document's
// default font. Size example: 24 half-points become 12 points.
void setFont(QTextCharFormat &chars, const TopicDocument &document, int number, int halfPoints)
{
    if (const TopicDocument::Font *font = findFont(document, number)) {
        chars.setFontFamilies(QStringList{QString::fromUtf8(font->name)});
        chars.setFontStyleHint(styleHint(font->family));
    }
    chars.setFontPointSize(halfPoints / 2.0);
}

QTextCharFormat plainFormat(const TopicDocument &document, const TextRun::Format &format)
{
    QTextCharFormat chars;
    setFont(chars, document, format.font, format.halfPoints);
    chars.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(format.italic);
    chars.setFontUnderline(format.underline || format.doubleUnderline);
    chars.setFontStrikeOut(format.strike);
    // Colour 0, a negative or out-of-range index, and an automatic entry all leave the foreground
    // unset, so the default text colour shows. The check on format.colour comes before the cast
    // value is used as an index.
    const auto colour = static_cast<std::size_t>(format.colour);
    if (format.colour > 0 && colour < document.colours.size() &&
        !document.colours[colour].automatic) {
        const TopicDocument::Colour &c = document.colours[colour];
        chars.setForeground(QColor(c.red, c.green, c.blue));
    }
    return chars;
}

QString hotspotToolTip(const Hotspot &hotspot)
{
    const QString target = QString::fromUtf8(hotspot.target);
    if (hotspot.macro)
        return QStringLiteral("Macro: %1").arg(target);
    if (hotspot.file)
        return QStringLiteral("%1 in %2").arg(target, QString::fromUtf8(*hotspot.file));
    // Only a hotspot known to be undefined gets this text. One whose defined is still empty, as
    // after reading topic by topic, falls through to show just its target.
    if (hotspot.defined == false)
        return QStringLiteral("%1 to undefined context string '%2'")
            .arg(hotspot.kind == Hotspot::Kind::Popup ? QStringLiteral("Popup")
                                                      : QStringLiteral("Jump"),
                 target);
    return target;
}

// A hotspot keeps size, font and weight; the viewer's colour and underline
// replace the file's own, as a help viewer shows them.
QTextCharFormat hotspotFormat(QTextCharFormat chars, const Hotspot &hotspot, int index)
{
    chars.setProperty(HotspotProperty, index);
    chars.setFontStrikeOut(false);
    chars.setToolTip(hotspotToolTip(hotspot));
    // An undefined jump gets no anchor, so it is not clickable and its link is never made.
    if (hotspot.defined == false) {
        chars.setForeground(UndefinedColour);
        chars.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        chars.setUnderlineColor(UndefinedColour);
        return chars;
    }
    chars.setAnchor(true);
    chars.setAnchorHref(hotspotLink(index));
    chars.setForeground(HotspotColour);
    chars.setUnderlineStyle(hotspot.kind == Hotspot::Kind::Popup
                                ? QTextCharFormat::DotLine
                                : QTextCharFormat::SingleUnderline);
    return chars;
}

QString shownText(const std::string &text)
{
    QString shown = QString::fromUtf8(text);
    // Qt's insertText would turn '\n' into a new block. The line separator breaks the line while
    // keeping the run inside its paragraph's block and format.
    shown.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    return shown;
}

// The leading \keepn paragraphs are the topic's non-scrolling region; a rule
// under them stands for the border a help viewer draws. 0 when there is no
// such region or nothing below it.
int nonScrollingParagraphs(const Topic &topic)
{
    // Keep-with-next paragraphs, then a plain one, give 2. All keep-with-next gives 0, since
    // nothing lies below. A plain first paragraph also gives 0.
    int count = 0;
    while (count < static_cast<int>(topic.paragraphs.size()) &&
           topic.paragraphs[static_cast<std::size_t>(count)].format.keepWithNext)
        ++count;
    return count == static_cast<int>(topic.paragraphs.size()) ? 0 : count;
}

// A block of its own, as an HTML <hr> is, in a small font that keeps it thin.
void insertRule(QTextCursor &cursor)
{
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    QTextCharFormat small;
    small.setFontPointSize(3);
    cursor.insertBlock(rule, small);
}

} // namespace

// Pairs with hotspotOfLink: index 7 becomes "hotspot:7".
QString hotspotLink(int hotspot)
{
    return HotspotScheme + QLatin1Char(':') + QString::number(hotspot);
}

int hotspotOfLink(const QUrl &link)
{
    if (link.scheme() != HotspotScheme)
        return -1;
    bool ok = false;
    const int hotspot = link.path().toInt(&ok);
    // Other schemes, paths that are not numbers, and negative numbers all give -1.
    return ok && hotspot >= 0 ? hotspot : -1;
}

void renderTopic(const TopicDocument &document, int topic, QTextDocument &out)
{
    // The default font is set before the range check, so an out-of-range topic leaves an empty
    // document that still uses the file's default font.
    out.clear();
    QTextCharFormat base;
    setFont(base, document, document.defaultFont, TextRun::Format().halfPoints);
    out.setDefaultFont(base.font());
    if (topic < 0 || topic >= static_cast<int>(document.topics.size()))
        return;

    const Topic &shown = document.topics[static_cast<std::size_t>(topic)];
    const int ruledAfter = nonScrollingParagraphs(shown);
    QTextCursor cursor(&out);
    for (std::size_t p = 0; p < shown.paragraphs.size(); ++p) {
        const Paragraph &paragraph = shown.paragraphs[p];
        // A rule is inserted only when there is a non-scrolling region: p > 0 keeps a ruledAfter
        // of 0 from drawing a rule before the first paragraph.
        if (p > 0 && static_cast<int>(p) == ruledAfter)
            insertRule(cursor);
        // The first paragraph reuses the block an empty document already holds, so no empty block
        // precedes it.
        if (p == 0)
            cursor.setBlockFormat(blockFormat(paragraph.format));
        else
            cursor.insertBlock(blockFormat(paragraph.format));
        for (const TextRun &run : paragraph.runs) {
            QTextCharFormat chars = plainFormat(document, run.format);
            // A run whose hotspot index is out of range is shown with its plain format.
            if (run.hotspot >= 0 && run.hotspot < static_cast<int>(shown.hotspots.size()))
                chars = hotspotFormat(chars, shown.hotspots[static_cast<std::size_t>(run.hotspot)],
                                      run.hotspot);
            cursor.insertText(shownText(run.text), chars);
        }
    }
}

// Returns a cursor selecting from the start of the first fragment marked with this index to the
// end of the last one; the cursor is null when no fragment carries the mark.
QTextCursor findHotspot(QTextDocument &rendered, int hotspot)
{
    QTextCursor found;
    for (QTextBlock block = rendered.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QVariant mark = fragment.charFormat().property(HotspotProperty);
            if (!mark.isValid() || mark.toInt() != hotspot)
                continue;
            if (found.isNull()) {
                found = QTextCursor(&rendered);
                found.setPosition(fragment.position());
            }
            found.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        }
    }
    return found;
}
