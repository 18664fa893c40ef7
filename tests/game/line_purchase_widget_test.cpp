// The line and field purchase widget on the real map: paying for the next line, the offer page when the
// wallet is short, the field bubbles that wait for enough lines, and the puzzle guard.
#include "world/factory/line_purchase_widget.h"

#include <algorithm>

#include "economy/album_data.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/equipment_data.h"
#include "framework/event_manager.h"
#include "framework/my_button.h"
#include "framework/ui_manager.h"
#include "framework/util_extension.h"
#include "map_scene_fixture.h"
#include "puzzle/mini_game_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/equipment_base.h"
#include "world/factory/processing_area.h"
#include "world/factory/production_line.h"

namespace {

class LinePurchaseWidgetTest : public game_test::MapSceneTest {
  protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        store().SetInt("GuideID新手引导", 1);
    }
    // `topLine`: the saved index of the highest built line.
    void LaunchMap(int topLine = 0) {
        // The index has to be saved before the map loads and launches, since the lines and the
        // widget are set up from it.
        Building_加工区::SetCurCreatLineNum(topLine);
        LoadMap();
        Launch();
        // The field bubbles settle on the first frame; the buttons bind their scene handlers when they start.
        Frame();
        Frame();
        // Registered only after the launch frames, so the counter starts at 0 for what the test
        // itself does.
        EventManager::Instance().Register(
            EventID::UnlockBuild, EventHandler(this, 1, [this](int, const EventParams&) { ++unlockBuilds; }));
    }
    void Frame(double seconds = 1.0 / 60) { engine->Frame(seconds); }
    // The holder is the scene path of the widget's parent and must exist in the map, as the result
    // is dereferenced.
    ModelUi_CreatNewCreatLine& Widget(const std::string& holder) {
        eng::GameObject* o = Find(holder + "/ModelUi_CreatNewCreatLine");
        EXPECT_NE(o, nullptr) << holder;
        return *o->GetComponent<ModelUi_CreatNewCreatLine>();
    }
    ModelUi_CreatNewCreatLine& LineWidget() { return Widget("Map/Building_加工区/LineBuyMarker"); }
    ModelUi_CreatNewCreatLine& FieldWidget(const char* field) {
        return Widget(std::string("Map/Building_") + field + "/BuyField");
    }
    // Presses the button directly, without camera or input. A failed ASSERT in here leaves only
    // this helper, and the test goes on.
    static void Tap(const eng::Handle<MyButton>& button) {
        ASSERT_TRUE(button);
        button->Press();
    }
    eng::GameObject* Line(int k) {
        return Find("Map/Building_加工区/Lines/Equipments_传送带_" + std::to_string(k));
    }
    // Looks at the object's own active flag, not at its parents'; an empty handle counts as not
    // shown.
    static bool Shown(const eng::Handle<eng::GameObject>& o) { return o && o->activeSelf(); }
    // Counts over the whole list of played sounds, so a test that buys once after a refused try
    // still expects 1.
    static int Played(const char* sound) {
        const auto& sounds = AudioManager::Instance().playedSounds();
        return int(std::count(sounds.begin(), sounds.end(), sound));
    }
    DataManager& data() { return DataManager::Instance(); }

    int unlockBuilds = 0;
};

TEST_F(LinePurchaseWidgetTest, ExactlyThePriceBuysTheNextLine) {
    LaunchMap();
    ModelUi_CreatNewCreatLine& widget = LineWidget();
    ASSERT_TRUE(widget.IsLineMode());
    EXPECT_EQ(widget.CurAddEquipment->gameObject(), Line(1));
    const double price = widget.CurAddEquipment->Data->UnlockPrice;
    ASSERT_GT(price, 0);
    EXPECT_EQ(widget.Text_CurAddMoney->text(), UtilExtension::double2String(price));
    EXPECT_TRUE(Shown(widget.Transform_Money));
    EXPECT_FALSE(Shown(widget.Transform_Diamond));
    EXPECT_TRUE(Shown(widget.Transform_QiPaoUnlock));
    EXPECT_FALSE(Line(1)->activeSelf());

    data().SetMoney(price);
    Tap(widget.Button_Upgreade);
    EXPECT_DOUBLE_EQ(data().Money(), 0);
    EXPECT_EQ(Played("YX_LevelUp2"), 1);
    EXPECT_EQ(Building_加工区::CurCreatLineNum(), 1);
    EXPECT_TRUE(Line(1)->activeSelf());
    EXPECT_TRUE(data().GetAlbumData(AlbumID::Chip2_1)->IsCanUnlock());
    EXPECT_FALSE(UIManager::Instance().IsOpen("Page_Ad_NoMoney"));
    // The area moved the widget on to the line after.
    EXPECT_EQ(widget.CurAddEquipment->gameObject(), Line(2));
}

TEST_F(LinePurchaseWidgetTest, ATapOnTheBubbleThroughTheCameraBuysTheLine) {
    LaunchMap();
    ModelUi_CreatNewCreatLine& widget = LineWidget();
    data().SetMoney(widget.CurAddEquipment->Data->UnlockPrice);
    eng::Camera* camera = eng::Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    // The button's middle, with the view centred on it.
    const eng::GameObject& button = *widget.Button_Upgreade->gameObject();
    const eng::UiRect r = button.GetComponent<eng::RectTransform>()->rect();
    // The rect is in the button's local space, so its centre is turned into a world point before
    // the camera is placed.
    const eng::Vec3 middle = button.TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    // Stepping back 200 units along the camera's own forward axis puts the button's middle on the
    // view axis without turning the camera.
    camera->gameObject()->SetPosition(middle - camera->gameObject()->forward() * 200.0f);
    const eng::Vec3 p = camera->WorldToScreenPoint(middle);
    eng::Input& input = engine->Module<eng::Input>();
    // Down and up are both queued before a frame runs; the press is handled in the first frame and
    // the release in the second, so both frames are needed for a tap.
    input.PointerDown(p.x, p.y);
    input.PointerUp(p.x, p.y);
    Frame();  // pressed,
    Frame();  // released
    EXPECT_EQ(Building_加工区::CurCreatLineNum(), 1);
    EXPECT_DOUBLE_EQ(data().Money(), 0);
}

TEST_F(LinePurchaseWidgetTest, ShortOfMoneyOpensTheOfferAndChangesNothing) {
    LaunchMap();
    ModelUi_CreatNewCreatLine& widget = LineWidget();
    const double price = widget.CurAddEquipment->Data->UnlockPrice;
    // One unit short is the nearest failing case to the exact price. The refusal must leave the
    // wallet, sound, saved index, line and flavour as they were.
    data().SetMoney(price - 1);
    Tap(widget.Button_Upgreade);
    EXPECT_TRUE(UIManager::Instance().IsOpen("Page_Ad_NoMoney"));
    EXPECT_DOUBLE_EQ(data().Money(), price - 1);
    EXPECT_EQ(Played("YX_LevelUp2"), 0);
    EXPECT_EQ(Building_加工区::CurCreatLineNum(), 0);
    EXPECT_FALSE(Line(1)->activeSelf());
    EXPECT_FALSE(data().GetAlbumData(AlbumID::Chip2_1)->IsCanUnlock());
}

TEST_F(LinePurchaseWidgetTest, TheFirstFlavourOfLineOneWakesTheOrderTutorialOnlyWhileItIsOpen) {
    for (const bool orderGuideDone : {false, true}) {
        SCOPED_TRACE(orderGuideDone ? "order tutorial done" : "order tutorial open");
        // The old engine is destroyed before the new one is built; a plain assignment would
        // construct the second while the first is still alive. SetUp then prepares the fresh
        // engine, as the test framework only calls it once per test.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        SetUp();
        // The tutorial's flag is written before the launch, like the other saved state.
        if (orderGuideDone) store().SetInt("GuideID订单引导", 1);
        LaunchMap();
        data().SetMoney(1e12);
        Tap(LineWidget().Button_Upgreade);
        EXPECT_EQ(store().GetInt("OrderGuide", 0), orderGuideDone ? 0 : 1);
        // Line 2 carries another flavour: no flag from it.
        store().SetInt("OrderGuide", 0);
        Tap(LineWidget().Button_Upgreade);
        EXPECT_EQ(store().GetInt("OrderGuide", 0), 0);
        EXPECT_EQ(Building_加工区::CurCreatLineNum(), 2);
    }
}

// Each field is tried on both sides of its threshold: wheat is locked with 6 lines and open with
// 7, corn is locked with 3 and open with 4. Fields are priced in diamonds, so the money icon stays
// hidden either way.
TEST_F(LinePurchaseWidgetTest, FieldBubblesWaitForEnoughLines) {
    struct Case {
        const char* field;
        int topLine;  // lines built = topLine + 1
        bool locked;
    };
    for (const Case c : {Case{"小麦田", 5, true}, Case{"小麦田", 6, false}, Case{"玉米田", 2, true},
                         Case{"玉米田", 3, false}}) {
        SCOPED_TRACE(std::string(c.field) + " with " + std::to_string(c.topLine + 1) + " lines");
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        SetUp();
        LaunchMap(c.topLine);
        ModelUi_CreatNewCreatLine& widget = FieldWidget(c.field);
        EXPECT_FALSE(widget.IsLineMode());
        EXPECT_EQ(Shown(widget.Transform_QiPaoLocked), c.locked);
        EXPECT_EQ(Shown(widget.Transform_QiPaoUnlock), !c.locked);
        EXPECT_TRUE(Shown(widget.Transform_Diamond));
        EXPECT_FALSE(Shown(widget.Transform_Money));
        EXPECT_EQ(widget.Text_CurAddMoney->text(),
                  UtilExtension::int2String(widget.CurBuild->Data->UnlockPrice));
    }
}

TEST_F(LinePurchaseWidgetTest, TheSeventhLineUnlocksTheWheatFieldAShortWhileAfterItsPurchase) {
    // Top index 5 means six lines, one short of what the wheat field needs.
    LaunchMap(5);
    ModelUi_CreatNewCreatLine& wheat = FieldWidget("小麦田");
    ASSERT_TRUE(Shown(wheat.Transform_QiPaoLocked));
    data().SetMoney(1e12);
    Tap(LineWidget().Button_Upgreade);
    EXPECT_EQ(Building_加工区::CurCreatLineNum(), 6);
    // Twelve frames of 1/60 s make 0.2 s, comfortably past the delay.
    for (int i = 0; i < 12; ++i) Frame();  // the area sends ModelBuildUpdateUi 0.1 s later
    EXPECT_FALSE(Shown(wheat.Transform_QiPaoLocked));
    EXPECT_TRUE(Shown(wheat.Transform_QiPaoUnlock));
}

TEST_F(LinePurchaseWidgetTest, BuyingAFieldTakesDiamondsAndAnnouncesTheUnlock) {
    // Seven lines meet the corn field's condition, so only the wallet decides below.
    LaunchMap(6);
    ModelUi_CreatNewCreatLine& corn = FieldWidget("玉米田");
    BuildingBase* field = corn.CurBuild.Get();
    ASSERT_NE(field, nullptr);
    const int price = field->Data->UnlockPrice;
    ASSERT_GT(price, 0);

    data().SetDiamond(price - 1);
    Tap(corn.Button_Upgreade);
    EXPECT_TRUE(UIManager::Instance().IsOpen("Page_Ad_NoDiamond"));
    EXPECT_DOUBLE_EQ(data().Diamond(), price - 1);
    EXPECT_EQ(field->Level(), 0);
    // A refused purchase must not announce anything; the counter moves only with the successful
    // one below.
    EXPECT_EQ(unlockBuilds, 0);

    data().SetDiamond(price);
    Tap(corn.Button_Upgreade);
    EXPECT_DOUBLE_EQ(data().Diamond(), 0);
    EXPECT_EQ(field->Level(), 1);
    EXPECT_EQ(unlockBuilds, 1);
    EXPECT_EQ(Played("YX_LevelUp2"), 1);
}

TEST_F(LinePurchaseWidgetTest, NothingAnswersWhileAPuzzleLevelIsLoaded) {
    LaunchMap();
    ModelUi_CreatNewCreatLine& line = LineWidget();
    ModelUi_CreatNewCreatLine& corn = FieldWidget("玉米田");
    int locked = 0;
    // Binds the widget to the same field again with callbacks of the test's own; the second one
    // counts taps on the locked button.
    corn.BuildInit(
        corn.CurBuild.Get(), [] {}, [&locked] { ++locked; });
    // Both wallets are far above the prices, so a purchase that does not happen can only be due to
    // the puzzle guard.
    data().SetMoney(1e12);
    data().SetDiamond(1e6);
    // The guard looks at whether a level object is set, so a bare object is enough to stand for a
    // loaded level.
    MiniGameManager::Instance().objCurLv = engine->CreateObject("Lv1");

    Tap(line.Button_Upgreade);
    Tap(corn.Button_Upgreade);
    Tap(corn.Button_Locked);
    EXPECT_EQ(Building_加工区::CurCreatLineNum(), 0);
    EXPECT_DOUBLE_EQ(data().Money(), 1e12);
    EXPECT_DOUBLE_EQ(data().Diamond(), 1e6);
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(Played("YX_LevelUp2"), 0);

    // With the handle cleared the same tap gets through, which shows that the callback was wired
    // all along and the guard had held it back.
    MiniGameManager::Instance().objCurLv.Reset();
    Tap(corn.Button_Locked);
    EXPECT_EQ(locked, 1);
}

TEST_F(LinePurchaseWidgetTest, TheTipHidesThreeSecondsAfterItsLastShow) {
    LaunchMap();
    ModelUi_CreatNewCreatLine& widget = LineWidget();
    ASSERT_TRUE(widget.Obj_Tip);
    widget.TipShow();
    EXPECT_TRUE(widget.Obj_Tip->activeSelf());
    engine->Advance(2);
    widget.TipShow();  // shown again: the earlier hide no longer counts
    // Now 4 s after the first show but only 2 s after the second: the tip must still be up. The
    // 1.2 s that follow bring it to 3.2 s after the second, past the limit.
    engine->Advance(2);
    EXPECT_TRUE(widget.Obj_Tip->activeSelf());
    engine->Advance(1.2);
    EXPECT_FALSE(widget.Obj_Tip->activeSelf());
}

}  // namespace
