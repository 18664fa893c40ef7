/*
 * Turns "#rrggbb" or "#rrggbbaa" text into a Color with channels from 0 to 1.
 */
#include "engine/core/math.h"

#include <cstring>

namespace eng {

bool ParseHexColor(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    const size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = text[1 + i * 2 + k];
            byte <<= 4;
            if (c >= '0' && c <= '9')
                byte |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                byte |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                byte |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        v[i] = byte;
    }
    // Written only once all digits have passed, so bad text leaves `out` unchanged. "#ff8000"
    // gives about (1, 0.502, 0, 1).
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace eng
