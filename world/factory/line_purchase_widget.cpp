/*
 * Drives a purchase bubble that sells either a production line for money or a field for diamonds.
 * Init sets it up for a line and BuildInit for a building; both store the owner's action, which
 * runs after payment. A tap enters through OnclickUpgrade, which picks BuyLine or BuyField by the
 * target that is set. UpdateQiPaoShow chooses between the open and the locked bubble from the
 * number of built lines, and is repeated a frame after set-up, on enabling and on an update event.
 */
#include "world/factory/line_purchase_widget.h"

#include "economy/album_data.h"
#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/equipment_data.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/my_button.h"
#include "framework/util_extension.h"
#include "puzzle/mini_game_manager.h"
#include "tutorial/guide_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/map_manager.h"
#include "world/factory/map_panels.h"
#include "world/factory/processing_area.h"
#include "world/factory/production_line.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(ModelUi_CreatNewCreatLine, "ModelUi_CreatNewCreatLine")
MY_BUTTON_METHOD(ModelUi_CreatNewCreatLine, OnclickUpgrade)
MY_BUTTON_METHOD(ModelUi_CreatNewCreatLine, OnclickUnlocked)

namespace {

bool PuzzleLoaded() {
    const MiniGameManager* puzzle = MiniGameManager::Existing();
    // No manager at all counts as no puzzle, so purchases stay possible.
    return puzzle && puzzle->LevelLoaded();
}

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    // Parts that a scene leaves out are skipped, so callers needn't test each handle.
    if (eng::GameObject* o = object.Get()) o->SetActive(active);
}

int BuiltLines() {
    const auto* area =
        dynamic_cast<const Building_加工区*>(MapManager::Instance().GetBuilding(BuildingID::加工区));
    // Without the processing area the count is 0, which keeps a field with a threshold above 0
    // locked.
    return area ? area->AllCreatLineUnlockNum() : 0;
}

}  // namespace

void ModelUi_CreatNewCreatLine::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "Text_CurAddMoney", textPath_);
    eng::ReadField(fields, "Button_Upgreade", upgradePath_);
    eng::ReadField(fields, "Button_Locked", lockedPath_);
    eng::ReadField(fields, "Transform_QiPaoUnlock", unlockPath_);
    eng::ReadField(fields, "Transform_QiPaoLocked", lockedBubblePath_);
    eng::ReadField(fields, "Transform_Money", moneyPath_);
    eng::ReadField(fields, "Transform_Diamond", diamondPath_);
    eng::ReadField(fields, "Obj_Tip", tipPath_);
}

void ModelUi_CreatNewCreatLine::OnAwake() {
    ResolveRefs();
}

// The owners set the widget up during their own set-up, which may come before this object wakes.
void ModelUi_CreatNewCreatLine::ResolveRefs() {
    if (resolved_) return;
    // Set before the lookups, so they run once only; a path that finds nothing isn't tried again.
    // Deserialize must have filled the paths by then.
    resolved_ = true;
    const eng::GameObject& self = *gameObject();
    auto object = [&self](const std::string& path) {
        return eng::Handle<eng::GameObject>(ResolveSceneRef(self, path));
    };
    auto button = [&self](const std::string& path) {
        eng::GameObject* o = ResolveSceneRef(self, path);
        return eng::Handle<MyButton>(o ? o->GetComponent<MyButton>() : nullptr);
    };
    if (eng::GameObject* o = ResolveSceneRef(self, textPath_))
        Text_CurAddMoney = o->GetComponent<eng::Text>();
    Button_Upgreade = button(upgradePath_);
    Button_Locked = button(lockedPath_);
    Transform_QiPaoUnlock = object(unlockPath_);
    Transform_QiPaoLocked = object(lockedBubblePath_);
    Transform_Money = object(moneyPath_);
    Transform_Diamond = object(diamondPath_);
    Obj_Tip = object(tipPath_);
}

// One of the two icons shows at a time: money for a line, diamond for a building.
void ModelUi_CreatNewCreatLine::ShowCurrency(bool money) const {
    SetActive(Transform_Money, money);
    SetActive(Transform_Diamond, !money);
}

void ModelUi_CreatNewCreatLine::Init(EquipmentBase* line, std::function<void()> action) {
    ResolveRefs();
    CurAddEquipment = line;
    _action = std::move(action);
    // Without a line or its data the old price text stays.
    if (eng::Text* text = Text_CurAddMoney.Get(); text && line && line->Data)
        text->SetText(UtilExtension::double2String(line->Data->UnlockPrice));
    ShowCurrency(true);
    UpdateQiPaoShow();
}

void ModelUi_CreatNewCreatLine::BuildInit(BuildingBase* building, std::function<void()> action,
                                          std::function<void()> lockedAction) {
    ResolveRefs();
    // OnclickUpgrade looks at the line first, so a line left over from an earlier Init would be
    // sold instead of the building.
    CurAddEquipment.Reset();
    CurBuild = building;
    _action = std::move(action);
    _LockeAction = std::move(lockedAction);
    if (eng::Text* text = Text_CurAddMoney.Get(); text && building && building->Data)
        text->SetText(UtilExtension::int2String(building->Data->UnlockPrice));
    ShowCurrency(false);
    UpdateQiPaoShow();
    // The fields set up before the processing area has shown its saved lines, so the count is only right
    // once every building has set up.
    StopRoutine(recheck_);
    recheck_ = StartRoutine(RecheckNextFrame());
}

eng::Routine ModelUi_CreatNewCreatLine::RecheckNextFrame() {
    // One frame later the other buildings have had their turn to set up. BuildInit stops a pending
    // recheck first, so repeated calls leave just one.
    co_await eng::NextFrame();
    UpdateQiPaoShow();
}

void ModelUi_CreatNewCreatLine::OnEnable() {
    // Lines may have been built while the object was off.
    if (!IsLineMode() && CurBuild) UpdateQiPaoShow();
}

void ModelUi_CreatNewCreatLine::OnclickUpgrade() {
    // Taps are ignored while a puzzle level is loaded, so nothing is bought from behind it.
    if (PuzzleLoaded()) return;
    if (EquipmentBase* line = CurAddEquipment.Get())
        BuyLine(*line);
    else if (BuildingBase* building = CurBuild.Get())
        BuyField(*building);
}

void ModelUi_CreatNewCreatLine::BuyLine(EquipmentBase& line) {
    DataManager& data = DataManager::Instance();
    const double price = line.Data ? line.Data->UnlockPrice : 0;
    // The exact amount is enough: 500 money buys a line at 500. A line without data costs 0.
    if (data.Money() < price) {
        OpenPopUpPanel("Page_Ad_NoMoney");
        return;
    }
    AudioManager::Instance().PlaySound("YX_LevelUp2");
    data.UseMoney(price);
    if (const auto* production = dynamic_cast<const Equipments_传送带*>(&line)) {
        if (const AlbumData* album = data.GetAlbumData(production->AlbumID)) album->SetIsCanUnlock(true);
        if (production->AlbumID == AlbumID::Chip2_1 &&
            !GuideManager::Instance().IsGuideClear(GuideID::订单引导)) {
            // Stored before CheckGuide, so the flag is in place when the guides are checked.
            GameDataManager::Instance().SetBool("OrderGuide", true);
            GuideManager::Instance().CheckGuide();
        }
    }
    // The owner re-initialises this widget for the next line, so the action is copied first.
    if (const std::function<void()> action = _action) action();
}

// Takes the diamonds and reports the purchase. It doesn't mark the building as unlocked itself;
// that is left to the owner's action or the event's listeners.
void ModelUi_CreatNewCreatLine::BuyField(BuildingBase& building) {
    // A field already bought is never charged again (a second tap while the widget goes away).
    if (building.IsUnlocked()) return;
    DataManager& data = DataManager::Instance();
    const int price = building.Data ? building.Data->UnlockPrice : 0;
    if (data.Diamond() < price) {
        OpenPopUpPanel("Page_Ad_NoDiamond");
        return;
    }
    AudioManager::Instance().PlaySound("YX_LevelUp2");
    data.UseDiamond(price);
    // Runs before UnlockBuild is sent, so listeners meet the state the action has left.
    if (const std::function<void()> action = _action) action();
    EventManager::Instance().Send<EventID::UnlockBuild>();
}

void ModelUi_CreatNewCreatLine::OnclickUnlocked() {
    if (PuzzleLoaded()) return;
    // Copied like the purchase action, so the call survives an owner that replaces it while it
    // runs.
    if (const std::function<void()> action = _LockeAction) action();
}

void ModelUi_CreatNewCreatLine::UpdateQiPaoShow() {
    if (IsLineMode()) {
        SetActive(Transform_QiPaoUnlock, true);
        // A line on offer has no locked state, so this mode shows the bubble and asks the task
        // items to refresh.
        EventManager::Instance().Send<EventID::RefreshTaskItem>();
        return;
    }
    const BuildingBase* building = CurBuild.Get();
    if (!building) return;
    int needed = 0;
    if (building->ID == BuildingID::小麦田)
        needed = kWheatFieldLines;
    else if (building->ID == BuildingID::玉米田)
        needed = kCornFieldLines;
    else
        return;
    // The threshold itself unlocks: with 3 lines needed, 2 built keep the field locked and 3 open
    // it.
    const bool locked = BuiltLines() < needed;
    SetActive(Transform_QiPaoLocked, locked);
    SetActive(Transform_QiPaoUnlock, !locked);
}

void ModelUi_CreatNewCreatLine::TipShow() {
    // Drops the hide timer of an earlier call, which would otherwise cut the new showing short.
    StopRoutine(tipRoutine_);
    SetActive(Obj_Tip, true);
    // The timer holds a handle to the tip rather than the widget, and SetActive does nothing if
    // the tip has gone.
    const eng::Handle<eng::GameObject> tip = Obj_Tip;
    tipRoutine_ = Invoke([tip] { SetActive(tip, false); }, kTipSeconds);
}

void ModelUi_CreatNewCreatLine::DoEvent(int eventID, const EventParams&) {
    if (eventID == int(EventID::ModelBuildUpdateUi)) UpdateQiPaoShow();
}
