/*
 * Fills a list of atlases by type at start-up and answers sprite lookups from it. Init walks the
 * enum's name table, and each name yields both the file path and the key into the engine's atlas
 * registry. Until Init has run the list is empty, so each lookup gives nullptr.
 */
#include "framework/atlas_manager.h"

#include <array>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(AtlasManager, "AtlasManager")

namespace {
// Init loads just what is listed here, so a new AtlasType member needs an entry and a larger array
// size.
constexpr std::array<EnumEntry<AtlasType>, 8> kAtlasTypeNames{{
    {AtlasType::UIAtlas, "UIAtlas"},
    {AtlasType::IconAtlas, "IconAtlas"},
    {AtlasType::RewardAtlas, "RewardAtlas"},
    {AtlasType::OrderAtlas, "OrderAtlas"},
    {AtlasType::ChipsIconAtlas, "ChipsIconAtlas"},
    {AtlasType::StaffAtlas, "StaffAtlas"},
    {AtlasType::TaskActivity, "TaskActivity"},
    {AtlasType::MiniGameAtlas, "MiniGameAtlas"},
}};
}  // namespace

template <>
std::span<const EnumEntry<AtlasType>> EnumEntries<AtlasType>() {
    // The span points into a constant with static lifetime, so callers may keep it.
    return kAtlasTypeNames;
}

void AtlasManager::Init() {
    eng::Engine& engine = this->engine();
    const eng::FileRoot& assets = engine.Module<eng::Platform>().assets().root();
    eng::SpriteAtlases& atlases = engine.Module<eng::SpriteAtlases>();
    for (const auto& entry : EnumEntries<AtlasType>()) {
        const std::string name(entry.name);
        const std::string path = "Atlases/" + name + ".json";
        if (!assets.Exists(path)) {
            eng::Log::Warning("图集不存在:" + path);
            continue;
        }
        // Through the manager's own loader, so the document stays held with the manager; images then find
        // the atlas by name in the engine's atlas registry.
        m_ResLoader->LoadJson(path);
        // An atlas that yields null is not added, so later sprite requests for its type reach the
        // error log.
        if (const eng::SpriteAtlas* atlas = atlases.Load(name)) AtlasDatas.push_back({entry.value, atlas});
    }
}

const eng::Sprite* AtlasManager::LoadSprite(AtlasType atlas, const std::string& name) const {
    for (const AtlasData& data : AtlasDatas)
        if (data.Type == atlas) return data.Atlas->Find(name);
    eng::Log::Error("找不到图集:" + EnumName(atlas) + "或者名为:" + name + "的图片");
    return nullptr;
}

const eng::SpriteAtlas* AtlasManager::GetAtlas(AtlasType type) const {
    for (const AtlasData& data : AtlasDatas)
        if (data.Type == type) return data.Atlas;
    return nullptr;
}
