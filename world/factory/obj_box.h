// A box of chip bags: filled open at a line-end station, stacked there closed, carried by forklifts and shown
// on the ship's deck and the order train. Its bags sit among its children until it clears them.
//   { "type": "Obj_Box", "MyAnimator": "Model" }   animator states "open", "close", "work"
#pragma once

#include <string>

#include "economy/chips_type.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/pool_obj.h"

namespace eng {
class Animator;
}

class Obj_Box : public PoolObj {
  public:
    static constexpr const char* kPoolName = "Obj_Box";
    // The closing animation's length; the bags vanish when it ends.
    static constexpr float kCloseSeconds = 1.333f;

    // Its place in whatever list holds it (station stack, forklift load, ship deck).
    int index = 0;
    eng::Handle<eng::Animator> MyAnimator;
    eng::Tween DomoveTweener;
    ::ChipsType ChipsType = ::ChipsType::None;

    void OnCreate(const std::string& poolName) override;
    void OnRecycle() override;

    // Recycles every product object among its children (the bags in it).
    void ClearAllObj();
    // Closes while working ("work"), then clears its bags.
    void PlayCloseBox();
    void PlayOverCloseBox();
    void PlayOpen();

    void Deserialize(const nlohmann::json& fields) override;

  private:
    void Play(const char* state);

    std::string animatorPath_;
};
