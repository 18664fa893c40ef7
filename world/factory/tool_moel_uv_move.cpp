/*
 * Scrolls a texture by setting its offset from the total game time, not by adding to it each
 * frame. The target is looked up from its scene path on the first Update that has no handle yet,
 * then kept.
 */
#include "world/factory/tool_moel_uv_move.h"

#include "engine/anim/material_values.h"
#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Tool_MoelUvMove, "Tool_MoelUvMove")

void Tool_MoelUvMove::Deserialize(const nlohmann::json& fields) {
    eng::ReadField(fields, "CreatLine_Materia", materialPath_);
    eng::ReadField(fields, "Speed", Speed);
    eng::ReadField(fields, "IsMoveX", IsMoveX);
    eng::ReadField(fields, "IsMoveY", IsMoveY);
}

void Tool_MoelUvMove::Update() {
    if (!CreatLine_Materia && !materialPath_.empty()) {
        if (eng::GameObject* o = ResolveSceneRef(*gameObject(), materialPath_)) {
            auto* values = o->GetComponent<eng::MaterialValues>();
            CreatLine_Materia = values ? values : o->AddComponent<eng::MaterialValues>();
        }
        // Cleared even when nothing was found, so the lookup runs once and not on every frame.
        materialPath_.clear();
    }
    eng::MaterialValues* material = CreatLine_Materia.Get();
    if (!material) return;
    // At Speed 2, after 3.5 s of game time, the offset is 7.
    const float t = float(engine().time().time()) * float(Speed);
    if (IsMoveY)
        material->SetTextureOffset(eng::MaterialValues::kMainTexture, {0, t});
    else if (IsMoveX)
        material->SetTextureOffset(eng::MaterialValues::kMainTexture, {t, 0});
}
