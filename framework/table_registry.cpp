#include "framework/table_registry.h"

#include <cmath>
#include <map>

namespace {
std::map<std::string, TableRegistry::Table>& Tables() {
    static std::map<std::string, TableRegistry::Table> tables;
    return tables;
}

// The largest price shipped is about 2e9; a number outside this range can only be damage, and converting it
// to an integer field would be undefined.
constexpr double kMaxTableNumber = 2147483647.0;
}  // namespace

void TableRegistry::Register(const std::string& name, Table table) {
    Tables()[name] = std::move(table);
}

const TableRegistry::Table* TableRegistry::Find(const std::string& name) {
    auto it = Tables().find(name);
    return it == Tables().end() ? nullptr : &it->second;
}

void tables::CheckNumbers(const nlohmann::json& value, const std::string& where) {
    if (value.is_number()) {
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < 0 || v > kMaxTableNumber)
            throw std::runtime_error(where + "的数值" + value.dump() + "超出范围(0到2147483647)");
    } else if (value.is_array()) {
        for (const auto& item : value) CheckNumbers(item, where);
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            CheckNumbers(item, where.empty() ? key : where + "." + key);
    }
}
