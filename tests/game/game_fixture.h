// Shared set-up of the game tests: a fresh engine per test (so fresh managers), a temporary data folder that
// a test fills with just the files it needs, and the real data and assets folders of the source tree.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"

#ifndef CRISPWORKS_SOURCE_DIR
#define CRISPWORKS_SOURCE_DIR ""
#endif

namespace game_test {

inline std::filesystem::path SourceDir() {
    std::filesystem::path dir = CRISPWORKS_SOURCE_DIR;
    if (dir.empty()) dir = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return dir;
}
inline std::filesystem::path RealDataDir() {
    return SourceDir() / "data";
}
inline std::filesystem::path RealAssetsDir() {
    return SourceDir() / "assets";
}

// A directory under the system temp folder, removed with the object.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("crispworks-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& relative, const std::string& text) const {
        const auto full = path_ / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

// Copies the real data folder, so a test may break one file of it.
inline void CopyRealData(const TempDir& to) {
    std::filesystem::copy(RealDataDir(), to.path(), std::filesystem::copy_options::recursive);
}

class EngineTest : public testing::Test {
  protected:
    void SetUp() override { eng::Log::ClearRing(); }
    eng::Platform& platform() { return engine->Module<eng::Platform>(); }
    // Points the data folder at `dir`.
    void UseData(const TempDir& dir) { platform().SetDataFolder(eng::FileRoot(dir.path())); }

    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

// A log line that is exactly `text`.
inline bool LoggedExactly(std::string_view text, eng::LogLevel level) {
    for (const auto& e : eng::Log::Ring())
        if (e.level == level && e.message == text) return true;
    return false;
}

}  // namespace game_test
