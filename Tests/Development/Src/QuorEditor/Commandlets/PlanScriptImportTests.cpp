#include "Tests/Development/Src/QuorEditor/Commandlets/CommandletTestKit.h"

#include "Development/Src/QuorEditor/Commandlets/GenericBrowserFileCommands.h"
#include "Development/Src/QuorEditor/Commandlets/PlanScriptImport.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Platform/Core/Config.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMenu.h"

#include <fstream>

namespace
{
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& P)
{
    std::ifstream In(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// The editor's end-to-end script: 11 instructions, a 17-byte blob (its
// message label) and no integer constants.
const std::string& FixtureImage()
{
    static const std::string Image = ReadBytes(fs::path(VDK_FIXTURE_DIR) / "Editor" / "EDT_E2E_SCRIPT.jxx");
    return Image;
}

class PlanScriptImportTest : public FCommandletTreeTest
{
protected:
    fs::path Cooked() const { return Native("QuorGame/CookedPC/PLAN_BTL_SC.upk"); }
    std::string SourceSwitch() const { return " -source=" + Native("jx").string(); }
    void WriteSource(const std::string& Bytes) { Dir.Write("jx/jx.jxx", Bytes); }

    // The asset as read back from the package file.
    static UQuorBattleScript* LoadScript()
    {
        Drop(PlanScriptPackageName);
        return LoadObject<UQuorBattleScript>(PlanScriptPackageName, TEXT("QUOR_PLAN_SCRIPT"));
    }
    static int32 ScriptsInMemory()
    {
        int32 Count = 0;
        for (TObjectIterator<UQuorBattleScript> It; It; ++It)
            ++Count;
        return Count;
    }
};

TEST_F(PlanScriptImportTest, TheCompiledScriptLandsInThePackageTheBattleLoads)
{
    ASSERT_FALSE(FixtureImage().empty());
    WriteSource(FixtureImage());
    // Words other than -source= are not read.
    EXPECT_EQ(Run("OrvoPlanScriptImport anything -else" + SourceSwitch()), 0);
    EXPECT_TRUE(Boxes.empty());
    ASSERT_TRUE(fs::exists(Cooked()));

    UQuorBattleScript* Script = LoadScript();
    ASSERT_NE(Script, nullptr);
    EXPECT_EQ(Script->InstructionCount, 11);
    EXPECT_EQ(Script->Instructions.size(), 11u);
    EXPECT_EQ(Script->Blob.size(), 17u);
    EXPECT_TRUE(Script->IntConstants.empty());
}

TEST_F(PlanScriptImportTest, ASecondRunRefillsTheAssetInPlace)
{
    WriteSource(FixtureImage());
    ASSERT_EQ(Run("OrvoPlanScriptImport" + SourceSwitch()), 0);
    UQuorBattleScript* First = FindObject<UQuorBattleScript>(nullptr, TEXT("PLAN_BTL_SC.QUOR_PLAN_SCRIPT"));
    ASSERT_NE(First, nullptr);
    First->Instructions.clear();
    ASSERT_EQ(Run("OrvoPlanScriptImport" + SourceSwitch()), 0);
    EXPECT_EQ(FindObject<UQuorBattleScript>(nullptr, TEXT("PLAN_BTL_SC.QUOR_PLAN_SCRIPT")), First);
    EXPECT_EQ(First->Instructions.size(), 11u);
    EXPECT_EQ(ScriptsInMemory(), 1);
}

// The folder comes from the editor ini when no -source= is given.
TEST_F(PlanScriptImportTest, TheSourceFolderComesFromTheEditorSettings)
{
    WriteSource(FixtureImage());
    const FString SavedIni = GEditorIni;
    GEditorIni = FString::FromUtf8(Native("Editor.ini").string());
    GConfig->SetString(TEXT("QuorEditor.PlanData"), TEXT("ScriptSourceDir"),
                       FString::FromUtf8(Native("jx").string()), GEditorIni);
    EXPECT_EQ(Run("OrvoPlanScriptImport"), 0);
    GConfig->Reset();
    GEditorIni = SavedIni;
    EXPECT_TRUE(fs::exists(Cooked()));
}

struct FScriptFaultCase
{
    const char* Label;
    bool bWriteSource;
    size_t KeepBytes; // of the fixture image; all when 0
    int32 Expected;
    const char* Box; // the start of the one message box, or none
};

// A run that imports nothing answers 1 and keeps the package file as it was;
// a -source= without a folder is refused before anything is read.
TEST_F(PlanScriptImportTest, FaultsFailTheRunAndKeepTheOldPackage)
{
    const FScriptFaultCase Cases[] = {
        {"missing source", false, 0, 1, "cannot open "},
        {"truncated image", true, 40, 1, "Error_ImportFailed: "},
        {"one-byte image", true, 1, 1, "Error_ImportFailed: "},
    };
    for (const FScriptFaultCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        fs::remove_all(Native("jx"));
        fs::create_directories(Native("jx"));
        Dir.Write("QuorGame/CookedPC/PLAN_BTL_SC.upk", "old");
        if (C.bWriteSource)
            WriteSource(FixtureImage().substr(0, C.KeepBytes));
        Boxes.clear();
        {
            FLogCapture Errors(NAME_Error, ELogEcho::Mute);
            EXPECT_EQ(Run("OrvoPlanScriptImport" + SourceSwitch()), C.Expected);
        }
        EXPECT_EQ(ReadBytes(Cooked()), "old");
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes[0].rfind(C.Box, 0), 0u) << Boxes[0];
        Drop(PlanScriptPackageName);
    }
}

TEST_F(PlanScriptImportTest, ASourceSwitchWithoutAFolderIsRefused)
{
    WriteSource(FixtureImage());
    EXPECT_EQ(Run("OrvoPlanScriptImport -source="), -1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Usage: VendrakeEd OrvoPlanScriptImport [-source=<dir>]: -source= names no folder");
    EXPECT_FALSE(fs::exists(Cooked()));
}

// The browser's File-menu import works without saving: the asset is in
// memory, the package file is not written and the browser is refreshed. The
// test command does nothing.
TEST_F(PlanScriptImportTest, TheBrowserCommandsImportWithoutSaving)
{
    WriteSource(FixtureImage());
    int Refreshes = 0;
    const int32 Listener =
        GCallbackEvent().Register(CALLBACK_RefreshEditor, [&Refreshes](UObject*) { ++Refreshes; });
    PlanScript_SetSourceDir(FString::FromUtf8(Native("jx").string()));

    EXPECT_TRUE(QuorEditor_RunGenericBrowserFileCommand(IDM_GB_QUOR_TEST_BATTLE_SCRIPT));
    EXPECT_EQ(Refreshes, 0);
    EXPECT_EQ(ScriptsInMemory(), 0);
    EXPECT_FALSE(QuorEditor_RunGenericBrowserFileCommand(IDM_GB_REFRESH));

    EXPECT_TRUE(QuorEditor_RunGenericBrowserFileCommand(IDM_GB_QUOR_IMPORT_BATTLE_SCRIPT));
    PlanScript_SetSourceDir(FString());
    GCallbackEvent().Unregister(Listener);
    EXPECT_EQ(Refreshes, 1);
    EXPECT_NE(FindObject<UQuorBattleScript>(nullptr, TEXT("PLAN_BTL_SC.QUOR_PLAN_SCRIPT")), nullptr);
    EXPECT_FALSE(fs::exists(Cooked()));
    EXPECT_TRUE(Boxes.empty());
}
} // namespace
