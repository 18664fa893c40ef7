// The buy-a-vehicle markers on the real map: the office's field cars and the forklift station's forklifts.
#include "world/factory/car_purchase_widget.h"

#include <algorithm>

#include "engine/anim/particle_effect.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/my_button.h"
#include "framework/ui_manager.h"
#include "framework/util_extension.h"
#include "map_scene_fixture.h"
#include "puzzle/mini_game_manager.h"
#include "world/agents/forklift.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/office.h"

namespace {

// Presses the buy buttons on the loaded map and checks money, skill level, sound, events and the
// effect on the vehicles. Each marker is tied to one vehicle-count skill, whose level is the
// number bought and whose price is the cost of the next. A test may change skill levels first,
// then launches the map, sets the money and taps. Upgrade and task events are recorded in the
// order they arrive, so a test can check what was sent and in which sequence.
class CarPurchaseWidgetTest : public game_test::MapSceneTest {
  protected:
    static constexpr const char* kOffice = "Map/Building_办公室/ModelUI_CreatNewCar";
    static constexpr const char* kStation =
        "Map/Building_加工区/Equipments_叉车处/EqCompontent_叉车处/ModelUI_CreatNewCar";

    void SetUp() override {
        MapSceneTest::SetUp();
        store().SetInt("GuideID新手引导", 1);
    }
    // Kept apart from SetUp so that a test can set skill levels before the map launches, as the
    // forklift test does.
    void LaunchMap() {
        LoadMap();
        Launch();
        engine->Frame(1.0 / 60);  // the buttons bind their scene handlers when they start
        auto record = [this](EventID id) {
            EventManager::Instance().Register(
                id, EventHandler(this, uintptr_t(id), [this, id](int, const EventParams& p) {
                    std::string text;
                    // Only the upgrade event has its skill id recorded; the refresh event is
                    // stored with empty text after the colon.
                    if (id == EventID::UpgradeEquipSkill)
                        if (const auto* args = EventArgs<EventID::UpgradeEquipSkill>(p)) text = args->skillID;
                    events.push_back(std::to_string(int(id)) + ":" + text);
                }));
        };
        record(EventID::UpgradeEquipSkill);
        record(EventID::RefreshTaskItem);
    }
    ModelUI_CreatNewCar& Widget(const char* path) {
        eng::GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<ModelUI_CreatNewCar>();
    }
    EquipSkillData& Skill(const char* id) {
        return *DataManager::Instance().GetEquipSkillData(std::string_view(id));
    }
    static void Tap(ModelUI_CreatNewCar& widget) {
        // A failed assertion here leaves only this helper, and the calling test runs on to its own
        // checks.
        ASSERT_TRUE(widget.Button_Upgreade);
        widget.Button_Upgreade->Press();
    }
    static int Played(const char* sound) {
        const auto& sounds = AudioManager::Instance().playedSounds();
        return int(std::count(sounds.begin(), sounds.end(), sound));
    }
    static std::string Event(EventID id, const std::string& text = "") {
        return std::to_string(int(id)) + ":" + text;
    }
    DataManager& data() { return DataManager::Instance(); }

    std::vector<std::string> events;
};

TEST_F(CarPurchaseWidgetTest, ExactlyThePriceBuysTheNextFieldCar) {
    LaunchMap();
    ModelUI_CreatNewCar& widget = Widget(kOffice);
    EquipSkillData& cars = Skill("土豆田运输车数量");
    ASSERT_EQ(widget.CurAddCarSkill, &cars);
    const int level = cars.CurLevel();
    const double price = cars.CurPrice();
    EXPECT_EQ(widget.Text_CurAddMoney->text(), UtilExtension::double2String(price));

    // The money equals the price exactly, so a purchase must be allowed at equality and leave 0.
    data().SetMoney(price);
    Tap(widget);
    EXPECT_DOUBLE_EQ(data().Money(), 0);
    EXPECT_EQ(cars.CurLevel(), level + 1);
    EXPECT_EQ(Played("YX_LevelUp2"), 1);
    const std::vector<std::string> want = {Event(EventID::UpgradeEquipSkill, "土豆田运输车数量"),
                                           Event(EventID::RefreshTaskItem)};
    // Looks for the two entries directly after one another, upgrade first and task refresh next;
    // other recorded events may come before or after the pair.
    EXPECT_TRUE(std::search(events.begin(), events.end(), want.begin(), want.end()) != events.end());
    // The office's action ran: the marker moved to its other spot and shows the next price.
    auto* office = Find("Map/Building_办公室")->GetComponent<Building_办公室>();
    EXPECT_EQ(office->CurPosIndex, 1);
    EXPECT_EQ(widget.Text_CurAddMoney->text(), UtilExtension::double2String(cars.CurPrice()));
}

TEST_F(CarPurchaseWidgetTest, ShortOfMoneyOrInAPuzzleNothingIsBought) {
    LaunchMap();
    ModelUI_CreatNewCar& widget = Widget(kOffice);
    EquipSkillData& cars = Skill("土豆田运输车数量");
    const int level = cars.CurLevel();
    const double price = cars.CurPrice();

    // An object in objCurLv stands for a running puzzle. The money is enough here, so the puzzle
    // alone blocks the purchase, and the no-money page must stay closed.
    MiniGameManager::Instance().objCurLv = engine->CreateObject("Lv1");
    data().SetMoney(price);
    Tap(widget);
    EXPECT_DOUBLE_EQ(data().Money(), price);
    EXPECT_EQ(cars.CurLevel(), level);
    EXPECT_FALSE(UIManager::Instance().IsOpen("Page_Ad_NoMoney"));
    // Cleared so that the next tap can fail on money alone, one unit short of the price.
    MiniGameManager::Instance().objCurLv.Reset();

    data().SetMoney(price - 1);
    Tap(widget);
    EXPECT_TRUE(UIManager::Instance().IsOpen("Page_Ad_NoMoney"));
    EXPECT_DOUBLE_EQ(data().Money(), price - 1);
    EXPECT_EQ(cars.CurLevel(), level);
    EXPECT_EQ(Played("YX_LevelUp2"), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(CarPurchaseWidgetTest, AForkliftBoughtAtLevelTwoMakesItsFirstTripAndLightsUpWhenTheViewArrives) {
    // Set before the launch, so the map starts with two forklifts, 叉车_0 and 叉车_1. The purchase
    // raises the level to 3 and brings out index 2, while its neighbours 1 and 3 stay as they are.
    Skill("加工区运输车数量").SetCurLevel(2);
    LaunchMap();
    ModelUI_CreatNewCar& widget = Widget(kStation);
    EquipSkillData& forklifts = Skill("加工区运输车数量");
    ASSERT_EQ(widget.CurAddCarSkill, &forklifts);
    auto forklift = [this](int i) {
        return Find("Map/Building_加工区/Forklifts/叉车_" + std::to_string(i))
            ->GetComponent<TransportCar_Chips>();
    };
    EXPECT_FALSE(forklift(2)->IsFristOut);

    data().SetMoney(forklifts.CurPrice());
    Tap(widget);
    EXPECT_EQ(forklifts.CurLevel(), 3);
    EXPECT_TRUE(forklift(2)->IsFristOut);
    EXPECT_FALSE(forklift(1)->IsFristOut);
    EXPECT_FALSE(forklift(3)->IsFristOut);

    eng::GameObject* fxObject = forklift(2)->gameObject()->Find("VFX/Fx_0/Particle");
    ASSERT_NE(fxObject, nullptr);
    const auto* fx = fxObject->GetComponent<eng::ParticleEffect>();
    EXPECT_FALSE(fx->isPlaying()) << "it lights up when the view arrives, not before";
    bool played = false;
    // Gives the view up to 6 s, 360 frames, to arrive and stops at the first frame in which the
    // effect plays, so a short effect is not missed.
    for (int frame = 0; frame < 6 * 60 && !played; ++frame) {
        engine->Frame(1.0 / 60);
        played = fx->isPlaying();
    }
    EXPECT_TRUE(played);
}

}  // namespace
