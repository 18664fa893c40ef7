// Research-point pickups: a tap collects once and pays nothing itself; the walker's own collection pays the
// points straight into the wallet; both leave the walker's list and go back to the pool after shrinking.
#include "world/factory/res_point.h"

#include <gtest/gtest.h>

#include "eq_compontent_base_fixture.h"
#include "world/factory/product_pool.h"

namespace {

class ResPointTest : public machine_test::MachineTest {
  protected:
    ResPoint* Drop(int value) {
        auto* p = TakeFromPool<ResPoint>(ResPoint::kPoolName, nullptr);
        p->Init(value, list);
        list->emplace_back(p);
        return p;
    }
    std::shared_ptr<ResPointList> list = std::make_shared<ResPointList>();
};

TEST_F(ResPointTest, ATapCollectsOnceAndPaysNothing) {
    const int before = DataManager::Instance().RPoint();
    ResPoint* p = Drop(3);
    EXPECT_FLOAT_EQ(p->gameObject()->localScale().x, 0);
    AdvanceTo(0.3);
    EXPECT_FLOAT_EQ(p->gameObject()->localScale().x, 1) << "grown in 0.15 s";
    p->OnClick();
    EXPECT_FALSE(p->_canClick);
    EXPECT_TRUE(list->empty());
    p->OnClick();
    AdvanceTo(0.7);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_EQ(DataManager::Instance().RPoint(), before);
}

TEST_F(ResPointTest, TheWalkersCollectionPaysTheValueOnce) {
    const int before = DataManager::Instance().RPoint();
    ResPoint* oldest = Drop(5);
    Drop(2);
    oldest->DoRecycle();
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(DataManager::Instance().RPoint(), before) << "paid when it has shrunk";
    AdvanceTo(0.5);
    EXPECT_EQ(DataManager::Instance().RPoint(), before + 5);
    EXPECT_FALSE(oldest->gameObject()->activeSelf());
}

}  // namespace
