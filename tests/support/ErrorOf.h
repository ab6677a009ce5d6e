#pragma once

#include <exception>
#include <functional>
#include <string>

// The message of the Error that the action raises, or "no error".
template <typename Error = std::exception> std::string errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &e) {
        return e.what();
    }
    return "no error";
}
