#include "tutorial/complete_guide.h"

#include "engine/engine.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/user_data.h"
#include "offers/ads_manager.h"
#include "tutorial/guide_manager.h"

void CompleteGuide::Run() const {
    GameEntry::Guide().CompleteGuide(GuideID);
    GameEntry::Ads().InitAds();
    GameEntry::Event().Send<EventID::FinishGuide>();
    eng::Engine::Current()->time().SetTimeScale(1);
    GameDataManager::Store().SetInt(UserData::FirstGuideDone, 1);
}
