// The automation driver: boots the game on a chosen store and wall-clock time, then answers one command per
// line (advance, frames, clock, focus, state, store, find, log, quit, ...). The headless app, tests, the bot
// and the benchmarks all play the game through it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/time/date_time.h"

class Driver {
  public:
    struct Options {
        std::string savePath = ":memory:";
        std::optional<eng::DateTime> clock;  // simulated wall clock; the system clock when empty
        std::filesystem::path dataDir;       // empty: found next to the executable or in the source tree
        std::filesystem::path assetsDir;
        bool bootGame = true;  // false: engine and platform only (engine-level tests)
    };

    using Args = std::vector<std::string>;
    // A command answers one line; an answer starting with "error:" reports a failure.
    using Command = std::function<std::string(Driver&, const Args&)>;
    // Adds a member to the `state` answer.
    using StateSection = std::function<nlohmann::json(Driver&)>;

    explicit Driver(Options options);
    ~Driver();

    // Creates the engine, opens the store and boots the game. False with a message when the game cannot
    // start.
    bool Boot(std::string* error);
    eng::Engine& engine() { return *engine_; }
    const Options& options() const { return options_; }

    // Runs one command line; empty lines and lines starting with '#' answer "".
    std::string Execute(const std::string& line);
    bool quitRequested() const { return quit_ || (engine_ && engine_->quitRequested()); }

    // Frames of 1/60 s of unscaled time.
    static constexpr double kFrameDelta = 1.0 / 60.0;
    // The most one line may ask for: a day of play (about two minutes of work headless), a million frames,
    // and a clock step of a century. A script that needs more sends more lines.
    static constexpr double kMaxAdvanceSeconds = 86400;
    static constexpr double kMaxFrames = 1e6;
    static constexpr double kMaxClockStep = 100 * 365.25 * 86400;

    // Extension points for the game's modules (panels, world taps, screenshots).
    static void RegisterCommand(const std::string& name, const std::string& usage, Command command);
    static void RegisterStateSection(const std::string& name, StateSection section);

    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path DefaultAssetsDir();
    static std::vector<std::string> Split(const std::string& line);

  private:
    struct Entry {
        std::string usage;
        Command run;
    };
    static std::map<std::string, Entry>& Commands();
    static std::map<std::string, StateSection>& StateSections();
    void RegisterBuiltins();

    Options options_;
    std::unique_ptr<eng::Engine> engine_;
    std::map<std::string, Entry> builtins_;
    bool quit_ = false;
};
