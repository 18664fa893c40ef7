// Untrusted input met by the booted game: damaged saved values read as the default or the nearest valid value
// with one warning each, damaged data files stop the start with the file named, and driver lines that are not
// sane numbers are refused.
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "app/driver/driver.h"
#include "economy/research_data.h"
#include "economy/staff_data.h"
#include "engine/core/log.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/user_data.h"
#include "game_fixture.h"
#include "tutorial/guide_manager.h"
#include "world/factory/equip_skill_data.h"

namespace {

using game_test::TempDir;

// Writes rows straight into a save file, as a damaged or hand-edited one would hold them: 1 integer, 3 text.
void WriteSave(const std::filesystem::path& path,
               const std::vector<std::tuple<std::string, int, int64_t, std::string>>& rows) {
    // The rows go in through SQLite itself, so no code of the game can correct a value on its way
    // into the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                 " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    for (const auto& [key, type, ival, sval] : rows) {
        sqlite3_stmt* st = nullptr;
        // Replace lets a later row win over an earlier one with the same key. The fval column is
        // fixed at 0, since the rows here are integers and text.
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key,type,ival,fval,sval) VALUES(?1,?2,?3,0,?4)",
                           -1, &st, nullptr);
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the binding does not depend on
        // how long the string lives.
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, type);
        // Bound with all 64 bits, so a number such as 1 << 40, too large for a 32-bit count, gets
        // into the file uncut.
        sqlite3_bind_int64(st, 3, ival);
        sqlite3_bind_text(st, 4, sval.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        // sqlite3_close refuses while a statement is open, so each one is finalized first. The
        // check above is an EXPECT, which does not skip this on failure.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// Boots the whole game through the driver, on a save path that stays the same within a test and a
// data folder chosen per boot. Its members are public because CheckSavedValues, a free function,
// works on them.
class HostileInputScenario : public testing::Test {
  public:
    bool Boot(const std::filesystem::path& dataDir, std::string* error) {
        driver.reset();
        Driver::Options options;
        options.savePath = (dir.path() / "prefs.db").string();
        options.clock = eng::DateTime::Parse("2026-12-27T10:00:00");
        options.dataDir = dataDir;
        options.assetsDir = game_test::RealAssetsDir();
        driver = std::make_unique<Driver>(options);
        return driver->Boot(error);
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    // Counts the warnings for one key by the beginning of the message; rfind from position 0 is a
    // prefix test. The "=" after the key belongs to that beginning, so a longer key that starts
    // with the same letters is not counted.
    static size_t Warnings(const std::string& key) {
        size_t n = 0;
        for (const auto& e : eng::Log::Ring())
            if (e.message.rfind("存档数值无效:" + key + "=", 0) == 0) ++n;
        return n;
    }

    TempDir dir;
    std::unique_ptr<Driver> driver;
};

// Boots once per case of the table below whose index is in [first, last).
void CheckSavedValues(HostileInputScenario& t, size_t first, size_t last) {
    constexpr int kInt = 1, kText = 3;
    // The two markers are negative because no expected value in the table is, so they cannot be
    // taken for one.
    constexpr double kInRange = -1;  // dates: any day number within the calendar (the game may set a new one)
    constexpr double kMaxLevel = -2;  // the skill's maximum level in the table
    struct Case {
        const char* key;
        int type;
        int64_t ival;
        const char* sval;
        std::function<double()> read;
        double expected;
    };
    // The table below is built before its first boot, so these helpers look up the current game at
    // each call. A pointer or reference taken once would belong to a game that the next boot
    // replaces.
    auto data = []() -> DataManager& { return DataManager::Instance(); };
    auto skill = [] { return DataManager::Instance().GetEquipSkillData(EquipSkillID::流水线0切片机容量); };
    auto date = [](const char* key) { return [key] { return GameDataManager::GetOADate(key, 7); }; };
    // Text that is no number falls back to the default: NaN and "two hundred" both give 200 for
    // Money. Infinite or huge values go to the nearest limit: -1E+308 gives 0, and 1 << 40 chests
    // give INT32_MAX. The two tests split the rows by index, 0 to 12 and 13 onwards, so a row
    // inserted early shifts that split.
    const Case cases[] = {
        {"Money", kText, 0, "NaN", [&] { return data().Money(); }, 200},
        {"Money", kText, 0, "Infinity", [&] { return data().Money(); }, DataManager::kMaxAmount},
        {"Money", kText, 0, "-Infinity", [&] { return data().Money(); }, 0},
        {"Money", kText, 0, "-1E+308", [&] { return data().Money(); }, 0},
        {"Money", kText, 0, "two hundred", [&] { return data().Money(); }, 200},
        {"Diamond", kText, 0, "NaN", [&] { return data().Diamond(); }, 0},
        {"Diamond", kText, 0, "-Infinity", [&] { return data().Diamond(); }, 0},
        {"PiggyBankMoney", kText, 0, "Infinity", [&] { return data().PiggyBankMoney(); },
         DataManager::kMaxAmount},
        {"PiggyBankMoney", kText, 0, "-1E+308", [&] { return data().PiggyBankMoney(); }, 0},
        {"ResearchPoint", kInt, -5, "", [&] { return data().RPoint(); }, 0},
        {"ChestCount", kInt, int64_t(1) << 40, "", [&] { return data().ChestCount(); }, INT32_MAX},
        {"ChestCount", kInt, -(int64_t(1) << 40), "", [&] { return data().ChestCount(); }, 0},
        {"PiggyBankLv", kInt, 0, "", [&] { return data().PiggyBankLv(); }, 1},
        {"EquipSkillData流水线0切片机容量Lv", kInt, INT32_MAX, "", [&] { return skill()->CurLevel(); },
         kMaxLevel},
        {"Guide_GameTime", kInt, INT32_MIN, "", [] { return GuideManager::Instance().GameTime; }, 0},
        {"PiggyBankDate", kText, 0, "1E+20", date("PiggyBankDate"), kInRange},
        {"PiggyBankDate", kText, 0, "-1E+20", date("PiggyBankDate"), kInRange},
        {"OfflineIcomeLastTime", kText, 0, "1E+308", date("OfflineIcomeLastTime"), kInRange},
        {"OfflineIcomeLastTime", kText, 0, "NaN", date("OfflineIcomeLastTime"), kInRange},
        {"MiniGameRecoverDate", kText, 0, "Infinity", date("MiniGameRecoverDate"), kInRange},
        {"DateNow", kText, 0, "-Infinity", date("DateNow"), kInRange},
    };
    for (size_t i = first; i < last && i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.key) + " = " + (c.type == kInt ? std::to_string(c.ival) : c.sval));
        // A fresh save each case: its side files (WAL, lock with its write count) go with the old one.
        for (const char* file :
             {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db.lock", "prefs.db.backup"})
            std::filesystem::remove(t.dir.path() / file);
        // The first tutorial is done, so the store is kept rather than started afresh.
        WriteSave(t.dir.path() / "prefs.db",
                  {{UserData::FirstGuideDone, kInt, 1, ""}, {c.key, c.type, c.ival, c.sval}});
        // Cleared before the boot, because start-up may be the first to read the value and that
        // warning has to be counted too.
        eng::Log::ClearRing();
        std::string error;
        ASSERT_TRUE(t.Boot(game_test::RealDataDir(), &error)) << error;
        const double got = c.read();
        // The top level is known only once the game has loaded its tables, so the row carries a
        // marker and the number is looked up here.
        if (c.expected == kMaxLevel) {
            EXPECT_EQ(got, skill()->MaxLevel);
        } else if (c.expected == kInRange) {
            // Comparisons with NaN are false, so this also fails for a date that is not a number.
            EXPECT_TRUE(got >= GameDataManager::kMinOADate && got <= GameDataManager::kMaxOADate) << got;
        } else {
            EXPECT_EQ(got, c.expected);
        }
        // Play on, across a day of wall-clock time: nothing the value feeds may overflow.
        EXPECT_EQ(t.Run("advance 2").rfind("ok", 0), 0u);
        // 86400 seconds are one day of the game's clock. The advance after it gives the game time
        // to act on the new date.
        EXPECT_EQ(t.Run("clock advance 86400").rfind("ok", 0), 0u);
        EXPECT_EQ(t.Run("advance 1").rfind("ok", 0), 0u);
        // The damaged level was pulled down to the top one, so a further upgrade must change
        // neither the level nor the money.
        if (std::string(c.key).rfind("EquipSkillData", 0) == 0) {
            const double money = data().Money();
            skill()->DoLevelup();
            EXPECT_EQ(skill()->CurLevel(), skill()->MaxLevel) << "no upgrade past the maximum";
            EXPECT_EQ(data().Money(), money);
        }
        c.read();
        EXPECT_EQ(t.Warnings(c.key), 1u) << "reported once, however often it is read";
        const auto state = nlohmann::json::parse(t.Run("state"));
        // JSON has no NaN or infinity, so a balance that had become one could not appear here as a
        // number.
        EXPECT_TRUE(state["wallet"]["money"].is_number()) << state["wallet"].dump();
    }
}

TEST_F(HostileInputScenario, DamagedBalancesAndCountersReadAsTheDefaultOrTheNearestValidValueWithOneWarning) {
    CheckSavedValues(*this, 0, 13);
}

TEST_F(HostileInputScenario, DamagedLevelsAndDatesReadAsTheDefaultOrTheNearestValidValueWithOneWarning) {
    // 100 lies past the end of the table and the loop stops at its size, so rows added at the end
    // run without a change here.
    CheckSavedValues(*this, 13, 100);
}

// The real data with one file damaged: each stops the start with a one-line message naming what is wrong.
TEST_F(HostileInputScenario, DamagedDataFilesStopTheStartWithTheFileNamed) {
    using nlohmann::json;
    struct Case {
        const char* file;
        std::function<void(json&)> damage;  // changes the parsed file; none: the file becomes `text`
        const char* text;
        const char* expected;  // a part of the start-up error
    };
    // Builds a damage function that sets one field of the first record. The value is captured by
    // copy, since the function runs after this call has returned.
    auto first = [](const char* field, json value) { return [=](json& j) { j[0][field] = value; }; };
    // The rows cover text that is not JSON, JSON of the wrong shape, missing or doubled records,
    // and well-shaped records with bad values. 3e9 is above the 32-bit maximum of 2147483647.
    // 1e400 is above the largest double, so it is given as raw text, because a json number could
    // not carry it.
    const Case cases[] = {
        {"JsonData/Building.json", [](json& j) { j = json::array(); }, nullptr,
         "JsonData/Building.json (没有记录)"},
        {"JsonData/Building.json", [](json& j) { j = json::object(); }, nullptr, "JsonData/Building.json"},
        {"JsonData/Task.json", [](json& j) { j = "tasks"; }, nullptr, "JsonData/Task.json"},
        {"JsonData/Staff.json", [](json& j) { j[0] = 5; }, nullptr, "JsonData/Staff.json"},
        {"JsonData/Album.json", [](json& j) { j[0].erase("ID"); }, nullptr, "没有ID"},
        {"JsonData/Equipment.json", [](json& j) { j.push_back(j[0]); }, nullptr,
         "JsonData/Equipment.json (ID重复"},
        {"JsonData/Flavoring.json", [](json& j) { j.erase(0); }, nullptr,
         "JsonData/Flavoring.json (缺少记录"},
        {"JsonData/Research.json", first("Price", "cheap"), nullptr, "JsonData/Research.json"},
        {"JsonData/Research.json", [](json& j) { j[2]["Price"][3] = 0; }, nullptr, "价格不是正数"},
        {"JsonData/EquipSkill.json",
         [](json& j) {
             j[0]["Price"] = json::array({1e20, 1e20, 1e20});
         },
         nullptr, "超出范围"},
        {"JsonData/EquipSkill.json", [](json& j) { j[1]["Price"][1] = -500; }, nullptr, "超出范围"},
        {"JsonData/EquipSkill.json", first("MaxLevel", 500), nullptr, "等级上限"},
        {"JsonData/Equipment.json", first("UnlockPrice", 1e300), nullptr, "超出范围"},
        {"JsonData/Task.json", first("Reward", -3), nullptr, "超出范围"},
        {"JsonData/MiniGameProp.json", first("Count", 3e9), nullptr, "超出范围"},
        {"JsonData/Flavoring.json", first("Size", 7), nullptr, "尺寸"},
        {"JsonData/DailyReward.json", nullptr, "[{\"ID\": \"1\"", "JsonData/DailyReward.json"},
        {"JsonData/OnlineReward.json", nullptr, "[{\"ID\": \"1\", \"TargetMinutes\": 1e400}]",
         "OnlineReward"},
        {"JsonData/TaskActivity.json", nullptr, "", "JsonData/TaskActivity.json"},
        {"Configs/TestConfig.json", nullptr, "{ broken", "配置文件TestConfig加载失败"},
        {"Configs/TestConfig.json", [](json& j) { j["ShowFPS"] = "yes"; }, nullptr,
         "配置文件TestConfig加载失败"},
        {"Configs/GameConfig.json", nullptr, "[]", "配置文件GameConfig加载失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.expected);
        TempDir data;
        game_test::CopyRealData(data);
        const std::filesystem::path path = data.path() / c.file;
        std::string text = c.text ? c.text : "";
        // Parsing, changing and dumping keeps the file valid JSON, so these rows reach the checks
        // behind the parser. The input stream ends with this block, before the file is written
        // again.
        if (c.damage) {
            std::ifstream in(path);
            json j = json::parse(in);
            c.damage(j);
            text = j.dump();
        }
        std::ofstream(path, std::ios::trunc) << text;
        std::string error;
        EXPECT_FALSE(Boot(data.path(), &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Table errors carry the file's path, while config errors give the bare config name, as in
        // 配置文件TestConfig, and are matched by c.expected alone.
        if (std::string(c.file).rfind("JsonData/", 0) == 0) {
            EXPECT_NE(error.find(c.file), std::string::npos) << "names the file: " << error;
        }
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    // A missing config is as fatal as a damaged one; the untouched data still starts.
    TempDir data;
    game_test::CopyRealData(data);
    std::string error;
    // The untouched copy has to start first, which leaves the missing config as the one difference
    // behind the failure that follows.
    EXPECT_TRUE(Boot(data.path(), &error)) << error;
    std::filesystem::remove(data.path() / "Configs/GameConfig.json");
    EXPECT_FALSE(Boot(data.path(), &error));
    EXPECT_NE(error.find("GameConfig"), std::string::npos) << error;
}

TEST_F(HostileInputScenario, DriverLinesThatAreNotSaneNumbersAreRefused) {
    std::string error;
    ASSERT_TRUE(Boot(game_test::RealDataDir(), &error)) << error;
    const std::string clockBefore = Run("clock");
    // Many of these would pass a lenient parser: strtod reads nan, inf and 0x10, and stops quietly
    // before trailing junk. Others lie just past a round figure, such as 86401 seconds, one more
    // than a day, or give a fraction where a count is needed, as in frames 1.5.
    for (const char* line : {"timescale nan",
                             "timescale inf",
                             "timescale -1",
                             "timescale 101",
                             "advance nan",
                             "advance inf",
                             "advance -1",
                             "advance 86401",
                             "advance 1e7",
                             "advance 0x10",
                             "advance 1e999",
                             "frames nan",
                             "frames 1.5",
                             "frames 1000001",
                             "frames -1",
                             "clock advance 1e308",
                             "clock advance nan",
                             "clock advance -1e12",
                             "clock set 29229-01-01T00:00:00",
                             "clock set 2026-12-27T10:00:nan",
                             "clock set 0000-01-01",
                             "clock set 2026-12-27T10:00:00junk",
                             "clock set 99999999999-01-01",
                             "tap-world 1e10 10",
                             "tap-world nan 10",
                             "tap-world -1 10",
                             "tap-world 10 960",
                             "drag 10 10 10 1e10",
                             "drag 10 10 20 20 nan",
                             "drag 10 10 20 20 0",
                             "drag 10 10 20 20 1e9",
                             "drag inf 10 20 20",
                             "log nan",
                             "log -1",
                             "log 1e99"}) {
        EXPECT_EQ(Run(line).rfind("error:", 0), 0u) << line << " -> " << Run("clock");
    }
    EXPECT_EQ(Run("clock"), clockBefore) << "no refused line moved the clock";
    // The sane forms still work.
    EXPECT_EQ(Run("clock advance 3600"), "ok 2026-12-27T11:00:00");
    // This is the last second of year 9999, so one more second must be refused and not wrap round.
    // The clock is then set back to 2026, where the half second is accepted but left out of the
    // answer.
    EXPECT_EQ(Run("clock set 9999-12-31T23:59:59"), "ok 9999-12-31T23:59:59");
    EXPECT_EQ(Run("clock advance 1").rfind("error:", 0), 0u) << "past the last year the clock can hold";
    EXPECT_EQ(Run("clock set 2026-12-27T10:00:30.5"), "ok 2026-12-27T10:00:30");
    EXPECT_EQ(Run("timescale 2"), "ok");
    EXPECT_EQ(Run("frames 3").rfind("ok", 0), 0u);
    EXPECT_EQ(Run("drag 100 100 200 200 5"), "ok");
    EXPECT_EQ(Run("log 2").front(), '[');
}

// Random and mutated lines fed to the booted game: whatever they are, each answers one line and nothing is
// undefined (the sanitizer build checks that). Deterministic: a fixed seed and a fixed number of lines.
TEST_F(HostileInputScenario, FuzzedDriverLinesAnswerAndLeaveTheGameRunning) {
    std::string error;
    ASSERT_TRUE(Boot(game_test::RealDataDir(), &error)) << error;
    const std::vector<std::string> seeds = {"advance 0.5",
                                            "frames 3",
                                            "timescale 1",
                                            "clock advance 60",
                                            "clock set 2026-12-27T10:00:00",
                                            "clock",
                                            "focus off",
                                            "focus on",
                                            "state",
                                            "store Money",
                                            "find Map",
                                            "log 3",
                                            "tap-world 270 480",
                                            "tap-world Equipments_传送带_0",
                                            "drag 100 100 300 300 4",
                                            "key Escape",
                                            "panels",
                                            "tap-ui Page_Levelup/Button_Close",
                                            "guide complete 0",
                                            "help"};
    // Words at the edges of number and text handling: non-finite values, a number below the normal
    // double range (1e-320), one too long for 64 bits, 2147483648 as the first value past a 32-bit
    // int, the empty word and bytes that are not UTF-8.
    const std::vector<std::string> hostile = {"nan",         "-nan",       "inf",
                                              "-inf",        "1e308",      "-1e308",
                                              "1e-320",      "0x1p4",      "99999999999999999999",
                                              "-2147483648", "2147483648", "",
                                              "\"",          "#",          "..",
                                              "/dev/full",   "\xff\xfe",   "0",
                                              "-0",          "1e7"};
    // The generator's sequence is fixed by the C++ standard, but the distributions' use of it is
    // not, so one seed gives the same lines only with the same standard library. To repeat a
    // failure seen elsewhere, use the printed line.
    std::mt19937 rng(20261227);
    auto pick = [&](const std::vector<std::string>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
    };
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::string> words = Driver::Split(pick(seeds));
        const int mutations = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int m = 0; m < mutations; ++m) {
            // The position may equal the word count. That is a valid place to insert, while the
            // other three cases test for it and then leave the line as it is.
            const size_t at = std::uniform_int_distribution<size_t>(0, words.size())(rng);
            switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
                case 0:  // replace a word
                    if (at < words.size()) words[at] = pick(hostile);
                    break;
                case 1:  // insert one
                    words.insert(words.begin() + long(at), pick(hostile));
                    break;
                case 2:  // drop one
                    if (at < words.size()) words.erase(words.begin() + long(at));
                    break;
                default:  // flip a byte
                    // Flips one bit of one byte. Bit 2 turns the "3" of "frames 3" (0x33) into "7"
                    // (0x37), which is still a sane line, while bit 7 turns an ASCII letter into a
                    // byte outside ASCII.
                    if (at < words.size() && !words[at].empty())
                        words[at][std::uniform_int_distribution<size_t>(0, words[at].size() - 1)(rng)] ^=
                            char(1 << std::uniform_int_distribution<int>(0, 7)(rng));
            }
        }
        std::string line;
        // A space goes in as soon as the line holds text, so an empty word in the middle shows up
        // as two spaces and one at the front vanishes.
        for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
        const std::string answer = Run(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << line;
        // Once a line has made the game ask to quit, the remaining lines are not sent; the checks
        // below still run on it.
        if (driver->quitRequested()) break;
    }
    // Still a playable game with a sane wallet and clock.
    const auto state = nlohmann::json::parse(Run("state"));
    EXPECT_TRUE(std::isfinite(state["wallet"]["money"].get<double>()));
    // 9999 is the last year the clock can hold, so a year outside 1 to 9999 would mean that some
    // line had pushed the clock past its range.
    const eng::DateTime now = driver->engine().clock().Now();
    EXPECT_GE(now.year(), 1);
    EXPECT_LE(now.year(), 9999);
    EXPECT_EQ(Run("advance 1").rfind("ok", 0), 0u);
}

}  // namespace
