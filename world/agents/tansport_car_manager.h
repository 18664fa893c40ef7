// A building's vehicle list: numbers and initialises its cars. Vehicles 0 to n-1 are the n the player owns (n
// from the building's car-count skill; none on a field not bought); the others stay parked and hidden. A
// field shows its owned cars one after another, 2 s apart, at launch; the forklifts stand at once. A purchase
// of a vehicle or of the field shows the new ones.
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
    // How many of the vehicles are owned: CurTransportCarNum, 0 on a field not bought, at most the list.
    int OwnedCount() const;
    // Shows every owned vehicle still hidden (after a vehicle or the field was bought).
    void ShowOwned() override;

  private:
    void Reveal(int count);
};
