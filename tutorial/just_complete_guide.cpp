/*
 * Closes a guide in one update: the id read from the tree node goes to GuideManager::CompleteGuide
 * and the step succeeds at once.
 */
#include "tutorial/just_complete_guide.h"

#include "engine/bt/task_registry.h"
#include "framework/game_entry.h"
#include "tutorial/complete_guide.h"
#include "tutorial/guide_manager.h"

ENG_REGISTER_TASK(JustCompleteGuide)

void JustCompleteGuide::Deserialize(const eng::Json& node) {
    ReadGuideID(node, "GuideID", GuideID);
}

void JustCompleteGuide::Run() const {
    GameEntry::Guide().CompleteGuide(GuideID);
}

eng::TaskStatus JustCompleteGuide::OnUpdate() {
    Run();
    return eng::TaskStatus::Success;
}
