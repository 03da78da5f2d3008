/*
 * Hashes a file in 64 KiB pieces; the last, short read fails the stream yet still counts through
 * gcount().
 */
#include "replay/Fnv1a.hpp"
#include <fstream>
#include <vector>

bool Fnv1a::addFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(1 << 16);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        add(buffer.data(), static_cast<std::size_t>(in.gcount()));
    return true;
}
