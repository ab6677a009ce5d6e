#include "generation/ReplaceAll.h"

#include <algorithm>
#include <cstddef>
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
// Two guards stand behind that: kSteadySteps replacements in a row inside
// inserted text that consume neither input nor older output, or more
// replacements in all than the text has characters plus kSteadySteps (a value
// that multiplies at every step would otherwise fill the memory before the
// repetition ends), are taken as endless too, and from then on every search
// resumes after the value it inserted.

namespace {

constexpr std::size_t kCandidateDepth = 8;
constexpr std::size_t kSteadySteps = 65536;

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

struct Piece {
    std::string_view text;
    std::size_t pos = 0;
    // For an inserted value: the output length where it was inserted, the
    // lowest output length since, and up to a placeholder's length of the
    // output just before the insertion point.
    std::size_t anchor = 0;
    std::size_t low = 0;
    std::string before;
};

class Replacer {
public:
    Replacer(std::string_view text, std::string_view placeholder, std::string_view value)
        : m_automaton(placeholder), m_value(value), m_budget(text.size() + kSteadySteps)
    {
        m_out.reserve(text.size());
        m_pieces.push_back(Piece{text, 0, 0, 0, {}});
    }

    std::string run()
    {
        while (!m_pieces.empty()) {
            Piece &top = m_pieces.back();
            if (top.pos == top.text.size()) {
                dropTopPiece();
                continue;
            }
            const bool fromInput = m_pieces.size() == 1;
            const char c = top.text[top.pos++];
            m_out.push_back(c);
            if (fromInput) {
                m_steadySteps = 0;
                m_lowWater = m_out.size();
            }
            m_state = m_automaton.next(m_state, c);
            if (m_state == m_automaton.length())
                replaceAtEnd();
        }
        return std::move(m_out);
    }

private:
    void dropTopPiece()
    {
        const std::size_t low = m_pieces.back().low;
        m_pieces.pop_back();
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
        if (m_frozen) {
            insertFinally();
            return;
        }
        if (at < m_lowWater) {
            m_lowWater = at;
            m_steadySteps = 0;
        }
        if (++m_steadySteps > kSteadySteps || ++m_replacements > m_budget) {
            m_frozen = true;
            insertFinally();
            return;
        }
        if (m_pieces.size() > m_firstCandidate)
            m_pieces.back().low = std::min(m_pieces.back().low, at);
        if (rollBackEndlessRepeat(at))
            return;
        const std::size_t keep = std::min(at, m_automaton.length());
        m_pieces.push_back(Piece{m_value, 0, at, at, m_out.substr(at - keep)});
        m_state = stateAt(at);
    }

    // Looks for an earlier replacement whose situation this one repeats.
    bool rollBackEndlessRepeat(std::size_t at)
    {
        std::size_t low = at;
        std::size_t examined = 0;
        for (std::size_t i = m_pieces.size(); i-- > m_firstCandidate && examined < kCandidateDepth;
             ++examined) {
            const Piece &earlier = m_pieces[i];
            low = std::min(low, earlier.low);
            const std::size_t chewed = earlier.anchor - low;
            if (chewed > earlier.before.size() || at < low + chewed)
                continue;
            const std::string_view lead =
                std::string_view(earlier.before).substr(earlier.before.size() - chewed);
            const std::size_t shiftedLow = at - chewed;
            if (std::string_view(m_out).substr(shiftedLow) != lead)
                continue;
            if (stateAt(shiftedLow) != stateAt(low))
                continue;
            m_out.resize(low);
            m_out.append(lead);
            m_pieces.resize(i);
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
        m_lowWater = m_floor;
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
    std::string_view m_value;
    std::string m_out;
    std::vector<Piece> m_pieces;
    std::size_t m_firstCandidate = 1; // pieces below this index are never compared
    std::size_t m_state = 0;
    std::size_t m_floor = 0; // the output below this is final
    std::size_t m_lowWater = 0;
    std::size_t m_steadySteps = 0;
    std::size_t m_replacements = 0;
    const std::size_t m_budget;
    bool m_frozen = false;
};

} // namespace

std::string ReplaceAll(std::string_view text, std::string_view placeholder, std::string_view value)
{
    if (placeholder.empty())
        return std::string(text);
    return Replacer(text, placeholder, value).run();
}
