#include "interface/page_levelup_item.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "framework/tips_manager.h"
#include "framework/util.h"
#include "framework/util_extension.h"
#include "world/agents/camera_manager.h"
#include "world/agents/car_base.h"
#include "world/factory/building_base.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/equip_skill_upgrade.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_links.h"
#include "world/factory/map_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_LevelupItem, "Page_LevelupItem")

namespace {

const char* const kProductPrices[] = {"产品1价格", "产品2价格", "产品3价格", "产品4价格",
                                      "产品5价格", "产品6价格", "产品7价格"};
const char* const kCarCounts[] = {"加工区运输车数量", "玉米田运输车数量", "小麦田运输车数量",
                                  "土豆田运输车数量"};

bool OneOf(const std::string& text, const auto& list) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* s) { return text == s; });
}

// The skills whose button and look depend on a building or line that may not be there yet.
bool IsLockable(const std::string& id) {
    return id == "玉米清洗装置效率" || id == "大麦碾粉装置效率" ||
           (OneOf(id, kProductPrices) && id != "产品1价格");
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

std::vector<eng::GameObject*> CarsOf(const EquipmentBase* equip) {
    const BuildingBase* building = equip ? equip->BelongBuilding() : nullptr;
    const BuildingCarManager* cars = building ? building->MyCarManager() : nullptr;
    return cars ? cars->CarObjects() : std::vector<eng::GameObject*>{};
}

eng::GameObject* CarAt(const std::vector<eng::GameObject*>& cars, int index) {
    return index >= 0 && size_t(index) < cars.size() ? cars[size_t(index)] : nullptr;
}

void PlayVehicleVFX(eng::GameObject* car) {
    if (CarBase* vehicle = car ? car->GetComponent<CarBase>() : nullptr) vehicle->PlayVFX(0, true);
}

// Glides end with touch back on; the upgrade panel is still open, so it goes off again.
void LockTouchOnArrival() {
    CameraManager::Instance().EnableCameraTouch(false);
}

}  // namespace

void Page_LevelupItem::BindWidgets() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    const auto image = [root](const char* name) {
        eng::GameObject* o = root->FindDeep(name);
        return eng::Handle<eng::Image>(o ? o->GetComponent<eng::Image>() : nullptr);
    };
    const auto text = [root](const char* name) {
        eng::GameObject* o = root->FindDeep(name);
        return eng::Handle<eng::Text>(o ? o->GetComponent<eng::Text>() : nullptr);
    };
    Image_Icon = image("Image_Icon");
    ProgressFont = image("ProgressFont");
    Text_SkillName = text("Text_SkillName");
    Text_CurLevel = text("Text_CurLevel");
    Text_Des = text("Text_Des");
    Text_UpgradeCostNum = text("Text_UpgradeCostNum");
    ButtonTip = eng::Handle<eng::GameObject>(root->FindDeep("ButtonTip"));
    ButtonList.clear();
    if (eng::GameObject* list = root->FindDeep("ButtonList"))
        for (const auto& child : list->children()) ButtonList.emplace_back(child.get());
    Star_List.clear();
    if (eng::GameObject* stars = root->FindDeep("Star_List"))
        for (const auto& child : stars->children()) Star_List.emplace_back(child.get());
}

void Page_LevelupItem::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    BindWidgets();
    const std::function<void()> handlers[] = {[this] { OnclickUpgrade(); }, [this] { OnclickLookGuangGao(); },
                                              [this] { OnclickUnlockBuild(); }};
    clickIds_.clear();
    for (size_t i = 0; i < 3 && i < ButtonList.size(); ++i) {
        eng::Button* button = ButtonList[i] ? ButtonList[i]->GetComponent<eng::Button>() : nullptr;
        clickIds_.push_back(button ? button->onClick.AddListener(handlers[i]) : 0);
    }
    for (const auto& star : Star_List)
        if (star) star->SetActive(false);
    if (ProgressFont) ProgressFont->SetFillAmount(0);
}

void Page_LevelupItem::OnRecycle() {
    PoolObj::OnRecycle();
    for (size_t i = 0; i < clickIds_.size() && i < ButtonList.size(); ++i)
        if (eng::Button* button = ButtonList[i] ? ButtonList[i]->GetComponent<eng::Button>() : nullptr)
            button->onClick.RemoveListener(clickIds_[i]);
    clickIds_.clear();
    ButtonTipShow(false);
}

void Page_LevelupItem::Init(EquipmentBase* equip, EquipSkillData* skill, std::function<void()> action) {
    BindWidgets();
    BelongEquip = equip;
    MyEquipSkillItem = skill;
    _action = std::move(action);
    _upgradeTimes = 0;
    if (!skill) {
        UpdateButtonList();
        return;
    }
    if (Image_Icon) {
        Image_Icon->atlas = "UIAtlas";
        Image_Icon->sprite = IsLocked() ? skill->IconName + "grey" : skill->IconName;
    }
    if (Text_SkillName) Text_SkillName->SetText(UtilExtension::AsLocalization(skill->Name));
    RedrawTexts();
    UpdateButtonList();
    UpdateStar();
}

void Page_LevelupItem::RedrawTexts() {
    const EquipSkillData* skill = MyEquipSkillItem;
    if (!skill) return;
    const int level = skill->CurLevel();
    if (Text_CurLevel) Text_CurLevel->SetText(std::to_string(level) + "/" + std::to_string(skill->MaxLevel));
    if (ProgressFont)
        ProgressFont->SetFillAmount(skill->MaxLevel > 0 ? float(level) / float(skill->MaxLevel) : 0);
    const bool max = skill->IsMaxLevel();
    if (Text_UpgradeCostNum && !max)
        Text_UpgradeCostNum->SetText(UtilExtension::double2String(skill->CurPrice()));
    if (!Text_Des) return;
    const std::string des = UtilExtension::AsLocalization(skill->Des);
    if (skill->Type != 0) {
        Text_Des->SetText(des);
    } else if (max) {
        Text_Des->SetText(Replace(
            des, "**", "<color=#198813>" + UtilExtension::double2String2(skill->curValue()) + "</color>"));
    } else if (IsLocked()) {
        Text_Des->SetText("<color=#898989>" +
                          Replace(des, "**", UtilExtension::double2String2(skill->curValue())) + "</color>");
    } else {
        Text_Des->SetText(Replace(
            des, "**", "<color=#198813>" + UtilExtension::double2String2(skill->nextValue()) + "</color>"));
    }
}

void Page_LevelupItem::UpdateInfo() {
    RedrawTexts();
    UpdateStar();
    UpdateButtonList();
}

bool Page_LevelupItem::IsLocked() const {
    const EquipSkillData* skill = MyEquipSkillItem;
    if (!skill || !IsLockable(skill->ID)) return false;
    DataManager& data = DataManager::Instance();
    if (skill->ID == "玉米清洗装置效率") {
        const BuildingData* corn = data.GetBuildingData(BuildingID::玉米田);
        return !corn || !corn->IsUnlocked();
    }
    if (skill->ID == "大麦碾粉装置效率") {
        const BuildingData* wheat = data.GetBuildingData(BuildingID::小麦田);
        return !wheat || !wheat->IsUnlocked();
    }
    const BuildingBase* area = MapManager::Instance().GetBuilding(BuildingID::加工区);
    const EquipmentBase* line = area ? area->GetNameEquip(skill->BelongEquip) : nullptr;
    return !line || !line->gameObject()->activeSelf();
}

void Page_LevelupItem::UpdateButtonList() {
    for (const auto& button : ButtonList)
        if (button) button->SetActive(false);
    const EquipSkillData* skill = MyEquipSkillItem;
    if (!skill) return;
    const auto show = [this](int index) {
        if (size_t(index) < ButtonList.size() && ButtonList[size_t(index)])
            ButtonList[size_t(index)]->SetActive(true);
    };
    const double money = DataManager::Instance().Money();
    if (skill->IsMaxLevel()) {
        show(kMax);
    } else if (IsLocked()) {
        show(kLocked);
    } else if (_upgradeTimes >= 2 && skill->CurPrice() > money) {
        show(kNoMoney);
    } else {
        // Shown first: greying reaches only the button's active parts.
        show(kUpgrade);
        if (!ButtonList.empty() && ButtonList[kUpgrade])
            SetState(ButtonList[kUpgrade].Get(), skill->CurPrice() > money);
    }
}

int Page_LevelupItem::ShownButton() const {
    for (size_t i = 0; i < ButtonList.size(); ++i)
        if (ButtonList[i] && ButtonList[i]->activeSelf()) return int(i);
    return -1;
}

void Page_LevelupItem::UpdateStar() {
    for (const auto& star : Star_List)
        if (star) star->SetActive(false);
    const EquipSkillData* skill = MyEquipSkillItem;
    if (!skill || skill->MaxLevel <= 0) return;
    const float perStar = std::ceil(float(skill->MaxLevel) / 5.0f);
    const int lit = int(std::ceil(float(skill->CurLevel()) / perStar));
    for (int i = 0; i < lit && size_t(i) < Star_List.size(); ++i)
        if (Star_List[size_t(i)]) Star_List[size_t(i)]->SetActive(true);
}

void Page_LevelupItem::SetState(eng::GameObject* button, bool gray, bool texts) {
    if (!button) return;
    const std::string material = gray ? Util::kGrayMaterial : "";
    for (eng::Image* image : button->GetComponentsInChildren<eng::Image>(false)) image->material = material;
    if (texts)
        for (eng::Text* text : button->GetComponentsInChildren<eng::Text>(false)) text->material = material;
}

void Page_LevelupItem::ButtonTipShow(bool shown) {
    if (ButtonTip) ButtonTip->SetActive(shown);
}

void Page_LevelupItem::Update() {
    if (ButtonTip && ButtonTip->activeSelf() && engine().Module<eng::Input>().GetMouseButtonDown(0))
        ButtonTipShow(false);
}

void Page_LevelupItem::DoEvent(int eventID, const EventParams& param) {
    PoolObj::DoEvent(eventID, param);
    if (eventID == int(EventID::RefreshDataUI)) UpdateButtonList();
}

void Page_LevelupItem::OnclickUpgrade() {
    EquipSkillData* skill = MyEquipSkillItem;
    if (!skill) return;
    eng::Handle<Page_LevelupItem> self(this);
    const bool bought = EquipSkillUpgrade::Buy(*skill, BelongEquip.Get(), [self] {
        if (self) ++self->_upgradeTimes;
    });
    if (!bought) {
        GameManager::Instance().ShowNotEnoughMoneyAds();
        return;
    }
    MoveCamera();
    if (_action) _action();
}

void Page_LevelupItem::MoveCamera() {
    EquipSkillData* skill = MyEquipSkillItem;
    EquipmentBase* equip = BelongEquip.Get();
    if (!skill || !equip) return;
    CameraManager& camera = CameraManager::Instance();
    BuildingBase* building = equip->BelongBuilding();
    switch (skill->CameraMoveType) {
        case 0:
            if (EquipmentBase* target =
                    building ? building->GetNameEquip(skill->CameraMoveTarget) : nullptr) {
                const eng::Vec3 p = target->gameObject()->position();
                camera.Move2Pos(p.x, p.y, p.z, LockTouchOnArrival);
            }
            break;
        case 1:
            if (EqCompontentBase* part = equip->GetMyEqCompontent(skill->CameraMoveTarget)) {
                // The component's camera target node, or the component itself where the scene has none.
                eng::GameObject* node = part->CheckPos.Get();
                const eng::Vec3 p = (node ? node : part->gameObject())->position();
                camera.Move2EquipConpontent(skill, p.x, p.y, p.z, LockTouchOnArrival);
            }
            break;
        case 4: {
            if (skill->IsMaxLevel()) break;
            const std::vector<eng::GameObject*> cars = CarsOf(equip);
            eng::GameObject* target = nullptr;
            if (OneOf(skill->Name, kCarCounts)) {
                target = CarAt(cars, skill->CurLevel());
                PlayVehicleVFX(CarAt(cars, skill->CurLevel() - 1));
            } else {
                target = CarAt(cars, 0);
            }
            if (target) {
                const eng::Vec3 p = target->position();
                camera.Move2CarPos(p.x, p.y, p.z, LockTouchOnArrival);
            }
            break;
        }
        case 5: {
            if (skill->IsMaxLevel()) break;
            auto* digger = building ? dynamic_cast<eng::Component*>(building->MyDiggyCar()) : nullptr;
            if (!digger) break;
            eng::Handle<eng::GameObject> diggerObject(digger->gameObject());
            const eng::Vec3 p = digger->gameObject()->position();
            camera.Move2CarPos(p.x, p.y, p.z, [diggerObject] {
                LockTouchOnArrival();
                if (diggerObject) PlayVehicleVFX(diggerObject.Get());
            });
            break;
        }
        default:
            break;
    }
}

void Page_LevelupItem::OnclickLookGuangGao() {
    eng::Handle<Page_LevelupItem> self(this);
    GameManager::Instance().ShowNotEnoughMoneyAds([self] {
        if (self) self->_upgradeTimes = 0;
    });
}

void Page_LevelupItem::OnclickUnlockBuild() {
    TipsManager::Instance().ShowTips("你需要解锁对应流水线");
}
