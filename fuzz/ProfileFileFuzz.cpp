// Feeds arbitrary bytes to the profile reader and writer: every read must
// end, and a value written back must read back as the reader trims it, under
// a fixed key and under a key taken from the input.
#include "FuzzInput.h"

#include "platform/AsciiText.h"
#include "settings/ProfileFile.h"

#include <exception>

namespace {

std::string asRead(std::string_view value)
{
    std::string expected = ascii::trimBlanks(value);
    if (expected.size() >= 2 && (expected.front() == '"' || expected.front() == '\'') &&
        expected.front() == expected.back())
        expected = expected.substr(1, expected.size() - 2);
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(fuzzBytes(data, size));
    ProfileFile profile(bytes);
    (void)profile.value("TEMPLATES", "Properties", "default");
    (void)profile.value("WINDOWS", "Main", "");

    const std::string value = bytes.substr(0, 40);
    if (!ProfileFile::canHoldValue(value))
        return 0;
    profile.setValue("Fuzz Section", "Key", value);
    ProfileFile again(profile.bytes());
    fuzzCheck(again.value("fuzz section", "KEY", "?") == asRead(value), "value under a fixed key");

    // A name the file cannot hold may be refused, but one it takes must read
    // back; the last bytes of the input name the section and the key.
    const std::string names = bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 8));
    const std::string section = names.substr(0, names.size() / 2);
    const std::string key = names.substr(names.size() / 2);
    try {
        profile.setValue(section, key, "v");
    } catch (const std::exception &) {
        return 0;
    }
    fuzzCheck(ProfileFile(profile.bytes()).value(section, key, "?") == "v",
              "value under a key of the input");
    return 0;
}
