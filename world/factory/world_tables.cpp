// The world's table and DataManager's lookups of it: the facility skills are the world's, so their typed
// accessors are defined here, next to the reader.
#include "world/factory/world_tables.h"

#include "framework/table_registry.h"
#include "world/factory/equip_skill_data.h"

void RegisterWorldTables() {
    TableRegistry::Register(
        "EquipSkill",
        {[](const nlohmann::json& doc, DataManager& data) {
             tables::Parse(doc, data, "EquipSkill", data._EquipSkillDatas);
         },
         [](const DataManager& data) {
             tables::CheckIds<EquipSkillData, EquipSkillID>(data._EquipSkillDatas, "EquipSkill");
         },
         // A skill's level indexes its lists: each level up to the maximum needs its value, and each level
         // below it the price of the next.
         [](const DataManager& data) {
             for (const EquipSkillData* s : data._EquipSkillDatas)
                 if (s->MaxLevel < 1 || s->Value.size() <= size_t(s->MaxLevel) ||
                     s->Price.size() < size_t(s->MaxLevel))
                     throw std::runtime_error("JsonData/EquipSkill.json (" + s->ID + "的等级上限" +
                                              std::to_string(s->MaxLevel) + "与价格或数值的个数不符)");
         }});
}

EquipSkillData* DataManager::GetEquipSkillData(EquipSkillID id) const {
    return tables::Find(_EquipSkillDatas, EnumName(id), "EquipSkillData");
}
EquipSkillData* DataManager::GetEquipSkillData(std::string_view id) const {
    return tables::Find(_EquipSkillDatas, id, "EquipSkillData");
}

double DataManager::EquipSkillValue(std::string_view id) const {
    const EquipSkillData* skill = GetEquipSkillData(id);
    return skill ? skill->curValue() : 0;
}
