// The production-line path component on each line's belt. Present in the scene but never set up: its
// enabling hook is empty and nothing starts its routine.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"

namespace eng {
class GameObject;
}
class BuildingBase;

class CreatLine : public GameBehaviour {
  public:
    eng::Handle<eng::GameObject> Path, CreatPoint, HidePoint;
    std::vector<eng::Handle<eng::GameObject>> PointNodesList;
    eng::Handle<BuildingBase> DependyBuild;
    eng::RoutineHandle CreatCortineHandle;

    // Would log "开始生产" and wait 1 s; nothing starts it.
    eng::Routine CreatCortine();
};
