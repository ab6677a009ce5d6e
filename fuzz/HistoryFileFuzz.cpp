// Reads arbitrary bytes as the history file: the reader must end, and the
// names it read, written as the tool writes them, must read back the same.
#include "FuzzInput.h"

#include "components/HistoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<std::vector<std::string>> names =
        readHistoryFile(writeFuzzFile("history.his", data, size));
    fuzzCheck(names.has_value(), "a readable file reads");

    const std::string bytes = historyFileBytes(*names);
    const std::string copy = writeFuzzFile(
        "copy.his", reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    fuzzCheck(readHistoryFile(copy) == names, "written names read back");
    return 0;
}
