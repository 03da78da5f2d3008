#include "platform/system/Prefs.hpp"

#include <cctype>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace {
// Marks a file as ours in the SQLite header, so a foreign database is never adopted.
constexpr int kApplicationId = 0x54595250; // "TYRP"
constexpr int kSchemaVersion = 1;

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

/// What the player should be told about the store, once; empty when all is well.
std::string& pendingNotice() {
    static std::string notice;
    return notice;
}

/// Errors that say the file cannot take more writes (a full disk, a read-only file or
/// directory), as opposed to a busy or damaged store.
bool cannotWrite(int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return true;
    default: return false;
    }
}
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

/// Resets a cached statement when a call is done with it, whatever the outcome.
class StmtUse {
public:
    /// Binds `key` to ?1 and, when given, `type` to ?2.
    explicit StmtUse(sqlite3_stmt* s, std::optional<std::string_view> key = {}, const char* type = nullptr) : s_(s) {
        if (key) text(1, *key);
        if (type) text(2, type);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    ~StmtUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StmtUse& text(int index, std::string_view v) {
        // An empty view may have no data pointer, which SQLite would bind as NULL.
        sqlite3_bind_text(s_, index, v.data() ? v.data() : "", static_cast<int>(v.size()), SQLITE_STATIC);
        return *this;
    }
    StmtUse& real(int index, double v) {
        sqlite3_bind_double(s_, index, v);
        return *this;
    }
    StmtUse& integer(int index, int v) {
        sqlite3_bind_int(s_, index, v);
        return *this;
    }
    int step() { return sqlite3_step(s_); }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

/// One open SQLite database holding the prefs table, with its statements prepared once.
class Store {
public:
    /// Opens `name` (a file path or ":memory:"); null with `error` set when unusable. A
    /// store of ours that cannot be written is read into memory, so the game runs on what
    /// it holds and the file keeps it.
    static std::unique_ptr<Store> open(const std::string& name, std::string& error) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Db db(raw);
        if (rc != SQLITE_OK || sqlite3_db_readonly(raw, "main") == 1) {
            const std::string why = rc != SQLITE_OK ? (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) : "it is read-only";
            db.reset();
            if (rc == SQLITE_OK || cannotWrite(rc)) return openReadOnlyCopy(name, why, error);
            error = why;
            return nullptr;
        }
        sqlite3_busy_timeout(raw, 1000); // another running copy of the game may be writing
        if (!adoptOrCreate(raw, error)) return nullptr;
        auto store = std::unique_ptr<Store>(new Store(name, std::move(db)));
        if (!store->prepareAll(error)) return nullptr;
        // Only once the file is known to be a usable store: switching to WAL rewrites its
        // header. WAL needs one sync per commit instead of the rollback journal's several.
        exec(store->db_.get(), "PRAGMA journal_mode = WAL");
        exec(store->db_.get(), "PRAGMA synchronous = FULL");
        return store;
    }

    std::optional<int> getInt(std::string_view key) {
        StmtUse q(select_.get(), key, kInt);
        if (!row(q, key)) return std::nullopt;
        return sqlite3_column_int(q.get(), 0);
    }
    std::optional<float> getFloat(std::string_view key) {
        StmtUse q(select_.get(), key, kFloat);
        if (!row(q, key)) return std::nullopt;
        // SQLite keeps NaN as NULL.
        if (sqlite3_column_type(q.get(), 0) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(q.get(), 0));
    }
    std::optional<std::string> getString(std::string_view key) {
        StmtUse q(select_.get(), key, kString);
        if (!row(q, key)) return std::nullopt;
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(q.get(), 0)));
    }
    bool has(std::string_view key) {
        StmtUse q(has_.get(), key);
        return row(q, key);
    }

    void setInt(std::string_view key, int v) {
        mutate("writing", key, [this, k = std::string(key), v] {
            StmtUse q(upsert_.get(), k, kInt);
            return q.integer(3, v).step();
        });
    }
    void setFloat(std::string_view key, float v) {
        mutate("writing", key, [this, k = std::string(key), v] {
            StmtUse q(upsert_.get(), k, kFloat);
            return q.real(3, v).step();
        });
    }
    void setString(std::string_view key, std::string_view v) {
        mutate("writing", key, [this, k = std::string(key), text = std::string(v)] {
            StmtUse q(upsert_.get(), k, kString);
            return q.text(3, text).step();
        });
    }
    void remove(std::string_view key) {
        mutate("deleting", key, [this, k = std::string(key)] {
            StmtUse q(delete_.get(), k);
            return q.step();
        });
    }
    void removeAll() {
        mutate("deleting all keys", std::nullopt, [this] {
            StmtUse q(deleteAll_.get());
            return q.step();
        });
    }
    void beginBatch() {
        if (batchDepth_++ > 0) return;
        if (exec(db_.get(), "BEGIN IMMEDIATE")) return;
        const int rc = sqlite3_errcode(db_.get());
        if (!(cannotWrite(rc) && moveToMemory(sqlite3_errmsg(db_.get())))) reportOnce("starting a batch of writes", std::nullopt);
    }
    void endBatch() {
        if (batchDepth_ == 0) return;
        if (batchDepth_ > 1) {
            --batchDepth_;
            return;
        }
        if (!exec(db_.get(), "COMMIT")) {
            const int rc = sqlite3_errcode(db_.get());
            // The batch is replayed into the copy and committed there, whole.
            if (cannotWrite(rc) && moveToMemory(sqlite3_errmsg(db_.get()))) {
                exec(db_.get(), "COMMIT");
            } else {
                reportOnce("committing a batch of writes", std::nullopt);
                exec(db_.get(), "ROLLBACK");
            }
        }
        batchDepth_ = 0;
        journal_.clear();
    }

private:
    Store(std::string name, Db db) : name_(std::move(name)), db_(std::move(db)) {}

    static bool exec(sqlite3* db, const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    /// First integer column of the first row of `sql`, or nullopt on error.
    static std::optional<int> queryInt(sqlite3* db, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
        Stmt s(raw);
        if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
        return sqlite3_column_int(raw, 0);
    }

    /// Checks the database is ours (or empty, and then makes it ours) without changing a
    /// byte of anything else; the check and the creation share one write-locked transaction.
    static bool adoptOrCreate(sqlite3* db, std::string& error) {
        if (!exec(db, "BEGIN IMMEDIATE")) {
            error = sqlite3_errmsg(db);
            return false;
        }
        bool ok = inspect(db, error, true);
        if (ok && !exec(db, "COMMIT")) {
            error = sqlite3_errmsg(db);
            ok = false;
        }
        if (!ok) exec(db, "ROLLBACK");
        return ok;
    }

    /// Whether the database is a store of ours; an empty one is made ours when `mayCreate`.
    static bool inspect(sqlite3* db, std::string& error, bool mayCreate) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
        Stmt check(raw);
        if (rc == SQLITE_OK) rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) {
            error = sqlite3_errmsg(db);
            return false;
        }
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (verdict != "ok") {
            error = "it is damaged: " + verdict;
            return false;
        }
        std::optional<int> appId = queryInt(db, "PRAGMA application_id");
        std::optional<int> version = queryInt(db, "PRAGMA user_version");
        std::optional<int> objects = queryInt(db, "SELECT count(*) FROM sqlite_schema");
        if (!appId || !version || !objects) {
            error = sqlite3_errmsg(db);
            return false;
        }
        if (*appId == kApplicationId) {
            if (*version <= kSchemaVersion) return true;
            error = "it was written by a newer version of the game, schema " + std::to_string(*version);
            return false;
        }
        if (*appId != 0 || *objects != 0) {
            error = "it is a database of another program";
            return false;
        }
        if (!mayCreate) {
            error = "it holds no store and cannot be written";
            return false;
        }
        bool created =
            exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
                 " type TEXT NOT NULL CHECK(type IN ('int', 'float', 'string')), value) WITHOUT ROWID") &&
            exec(db, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str()) &&
            exec(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
        if (!created) error = sqlite3_errmsg(db);
        return created;
    }

    bool prepareAll(std::string& error) {
        auto prepare = [&](Stmt& into, const char* sql) {
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
                error = std::string("its layout is unexpected: ") + sqlite3_errmsg(db_.get());
                return false;
            }
            into.reset(raw);
            return true;
        };
        return prepare(select_, "SELECT value FROM prefs WHERE key = ?1 AND type = ?2") &&
               prepare(has_, "SELECT 1 FROM prefs WHERE key = ?1") &&
               prepare(upsert_,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                       " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
               prepare(delete_, "DELETE FROM prefs WHERE key = ?1") &&
               prepare(deleteAll_, "DELETE FROM prefs");
    }

    /// Steps a query; true when it produced a row.
    bool row(StmtUse& q, std::string_view key) {
        int rc = q.step();
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) reportOnce("reading", key);
        return false;
    }
    using Mutation = std::function<int()>;

    /// Runs one write; the writes of a batch are kept until it ends so that a store that
    /// stops taking writes halfway can have the whole batch replayed into its copy.
    void mutate(const char* action, std::optional<std::string_view> key, Mutation op) {
        if (batchDepth_ > 0) journal_.push_back(op);
        const int rc = op();
        if (rc == SQLITE_DONE) return;
        const std::string why = sqlite3_errmsg(db_.get());
        if (cannotWrite(rc) && moveToMemory(why)) {
            if (batchDepth_ == 0) op(); // in a batch the replay has run it
            return;
        }
        reportOnce(action, key);
    }

    /// Carries on in a copy of the file's committed content held in memory: the game keeps
    /// every value it has and sees its own later writes, and the file keeps what it held.
    bool moveToMemory(const std::string& why) {
        if (inMemoryCopy_) return false;
        if (batchDepth_ > 0) exec(db_.get(), "ROLLBACK");
        Db copy = copyToMemory(db_.get());
        if (!copy) return false;
        db_ = std::move(copy);
        std::string error;
        if (!prepareAll(error)) return false;
        inMemoryCopy_ = true;
        tellOnce("cannot be written (" + why + ")");
        if (batchDepth_ > 0) {
            exec(db_.get(), "BEGIN");
            for (const Mutation& op : journal_) op();
        }
        return true;
    }

    static Db copyToMemory(sqlite3* from) {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(raw);
            return nullptr;
        }
        Db copy(raw);
        sqlite3_backup* backup = sqlite3_backup_init(raw, "main", from, "main");
        if (!backup) return nullptr;
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK) return nullptr;
        return copy;
    }

    /// `file:` URI of a path, every byte but the unreserved ones escaped, opened as a file
    /// nobody changes: reading then needs no lock or WAL index beside it, which a
    /// read-only directory could not hold.
    static std::string immutableUri(const std::string& path) {
        static const char* hex = "0123456789ABCDEF";
        std::string uri = "file:";
        for (unsigned char c : path) {
            if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
                uri += static_cast<char>(c);
            } else {
                uri += '%';
                uri += hex[c >> 4];
                uri += hex[c & 15];
            }
        }
        return uri + "?immutable=1";
    }

    /// A store of ours in a file that only opens for reading: its content, in memory.
    static std::unique_ptr<Store> openReadOnlyCopy(const std::string& name, const std::string& why, std::string& error) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(immutableUri(name).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Db file(raw);
        if (rc != SQLITE_OK) {
            error = why;
            return nullptr;
        }
        if (!exec(raw, "BEGIN") || !inspect(raw, error, false)) {
            if (error.empty()) error = why;
            return nullptr;
        }
        Db copy = copyToMemory(raw);
        exec(raw, "ROLLBACK");
        if (!copy) {
            error = why;
            return nullptr;
        }
        auto store = std::unique_ptr<Store>(new Store(name, std::move(copy)));
        if (!store->prepareAll(error)) return nullptr;
        store->inMemoryCopy_ = true;
        store->tellOnce("cannot be written (" + why + ")");
        return store;
    }

    void tellOnce(const std::string& problem) {
        const std::string line = "Preference store " + name_ + " " + problem +
                                 "; the game goes on with the values it holds, and this session's changes are kept in "
                                 "memory only \u2014 the file keeps what it had";
        Log::line(line);
        pendingNotice() = "Your settings and records cannot be saved: " + problem +
                          ". The game goes on; this session's changes will not be kept.";
    }

    // A failing disk would fail every frame; one line says enough.
    void reportOnce(const char* action, std::optional<std::string_view> key) {
        if (reported_) return;
        reported_ = true;
        std::string what = action;
        if (key) what += " key '" + std::string(*key) + "'";
        Log::line("Preference store " + name_ + ": " + what + " failed (" + sqlite3_errmsg(db_.get()) +
                  "); later failures are not reported");
    }

    std::string name_;
    Db db_;
    Stmt select_, has_, upsert_, delete_, deleteAll_;
    bool reported_ = false;
    int batchDepth_ = 0;
    std::vector<Mutation> journal_;
    /// Writes go to a copy in memory because the file stopped taking them.
    bool inMemoryCopy_ = false;
};

std::unique_ptr<Store>& current() {
    static std::unique_ptr<Store> store;
    return store;
}

std::unique_ptr<Store> openMemory() {
    std::string error;
    auto store = Store::open(":memory:", error);
    if (!store) throw std::runtime_error("In-memory preference store cannot be created: " + error);
    return store;
}

Store& store() {
    if (!current()) current() = openMemory();
    return *current();
}

/// Opens the store file, or says why it cannot be used.
std::unique_ptr<Store> openFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "its directory cannot be created: " + ec.message();
            return nullptr;
        }
    }
    // A link would put the store wherever it points, outside the data directory.
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        error = "it is a symbolic link, which is not followed";
        return nullptr;
    }
    auto status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        error = "a directory is in its place";
        return nullptr;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "it is not a regular file";
        return nullptr;
    }
    return Store::open(file.string(), error);
}
} // namespace

bool Prefs::open(const fs::path& file) {
    current().reset();
    pendingNotice().clear(); // it spoke of the store just closed
    // Absolute, so that no file name is ever read as ":memory:" or a URI.
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    std::string error;
    current() = openFile(path, error);
    if (current()) return true;
    Log::line("Preference store " + path.string() + " cannot be used (" + error +
              "); running on an empty in-memory store \u2014 the file is left untouched");
    pendingNotice() = "Your settings and records cannot be read (" + error +
                      "). The game starts afresh and changes will not be kept; the file is left as it is.";
    current() = openMemory();
    return false;
}

void Prefs::openInMemory() { current() = openMemory(); }

std::string Prefs::takeNotice() { return std::exchange(pendingNotice(), {}); }
void Prefs::close() { current().reset(); }

int Prefs::getInt(std::string_view key, int def) { return store().getInt(key).value_or(def); }
void Prefs::setInt(std::string_view key, int value) { store().setInt(key, value); }
float Prefs::getFloat(std::string_view key, float def) { return store().getFloat(key).value_or(def); }
void Prefs::setFloat(std::string_view key, float value) { store().setFloat(key, value); }
std::string Prefs::getString(std::string_view key, std::string_view def) {
    auto v = store().getString(key);
    return v ? std::move(*v) : std::string(def);
}
void Prefs::setString(std::string_view key, std::string_view value) { store().setString(key, value); }
bool Prefs::hasKey(std::string_view key) { return store().has(key); }
void Prefs::deleteKey(std::string_view key) { store().remove(key); }
void Prefs::deleteAll() { store().removeAll(); }

Prefs::Batch::Batch() : store_(&store()) { store().beginBatch(); }

Prefs::Batch::~Batch() {
    if (current().get() == store_) current()->endBatch();
}
