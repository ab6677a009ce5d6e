#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// Decodes the bytes of a Windows code page to UTF-8 through iconv. The table
// of single bytes is made once per code page and process, when a byte is
// first decoded: a file of plain ASCII never loads a converter. Double-byte
// characters (932, 936, 949, 950) convert one at a time, cached. In the
// combining pages (1255, 1258) a letter may merge with the mark after it, so
// their bytes go through one converter in turn, which may hold a character
// back until the next byte shows whether it merges.
class CodePageDecoder {
public:
    // 874, 1250 to 1258, 932, 936, 949, 950.
    static bool isSupported(int codePage);

    // An unsupported page reads as 1252.
    explicit CodePageDecoder(int codePage = 1252);
    ~CodePageDecoder();
    CodePageDecoder(CodePageDecoder &&) noexcept;
    CodePageDecoder &operator=(CodePageDecoder &&) noexcept;

    int codePage() const { return m_codePage; }
    // 1255 and 1258: every byte of text, ASCII too, goes to appendCombining.
    bool combines() const { return m_combines; }
    // A byte of a combining page; appends what the converter gives out, which
    // may be nothing or two characters.
    void appendCombining(std::string &out, std::uint8_t byte);
    // Whether the converter may hold a character back: it tells no more, so
    // after any byte of a combining page until the next flush.
    bool mayHold() const { return m_mayHold; }
    // Appends the character held back, if any.
    void flushCombining(std::string &out);
    bool isLeadByte(std::uint8_t byte) { return table().lead[byte]; }
    // A byte that is no lead byte.
    void appendSingle(std::string &out, std::uint8_t byte) { out += table().single[byte]; }
    // A lead byte and the byte after it.
    void appendDouble(std::string &out, std::uint8_t lead, std::uint8_t trail);

    struct ByteTable {
        std::array<std::string, 256> single;
        std::array<bool, 256> lead{};
    };

private:
    static std::shared_ptr<const ByteTable> tableFor(int codePage);
    const ByteTable &table()
    {
        if (!m_table)
            m_table = tableFor(m_codePage);
        return *m_table;
    }

    class Stream;

    int m_codePage;
    bool m_combines = false;
    bool m_mayHold = false;
    std::unique_ptr<Stream> m_stream;
    std::shared_ptr<const ByteTable> m_table;
    std::unordered_map<std::uint16_t, std::string> m_doubles;
};
