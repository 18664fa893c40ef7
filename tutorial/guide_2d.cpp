/*
 * A pooled pointer that reports taps. After OnCreate finds its button, a user places it and adds a
 * listener; OnRecycle undoes both the anchors and the listeners for the next user.
 */
#include "tutorial/guide_2d.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/my_button.h"

ENG_REGISTER_COMPONENT_AS(Guide2D, "Guide2D")

void Guide2D::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    if (!Button) Button = eng::Handle<MyButton>(gameObject()->GetComponent<MyButton>());
}

// Without this, a reused finger would run the previous step's callback too and keep anchors copied
// from another button.
void Guide2D::OnRecycle() {
    PoolObj::OnRecycle();
    if (auto* rect = gameObject()->GetComponent<eng::RectTransform>())
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (Button) Button->RemoveAllListeners();
}

void Guide2D::GuideSkeletonSetPos(float x, float y, float) {
    if (auto* rect = gameObject()->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({x, y});
}

void Guide2D::GuideSkeletAddListen(std::function<void()> callback) {
    eng::Log::Info("点击了按钮");
    if (Button) Button->AddListener(std::move(callback));
}

// The id is bound when the listener is added and handed back on each tap.
void Guide2D::GuideSkeletAddListen(std::function<void(EquipmentID)> callback, EquipmentID id) {
    if (Button) Button->AddListener([callback = std::move(callback), id] { callback(id); });
}
