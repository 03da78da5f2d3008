// The fixed pass of a fuzz target, for builds without libFuzzer: every corpus file, then
// mutations of them drawn from a fixed seed, so a run is the same on every machine.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "FuzzTarget.hpp"

namespace fs = std::filesystem;

namespace {
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Values that have broken readers before: past the ranges of the types, not numbers at
/// all, or plausible-looking nonsense.
const std::vector<std::string> kTricky = {"1e400", "-1", "4294967307", "NaN", "1e30", "0", "-0.0", "1e-45",
                                         "99999999999999999999", "\"\"", "null", "[]", "{}", "true", ",", "\"True\"",
                                         "2147483648", "-2147483649", "0x10"};

std::string mutate(std::string s, std::mt19937& rng) {
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // Mostly one edit, and half of them keep the file's structure (a value replaced), so
    // many inputs get past the parser to the checks and the code behind them.
    const int edits = pick(4) == 0 ? 2 + static_cast<int>(pick(3)) : 1;
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = pick(s.size() + 1);
        const std::size_t kind = pick(10);
        switch (kind < 4 ? 4 : kind - 4) {
        case 0: // flip a byte
            if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
            break;
        case 1: // cut the tail
            s.resize(at);
            break;
        case 2: { // drop a stretch
            const std::size_t n = std::min(pick(64) + 1, s.size() - std::min(at, s.size()));
            s.erase(std::min(at, s.size()), n);
            break;
        }
        case 3: { // repeat a stretch
            const std::size_t from = pick(s.size() + 1), n = std::min(pick(256) + 1, s.size() - from);
            s.insert(at, s.substr(from, n));
            break;
        }
        case 4: { // a number or token replaced by a tricky value
            const std::size_t start = s.find_first_of("-0123456789tfn\"", at);
            if (start == std::string::npos) break;
            std::size_t end = s.find_first_of(",]}\n", start);
            if (end == std::string::npos) end = s.size();
            s.replace(start, end - start, kTricky[pick(kTricky.size())]);
            break;
        }
        default: // a random byte
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(pick(256)));
        }
    }
    return s;
}

/// With TOYRACER_FUZZ_LAST=FILE each input is written there before it runs, so the one a
/// target fails on is at hand to replay.
void run(const std::string& input) {
    if (const char* last = std::getenv("TOYRACER_FUZZ_LAST")) std::ofstream(last, std::ios::binary) << input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}
} // namespace

int main(int argc, char** argv) {
    int mutations = 100;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            mutations = std::atoi(argv[++i]);
            continue;
        }
        std::vector<fs::path> files;
        if (fs::is_directory(arg)) {
            for (const auto& e : fs::directory_iterator(arg))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(arg);
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) corpus.push_back(readFile(f));
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "usage: %s [--mutations N] CORPUS_DIR_OR_FILE...\n", argv[0]);
        return 2;
    }
    for (const std::string& c : corpus) run(c);
    std::mt19937 rng(20261224);
    for (int m = 0; m < mutations; ++m) run(mutate(corpus[m % corpus.size()], rng));
    std::printf("%zu corpus inputs and %d mutations run\n", corpus.size(), mutations);
    return 0;
}
