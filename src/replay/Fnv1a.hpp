#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

/// 64-bit FNV-1a: a quick, stable fingerprint of bytes (not a defence against forgery).
class Fnv1a {
public:
    void add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    void add(std::string_view s) { add(s.data(), s.size()); }
    /// The bytes of a file; false when it cannot be opened.
    bool addFile(const std::filesystem::path& file);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};
