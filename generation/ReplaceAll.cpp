#include "generation/ReplaceAll.h"

#include "platform/FastPaths.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The text is the output built so far followed by a stack of pending pieces:
// the rest of the input and, above it, the unread rest of each inserted value.
// Characters move one at a time from the top piece to the output while an
// automaton tracks how much of the placeholder the output ends with. When the
// output ends with the placeholder, that is the first occurrence in the whole
// text, since the output holds none: it is cut off and the value becomes the
// top piece. An occurrence the value forms with the output starts less than a
// placeholder's length before the cut, which the automaton state restored
// there covers, so nothing before it is scanned again.
//
// Endless repetition: a replacement that meets, shifted along the output, the
// situation of an earlier one whose value is still being read (the same
// automaton state where the output last dipped, the same characters from there
// to the insertion point, nothing below that value read since) would repeat
// the steps between the two forever. The earlier replacement is then rolled
// back, its value kept as inserted, and the search resumes after it.
//
// Behind that stand the bounds: beyond so many replacements, or once the
// text would reach a length (it changes by the same amount at every step, so
// the result of the repetition would be longer still), every search resumes
// after the value it inserted. Up to the bounds the replacements are those of
// the repetition itself, so its result is kept wherever it ends within them.
//
// Input text without a partial match pending is copied up to the next
// occurrence in one go: most template lines hold no placeholder at all.

namespace {

constexpr std::size_t candidateDepth = 8;

class PlaceholderAutomaton {
public:
    explicit PlaceholderAutomaton(std::string_view placeholder)
        : m_placeholder(placeholder), m_border(placeholder.size(), 0)
    {
        std::size_t k = 0;
        for (std::size_t i = 1; i < placeholder.size(); ++i) {
            while (k > 0 && placeholder[i] != placeholder[k])
                k = m_border[k - 1];
            if (placeholder[i] == placeholder[k])
                ++k;
            m_border[i] = k;
        }
    }

    std::size_t length() const { return m_placeholder.size(); }
    std::string_view text() const { return m_placeholder; }

    // The length of the longest end of the read text that begins the
    // placeholder, after one more character.
    std::size_t next(std::size_t state, char c) const
    {
        if (state == length())
            state = m_border[state - 1];
        while (state > 0 && m_placeholder[state] != c)
            state = m_border[state - 1];
        if (m_placeholder[state] == c)
            ++state;
        return state;
    }

private:
    std::string_view m_placeholder;
    std::vector<std::size_t> m_border;
};

// A pending piece: the input at the bottom of the stack, an inserted value
// above it. For a value, anchor is the output length where it was inserted
// and low the lowest output length since; the output just before the
// insertion point (up to a placeholder's length of it) is kept in
// Replacer::m_before, a placeholder's length per piece, so that a deep stack
// costs little memory.
struct Piece {
    std::size_t pos = 0;
    std::size_t anchor = 0;
    std::size_t low = 0;
};

constexpr auto npos = std::string_view::npos;

std::size_t firstOccurrence(std::string_view text, std::string_view placeholder)
{
    return placeholder.empty() ? npos : text.find(placeholder);
}

class Replacer {
public:
    Replacer(std::string_view text, std::string_view placeholder, std::string_view value,
             const ReplaceAllBounds &bounds)
        : m_automaton(placeholder), m_text(text), m_value(value), m_bounds(bounds)
    {
    }

    // The text holds an occurrence at first; nothing before it changes.
    std::string run(std::size_t first)
    {
        m_out.reserve(m_text.size());
        m_out.append(m_text.substr(0, first));
        m_pieces.push_back(Piece{first, 0, 0});
        m_inputHit = first;
        m_state = stateAt(first);
        while (!m_pieces.empty()) {
            if (m_pieces.size() == 1 && m_state == 0)
                copyInputToNextOccurrence();
            Piece &top = m_pieces.back();
            const std::string_view text = textOf(m_pieces.size() - 1);
            if (top.pos == text.size()) {
                dropTopPiece();
                continue;
            }
            const char c = text[top.pos++];
            m_out.push_back(c);
            m_state = m_automaton.next(m_state, c);
            if (m_state == m_automaton.length())
                replaceAtEnd();
        }
        return std::move(m_out);
    }

private:
    std::string_view textOf(std::size_t piece) const { return piece == 0 ? m_text : m_value; }

    std::string_view beforeOf(std::size_t piece) const
    {
        const std::size_t length = m_automaton.length();
        return std::string_view(m_before).substr((piece - 1) * length,
                                                 std::min(m_pieces[piece].anchor, length));
    }

    void resizePieces(std::size_t count)
    {
        m_pieces.resize(count);
        m_before.resize((std::max<std::size_t>(count, 1) - 1) * m_automaton.length());
    }

    // No partial match is pending, so the next occurrence lies wholly in the
    // input. The input never changes, so an occurrence found ahead stays the
    // next one until the reading passes it.
    void copyInputToNextOccurrence()
    {
        Piece &input = m_pieces.front();
        if (m_inputHit < input.pos)
            m_inputHit = std::min(m_text.find(m_automaton.text(), input.pos), m_text.size());
        m_out.append(m_text.substr(input.pos, m_inputHit - input.pos));
        input.pos = m_inputHit;
        m_state = stateAt(m_out.size());
    }

    void dropTopPiece()
    {
        const std::size_t low = m_pieces.back().low;
        resizePieces(m_pieces.size() - 1);
        if (m_pieces.size() <= m_firstCandidate) {
            m_firstCandidate = m_pieces.size();
            return;
        }
        m_pieces.back().low = std::min(m_pieces.back().low, low);
    }

    void replaceAtEnd()
    {
        const std::size_t at = m_out.size() - m_automaton.length();
        m_out.resize(at);
        ++m_replacements;
        if (!m_frozen && beyondBounds())
            m_frozen = true;
        if (m_frozen) {
            insertFinally();
            return;
        }
        if (m_pieces.size() > m_firstCandidate)
            m_pieces.back().low = std::min(m_pieces.back().low, at);
        if (rollBackEndlessRepeat(at))
            return;
        const std::size_t keep = std::min(at, m_automaton.length());
        m_before.append(m_out, at - keep, keep);
        m_before.append(m_automaton.length() - keep, '\0');
        m_pieces.push_back(Piece{0, at, at});
        m_state = stateAt(at);
    }

    // The repetition has made m_replacements replacements, and its text
    // changes by the same amount at each of them.
    bool beyondBounds() const
    {
        if (m_replacements > m_bounds.replacements)
            return true;
        if (m_value.size() <= m_automaton.length())
            return false;
        const std::size_t growth = m_value.size() - m_automaton.length();
        if (m_text.size() >= m_bounds.length)
            return true;
        return m_replacements > (m_bounds.length - m_text.size() - 1) / growth;
    }

    // Looks for an earlier replacement whose situation this one repeats.
    bool rollBackEndlessRepeat(std::size_t at)
    {
        std::size_t low = at;
        std::size_t examined = 0;
        for (std::size_t i = m_pieces.size(); i-- > m_firstCandidate && examined < candidateDepth;
             ++examined) {
            const Piece &earlier = m_pieces[i];
            const std::string_view before = beforeOf(i);
            low = std::min(low, earlier.low);
            const std::size_t chewed = earlier.anchor - low;
            if (chewed > before.size() || at < low + chewed)
                continue;
            const std::string_view lead = before.substr(before.size() - chewed);
            const std::size_t shiftedLow = at - chewed;
            if (std::string_view(m_out).substr(shiftedLow) != lead)
                continue;
            if (stateAt(shiftedLow) != stateAt(low))
                continue;
            m_out.resize(low);
            m_out.append(lead);
            resizePieces(i);
            insertFinally();
            return true;
        }
        return false;
    }

    // Inserts the value where the search never looks again.
    void insertFinally()
    {
        m_out.append(m_value);
        m_floor = m_out.size();
        m_state = 0;
        m_firstCandidate = m_pieces.size();
    }

    std::size_t stateAt(std::size_t end) const
    {
        const std::size_t reach = m_automaton.length() - 1;
        std::size_t begin = end > reach ? end - reach : 0;
        begin = std::max(begin, m_floor);
        std::size_t state = 0;
        for (std::size_t i = begin; i < end; ++i)
            state = m_automaton.next(state, m_out[i]);
        return state;
    }

    PlaceholderAutomaton m_automaton;
    std::string_view m_text;
    std::string_view m_value;
    const ReplaceAllBounds m_bounds;
    std::string m_out;
    std::vector<Piece> m_pieces;
    std::string m_before;
    std::size_t m_inputHit = 0;       // the next occurrence in the input, found ahead
    std::size_t m_firstCandidate = 1; // pieces below this index are never compared
    std::size_t m_state = 0;
    std::size_t m_floor = 0; // the output below this is final
    std::size_t m_replacements = 0;
    bool m_frozen = false;
};

// A placeholder such as _Name_: the same character at both ends and nowhere
// between. It occurs exactly where two successive delimiters in the text
// enclose its characters, so one scan for the delimiter tells of all of them.
bool isDelimited(std::string_view placeholder)
{
    return placeholder.size() >= 2 && placeholder.front() == placeholder.back() &&
           placeholder.substr(1, placeholder.size() - 2).find(placeholder.front()) == npos;
}

} // namespace

std::optional<char> StretchRow::sharedDelimiter(std::span<const Substitution> substitutions)
{
    if (substitutions.empty() || !isDelimited(substitutions.front().placeholder))
        return std::nullopt;
    const char delimiter = substitutions.front().placeholder.front();
    for (const Substitution &substitution : substitutions)
        if (!isDelimited(substitution.placeholder) || substitution.placeholder.front() != delimiter)
            return std::nullopt;
    return delimiter;
}

bool StretchRow::fits(char delimiter, std::span<const Substitution> substitutions)
{
    std::size_t longest = 0;
    for (const Substitution &substitution : substitutions) {
        if (substitution.value.find(delimiter) != npos)
            return false;
        longest = std::max(longest, substitution.value.size());
    }
    m_delimiter = delimiter;
    m_longestValue = longest;
    return true;
}

bool StretchRow::withinBounds(std::size_t textSize, const ReplaceAllBounds &bounds) const
{
    // Every replacement takes two delimiters away, so the text can grow by
    // the longest value at most that often; within the bounds of a single
    // ReplaceAll the row gives what the repetition gives.
    const std::size_t most = textSize / 2;
    return most <= bounds.replacements && textSize < bounds.length &&
           (m_longestValue == 0 || most <= (bounds.length - textSize - 1) / m_longestValue);
}

std::vector<StretchRow::Stretch> StretchRow::split(std::string_view text, char delimiter)
{
    std::vector<Stretch> stretches;
    stretches.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), delimiter)) +
                      1);
    std::size_t begin = 0;
    for (std::size_t at = text.find(delimiter); at != npos; at = text.find(delimiter, begin)) {
        stretches.push_back({begin, at - begin, false});
        begin = at + 1;
    }
    stretches.push_back({begin, text.size() - begin, false});
    return stretches;
}

void StretchRow::follow(std::string_view text, std::span<const Stretch> stretches,
                        std::span<const Substitution> substitutions)
{
    m_text = text;
    m_stretches.assign(stretches.begin(), stretches.end());
    m_joined.clear();
    m_replacedAny = false;
    for (const Substitution &substitution : substitutions)
        replace(substitution);
}

void StretchRow::replace(const Substitution &substitution)
{
    const std::string_view inside =
        substitution.placeholder.substr(1, substitution.placeholder.size() - 2);
    std::size_t i = 1;
    while (i + 1 < m_stretches.size()) {
        if (m_stretches[i].size != inside.size() || textOf(m_stretches[i]) != inside) {
            ++i;
            continue;
        }
        const std::size_t begin = m_joined.size();
        m_joined.append(textOf(m_stretches[i - 1]));
        m_joined.append(substitution.value);
        m_joined.append(textOf(m_stretches[i + 1]));
        m_stretches[i - 1] = {begin, m_joined.size() - begin, true};
        m_stretches.erase(m_stretches.begin() + static_cast<std::ptrdiff_t>(i),
                          m_stretches.begin() + static_cast<std::ptrdiff_t>(i + 2));
        m_replacedAny = true;
        // The joined stretch comes first now; the first has no opening
        // delimiter, so it never matches.
        i = std::max<std::size_t>(i - 1, 1);
    }
}

void StretchRow::writeTo(std::string &out) const
{
    out.clear();
    for (std::size_t i = 0; i < m_stretches.size(); ++i) {
        if (i > 0)
            out.push_back(m_delimiter);
        out.append(textOf(m_stretches[i]));
    }
}

std::string_view StretchRow::textOf(const Stretch &stretch) const
{
    return (stretch.joined ? std::string_view(m_joined) : m_text)
        .substr(stretch.begin, stretch.size);
}

namespace {

// replaceEachIn on a row of stretches where the substitutions allow it.
bool followedOnRow(std::string &text, std::span<const Substitution> substitutions,
                   const ReplaceAllBounds &bounds)
{
    if (!fast_paths::enabled())
        return false;
    const std::optional<char> delimiter = StretchRow::sharedDelimiter(substitutions);
    StretchRow row;
    if (!delimiter || !row.fits(*delimiter, substitutions) ||
        !row.withinBounds(text.size(), bounds))
        return false;
    if (text.find(*delimiter) == npos)
        return true;
    row.follow(text, StretchRow::split(text, *delimiter), substitutions);
    if (row.replacedAny()) {
        std::string out;
        out.reserve(text.size());
        row.writeTo(out);
        text = std::move(out);
    }
    return true;
}

} // namespace

std::string ReplaceAll(std::string_view text, std::string_view placeholder, std::string_view value,
                       const ReplaceAllBounds &bounds)
{
    const std::size_t first = firstOccurrence(text, placeholder);
    if (first == npos)
        return std::string(text);
    std::string result(text);
    const Substitution substitution{placeholder, value};
    if (followedOnRow(result, {&substitution, 1}, bounds))
        return result;
    return Replacer(text, placeholder, value, bounds).run(first);
}

void replaceAllIn(std::string &text, std::string_view placeholder, std::string_view value)
{
    const std::size_t first = firstOccurrence(text, placeholder);
    if (first == npos)
        return;
    const Substitution substitution{placeholder, value};
    if (!followedOnRow(text, {&substitution, 1}, {}))
        text = Replacer(text, placeholder, value, {}).run(first);
}

void replaceEachIn(std::string &text, std::span<const Substitution> substitutions)
{
    if (followedOnRow(text, substitutions, {}))
        return;
    for (const Substitution &substitution : substitutions)
        replaceAllIn(text, substitution.placeholder, substitution.value);
}

RepeatedSubstitution::RepeatedSubstitution(std::span<const std::string_view> placeholders)
{
    for (const std::string_view placeholder : placeholders)
        m_substitutions.push_back({placeholder, {}});
    if (fast_paths::enabled())
        m_delimiter = StretchRow::sharedDelimiter(m_substitutions);
}

RepeatedSubstitution::Text RepeatedSubstitution::prepare(std::string text) const
{
    Text prepared{std::move(text), m_substitutions.size(), {}};
    // The placeholders before the first that occurs leave the text as it is
    // whatever their values, so each application starts from that one.
    for (std::size_t i = 0; i < m_substitutions.size(); ++i) {
        if (prepared.text.find(m_substitutions[i].placeholder) != npos) {
            prepared.firstPresent = i;
            break;
        }
    }
    if (m_delimiter && prepared.firstPresent < m_substitutions.size())
        prepared.stretches = StretchRow::split(prepared.text, *m_delimiter);
    return prepared;
}

void RepeatedSubstitution::setValues(std::span<const std::string_view> values)
{
    for (std::size_t i = 0; i < m_substitutions.size(); ++i)
        m_substitutions[i].value = values[i];
    m_rowFits = m_delimiter && m_row.fits(*m_delimiter, m_substitutions);
}

void RepeatedSubstitution::apply(const Text &text, std::string &out)
{
    const std::span<const Substitution> from =
        std::span<const Substitution>(m_substitutions).subspan(text.firstPresent);
    if (from.empty()) {
        out.assign(text.text);
        return;
    }
    if (m_rowFits && m_row.withinBounds(text.text.size())) {
        m_row.follow(text.text, text.stretches, from);
        out.clear();
        m_row.writeTo(out);
        return;
    }
    out.assign(text.text);
    replaceEachIn(out, from);
}
