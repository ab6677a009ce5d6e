/*
 * Renders one topic of a parsed help document into a QTextDocument and checks the result through
 * Qt's own block and character formats. Each test builds the same sample with sampleDocument,
 * calls renderTopic with a topic index, and then reads whole blocks or, through formatOf, the
 * format of a word's first character. Hotspots are checked in both directions: hotspotLink and
 * hotspotOfLink turn a hotspot index into a link and back, and findHotspot selects a hotspot's
 * text whether or not it became a link. renderTopic replaces whatever the target document held
 * before.
 */
#include "topics/TopicRendering.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A hotspot of -1 marks plain text; any other value is an index into the topic's hotspot list.
TextRun run(std::string text, TextRun::Format format = {}, int hotspot = -1)
{
    return TextRun{std::move(text), format, hotspot};
}

// Sets the fields one by one; a defined value of false is what later renders a jump as undefined
// text.
Hotspot hotspot(std::string target, Hotspot::Kind kind, std::optional<bool> defined)
{
    Hotspot h;
    h.target = std::move(target);
    h.kind = kind;
    h.defined = defined;
    return h;
}

// Two fonts, a colour table with the automatic colour first, and one topic
// with a heading, a body of mixed formats and three hotspots.
TopicDocument sampleDocument()
{
    TopicDocument document;
    document.defaultFont = 1;
    document.fonts = {{0, "Liberation Serif", "roman"}, {1, "Liberation Sans", "swiss"}};
    // Colour index 0 is the automatic colour and is left empty, so runs with colour 0 get no
    // foreground; index 1 is the RGB 0, 0, 128 entry that the heading selects.
    document.colours = {{}, {false, 0, 0, 128}};

    Topic topic;
    topic.ids = {"main"};
    Paragraph heading;
    // keepWithNext puts the heading in the non-scrolling region, and the body, which lacks it, is
    // the scrolled text below, so a rule block is expected between them.
    heading.format.keepWithNext = true;
    heading.format.spaceAfter = 120;
    TextRun::Format big;
    big.bold = true;
    big.halfPoints = 28;
    big.colour = 1;
    big.font = 1;
    heading.runs = {run("Heading", big)};

    Paragraph body;
    body.format.leftIndent = 720;
    body.format.firstLineIndent = -360;
    body.format.spaceBefore = 60;
    body.format.alignment = Paragraph::Alignment::Centre;
    TextRun::Format italic;
    italic.italic = true;
    TextRun::Format jump;
    jump.doubleUnderline = true;
    TextRun::Format struck;
    struck.strike = true;
    // The body holds a tab, a newline that becomes a line separator inside the same block, and
    // three hotspots: index 0 is a defined jump, 1 is an undefined jump drawn struck through, and
    // 2 is a popup.
    body.runs = {run("one\ttwo\nthree ", italic), run("Go", jump, 0), run(" "),
                 run("Nowhere", struck, 1),       run(" "),           run("Note", {}, 2)};
    topic.hotspots = {hotspot("other", Hotspot::Kind::Jump, true),
                      hotspot("missing", Hotspot::Kind::Jump, false),
                      hotspot("note", Hotspot::Kind::Popup, true)};
    topic.paragraphs = {heading, body};
    document.topics = {topic};
    return document;
}

// The character format at the first character of the text.
QTextCharFormat formatOf(const QTextDocument &rendered, const QString &text)
{
    // find selects the first match; a null cursor is reported but is not fatal, so the caller
    // still gets a format back.
    QTextCursor at = rendered.find(text);
    EXPECT_FALSE(at.isNull()) << text.toStdString();
    // charFormat gives the format of the character before the cursor, so stepping one past the
    // selection start reads the first matched character rather than the one before it.
    at.setPosition(at.selectionStart() + 1);
    return at.charFormat();
}

TEST(TopicRenderingTest, ParagraphsKeepTheirIndentsSpacingAndAlignment)
{
    QTextDocument rendered;
    renderTopic(sampleDocument(), 0, rendered);
    ASSERT_EQ(rendered.blockCount(), 3);
    const QTextBlock heading = rendered.firstBlock();
    EXPECT_EQ(heading.text(), "Heading");
    // Twips convert at 1440 per inch: 120 / 1440 * 96 = 8 pixels; likewise 720 gives 48, -360
    // gives -24 and 60 gives 4 below.
    EXPECT_DOUBLE_EQ(heading.blockFormat().bottomMargin(), 8.0) << "120 twips at 96 dpi";
    const QTextBlock rule = heading.next();
    EXPECT_TRUE(rule.text().isEmpty());
    EXPECT_TRUE(rule.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        << "a rule closes the non-scrolling region";

    const QTextBlock body = rule.next();
    EXPECT_EQ(body.text(),
              QStringLiteral("one\ttwo") + QChar(QChar::LineSeparator) + "three Go Nowhere Note");
    EXPECT_DOUBLE_EQ(body.blockFormat().leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(body.blockFormat().textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(body.blockFormat().topMargin(), 4.0);
    EXPECT_EQ(body.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(body.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
}

TEST(TopicRenderingTest, NoRuleWithoutTextBelowTheNonScrollingRegion)
{
    TopicDocument document = sampleDocument();
    document.topics[0].paragraphs[1].format.keepWithNext = true;
    QTextDocument rendered;
    renderTopic(document, 0, rendered);
    // With every paragraph kept with the next, nothing scrolls below the region, so only the
    // heading and body blocks remain; with none kept there is no region at all, and again no rule.
    EXPECT_EQ(rendered.blockCount(), 2);
    document.topics[0].paragraphs[0].format.keepWithNext = false;
    document.topics[0].paragraphs[1].format.keepWithNext = false;
    // Rendering into the same document a second time still gives 2 blocks, not 4, because
    // renderTopic replaces the earlier content.
    renderTopic(document, 0, rendered);
    EXPECT_EQ(rendered.blockCount(), 2);
}

TEST(TopicRenderingTest, CharactersTakeFontsSizesAndColoursFromTheTables)
{
    QTextDocument rendered;
    renderTopic(sampleDocument(), 0, rendered);
    const QTextCharFormat heading = formatOf(rendered, "Heading");
    EXPECT_EQ(heading.fontFamilies().toStringList(), QStringList{"Liberation Sans"});
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    // halfPoints 28 gives 14 points; the body run sets no size and comes out at 12.
    EXPECT_DOUBLE_EQ(heading.fontPointSize(), 14.0);
    EXPECT_EQ(heading.foreground().color(), QColor(0, 0, 128));

    const QTextCharFormat body = formatOf(rendered, "one");
    EXPECT_TRUE(body.fontItalic());
    EXPECT_EQ(body.fontWeight(), QFont::Normal);
    EXPECT_EQ(body.fontFamilies().toStringList(), QStringList{"Liberation Serif"});
    // The font table's family name "roman" becomes a serif style hint.
    EXPECT_EQ(body.fontStyleHint(), QFont::Serif);
    EXPECT_DOUBLE_EQ(body.fontPointSize(), 12.0);
    // Colour 0 leaves the foreground property unset instead of storing a colour.
    EXPECT_FALSE(body.hasProperty(QTextFormat::ForegroundBrush)) << "the automatic colour";
    EXPECT_EQ(rendered.defaultFont().family(), "Liberation Sans") << "\\deff names the font";
}

TEST(TopicRenderingTest, HotspotsAreLinksAndAnUndefinedJumpIsMarkedText)
{
    QTextDocument rendered;
    renderTopic(sampleDocument(), 0, rendered);

    const QTextCharFormat jump = formatOf(rendered, "Go");
    EXPECT_TRUE(jump.isAnchor());
    EXPECT_EQ(hotspotOfLink(QUrl(jump.anchorHref())), 0);
    // A double underline in the source marks a jump; once rendered, the jump shows one plain
    // underline and has its target as its tooltip.
    EXPECT_EQ(jump.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(jump.toolTip(), "other");

    const QTextCharFormat undefined = formatOf(rendered, "Nowhere");
    // A jump to an undefined target becomes no link, only a wavy underline with an explaining
    // tooltip, in a colour unlike a working jump; its strike-through is dropped.
    EXPECT_FALSE(undefined.isAnchor());
    EXPECT_TRUE(undefined.anchorHref().isEmpty());
    EXPECT_EQ(undefined.underlineStyle(), QTextCharFormat::WaveUnderline);
    EXPECT_FALSE(undefined.fontStrikeOut()) << "a strike-through jump shows as a hotspot";
    EXPECT_EQ(undefined.toolTip(), "Jump to undefined context string 'missing'");
    EXPECT_NE(undefined.foreground().color(), jump.foreground().color());

    const QTextCharFormat popup = formatOf(rendered, "Note");
    EXPECT_EQ(hotspotOfLink(QUrl(popup.anchorHref())), 2);
    // A popup links like a jump but is drawn with a dotted underline.
    EXPECT_EQ(popup.underlineStyle(), QTextCharFormat::DotLine);
}

TEST(TopicRenderingTest, FindHotspotSelectsItsTextLinkedOrNot)
{
    QTextDocument rendered;
    renderTopic(sampleDocument(), 0, rendered);
    EXPECT_EQ(findHotspot(rendered, 0).selectedText(), "Go");
    EXPECT_EQ(findHotspot(rendered, 1).selectedText(), "Nowhere");
    // Index 3 is one past the three hotspots, so the cursor is null.
    EXPECT_TRUE(findHotspot(rendered, 3).isNull());
}

TEST(TopicRenderingTest, OnlyHotspotLinksNameAHotspot)
{
    EXPECT_EQ(hotspotOfLink(QUrl(hotspotLink(17))), 17);
    // A foreign scheme, a missing number, a non-number and a negative number each give -1.
    for (const char *link : {"https://example.org/", "hotspot:", "hotspot:x", "hotspot:-2"})
        EXPECT_EQ(hotspotOfLink(QUrl(QString::fromLatin1(link))), -1) << link;
}

TEST(TopicRenderingTest, ATopicOutsideTheDocumentLeavesItEmpty)
{
    QTextDocument rendered;
    rendered.setPlainText("old");
    renderTopic(sampleDocument(), 1, rendered);
    // An index past the topic list and a document with no fonts both clear the old text rather
    // than leave it.
    EXPECT_TRUE(rendered.isEmpty());
    renderTopic(TopicDocument{}, 0, rendered);
    EXPECT_TRUE(rendered.isEmpty()) << "a document without a font table";
}

} // namespace
