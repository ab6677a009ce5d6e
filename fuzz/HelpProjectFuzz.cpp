// Reads arbitrary bytes as a help project file: the reader must end and never
// touch memory it does not own.
#include "project/HelpProject.h"
#include "project/HelpProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string path = "/tmp/larkspindle-fuzz-" + std::to_string(::getpid()) + ".hpj";
    if (std::FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    HelpProject project;
    ReadHelpProjectFile(project, path);
    return 0;
}
