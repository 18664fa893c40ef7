// Game-logic cost of a frame of the factory's seven production lines, all built, every line skill at its top
// level, at time scale 5: slicers fed as a fully upgraded peeler and grinder would, stations emptied by
// forklifts whenever a full load waits. No drawing. Reports the product objects alive beside the time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench_support.h"
#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "framework/data_manager.h"
#include "framework/game_manager.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/line_end_station.h"
#include "world/factory/map_manager.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/slicer.h"

namespace {

using bench::SourceDir;

constexpr int kLines = 7;
// Units per second into each slicer: more than a fully upgraded line takes, so every machine stays busy.
constexpr float kFeedPerSecond = 40;
constexpr int kForkliftLoad = 40;

struct Factory {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    EqCompontent_切片机* slicers[kLines] = {};
    EqCompontent_传送带* stations[kLines] = {};
    eng::GameObject* map = nullptr;

    bool Build() {
        auto& platform = engine->Module<eng::Platform>();
        platform.SetDataFolder(eng::FileRoot(SourceDir() / "data"));
        platform.SetAssetsFolder(eng::FileRoot(SourceDir() / "assets"));
        GameManager::Instance();
        eng::PrefStore& store = platform.prefs();
        store.SetInt("GuideID新手引导", 1);
        store.SetInt("CurCreatLineNum", kLines - 1);
        for (const auto& skill : DataManager::Instance().GetAllEquipSkillData())
            if (skill && skill->ID.rfind("流水线", 0) == 0) skill->SetCurLevel(skill->MaxLevel);
        eng::AssetStore& assets = platform.assets();
        auto scene = assets.LoadJson("Scenes/Game.json");
        if (!scene) return false;
        nlohmann::json copy = *scene;
        auto& roots = copy["objects"];
        for (auto it = roots.begin(); it != roots.end();)
            it = it->value("name", "") == "GameEntry" ? roots.erase(it) : it + 1;
        eng::SceneLoader loader(*engine, [&assets](const std::string& name) -> const eng::Json* {
            return assets.LoadJson("Prefabs/" + name + ".json").get();
        });
        if (!loader.LoadScene(copy)) return false;
        MapManager::Instance().Init();
        // The bench feeds the slicers and empties the stations itself: the fields, vehicles and the machines
        // before the slicers stand still, so the frame holds the lines and what every frame runs anyway.
        for (const char* path :
             {"Map/Building_土豆田", "Map/Building_小麦田", "Map/Building_玉米田", "Map/Building_办公室",
              "Map/Building_加工区/Forklifts", "Map/Building_加工区/Equipment_土豆清洗装置",
              "Map/Building_加工区/Equipment_大麦碾粉装置", "Map/Building_加工区/Equipment_玉米清洗装置",
              "Map/Building_加工区/Equipment_刮皮机器"})
            if (eng::GameObject* o = engine->Find(path, true)) o->SetActive(false);
        for (int k = 0; k < kLines; ++k) {
            const std::string n = std::to_string(k);
            const std::string machines = "Map/Building_加工区/Lines/Equipments_传送带_" + n + "/Machines/";
            eng::GameObject* s = engine->Find(machines + "EqCompontent_切片机_" + n, true);
            eng::GameObject* t = engine->Find(machines + "EqCompontent_传送带_" + n, true);
            if (!s || !t) return false;
            slicers[k] = s->GetComponent<EqCompontent_切片机>();
            stations[k] = t->GetComponent<EqCompontent_传送带>();
            if (!slicers[k] || !stations[k]) return false;
        }
        map = engine->Find("Map", true);
        engine->time().SetTimeScale(5);
        return true;
    }

    // One frame of 1/60 s: the feed and the forklifts, then the engine's frame.
    void Frame() {
        const float dt = 1.0f / 60 * engine->time().timeScale();
        for (int k = 0; k < kLines; ++k) {
            if (k == 6) {
                slicers[k]->AddGetNum(kFeedPerSecond * dt, CropsType::Wheat);
                slicers[k]->AddGetNum(kFeedPerSecond * dt, CropsType::Potato);
            } else {
                slicers[k]->AddGetNum(kFeedPerSecond * dt, CropsType::None);
            }
            if (stations[k]->CurGetLastObjNum >= kForkliftLoad) {
                stations[k]->ReduceBox();
                stations[k]->ReduceLastObjNum(kForkliftLoad);
            }
        }
        engine->Frame(1.0 / 60);
    }

    size_t ObjectsAlive() const {
        return map ? map->GetComponentsInChildren<Obj_CropsBase>(false).size() : 0;
    }
};

void BM_SevenLinesFrame(benchmark::State& state) {
    eng::Log::SetStderr(false);
    Factory factory;
    if (!factory.Build()) {
        state.SkipWithError("the factory map did not load");
        return;
    }
    // A minute of game time first, so every machine is in its steady cycle.
    for (int i = 0; i < 60 * 12; ++i) factory.Frame();
    size_t peak = 0;
    int frames = 0;
    for (auto _ : state) {
        factory.Frame();
        if (++frames % 120 == 0) {
            state.PauseTiming();
            peak = std::max(peak, factory.ObjectsAlive());
            state.ResumeTiming();
        }
    }
    state.counters["objects_alive"] = double(factory.ObjectsAlive());
    state.counters["objects_peak"] = double(peak);
    double boxed = 0;
    for (auto* t : factory.stations) boxed += t->CurGetLastObjNum;
    state.counters["box_stock"] = boxed;
}
// The same frame with the lines idle (nothing fed): what the rest of the loaded map costs.
void BM_IdleMapFrame(benchmark::State& state) {
    eng::Log::SetStderr(false);
    Factory factory;
    if (!factory.Build()) {
        state.SkipWithError("the factory map did not load");
        return;
    }
    for (auto _ : state) factory.engine->Frame(1.0 / 60);
}
BENCHMARK(BM_IdleMapFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK(BM_SevenLinesFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
