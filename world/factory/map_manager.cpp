/*
 * Gathers the buildings, equipment and offer props below the map object once, then serves lookups
 * by ID and turns pointer presses and releases into actions. Launch set-up goes through Init,
 * either called directly or run from OnAwake when a request was left pending. Each frame Update
 * hands a press to OnPress, where props, pickups, trains and cars react at once, while equipment
 * and the warehouse are only marked. OnRelease acts on those marks if the pointer stayed close to
 * the press, then clears them. Every ray test shares _hitInfo, so a hit has to be read before the
 * next Cast.
 */
#include "world/factory/map_manager.h"

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_module.h"
#include "framework/audio_manager.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/equipment_data.h"
#include "framework/event_manager.h"
#include "puzzle/mini_game_manager.h"
#include "world/agents/camera_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_links.h"
#include "world/factory/map_panels.h"
#include "world/factory/point_tips.h"

ENG_REGISTER_COMPONENT_AS(MapManager, "MapManager")

void MapManager::OnSingletonInit() {
    // The lists are cleared before filling, so a repeated call does not leave duplicates.
    eng::GameObject& self = *gameObject();
    AllBuilding.clear();
    for (BuildingBase* b : self.GetComponentsInChildren<BuildingBase>(true)) AllBuilding.emplace_back(b);
    AllEquips.clear();
    for (EquipmentBase* e : self.GetComponentsInChildren<EquipmentBase>(true)) AllEquips.emplace_back(e);
    AdsModel_List.clear();
    // MapAdsProp is a plain interface and not a component, so every component is tested with a
    // cast. The list holds component handles, and each is cast back when the interface is needed.
    for (eng::Component* c : self.GetComponentsInChildren<eng::Component>(true))
        if (dynamic_cast<MapAdsProp*>(c)) AdsModel_List.emplace_back(c);
    for (const auto& prop : AdsModel_List)
        if (auto* p = dynamic_cast<MapAdsProp*>(prop.Get())) p->Init();
}

void MapManager::OnAwake() {
    // FindModule returns null when no early request created the module, and then there is nothing
    // to catch up on. The flag is lowered before Init so that one request leads to one set-up.
    PendingInit* launch = engine().FindModule<PendingInit>();
    if (!launch || !launch->pending) return;
    launch->pending = false;
    Instance().Init();
}

void MapManager::Init() {
    for (const auto& building : AllBuilding)
        if (building) building->Init();
}

BuildingBase* MapManager::GetBuilding(BuildingID id) const {
    // Forklift and field-car tasks ask every frame: compare the ids, not their names.
    for (const auto& building : AllBuilding)
        if (building && building->ID == id) return building.Get();
    // Reached only after the id comparison found nothing, so the slower scan by name costs nothing
    // in the normal case.
    return GetBuilding(std::string_view(EnumName(id)));  // logs the miss
}

BuildingBase* MapManager::GetBuilding(std::string_view id) const {
    for (const auto& building : AllBuilding)
        if (building && EnumName(building->ID) == id) return building.Get();
    eng::Log::Error("找不到ID为<color=green>" + std::string(id) + "</color>的建筑");
    return nullptr;
}

EquipmentBase* MapManager::GetEquip(EquipmentID id) const {
    return GetEquip(std::string_view(EnumName(id)));
}

// Equipment whose Data is not set is passed over, so asking for it before then logs a miss and
// gives nullptr.
EquipmentBase* MapManager::GetEquip(std::string_view id) const {
    // By record ID, never by object name: several objects may share a name pattern.
    for (const auto& equip : AllEquips)
        if (equip && equip->Data && equip->Data->ID == id) return equip.Get();
    eng::Log::Error("找不到ID为<color=green>" + std::string(id) + "</color>的设施");
    return nullptr;
}

// Press and release both go through here, so their distance is measured in the same units. Without
// a main camera the raw screen position is used.
eng::Vec3 MapManager::ProjectPointer(const eng::Vec2& screen) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return {screen.x, screen.y, 0};
    return camera->WorldToScreenPoint({screen.x, screen.y, 0});
}

void MapManager::Update() {
    // While a puzzle level is loaded, the map reads neither presses nor releases.
    if (const MiniGameManager* puzzle = MiniGameManager::Existing(); puzzle && puzzle->LevelLoaded()) return;
    const eng::Input& input = engine().Module<eng::Input>();
    eng::Vec2 screen = input.mousePosition();
    input.PointerPosition(0, screen);
    if (input.GetMouseButtonDown(0))
        OnPress(screen);
    else if (input.GetMouseButtonUp(0))
        OnRelease(screen);
}

// The old hit is wiped first, so a miss cannot leave the previous object behind. The mask holds a
// single layer, so objects on other layers never block the ray.
bool MapManager::Cast(const eng::Ray& ray, int layer) {
    _hitInfo = {};
    return engine().Module<eng::Physics>().Raycast(ray, _hitInfo, eng::kInfinity, eng::LayerBit(layer));
}

void MapManager::OnPress(const eng::Vec2& screen) {
    const eng::Input& input = engine().Module<eng::Input>();
    // With no touch the finger id is -1, which stands for the mouse. A press over the interface
    // stops here and marks nothing on the map.
    const int finger = input.touchCount() > 0 ? input.GetTouch(0).fingerId : -1;
    if (auto* ui = engine().FindModule<eng::UiModule>(); ui && ui->IsPointerOverUI(finger)) return;
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    const eng::Ray ray = camera->ScreenPointToRay(screen);

    // The order of these calls, not the distance from the camera, decides which object wins,
    // because each cast sees one layer. A helper that returns false lets the press go on to the
    // next, so a train that is not at its stop does not block equipment behind it.
    if (PressAdsProp(ray, screen)) return;
    if (PressResPoint(ray)) return;
    if (PressTrain(ray)) return;
    if (PressCar(ray, screen)) return;
    // Equipment and the warehouse wait for the release; one press may mark both.
    if (Cast(ray, kLayerEquipment)) {
        if (EquipmentBase* equip = _hitInfo.gameObject()->GetComponent<EquipmentBase>()) {
            CurSelectEquip = equip;
            _isHitBuilding = true;
            _clickPos = ProjectPointer(screen);
        }
    }
    if (Cast(ray, kLayerWareHouse)) {
        _isHitWarehouse = true;
        _clickPos = ProjectPointer(screen);
    }
}

bool MapManager::PressAdsProp(const eng::Ray& ray, const eng::Vec2& screen) {
    if (!Cast(ray, kLayerAdsProp)) return false;
    eng::Log::Info("点击到了一次广告模型");
    eng::GameObject* parent = _hitInfo.gameObject()->parent();
    MapAdsProp* prop = parent ? parent->GetComponent<MapAdsProp>() : nullptr;
    if (!prop) return false;
    CurSelectAdsModel = dynamic_cast<eng::Component*>(prop);
    // The prop has already answered the press, so the release must not open an equipment panel as
    // well.
    _isHitBuilding = false;
    _clickPos = ProjectPointer(screen);
    prop->OnEnterAdsModel();
    return true;
}

bool MapManager::PressResPoint(const eng::Ray& ray) {
    if (!Cast(ray, kLayerResPoint)) return false;
    AudioManager::Instance().PlaySound("YX_TechPoint");
    // The hit point is copied now because the tip needs it after the pickups have reacted. The
    // sphere is centred on the hit object's position, not on this point.
    const eng::Vec3 hitPoint = _hitInfo.point;
    const std::vector<eng::Collider*> near =
        engine().Module<eng::Physics>().OverlapSphere(_hitInfo.gameObject()->position(), kResPointRadius);
    EventManager::Instance().Send<EventID::ClickResPoint>();
    double sum = 0;
    for (eng::Collider* collider : near) {
        auto* pickup = collider->gameObject()->GetComponent<MapTapResPoint>();
        // Collected pickups are skipped so they do not pay twice. With pickups worth 2, 3 and 5 in
        // the sphere and the 3 already taken, sum ends at 7, shown as one tip and credited in one
        // go.
        if (!pickup || !pickup->CanCollect()) continue;
        pickup->OnClick();
        sum += pickup->PointValue();
    }
    ShowResPointTips(hitPoint, sum);
    DataManager::Instance().CreditReward(CurrencyType::ResearchPoint, sum);
    return true;
}

bool MapManager::PressTrain(const eng::Ray& ray) {
    if (!Cast(ray, kLayerTrain)) return false;
    // The collider may sit on a child of the train, so the search goes up through the parents.
    const MapTapTrain* train = _hitInfo.gameObject()->GetComponentInParent<MapTapTrain>();
    if (!train || !train->IsReach()) return false;
    OpenPopUpPanel("UIOrder");
    return true;
}

bool MapManager::PressCar(const eng::Ray& ray, const eng::Vec2& screen) {
    if (!Cast(ray, kLayerFieldCar)) return false;
    MapTapCar* car = _hitInfo.gameObject()->GetComponent<MapTapCar>();
    if (!car) return false;
    CurSelectCar = dynamic_cast<eng::Component*>(car);
    _clickPos = ProjectPointer(screen);
    car->OnClickMouseDown();
    return true;
}

void MapManager::OnRelease(const eng::Vec2& screen) {
    // The comparison is strict: a distance of 399 is a tap, 400 is a drag. Without a mark from a
    // press, the result has no effect.
    const bool isTap = eng::Distance(ProjectPointer(screen), _clickPos) < kTapDistance;
    if (_isHitBuilding && isTap) {
        EquipmentBase* equip = CurSelectEquip.Get();
        const BuildingBase* building = equip ? equip->BelongBuilding() : nullptr;
        // Equipment in a locked building, or belonging to none, starts no camera move.
        if (building && building->IsUnlocked()) {
            const eng::Vec3 target = equip->gameObject()->position();
            // The callback runs later, so it holds a handle instead of a bare pointer and does
            // nothing if the map is gone by then.
            _cameraMoveGuid = WorldCameraMove2Pos(target, [handle = eng::Handle<MapManager>(this)] {
                if (MapManager* map = handle.Get()) map->OpenSelectedEquipPanel();
            });
        }
    }
    if (_isHitWarehouse && isTap) MiniGameManager::Instance().OpenLobby();
    // Marks last for one press, whether it ended as a tap or a drag. CurSelectEquip is kept, since
    // OpenSelectedEquipPanel still reads it when the camera arrives.
    _isHitBuilding = false;
    _isHitWarehouse = false;
    _clickPos = {};
}

void MapManager::OpenSelectedEquipPanel() {
    // Read at arrival: a press on other equipment during the glide changes what the panel shows.
    map_links::OpenEquipmentLevelupPage(CurSelectEquip.Get(), _cameraMoveGuid);
}
