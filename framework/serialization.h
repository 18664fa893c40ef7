// Wrappers that let a list (or a dictionary) be stored as one JSON object text in the saved store:
//   Serialization<T>        {"Data": [ ... ]}
//   Serialization<K, V>     {"keys": [...], "values": [...]}; Data is rebuilt from the first n pairs.
// T needs nlohmann to_json/from_json (records define them with their public fields by name).
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

template <class... Ts>
class Serialization;

template <class T>
class Serialization<T> {
  public:
    Serialization() = default;
    explicit Serialization(std::vector<T> data) : Data(std::move(data)) {}
    const std::vector<T>& ToList() const { return Data; }

    std::vector<T> Data;
};

template <class T>
void to_json(nlohmann::json& j, const Serialization<T>& s) {
    j = nlohmann::json{{"Data", s.Data}};
}
template <class T>
void from_json(const nlohmann::json& j, Serialization<T>& s) {
    s.Data.clear();
    if (auto it = j.find("Data"); it != j.end() && it->is_array())
        s.Data = it->template get<std::vector<T>>();
}

template <class K, class V>
class Serialization<K, V> {
  public:
    Serialization() = default;
    explicit Serialization(std::map<K, V> data) : Data(std::move(data)) {}
    const std::map<K, V>& ToDictionary() const { return Data; }

    std::vector<K> keys;
    std::vector<V> values;
    std::map<K, V> Data;
};

template <class K, class V>
void to_json(nlohmann::json& j, const Serialization<K, V>& s) {
    std::vector<K> keys;
    std::vector<V> values;
    for (const auto& [k, v] : s.Data) {
        keys.push_back(k);
        values.push_back(v);
    }
    j = nlohmann::json{{"keys", keys}, {"values", values}};
}
template <class K, class V>
void from_json(const nlohmann::json& j, Serialization<K, V>& s) {
    s.keys = j.value("keys", std::vector<K>{});
    s.values = j.value("values", std::vector<V>{});
    s.Data.clear();
    const size_t n = std::min(s.keys.size(), s.values.size());
    for (size_t i = 0; i < n; ++i) s.Data[s.keys[i]] = s.values[i];
}
