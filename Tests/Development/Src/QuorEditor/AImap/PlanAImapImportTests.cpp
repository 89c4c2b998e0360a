#include "Development/Src/QuorEditor/AImap/AImapFactory.h"
#include "Development/Src/QuorEditor/AImap/PlanAImapImport.h"
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Platform/Core/Archive.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/EditorMessage.h"
#include "Tests/Development/Src/QuorEditor/AImap/AImapBitmapFixture.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const std::string GoodAim = "offsetX=-25600\noffsetY=-25600\nwidth=51200\nheight=51200\n";

// A scratch game tree with the import's classes and a source folder beside it.
class PlanAImapImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UOrvoPlanAImapImportCommandlet::StaticClass();
        UQuorBattleAImapFactory::StaticClass();
        UQuorBattleAImap::StaticClass();
        UObject::StaticInitClasses();
        fs::create_directories(Dir.Path / "Game" / "Binaries");
        fs::create_directories(Dir.Path / "Game" / "QuorGame" / "CookedPC");
        fs::create_directories(Source());
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Game" / "Binaries").string()));
        ResetPackageSearchPaths();
        appSetMessageBoxHandler(
            [this](EAppMsgType, const FString&, const FString& Text)
            {
                Boxes.push_back(Text.ToUtf8());
                return int32(AMA_OK);
            });
    }
    void TearDown() override
    {
        appSetMessageBoxHandler(nullptr);
        DropPackage();
        GFileManager->SetBaseDir(FString());
        UObject::StaticExit();
    }
    static void DropPackage()
    {
        if (UPackage* P = FindObject<UPackage>(nullptr, TEXT("PLAN_BTL_AIMAP")))
            UObject::StaticDestroyObject(P);
    }

    fs::path Source() const { return Dir.Path / "src"; }
    std::string Package() const { return Dir.Read("Game/QuorGame/CookedPC/PLAN_BTL_AIMAP.upk"); }
    std::string Log() const { return Dir.Read("Game/Binaries/AImapErrorLog.txt"); }
    bool LogExists() const { return fs::exists(Dir.Path / "Game" / "Binaries" / "AImapErrorLog.txt"); }
    void WriteBoard(const std::string& Name, const std::string& Aim, const std::string& Bitmap)
    {
        Dir.Write("src/" + Name + ".aim", Aim);
        if (!Bitmap.empty())
            Dir.Write("src/" + Name + ".bmp", Bitmap);
    }

    // Runs the commandlet by name; Stdout gets what it printed (the log's echo off).
    int32 Run(const std::string& Args)
    {
        FLogCapture Quiet(NAME_None, ELogEcho::Mute);
        testing::internal::CaptureStdout();
        const int32 Code = RunCommandlet(FString::FromUtf8("OrvoPlanAImapImport " + Args));
        Stdout = testing::internal::GetCapturedStdout();
        return Code;
    }
    int32 RunOnSource() { return Run("-source=" + Source().string()); }
    std::vector<std::string> StdoutLines() const
    {
        std::vector<std::string> Lines;
        std::istringstream In(Stdout);
        for (std::string Line; std::getline(In, Line);)
            Lines.push_back(Line);
        std::sort(Lines.begin(), Lines.end());
        return Lines;
    }

    FTestScratchDir Dir;
    std::vector<std::string> Boxes;
    std::string Stdout;
};

TEST_F(PlanAImapImportTest, ImportsEveryAimOfTheFolderIntoTheSavedPackage)
{
    WriteBoard("BB_0002", GoodAim, AImapPlainBitmapFile(AImapWhite));
    WriteBoard("BB_0003", "width=100 height=200 offsetX=1 offsetY=2",
               AImapBitmapFile(
                   [](int X, int) {
                       return X < 256 ? AImapWhite : FAImapRgb{0, 128, 0};
                   }));
    Dir.Write("src/notes.txt", "not a board");
    Dir.Write("src/Old.aim/BB_0009.aim", GoodAim); // a folder, whatever its name

    EXPECT_EQ(RunOnSource(), 0);
    EXPECT_EQ(StdoutLines(), (std::vector<std::string>{"BB_0002.aim", "BB_0003.aim"}));
    EXPECT_TRUE(LogExists());
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(Boxes.empty());
    ASSERT_FALSE(Package().empty());

    DropPackage();
    FString Error;
    UQuorBattleAImap* Open = UQuorBattleAImap::LoadAIMap(UQuorBattleAImap::GetAssetPath(2), &Error);
    ASSERT_NE(Open, nullptr) << Error.ToUtf8();
    EXPECT_EQ(Open->GetCell(100, 100), 1);
    UQuorBattleAImap* Half = LoadObject<UQuorBattleAImap>(TEXT("PLAN_BTL_AIMAP"), TEXT("BB_0003"), &Error);
    ASSERT_NE(Half, nullptr) << Error.ToUtf8();
    EXPECT_EQ(Half->cell_origin_x, 1.0f);
    EXPECT_EQ(Half->size_x, 101.0f);
    EXPECT_EQ(Half->size_y, 202.0f);
    EXPECT_EQ(Half->cells.size(), 4u + 512u * 2u * 4u); // 256 open, 256 blocked, row after row
}

// The designers' form and our text form of the sample board make the same
// object, byte for byte.
TEST_F(PlanAImapImportTest, TheSampleBoardImportsAsItsTextFormDoes)
{
    const std::string Sample = std::string(VDK_SOURCE_DIR) + "/Content/AImap";
    ASSERT_EQ(Run("-source=" + Sample), 0) << Log();
    EXPECT_EQ(StdoutLines(), std::vector<std::string>{"BB_0001.aim"});
    DropPackage();
    FString Error;
    UQuorBattleAImap* FromAim = LoadObject<UQuorBattleAImap>(TEXT("PLAN_BTL_AIMAP"), TEXT("BB_0001"), &Error);
    ASSERT_NE(FromAim, nullptr) << Error.ToUtf8();

    FString Text;
    ASSERT_TRUE(GFileManager->LoadFileToString(Text, FString::FromUtf8(Sample + "/BB_0001.t3d")));
    TArray<UObject*> Made;
    ASSERT_TRUE(ImportObjectsText(Text, CreatePackage(TEXT("AImapTextForm")), Made, Error)) << Error.ToUtf8();
    ASSERT_EQ(Made.size(), 1u);
    auto Bytes = [](UObject* Object)
    {
        TArray<uint8> Out;
        FMemoryWriter Writer(Out);
        Object->Serialize(Writer);
        return Out;
    };
    EXPECT_EQ(Made[0]->GetName(), FromAim->GetName());
    EXPECT_EQ(Bytes(Made[0]), Bytes(FromAim));
    // And the battle reads it as the board the text describes.
    UQuorBattleAImap* Board = UQuorBattleAImap::CreateDecoded(*FromAim, &Error);
    ASSERT_NE(Board, nullptr) << Error.ToUtf8();
    EXPECT_EQ(Board->GetCell(192, 192), 1);
    EXPECT_EQ(Board->GetCell(275, 275), 0);
    EXPECT_EQ(Board->GetCell(191, 300), 0);
}

// Exit codes: 0 only for a complete, clean run; -1 for arguments it does
// not take; 1 for sources that are missing or faulty. A package that was
// not fully imported is not written.
TEST_F(PlanAImapImportTest, ExitCodesTellWhatWentWrong)
{
    const std::string Good = AImapPlainBitmapFile(AImapWhite);
    const std::string Deep = Good.substr(0, 28) + '\x20' + Good.substr(29);  // 32 bits a pixel
    const std::string Odd = Good.substr(0, 100) + '\x01' + Good.substr(101); // one pixel off the table
    using FBoards = std::vector<std::pair<std::string, std::string>>;        // name, bitmap ("" for none)
    const FBoards One = {{"BB_0002", Good}};
    const struct
    {
        const char* Name;
        std::string Args; // "<src>" stands for the source folder
        FBoards Boards;
        int32 Code;
        bool bWritten; // the package file is replaced
        bool bLog;     // the run made its log
        std::string Error;
    } Cases[] = {
        {"clean", "-source=<src>", One, 0, true, true, ""},
        {"a token", "-source=<src> all", One, -1, false, false, "Usage: VendrakeEd OrvoPlanAImapImport"},
        {"another switch", "-out=x", One, -1, false, false, "Usage:"},
        {"an empty source", "-source=", One, -1, false, false, "Usage:"},
        {"no such folder", "-source=<src>/none", {}, 1, false, false, "there is no such folder"},
        {"no board", "-source=<src>", {}, 1, false, true, "holds no .aim file"},
        {"a bitmap missing",
         "-source=<src>",
         {{"BB_0002", Good}, {"BB_0003", ""}},
         1,
         false,
         true,
         "Error_ImportFailed: "},
        {"a bitmap of 32 bits", "-source=<src>", {{"BB_0002", Deep}}, 1, false, true, "Error_ImportFailed: "},
        {"bad colours", "-source=<src>", {{"BB_0002", Odd}}, 1, true, true, "FileName=BB_0002  x=15 y=511"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        DropPackage();
        fs::remove_all(Source());
        fs::create_directories(Source());
        fs::remove(Dir.Path / "Game" / "Binaries" / "AImapErrorLog.txt");
        for (const auto& [Name, Bitmap] : C.Boards)
            WriteBoard(Name, GoodAim, Bitmap);
        Dir.Write("Game/QuorGame/CookedPC/PLAN_BTL_AIMAP.upk", "the last good package");
        std::string Args = C.Args;
        if (const size_t At = Args.find("<src>"); At != std::string::npos)
            Args.replace(At, 5, Source().string());
        FLogCapture Errors(NAME_Error);
        EXPECT_EQ(Run(Args), C.Code) << Errors.All();
        EXPECT_EQ(Package() != "the last good package", C.bWritten);
        EXPECT_EQ(LogExists(), C.bLog);
        if (!C.Error.empty())
            EXPECT_TRUE(Errors.Contains(C.Error)) << Errors.All();
        else
            EXPECT_TRUE(Errors.Lines.empty()) << Errors.All();
    }
}

// Each run writes its own log: what the file holds is that run's reports.
TEST_F(PlanAImapImportTest, EachRunStartsAFreshLog)
{
    std::string Bad = AImapPlainBitmapFile(AImapWhite);
    Bad.replace(Bad.size() - 3, 3, "\x01\x02\x03"); // the top-right pixel: r=3 g=2 b=1
    WriteBoard("BB_0002", GoodAim, Bad);
    EXPECT_EQ(RunOnSource(), 1);
    const std::string Rule(75, '=');
    EXPECT_EQ(Log(), "FileName=BB_0002  x=511 y=0  r=3 g=2 b=1\n" + Rule + "\n" +
                         appToCP932(FString(u"bmpFileName=BB_0002  1点 おかしな色があります")) + "\n" + Rule +
                         "\n\n\n\n");
    EXPECT_EQ(Boxes, std::vector<std::string>{"bmpFileName=BB_0002  1点 おかしな色があります"});

    WriteBoard("BB_0002", GoodAim, AImapPlainBitmapFile(AImapWhite));
    EXPECT_EQ(RunOnSource(), 0);
    EXPECT_TRUE(LogExists());
    EXPECT_EQ(Log(), "");
}

TEST_F(PlanAImapImportTest, ALogThatCannotBeMadeStopsTheRun)
{
    WriteBoard("BB_0002", GoodAim, AImapPlainBitmapFile(AImapWhite));
    fs::create_directories(Dir.Path / "Game" / "Binaries" / "AImapErrorLog.txt");
    FLogCapture Errors(NAME_Error);
    EXPECT_EQ(RunOnSource(), 1);
    EXPECT_TRUE(Errors.Has("cannot open AImapErrorLog.txt")) << Errors.All();
    EXPECT_EQ(Package(), "");
    EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("PLAN_BTL_AIMAP")), nullptr);
}

TEST_F(PlanAImapImportTest, WithoutASwitchTheFolderComesFromTheEditorIni)
{
    const FString SavedIni = GEditorIni;
    GEditorIni = TEXT("..\\QuorGame\\Config\\QuorEditor.ini");
    Dir.Write("Game/QuorGame/Config/QuorEditor.ini",
              "[QuorEditor.PlanData]\nAImapSourceDir=" + Source().string() + "\n");
    GConfig->Reset();
    WriteBoard("BB_0002", GoodAim, AImapPlainBitmapFile(AImapWhite));
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(StdoutLines(), std::vector<std::string>{"BB_0002.aim"});
    // A -source= of one run does not stay.
    EXPECT_EQ(Run("-source=" + (Dir.Path / "elsewhere").string()), 1);
    EXPECT_EQ(AImap_GetSourceDir().ToUtf8(), Source().string());
    GConfig->Reset();
    GEditorIni = SavedIni;
}
} // namespace
