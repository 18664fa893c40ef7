// World-space tips: the sale credit and its label, the progress bar, and how the tips face the camera and
// keep their size after every update of the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/pool_manager.h"
#include "game_fixture.h"
#include "offers/ads_manager.h"
#include "world/factory/head_tips.h"
#include "world/factory/map_links.h"
#include "world/factory/point_tips.h"
#include "world/factory/tips_camera.h"
#include "world/factory/world_finger.h"

namespace {

using eng::Vec3;
using game_test::EngineTest;
using game_test::TempDir;

// Builds tips, labels and fingers from small hand-made objects and prefabs, moves time or the
// camera, and reads back text, alpha, scale and rotation. The fixture owns one tagged orthographic
// camera and counts RefreshDataUI events; MakeHeadTips wires a head tip by hand, while pickup
// labels and fingers come from the pool. One test loads the tip from the real scene file instead.
// Time scale and the managers' state are shared, so tests set the scale they depend on and measure
// money as a difference.
void ExpectSameRotation(const eng::Quat& a, const eng::Quat& b, const std::string& what) {
    // q and -q are the same rotation.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // For unit quaternions this is the cosine of half the angle between them, so the tolerance
    // allows about 1.6 degrees.
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4f) << what;
}

class WorldTipsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseData(empty);
        // Two minimal prefabs in a temporary folder take the place of the real assets; they hold
        // just the components the pooled label and finger need here.
        assets.Write("Prefabs/PointTips.json", R"({"name":"PointTips","components":[{"type":"CanvasGroup"},
            {"type":"PointTips","_txtPoint":"Text"}],"children":[{"name":"Text","components":[{"type":"Text"}]}]})");
        assets.Write("Prefabs/3DFinger.json", R"({"name":"3DFinger","components":[{"type":"WorldFinger"}]})");
        platform().SetAssetsFolder(eng::FileRoot(assets.path()));
        camObject = engine->CreateObject("MainCamera");
        camObject->SetTag("MainCamera");
        camObject->SetPosition({-55, 75, 60});
        camObject->SetEulerAngles({42, 138, 0});
        cam = camObject->AddComponent<eng::Camera>();
        cam->orthographicSize = 60;
        // Counts the refresh events, so a test can tell that a sale announces itself exactly once.
        EventManager::Instance().Register(
            EventID::RefreshDataUI, EventHandler(this, 1, [this](int, const EventParams&) { ++refreshes; }));
    }

    // The tip as the scene builds it: ProgressBar/Fill and MsgFrame(CanvasGroup)/Msg, both frames hidden.
    HeadTips* MakeHeadTips(eng::GameObject* parent = nullptr) {
        // Inactive while it is put together, so that HeadTips wakes with its fill and text already
        // linked.
        eng::GameObject* root = engine->CreateInactiveObject("HeadTips", parent);
        eng::GameObject* bar = engine->CreateObject("ProgressBar", root);
        bar->SetActive(false);
        auto* fill = engine->CreateObject("Fill", bar)->AddComponent<eng::Image>();
        eng::GameObject* frame = engine->CreateObject("MsgFrame", root);
        frame->AddComponent<eng::CanvasGroup>();
        frame->SetActive(false);
        eng::GameObject* msg = engine->CreateObject("Msg", frame);
        // The label starts at its resting height, where it must also be found again after it has
        // played.
        msg->SetLocalPosition({0, HeadTips::kLabelRestY, 0});
        auto* text = msg->AddComponent<eng::Text>();
        auto* tips = root->AddComponent<HeadTips>();
        tips->_imgProgress = fill;
        tips->_txtMsg = text;
        root->SetActive(true);
        return tips;
    }

    TempDir empty, assets;
    eng::GameObject* camObject = nullptr;
    eng::Camera* cam = nullptr;
    int refreshes = 0;
};

TEST_F(WorldTipsTest, ASaleIsCreditedTwiceItsValueAndFourTimesWithDoubleIncome) {
    struct Case {
        bool doubleIncome;
        double value, credited;
        // 100 x 2 = 200, and 100 x 2 x 2 = 400 with double income. 0.25 credits 0.5, yet the label
        // shows +1: the money keeps its fraction while the label shows a whole number.
        const char* label;
    } cases[] = {{false, 100, 200, "+200"}, {true, 100, 400, "+400"}, {false, 0.25, 0.5, "+1"}};
    HeadTips* tips = MakeHeadTips();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        AdsManager::Instance().SetIsDouble(c.doubleIncome);
        // The balance grows from case to case, so the credit is measured as a difference.
        const double before = DataManager::Instance().Money();
        const int refreshesBefore = refreshes;
        tips->ShowPay(c.value);
        EXPECT_DOUBLE_EQ(DataManager::Instance().Money() - before, c.credited);
        EXPECT_EQ(refreshes, refreshesBefore + 1);
        EXPECT_EQ(tips->_txtMsg->text(), c.label);
        EXPECT_TRUE(tips->labelFrame()->activeSelf());
        EXPECT_FLOAT_EQ(tips->labelGroup()->alpha, 1);
        // Lets the label finish, so the next case starts from a hidden frame and must bring it
        // back to full alpha.
        engine->Advance(1.1);
    }
}

// The label rises and fades on real time: it plays out even while the game stands still.
TEST_F(WorldTipsTest, TheSaleLabelRisesFadesAndWaitsBelowOnRealTime) {
    HeadTips* tips = MakeHeadTips();
    engine->time().SetTimeScale(0);
    tips->ShowPay(50);
    eng::GameObject* label = tips->_txtMsg->gameObject();

    // Halfway through a fade of one second: alpha is near 0.5 and the label is between zero and
    // its top.
    engine->Advance(0.5);
    EXPECT_GT(label->localPosition().y, 0.0f);
    EXPECT_LT(label->localPosition().y, HeadTips::kLabelTopY);
    EXPECT_NEAR(tips->labelGroup()->alpha, 0.5f, 0.05f);
    EXPECT_TRUE(tips->labelFrame()->activeSelf());

    // 1.1 seconds in all, just past the end. The height must be reset too, or the next sale would
    // start from the top.
    engine->Advance(0.6);
    EXPECT_FALSE(tips->labelFrame()->activeSelf());
    EXPECT_FLOAT_EQ(tips->labelGroup()->alpha, 0);
    EXPECT_NEAR(label->localPosition().y, HeadTips::kLabelRestY, 1e-3f);
}

TEST_F(WorldTipsTest, TheProgressBarFillsOnGameTimeThenCallsBack) {
    HeadTips* tips = MakeHeadTips();
    struct Case {
        float seconds, scale;
        // A fill of 2 game seconds at scale 2 takes 1 real second, so its middle comes after 0.5.
        double halfway;  // real seconds to the middle of the fill
    } cases[] = {{2, 1, 1}, {2, 2, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        engine->time().SetTimeScale(c.scale);
        int done = 0;
        tips->ShowProgress(c.seconds, [&] { ++done; });
        EXPECT_TRUE(tips->progressFrame()->activeSelf());
        EXPECT_FLOAT_EQ(tips->_imgProgress->fillAmount, 0);
        engine->Advance(c.halfway);
        EXPECT_NEAR(tips->_imgProgress->fillAmount, 0.5f, 0.03f);
        EXPECT_EQ(done, 0);
        // The extra 0.05 carries the bar past its end despite frame rounding; the callback must
        // have run once, not once per frame.
        engine->Advance(c.halfway + 0.05);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(tips->progressFrame()->activeSelf());
    }

    // Time standing still holds the bar.
    engine->time().SetTimeScale(0);
    int done = 0;
    tips->ShowProgress(1, [&] { ++done; });
    // Twice the bar's length in real time, yet no game time passes.
    engine->Advance(2);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(tips->_imgProgress->fillAmount, 0);
}

TEST_F(WorldTipsTest, AProgressBarOfNoTimeCompletesAtTheNextUpdate) {
    HeadTips* tips = MakeHeadTips();
    bool done = false;
    // A length of zero must neither leave the bar hanging nor lose the callback.
    tips->ShowProgress(0, [&] { done = true; });
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_FALSE(tips->progressFrame()->activeSelf());
    tips->ShowProgress(0);  // no callback: only the bar
    engine->Frame(1.0 / 60);
    EXPECT_FALSE(tips->progressFrame()->activeSelf());
}

// The camera turns and zooms in a tween this frame; the tip faces where it ends up, and keeps its 0.1 scale.
TEST_F(WorldTipsTest, HeadTipsFaceTheCameraAfterTheFramesUpdatesAtAFixedScale) {
    // A turned and enlarged parent: the tip must cancel the vehicle's 70 degrees, while its own
    // local scale ignores the factor of 2.
    eng::GameObject* vehicle = engine->CreateObject("Forklift");
    vehicle->SetEulerAngles({0, 70, 0});
    vehicle->SetLocalScale({2, 2, 2});
    HeadTips* tips = MakeHeadTips(vehicle);
    // Starts away from 0.1, so the scale checked below can only come from the tip itself.
    tips->gameObject()->SetLocalScale({1, 1, 1});

    // Tweens of zero length end within the next frame. A tip that aligned itself before they ran
    // would still show the camera's old angles.
    eng::Tweens(*engine).Rotate(camObject, {50, 200, 0}, 0.0f);
    eng::Tweens(*engine).To([this] { return cam->orthographicSize; },
                            [this](float s) { cam->orthographicSize = s; }, 37.5f, 0.0f);
    engine->Frame(1.0 / 60);
    ExpectSameRotation(tips->gameObject()->rotation(), camObject->rotation(), "faces the turned camera");
    // The tip looks the same way as the camera, not back at it.
    const Vec3 forward = tips->gameObject()->forward(), camForward = camObject->forward();
    EXPECT_NEAR(forward.x, camForward.x, 1e-4f);
    EXPECT_NEAR(forward.z, camForward.z, 1e-4f);
    const Vec3 scale = tips->gameObject()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 0.1f);
    EXPECT_FLOAT_EQ(scale.y, 0.1f);
    EXPECT_FLOAT_EQ(scale.z, 0.1f);
}

TEST_F(WorldTipsTest, TheTipsCameraKeepsTheMainCamerasZoom) {
    eng::GameObject* tipsObject = engine->CreateObject("TipsCamera", camObject);
    auto* own = tipsObject->AddComponent<eng::Camera>();
    own->depth = 1;
    // Equal to the main camera's size at first, so 37.5 at the end shows that the change was
    // followed.
    own->orthographicSize = 60;
    tipsObject->AddComponent<TipsCamera>()->Camera = own;
    // The second camera must not become the main one, or it would be copying its own zoom.
    ASSERT_EQ(eng::Camera::main(*engine), cam);

    eng::Tweens(*engine).To([this] { return cam->orthographicSize; },
                            [this](float s) { cam->orthographicSize = s; }, 37.5f, 0.0f);
    engine->Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(own->orthographicSize, 37.5f);
}

// The tip as the scene places it over a digger: its bar and label are found from their paths.
TEST_F(WorldTipsTest, TheScenesHeadTipsFindTheirBarAndLabel) {
    std::ifstream file(game_test::RealAssetsDir() / "Scenes" / "Game.json");
    const eng::Json game = eng::Json::parse(file);
    const eng::Json* found = nullptr;
    // Depth-first search that keeps the first object with a HeadTips component. It is a
    // std::function because a lambda held in auto cannot name itself. The result points into the
    // parsed JSON, which has to outlive it.
    std::function<void(const eng::Json&)> walk = [&](const eng::Json& o) {
        if (auto it = o.find("components"); it != o.end())
            for (const eng::Json& c : *it)
                if (!found && c.value("type", "") == "HeadTips") found = &o;
        if (auto it = o.find("children"); it != o.end())
            for (const eng::Json& child : *it)
                if (!found) walk(child);
    };
    for (const eng::Json& root : game["objects"]) walk(root);
    ASSERT_NE(found, nullptr);

    eng::GameObject* object = eng::SceneLoader(*engine).Instantiate(*found, nullptr, false);
    auto* tips = object->GetComponent<HeadTips>();
    ASSERT_NE(tips, nullptr);
    // Both links must have been resolved from the scene's paths; the calls below read through
    // them.
    ASSERT_TRUE(tips->_imgProgress && tips->_txtMsg);
    ASSERT_NE(tips->labelGroup(), nullptr);
    EXPECT_FALSE(tips->progressFrame()->activeSelf());
    EXPECT_FALSE(tips->labelFrame()->activeSelf());
    bool done = false;
    tips->ShowProgress(0.5f, [&] { done = true; });
    EXPECT_TRUE(tips->progressFrame()->activeSelf());
    engine->Advance(0.6);
    EXPECT_TRUE(done);
    tips->ShowPay(10);
    EXPECT_TRUE(tips->labelFrame()->activeSelf());
    // The sale of 10 is shown doubled, as in the hand-built case without double income.
    EXPECT_EQ(tips->_txtMsg->text(), "+20");
}

// Collected pickups show their sum where they were hit; the label rises at once, fades after half a second,
// both on real time, and goes back to its pool when the fade ends.
TEST_F(WorldTipsTest, ThePickupLabelShowsTheSumRisesFadesAndGoesBackToItsPool) {
    // With game time stopped, any movement or fading below has to come from real time.
    engine->time().SetTimeScale(0);
    ShowResPointTips({10, 2, 5}, 7);
    PointTips* tips = engine->FindObjectOfType<PointTips>();
    ASSERT_NE(tips, nullptr);
    eng::GameObject* label = tips->gameObject();
    auto* group = label->GetComponent<eng::CanvasGroup>();
    EXPECT_EQ(tips->_txtPoint->text(), "+7");
    EXPECT_NEAR(label->position().y, 2, 1e-4f);

    // Just before the fade begins: the label has climbed over half a unit from y = 2 and is still
    // opaque.
    engine->Advance(0.45);
    EXPECT_GT(label->position().y, 2.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "the fade waits half a second";
    // At 1.0 second in all, half of a fade that runs from 0.5 to 1.5 seconds is done.
    engine->Advance(0.55);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_TRUE(label->activeSelf());
    // 1.55 seconds in all, just past the end of the fade; the label is now inactive and parked
    // under the pool's node.
    engine->Advance(0.55);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->parent(), PoolManager::Instance().RecycleNode(PointTips::kPoolName));

    // Taken again for the next tap: shown from full alpha with its new sum.
    ShowResPointTips({0, 0, 0}, 0);
    // The same component comes back instead of a new one, so alpha, left at 0 by the fade, has to
    // be reset. A sum of zero is still written as +0.
    EXPECT_EQ(engine->FindObjectOfType<PointTips>(), tips);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(tips->_txtPoint->text(), "+0");
}

TEST_F(WorldTipsTest, TheFingerGoesBackToItsPoolAtTheNextTapOnPickups) {
    auto* finger = PoolManager::Instance().CreateObj<WorldFinger>(WorldFinger::kPoolName);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->gameObject()->activeInHierarchy());
    // An unrelated event first, to show that the finger listens for the pickup tap and not for
    // whatever is sent.
    EventManager::Instance().Send<EventID::RefreshDataUI>();
    EXPECT_TRUE(finger->gameObject()->activeSelf()) << "other events leave it";
    EventManager::Instance().Send<EventID::ClickResPoint>();
    EXPECT_FALSE(finger->gameObject()->activeSelf());
    // Being hidden is not enough: it must hang under the pool's node to be handed out again.
    EXPECT_EQ(finger->gameObject()->parent(), PoolManager::Instance().RecycleNode(WorldFinger::kPoolName));
}

// Pickup labels and fingers keep their size on screen (orthographic size / 75); head tips stay at 0.1.
TEST_F(WorldTipsTest, PickupLabelsAndFingersScaleWithTheZoomHeadTipsDoNot) {
    auto* label = PoolManager::Instance().CreateObj<PointTips>(PointTips::kPoolName);
    auto* finger = PoolManager::Instance().CreateObj<WorldFinger>(WorldFinger::kPoolName);
    HeadTips* head = MakeHeadTips();
    ASSERT_TRUE(label && finger);
    // 37.5 / 75 = 0.5 and 150 / 75 = 2. The first pair names its type because the list's element
    // type is deduced from it.
    for (const auto& [size, scale] : {std::pair{75.0f, 1.0f}, {37.5f, 0.5f}, {150.0f, 2.0f}}) {
        SCOPED_TRACE(size);
        cam->orthographicSize = size;
        // One frame must be enough for the new zoom to reach the label and the finger.
        engine->Frame(1.0 / 60);
        for (eng::GameObject* o : {label->gameObject(), finger->gameObject()}) {
            EXPECT_FLOAT_EQ(o->localScale().x, scale);
            EXPECT_FLOAT_EQ(o->localScale().z, scale);
            ExpectSameRotation(o->rotation(), camObject->rotation(), o->name());
        }
        EXPECT_FLOAT_EQ(head->gameObject()->localScale().x, 0.1f);
    }
}

}  // namespace
