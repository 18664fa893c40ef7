// The number and clock texts every amount and countdown on screen goes through. Pure functions: they read
// only their argument. Util and UtilExtension forward to these.
//   Num2String(1234.567) == "1.23K"   Num2String(999.01) == "1000"   Second2TimesFull2(3725) == "01:02:05"
#pragma once

#include <string>

namespace UtilText {

// Below 1000: the ceiling as a whole number. From 1000: divided by 1000 up to three times with K, M or B,
// cut (not rounded) to two decimals, trailing zeros dropped.
std::string Num2String(double value);
// As Num2String, cut to five decimals from 1000.
std::string Num2String2(double value);

// h:m:s, each at least two digits (a negative part is "-05").
std::string Second2TimesFull2(int seconds);
// h:m:s, each padded on the left with "0" to two characters (a negative part is "-5").
std::string Second4Times(int seconds);
// m:s with the minutes within the hour, two digits each.
std::string Second2TimesFull(int seconds);
// Whole minutes + "Min"; zero minutes give just "Min".
std::string Second2Min(int seconds);
// "1h2m5s"; a part that is zero writes nothing.
std::string Second2Times(int seconds);
// The diamond price of a wait: every started minute costs one.
int Second2Diamond(int seconds);

}  // namespace UtilText
