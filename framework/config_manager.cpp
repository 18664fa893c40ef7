#include "framework/config_manager.h"

#include "engine/core/json_fields.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "framework/util.h"

namespace {
// The field-mapping reader: members matched to fields by name, the others keep their defaults.
void ReadRecord(const nlohmann::json& j, GameConfig&) {
    if (!j.is_object()) throw std::runtime_error("不是JSON对象");
}
// A switch present in the file must be true or false: anything else is damage, not "off".
void RequireFlags(const nlohmann::json& j, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (auto it = j.find(name); it != j.end() && !it->is_boolean())
            throw std::runtime_error(std::string(name) + "不是true或false");
}
void ReadRecord(const nlohmann::json& j, TestConfig& c) {
    if (!j.is_object()) throw std::runtime_error("不是JSON对象");
    RequireFlags(j, {"ShowTestButton", "AdOpen", "ShowFPS", "ShowConsole"});
    eng::ReadField(j, "ShowTestButton", c.ShowTestButton);
    eng::ReadField(j, "AdOpen", c.AdOpen);
    eng::ReadField(j, "ShowFPS", c.ShowFPS);
    eng::ReadField(j, "ShowConsole", c.ShowConsole);
}
}  // namespace

template <class T>
void ConfigManager::Load(const char* typeName) {
    try {
        const std::string path = std::string("Configs/") + typeName + ".json";
        auto text = Util::Instance().ReadFromStreamAssets(path);
        if (!text) throw std::runtime_error("无法读取文件 " + path);
        const auto json = eng::ReadJsonOrThrow(*text);
        T record;
        ReadRecord(json, record);
        m_Configs[typeid(T)] = record;
    } catch (const std::exception& e) {
        const std::string message = std::string("配置文件") + typeName + "加载失败:" + e.what();
        eng::Log::Error(message);
        if (m_LoadError.empty()) m_LoadError = message;
    }
}

void ConfigManager::OnSingletonInit() {
    // One record per field of Config, in declaration order.
    Load<GameConfig>("GameConfig");
    Load<TestConfig>("TestConfig");
}
