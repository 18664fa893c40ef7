// The automation driver's command language, on an engine without the game.
#include "app/driver/driver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace {

// Sends command lines to a Driver started without the game and compares the text it answers. Each
// test gets a new driver at the same fixed wall clock, so expected times can be written out. Where
// a command needs stored values, widgets or a camera, the test first creates them directly in the
// driver's engine and then reaches them through Execute.
class DriverTest : public testing::Test {
  protected:
    void SetUp() override {
        Driver::Options options;
        options.bootGame = false;
        options.clock = eng::DateTime::Parse("2026-12-27T10:00:00");
        driver = std::make_unique<Driver>(options);
        ASSERT_TRUE(driver->Boot(nullptr));
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    std::unique_ptr<Driver> driver;
};

}  // namespace

TEST_F(DriverTest, AnswersOneLinePerCommandAndReportsErrors) {
    struct Case {
        const char* command;
        const char* answerStart;
    } cases[] = {
        {"advance 0.5", "ok "},
        {"frames 3", "ok "},
        {"clock", "2026-12-27T10:00:00"},
        {"clock set 2026-12-31T23:59:00", "ok 2026-12-31T23:59:00"},
        {"clock advance 120", "ok 2027-01-01T00:01:00"},
        {"clock set yesterday", "error:"},
        {"focus off", "ok"},
        {"focus sideways", "error:"},
        {"advance -1", "error:"},
        {"advance lots", "error:"},
        {"frames 1.5", "error:"},
        {"store Money", "none"},
        {"find Nothing/Here", "{\"exists\":false}"},
        {"fly away", "error: unknown command"},
        {"tap-ui Page_Missing/Button", "error:"},
        {"tap-world Nothing", "error:"},
    };
    // The rows share one driver and depend on their order: 120 s after the 23:59:00 just set is
    // 00:01:00 on New Year's Day. Only the start of an answer is compared, since the rest may
    // vary.
    for (const Case& c : cases) {
        const std::string answer = Run(c.command);
        EXPECT_EQ(answer.rfind(c.answerStart, 0), 0u) << c.command << " -> " << answer;
        EXPECT_EQ(answer.find('\n'), std::string::npos) << c.command;
    }
    // Blank lines and comments get an empty answer, not an error.
    EXPECT_EQ(Run(""), "");
    EXPECT_EQ(Run("# a comment"), "");
}

TEST_F(DriverTest, StoreAnswersTheStoredText) {
    // Values are written straight to the store, one of each type, to show that the command answers
    // text for all three and leaves 1.5E+16 in its stored notation.
    auto& prefs = driver->engine().Module<eng::Platform>().prefs();
    prefs.SetString("Money", "1.5E+16");
    prefs.SetInt("BuildLevel10005", 3);
    prefs.SetFloat("Volume", 0.25f);
    EXPECT_EQ(Run("store Money"), "1.5E+16");
    EXPECT_EQ(Run("store BuildLevel10005"), "3");
    EXPECT_EQ(Run("store Volume"), "0.25");
}

TEST_F(DriverTest, StateIsJson) {
    Run("advance 1");
    const auto state = nlohmann::json::parse(Run("state"));
    EXPECT_NEAR(state["unscaledTime"].get<double>(), 1.0, 1e-6);
    // The first 16 characters end at the minutes, which keeps the second that has just passed out
    // of the comparison.
    EXPECT_EQ(state["clock"].get<std::string>().substr(0, 16), "2026-12-27T10:00");
}

TEST_F(DriverTest, TapUiPressesTheWidgetThroughHitTesting) {
    eng::Engine& engine = driver->engine();
    auto& ui = engine.Module<eng::UiModule>();
    eng::GameObject* panel =
        engine.CreateObject("Page_Test", ui.CanvasFor(eng::CanvasLevel::PopUp)->gameObject());
    auto* panelRect = panel->AddComponent<eng::RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the panel over its whole canvas.
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {1, 1};
    panelRect->sizeDelta = {0, 0};
    eng::GameObject* button = engine.CreateObject("Button_Close", engine.CreateObject("Down", panel));
    button->AddComponent<eng::RectTransform>()->sizeDelta = {200, 100};
    button->AddComponent<eng::Image>();
    int clicks = 0;
    button->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });

    // The button sits under Down, so this path leaves out a level; the full path further on must
    // press the same button.
    EXPECT_EQ(Run("tap-ui Page_Test/Button_Close").rfind("ok ", 0), 0u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Run("tap-ui Page_Test/Down/Button_Close").rfind("ok ", 0), 0u);
    EXPECT_EQ(clicks, 2);
    const auto panels = nlohmann::json::parse(Run("panels"));
    EXPECT_EQ(panels["PopUp"], nlohmann::json::array({"Page_Test"}));

    // A hidden button must give an error, and the unchanged count shows that no click got through.
    button->SetActive(false);
    EXPECT_EQ(Run("tap-ui Page_Test/Button_Close").rfind("error:", 0), 0u);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DriverTest, TapWorldProjectsThroughTheMainCamera) {
    eng::Engine& engine = driver->engine();
    eng::GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 50, 0});
    // Pitched by 90 degrees, the camera looks straight down from above the origin.
    cam->SetLocalEulerAngles({90, 0, 0});
    cam->AddComponent<eng::Camera>()->orthographicSize = 20;
    // The crate is given no position, so it stays at the origin under the camera and projects to
    // half the screen size: 540 / 2 = 270 and 960 / 2 = 480.
    engine.CreateObject("Crate")->AddComponent<eng::BoxCollider>();
    const std::string answer = Run("tap-world Crate");
    EXPECT_EQ(answer, "ok 270 480") << "the centre of a 540 x 960 screen";
}
