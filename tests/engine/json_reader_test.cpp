// The fast reader must take exactly what the general parser takes and build the very same values (types
// included: an integer stays an integer, a negative one signed), on hand-made edge cases and on every JSON
// file the game ships.
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using eng::Json;

// Equal values of equal types all the way down (Json's own == treats 1 and 1.0 as equal).
::testing::AssertionResult SameTree(const Json& a, const Json& b, const std::string& at = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
        // The sizes are equal at this point, so ib cannot run past its end although only ia is
        // tested.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key())
                return ::testing::AssertionFailure() << at << ": " << ia.key() << " vs " << ib.key();
            // The path grows with each level, so a failure deep inside is reported as something
            // like $.a[1].b.
            if (auto r = SameTree(*ia, *ib, at + "." + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = SameTree(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Only values without children get here, and their types already match, so this comparison
    // cannot mix integers with floats.
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

// Returns void because ASSERT_EQ needs it. A failed assertion leaves only this helper, so the
// caller still goes on to its remaining cases.
void ExpectLikeTheGeneralParser(const std::string& text, const std::string& label) {
    // With exceptions switched off, bad text yields a discarded value, which can be compared with
    // the fast reader's result.
    const Json general = Json::parse(text, nullptr, false);
    const Json fast = eng::ReadJson(text);
    ASSERT_EQ(fast.is_discarded(), general.is_discarded()) << label;
    if (!general.is_discarded()) {
        EXPECT_TRUE(SameTree(fast, general)) << label;
    }
}

TEST(JsonReaderTest, AcceptsAndRefusesWhatTheGeneralParserDoesAndBuildsTheSameValues) {
    // No outcome is written beside a case, since the general parser decides it. The long integers
    // sit on both sides of the 64-bit limits: 18446744073709551615 is the largest unsigned value,
    // and -9223372036854775808 the smallest signed one. The text with a zero byte inside is given
    // its length, 7, because a plain literal would end at that byte.
    const std::string cases[] = {
        // values of every kind, numbers at their edges
        R"({"b": [true, false, null], "s": "x", "n": {"i": 1, "neg": -7, "z": -0, "f": 1.5, "e": 2E+3}})",
        "[0, -0, 0.0, 1e2, 1E-2, -1.25e-3, 18446744073709551615, 18446744073709551616, -9223372036854775808]",
        "[-9223372036854775809, 1e-400, 123456789012345678901234567890]",
        "1e400",
        "-1e400",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "0x10",
        "1.5e3.2",
        "-01",
        // strings: escapes, surrogate pairs, raw UTF-8, and what must be refused
        R"(["a\"b\\c\/d\b\f\n\r\t", "\u0041\u00e9\u4e2d\ud83d\udcb0", "\u0000"])",
        "[\"土豆 💰 café\"]",
        "[\"\\ud83d\"]",
        "[\"\\udcb0\"]",
        "[\"\\ud83d\\u0041\"]",
        "[\"\\x41\"]",
        "[\"\\u12G4\"]",
        "[\"tab\there\"]",
        "[\"unterminated]",
        "[\"\xC3\"]",
        "[\"\xC0\xAF\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xE2\x82\"]",
        "[\"\x80\"]",
        "[\"\xF0\x9F\x92\xB0\"]",
        // structure
        "{}",
        "[]",
        " \n\t{ } \r\n",
        "{\"a\":1,}",
        "[1,]",
        "[1 2]",
        "{\"a\" 1}",
        "{a: 1}",
        "{\"a\":1}}",
        "[[[]]]",
        "{\"k\": 1, \"k\": 2}",
        "",
        "   ",
        "nul",
        "true false",
        "[true",
        "\xEF\xBB\xBF{\"bom\": 1}",
        "\xEF\xBB{}",
        "{\"a\": [1, {\"b\": [null]}], \"c\": \"d\"}",
        std::string("[1,\0 2]", 7),
        "//x\n1",
    };
    for (const std::string& text : cases) ExpectLikeTheGeneralParser(text, text);
}

TEST(JsonReaderTest, RefusesNestingDeeperThanItsLimitInsteadOfRunningOutOfStack) {
    // Opens and closes the same number of arrays: a depth of 3 gives [[[]]]. The text is valid at
    // any depth, so only the limit can refuse it.
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    // The limit itself is still allowed; one level more is refused.
    EXPECT_FALSE(eng::ReadJson(nested(eng::kMaxJsonDepth)).is_discarded());
    EXPECT_TRUE(eng::ReadJson(nested(eng::kMaxJsonDepth + 1)).is_discarded());
    EXPECT_TRUE(eng::ReadJson(std::string(200000, '{')).is_discarded());
}

TEST(JsonReaderTest, EveryShippedJsonFileReadsAsTheGeneralParserReadsIt) {
    int files = 0;
    for (const char* folder : {"assets", "data"}) {
        // Built from the source directory, so the test does not depend on the folder it is started
        // in. A missing folder makes the iterator throw and the test fail.
        const std::filesystem::path root = std::filesystem::path(CRISPWORKS_SOURCE_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            // Binary mode hands both parsers the bytes as they are on disk, with no line-end
            // translation.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ExpectLikeTheGeneralParser(text.str(), entry.path().string());
            ++files;
        }
    }
    // Without this the test would pass even if the walk found no files at all.
    EXPECT_GT(files, 50);
}

}  // namespace
