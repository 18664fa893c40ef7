// A scene file's roots are found without parsing the whole document; what is not a scene, or is broken
// outside the roots, is refused as a whole, while a broken root shows only when that root is parsed.
#include "engine/scene/scene_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneTextTest, FindsEachRootAsTheWholeDocumentWouldParseIt) {
    const std::string text = R"({"name": "S", "objects": [
        {"name": "A", "note": "a ] } \" [ {", "children": [{"name": "A1"}]},
        {"name": "B", "position": [1, -2.5e1, 3]}, 7, "x", null
    ], "tail": {"k": [1, 2]}})";
    eng::SceneText scene;
    ASSERT_TRUE(scene.Read(text));
    const eng::Json whole = eng::Json::parse(text);
    ASSERT_EQ(scene.rootCount(), whole["objects"].size());
    for (size_t i = 0; i < scene.rootCount(); ++i) EXPECT_EQ(scene.ParseRoot(i), whole["objects"][i]) << i;
    EXPECT_TRUE(scene.ParseRoot(99).is_discarded());
    scene.Release();
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST(SceneTextTest, RefusesWhatIsNotASceneOrIsBrokenOutsideTheRoots) {
    const char* cases[] = {
        "",
        "[]",
        "{}",
        R"({"objects": 5})",
        R"({"objects": {}})",
        R"({"objects": [{"name": "A"}])",         // unclosed document
        R"({"objects": [{"name": "A"})",          // unclosed array
        R"({"objects": [{"name": "A"}]} extra)",  // trailing text
        R"({"name": bad, "objects": []})",        // broken outside the roots
        R"({"objects": [], "objects": 3})",       // the last of a repeated key counts
        R"({"objects": ["unterminated]})",
    };
    for (const char* text : cases) {
        eng::SceneText scene;
        EXPECT_FALSE(scene.Read(text)) << text;
        EXPECT_EQ(scene.rootCount(), 0u) << text;
    }
}

TEST(SceneTextTest, ABrokenRootIsDiscardedWhenParsedAndTheOthersStillRead) {
    eng::SceneText scene;
    ASSERT_TRUE(scene.Read(R"({"objects": [{"name": "A"}, {"name": tru}, {"name": "C"}, []]})"));
    ASSERT_EQ(scene.rootCount(), 4u);
    EXPECT_EQ(scene.ParseRoot(0)["name"], "A");
    EXPECT_TRUE(scene.ParseRoot(1).is_discarded());
    EXPECT_EQ(scene.ParseRoot(2)["name"], "C");
    EXPECT_TRUE(scene.ParseRoot(3).is_array());
    eng::SceneText empty;
    ASSERT_TRUE(empty.Read(R"( { "objects" : [ ] } )"));
    EXPECT_EQ(empty.rootCount(), 0u);
}

TEST(SceneTextTest, ALargeRootSplitsIntoItsChildrenAndAShellWithoutThem) {
    const std::string text = R"({"objects": [
        {"name": "Map", "children": [{"name": "A", "children": [{"name": "A1"}]}, {"name": "B"}], "layer": 3},
        {"name": "Leaf"},
        {"name": "Twice", "children": [{"name": "X"}], "children": [{"name": "Y"}]},
        {"name": "Odd", "children": {"name": "Z"}},
        {"name": "Empty", "children": []}
    ]})";
    eng::SceneText scene;
    ASSERT_TRUE(scene.Read(text));
    const eng::Json whole = eng::Json::parse(text)["objects"];
    ASSERT_EQ(scene.childCount(0), 2u);
    EXPECT_EQ(scene.ParseChild(0, 0), whole[0]["children"][0]);
    EXPECT_EQ(scene.ParseChild(0, 1), whole[0]["children"][1]);
    EXPECT_TRUE(scene.ParseChild(0, 2).is_discarded());
    eng::Json shell = whole[0];
    shell["children"] = eng::Json::array();
    EXPECT_EQ(scene.ParseRootShell(0), shell);
    // No children, a repeated key, children that are not an array, an empty array: the root is parsed whole.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(scene.childCount(i), 0u) << i;
        EXPECT_EQ(scene.ParseRootShell(i), whole[i]) << i;
    }
}

}  // namespace
