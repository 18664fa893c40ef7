#include "framework/game_entry.h"

#include <string>
#include <vector>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween_manager.h"
#include "framework/atlas_manager.h"
#include "framework/audio_manager.h"
#include "framework/config_manager.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_manager.h"
#include "framework/link.h"
#include "framework/localization_manager.h"
#include "framework/pool_manager.h"
#include "framework/save_watch.h"
#include "framework/startup_links.h"
#include "framework/ui_manager.h"
#include "framework/user_data.h"
#include "framework/util.h"

ENG_REGISTER_COMPONENT_AS(GameEntry, "GameEntry")

namespace {
// What start-up made for this engine, beyond the managers themselves.
struct GameEntryState : eng::EngineModule {
    explicit GameEntryState(eng::Engine&) {}
    bool customMade = false;
    bool miniGameMade = false;
    std::string error;
};

GameEntryState& State() {
    return eng::Engine::Current()->Module<GameEntryState>();
}

}  // namespace

void GameEntry::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    eng::ReadField(fields, "IsEditor", IsEditor);
}

void GameEntry::Awake() {
    engine().time().SetTargetFrameRate(60);

    // A build whose composition left out a required link cannot play; say which before touching the store.
    if (const std::vector<std::string> missing = LinkBase::MissingRequired(); !missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        State().error = "缺少连接: " + names;
        eng::Log::Error("启动失败: " + StartupError());
        engine().RequestQuit();
        return;
    }

    // Fresh start: until the first tutorial is done every launch begins from an empty store.
    eng::PrefStore& store = GameDataManager::Store();
    // A store that held anything is copied first, so no wipe is beyond recovery; without the copy it is kept.
    if (store.GetInt(UserData::FirstGuideDone, 0) == 0 && store.BackUp()) store.DeleteAll();

    engine().Module<eng::TweenManager>().SetTweensCapacity(kTweenCapacity, kSequenceCapacity);
    // The resource facility is the platform's AssetStore, ready once the platform is filled: nothing to
    // start.

    InitBuiltinComponents();
    if (StartupFailed()) {
        eng::Log::Error("启动失败: " + StartupError());
        engine().RequestQuit();
        return;
    }

    if (!IsEditor) {
        InitCustomComponents();
        GameStart();
    }
    startup_links::MakePuzzleManager();
    State().miniGameMade = true;
    ::Util::Instance().LoadMaterialToCache(::Util::kGrayMaterial);
}

void GameEntry::InitBuiltinComponents() {
    ::Util::Instance();
    ConfigManager& config = ConfigManager::Instance();
    GameManager::Instance();
    GameDataManager::Instance();
    EventManager::Instance();
    LocalizationManager& localization = LocalizationManager::Instance();
    UIManager::Instance();
    PoolManager::Instance();
    AudioManager::Instance();
    DataManager& data = DataManager::Instance();
    // The tables ship with the game; one that is missing or broken stops the launch with its file named.
    if (!config.LoadError().empty())
        State().error = config.LoadError();
    else if (!localization.LoadError().empty())
        State().error = localization.LoadError();
    else if (data.LoadFailed())
        State().error = data.LoadError();
}

void GameEntry::InitCustomComponents() {
    startup_links::InitOffersFacade();
    AtlasManager::Instance().Init();
    startup_links::MakeEconomyManagers();
    SaveWatch::Instance();
    State().customMade = true;
}

void GameEntry::GameStart() {
    GameManager::Instance().Launcher();
}

bool GameEntry::StartupFailed() {
    return !State().error.empty();
}
const std::string& GameEntry::StartupError() {
    return State().error;
}

::Util& GameEntry::Util() {
    return ::Util::Instance();
}
ConfigManager& GameEntry::Config() {
    return ConfigManager::Instance();
}
GameManager& GameEntry::GM() {
    return GameManager::Instance();
}
GameDataManager& GameEntry::GameData() {
    return GameDataManager::Instance();
}
EventManager& GameEntry::Event() {
    return EventManager::Instance();
}
LocalizationManager& GameEntry::Localization() {
    return LocalizationManager::Instance();
}
UIManager& GameEntry::UI() {
    return UIManager::Instance();
}
PoolManager& GameEntry::Pool() {
    return PoolManager::Instance();
}
AudioManager& GameEntry::Audio() {
    return AudioManager::Instance();
}
DataManager& GameEntry::Data() {
    return DataManager::Instance();
}

bool GameEntry::CustomMade() {
    return State().customMade;
}
bool GameEntry::MiniGameMade() {
    return State().miniGameMade;
}
