/*
 * A tap and the walker's own collection share Collect, which takes the pickup off the walker's
 * list at once but recycles and pays only after the shrink.
 */
#include "world/factory/res_point.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/data_manager.h"

ENG_REGISTER_COMPONENT_AS(ResPoint, "ResPoint")

void ResPoint::Init(int value, const std::shared_ptr<ResPointList>& list) {
    _canClick = true;
    _list = list;
    PointValue = value;
    auto& tweens = eng::Tweens(engine());
    // Pickups are reused, so a tween left from earlier use must not disturb the pop-in from zero
    // scale.
    tweens.Kill(gameObject());
    gameObject()->SetLocalScale({0, 0, 0});
    tweens.Scale(gameObject(), 1.0f, 0.15f);
}

void ResPoint::OnClick() {
    if (!_canClick) return;
    Collect(false);
}

void ResPoint::DoRecycle() {
    Collect(true);
}

void ResPoint::Collect(bool pay) {
    auto& tweens = eng::Tweens(engine());
    tweens.Kill(gameObject());
    _canClick = false;
    // The lock fails once the walker's list is gone; the pickup then still shrinks and recycles.
    if (auto list = _list.lock()) {
        auto it = std::find(list->begin(), list->end(), this);
        if (it != list->end()) list->erase(it);
    }
    eng::Handle<ResPoint> self(this);
    tweens.Scale(gameObject(), 0.0f, 0.25f).SetEase(eng::Ease::InBack).OnComplete([self, pay] {
        ResPoint* me = self.Get();
        // Gone before the shrink ended: nothing is recycled or paid.
        if (!me) return;
        me->RecycleSelf(false);
        if (pay) {
            DataManager& data = DataManager::Instance();
            data.SetRPoint(data.RPoint() + me->PointValue);
        }
    });
}
