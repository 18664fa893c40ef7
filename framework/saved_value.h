// Small helpers for records that keep their saved state straight in the store, in the shared formats
// (flags as 1/0, doubles as decimal text). Records use them instead of going through GameDataManager.
#pragma once

#include <string>

#include "framework/game_data_manager.h"

namespace saved {
inline int GetInt(const std::string& key, int fallback = 0) { return GameDataManager::Store().GetInt(key, fallback); }
inline void SetInt(const std::string& key, int value) { GameDataManager::Store().SetInt(key, value); }
inline bool GetFlag(const std::string& key) { return GameDataManager::Store().GetInt(key, 0) == 1; }
inline void SetFlag(const std::string& key, bool value) { GameDataManager::Store().SetInt(key, value ? 1 : 0); }
inline std::string GetText(const std::string& key, const std::string& fallback = "") {
    return GameDataManager::Store().GetString(key, fallback);
}
inline void SetText(const std::string& key, const std::string& value) { GameDataManager::Store().SetString(key, value); }
inline double GetDouble(const std::string& key, double fallback = 0) {
    auto v = GameDataManager::ParseDouble(GameDataManager::Store().GetString(key, GameDataManager::FormatDouble(fallback)));
    return v ? *v : fallback;
}
inline void SetDouble(const std::string& key, double value) {
    GameDataManager::Store().SetString(key, GameDataManager::FormatDouble(value));
}
}  // namespace saved
