/*
 * Runs the area that holds the production lines: which are built, which is for sale, and which
 * station or dock is free. One saved number, the index of the highest built line, drives the rest;
 * RefreshModel shows the scene from it, and OnclickModelUi raises it by one and updates the line,
 * preview, rubbish and purchase widget. Init must collect the lines, stations and docks before the
 * lookups can find anything. Events show the purchase widget after the guide and refresh the crop
 * machines.
 */
#include "world/factory/processing_area.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "economy/order_manager.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/user_data.h"
#include "framework/util_anim.h"
#include "world/factory/docks.h"
#include "world/factory/line_end_station.h"
#include "world/factory/map_links.h"
#include "world/factory/production_line.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Building_加工区, "Building_加工区")

void Building_加工区::Deserialize(const nlohmann::json& fields) {
    BuildingBase::Deserialize(fields);
    ReadRefList(fields, "CreatLine_partShow", partShowPaths_);
    ReadRefList(fields, "EnvTrush_list", envTrushPaths_);
}

// Entries stay in the order of the stored paths, because their position has meaning: a preview's
// position is the index of the highest built line, and the two rubbish entries go at different
// lines.
void Building_加工区::ResolveRefs() {
    CreatLine_partShow.clear();
    for (eng::GameObject* o : ResolveSceneRefs(*gameObject(), partShowPaths_))
        CreatLine_partShow.emplace_back(o);
    EnvTrush_list.clear();
    for (eng::GameObject* o : ResolveSceneRefs(*gameObject(), envTrushPaths_)) EnvTrush_list.emplace_back(o);
}

int Building_加工区::CurCreatLineNum() {
    return GameDataManager::Instance().GetInt(UserData::CurCreatLineNum, 0);
}
void Building_加工区::SetCurCreatLineNum(int index) {
    GameDataManager::Instance().SetInt(UserData::CurCreatLineNum, index);
}

LinePurchaseWidget* Building_加工区::MyModelUi_CreatNewCreatLine() const {
    return dynamic_cast<LinePurchaseWidget*>(lineWidget_.Get());
}

// Gives nullptr for an index outside the list or a line that no longer exists, so callers can ask
// for top + 1 without checking the range.
eng::GameObject* Building_加工区::LineObject(int index) const {
    if (index < 0 || index >= int(AllCreatLine_List.size())) return nullptr;
    Equipments_传送带* line = AllCreatLine_List[size_t(index)].Get();
    return line ? line->gameObject() : nullptr;
}

// Judged by what is active in the scene, not by the saved number, so the answer follows SetActive
// on the lines.
std::vector<bool> Building_加工区::BuiltLines() const {
    std::vector<bool> built;
    for (const auto& line : AllCreatLine_List) built.push_back(line && line->gameObject()->activeSelf());
    return built;
}

int Building_加工区::AllCreatLineUnlockNum() const {
    const std::vector<bool> built = BuiltLines();
    return int(std::count(built.begin(), built.end(), true));
}

void Building_加工区::Init() {
    eng::GameObject& self = *gameObject();
    ResolveRefs();
    // Each list is emptied before it is filled, so running Init again does not double the entries.
    // The searches take in inactive children, since lines that are not built yet are switched off.
    AllCreatLine_List.clear();
    for (auto* line : self.GetComponentsInChildren<Equipments_传送带>(true))
        AllCreatLine_List.emplace_back(line);
    EqcompontCreatline_List.clear();
    for (auto* station : self.GetComponentsInChildren<EqCompontent_传送带>(true))
        EqcompontCreatline_List.emplace_back(station);
    // The station lookups return the first match, so this order makes the lowest index win.
    // Stations with equal indexes keep their scene order.
    std::stable_sort(
        EqcompontCreatline_List.begin(), EqcompontCreatline_List.end(),
        [](const auto& a, const auto& b) { return a->EqcompontentIndex < b->EqcompontentIndex; });
    EqUnloadingPos_List.clear();
    for (auto* dock : self.GetComponentsInChildren<EqCompontent_卸货处>(true))
        EqUnloadingPos_List.emplace_back(dock);
    EqOrderUnloadingPos_List.clear();
    for (auto* dock : self.GetComponentsInChildren<EqCompontent_订单卸货处>(true))
        EqOrderUnloadingPos_List.emplace_back(dock);
    UnloadActionShip.Reset();
    for (eng::Component* c : self.GetComponentsInChildren<eng::Component>(true)) {
        // Matched by its type name and kept as a plain component. The first one found is used;
        // with none the handle stays empty.
        if (c->TypeName() == "TransortShip") {
            UnloadActionShip = c;
            break;
        }
    }

    for (const auto& dock : EqUnloadingPos_List) dock->Init(this, std::nullopt);
    for (const auto& dock : EqOrderUnloadingPos_List) dock->Init(this, std::nullopt);

    lineWidget_.Reset();
    for (eng::Component* c : self.GetComponentsInChildren<eng::Component>(true)) {
        if (dynamic_cast<LinePurchaseWidget*>(c)) {
            lineWidget_ = c;
            break;
        }
    }

    CommonInit();

    if (Level() == 0) SetLevel(1);
    // Index 6 is the last line, so from there on nothing is left to sell and the widget is not set
    // up.
    if (CurCreatLineNum() <= 5) InitLineWidget();
    // Hidden until the first guide is cleared; the FinishGuide event in DoEvent shows it again.
    if (!IsFirstGuideClear()) SetWidgetActive(lineWidget_.Get(), false);
    UpdateEqPotatoWheat();
    UpdateAddCreatLinePos();
    RefreshModel();
}

void Building_加工区::InitLineWidget() {
    LinePurchaseWidget* widget = MyModelUi_CreatNewCreatLine();
    if (!widget) return;
    const int next = AllCreatLineUnlockNum();
    Equipments_传送带* line =
        next < int(AllCreatLine_List.size()) ? AllCreatLine_List[size_t(next)].Get() : nullptr;
    widget->Init(line, [this] { OnclickModelUi(); });
}

// Switches all previews off first, so at most one is visible. Callers pass -1 when only the hiding
// is wanted.
void Building_加工区::ShowPreview(int builtIndex) {
    for (const auto& preview : CreatLine_partShow)
        if (preview) preview->SetActive(false);
    if (builtIndex <= 5 && builtIndex >= 0 && builtIndex < int(CreatLine_partShow.size()) &&
        CreatLine_partShow[size_t(builtIndex)])
        CreatLine_partShow[size_t(builtIndex)]->SetActive(true);
}

void Building_加工区::RefreshModel() {
    BuildingBase::RefreshModel();
    // Everything goes off before the built lines come on, so the result depends on the saved
    // number alone and not on what was shown before.
    for (const auto& line : AllCreatLine_List)
        if (line) line->gameObject()->SetActive(false);
    const int top = CurCreatLineNum();
    for (int i = 0; i <= top && i < int(AllCreatLine_List.size()); ++i) {
        LineObject(i)->SetActive(true);
        if (i >= 4 && !EnvTrush_list.empty() && EnvTrush_list[0]) EnvTrush_list[0]->SetActive(false);
        if (i >= 6 && EnvTrush_list.size() > 1 && EnvTrush_list[1]) EnvTrush_list[1]->SetActive(false);
    }
    if (top <= 5) eng::Log::Info("当前的流水线等级为" + std::to_string(top));
    ShowPreview(top <= 5 ? top : -1);
}

void Building_加工区::UpdateEqPotatoWheat() {
    const DataManager& data = DataManager::Instance();
    const BuildingData* wheat = data.GetBuildingData(BuildingID::小麦田);
    const BuildingData* corn = data.GetBuildingData(BuildingID::玉米田);
    // The second and third machine components in scene order are the grinder and the corn washer. The name is
    // checked as well: while a machine kind is not registered, those positions hold other components (a line
    // station), which must not be switched off.
    auto show = [this](size_t position, const char* name, bool active) {
        if (position < EqComponts.size() && EqComponts[position] &&
            EqComponts[position]->gameObject()->name() == name)
            EqComponts[position]->gameObject()->SetActive(active);
    };
    // Missing building data counts as a field that is not built, so the machine is hidden in that
    // case too.
    show(1, "EqCompontent_大麦碾粉装置", wheat && wheat->Level() > 0);
    show(2, "EqCompontent_玉米清洗装置", corn && corn->Level() > 0);
}

void Building_加工区::UpdateAddCreatLinePos() {
    eng::Component* widget = lineWidget_.Get();
    eng::GameObject* holder = widget ? widget->gameObject()->parent() : nullptr;
    if (!holder) return;
    const int top = CurCreatLineNum();
    if (top > 5) {
        holder->SetActive(false);
        return;
    }
    if (eng::GameObject* next = LineObject(top + 1)) holder->SetPosition(next->position());
}

void Building_加工区::OnclickModelUi() {
    if (CurCreatLineNum() <= 6) SetCurCreatLineNum(CurCreatLineNum() + 1);
    const int top = CurCreatLineNum();
    if (eng::GameObject* line = LineObject(top)) {
        // This must come before InitLineWidget, which counts active lines; otherwise the widget
        // would offer the line just bought.
        line->SetActive(true);
        UtilAnim::DoYScale(line);
    }
    ShowPreview(top <= 5 ? top : -1);
    if (top >= 4 && !EnvTrush_list.empty() && EnvTrush_list[0]) EnvTrush_list[0]->SetActive(false);
    if (top >= 6 && EnvTrush_list.size() > 1 && EnvTrush_list[1]) EnvTrush_list[1]->SetActive(false);
    if (top <= 5) InitLineWidget();
    // Sent 0.1 s later, so listeners find this click's changes already in place.
    Invoke([] { EventManager::Instance().Send<EventID::ModelBuildUpdateUi>(); }, 0.1f);
    UpdateAddCreatLinePos();
}

// Relies on the station lying two levels below its line object. If that nesting changes, the wrong
// object is tested or none is found, and lines without a grandparent count as not built.
bool Building_加工区::LineBuilt(const EqCompontent_传送带& station) {
    const eng::GameObject* parent = station.gameObject()->parent();
    const eng::GameObject* line = parent ? parent->parent() : nullptr;
    return line && line->activeSelf();
}

// Picks the first free station of a built line that has at least one box. It does not set IsUsing,
// so a second call before the station is marked returns the same one.
EqCompontent_传送带* Building_加工区::GetUnUsedEqcompontCreatLine() const {
    for (const auto& station : EqcompontCreatline_List)
        if (station && LineBuilt(*station) && !station->IsUsing && station->BoxCount() >= 1)
            return station.Get();
    return nullptr;
}

// Applies the same tests, and the station must also be an order line whose chip type the current
// order still lacks. If the order's only line for that type is complete, the station is passed
// over even with boxes waiting.
EqCompontent_传送带* Building_加工区::GetUnUsedOrderLine() const {
    for (const auto& station : EqcompontCreatline_List) {
        if (!station || !LineBuilt(*station) || station->IsUsing || station->BoxCount() < 1 ||
            !station->IsOrderLine)
            continue;
        const OrderManager* orders = OrderManager::Existing();
        // Without an order manager there is no order to serve, so no station qualifies.
        if (!orders) continue;
        for (const OrderData& line : orders->CurOrder.OrderDatas)
            if (line.ChipsType == station->ChipsType && !line.IsComplete()) return station.Get();
    }
    return nullptr;
}

// A dock that is switched off in the scene is passed over even when nobody uses it; nullptr means
// the caller has to try again later.
EqCompontent_卸货处* Building_加工区::GetUnUsedUnloadingEqcompont() const {
    for (const auto& dock : EqUnloadingPos_List)
        if (dock && dock->gameObject()->activeSelf() && !dock->IsUsing) return dock.Get();
    return nullptr;
}

EqCompontent_订单卸货处* Building_加工区::GetUnUsedOrderUnloadingEqcompont() const {
    for (const auto& dock : EqOrderUnloadingPos_List)
        if (dock && !dock->IsUsing) return dock.Get();
    return nullptr;
}

void Building_加工区::DoEvent(int eventID, const EventParams& param) {
    // The base class sees each event first; the two cases below come on top of its handling.
    BuildingBase::DoEvent(eventID, param);
    if (eventID == int(EventID::FinishGuide))
        SetWidgetActive(lineWidget_.Get(), true);
    else if (eventID == int(EventID::UpdateJiaGongChuModel))
        UpdateEqPotatoWheat();
}
