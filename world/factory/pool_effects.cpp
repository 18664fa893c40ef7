/*
 * Gives pooled effects their behaviour at the moment they are taken: one base books its own return
 * to the pool, the other sets a material tint. The registered classes add nothing of their own.
 */
#include "world/factory/pool_effects.h"

#include "engine/anim/material_values.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

ENG_REGISTER_COMPONENT_AS(Tx_PotatpBoom, "Tx_PotatpBoom")
ENG_REGISTER_COMPONENT_AS(Tx_CornBoom, "Tx_CornBoom")
ENG_REGISTER_COMPONENT_AS(TX_Pr_cpA, "TX_Pr_cpA")
ENG_REGISTER_COMPONENT_AS(TX_Pr_cpB, "TX_Pr_cpB")
ENG_REGISTER_COMPONENT_AS(TX_Pr_cpC, "TX_Pr_cpC")

void TimedPoolEffect::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    eng::Handle<TimedPoolEffect> self(this);
    Invoke(
        [self] {
            // The handle yields null if the effect was destroyed within its second, and the
            // callback then does nothing.
            if (auto* me = self.Get()) me->RecycleSelf(false);
        },
        kLifetime);
}

void TintPoolEffect::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    eng::GameObject* self = gameObject();
    if (self->childCount() == 0) return;
    eng::GameObject* rendered = self->GetChild(0);
    auto* material = rendered->GetComponent<eng::MaterialValues>();
    if (!material) return;
    eng::Color tint = material->GetColor("_TintColor");
    // Only alpha changes; the template's own colour is read first and kept.
    tint.a = 1;
    material->SetColor("_TintColor", tint);
}
