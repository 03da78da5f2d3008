#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Diagnostic log: one line per call to stderr and, when open, to a log file.
/// Lines have no effect on behaviour; tests read them through capture().
class Log {
public:
    /// Records every line logged while it lives (nested captures all record).
    class Capture {
    public:
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        ~Capture();
        /// A copy of the lines logged since this capture began, oldest first, without newlines.
        std::vector<std::string> lines() const;

    private:
        friend class Log;
        Capture();
        std::vector<std::string> lines_;
        Capture* outer_;
    };

    /// Writes `text` exactly as given plus a newline; the file copy is flushed at once.
    static void line(std::string_view text);
    /// Appends later lines to `file` (created when missing); false, and a log line, when it cannot.
    static bool openFile(const std::filesystem::path& file);
    static void closeFile();
    /// Switches the stderr copy on or off (the file and captures are unaffected).
    static void setEcho(bool on);
    [[nodiscard]] static Capture capture();
};
