// The preference store: typed round trips, durability across a kill, and bad files set aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/platform.h"
#include "engine/store/pref_store.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and a save path inside it. The save file itself is
// not created, so a test's first Open on that path starts from nothing unless the test puts a file
// there.
class StoreTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two runs of the binary apart and the test name keeps tests within
        // one run apart, so neither can meet the other's save or lock.
        dir = fs::temp_directory_path() / ("crisp_store_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a crashed run whose process id has come round again would otherwise
        // hand this test old data.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    // Deleting needs write permission on the folder, so a test that takes that away has to give it
    // back before it ends.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

}  // namespace

TEST_F(StoreTest, ValuesRoundTripThroughReopen) {
    {
        // The inner scope destroys this store before the second one opens; a save still held by a
        // live store is refused, as ASecondStoreOnTheSameSaveIsRefused shows.
        eng::PrefStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("int.max", INT_MAX);
        s.SetInt("int.min", INT_MIN);
        // 0.1 has no exact binary form, so the exact comparison after the reopen would catch a
        // trip through rounded decimal text.
        s.SetFloat("float", 0.1f);
        s.SetFloat("float.max", FLT_MAX);
        s.SetString("text", "GuideID新手引导 <color=red>红</color>");
        s.SetString("empty", "");
        // Text that looks like a number must stay text: a database column that converted it would
        // hand back the same number in another spelling.
        s.SetString("double.text", "1.5E+16");
    }
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("int.max"), INT_MAX);
    EXPECT_EQ(s.GetInt("int.min"), INT_MIN);
    EXPECT_EQ(s.GetFloat("float"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(s.GetFloat("float.max"), FLT_MAX);
    EXPECT_EQ(s.GetString("text"), "GuideID新手引导 <color=red>红</color>");
    // An empty string is a stored value, not a missing one: HasKey must see it and the fallback
    // below must not be used.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "fallback"), "");
    EXPECT_EQ(s.GetString("double.text"), "1.5E+16");
}

TEST_F(StoreTest, SettingTheHeldValueAgainWritesNothingButEveryChangeLands) {
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    // These first sets do write, so the WAL file exists before its size is taken; file_size throws
    // when the file is missing.
    s.SetInt("counter", 7);
    s.SetFloat("speed", 0.5f);
    s.SetString("name", "");
    // A commit appends frames to the WAL, so an unchanged size after 150 repeated sets means that
    // none of them was committed.
    const auto walSize = [this] { return fs::file_size(path + "-wal"); };
    const auto before = walSize();
    for (int i = 0; i < 50; ++i) {
        s.SetInt("counter", 7);
        s.SetFloat("speed", 0.5f);
        s.SetString("name", "");
    }
    EXPECT_EQ(walSize(), before) << "a value set again to what it holds costs no commit";

    // Each entry sets something that looks like the 7 already held but has another type, so a
    // store that compared values without their types would skip the write. The entries run in
    // order, each starting from the type the one before it left.
    struct Change {
        const char* what;
        void (*set)(eng::PrefStore&);
        eng::PrefStore::Type type;
    };
    const Change changes[] = {
        {"same number, other type", [](eng::PrefStore& p) { p.SetFloat("counter", 7); },
         eng::PrefStore::Type::Float},
        {"back to the integer", [](eng::PrefStore& p) { p.SetInt("counter", 7); }, eng::PrefStore::Type::Int},
        {"text of the same digits", [](eng::PrefStore& p) { p.SetString("counter", "7"); },
         eng::PrefStore::Type::Text},
    };
    for (const Change& c : changes) {
        c.set(s);
        EXPECT_EQ(s.TypeOf("counter"), c.type) << c.what;
    }
    s.SetInt("counter", 8);
    s.SetString("name", "薯片");
    eng::PrefStore reopened;
    // The first store has to let go of the save before the second may open it; swapping these two
    // lines would make Open fail.
    s.Close();
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("counter"), 8);
    EXPECT_EQ(reopened.GetFloat("speed"), 0.5f);
    EXPECT_EQ(reopened.GetString("name"), "薯片");
}

TEST_F(StoreTest, MissingOrOtherTypeGivesDefault) {
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetString("Money", "200");
    // The text "200" is not converted on the way out. A getter of another type answers with the
    // caller's default, here 7, just as it would for a missing key.
    EXPECT_EQ(s.GetInt("Money", 7), 7);
    EXPECT_EQ(s.GetFloat("Money", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("none", "d"), "d");
    EXPECT_FALSE(s.HasKey("none"));
    s.SetInt("Money", 5);  // a set replaces the value and its type
    EXPECT_EQ(s.GetInt("Money"), 5);
    EXPECT_EQ(s.GetString("Money", "x"), "x");
}

TEST_F(StoreTest, DeleteKeyAndDeleteAll) {
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting a key that was never set must do nothing, and in particular must leave "b" in
    // place.
    s.DeleteKey("never");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_TRUE(s.Keys().empty());
}

TEST_F(StoreTest, CorruptFileIsSetAsideAndAFreshStoreStarts) {
    {
        std::ofstream out(path, std::ios::binary);
        out << "this is not a database, but it is somebody's file";
        // The product wraps round when cut to a char, which gives varied bytes. With the sentence
        // in front, the file is longer than 4096 bytes, which the size check below relies on.
        for (int i = 0; i < 4096; ++i) out.put(char(i * 7));
    }
    // Taken before Open, so that the search below sees what this Open logged and not the lines of
    // earlier tests.
    const uint64_t mark = eng::Log::NextSequence();
    eng::PrefStore s;
    // Open answers true although the file was bad: the result speaks of the fresh store now in
    // use, and setAsidePath tells that something was moved away.
    EXPECT_TRUE(s.Open(path));
    ASSERT_FALSE(s.setAsidePath().empty());
    EXPECT_TRUE(fs::exists(s.setAsidePath())) << "the bad file is kept, never wiped";
    EXPECT_GT(fs::file_size(s.setAsidePath()), 4096u);
    bool logged = false;
    for (const auto& e : eng::Log::Since(mark)) logged |= e.level == eng::LogLevel::Error;
    EXPECT_TRUE(logged);
    s.SetInt("fresh", 1);
    EXPECT_EQ(s.GetInt("fresh"), 1);
}

TEST_F(StoreTest, UnopenableFolderFallsBackToMemory) {
    eng::PrefStore s;
    // The parent folder does not exist and Open does not create it, so no file can be made. Open
    // answers false, yet sets and gets go on working from memory.
    const std::string inside = (dir / "no_such_dir" / "x.db").string();
    EXPECT_FALSE(s.Open(inside));
    s.SetInt("k", 3);  // the game still runs
    EXPECT_EQ(s.GetInt("k"), 3);
}

// A writer process running flat out (three sets and a frame tick per number) is killed at random moments,
// inside commits and syncs alike; everything it reported as written must be there, and nothing is reported
// lost.
TEST_F(StoreTest, EveryReturnedWriteSurvivesSigkill) {
    // The fixed seed repeats the same stop counts in each run; where in a commit the kill lands
    // still depends on timing.
    std::mt19937 rng(1234);
    // The save is not cleared between rounds, so each later writer starts on a file that has
    // already been through a kill.
    for (int round = 0; round < 10; ++round) {
        int pipefd[2];
        ASSERT_EQ(::pipe(pipefd), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The writer's standard output becomes the pipe, so the numbers it prints arrive here as
        // acknowledgements. If the program cannot be started the child exits with 127, the pipe
        // ends and lastAcked stays at -1.
        if (pid == 0) {
            ::dup2(pipefd[1], 1);
            ::close(pipefd[0]);
            ::execl(STORE_WRITER_PATH, STORE_WRITER_PATH, path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipefd[1]);
        // Read acknowledgements until a random count, then kill without warning.
        const int stopAfter = 5 + int(rng() % 2000);
        // One read may end in the middle of a line, so the unfinished tail waits here for the next
        // chunk; parsing it early could turn 123 into 12.
        std::string buffer;
        int lastAcked = -1;
        char chunk[256];
        while (lastAcked < stopAfter) {
            const ssize_t n = ::read(pipefd[0], chunk, sizeof chunk);
            if (n <= 0) break;
            buffer.append(chunk, size_t(n));
            size_t nl;
            // Each complete line is taken before stopAfter is looked at again, so lastAcked may
            // pass it. That is wanted: whatever was acknowledged must be checked.
            while ((nl = buffer.find('\n')) != std::string::npos) {
                lastAcked = std::stoi(buffer.substr(0, nl));
                buffer.erase(0, nl + 1);
            }
        }
        ::kill(pid, SIGKILL);
        // The kill does not wait for the process to be gone. Reaping it first makes sure that the
        // writer no longer holds the save when the store below opens it.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pipefd[0]);
        ASSERT_GE(lastAcked, 0) << "writer never started";

        eng::PrefStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_TRUE(s.setAsidePath().empty()) << "a killed writer must not corrupt the file";
        EXPECT_FALSE(s.lostWrites()) << s.problem();
        EXPECT_EQ(s.problem(), "");
        // At least, not equal: the writer may have stored further numbers whose acknowledgement
        // had not been read when it was killed.
        EXPECT_GE(s.GetInt("counter", -1), lastAcked);
        // With lastAcked at 3 this wants k0 to k3 holding 0 to 3 and s0 to s3 holding the matching
        // texts. The default of -1 cannot be mistaken for a written number.
        for (int i = 0; i <= lastAcked; ++i) {
            ASSERT_EQ(s.GetInt(std::string("k").append(std::to_string(i)), -1), i) << "round " << round;
            ASSERT_EQ(s.GetString(std::string("s").append(std::to_string(i))),
                      std::string("值").append(std::to_string(i)));
        }
    }
}

namespace {

// Reads a whole file unchanged. A file that cannot be opened gives an empty string, not an error.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes can be read back
    // as soon as the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

size_t ErrorsSince(uint64_t mark) {
    size_t n = 0;
    // Counts each entry that is not Info, so a caller that expects exactly one also rules out
    // extra messages of lesser levels than Error.
    for (const auto& e : eng::Log::Since(mark)) n += e.level != eng::LogLevel::Info;
    return n;
}

// Runs `check` in a child process as an ordinary user (root reads and writes any file), answering what it
// reported: "" when all was well.
std::string AsOrdinaryUser(const std::function<std::string()>& check) {
    // An EXPECT that fails in the child would not reach the parent's test result, so a check
    // reports by returning text, which travels back through the pipe.
    int pipefd[2];
    if (::pipe(pipefd) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipefd[0]);
        std::string result;
        // The group is given up before the user, because a process that is no longer root may not
        // change its group. A run that was not root to begin with goes straight to the check.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            result = "skip";
        else
            result = check();
        // An empty result sends nothing and the parent reads it as an empty string. Leaving
        // through _exit afterwards keeps the child from running the rest of the test program.
        if (!result.empty()) (void)!::write(pipefd[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipefd[1]);
    // The parent has closed its own copy of the write end by now; with that still open the loop
    // below would never see the end of the pipe.
    std::string out;
    char chunk[512];
    ssize_t n;
    while ((n = ::read(pipefd[0], chunk, sizeof chunk)) > 0) out.append(chunk, size_t(n));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal may have sent nothing, which would read as success, so the way it
    // ended is looked at before its text is trusted.
    if (!WIFEXITED(status)) return "the check crashed";
    return out;
}

// Writes values in a child that then dies without closing the store, as a killed game would; its WAL then
// holds writes that are not in the database yet.
void WriteAndDie(const std::string& path, int count) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // _exit runs no destructors, so this store is never closed and its WAL is not folded into
        // the database. The parent's wait then ensures that the process is gone before a test
        // opens the save.
        eng::PrefStore s;
        s.Open(path);
        for (int i = 0; i < count; ++i) s.SetInt("k" + std::to_string(i), i);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

TEST_F(StoreTest, DamagedFilesAreSetAsideUnderNamesThatNeverCollide) {
    const std::string garbage = "not a database at all" + std::string(5000, '\x07');
    // The 16 bytes that open an SQLite file plus one more: it begins like a database but ends far
    // short of a full header. The zero byte is pushed separately because a C string literal would
    // stop at it.
    std::string truncatedHeader = "SQLite format 3";
    truncatedHeader.push_back('\0');
    truncatedHeader += "\x10";
    // The second case differs from the first by one character, so two set-aside files that got
    // mixed up would show in the byte comparison.
    const std::string cases[] = {garbage, garbage + "2", truncatedHeader};
    std::vector<std::string> asides;
    // Three launches within the same second, each on a damaged file.
    for (const std::string& bytes : cases) {
        WriteBytes(path, bytes);
        eng::PrefStore s;
        EXPECT_TRUE(s.Open(path));
        // File, not memory: after the damaged file has been moved away, the store works on a new
        // file at the same path.
        EXPECT_EQ(s.status(), eng::PrefStore::Status::File);
        EXPECT_NE(s.problem(), "");
        asides.push_back(s.setAsidePath());
        s.SetInt("fresh", 1);
    }
    // Compared after all three launches, so a later one that overwrote an earlier set-aside file
    // is caught.
    for (size_t i = 0; i < asides.size(); ++i) {
        EXPECT_EQ(Bytes(asides[i]), cases[i]) << "set-aside " << i << " keeps its own bytes";
        for (size_t j = 0; j < i; ++j) EXPECT_NE(asides[i], asides[j]);
    }
}

TEST_F(StoreTest, AForeignSqliteFileIsSetAsideWithItsBytesUntouched) {
    for (const char* mode : {"DELETE", "WAL"}) {
        // Clears the store that the first round left at this path, so that sqlite3_open creates a
        // new database.
        fs::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + mode + ";").c_str(), nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('somebody else''s');",
                     nullptr, nullptr, nullptr);
        // Closing the last connection folds its WAL into the database, so the bytes read next hold
        // the whole content in both modes.
        sqlite3_close(db);
        const std::string before = Bytes(path);

        eng::PrefStore s;
        EXPECT_TRUE(s.Open(path)) << mode;
        ASSERT_NE(s.setAsidePath(), "") << mode;
        EXPECT_NE(s.setAsidePath().find(".foreign-"), std::string::npos);
        // The journal mode is recorded in the database header, so even switching a foreign file to
        // WAL would change its bytes.
        EXPECT_EQ(Bytes(s.setAsidePath()), before) << mode << ": not switched to WAL, not touched at all";
        EXPECT_TRUE(s.Keys().empty());
    }
}

TEST_F(StoreTest, AnIoErrorLeavesTheSaveWhereItIs) {
    // A folder where the save should be: nothing to set aside, nothing to read.
    fs::create_directories(path);
    const uint64_t mark = eng::Log::NextSequence();
    eng::PrefStore s;
    EXPECT_FALSE(s.Open(path));
    EXPECT_EQ(s.status(), eng::PrefStore::Status::Unavailable);
    EXPECT_EQ(s.setAsidePath(), "");
    EXPECT_TRUE(fs::is_directory(path));
    for (int i = 0; i < 100; ++i) s.SetInt("k", i);  // plays on in memory, without a word per write
    EXPECT_EQ(s.GetInt("k"), 99);
    // One message covers the failed Open and the hundred sets together.
    EXPECT_EQ(ErrorsSince(mark), 1u);
    s.Close();
    fs::remove_all(path);

    // A valid save this user may not read.
    {
        eng::PrefStore valid;
        ASSERT_TRUE(valid.Open(path));
        valid.SetInt("Level", 7);
    }
    const std::string before = Bytes(path);
    // The folder is opened to everybody so that the file's own permissions are what stops the
    // child, not the way to it.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(path, fs::perms::none);
    const std::string report = AsOrdinaryUser([this] {
        eng::PrefStore s;
        if (s.Open(path)) return std::string("opened");
        if (s.status() != eng::PrefStore::Status::Unavailable) return std::string("status");
        if (!s.setAsidePath().empty()) return std::string("set aside");
        return std::string();
    });
    if (report == "skip") GTEST_SKIP() << "cannot act as an ordinary user here";
    EXPECT_EQ(report, "");
    // A test run without root could not read its own file until the permissions are given back.
    fs::permissions(path, fs::perms::owner_all);
    EXPECT_EQ(Bytes(path), before);
    eng::PrefStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("Level"), 7) << "the next launch finds the save as it was";
}

TEST_F(StoreTest, AReadOnlySaveOrFolderIsReadAndPlayedOnInMemory) {
    struct Case {
        const char* what;
        bool fileReadOnly;
        bool folderReadOnly;
        bool killed;  // the last run left its WAL behind
    };
    const Case cases[] = {
        {"read-only file", true, false, false},
        {"read-only folder", false, true, false},
        {"read-only folder with a WAL", false, true, true},
    };
    for (const Case& c : cases) {
        // The case before may have left the folder without write permission, and nothing in it
        // could then be deleted.
        fs::permissions(dir, fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        if (c.killed) {
            WriteAndDie(path, 10);
            ASSERT_GT(fs::file_size(path + "-wal"), 0u);
        } else {
            eng::PrefStore s;
            ASSERT_TRUE(s.Open(path));
            for (int i = 0; i < 10; ++i) s.SetInt("k" + std::to_string(i), i);
        }
        const std::string before = Bytes(path);
        // Owner and others get the same rights, because the child may be the folder's owner or,
        // when the test runs as root, a stranger to it. Execute stays on, without which the files
        // inside could not be reached.
        fs::permissions(dir, c.folderReadOnly ? fs::perms::owner_read | fs::perms::owner_exec |
                                                    fs::perms::others_read | fs::perms::others_exec
                                              : fs::perms::all);
        for (const auto& entry : fs::directory_iterator(dir))
            fs::permissions(entry.path(),
                            c.fileReadOnly ? fs::perms::owner_read | fs::perms::others_read : fs::perms::all);
        const std::string report = AsOrdinaryUser([this] {
            const uint64_t mark = eng::Log::NextSequence();
            eng::PrefStore s;
            if (s.Open(path)) return std::string("opened for writing");
            if (s.status() != eng::PrefStore::Status::ReadOnly) return "status; " + s.problem();
            // In the killed case these values may still be in the WAL, so the store has to read
            // that too without being able to write beside it.
            for (int i = 0; i < 10; ++i)
                if (s.GetInt("k" + std::to_string(i), -1) != i) return "k" + std::to_string(i) + " not read";
            // The last of the 300 sets stores 100 + 299 = 399, the value looked for below. Tick
            // and Sync then have unsaved changes at hand and must add no second message.
            for (int i = 0; i < 300; ++i) s.SetInt("k0", 100 + i);
            s.Tick(5);
            s.Sync();
            if (s.GetInt("k0") != 399) return std::string("writes not kept in memory");
            if (ErrorsSince(mark) != 1) return "said " + std::to_string(ErrorsSince(mark)) + " times";
            return std::string();
        });
        if (report == "skip") GTEST_SKIP() << "cannot act as an ordinary user here";
        EXPECT_EQ(report, "") << c.what;
        EXPECT_EQ(Bytes(path), before) << c.what;
    }
    // Gives write permission back so that TearDown can delete the folder.
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_F(StoreTest, ADamagedCutOrDeletedWalIsKeptAsideAndReported) {
    struct Case {
        const char* what;
        void (*harm)(const std::string& wal);
        // False for the deleted WAL, where no file is left to keep and the loss can just be
        // reported.
        bool copyKept;
    };
    const Case cases[] = {
        {"deleted", [](const std::string& wal) { fs::remove(wal); }, false},
        {"cut in half", [](const std::string& wal) { fs::resize_file(wal, fs::file_size(wal) / 2); }, true},
        {"a flipped byte",
         [](const std::string& wal) {
             std::fstream f(wal, std::ios::in | std::ios::out | std::ios::binary);
             // 32 bytes of WAL header and 24 of frame header come first, so this is offset 156.
             // The changed byte breaks that frame's checksum, and since the checksums run on from
             // frame to frame, the later frames fail with it.
             f.seekp(32 + 24 + 100);  // inside the first frame's page
             f.put('\x5a');
         },
         true},
        {"garbage header", [](const std::string& wal) { WriteBytes(wal, std::string(4000, 'x')); }, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteAndDie(path, 40);
        const std::string wal = path + "-wal";
        ASSERT_GT(fs::file_size(wal), 0u) << c.what;
        c.harm(wal);
        // Taken before Open, which may move or replace the WAL.
        const std::string harmed = fs::exists(wal) ? Bytes(wal) : "";

        eng::PrefStore s;
        EXPECT_TRUE(s.Open(path)) << c.what;
        // SQLite itself takes a missing or shortened WAL as an ordinary state and reports no
        // error, so this answer has to come from the store's own bookkeeping.
        EXPECT_TRUE(s.lostWrites()) << c.what;
        EXPECT_NE(s.problem(), "") << c.what;
        if (c.copyKept) {
            ASSERT_NE(s.setAsidePath(), "") << c.what;
            EXPECT_EQ(Bytes(s.setAsidePath() + "-wal"), harmed)
                << c.what << ": the bad WAL is kept as it was";
            EXPECT_TRUE(fs::exists(s.setAsidePath()));
        }
        s.SetInt("after", 1);
        s.Close();
        // A second launch on the repaired save: the loss must not be reported again, and a write
        // made after the repair must be there.
        eng::PrefStore again;
        ASSERT_TRUE(again.Open(path));
        EXPECT_FALSE(again.lostWrites()) << c.what << ": said once, not at every launch";
        EXPECT_EQ(again.GetInt("after"), 1);
    }
}

TEST_F(StoreTest, ASecondStoreOnTheSameSaveIsRefused) {
    eng::PrefStore first;
    ASSERT_TRUE(first.Open(path));
    first.SetInt("Money", 5);
    eng::PrefStore second;
    EXPECT_FALSE(second.Open(path));
    EXPECT_EQ(second.status(), eng::PrefStore::Status::Locked);
    EXPECT_NE(second.problem().find(path), std::string::npos);
    EXPECT_FALSE(second.HasKey("Money")) << "a refused store reads nothing";
    // The refused store takes this set without passing it on to the save, which the first store
    // shows by still reading 5.
    second.SetInt("Money", 0);
    EXPECT_EQ(first.GetInt("Money"), 5);
    first.Close();
    // The same object may try again once the save is free. It then reads 5 from the file, so the 0
    // set while it was refused has not been carried over.
    EXPECT_TRUE(second.Open(path));
    EXPECT_EQ(second.GetInt("Money"), 5);
}

TEST_F(StoreTest, SetsReachTheDatabaseFileAtFocusLossAndOnceTheWalHasGrown) {
    // What the database file holds without its WAL.
    const auto fileAlone = [this](const std::string& key) {
        const std::string copy = (dir / "copy.db").string();
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        eng::PrefStore c;
        c.Open(copy);
        const int v = c.GetInt(key, -1);
        c.Close();
        // A WAL left beside the copy would be taken as belonging to the next one, so the copy's
        // side files go with it.
        for (const char* f : {"", ".lock", "-wal"}) fs::remove(copy + f);
        return v;
    };
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    s.Tick(0);
    s.SetInt("a", 1);
    s.Tick(1.0);  // a small WAL is only synced
    EXPECT_EQ(fileAlone("a"), -1);
    // Each set is a commit of its own that makes the WAL grow; the last one stores 2 + 599 = 601.
    for (int i = 0; i < 600; ++i) s.SetInt("a", 2 + i);
    // Half a second after the sync at 1.0, so nothing is due yet; at 2.0 the full second has
    // passed.
    s.Tick(1.5);
    EXPECT_EQ(fileAlone("a"), -1) << "at most one sync a second";
    s.Tick(2.0);
    EXPECT_EQ(fileAlone("a"), 601) << "a grown WAL is folded into the database";
    s.SetInt("a", 2);
    // An explicit Sync folds at once, although one small write is waiting and no Tick has moved
    // the time on.
    s.Sync();
    EXPECT_EQ(fileAlone("a"), 2);

    eng::Engine engine;
    // The platform opens the same path next and would be refused while this store holds it.
    s.Close();
    auto& platform = engine.Module<eng::Platform>();
    ASSERT_TRUE(platform.OpenPrefs(path));
    engine.Frame(1.0 / 60);
    platform.prefs().SetInt("a", 3);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(fileAlone("a"), 2);
    engine.SetFocus(false);
    EXPECT_EQ(fileAlone("a"), 3) << "focus loss syncs at once";

    // The frame loop's second is a real one, not the game's: minutes of fast frames fold nothing until the
    // sync clock has moved on.
    auto now = std::make_shared<double>(100);
    // The clock is captured as a shared pointer because the engine, declared earlier, is destroyed
    // after the local variable and may still hold this function then.
    platform.SetSyncClock([now] { return *now; });
    engine.Frame(1.0 / 60);
    for (int i = 0; i < 600; ++i) platform.prefs().SetInt("a", 4 + i);
    // Two minutes of game time go by while the sync clock stands at 100, so the 600 waiting writes
    // stay in the WAL. One frame at 101 then folds them, the last being 4 + 599 = 603.
    engine.Advance(120, 1.0 / 10);
    EXPECT_EQ(fileAlone("a"), 3) << "game seconds are not sync seconds";
    *now += 1;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(fileAlone("a"), 603);
}

TEST_F(StoreTest, ABackupKeepsTheStoreAsItWasBeforeAWipe) {
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    // True means that nothing needs saving any more, not that a file was written.
    EXPECT_TRUE(s.BackUp()) << "an empty store needs no copy";
    EXPECT_FALSE(fs::exists(s.backupPath()));
    for (int i = 0; i < 20; ++i) s.SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(s.BackUp());
    s.DeleteAll();
    s.SetInt("small", 1);
    // The store holds one key now and the copy holds 20. BackUp still answers true but leaves the
    // copy alone, so the restored store below has all 20.
    ASSERT_TRUE(s.BackUp());  // a smaller store does not replace the copy of a bigger one
    s.Close();

    eng::PrefStore restored;
    fs::copy_file(path + ".backup", (dir / "restored.db").string());
    ASSERT_TRUE(restored.Open((dir / "restored.db").string()));
    EXPECT_EQ(restored.problem(), "") << "a backup put back in place is an ordinary save";
    EXPECT_EQ(restored.Keys().size(), 20u);
    EXPECT_EQ(restored.GetInt("k19"), 19);
}

TEST_F(StoreTest, AFullDiskIsSaidOnceAndTheWritesLandWhenThereIsRoomAgain) {
    {
        eng::PrefStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("before", 1);
    }
    // Files may not grow past their size in this child: a full disk for everything the store writes.
    const pid_t pid = ::fork();
    // The file size limit applies to the whole process, so it is set in a child. With the signal
    // ignored, a write over the limit fails with an error and does not kill the process. The exit
    // codes 10, 11 and 12 tell the parent which check failed.
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        eng::PrefStore s;
        if (!s.Open(path)) ::_exit(10);
        s.Sync();
        const uint64_t mark = eng::Log::NextSequence();
        // The soft limit drops to zero while the hard one stays unlimited; a process may raise its
        // soft limit again up to the hard one, which the step back below needs.
        rlimit limit{0, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 200; ++i) s.SetString("text" + std::to_string(i), std::string(3000, 'x'));
        // Both ticks lie more than a second apart, so each is due for a sync while writes fail;
        // together with the 200 sets they may log one message.
        s.Tick(10);
        s.Tick(12);
        if (s.GetString("text199").size() != 3000) ::_exit(11);
        if (ErrorsSince(mark) != 1) ::_exit(12);
        limit.rlim_cur = RLIM_INFINITY;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child exits without closing, so the values the parent finds can't have come from a
        // clean shutdown.
        s.Tick(14);  // room again: the waiting writes land
        ::_exit(0);  // dies without closing
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.setAsidePath(), "") << "a full disk is no damage";
    EXPECT_EQ(s.GetInt("before"), 1);
    EXPECT_EQ(s.GetString("text199").size(), 3000u);
}
