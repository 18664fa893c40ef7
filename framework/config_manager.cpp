#include "framework/config_manager.h"

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "framework/util.h"

namespace {
// The field-mapping reader: members matched to fields by name, the others keep their defaults.
void ReadRecord(const nlohmann::json& j, GameConfig&) {
    if (!j.is_object()) throw std::runtime_error("不是JSON对象");
}
void ReadRecord(const nlohmann::json& j, TestConfig& c) {
    if (!j.is_object()) throw std::runtime_error("不是JSON对象");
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
        const auto json = nlohmann::json::parse(*text);
        T record;
        ReadRecord(json, record);
        m_Configs[typeid(T)] = record;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("配置文件") + typeName + "加载失败:" + e.what());
    }
}

void ConfigManager::OnSingletonInit() {
    // One record per field of Config, in declaration order.
    Load<GameConfig>("GameConfig");
    Load<TestConfig>("TestConfig");
}
