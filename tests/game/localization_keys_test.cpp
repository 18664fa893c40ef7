// Every localisation key written in the game's code and assets has a row in the shipped table: a missing row
// would show the raw key to the player and log an error each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// Treats the game's sources and JSON assets as plain text, collects the localisation keys found in
// them and holds them against the shipped table. KeysInUse walks the folders with two patterns,
// one for lookup calls and one for label data, and pairs each key with its file so a failure can
// say where to look. The first test checks those pairs against the set of table keys. The second
// looks at the table alone: unique keys, and both languages filled in.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct KeyUse {
    std::string key;
    std::string file;
};

// Literal keys handed to the lookups, and the keys of LocalizationText labels in templates and scenes.
std::vector<KeyUse> KeysInUse() {
    // Group 2 is the key. A backslash takes the next character with it, so an escaped quote does
    // not end the literal. A call whose first argument is a variable has no quote after the
    // bracket and does not match. The closing quote is written with a backslash because a bare one
    // after the bracket would end the raw string.
    static const std::regex kCall(R"((AsLocalization|ShowTips|ChangeKey|GetValue)\(\s*"((?:[^"\\]|\\.)*)\")");
    static const std::regex kLabelKey(R"("Key"\s*:\s*"((?:[^"\\]|\\.)*)\")");
    std::vector<KeyUse> uses;
    const std::filesystem::path root = game_test::SourceDir();
    for (const char* dir :
         {"framework", "world", "interface", "economy", "tutorial", "puzzle", "offers", "app", "assets"}) {
        // A folder that does not exist is passed over, since the directory iterator would throw on
        // it.
        if (!std::filesystem::exists(root / dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".json")) continue;
            const std::string text = ReadAll(entry.path());
            const std::string file = std::filesystem::relative(entry.path(), root).string();
            if (ext == ".json") {
                // "Key" can be a field of unrelated data, so a JSON file counts only if it names
                // the label component somewhere.
                if (text.find("LocalizationText") == std::string::npos) continue;
                for (std::sregex_iterator it(text.begin(), text.end(), kLabelKey), end; it != end; ++it)
                    if (!(*it)[1].str().empty()) uses.push_back({(*it)[1].str(), file});
            } else {
                for (std::sregex_iterator it(text.begin(), text.end(), kCall), end; it != end; ++it)
                    if (!(*it)[2].str().empty()) uses.push_back({(*it)[2].str(), file});
            }
        }
    }
    return uses;
}

TEST(LocalizationKeysTest, EveryKeyUsedInCodeAndAssetsHasARow) {
    const auto table =
        nlohmann::json::parse(ReadAll(game_test::RealDataDir() / "JsonData/Localization.json"));
    std::set<std::string> rows;
    for (const auto& row : table) rows.insert(row.at("Key").get<std::string>());

    const std::vector<KeyUse> uses = KeysInUse();
    // With an empty list the loop below would pass without checking anything.
    EXPECT_FALSE(uses.empty()) << "the scan found no keys at all: the patterns no longer match the code";
    for (const KeyUse& use : uses)
        EXPECT_TRUE(rows.count(use.key)) << "no row for \"" << use.key << "\" (" << use.file << ")";
}

TEST(LocalizationKeysTest, EveryRowHasChineseAndEnglish) {
    const auto table =
        nlohmann::json::parse(ReadAll(game_test::RealDataDir() / "JsonData/Localization.json"));
    std::set<std::string> seen;
    for (const auto& row : table) {
        const std::string key = row.at("Key").get<std::string>();
        EXPECT_TRUE(seen.insert(key).second) << "two rows for \"" << key << "\": the later one silently wins";
        // An absent cell reads as the empty default, so it fails just as a blank one does.
        EXPECT_FALSE(row.value("Chinese", "").empty()) << key;
        EXPECT_FALSE(row.value("English", "").empty()) << key;
    }
}

}  // namespace
