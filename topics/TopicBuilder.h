#pragma once

#include "topics/LineIndex.h"
#include "topics/Paragraph.h"
#include "topics/TextRun.h"
#include "topics/Topic.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turns the reader's stream of characters into topics: splits them at
// \page, takes the footnotes apart, finds the hotspots and their hidden text,
// and keeps the visible text in runs for showing. Offsets are bytes of the
// file; text is UTF-8.
class TopicBuilder {
public:
    // keepText false: the topics get no paragraphs, for a check that needs none.
    // With a sink, which takes topics without text, each hotspot and topic
    // goes there as it ends instead of being kept.
    TopicBuilder(const LineIndex &lines, bool keepText, TopicSink *sink = nullptr)
        : m_lines(lines), m_keepText(keepText && sink == nullptr), m_sink(sink)
    {
    }

    // Either ASCII characters at consecutive offsets or one code point.
    void addText(std::string_view utf8, std::size_t offset, const TextRun::Format &format,
                 const Paragraph::Format &paragraph, bool hidden)
    {
        if (m_inFootnote) {
            if (!hidden)
                m_footnoteText += utf8;
        } else if (hidden) {
            addHidden(utf8, offset);
        } else {
            addShownText(utf8, offset, format, paragraph);
        }
    }
    // '\t' for \tab, '\n' for \line.
    void addBreak(char c, std::size_t offset, const TextRun::Format &format,
                  const Paragraph::Format &paragraph, bool hidden);
    void endParagraph(std::size_t offset, const Paragraph::Format &format, bool hidden);
    // The footnote's mark is the last visible character before it; offset
    // is that of the footnote's group.
    void startFootnote(std::size_t offset);
    void endFootnote();
    void endTopic();

    // Ends what is open and hands over the topics.
    std::vector<Topic> finish();

private:
    enum class Link { None, Jump, Popup };
    static constexpr std::size_t noRun = static_cast<std::size_t>(-1);

    // One character: an ASCII byte, a break, or one code point of UTF-8. It is
    // noted for every piece of text, so it is kept without an allocation.
    struct LastVisible {
        bool valid = false;
        std::array<char, 4> bytes{};
        std::size_t size = 0;
        std::string_view text() const { return {bytes.data(), size}; }
        std::size_t offset = 0;
        std::size_t paragraph = 0; // index the paragraph will have in the topic
        std::size_t run = noRun;   // noRun: not a character of a run (a \par)
        std::size_t byte = 0;
    };

    static Link linkOf(const TextRun::Format &format);
    struct RunPlace {
        std::size_t run;
        std::size_t byte;
    };
    void noteVisible(std::string_view utf8, std::size_t offset, bool isText, RunPlace place);
    // Appends to the paragraph's last run or a new one.
    RunPlace appendToRun(std::string_view utf8, const TextRun::Format &format,
                         const Paragraph::Format &paragraph)
    {
        // Without text kept there is no run to point into: no mark to take
        // out of one, no run to tie to a hotspot.
        if (!m_keepText)
            return {noRun, 0};
        return appendToKeptRun(utf8, format, paragraph);
    }
    RunPlace appendToKeptRun(std::string_view utf8, const TextRun::Format &format,
                             const Paragraph::Format &paragraph);
    // Visible text or a break, which may be part of a hotspot's text.
    RunPlace appendShown(std::string_view utf8, const TextRun::Format &format,
                         const Paragraph::Format &paragraph);
    // Text of the topic that is neither hidden nor a footnote's.
    void addShownText(std::string_view utf8, std::size_t offset, const TextRun::Format &format,
                      const Paragraph::Format &paragraph);
    void addHidden(std::string_view utf8, std::size_t offset);
    void startHotspot();
    void endHotspot();
    // A stretch with a footnote or visible text is a topic, from then on.
    bool isTopic() const { return m_hasFootnote || m_hasText; }
    Hotspot &newTopicHotspot();
    Hotspot &nextHeldHotspot();
    void handOverHotspots();
    void closeParagraph(const Paragraph::Format &format);
    void removeMark();
    void resetTopic();

    const LineIndex &m_lines;
    bool m_keepText;
    TopicSink *m_sink;
    // With a sink, the hotspots not handed over yet: those of a stretch not
    // known to be a topic, and the one being read.
    std::vector<Hotspot> m_heldHotspots;
    std::size_t m_held = 0;
    std::vector<Topic> m_topics;

    Topic m_topic;
    bool m_hasText = false;
    bool m_hasFootnote = false;
    bool m_hasVisible = false;
    std::size_t m_firstVisible = 0;
    Paragraph m_paragraph;
    bool m_newRun = true;
    LastVisible m_last;

    Link m_link = Link::None;
    std::string m_linkText;
    std::size_t m_linkRun = 0;

    bool m_inHidden = false;
    std::string m_hidden;
    std::size_t m_hiddenStart = 0;
    bool m_hiddenHasText = false;

    // The footnote being read.
    struct OpenFootnote {
        // The last visible character before it, UTF-8, as LastVisible keeps it.
        std::array<char, 4> markBytes{};
        std::size_t markSize = 0;
        std::string_view mark() const { return {markBytes.data(), markSize}; }
        SourcePosition where; // of the mark
    };

    std::size_t m_firstFootnote = 0;
    std::optional<SourcePosition> m_firstMark; // of the topic's first footnote that has one
    bool m_inFootnote = false;
    OpenFootnote m_footnote;
    std::string m_footnoteText;
};
