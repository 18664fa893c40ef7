// The map registry and world tap router: the single object at the root of the factory map. It knows every
// building and every piece of equipment under it and finds them by ID, initialises the buildings at launch,
// and every frame turns the player's taps on the 3D map into actions (equipment -> camera glide and upgrade
// panel, warehouse -> puzzle lobby, waiting train -> order panel, car -> boost, pickups -> research points,
// offer prop -> its offer page). It is the only place where taps on the world are read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/physics/ray.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "framework/record_ids.h"
#include "framework/singleton.h"

class BuildingBase;
class EquipmentBase;
class MapTapCar;
class MapAdsProp;

class MapManager : public GameBehaviour, public MonoSingleton<MapManager> {
  public:
    static constexpr const char* kObjectName = "Map";
    static constexpr bool kScenePlaced = true;

    // Physics layers the router casts on, one layer per cast.
    static constexpr int kLayerEquipment = 11;
    static constexpr int kLayerFieldCar = 15;
    static constexpr int kLayerResPoint = 18;
    static constexpr int kLayerTrain = 20;
    static constexpr int kLayerAdsProp = 21;
    static constexpr int kLayerWareHouse = 24;
    // A release farther than this from its press (in projected units, see ProjectPointer) is a drag.
    static constexpr float kTapDistance = 400;
    // Pickups this close to the hit one are collected with it.
    static constexpr float kResPointRadius = 5;

    // Every building / equipment under the map object, inactive ones included, in scene order.
    std::vector<eng::Handle<BuildingBase>> AllBuilding;
    std::vector<eng::Handle<EquipmentBase>> AllEquips;
    // Every offer prop under the map object (components that are MapAdsProp).
    std::vector<eng::Handle<eng::Component>> AdsModel_List;

    eng::Handle<EquipmentBase> CurSelectEquip;
    eng::Handle<eng::Component> CurSelectCar;
    eng::Handle<eng::Component> CurSelectAdsModel;
    eng::RaycastHit _hitInfo;
    std::string _cameraMoveGuid;
    bool _isHitBuilding = false;
    bool _isHitWarehouse = false;
    eng::Vec3 _clickPos;

    void OnSingletonInit() override;
    // Sets up every building, in scene order (the launcher's first step).
    void Init();

    BuildingBase* GetBuilding(BuildingID id) const;
    BuildingBase* GetBuilding(std::string_view id) const;
    EquipmentBase* GetEquip(EquipmentID id) const;
    EquipmentBase* GetEquip(std::string_view id) const;

    // Set when the launcher asked for Init before the map's root was in the scene.
    struct PendingInit : eng::EngineModule {
        explicit PendingInit(eng::Engine&) {}
        bool pending = false;
    };

    // The pointer's screen position taken as a world point and projected by the main camera.
    static eng::Vec3 ProjectPointer(const eng::Vec2& screen);

  protected:
    void OnAwake() override;
    void Update() override;

  private:
    void OnPress(const eng::Vec2& screen);
    void OnRelease(const eng::Vec2& screen);
    bool Cast(const eng::Ray& ray, int layer);
    bool PressAdsProp(const eng::Ray& ray, const eng::Vec2& screen);
    bool PressResPoint(const eng::Ray& ray);
    bool PressTrain(const eng::Ray& ray);
    bool PressCar(const eng::Ray& ray, const eng::Vec2& screen);
    void OpenSelectedEquipPanel();
};
