// Test entry point: keeps the log quiet on stderr (tests read it from the ring instead).
#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    eng::Log::SetMinStderrLevel(eng::LogLevel::Error);
    if (!std::getenv("CRISPWORKS_TEST_LOG")) eng::Log::SetStderr(false);
    return RUN_ALL_TESTS();
}
