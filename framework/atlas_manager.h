// One sprite atlas per AtlasType member, loaded by Init (start-up, outside the level editor) from
// "Atlases/<member name>.json", and sprites handed out by name. A sprite asked of an atlas type that was not
// loaded is logged; a sprite name the loaded atlas lacks is simply none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_atlas.h"
#include "framework/atlas_type.h"
#include "framework/game_behaviour.h"
#include "framework/singleton.h"

struct AtlasData {
    AtlasType Type;
    const eng::SpriteAtlas* Atlas = nullptr;
};

class AtlasManager : public GameBehaviour, public MonoSingleton<AtlasManager> {
  public:
    static constexpr const char* kObjectName = "AtlasManager";

    // Loads every atlas in member order; an atlas the assets lack is logged and left out.
    void Init();
    // The sprite, or nullptr (logged when no atlas of that type was loaded).
    const eng::Sprite* LoadSprite(AtlasType atlas, const std::string& name) const;
    // The loaded atlas of that type, or nullptr.
    const eng::SpriteAtlas* GetAtlas(AtlasType type) const;

    std::vector<AtlasData> AtlasDatas;
};
