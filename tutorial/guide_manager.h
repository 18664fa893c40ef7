// The tutorial's owner: which guides are done (saved "GuideID" + name), the queue of guides whose trigger
// holds, the one guide running at a time, and the play-time counter that triggers the warehouse soft guide.
// A guide's content is a behaviour tree named after its GuideID member, run by one tree runner on the
// manager's own object; the guide stays current until its own closing step calls CompleteGuide. A guide whose
// tree is missing, or whose tree ends without reaching its closing step, is logged and let go so the queue
// moves on (it is not stored as done and comes back at the next launch).
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/bt/behavior_tree.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "framework/game_behaviour.h"
#include "framework/singleton.h"
#include "tutorial/guide_id.h"

class GuideManager : public GameBehaviour, public MonoSingleton<GuideManager> {
  public:
    static constexpr const char* kObjectName = "GuideManager";
    static constexpr int kGameTimeLimit = 2100;

    void OnSingletonInit() override;

    // The saved flag "GuideID" + member name is exactly 1.
    bool IsGuideClear(GuideID id) const;
    // Queues every guide not done whose trigger holds (in trigger-table order) and starts the head if none
    // runs.
    void CheckGuide();
    // Stores the guide as done and moves the queue on; the running tree is left to be replaced by the next.
    void CompleteGuide(GuideID id);
    void StartMiniGameCompleteGuide();
    // Development replay: forgets the guide (and its helper keys), waits as a queued guide would and loads
    // its tree, leaving the queue alone.
    void TestGuide(GuideID id);

    bool IsCompleteFirstLv() const;
    void SetIsCompleteFirstLv(bool value) const;

    const std::vector<GuideID>& Queue() const { return _listGuides; }
    bool IsInGuide() const { return _isInGuide; }
    // The tree most recently asked for (the queue head when Ready2Guide loaded it), "" before any.
    const std::string& LoadedTreeName() const { return _loadedTree; }

    // Run-time fields read by the tutorial's steps and pages.
    int OpenLevelUpTimes = 0;
    bool IsFristCarPath = true;
    bool CanShowSpeedBtn = false;
    bool NeedDong = true;
    int GameTime = 0;

    // Replaces how a guide's tree is started (tests); by default the manager's own runner loads the asset.
    // Answers whether a tree is running.
    std::function<bool(const std::string& treeName)> LoadTree;
    // The runner, once a guide has been loaded.
    eng::BehaviorTree* Runner() const { return _behavior.Get(); }
    // Panels open on the pop-up level.
    static int GetAllTopUICount();

  protected:
    void Update() override;

  private:
    using Trigger = std::function<bool()>;

    void DoGuide();
    eng::Routine Ready2Guide();
    eng::Routine WaitAndLoad(GuideID id);
    bool StartTree(GuideID id);
    // Lets the current guide go without storing it, so the next queued one can start.
    void ReleaseCurrent(const std::string& why, eng::LogLevel level = eng::LogLevel::Error);
    eng::Routine CountGameTime(int from);
    bool QueueHolds(GuideID id) const;

    std::vector<std::pair<GuideID, Trigger>> _dicGuides;
    std::vector<GuideID> _listGuides;
    bool _isInGuide = false;
    std::string _loadedTree;
    eng::Handle<eng::BehaviorTree> _behavior;
    // The guide whose tree runs, until its closing step completes it.
    std::optional<GuideID> _running;
    // Guides let go this session (missing tree, or a tree that ended without closing).
    std::set<GuideID> _letGo;
};

// Step codes carried by FinishOneGuide; the senders live in the world, the interface and the pages.
namespace GuideStep {
inline constexpr int UpgradeBought = 1;  // also 12 and 16, in that order, before the price is paid
inline constexpr int CarUnloads = 2;     // a field car's load reaches the unloading arm
inline constexpr int WasherSends = 3;
inline constexpr int WasherDelivers = 4;
inline constexpr int PeelerSends = 5;
inline constexpr int PeelerDelivers = 6;
inline constexpr int SlicerSends = 7;
inline constexpr int SlicerDelivers = 8;
inline constexpr int FryerStarts = 9;
inline constexpr int GasTankSends = 10;
inline constexpr int GasTankDelivers = 11;
inline constexpr int UpgradeBought2 = 12;
inline constexpr int StationSendsBag = 13;
inline constexpr int BagInBox = 14;
inline constexpr int ForkliftSold = 15;
inline constexpr int UpgradeBought3 = 16;
inline constexpr int ChestButton = 20;
inline constexpr int CommonChest = 21;
inline constexpr int StaffTab = 23;
inline constexpr int StaffAssign = 24;
inline constexpr int OrderOrResearch = 25;
inline constexpr int TruckOfferButton = 100;
inline constexpr int TruckOfferClosed = 101;
inline constexpr int SleepButton = 102;
inline constexpr int CarWoken = 103;
inline constexpr int TaskActivityButton = 105;
inline constexpr int TaskActivityClaim = 106;
inline constexpr int DialogueDismissed = 999;
}  // namespace GuideStep
