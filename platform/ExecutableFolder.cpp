/*
 * Asks the system for the running executable's path and cuts it after the last separator; a path
 * that cannot be read gives an empty folder.
 */
#include "platform/ExecutableFolder.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

namespace {
std::string executablePath()
{
#ifdef _WIN32
    char buffer[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return std::string(buffer, n);
#else
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
#endif
}
} // namespace

std::string executableFolder()
{
    std::string path = executablePath();
#ifdef _WIN32
    auto cut = path.find_last_of("\\/");
#else
    auto cut = path.find_last_of('/');
#endif
    if (cut == std::string::npos)
        return std::string();
    // cut + 1 keeps the separator: "/opt/lark/lark" gives "/opt/lark/".
    return path.substr(0, cut + 1);
}
