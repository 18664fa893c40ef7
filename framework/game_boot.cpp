#include "framework/game_boot.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform.h"
#include "engine/scene/scene_loader.h"
#include "framework/game_entry.h"

namespace {
bool HasComponent(const eng::Json& node, const std::string& type) {
    if (node.is_object()) {
        if (auto it = node.find("type"); it != node.end() && it->is_string() && *it == type) return true;
        for (const auto& [key, value] : node.items())
            if ((value.is_array() || value.is_object()) && HasComponent(value, type)) return true;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (HasComponent(value, type)) return true;
    }
    return false;
}
// In one read into a string of the file's size (a stream copy would hold the text twice).
std::optional<std::string> ReadWhole(const std::optional<std::filesystem::path>& path) {
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string text(size_t(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}
}  // namespace

GameBoot::GameBoot(eng::Engine& engine, GameBootOptions options)
    : engine_(engine), options_(std::move(options)) {
    eng::AssetStore& assets = engine.Module<eng::Platform>().assets();
    loader_ =
        std::make_unique<eng::SceneLoader>(engine, [&assets](const std::string& name) -> const eng::Json* {
            return assets.LoadJson("Prefabs/" + name + ".json").get();  // the store's cache keeps it alive
        });
}

GameBoot::~GameBoot() = default;

void GameBoot::ReadScene() {
    // Read by this boot alone, not through the asset cache, which would keep the scene for the whole run.
    scenePath_ = options_.isEditor ? "Scenes/LevelEditor.json" : "Scenes/Game.json";
    const eng::FileRoot& root = engine_.Module<eng::Platform>().assets().root();
    if (options_.assetsRoot.empty() || !root.Exists(scenePath_)) return;
    std::optional<std::string> text = ReadWhole(root.Resolve(scenePath_));
    if (!text) {
        eng::Log::Warning("资源不存在:" + scenePath_);
        return;
    }
    if (!scene_.Read(std::move(*text))) {
        eng::Log::Error("资源格式错误:" + scenePath_);
        scene_.Release();
        return;
    }
    haveScene_ = true;
    parsed_.resize(scene_.rootCount());
}

eng::Json GameBoot::TakeRoot(size_t index) {
    eng::Json root = parsed_[index] ? std::move(*parsed_[index]) : scene_.ParseRoot(index);
    parsed_[index].reset();
    if (root.is_discarded()) {
        eng::Log::Error("资源格式错误:" + scenePath_ + " (objects[" + std::to_string(index) + "])");
        return eng::Json();
    }
    return root;
}

void GameBoot::BuildScene() {
    // The whole scene is built, inactive, before anything wakes, so start-up finds the managers placed in it
    // (the camera, the map, the points) rather than making copies of them. The root that carries GameEntry is
    // built first so that it wakes first. Each root's JSON goes as soon as its objects are built; a large
    // root (the map) is parsed one child at a time.
    if (!haveScene_) return;
    for (size_t i = 0; i < scene_.rootCount(); ++i) {
        parsed_[i] = TakeRoot(i);
        if (!HasComponent(*parsed_[i], "GameEntry")) continue;
        loader_->BuildRoot(*parsed_[i]);
        parsed_[i].reset();
        entryRoot_ = i;
        break;
    }
    // A scene without GameEntry is loaded only after a lone one has started (see StartUp).
    if (entryRoot_ != SIZE_MAX) BuildRest();
}

void GameBoot::BuildRest() {
    for (size_t i = 0; i < scene_.rootCount(); ++i) {
        if (i == entryRoot_) continue;
        if (parsed_[i] || scene_.childCount(i) == 0) {
            loader_->BuildRoot(TakeRoot(i));
            continue;
        }
        const eng::Json shell = scene_.ParseRootShell(i);
        if (shell.is_discarded()) {
            eng::Log::Error("资源格式错误:" + scenePath_ + " (objects[" + std::to_string(i) + "])");
            continue;
        }
        loader_->BuildRoot(shell, [&](const std::function<void(const eng::Json&)>& build) {
            for (size_t k = 0; k < scene_.childCount(i); ++k) {
                const eng::Json child = scene_.ParseChild(i, k);
                if (child.is_discarded())
                    eng::Log::Error("资源格式错误:" + scenePath_ + " (objects[" + std::to_string(i) +
                                    "].children[" + std::to_string(k) + "])");
                else
                    build(child);
            }
        });
    }
    scene_.Release();
    parsed_.clear();
    parsed_.shrink_to_fit();
}

void GameBoot::StartUp() {
    // The GameEntry root wakes first and runs start-up; the other roots wake only when it succeeded, and are
    // dropped unwoken otherwise. A scene without one (or no scene) gets a lone "GameEntry" object, and the
    // scene is loaded after its start-up succeeded.
    if (entryRoot_ != SIZE_MAX) {
        loader_->WakeScene([] { return !GameEntry::StartupFailed(); });
        entry_ = engine_.FindObjectOfType<GameEntry>(true);
        return;
    }
    eng::GameObject* object = engine_.CreateInactiveObject("GameEntry");
    entry_ = object->AddComponent<GameEntry>();
    entry_->IsEditor = options_.isEditor;
    object->SetActive(true);
    if (haveScene_ && !GameEntry::StartupFailed()) {
        BuildRest();
        loader_->WakeScene();
    }
    scene_.Release();
    parsed_.clear();
}

GameBootResult GameBoot::Finish() {
    GameBootResult result;
    result.entry = entry_;
    result.ok = !GameEntry::StartupFailed();
    result.error = GameEntry::StartupError();
    return result;
}

GameBootResult BootGame(eng::Engine& engine, const GameBootOptions& options) {
    eng::Platform& platform = engine.Module<eng::Platform>();
    platform.OpenPrefs(options.storePath.empty() ? ":memory:" : options.storePath);
    // Two games on one save would undo each other's progress: the second one does not start.
    if (platform.prefs().status() == eng::PrefStore::Status::Locked) {
        GameBootResult result;
        result.error = platform.prefs().problem();
        return result;
    }
    platform.SetDataFolder(eng::FileRoot(options.dataRoot));
    platform.SetAssetsFolder(eng::FileRoot(options.assetsRoot));

    GameBoot boot(engine, options);
    boot.ReadScene();
    boot.BuildScene();
    boot.StartUp();
    return boot.Finish();
}
