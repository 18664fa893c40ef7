// Machines on a bare stage: the real tables and templates, a "PointManager" root for way points, machine
// objects with the child nodes the base set-up reads, receivers that note each delivery with its time, and a
// recorder of the tutorial steps the machines report.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/particle_effect.h"
#include "engine/scene/game_object.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "framework/pool_manager.h"
#include "framework/user_data.h"
#include "game_fixture.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/peeler.h"
#include "world/factory/processing_area.h"
#include "world/factory/production_line.h"

namespace machine_test {

struct Delivery {
    double time;
    float amount;
    CropsType crop;
};

// A receiver without a cap that notes what reaches it.
class Sink : public EqCompontentBase {
  public:
    std::vector<Delivery> got;
    float CurCapacity() override { return 1e9f; }
    void AddGetNum(float amount, CropsType crop = CropsType::None) override {
        got.push_back({engine().time().time(), amount, crop});
        CurGetNum += amount;
    }
    float Total() const {
        float t = 0;
        for (const Delivery& d : got) t += d.amount;
        return t;
    }
};

class MachineTest : public game_test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform().SetDataFolder(eng::FileRoot(game_test::RealDataDir()));
        platform().SetAssetsFolder(eng::FileRoot(game_test::RealAssetsDir()));
        GameManager::Instance();
        points = engine->CreateObject("PointManager");
        EventManager::Instance().Register(EventID::FinishOneGuide,
                                          EventHandler(this, 1, [this](int, const EventParams& p) {
                                              if (const auto* args = EventArgs<EventID::FinishOneGuide>(p))
                                                  steps.push_back(args->step);
                                          }));
    }

    eng::GameObject* WayPoint(const std::string& name, eng::Vec3 position) {
        eng::GameObject* p = engine->CreateObject(name, points);
        p->SetPosition(position);
        return p;
    }
    // A product path name + "产品路径" + i for each point.
    void ProductPath(const std::string& name, const std::vector<eng::Vec3>& pts) {
        for (size_t i = 0; i < pts.size(); ++i) WayPoint(name + "产品路径" + std::to_string(i), pts[i]);
    }

    // A machine object with "VFX" (one effect), "Content" and the twelve level nodes (Lv2 has a child).
    template <class T>
    T* Machine(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = engine->CreateObject(name, parent);
        eng::GameObject* vfx = engine->CreateObject("VFX", o);
        auto* fx = engine->CreateObject("Fx_0", vfx)->AddComponent<eng::ParticleEffect>();
        fx->playOnAwake = false;
        fx->Clear();
        engine->CreateObject("Content", o);
        eng::GameObject* levels = engine->CreateObject("ChangeByLevel", o);
        for (int i = 1; i <= 12; ++i) {
            eng::GameObject* lv = engine->CreateObject("Lv" + std::to_string(i), levels);
            if (i == 2) engine->CreateObject("Trim", lv);
        }
        return o->AddComponent<T>();
    }
    template <class T>
    T* Receiver(const std::string& name) {
        return engine->CreateObject(name)->template AddComponent<T>();
    }

    void SetGuideDone(bool done) { GameEntry::GameData().SetInt(UserData::FirstGuideDone, done ? 1 : 0); }
    EquipSkillData& Skill(EquipSkillID id) { return *DataManager::Instance().GetEquipSkillData(id); }
    void SetSkillLevel(EquipSkillID id, int level) { Skill(id).SetCurLevel(level); }
    double Now() const { return engine->time().time(); }
    // Runs until `seconds` of game time have passed since the engine started.
    void AdvanceTo(double seconds) {
        if (seconds > Now()) engine->Advance(seconds - Now());
    }
    int Steps(int step) const {
        int n = 0;
        for (int s : steps) n += s == step;
        return n;
    }

    // The washing bay of the processing area: the peeler with its way points and seven lines whose first
    // machine is a Sink; `built` lists the lines that stand. Lines k run along z = 10 k.
    void BuildProcessing(std::vector<int> built) {
        area = engine->CreateObject("Building_加工区")->AddComponent<Building_加工区>();
        const std::string pn = "EqCompontent_刮皮机器";
        WayPoint(pn + "产品路径0", {0, 0, 0});
        WayPoint(pn + "产品路径1", {2, 0, 0});
        WayPoint(pn + "产品路径2", {4, 0, 0});
        eng::GameObject* lines = engine->CreateObject("Lines", area->gameObject());
        for (int k = 0; k < 7; ++k) {
            WayPoint(pn + "产品路径" + std::to_string(k) + "_1", {4, 0, 1.0f * k});
            WayPoint(pn + "产品路径" + std::to_string(k) + "_2", {5, 0, 1.0f * k});
            eng::GameObject* lo = engine->CreateObject("Equipments_传送带_" + std::to_string(k), lines);
            auto* line = lo->AddComponent<Equipments_传送带>();
            line->Index = k + 5;
            Sink* slicer =
                engine->CreateObject("EqCompontent_切片机_" + std::to_string(k), lo)->AddComponent<Sink>();
            line->MyEqCompontentsList.emplace_back(slicer);
            slicers.push_back(slicer);
            area->AllCreatLine_List.emplace_back(line);
            bool stands = false;
            for (int b : built) stands |= b == k;
            lo->SetActive(stands);
        }
        peeler = Machine<EqCompontent_刮皮机器>(pn, area->gameObject());
        area->EqComponts.emplace_back(peeler);
    }
    void InitPeeler() { peeler->Init(area, std::string("刮皮机器效率")); }

    eng::GameObject* points = nullptr;
    std::vector<int> steps;
    Building_加工区* area = nullptr;
    EqCompontent_刮皮机器* peeler = nullptr;
    std::vector<Sink*> slicers;
};

}  // namespace machine_test
