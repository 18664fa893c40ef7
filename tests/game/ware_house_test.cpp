// The warehouse: its countdown to the unlock dialog, the 50-diamond purchase and the lives hint.
#include "world/factory/ware_house.h"

#include <nlohmann/json.hpp>

#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/game_manager.h"
#include "framework/ui_manager.h"
#include "game_fixture.h"
#include "puzzle/mini_game_manager.h"
#include "tutorial/guide_manager.h"

namespace {

// Runs one WareHouse component frame by frame on the real data and assets. SetUp fixes the clock,
// and Place builds the small object tree and starts the component on it. A test then changes the
// preference store or the shared managers, runs a frame or calls the component, and reads which
// children are active. Preferences that choose the starting state have to be written before Place.
class WareHouseTest : public game_test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform().SetDataFolder(eng::FileRoot(game_test::RealDataDir()));
        platform().SetAssetsFolder(eng::FileRoot(game_test::RealAssetsDir()));
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameManager::Instance();
    }
    // The scene's layout of the warehouse; created on the next frame's start.
    void Place() {
        // Kept inactive until Deserialize has filled the links, so the component does not wake
        // with null fields.
        eng::GameObject* o = engine->CreateInactiveObject("WareHouse");
        for (const char* child : {"WareHouseModel", "UnlockDialog", "CdBadge", "HpTips", "Beacon"})
            engine->CreateObject(child, o);
        // Sits under CdBadge so that the path "CdBadge/Text" given to Deserialize leads to this
        // same text.
        text = engine->CreateObject("Text", o->Find("CdBadge"))->AddComponent<eng::Text>();
        house = o->AddComponent<WareHouse>();
        house->Deserialize(nlohmann::json{{"objWareHouse", "WareHouseModel"},
                                          {"objDialog", "UnlockDialog"},
                                          {"objCd", "CdBadge"},
                                          {"txtCd", "CdBadge/Text"},
                                          {"HpTips", "HpTips"},
                                          {"Light", "Beacon"}});
        o->SetActive(true);
        Frame();
    }
    void Frame() { engine->Frame(1.0 / 60); }
    bool Active(const char* child) { return house->gameObject()->Find(child)->activeSelf(); }
    eng::PrefStore& store() { return platform().prefs(); }

    WareHouse* house = nullptr;
    eng::Text* text = nullptr;
};

TEST_F(WareHouseTest, WhileTheSoftGuideIsOpenTheBadgeCountsPlayTimeDown) {
    Place();
    EXPECT_TRUE(house->_hasCd);
    EXPECT_TRUE(Active("CdBadge"));
    EXPECT_FALSE(Active("UnlockDialog"));
    EXPECT_FALSE(Active("WareHouseModel"));
    struct Case {
        int playTime;
        const char* shown;
    };
    // The count starts from 2100 seconds: 2100 - 0 is 35:00 and 2100 - 2040 is 01:00. The case
    // that reaches 00:00 comes first, so the later ones also show that zero alone does not stop
    // the count.
    for (const Case c : {Case{2100, "00:00"}, Case{0, "35:00"}, Case{2040, "01:00"}}) {
        GuideManager::Instance().GameTime = c.playTime;
        Frame();
        EXPECT_EQ(text->text(), c.shown) << c.playTime;
    }
    house->ShowDialog();
    EXPECT_TRUE(Active("UnlockDialog"));
    EXPECT_FALSE(Active("CdBadge"));
    // A running count would now show 2100 - 100 = 2000 seconds, or 33:20; the text keeps the last
    // value drawn.
    GuideManager::Instance().GameTime = 100;
    Frame();
    EXPECT_EQ(text->text(), "01:00") << "the countdown has stopped";
}

TEST_F(WareHouseTest, AfterTheSoftGuideTheDialogShowsUntilBought) {
    store().SetInt("GuideID仓库弱引导", 1);
    Place();
    EXPECT_FALSE(house->_hasCd);
    EXPECT_TRUE(Active("UnlockDialog"));
    EXPECT_FALSE(Active("CdBadge"));
}

TEST_F(WareHouseTest, FiftyDiamondsBuyItAndFewerOpenTheDiamondOffer) {
    store().SetInt("GuideID仓库弱引导", 1);
    Place();
    // One diamond short: the refused purchase must leave the balance at 49 and the warehouse
    // locked.
    DataManager::Instance().SetDiamond(49);
    house->OnUnlockClick();
    EXPECT_TRUE(UIManager::Instance().IsOpen("Page_Ad_NoDiamond"));
    EXPECT_FALSE(WareHouse::IsUnlock());
    EXPECT_EQ(DataManager::Instance().Diamond(), 49);

    // The exact price is enough and leaves 50 - 50 = 0.
    DataManager::Instance().SetDiamond(50);
    house->OnUnlockClick();
    EXPECT_EQ(DataManager::Instance().Diamond(), 0);
    EXPECT_TRUE(WareHouse::IsUnlock());
    EXPECT_EQ(store().GetInt("IsUnlock_WareHouse", 0), 1);
    EXPECT_EQ(store().GetInt("WareHouseUnlockGuide", 0), 1);
    EXPECT_TRUE(Active("WareHouseModel"));
    EXPECT_FALSE(Active("UnlockDialog"));
}

TEST_F(WareHouseTest, TheLivesHintHidesOnlyWithoutLivesAndWithoutAnUnlimitedPeriod) {
    Place();
    MiniGameManager& puzzle = MiniGameManager::Instance();
    // OLE Automation dates count in days, so an hour is 1/24.
    const double inAnHour = engine->clock().Now().AddDays(1.0 / 24).ToOADate();
    struct Case {
        int hp;
        bool period, shown;
    };
    for (const Case c : {Case{0, true, true}, Case{0, false, false}, Case{1, false, true}}) {
        puzzle.SetHp(c.hp);
        // Zero stands for a day in 1899, long before the fixed clock, so it means no running
        // period.
        puzzle.SetFreeTimesDate(c.period ? inAnHour : 0);
        Frame();
        EXPECT_EQ(Active("HpTips"), c.shown)
            << "hp " << c.hp << (c.period ? " with" : " without") << " a period";
    }
}

}  // namespace
