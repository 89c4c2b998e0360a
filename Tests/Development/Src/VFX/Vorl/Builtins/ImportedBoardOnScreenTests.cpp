// The designers' content in a fresh battle: the AI board drawn as
// Content/AImap/BB_0001.aim and a compiled battle script go through
// OrvoPlanAImapImport and OrvoPlanScriptImport into the packages of a
// scratch tree; the scenario battle on TST_0000 then loads those packages
// (the game tree's are set aside by name), stands its unions on open cells
// of the imported board, and at the first turn runs the imported script by
// name. The frame of the first turn is compared with its picture.
#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/Commandlet.h"
#include "Platform/Editor/EditorMessage.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Development/Src/VFXEditor/BattleScriptImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The flag the script sets and the value it gives it.
constexpr int32 GScriptFlag = 6190;
constexpr int32 GScriptValue = 77;
// The frames after the main menu opened at which the first turn is drawn,
// and the last frame the battle runs to (the menu opens by then).
constexpr int32 GTurnShown = 20;
constexpr int32 GLastFrame = 160;

const char* const GFirstTurnPicture = "ImportedBoardFirstTurn.png";

// BTL_E2E_FirstTurn: sets the flag and answers 1.
std::vector<uint8> FirstTurnScript()
{
    FBattleScriptImageContent S;
    S.Add(JXOP_Enter, S.Halves(0, 0));
    S.Add(JXOP_PushConst, GScriptFlag);
    S.Add(JXOP_PushConst, GScriptValue);
    S.Add(JXOP_CallBuiltin, S.Halves(int32(EBuiltin::_Prog_SetGlobalFlag), 2));
    S.Add(JXOP_Pop, 0);
    S.Add(JXOP_PushConst, 1);
    S.Add(JXOP_Return, int32(1u << 24));
    S.Strings = {u"first_turn.jx"};
    S.Functions = {{0, u"BTL_E2E_FirstTurn"}};
    return BuildBattleScriptImage(S);
}

// What the first turn showed.
struct FFirstTurn
{
    int32 Frame = -1;
    int32 ScriptAnswer = 0;
    int32 FlagAfter = 0;
    bool bScriptFound = false;
    std::string BoardFile; // the file the battle's board came from
    int32 PawnsStanding = 0;
    std::vector<std::string> OffTheBoard; // pawns on a cell that is not open
};

class ImportedBoardOnScreen : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Suite = std::make_unique<FBattleOnScreenSuite>("ImportedBoardOnScreen");
        if (!Suite->Kit->Error().empty())
            return;
        Tree = std::make_unique<FTestScratchDir>("ImportedBoardTree");
        Imported = ImportAsAuthor(*Tree);
        if (!Imported.empty())
            return;
        Battle.emplace(PlayWithImports(*Tree));
    }
    static void TearDownTestSuite()
    {
        Battle.reset();
        Suite.reset();
        Tree.reset();
    }
    void SetUp() override
    {
        ASSERT_EQ(Suite->Kit->Error(), "");
        ASSERT_EQ(Imported, "");
        ASSERT_TRUE(Battle.has_value());
    }

    static fs::path FramesDir() { return fs::current_path() / "ImportedBoardOnScreenFrames"; }
    static fs::path Cooked(const fs::path& Root) { return Root / "QuorGame" / "CookedPC"; }

    static void Drop(const TCHAR* Name)
    {
        if (UPackage* Package = FindObject<UPackage>(nullptr, Name))
            UObject::StaticDestroyObject(Package);
    }

    // The two commandlets run by name in the scratch tree, as an author runs
    // them from its Binaries folder; empty when both wrote their packages.
    static std::string ImportAsAuthor(const FTestScratchDir& Root)
    {
        for (const char* Sub : {"Binaries", "QuorGame/CookedPC", "jx"})
            fs::create_directories(Root.Path / Sub);
        {
            const std::vector<uint8> Image = FirstTurnScript();
            std::ofstream(Root.Path / "jx" / "jx.jxx", std::ios::binary)
                .write(reinterpret_cast<const char*>(Image.data()), std::streamsize(Image.size()));
        }
        QuorEditor_RegisterClasses();
        UObject::StaticInitClasses();
        std::vector<std::string> Boxes;
        appSetEditorMessageSink([&Boxes](const FString& Text) { Boxes.push_back(Text.ToUtf8()); });
        const FString SavedBase = GFileManager->GetBaseDir();
        GFileManager->SetBaseDir(FString::FromUtf8((Root.Path / "Binaries").string()));
        Drop(TEXT("PLAN_BTL_AIMAP"));
        Drop(TEXT("PLAN_BTL_SC"));
        const std::string Boards = (fs::path(VDK_SOURCE_DIR) / "Content" / "AImap").string();
        const int32 BoardExit = RunCommandlet(FString::FromUtf8("OrvoPlanAImapImport -source=" + Boards));
        const int32 ScriptExit =
            RunCommandlet(FString::FromUtf8("OrvoPlanScriptImport -source=" + (Root.Path / "jx").string()));
        GFileManager->SetBaseDir(SavedBase);
        appSetEditorMessageSink(nullptr);
        // The battle loads them from their files.
        Drop(TEXT("PLAN_BTL_AIMAP"));
        Drop(TEXT("PLAN_BTL_SC"));
        std::string Fault;
        if (BoardExit != 0 || ScriptExit != 0)
            Fault = "exit codes " + std::to_string(BoardExit) + ", " + std::to_string(ScriptExit);
        for (const char* File : {"PLAN_BTL_AIMAP.upk", "PLAN_BTL_SC.upk"})
            if (!fs::exists(Cooked(Root.Path) / File))
                Fault += std::string(" no ") + File;
        for (const std::string& Box : Boxes)
            Fault += " box: " + Box;
        return Fault;
    }

    // The scenario battle with its menu, the two packages taken from the
    // scratch tree, up to a little after the first turn's main menu.
    static FBattleOnScreenResult PlayWithImports(const FTestScratchDir& Root)
    {
        const fs::path Dir = Cooked(Root.Path);
        SetPackageNameRedirector(
            [Dir](const FString& Name, FString& OutName)
            {
                for (const char* Own : {"PLAN_BTL_AIMAP", "PLAN_BTL_SC"})
                    if (Name.ToUtf8() == Own)
                    {
                        OutName = FString::FromUtf8((Dir / (std::string(Own) + ".upk")).string());
                        return true;
                    }
                return false;
            });
        FBattleOnScreenOptions Options;
        Options.bBattleMenu = true;
        Options.bDraw = true;
        Options.FramesDir = FramesDir();
        Options.MaxFrames = GLastFrame;
        Options.Keep = [](const FBattleOnScreenResult& SoFar, int32 Frame)
        {
            if (MenuOpened < 0)
                for (const auto& [At, Name] : SoFar.MenuCalls)
                    if (Name == "_PellMenu_OpenMainMenu")
                    {
                        MenuOpened = At;
                        break;
                    }
            if (MenuOpened < 0 || Frame != MenuOpened + GTurnShown)
                return FBattleOnScreenKeep{};
            SeeFirstTurn(Frame);
            return FBattleOnScreenKeep{true, -1};
        };
        FBattleOnScreenResult R = Suite->Kit->Run(Options);
        SetPackageNameRedirector(nullptr);
        return R;
    }

    // The board and the pawns as the first turn has them, and the imported
    // script run by name from the game's slot.
    static void SeeFirstTurn(int32 Frame)
    {
        FFirstTurn& T = Turn;
        T.Frame = Frame;
        if (AQuorBattle* Host = FQuorBattleHost::Get())
        {
            if (const UQuorBattleAImap* Stored = FindObject<UQuorBattleAImap>(nullptr, TEXT("PLAN_BTL_AIMAP.BB_0001")))
                T.BoardFile = Stored->GetOutermost()->GetFileName().ToUtf8();
            for (const AQuorPawnBase* Pawn : Host->UnitPawns)
            {
                if (!Pawn || !Host->AIMap)
                    continue;
                ++T.PawnsStanding;
                if (!UQuorBattleAImap::IsOpenCellValue(Host->AIMap->GetCellAtWorld(Pawn->Location.X, Pawn->Location.Y)))
                    T.OffTheBoard.push_back(std::to_string(Pawn->UnitIndex));
            }
        }
        auto* Script = LoadObject<UQuorBattleScript>(TEXT("PLAN_BTL_SC"), TEXT("QUOR_PLAN_SCRIPT"));
        T.bScriptFound = Script != nullptr;
        if (!Script || !GQuorGlobal)
            return;
        // Nothing in the game fills the slot: whoever runs a script puts it there.
        UQuorBattleScript* Saved = GQuorGlobal->BattleScript;
        GQuorGlobal->BattleScript = Script;
        T.ScriptAnswer = Jx_CallTemporaryArray(TEXT("BTL_E2E_FirstTurn"), 0, nullptr);
        GQuorGlobal->BattleScript = Saved;
        T.FlagAfter = Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, GScriptFlag);
    }

    static inline std::unique_ptr<FBattleOnScreenSuite> Suite;
    static inline std::unique_ptr<FTestScratchDir> Tree;
    static inline std::string Imported;
    static inline std::optional<FBattleOnScreenResult> Battle;
    static inline int32 MenuOpened = -1;
    static inline FFirstTurn Turn;
};

TEST_F(ImportedBoardOnScreen, TheUnionsStandOnOpenCellsOfTheImportedBoard)
{
    ASSERT_GE(Turn.Frame, 0) << "the first turn's main menu opened by frame " << GLastFrame;
    const std::string Expected = (Cooked(Tree->Path) / "PLAN_BTL_AIMAP.upk").string();
    EXPECT_EQ(fs::path(Turn.BoardFile).lexically_normal(), fs::path(Expected).lexically_normal())
        << "the battle's board is the imported one";
    EXPECT_GE(Turn.PawnsStanding, 4) << "the party and the monsters stand";
    EXPECT_TRUE(Turn.OffTheBoard.empty()) << "units off the open cells: " << ::testing::PrintToString(Turn.OffTheBoard);
    for (const std::string& Missing : Battle->NotFound)
        EXPECT_EQ(Missing.find("PLAN_BTL"), std::string::npos) << Missing;
}

TEST_F(ImportedBoardOnScreen, TheImportedScriptRunsByNameAtTheFirstTurn)
{
    ASSERT_TRUE(Turn.bScriptFound) << "PLAN_BTL_SC.QUOR_PLAN_SCRIPT of the scratch tree";
    EXPECT_EQ(Turn.ScriptAnswer, 1);
    EXPECT_EQ(Turn.FlagAfter, GScriptValue);
}

TEST_F(ImportedBoardOnScreen, TheFirstTurnMatchesItsPicture)
{
    if (!Battle->DrawError.empty())
        GTEST_SKIP() << Battle->DrawError;
    ASSERT_TRUE(Battle->Drawn.contains(Turn.Frame)) << "frame " << Turn.Frame;
    const FImage& Frame = Battle->Drawn.at(Turn.Frame);
    fs::create_directories(FramesDir());
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8((FramesDir() / GFirstTurnPicture).string()), Frame, Error))
        << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Frame, GFirstTurnPicture));
}
} // namespace
