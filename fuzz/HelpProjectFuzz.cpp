// Reads arbitrary bytes as a help project file: the reader must end and never
// touch memory it does not own.
#include "FuzzInput.h"

#include "project/HelpProject.h"
#include "project/HelpProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string path = writeFuzzFile("project.hpj", data, size);
    HelpProject project;
    readHelpProjectFile(project, path);
    (void)helpProjectFileBytes(project);
    return 0;
}
