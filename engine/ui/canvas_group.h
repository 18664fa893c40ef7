// Alpha, interactivity and hit blocking for a whole subtree. Groups multiply down the hierarchy (alpha) and
// combine with AND (interactable, blocksRaycasts) until a group that ignores its parents.
//
// JSON: { "type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true,
//         "ignoreParentGroups": false }
#pragma once

#include "engine/scene/component.h"

namespace eng {

class GameObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Deserialize(const nlohmann::json& fields) override;

    // What the enabled groups from `object` up give it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Resolve(const GameObject* object);
};

}  // namespace eng
