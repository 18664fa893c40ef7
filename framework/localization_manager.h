// The translation table ("JsonData/Localization.json": Key plus one column per language) and the current
// language. A missing key is logged and shows as the key itself; an empty cell falls back to English.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/singleton.h"

// The platform's languages: those the table has columns for, a few it has not, and Unknown, which means "the
// current language" in lookups.
enum class SystemLanguage : int {
    Chinese = 0,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
    // Languages without a column of their own read English.
    Afrikaans,
    Arabic,
    Dutch,
    Greek,
    Hindi,
    Polish,
    Swedish,
    Unknown,
};

struct LocalizationData {
    std::string Key, English, Chinese, ChineseTraditional, German, Spanish, French, Indonesian, Italian,
        Japanese, Korean, Portuguese, Russian, Thai, Turkish, Vietnamese;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocalizationData, Key, English, Chinese, ChineseTraditional,
                                                German, Spanish, French, Indonesian, Italian, Japanese,
                                                Korean, Portuguese, Russian, Thai, Turkish, Vietnamese)

class LocalizationManager : public Singleton<LocalizationManager> {
  public:
    // Reads the table (a missing or malformed file is a start-up error, see LoadError) and the language saved
    // under "Language", else the device's.
    void OnSingletonInit() override;
    bool LoadTable(const std::string& text);
    const std::string& LoadError() const { return loadError_; }

    std::string GetValue(const std::string& key, SystemLanguage language = SystemLanguage::Unknown) const;
    // Sets and saves the language, then sends LanguageChanged.
    void ChangeLanguage(SystemLanguage language);

    SystemLanguage curLanguage = SystemLanguage::Chinese;
    std::vector<LocalizationData> m_Language;

    // The device's language. The platform layer does not report one, and the game is written Chinese first.
    static SystemLanguage DeviceLanguage() { return SystemLanguage::Chinese; }

  private:
    std::string loadError_;
};

// Shorthand used by panels (defined with the other UtilExtension helpers): the key's text in the current
// language.
namespace UtilExtension {
std::string AsLocalization(const std::string& key);
}
