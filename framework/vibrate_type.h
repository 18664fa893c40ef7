// Vibration lengths in milliseconds.
#pragma once

enum class VibrateType : int { Tap = 5, PEEK = 10, POP = 50, NORMAL = 100 };
