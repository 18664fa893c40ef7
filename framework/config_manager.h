// Configuration records, one JSON object per record type read at start-up from "Configs/" + type name +
// ".json" with the field-mapping reader (members matched to fields by name; missing members keep the
// defaults).
#pragma once

#include <any>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "framework/singleton.h"

struct GameConfig {};

struct TestConfig {
    bool ShowTestButton = true;
    bool AdOpen = false;
    bool ShowFPS = false;
    bool ShowConsole = false;
};

// The configuration record types, one field each; declaration order is the reading order.
struct Config {
    GameConfig gameConfig;
    TestConfig testConfig;
};

class ConfigManager : public Singleton<ConfigManager> {
  public:
    // Reads every record of Config; a file that is missing, does not parse or holds a field of the wrong type
    // logs "配置文件" + type name + "加载失败:" + reason and is left out. The configs ship with the game, so
    // the first such failure is also kept as a start-up error.
    void OnSingletonInit() override;
    const std::string& LoadError() const { return m_LoadError; }

    // The record read for T, or nullptr when its file failed.
    template <class T>
    const T* GetConfig() const {
        auto it = m_Configs.find(typeid(T));
        return it == m_Configs.end() ? nullptr : std::any_cast<T>(&it->second);
    }

  private:
    template <class T>
    void Load(const char* typeName);

    std::map<std::type_index, std::any> m_Configs;
    std::string m_LoadError;
};
