/*
 * Reads and writes typed values by string key in the platform's preference store. Doubles and
 * dates are kept as text through FormatDouble and ParseDouble, while ints and bools use the
 * store's integers. The checked readers return the default for a missing key, replace an unusable
 * value by a bound or the default, and warn through WarnOnce; the replacement is not written back
 * here.
 */
#include "framework/game_data_manager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/json_reader.h"
#include "engine/engine.h"
#include "engine/platform.h"

// Looked up on each call, so an engine must be current whenever a value is read or written.
eng::PrefStore& GameDataManager::Store() {
    return eng::Engine::Current()->Module<eng::Platform>().prefs();
}

bool GameDataManager::GetBool(const std::string& key, bool defaultValue) const {
    if (!Store().HasKey(key)) return defaultValue;
    // Only a stored 1 is true; a stored 2 reads as false.
    return Store().GetInt64(key, defaultValue ? 1 : 0) == 1;
}
void GameDataManager::SetBool(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}
namespace {
// One warning per key and stored text in a game's run: a bad value read every frame must not flood the log.
void WarnOnce(const std::string& key, const std::string& text, const std::string& outcome) {
    // The stored text is part of the mark, so a different bad value under the same key warns
    // again. With no manager in existence nothing is remembered and the warning is logged each
    // time.
    if (GameDataManager* game = GameDataManager::Existing())
        if (!game->ReportBadValue(key + '\n' + text)) return;
    eng::Log::Warning("存档数值无效:" + key + "=" + text + "," + outcome);
}
}  // namespace

int GameDataManager::ReadInt(const std::string& key, int defaultValue, int min, int max) {
    if (!Store().HasKey(key)) return defaultValue;
    // Read as 64 bits so that a number too large for int is seen and clamped instead of wrapping:
    // 3000000000 with the full int range reads as 2147483647. A missing key returned the default
    // above without clamping it.
    const int64_t stored = Store().GetInt64(key, defaultValue);
    if (stored >= min && stored <= max) return int(stored);
    const int nearest = stored < min ? min : max;
    WarnOnce(key, std::to_string(stored), "按" + std::to_string(nearest) + "读取");
    return nearest;
}

double GameDataManager::ReadDouble(const std::string& key, double defaultValue, double min, double max) {
    if (!Store().HasKey(key)) return defaultValue;
    const std::string text = Store().GetString(key, FormatDouble(defaultValue));
    const std::optional<double> v = ParseDouble(text);
    // Unreadable text and NaN have no nearest bound, so they give the default. Past this point a
    // value outside the range is surely below min or above max: with 0 to 100, "250" and
    // "Infinity" both read as 100.
    if (!v || std::isnan(*v)) {
        WarnOnce(key, text, "按默认值" + FormatDouble(defaultValue) + "读取");
        return defaultValue;
    }
    if (*v >= min && *v <= max) return *v;
    const double nearest = *v < min ? min : max;
    WarnOnce(key, text, "按" + FormatDouble(nearest) + "读取");
    return nearest;
}

int GameDataManager::GetInt(const std::string& key, int defaultValue) const {
    return ReadInt(key, defaultValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
int GameDataManager::GetInt(const std::string& key, int defaultValue, int min, int max) const {
    return ReadInt(key, defaultValue, min, max);
}
void GameDataManager::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
float GameDataManager::GetFloat(const std::string& key, float defaultValue) const {
    return Store().GetFloat(key, defaultValue);
}
void GameDataManager::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}

double GameDataManager::GetDouble(const std::string& key, double defaultValue) const {
    // Infinities are no amount of anything; NaN falls back to the default.
    return ReadDouble(key, defaultValue, std::numeric_limits<double>::lowest(),
                      std::numeric_limits<double>::max());
}
double GameDataManager::GetDouble(const std::string& key, double defaultValue, double min, double max) const {
    return ReadDouble(key, defaultValue, min, max);
}
// Kept as a string because FormatDouble's text restores the exact double, which a float entry
// could not.
void GameDataManager::SetDouble(const std::string& key, double value) {
    Store().SetString(key, FormatDouble(value));
}

std::string GameDataManager::GetString(const std::string& key, const std::string& defaultValue) const {
    return Store().GetString(key, defaultValue);
}
void GameDataManager::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

// The date travels as a day count whose fraction is the time of day; GetOADate checks the default
// and the stored count before the conversion.
eng::DateTime GameDataManager::GetDateTime(const std::string& key, const eng::DateTime& defaultValue) const {
    return eng::DateTime::FromOADate(GetOADate(key, defaultValue.ToOADate()));
}

double GameDataManager::GetOADate(const std::string& key, double defaultValue) {
    // Written as a negated range test so that a NaN default fails it too and becomes 0.
    if (!(defaultValue >= kMinOADate && defaultValue <= kMaxOADate)) defaultValue = 0;
    if (!Store().HasKey(key)) return defaultValue;
    const std::string text = Store().GetString(key, FormatDouble(defaultValue));
    // A date far outside the calendar is no nearer to any true date: it reads as the default, not a clamp.
    const std::optional<double> days = ParseDouble(text);
    // NaN and the infinities fail these comparisons as well, so they also end in the warning and
    // the default.
    if (days && *days >= kMinOADate && *days <= kMaxOADate) return *days;
    WarnOnce(key, text, "按默认日期读取");
    return defaultValue;
}
void GameDataManager::SetDateTime(const std::string& key, const eng::DateTime& value) {
    SetDouble(key, value.ToOADate());
}

bool GameDataManager::HasKey(const std::string& key) const {
    return Store().HasKey(key);
}

void GameDataManager::DeleteKey(const std::string& key) {
    if (!Store().HasKey(key)) {
        eng::Log::Warning("不存在数据:" + key + ",删除失败");
        return;
    }
    Store().DeleteKey(key);
}

void GameDataManager::DeleteAll() {
    Store().DeleteAll();
}

// Shortest text that reads back to the very same double (std::to_chars, independent of the C locale), with
// the exponent written "E+16" as the saved data has always had it. Either fixed or exponent form is chosen,
// whichever is shorter, so 200 stays "200" and 1.5e16 becomes "1.5E+16".
std::string GameDataManager::FormatDouble(double value) {
    // These words are the ones ParseDouble matches, so the special values survive a round trip.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // 64 characters are ample: the shortest form of a double needs at most 24, as in
    // -1.7976931348623157e+308.
    std::string text(buf, ec == std::errc() ? end : buf);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::optional<double> GameDataManager::ParseDouble(std::string_view text) {
    if (text == "NaN") return std::nan("");
    if (text == "Infinity" || text == "∞") return HUGE_VAL;
    if (text == "-Infinity" || text == "-∞") return -HUGE_VAL;
    // from_chars accepts a leading minus but no plus, so "+5" is read as "5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12abc" stops after 12 and is refused. "1E999" overflows
    // and is refused too, so ReadDouble gives the default for it, not the upper bound.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The key serves only to name the entry in the warning; a discarded parse result becomes nullopt,
// so callers need just one test.
std::optional<nlohmann::json> GameDataManager::ParseJson(const std::string& key, const std::string& text) {
    auto parsed = eng::ReadJson(text);
    if (parsed.is_discarded()) {
        eng::Log::Warning("存档对象不是有效的JSON:" + key);
        return std::nullopt;
    }
    return parsed;
}
