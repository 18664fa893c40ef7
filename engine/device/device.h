// Device services: vibration, network reachability, opening an external address, quitting. Headless runs
// record what was asked so tests can read it.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace eng {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Device : public EngineModule {
  public:
    explicit Device(Engine& engine) : engine_(engine) {}

    void Vibrate(int milliseconds);
    const std::vector<int>& vibrations() const { return vibrations_; }

    NetworkReachability reachability() const { return reachability_; }
    void SetReachability(NetworkReachability r) { reachability_ = r; }

    // Only https addresses without spaces or control characters are opened, and never through a shell.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }
    // Off in tests and headless runs: addresses are only recorded.
    void SetLaunchExternal(bool on) { launchExternal_ = on; }

    void Quit() { engine_.RequestQuit(); }

    static bool IsSafeHttpsUrl(const std::string& url);

  private:
    Engine& engine_;
    std::vector<int> vibrations_;
    std::vector<std::string> opened_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool launchExternal_ = false;
};

}  // namespace eng
