/*
 * Keeps one privacy address for the whole program, which starts as the build's address and can be
 * replaced by setAddress or a settings file. Reads, writes and open() all go through current(), so
 * they see the same string.
 */
#include "party/flow/PrivacyPolicy.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/Log.hpp"
#include "platform/system/SystemServices.hpp"

#ifndef TOYRACER_PRIVACY_URL
#error "TOYRACER_PRIVACY_URL is set by the build"
#endif

namespace {
constexpr const char* kKey = "privacyPolicyUrl";
}

std::string PrivacyPolicy::buildAddress() { return TOYRACER_PRIVACY_URL; }

std::string& PrivacyPolicy::current() {
    // Set up on the first call, so callers do not depend on the start-up order of other globals.
    static std::string address = buildAddress();
    return address;
}

const std::string& PrivacyPolicy::address() { return current(); }

void PrivacyPolicy::setAddress(std::string address) { current() = std::move(address); }

void PrivacyPolicy::loadSettings(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form does not throw: a check that fails counts as no file.
    if (!std::filesystem::exists(file, ec)) return;
    std::string found; // stays empty, and is refused, when the file or the value is unusable
    try {
        const AssetNode root = AssetNode::loadFile(file);
        // An object without the key is a valid file that changes nothing, so it returns without
        // the log line below.
        if (root.isObject() && !root.has(kKey)) return;
        if (root.isObject()) found = root[kKey].asString();
    } catch (const AssetError&) {
        // reported below
    }
    if (!SystemServices::isOpenableUrl(found)) {
        Log::line("Privacy policy: " + file.string() + ": \"" + std::string(kKey) + "\" is not an http(s) address, " +
                  current() + " kept");
        return;
    }
    current() = found;
}

bool PrivacyPolicy::open() { return SystemServices::openUrl(current()); }
