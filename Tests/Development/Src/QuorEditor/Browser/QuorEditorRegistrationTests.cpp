// The game editor's class lists and its commandlets' flag word.
#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"
#include "Platform/Editor/Commandlet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Goes through FString so that gtest compares and prints plain std::string values.
std::string Utf8(const TCHAR* Text)
{
    return FString(Text).ToUtf8();
}

// The rows of a list, as "Class" for a built class, "Class?" for one not here
// yet; settings other than "Engine" follow as "@Config".
std::vector<std::string> RowNames(const FClassList& List)
{
    std::vector<std::string> Names;
    for (const FClassListRow& Row : List.Rows)
    {
        // A null StaticClassFn marks the row with "?". The expected lists below hold no "?", so a
        // class that loses its function shows up as a mismatch such as "UQuorBinaryFactory?".
        std::string Name = Utf8(Row.ClassName) + (Row.StaticClassFn ? "" : "?");
        // In the expected lists one row takes this path: UVFXVorlOptions with the settings name
        // EditorUserSettings reads "UVFXVorlOptions@EditorUserSettings".
        if (Utf8(Row.ConfigName) != "Engine")
            Name += "@" + Utf8(Row.ConfigName);
        Names.push_back(Name);
    }
    return Names;
}
} // namespace

TEST(QuorEditorClassListsTest, ListsHoldTheirClassesInRegistrationOrder)
{
    const std::span<const FClassList> Lists = QuorEditor_GetClassLists();
    // Asserted rather than expected, because the lines below index both lists and a shorter span
    // would be read past its end.
    ASSERT_EQ(Lists.size(), 2u);
    EXPECT_EQ(Utf8(Lists[0].Package), "QuorEditor");
    // Vectors compare element by element, so order counts as much as content: adding, dropping or
    // moving a row in the list needs the same change here.
    EXPECT_EQ(RowNames(Lists[0]), (std::vector<std::string>{
                                      "UPellMenuDataFactory",
                                      "UQuorBattleAImapFactory",
                                      "UQuorBattleScriptFactory",
                                      "UQuorBinaryFactory",
                                      "UQuorMessageFactory",
                                      "UQuorPlanDataFactory",
                                      "UQuorSetAlwaysLocaliseCommandlet",
                                      "UQuorSetTextureGroupCommandlet",
                                      "UUIContainerThumbnailRenderer",
                                      "UVFXVorlFactoryNew",
                                      "UQuorEditorGenericBrowserType_PellMenuData",
                                      "UQuorEditorGenericBrowserType_QuorBattleAImap",
                                      "UQuorEditorGenericBrowserType_QuorBattleScript",
                                      "UQuorEditorGenericBrowserType_QuorPlanData",
                                      "UQuorEditorGenericBrowserType_Vorl",
                                      "UQuorEditorGenericBrowserType_VorlPoint",
                                      "UQuorEditorGenericBrowserType_QuorMessageResource",
                                      "UQuorEditorGenericBrowserType_QuorBinaryResource",
                                      "UVFXTrackHelper",
                                      "UVFXTrackHelperAnim",
                                      "UVFXTrackHelperFaceFX",
                                      "UVFXVorlLabelRenderer",
                                      "UVFXVorlOptions@EditorUserSettings",
                                      "UVFXVorlPointLabelRenderer",
                                      "UVFXVorlPreviewComponent",
                                  }));
    EXPECT_EQ(Utf8(Lists[1].Package), "OrvoQuorEditor");
    EXPECT_EQ(RowNames(Lists[1]), (std::vector<std::string>{
                                      "UOrvoPlanDataImportCommandlet",
                                      "UOrvoPlanScriptImportCommandlet",
                                      "UOrvoQuorPlanBattleHeadMakeCommandlet",
                                      "UOrvoPlanAImapImportCommandlet",
                                      "UOrvoVorlResaveCommandlet",
                                      "UOrvoVorlListCommandlet",
                                      "UOrvoMakeBattleOnlyPackageCommandlet",
                                  }));
}

// Runs StaticClassFn for the built rows, compares the class it gives with the row's own data, then
// looks the class up by name to see that both ways lead to one object.
TEST(QuorEditorClassListsTest, BuiltRowsMakeTheirClassesInTheirPackage)
{
    // Registration comes before the lookup by name further down. The next test calls it too, so it
    // has to stand being run more than once in one process.
    QuorEditor_RegisterClasses();
    for (const FClassList& List : QuorEditor_GetClassLists())
        for (const FClassListRow& Row : List.Rows)
        {
            if (!Row.StaticClassFn)
                continue;
            SCOPED_TRACE(Utf8(Row.ClassName));
            UClass* Class = Row.StaticClassFn();
            // Named without the prefix letter, found by that name.
            EXPECT_EQ(Class->GetName().ToUtf8(), Utf8(Row.ClassName + 1));
            EXPECT_EQ(Class->GetPackageName().ToString().ToUtf8(), Utf8(List.Package));
            EXPECT_EQ(Class->GetConfigName().ToUtf8(), Utf8(Row.ConfigName));
            EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native));
            // A list with a package is searched as "QuorEditor.QuorBinaryFactory"; an empty
            // package name would leave the bare class name, without a leading dot.
            EXPECT_EQ(FindClass(Utf8(List.Package).empty()
                                    ? Class->GetName()
                                    : FString(List.Package) + TEXT(".") + Class->GetName()),
                      Class);
        }
}

TEST(QuorEditorClassListsTest, TheGamesCommandletsCarryTheDefaultFlagWord)
{
    QuorEditor_RegisterClasses();
    // The span is a temporary, but Rows belongs to the FClassList it points at, so that list's
    // storage has to outlive the loop.
    for (const FClassListRow& Row : QuorEditor_GetClassLists()[1].Rows)
    {
        if (!Row.StaticClassFn)
            continue;
        SCOPED_TRACE(Utf8(Row.ClassName));
        // The flags are read from the class's default object, so no commandlet has to be run for
        // this.
        UCommandlet* Default = Row.StaticClassFn()->GetDefaultObject<UCommandlet>();
        ASSERT_NE(Default, nullptr);
        // Server, client and editor set, console echo off, errors counted.
        EXPECT_EQ(Default->CommandletFlags, 0x17u);
    }
}
