#pragma once

#include "topics/TopicDocument.h"

#include <string>
#include <string_view>

// Whether the topics keep their paragraphs for showing; the check needs none.
enum class TopicText { Keep, Drop };

// Reads RTF as help sources use it, without recursion. A file that does not
// start with "{\rtf" gives no topics and the not-rtf problem; reading stops at
// an extra '}', a group nested too deeply or a control word too long, keeping
// the topics before it. Hotspot::defined is filled in.
TopicDocument readTopicText(std::string_view bytes, TopicText text = TopicText::Keep);

// The same for a file; an I/O failure throws InOutError.
TopicDocument readTopicFile(const std::string &path, TopicText text = TopicText::Keep);

// Reads the text topic by topic, for a caller that looks at each once: every
// hotspot and topic goes to the sink as it ends, the topic without its
// paragraphs, and is not kept, so the memory of one serves the next. The
// document returned has all but the topics; defined is left empty in the
// hotspots, as only the whole file can tell.
TopicDocument readTopicTextByTopic(std::string_view bytes, TopicSink &sink);
