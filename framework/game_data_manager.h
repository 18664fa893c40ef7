// Typed access to the saved key-value store (eng::Platform's PrefStore of the running engine). Every write
// goes straight to the store; nothing is cached here. The text formats bind every class that uses the store:
//   flag     integer 1 / 0; reads true only for exactly 1
//   double   decimal text, shortest text that reads back to the same double, '.' always, exponent as "E+16"
//            for large values ("200", "0.5", "1.5E+16"); see FormatDouble
//   time     a double holding the OLE-automation day number
//   object   JSON text of the record's public fields by name; missing members keep their defaults
// Saved values are untrusted: a number that does not parse or is not finite reads as the default, one out of
// its range as the nearest valid value, and each such value is reported once (key and stored text).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "engine/time/date_time.h"
#include "framework/singleton.h"

class GameDataManager : public Singleton<GameDataManager> {
  public:
    // The store of the running engine.
    static eng::PrefStore& Store();

    bool GetBool(const std::string& key, bool defaultValue = false) const;
    void SetBool(const std::string& key, bool value);
    // A stored integer beyond 32 bits reads as the nearest 32-bit value.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    int GetInt(const std::string& key, int defaultValue, int min, int max) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    double GetDouble(const std::string& key, double defaultValue = 0) const;
    double GetDouble(const std::string& key, double defaultValue, double min, double max) const;
    void SetDouble(const std::string& key, double value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    // Points in time, stored as OLE-automation day numbers through Get/SetDouble. A day number outside the
    // years 100..9999 reads as the default.
    eng::DateTime GetDateTime(const std::string& key, const eng::DateTime& defaultValue) const;
    static double GetOADate(const std::string& key, double defaultValue);
    void SetDateTime(const std::string& key, const eng::DateTime& value);

    template <class T>
    T GetObject(const std::string& key, const T& defaultValue = T{}) const {
        const std::string text = Store().GetString(key, "");
        if (text.empty()) return defaultValue;
        auto parsed = ParseJson(key, text);
        if (!parsed) return defaultValue;
        try {
            return parsed->template get<T>();
        } catch (const nlohmann::json::exception& e) {
            eng::Log::Warning("存档对象无法读取:" + key + " (" + e.what() + ")");
            return defaultValue;
        }
    }
    template <class T>
    void SetObject(const std::string& key, const T& value) {
        Store().SetString(key, nlohmann::json(value).dump());
    }

    bool HasKey(const std::string& key) const;
    // A missing key logs "不存在数据:" + key + ",删除失败" and changes nothing.
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // The double text format, also used by records that talk to the store directly.
    static std::string FormatDouble(double value);
    static std::optional<double> ParseDouble(std::string_view text);
    // The range-checked reads behind the members above, for records that talk to the store directly.
    static int ReadInt(const std::string& key, int defaultValue, int min, int max);
    static double ReadDouble(const std::string& key, double defaultValue, double min, double max);
    // Day numbers of 0100-01-01 and 9999-12-31 23:59:59.999.
    static constexpr double kMinOADate = -657434.0;
    static constexpr double kMaxOADate = 2958465.99999999;

    // True the first time a damaged value is seen (so it is reported once).
    bool ReportBadValue(const std::string& keyAndText) { return badValues_.insert(keyAndText).second; }

  private:
    std::set<std::string> badValues_;
    static std::optional<nlohmann::json> ParseJson(const std::string& key, const std::string& text);
};
