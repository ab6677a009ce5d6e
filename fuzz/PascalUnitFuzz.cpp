// Feeds arbitrary bytes to the Pascal reader as a unit: every run ends with
// classes, messages or both, and never with an exception other than the
// reader's own (it catches those; any other one ends the run as a crash).
// Include files and used units are refused, so the input is the only file.
#include "FuzzInput.h"
#include "pascal/DescriptionWriter.h"
#include "pascal/PascalImport.h"
#include "platform/FastPaths.h"
#include "platform/InOutError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class OneFile : public pascal::FileAccess {
public:
    explicit OneFile(std::string_view bytes) : m_bytes(bytes) {}
    std::string find(const std::string &folder, const std::string &name) override
    {
        return folder + name == Path ? Path : std::string();
    }
    pascal::FileBytes read(const std::string &path) override
    {
        if (path != Path)
            throw InOutError(InOutError::FileAccessDenied);
        return std::string(m_bytes);
    }
    static constexpr const char *Path = "/fuzz/unit.pas";

private:
    std::string_view m_bytes;
};

// Everything the run gives, as text: messages, descriptions and templates.
std::string importText(std::string_view bytes)
{
    OneFile file(bytes);
    pascal::ImportSettings settings;
    settings.files = {OneFile::Path};
    const pascal::ImportResult result = pascal::importClasses(settings, file);
    std::string text;
    for (const pascal::ImportMessage &message : result.messages) {
        fuzzCheck(message.line >= 0 && message.column >= 0 && !message.text.empty(),
                  "a message has a place and a text");
        text += message.formatted() + "\n";
    }
    std::vector<const pascal::ImportedClass *> classes;
    for (const pascal::ImportedClass &imported : result.classes) {
        classes.push_back(&imported);
        fuzzCheck(imported.properties.size() == imported.info.Props.size(),
                  "one comment per property");
        fuzzCheck(!imported.info.Parents.empty(), "every class has a parent");
        const pascal::OutputFile description = pascal::classInfoFile(imported);
        text += description.name + "\n" + description.bytes;
        for (const pascal::ImportedMethod &method : imported.methods)
            text += method.header + "|" + method.doc + "\n";
    }
    std::vector<std::string> skipped;
    for (const pascal::OutputFile &output : pascal::templateFiles(classes, skipped))
        text += output.name + "\n" + output.bytes;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes = fuzzBytes(data, size);
    const std::string fast = importText(bytes);
    // Where the lexer passes over what the parser skips, or reads each token
    // of it: the same run.
    fast_paths::setEnabledForTesting(false);
    const std::string plain = importText(bytes);
    fast_paths::setEnabledForTesting(true);
    fuzzCheck(fast == plain, "the same import without the fast paths");
    return 0;
}
