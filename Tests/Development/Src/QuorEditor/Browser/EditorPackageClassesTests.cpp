// The engine's "Editor" package with the game's classes: its list, what its
// registrant makes, and the commandlets among them run by name.
#include "Development/Src/QuorEditor/Browser/EditorPackageClasses.h"
#include "Platform/Editor/Commandlet.h"
#include "Tests/Launch/Editor/EditorProgramTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Converts to std::string so that gtest compares the characters rather than two pointers, and
// prints readable text when a check fails.
std::string Utf8(const TCHAR* Text)
{
    return FString(Text).ToUtf8();
}

// Adds nothing of its own: the name groups these tests, and the shared base fixture does the
// set-up.
class EditorPackageClassesTest : public FEditorProgramTest
{
};
} // namespace

// The order only: which rows are built changes as the classes land.
TEST_F(EditorPackageClassesTest, TheGamesNineStandAlphabeticallyAmongTheEngines)
{
    const FClassList List = Editor_GetClassList();
    EXPECT_EQ(Utf8(List.Package), "Editor");
    std::vector<std::string> Names;
    for (const FClassListRow& Row : List.Rows)
    {
        EXPECT_EQ(Utf8(Row.ConfigName), "Engine");
        Names.push_back(Utf8(Row.ClassName));
    }
    // Compares whole vectors, so a missing, extra or misplaced row fails as well as a misspelt
    // one. A prefix sorts before its longer forms, as UGenericBrowserType does before
    // UGenericBrowserType_AnimExpressionAsset; a new class has to be added here at its sorted
    // place.
    EXPECT_EQ(Names, (std::vector<std::string>{
                         "UEditorEngine",
                         "UFontImportCommandlet",
                         "UGenericBrowserType",
                         "UGenericBrowserType_AnimExpressionAsset",
                         "UGenericBrowserType_QvFBXCameraData",
                         "UIconThumbnailRenderer",
                         "UInterpTrackHelper",
                         "UInterpTrackQvFBXCameraHelper",
                         "UMeshImportCommandlet",
                         "UPellDependPackageCommandlet",
                         "UQuorBin2UpkCommandlet",
                         "UQuorLangReplaceCommandlet",
                         "UQvAnimInfoCommandlet",
                         "UQvFBXCameraDataFactoryNew",
                         "UQvMakeHashCommandlet",
                         "UQvMergePackagesCommandlet",
                         "UQvMoveScriptCommandlet",
                         "UQvSplitPackageCommandlet",
                         "USelection",
                         "USoundImportCommandlet",
                         "UThumbnailLabelRenderer",
                         "UThumbnailRenderer",
                         "UTransactor",
                     }));
}

TEST_F(EditorPackageClassesTest, BuiltRowsAreFoundByNameInTheEditorPackage)
{
    // The registrant takes the count by reference and would advance it for native functions.
    // Starting from the real table size lets the check below show that this package adds none.
    int32 Count = int32(GetNativeLookups().size());
    const int32 Before = Count;
    Editor_RegisterClasses(Count);
    EXPECT_EQ(Count, Before); // no natives among them
    for (const FClassListRow& Row : Editor_GetClassList().Rows)
    {
        // A row may carry a name without a class function. Such a row is skipped because the calls
        // below go through that pointer.
        if (!Row.StaticClassFn)
            continue;
        SCOPED_TRACE(Utf8(Row.ClassName));
        UClass* Class = Row.StaticClassFn();
        EXPECT_EQ(Row.StaticClassFn(), Class); // asked twice, one object
        // The list keeps the C++ name and the class object the bare one, so one character is
        // stepped over: "USelection" is compared as "Selection".
        EXPECT_EQ(Class->GetName().ToUtf8(), Utf8(Row.ClassName + 1));
        EXPECT_EQ(Class->GetPackageName().ToString().ToUtf8(), "Editor");
        EXPECT_EQ(Class->GetConfigName().ToUtf8(), "Engine");
        // The lookup goes by full path, such as "Editor.Selection", and must give back the very
        // object the row's function returned.
        EXPECT_EQ(FindClass(FString(TEXT("Editor.")) + Class->GetName()), Class);
    }
}

TEST_F(EditorPackageClassesTest, ItsCommandletsRunByName)
{
    for (const FClassListRow& Row : Editor_GetClassList().Rows)
    {
        // The null test has to stand first, since the right-hand side calls through the pointer.
        if (!Row.StaticClassFn || !Row.StaticClassFn()->IsChildOf(UCommandlet::StaticClass()))
            continue;
        FString Name = Row.StaticClassFn()->GetName();
        // Cuts the ten characters of "Commandlet" off the end: "QuorBin2UpkCommandlet" has 21,
        // which leaves "QuorBin2Upk". The suffix is not checked for, so a commandlet class in this
        // package has to end with it.
        Name = Name.Left(Name.Len() - int32(std::char_traits<char16_t>::length(u"Commandlet")));
        EXPECT_EQ(FindCommandletClass(Name), Row.StaticClassFn()) << Name.ToUtf8();
    }
    // Without its arguments it answers as its usage says.
    EXPECT_EQ(RunCommandlet(FString(TEXT("QuorBin2Upk"))), -1);
}
