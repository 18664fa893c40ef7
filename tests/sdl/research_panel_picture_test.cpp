// The research panel as the player sees it in the booted game: the rows are drawn inside the panel with the
// buy button of an affordable row green and the prompt of an unaffordable one grey. With
// CRISPWORKS_PICTURE_OUT set to a .png path the picture is kept there (docs/research_panel.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../game/scenario_fixture.h"
#include "economy/research_data.h"
#include "economy/ui_research.h"
#include "economy/ui_research_item.h"
#include "engine/sdl/offscreen_canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/ui_manager.h"

namespace {

struct Rgb {
    int r, g, b;
};
Rgb At(const eng::sdl::OffscreenCanvas& shot, const eng::GameObject* widget) {
    const eng::Vec2 p = widget->GetComponent<eng::RectTransform>()->ScreenCenter();
    // Left of the centre, off the price text.
    const uint32_t c = shot.Pixel(int(p.x) - 20, int(p.y) + 18);
    return {int((c >> 16) & 0xff), int((c >> 8) & 0xff), int(c & 0xff)};
}

TEST(ResearchPanelPicture, RowsShowTheirBuyAndPromptButtonsInsideThePanel) {
    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
    game_test::BootRealGame(dir, driver);
    for (const char* line : {"advance 4", "guide complete 0", "advance 1"}) driver->Execute(line);
    DataManager& data = DataManager::Instance();
    data.SetMoney(1200);
    data.SetDiamond(25);
    data.GetResearchData(ResearchID::流水线1收益)->SetCurLevel(2);
    data.GetResearchData(ResearchID::叉车装货速度)
        ->SetCurLevel(data.GetResearchData(ResearchID::叉车装货速度)->MaxLevel());
    EventManager::Instance().Send<EventID::RefreshDataUI>();  // the head-up display shows the wallet
    auto* panel = dynamic_cast<UIResearch*>(UIManager::Instance().OpenUI("UIResearch", UILevel::PopUp));
    ASSERT_NE(panel, nullptr);
    driver->Execute("advance 1.5");

    eng::sdl::OffscreenCanvas shot(540, 960);
    ASSERT_TRUE(shot.ok());
    shot.Draw(driver->engine());
    if (const char* out = std::getenv("CRISPWORKS_PICTURE_OUT")) {
        EXPECT_TRUE(shot.SavePng(out));
    }
    driver->engine().Module<eng::UiModule>().Refresh();

    const UIResearchItem* line = panel->_items.at(0).Get();    // 流水线1收益 at level 2: affordable
    const UIResearchItem* truck = panel->_items.at(1).Get();   // 运输车速度: affordable
    const UIResearchItem* album = panel->_items.back().Get();  // 图鉴收益: short of money
    ASSERT_TRUE(line && truck && album);
    ASSERT_TRUE(line->btnBuy->activeSelf());
    ASSERT_TRUE(album->btnNotEnoughMoney->activeSelf());
    const Rgb buy = At(shot, line->btnBuy.Get());
    EXPECT_GT(buy.g, buy.r + 30) << "a green buy button";
    const Rgb prompt = At(shot, album->btnNotEnoughMoney.Get());
    EXPECT_LT(std::abs(prompt.r - prompt.g) + std::abs(prompt.g - prompt.b), 40) << "a grey prompt";
}

}  // namespace
