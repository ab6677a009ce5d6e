// Reads arbitrary bytes as the history file: the reader must end, and the
// names it read, written as the tool writes them, must read back the same.
#include "FuzzInput.h"

#include "components/HistoryList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    HistoryList history;
    fuzzCheck(history.loadHistory(writeFuzzFile("history.his", data, size)),
              "a readable file reads");

    const std::string copy = fuzzFilePath("copy.his");
    history.saveHistory(copy);
    HistoryList reread;
    fuzzCheck(reread.loadHistory(copy), "the written file reads");
    fuzzCheck(reread.names() == history.names(), "written names read back");
    return 0;
}
