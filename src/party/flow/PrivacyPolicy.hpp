#pragma once
#include <filesystem>
#include <string>

/// Where the lobby's privacy-policy button leads: the address the build was given, or the
/// one the data directory's privacy.json names, {"privacyPolicyUrl": "https://…"}.
class PrivacyPolicy {
public:
    /// The address the build was configured with (TOYRACER_PRIVACY_URL).
    static std::string buildAddress();
    static const std::string& address();
    static void setAddress(std::string address);
    /// Takes "privacyPolicyUrl" from `file` when the file exists. Only an http(s) address
    /// the browser call accepts replaces the current one; anything else is logged with the
    /// file and the key, and the current address stays.
    static void loadSettings(const std::filesystem::path& file);
    /// Opens the address in the desktop's browser; false when it could not.
    static bool open();

private:
    static std::string& current();
};
