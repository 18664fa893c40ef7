// The skill rows of the upgrade panel: which of the four buttons shows (maximum > locked > offer > upgrade),
// and the upgrade itself - tutorial steps before the payment, the stored level, the bus events in order - or,
// when the money is short, the not-enough-money offer and nothing spent.
#include "interface/page_levelup_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_boot.h"
#include "framework/game_data_manager.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_extension.h"
#include "game_fixture.h"
#include "interface/page_levelup.h"
#include "world/agents/camera_manager.h"
#include "world/agents/forklift.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/map_links.h"
#include "world/factory/map_manager.h"

namespace {

// Opens the upgrade panel for a piece of equipment, finds the row of one skill and drives the
// row's click handlers directly. The tests set the money relative to the skill's current price,
// then read back the button shown, the stored level, the pages opened and the events sent. Record
// logs events together with the money at that moment, which lets a test check the order of payment
// and announcements. The count of upgrades made in the current opening, _upgradeTimes, decides
// whether a price that is too high gives a grey button or the offer.
class PageLevelupItemTest : public testing::Test {
  protected:
    PageLevelupItemTest() {
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameBootOptions options;
        options.dataRoot = game_test::RealDataDir();
        options.assetsRoot = game_test::RealAssetsDir();
        const GameBootResult boot = BootGame(*engine, options);
        EXPECT_TRUE(boot.ok) << boot.error;
        engine->Advance(3.5);  // past the loading page
    }
    ~PageLevelupItemTest() override { EventManager::Instance().UnRegisterOwner(this); }

    // Opens the panel for that equipment and answers the row of that skill.
    Page_LevelupItem* Row(const std::string& equipID, const std::string& skillID) {
        // An open panel is closed first, so each call is a new opening for the equipment asked
        // for. The tests take a new row pointer from each call.
        if (Page_Levelup* open = UIManager::Instance().GetUI<Page_Levelup>())
            UIManager::Instance().CloseUI(open);
        OpenEquipmentLevelupPage(MapManager::Instance().GetEquip(equipID), "");
        Page_Levelup* panel = UIManager::Instance().GetUI<Page_Levelup>();
        if (!panel) return nullptr;
        // Entries without a row or a skill are skipped. The result is null when the panel did not
        // open or has no row for the skill, so callers assert it before use.
        for (const auto& row : panel->page_LevelupItemsList)
            if (row && row->MyEquipSkillItem && row->MyEquipSkillItem->ID == skillID) return row.Get();
        return nullptr;
    }
    // Appends one entry to events and one to moneyAtEvent for each call, so the same index in both
    // describes the same moment. An entry is the event's number, with the guide step or the skill
    // ID added where there is one: step 12 of a guide becomes "17:12".
    void Record(EventID id) {
        EventManager::Instance().Register(
            id, EventHandler(this, uintptr_t(id), [this](int event, const EventParams& p) {
                std::string entry = std::to_string(event);
                if (event == int(EventID::FinishOneGuide))
                    if (const auto* args = EventArgs<EventID::FinishOneGuide>(p))
                        entry += ":" + std::to_string(args->step);
                if (event == int(EventID::UpgradeEquipSkill))
                    if (const auto* args = EventArgs<EventID::UpgradeEquipSkill>(p))
                        entry += ":" + args->skillID;
                events.push_back(entry);
                moneyAtEvent.push_back(DataManager::Instance().Money());
            }));
    }
    // Looks at the first button's material whichever button is showing, so the precedence test
    // asks for it only when the upgrade button is the one shown.
    static bool Grey(const Page_LevelupItem* row) {
        return row->ButtonList[0]->GetComponent<eng::Image>()->material == "gray_mat";
    }

    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    std::vector<std::string> events;
    std::vector<double> moneyAtEvent;
};

TEST_F(PageLevelupItemTest, ButtonPrecedenceMaximumThenLockedThenOfferThenUpgrade) {
    struct Case {
        const char* equip;
        const char* skill;
        bool atMax;
        int upgradeTimes;
        double moneyMinusPrice;  // money = price + this
        int shown;
        bool grey;
    };
    const Case cases[] = {
        {"土豆清洗装置", "土豆清洗装置效率", false, 0, 0, Page_LevelupItem::kUpgrade,
         false},  // equal money pays
        {"土豆清洗装置", "土豆清洗装置效率", false, 1, -1, Page_LevelupItem::kUpgrade,
         true},  // one upgrade: grey
        {"土豆清洗装置", "土豆清洗装置效率", false, 2, -1, Page_LevelupItem::kNoMoney,
         false},  // two: the offer
        {"土豆清洗装置", "土豆清洗装置效率", false, 2, 0, Page_LevelupItem::kUpgrade, false},
        {"玉米清洗装置", "玉米清洗装置效率", false, 2, -1, Page_LevelupItem::kLocked,
         false},  // corn field not bought
        {"玉米清洗装置", "玉米清洗装置效率", true, 0, 0, Page_LevelupItem::kMax, false},  // max beats locked
        {"土豆清洗装置", "土豆清洗装置效率", true, 2, -1, Page_LevelupItem::kMax, false},
    };
    DataManager& data = DataManager::Instance();
    for (const Case& c : cases) {
        Page_LevelupItem* row = Row(c.equip, c.skill);
        ASSERT_NE(row, nullptr) << c.skill;
        EquipSkillData* skill = row->MyEquipSkillItem;
        // The level goes first because the money is derived from the price at that level. With a
        // price of 100 and an offset of -1 the row has 99 to spend: after one upgrade that gives
        // the grey button, after two the offer.
        skill->SetCurLevel(c.atMax ? skill->MaxLevel : 1);
        data.SetMoney(skill->CurPrice() + c.moneyMinusPrice);
        // Stands in for upgrades made in this opening. Writing the field redraws nothing, so the
        // buttons are updated by hand afterwards.
        row->_upgradeTimes = c.upgradeTimes;
        row->UpdateButtonList();
        EXPECT_EQ(row->ShownButton(), c.shown)
            << c.skill << " max " << c.atMax << " times " << c.upgradeTimes;
        if (c.shown == Page_LevelupItem::kUpgrade) {
            EXPECT_EQ(Grey(row), c.grey) << c.skill;
        }
    }
}

TEST_F(PageLevelupItemTest, RefreshDataUIGreysTheUpgradeButtonAsMoneyChanges) {
    Page_LevelupItem* row = Row("土豆清洗装置", "土豆清洗装置效率");
    ASSERT_NE(row, nullptr);
    DataManager& data = DataManager::Instance();
    // One below the price and then exactly the price: the two sides of the limit at which the
    // button turns grey.
    data.SetMoney(row->MyEquipSkillItem->CurPrice() - 1);
    EventManager::Instance().Send<EventID::RefreshDataUI>();
    EXPECT_TRUE(Grey(row));
    data.SetMoney(row->MyEquipSkillItem->CurPrice());
    EventManager::Instance().Send<EventID::RefreshDataUI>();
    EXPECT_FALSE(Grey(row));
}

TEST_F(PageLevelupItemTest, UpgradeSendsTutorialStepsBeforePayingThenStoresTheLevelAndAnnouncesIt) {
    Page_LevelupItem* row = Row("土豆清洗装置", "土豆清洗装置效率");
    ASSERT_NE(row, nullptr);
    EquipSkillData* skill = row->MyEquipSkillItem;
    ASSERT_EQ(skill->CurLevel(), 1);
    DataManager& data = DataManager::Instance();
    // Kept in a local because the upgrade raises the level, after which CurPrice answers for the
    // next one.
    const double price = skill->CurPrice();
    data.SetMoney(price);
    // Recording starts after the panel is open and the money is set, so the list holds only what
    // the upgrade itself sends.
    for (EventID id : {EventID::FinishOneGuide, EventID::RefreshDataUI, EventID::UpgradeEquipSkill,
                       EventID::RefreshTaskItem})
        Record(id);

    row->OnclickUpgrade();

    EXPECT_EQ(data.Money(), 0) << "money equal to the price pays it all";
    // Read from the store, not from the skill object. The default is 1, so an upgrade that was
    // never written would read 1 and fail here.
    EXPECT_EQ(GameDataManager::Instance().GetInt("EquipSkillData土豆清洗装置效率Lv", 1), 2);
    const std::vector<std::string> expected = {"17:1", "17:12", "17:16", "3", "3", "18:土豆清洗装置效率",
                                               "38"};
    EXPECT_EQ(events, expected);
    // Guards the index below. Entry 2 belongs to "17:16", the last of the three tutorial steps,
    // where the money must still be whole.
    ASSERT_GE(moneyAtEvent.size(), 3u);
    EXPECT_EQ(moneyAtEvent[2], price) << "the tutorial steps go out before the money is paid";
    EXPECT_EQ(AudioManager::Instance().playedSounds().back(), "YX_LevelUp");
    EXPECT_EQ(row->_upgradeTimes, 1);
    EXPECT_EQ(row->Text_CurLevel->text(), "2/" + std::to_string(skill->MaxLevel))
        << "the panel redrew the row";
}

TEST_F(PageLevelupItemTest, AnUpgradeThatCannotBePaidOpensTheMoneyOfferAndSpendsNothing) {
    Page_LevelupItem* row = Row("土豆清洗装置", "土豆清洗装置效率");
    ASSERT_NE(row, nullptr);
    DataManager& data = DataManager::Instance();
    // One short of the price is enough to refuse the upgrade.
    data.SetMoney(row->MyEquipSkillItem->CurPrice() - 1);
    Record(EventID::UpgradeEquipSkill);
    const double money = data.Money();

    row->OnclickUpgrade();

    EXPECT_TRUE(UIManager::Instance().IsOpen("Page_Ad_NoMoney"));
    // Both offers are pop-ups for a shortage, so the test also makes sure that the diamond one was
    // not opened in place of the money one.
    EXPECT_FALSE(UIManager::Instance().IsOpen("Page_Ad_NoDiamond"));
    EXPECT_EQ(data.Money(), money);
    EXPECT_EQ(row->MyEquipSkillItem->CurLevel(), 1);
    EXPECT_TRUE(events.empty()) << "no upgrade announced";
}

TEST_F(PageLevelupItemTest, TwoUpgradesInOneOpeningTurnAnUnaffordablePriceIntoTheOffer) {
    Page_LevelupItem* row = Row("土豆清洗装置", "土豆清洗装置效率");
    ASSERT_NE(row, nullptr);
    EquipSkillData* skill = row->MyEquipSkillItem;
    DataManager& data = DataManager::Instance();
    data.SetMoney(skill->CurPrice());
    // Pays everything: the money is 0 and the count is 1, so the next price shows as a grey
    // upgrade button.
    row->OnclickUpgrade();
    EXPECT_EQ(row->ShownButton(), Page_LevelupItem::kUpgrade);
    EXPECT_TRUE(Grey(row));
    // The price is read again because the level has gone up. The second upgrade empties the wallet
    // once more, and with the count at 2 the same shortage now shows the offer.
    data.SetMoney(skill->CurPrice());
    row->OnclickUpgrade();
    EXPECT_EQ(row->ShownButton(), Page_LevelupItem::kNoMoney);

    row->OnclickLookGuangGao();
    EXPECT_TRUE(UIManager::Instance().IsOpen("Page_Ad_NoMoney"));
    EXPECT_EQ(row->_upgradeTimes, 0) << "the offer resets the count";
    // The redraw picks up the reset count. The money is still 0, so it is the count alone that
    // brings the upgrade button back.
    EventManager::Instance().Send<EventID::RefreshDataUI>();
    EXPECT_EQ(row->ShownButton(), Page_LevelupItem::kUpgrade);
}

TEST_F(PageLevelupItemTest, StarsAndDescriptionFollowTheLevel) {
    Page_LevelupItem* row = Row("土豆清洗装置", "土豆清洗装置效率");
    ASSERT_NE(row, nullptr);
    EquipSkillData* skill = row->MyEquipSkillItem;  // MaxLevel 60: twelve levels a star
    const auto lit = [row] {
        int n = 0;
        for (const auto& star : row->Star_List) n += star->activeSelf() ? 1 : 0;
        return n;
    };
    // The levels sit on both sides of a step: 12 is the last level of the first star, 13 the first
    // of the second, and 60 lights all five. Level 1 already has a star, so the division by twelve
    // rounds up.
    for (auto [level, stars] : {std::pair{1, 1}, std::pair{12, 1}, std::pair{13, 2}, std::pair{60, 5}}) {
        skill->SetCurLevel(level);
        // The row is redrawn by hand, because the level is set on the skill directly and not
        // through an upgrade.
        row->UpdateInfo();
        EXPECT_EQ(lit(), stars) << "level " << level;
    }
    skill->SetCurLevel(1);
    row->UpdateInfo();
    EXPECT_NE(row->Text_Des->text().find("<color=#198813>"), std::string::npos) << row->Text_Des->text();
}

TEST_F(PageLevelupItemTest, ALockedProductPriceShowsTheGreyLookAndTheLockToast) {
    Page_LevelupItem* row = Row("办公室设施", "产品2价格");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ShownButton(), Page_LevelupItem::kLocked);
    // The locked icon is a sprite of its own, named by adding "grey" to the usual name, unlike the
    // upgrade button, which turns grey through its material.
    EXPECT_EQ(row->Image_Icon->sprite, row->MyEquipSkillItem->IconName + "grey");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the grey colour tag.
    EXPECT_EQ(row->Text_Des->text().rfind("<color=#898989>", 0), 0u) << row->Text_Des->text();
    row->OnclickUnlockBuild();
    EXPECT_EQ(TipsManager::Instance().shownTips().back(),
              UtilExtension::AsLocalization("你需要解锁对应流水线"));
    // This call closes the panel and opens it again, so the locked row above is not used after it.
    Page_LevelupItem* open = Row("办公室设施", "产品1价格");
    ASSERT_NE(open, nullptr);
    EXPECT_NE(open->ShownButton(), Page_LevelupItem::kLocked) << "the first product is never locked";
}

TEST_F(PageLevelupItemTest, SpeedSkillsAnnounceTheirVehiclesAndGlidesKeepTouchOffWhileThePanelIsOpen) {
    Page_LevelupItem* row = Row("叉车处", "叉车速度");
    ASSERT_NE(row, nullptr);
    DataManager::Instance().SetMoney(row->MyEquipSkillItem->CurPrice());
    std::vector<std::string> buffs;
    EventManager::Instance().Register(EventID::BuffForkSpeedUp,
                                      EventHandler(this, 99, [&](int, const EventParams& p) {
                                          if (const auto* args = EventArgs<EventID::BuffForkSpeedUp>(p))
                                              buffs.push_back(args->kind);
                                      }));
    row->OnclickUpgrade();
    // Compares the whole list, so a second announcement or one for another kind of vehicle fails
    // as well.
    EXPECT_EQ(buffs, std::vector<std::string>{"Forklift"});

    Page_LevelupItem* slicer = Row("流水线0", "流水线0切片机容量");
    ASSERT_NE(slicer, nullptr);
    DataManager::Instance().SetMoney(slicer->MyEquipSkillItem->CurPrice());
    slicer->OnclickUpgrade();
    engine->Advance(5);  // the glide to the slicer arrives
    // Checked after the glide has arrived, the moment at which touch could come back on while the
    // panel still covers the map.
    EXPECT_FALSE(CameraManager::Instance().IsEnableCameraTouch()) << "touch stays off under the open panel";
}

TEST_F(PageLevelupItemTest, AForkliftBoughtInThePanelMakesItsFirstTripThroughItsMustPassPoint) {
    Page_LevelupItem* row = Row("叉车处", "加工区运输车数量");
    ASSERT_NE(row, nullptr);
    // The skill's level is the number of forklifts owned, while their objects are numbered from 0.
    // With 1 owned, number 0 is already working and number 1 is the one about to be bought, so the
    // old count is the index of the new forklift.
    const int owned = row->MyEquipSkillItem->CurLevel();
    auto forklift = [](int i) {
        eng::GameObject* car =
            eng::Engine::Current()->Find("Map/Building_加工区/Forklifts/叉车_" + std::to_string(i), true);
        return car ? car->GetComponent<TransportCar_Chips>() : nullptr;
    };
    // The forklift's object is already in the scene before it is bought, so its flag can be
    // compared before and after the purchase.
    ASSERT_NE(forklift(owned), nullptr);
    EXPECT_FALSE(forklift(owned)->IsFristOut);

    DataManager::Instance().SetMoney(row->MyEquipSkillItem->CurPrice());
    row->OnclickUpgrade();
    EXPECT_EQ(row->MyEquipSkillItem->CurLevel(), owned + 1);
    EXPECT_TRUE(forklift(owned)->IsFristOut) << "the one bought";
    // The last forklift owned before the purchase keeps its flag clear: the upgrade marks the new
    // one and leaves this one alone.
    EXPECT_FALSE(forklift(owned - 1)->IsFristOut);
}

}  // namespace
