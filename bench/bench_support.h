// What several benchmarks share: where the source tree is (its data and assets) and the two clocks the speed
// counters divide by.
#pragma once

#include <ctime>
#include <filesystem>

namespace bench {

inline std::filesystem::path SourceDir() {
#ifdef CRISPWORKS_SOURCE_DIR
    std::filesystem::path dir = CRISPWORKS_SOURCE_DIR;
    if (!dir.empty()) return dir;
#endif
    return std::filesystem::path(__FILE__).parent_path().parent_path();
}

inline double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace bench
