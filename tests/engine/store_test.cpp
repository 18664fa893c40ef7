// The preference store: typed round trips, durability across a kill, and bad files set aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/store/pref_store.h"

namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crisp_store_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

}  // namespace

TEST_F(StoreTest, ValuesRoundTripThroughReopen) {
    {
        eng::PrefStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("int.max", INT_MAX);
        s.SetInt("int.min", INT_MIN);
        s.SetFloat("float", 0.1f);
        s.SetFloat("float.max", FLT_MAX);
        s.SetString("text", "GuideID新手引导 <color=red>红</color>");
        s.SetString("empty", "");
        s.SetString("double.text", "1.5E+16");
    }
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("int.max"), INT_MAX);
    EXPECT_EQ(s.GetInt("int.min"), INT_MIN);
    EXPECT_EQ(s.GetFloat("float"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(s.GetFloat("float.max"), FLT_MAX);
    EXPECT_EQ(s.GetString("text"), "GuideID新手引导 <color=red>红</color>");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "fallback"), "");
    EXPECT_EQ(s.GetString("double.text"), "1.5E+16");
}

TEST_F(StoreTest, SettingTheHeldValueAgainWritesNothingButEveryChangeLands) {
    eng::PrefStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("counter", 7);
    s.SetFloat("speed", 0.5f);
    s.SetString("name", "");
    const auto walSize = [this] { return fs::file_size(path + "-wal"); };
    const auto before = walSize();
    for (int i = 0; i < 50; ++i) {
        s.SetInt("counter", 7);
        s.SetFloat("speed", 0.5f);
        s.SetString("name", "");
    }
    EXPECT_EQ(walSize(), before) << "a value set again to what it holds costs no commit";

    struct Change {
        const char* what;
        void (*set)(eng::PrefStore&);
        eng::PrefStore::Type type;
    };
    const Change changes[] = {
        {"same number, other type", [](eng::PrefStore& p) { p.SetFloat("counter", 7); }, eng::PrefStore::Type::Float},
        {"back to the integer", [](eng::PrefStore& p) { p.SetInt("counter", 7); }, eng::PrefStore::Type::Int},
        {"text of the same digits", [](eng::PrefStore& p) { p.SetString("counter", "7"); }, eng::PrefStore::Type::Text},
    };
    for (const Change& c : changes) {
        c.set(s);
        EXPECT_EQ(s.TypeOf("counter"), c.type) << c.what;
    }
    s.SetInt("counter", 8);
    s.SetString("name", "薯片");
    eng::PrefStore reopened;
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
        for (int i = 0; i < 4096; ++i) out.put(char(i * 7));
    }
    const uint64_t mark = eng::Log::NextSequence();
    eng::PrefStore s;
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
    const std::string inside = (dir / "no_such_dir" / "x.db").string();
    EXPECT_FALSE(s.Open(inside));
    s.SetInt("k", 3);  // the game still runs
    EXPECT_EQ(s.GetInt("k"), 3);
}

// A writer process is killed at random moments; everything it reported as written must be there.
TEST_F(StoreTest, EveryReturnedWriteSurvivesSigkill) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 4; ++round) {
        int pipefd[2];
        ASSERT_EQ(::pipe(pipefd), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(pipefd[1], 1);
            ::close(pipefd[0]);
            ::execl(STORE_WRITER_PATH, STORE_WRITER_PATH, path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipefd[1]);
        // Read acknowledgements until a random count, then kill without warning.
        const int stopAfter = 5 + int(rng() % 60);
        std::string buffer;
        int lastAcked = -1;
        char chunk[256];
        while (lastAcked < stopAfter) {
            const ssize_t n = ::read(pipefd[0], chunk, sizeof chunk);
            if (n <= 0) break;
            buffer.append(chunk, size_t(n));
            size_t nl;
            while ((nl = buffer.find('\n')) != std::string::npos) {
                lastAcked = std::stoi(buffer.substr(0, nl));
                buffer.erase(0, nl + 1);
            }
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pipefd[0]);
        ASSERT_GE(lastAcked, 0) << "writer never started";

        eng::PrefStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_TRUE(s.setAsidePath().empty()) << "a killed writer must not corrupt the file";
        for (int i = 0; i <= lastAcked; ++i) {
            ASSERT_EQ(s.GetInt(std::string("k").append(std::to_string(i)), -1), i) << "round " << round;
            ASSERT_EQ(s.GetString(std::string("s").append(std::to_string(i))), std::string("值").append(std::to_string(i)));
        }
    }
}
