#pragma once

#include <string>
#include <string_view>

// Writes a file that the tool makes from scratch in a folder of output files:
// the bytes go to a temporary file in `folder`, which is then renamed over
// `name`. Whatever stood under that name is replaced, never written through:
// a symbolic link or a pipe there is swapped for the new file, so an output
// folder cannot be used to make the tool write elsewhere or hang. The file
// gets the permissions a newly created file gets. Failures raise InOutError
// and leave no temporary file behind.
void replaceFileIn(const std::string &folder, const std::string &name, std::string_view bytes);
