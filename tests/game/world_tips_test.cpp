// World-space tips: the sale credit and its label, the progress bar, and how the tips face the camera and keep
// their size after every update of the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "game_fixture.h"
#include "offers/ads_manager.h"
#include "world/factory/head_tips.h"
#include "world/factory/tips_camera.h"

namespace {

using eng::Vec3;
using game_test::EngineTest;
using game_test::TempDir;

void ExpectSameRotation(const eng::Quat& a, const eng::Quat& b, const std::string& what) {
    // q and -q are the same rotation.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4f) << what;
}

class WorldTipsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseData(empty);
        camObject = engine->CreateObject("MainCamera");
        camObject->SetTag("MainCamera");
        camObject->SetPosition({-55, 75, 60});
        camObject->SetEulerAngles({42, 138, 0});
        cam = camObject->AddComponent<eng::Camera>();
        cam->orthographicSize = 60;
        EventManager::Instance().Register(EventID::RefreshDataUI,
                                          EventHandler(this, 1, [this](int, const EventParams&) { ++refreshes; }));
    }

    // The tip as the scene builds it: ProgressBar/Fill and MsgFrame(CanvasGroup)/Msg, both frames hidden.
    HeadTips* MakeHeadTips(eng::GameObject* parent = nullptr) {
        eng::GameObject* root = engine->CreateInactiveObject("HeadTips", parent);
        eng::GameObject* bar = engine->CreateObject("ProgressBar", root);
        bar->SetActive(false);
        auto* fill = engine->CreateObject("Fill", bar)->AddComponent<eng::Image>();
        eng::GameObject* frame = engine->CreateObject("MsgFrame", root);
        frame->AddComponent<eng::CanvasGroup>();
        frame->SetActive(false);
        eng::GameObject* msg = engine->CreateObject("Msg", frame);
        msg->SetLocalPosition({0, HeadTips::kLabelRestY, 0});
        auto* text = msg->AddComponent<eng::Text>();
        auto* tips = root->AddComponent<HeadTips>();
        tips->_imgProgress = fill;
        tips->_txtMsg = text;
        root->SetActive(true);
        return tips;
    }

    TempDir empty;
    eng::GameObject* camObject = nullptr;
    eng::Camera* cam = nullptr;
    int refreshes = 0;
};

TEST_F(WorldTipsTest, ASaleIsCreditedTwiceItsValueAndFourTimesWithDoubleIncome) {
    struct Case {
        bool doubleIncome;
        double value, credited;
        const char* label;
    } cases[] = {{false, 100, 200, "+200"}, {true, 100, 400, "+400"}, {false, 0.25, 0.5, "+1"}};
    HeadTips* tips = MakeHeadTips();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        AdsManager::Instance().SetIsDouble(c.doubleIncome);
        const double before = DataManager::Instance().Money();
        const int refreshesBefore = refreshes;
        tips->ShowPay(c.value);
        EXPECT_DOUBLE_EQ(DataManager::Instance().Money() - before, c.credited);
        EXPECT_EQ(refreshes, refreshesBefore + 1);
        EXPECT_EQ(tips->_txtMsg->text(), c.label);
        EXPECT_TRUE(tips->labelFrame()->activeSelf());
        EXPECT_FLOAT_EQ(tips->labelGroup()->alpha, 1);
        engine->Advance(1.1);
    }
}

// The label rises and fades on real time: it plays out even while the game stands still.
TEST_F(WorldTipsTest, TheSaleLabelRisesFadesAndWaitsBelowOnRealTime) {
    HeadTips* tips = MakeHeadTips();
    engine->time().SetTimeScale(0);
    tips->ShowPay(50);
    eng::GameObject* label = tips->_txtMsg->gameObject();

    engine->Advance(0.5);
    EXPECT_GT(label->localPosition().y, 0.0f);
    EXPECT_LT(label->localPosition().y, HeadTips::kLabelTopY);
    EXPECT_NEAR(tips->labelGroup()->alpha, 0.5f, 0.05f);
    EXPECT_TRUE(tips->labelFrame()->activeSelf());

    engine->Advance(0.6);
    EXPECT_FALSE(tips->labelFrame()->activeSelf());
    EXPECT_FLOAT_EQ(tips->labelGroup()->alpha, 0);
    EXPECT_NEAR(label->localPosition().y, HeadTips::kLabelRestY, 1e-3f);
}

TEST_F(WorldTipsTest, TheProgressBarFillsOnGameTimeThenCallsBack) {
    HeadTips* tips = MakeHeadTips();
    struct Case {
        float seconds, scale;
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
        engine->Advance(c.halfway + 0.05);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(tips->progressFrame()->activeSelf());
    }

    // Time standing still holds the bar.
    engine->time().SetTimeScale(0);
    int done = 0;
    tips->ShowProgress(1, [&] { ++done; });
    engine->Advance(2);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(tips->_imgProgress->fillAmount, 0);
}

TEST_F(WorldTipsTest, AProgressBarOfNoTimeCompletesAtTheNextUpdate) {
    HeadTips* tips = MakeHeadTips();
    bool done = false;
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
    eng::GameObject* vehicle = engine->CreateObject("Forklift");
    vehicle->SetEulerAngles({0, 70, 0});
    vehicle->SetLocalScale({2, 2, 2});
    HeadTips* tips = MakeHeadTips(vehicle);
    tips->gameObject()->SetLocalScale({1, 1, 1});

    eng::Tweens(*engine).Rotate(camObject, {50, 200, 0}, 0.0f);
    eng::Tweens(*engine).To([this] { return cam->orthographicSize; }, [this](float s) { cam->orthographicSize = s; },
                            37.5f, 0.0f);
    engine->Frame(1.0 / 60);
    ExpectSameRotation(tips->gameObject()->rotation(), camObject->rotation(), "faces the turned camera");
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
    own->orthographicSize = 60;
    tipsObject->AddComponent<TipsCamera>()->Camera = own;
    ASSERT_EQ(eng::Camera::main(*engine), cam);

    eng::Tweens(*engine).To([this] { return cam->orthographicSize; }, [this](float s) { cam->orthographicSize = s; },
                            37.5f, 0.0f);
    engine->Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(own->orthographicSize, 37.5f);
}

}  // namespace
