/*
 * The message names only the path; the cause is kept separately.
 */
#include "platform/ProfileWriteError.h"

#include <utility>

ProfileWriteError::ProfileWriteError(const std::string &path, std::string cause)
    : std::runtime_error("Unable to write to " + path), m_path(path), m_cause(std::move(cause))
{
}
