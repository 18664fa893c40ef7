// The data tables' readers. Each subsystem registers its own tables at composition (its *_tables.cpp, called
// from ComposeGame): how to read a table's rows into DataManager's list for it, and how to check its records
// once every table is read. DataManager reads the files in its fixed order (TableNames) and hands each to the
// reader registered under its name; the framework registers its own tables the same way.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/data_manager.h"
#include "framework/enum_names.h"

class TableRegistry {
  public:
    struct Table {
        // Reads the parsed file into the manager; throws std::runtime_error on anything malformed.
        std::function<void(const nlohmann::json& doc, DataManager& data)> read;
        // Once every table is read, in table order: first every table's IDs, then every table's content.
        // Each throws std::runtime_error naming the file on a fault.
        std::function<void(const DataManager& data)> checkIds;
        std::function<void(const DataManager& data)> checkContent;
    };

    // A later registration under the same name replaces the earlier one.
    static void Register(const std::string& name, Table table);
    // nullptr when nothing is registered under `name`.
    static const Table* Find(const std::string& name);
};

namespace tables {

// Every number in a table is a count, a level, a price, a time or a factor: none is negative, and none is
// beyond what a 32-bit field holds. Throws naming `where` otherwise.
void CheckNumbers(const nlohmann::json& value, const std::string& where);

// Parses a whole array into records that `data` keeps as long as it lives, and points `list` at them; throws
// on anything malformed (not an array, a row that is not an object, has no ID or a number out of range).
template <class T>
void Parse(const nlohmann::json& doc, DataManager& data, const std::string& table, std::vector<T*>& list) {
    if (!doc.is_array()) throw std::runtime_error("不是记录数组");
    std::vector<std::shared_ptr<T>> fresh;
    for (const auto& row : doc) {
        const std::string where = "第" + std::to_string(fresh.size()) + "条记录";
        if (!row.is_object()) throw std::runtime_error(where + "不是对象");
        if (!row.contains("ID") || !row["ID"].is_string() ||
            row["ID"].template get_ref<const std::string&>().empty())
            throw std::runtime_error(where + "没有ID");
        CheckNumbers(row, where + "(" + row["ID"].template get<std::string>() + ")");
        fresh.push_back(std::make_shared<T>(row.template get<T>()));
    }
    list.clear();
    std::vector<std::shared_ptr<void>> kept;
    for (auto& r : fresh) {
        list.push_back(r.get());
        kept.push_back(std::move(r));
    }
    data.KeepRecords(table, std::move(kept));
}

// A table the game looks its records up in must hold each record once, and every record the game names.
template <class T, class Id>
void CheckIds(const std::vector<T*>& list, const std::string& table) {
    const std::string path = "JsonData/" + table + ".json";
    if (list.empty()) throw std::runtime_error(path + " (没有记录)");
    std::set<std::string_view> seen;
    for (const T* r : list)
        if (!seen.insert(r->ID).second) throw std::runtime_error(path + " (ID重复: " + r->ID + ")");
    for (const auto& e : EnumEntries<Id>())
        if (e.name != "None" && !seen.contains(e.name))
            throw std::runtime_error(path + " (缺少记录: " + std::string(e.name) + ")");
}

// The first record with that ID, or nullptr after the warning that names the ID and the record type.
template <class T>
T* Find(const std::vector<T*>& list, std::string_view id, const char* typeName) {
    for (T* r : list)
        if (r->ID == id) return r;
    eng::Log::Warning("找不到ID为<color=red>" + std::string(id) + "</color>的" + typeName + "数据");
    return nullptr;
}

}  // namespace tables

// DataManager's two lookups of one table, by ID member and by ID text; each subsystem defines those of its
// own tables with it.
#define DATA_MANAGER_TABLE_LOOKUPS(Record, IdEnum, listField)     \
    Record* DataManager::Get##Record(IdEnum id) const {           \
        return tables::Find(listField, EnumName(id), #Record);    \
    }                                                             \
    Record* DataManager::Get##Record(std::string_view id) const { \
        return tables::Find(listField, id, #Record);              \
    }
