// Effects keep moving while the game is paused, by real time.
#include "framework/ps_helper.h"

#include <gtest/gtest.h>

#include "engine/anim/particle_effect.h"
#include "engine/engine.h"

TEST(PSHelperTest, AdvancesEffectsByRealTimeOnlyWhileTimeIsStopped) {
    eng::Engine engine;
    eng::GameObject* vfx = engine.CreateObject("VFX");
    auto* effect = engine.CreateObject("Sparks", vfx)->AddComponent<eng::ParticleEffect>();
    // Long enough for the effect to be still playing after both seconds.
    effect->duration = 100;
    auto* helper = vfx->AddComponent<PSHelper>();
    effect->Play();
    // With time stopped, the effect's own clock stands still, so the second it gains must come
    // from the helper.
    engine.time().SetTimeScale(0);
    engine.Advance(1);
    EXPECT_NEAR(effect->time(), 1, 0.05);
    EXPECT_TRUE(effect->isPlaying());
    engine.time().SetTimeScale(1);
    engine.Advance(1);
    // One second from before plus one now gives 2; if the helper still pushed as well, it would be
    // 3.
    EXPECT_NEAR(effect->time(), 2, 0.05) << "at normal speed the effect runs on its own clock only";
    EXPECT_NEAR(helper->deltaTime(), 1.0 / 60, 1e-3);
}
