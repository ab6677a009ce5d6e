#pragma once

#include <string>
#include <string_view>

// Replaces a whole file so that a failure never leaves a truncated or
// half-written file where a good one stood: the bytes go to a temporary file
// beside the target, which is then renamed over it. The target keeps its
// permissions, a symbolic link is written through to its target, a target
// that may not be written is refused as a direct write would be, and where
// the folder takes no temporary file but the target is writable the file is
// written in place. Only a regular file is written: a folder, a pipe or a
// device is refused as "File access denied". Failures raise InOutError.
void writeFileSafely(const std::string &path, std::string_view bytes);

// Replaces whatever has the name path with a new file of the bytes: they go
// to a temporary file in the same folder, which is renamed over the name. A
// symbolic link, a pipe or any other file of that name is replaced, never
// followed or opened, and its other names keep what they held. For files the
// tool makes anew each time, such as an exported site. Failures raise
// InOutError.
void replaceFile(const std::string &path, std::string_view bytes);

// Writes a new file of the bytes where nothing has the name path yet, with
// one exclusive create: no look first, no link followed, no pipe opened.
// False, writing nothing, where something has the name. For a tool that
// writes many files into a folder it may have just made. A file that fails
// half-way is taken away again. Failures raise InOutError.
bool writeNewFile(const std::string &path, std::string_view bytes);

namespace safewrite_testing {
// Makes the next write of file contents fail with the given errno (0 turns
// the fault off); lets tests show a full device without one.
void failNextWriteWith(int err);
} // namespace safewrite_testing
