/*
 * Resets a pooled box when it is taken, plays its animator states, and hands the bags among its
 * children back when it closes or is recycled. Closing has two parts: the animation starts at once
 * and the bags are cleared after a delay.
 */
#include "world/factory/obj_box.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Obj_Box, "Obj_Box")

void Obj_Box::Deserialize(const nlohmann::json& fields) {
    PoolObj::Deserialize(fields);
    eng::ReadField(fields, "MyAnimator", animatorPath_);
}

void Obj_Box::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    // The animator is looked up once and kept when the box is reused.
    if (!MyAnimator && !animatorPath_.empty())
        if (eng::GameObject* o = ResolveSceneRef(*gameObject(), animatorPath_))
            MyAnimator = o->GetComponent<eng::Animator>();
    gameObject()->SetActive(true);
    gameObject()->SetLocalScale({1, 1, 1});
    // A move left over from the last use would otherwise keep shifting the reused box.
    DomoveTweener.Kill();
    index = 0;
}

void Obj_Box::OnRecycle() {
    PoolObj::OnRecycle();
    ClearAllObj();
}

void Obj_Box::ClearAllObj() {
    for (Obj_CropsBase* bag : gameObject()->GetComponentsInChildren<Obj_CropsBase>(true))
        bag->RecycleSelf(false);
}

void Obj_Box::Play(const char* state) {
    if (eng::Animator* a = MyAnimator.Get()) a->Play(state);
}

void Obj_Box::PlayOpen() {
    Play("open");
}

void Obj_Box::PlayCloseBox() {
    Play("work");
    // The box may be destroyed before the delay ends; the handle then gives null and the call does
    // nothing.
    eng::Handle<Obj_Box> self(this);
    Invoke(
        [self] {
            if (Obj_Box* box = self.Get()) box->ClearAllObj();
        },
        kCloseSeconds);
}

void Obj_Box::PlayOverCloseBox() {
    Play("close");
}
