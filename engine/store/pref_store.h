// The key-value preference store: integers, floats and texts by key, on SQLite in WAL mode.
//
// What a write guarantees: every set is one committed transaction in the WAL before it returns, so a process
// that is killed a moment later loses nothing that returned (the OS holds it). The disk is synced by Tick()
// at most once a second while something changed, by Sync() (focus loss) and by Close() (quit), never inside a
// set: a power cut loses at most the last second. Reads come from a copy of the table kept in memory.
//
// What Open does with the file it finds:
//  - another process holds the save (a lock file beside it, "<save>.lock"): status Locked, nothing is read;
//  - damaged (not a database, fails its check) or a foreign SQLite file: moved aside untouched under a name
//    that never replaces an earlier one, and a fresh store starts;
//  - a WAL that is damaged, or that lost writes a previous run acknowledged (the lock file records how many):
//    the files are copied aside, what can be read is kept and the loss is reported;
//  - read-only (the file or its folder): the values are read and the game plays on in memory;
//  - an I/O or permission error: the file is left as it is and the game plays on in memory.
// Each of these is said once, in the log and in problem(); a failing write is said once too and retried from
// Tick() until the disk takes it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefStore {
  public:
    enum class Type : int { Int = 1, Float = 2, Text = 3 };
    enum class Status {
        Memory,       // ":memory:" was asked for, or no file could be made
        File,         // writes reach the file
        ReadOnly,     // the file was read; writes stay in memory
        Unavailable,  // the file could not be read (left untouched); writes stay in memory
        Locked,       // another process holds this save; nothing was read
    };

    PrefStore() = default;
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // ":memory:" opens a store that lives as long as the object. Answers true when the store is what was
    // asked for: writes reach the file (or memory, for ":memory:").
    bool Open(const std::string& path);
    // Syncs and closes; the lock is released.
    void Close();
    Status status() const { return status_; }
    const std::string& path() const { return path_; }
    // Where a bad file (or a copy of a damaged WAL with its database) was put on Open, or "".
    const std::string& setAsidePath() const { return setAside_; }
    // The one message Open had to say about the file, or "".
    const std::string& problem() const { return problem_; }
    // Open found that writes a previous run acknowledged are missing (the WAL was damaged, cut or deleted).
    bool lostWrites() const { return lostWrites_; }
    // The disk refused a write; the changes wait in memory and are retried every second.
    bool writesFailing() const { return failing_; }
    // Writes committed to this file, ever (the count the lock file keeps).
    int64_t writeCount() const { return seq_; }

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

    // Called once a frame with a real-time clock's seconds (Platform passes a steady clock): syncs when a
    // second has passed since the last sync and something was written, and retries writes the disk refused.
    void Tick(double now);
    // Makes everything written so far survive a power cut (checkpoints the WAL into the database).
    void Sync();
    // Keeps a copy of the store as it is now in backupPath(), replacing an earlier copy unless that one holds
    // more keys. True when the copy is made or nothing on disk needs one (an empty store, one in memory).
    bool BackUp();
    std::string backupPath() const { return path_ + ".backup"; }

  private:
    struct Value {
        Type type = Type::Int;
        int64_t i = 0;
        double f = 0;
        std::string s;
        bool operator==(const Value&) const = default;
    };
    enum class Verdict { Ours, Damaged, Foreign, IoError };
    struct Inspection {
        Verdict verdict = Verdict::Ours;
        std::string detail;
        int64_t seq = 0;
    };

    bool OpenWritable(bool existed);
    void OpenReadOnly(const std::string& why);
    Inspection Inspect(sqlite3* db, std::unordered_map<std::string, Value>& into) const;
    bool SetUp(bool existed, int64_t dbSeq);
    void CheckWal(int64_t dbSeq);
    bool MoveAside(const std::string& kind);
    std::string CopyAside();
    void Say(bool error, const std::string& message);
    void TakeLock();
    void ReleaseLock();
    void StoreSeq();
    bool Commit(const std::string& key, const Value* value);
    void WriteFailed(const std::string& what);
    bool Flush();
    bool Retry();
    const Value* Find(const std::string& key, Type type) const;
    void Write(const std::string& key, Value value);
    void Finalize();
    void CloseDb();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* seqSet_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    Status status_ = Status::Memory;
    std::string path_;
    std::string setAside_;
    std::string problem_;
    bool lostWrites_ = false;
    int lockFd_ = -1;
    bool lockWritable_ = false;
    int64_t seq_ = 0;           // writes committed to this file, ever
    bool dirty_ = false;        // committed since the last sync
    int walFrames_ = 0;         // pages the WAL holds
    double lastSync_ = -1;      // Tick time of the last sync
    bool failing_ = false;      // the disk refused a write; changes wait in `pending_`
    bool wipePending_ = false;  // a DeleteAll the disk has not taken yet
    std::unordered_set<std::string> pending_;
    std::unordered_map<std::string, Value> values_;  // what the store holds
};

}  // namespace eng
