/*
 * Reads a guide from a step's JSON and runs the closing actions once. Deserialize fills GuideID
 * through ReadGuideID; the tree's OnUpdate calls Run and answers Success in the same tick. Run is
 * public and const, so it also works on a step built in code without Deserialize.
 */
#include "tutorial/complete_guide.h"

#include "engine/bt/task_registry.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/user_data.h"
#include "offers/ads_manager.h"
#include "tutorial/guide_manager.h"
#include "world/agents/camera_manager.h"

ENG_REGISTER_TASK(CompleteGuide)

bool ReadGuideID(const eng::Json& node, const char* field, ::GuideID& out) {
    auto it = node.find(field);
    // An absent field counts as success and leaves out untouched, so the caller's default stands.
    if (it == node.end()) return true;
    if (it->is_string()) {
        if (auto id = EnumFromName<::GuideID>(it->get<std::string>())) {
            out = *id;
            return true;
        }
    } else if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v >= 0 && v < kGuideIDCount) {
            out = ::GuideID(int(v));
            return true;
        }
    }
    eng::Log::Error("引导步骤的GuideID无效: " + it->dump());
    return false;
}

void CompleteGuide::Deserialize(const eng::Json& node) {
    // The result is not needed here: after a bad value GuideID keeps its earlier value, 新手引导 by
    // default.
    ReadGuideID(node, "GuideID", GuideID);
}

void CompleteGuide::Run() const {
    GameEntry::Guide().CompleteGuide(GuideID);
    if (auto* camera = eng::Engine::Current()->FindObjectOfType<CameraManager>(true))
        camera->ChangeSpeed(kCameraMoveSpeed);
    GameEntry::Ads().InitAds();
    GameEntry::Event().Send<EventID::FinishGuide>();
    eng::Engine::Current()->time().SetTimeScale(1);
    GameDataManager::Store().SetInt(UserData::FirstGuideDone, 1);
}

eng::TaskStatus CompleteGuide::OnUpdate() {
    Run();
    return eng::TaskStatus::Success;
}
