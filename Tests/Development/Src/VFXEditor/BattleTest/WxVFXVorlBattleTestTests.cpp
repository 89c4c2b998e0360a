// The battle test panel as a designer uses it: it opens on the slot saved
// last, shows that slot's values, takes typed values in the forms its
// fields read, and writes the slot back when it goes.
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Tests/Support/TestSupport.h"

#include "Development/Src/VFXEditor/BattleTest/WxVFXVorlBattleTest.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "WxVorlBattleTestPanelKit.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace
{
// Gives each test its own settings tree and at most one open panel. Test is the typed pointer, and
// Panel is the kit's pointer to the same window, so both are set and cleared together.
class WxVFXVorlBattleTestTest : public ::testing::Test, protected FVorlBattleTestPanelKit
{
protected:
    void SetUp() override
    {
        OldBase = GFileManager->GetBaseDir();
        // Forgets settings cached by earlier tests, so the panel reads the file this test writes,
        // or finds none.
        GConfig->Reset();
        std::filesystem::create_directories(Tree.Path / "Binaries");
        std::filesystem::create_directories(Tree.Path / "QuorGame/Config");
        GFileManager->SetBaseDir(FString::FromUtf8((Tree.Path / "Binaries").string()));
        // Fixes a known base colour, so a saved factor has a predictable result: base red 0.5 with
        // factor 256 gives 1.0.
        if (CVFXAbstractClass* Hook = GetVFXHook())
            Hook->SetMapColour(0.5f, 1.0f, 0.25f, 1.0f);
    }
    void TearDown() override
    {
        // Closing writes the slot back, so it must happen while the base folder still points into
        // the scratch tree.
        Close();
        GConfig->Reset();
        GFileManager->SetBaseDir(OldBase);
    }

    std::filesystem::path Settings() const { return Tree.Path / "QuorGame/Config/QuorEditorBattle.ini"; }
    // The temporary stream is closed at the end of the statement, so the text is on disk when the
    // panel opens.
    void WriteSettings(const std::string& Text) const { std::ofstream(Settings()) << Text; }
    std::string ReadSettings() const
    {
        std::ifstream In(Settings());
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }

    // Write the settings before calling this, since the panel shows the saved slot as soon as it
    // is built. It has no parent window, so the test owns it and Close deletes it.
    WxVFXVorlBattleTest* Open()
    {
        Test = new WxVFXVorlBattleTest(nullptr, wxID_ANY, nullptr);
        Panel = Test;
        return Test;
    }
    void Close()
    {
        // Lets a test close the panel itself and TearDown call this again without a second delete.
        if (!Test)
            return;
        delete Test;
        Test = nullptr;
        Panel = nullptr;
        WxEditor_ProcessEvents(0);
    }

    FTestScratchDir Tree{"WxVorlBattleTest"};
    FString OldBase;
    WxVFXVorlBattleTest* Test = nullptr;
};

// Several values are finer than the fields can show, such as 12.54 for one decimal or 100 units
// for whole degrees. Reading them back through the panel changes them, which tells the record's
// values from the file's. Keys left out cover the defaults.
constexpr const char* Slot3 = "[WxVFXBattleTest]\n"
                              "m_RegNo=3\n"
                              "03_m_all_x=12.54\n"
                              "03_m_all_rot=16567\n"
                              "03_m_actor_wepr1_sta=40\n"
                              "03_m_actor_wepr1_end=55\n"
                              "03_m_actor_wepl2_sta=7\n"
                              "03_m_gmat_name=11\n"
                              "03_m_hit_level=3\n"
                              "[WxVFXBattleTestUnit]\n"
                              "03_m_bUse_0=1\n"
                              "03_m_text_chara_0=FA0001\n"
                              "03_m_chara_x_0=-150.26\n"
                              "03_m_chara_rot_0=100\n"
                              "03_m_bUse_5=1\n"
                              "03_m_text_chara_5=EN0002\n"
                              "[WxVFXBattleTestBattleTestPrim]\n"
                              "03_m_btst_0=1\n"
                              "03_m_unit1_0=6\n"
                              "03_m_upk_0=EF_TEST\n"
                              "03_m_vorl_0=1000_attack\n"
                              "03_m_hitinfo_0=2\n"
                              "03_m_isActor_1=0\n"
                              "[WxVFXBattleTestUnion]\n"
                              "03_m_pos_x_1=250.7\n"
                              "03_m_rot_1=8283\n"
                              "[WxVFXBattleTestMapColor]\n"
                              "03_m_MapColor_0=256\n";
} // namespace

TEST_F(WxVFXVorlBattleTestTest, WithoutAFileThePanelOpensOnSlotZeroWithTheDefaults)
{
    Open();
    const FVorlBattleTestRecord& R = Test->GetRecord();
    EXPECT_EQ(R.Slot, 0);
    EXPECT_EQ(Control<wxComboBox>("combo_save_num")->GetSelection(), 0);
    // Slots run from 00 to 98.
    EXPECT_EQ(Control<wxComboBox>("combo_save_num")->GetCount(), 99u);
    EXPECT_EQ(Control<wxComboBox>("combo_actor_wep_no")->GetStringSelection(), "WepR1");
    EXPECT_EQ(Control<wxComboBox>("combo_target_wep_no")->GetStringSelection(), "WepR1");
    EXPECT_EQ(Control<wxComboBox>("combo_gmat_name")->GetStringSelection(), "dirt");
    EXPECT_EQ(Control<wxComboBox>("combo_gmat_name")->GetCount(), 19u);
    for (int32 K = 0; K < VORLTEST_Prims; ++K)
    {
        EXPECT_EQ(R.Prims[K].Enabled, 0);
        EXPECT_EQ(R.Prims[K].Unit1, 5);
        EXPECT_EQ(R.Prims[K].bIsActor, 1);
    }
    // Unit lists show names, not numbers: index 5, the default second unit, appears as "1a", and
    // index 6 as "1b".
    EXPECT_EQ(Control<wxComboBox>("combo_btst_unit1_4")->GetStringSelection(), "1a");
    EXPECT_TRUE(Control<wxRadioButton>("radio_btst_act0_4")->GetValue());
    // 128 is the factor that leaves the base colour unchanged.
    EXPECT_EQ(Control<wxSpinCtrl>("spin_ctrl_MapColor1")->GetValue(), 128);
    EXPECT_EQ(Test->GetSize(), wxSize(892, 640));
    EXPECT_EQ(Test->GetTitle(), wxString::FromUTF8("VFXVorlバトルテスト"));
}

TEST_F(WxVFXVorlBattleTestTest, ASavedSlotShowsInItsReadBackForm)
{
    WriteSettings(Slot3);
    Open();
    const FVorlBattleTestRecord& R = Test->GetRecord();
    EXPECT_EQ(R.Slot, 3);
    EXPECT_EQ(Control<wxComboBox>("combo_save_num")->GetStringSelection(), "03");
    // Positions keep one decimal, angles whole degrees, union centres whole numbers.
    EXPECT_EQ(Text("text_all_x"), "12.5");
    EXPECT_FLOAT_EQ(R.X, 12.5f);
    EXPECT_EQ(Text("text_all_rot"), "91");
    // The file's 16567 units is 91.005 degrees and shows as 91, which converts back to 16566, so
    // the record no longer holds the stored number.
    EXPECT_EQ(R.Rotation, BattleTestDegreesToUnits(91.0));
    // Positions are rounded, not cut: -150.26 becomes -150.3.
    EXPECT_EQ(Text("text_chara_x_0"), "-150.3");
    EXPECT_EQ(Text("text_chara_rot_0"), "0");
    // 100 units is about half a degree, shows as 0 and is read back as 0.
    EXPECT_EQ(R.Units[0].Rotation, 0);
    EXPECT_EQ(Text("text_union1_x"), "250.7") << "shown as stored";
    EXPECT_FLOAT_EQ(R.Unions[1].X, 250.0f) << "read back whole";
    EXPECT_EQ(Text("text_union1_ang"), "45");
    // 8283 units shows as 45 degrees, and 45 whole degrees is 8192.
    EXPECT_EQ(R.Unions[1].Rotation, 8192);
    EXPECT_EQ(Text("text_actor_wep_sta"), "40");
    EXPECT_EQ(Text("text_actor_wep_end"), "55");
    EXPECT_EQ(Control<wxComboBox>("combo_gmat_name")->GetStringSelection(), "board");
    EXPECT_EQ(Text("text_chara_0"), "FA0001");
    EXPECT_TRUE(Control<wxCheckBox>("checkbox_unit_5")->GetValue());
    EXPECT_FALSE(Control<wxCheckBox>("checkbox_unit_1")->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>("checkbox_btst_0")->GetValue());
    EXPECT_EQ(Control<wxComboBox>("combo_btst_unit1_0")->GetStringSelection(), "1b");
    // The file holds the list index, here 2, and the combo shows the name at that index.
    EXPECT_EQ(Control<wxComboBox>("combo_btst_hitinfo_0")->GetStringSelection(), "Avoid");
    // m_isActor is 0 for row 1, which selects the second button of the pair, so the second unit
    // acts.
    EXPECT_TRUE(Control<wxRadioButton>("radio_btst_act1_1")->GetValue());
    EXPECT_EQ(Text("text_btst_vorl_0"), "1000_attack");
    EXPECT_EQ(Control<wxSpinCtrl>("spin_ctrl_MapColor0")->GetValue(), 256);
    if (const CVFXAbstractClass* Hook = GetVFXHook())
        EXPECT_FLOAT_EQ(Hook->MapColour.R, 1.0f) << "256 doubles the base red";

    ShowAndSettle(Test);
    EXPECT_TRUE(MatchesWindowFixture(Test, "WxVFXVorlBattleTestSlot03.png"));
    Control<wxNotebook>("notebook_battle_test")->SetSelection(1);
    // Gives the newly selected page time to draw before its picture is compared.
    WxEditor_ProcessEvents(50);
    EXPECT_TRUE(MatchesWindowFixture(Test, "WxVFXVorlBattleTestSlot03Rows.png"));
}

TEST_F(WxVFXVorlBattleTestTest, TypedFieldsReadTheirLeadingNumber)
{
    Open();
    const FVorlBattleTestRecord& R = Test->GetRecord();
    struct FCase
    {
        const char* Field;
        const char* Typed;
        // A function rather than a value, because the record has to be read after the text is
        // typed.
        std::function<int64()> Stored;
        int64 Want;
    };
    // Order matters for the hit level: 12 is stored first, so the zeros after it show that empty
    // and non-numeric text overwrite the old value. A unit's angle keeps its fraction, 45.5 giving
    // 8283, while a union's centre angle is cut to 45 and gives 8192. The union's x is scaled by
    // ten so that a kept decimal would show: 33.9 is cut to 33 and gives 330.
    const FCase Cases[] = {
        {"text_hit_level", "12a", [&] { return R.HitLevel; }, 12},
        {"text_hit_level", "", [&] { return R.HitLevel; }, 0},
        {"text_hit_level", "abc", [&] { return R.HitLevel; }, 0},
        {"text_chara_animset_2", " -3x", [&] { return R.Units[2].AnimSetNumber; }, -3},
        {"text_radius_2", "17.9", [&] { return int64(R.Units[2].CollisionRadius); }, 17},
        {"text_chara_rot_2", "45.5", [&] { return R.Units[2].Rotation; }, 8283},
        {"text_all_rot", "-90", [&] { return R.Rotation; }, -16384},
        {"text_union0_ang", "45.5", [&] { return R.Unions[0].Rotation; }, 8192},
        {"text_union0_all_ang", "90", [&] { return R.Unions[0].AllRotation; }, 16384},
        {"text_union0_x", "33.9", [&] { return int64(R.Unions[0].X * 10); }, 330},
        {"text_chara_x_4", "1e2", [&] { return int64(R.Units[4].X); }, 100},
        {"text_chara_y_4", "nan", [&] { return int64(R.Units[4].Y); }, 0},
    };
    for (const FCase& C : Cases)
    {
        Type(C.Field, C.Typed);
        EXPECT_EQ(C.Stored(), C.Want) << C.Field << " <- \"" << C.Typed << "\"";
    }
    // Names are stored as typed, with no number parsing, even where digits are part of them.
    Type("text_btst_vorl_3", "B1_000_1000T");
    EXPECT_EQ(R.Prims[3].Vorl, FString(TEXT("B1_000_1000T")));
}

TEST_F(WxVFXVorlBattleTestTest, TheWeaponComboChoosesWhichPairTheFieldsEdit)
{
    WriteSettings(Slot3);
    Open();
    const FVorlBattleTestRecord& R = Test->GetRecord();
    // Pair N uses entries 2N and 2N+1 of the range array, so choice 2 edits entries 4 and 5. The
    // file gives that pair a start of 7 and no end, hence the 0 below.
    Choose("combo_actor_wep_no", 2);
    EXPECT_EQ(R.ActorWeaponNo, 2);
    EXPECT_EQ(Text("text_actor_wep_sta"), "7");
    EXPECT_EQ(Text("text_actor_wep_end"), "0");
    Type("text_actor_wep_end", "9");
    EXPECT_EQ(R.ActorWeaponRanges[5], 9);
    EXPECT_EQ(R.ActorWeaponRanges[3], 55) << "WepR1's end is untouched";

    // Choosing another slot changes only the slot number.
    Choose("combo_save_num", 8);
    EXPECT_EQ(R.Slot, 8);
    // The value still comes from slot 03, since choosing a slot number does not load that slot.
    EXPECT_FLOAT_EQ(R.X, 12.5f);
    Choose("combo_btst_unit0_0", 7);
    // Row 0 decides the caster and the target. Its first unit acts here, so the new choice 7 is
    // the caster and the file's 6 stays the target.
    EXPECT_EQ(R.CasterUnit, 7);
    EXPECT_EQ(R.TargetUnit, 6);
}

TEST_F(WxVFXVorlBattleTestTest, ClosingThePanelSavesIntoTheChosenSlot)
{
    WriteSettings(Slot3);
    Open();
    // From here on the panel holds slot 03's values under number 8, so closing copies them into
    // slot 08.
    Choose("combo_save_num", 8);
    Type("text_chara_7", "EN0099");
    Close();
    GConfig->UnloadFile(VORLTEST_SettingsFile);
    const std::string Saved = ReadSettings();
    EXPECT_NE(Saved.find("m_RegNo=8"), std::string::npos);
    EXPECT_NE(Saved.find("08_m_text_chara_7=EN0099"), std::string::npos);
    EXPECT_NE(Saved.find("03_m_all_x=12.54"), std::string::npos) << "slot 03 kept as it was";
    // Slot 08 receives the value as the field read it back, 12.5, while slot 03 keeps its finer
    // 12.54 because the save does not rewrite other slots.
    EXPECT_NE(Saved.find("08_m_all_x=12.5"), std::string::npos);
}
