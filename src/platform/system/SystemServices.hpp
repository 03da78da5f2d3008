#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Services of the desktop: opening a web page, quitting.
class SystemServices {
public:
    /// Starts a program from an argument vector (argv[0] is looked up in PATH) without a
    /// shell; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// Opens `address` in the desktop's browser through xdg-open. Only a plain http:// or
    /// https:// address with a host and no spaces or control characters is opened, and it
    /// travels as one argument, never through a shell; anything else is refused with a
    /// log line. True when the opener started.
    static bool openUrl(std::string_view address);
    /// The rule openUrl applies.
    static bool isOpenableUrl(std::string_view address);
    /// Replaces the program starter (tests record instead of starting); empty restores the real one.
    static void setLauncher(Launcher launcher);
    /// Asks the engine to stop after the current frame.
    static void quit();
    /// The real launcher: starts argv[0] (looked up in PATH) with these arguments and
    /// reaps it in the background; false when it could not be started.
    static bool startProgram(const std::vector<std::string>& argv);

private:
    static Launcher& launcher();
};
