// The saved-progress store's value formats and its few warnings.
#include "framework/game_data_manager.h"

#include <cmath>
#include <limits>
#include <vector>

#include "framework/serialization.h"
#include "game_fixture.h"

namespace {

using game_test::EngineTest;

// The tests write through the manager and read the raw store, or the other way round, so a stored
// format is checked by itself and not just by a round trip.
class GameDataManagerTest : public EngineTest {
  protected:
    GameDataManager& data() { return GameDataManager::Instance(); }
    eng::PrefStore& store() { return platform().prefs(); }
};

// Sample record with a text, a whole number and a fraction; its initial values are what missing
// JSON members fall back to.
struct Row {
    std::string Name;
    int Count = 0;
    double Amount = 0;
};
// The WITH_DEFAULT form fills absent members from a default-constructed Row instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Row, Name, Count, Amount)

TEST_F(GameDataManagerTest, DoublesAreStoredAsShortestRoundTripText) {
    struct Case {
        double value;
        const char* text;
    };
    // Exponents are written with a capital E, a sign and at least two digits: 1e-7 becomes 1E-07.
    // Large values such as 123456789.125 stay in plain notation while they fit, and whole numbers
    // have no decimal point.
    const Case cases[] = {
        {200, "200"},
        {0.5, "0.5"},
        {1.5e16, "1.5E+16"},
        {-3.25, "-3.25"},
        {0, "0"},
        {0.1, "0.1"},
        {1e-7, "1E-07"},
        {123456789.125, "123456789.125"},
        {1e300, "1E+300"},
        {2.0 / 3.0, "0.6666666666666666"},
    };
    for (const Case& c : cases) {
        // The same key is overwritten for each case. The default of -1 is not among the values, so
        // a text that failed to parse could not pass as a match.
        data().SetDouble("Money", c.value);
        EXPECT_EQ(store().GetString("Money"), c.text);
        EXPECT_EQ(data().GetDouble("Money", -1), c.value) << c.text;
    }
}

TEST_F(GameDataManagerTest, DoubleTextsReadBack) {
    // Forms a store may hold (lower-case exponent, a plus sign) and the default's own text.
    store().SetString("a", "1.5e+16");
    store().SetString("b", "+7");
    EXPECT_EQ(data().GetDouble("a", 0), 1.5e16);
    EXPECT_EQ(data().GetDouble("b", 0), 7);
    EXPECT_EQ(data().GetDouble("missing", 200), 200);
    // Had the read saved its default, the key would exist from then on and a different default
    // later would be ignored.
    EXPECT_FALSE(store().HasKey("missing")) << "a read never writes";
    store().SetString("bad", "12 coins");
    // Trailing text rejects the whole value: the result is the default 5, not the leading 12.
    EXPECT_EQ(data().GetDouble("bad", 5), 5);
}

// The default of 200 counts only until a value is stored, even when the stored one is smaller.
TEST_F(GameDataManagerTest, MoneyDefaultAndOverwrite) {
    EXPECT_EQ(data().GetDouble("Money", 200), 200);
    data().SetDouble("Money", 0.5);
    EXPECT_EQ(data().GetDouble("Money", 200), 0.5);
}

TEST_F(GameDataManagerTest, FlagsAreOneOrZeroAndOnlyOneIsTrue) {
    data().SetBool("f", true);
    EXPECT_EQ(store().GetInt("f", -1), 1);
    data().SetBool("f", false);
    EXPECT_EQ(store().GetInt("f", -1), 0);
    // A stored 2 reads as false although the default is true, so the default stands in for a
    // missing key and not for an unexpected value.
    store().SetInt("two", 2);
    EXPECT_FALSE(data().GetBool("two", true));
    EXPECT_TRUE(data().GetBool("missing", true));
    EXPECT_FALSE(data().GetBool("missing", false));
}

TEST_F(GameDataManagerTest, PointsInTimeRoundTripAsOleDayNumbers) {
    const eng::DateTime when = eng::DateTime::FromParts(2026, 12, 27, 10, 30, 15);
    data().SetDateTime("PiggyBankDate", when);
    // 2026-12-27 is day 46383 after 1899-12-30; 10:30:15 is 37815 s into the day.
    EXPECT_NEAR(data().GetDouble("PiggyBankDate", 0), 46383 + 37815.0 / 86400, 1e-9);
    // This comparison is exact, unlike the one on the raw number, so the fraction of the day must
    // convert back without drift. In the next check, 1899-12-30 is day 0 of the scale.
    EXPECT_EQ(data().GetDateTime("PiggyBankDate", {}), when);
    EXPECT_EQ(data().GetDateTime("missing", eng::DateTime::FromParts(1899, 12, 30)).ToOADate(), 0);
}

TEST_F(GameDataManagerTest, ObjectsAreJsonOfTheirFields) {
    data().SetObject("row", Row{"盐", 3, 1.5});
    // Compared as parsed JSON, so member order and spacing in the stored text do not matter.
    EXPECT_EQ(nlohmann::json::parse(store().GetString("row")),
              (nlohmann::json{{"Name", "盐"}, {"Count", 3}, {"Amount", 1.5}}));
    const Row back = data().GetObject<Row>("row");
    EXPECT_EQ(back.Name, "盐");
    EXPECT_EQ(back.Count, 3);
    // Missing members keep their defaults; an empty text or a missing key gives the default object itself.
    store().SetString("partial", R"({"Count": 4})");
    EXPECT_EQ(data().GetObject<Row>("partial").Count, 4);
    store().SetString("empty", "");
    const Row fallback{"default", 9, 0};
    EXPECT_EQ(data().GetObject<Row>("empty", fallback).Name, "default");
    EXPECT_EQ(data().GetObject<Row>("missing", fallback).Count, 9);
    // Malformed text is treated like a missing key: the caller gets its fallback and no exception.
    store().SetString("broken", "{not json");
    EXPECT_EQ(data().GetObject<Row>("broken", fallback).Name, "default");
}

// The names are deliberately out of alphabetical order, so any sorting on the way in or out would
// be noticed. The list is wrapped in a Data member because the stored text is an object, not a
// bare array.
TEST_F(GameDataManagerTest, ListsKeepTheirOrderInsideData) {
    const std::vector<Row> rows{{"c", 1, 0}, {"a", 2, 0}, {"b", 3, 0}};
    data().SetObject("list", Serialization<Row>(rows));
    EXPECT_TRUE(nlohmann::json::parse(store().GetString("list")).contains("Data"));
    const auto back = data().GetObject<Serialization<Row>>("list").ToList();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].Name, "c");
    EXPECT_EQ(back[1].Name, "a");
    EXPECT_EQ(back[2].Name, "b");
}

// Keys and values are stored as two parallel lists and paired by position. With three keys and two
// values, c has no partner and is dropped.
TEST_F(GameDataManagerTest, DictionariesRebuildFromTheShorterList) {
    store().SetString("dict", R"({"keys": ["a", "b", "c"], "values": [1, 2]})");
    const auto dict = data().GetObject<Serialization<std::string, int>>("dict").ToDictionary();
    EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

// The first deletion finds its key and must stay silent; the second, of the same key, logs the
// warning and leaves the unrelated key untouched.
TEST_F(GameDataManagerTest, DeleteKeyWarnsOnlyForAMissingKey) {
    data().SetInt("present", 1);
    data().DeleteKey("present");
    EXPECT_FALSE(data().HasKey("present"));
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), 0u);
    data().SetInt("other", 5);
    data().DeleteKey("present");
    EXPECT_TRUE(game_test::LoggedExactly("不存在数据:present,删除失败", eng::LogLevel::Warning));
    EXPECT_EQ(data().GetInt("other", 0), 5);
}

// Checked on the raw store with two value types, so nothing may remain under either.
TEST_F(GameDataManagerTest, DeleteAllErasesEverything) {
    data().SetInt("a", 1);
    data().SetString("b", "x");
    data().DeleteAll();
    EXPECT_TRUE(store().Keys().empty());
}

}  // namespace
