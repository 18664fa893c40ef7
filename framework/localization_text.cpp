/*
 * A text label that shows the translation of its Key and redraws itself when the language changes.
 * Start draws it once and registers with the event bus; the event and a key change both lead back
 * to the same redraw, and destruction removes the registration.
 */
#include "framework/localization_text.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/user_data.h"

ENG_REGISTER_COMPONENT_AS(LocalizationText, "LocalizationText")

void LocalizationText::Deserialize(const nlohmann::json& fields) {
    eng::Text::Deserialize(fields);
    eng::ReadField(fields, "Key", Key);
}

void LocalizationText::Start() {
    // Without a manager the label keeps its text and stays unregistered, so m_isRegister remains
    // false and OnDestroy has nothing to undo.
    if (!LocalizationManager::Existing()) return;
    OnLocalize();
    EventManager::Instance().Register(EventID::LanguageChanged,
                                      EventHandler::Member(this, &LocalizationText::OnLanguageChanged));
    m_isRegister = true;
}

void LocalizationText::OnDestroy() {
    // The handler is bound to this object, so it must leave the bus before the label is gone.
    // Existing is used so that teardown does not create a new bus.
    if (m_isRegister)
        if (EventManager* bus = EventManager::Existing())
            bus->UnRegister(EventID::LanguageChanged,
                            EventHandler::Member(this, &LocalizationText::OnLanguageChanged));
    m_isRegister = false;
}

void LocalizationText::OnLocalize() {
    // The label reads the saved language itself, not the manager's, as the design has it.
    Language = GameDataManager::Instance().GetObject<SystemLanguage>(UserData::Language,
                                                                     LocalizationManager::DeviceLanguage());
    SetText(LocalizationManager::Instance().GetValue(Key, Language));
}

void LocalizationText::ChangeKey(const std::string& key) {
    Key = key;
    OnLocalize();
}

void LocalizationText::OnLanguageChanged(int, const EventParams&) {
    OnLocalize();
}
