#include "topics/TopicLookup.h"

#include "topics/ByteWords.h"

#include <cstdint>

namespace {

char foldLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Eight characters folded at once: a file has thousands of context strings
// and hotspot targets to hash and compare.
std::uint64_t foldWord(std::uint64_t word)
{
    using namespace byte_words;
    const std::uint64_t capitals = bytesAbove(word, 'A' - 1) & ~bytesAbove(word, 'Z');
    return word | capitals >> 2;
}

// The last count (1 to 7) bytes of text, of at least 8, in a word of their
// own: the other bytes are zero.
std::uint64_t lastBytes(std::string_view text, std::size_t count)
{
    const std::uint64_t word = byte_words::load(text.data() + text.size() - 8);
    const unsigned dropped = 8 * static_cast<unsigned>(8 - count);
    return byte_words::inTextOrder ? word >> dropped : word << dropped;
}

} // namespace

std::string foldContextString(std::string_view text)
{
    std::string folded(text);
    for (char &c : folded)
        c = foldLetter(c);
    return folded;
}

bool sameContextString(std::string_view a, std::string_view b)
{
    return ContextStringEqual()(a, b);
}

std::size_t ContextStringHash::operator()(std::string_view text) const
{
    constexpr std::uint64_t prime = 1099511628211u;
    std::uint64_t hash = 14695981039346656037u ^ text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8)
        hash = (hash ^ foldWord(byte_words::load(text.data() + i))) * prime;
    if (i != text.size() && text.size() >= 8) {
        // The last bytes in one step: the word that ends the string, less
        // the bytes already taken.
        hash = (hash ^ foldWord(lastBytes(text, text.size() - i))) * prime;
        i = text.size();
    }
    for (; i < text.size(); ++i)
        hash = (hash ^ static_cast<unsigned char>(foldLetter(text[i]))) * prime;
    // FNV carries a byte's bits only upwards: a final mix spreads the last
    // letters of the string, where context strings tend to differ, over the
    // low bits that tables index by.
    hash = (hash ^ hash >> 33) * 0xFF51AFD7ED558CCDu;
    return static_cast<std::size_t>(hash ^ hash >> 33);
}

bool ContextStringEqual::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    // Words alike byte for byte, as most are, need no folding.
    const auto sameWord = [&](std::size_t at) {
        const std::uint64_t wordA = byte_words::load(a.data() + at);
        const std::uint64_t wordB = byte_words::load(b.data() + at);
        return wordA == wordB || foldWord(wordA) == foldWord(wordB);
    };
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8)
        if (!sameWord(i))
            return false;
    if (i != a.size() && a.size() >= 8)
        return sameWord(a.size() - 8); // the last word, partly compared already
    for (; i < a.size(); ++i)
        if (foldLetter(a[i]) != foldLetter(b[i]))
            return false;
    return true;
}

int findTopic(const TopicDocument &document, std::string_view contextString)
{
    for (std::size_t t = 0; t < document.topics.size(); ++t)
        for (const std::string &id : document.topics[t].ids)
            if (sameContextString(id, contextString))
                return static_cast<int>(t);
    return -1;
}

std::string topicName(const Topic &topic)
{
    if (topic.title)
        return *topic.title;
    return topic.ids.empty() ? std::string() : topic.ids.front();
}

const TopicDocument::Font *findFont(const TopicDocument &document, int number)
{
    return document.fonts.find(number);
}
