// Small helpers for records that keep their saved state straight in the store, in the shared formats
// (flags as 1/0, doubles as decimal text). Records use them instead of going through GameDataManager. Reads
// are range-checked as GameDataManager's are: out of range gives the nearest valid value, not a number the
// default.
#pragma once

#include <cfloat>
#include <cstdint>
#include <string>

#include "framework/game_data_manager.h"

namespace saved {
inline int GetInt(const std::string& key, int fallback = 0) {
    return GameDataManager::ReadInt(key, fallback, INT32_MIN, INT32_MAX);
}
inline int GetInt(const std::string& key, int fallback, int min, int max) {
    return GameDataManager::ReadInt(key, fallback, min, max);
}
// Counts and levels: never below zero.
inline int GetCount(const std::string& key, int fallback = 0) {
    return GameDataManager::ReadInt(key, fallback, 0, INT32_MAX);
}
inline void SetInt(const std::string& key, int value) {
    GameDataManager::Store().SetInt(key, value);
}
inline bool GetFlag(const std::string& key) {
    return GameDataManager::Store().GetInt64(key, 0) == 1;
}
inline void SetFlag(const std::string& key, bool value) {
    GameDataManager::Store().SetInt(key, value ? 1 : 0);
}
inline std::string GetText(const std::string& key, const std::string& fallback = "") {
    return GameDataManager::Store().GetString(key, fallback);
}
inline void SetText(const std::string& key, const std::string& value) {
    GameDataManager::Store().SetString(key, value);
}
inline double GetDouble(const std::string& key, double fallback = 0) {
    return GameDataManager::ReadDouble(key, fallback, -DBL_MAX, DBL_MAX);
}
inline double GetDouble(const std::string& key, double fallback, double min, double max) {
    return GameDataManager::ReadDouble(key, fallback, min, max);
}
// An OLE-automation day number within the calendar, else the fallback.
inline double GetOADate(const std::string& key, double fallback) {
    return GameDataManager::GetOADate(key, fallback);
}
inline void SetDouble(const std::string& key, double value) {
    GameDataManager::Store().SetString(key, GameDataManager::FormatDouble(value));
}
}  // namespace saved
