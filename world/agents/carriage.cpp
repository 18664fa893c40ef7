/*
 * Collects the local positions of the box places once, on Awake or on the first request, whichever
 * comes first, and then hands them out in order.
 */
#include "world/agents/carriage.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Carriage, "Carriage")

void Carriage::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    eng::ReadField(fields, "Capacity", Capacity);
    ReadRefList(fields, "BoxesPos", placePaths_);
}

void Carriage::Awake() {
    TakePlaces();
}

// The carriages wait hidden in the scene, so the places may be asked for before the carriage ever woke.
void Carriage::TakePlaces() {
    if (placesTaken_) return;
    // Set before the lookup, so places that cannot be found are not searched for again.
    placesTaken_ = true;
    if (BoxesPos.empty())
        for (eng::GameObject* place : ResolveSceneRefs(*gameObject(), placePaths_))
            if (place) BoxesPos.emplace_back(place);
    // Empty handles are skipped, so indexes in _boxPos can differ from those in BoxesPos.
    for (const auto& place : BoxesPos)
        if (place) _boxPos.push_back(place->localPosition());
}

size_t Carriage::PlaceCount() {
    TakePlaces();
    return _boxPos.size();
}

eng::Vec3 Carriage::GetNextPos() {
    TakePlaces();
    ++BoxIndex;
    if (_boxPos.empty()) return {};
    // With three places the fourth call makes BoxIndex 3 and still returns place 2.
    const size_t index = size_t(BoxIndex) < _boxPos.size() ? size_t(BoxIndex) : _boxPos.size() - 1;
    return _boxPos[index];
}
