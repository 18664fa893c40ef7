// The utility object: the typed asset cache, vibration behind the saved switch, greying widgets, the network
// check's log lines.
#include "framework/util.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/game_data_manager.h"
#include "framework/util_extension.h"
#include "game_fixture.h"

namespace {

// Exercises the shared utility object on a bare engine whose assets folder is a temporary
// directory with one small JSON prefab in it. The tests load assets, vibrate, grey widgets and
// check the network through it, then look at the effects: the cache's answers, the device's list
// of vibrations, the materials on the widgets and the log. A test can add files to the folder
// later, which is how a cached miss is told from a fresh read.
class UtilTest : public game_test::EngineTest {
  protected:
    UtilTest() {
        assets.Write("Prefabs/Obj_Box.json", R"({"name":"Obj_Box"})");
        platform().SetAssetsFolder(eng::FileRoot(assets.path()));
    }
    Util& util() { return Util::Instance(); }
    game_test::TempDir assets;
};

TEST_F(UtilTest, AssetCacheAnswersByNameAndType) {
    auto box = util().LoadAsset<eng::Json>("Prefabs/Obj_Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->at("name"), "Obj_Box");
    // The cache entry belongs to the name, and asking for it as another type gives null instead of
    // a second load. The next line shows that the original entry is still intact.
    EXPECT_EQ(util().LoadAsset<MaterialAsset>("Prefabs/Obj_Box"), nullptr) << "cached as another type";
    EXPECT_EQ(util().LoadAsset<eng::Json>("Prefabs/Obj_Box"), box);

    // Asked for before the file exists; this miss is what the cache keeps. Code that creates an
    // asset at run time must therefore do so before the first request for it.
    EXPECT_EQ(util().LoadAsset<eng::Json>("Prefabs/Obj_Late"), nullptr);
    assets.Write("Prefabs/Obj_Late.json", R"({"name":"Obj_Late"})");
    EXPECT_EQ(util().LoadAsset<eng::Json>("Prefabs/Obj_Late"), nullptr)
        << "a miss is cached, not tried again";

    EXPECT_FALSE(util().IsCached(Util::kGrayMaterial));
    util().LoadBaseAsset();
    EXPECT_TRUE(util().IsCached(Util::kGrayMaterial)) << "the gray material exists even without art";
}

TEST_F(UtilTest, VibratesOnlyWhileTheSavedSwitchIsOn) {
    // A reference to the device's list, so it shows later vibrations without being fetched again.
    const std::vector<int>& buzzes = engine->Module<eng::Device>().vibrations();
    util().Vibrate(VibrateType::PEEK);
    EXPECT_EQ(buzzes, std::vector<int>{10}) << "on by default";
    util().SetEnableVibrate(false);
    // The default of -1 tells a saved 0 from a value that was never written.
    EXPECT_EQ(GameDataManager::Instance().GetInt("Vibrate", -1), 0);
    for (VibrateType type : {VibrateType::Tap, VibrateType::PEEK, VibrateType::POP, VibrateType::NORMAL})
        util().Vibrate(type);
    // Still just the first buzz: none of the four kinds got through while the switch was off.
    EXPECT_EQ(buzzes.size(), 1u);
    util().SetEnableVibrate(true);
    util().Vibrate(VibrateType::NORMAL);
    EXPECT_EQ(buzzes.back(), 100);
}

TEST_F(UtilTest, GreyingAButtonSkipsInactiveChildrenButAGraphicTakesThemAll) {
    // Loads the gray material that the greying below puts on the widgets.
    util().LoadBaseAsset();
    eng::GameObject* root = engine->CreateObject("Button_Buy");
    auto* image = root->AddComponent<eng::Image>();
    auto* button = root->AddComponent<eng::Button>();
    auto* label = engine->CreateObject("Txt", root)->AddComponent<eng::Text>();
    eng::GameObject* hidden = engine->CreateObject("Badge", root);
    auto* badge = hidden->AddComponent<eng::Image>();
    hidden->SetActive(false);

    UtilExtension::SetGray(button, false);
    EXPECT_EQ(image->material, "gray_mat");
    EXPECT_EQ(label->material, "") << "without children only the target graphic";
    UtilExtension::SetGray(button, true);
    EXPECT_EQ(label->material, "gray_mat");
    EXPECT_EQ(badge->material, "") << "a button leaves inactive children alone";
    // The cast picks the overload for graphics, whose rule for inactive children differs from the
    // button's.
    UtilExtension::SetGray(static_cast<eng::Graphic*>(image), true);
    EXPECT_EQ(badge->material, "gray_mat") << "a graphic greys inactive children too";

    // Resetting a graphic also reaches inactive children, so it undoes everything the graphic's
    // greying did.
    UtilExtension::Reset(static_cast<eng::Graphic*>(image), true);
    EXPECT_EQ(image->material, "");
    EXPECT_EQ(badge->material, "");
}

TEST_F(UtilTest, NetworkCheckLogsTheKindOfConnection) {
    const struct {
        eng::NetworkReachability state;
        bool reachable;
        const char* log;
    } cases[] = {
        {eng::NetworkReachability::ReachableViaCarrierDataNetwork, true, "当前网络环境:移动数据"},
        {eng::NetworkReachability::ReachableViaLocalAreaNetwork, true, "当前网络环境:WIFI"},
        {eng::NetworkReachability::NotReachable, false, "当前网络环境:无网络"},
    };
    for (const auto& c : cases) {
        // The connection is set on the device module, so each kind is tested without touching the
        // real network.
        engine->Module<eng::Device>().SetReachability(c.state);
        EXPECT_EQ(util().IsNetworkReachability(), c.reachable) << c.log;
        EXPECT_TRUE(game_test::LoggedExactly(c.log, eng::LogLevel::Info)) << c.log;
    }
}

}  // namespace
