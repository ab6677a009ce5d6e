// Reads arbitrary bytes as a help project file: the reader must end and never
// touch memory it does not own, and what it read is written or refused.
#include "FuzzInput.h"

#include "project/HelpProject.h"
#include "project/HelpProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string path = writeFuzzFile("project.hpj", data, size);
    HelpProject project;
    readHelpProjectFile(project, path);
    // A value read with a lone line feed in it cannot be written back.
    try {
        (void)helpProjectFileBytes(project);
    } catch (const HelpProjectFieldError &) {
    }
    return 0;
}
