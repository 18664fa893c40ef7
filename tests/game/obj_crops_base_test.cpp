// Product objects: level models shown cumulatively and found afresh on each take, the random scatter of the
// top model, chip bags (shapes, flavour texture taken once per bag, line 2's tilt) and the stream's chip
// items.
#include "world/factory/obj_crops_base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/album_data.h"
#include "engine/anim/material_values.h"
#include "eq_compontent_base_fixture.h"
#include "world/factory/creat_template_name.h"
#include "world/factory/obj_chip_bag_base.h"
#include "world/factory/obj_chip_item.h"
#include "world/factory/product_pool.h"

namespace {

// Tests pooled products by taking them by pool name, changing them through Init, NewInit or
// ChangeFat, and reading which child models are active. Recycling parks an object and the next
// take hands the same one back, so several tests compare pointers and look at what state survived.
// Shown and ShownChips turn the active flags into lists of indices for comparison. The scatter
// test builds its object by hand instead, to have a known number of parts.
class ObjCropsBaseTest : public machine_test::MachineTest {
  protected:
    static std::vector<int> Shown(const Obj_CropsBase& o) {
        std::vector<int> out;
        for (size_t i = 0; i < o.ModelList.size(); ++i)
            if (o.ModelList[i] && o.ModelList[i]->activeSelf()) out.push_back(int(i));
        return out;
    }
    Obj_CropsBase* Take(const char* pool) { return TakeFromPool<Obj_CropsBase>(pool, nullptr); }
};

TEST_F(ObjCropsBaseTest, LevelModelsAreShownUpToTheLevelOnEveryTake) {
    Obj_CropsBase* o = Take("Obj_Potato_StateA");
    ASSERT_NE(o, nullptr);
    o->Init(3);
    EXPECT_EQ(Shown(*o), (std::vector<int>{0, 1, 2, 3}));
    o->RecycleSelf(false);
    EXPECT_TRUE(Shown(*o).empty()) << "recycling hides every model";

    Obj_CropsBase* again = Take("Obj_Potato_StateA");
    // The checks that follow speak about leftover state, so they mean something only if this is
    // the same object.
    ASSERT_EQ(again, o) << "the parked instance is reused";
    EXPECT_EQ(again->ModelList.size(), 7u) << "found afresh, not appended to";
    EXPECT_EQ(Shown(*again), (std::vector<int>{0, 1, 2, 3})) << "the previous level until Init";
    again->Init(0);
    EXPECT_EQ(Shown(*again), std::vector<int>{0});
    // A level below 0 shows nothing, since even the model at index 0 lies above it.
    again->Init(-1);
    EXPECT_TRUE(Shown(*again).empty());
    again->Init(9);  // past the last model: every model shows, nothing more
    EXPECT_EQ(Shown(*again).size(), 7u);
}

TEST_F(ObjCropsBaseTest, RandomScatterShowsBetweenOneAndAllPartsTurnedUpToFiftyDegrees) {
    eng::GameObject* root = engine->CreateObject("Scatter");
    auto* o = root->AddComponent<Obj_CropsBase>();
    o->BoolNeedRanDomShow = true;
    eng::GameObject* models = engine->CreateObject("ObjModel", root);
    engine->CreateObject("Lv0", models);
    // Init(1) makes this the top model, so its four parts are the ones scattered; Lv0 has no
    // parts.
    eng::GameObject* top = engine->CreateObject("Lv1", models);
    std::vector<eng::GameObject*> parts;
    for (int i = 0; i < 4; ++i) parts.push_back(engine->CreateObject("Part" + std::to_string(i), top));
    o->OnCreate("Scatter");
    bool sawFewer = false;
    // The scatter is random and a single round may well show all four parts, so the test repeats
    // it and needs only one round with fewer.
    for (int round = 0; round < 50; ++round) {
        o->Init(1);
        int shown = 0;
        for (eng::GameObject* p : parts) {
            if (!p->activeSelf()) continue;
            ++shown;
            const eng::Vec3 e = p->eulerAngles();
            for (float a : {e.x, e.y, e.z}) {
                // Angles may read back as negative equivalents: -320 becomes 40. Values just below
                // zero are left alone, so a rounding error such as -0.005 passes the lower
                // tolerance and does not turn into 359.995.
                const float deg = a < -1 ? a + 360 : a;
                EXPECT_TRUE(deg > -0.01f && deg < 50.01f) << deg;
            }
        }
        EXPECT_GE(shown, 1);
        EXPECT_LE(shown, 4);
        sawFewer |= shown < 4;
    }
    EXPECT_TRUE(sawFewer) << "the scatter hides some parts now and then";
}

TEST_F(ObjCropsBaseTest, TemplateNamesAreThePoolNames) {
    EXPECT_EQ(EnumName(CreatTemplateName::Obj_Potato_StateB), "Obj_Potato_StateB");
    EXPECT_EQ(int(CreatTemplateName::Obj_Chip3_StateB), 9);
    // 22 and 23 are neighbours on the border between chips and bags, so a member inserted earlier
    // in the enumeration would shift these names.
    EXPECT_EQ(EnumName(CreatTemplateName(22)), "Obj_Chip7_StateC");
    EXPECT_EQ(EnumName(CreatTemplateName(23)), "Obj_ChipBag1_StateA");
    // Every member has its template.
    for (int i = 0; i <= 29; ++i) {
        const std::string pool = EnumName(CreatTemplateName(i));
        Obj_CropsBase* o = Take(pool.c_str());
        ASSERT_NE(o, nullptr) << pool;
        EXPECT_EQ(o->PoolName, pool);
        EXPECT_EQ(o->ModelList.size(), 7u) << pool;
        ASSERT_NE(o->ModelList[0].Get(), nullptr) << pool;
        o->RecycleSelf(false);
    }
}

TEST_F(ObjCropsBaseTest, BagsShowThinThenFatAndHideBothWhenRecycled) {
    auto* bag = TakeFromPool<Obj_ChipBagBase>("Obj_ChipBag1_StateA", nullptr);
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->Transform_Thin && bag->Transform_Fat);
    EXPECT_TRUE(bag->Transform_Thin->activeSelf());
    EXPECT_FALSE(bag->Transform_Fat->activeSelf());
    bag->ChangeFat();
    EXPECT_FALSE(bag->Transform_Thin->activeSelf());
    EXPECT_TRUE(bag->Transform_Fat->activeSelf());
    bag->RecycleSelf(false);
    EXPECT_FALSE(bag->Transform_Thin->activeSelf());
    EXPECT_FALSE(bag->Transform_Fat->activeSelf());
    auto* again = TakeFromPool<Obj_ChipBagBase>("Obj_ChipBag1_StateA", nullptr);
    EXPECT_EQ(again, bag);
    // The bag was fat when it was recycled, so the take itself must set the shape back to thin.
    EXPECT_TRUE(again->Transform_Thin->activeSelf());
}

TEST_F(ObjCropsBaseTest, BagsTakeTheLinesFlavourWhenMade) {
    auto offsetOf = [](Obj_ChipBagBase_StateA* b) {
        // The material values sit on the first child of the shape and not on the shape itself.
        return b->Transform_Fat->GetChild(0)->GetComponent<eng::MaterialValues>()->GetTextureOffset();
    };
    // Locks every flavour, so the first bag gets the offset of 0 that applies when none is
    // unlocked.
    for (AlbumData* a : DataManager::Instance().GetAllAlbumData()) a->SetIsCanUnlock(false);
    auto* first = TakeFromPool<Obj_ChipBagBase_StateA>("Obj_ChipBag2_StateA", nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(offsetOf(first).x, 0);
    EXPECT_FLOAT_EQ(offsetOf(first).y, 0);

    DataManager::Instance().GetAlbumData(std::string_view("Chip2_3"))->SetIsCanUnlock(true);  // UVPos 0.2
    // The first bag has not been recycled, so this is a second object, and the two can be compared
    // after the unlock.
    auto* later = TakeFromPool<Obj_ChipBagBase_StateA>("Obj_ChipBag2_StateA", nullptr);
    EXPECT_FLOAT_EQ(offsetOf(later).x, 0.2f);
    EXPECT_FLOAT_EQ(offsetOf(first).x, 0) << "a bag already made keeps its flavour";
    EXPECT_FLOAT_EQ(
        later->Transform_Thin->GetChild(0)->GetComponent<eng::MaterialValues>()->GetTextureOffset().x, 0.2f);
}

TEST_F(ObjCropsBaseTest, OnlyLineTwosBagsLieTilted) {
    // Lying at 90 degrees about x puts the bag's up axis level; the yaw turns it by at most 15 degrees.
    const eng::Vec3 lying = eng::Quat::Euler({90, 0, 0}) * eng::Vec3::Up();
    // The yaw is random, so twenty bags are taken and each has to stay within the limit.
    for (int i = 0; i < 20; ++i) {
        auto* bag = TakeFromPool<Obj_ChipBagBase_StateA>("Obj_ChipBag2_StateA", nullptr);
        const eng::Vec3 up = bag->gameObject()->localRotation() * eng::Vec3::Up();
        EXPECT_NEAR(up.y, 0, 1e-3);
        // Both vectors have length 1, so their dot product is the cosine of the angle between
        // them. A smaller angle gives a larger cosine, hence the lower bound: about 0.966 at 15
        // degrees, with 0.01 degree allowed for rounding.
        const float cosine = up.x * lying.x + up.y * lying.y + up.z * lying.z;
        EXPECT_GE(cosine, std::cos(15.01f * 3.14159265f / 180.0f));
    }
    auto* flat = TakeFromPool<Obj_ChipBagBase_StateA>("Obj_ChipBag5_StateA", nullptr);
    const eng::Vec3 up = flat->gameObject()->localRotation() * eng::Vec3::Up();
    // A bag from another line stands upright, so its up axis still points straight up.
    EXPECT_NEAR(up.y, 1, 1e-4);
}

}  // namespace

namespace {

std::vector<int> ShownChips(const Obj_ChipItem& item) {
    std::vector<int> out;
    // Missing models are skipped, but the others keep their own index, so the list names lines and
    // not positions among those shown.
    for (size_t i = 0; i < item.AllChipModel_List.size(); ++i)
        if (item.AllChipModel_List[i] && item.AllChipModel_List[i]->activeSelf()) out.push_back(int(i));
    return out;
}

TEST_F(ObjCropsBaseTest, AChipItemShowsOnlyTheLineItIsSetToAndNothingAfterARecycle) {
    auto* item = TakeFromPool<Obj_ChipItem>(Obj_ChipItem::kPoolName, nullptr);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->AllChipModel_List.size(), 7u) << "one chip model per line";
    EXPECT_TRUE(ShownChips(*item).empty()) << "taken, it shows nothing yet";
    item->NewInit(3);
    // Only index 3 is active, unlike the products' Init(3), which shows 0 to 3.
    EXPECT_EQ(ShownChips(*item), std::vector<int>{3});
    item->RecycleSelf(false);
    EXPECT_EQ(item->CurIndex, 0);

    auto* again = TakeFromPool<Obj_ChipItem>(Obj_ChipItem::kPoolName, nullptr);
    ASSERT_EQ(again, item);
    EXPECT_TRUE(ShownChips(*again).empty()) << "no chips until NewInit";
    // Valid indices run from 0 to 6, so 9 matches no model and all of them stay hidden.
    again->NewInit(9);  // no such line: nothing shows
    EXPECT_TRUE(ShownChips(*again).empty());
}

}  // namespace
