// The README's driver table names every command the driver's `help` lists, so a new command cannot be left
// undocumented.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/driver/driver.h"
#include "game_fixture.h"

TEST(ReadmeDriverTable, ListsEveryCommandOfHelp) {
    Driver::Options options;
    options.bootGame = false;
    Driver driver(options);
    ASSERT_TRUE(driver.Boot(nullptr));
    const nlohmann::json help = nlohmann::json::parse(driver.Execute("help"), nullptr, false);
    ASSERT_TRUE(help.is_array() && !help.empty());

    std::ifstream file(game_test::SourceDir() / "README.md");
    ASSERT_TRUE(file) << "README.md";
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    for (const auto& usage : help) {
        const std::string word = usage.get<std::string>().substr(0, usage.get<std::string>().find(' '));
        // A table row starts with the command in backticks, alone or followed by its arguments.
        const bool listed = readme.find("| `" + word + " ") != std::string::npos ||
                            readme.find("| `" + word + "`") != std::string::npos;
        EXPECT_TRUE(listed) << "README's driver table lacks `" << word << "`";
    }
}
