/*
 * Keeps typed key/value preferences in memory and writes changes through to a SQLite database in
 * WAL mode. Open locks the path, probes the raw bytes, then creates, adopts, sets aside or copies
 * the file; status_ holds the outcome, and setters reach the disk only in Status::File. Getters
 * answer from values_ alone. A failed write leaves its key in pending_ with failing_ set, and
 * Tick, Sync or Close later replays those keys in one transaction. A write counter kept both in
 * the database and in the lock file lets the next open notice committed writes that have
 * disappeared.
 */
#include "engine/store/pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/time/wall_clock.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// SQLite's companions of a database file; they travel with it when it is set aside.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
// In the unit of Tick's now; it spaces both the disk syncs and the retries after a failed write.
constexpr double kSyncInterval = 1.0;
// WAL frames (pages) after which a tick checkpoints rather than only syncing the WAL: about 4 MB.
constexpr int kCheckpointFrames = 1000;
// The lock file holds the count of committed writes as 20 digits and a newline.
constexpr int kSeqBytes = 21;

// A row fills only the value column that its type selects; the others stay NULL. meta has one row,
// id 1, with the write counter, and OR IGNORE keeps the counter of an existing save, so the script
// can run on each open.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta(id INTEGER PRIMARY KEY, seq INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO meta(id, seq) VALUES(1, 0);";

// The low byte of an extended SQLite code is its primary code: SQLITE_CORRUPT_VTAB, 267, is 11 +
// 256 and so counts as SQLITE_CORRUPT, 11. Callers treat other codes as I/O trouble and leave the
// file where it is.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Uses lstat so that a dangling symbolic link also counts as a taken name.
bool Exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string Errno(int e) {
    return std::strerror(e);
}

// A bare file name has no parent path; "." then names the working directory, so access and open
// get a usable folder.
std::string FolderOf(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// write may take fewer bytes than asked, so the loop moves on by what was taken. A result of 0
// counts as failure, which keeps the loop from spinning; errno may then be unset, hence the EIO
// fallback in CopyNoReplace.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Best effort: failures are not reported. Called on a folder, it makes renames inside it durable,
// because names belong to the folder's data and not to the file's.
void SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames without ever replacing what is already at `to`; answers 0 or an errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two codes mean that the flag is unsupported; any other error is the final answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link also refuses an existing name.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno == EEXIST) return EEXIST;
    // link failed for a reason other than the name, as on a file system without hard links. rename
    // would replace an existing file, so the name is looked up first.
    if (Exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Copies to a new file (never over an existing one) and syncs it; answers 0 or an errno.
int CopyNoReplace(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        // close may overwrite errno, so it is saved first.
        const int e = errno;
        ::close(in);
        return e;
    }
    int err = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        if (!WriteAll(out, buffer, size_t(n))) {
            err = errno ? errno : EIO;
            break;
        }
    }
    // Delayed write errors can surface only at fsync, so the copy counts as made only after it
    // succeeds.
    if (!err && ::fsync(out) != 0) err = errno;
    ::close(in);
    ::close(out);
    return err;
}

// What the bytes on disk say before SQLite touches them.
struct Probe {
    // Missing and Empty lead to a fresh database, Sqlite to a full inspection and Damaged to
    // setting the file aside; IoError leaves the file untouched.
    enum Kind { Missing, Empty, Sqlite, Damaged, IoError } kind;
    std::string detail;
    bool rollbackMode = false;
};

// Uses plain system calls because merely reading through SQLite could already replay or remove a
// WAL or journal.
Probe ProbeFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {Probe::Missing, ""};
        return {Probe::IoError, Errno(errno)};
    }
    if (!S_ISREG(st.st_mode)) return {Probe::IoError, "not a regular file"};
    struct stat wal;
    const bool walHoldsData = ::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
    // SQLite drops the WAL of an empty database; keep such a pair aside instead.
    if (st.st_size == 0)
        return walHoldsData ? Probe{Probe::Damaged, "empty database beside a WAL"} : Probe{Probe::Empty, ""};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {Probe::IoError, Errno(errno)};
    unsigned char header[100];
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    const int e = errno;
    ::close(fd);
    if (n < 0) return {Probe::IoError, Errno(e)};
    // The database header is 100 bytes long. Its first 16 are this 15-character text and a zero
    // byte, so the comparison takes in the literal's terminator.
    if (n < 100 || std::memcmp(header, "SQLite format 3", 16) != 0) return {Probe::Damaged, "not a database"};
    // Bytes 18 and 19 are the format's write and read versions: 2 stands for WAL, 1 for a rollback
    // journal. The latter sets rollbackMode, which makes Open look for a journal beside the file.
    if (header[18] == 2 && header[19] == 2) return {Probe::Sqlite, ""};
    if (header[18] == 1 && header[19] == 1) return {Probe::Sqlite, "", true};
    return {Probe::Damaged, "bad database header"};
}

// errno of what keeps the store from writing at `path` (its folder, the file, its WAL), or 0.
int WriteBlocker(const std::string& path) {
    // The folder must be writable and searchable because SQLite creates and deletes files beside
    // the database and MoveAside renames within it.
    if (::access(FolderOf(path).c_str(), W_OK | X_OK) != 0) return errno;
    // A missing database or WAL is no obstacle: the folder check has already settled whether it
    // can be created.
    for (const std::string& f : {path, path + "-wal"})
        if (::access(f.c_str(), W_OK) != 0 && errno != ENOENT) return errno;
    return 0;
}

// Accepts only the form StoreSeq writes: 42 is eighteen zeros, "42" and a newline. A short file,
// such as a lock file just created, or a stray character gives nullopt, which callers take as "no
// count known" and not as zero.
std::optional<int64_t> ReadSeq(int fd) {
    char buffer[kSeqBytes + 1] = {};
    if (::pread(fd, buffer, kSeqBytes, 0) != kSeqBytes || buffer[kSeqBytes - 1] != '\n') return std::nullopt;
    char* end = nullptr;
    const long long v = std::strtoll(buffer, &end, 10);
    // Parsing must stop exactly at the newline, index 20; an earlier stop means a character that
    // is not a digit.
    if (end != buffer + kSeqBytes - 1 || v < 0) return std::nullopt;
    return v;
}

// True means a WAL that is present but unusable: shorter than its 32-byte header, or without a
// known magic number. A missing, unopenable or empty WAL is not counted as damage.
bool WalHeaderBad(const std::string& wal) {
    const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char magic[32];
    const ssize_t n = ::pread(fd, magic, sizeof magic, 0);
    ::close(fd);
    if (n == 0) return false;
    if (n < 32) return true;
    // The magic number is stored big-endian, so it is put together byte by byte. The two accepted
    // values differ only in the lowest bit, which tells the byte order of the WAL's checksums.
    const uint32_t m =
        uint32_t(magic[0]) << 24 | uint32_t(magic[1]) << 16 | uint32_t(magic[2]) << 8 | magic[3];
    return m != 0x377f0682u && m != 0x377f0683u;
}

// The stamp becomes part of file names, so 12:30:05 turns into 12-30-05.
std::string Stamp() {
    std::string stamp = WallClock::SystemNow().ToIsoString();
    for (char& c : stamp)
        if (c == ':') c = '-';
    return stamp;
}

// The text is fetched before the byte count because fetching it may convert the value and change
// its length. NULL becomes an empty string, and zero bytes inside the text survive.
std::string Text(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(st, column))) : std::string();
}

// Scope guard for the reused statements. Clearing matters because a write binds just one value
// column: an Int stored after a Text would otherwise carry the old text in sval. It also drops the
// SQLITE_STATIC pointers into strings that may soon be gone.
struct Reset {
    sqlite3_stmt* st;
    ~Reset() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

}  // namespace

PrefStore::~PrefStore() {
    Close();
}

// Finalizing a null statement does nothing, so this also fits a SetUp that prepared only some of
// them.
void PrefStore::Finalize() {
    for (sqlite3_stmt** st : {&set_, &del_, &seqSet_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

// Statements go first, since sqlite3_close refuses with SQLITE_BUSY while one is left.
void PrefStore::CloseDb() {
    Finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns the object to its memory-only state and is also the first step of Open. A failing store
// gets one last Retry. The database closes before the lock is released, so no other holder of the
// lock meets a WAL still being folded in.
void PrefStore::Close() {
    if (status_ == Status::File && db_) {
        if (failing_ && !Retry())
            Log::Error("存档关闭时仍有 " + std::to_string(pending_.size()) + " 项改动未能写入 " + path_);
        dirty_ = false;
    }
    CloseDb();  // checkpoints the WAL into the database (synced) and removes it
    ReleaseLock();
    values_.clear();
    pending_.clear();
    failing_ = wipePending_ = dirty_ = false;
    lastSync_ = -1;
    walFrames_ = 0;
    status_ = Status::Memory;
}

void PrefStore::Say(bool error, const std::string& message) {
    problem_ = message;
    if (error)
        Log::Error(message);
    else
        Log::Warning(message);
}

// ---- the lock file ----

void PrefStore::TakeLock() {
    // The lock has a file of its own because flock follows the opened file and not its name: the
    // database may be renamed by MoveAside while the path stays locked.
    const std::string lock = path_ + ".lock";
    lockWritable_ = true;
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only descriptor still serves flock and reading the count; lockWritable_ then keeps
    // StoreSeq from writing.
    if (fd < 0) {
        lockWritable_ = false;
        fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    }
    // No lock file in a folder nobody can write: then nobody can write the save either.
    if (fd < 0) return;
    // LOCK_NB answers at once instead of waiting for the other holder. Only EWOULDBLOCK means
    // another holder; after a different error lockFd_ stays -1, and opening goes on with no count
    // to compare.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) status_ = Status::Locked;
        return;
    }
    lockFd_ = fd;
}

void PrefStore::ReleaseLock() {
    // Closing the descriptor gives up the lock. The file stays, as it carries the write count to
    // the next open.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

void PrefStore::StoreSeq() {
    if (lockFd_ < 0 || !lockWritable_) return;
    char buffer[kSeqBytes + 1];
    // The fixed width makes a new count cover the old one completely, with no digits left over.
    std::snprintf(buffer, sizeof buffer, "%020lld\n", static_cast<long long>(seq_));
    // Not synced: it only has to be as durable as the WAL it counts.
    if (::pwrite(lockFd_, buffer, kSeqBytes, 0) != kSeqBytes) lockWritable_ = false;
}

// ---- opening ----

bool PrefStore::Open(const std::string& path) {
    // A false result is not fatal: getters and setters go on working from values_, while status_
    // and problem_ tell why nothing is saved. ":memory:" succeeds without touching a file and
    // stays in Status::Memory.
    Close();
    path_ = path;
    setAside_.clear();
    problem_.clear();
    lostWrites_ = false;
    seq_ = 0;
    if (path == ":memory:") return true;

    TakeLock();
    if (status_ == Status::Locked) {
        problem_ = "the save " + path + " is already open in another running game";
        return false;
    }
    // Both checks run before SQLite sees the path, because an open for writing may already change
    // the file or its side files.
    const int blocker = WriteBlocker(path);
    const Probe probe = ProbeFile(path);
    switch (probe.kind) {
        case Probe::IoError:
            status_ = Status::Unavailable;
            Say(true,
                "存档无法读取 (" + path + ": " + probe.detail + "),文件保持原样;本次进度只保存在内存中");
            return false;
        case Probe::Missing:
        case Probe::Empty:
            if (blocker) {
                Say(true, "无法创建存档 " + path + " (" + Errno(blocker) + "),本次进度只保存在内存中");
                return false;
            }
            return OpenWritable(false);
        case Probe::Damaged:
            if (blocker) {
                status_ = Status::Unavailable;
                Say(true, "存档损坏 (" + path + ": " + probe.detail + "),但无法移开 (" + Errno(blocker) +
                              "),文件保持原样;本次进度只保存在内存中");
                return false;
            }
            // On failure MoveAside has already set status_ and problem_.
            if (!MoveAside("corrupt")) return false;
            Say(true, "存档损坏 (" + probe.detail + "),已原样移至 " + setAside_ + ",使用新的存档");
            return OpenWritable(false);
        case Probe::Sqlite:
            break;
    }
    // A rollback journal beside a database is not something this store leaves; reading would replay it.
    if (probe.rollbackMode && Exists(path + "-journal")) {
        if (blocker || !MoveAside("foreign")) {
            status_ = Status::Unavailable;
            // An empty problem_ means the blocker stopped this branch before MoveAside, which
            // reports its own failures.
            if (problem_.empty())
                Say(true, "存档不是本游戏的文件 (" + path + "),文件保持原样;本次进度只保存在内存中");
            return false;
        }
        Say(true, "存档不是本游戏的文件 (带有回滚日志),已原样移至 " + setAside_ + ",使用新的存档");
        return OpenWritable(false);
    }
    if (blocker) {
        OpenReadOnly(Errno(blocker));
        return false;
    }
    return OpenWritable(true);
}

// Decides whether an opened database belongs to this store and loads its rows. It goes from cheap
// to costly: schema names, the columns of prefs, quick_check, then the data. A new file has an
// empty schema, so it skips both table reads. On a verdict other than Ours the callers clear
// values_.
PrefStore::Inspection PrefStore::Inspect(sqlite3* db, std::unordered_map<std::string, Value>& into) const {
    Inspection in;
    auto fail = [&](int rc) {
        in.verdict = IsDamage(rc) ? Verdict::Damaged : Verdict::IoError;
        in.detail = sqlite3_errmsg(db);
        return in;
    };
    // Exclusive: this process owns the file while it runs; the WAL index then lives in memory (no -shm).
    int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    bool hasPrefs = false, hasMeta = false;
    sqlite3_stmt* st = nullptr;
    // SQLite opens lazily: this is the first statement to read the file, so a damaged header or
    // schema and the recovery of a WAL surface here and not in sqlite3_open_v2.
    if ((rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &st, nullptr)) != SQLITE_OK)
        return fail(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const std::string type = Text(st, 0), name = Text(st, 1);
        if (type == "table" && name == "prefs")
            hasPrefs = true;
        else if (type == "table" && name == "meta")
            hasMeta = true;
        else if (in.verdict == Verdict::Ours) {
            // Only the first unexpected object is named, but the loop runs on so that a read error
            // is still noticed. A WITHOUT ROWID table has no automatic index in sqlite_master, so
            // the store's own schema shows just its two tables.
            in.verdict = Verdict::Foreign;
            in.detail = "it holds " + type + " " + name;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc);
    if (in.verdict == Verdict::Foreign) return in;
    if (hasPrefs) {
        std::string columns;
        sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM pragma_table_info('prefs')", -1, &st, nullptr);
        if ((rc = sqlite3_step(st)) == SQLITE_ROW && sqlite3_column_text(st, 0))
            columns = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) return fail(rc);
        // Names and order must match exactly. Changing the columns in kSchema needs the same
        // change here, or existing saves would be set aside as foreign.
        if (columns != "key,type,ival,fval,sval")
            return {Verdict::Foreign, "its prefs table is not this store's"};
    }

    // quick_check returns a single "ok" or a list of problems, of which the first is kept. It
    // leaves out the comparison of indexes with their tables that integrity_check makes, so it
    // costs less at each open.
    if ((rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr)) != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(st);
    const std::string check = rc == SQLITE_ROW ? Text(st, 0) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    if (check != "ok") return {Verdict::Damaged, check.substr(0, 200)};

    into.clear();
    if (hasPrefs) {
        if ((rc = sqlite3_prepare_v2(db, "SELECT key, type, ival, fval, sval FROM prefs", -1, &st,
                                     nullptr)) != SQLITE_OK)
            return fail(rc);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Value v;
            // The value columns are read whatever the type is: NULL comes back as 0, 0.0 or a null
            // pointer.
            v.type = Type(sqlite3_column_int(st, 1));
            v.i = sqlite3_column_int64(st, 2);
            v.f = sqlite3_column_double(st, 3);
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 4)))
                v.s.assign(text, size_t(sqlite3_column_bytes(st, 4)));
            into[Text(st, 0)] = std::move(v);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (hasMeta) {
        if ((rc = sqlite3_prepare_v2(db, "SELECT seq FROM meta WHERE id=1", -1, &st, nullptr)) != SQLITE_OK)
            return fail(rc);
        if ((rc = sqlite3_step(st)) == SQLITE_ROW) in.seq = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    }
    return in;
}

// Makes at most two rounds: the first may find a damaged or foreign file and move it aside, the
// second then creates a new database under the same name.
bool PrefStore::OpenWritable(bool existed) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        // NOMUTEX leaves out the connection's own lock, so two threads must not use the store at
        // the same time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(path_.c_str(), &db, flags, nullptr);
        Inspection in;
        if (rc == SQLITE_OK) {
            // Until the file is known to be ours, closing must leave it exactly as it was found.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(db, 200);
            in = Inspect(db, values_);
        } else {
            in = {IsDamage(rc) ? Verdict::Damaged : Verdict::IoError, sqlite3_errstr(rc)};
        }
        if (in.verdict == Verdict::Ours) {
            db_ = db;
            // SQLite may open a file read-only although READWRITE was asked. The connection is
            // closed before OpenReadOnly copies the file.
            if (sqlite3_db_readonly(db_, "main") == 1) {
                CloseDb();
                OpenReadOnly("read-only");
                return false;
            }
            // In the second round the file is new, so the lock file's count, which belongs to the
            // old one, must not be held against it.
            return SetUp(existed && attempt == 0, in.seq);
        }
        // The connection has to be gone before MoveAside renames the file. This also covers a
        // failed open, which can still leave a handle to release.
        sqlite3_close(db);
        values_.clear();
        // An I/O error says nothing about the contents, so the file is not moved.
        if (in.verdict == Verdict::IoError) {
            status_ = Status::Unavailable;
            Say(true, "存档无法打开 (" + path_ + ": " + in.detail + "),文件保持原样;本次进度只保存在内存中");
            return false;
        }
        if (attempt > 0 || !MoveAside(in.verdict == Verdict::Foreign ? "foreign" : "corrupt")) break;
        if (in.verdict == Verdict::Foreign)
            Say(true, "存档不是本游戏的文件 (" + in.detail + "),已原样移至 " + setAside_ + ",使用新的存档");
        else
            Say(true, "存档损坏 (" + in.detail + "),已原样移至 " + setAside_ + ",使用新的存档");
    }
    // MoveAside sets Unavailable itself, so Memory here means that the second round was refused as
    // well.
    if (status_ == Status::Memory) {
        Say(true, "无法创建存档 " + path_ + ",本次进度只保存在内存中");
        status_ = Status::Unavailable;
    }
    return false;
}

bool PrefStore::SetUp(bool existed, int64_t dbSeq) {
    // A save deleted or set aside on purpose has lost nothing.
    if (existed) CheckWal(dbSeq);
    auto prepare = [this](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v2(db_, sql, -1, st, nullptr) == SQLITE_OK;
    };
    // NORMAL: a commit reaches the OS before it returns (safe from a kill); the disk is synced at
    // checkpoints, which Tick, Sync and Close run. No automatic checkpoint inside a write.
    const bool ok =
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
        prepare("INSERT OR REPLACE INTO prefs(key,type,ival,fval,sval) VALUES(?1,?2,?3,?4,?5)", &set_) &&
        prepare("DELETE FROM prefs WHERE key=?1", &del_) &&
        prepare("UPDATE meta SET seq=?1 WHERE id=1", &seqSet_) && prepare("BEGIN", &begin_) &&
        prepare("COMMIT", &commit_) && prepare("ROLLBACK", &rollback_);
    // The message is copied before CloseDb frees the connection that owns it. values_ keeps what
    // Inspect loaded.
    if (!ok) {
        const std::string why = sqlite3_errmsg(db_);
        CloseDb();  // no checkpoint on close yet: the file stays as it was
        status_ = Status::Unavailable;
        Say(true, "存档无法写入 (" + path_ + ": " + why + "),文件保持原样;已读取的进度本次只保存在内存中");
        return false;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<PrefStore*>(self)->walFrames_ = frames;
            return SQLITE_OK;
        },
        this);
    // Counting restarts from what the database really holds, so a loss is reported once. CheckWal
    // must have read the lock file before StoreSeq overwrites it.
    seq_ = dbSeq;
    StoreSeq();
    status_ = Status::File;
    lastSync_ = -1;
    dirty_ = true;
    Sync();  // folds what the WAL held into the database and readies the WAL for the first set
    return true;
}

// The lock file is written after a commit, so a higher count there means that commits are gone:
// 120 against 117 in the database is 3 lost writes. A database that is ahead is normal, as Sync
// advances its counter alone.
void PrefStore::CheckWal(int64_t dbSeq) {
    const std::optional<int64_t> acked = lockFd_ >= 0 ? ReadSeq(lockFd_) : std::nullopt;
    const std::string wal = path_ + "-wal";
    const bool badHeader = WalHeaderBad(wal);
    const bool lost = acked && *acked > dbSeq;
    if (!lost && !badHeader) return;
    lostWrites_ = lost;
    struct stat st;
    // The copy is taken now because the rest of SetUp writes to the database and restarts the WAL.
    const std::string copy = ::stat(wal.c_str(), &st) == 0 && st.st_size > 0 ? CopyAside() : "";
    std::string message = lost ? "存档的 WAL 日志损坏、被截断或已删除: 上次运行已确认的最后 " +
                                     std::to_string(*acked - dbSeq) + " 次写入丢失,游戏从留下的进度继续"
                               : "存档的 WAL 日志损坏,游戏从留下的进度继续";
    if (!copy.empty()) message += ";原文件已复制到 " + copy;
    Say(true, message);
}

// Renames the database and its side files to one common base, so the set still fits together. The
// plain stamp is tried first, then the suffixes -2 to -999; a base is skipped if any of its names
// is taken. Success means that path_ is free for a new database.
bool PrefStore::MoveAside(const std::string& kind) {
    const std::string stamp = Stamp();
    for (int n = 1; n < 1000; ++n) {
        const std::string base = path_ + "." + kind + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        bool taken = Exists(base);
        for (const char* side : kSideFiles) taken = taken || Exists(base + side);
        if (taken) continue;
        const int e = RenameNoReplace(path_, base);
        // The name was taken after the check above, so the next number is tried.
        if (e == EEXIST) continue;
        if (e != 0) {
            status_ = Status::Unavailable;
            Say(true, "存档无法使用,也无法移开 (" + path_ + ": " + Errno(e) +
                          "),文件保持原样;本次进度只保存在内存中");
            return false;
        }
        setAside_ = base;
        for (const char* side : kSideFiles) {
            if (!Exists(path_ + side)) continue;
            // A stale WAL left beside a fresh database would be replayed into it.
            if (const int se = RenameNoReplace(path_ + side, base + side); se != 0) {
                status_ = Status::Unavailable;
                Say(true, "存档已移至 " + base + ",但 " + path_ + side + " 无法移开 (" + Errno(se) +
                              "),本次进度只保存在内存中");
                return false;
            }
        }
        // Makes the renames durable before a new database is created under the old name.
        SyncPath(FolderOf(path_), O_RDONLY | O_DIRECTORY);
        return true;
    }
    status_ = Status::Unavailable;
    Say(true, "存档无法使用,也找不到移开它的名字 (" + path_ + "),本次进度只保存在内存中");
    return false;
}

// Unlike MoveAside, this leaves the originals in place, as the store goes on with them, and a
// failure is only logged. The -shm file is left out because SQLite can rebuild that index from the
// WAL.
std::string PrefStore::CopyAside() {
    const std::string stamp = Stamp();
    for (int n = 1; n < 1000; ++n) {
        const std::string base = path_ + ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        if (Exists(base) || Exists(base + "-wal")) continue;
        if (const int e = CopyNoReplace(path_, base); e != 0) {
            if (e == EEXIST) continue;
            Log::Error("无法复制存档 " + path_ + " (" + Errno(e) + ")");
            return "";
        }
        if (const int e = CopyNoReplace(path_ + "-wal", base + "-wal"); e != 0)
            Log::Error("无法复制存档的 WAL 日志 (" + Errno(e) + ")");
        setAside_ = base;
        return base;
    }
    return "";
}

void PrefStore::OpenReadOnly(const std::string& why) {
    // SQLite cannot read a WAL database where it may not write its side files, so read a copy.
    std::string tmpl = (fs::temp_directory_path() / "prefstore-XXXXXX").string();
    Inspection in{Verdict::IoError, "no temporary folder"};
    // mkdtemp replaces the X's in tmpl itself. If it fails, the initial IoError verdict stands.
    if (::mkdtemp(tmpl.data())) {
        const std::string copy = tmpl + "/store.db";
        int e = CopyNoReplace(path_, copy);
        // The WAL must lie beside the copy under the matching name, or commits made since the last
        // checkpoint would be missing.
        if (e == 0 && Exists(path_ + "-wal")) e = CopyNoReplace(path_ + "-wal", copy + "-wal");
        sqlite3* db = nullptr;
        if (e != 0) {
            in.detail = Errno(e);
        } else if (const int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
                   rc != SQLITE_OK) {
            in = {IsDamage(rc) ? Verdict::Damaged : Verdict::IoError, sqlite3_errstr(rc)};
        } else {
            in = Inspect(db, values_);
        }
        // Closing a null handle does nothing, which covers a failed copy.
        sqlite3_close(db);
        std::error_code ec;
        fs::remove_all(tmpl, ec);
    }
    if (in.verdict != Verdict::Ours) {
        values_.clear();
        status_ = Status::Unavailable;
        const char* what = in.verdict == Verdict::Damaged   ? "已损坏"
                           : in.verdict == Verdict::Foreign ? "不是本游戏的文件"
                                                            : "无法读取";
        Say(true, "存档是只读的 (" + path_ + ": " + why + "),而且" + what + " (" + in.detail +
                      "),文件保持原样;本次进度只保存在内存中");
        return;
    }
    // db_ stays null in this state, so setters change only values_.
    status_ = Status::ReadOnly;
    const std::optional<int64_t> acked = lockFd_ >= 0 ? ReadSeq(lockFd_) : std::nullopt;
    std::string message = "存档是只读的 (" + path_ + ": " + why + "): 已读取进度,但本次游戏的进度不会保存";
    if (acked && *acked > in.seq) {
        lostWrites_ = true;
        message += ";另外上次运行已确认的最后 " + std::to_string(*acked - in.seq) + " 次写入不在存档中";
    }
    Say(false, message);
}

// ---- writing ----

bool PrefStore::Commit(const std::string& key, const Value* value) {
    auto step = [](sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    };
    // One transaction carries both the change and the new count, so the two cannot drift apart in
    // the file.
    bool ok = step(begin_);
    if (ok && value) {
        Reset r{set_};
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so key and value must stay
        // unchanged until the Reset guard clears the bindings.
        sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        // The enum's number goes into the file, so renumbering Type would make existing saves read
        // back wrongly.
        sqlite3_bind_int(set_, 2, int(value->type));
        if (value->type == Type::Int) sqlite3_bind_int64(set_, 3, value->i);
        if (value->type == Type::Float) sqlite3_bind_double(set_, 4, value->f);
        if (value->type == Type::Text)
            sqlite3_bind_text(set_, 5, value->s.data(), int(value->s.size()), SQLITE_STATIC);
        ok = sqlite3_step(set_) == SQLITE_DONE;
    } else if (ok) {
        Reset r{del_};
        sqlite3_bind_text(del_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        ok = sqlite3_step(del_) == SQLITE_DONE;
    }
    if (ok) {
        Reset r{seqSet_};
        sqlite3_bind_int64(seqSet_, 1, seq_ + 1);
        ok = sqlite3_step(seqSet_) == SQLITE_DONE;
    }
    if (ok) ok = step(commit_);
    if (!ok) {
        const std::string why = sqlite3_errmsg(db_);
        // Autocommit is off only while a transaction is open. Some errors roll back by themselves,
        // and a further ROLLBACK would then fail.
        if (!sqlite3_get_autocommit(db_)) step(rollback_);
        // Only the key is queued: Flush takes the value from values_, which Write updates after
        // this call.
        pending_.insert(key);
        WriteFailed(key + ": " + why);
        return false;
    }
    // The lock file follows the commit. A kill in between leaves it one behind, which is not read
    // as a loss; the opposite order could report one that did not happen.
    ++seq_;
    dirty_ = true;
    StoreSeq();
    return true;
}

void PrefStore::WriteFailed(const std::string& what) {
    // Logs once per outage, since failing_ stays set until Retry succeeds.
    if (failing_) return;
    failing_ = true;
    Log::Error("存档写入失败 (" + what + "): 改动先保存在内存中,每秒重试写入");
}

// Writes all that waits in one transaction. The wipe runs first because pending keys may have been
// set after DeleteAll. A key found in values_ is stored with its current value and a missing one
// is deleted, so repeated changes cost one row. On failure pending_ and wipePending_ remain for
// the next try.
bool PrefStore::Flush() {
    const bool began = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    bool ok = began && (!wipePending_ ||
                        sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto found = values_.find(*it);
        sqlite3_stmt* st = found != values_.end() ? set_ : del_;
        Reset r{st};
        sqlite3_bind_text(st, 1, it->data(), int(it->size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const Value& v = found->second;
            sqlite3_bind_int(st, 2, int(v.type));
            if (v.type == Type::Int) sqlite3_bind_int64(st, 3, v.i);
            if (v.type == Type::Float) sqlite3_bind_double(st, 4, v.f);
            if (v.type == Type::Text) sqlite3_bind_text(st, 5, v.s.data(), int(v.s.size()), SQLITE_STATIC);
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    if (ok) {
        Reset r{seqSet_};
        sqlite3_bind_int64(seqSet_, 1, seq_ + 1);
        ok = sqlite3_step(seqSet_) == SQLITE_DONE;
    }
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    ++seq_;
    StoreSeq();
    dirty_ = true;
    wipePending_ = false;
    pending_.clear();
    return true;
}

bool PrefStore::Retry() {
    // May be 0: a failed sync sets failing_ without queuing a key, and Flush then commits only the
    // counter.
    const size_t waiting = pending_.size();
    if (!Flush()) return false;
    failing_ = false;
    Log::Warning("存档恢复写入: " + std::to_string(waiting) + " 项改动已写入 " + path_);
    return true;
}

void PrefStore::Write(const std::string& key, Value value) {
    const auto it = values_.find(key);
    // Counters and flags are often set again to the value they hold (some every frame): nothing to write.
    if (it != values_.end() && it->second == value) return;
    if (status_ == Status::File) {
        // While writes fail, a set only queues its key, so the disk is tried at the pace of Tick
        // and not once per set.
        if (failing_)
            pending_.insert(key);
        else
            Commit(key, &value);  // on failure the value waits in pending_
    }
    // Commit does not touch values_, so the iterator is still valid. The move comes last because
    // Commit reads the value in place.
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(key, std::move(value));
}

void PrefStore::Tick(double now) {
    if (status_ != Status::File) return;
    // A clock that jumped back is not held up. With lastSync_ at 10.0, a now of 10.5 returns here,
    // while 11.0 and 3.0 go on.
    if (lastSync_ >= 0 && now >= lastSync_ && now - lastSync_ < kSyncInterval) return;
    lastSync_ = now;
    if (failing_ && !Retry()) return;
    if (!dirty_) return;
    // Syncing the WAL alone makes every commit so far durable with one disk flush; the heavier checkpoint
    // (two more, and the WAL starts over) waits until the WAL has grown.
    sqlite3_file* wal = nullptr;
    // JOURNAL_POINTER yields SQLite's own handle of the WAL; pMethods is null while that file is
    // not open, and the full Sync below then takes over.
    if (walFrames_ < kCheckpointFrames &&
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) == SQLITE_OK && wal &&
        wal->pMethods) {
        // On failure dirty_ stays set, so a later Tick retries and syncs again.
        if (wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL) == SQLITE_OK)
            dirty_ = false;
        else
            WriteFailed("sync");
        return;
    }
    Sync();
}

void PrefStore::Sync() {
    if (status_ != Status::File) return;
    if (failing_ && !Retry()) return;
    if (!dirty_) return;
    int log = 0, done = 0;
    // PASSIVE does not wait for readers. log receives the frames in the WAL and done those already
    // copied back; when they are equal, the next commit starts the WAL from its beginning.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done);
    if (rc != SQLITE_OK) {
        WriteFailed(std::string("sync: ") + sqlite3_errmsg(db_));
        return;
    }
    dirty_ = false;
    // The first commit into an emptied WAL rewrites its header and syncs it: do that here, not in the next
    // set. It moves only the write counter (an unchanged row would write nothing); the lock file keeps the
    // old count, so a power cut that takes this commit is no reported loss.
    if (log > 0 && log == done) {
        // With both counts at 50, the database moves to 51 while the lock file still says 50; the
        // next Commit writes 52 to both.
        Reset r{seqSet_};
        sqlite3_bind_int64(seqSet_, 1, seq_ + 1);
        if (sqlite3_step(seqSet_) == SQLITE_DONE) ++seq_;
    }
}

void PrefStore::SetInt(const std::string& key, int32_t value) {
    Write(key, {Type::Int, value, 0, {}});
}
void PrefStore::SetFloat(const std::string& key, float value) {
    Write(key, {Type::Float, 0, value, {}});
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, {Type::Text, 0, 0, value});
}

void PrefStore::DeleteKey(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    if (status_ == Status::File) {
        // A queued key that is absent from values_ is what Flush treats as a deletion.
        if (failing_)
            pending_.insert(key);
        else
            Commit(key, nullptr);
    }
    values_.erase(key);
}

void PrefStore::DeleteAll() {
    // With no values there is nothing to wipe, and deletions already waiting in pending_ stay
    // there for Retry.
    if (status_ == Status::File && !values_.empty()) {
        // The wipe covers the keys queued so far; keys set afterwards are queued anew and written
        // after it.
        pending_.clear();
        wipePending_ = true;
        if (!failing_ && !Flush()) WriteFailed(std::string("delete all: ") + sqlite3_errmsg(db_));
    }
    values_.clear();
}

// A key held under another type counts as absent: after SetInt("a", 1), GetFloat("a", 0.5f)
// answers 0.5.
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

bool PrefStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    std::sort(out.begin(), out.end());  // byte order, as the table sorts its keys
    return out;
}

// ---- the backup before a wipe ----

bool PrefStore::BackUp() {
    // True also covers having nothing to back up, so a caller can go ahead with the wipe.
    if (status_ != Status::File || values_.empty()) return true;
    const std::string target = backupPath();
    if (Exists(target)) {
        // One copy is kept: one holding more than this store is the likelier one to be missed.
        sqlite3* old = nullptr;
        sqlite3_stmt* st = nullptr;
        // Stays -1 when the old backup cannot be read, which lets it be replaced. Against 12
        // current values a backup of 13 is kept and one of 12 is replaced.
        int64_t held = -1;
        if (sqlite3_open_v2(target.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(old, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            held = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(old);
        if (held > int64_t(values_.size())) {
            Log::Info("存档备份 " + target + " 保存的内容更多,保留它");
            return true;
        }
    }
    const std::string tmp = target + ".tmp";
    ::unlink(tmp.c_str());  // a copy an interrupted backup left
    sqlite3_stmt* st = nullptr;
    // VACUUM INTO writes one compact file that includes what is still in the WAL. It refuses a
    // target that already has content, so the leftover had to go first.
    bool ok = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(st, 1, tmp.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    const std::string why = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (ok) {
        // The data is synced before the rename and the folder after it; otherwise a power cut
        // could leave the backup's name on an incomplete file.
        SyncPath(tmp, O_RDONLY);
        ok = ::rename(tmp.c_str(), target.c_str()) == 0;
        SyncPath(FolderOf(target), O_RDONLY | O_DIRECTORY);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("无法备份存档到 " + target + " (" + why + ")");
        return false;
    }
    Log::Info("存档已备份到 " + target);
    return true;
}

}  // namespace eng
