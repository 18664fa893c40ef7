/*
 * Checks how staff members are ordered, hired with cards, saved, put on a work line, hinted for
 * upgrade and drawn at random. Each test loads a small staff table into a fresh engine before it
 * first asks for the StaffManager. The tests change members through their StaffData and then
 * question the manager, whose answers must follow those changes without a separate refresh call.
 * What was saved is read back by key from the game data store.
 */
#include "economy/staff_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"

namespace {
// The first entry of Patches is the card price of hiring, the next that of the following step:
// staff_1 takes 10 cards, then 5. No row has rarity 3, which the random draw relies on.
constexpr const char* kStaff = R"([
  {"ID":"staff_1","Rarity":1,"MinPoints":[1,2,3],"Patches":[10,5,5],"Prices":[{"RewardNum":20},{"RewardNum":40}]},
  {"ID":"staff_2","Rarity":2,"MinPoints":[1,2],"Patches":[10,5],"Prices":[{"RewardNum":30}]},
  {"ID":"staff_3","Rarity":4,"MinPoints":[1],"Patches":[10],"Prices":[]}
])";

class StaffManagerTest : public testing::Test {
  protected:
    StaffManagerTest() {
        engine.Module<eng::Platform>();
        GameManager::Instance();
        GameEntry::Data().LoadTable("Staff", kStaff);
    }
    StaffData& member(const char* id) { return *GameEntry::Data().GetStaffData(std::string_view(id)); }
    eng::Engine engine;
};
}  // namespace

TEST_F(StaffManagerTest, RosterIsSortedByRarityHighestFirst) {
    const auto& roster = StaffManager::Instance().staff();
    ASSERT_EQ(roster.size(), 3u);
    // The table lists rarities 1, 2 and 4 in rising order, so a roster left in table order would
    // fail here.
    EXPECT_EQ(roster.front()->ID, "staff_3");
    EXPECT_EQ(roster.back()->ID, "staff_1");
}

TEST_F(StaffManagerTest, CardsHireAndEverythingIsSavedAtOnce) {
    StaffManager& staff = StaffManager::Instance();
    // Of the 15 cards, 10 are spent on hiring at level 1 and 5 stay in hand, while the cumulative
    // count keeps all 15.
    member("staff_1").AddPatch(15);
    // The default of -1 tells a key that was never written from a stored value.
    EXPECT_EQ(GameEntry::GameData().GetInt("StaffLevelstaff_1", -1), 1);
    EXPECT_EQ(GameEntry::GameData().GetInt("StaffPatchstaff_1", -1), 5);
    EXPECT_EQ(GameEntry::GameData().GetInt("Cumulativestaff_1", -1), 15);
    EXPECT_TRUE(staff.HasStaff());
    EXPECT_EQ(staff.GetUnlockedStaff().size(), 1u);

    member("staff_1").SetWorkLineId("流水线6");
    EXPECT_EQ(GameEntry::GameData().GetString("WorkLineIdstaff_1"), "流水线6");
    EXPECT_EQ(staff.GetStaffDataByWorkLineId("流水线6"), &member("staff_1"));
    EXPECT_EQ(staff.GetStaffDataByWorkLineId("流水线0"), nullptr);
    EXPECT_EQ(staff.GetStaffDataByWorkLineId(""), nullptr) << "unassigned members are on no line";
}

TEST_F(StaffManagerTest, UpgradeHintNeedsCardsAndDiamonds) {
    struct Case {
        int cards;
        double diamonds;
        bool canUpgrade;
    };
    // staff_1 hired with `cards` beyond the hiring step; its next step needs 5 cards and 20 diamonds.
    const Case cases[] = {{5, 20, true}, {4, 100, false}, {5, 19, false}};
    for (const Case& c : cases) {
        // Each case gets its own engine, manager and table, so hired members and diamonds do not
        // carry over from the case before.
        eng::Engine fresh;
        fresh.Module<eng::Platform>();
        GameManager::Instance();
        GameEntry::Data().LoadTable("Staff", kStaff);
        StaffManager& staff = StaffManager::Instance();
        EXPECT_FALSE(staff.HasCanUpgradeStaff()) << "nobody hired";
        // The 10 cards pay for hiring and the rest is left for the next step. Cases two and three
        // each miss one requirement by one: 4 cards of 5, and 19 diamonds of 20.
        GameEntry::Data().GetStaffData(std::string_view("staff_1"))->AddPatch(10 + c.cards);
        GameEntry::Data().SetDiamond(c.diamonds);
        EXPECT_EQ(staff.HasCanUpgradeStaff(), c.canUpgrade)
            << c.cards << " cards, " << c.diamonds << " diamonds";
    }
}

TEST_F(StaffManagerTest, RandomStaffFallsBackUpwardOnly) {
    StaffManager& staff = StaffManager::Instance();
    // Raising the cumulative count to the total makes a member full, and the draw passes over full
    // members. With at most one row per rarity, the result is certain despite the random draw.
    member("staff_1").SetCumulativePatch(member("staff_1").TotalPatch());
    EXPECT_EQ(staff.GetRandomStaff(1), &member("staff_2"));
    member("staff_2").SetCumulativePatch(member("staff_2").TotalPatch());
    EXPECT_EQ(staff.GetRandomStaff(1), &member("staff_3")) << "rarity 3 has no rows and counts as full";
    member("staff_3").SetCumulativePatch(member("staff_3").TotalPatch());
    // All three members are full by now, so there is nobody left to draw.
    EXPECT_EQ(staff.GetRandomStaff(4), nullptr);
}
