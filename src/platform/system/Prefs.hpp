#pragma once
#include <filesystem>
#include <string>
#include <string_view>

/// The persistent key-value preference store: int, float or string by key.
///
/// A key holds one value of one type; reading it as another type, or reading a
/// missing key, gives the caller's default, and setting it with another type replaces
/// it. Every write is committed durably before the call returns, so a crash loses
/// nothing. Main thread only. Any call made while no store is open opens an empty
/// in-memory one, so the game never depends on the file being usable.
class Prefs {
public:
    /// Makes the SQLite file `file` the current store, creating it (and its directory)
    /// when missing. A file that cannot be used is reported once in the log and left
    /// untouched, and an empty in-memory store is used instead; returns false then. A
    /// store that can be read but not written is read into memory (true, with a notice).
    static bool open(const std::filesystem::path& file);
    /// What the player should be told about the store, once, then empty: the file could
    /// not be used, or it stopped taking writes (a full disk, a read-only file or
    /// directory) and the game went on with a copy of its values in memory.
    static std::string takeNotice();
    /// Makes a fresh empty in-memory store current.
    static void openInMemory();
    /// Closes the current store; nothing is lost, every write is already committed.
    static void close();

    static int getInt(std::string_view key, int def = 0);
    static void setInt(std::string_view key, int value);
    /// NaN and the infinities round-trip like any other value.
    static float getFloat(std::string_view key, float def = 0.0f);
    static void setFloat(std::string_view key, float value);
    /// Strings are UTF-8 (any bytes are kept as given).
    static std::string getString(std::string_view key, std::string_view def = "");
    static void setString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    /// Nothing to do: writes are committed as they happen. Kept for callers that save.
    static void save() {}

    /// The writes made while one lives are committed together when it goes, so a crash
    /// keeps all of them or none (a set of defaults is never left half-written). Batches
    /// inside a batch join the outermost one.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        const void* store_; ///< the store it began on: one opened meanwhile is not committed by it
    };
};
