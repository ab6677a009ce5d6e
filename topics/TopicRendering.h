#pragma once

#include "topics/TopicDocument.h"

#include <QString>
#include <QTextCursor>

class QTextDocument;
class QUrl;

// Fills out with one topic of the document as a help viewer shows it:
// paragraphs with their indents and spacing, the character formats, the
// font and colour tables. A hotspot whose target can be followed is a link
// (hotspotLink); a jump to an undefined context string is marked plain text.
void renderTopic(const TopicDocument &document, int topic, QTextDocument &out);

// The link of a hotspot in a rendered topic, and the hotspot of a link
// (-1 for any other link).
QString hotspotLink(int hotspot);
int hotspotOfLink(const QUrl &link);

// The text of the hotspot in a rendered topic, selected; a null cursor when
// the topic shows no text for it.
QTextCursor findHotspot(QTextDocument &rendered, int hotspot);
