/*
 * Checks the path's type before opening, then reads the file in 64 KiB chunks until fread stops,
 * turning each failure into an InOutError.
 */
#include "platform/FileBytes.h"

#include "platform/InOutError.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

std::string readBytes(const std::string &path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, since status also reports a missing file through ec.
    if (status.type() == std::filesystem::file_type::not_found)
        throw InOutError(InOutError::FileNotFound);
    if (ec)
        throw InOutError::fromErrno(ec.value());
    if (status.type() != std::filesystem::file_type::regular)
        throw InOutError(InOutError::FileAccessDenied);

    // Cleared so that an fopen failing without setting errno is reported as EIO.
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"),
                                                          std::fclose);
    if (!file)
        throw InOutError::fromErrno(errno ? errno : EIO);
    std::string bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, n);
    // fread giving 0 means end of file or an error; ferror tells them apart.
    if (std::ferror(file.get()))
        throw InOutError::fromErrno(errno ? errno : EIO);
    return bytes;
}

} // namespace

std::string readFileBytes(const std::string &path)
{
    return onFile(path, [&] { return readBytes(path); });
}
