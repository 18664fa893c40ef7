/*
 * Loads the translation table and answers text lookups by key and language. Initialisation reads
 * the table first and then the saved language, which is restored even when the table fails. A load
 * failure is kept as text for start-up to check and leaves no rows, so lookups then give back
 * their keys. A language change updates the member, the store and finally the listeners.
 */
#include "framework/localization_manager.h"

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/user_data.h"
#include "framework/util.h"

namespace {
// Picks the row's column for a language. The result refers into the row, so it is valid only while
// the table is unchanged. The default branch also catches Unknown and any number outside the enum
// that a saved value may hold.
const std::string& Cell(const LocalizationData& row, SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return row.Chinese;
        case SystemLanguage::ChineseTraditional:
            return row.ChineseTraditional;
        case SystemLanguage::French:
            return row.French;
        case SystemLanguage::German:
            return row.German;
        case SystemLanguage::Indonesian:
            return row.Indonesian;
        case SystemLanguage::Italian:
            return row.Italian;
        case SystemLanguage::Japanese:
            return row.Japanese;
        case SystemLanguage::Korean:
            return row.Korean;
        case SystemLanguage::Portuguese:
            return row.Portuguese;
        case SystemLanguage::Russian:
            return row.Russian;
        case SystemLanguage::Spanish:
            return row.Spanish;
        case SystemLanguage::Thai:
            return row.Thai;
        case SystemLanguage::Turkish:
            return row.Turkish;
        case SystemLanguage::Vietnamese:
            return row.Vietnamese;
        default:
            return row.English;
    }
}
}  // namespace

void LocalizationManager::OnSingletonInit() {
    const char* path = "JsonData/Localization.json";
    if (auto text = Util::Instance().ReadFromStreamAssets(path)) {
        LoadTable(*text);
    } else {
        loadError_ = std::string("数据表文件缺失: ") + path;
        eng::Log::Error(loadError_);
    }
    curLanguage = GameDataManager::Instance().GetObject<SystemLanguage>(UserData::Language, DeviceLanguage());
}

bool LocalizationManager::LoadTable(const std::string& text) {
    try {
        // The table is replaced only after the whole text has parsed and converted, so one bad row
        // rejects all of it.
        m_Language = eng::ReadJsonOrThrow(text).get<std::vector<LocalizationData>>();
        return true;
    } catch (const std::exception& e) {
        m_Language.clear();
        loadError_ = std::string("数据表文件格式错误: JsonData/Localization.json (") + e.what() + ")";
        eng::Log::Error(loadError_);
        return false;
    }
}

std::string LocalizationManager::GetValue(const std::string& key, SystemLanguage language) const {
    if (key.empty()) return "";
    // Must come before the column is chosen, since Unknown itself would select English.
    if (language == SystemLanguage::Unknown) language = curLanguage;
    const LocalizationData* hit = nullptr;
    for (const auto& row : m_Language)
        if (row.Key == key) hit = &row;  // the last matching row wins
    if (!hit) {
        eng::Log::Error("不存在Key为<color=red>" + key + "</color>的多语言字段");
        return key;
    }
    const std::string& cell = Cell(*hit, language);
    // With an empty German cell and "Play" in English, German gets "Play"; if both are empty the
    // result is empty, not the key.
    return cell.empty() ? hit->English : cell;
}

void LocalizationManager::ChangeLanguage(SystemLanguage language) {
    curLanguage = language;
    // Saved before the event is sent because labels read the language from the store when they
    // handle it; the other order would redraw them in the old language. The enum is stored as its
    // number, German as 5, so reordering its members would change the meaning of existing saves.
    GameDataManager::Instance().SetObject(UserData::Language, language);
    EventManager::Instance().Send<EventID::LanguageChanged>();
}
