// Object pools: taking, parking, the holder nodes, unknown pools and the fourteen preset chip pools.
#include "framework/pool_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/game_manager.h"
#include "framework/pool_obj.h"
#include "game_fixture.h"

namespace {

// Remembers what the pool did to it, in order.
class Obj_TestBox : public PoolObj {
  public:
    // The base method still has to run, because this override only adds the record and does not
    // store the pool name itself.
    void OnCreate(const std::string& poolName) override {
        PoolObj::OnCreate(poolName);
        calls.push_back("create");
    }
    // Records the active flag as it is at the moment of the call, which lets a test tell whether
    // the object was already parked when the pool called it.
    void OnRecycle() override {
        calls.push_back(gameObject()->activeSelf() ? "recycle while active" : "recycle parked");
    }
    std::vector<std::string> calls;
};

}  // namespace

// The registered name has to match the "type" in the prefab text written by the fixture, since
// that text is how the component gets onto an instance.
ENG_REGISTER_COMPONENT_AS(Obj_TestBox, "Obj_TestBox")

namespace {

// Gives each test a temporary asset folder with a single prefab, whose file name, object name and
// component type are all the pool's name. No pool for it exists at the start; the first CreateObj
// makes one, and later takes and returns go through the same pool.
class PoolManagerTest : public game_test::EngineTest {
  protected:
    PoolManagerTest() {
        assets.Write(
            "Prefabs/Obj_TestBox.json",
            R"({"name":"Obj_TestBox","components":[{"type":"Obj_TestBox"}],"children":[{"name":"Box"}]})");
        // The asset folder is switched before GameManager is brought up, so that whatever the
        // managers load comes from the temporary folder.
        platform().SetAssetsFolder(eng::FileRoot(assets.path()));
        GameManager::Instance();
    }
    PoolManager& pools() { return PoolManager::Instance(); }
    // Counts the parked objects, since a recycled object becomes a direct child of its pool's
    // holder. The holder is dereferenced unchecked, so the pool must already exist.
    size_t HolderChildren(const std::string& pool) { return pools().RecycleNode(pool)->childCount(); }

    game_test::TempDir assets;
};

TEST_F(PoolManagerTest, FirstTakeMakesThePoolAndOneCleanInstance) {
    eng::GameObject* parent = engine->CreateObject("Content");
    ASSERT_FALSE(pools().HasPool("Obj_TestBox"));
    auto* box = pools().CreateObj<Obj_TestBox>("Obj_TestBox", parent);
    ASSERT_NE(box, nullptr);
    eng::GameObject* holder = pools().RecycleNode("Obj_TestBox");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->parent(), pools().gameObject());
    EXPECT_EQ(holder->name(), "Obj_TestBox");
    EXPECT_EQ(box->gameObject()->name(), "Obj_TestBox") << "\"(Clone)\" is stripped";
    EXPECT_EQ(box->gameObject()->parent(), parent);
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
    EXPECT_EQ(box->PoolName, "Obj_TestBox");
    EXPECT_EQ(box->calls, std::vector<std::string>{"create"});
    EXPECT_EQ(engine->Find("Obj_TestBox(Clone)", true), nullptr) << "exactly one instance was made";
}

TEST_F(PoolManagerTest, RecycledObjectIsParkedThenTakenAgainWithScaleOne) {
    auto* box = pools().CreateObj<Obj_TestBox>("Obj_TestBox");
    // Spoils the scale on purpose, so that the check for 1 after the second take proves a reset
    // and not just an untouched value.
    box->gameObject()->SetLocalScale({3, 3, 3});
    box->RecycleSelf();
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->gameObject()->parent(), pools().RecycleNode("Obj_TestBox"));
    EXPECT_EQ(box->calls.back(), "recycle parked") << "OnRecycle runs after the object is parked";

    auto* again = pools().CreateObj<Obj_TestBox>("Obj_TestBox");
    EXPECT_EQ(again, box) << "a parked instance is reused, not a new one made";
    EXPECT_EQ(again->gameObject()->localScale().x, 1);
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(PoolManagerTest, RecyclingTwiceDoesNotParkTheObjectTwice) {
    auto* box = pools().CreateObj<Obj_TestBox>("Obj_TestBox");
    box->RecycleSelf();
    // The object is already parked here. If this call parked it again, both takes below would
    // return the same box.
    box->RecycleSelf();
    auto* first = pools().CreateObj<Obj_TestBox>("Obj_TestBox");
    auto* second = pools().CreateObj<Obj_TestBox>("Obj_TestBox");
    EXPECT_EQ(first, box);
    EXPECT_NE(second, box) << "one object must never be handed to two users";
}

TEST_F(PoolManagerTest, RecycleIntoAnUnknownPoolIsLoggedAndChangesNothing) {
    eng::GameObject* parent = engine->CreateObject("Content");
    auto* box = pools().CreateObj<Obj_TestBox>("Obj_TestBox", parent);
    pools().Recycle("Obj_Nowhere", box);
    EXPECT_TRUE(game_test::LoggedExactly("不存在对象池:Obj_Nowhere", eng::LogLevel::Error));
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->gameObject()->parent(), parent);
    EXPECT_FALSE(pools().HasPool("Obj_Nowhere")) << "recycling never makes a pool";
    // The one recorded call is the "create" from the take, so OnRecycle did not run for the
    // refused return.
    EXPECT_EQ(box->calls.size(), 1u);
}

TEST_F(PoolManagerTest, RecycleChildsReturnsActivePooledChildrenButNotItself) {
    auto* carrier = pools().CreateObj<Obj_TestBox>("Obj_TestBox");
    // Both loads are taken with the carrier as their parent, which makes them the children that
    // RecycleChilds looks through.
    auto* loadA = pools().CreateObj<Obj_TestBox>("Obj_TestBox", carrier->gameObject());
    auto* loadB = pools().CreateObj<Obj_TestBox>("Obj_TestBox", carrier->gameObject());
    loadB->gameObject()->SetActive(false);  // inactive ones are not counted
    carrier->RecycleChilds();
    EXPECT_EQ(loadA->gameObject()->parent(), pools().RecycleNode("Obj_TestBox"));
    EXPECT_EQ(loadB->gameObject()->parent(), carrier->gameObject());
    EXPECT_TRUE(carrier->gameObject()->activeSelf());
    carrier->RecycleSelf(true);
    // The two are loadA, parked by RecycleChilds, and the carrier itself. The inactive loadB stays
    // below the carrier, so it is not a direct child of the holder and is not counted.
    EXPECT_EQ(HolderChildren("Obj_TestBox"), 2u);
}

// Uses its own engine and the real assets instead of the fixture. Nothing is taken from a pool
// here, so the 14 pools with 30 objects each, 420 in all, must come from bringing up the managers.
TEST(PoolManagerPresetTest, FourteenChipPoolsOfThirtyParkedFromTheRealTemplates) {
    eng::Engine engine;
    engine.Module<eng::Platform>().SetAssetsFolder(eng::FileRoot(game_test::RealAssetsDir()));
    GameManager::Instance();
    PoolManager& pools = PoolManager::Instance();
    ASSERT_EQ(pools.poolDatas().size(), 14u);
    EXPECT_EQ(pools.poolDatas().front().PoolName, "Obj_Chip1_StateA");
    EXPECT_EQ(pools.poolDatas().back().PoolName, "Obj_Chip7_StateB");
    for (const PoolData& data : pools.poolDatas()) {
        eng::GameObject* holder = pools.RecycleNode(data.PoolName);
        ASSERT_NE(holder, nullptr) << data.PoolName;
        EXPECT_EQ(pools.GetPool(data.PoolName)->parkedCount(), 30u) << data.PoolName;
        ASSERT_EQ(holder->childCount(), 30u) << data.PoolName;
        const eng::GameObject* one = holder->GetChild(0);
        EXPECT_FALSE(one->activeSelf()) << data.PoolName;
        EXPECT_NE(one->Find("ObjModel/Lv0"), nullptr) << data.PoolName << " has its level model";
        // The parked instance is inactive, so the search passes true to reach renderers below it.
        EXPECT_FALSE(one->GetComponentsInChildren<eng::ShapeRenderer>(true).empty()) << data.PoolName;
    }
}

}  // namespace
