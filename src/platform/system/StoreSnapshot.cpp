#include "platform/system/StoreSnapshot.hpp"
#include <memory>
#include <sqlite3.h>

namespace {
struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

/// Opens `file` with `flags`; nothing, with SQLite's reason in `error`, when it cannot.
Db openDb(const std::filesystem::path& file, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        error = file.string() + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return nullptr;
    }
    return db;
}
} // namespace

bool StoreSnapshot::copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    // Opened for writing where it may be, though only read: the last connection to close
    // then takes away the WAL files it made, which a read-only one leaves behind.
    Db source = openDb(from, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, error);
    if (!source) source = openDb(from, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, error);
    if (!source) return false;
    Db target = openDb(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, error);
    if (!target) return false;
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) {
        error = to.string() + ": " + sqlite3_errmsg(target.get());
        return false;
    }
    // All pages in one step: the copy is of a single moment of the store.
    sqlite3_backup_step(backup, -1);
    if (const int rc = sqlite3_backup_finish(backup); rc != SQLITE_OK) {
        error = from.string() + ": " + sqlite3_errstr(rc);
        return false;
    }
    return true;
}
