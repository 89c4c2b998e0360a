/*
 * Checks that appChangeLanguage calls LanguageChange on live objects but not on the class default
 * object: two named listeners append their name and the current language to a shared list, which
 * is then sorted and compared.
 */
#include "EngineTestTree.h"

#include "Platform/Engine/Localization.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> GTold;

class ULanguageListener : public UObject
{
    DECLARE_CLASS(ULanguageListener, UObject, CLASS_None, Engine)

public:
    void LanguageChange() override { GTold.push_back(GetName().ToUtf8() + " " + appGetLanguage().ToUtf8()); }
};
IMPLEMENT_CLASS(ULanguageListener)

using LanguageChangeTest = FEngineTreeTest;

TEST_F(LanguageChangeTest, EveryObjectButTheClassDefaultsHearsOfTheNewLanguage)
{
    GTold.clear();
    // Made first so that the default object exists when the language changes; a call on it would
    // add a third entry and fail the comparison.
    ULanguageListener::StaticClass()->GetDefaultObject();
    ASSERT_NE(ConstructObject<ULanguageListener>(nullptr, FName(TEXT("First"))), nullptr);
    ASSERT_NE(ConstructObject<ULanguageListener>(nullptr, FName(TEXT("Second"))), nullptr);
    appChangeLanguage(TEXT("JA"));
    EXPECT_EQ(appGetLanguage().ToUtf8(), "JA");
    // Objects are walked in slot order, which freed slots of earlier tests reorder.
    std::sort(GTold.begin(), GTold.end());
    EXPECT_EQ(GTold, (std::vector<std::string>{"First JA", "Second JA"}));
    UObject::StaticExit();
}
} // namespace
