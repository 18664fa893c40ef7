// Test entry point: keeps the log quiet on stderr (tests read it from the ring instead). The game's tests
// compose the game first, as the app does.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#ifdef CRISPWORKS_COMPOSE_GAME
#include "app/composition_root.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifdef CRISPWORKS_COMPOSE_GAME
    ComposeGame();
#endif
    eng::Log::SetMinStderrLevel(eng::LogLevel::Error);
    if (!std::getenv("CRISPWORKS_TEST_LOG")) eng::Log::SetStderr(false);
    return RUN_ALL_TESTS();
}
