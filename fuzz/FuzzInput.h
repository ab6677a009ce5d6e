#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

// The readers take paths, so every input is handed over as a file. Each
// process (libFuzzer may run several) writes its own files.
inline std::string fuzzFilePath(std::string_view name)
{
    const char *tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/larkspindle-fuzz-" +
           std::to_string(::getpid()) + "-" + std::string(name);
}

inline std::string writeFuzzFile(std::string_view name, const std::uint8_t *data, std::size_t size)
{
    const std::string path = fuzzFilePath(name);
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
        std::abort();
    return path;
}

inline std::string_view fuzzBytes(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// Stops the run on a broken expectation with the input saved as a crash.
inline void fuzzCheck(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "expectation broken: %s\n", what);
        std::abort();
    }
}
