/*
 * Builds an engine and runs one frame of 16 ms, asserting nothing further.
 */
#include <gtest/gtest.h>
#include "engine/engine.h"
TEST(Smoke, Builds) { eng::Engine e; e.Frame(0.016); }
