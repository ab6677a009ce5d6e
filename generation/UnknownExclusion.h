#pragma once

#include <stdexcept>
#include <string>

// A name to leave out that the class does not publish.
class UnknownExclusion : public std::runtime_error {
public:
    UnknownExclusion(const std::string &className, const std::string &name)
        : std::runtime_error(className + " has no property or event named " + name)
    {
    }
};
