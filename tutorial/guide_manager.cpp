/*
 * Runs the tutorial queue. CheckGuide appends guides whose trigger holds, DoGuide raises
 * _isInGuide and starts Ready2Guide, and that routine loads the tree of the queue head through
 * StartTree. A guide leaves the queue through CompleteGuide, which stores it as done, or through
 * ReleaseCurrent, which does not; both then lower _isInGuide and try the next head. Update catches
 * a tree that ended without completing its guide. OnSingletonInit has to come first, because it
 * fills the trigger table that CheckGuide reads.
 */
#include "tutorial/guide_manager.h"

#include <algorithm>

#include "economy/task_manager.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/ui_manager.h"
#include "framework/user_data.h"
#include "puzzle/mini_game_manager.h"

namespace {
constexpr const char* kGameTimeKey = "Guide_GameTime";
constexpr const char* kIsCompleteFirstLv = "IsCompleteFirstLv";
// Trigger flags that must happen again after every launch.
constexpr const char* kRunFlags[] = {"StaffGuide", "MagnetGuide", "AddOneGuide",
                                     "TipsGuide",  "UndoGuide",   "ShuffleGuide"};

bool Flag(const char* key) {
    return GameEntry::GameData().GetBool(key);
}

// Guides that run over the puzzle's panels start without waiting for the pop-ups to close.
bool RunsOverPanels(GuideID id) {
    // The range 8 to 12 runs from 磁铁道具引导 to 刷新道具引导, and 15 is 小游戏首次过关引导, so renumbering GuideID
    // would change which guides skip the wait.
    const int v = int(id);
    return (v >= 8 && v <= 12) || v == 15;
}
}  // namespace

void GuideManager::OnSingletonInit() {
    GameDataManager& store = GameEntry::GameData();
    // The counter starts only while the guide it triggers is not yet done. It goes on from the
    // stored second: a stored 600 leaves 2100 - 600 = 1500 seconds to count.
    if (!IsGuideClear(GuideID::仓库弱引导)) {
        GameTime = store.GetInt(kGameTimeKey, 0, 0, kGameTimeLimit);
        StartRoutine(CountGameTime(GameTime));
    }
    for (const char* key : kRunFlags) store.SetInt(key, 0);
    SetIsCompleteFirstLv(false);

    // Row order is queue order when several triggers hold at the same check. 运输车加速广告引导 and 睡眠陷阱引导
    // have no row, so CheckGuide does not queue them.
    _dicGuides = {
        {GuideID::新手引导, [] { return true; }},
        {GuideID::员工引导, [] { return Flag("StaffGuide"); }},
        {GuideID::订单引导, [] { return Flag("OrderGuide"); }},
        {GuideID::任务活动引导, [] { return GameEntry::Task().CompleteTaskCount() > 5; }},
        {GuideID::小游戏引导,
         [] {
             const MiniGameManager* mini = GameEntry::MiniGame();
             return mini && mini->StartGuide;
         }},
        {GuideID::磁铁道具引导, [] { return Flag("MagnetGuide"); }},
        {GuideID::槽位道具引导, [] { return Flag("AddOneGuide"); }},
        {GuideID::灯泡道具引导, [] { return Flag("TipsGuide"); }},
        {GuideID::撤回道具引导, [] { return Flag("UndoGuide"); }},
        {GuideID::刷新道具引导, [] { return Flag("ShuffleGuide"); }},
        {GuideID::玉米地解锁引导, [] { return Flag("YumiUnlockGuide"); }},
        {GuideID::仓库弱引导, [this] { return GameTime >= kGameTimeLimit; }},
        {GuideID::仓库引导, [] { return Flag("WareHouseUnlockGuide"); }},
        {GuideID::小游戏首次过关引导, [this] { return IsCompleteFirstLv(); }},
    };
    _listGuides.clear();
    _isInGuide = false;
}

bool GuideManager::IsGuideClear(GuideID id) const {
    return GameEntry::GameData().GetInt(UserData::GuideID + EnumName(id), 0) == 1;
}

void GuideManager::CheckGuide() {
    for (const auto& [id, trigger] : _dicGuides) {
        // The QueueHolds test matters because a trigger usually stays true while its guide waits
        // or runs; without it each further check would queue the guide again.
        if (IsGuideClear(id) || _letGo.count(id) || !trigger() || QueueHolds(id)) continue;
        _listGuides.push_back(id);
        // While another guide is in progress this returns at once and the new entry simply waits
        // its turn.
        DoGuide();
    }
}

void GuideManager::CompleteGuide(GuideID id) {
    GameEntry::GameData().SetInt(UserData::GuideID + EnumName(id), 1);
    _isInGuide = false;
    if (_running == id) _running.reset();
    auto it = std::find(_listGuides.begin(), _listGuides.end(), id);
    // A guide replayed through TestGuide may not be in the queue; its flag is stored, but the
    // queue is not moved on from here.
    if (it == _listGuides.end()) return;
    _listGuides.erase(it);
    DoGuide();
}

void GuideManager::StartMiniGameCompleteGuide() {
    SetIsCompleteFirstLv(true);
    CheckGuide();
}

bool GuideManager::IsCompleteFirstLv() const {
    return Flag(kIsCompleteFirstLv);
}
void GuideManager::SetIsCompleteFirstLv(bool value) const {
    GameEntry::GameData().SetBool(kIsCompleteFirstLv, value);
}

void GuideManager::DoGuide() {
    if (_listGuides.empty() || _isInGuide) return;
    // Raised before the routine starts, so a check that arrives while Ready2Guide is still waiting
    // for pop-ups cannot start a second one.
    _isInGuide = true;
    StartRoutine(Ready2Guide());
}

eng::Routine GuideManager::Ready2Guide() {
    if (!_listGuides.empty() && !RunsOverPanels(_listGuides.front()))
        co_await eng::WaitUntil([] { return GetAllTopUICount() == 0; });
    // The head is taken now: a guide completed meanwhile may have moved the queue on.
    if (_listGuides.empty()) co_return;
    const GuideID head = _listGuides.front();
    if (!StartTree(head))
        ReleaseCurrent("没有找到引导树: " + std::string(EnumName(head)), eng::LogLevel::Warning);
}

bool GuideManager::StartTree(GuideID id) {
    _loadedTree = EnumName(id);
    // Set before the load can fail, because ReleaseCurrent learns from _running which guide to
    // drop.
    _running = id;
    if (LoadTree) return LoadTree(_loadedTree);
    // A guide whose tree is not authored yet is let go with a warning; a tree that exists but does not load
    // is the loader's error.
    const std::string path = "Trees/" + _loadedTree + ".json";
    if (!engine().Module<eng::Platform>().assets().root().Exists(path)) return false;
    if (!_behavior) {
        auto* runner = gameObject()->AddComponent<eng::BehaviorTree>();
        runner->startWhenEnabled = true;
        _behavior = runner;
    }
    return _behavior->LoadTree(_loadedTree);
}

void GuideManager::ReleaseCurrent(const std::string& why, eng::LogLevel level) {
    eng::Log::Write(level, why);
    // Copied before the reset, since the id is still needed below to mark the guide and take it
    // out of the queue.
    const std::optional<GuideID> current = _running;
    _running.reset();
    _isInGuide = false;
    if (current) {
        // Not again this session: its trigger would bring it straight back at the next check.
        _letGo.insert(*current);
        auto it = std::find(_listGuides.begin(), _listGuides.end(), *current);
        if (it != _listGuides.end()) _listGuides.erase(it);
    }
    // By now the failed guide is out of the queue and _isInGuide is down. Called earlier, this
    // would either return at once or start the same head again.
    DoGuide();
}

void GuideManager::Update() {
    // A tree that answered without its closing step would hold the queue for the rest of the session.
    if (!_running || LoadTree || !_behavior) return;
    // An empty status is taken as no result yet, so a tree that has not finished a run is not
    // mistaken for one that ended.
    if (_behavior->isRunning() || !_behavior->status()) return;
    // A guide already stored as done is not let go, only no longer tracked.
    if (IsGuideClear(*_running)) {
        _running.reset();
        return;
    }
    ReleaseCurrent("引导树结束却没有完成引导: " + std::string(EnumName(*_running)));
}

void GuideManager::TestGuide(GuideID id) {
    GameDataManager& store = GameEntry::GameData();
    const auto forget = [&store](const std::string& key) {
        if (store.HasKey(key)) store.DeleteKey(key);
    };
    forget(UserData::GuideID + EnumName(id));
    if (id == GuideID::磁铁道具引导) forget("FirstMagnet");
    if (id == GuideID::小游戏引导)
        for (const char* key : {"Guide_FirstAlbum", "Guide_FirstPlay", "FirstSupport"}) forget(key);
    forget("SBGuideOver");
    StartRoutine(WaitAndLoad(id));
}

// Unlike Ready2Guide, this sets neither _running nor _isInGuide, so the replayed tree is not
// tracked as the current guide.
eng::Routine GuideManager::WaitAndLoad(GuideID id) {
    if (!RunsOverPanels(id)) co_await eng::WaitUntil([] { return GetAllTopUICount() == 0; });
    _loadedTree = EnumName(id);
    if (LoadTree) {
        LoadTree(_loadedTree);
        co_return;
    }
    if (!_behavior) _behavior = gameObject()->AddComponent<eng::BehaviorTree>();
    _behavior->LoadTree(_loadedTree);
}

eng::Routine GuideManager::CountGameTime(int from) {
    // One unit per second of game time; the store is written only when the whole second changes.
    const double duration = std::max(0, kGameTimeLimit - from);
    double elapsed = 0;
    int saved = from;
    for (;;) {
        co_await eng::NextFrame();
        elapsed += engine().time().deltaTime();
        const bool done = elapsed >= duration;
        // The cast drops the fraction: from 2000 with 40.7 seconds elapsed GameTime is 2040. Once
        // 100 seconds have passed it is set to exactly 2100, so a long last frame cannot overshoot
        // the limit.
        GameTime = done ? kGameTimeLimit : from + int(elapsed);
        if (GameTime != saved) {
            GameEntry::GameData().SetInt(kGameTimeKey, GameTime);
            saved = GameTime;
        }
        if (done) break;
    }
    // GameTime has just reached the limit, so the 仓库弱引导 trigger now holds. If the count began at
    // the limit, duration is 0 and this check comes after a single frame.
    CheckGuide();
}

bool GuideManager::QueueHolds(GuideID id) const {
    return std::find(_listGuides.begin(), _listGuides.end(), id) != _listGuides.end();
}

int GuideManager::GetAllTopUICount() {
    int count = 0;
    for (const auto& panel : GameEntry::UI().openPanels())
        if (panel.level == UILevel::PopUp) ++count;
    return count;
}
