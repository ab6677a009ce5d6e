// Reads arbitrary bytes with the line reader and compares its lines with the
// line rules applied to the bytes in memory; the lines read, written with the
// line writer and read again, must come back the same.
#include "FuzzInput.h"

#include "platform/TextFile.h"

#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The rules stated plainly: Ctrl+Z ends the text, CR ends a line and takes a
// LF right after it along, a last line without a line end still counts.
Lines linesByTheRules(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1a'));
    Lines lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t cr = bytes.find('\r', at);
        if (cr == std::string_view::npos) {
            lines.emplace_back(bytes.substr(at));
            break;
        }
        lines.emplace_back(bytes.substr(at, cr - at));
        at = cr + 1;
        if (at < bytes.size() && bytes[at] == '\n')
            ++at;
    }
    return lines;
}

Lines readAll(const std::string &path)
{
    TextFileReader reader(path);
    Lines lines;
    while (!reader.eof())
        lines.push_back(reader.readLine());
    // Past the end every read is an empty line and the end stays the end.
    fuzzCheck(reader.readLine().empty() && reader.eof(), "reading past the end");
    reader.close();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Lines lines = readAll(writeFuzzFile("text.txt", data, size));
    fuzzCheck(lines == linesByTheRules(fuzzBytes(data, size)), "lines as the rules give them");

    const std::string copy = fuzzFilePath("copy.txt");
    TextFileWriter writer(copy, TextFileWriter::Mode::Create);
    for (const std::string &line : lines)
        writer.writeLine(line);
    writer.close();
    fuzzCheck(readAll(copy) == lines, "written lines read back");
    return 0;
}
