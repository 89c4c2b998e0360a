// The editor's imports in the game: the package the editor's end-to-end walk
// saved (Tests/Fixtures/Editor/EDT_E2E_MSG_JA.upk, a message resource and a
// battle script) in a fresh game's tree; the message manager loads it by the
// resource's name, the script runs by name and shows the resource's first
// message in the system message box.
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
class ImportedScriptEndToEnd : public FMenuEndToEndTest
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        EnterMenuGameTree();
        // The scratch tree's own packages folder, searched after the game's.
        const fs::path Cooked = Tree.Path / "QuorGame/CookedPC";
        fs::create_directories(Cooked);
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_E2E_MSG_JA.upk", Cooked / "EDT_E2E_MSG_JA.upk");
        AddPackageSearchPath(FString::FromUtf8(Cooked.string()));
        // The benchmark's start loads no message resource of its own, so the
        // imported one is the first the message numbers run through.
        ASSERT_NO_FATAL_FAILURE(StartMenuGame({}, EMenuGameMap::Benchmark));
        PreviousSink = ScriptDebug_SetSink(
            [this](const FString& Text)
            {
                GLog->Logf(TEXT("Script: %s"), *Text);
                Printed.push_back(Text.ToUtf8());
            });
    }
    void TearDown() override
    {
        ScriptDebug_SetSink(std::move(PreviousSink));
        if (GQuorGlobal)
            GQuorGlobal->BattleScript = nullptr;
        EndMenuGame();
        LeaveMenuGameTree();
    }

    UPellSystemMessageWindow* Box() const
    {
        for (UPellWindow* Window : Windows->Windows)
            if (auto* Found = Cast<UPellSystemMessageWindow>(Window))
                return Found;
        return nullptr;
    }

    FScriptDebugSink PreviousSink;
    std::vector<std::string> Printed;
};

TEST_F(ImportedScriptEndToEnd, TheEditorsPackageLoadsAndItsScriptShowsTheImportedMessage)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame();

    PellMessageManager& Messages = PellMessageManager::Get();
    Messages.LoadMessageResource(TEXT("EDT_E2E_MSG"), FString());
    ASSERT_EQ(Messages.GetMessageResources().size(), size_t(1));
    UQuorMessageResource* Resource = Messages.GetMessageResources()[0].Resource;
    ASSERT_NE(Resource, nullptr) << "EDT_E2E_MSG of EDT_E2E_MSG_JA";
    UPackage* Package = Resource->GetOutermost();
    EXPECT_EQ(Package->GetName().ToUtf8(), "EDT_E2E_MSG_JA");
    auto* Script = FindObject<UQuorBattleScript>(Package, TEXT("QUOR_PLAN_SCRIPT"));
    ASSERT_NE(Script, nullptr) << "the battle script the editor imported beside the messages";

    // Nothing in the game fills the script slot: whoever runs a script puts it there.
    EXPECT_EQ(Jx_CallTemporaryArray(TEXT("E2E_Main"), 0, nullptr), -1) << "no script in the slot yet";
    GQuorGlobal->BattleScript = Script;
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);
    EXPECT_EQ(Jx_CallTemporaryArray(TEXT("E2E_Main"), 0, nullptr), 1);
    EXPECT_EQ(Printed, std::vector<std::string>{"EDT_E2E_MSG_0001"}) << "the script prints its message's label";
    EXPECT_TRUE(Log.Contains("Script: EDT_E2E_MSG_0001"));

    UPellSystemMessageWindow* Shown = Box();
    ASSERT_NE(Shown, nullptr) << "the script opened the system message box";
    EXPECT_EQ(Shown->Mode & PELLSYSMSG_WAIT, PELLSYSMSG_WAIT);
    for (int32 I = 0; I < 45; ++I)
        RunFrame();
    ASSERT_EQ(Box(), Shown) << "a waiting box stays until a button";
    EXPECT_EQ(Shown->State, PELLWINDOW_OPEN);
    CheckPicture(Context, "ImportedScriptSystemMessage.png");
}
} // namespace
