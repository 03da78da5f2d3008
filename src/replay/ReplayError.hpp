#pragma once
#include <stdexcept>
#include <string>

/// A replay file that cannot be used; the message names the file and the problem.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
