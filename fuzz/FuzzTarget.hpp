#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

/// Every fuzz target defines the libFuzzer entry point; the corpus runner calls the same
/// one, so a target builds both for libFuzzer (`make fuzz`) and for the fixed pass of
/// `make test`.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

inline std::string_view fuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
