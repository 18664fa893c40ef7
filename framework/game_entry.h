// The start-up component and the service locator. Placed first in the game scene (registered as "GameEntry");
// when it is created it runs the start-up sequence: 60 fps, the fresh-start rule (the whole store is erased
// while "GuideID新手引导" is not 1), the tween capacity, the managers in their fixed order, and - unless
// IsEditor - the offers facade, atlases, economy managers and the launcher; then the puzzle manager and the
// gray material. Everything afterwards reaches the managers through the accessors below.
//
// The accessors answer the managers of the running engine (eng::Engine::Current()). The built-in ones create
// their manager on first use, so a component test works without a boot; the six custom ones answer nullptr
// until start-up has made them (and in the level editor, where only MiniGame is made).
#pragma once

#include <string>

#include "engine/scene/component.h"

class ConfigManager;
class GameManager;
class EventManager;
class UIManager;
class PoolManager;
class AudioManager;
class DataManager;
class LocalizationManager;
class GameDataManager;
class Util;
class RewardManager;
class OrderManager;
class AlbumManager;
class StaffManager;
class TaskActivityManager;
class MiniGameManager;
class MapManager;
class CameraManager;
class PointManager;
class TaskManager;
class GuideManager;
class SDKManager;
class TipsManager;
class AtlasManager;
class AdsManager;

class GameEntry : public eng::Component {
  public:
    // Set in the scene: true only in the level-editor scene.
    bool IsEditor = false;

    void Deserialize(const nlohmann::json& fields) override;

    // Built-in managers (made in this order by InitBuiltinComponents).
    static ::Util& Util();
    static ConfigManager& Config();
    static GameManager& GM();
    static GameDataManager& GameData();
    static EventManager& Event();
    static LocalizationManager& Localization();
    static UIManager& UI();
    static PoolManager& Pool();
    static AudioManager& Audio();
    static DataManager& Data();

    // Custom managers, set during start-up; nullptr before (and, but for MiniGame, in the editor). Templates
    // like the accessors below: the composition root makes them, and the framework does not know their types.
    template <class T = RewardManager>
    static T* Reward() {
        return CustomMade() ? T::Existing() : nullptr;
    }
    template <class T = OrderManager>
    static T* Order() {
        return CustomMade() ? T::Existing() : nullptr;
    }
    template <class T = AlbumManager>
    static T* Album() {
        return CustomMade() ? T::Existing() : nullptr;
    }
    template <class T = StaffManager>
    static T* Staff() {
        return CustomMade() ? T::Existing() : nullptr;
    }
    template <class T = TaskActivityManager>
    static T* TaskActivity() {
        return CustomMade() ? T::Existing() : nullptr;
    }
    template <class T = MiniGameManager>
    static T* MiniGame() {
        return MiniGameMade() ? T::Existing() : nullptr;
    }
    // Whether start-up has made the custom managers, and the puzzle manager.
    static bool CustomMade();
    static bool MiniGameMade();

    // Accessors of the other managers: their Instance, made on first use. Templates so that this header does
    // not need every subsystem; the manager's header must be included where an accessor is used.
    template <class T = MapManager>
    static T& Map() {
        return T::Instance();
    }
    template <class T = CameraManager>
    static T& Camera() {
        return T::Instance();
    }
    template <class T = PointManager>
    static T& Point() {
        return T::Instance();
    }
    template <class T = TaskManager>
    static T& Task() {
        return T::Instance();
    }
    template <class T = GuideManager>
    static T& Guide() {
        return T::Instance();
    }
    template <class T = SDKManager>
    static T& SDK() {
        return T::Instance();
    }
    template <class T = TipsManager>
    static T& Tips() {
        return T::Instance();
    }
    template <class T = AtlasManager>
    static T& Atlas() {
        return T::Instance();
    }
    template <class T = AdsManager>
    static T& Ads() {
        return T::Instance();
    }

    // Start-up failed (a data table or the translation table is missing or malformed): the error is in the
    // log with the file name, the launch was not run, and the app should exit with an error.
    static bool StartupFailed();
    static const std::string& StartupError();

    // Tween library limits asked for at start-up.
    static constexpr int kTweenCapacity = 500;
    static constexpr int kSequenceCapacity = 125;

  protected:
    void Awake() override;

  private:
    void InitBuiltinComponents();
    void InitCustomComponents();
    void GameStart();
};
