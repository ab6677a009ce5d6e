// Feeds arbitrary bytes to the profile reader and writer: every read must
// end, and a value written must read back as the reader trims it, under a
// fixed key and under a section and key taken from the input. The first two
// bytes give the lengths of that section and key name, which follow them;
// the rest is the profile, and its first bytes the value.
#include "FuzzInput.h"

#include "platform/AsciiText.h"
#include "platform/ProfileFile.h"

#include <stdexcept>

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
    if (size < 2)
        return 0;
    std::string_view rest = fuzzBytes(data + 2, size - 2);
    const std::string section(rest.substr(0, data[0] % 8));
    rest.remove_prefix(section.size());
    const std::string key(rest.substr(0, data[1] % 8));
    rest.remove_prefix(key.size());

    const ProfileFile profile(rest);
    (void)profile.value("TEMPLATES", "Properties", "default");
    (void)profile.value("WINDOWS", "Main", "");

    const std::string_view value = rest.substr(0, 40);
    if (ProfileFile::canHoldValue(value)) {
        ProfileFile written = profile;
        written.setValue("Fuzz Section", "Key", value);
        fuzzCheck(ProfileFile(written.bytes()).value("fuzz section", "KEY", "?") == asRead(value),
                  "value under a fixed key");
    }

    // A name the file cannot hold may be refused, but one it takes must read
    // back.
    ProfileFile written = profile;
    try {
        written.setValue(section, key, "v");
    } catch (const std::invalid_argument &) {
        return 0;
    }
    fuzzCheck(ProfileFile(written.bytes()).value(section, key, "?") == "v",
              "value under a section and key of the input");
    return 0;
}
