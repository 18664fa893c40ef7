// The unloading arm: one play of its "work" animation fires its three events on the car being served, which
// hangs its rear box on the arm, hands over its whole load once and takes the box back.
#include "world/factory/transform_arm.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "eq_compontent_base_fixture.h"
#include "world/agents/transpot_car.h"

namespace {

using machine_test::Sink;

// The animator and the arm component share one object below the machine. An animation event finds
// its car through the machine's UseMan, so the fixture has to dock the car before a test plays the
// clip.
class TransformArmTest : public machine_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine = Machine<Sink>("EqCompontent_土豆清洗装置");
        eng::GameObject* arm = engine->CreateObject("Arm", machine->gameObject());
        eng::GameObject* model = engine->CreateObject("ArmModel", arm);
        model->AddComponent<Transform_Arm>();
        animator = model->AddComponent<eng::Animator>();
        eng::AnimationClipInfo idle{"idle", 1, true, 1, {}, ""};
        eng::AnimationClipInfo work{"work", 3, false, 1, {}, "idle"};
        // The events fall at 0.6, 1.5 and 2.4 s of a 3 s clip. The first test looks at 1.0, 2.0
        // and 3.5 s, so exactly one event lies between two looks.
        work.events = {
            {0.6f, "ZhuangHuo", "", 0, 0}, {1.5f, "HideObj1", "", 0, 0}, {2.4f, "XieHuo", "", 0, 0}};
        animator->states = {idle, work};
        animator->Play("idle");
        bone = engine->CreateObject("Bone", model);
        machine->Arm_PatentBons = bone;
        machine->Init(nullptr, std::nullopt);

        eng::GameObject* carObj = engine->CreateObject("土豆运输车_0");
        car = carObj->AddComponent<TranspotCar>();
        box = engine->CreateObject("Houxiang", carObj);
        car->Transform_Houxiang = box;
        car->MyEqCompontentBase = machine;
        car->CurGetNum = 12;
        // Makes the car the machine's current user; the last test undoes just this link.
        machine->UseEqCompont(carObj);
    }
    Sink* machine = nullptr;
    eng::Animator* animator = nullptr;
    eng::GameObject* bone = nullptr;
    eng::GameObject* box = nullptr;
    TranspotCar* car = nullptr;
};

TEST_F(TransformArmTest, OnePlayHandsTheLoadOverOnce) {
    SetGuideDone(false);
    animator->Play("work");
    AdvanceTo(1.0);
    EXPECT_EQ(box->parent(), bone) << "ZhuangHuo hangs the rear box on the arm";
    EXPECT_EQ(Steps(2), 1);
    EXPECT_TRUE(machine->got.empty());
    AdvanceTo(2.0);
    ASSERT_EQ(machine->got.size(), 1u) << "HideObj1 hands the load over";
    EXPECT_FLOAT_EQ(machine->got[0].amount, 12);
    EXPECT_FLOAT_EQ(car->CurGetNum, 0);
    AdvanceTo(3.5);
    EXPECT_EQ(box->parent(), car->gameObject()) << "XieHuo puts the box back";
    EXPECT_FLOAT_EQ(box->localPosition().x, 0);
    // Still one delivery after the clip has ended: putting the box back must not hand over the
    // load again.
    EXPECT_EQ(machine->got.size(), 1u);
}

TEST_F(TransformArmTest, EventsWithoutACarDoNothing) {
    // With no user the events have no car to act on, so the box stays where the fixture put it,
    // under the car, and the machine receives nothing.
    machine->UseMan = nullptr;
    animator->Play("work");
    AdvanceTo(3.5);
    EXPECT_TRUE(machine->got.empty());
    EXPECT_EQ(box->parent(), car->gameObject());
}

}  // namespace
