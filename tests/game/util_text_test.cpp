// The number and clock texts: one table over every formatter, with the edges that matter on screen (the
// ceiling below 1000, cut-not-rounded decimals, suffix steps, negative and zero times).
#include "framework/util_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/util_extension.h"

namespace {

// Compares the text of each number and clock formatter with a fixed expected string. Every entry
// of the table holds a label, a small function that calls one formatter and the wanted text; the
// test runs them in order. A new edge case is a new entry, with no change to the loop.
struct TextCase {
    const char* name;
    // A function rather than a finished string, so a formatter runs inside the loop and integer
    // results can be turned into text first.
    std::function<std::string()> format;
    const char* expected;
};

// Below 1000 an amount is rounded up, so 12.01 becomes 13 and -1.5 becomes -1. The suffix is
// chosen before that rounding, which is why 999.01 reads "1000" and not "1K". From 1000 on, the
// decimals are cut: 1234.567 is 1.234567 thousands and shows as "1.23K", and 999999 stays
// "999.99K" instead of turning into a million. B is the last suffix, so 1e12 reads "1000B".
TEST(UtilTextTest, FormatsAmountsAndClocks) {
    using namespace UtilText;
    // 3725 seconds are 1 h, 2 min and 5 s: the full clock gives "01:02:05", while Second2TimesFull
    // leaves out the hour and gives "02:05". Second2Times skips parts that are zero, so 3600 is
    // "1h" and 0 is an empty text. Second2Min leaves out a zero count, so 59 seconds give just
    // "Min". The two long clocks differ for negative times: "-05" against "-5".
    const TextCase cases[] = {
        {"Num2String 0", [] { return Num2String(0); }, "0"},
        {"Num2String rounds up below 1000", [] { return Num2String(12.01); }, "13"},
        {"Num2String 999", [] { return Num2String(999); }, "999"},
        {"Num2String ceiling reaching 1000 keeps no suffix", [] { return Num2String(999.01); }, "1000"},
        {"Num2String negative rounds toward zero", [] { return Num2String(-1.5); }, "-1"},
        {"Num2String tiny negative is 0", [] { return Num2String(-0.4); }, "0"},
        {"Num2String 1000", [] { return Num2String(1000); }, "1K"},
        {"Num2String cuts, not rounds", [] { return Num2String(1234.567); }, "1.23K"},
        {"Num2String drops trailing zeros", [] { return Num2String(1500); }, "1.5K"},
        {"Num2String just below a million", [] { return Num2String(999999); }, "999.99K"},
        {"Num2String million", [] { return Num2String(1000000); }, "1M"},
        {"Num2String billions", [] { return Num2String(2500000000.0); }, "2.5B"},
        {"Num2String stops at B", [] { return Num2String(1e12); }, "1000B"},
        {"Num2String2 rounds up below 1000", [] { return Num2String2(1.5); }, "2"},
        {"Num2String2 keeps five decimals", [] { return Num2String2(1234.56789); }, "1.23456K"},
        {"Num2String2 drops trailing zeros", [] { return Num2String2(2000); }, "2K"},
        {"double2String forwards", [] { return UtilExtension::double2String(1500); }, "1.5K"},
        {"float2String widens", [] { return UtilExtension::float2String(1234.5f); }, "1.23K"},
        {"int2String", [] { return UtilExtension::int2String(1000000); }, "1M"},
        {"double2String2 forwards", [] { return UtilExtension::double2String2(1234.56789); }, "1.23456K"},
        {"Second2TimesFull2 zero", [] { return Second2TimesFull2(0); }, "00:00:00"},
        {"Second2TimesFull2", [] { return Second2TimesFull2(3725); }, "01:02:05"},
        {"Second2TimesFull2 hundred hours", [] { return Second2TimesFull2(360000); }, "100:00:00"},
        {"Second2TimesFull2 negative", [] { return Second2TimesFull2(-5); }, "00:00:-05"},
        {"Second4Times", [] { return Second4Times(3725); }, "01:02:05"},
        {"Second4Times negative", [] { return Second4Times(-5); }, "00:00:-5"},
        {"Second2TimesFull", [] { return Second2TimesFull(300); }, "05:00"},
        {"Second2TimesFull drops hours", [] { return Second2TimesFull(3725); }, "02:05"},
        {"Second2Min", [] { return Second2Min(125); }, "2Min"},
        {"Second2Min under a minute", [] { return Second2Min(59); }, "Min"},
        {"Second2Times", [] { return Second2Times(3725); }, "1h2m5s"},
        {"Second2Times whole hour", [] { return Second2Times(3600); }, "1h"},
        {"Second2Times seconds", [] { return Second2Times(59); }, "59s"},
        {"Second2Times zero", [] { return Second2Times(0); }, ""},
        // Every started minute costs one diamond.
        {"Second2Diamond 0", [] { return std::to_string(Second2Diamond(0)); }, "0"},
        {"Second2Diamond 1", [] { return std::to_string(Second2Diamond(1)); }, "1"},
        {"Second2Diamond 60", [] { return std::to_string(Second2Diamond(60)); }, "1"},
        {"Second2Diamond 61", [] { return std::to_string(Second2Diamond(61)); }, "2"},
        {"Second2Diamond an hour", [] { return std::to_string(Second2Diamond(3600)); }, "60"},
        {"Second2Diamond negative", [] { return std::to_string(Second2Diamond(-60)); }, "-1"},
    };
    // The label goes into the failure message, since all the entries share this one check.
    for (const TextCase& c : cases) EXPECT_EQ(c.format(), c.expected) << c.name;
}

}  // namespace
