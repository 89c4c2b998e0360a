#include "Platform/Editor/WindowPosManager.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An editor ini of the test's own under a scratch game tree.
class WindowPosManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SavedBaseDir = GFileManager->GetBaseDir();
        SavedEditorIni = GEditorIni;
        std::filesystem::create_directories(Scratch.Path / "Binaries");
        GFileManager->SetBaseDir(FString::FromUtf8((Scratch.Path / "Binaries").string()));
        GEditorIni = TEXT("..\\QuorGame\\Config\\QuorEditor.ini");
        GConfig->Reset();
    }
    void TearDown() override
    {
        GConfig->Reset();
        GEditorIni = SavedEditorIni;
        GFileManager->SetBaseDir(SavedBaseDir);
    }
    void WriteIni(const std::string& Lines)
    {
        Scratch.Write("QuorGame/Config/QuorEditor.ini", "[WindowPosManager]\n" + Lines);
        GConfig->Reset();
    }

    FTestScratchDir Scratch;
    FString SavedBaseDir;
    FString SavedEditorIni;
};

TEST_F(WindowPosManagerTest, LoadsOnlyFourWholeNumbersWithAPositiveSize)
{
    struct FCase
    {
        const char* Value; // null: no line for the key
        bool bLoads;
        int32 X = 0, Y = 0, W = 0, H = 0;
    };
    const FCase Cases[] = {
        {nullptr, false},
        {"10,20,300,400", true, 10, 20, 300, 400},
        {"-5,-8,300,400", true, -5, -8, 300, 400}, // off the left and top of the screen
        {"10 , 20 ,300, 400", true, 10, 20, 300, 400},
        {"", false},
        {"10,20,300", false},
        {"10,20,300,400,5", false},
        {"10,,300,400", false},
        {"a,b,c,d", false},
        {"10,20,300,400x", false},
        {"10.5,20,300,400", false},
        {"10,20,-300,400", false},
        {"10,20,300,0", false},
        {"10,20,99999999999,400", false},
        {"2147483648,0,300,400", false},
    };
    for (const FCase& C : Cases)
    {
        WriteIni(C.Value ? std::string("Win=") + C.Value + "\n" : std::string("Other=1,2,3,4\n"));
        int32 X = -1, Y = -1, W = 500, H = 500;
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        const std::string Name = C.Value ? C.Value : "(missing)";
        EXPECT_EQ(FWindowPosManager::LoadPosition(TEXT("Win"), X, Y, W, H), C.bLoads) << Name;
        if (C.bLoads)
            EXPECT_EQ((std::vector<int32>{X, Y, W, H}), (std::vector<int32>{C.X, C.Y, C.W, C.H})) << Name;
        else
            EXPECT_EQ((std::vector<int32>{X, Y, W, H}), (std::vector<int32>{-1, -1, 500, 500}))
                << Name << ": the defaults stay";
    }
}

TEST_F(WindowPosManagerTest, ASavedPositionComesBackFromTheFile)
{
    WriteIni("");
    FWindowPosManager::SavePosition(TEXT("QuorEdDialogNonLocalize"), -3, 40, 640, 480);
    ASSERT_TRUE(GConfig->Flush(false));
    GConfig->Reset();
    EXPECT_NE(Scratch.Read("QuorGame/Config/QuorEditor.ini").find("QuorEdDialogNonLocalize=-3,40,640,480"),
              std::string::npos);

    int32 X = 0, Y = 0, W = 0, H = 0;
    ASSERT_TRUE(FWindowPosManager::LoadPosition(TEXT("QuorEdDialogNonLocalize"), X, Y, W, H));
    EXPECT_EQ((std::vector<int32>{X, Y, W, H}), (std::vector<int32>{-3, 40, 640, 480}));
}

TEST_F(WindowPosManagerTest, RefusedSavesKeepWhatWasStored)
{
    WriteIni("Win=1,2,300,400\n");
    struct FCase
    {
        const TCHAR* Key;
        int32 W, H;
    };
    const FCase Cases[] = {
        {TEXT("Win"), -300, 400},
        {TEXT("Win"), 300, 0},
        {TEXT(""), 300, 400},
        {TEXT("Win=Evil"), 300, 400},
        {TEXT("Win\n[Other]"), 300, 400},
    };
    for (const FCase& C : Cases)
    {
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        FWindowPosManager::SavePosition(C.Key, 9, 9, C.W, C.H);
        EXPECT_FALSE(Warnings.Lines.empty()) << FString(C.Key).ToUtf8();
    }
    ASSERT_TRUE(GConfig->Flush(false));
    const std::string File = Scratch.Read("QuorGame/Config/QuorEditor.ini");
    EXPECT_NE(File.find("Win=1,2,300,400"), std::string::npos) << File;
    EXPECT_EQ(File.find("9,9"), std::string::npos) << File;
    EXPECT_EQ(File.find("Evil"), std::string::npos) << File;
}
} // namespace
