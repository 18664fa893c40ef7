#include "engine/store/pref_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"
#include "engine/time/wall_clock.h"

namespace eng {

PrefStore::~PrefStore() { Close(); }

void PrefStore::Finalize() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    get_ = set_ = del_ = nullptr;
}

void PrefStore::Close() {
    Finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefStore::OpenFile(const std::string& path) {
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
        " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK || !Check() || !Prepare()) {
        Close();
        return false;
    }
    return true;
}

bool PrefStore::Check() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    return ok;
}

bool PrefStore::Prepare() {
    return sqlite3_prepare_v2(db_, "SELECT type, ival, fval, sval FROM prefs WHERE key=?1", -1, &get_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key,type,ival,fval,sval) VALUES(?1,?2,?3,?4,?5)",
                              -1, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &del_, nullptr) == SQLITE_OK;
}

bool PrefStore::Open(const std::string& path) {
    path_ = path;
    setAside_.clear();
    if (OpenFile(path)) return true;
    if (path == ":memory:") return false;

    // Keep the bad file (and its journal) for inspection; never wipe it.
    const std::string stamp = WallClock::SystemNow().ToIsoString();
    std::string aside = path + ".corrupt-" + stamp;
    for (char& c : aside)
        if (c == ':') c = '-';
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        if (std::filesystem::exists(path + suffix, ignore)) std::filesystem::rename(path + suffix, aside + suffix, ignore);
    }
    if (ec) {
        Log::Error("存档无法打开,也无法移开: " + path + " (" + ec.message() + ")");
    } else {
        setAside_ = aside;
        Log::Error("存档损坏或无法打开,已移至 " + aside + ",使用新的存档");
    }
    if (!ec && OpenFile(path)) return true;
    Log::Error("无法创建存档文件 " + path + ",进度只保存在内存中");
    OpenFile(":memory:");
    return false;
}

namespace {
struct Reset {
    sqlite3_stmt* st;
    ~Reset() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};
}  // namespace

int32_t PrefStore::GetInt(const std::string& key, int32_t fallback) const {
    if (!get_) return fallback;
    Reset r{get_};
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_int(get_, 0) != int(Type::Int)) return fallback;
    return int32_t(sqlite3_column_int64(get_, 1));
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
    if (!get_) return fallback;
    Reset r{get_};
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_int(get_, 0) != int(Type::Float)) return fallback;
    return float(sqlite3_column_double(get_, 2));
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    if (!get_) return fallback;
    Reset r{get_};
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_int(get_, 0) != int(Type::Text)) return fallback;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 3));
    return text ? std::string(text, size_t(sqlite3_column_bytes(get_, 3))) : std::string();
}

std::optional<PrefStore::Type> PrefStore::TypeOf(const std::string& key) const {
    if (!get_) return std::nullopt;
    Reset r{get_};
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(get_) != SQLITE_ROW) return std::nullopt;
    return Type(sqlite3_column_int(get_, 0));
}

bool PrefStore::HasKey(const std::string& key) const { return TypeOf(key).has_value(); }

bool PrefStore::Holds(const std::string& key, Type type, int64_t i, double f, const std::string* s) const {
    if (!get_) return false;
    Reset r{get_};
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_int(get_, 0) != int(type)) return false;
    switch (type) {
        case Type::Int: return sqlite3_column_int64(get_, 1) == i;
        case Type::Float: return sqlite3_column_type(get_, 2) == SQLITE_FLOAT && sqlite3_column_double(get_, 2) == f;
        case Type::Text: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 3));
            return text && s && std::string_view(text, size_t(sqlite3_column_bytes(get_, 3))) == *s;
        }
    }
    return false;
}

void PrefStore::Write(const std::string& key, Type type, int64_t i, double f, const std::string* s) {
    if (!set_) return;
    // Counters and flags are often set again to the value they hold (some every frame); the value is already
    // durable, so skip the synced commit.
    if (Holds(key, type, i, f, s)) return;
    Reset r{set_};
    sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(set_, 2, int(type));
    if (type == Type::Int) sqlite3_bind_int64(set_, 3, i);
    if (type == Type::Float) sqlite3_bind_double(set_, 4, f);
    if (s) sqlite3_bind_text(set_, 5, s->data(), int(s->size()), SQLITE_STATIC);
    if (sqlite3_step(set_) != SQLITE_DONE) Log::Error("存档写入失败: " + key + " (" + sqlite3_errmsg(db_) + ")");
}

void PrefStore::SetInt(const std::string& key, int32_t value) { Write(key, Type::Int, value, 0, nullptr); }
void PrefStore::SetFloat(const std::string& key, float value) { Write(key, Type::Float, 0, value, nullptr); }
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, Type::Text, 0, 0, &value);
}

void PrefStore::DeleteKey(const std::string& key) {
    if (!del_) return;
    Reset r{del_};
    sqlite3_bind_text(del_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_step(del_);
}

void PrefStore::DeleteAll() {
    if (db_) sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> out;
    if (!db_) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY key", -1, &st, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

}  // namespace eng
