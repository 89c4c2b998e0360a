#include "PlayerTestKit.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <fstream>

namespace
{
std::string ReadBytes(const std::filesystem::path& File)
{
    std::ifstream In(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// A game tree in a scratch folder with the content's default key setting;
// the test runs in its Binaries folder, so "..\QuorGame\Config" is the tree's.
class QuorKeySettingFile : public FPlayerInputTest
{
protected:
    void SetUp() override
    {
        Default = ReadBytes(std::filesystem::path(VDK_SOURCE_DIR) / "Content/Config/DefaultKeySetting.ini");
        ASSERT_FALSE(Default.empty());
        Tree.Write("QuorGame/Config/DefaultKeySetting.ini", Default);
        Tree.Write("Binaries/.keep", "");
        Saved = std::filesystem::current_path();
        std::filesystem::current_path(Tree.Path / "Binaries");
        GConfig->Reset();
        FPlayerInputTest::SetUp();
        Input->KeySetting = nullptr; // the file's, not the kit's
    }
    void TearDown() override
    {
        FPlayerInputTest::TearDown();
        GConfig->Reset();
        std::filesystem::current_path(Saved);
    }
    std::string IniBytes() const { return Tree.Read("QuorGame/Config/QuorKeySetting.ini"); }

    FTestScratchDir Tree;
    std::filesystem::path Saved;
    std::string Default;
};

TEST_F(QuorKeySettingFile, DefaultsLoadSaveRoundTripAndResetRestoresTheFile)
{
    Input->LoadKeySetting();
    ASSERT_NE(Input->KeySetting, nullptr);
    EXPECT_EQ(IniBytes(), Default) << "the settings file is made from the defaults";
    const UQuorKeySetting& S = *Input->KeySetting;
    EXPECT_EQ(S.RepeatDelay, 30);
    EXPECT_EQ(S.RepeatInterval, 6);
    EXPECT_EQ(Input->FindVKeys(N("W")), (TArray<uint8>{VKEY_MOVE_UP}));
    EXPECT_EQ(Input->FindVKeys(N("Escape")), (TArray<uint8>{VKEY_QUIT}));
    ASSERT_EQ(S.ComboList1.size(), 1u);
    EXPECT_EQ(S.ComboList1[0].KeyNames, (TArray<FName>{N("XboxTypeS_Start"), N("XboxTypeS_Back")}));
    EXPECT_EQ(S.ComboList1[0].VKey, VKEY_SOFT_RESET);
    EXPECT_EQ(S.AxisDirList.size(), 8u);
    ASSERT_FALSE(S.KeyList2.empty());
    EXPECT_FLOAT_EQ(S.KeyList2[0].Threshold, 0.5f);
    // Every bound VKey is one the game reads: 25-27, 32-33, 44-54, 59-64, 71-74.
    for (const TArray<FQuorKeyBind>* List : {&S.KeyList1, &S.KeyList2, &S.KeyList3, &S.KeyList4, &S.KeyList5})
        for (const FQuorKeyBind& B : *List)
        {
            const int32 V = B.VKey;
            EXPECT_TRUE((V >= 25 && V <= 27) || (V >= 32 && V <= 33) || (V >= 44 && V <= 54) ||
                        (V >= 59 && V <= 64) || (V >= 71 && V <= 74))
                << B.KeyName.ToString().ToUtf8() << " " << V;
        }

    // A changed setting is written, arrays included, and read back.
    Input->KeySetting->RepeatDelay = 20;
    Input->KeySetting->KeyList1[0].KeyName = N("I");
    Input->KeySetting->ComboList1[0].KeyNames.push_back(N("XboxTypeS_A"));
    Input->KeySetting->KeyList5.push_back(FQuorKeyBind{N("Home"), VKEY_CAMERA_RESET, 0.0f, 1.0f});
    Input->SaveKeySetting();
    GConfig->Reset();
    UQuorPlayerInput* Again = ConstructObject<UQuorPlayerInput>(Controller);
    Again->LoadKeySetting();
    EXPECT_EQ(Again->KeySetting->RepeatDelay, 20);
    EXPECT_EQ(Again->FindVKeys(N("I")), (TArray<uint8>{VKEY_MOVE_UP}));
    EXPECT_TRUE(Again->FindVKeys(N("W")).empty());
    EXPECT_EQ(Again->FindVKeys(N("Home")), (TArray<uint8>{VKEY_CAMERA_RESET}));
    EXPECT_EQ(Again->KeySetting->ComboList1[0].KeyNames.size(), 3u);
    EXPECT_EQ(Again->KeySetting->KeyList1.size(), Input->KeySetting->KeyList1.size());
    EXPECT_NE(IniBytes(), Default);

    // A reset brings the file and the bindings back to the defaults.
    Again->ResetKeySetting();
    EXPECT_EQ(IniBytes(), Default);
    EXPECT_EQ(Again->KeySetting->RepeatDelay, 30);
    EXPECT_EQ(Again->FindVKeys(N("W")), (TArray<uint8>{VKEY_MOVE_UP}));
    EXPECT_TRUE(Again->FindVKeys(N("Home")).empty());
    EXPECT_EQ(Again->KeySetting->ComboList1[0].KeyNames.size(), 2u);
    EXPECT_FALSE(Again->KeySetting->PresetKeyList.empty());
}

TEST_F(QuorKeySettingFile, ResetWithoutAKeySettingMakesOne)
{
    Input->ResetKeySetting();
    ASSERT_NE(Input->KeySetting, nullptr);
    EXPECT_EQ(Input->FindVKeys(N("F5")), (TArray<uint8>{VKEY_SOFT_RESET}));
    EXPECT_EQ(IniBytes(), Default);
}

TEST_F(QuorKeySettingFile, MissingDefaultsLeaveNoBindingsAndSayWhy)
{
    std::filesystem::remove(Tree.Path / "QuorGame/Config/DefaultKeySetting.ini");
    FLogCapture Warnings;
    Input->LoadKeySetting();
    ASSERT_NE(Input->KeySetting, nullptr);
    EXPECT_TRUE(Input->FindVKeys(N("W")).empty());
    EXPECT_TRUE(Warnings.Contains("DefaultKeySetting.ini")) << Warnings.All();
}
} // namespace
