#include "engine/store/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/time/wall_clock.h"

namespace eng {

PrefStore::~PrefStore() { Close(); }

void PrefStore::Finalize() {
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    set_ = del_ = nullptr;
}

void PrefStore::Close() {
    Finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    values_.clear();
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
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK || !Check() || !Prepare() || !Load()) {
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

bool PrefStore::Load() {
    values_.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, ival, fval, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Value v;
        v.type = Type(sqlite3_column_int(st, 1));
        v.i = sqlite3_column_int64(st, 2);
        v.f = sqlite3_column_double(st, 3);
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 4)))
            v.s.assign(text, size_t(sqlite3_column_bytes(st, 4)));
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        values_[std::string(key, size_t(sqlite3_column_bytes(st, 0)))] = std::move(v);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool PrefStore::Prepare() {
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key,type,ival,fval,sval) VALUES(?1,?2,?3,?4,?5)",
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

const PrefStore::Value* PrefStore::Find(const std::string& key, Type type) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == type ? &it->second : nullptr;
}

int32_t PrefStore::GetInt(const std::string& key, int32_t fallback) const {
    const Value* v = Find(key, Type::Int);
    return v ? int32_t(v->i) : fallback;
}

int64_t PrefStore::GetInt64(const std::string& key, int64_t fallback) const {
    const Value* v = Find(key, Type::Int);
    return v ? v->i : fallback;
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
    const Value* v = Find(key, Type::Float);
    return v ? float(v->f) : fallback;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    const Value* v = Find(key, Type::Text);
    return v ? v->s : fallback;
}

std::optional<PrefStore::Type> PrefStore::TypeOf(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.type;
}

bool PrefStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PrefStore::Write(const std::string& key, Value value) {
    if (!set_) return;
    // Counters and flags are often set again to the value they hold (some every frame); that value is already
    // durable, so skip the synced commit.
    if (const auto it = values_.find(key); it != values_.end() && it->second == value) return;
    Reset r{set_};
    sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(set_, 2, int(value.type));
    if (value.type == Type::Int) sqlite3_bind_int64(set_, 3, value.i);
    if (value.type == Type::Float) sqlite3_bind_double(set_, 4, value.f);
    if (value.type == Type::Text) sqlite3_bind_text(set_, 5, value.s.data(), int(value.s.size()), SQLITE_STATIC);
    if (sqlite3_step(set_) != SQLITE_DONE) {
        Log::Error("存档写入失败: " + key + " (" + sqlite3_errmsg(db_) + ")");
        return;  // reads keep answering what the file holds
    }
    values_[key] = std::move(value);
}

void PrefStore::SetInt(const std::string& key, int32_t value) { Write(key, {Type::Int, value, 0, {}}); }
void PrefStore::SetFloat(const std::string& key, float value) { Write(key, {Type::Float, 0, value, {}}); }
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, {Type::Text, 0, 0, value});
}

void PrefStore::DeleteKey(const std::string& key) {
    if (!del_) return;
    Reset r{del_};
    sqlite3_bind_text(del_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(del_) == SQLITE_DONE) values_.erase(key);
    else Log::Error("存档写入失败: " + key + " (" + sqlite3_errmsg(db_) + ")");
}

void PrefStore::DeleteAll() {
    if (!db_) return;
    if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK) values_.clear();
    else Log::Error(std::string("存档清空失败 (") + sqlite3_errmsg(db_) + ")");
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    std::sort(out.begin(), out.end());  // byte order, as the table sorts its keys
    return out;
}

}  // namespace eng
