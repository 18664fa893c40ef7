// Sprites by atlas type: an unloaded atlas type is logged, a missing sprite of a loaded atlas is not.
#include "framework/atlas_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui/image.h"
#include "framework/game_manager.h"
#include "framework/util_extension.h"
#include "game_fixture.h"

namespace {

class AtlasManagerTest : public game_test::EngineTest {
  protected:
    // The assets folder is set before the game manager is created and before a test calls Init, so
    // that atlases are read from the real game assets.
    AtlasManagerTest() {
        platform().SetAssetsFolder(eng::FileRoot(game_test::RealAssetsDir()));
        GameManager::Instance();
    }
    AtlasManager& atlas() { return AtlasManager::Instance(); }
};

// Init is deliberately not called: with no atlas loaded, the request returns null and the error
// names both the atlas type and the sprite.
TEST_F(AtlasManagerTest, BeforeInitEveryRequestIsLogged) {
    EXPECT_EQ(atlas().LoadSprite(AtlasType::IconAtlas, "Img_money"), nullptr);
    EXPECT_TRUE(
        game_test::LoggedExactly("找不到图集:IconAtlas或者名为:Img_money的图片", eng::LogLevel::Error));
}

TEST_F(AtlasManagerTest, InitLoadsAllEightAndAMissingSpriteIsQuietlyNone) {
    atlas().Init();
    ASSERT_EQ(atlas().AtlasDatas.size(), 8u);
    // The list index equals the enum value, so the order of AtlasDatas must follow the order of
    // AtlasType.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(int(atlas().AtlasDatas[i].Type), int(i)) << "member order";
    // Drops whatever loading logged, so an empty ring afterwards speaks for the missing sprite
    // alone.
    eng::Log::ClearRing();
    EXPECT_EQ(atlas().LoadSprite(AtlasType::IconAtlas, "Img_no_such_icon"), nullptr);
    EXPECT_TRUE(eng::Log::Ring().empty());

    const auto& sprites = atlas().GetAtlas(AtlasType::IconAtlas)->sprites();
    ASSERT_FALSE(sprites.empty());
    // Takes a name from the loaded atlas, so the test does not depend on one particular icon being
    // there.
    const std::string name = sprites.begin()->first;
    auto* image = engine->CreateObject("Img_Icon")->AddComponent<eng::Image>();
    UtilExtension::SetIcon(image, name);
    EXPECT_EQ(image->sprite, name);
    EXPECT_EQ(image->atlas, "IconAtlas");
    UtilExtension::SetIcon(image, "Img_no_such_icon");
    EXPECT_EQ(image->sprite, "") << "a missing icon shows no sprite";
}

}  // namespace
