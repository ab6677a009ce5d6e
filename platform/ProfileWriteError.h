#pragma once

#include <stdexcept>
#include <string>

// Raised when a profile file cannot be written. The message names the file
// only ("Unable to write to <path>"), as users know it; the cause is kept for
// diagnostics.
class ProfileWriteError : public std::runtime_error {
public:
    explicit ProfileWriteError(const std::string &path, std::string cause = {});

    const std::string &path() const { return m_path; }
    const std::string &cause() const { return m_cause; }

private:
    std::string m_path;
    std::string m_cause;
};
