// The battle windows' content as the content build writes it into the game
// tree: the status tables and their effects, the situation icons, the HUD's
// effects and sounds, and the plan rows the battle menu and its windows read.
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Support/TestSupport.h"

#include <cstring>
#include <set>
#include <string>

namespace
{
constexpr const TCHAR* EffectPackage = TEXT("MENU_1030_00_INTER");
constexpr const TCHAR* LocalEffectPackage = TEXT("MENU_1030_01_JA");
constexpr uint32 OneShotFlag = 0x8000;

class BattleWindowContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UPellMenuData::StaticClass();
        UVFXParticleSystem::StaticClass();
        UObject::StaticInitClasses();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        FString Error;
        Sheets = PlanData_LoadSheetSet(TEXT("ja"), &Error);
        ASSERT_NE(Sheets, nullptr) << Error.ToUtf8();
        Sheets->AddToRoot();
        PlanData_SetSheetSet(Sheets);
    }
    void TearDown() override
    {
        PlanData_SetSheetSet(nullptr);
        if (Sheets)
            Sheets->RemoveFromRoot();
        appSetLanguage(SavedLanguage);
        GFileManager->SetBaseDir(FString());
        UObject::StaticExit();
    }

    static const UPellMenuData* Table(const TCHAR* Package, const TCHAR* Name)
    {
        return UPellMenuData::Load(Package, Name);
    }
    static int32 Int(const UPellMenuData& T, int32 Row, int32 Column)
    {
        return std::stoi(T.GetCell(Row, Column).ToUtf8());
    }
    static float Float(const UPellMenuData& T, int32 Row, int32 Column)
    {
        return std::stof(T.GetCell(Row, Column).ToUtf8());
    }
    static bool Names(const FString& Cell) { return !Cell.IsEmpty() && Cell != FString(TEXT("-1")); }

    // The effect of the package, with the one-shot bit of its first emitter.
    static const UVFXParticleSystem* Effect(const TCHAR* Package, const FString& Name, bool* OutOneShot = nullptr)
    {
        const auto* System = LoadObject<UVFXParticleSystem>(Package, *Name);
        if (System && OutOneShot && !System->Emitters.empty())
            if (const auto* Emitter = Cast<UVFXParticleSpriteEmitter>(System->Emitters[0]))
                *OutOneShot = (Emitter->EmitterFlags & OneShotFlag) != 0;
        return System;
    }

    const FQuorPlanSheet& Sheet(int32 Index) const { return Sheets->Sheets[size_t(Index)]; }
    const uint8* Row(int32 Index, int32 R) const
    {
        const FQuorPlanSheet& S = Sheet(Index);
        return R >= 0 && R < S.RowCount ? S.Rows.data() + size_t(R) * size_t(S.RowSize) : nullptr;
    }
    // The plain text of the plan string that the row's first 32-bit field names.
    std::string RowText(int32 Index, int32 R) const
    {
        const uint8* Bytes = Row(Index, R);
        if (!Bytes)
            return "(no row)";
        int32 String = 0;
        std::memcpy(&String, Bytes, sizeof(String));
        return PellMessageManager::ToPlainText(PlanData_GetString(String)).ToUtf8();
    }
    int16 Short(int32 Index, int32 R, int32 Offset) const
    {
        int16 Value = 0;
        std::memcpy(&Value, Row(Index, R) + Offset, sizeof(Value));
        return Value;
    }

    UQuorPlanDataBase* Sheets = nullptr;
    FString SavedLanguage;
};

// Row 0 is the look without a status, row s + 1 status s; every cell the
// displays read is a number (or -1), the colours fractions, and every effect
// a table names is in the package the displays load it from.
TEST_F(BattleWindowContentTest, TheStatusTablesCoverEveryStatusAndNameEffectsThatLoad)
{
    struct FCase
    {
        const TCHAR* Name;
        int32 Columns;
        int32 EffectColumn;
        int32 LevelColumn;
        std::vector<int32> ColourGroups;
        std::vector<int32> NumberColumns;
    };
    const FCase Cases[] = {
        {TEXT("union_status"), 62, 26, 25, {2, 6, 10, 14, 19, 28, 52},
         {18, 23, 24, 25, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49, 50, 51, 56, 57,
          58, 59, 60, 61}},
        {TEXT("unit_status"), 22, 19, 8, {3, 9, 13}, {2, 7, 8, 18, 21}},
    };
    for (const FCase& C : Cases)
    {
        const std::string Name = FString(C.Name).ToUtf8();
        const UPellMenuData* T = Table(TEXT("BTL_MENU_DAT_JA"), C.Name);
        ASSERT_NE(T, nullptr) << Name;
        ASSERT_EQ(T->GetRowCount(), 65) << Name;
        std::set<int32> Levels;
        for (int32 R = 0; R < 65; ++R)
        {
            const std::string Where = Name + " row " + std::to_string(R);
            EXPECT_FALSE(T->GetCell(R, C.Columns - 1).IsEmpty()) << Where; // every column there
            for (int32 Column : C.NumberColumns)
                EXPECT_NO_THROW((void)Float(*T, R, Column)) << Where << " column " << Column;
            for (int32 First : C.ColourGroups)
                for (int32 Column = First; Column < First + 4; ++Column)
                {
                    const float V = Float(*T, R, Column);
                    EXPECT_TRUE(V == -1.0f || (V >= 0.0f && V <= 1.0f)) << Where << " column " << Column;
                }
            const FString Effect = T->GetCell(R, C.EffectColumn);
            if (Names(Effect))
                EXPECT_NE(BattleWindowContentTest::Effect(EffectPackage, Effect), nullptr)
                    << Where << ": " << Effect.ToUtf8();
            if (R > 0 && Names(Effect))
                Levels.insert(Int(*T, R, C.LevelColumn));
        }
        // Statuses with effects at two levels, so that a higher one drops the lower.
        EXPECT_TRUE(Levels.count(1) && Levels.count(2)) << Name;
        // Statuses 1 and 2 (cannot act) signal at the top level.
        for (int32 R : {2, 3})
            EXPECT_EQ(Int(*T, R, C.LevelColumn), 3) << Name << " row " << R;
    }

    const UPellMenuData* Union = Table(TEXT("BTL_MENU_DAT_JA"), TEXT("union_status"));
    ASSERT_NE(Union, nullptr);
    // Row 0: the priorities at 0 (so every status outranks it), white, no signal, the map marker shown.
    for (int32 Column : {18, 27, 51})
        EXPECT_EQ(Int(*Union, 0, Column), 0) << Column;
    for (int32 Column = 2; Column < 18; ++Column)
        EXPECT_EQ(Float(*Union, 0, Column), 1.0f) << Column;
    EXPECT_EQ(Int(*Union, 0, 25), -1);
    EXPECT_EQ(Int(*Union, 0, 47), 1);
    // A status signal needs a weight.
    for (int32 R = 1; R < 65; ++R)
        if (Int(*Union, R, 25) != -1)
            EXPECT_GT(Float(*Union, R, 39), 0.0f) << R;

    const UPellMenuData* Unit = Table(TEXT("BTL_MENU_DAT_JA"), TEXT("unit_status"));
    ASSERT_NE(Unit, nullptr);
    // Row 0 gives every unit one display entry.
    EXPECT_EQ(Int(*Unit, 0, 2), 0);
    EXPECT_EQ(Int(*Unit, 0, 8), 0);
    EXPECT_TRUE(Unit->GetCell(0, 19).IsEmpty());
}

TEST_F(BattleWindowContentTest, TheUnionTypesHoldTheirColours)
{
    const UPellMenuData* T = Table(TEXT("BTL_MENU_DAT_JA"), TEXT("union_type"));
    ASSERT_NE(T, nullptr);
    ASSERT_GE(T->GetRowCount(), 7);
    // Columns 3-6, 8-11 and 12-15: alpha, red, green, blue (column 7 is the type).
    for (int32 R = 0; R < 7; ++R)
        for (int32 Column = 3; Column <= 15; ++Column)
        {
            if (Column == 7)
                continue;
            const int32 V = Int(*T, R, Column);
            EXPECT_TRUE(V >= 0 && V <= 255) << R << "," << Column;
        }
    // Every union is seen: no colour fully transparent.
    for (int32 R = 0; R < 7; ++R)
        for (int32 Alpha : {3, 8, 12})
            EXPECT_GT(Int(*T, R, Alpha), 0) << R << "," << Alpha;
}

// Each of the six extra row images (bits 2-7 of a union's image bits, from
// columns 40-43, 45 and 46) is switched on by some status and off without one.
TEST_F(BattleWindowContentTest, EveryExtraUnionImageHasAStatusThatShowsIt)
{
    const UPellMenuData* T = Table(TEXT("BTL_MENU_DAT_JA"), TEXT("union_status"));
    ASSERT_NE(T, nullptr);
    for (int32 Column : {40, 41, 42, 43, 45, 46})
    {
        EXPECT_EQ(Int(*T, 0, Column), 0) << "no status: image of column " << Column << " off";
        bool bShown = false;
        for (int32 R = 1; R < T->GetRowCount(); ++R)
        {
            const int32 V = Int(*T, R, Column);
            EXPECT_TRUE(V == -1 || V == 0 || V == 1) << R << "," << Column;
            bShown = bShown || V == 1;
        }
        EXPECT_TRUE(bShown) << "column " << Column;
    }
}

// The union windows' and the lists' widgets in scenes 56 ("ui_battle_01"),
// 57 ("ui_battle_02") and 58 ("ui_battle_03"), with the lists' shapes.
TEST_F(BattleWindowContentTest, TheUnionScenesHoldEveryWidgetTheirWindowsDraw)
{
    for (UClass* Class : {UPellUIScene::StaticClass(), UPellUIImage::StaticClass(), UPellUIAnimPanel::StaticClass(),
                          UPellUIText::StaticClass(), UPellUITextBox::StaticClass(),
                          UPellUIBitmapFont::StaticClass(), UPellUIVFX::StaticClass(), UPellUIList::StaticClass()})
        (void)Class;
    UObject::StaticInitClasses();
    struct FList
    {
        int32 Id;
        int32 Rows;
        int32 Columns;
    };
    struct FCase
    {
        const TCHAR* Scene;
        std::vector<int32> Ids;
        std::vector<FList> Lists;
    };
    const FCase Cases[] = {
        {TEXT("ui_battle_01"),
         {251, 199, 250, 269, 201, 278, 202, 209, 210, 204, 206, 268, 289, 293, 233, 220, 252, 295, 240, 245,
          227, 244, 215, 243, 203, 6, 264, 287, 271, 273, 274, 247, 246, 262, 242, 241, 248, 249, 303, 128, 130,
          198, 167, 197, 270, 169, 286, 170, 177, 15, 178, 172, 174, 267, 290, 183, 294, 253, 297, 192, 171, 304,
          265, 288, 272, 276, 275, 194, 193, 263, 191, 190, 195, 196},
         {{204, 1, 5}, {172, 1, 5}}},
        {TEXT("ui_battle_02"),
         {90, 91, 92, 117, 119, 7, 2, 278, 277, 121, 123, 124, 135, 5, 136, 295, 134, 133, 3, 271, 273, 274, 137,
          262, 249, 13, 11, 159, 12, 138, 139, 268, 289, 132, 131, 129, 15, 160, 14, 6, 10},
         {{117, 8, 1}, {13, 1, 3}, {138, 1, 5}}},
        {TEXT("ui_battle_03"),
         {166, 143, 165, 150, 154, 3, 1, 278, 155, 157, 17, 297, 159, 15, 160, 10, 271, 273, 274, 161, 262, 18,
          123, 124, 162, 163, 268, 151, 145, 147, 146, 149, 148},
         {{150, 1, 8}, {18, 1, 3}, {162, 1, 5}}},
    };
    for (const FCase& C : Cases)
    {
        const std::string Where = FString(C.Scene).ToUtf8();
        FString Error;
        UUIScene* Scene = UUIScene::LoadScene(TEXT("MENU_0030_00_JA"), C.Scene, Error);
        ASSERT_NE(Scene, nullptr) << Where << ": " << Error.ToUtf8();
        for (int32 Id : C.Ids)
            EXPECT_NE(PellUI_FindChildWidget(Scene, Id), nullptr) << Where << " widget " << Id;
        for (const FList& L : C.Lists)
        {
            const auto* List = Cast<UPellUIList>(PellUI_FindChildWidget(Scene, L.Id));
            ASSERT_NE(List, nullptr) << Where << " list " << L.Id;
            EXPECT_EQ(List->m_RowCount, L.Rows) << Where << " list " << L.Id;
            EXPECT_EQ(List->m_ColumnCount, L.Columns) << Where << " list " << L.Id;
        }
    }
    // The union list's poses are found by name.
    FString Error;
    UUIScene* List = UUIScene::LoadScene(TEXT("MENU_0030_00_JA"), TEXT("ui_battle_02"), Error);
    ASSERT_NE(List, nullptr);
    for (const char* Name : {"mini_uinion_Panel_start", "mini_uinion_Panel", "mini_uinion_Panel_end"})
        EXPECT_NE(Cast<UPellUIAnimPanel>(List->FindChildByName(FName(*FString::FromUtf8(Name)))), nullptr) << Name;
}

// Every effect the battle menu and its windows load by name, looping where
// it stays on screen and one-shot where it plays once.
TEST_F(BattleWindowContentTest, TheHudsEffectsLoadAndLoopOrPlayOnce)
{
    struct FCase
    {
        const TCHAR* Package;
        const TCHAR* Name;
        bool bOneShot;
    };
    const FCase Cases[] = {
        {EffectPackage, TEXT("ui_btl_direction_001"), false},
        {EffectPackage, TEXT("ui_btl_direction_011"), false},
        {EffectPackage, TEXT("ui_btl_direction_021"), false},
        {EffectPackage, TEXT("ui_btl_union_status_002"), false},
        {EffectPackage, TEXT("ui_btl_union_status_102"), false},
        {EffectPackage, TEXT("ui_btl_situation_101"), false},
        {EffectPackage, TEXT("ui_btl_situation_201"), false},
        {EffectPackage, TEXT("ui_btl_unit_death_001"), false},
        {EffectPackage, TEXT("ui_btl_special_control_201"), true},
        {EffectPackage, TEXT("ui_btl_special_control_202"), true},
        {EffectPackage, TEXT("ui_btl_special_control_203"), true},
        {EffectPackage, TEXT("ui_btl_chain_appear_001"), true},
        {EffectPackage, TEXT("ui_btl_chain_count_001"), true},
        {EffectPackage, TEXT("ui_btl_chain_count_002"), true},
        {EffectPackage, TEXT("ui_btl_chain_count_003"), true},
        {EffectPackage, TEXT("ui_btl_chain_count_004"), true},
        {EffectPackage, TEXT("ui_btl_chain_close_001"), true},
        {EffectPackage, TEXT("ui_btl_chain_close_002"), true},
        {EffectPackage, TEXT("ui_btl_chain_close_003"), true},
        {EffectPackage, TEXT("ui_btl_chain_close_004"), true},
        {EffectPackage, TEXT("ui_vfx_moraleicon_001"), false},
        {EffectPackage, TEXT("ui_vfx_moraleicon_002"), true},
        {EffectPackage, TEXT("ui_vfx_moraleicon_003"), true},
        {EffectPackage, TEXT("ui_btl_linknum_001"), true},
        {EffectPackage, TEXT("ui_btl_trigger_timing_001"), false},
        {EffectPackage, TEXT("ui_btl_trigger_timing_002"), false},
        {EffectPackage, TEXT("ui_btl_trigger_timing_004"), true},
        {EffectPackage, TEXT("ui_btl_success_001"), true},
        {EffectPackage, TEXT("ui_btl_success_002"), true},
        {LocalEffectPackage, TEXT("ui_btl_union_status_001"), true},
        {LocalEffectPackage, TEXT("ui_btl_union_status_002"), true},
        {LocalEffectPackage, TEXT("ui_btl_union_status_003"), true},
        {LocalEffectPackage, TEXT("ui_btl_union_status_004"), false},
        {LocalEffectPackage, TEXT("ui_btl_union_status_014"), false},
        {LocalEffectPackage, TEXT("ui_btl_union_status_104"), false},
        {LocalEffectPackage, TEXT("ui_btl_union_status_114"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_001"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_011"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_002"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_012"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_003"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_004"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_014"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_005"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_015"), false},
        {LocalEffectPackage, TEXT("ui_btl_special_control_021"), false},
        {LocalEffectPackage, TEXT("ui_btl_name_flash_001"), true},
        {LocalEffectPackage, TEXT("ui_btl_name_flash_002"), true},
        {LocalEffectPackage, TEXT("ui_btl_tooearly_001"), true},
        {LocalEffectPackage, TEXT("ui_btl_perfect_001"), true},
        {LocalEffectPackage, TEXT("ui_btl_toolate_001"), true},
        {LocalEffectPackage, TEXT("ui_btl_miss_001"), true},
    };
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    for (const FCase& C : Cases)
    {
        const std::string Where = FString(C.Package).ToUtf8() + "." + FString(C.Name).ToUtf8();
        bool bOneShot = !C.bOneShot;
        const UVFXParticleSystem* System = Effect(C.Package, C.Name, &bOneShot);
        ASSERT_NE(System, nullptr) << Where;
        ASSERT_FALSE(System->Emitters.empty()) << Where;
        EXPECT_EQ(bOneShot, C.bOneShot) << Where;
    }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

// The tension gauge's pieces: each an instance with its own texture and colour.
TEST_F(BattleWindowContentTest, TheTensionGaugesPiecesLoadWithTheirTextures)
{
    struct FCase
    {
        const TCHAR* Instance;
        const TCHAR* Texture;
    };
    const FCase Cases[] = {
        {TEXT("mi_btl_gauge_filled"), TEXT("tx_btl_gauge_filled")},
        {TEXT("mi_btl_gauge_empty"), TEXT("tx_btl_gauge_empty")},
        {TEXT("mi_btl_gauge_mark_low"), TEXT("tx_btl_gauge_mark")},
        {TEXT("mi_btl_gauge_mark_high"), TEXT("tx_btl_gauge_mark")},
    };
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    for (const FCase& C : Cases)
    {
        const std::string Where = FString(C.Instance).ToUtf8();
        const auto* Instance = LoadObject<UMaterialInstanceConstant>(EffectPackage, C.Instance);
        ASSERT_NE(Instance, nullptr) << Where;
        UTexture* Texture = nullptr;
        ASSERT_TRUE(Instance->GetTextureParameterValue(FName(TEXT("Texture")), Texture)) << Where;
        ASSERT_NE(Texture, nullptr) << Where;
        EXPECT_EQ(Texture->GetName(), FString(C.Texture)) << Where;
        EXPECT_NE(Cast<UTexture2D>(Texture), nullptr) << Where;
    }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

// A row per situation icon: its big signal in the localised package, its
// small one in the common package; the lock-up rows name only those rows.
TEST_F(BattleWindowContentTest, TheSituationIconsAndTheLockupRowsThatNameThem)
{
    const UPellMenuData* Icons = Table(TEXT("RES_FUNC_DAT_JA"), TEXT("icon_btl_situation"));
    ASSERT_NE(Icons, nullptr);
    const int32 IconCount = Icons->GetRowCount();
    ASSERT_GE(IconCount, 1);
    for (int32 R = 0; R < IconCount; ++R)
    {
        EXPECT_NE(Effect(LocalEffectPackage, Icons->GetCell(R, 3)), nullptr) << R;
        EXPECT_NE(Effect(EffectPackage, Icons->GetCell(R, 4)), nullptr) << R;
    }

    const FQuorPlanSheet& Lockup = Sheet(QuorPlanSheet::battle_lockup);
    ASSERT_GT(Lockup.RowCount, 0);
    std::set<int32> BigKinds;
    std::set<int32> DirectionKinds;
    for (int32 R = 0; R < Lockup.RowCount; ++R)
    {
        const int32 Direction = int8(Row(QuorPlanSheet::battle_lockup, R)[2]);
        const int32 Big = int8(Row(QuorPlanSheet::battle_lockup, R)[3]);
        EXPECT_TRUE(Direction >= 0 && Direction <= 3) << R;
        EXPECT_TRUE(Big >= -1 && Big < IconCount) << R;
        BigKinds.insert(Big);
        DirectionKinds.insert(Direction);
    }
    // Each icon and "none" shows somewhere, and more than one direction.
    for (int32 Big = -1; Big < IconCount; ++Big)
        EXPECT_TRUE(BigKinds.count(Big)) << Big;
    EXPECT_GE(DirectionKinds.size(), 2u);
}

// The situations the battle flow and the battle menu set, and what the
// menu's own ones show.
TEST_F(BattleWindowContentTest, TheSituationRowsCoverEveryNumberTheBattleSets)
{
    const FQuorPlanSheet& Situations = Sheet(QuorPlanSheet::battle_situation);
    ASSERT_EQ(Situations.RowSize, 36);
    for (int32 N : {0, 1, 2, 5, 7, 8, 9, 10, 11})
        EXPECT_NE(Row(QuorPlanSheet::battle_situation, N), nullptr) << N;

    // Show bytes: gauge, map, chain, action order, active union, target union, union list, switch list.
    const int32 ShowOffsets[] = {1, 4, 12, 16, 20, 24, 28, 32};
    struct FCase
    {
        int32 Situation;
        uint8 Shows[8];
    };
    const FCase Cases[] = {
        {5, {0, 0, 0, 0, 0, 0, 0, 0}},  // result, game over: nothing of the HUD
        {8, {1, 1, 1, 1, 1, 1, 1, 1}},  // command input: everything
        {10, {1, 0, 1, 1, 0, 0, 1, 1}}, // confirmation: the lists, not the union windows
    };
    for (const FCase& C : Cases)
    {
        const uint8* R = Row(QuorPlanSheet::battle_situation, C.Situation);
        ASSERT_NE(R, nullptr) << C.Situation;
        for (size_t W = 0; W < 8; ++W)
            EXPECT_EQ(R[ShowOffsets[W]], C.Shows[W]) << C.Situation << " window " << W;
    }
}

// The status names come through the status sheets' first field, the
// sequence messages close themselves, the player unit list has its caption.
TEST_F(BattleWindowContentTest, StatusNamesSequenceMessagesAndCaptionsHoldTexts)
{
    const int32 Words = Sheet(QuorPlanSheet::word_battle_status).RowCount;
    for (int32 StatusSheet : {QuorPlanSheet::battle_status_union, QuorPlanSheet::battle_status_unit})
    {
        ASSERT_EQ(Sheet(StatusSheet).RowCount, 64) << StatusSheet;
        for (int32 S = 0; S < 64; ++S)
        {
            const int32 Word = Short(StatusSheet, S, 0);
            EXPECT_TRUE(Word == -1 || (Word >= 0 && Word < Words)) << StatusSheet << " status " << S;
        }
    }
    struct FCase
    {
        int32 StatusSheet;
        int32 Status;
        const char* Name;
    };
    const FCase Cases[] = {
        {QuorPlanSheet::battle_status_union, 1, "戦闘不能"},
        {QuorPlanSheet::battle_status_union, 3, "毒"},
        {QuorPlanSheet::battle_status_union, 59, "増援"},
        {QuorPlanSheet::battle_status_unit, 1, "戦闘不能"},
        {QuorPlanSheet::battle_status_unit, 4, "麻痺"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(RowText(QuorPlanSheet::word_battle_status, Short(C.StatusSheet, C.Status, 0)), C.Name)
            << C.StatusSheet << " status " << C.Status;

    ASSERT_GE(Sheet(QuorPlanSheet::msg_battle_seqmes).RowCount, 4);
    for (int32 N = 0; N < 4; ++N)
    {
        int32 String = 0;
        std::memcpy(&String, Row(QuorPlanSheet::msg_battle_seqmes, N), sizeof(String));
        const TArray<uint8> Text = PlanData_GetString(String);
        ASSERT_GE(Text.size(), 6u) << N;
        EXPECT_EQ(Text[Text.size() - 4], 0x01) << N; // the text end code 0xE001, then 0xE00B
        EXPECT_EQ(Text[Text.size() - 3], 0xE0) << N;
        EXPECT_FALSE(RowText(QuorPlanSheet::msg_battle_seqmes, N).empty()) << N;
    }
    EXPECT_EQ(RowText(QuorPlanSheet::msg_battle_seqmes, 0), "敵の増援が現れた！");

    int32 Caption = -1;
    ASSERT_NE(PlanSheet_FindRowByLabel(Sheets->Sheets[size_t(QuorPlanSheet::word_menu_caption)],
                                       FName(TEXT("caption_pc_unit")), 0, &Caption),
              nullptr);
    EXPECT_EQ(RowText(QuorPlanSheet::word_menu_caption, Caption), "ユニット");
    // The union windows' and lists' labels.
    const std::pair<const TCHAR*, const char*> Labels[] = {
        {TEXT("caption_command"), "コマンド"}, {TEXT("caption_guest"), "援軍"}, {TEXT("caption_enemy"), "敵"}};
    for (const auto& [Label, Text] : Labels)
    {
        int32 Row = -1;
        ASSERT_NE(PlanSheet_FindRowByLabel(Sheets->Sheets[size_t(QuorPlanSheet::word_menu_caption)], FName(Label), 0,
                                           &Row),
                  nullptr)
            << FString(Label).ToUtf8();
        EXPECT_EQ(RowText(QuorPlanSheet::word_menu_caption, Row), Text);
    }
}

// The HUD's menu sounds: the link-number pop-up, the switch-target strip's
// step, the chain window's count and close, a union's fumble.
TEST_F(BattleWindowContentTest, TheHudsSystemSoundsNameCuesThatLoad)
{
    const UPellMenuData* List = Table(TEXT("RES_FUNC_DAT_JA"), TEXT("se_list"));
    ASSERT_NE(List, nullptr);
    for (int32 N : {57, 60, 287, 288, 294})
    {
        ASSERT_GE(List->GetRowCount(), N);
        EXPECT_EQ(Int(*List, N - 1, 0), N); // sound N is row N - 1
        const FString Cue = List->GetCell(N - 1, 2);
        const USoundCue* Sound = LoadObject<USoundCue>(TEXT("SE_SYSTEM_00"), *Cue);
        ASSERT_NE(Sound, nullptr) << N << ": " << Cue.ToUtf8();
        EXPECT_NE(Sound->FirstNode, nullptr) << N;
        EXPECT_EQ(Sound->SoundClass, FName(TEXT("MenuSE"))) << N;
    }
}
} // namespace
