/*
 * Moves the object in two tweened steps: DomoveY sends it to One, and that tween's completion
 * starts a second one to Two. Both steps are held in DomoveYTweener, so a new call cuts off
 * whichever is running.
 */
#include "world/factory/tool_model_door_move_y.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"

ENG_REGISTER_COMPONENT_AS(Tool_ModelDoorMoveY, "Tool_ModelDoorMoveY")

void Tool_ModelDoorMoveY::Deserialize(const nlohmann::json& fields) {
    eng::ReadField(fields, "One", One);
    eng::ReadField(fields, "Two", Two);
}

void Tool_ModelDoorMoveY::DomoveY(int state) {
    One = -22;
    // State 0 settles at -20, state 1 at -20.6, and any other value at -21.3.
    Two = state == 0 ? -20.0f : state == 1 ? -20.6f : -21.3f;
    DomoveYTweener.Kill();
    eng::GameObject* door = gameObject();
    eng::Handle<Tool_ModelDoorMoveY> self(this);
    DomoveYTweener =
        eng::Tweens(engine()).LocalMoveY(door, One, 0.3f).SetEase(eng::Ease::OutBack).OnComplete([self] {
            // The door may be destroyed during the 0.3 s of the first step, hence the handle.
            Tool_ModelDoorMoveY* me = self.Get();
            if (!me) return;
            me->DomoveYTweener = eng::Tweens(me->engine())
                                     .LocalMoveY(me->gameObject(), me->Two, 0.3f)
                                     .SetEase(eng::Ease::OutBack);
        });
}
