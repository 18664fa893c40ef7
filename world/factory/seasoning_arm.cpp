/*
 * Runs the arm as two chained moves, out and then back, both kept in one tween field so that a new
 * call can cut off either.
 */
#include "world/factory/seasoning_arm.h"

#include "engine/anim/particle_effect.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"

ENG_REGISTER_COMPONENT_AS(Tool_ModelTiaoWeiJi, "Tool_ModelTiaoWeiJi")

void Tool_ModelTiaoWeiJi::OnAwake() {
    VFXP1 = gameObject()->GetComponentInChildren<eng::ParticleEffect>(true);
}

void Tool_ModelTiaoWeiJi::StarTiaoWei() {
    if (eng::ParticleEffect* fx = VFXP1.Get()) fx->Play();
    // Killing the running move also drops its pending return. With calls 0.3 seconds apart and a
    // 1.5 second move, only the last call gets to bring the arm back.
    TiaoWeiTweener.Kill();
    eng::Handle<Tool_ModelTiaoWeiJi> self(this);
    auto& tweens = eng::Tweens(engine());
    TiaoWeiTweener =
        tweens.LocalMoveX(gameObject(), kOutX, kSwingSeconds).SetEase(eng::Ease::OutCubic).OnComplete([self] {
            Tool_ModelTiaoWeiJi* me = self.Get();
            if (!me) return;
            if (eng::ParticleEffect* fx = me->VFXP1.Get()) fx->Stop();
            me->TiaoWeiTweener = eng::Tweens(me->engine())
                                     .LocalMoveX(me->gameObject(), kBackX, kSwingSeconds)
                                     .SetEase(eng::Ease::OutCubic);
        });
}
