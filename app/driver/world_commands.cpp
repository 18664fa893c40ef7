// Driver command and state for the purchase widgets on the map: `buy` presses a widget's buy button as a tap
// on it does (the widget must be shown, as for a finger), wherever the camera looks, and answers an error
// when nothing was bought; the `purchases` state member tells which widgets are shown, what they sell and the
// price their label shows.
#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/driver.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/my_button.h"
#include "framework/record_ids.h"
#include "world/factory/building_base.h"
#include "world/factory/car_purchase_widget.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/forklift_station.h"
#include "world/factory/line_purchase_widget.h"
#include "world/factory/map_manager.h"
#include "world/factory/office.h"
#include "world/factory/processing_area.h"

namespace {

using Args = Driver::Args;
using nlohmann::json;

bool Shown(const eng::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

std::string Label(const eng::Handle<eng::Text>& text) {
    return text ? text->text() : std::string();
}

BuildingBase* Building(BuildingID id) {
    return MapManager::Existing() ? MapManager::Instance().GetBuilding(id) : nullptr;
}

ModelUi_CreatNewCreatLine* LineWidget() {
    auto* area = dynamic_cast<Building_加工区*>(Building(BuildingID::加工区));
    return area ? dynamic_cast<ModelUi_CreatNewCreatLine*>(area->MyModelUi_CreatNewCreatLine()) : nullptr;
}

ModelUi_CreatNewCreatLine* FieldWidget(BuildingID id) {
    BuildingBase* field = Building(id);
    return field ? dynamic_cast<ModelUi_CreatNewCreatLine*>(field->ModelUi_CreatNewCreatLine()) : nullptr;
}

ModelUI_CreatNewCar* ForkliftWidget(Driver& d) {
    auto* station = d.engine().FindObjectOfType<EqCompontent_叉车处>(true);
    return station ? dynamic_cast<ModelUI_CreatNewCar*>(station->ModelUI_CreatNewCar()) : nullptr;
}

ModelUI_CreatNewCar* CarWidget() {
    auto* office = dynamic_cast<Building_办公室*>(Building(BuildingID::办公室));
    return office ? dynamic_cast<ModelUI_CreatNewCar*>(office->MyCreatNewCarModelUi()) : nullptr;
}

// Presses the buy button if a finger could: the widget and the button are shown.
std::string Press(const eng::Component* widget, const eng::Handle<MyButton>& button,
                  const std::string& what) {
    if (!widget) return "error: no " + what + " widget";
    if (!Shown(widget)) return "error: the " + what + " widget is hidden";
    if (!button || !button->gameObject()->activeInHierarchy())
        return "error: the " + what + " widget is locked";
    const DataManager& data = DataManager::Instance();
    const double money = data.Money(), diamond = data.Diamond();
    button->Press();
    // Every purchase is paid for: an unchanged wallet means the widget refused (its offer page opened).
    if (data.Money() == money && data.Diamond() == diamond)
        return "error: the wallet cannot pay for the " + what;
    return "ok";
}

json CarWidgetState(const ModelUI_CreatNewCar* w) {
    if (!w) return nullptr;
    json out = {{"shown", Shown(w)}, {"price", Label(w->Text_CurAddMoney)}};
    out["skill"] = w->CurAddCarSkill ? json(w->CurAddCarSkill->ID) : json(nullptr);
    return out;
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("buy", "buy line | buy forklift | buy car | buy field 玉米田|小麦田",
                            [](Driver& d, const Args& a) -> std::string {
                                if (!DataManager::Existing()) return "error: the game is not booted";
                                if (a.size() == 1 && a[0] == "line") {
                                    ModelUi_CreatNewCreatLine* w = LineWidget();
                                    return Press(w, w ? w->Button_Upgreade : eng::Handle<MyButton>(), "line");
                                }
                                if (a.size() == 1 && a[0] == "forklift") {
                                    ModelUI_CreatNewCar* w = ForkliftWidget(d);
                                    return Press(w, w ? w->Button_Upgreade : eng::Handle<MyButton>(),
                                                 "forklift");
                                }
                                if (a.size() == 1 && a[0] == "car") {
                                    ModelUI_CreatNewCar* w = CarWidget();
                                    return Press(w, w ? w->Button_Upgreade : eng::Handle<MyButton>(), "car");
                                }
                                if (a.size() == 2 && a[0] == "field") {
                                    const auto id = EnumFromName<BuildingID>(a[1]);
                                    if (!id || (*id != BuildingID::玉米田 && *id != BuildingID::小麦田))
                                        return "error: no field to buy named " + a[1];
                                    ModelUi_CreatNewCreatLine* w = FieldWidget(*id);
                                    return Press(w, w ? w->Button_Upgreade : eng::Handle<MyButton>(), a[1]);
                                }
                                return "error: buy line | buy forklift | buy car | buy field 玉米田|小麦田";
                            });
    Driver::RegisterStateSection("purchases", [](Driver& d) -> json {
        if (!DataManager::Existing() || !MapManager::Existing()) return json::object();
        json out = json::object();
        if (ModelUi_CreatNewCreatLine* w = LineWidget())
            out["line"] = {{"shown", Shown(w)},
                           {"price", Label(w->Text_CurAddMoney)},
                           {"next", Building_加工区::CurCreatLineNum() + 1}};
        out["forklift"] = CarWidgetState(ForkliftWidget(d));
        out["car"] = CarWidgetState(CarWidget());
        json fields = json::object();
        for (BuildingID id : {BuildingID::玉米田, BuildingID::小麦田}) {
            ModelUi_CreatNewCreatLine* w = FieldWidget(id);
            if (!w) continue;
            const bool locked = w->Transform_QiPaoLocked && w->Transform_QiPaoLocked->activeSelf();
            fields[EnumName(id)] = {
                {"shown", Shown(w)}, {"locked", locked}, {"price", Label(w->Text_CurAddMoney)}};
        }
        out["fields"] = fields;
        return out;
    });
    return true;
}();

}  // namespace
