/*
 * Turns lines of text into calls on an engine that the driver owns, and answers each with text. A
 * line is split into words, and the first word is looked up among this driver's built-in commands,
 * then among those registered for the whole process. The handler's string, or the message of an
 * exception it throws, becomes the answer. Boot has to come before Execute, because handlers work
 * on the engine that Boot creates. The registered commands and state sections sit in static maps
 * shared by all drivers, while the built-ins and the quit flag belong to one driver.
 */
#include "app/driver/driver.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform.h"
#include "engine/store/pref_store.h"
#include "framework/game_boot.h"

namespace fs = std::filesystem;

namespace {

// Driver lines are untrusted: a number is plain decimal text of a finite value ("nan", "inf" and overflowing
// exponents are refused), within the command's range.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no leading space and accepts no plus sign. Comparing p with end refuses
    // trailing text: "5s" parses as 5 but stops at the s.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Both limits are inclusive. A value outside them has already been written to out, so callers must
// test the result before using it.
bool ParseInRange(const std::string& text, double min, double max, double& out) {
    return ParseDouble(text, out) && out >= min && out <= max;
}

// "2026-12-27", "2026-12-27T10:00" or "2026-12-27T10:00:00[.fff]", the year written with four digits
// (0001-9999: the calendar the clock and the saved dates can hold).
bool IsIsoTime(const std::string& t) {
    // The length is tested before any character is read, so a position past the end just answers
    // false.
    auto digits = [&](size_t at, size_t n) {
        if (at + n > t.size()) return false;
        for (size_t i = at; i < at + n; ++i)
            if (t[i] < '0' || t[i] > '9') return false;
        return true;
    };
    // Only the shape is checked from here on: 2026-13-45 passes and is left to DateTime::Parse.
    // The size test stands before t[4] and t[7] because the && and || chain reads from left to
    // right.
    if (!digits(0, 4) || t.compare(0, 4, "0000") == 0 || t.size() < 10 || t[4] != '-' || !digits(5, 2) ||
        t[7] != '-' || !digits(8, 2))
        return false;
    if (t.size() == 10) return true;
    // A time needs at least hours and minutes, so "2026-12-27T10" is refused. Its 13 characters
    // fail the size test before t[13] is read.
    if ((t[10] != 'T' && t[10] != ' ') || !digits(11, 2) || t.size() < 16 || t[13] != ':' || !digits(14, 2))
        return false;
    if (t.size() == 16) return true;
    if (t[16] != ':' || !digits(17, 2)) return false;
    if (t.size() == 19) return true;
    // One to six fraction digits: "10:00:00.5" makes 21 characters and passes, while a bare
    // trailing dot makes 20 and does not.
    return t[19] == '.' && t.size() > 20 && t.size() <= 26 && digits(20, t.size() - 20);
}

std::string ShortestText(double v) {
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double, so
    // 86400 prints as "86400". No double needs 64 characters, which is why ec is not looked at.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}

fs::path ExecutableDir() {
    std::error_code ec;
    // The link names the running program, whatever directory it was started from. If it can't be
    // read, the current directory stands in.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path FindFolder(const char* name) {
    // An installed or copied game keeps its folders beside (or one above) the executable; a build tree uses
    // the source tree's.
    for (const fs::path& base : {ExecutableDir(), ExecutableDir().parent_path()}) {
        // The error_code form makes a folder that can't be examined count as absent instead of
        // throwing. For /opt/game/bin/app, "data" is tried in /opt/game/bin and then in /opt/game.
        std::error_code ec;
        if (fs::is_directory(base / name, ec)) return base / name;
    }
    // The last resort is returned without checking that it exists.
    return fs::path(CRISPWORKS_SOURCE_DIR) / name;
}

// "active" takes the parents into account and "activeSelf" is the object's own switch, so an
// object under a hidden parent can show false and true.
nlohmann::json ObjectInfo(const eng::GameObject& go) {
    const eng::Vec3 p = go.position();
    return {{"name", go.name()},
            {"path", go.Path()},
            {"active", go.activeInHierarchy()},
            {"activeSelf", go.activeSelf()},
            {"position", {p.x, p.y, p.z}}};
}

}  // namespace

Driver::Driver(Options options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
    if (options_.assetsDir.empty()) options_.assetsDir = DefaultAssetsDir();
    RegisterBuiltins();
}

Driver::~Driver() = default;

fs::path Driver::DefaultDataDir() {
    return FindFolder("data");
}
fs::path Driver::DefaultAssetsDir() {
    return FindFolder("assets");
}

// The map is built on first use, so static initialisers in other files can register commands
// whatever order those files are initialised in. StateSections() relies on the same.
std::map<std::string, Driver::Entry>& Driver::Commands() {
    static std::map<std::string, Entry> commands;
    return commands;
}

std::map<std::string, Driver::StateSection>& Driver::StateSections() {
    static std::map<std::string, StateSection> sections;
    return sections;
}

// Registering a name again replaces the earlier entry. A name that is also a built-in is stored
// and listed by help, but Execute finds the built-in first.
void Driver::RegisterCommand(const std::string& name, const std::string& usage, Command command) {
    Commands()[name] = {usage, std::move(command)};
}

void Driver::RegisterStateSection(const std::string& name, StateSection section) {
    StateSections()[name] = std::move(section);
}

bool Driver::Boot(std::string* error) {
    engine_ = std::make_unique<eng::Engine>();
    // Set before the game boots, so start-up code that reads this clock already sees the chosen
    // time.
    if (options_.clock) engine_->clock().Set(*options_.clock);
    if (options_.bootGame) {
        GameBootOptions boot;
        boot.storePath = options_.savePath;
        boot.dataRoot = options_.dataDir;
        boot.assetsRoot = options_.assetsDir;
        const GameBootResult result = BootGame(*engine_, boot);
        if (!result.ok && error) *error = result.error;
        return result.ok;
    }
    // Without the game, the paths that BootGame would receive go straight to the platform module.
    // This branch leaves error untouched.
    auto& platform = engine_->Module<eng::Platform>();
    platform.SetDataFolder(eng::FileRoot(options_.dataDir));
    platform.SetAssetsFolder(eng::FileRoot(options_.assetsDir));
    platform.OpenPrefs(options_.savePath);
    return true;
}

// Quotes only switch the splitting off and on, so they may open in the middle of a word and have
// no escape. For example, find "Main Camera" gives two words. An unclosed quote runs to the end of
// the line.
std::vector<std::string> Driver::Split(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing follows, so "" yields an empty argument
            // instead of vanishing.
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

std::string Driver::Execute(const std::string& line) {
    const Args words = Split(line);
    // A first word that is empty, from "", is fine here: index 0 of an empty string reads its
    // terminating null.
    if (words.empty() || words[0][0] == '#') return "";
    if (!engine_) return "error: not booted";
    const std::string& name = words[0];
    const Args args(words.begin() + 1, words.end());
    const Entry* entry = nullptr;
    if (auto it = builtins_.find(name); it != builtins_.end())
        entry = &it->second;
    else if (auto ext = Commands().find(name); ext != Commands().end())
        entry = &ext->second;
    if (!entry) return "error: unknown command '" + name + "' (try: help)";
    // A handler may throw any std::exception and the script still gets an "error:" answer; other
    // thrown types pass through to the caller.
    try {
        return entry->run(*this, args);
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

void Driver::RegisterBuiltins() {
    auto add = [this](const char* name, const char* usage, Command c) {
        builtins_[name] = {usage, std::move(c)};
    };

    add("help", "help", [](Driver& d, const Args&) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [n, e] : d.builtins_) list.push_back(e.usage);
        for (const auto& [n, e] : Commands()) list.push_back(e.usage);
        return list.dump();
    });
    add("advance", "advance SECONDS", [](Driver& d, const Args& a) -> std::string {
        double s = 0;
        if (a.size() != 1 || !ParseInRange(a[0], 0, kMaxAdvanceSeconds, s))
            return "error: advance needs seconds (0.." + ShortestText(kMaxAdvanceSeconds) + ")";
        d.engine().Advance(s, kFrameDelta);
        return "ok " + ShortestText(d.engine().time().unscaledTime());
    });
    add("frames", "frames N", [](Driver& d, const Args& a) -> std::string {
        double n = 0;
        // The number is parsed as a double, so "1e3" is accepted as 1000, while 2.5 fails the
        // comparison with its floor.
        if (a.size() != 1 || !ParseInRange(a[0], 0, kMaxFrames, n) || n != std::floor(n))
            return "error: frames needs a whole count (0.." + std::to_string(long(kMaxFrames)) + ")";
        // A quit request ends the loop early. The answer is the engine's total frame count, not
        // the number of frames just run.
        for (long i = 0; i < long(n) && !d.quitRequested(); ++i) d.engine().Frame(kFrameDelta);
        return "ok " + std::to_string(d.engine().time().frameCount());
    });
    add("clock", "clock set ISO-TIME | clock advance SECONDS | clock",
        [](Driver& d, const Args& a) -> std::string {
            auto& clock = d.engine().clock();
            if (a.empty()) return clock.Now().ToIsoString();
            if (a[0] == "set" && a.size() == 2) {
                auto t = IsIsoTime(a[1]) ? eng::DateTime::Parse(a[1]) : std::nullopt;
                if (!t) return "error: bad time '" + a[1] + "' (use 2026-12-27T10:00:00, years 0001-9999)";
                clock.Set(*t);
                return "ok " + clock.Now().ToIsoString();
            }
            double s = 0;
            if (a[0] == "advance" && a.size() == 2) {
                if (!ParseInRange(a[1], -kMaxClockStep, kMaxClockStep, s))
                    return "error: clock advance needs seconds (at most " + ShortestText(kMaxClockStep) +
                           " either way)";
                // The step is tried on a copy first, so a refused one leaves the clock unmoved.
                // Adding 86400 seconds to 9999-12-31 gives year 10000 and is refused; the two
                // comparisons catch a sum that wrapped round to the wrong side.
                const eng::DateTime to = clock.Now().AddSeconds(s);
                if (to.year() < 1 || to.year() > 9999 || (s < 0 && to > clock.Now()) ||
                    (s > 0 && to < clock.Now()))
                    return "error: clock advance leaves the years 0001-9999";
                // A clock that is not yet simulated is first pinned to its present time, and the
                // step is then made from there.
                if (!clock.simulated()) clock.Set(clock.Now());
                clock.Advance(s);
                return "ok " + clock.Now().ToIsoString();
            }
            return "error: clock set ISO-TIME | clock advance SECONDS";
        });
    add("focus", "focus on|off", [](Driver& d, const Args& a) -> std::string {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return "error: focus on|off";
        d.engine().SetFocus(a[0] == "on");
        return "ok";
    });
    add("timescale", "timescale X", [](Driver& d, const Args& a) -> std::string {
        double s = 0;
        if (a.size() != 1 || !ParseInRange(a[0], 0, 100, s)) return "error: timescale 0..100";
        d.engine().time().SetTimeScale(float(s));
        return "ok";
    });
    add("state", "state", [](Driver& d, const Args&) {
        nlohmann::json state = {{"time", d.engine().time().time()},
                                {"unscaledTime", d.engine().time().unscaledTime()},
                                {"frame", d.engine().time().frameCount()},
                                {"clock", d.engine().clock().Now().ToIsoString()}};
        // Sections are written after the four engine members, so one with the same name would
        // replace it. If a section throws, the whole answer becomes an error.
        for (const auto& [name, section] : StateSections()) state[name] = section(d);
        return state.dump();
    });
    add("store", "store KEY", [](Driver& d, const Args& a) -> std::string {
        if (a.size() != 1) return "error: store KEY";
        const auto& prefs = d.engine().Module<eng::Platform>().prefs();
        // The stored type decides which getter is called. A missing key answers "none", which
        // looks the same as a stored text "none".
        const auto type = prefs.TypeOf(a[0]);
        if (!type) return "none";
        switch (*type) {
            case eng::PrefStore::Type::Int:
                return std::to_string(prefs.GetInt64(a[0]));
            case eng::PrefStore::Type::Float:
                return ShortestText(prefs.GetFloat(a[0]));
            case eng::PrefStore::Type::Text:
                return prefs.GetString(a[0]);
        }
        return "none";
    });
    add("find", "find PATH", [](Driver& d, const Args& a) -> std::string {
        if (a.size() != 1) return "error: find PATH";
        const eng::GameObject* go = d.engine().Find(a[0], true);
        // Absence is an ordinary answer here, not an error, so a script can test for it.
        if (!go) return nlohmann::json{{"exists", false}}.dump();
        nlohmann::json info = ObjectInfo(*go);
        info["exists"] = true;
        return info.dump();
    });
    add("log", "log [N]", [](Driver&, const Args& a) {
        size_t n = 50;
        double count = 0;
        if (a.size() > 1 ||
            (a.size() == 1 && (!ParseInRange(a[0], 0, 1e6, count) || count != std::floor(count))))
            return std::string("error: log [N]");
        if (a.size() == 1) n = size_t(count);
        const auto& ring = eng::Log::Ring();
        nlohmann::json lines = nlohmann::json::array();
        // Starts n entries before the end: with 200 entries and n of 50, at 150. The comparison
        // keeps the unsigned subtraction from wrapping when the ring holds fewer than n.
        for (size_t i = ring.size() > n ? ring.size() - n : 0; i < ring.size(); ++i)
            lines.push_back({{"level", eng::LogLevelName(ring[i].level)}, {"message", ring[i].message}});
        return lines.dump();
    });
    add("quit", "quit", [](Driver& d, const Args&) {
        // Only raises a flag; whoever feeds the lines has to check quitRequested() and stop.
        d.quit_ = true;
        return std::string("ok");
    });
}
