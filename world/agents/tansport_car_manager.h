// A building's vehicle list: numbers and initialises its cars; on a field it hides them and shows them one
// after another, 2 s apart, at launch. The processing area's forklifts keep their scene state.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "world/factory/map_links.h"

class BuildingBase;
class TranspotCar;

class TansportCarManager : public eng::Component, public BuildingCarManager {
  public:
    static constexpr float kRevealInterval = 2.0f;

    std::vector<eng::Handle<TranspotCar>> AllTransportCar_List;
    eng::Handle<BuildingBase> MyBuildBase;

    void Init(BuildingBase& building) override;
    std::vector<eng::GameObject*> CarObjects() const override;
    // The whole part of the building's car-count skill (building ID + "运输车数量").
    int CurTransportCarNum() const;

  private:
    void Reveal();
};
