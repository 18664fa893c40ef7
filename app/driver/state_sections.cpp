// The game's members of the driver's `state` answer: wallet, open panels, buildings, built lines, facility
// skills, machine stocks and vehicles.
#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/singleton.h"
#include "framework/ui_manager.h"
#include "world/agents/car_base.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/processing_area.h"

namespace {

using nlohmann::json;

// Managers exist only once the game has booted; engine-only drivers answer empty sections.
bool GameBooted() {
    // Existing() only asks, so a state query on an engine-only driver does not go through
    // Instance(), the call that start-up uses to make managers.
    return DataManager::Existing() != nullptr;
}

// Runs during static initialisation and only stores the sections; each is called anew for every
// `state` line, so the values are current.
[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterStateSection("wallet", [](Driver&) -> json {
        if (!GameBooted()) return json::object();
        const DataManager& data = DataManager::Instance();
        return {{"money", data.Money()},
                {"diamond", data.Diamond()},
                {"researchPoints", data.RPoint()},
                {"chests", data.ChestCount()},
                {"piggyBankMoney", data.PiggyBankMoney()},
                {"piggyBankDiamond", data.PiggyBanDiamond()}};
    });
    Driver::RegisterStateSection("panels", [](Driver&) -> json {
        json out = json::array();
        // Reads the UI manager's own records, whereas the `panels` command walks the canvases, so
        // the two can differ.
        if (auto* ui = UIManager::Existing())
            for (const auto& record : ui->openPanels()) out.push_back(record.panelClass);
        return out;
    });
    Driver::RegisterStateSection("buildings", [](Driver&) -> json {
        json out = json::object();
        if (!GameBooted()) return out;
        // Keyed by building ID, so entries sharing an ID would collapse into the last one.
        for (const BuildingData* b : DataManager::Instance().GetAllBuildingData()) out[b->ID] = b->Level();
        return out;
    });
    Driver::RegisterStateSection("lines", [](Driver&) -> json {
        if (!GameBooted()) return json::object();
        // A booted game with no lines answers 0, which a script can tell apart from the empty
        // object of an engine-only driver.
        return {{"CurCreatLineNum", Building_加工区::CurCreatLineNum()}};
    });
    Driver::RegisterStateSection("skills", [](Driver&) -> json {
        json out = json::object();
        if (!GameBooted()) return out;
        for (const EquipSkillData* s : DataManager::Instance().GetAllEquipSkillData())
            out[s->ID] = s->CurLevel();
        return out;
    });
    Driver::RegisterStateSection("stocks", [](Driver& d) -> json {
        json out = json::object();
        for (const EqCompontentBase* c : d.engine().FindObjectsOfType<EqCompontentBase>(false)) {
            // The four counters are added into one figure: 12, 0, 3 and 0 give 15. Machines with a
            // total of zero are left out, so a missing name can mean an empty machine. Those
            // sharing an object name overwrite each other.
            const float total = c->CurGetNum + c->CurPotatoNum + c->CurCornsNum + c->CurWheatNum;
            if (total != 0) out[c->gameObject()->name()] = total;
        }
        return out;
    });
    Driver::RegisterStateSection("vehicles", [](Driver& d) -> json {
        // A list, not an object keyed by name, so vehicles with the same name each keep their
        // entry.
        json out = json::array();
        for (const CarBase* car : d.engine().FindObjectsOfType<CarBase>(false)) {
            const eng::Vec3 p = car->gameObject()->position();
            out.push_back({{"name", car->gameObject()->name()}, {"position", {p.x, p.y, p.z}}});
        }
        return out;
    });
    return true;
}();

}  // namespace
