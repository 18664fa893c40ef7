// The include graph against layers.json: no source includes a layer above its own (the build stops that too;
// this names the line), and a game subsystem includes of the others only the headers listed for it, every one
// of which is still used.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

// One quoted include line found by the scan. The target is kept as written between the quotes, so
// it is relative to the source root only when the source wrote it that way.
struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string target;
};

class IncludeGraphTest : public testing::Test {
  protected:
    // Runs before each test, so each one scans the tree afresh. A folder named in layers.json but
    // missing on disk makes the directory iterator throw, which fails the test.
    void SetUp() override {
        std::ifstream in(game_test::SourceDir() / "layers.json");
        ASSERT_TRUE(in) << "layers.json";
        table = nlohmann::json::parse(in);
        // The rank is the position in the "layers" array, so the order of that array is the rule
        // itself: the first entry is the lowest layer with rank 0, and a folder may include from
        // its own rank or a smaller one.
        int rank = 0;
        for (const auto& layer : table.at("layers")) {
            for (const auto& folder : layer.at("folders")) {
                folderRank[folder.get<std::string>()] = rank;
                folderLayer[folder.get<std::string>()] = layer.at("layer").get<std::string>();
            }
            ++rank;
        }
        // Only quoted includes match; angle brackets do not, nor does a line that starts with //.
        // The backslash before the last quote keeps the raw string from ending at that point.
        const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
        for (const auto& [folder, _] : folderRank) {
            for (const auto& entry : fs::recursive_directory_iterator(game_test::SourceDir() / folder)) {
                const std::string ext = entry.path().extension().string();
                if (ext != ".h" && ext != ".cpp") continue;
                // The generic form has forward slashes on every platform, which FirstFolder relies
                // on.
                const std::string rel = fs::relative(entry.path(), game_test::SourceDir()).generic_string();
                std::ifstream src(entry.path());
                std::string text;
                int n = 0;
                while (std::getline(src, text)) {
                    ++n;
                    std::smatch m;
                    if (std::regex_search(text, m, include)) includes.push_back({rel, n, m[1]});
                }
            }
        }
        // Without this floor a scan that found nothing would let both tests pass without checking
        // a single include.
        ASSERT_GT(includes.size(), 1000u);
    }

    // Without a slash, find gives npos and the whole string comes back: "world/factory/a.h" gives
    // "world", "a.h" gives "a.h".
    static std::string FirstFolder(const std::string& path) { return path.substr(0, path.find('/')); }

    nlohmann::json table;
    std::map<std::string, int> folderRank;
    std::map<std::string, std::string> folderLayer;
    std::vector<Include> includes;
};

TEST_F(IncludeGraphTest, NoSourceIncludesALayerAboveItsOwn) {
    for (const Include& inc : includes) {
        if (inc.target.find('/') == std::string::npos) continue;  // a neighbour in the same folder
        const std::string to = FirstFolder(inc.target);
        // An unknown folder ends the test here, before at(to) below could throw. A broken layer
        // rule is only an EXPECT, so one run names each offending line.
        ASSERT_TRUE(folderRank.count(to)) << inc.file << ":" << inc.line << " includes \"" << inc.target
                                          << "\", which is in no layer of layers.json";
        const std::string from = FirstFolder(inc.file);
        const int allowed = folderRank.at(from);
        EXPECT_LE(folderRank.at(to), allowed)
            << inc.file << ":" << inc.line << " (" << folderLayer.at(from) << ") includes \"" << inc.target
            << "\" of the layer above, " << folderLayer.at(to);
    }
}

TEST_F(IncludeGraphTest, SubsystemsIncludeOnlyTheListedServicesOfEachOther) {
    const auto& subsystems = table.at("subsystems");
    std::set<std::string> used;
    for (const Include& inc : includes) {
        const std::string from = FirstFolder(inc.file);
        const std::string to = FirstFolder(inc.target);
        // A target without a slash yields its own file name as folder, so a neighbour include
        // drops out here.
        if (!subsystems.contains(from) || !subsystems.contains(to) || from == to) continue;
        const auto& permits = subsystems.at(from);
        // A pair with no entry in the table permits nothing: listed stays false and the include
        // fails.
        bool listed = false;
        if (permits.contains(to))
            for (const auto& header : permits.at(to)) listed = listed || header == inc.target;
        EXPECT_TRUE(listed) << inc.file << ":" << inc.line << " includes \"" << inc.target
                            << "\", which layers.json does not list for " << from << " -> " << to;
        // The key joins the including subsystem and the full header path, so a header used by one
        // subsystem does not count as used by another.
        used.insert(from + " " + inc.target);
    }
    // The reverse check: each permission must name an existing header and have its key in the set
    // filled above, so stale entries must be deleted from layers.json.
    for (const auto& [from, edges] : subsystems.items())
        for (const auto& [to, headers] : edges.items())
            for (const auto& header : headers) {
                const std::string h = header.get<std::string>();
                EXPECT_TRUE(fs::exists(game_test::SourceDir() / h))
                    << from << " -> " << h << ": no such header";
                EXPECT_TRUE(used.count(from + " " + h)) << "layers.json lets " << from << " include \"" << h
                                                        << "\", which none of it does any more";
            }
}

}  // namespace
