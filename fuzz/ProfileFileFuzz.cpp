// Feeds arbitrary bytes to the profile reader and writer: every read must
// end, and a value written back must read back as the reader trims it.
#include "platform/AsciiText.h"
#include "platform/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    ProfileFile profile(bytes);
    (void)profile.value("TEMPLATES", "Properties", "default");
    (void)profile.value("WINDOWS", "Main", "");

    const std::string value = bytes.substr(0, 40);
    if (ProfileFile::canHoldValue(value)) {
        profile.setValue("Fuzz Section", "Key", value);
        ProfileFile again(profile.bytes());
        std::string expected = ascii::trimBlanks(value);
        if (expected.size() >= 2 && (expected.front() == '"' || expected.front() == '\'') &&
            expected.front() == expected.back())
            expected = expected.substr(1, expected.size() - 2);
        if (again.value("fuzz section", "KEY", "?") != expected)
            std::abort();
    }
    return 0;
}
