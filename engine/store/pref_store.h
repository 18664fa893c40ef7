// The key-value preference store: integers, floats and texts by key, on SQLite in WAL mode. Every set is
// committed (and synced) before it returns, so a value that was set survives a crash or a kill a moment later.
// Reads are answered from a copy of the table kept in memory (this process owns the file while the game runs),
// so reading a key costs no query.
// A file that cannot be opened or fails its integrity check is moved aside (never deleted) and a fresh store is
// started, with an error in the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefStore {
public:
    enum class Type : int { Int = 1, Float = 2, Text = 3 };

    PrefStore() = default;
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // ":memory:" opens a store that lives as long as the object. Answers false only when even a fresh file
    // cannot be made; the store then keeps values in memory so the game still runs.
    bool Open(const std::string& path);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Where a bad file was moved on Open, or "".
    const std::string& setAsidePath() const { return setAside_; }

    // A key holding another type reads as missing, so the default is answered.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    // The integer as stored, for readers that must tell a value past 32 bits from a real one.
    int64_t GetInt64(const std::string& key, int64_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    std::optional<Type> TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

private:
    bool OpenFile(const std::string& path);
    bool Prepare();
    void Finalize();
    bool Check();
    struct Value {
        Type type = Type::Int;
        int64_t i = 0;
        double f = 0;
        std::string s;
        bool operator==(const Value&) const = default;
    };
    bool Load();
    const Value* Find(const std::string& key, Type type) const;
    void Write(const std::string& key, Value value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    std::string path_;
    std::string setAside_;
    std::unordered_map<std::string, Value> values_;  // what the table holds
};

}  // namespace eng
