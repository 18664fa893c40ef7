// The tutorial's owner: which guides are done (saved "GuideID" + name), the queue of guides whose trigger
// holds, the one guide running at a time, and the play-time counter that triggers the warehouse soft guide.
// A guide's content is a behaviour tree named after its GuideID member; the tree runtime installs itself
// through LoadTree, and the guide stays current until its own closing step calls CompleteGuide.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
    // Queues every guide not done whose trigger holds (in trigger-table order) and starts the head if none runs.
    void CheckGuide();
    // Stores the guide as done and moves the queue on; the running tree is left to be replaced by the next.
    void CompleteGuide(GuideID id);
    void StartMiniGameCompleteGuide();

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

    // Replaces the runner's tree by the named guide's tree; the tree runtime installs it. Without one the guide
    // stays current, as with a missing tree asset.
    std::function<void(const std::string& treeName)> LoadTree;
    // Panels open on the pop-up level.
    static int GetAllTopUICount();

private:
    using Trigger = std::function<bool()>;

    void DoGuide();
    eng::Routine Ready2Guide();
    eng::Routine CountGameTime(int from);
    bool QueueHolds(GuideID id) const;

    std::vector<std::pair<GuideID, Trigger>> _dicGuides;
    std::vector<GuideID> _listGuides;
    bool _isInGuide = false;
    std::string _loadedTree;
};
