// A text label that shows its key's translation by itself: when it starts (if the localisation manager
// exists) and again on LanguageChanged or ChangeKey. Labels made while no localisation manager exists keep
// the text they were given and listen to nothing.
//
// JSON: { "type": "LocalizationText", "Key": "设置", ...Text fields }
#pragma once

#include <string>

#include "engine/ui/text.h"
#include "framework/event_params.h"
#include "framework/localization_manager.h"

class LocalizationText : public eng::Text {
  public:
    std::string Key;
    SystemLanguage Language = SystemLanguage::English;

    void Deserialize(const nlohmann::json& fields) override;

    void OnLocalize();
    void ChangeKey(const std::string& key);
    bool isRegistered() const { return m_isRegister; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnLanguageChanged(int eventID, const EventParams& param);
    bool m_isRegister = false;
};
