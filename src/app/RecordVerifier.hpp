#pragma once
#include <iosfwd>
#include <string>

/// `toyracer --headless --verify-records`: re-runs the replay of every time-trial record of
/// the data directory's store and says which ones do not come back to their recorded time.
class RecordVerifier {
public:
    /// One line per record with a replay on stdout, progress on stderr; records without a
    /// replay are counted, not failed. Exit status 1 when a replay fails, else 0 (2: the
    /// data directory cannot be used).
    static int run(const std::string& dataDir, std::ostream& out, std::ostream& err);
};
