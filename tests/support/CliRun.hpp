#pragma once
#include <sstream>
#include <string>
#include <vector>
#include "app/CommandLine.hpp"
#include "platform/core/Log.hpp"

/// One run of the command line, as `toyracer ARGS` would run it, with what it printed.
struct CliRun {
    int status;
    std::string out, err;
};

inline CliRun runCommandLine(std::vector<const char*> args) {
    args.insert(args.begin(), "toyracer");
    std::ostringstream out, err;
    Log::setEcho(false);
    const int status = CommandLine::run(static_cast<int>(args.size()), args.data(), out, err);
    Log::setEcho(true);
    return {status, out.str(), err.str()};
}
