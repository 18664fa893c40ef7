// Translations: the current language's cell, the English fallback, the missing-key error.
#include "framework/localization_manager.h"

#include "game_fixture.h"

namespace {

using game_test::EngineTest;

// Runs LocalizationManager on a small table loaded from text, so the expected strings do not
// depend on the shipped translations. The rows are chosen for their edge cases: an empty German
// cell, a row with both cells empty, and one key given twice. Each test sets or passes a language,
// looks a key up and, where it matters, counts the errors logged.
class LocalizationManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseData(dir);
        loc = &LocalizationManager::Instance();  // no table file: an error, then an empty table
        ASSERT_TRUE(loc->LoadTable(R"([
          {"Key": "盐", "English": "Salt", "Chinese": "食盐", "German": ""},
          {"Key": "空", "English": "", "Chinese": ""},
          {"Key": "双", "English": "First", "Chinese": "第一"},
          {"Key": "双", "English": "Second", "Chinese": "第二"}])"));
        // Creating the manager without a table file has already logged an error, which would spoil
        // the tests that expect none.
        eng::Log::ClearRing();
    }
    game_test::TempDir dir;
    LocalizationManager* loc = nullptr;
};

TEST_F(LocalizationManagerTest, LooksUpTheLanguagesCell) {
    loc->curLanguage = SystemLanguage::Chinese;
    EXPECT_EQ(loc->GetValue("盐"), "食盐");
    EXPECT_EQ(loc->GetValue("盐", SystemLanguage::ChineseSimplified), "食盐");
    EXPECT_EQ(loc->GetValue("盐", SystemLanguage::English), "Salt");
    EXPECT_EQ(loc->GetValue("盐", SystemLanguage::German), "Salt") << "an empty cell falls back to English";
    // The row exists, so the empty English fallback is returned as it is: neither the key nor an
    // error appears.
    EXPECT_EQ(loc->GetValue("空"), "");
    EXPECT_EQ(loc->GetValue("双"), "第二") << "the last matching row wins";
    EXPECT_EQ(UtilExtension::AsLocalization("盐"), "食盐");
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), 0u);
}

TEST_F(LocalizationManagerTest, AMissingKeyIsLoggedAndShownAsItself) {
    EXPECT_EQ(loc->GetValue("Not enough money"), "Not enough money");
    EXPECT_TRUE(game_test::LoggedExactly("不存在Key为<color=red>Not enough money</color>的多语言字段",
                                         eng::LogLevel::Error));
    // Drops the miss logged above, so the count below belongs to the empty key alone.
    eng::Log::ClearRing();
    EXPECT_EQ(loc->GetValue(""), "");
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), 0u) << "an empty key is no miss";
}

TEST_F(LocalizationManagerTest, ChangingTheLanguageIsSaved) {
    loc->ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(loc->GetValue("盐"), "Salt");
    EXPECT_TRUE(platform().prefs().HasKey("Language"));
}

}  // namespace
