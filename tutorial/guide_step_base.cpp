/*
 * Connects guide steps to the event bus and turns event data and text into checked numbers.
 * Action_Ex subscribes one relay per event id, all sharing a single life token, and UnRegister
 * ends them together by retiring it. GuideStepCode and ParseEventId answer nullopt for input that
 * does not fit.
 */
#include "tutorial/guide_step_base.h"

#include <charconv>

#include "engine/bt/behavior_tree.h"
#include "engine/scene/game_object.h"
#include "framework/event_id.h"
#include "framework/event_manager.h"

Action_Ex::~Action_Ex() {
    // The relays capture a raw this, so the token has to be retired before the object goes.
    UnRegister();
}

void Action_Ex::Register() {
    if (life_) return;
    life_ = std::make_shared<bool>(true);
    EventManager& bus = EventManager::Instance();
    for (int id = 0; id < kEventIDCount; ++id) {
        bus.Register(EventID(id), EventHandler(
                                      this, 0,
                                      [this](int eventID, const EventParams& param) {
                                          eng::GameObject* owner = gameObject();
                                          if (owner && owner->activeSelf()) DoEvent(eventID, param);
                                      },
                                      life_));
    }
}

void Action_Ex::UnRegister() {
    if (!life_) return;
    // Retiring the token drops every subscription at once.
    *life_ = false;
    // Clearing the member lets a later Register create a fresh token.
    life_.reset();
}

void GuideBase::Deserialize(const eng::Json& node) {
    Read(node, "Auto", Auto);
    Read(node, "Event", Event);
    Read(node, "EventIndex", EventIndex);
    Read(node, "NoTimeScale", NoTimeScale);
}

std::optional<int> GuideStepCode(int eventID, const EventParams& param) {
    if (eventID != int(EventID::FinishOneGuide)) return std::nullopt;
    const auto* args = EventArgs<EventID::FinishOneGuide>(param);
    if (!args) return std::nullopt;
    return args->step;
}

std::optional<int> ParseEventId(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr test refuses trailing text: "12" gives 12, "12a" gives nothing. A number too large
    // for int is caught through ec.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value >= kEventIDCount)
        return std::nullopt;
    return value;
}
