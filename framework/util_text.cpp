#include "framework/util_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

std::string WholeNumber(double value) {
    if (value == 0) value = 0;  // ceil(-0.5) is -0, which prints as "0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// The custom pattern "0.##..." with `decimals` places: integer part always, no trailing zeros.
std::string Decimals(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

std::string Abbreviated(double value, double cut, int shownDecimals) {
    if (value < 1000) return WholeNumber(std::ceil(value));
    const char* suffix = "K";
    double q = value / 1000;
    if (q >= 1000) {
        q /= 1000;
        suffix = "M";
        if (q >= 1000) {
            q /= 1000;
            suffix = "B";
        }
    }
    q = std::floor(q * cut) / cut;
    return Decimals(q, shownDecimals) + suffix;
}

// At least two digits, the sign before them.
std::string TwoDigits(int value) {
    char buffer[16];
    if (value < 0)
        std::snprintf(buffer, sizeof buffer, "-%02lld", -static_cast<long long>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// Plain decimal padded on the left with "0" to two characters.
std::string PadTwo(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

// The custom pattern "##": nothing for 0.
std::string Hashes(int value) {
    return value == 0 ? std::string() : std::to_string(value);
}

}  // namespace

namespace UtilText {

std::string Num2String(double value) {
    return Abbreviated(value, 100, 2);
}

// "0.########" shows up to eight places; after the cut to five at most five remain.
std::string Num2String2(double value) {
    return Abbreviated(value, 100000, 8);
}

std::string Second2TimesFull2(int s) {
    return TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

std::string Second4Times(int s) {
    return PadTwo(s / 3600) + ":" + PadTwo(s / 60 % 60) + ":" + PadTwo(s % 60);
}

std::string Second2TimesFull(int s) {
    return TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

std::string Second2Min(int s) {
    return Hashes(s / 60) + "Min";
}

std::string Second2Times(int s) {
    const int h = s / 3600, m = s / 60 % 60, r = s % 60;
    std::string text = Hashes(h);
    if (s >= 3600) text += "h";
    text += Hashes(m);
    if (m > 0) text += "m";
    text += Hashes(r);
    if (r > 0) text += "s";
    return text;
}

int Second2Diamond(int s) {
    const float minutes = std::ceil(static_cast<float>(s) / 60.0f);
    if (!std::isfinite(minutes)) return INT32_MIN;
    return static_cast<int>(minutes);
}

}  // namespace UtilText
