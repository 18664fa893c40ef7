// The upgrade panel's shell: rows per skill, tabs only for a production line, the tutorial's scroll on the
// second opening, the slide-out that waits for game time, rows back to their pool, and the camera's return
// only after the first tutorial.
#include "interface/page_levelup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "framework/audio_manager.h"
#include "framework/equipment_data.h"
#include "framework/game_boot.h"
#include "framework/ui_manager.h"
#include "game_fixture.h"
#include "interface/page_levelup_item.h"
#include "tutorial/guide_manager.h"
#include "world/agents/camera_manager.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_links.h"
#include "world/factory/map_manager.h"

namespace {

// Every test gets its own engine and its own boot, while the managers are reached through their
// Instance() calls. A test opens a page with Open, closes it with OnclickClose and then advances
// the engine, because the page leaves the UIManager only after its slide-out.
class PageLevelupTest : public testing::Test {
  protected:
    // The wall clock is set before BootGame, so the boot already runs on the fixed date. The check
    // is an EXPECT because gtest's ASSERT macros cannot be used in a constructor; a failed boot is
    // reported, but the test body still runs.
    PageLevelupTest() {
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameBootOptions options;
        options.dataRoot = game_test::RealDataDir();
        options.assetsRoot = game_test::RealAssetsDir();
        const GameBootResult boot = BootGame(*engine, options);
        EXPECT_TRUE(boot.ok) << boot.error;
        // Longer than the loading page's three seconds of game time, so that page has closed
        // before a test opens its own.
        engine->Advance(3.5);
    }
    // Opens the page through the free function and then asks the UIManager for it, so a page that
    // did not open comes back as null and callers assert on that. The guid names a remembered
    // camera view; most tests leave it empty.
    Page_Levelup* Open(const std::string& equipID, const std::string& guid = "") {
        OpenEquipmentLevelupPage(MapManager::Instance().GetEquip(equipID), guid);
        return UIManager::Instance().GetUI<Page_Levelup>();
    }
    // Reads the widget's own flag, so a hidden parent does not matter. A missing widget also gives
    // false, which means a false result does not prove that the widget exists.
    bool Shown(Page_Levelup* panel, const char* name) {
        const eng::GameObject* o = panel->gameObject()->FindDeep(name);
        return o && o->activeSelf();
    }
    // Counts over the whole list of played sounds since the boot, so a test compares with an
    // earlier count instead of a fixed number.
    size_t Sounds(const std::string& clip) {
        const auto& s = AudioManager::Instance().playedSounds();
        return size_t(std::count(s.begin(), s.end(), clip));
    }

    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

TEST_F(PageLevelupTest, OneRowPerSkillAndTabsOnlyForAProductionLine) {
    Page_Levelup* washer = Open("土豆清洗装置");
    ASSERT_NE(washer, nullptr);
    EXPECT_EQ(washer->page_LevelupItemsList.size(), 1u);
    EXPECT_FALSE(Shown(washer, "tlgStaff"));
    EXPECT_FALSE(Shown(washer, "tlgResearch"));
    washer->OnclickClose();
    engine->Advance(0.5);
    ASSERT_EQ(UIManager::Instance().GetUI<Page_Levelup>(), nullptr);

    // Taken after the washer's page is gone, so whatever its opening and closing played is already
    // in the count and only the line's opening can add to it.
    const size_t buttonSounds = Sounds("YX_button");
    Page_Levelup* line = Open("流水线0");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->page_LevelupItemsList.size(), 6u);
    EXPECT_TRUE(Shown(line, "tlgStaff"));
    EXPECT_TRUE(Shown(line, "tlgResearch"));
    EXPECT_TRUE(Shown(line, "UpgradePanel"));
    EXPECT_EQ(Sounds("YX_button"), buttonSounds + 1) << "the skill tab is switched on once at set-up";
}

TEST_F(PageLevelupTest, OnlyTheSecondOpeningDuringTheTutorialScrollsTheRows) {
    ASSERT_FALSE(GuideManager::Instance().IsGuideClear(GuideID::新手引导));
    // One expected scroll position per opening: the first stays at 0, the second moves to
    // kGuideScrollY, the third is at 0 again. The guide stays open throughout, so only the number
    // of openings differs between rounds.
    const float expected[] = {0, Page_Levelup::kGuideScrollY, 0};
    for (float y : expected) {
        Page_Levelup* panel = Open("流水线0");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->content()->anchoredPosition.y, y);
        panel->OnclickClose();
        engine->Advance(0.5);
    }
}

TEST_F(PageLevelupTest, ClosingWaitsForGameTimeAndGivesTheRowsBackToTheirPool) {
    Page_Levelup* panel = Open("叉车处");
    ASSERT_NE(panel, nullptr);
    // A copy of the handles, not a reference, because the list belongs to a panel that is about to
    // close.
    std::vector<eng::Handle<Page_LevelupItem>> rows = panel->page_LevelupItemsList;
    ASSERT_EQ(rows.size(), 3u);
    engine->time().SetTimeScale(0);
    panel->OnclickClose();
    panel->OnclickClose();  // a second tap while sliding closes once
    // Twice the half second that suffices at normal scale, so only the stopped time scale can
    // explain a panel that is still there.
    engine->Advance(1);
    EXPECT_NE(UIManager::Instance().GetUI<Page_Levelup>(), nullptr) << "the slide-out follows the time scale";
    engine->time().SetTimeScale(1);
    engine->Advance(0.5);
    EXPECT_EQ(UIManager::Instance().GetUI<Page_Levelup>(), nullptr);
    for (const auto& row : rows) {
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->gameObject()->activeSelf()) << "parked in its pool";
        EXPECT_FALSE(row->ButtonTip->activeSelf());
    }
    Page_Levelup* again = Open("叉车处");
    ASSERT_NE(again, nullptr);
    for (const auto& row : again->page_LevelupItemsList)
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& old) {
            return old.Get() == row.Get();
        })) << "rows are taken from the pool again, not made anew";
}

TEST_F(PageLevelupTest, TheCameraGoesBackOnlyOnceTheFirstTutorialIsDone) {
    CameraManager& camera = CameraManager::Instance();
    // The order matters: both rounds share one boot, and the guide completed in the second round
    // would spoil the unfinished case if it came first.
    for (const bool tutorialDone : {false, true}) {
        if (tutorialDone) GuideManager::Instance().CompleteGuide(GuideID::新手引导);
        const eng::Vec3 p = MapManager::Instance().GetEquip("刮皮机器")->gameObject()->position();
        // Move2Pos returns the key of the view it remembers; handing it to Open lets the page's
        // close lead the camera back to that view.
        const std::string guid = camera.Move2Pos(p.x, p.y, p.z);
        engine->Advance(5);
        Page_Levelup* panel = Open("刮皮机器", guid);
        ASSERT_NE(panel, nullptr);
        panel->OnclickClose();
        engine->Advance(5);
        // The glide back forgets the view when it arrives; during the tutorial nothing glides back.
        EXPECT_EQ(camera.HasRememberedView(guid), !tutorialDone) << "tutorial done: " << tutorialDone;
    }
}

}  // namespace
