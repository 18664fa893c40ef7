// Child process of the durability test: writes numbered values as fast as it can and reports each one after
// Set returned. Every 60 writes count as a second of frames, so the store syncs as it would in the game and a
// kill lands in a sync now and then as well as in a commit.
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/store/pref_store.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    eng::Log::SetStderr(false);
    eng::PrefStore store;
    if (!store.Open(argv[1])) return 3;
    for (int i = 0;; ++i) {
        store.SetInt(std::string("k").append(std::to_string(i)), i);
        store.SetString(std::string("s").append(std::to_string(i)),
                        std::string("值").append(std::to_string(i)));
        store.SetInt("counter", i);
        store.Tick(i / 60.0);
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
