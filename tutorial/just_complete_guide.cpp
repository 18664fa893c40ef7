#include "tutorial/just_complete_guide.h"

#include "framework/game_entry.h"
#include "tutorial/guide_manager.h"

void JustCompleteGuide::Run() const { GameEntry::Guide().CompleteGuide(GuideID); }
