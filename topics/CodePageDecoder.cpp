/*
 * Turns the bytes of Windows code pages into UTF-8 through iconv, in three ways the caller chooses
 * between. There is a 256-entry table per page, built once under a lock and shared. There is a
 * per-decoder cache of double-byte pairs. For the combining pages, one long-lived converter is fed
 * byte by byte and may hold a letter back. Iconv wraps one handle, opening the page as "CP"
 * followed by its number, and throws when iconv lacks that page.
 */
#include "topics/CodePageDecoder.h"

#include "topics/Utf8.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace {

bool isDoubleByte(int codePage)
{
    // In these pages, a byte that iconv finds incomplete on its own is marked a lead byte.
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

class Iconv {
public:
    explicit Iconv(int codePage)
        : m_handle(::iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str()))
    {
        // iconv_open reports failure as (iconv_t)-1, not as null.
        if (m_handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no code page " + std::to_string(codePage));
    }
    ~Iconv() { ::iconv_close(m_handle); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    enum class Result { Done, Incomplete, Invalid };

    // One character's bytes; on success out holds its UTF-8 form.
    Result convert(std::string_view in, std::string &out)
    {
        ::iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        // The reset just above clears any state left by an earlier character, so each call
        // converts its bytes on their own.
        char buffer[16];
        char *inPtr = const_cast<char *>(in.data());
        std::size_t inLeft = in.size();
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        // EINVAL means the input ends partway through a character, as a lone lead byte does; any
        // other error counts as invalid.
        if (::iconv(m_handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return errno == EINVAL ? Result::Incomplete : Result::Invalid;
        if (inLeft != 0)
            return Result::Invalid;
        // A letter of a combining page waits for a mark: alone, it is itself.
        ::iconv(m_handle, nullptr, nullptr, &outPtr, &outLeft);
        // The flush just above has written any letter that was held back, so out receives the
        // whole character.
        out.assign(buffer, outPtr);
        return Result::Done;
    }

    // Feeds bytes to the conversion under way, appending what comes out; a
    // character may stay held back for the bytes that follow.
    Result feed(std::string_view in, std::string &out)
    {
        char buffer[32];
        char *inPtr = const_cast<char *>(in.data());
        std::size_t inLeft = in.size();
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        // Unlike convert, no reset comes first: state carries over between feeds, so a letter fed
        // in one call can merge with a mark fed in the next.
        const std::size_t result = ::iconv(m_handle, &inPtr, &inLeft, &outPtr, &outLeft);
        // Output is appended even on error, as iconv may have converted part of the input before
        // it stopped.
        out.append(buffer, outPtr);
        if (result == static_cast<std::size_t>(-1))
            return errno == EINVAL ? Result::Incomplete : Result::Invalid;
        return Result::Done;
    }

    // Appends what the conversion under way holds back and starts afresh.
    void finish(std::string &out)
    {
        char buffer[32];
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        ::iconv(m_handle, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, outPtr);
        ::iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
    }

private:
    iconv_t m_handle;
};

const std::string &replacement()
{
    // Built once: the UTF-8 of replacementCharacter, used for any byte or pair the page does not
    // define.
    static const std::string text = [] {
        std::string s;
        appendUtf8(s, replacementCharacter);
        return s;
    }();
    return text;
}

} // namespace

class CodePageDecoder::Stream {
public:
    explicit Stream(int codePage) : m_iconv(codePage) {}
    Iconv m_iconv;
};

bool CodePageDecoder::isSupported(int codePage)
{
    // 1250 to 1258 is a range, so 1251 or 1257 pass as well.
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258) || isDoubleByte(codePage);
}

// An unsupported page falls back to 1252, and m_combines follows the page that is kept.
CodePageDecoder::CodePageDecoder(int codePage)
    : m_codePage(isSupported(codePage) ? codePage : 1252),
      m_combines(m_codePage == 1255 || m_codePage == 1258)
{
}

CodePageDecoder::~CodePageDecoder() = default;
CodePageDecoder::CodePageDecoder(CodePageDecoder &&) noexcept = default;
CodePageDecoder &CodePageDecoder::operator=(CodePageDecoder &&) noexcept = default;

void CodePageDecoder::appendCombining(std::string &out, std::uint8_t byte)
{
    // The converter opens on the first combining byte and then lives as long as the decoder.
    if (!m_stream)
        m_stream = std::make_unique<Stream>(m_codePage);
    const char c = static_cast<char>(byte);
    if (m_stream->m_iconv.feed(std::string_view(&c, 1), out) == Iconv::Result::Done) {
        // The byte was taken but may be held inside the converter, so a flush is now needed.
        m_mayHold = true;
        return;
    }
    // A byte the page does not define: what was held comes first.
    m_stream->m_iconv.finish(out);
    // After finish the converter holds nothing and starts afresh.
    m_mayHold = false;
    out += replacement();
}

void CodePageDecoder::flushCombining(std::string &out)
{
    // m_stream exists whenever m_mayHold is set, since only appendCombining sets it, and only
    // after making the stream.
    if (m_mayHold)
        m_stream->m_iconv.finish(out);
    m_mayHold = false;
}

std::shared_ptr<const CodePageDecoder::ByteTable> CodePageDecoder::tableFor(int codePage)
{
    // The lock guards the map alone; a finished table is const and is shared without the lock.
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<const ByteTable>> tables;
    const std::lock_guard lock(mutex);
    // operator[] inserts an empty pointer for a new page; if building the table throws, that
    // pointer stays empty, and the next call tries again.
    std::shared_ptr<const ByteTable> &cached = tables[codePage];
    if (cached)
        return cached;
    auto table = std::make_shared<ByteTable>();
    Iconv iconv(codePage);
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        std::string utf8;
        switch (iconv.convert(std::string_view(&byte, 1), utf8)) {
        case Iconv::Result::Done:
            table->single[b] = utf8;
            break;
        case Iconv::Result::Incomplete:
            // Outside the double-byte pages, an incomplete byte is no lead byte; either way its
            // single entry is the replacement.
            table->lead[b] = isDoubleByte(codePage);
            table->single[b] = replacement();
            break;
        case Iconv::Result::Invalid:
            table->single[b] = replacement();
            break;
        }
    }
    cached = table;
    return cached;
}

void CodePageDecoder::appendDouble(std::string &out, std::uint8_t lead, std::uint8_t trail)
{
    // The lead byte goes high: lead 0x82 with trail 0xA0 gives the key 0x82A0.
    const std::uint16_t key = static_cast<std::uint16_t>(lead << 8 | trail);
    auto it = m_doubles.find(key);
    if (it == m_doubles.end()) {
        // Each new pair converts once with a fresh converter; after that it comes from m_doubles.
        Iconv iconv(m_codePage);
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::string utf8;
        if (iconv.convert(std::string_view(pair, 2), utf8) != Iconv::Result::Done)
            utf8 = replacement();
        it = m_doubles.emplace(key, utf8).first;
    }
    out += it->second;
}
