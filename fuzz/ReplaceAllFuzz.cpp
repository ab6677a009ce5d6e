// Compares ReplaceAll with the literal algorithm it stands for (replace the
// first occurrence, searched from the beginning, until there is none) on
// every input where that algorithm ends within small bounds. The first two
// bytes give the lengths of the placeholder and the value, the rest is split
// into placeholder, value and text. The text then goes through replaceEachIn
// with three placeholders of one delimiter, as templates have them, made from
// the same pieces, against the literal algorithm for each in turn.
#include "FuzzInput.h"

#include "generation/ReplaceAll.h"
#include "platform/FastPaths.h"

#include <optional>

namespace {

constexpr std::size_t maxReplacements = 1000;
constexpr std::size_t maxLength = 4096;

std::optional<std::string> literalReplaceAll(std::string text, std::string_view placeholder,
                                             std::string_view value)
{
    if (placeholder.empty())
        return text;
    for (std::size_t done = 0;; ++done) {
        const std::size_t at = text.find(placeholder);
        if (at == std::string::npos)
            return text;
        if (done == maxReplacements || text.size() - placeholder.size() + value.size() > maxLength)
            return std::nullopt;
        text.replace(at, placeholder.size(), value);
    }
}

std::string withoutDelimiter(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != '_')
            out += c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::string_view rest = fuzzBytes(data + 2, size - 2);
    const std::string_view placeholder = rest.substr(0, data[0] % 8);
    rest.remove_prefix(placeholder.size());
    const std::string_view value = rest.substr(0, data[1] % 16);
    rest.remove_prefix(value.size());

    // Bounds well above the literal run's keep endless inputs quick without
    // touching any input that run finishes.
    const std::string result = ReplaceAll(rest, placeholder, value,
                                          ReplaceAllBounds{10 * maxReplacements, 16 * maxLength});
    if (const std::optional<std::string> literal =
            literalReplaceAll(std::string(rest), placeholder, value))
        fuzzCheck(result == *literal, "the literal algorithm's result");

    // Values keep the delimiter when the second byte's high bit is set, so
    // that the text is sometimes followed on its stretches and sometimes not.
    const bool valuesKeepDelimiter = (data[1] & 0x80) != 0;
    const std::string first = "_" + withoutDelimiter(placeholder) + "_";
    const std::string second = "_" + withoutDelimiter(value).substr(0, 3) + "_";
    const std::string firstValue =
        valuesKeepDelimiter ? std::string(value) : withoutDelimiter(value);
    const std::string secondValue =
        valuesKeepDelimiter ? std::string(placeholder) : withoutDelimiter(placeholder);
    const Substitution substitutions[] = {{first, firstValue}, {second, secondValue}, {"__", "x"}};
    std::optional<std::string> expected = std::string(rest);
    for (const Substitution &substitution : substitutions)
        if (expected)
            expected = literalReplaceAll(*expected, substitution.placeholder, substitution.value);
    std::string each(rest);
    replaceEachIn(each, substitutions);
    if (expected)
        fuzzCheck(each == *expected, "the literal algorithm for each substitution in turn");

    // Without the row of stretches, the plain replacement gives the same.
    fast_paths::setEnabledForTesting(false);
    std::string plainEach(rest);
    replaceEachIn(plainEach, substitutions);
    const std::string plainResult = ReplaceAll(
        rest, placeholder, value, ReplaceAllBounds{10 * maxReplacements, 16 * maxLength});
    fast_paths::setEnabledForTesting(true);
    fuzzCheck(plainEach == each, "the same text of each substitution without the row");
    fuzzCheck(plainResult == result, "the same text without the row");
    return 0;
}
