#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

// Decodes the bytes of a Windows code page to UTF-8 through iconv. Single-
// byte pages are tabled once; the double-byte ones (932, 936, 949, 950)
// convert a character at a time, cached.
class CodePageDecoder {
public:
    // 874, 1250 to 1258, 932, 936, 949, 950.
    static bool isSupported(int codePage);

    // An unsupported page reads as 1252.
    explicit CodePageDecoder(int codePage = 1252);

    int codePage() const { return m_codePage; }
    bool isLeadByte(std::uint8_t byte) const { return m_lead[byte]; }
    // A byte that is no lead byte.
    void appendSingle(std::string &out, std::uint8_t byte) const { out += m_single[byte]; }
    // A lead byte and the byte after it.
    void appendDouble(std::string &out, std::uint8_t lead, std::uint8_t trail);

private:
    int m_codePage;
    std::array<std::string, 256> m_single;
    std::array<bool, 256> m_lead{};
    std::unordered_map<std::uint16_t, std::string> m_doubles;
};
