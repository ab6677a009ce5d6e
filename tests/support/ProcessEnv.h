/*
 * Gives tests two helpers around a child process. ScopedEnv sets or removes one environment
 * variable while it lives, then puts back the earlier value or the earlier absence. readRecord
 * parses the file the helper program writes into a Recorded.
 */
#pragma once

#include "support/TempDir.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::optional<std::string> &value) : m_name(name)
    {
        // An unset variable leaves m_old empty, so the destructor unsets the variable again rather
        // than setting it to an empty string.
        if (const char *old = std::getenv(name))
            m_old = old;
        set(value);
    }
    ~ScopedEnv() { set(m_old); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    void set(const std::optional<std::string> &value)
    {
        if (value)
            ::setenv(m_name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

// What the helper program wrote: its arguments and the descriptors it found.
struct Recorded {
    bool ran = false;
    std::vector<std::string> args;
    std::vector<int> fds;
};

inline Recorded readRecord(const std::string &path)
{
    Recorded result;
    std::string text = readBytes(path);
    // An empty text means the program never wrote its record, so ran stays false and both lists
    // stay empty.
    if (text.empty())
        return result;
    result.ran = true;
    std::istringstream lines(text);
    std::string line;
    bool inFds = false;
    // Lines before the "--fds--" marker are arguments, in order. Each line after it is parsed as a
    // descriptor number with stoi, which throws on a line that is not a number.
    while (std::getline(lines, line)) {
        if (line == "--fds--")
            inFds = true;
        else if (inFds)
            result.fds.push_back(std::stoi(line));
        else
            result.args.push_back(line);
    }
    return result;
}
