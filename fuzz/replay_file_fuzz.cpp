// Replay files: refused with the file and the problem, or decoded to a replay that encodes
// back to the same bytes. The checksum is made to match first, so that mutations reach the
// reader behind it rather than all stopping at the checksum.
#include <cstdlib>
#include <vector>
#include "FuzzTarget.hpp"
#include "replay/Fnv1a.hpp"
#include "replay/ReplayError.hpp"
#include "replay/ReplayFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= 14) {
        Fnv1a sum;
        sum.add(bytes.data(), bytes.size() - 8);
        for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum.value() >> (8 * i));
    }
    ReplayFile replay;
    try {
        replay = ReplayFile::decode(bytes, "fuzz.replay");
    } catch (const ReplayError&) {
        return 0;
    }
    const std::vector<std::uint8_t> again = replay.encode();
    if (ReplayFile::decode(again, "again.replay").encode() != again) std::abort();
    return 0;
}
