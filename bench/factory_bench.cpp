// Headless simulation speed of the whole factory: every production line built, all forklifts bought and the
// first tutorial done, driven through the headless driver in frames of 1/60 s (and coarser), on a synced save
// file or on a store in memory. Reports simulated seconds per CPU second (the "realtime_x" counter) and per
// wall second ("realtime_wall_x", where a busy disk shows), the lines and forklifts running and what they
// sold.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "bench_support.h"
#include "engine/core/log.h"
#include "engine/platform.h"
#include "framework/data_manager.h"
#include "world/agents/forklift.h"
#include "world/factory/car_purchase_widget.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/forklift_station.h"
#include "world/factory/line_end_station.h"
#include "world/factory/processing_area.h"

namespace {

using bench::CpuSeconds;
using bench::SourceDir;
using bench::WallSeconds;

Driver::Options Options(const std::string& save) {
    Driver::Options o;
    o.savePath = save;
    o.clock = eng::DateTime::Parse("2026-12-27T10:00:00");
    o.dataDir = SourceDir() / "data";
    o.assetsDir = SourceDir() / "assets";
    return o;
}

// Buys forklifts the way a player does, through the forklift station's buy button, until every one is owned.
// The driver's `buy` needs the widget shown, which it is from the launch after the first tutorial; in the
// launch that skips the tutorial the button's handler is pressed directly.
bool BuyAllForklifts(Driver& driver, std::string* error) {
    EquipSkillData* forklifts = DataManager::Instance().GetEquipSkillData("加工区运输车数量");
    auto* station = driver.engine().FindObjectOfType<EqCompontent_叉车处>(true);
    auto* widget = station ? dynamic_cast<ModelUI_CreatNewCar*>(station->ModelUI_CreatNewCar()) : nullptr;
    if (!forklifts || !widget) {
        *error = "no forklift purchase widget";
        return false;
    }
    const double money = DataManager::Instance().Money();
    while (!forklifts->IsMaxLevel()) {
        const int level = forklifts->CurLevel();
        DataManager::Instance().SetMoney(forklifts->CurPrice());
        if (driver.Execute("buy forklift") != "ok") widget->OnClickUpgrade();
        if (forklifts->CurLevel() == level) {
            *error = "a forklift purchase did not go through";
            return false;
        }
    }
    DataManager::Instance().SetMoney(money);
    return true;
}

// On a save file: a first boot finishes the first tutorial (so the store is kept) and builds every line; the
// factory is then booted from that save, as a player relaunching it would, and every forklift bought.
std::unique_ptr<Driver> BootFromSave(const std::filesystem::path& save, std::string* error) {
    std::filesystem::remove(save);
    {
        Driver first(Options(save.string()));
        if (!first.Boot(error)) return nullptr;
        first.Execute("advance 4");
        first.Execute("guide complete 0");
        Building_加工区::SetCurCreatLineNum(Building_加工区::kLineCount - 1);
    }
    auto driver = std::make_unique<Driver>(Options(save.string()));
    if (!driver->Boot(error)) return nullptr;
    driver->Execute("advance 4");
    if (!BuyAllForklifts(*driver, error)) return nullptr;
    return driver;
}

// On a store in memory: one boot, the lines bought one after another the way the line widget does.
std::unique_ptr<Driver> BootInMemory(std::string* error) {
    auto driver = std::make_unique<Driver>(Options(":memory:"));
    if (!driver->Boot(error)) return nullptr;
    driver->Execute("advance 4");
    driver->Execute("guide complete 0");
    Building_加工区* area = driver->engine().FindObjectOfType<Building_加工区>(true);
    if (!area) {
        *error = "no processing area in the scene";
        return nullptr;
    }
    while (Building_加工区::CurCreatLineNum() < Building_加工区::kLineCount - 1) area->OnclickModelUi();
    if (!BuyAllForklifts(*driver, error)) return nullptr;
    driver->Execute("advance 1");
    return driver;
}

void BM_FactorySimulation(benchmark::State& state) {
    eng::Log::SetStderr(false);
    const auto save = std::filesystem::temp_directory_path() / "crispworks_factory_bench.db";
    const bool onFile = state.range(2) == 0;
    std::string error;
    std::unique_ptr<Driver> driver = onFile ? BootFromSave(save, &error) : BootInMemory(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double seconds = double(state.range(0));
    const double frame = 1.0 / double(state.range(1));
    double simulated = 0, cpu = 0, wall = 0;
    const eng::PrefStore& prefs = driver->engine().Module<eng::Platform>().prefs();
    const int64_t writesBefore = prefs.writeCount();
    for (auto _ : state) {
        const double c0 = CpuSeconds(), w0 = WallSeconds();
        driver->engine().Advance(seconds, frame);
        cpu += CpuSeconds() - c0;
        wall += WallSeconds() - w0;
        simulated += seconds;
    }
    double sold = 0;
    int loads = 0, forklifts = 0;
    for (TransportCar_Chips* f : driver->engine().FindObjectsOfType<TransportCar_Chips>(false)) {
        sold += f->CreditedSales();
        loads += f->CreditedLoads();
        ++forklifts;
    }
    state.counters["realtime_x"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["realtime_wall_x"] = wall > 0 ? simulated / wall : 0;
    // Commits reaching the save file per simulated second (0 in memory): what a fast run asks of the disk.
    state.counters["store_writes_per_s"] =
        simulated > 0 ? double(prefs.writeCount() - writesBefore) / simulated : 0;
    int lines = 0;
    for (EqCompontent_传送带* station : driver->engine().FindObjectsOfType<EqCompontent_传送带>(false)) {
        (void)station;
        ++lines;
    }
    state.counters["forklifts"] = forklifts;
    state.counters["lines"] = lines;
    state.counters["loads_sold"] = loads;
    state.counters["sale_value"] = sold;
    driver.reset();
    if (onFile) std::filesystem::remove(save);
}

}  // namespace

// Arguments: simulated seconds per iteration; frames per simulated second (60: the game's own frame rate;
// 10: coarse frames, the fixed physics step still runs every 0.02 s); the store (0: a save file, every set
// synced to disk as in play; 1: in memory, as a throwaway headless run can use).
BENCHMARK(BM_FactorySimulation)
    ->ArgNames({"seconds", "fps", "memory_store"})
    ->Args({60, 60, 0})
    ->Args({60, 10, 0})
    ->Args({60, 60, 1})
    ->Args({60, 10, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
