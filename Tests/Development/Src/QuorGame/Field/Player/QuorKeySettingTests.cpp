/*
 * Runs the key setting against real ini files in a scratch game tree: making the player's file
 * from the defaults, saving and reloading changes, resetting, and loading with the defaults
 * missing or with a file that lacks the newer tables. The path goes from the file through the
 * config cache into the key setting object, and from there into the key map that the lookups use.
 * The cache and the working folder are shared by the whole process, so the fixture resets the one
 * and restores the other. Within a test the cache must also be dropped before a file is read
 * afresh.
 */
#include "PlayerTestKit.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// The VKeys of a key, in order.
TArray<uint8> SortedVKeys(const UQuorPlayerInput& Input, const char* Key)
{
    // Sorted in a copy, so a comparison does not depend on the order in which the lists were
    // mapped.
    TArray<uint8> VKeys = Input.FindVKeys(N(Key));
    std::sort(VKeys.begin(), VKeys.end());
    return VKeys;
}

std::string ReadBytes(const std::filesystem::path& File)
{
    // Binary mode keeps line ends as they are, which the byte comparisons need. A file that cannot
    // be opened gives an empty string.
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
        // Written only so that the Binaries folder exists before the test moves into it.
        Tree.Write("Binaries/.keep", "");
        // Must be taken before the folder changes, as TearDown returns to it.
        Saved = std::filesystem::current_path();
        std::filesystem::current_path(Tree.Path / "Binaries");
        // Drops ini data cached by earlier tests, which would otherwise hide the files of this
        // tree.
        GConfig->Reset();
        FPlayerInputTest::SetUp();
        Input->KeySetting = nullptr; // the file's, not the kit's
    }
    void TearDown() override
    {
        FPlayerInputTest::TearDown();
        GConfig->Reset();
        // The test leaves the scratch folder here, before Tree is destroyed along with the
        // fixture.
        std::filesystem::current_path(Saved);
    }
    std::string IniBytes() const { return Tree.Read("QuorGame/Config/QuorKeySetting.ini"); }

    FTestScratchDir Tree;
    std::filesystem::path Saved;
    std::string Default;
};

// Goes through the whole life of a settings file: made from the defaults, changed, saved, read by
// a second input object, and reset. Each stage relies on the state the one before it left.
TEST_F(QuorKeySettingFile, DefaultsLoadSaveRoundTripAndResetRestoresTheFile)
{
    Input->LoadKeySetting();
    ASSERT_NE(Input->KeySetting, nullptr);
    EXPECT_EQ(IniBytes(), Default) << "the settings file is made from the defaults";
    // A reference to the live object, so the edits made further down through Input->KeySetting
    // show up in S too.
    const UQuorKeySetting& S = *Input->KeySetting;
    EXPECT_EQ(S.RepeatDelay, 30);
    EXPECT_EQ(S.RepeatInterval, 6);
    // W moves forward and is the menus' and the battle commands' up.
    EXPECT_EQ(SortedVKeys(*Input, "W"), (TArray<uint8>{VKEY_STICK_UP, VKEY_MOVE_UP, 65}));
    EXPECT_EQ(Input->FindVKeys(N("Escape")), (TArray<uint8>{VKEY_QUIT}));
    ASSERT_EQ(S.ComboList2.size(), 1u);
    EXPECT_EQ(S.ComboList2[0].KeyNames, (TArray<FName>{N("F5")}));
    EXPECT_EQ(S.ComboList2[0].VKey, VKEY_SOFT_RESET);
    ASSERT_EQ(S.ComboList1.size(), 1u);
    EXPECT_EQ(S.ComboList1[0].KeyNames, (TArray<FName>{N("XboxTypeS_Start"), N("XboxTypeS_Back")}));
    EXPECT_EQ(S.ComboList1[0].VKey, VKEY_SOFT_RESET);
    EXPECT_EQ(S.AxisDirList.size(), 8u);
    ASSERT_FALSE(S.KeyList2.empty());
    EXPECT_FLOAT_EQ(S.KeyList2[0].Threshold, 0.5f);
    // Every bound VKey is one the game reads: 25-27 the drag buttons, 28-72
    // the assignable actions, 74 quit (73, the soft reset, only combined).
    for (const TArray<FQuorKeyBind>* List : {&S.KeyList1, &S.KeyList2, &S.KeyList3, &S.KeyList4, &S.KeyList5})
        for (const FQuorKeyBind& B : *List)
        {
            // Widened so that the failure message prints a number and not a character.
            const int32 V = B.VKey;
            EXPECT_TRUE((V >= 25 && V <= 72) || V == 74) << B.KeyName.ToString().ToUtf8() << " " << V;
        }
    // The settings screen's default sets and tables come with it.
    for (int32 Type = 0; Type < QUOR_KEYBOARD_SET_COUNT; ++Type)
        EXPECT_NE(S.GetDefaultKeyboardSet(Type), nullptr) << Type;
    // Presets count from 1 up to and including the set count, unlike the keyboard types above,
    // which start at 0.
    for (int32 Preset = 1; Preset <= QUOR_PAD_SET_COUNT; ++Preset)
        EXPECT_NE(S.GetDefaultPadSet(Preset), nullptr) << Preset;
    EXPECT_FALSE(S.GetDefaultMouseList().empty());
    EXPECT_EQ(S.GetKeyboardTypeCount(), QUOR_KEYBOARD_SET_COUNT);
    const FString JapaneseName = S.GetKeyboardTypeName(0, 0);
    EXPECT_EQ(JapaneseName.ToUtf8(), "日本語キーボード (106/109)");
    EXPECT_TRUE(S.IsAssignableKey(N("w"), 0)) << "names are compared without case";

    // A changed setting is written, arrays included, and read back.
    Input->KeySetting->RepeatDelay = 20;
    // Moves the forward action from W to K. The other two VKeys of W come from other entries and
    // must still be there after the reload.
    for (FQuorKeyBind& B : Input->KeySetting->KeyList1)
        if (B.VKey == VKEY_MOVE_UP)
            B.KeyName = N("K");
    // A third key name in the combination shows that nested arrays are saved as well.
    Input->KeySetting->ComboList1[0].KeyNames.push_back(N("XboxTypeS_A"));
    Input->KeySetting->KeyList5.push_back(FQuorKeyBind{N("Home"), VKEY_CAMERA_RESET, 0.0f, 1.0f});
    Input->SaveKeySetting();
    // Without this the load below could be answered from the cache and would prove nothing about
    // the file.
    GConfig->Reset();
    UQuorPlayerInput* Again = ConstructObject<UQuorPlayerInput>(Controller);
    Again->LoadKeySetting();
    EXPECT_EQ(Again->KeySetting->RepeatDelay, 20);
    EXPECT_EQ(Again->FindVKeys(N("K")), (TArray<uint8>{VKEY_MOVE_UP}));
    EXPECT_EQ(SortedVKeys(*Again, "W"), (TArray<uint8>{VKEY_STICK_UP, 65}));
    // The default sets and tables are written back as they were read.
    EXPECT_EQ(Again->KeySetting->GetKeyboardTypeName(0, 0), JapaneseName);
    EXPECT_EQ(Again->KeySetting->KeyNameList.size(), S.KeyNameList.size());
    ASSERT_NE(Again->KeySetting->GetDefaultPadSet(5), nullptr);
    EXPECT_EQ(Again->KeySetting->GetDefaultPadSet(5)->Analogs.size(), 8u);
    EXPECT_EQ(Again->KeySetting->DefaultKeyboardSets[4].Bindings.size(),
              S.DefaultKeyboardSets[4].Bindings.size());
    EXPECT_EQ(Again->FindVKeys(N("Home")), (TArray<uint8>{VKEY_CAMERA_RESET}));
    EXPECT_EQ(Again->KeySetting->ComboList1[0].KeyNames.size(), 3u);
    EXPECT_EQ(Again->KeySetting->KeyList1.size(), Input->KeySetting->KeyList1.size());
    // Shows that the save reached the file, so the match after the reset is a real restoration.
    EXPECT_NE(IniBytes(), Default);

    // A reset brings the file and the bindings back to the defaults.
    Again->ResetKeySetting();
    // The reset must give back the default file byte for byte, and the lines below check that the
    // object in memory follows: the delay goes from 20 to 30, the combination from three names to
    // two.
    EXPECT_EQ(IniBytes(), Default);
    EXPECT_EQ(Again->KeySetting->RepeatDelay, 30);
    EXPECT_EQ(SortedVKeys(*Again, "W"), (TArray<uint8>{VKEY_STICK_UP, VKEY_MOVE_UP, 65}));
    EXPECT_TRUE(Again->FindVKeys(N("Home")).empty());
    EXPECT_EQ(Again->KeySetting->ComboList1[0].KeyNames.size(), 2u);
    EXPECT_FALSE(Again->KeySetting->PresetKeyList.empty());
    EXPECT_NE(Again->KeySetting->GetDefaultKeyboardSet(1), nullptr);
    EXPECT_FALSE(Again->KeySetting->KeyNameList.empty());
}

TEST_F(QuorKeySettingFile, ResetWithoutAKeySettingMakesOne)
{
    // KeySetting is null here, so the reset has to create the object as well as the file.
    Input->ResetKeySetting();
    ASSERT_NE(Input->KeySetting, nullptr);
    EXPECT_EQ(Input->FindVKeys(N("Escape")), (TArray<uint8>{VKEY_QUIT}));
    ASSERT_NE(Input->KeySetting->GetDefaultPadSet(1), nullptr);
    EXPECT_EQ(IniBytes(), Default);
}

TEST_F(QuorKeySettingFile, MissingDefaultsLeaveNoBindingsAndSayWhy)
{
    std::filesystem::remove(Tree.Path / "QuorGame/Config/DefaultKeySetting.ini");
    // Starts before the load, so the warning given during it is caught.
    FLogCapture Warnings;
    Input->LoadKeySetting();
    // A failed load still leaves an object, just one without bindings.
    ASSERT_NE(Input->KeySetting, nullptr);
    EXPECT_TRUE(Input->FindVKeys(N("W")).empty());
    EXPECT_TRUE(Warnings.Contains("DefaultKeySetting.ini")) << Warnings.All();
}
TEST_F(QuorKeySettingFile, AnOlderFileKeepsItsBindingsAndTakesTheDefaultSets)
{
    // A settings file of the player from before the default sets: the
    // active lists only, with a changed binding.
    std::string Older;
    std::istringstream Lines(Default);
    for (std::string Line; std::getline(Lines, Line);)
    {
        // With CRLF line ends getline leaves the carriage return on the line, and the exact
        // comparison below would then never match.
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        // VKey 44 is VKEY_MOVE_UP, so the player's file moves that action from W to K.
        if (Line == "KeyList1=(KeyName=W,VKey=44)")
            Line = "KeyList1=(KeyName=K,VKey=44)";
        // rfind with position 0 tests whether the line starts with the text. Section headers are
        // kept, and "KeyList" takes in all the numbered lists, but a line starting with
        // "KeyNameList" does not match and is left out.
        const bool bActive = Line.rfind("[", 0) == 0 || Line.rfind("Repeat", 0) == 0 ||
                             Line.rfind("KeyList", 0) == 0 || Line.rfind("ComboList", 0) == 0 ||
                             Line.rfind("AxisDirList", 0) == 0;
        if (bActive)
            Older += Line + "\n";
    }
    // Written before the first load, so the player's file already exists and must be kept, not
    // replaced by the defaults.
    Tree.Write("QuorGame/Config/QuorKeySetting.ini", Older);
    GConfig->Reset();
    Input->LoadKeySetting();
    ASSERT_NE(Input->KeySetting, nullptr);
    const UQuorKeySetting& S = *Input->KeySetting;
    EXPECT_EQ(Input->FindVKeys(N("K")), (TArray<uint8>{VKEY_MOVE_UP})) << "the player's binding stays";
    EXPECT_EQ(S.GetKeyboardTypeCount(), QUOR_KEYBOARD_SET_COUNT);
    // The older file had no such lines, so these entries can only have come from the defaults.
    EXPECT_FALSE(S.KeyNameList.empty());
    EXPECT_FALSE(S.GetDefaultMouseList().empty());
    ASSERT_NE(S.GetDefaultKeyboardSet(1), nullptr);
    EXPECT_FALSE(S.GetDefaultKeyboardSet(1)->Bindings.empty());
    ASSERT_NE(S.GetDefaultPadSet(5), nullptr);
    EXPECT_EQ(S.GetDefaultPadSet(5)->Analogs.size(), 8u);
}
} // namespace
