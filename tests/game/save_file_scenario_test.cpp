// The save file as the booted game meets it: a second game on the same save does not start, a fresh-start
// wipe leaves a backup of what it erased, a save the game may only read is played from what it holds, and the
// player is told on screen whenever progress is not reaching the file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>

#include "app/driver/driver.h"
#include "engine/platform.h"
#include "framework/data_manager.h"
#include "framework/game_boot.h"
#include "framework/game_data_manager.h"
#include "framework/save_watch.h"
#include "framework/tips_manager.h"
#include "game_fixture.h"

namespace {

using game_test::TempDir;

class SaveFileScenario : public testing::Test {
  protected:
    std::unique_ptr<Driver> Boot(std::string* error = nullptr) {
        Driver::Options options;
        options.savePath = save();
        options.clock = eng::DateTime::Parse("2026-12-27T10:00:00");
        options.dataDir = game_test::RealDataDir();
        options.assetsDir = game_test::RealAssetsDir();
        auto driver = std::make_unique<Driver>(options);
        std::string ignored;
        if (!driver->Boot(error ? error : &ignored)) return nullptr;
        return driver;
    }
    std::string save() const { return (dir.path() / "prefs.db").string(); }
    static bool Shown(const std::string& tip) {
        const auto& shown = TipsManager::Instance().shownTips();
        return std::find(shown.begin(), shown.end(), tip) != shown.end();
    }
    TempDir dir;
};

TEST_F(SaveFileScenario, ASecondGameOnTheSameSaveRefusesToStart) {
    auto first = Boot();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Execute("advance 1").substr(0, 2), "ok");
    std::string error;
    EXPECT_FALSE(Boot(&error)) << "two games on one save would refund each other's spending";
    EXPECT_EQ(error, "the save " + save() + " is already open in another running game");
    first.reset();
    EXPECT_TRUE(Boot()) << "the save is free again once the first game has quit";
}

TEST_F(SaveFileScenario, AFreshStartWipeKeepsABackupOfWhatItErased) {
    {
        // A store with progress but no first-guide flag (a damaged key reads as missing): the fresh-start
        // rule erases it.
        eng::PrefStore store;
        ASSERT_TRUE(store.Open(save()));
        store.SetString("Money", "123456");
        store.SetInt("ChestCount", 9);
    }
    auto driver = Boot();
    ASSERT_TRUE(driver);
    EXPECT_EQ(DataManager::Instance().Money(), 200) << "the wipe still runs";
    driver.reset();

    eng::PrefStore backup;
    ASSERT_TRUE(backup.Open(save() + ".backup"));
    EXPECT_EQ(backup.GetString("Money"), "123456");
    EXPECT_EQ(backup.GetInt("ChestCount"), 9);
}

TEST_F(SaveFileScenario, AReadOnlySaveIsPlayedFromWhatItHolds) {
    {
        eng::PrefStore store;
        ASSERT_TRUE(store.Open(save()));
        store.SetInt("GuideID新手引导", 1);
        store.SetString("Money", "5000");
    }
    std::filesystem::permissions(save(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Root may write any file: play as an ordinary user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        eng::Log::SetStderr(false);
        eng::Log::ClearRing();
        auto driver = Boot();
        std::string out = driver ? "" : "no boot;";
        if (driver) {
            out +=
                "status=" + std::to_string(int(driver->engine().Module<eng::Platform>().prefs().status())) +
                ";";
            out += "money=" + driver->Execute("store Money") + ";";
            driver->Execute("advance 5");
            out += "errors=" + std::to_string(eng::Log::Count(eng::LogLevel::Error)) + ";";
            out += "said=" + std::to_string(eng::Log::Contains("存档是只读的", eng::LogLevel::Warning)) + ";";
            out += "shown=" + std::to_string(Shown(SaveWatch::kReadOnlyTip)) + ";";
        }
        (void)!::write(pipefd[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string out;
    char chunk[256];
    ssize_t n;
    while ((n = ::read(pipefd[0], chunk, sizeof chunk)) > 0) out.append(chunk, size_t(n));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot act as an ordinary user here";
    EXPECT_EQ(out, "status=2;money=5000;errors=0;said=1;shown=1;");
}

TEST_F(SaveFileScenario, APlayerIsToldWhenTheDiskRefusesTheSaveAndWhenItTakesItAgain) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        eng::Log::SetStderr(false);
        auto driver = Boot();
        if (!driver) ::_exit(10);
        // The store retries once a real second; here a quarter of one passes every frame.
        double realSeconds = 0;
        driver->engine().Module<eng::Platform>().SetSyncClock([&realSeconds] { return realSeconds += 0.25; });
        driver->Execute("advance 2");
        if (Shown(SaveWatch::kFailingTip) || Shown(SaveWatch::kReadOnlyTip)) ::_exit(11);
        // Files may not grow in this child: a full disk for everything the store writes.
        rlimit limit{0, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 200; ++i)
            GameDataManager::Instance().SetString("Probe" + std::to_string(i), std::string(3000, 'x'));
        driver->Execute("advance 3");
        if (!Shown(SaveWatch::kFailingTip)) ::_exit(12);
        if (Shown(SaveWatch::kRecoveredTip)) ::_exit(13);
        limit.rlim_cur = RLIM_INFINITY;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        driver->Execute("advance 3");
        if (!Shown(SaveWatch::kRecoveredTip)) ::_exit(14);
        driver.reset();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(save()));
    EXPECT_EQ(store.GetString("Probe199").size(), 3000u) << "what waited in memory reached the file";
}

}  // namespace
