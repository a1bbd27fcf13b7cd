#pragma once
// What a failing Java call raises. Bridge calls are the one place where game
// code catches exceptions: a desktop simulator throws this to play a failing
// SDK, and the caller logs the message and goes on.

#include <stdexcept>
#include <string>

namespace bagfire::platform {

class AndroidJavaException : public std::runtime_error {
public:
    explicit AndroidJavaException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace bagfire::platform
