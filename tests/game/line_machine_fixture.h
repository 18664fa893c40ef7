// The real map with its production lines set up at launch, for the line machines' tests: saved skill levels
// and the first tutorial's flag are written before the launch, the machines are found by their scene names,
// and time runs in frames of 1/60 s.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "framework/event_manager.h"
#include "map_scene_fixture.h"
#include "world/factory/fryer.h"
#include "world/factory/gas_tank.h"
#include "world/factory/line_end_station.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/packer.h"
#include "world/factory/slicer.h"

namespace game_test {

class LineMachineTest : public MapSceneTest {
  protected:
    // Lines 0..topLine are built.
    void LaunchLines(int topLine = 0, bool firstGuideDone = true) {
        store().SetInt("GuideID新手引导", firstGuideDone ? 1 : 0);
        store().SetInt("CurCreatLineNum", topLine);
        LoadMap();
        Launch();
        Isolate();
    }
    // Only the lines run: the fields, vehicles, washers, grinder and peeler stop before the first frame, so
    // nothing but the test feeds a slicer and no forklift empties a station.
    void Isolate() {
        for (const char* path :
             {"Map/Building_土豆田", "Map/Building_小麦田", "Map/Building_玉米田", "Map/Building_办公室",
              "Map/Building_加工区/Forklifts", "Map/Building_加工区/Equipment_土豆清洗装置",
              "Map/Building_加工区/Equipment_大麦碾粉装置", "Map/Building_加工区/Equipment_玉米清洗装置",
              "Map/Building_加工区/Equipment_刮皮机器"})
            if (eng::GameObject* o = Find(path)) o->SetActive(false);
    }
    void SetSkillLevel(const std::string& skillID, int level) {
        store().SetInt("EquipSkillData" + skillID + "Lv", level);
    }
    static std::string Skill(int line, const char* kind) { return "流水线" + std::to_string(line) + kind; }

    template <class T>
    T* Machine(const char* kind, int line) {
        const std::string k = std::to_string(line);
        eng::GameObject* o = Find("Map/Building_加工区/Lines/Equipments_传送带_" + k +
                                  "/Machines/EqCompontent_" + kind + "_" + k);
        EXPECT_NE(o, nullptr) << kind << " " << line;
        return o ? o->GetComponent<T>() : nullptr;
    }
    EqCompontent_切片机* Slicer(int line = 0) { return Machine<EqCompontent_切片机>("切片机", line); }
    EqCompontent_油炸台* Fryer(int line = 0) { return Machine<EqCompontent_油炸台>("油炸台", line); }
    EqCompontent_煤气罐* GasTank(int line = 0) { return Machine<EqCompontent_煤气罐>("煤气罐", line); }
    EqCompontent_打包机* Packer(int line = 0) { return Machine<EqCompontent_打包机>("打包机", line); }
    EqCompontent_传送带* Station(int line = 0) { return Machine<EqCompontent_传送带>("传送带", line); }

    void Run(double seconds) { engine->Advance(seconds); }

    // Product objects on their way out of a machine (active, below its "Content" node).
    static std::vector<Obj_CropsBase*> UnderWay(const EqCompontentBase& machine) {
        std::vector<Obj_CropsBase*> out;
        if (eng::GameObject* content = machine.Content.Get())
            for (Obj_CropsBase* o : content->GetComponentsInChildren<Obj_CropsBase>(false)) out.push_back(o);
        return out;
    }
    static float UnderWayAmount(const EqCompontentBase& machine) {
        float sum = 0;
        for (Obj_CropsBase* o : UnderWay(machine)) sum += o->CurValue;
        return sum;
    }

    // Tutorial steps reported while the handler is registered.
    void RecordGuideSteps() {
        EventManager::Instance().Register(EventID::FinishOneGuide,
                                          EventHandler(this, 1, [this](int, const EventParams& p) {
                                              if (const auto* args = EventArgs<EventID::FinishOneGuide>(p))
                                                  steps.push_back(args->step);
                                          }));
    }
    std::vector<int> steps;
};

}  // namespace game_test
