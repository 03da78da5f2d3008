// Entry point: command line, data directory, preference store, then the chosen run.
#include <cstdio>
#include <string>
#include "platform/DataDir.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"

int main(int argc, char** argv) {
    std::optional<std::string> dataDir;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--data-dir") dataDir = argv[i + 1];
    auto dir = DataDir::resolve(dataDir);
    std::string error;
    if (!DataDir::ensure(dir, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Log::openFile(dir / "toyracer.log");
    Prefs::open(dir / "prefs.sqlite");
    Log::line("Toyracer: nothing to run yet");
    return 0;
}
