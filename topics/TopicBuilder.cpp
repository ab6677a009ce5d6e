/*
 * Builds topics from the reader's stream of characters, one stretch between \page breaks at a
 * time. Shown text goes into runs of the open paragraph, and text with a link format collects as a
 * hotspot's text until hidden text right after it starts the hotspot and becomes its target.
 * Footnotes take as mark the last visible character noted before them and fill in ids, title,
 * browse sequence or keywords. endTopic closes what is still open, keeps the stretch only if it
 * has a footnote or non-blank visible text, and resetTopic clears the state for the next. With a
 * sink, hotspots wait in m_heldHotspots until the stretch is known to be a topic.
 */
#include "topics/TopicBuilder.h"

#include "topics/HotspotTarget.h"
#include "topics/TextTrim.h"

#include <algorithm>
#include <utility>

namespace {

// An empty topic, as Topic{} is, whose lists keep the room they had: with a
// sink every topic is built in the same one, so the lists of one serve the
// next without being allocated again.
void clearTopicKeepingRoom(Topic &topic)
{
    topic.ids.clear();
    topic.title.reset();
    topic.keywords.clear();
    topic.browse.reset();
    topic.where = SourcePosition{};
    topic.idMarks.clear();
    topic.keywordMarks.clear();
    topic.paragraphs.clear();
    topic.hotspots.clear();
}

} // namespace

// Double underline or strike wins over underline: a run with both underline and strike is a jump,
// underline alone a popup.
TopicBuilder::Link TopicBuilder::linkOf(const TextRun::Format &format)
{
    if (format.doubleUnderline || format.strike)
        return Link::Jump;
    return format.underline ? Link::Popup : Link::None;
}

void TopicBuilder::addShownText(std::string_view utf8, std::size_t offset,
                                const TextRun::Format &format, const Paragraph::Format &paragraph)
{
    const RunPlace place = appendShown(utf8, format, paragraph);
    // A non-ASCII piece is one code point, noted whole as text; of an ASCII piece only the last
    // byte is noted, as only it can be a footnote's mark. Example: "ab#" at offset 100 sets the
    // first visible offset to 100 and notes "#" at offset 102, two bytes past the piece's start in
    // its run.
    const bool ascii = static_cast<unsigned char>(utf8[0]) < 0x80;
    if (!ascii) {
        noteVisible(utf8, offset, true, place);
        return;
    }
    // Blanks alone are visible but do not make the stretch a topic.
    const bool isText = utf8.find_first_not_of(' ') != std::string_view::npos;
    // Set here because noteVisible below gets the offset of the last byte, not the first.
    if (!m_hasVisible) {
        m_hasVisible = true;
        m_firstVisible = offset;
    }
    const std::size_t last = utf8.size() - 1;
    noteVisible(utf8.substr(last), offset + last, isText, {place.run, place.byte + last});
}

TopicBuilder::RunPlace TopicBuilder::appendShown(std::string_view utf8,
                                                 const TextRun::Format &format,
                                                 const Paragraph::Format &paragraph)
{
    // Shown text after a hotspot's hidden text ends that hotspot.
    endHotspot();
    const Link link = linkOf(format);
    // Link text collects while the same link format goes on; shown text with another format or no
    // link drops it, so hidden text after plain text starts no hotspot.
    if (link != m_link || link == Link::None) {
        m_link = link;
        m_linkText.clear();
        // A hotspot's text starts a run of its own, so that it can point to it.
        if (link != Link::None)
            m_newRun = true;
    }
    const RunPlace place = appendToRun(utf8, format, paragraph);
    if (link != Link::None) {
        // startHotspot ties this run and every run after it to the hotspot.
        if (m_linkText.empty())
            m_linkRun = place.run;
        m_linkText += utf8;
    }
    return place;
}

void TopicBuilder::addBreak(char c, std::size_t offset, const TextRun::Format &format,
                            const Paragraph::Format &paragraph, bool hidden)
{
    const std::string_view text(&c, 1);
    // Inside a footnote only shown breaks join its text.
    if (m_inFootnote) {
        if (!hidden)
            m_footnoteText += c;
        return;
    }
    if (hidden) {
        addHidden(text, offset);
        return;
    }
    // A break with the link attribute on is part of the hotspot's text.
    noteVisible(text, offset, false, appendShown(text, format, paragraph));
}

void TopicBuilder::endParagraph(std::size_t offset, const Paragraph::Format &format, bool hidden)
{
    if (m_inFootnote) {
        if (!hidden)
            m_footnoteText += '\n';
        return;
    }
    // A hidden \par joins the hidden text but still closes the paragraph below.
    if (hidden) {
        addHidden("\n", offset);
    } else {
        // No hotspot text spans a shown \par; it is noted with no run, so a footnote after it
        // takes nothing out of a run.
        endHotspot();
        m_link = Link::None;
        m_linkText.clear();
        noteVisible("\n", offset, false, {noRun, 0});
    }
    closeParagraph(format);
}

void TopicBuilder::noteVisible(std::string_view utf8, std::size_t offset, bool isText,
                               RunPlace place)
{
    if (!m_hasVisible) {
        m_hasVisible = true;
        m_firstVisible = offset;
    }
    m_hasText = m_hasText || isText;
    m_last.valid = true;
    // At most four bytes are kept; every caller notes one character.
    m_last.size = std::min(utf8.size(), m_last.bytes.size());
    std::copy_n(utf8.begin(), m_last.size, m_last.bytes.begin());
    m_last.offset = offset;
    // The index the open paragraph will get; removeMark compares it to tell whether the mark's
    // paragraph is still open.
    m_last.paragraph = m_topic.paragraphs.size();
    m_last.run = place.run;
    m_last.byte = place.byte;
}

TopicBuilder::RunPlace TopicBuilder::appendToKeptRun(std::string_view utf8,
                                                     const TextRun::Format &format,
                                                     const Paragraph::Format &paragraph)
{
    // A paragraph that no \par ends keeps the format of its last text.
    m_paragraph.format = paragraph;
    std::vector<TextRun> &runs = m_paragraph.runs;
    // A new run after a paragraph or hotspot, on the first text, or on a change of format; its
    // hotspot index starts at -1.
    if (m_newRun || runs.empty() || !(runs.back().format == format)) {
        runs.push_back(TextRun{{}, format, -1});
        m_newRun = false;
    }
    // Where the new text starts: " world" after a last run "Hello" at index 0 gives {0, 5}.
    const RunPlace place{runs.size() - 1, runs.back().text.size()};
    runs.back().text += utf8;
    return place;
}

void TopicBuilder::addHidden(std::string_view utf8, std::size_t offset)
{
    // Hidden text counts only right after link text, whose first piece starts the hotspot; other
    // hidden text is dropped.
    if (!m_inHidden) {
        if (m_linkText.empty())
            return;
        startHotspot();
    }
    m_hidden += utf8;
    if (!m_hiddenHasText) {
        const std::size_t at = firstNonBlank(utf8);
        if (at != std::string_view::npos) {
            m_hiddenHasText = true;
            // An ASCII piece starts at its first non-blank byte, as firstNonBlank finds it; a
            // non-ASCII piece is one code point, so at its own offset.
            m_hiddenStart = static_cast<unsigned char>(utf8[0]) < 0x80 ? offset + at : offset;
        }
    }
}

void TopicBuilder::startHotspot()
{
    const int index = static_cast<int>(m_topic.hotspots.size());
    Hotspot &hotspot = m_sink ? nextHeldHotspot() : newTopicHotspot();
    hotspot.text = trimBlanks(m_linkText);
    hotspot.kind = m_link == Link::Popup ? Hotspot::Kind::Popup : Hotspot::Kind::Jump;
    // Only the link's runs are tagged, since appendShown began a fresh run for the link text.
    for (std::size_t r = m_linkRun; r < m_paragraph.runs.size(); ++r)
        m_paragraph.runs[r].hotspot = index;
    // Later text goes into a new run, and the link state is cleared so the following hidden pieces
    // all go to this hotspot.
    m_newRun = true;
    m_link = Link::None;
    m_linkText.clear();
    m_inHidden = true;
    m_hidden.clear();
    m_hiddenHasText = false;
}

void TopicBuilder::endHotspot()
{
    if (!m_inHidden)
        return;
    m_inHidden = false;
    // With a sink the hotspot being read is the last one held.
    Hotspot &hotspot = m_sink ? m_heldHotspots[m_held - 1] : m_topic.hotspots.back();
    applyHiddenText(hotspot, trimBlanks(m_hidden));
    // Hidden text of blanks only: the place of the hotspot's end is the best left.
    hotspot.where = m_lines.at(m_hiddenHasText ? m_hiddenStart : m_last.offset);
    // Hotspots wait only while their stretch may still turn out not to be a topic.
    if (m_sink && isTopic())
        handOverHotspots();
}

Hotspot &TopicBuilder::newTopicHotspot()
{
    if (m_topic.hotspots.empty())
        m_topic.hotspots.reserve(4);
    return m_topic.hotspots.emplace_back();
}

// The strings of a hotspot handed over keep their room for the next one.
Hotspot &TopicBuilder::nextHeldHotspot()
{
    if (m_held == m_heldHotspots.size())
        m_heldHotspots.emplace_back();
    Hotspot &hotspot = m_heldHotspots[m_held++];
    // A reused slot still holds the previous hotspot's values for these.
    hotspot.window.reset();
    hotspot.file.reset();
    hotspot.macro = false;
    return hotspot;
}

void TopicBuilder::handOverHotspots()
{
    for (std::size_t i = 0; i < m_held; ++i)
        m_sink->takeHotspot(m_heldHotspots[i]);
    m_held = 0;
}

void TopicBuilder::closeParagraph(const Paragraph::Format &format)
{
    // Without kept text no paragraph is added, so paragraph indices stay 0.
    if (!m_keepText) {
        m_paragraph.runs.clear();
        m_newRun = true;
        return;
    }
    m_paragraph.format = format;
    m_topic.paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = Paragraph{};
    m_newRun = true;
}

void TopicBuilder::startFootnote(std::size_t offset)
{
    m_inFootnote = true;
    m_footnoteText.clear();
    m_footnote = OpenFootnote{};
    // The first footnote's offset places a topic that has neither visible text nor a mark.
    if (!m_hasFootnote)
        m_firstFootnote = offset;
    m_hasFootnote = true;
    // With no visible character before it the footnote has no mark and endFootnote ignores its
    // text, yet it still makes the stretch a topic.
    if (!m_last.valid)
        return;
    m_footnote.markBytes = m_last.bytes;
    m_footnote.markSize = m_last.size;
    m_footnote.where = m_lines.at(m_last.offset);
    removeMark();
}

// A help viewer does not show footnote marks; take the mark out of its run
// when it is still the run's last character.
void TopicBuilder::removeMark()
{
    // Nothing to take out when the mark is not in a run, its paragraph is closed, or its run is
    // gone.
    if (m_last.run == noRun || m_last.paragraph != m_topic.paragraphs.size() ||
        m_last.run >= m_paragraph.runs.size())
        return;
    std::string &text = m_paragraph.runs[m_last.run].text;
    if (m_last.byte + m_last.size != text.size())
        return;
    text.resize(m_last.byte);
    // A run emptied by this, if last, is removed so no empty run is left.
    if (text.empty() && m_last.run + 1 == m_paragraph.runs.size())
        m_paragraph.runs.pop_back();
    // A second footnote after the same mark leaves the run alone.
    m_last.run = noRun;
}

void TopicBuilder::endFootnote()
{
    if (!m_inFootnote)
        return;
    m_inFootnote = false;
    const std::string_view mark = m_footnote.mark();
    if (mark.empty())
        return;
    std::string_view text = trimBlanks(m_footnoteText);
    // Footnote text that repeats its mark loses it: mark "#" with text "#intro" gives id "intro".
    if (text.starts_with(mark))
        text = trimBlanks(text.substr(mark.size()));
    // Each "#" adds an id with its place; "$" and "+" keep only the first nonempty one; "K" goes
    // to appendKeywords even when empty. Other marks still count for the topic's place.
    if (mark == "#" && !text.empty()) {
        m_topic.ids.emplace_back(text);
        m_topic.idMarks.push_back(m_footnote.where);
    } else if (mark == "$" && !m_topic.title && !text.empty()) {
        m_topic.title.emplace(text);
    } else if (mark == "+" && !m_topic.browse && !text.empty()) {
        m_topic.browse.emplace(text);
    } else if (mark == "K") {
        appendKeywords(m_topic.keywords, text);
        m_topic.keywordMarks.push_back(m_footnote.where);
    }
    if (!m_firstMark)
        m_firstMark = m_footnote.where;
}

void TopicBuilder::endTopic()
{
    // The open footnote, hotspot and paragraph are finished before deciding whether the stretch is
    // a topic.
    endFootnote();
    endHotspot();
    if (!m_paragraph.runs.empty())
        closeParagraph(m_paragraph.format);
    if (isTopic()) {
        if (m_firstMark)
            m_topic.where = *m_firstMark;
        else
            m_topic.where = m_lines.at(m_hasVisible ? m_firstVisible : m_firstFootnote);
        if (m_sink) {
            // Held hotspots go before their topic, so the sink meets them before the topic they
            // belong to.
            handOverHotspots();
            m_sink->takeTopic(m_topic);
        } else {
            m_topics.push_back(std::move(m_topic));
        }
    }
    // A stretch that is no topic is dropped here, held hotspots included.
    resetTopic();
}

void TopicBuilder::resetTopic()
{
    if (m_sink)
        clearTopicKeepingRoom(m_topic);
    else
        m_topic = Topic{};
    m_hasText = m_hasFootnote = m_hasVisible = false;
    m_paragraph = Paragraph{};
    m_newRun = true;
    m_last = LastVisible{};
    m_link = Link::None;
    m_linkText.clear();
    m_inHidden = false;
    m_held = 0;
    m_firstMark.reset();
}

std::vector<Topic> TopicBuilder::finish()
{
    // The last stretch has no \page after it. After this m_topics is moved from.
    endTopic();
    return std::move(m_topics);
}
