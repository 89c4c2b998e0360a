// The battle windows' content as the content build writes it into the game
// tree: the status tables and their effects, the situation icons, the HUD's
// effects and sounds, and the plan rows the battle menu and its windows read.
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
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
    // The row of a labelled sheet, -1 when the sheet lacks the label.
    int32 LabelRow(int32 Index, const TCHAR* Label) const
    {
        int32 R = -1;
        return PlanSheet_FindRowByLabel(Sheets->Sheets[size_t(Index)], FName(Label), 0, &R) ? R : -1;
    }
    int16 Short(int32 Index, int32 R, int32 Offset) const
    {
        int16 Value = 0;
        std::memcpy(&Value, Row(Index, R) + Offset, sizeof(Value));
        return Value;
    }
    int32 Long(int32 Index, int32 R, int32 Offset) const
    {
        int32 Value = 0;
        std::memcpy(&Value, Row(Index, R) + Offset, sizeof(Value));
        return Value;
    }
    // The name of an item row: the word row its first short names.
    std::string ItemName(int32 Index, int32 R) const
    {
        static const std::pair<int32, int32> Words[] = {
            {QuorPlanSheet::equipment_data, QuorPlanSheet::word_equipment},
            {QuorPlanSheet::item_daiji, QuorPlanSheet::word_item_daiji},
            {QuorPlanSheet::item_dougu, QuorPlanSheet::word_item_dougu},
            {QuorPlanSheet::item_material, QuorPlanSheet::word_item_material},
            {QuorPlanSheet::item_mons, QuorPlanSheet::word_item_mons}};
        for (const auto& [Items, Word] : Words)
            if (Items == Index && Row(Index, R))
                return RowText(Word, Short(Index, R, 0));
        return "(no item)";
    }
    // The 16-bit codes of a labelled row's message.
    std::u16string RowCodes(int32 Index, const TCHAR* Label) const
    {
        const int32 R = LabelRow(Index, Label);
        if (R < 0)
            return u"";
        const TArray<uint8> Text = PlanData_GetString(Long(Index, R, 0));
        std::u16string Units;
        for (size_t I = 0; I + 1 < Text.size(); I += 2)
            Units.push_back(char16_t(Text[I] | (Text[I + 1] << 8)));
        return Units;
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
            {
                EXPECT_NE(BattleWindowContentTest::Effect(EffectPackage, Effect), nullptr)
                    << Where << ": " << Effect.ToUtf8();
            }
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
        {
            EXPECT_GT(Float(*Union, R, 39), 0.0f) << R;
        }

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

// The battle windows' widgets: the union windows and the lists in scenes 56
// ("ui_battle_01"), 57 ("ui_battle_02") and 58 ("ui_battle_03"); the command
// window and its confirm dialog (60, "ui_battle_05"), the status info (61,
// "ui_battle_06"), the critical trigger (67), the growth windows, result
// counters and magic chance (70), the battle reward list with its panels (71)
// and the talk (72); the reward window (8), the reward item list with its tab,
// count window and key guide (9) and the reward confirm dialog (10); with the
// lists' shapes, the widgets the windows draw as materials, the effect places
// that give a template and the panels the windows find by name.
TEST_F(BattleWindowContentTest, TheBattleScenesHoldEveryWidgetTheirWindowsDraw)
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
        std::vector<int32> Panels = {};
        std::vector<int32> Materials = {};
        std::vector<int32> Effects = {};
        // Material images the windows tint each in its own colour: no two may share an instance, as an
        // instance draws every tile in the colour set on it last.
        std::vector<int32> OwnInstances = {};
        std::vector<const char*> Named = {};
        const TCHAR* Package = TEXT("MENU_0030_00_JA");
    };
    const FCase Cases[] = {
        {TEXT("ui_battle_01"),
         {251, 199, 250, 269, 201, 278, 202, 209, 210, 204, 206, 268, 289, 293, 233, 220, 252, 295, 240, 245,
          227, 244, 215, 243, 203, 6, 264, 287, 271, 273, 274, 247, 246, 262, 242, 241, 248, 249, 303, 128, 130,
          198, 167, 197, 270, 169, 286, 170, 177, 15, 178, 172, 174, 267, 290, 183, 294, 253, 297, 192, 171, 304,
          265, 288, 272, 276, 275, 194, 193, 263, 191, 190, 195, 196},
         {{204, 1, 5}, {172, 1, 5}},
         {},
         {},
         {},
         {269, 270, 233, 293, 183, 294, 220, 215, 6, 304}},
        {TEXT("ui_battle_02"),
         {90, 91, 92, 117, 119, 7, 2, 278, 277, 121, 123, 124, 135, 5, 136, 295, 134, 133, 3, 271, 273, 274, 137,
          262, 249, 13, 11, 159, 12, 138, 139, 268, 289, 132, 131, 129, 15, 160, 14, 6, 10},
         {{117, 8, 1}, {13, 1, 3}, {138, 1, 5}},
         {},
         {},
         {},
         {135, 5, 134, 133, 6, 7, 119, 2}},
        {TEXT("ui_battle_03"),
         {166, 143, 165, 150, 154, 3, 1, 278, 155, 157, 17, 297, 159, 15, 160, 10, 271, 273, 274, 161, 262, 18,
          123, 124, 162, 163, 268, 151, 145, 147, 146, 149, 148},
         {{150, 1, 8}, {18, 1, 3}, {162, 1, 5}}},
        {TEXT("ui_battle_05"),
         {64, 66, 65, 70, 7, 72, 20, 73, 74, 295, 71, 209, 14, 210, 76, 75, 68, 10, 32},
         {{67, 5, 1}},
         {78, 62, 77, 4, 3, 5},
         {7, 20, 14},
         {10}},
        {TEXT("ui_battle_06"), {55, 56, 0, 54, 209, 210, 59, 58}, {}, {61, 50, 60}},
        {TEXT("ui_critical_trigger_01"),
         {8, 10, 9, 7, 6, 23, 22, 20, 16, 26, 25, 24, 21, 15, 27, 11},
         {},
         {30, 19, 28}},
        {TEXT("ui_battle_results_01"),
         {13, 12, 86, 87, 25, 1, 2, 6, 7, 3, 37, 36, 59, 58, 425, 278, 41, 42, 286, 282},
         {{4, 12, 1}, {275, 8, 1}},
         {27, 82, 26, 31, 0, 30, 33, 5, 32, 40, 38, 39, 62, 60, 61, 29, 274, 28, 276},
         {65, 64, 63, 66, 54},
         {25},
         {65, 64, 63, 66, 54}},
        {TEXT("ui_battle_results_02"),
         {123, 122, 5, 6, 22, 7, 8, 138, 12, 14, 16, 17, 59, 18, 19, 115, 136, 129, 130, 180, 140, 141, 51, 170, 172,
          169, 53, 200, 65, 63, 62, 64, 58, 118, 117, 120, 54, 52, 121},
         {{10, 7, 1}, {56, 4, 1}},
         {131, 124, 133, 132, 125, 134, 21, 1, 0, 11, 164, 165, 171, 80, 46, 79},
         {139, 20, 23},
         {81, 82, 83, 127, 128},
         {139, 20, 23}},
        {TEXT("ui_battle_talk_01"), {77, 78, 75}, {}, {34, 29, 28, 68, 69, 76}},
        {TEXT("ui_rewa_01"),
         {6, 22, 23, 5, 8, 24, 7, 14, 19, 17, 59, 16, 18, 12, 51, 170, 172, 169, 53, 52},
         {{10, 6, 1}},
         {21, 1, 0, 11, 164, 165, 171},
         {139},
         {},
         {},
         {"txb_reward_center_01", "txb_reward_center_02"},
         TEXT("MENU_0060_00_JA")},
        {TEXT("ui_equipchange_goods_01"),
         {33, 13, 12, 19, 24, 27, 51, 70, 53, 157, 52, 180},
         {{30, 8, 1}, {23, 1, 5}},
         {20, 29, 34, 31, 22, 160, 112, 113, 116},
         {},
         {314, 313},
         {},
         {"goods_itemtab_Panel_start", "goods_itemtab_Panel", "goods_itemtab_Panel_end", "goods_num_Panel_start",
          "goods_num_Panel", "goods_num_Panel_end"},
         TEXT("MENU_0060_00_JA")},
        {TEXT("ui_equipover_conf_01"),
         {377, 376, 67, 6, 11, 14, 13, 5},
         {{8, 2, 1}},
         {1},
         {18, 69},
         {},
         {18, 69},
         {"confirmation_Panel_start", "confirmation_Panel", "confirmation_Panel_end"},
         TEXT("MENU_0060_00_JA")},
    };
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute); // every texture, material and template loads
    for (const FCase& C : Cases)
    {
        const std::string Where = FString(C.Scene).ToUtf8();
        FString Error;
        UUIScene* Scene = UUIScene::LoadScene(C.Package, C.Scene, Error);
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
        for (int32 Id : C.Panels)
            EXPECT_NE(Cast<UPellUIAnimPanel>(PellUI_FindChildWidget(Scene, Id)), nullptr) << Where << " panel " << Id;
        for (int32 Id : C.Materials)
        {
            const auto* Image = Cast<UPellUIImage>(PellUI_FindChildWidget(Scene, Id));
            ASSERT_TRUE(Image && Image->ImageComponent) << Where << " material image " << Id;
            EXPECT_NE(Cast<UMaterialInstanceConstant>(Image->ImageComponent->GetSurface()), nullptr)
                << Where << " material image " << Id;
        }
        for (int32 Id : C.Effects)
        {
            const auto* Effect = Cast<UPellUIVFX>(PellUI_FindChildWidget(Scene, Id));
            ASSERT_NE(Effect, nullptr) << Where << " effect place " << Id;
            EXPECT_NE(Effect->m_Template, nullptr) << Where << " effect place " << Id;
        }
        std::set<const UObject*> Instances;
        for (int32 Id : C.OwnInstances)
        {
            const auto* Image = Cast<UPellUIImage>(PellUI_FindChildWidget(Scene, Id));
            ASSERT_TRUE(Image && Image->ImageComponent) << Where << " material image " << Id;
            const auto* Instance = Cast<UMaterialInstanceConstant>(Image->ImageComponent->GetSurface());
            ASSERT_NE(Instance, nullptr) << Where << " material image " << Id;
            EXPECT_TRUE(Instances.insert(Instance).second) << Where << " widget " << Id << " shares "
                                                           << Instance->GetName().ToUtf8();
        }
        for (const char* Name : C.Named)
            EXPECT_NE(Scene->FindChildByName(FName(*FString::FromUtf8(Name))), nullptr) << Where << " " << Name;
    }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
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
        {EffectPackage, TEXT("ui_btl_command_confirm_001"), false},
        {EffectPackage, TEXT("ui_btl_growth_001"), true},
        {EffectPackage, TEXT("ui_btl_result_021"), false},
        {EffectPackage, TEXT("ui_btl_result_022"), false},
        {EffectPackage, TEXT("ui_btl_result_023"), false},
        {EffectPackage, TEXT("ui_btl_result_011"), true},
        {EffectPackage, TEXT("ui_btl_result_012"), true},
        {EffectPackage, TEXT("ui_menu_tab_arrow_001"), false},
        {EffectPackage, TEXT("ui_menu_tab_arrow_002"), false},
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

// The tension gauge's, the command window's and the counters' pieces: each an
// instance with its own texture and colour.
TEST_F(BattleWindowContentTest, TheMaterialPiecesLoadWithTheirTextures)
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
        {TEXT("mi_btl_command_cursor"), TEXT("tx_btl_command_cursor")},
        {TEXT("mi_btl_command_lock"), TEXT("tx_btl_command_lock")},
        {TEXT("mi_btl_command_union_mark"), TEXT("tx_btl_command_mark")},
        {TEXT("mi_btl_result_turn"), TEXT("tx_btl_result_plate")},
        {TEXT("mi_btl_result_defeat"), TEXT("tx_btl_result_plate")},
        {TEXT("mi_btl_result_rank"), TEXT("tx_btl_result_plate")},
        {TEXT("mi_btl_result_chain"), TEXT("tx_btl_result_plate")},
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
        {10, {1, 1, 1, 1, 0, 0, 1, 1}}, // confirmation: the lists and the map (its attack line replays), not the union windows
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

// The command window's rows: every command the menu may list names its
// text, help and icon at the offsets the window reads (0 name, 2 help, 4 icon
// kind; 8 lock-up break, 14 bit 0 unavailable, 15 bit 0 apply to all), and
// the content offers each kind of row.
TEST_F(BattleWindowContentTest, TheCommandRowsNameTextsIconsAndTheirKinds)
{
    const UPellMenuData* Icons = Table(TEXT("RES_FUNC_DAT_JA"), TEXT("icon_btl_command"));
    ASSERT_NE(Icons, nullptr);
    std::set<int32> Kinds;
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    for (int32 R = 0; R < Icons->GetRowCount(); ++R)
    {
        Kinds.insert(Int(*Icons, R, 1));
        EXPECT_NE(LoadObject<UTexture2D>(EffectPackage, *Icons->GetCell(R, 3)), nullptr) << "icon row " << R;
    }
    EXPECT_EQ(Kinds.size(), size_t(Icons->GetRowCount())) << "one texture per icon kind";
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();

    const FQuorPlanSheet& Commands = Sheet(QuorPlanSheet::battle_command);
    const int32 Names = Sheet(QuorPlanSheet::word_battle_command).RowCount;
    const int32 Helps = Sheet(QuorPlanSheet::msg_battle_command).RowCount;
    int32 LockupBreaks = 0, ApplyToAll = 0, Unavailable = 0;
    for (int32 C = 0; C < Commands.RowCount; ++C)
    {
        const int32 Name = Short(QuorPlanSheet::battle_command, C, 0);
        if (Name < 0)
            continue;
        const uint8* R = Row(QuorPlanSheet::battle_command, C);
        const int32 Help = Short(QuorPlanSheet::battle_command, C, 2);
        ASSERT_LT(Name, Names) << C;
        ASSERT_TRUE(Help >= 0 && Help < Helps) << C;
        EXPECT_FALSE(RowText(QuorPlanSheet::word_battle_command, Name).empty()) << C;
        EXPECT_FALSE(RowText(QuorPlanSheet::msg_battle_command, Help).empty()) << C;
        EXPECT_TRUE(Kinds.count(uint16(Short(QuorPlanSheet::battle_command, C, 4)))) << C;
        LockupBreaks += R[8] == 1;
        Unavailable += R[14] & 1;
        ApplyToAll += R[15] & 1;
    }
    EXPECT_GE(LockupBreaks, 1);
    EXPECT_GE(ApplyToAll, 1);
    EXPECT_GE(Unavailable, 1);

    struct FCase
    {
        int32 Command;
        const char* Name;
        uint8 Lockup, Unavailable, All;
    };
    const FCase Cases[] = {
        {1, "攻撃", 0, 0, 0},
        {2, "ロックアップ解除", 1, 0, 0},
        {14, "全軍攻撃", 0, 0, 1},
        {15, "秘技", 0, 1, 0},
    };
    for (const FCase& C : Cases)
    {
        const uint8* R = Row(QuorPlanSheet::battle_command, C.Command);
        ASSERT_NE(R, nullptr) << C.Command;
        EXPECT_EQ(RowText(QuorPlanSheet::word_battle_command, Short(QuorPlanSheet::battle_command, C.Command, 0)),
                  C.Name)
            << C.Command;
        EXPECT_EQ(R[8], C.Lockup) << C.Command;
        EXPECT_EQ(R[14] & 1, C.Unavailable) << C.Command;
        EXPECT_EQ(R[15] & 1, C.All) << C.Command;
    }
}

// The growth windows' messages, the names of what was gained (one sheet per
// kind of gained key), the characters' names and the times; a message that
// names the gain holds the inline name of the "param_name" slot.
TEST_F(BattleWindowContentTest, TheGrowthMessagesAndWhatTheyName)
{
    const FQuorPlanSheet& Messages = Sheet(QuorPlanSheet::msg_unit_growth);
    ASSERT_GE(Messages.RowCount, 4);
    for (int32 R = 0; R < Messages.RowCount; ++R)
        EXPECT_FALSE(RowText(QuorPlanSheet::msg_unit_growth, R).empty()) << R;
    const int32 Skill = LabelRow(QuorPlanSheet::msg_unit_growth, TEXT("growth_skill"));
    ASSERT_GE(Skill, 0);
    int32 String = 0;
    std::memcpy(&String, Row(QuorPlanSheet::msg_unit_growth, Skill), sizeof(String));
    const TArray<uint8> Text = PlanData_GetString(String);
    std::u16string Units;
    for (size_t I = 0; I + 1 < Text.size(); I += 2)
        Units.push_back(char16_t(Text[I] | (Text[I + 1] << 8)));
    EXPECT_NE(Units.find(u"\xE02A\x000A" u"param_name"), std::u16string::npos);

    for (int32 Words : {QuorPlanSheet::word_equipment, QuorPlanSheet::word_phrase, QuorPlanSheet::word_unit_class,
                        QuorPlanSheet::word_unit_unique_parameter})
    {
        ASSERT_GE(Sheet(Words).RowCount, 1) << Words;
        for (int32 R = 0; R < Sheet(Words).RowCount; ++R)
            EXPECT_FALSE(RowText(Words, R).empty()) << Words << " row " << R;
    }

    // The name line: each character's word_character row (the first field of its unit_characters row).
    const FQuorPlanSheet& Characters = Sheet(QuorPlanSheet::unit_characters);
    ASSERT_GE(Characters.RowCount, 3);
    for (int32 C = 0; C < Characters.RowCount; ++C)
        EXPECT_FALSE(RowText(QuorPlanSheet::word_character, uint16(Short(QuorPlanSheet::unit_characters, C, 0))).empty())
            << "character " << C;

    // Row 5 the early-progress threshold; 14 the talk's wait, 16 the line time and 17 the end wait (frames).
    const UPellMenuData* Define = Table(TEXT("DEFINE_MENU_JA"), TEXT("define_menu"));
    ASSERT_NE(Define, nullptr);
    ASSERT_GE(Define->GetRowCount(), 18);
    EXPECT_GE(Int(*Define, 5, 1), 0);
    for (int32 R : {14, 16, 17})
        EXPECT_GT(Float(*Define, R, 1), 0.0f) << R;
}

// The labels the battle windows open messages and captions by.
TEST_F(BattleWindowContentTest, TheBattleWindowsLabelsHoldTexts)
{
    struct FCase
    {
        int32 Sheet;
        const TCHAR* Label;
    };
    const FCase Cases[] = {
        {QuorPlanSheet::msg_system_message, TEXT("ttrl_MENU_btlcommand")},
        {QuorPlanSheet::msg_system_message, TEXT("ttrl_MENU_btlcommand_2")},
        {QuorPlanSheet::msg_system_message, TEXT("ttrl_MENU_lockup_1")},
        {QuorPlanSheet::msg_system_message, TEXT("ttrl_MENU_lockup_2")},
        {QuorPlanSheet::msg_system_message, TEXT("ttrl_MENU_lockup_3")},
        {QuorPlanSheet::msg_system_message, TEXT("ttrl_MENU_lockup_4")},
        {QuorPlanSheet::msg_system_message, TEXT("ttrl_MENU_party_share_1")},
        {QuorPlanSheet::msg_system_message, TEXT("ttrl_MENU_party_share_2")},
        {QuorPlanSheet::msg_system_dialog, TEXT("btl_lockup_unlock")},
        {QuorPlanSheet::word_menu_misc, TEXT("btl_command_novalue")},
        {QuorPlanSheet::word_menu_caption, TEXT("caption_btl_command_confirm")},
    };
    for (const FCase& C : Cases)
    {
        const std::string Where = FString(C.Label).ToUtf8();
        const int32 R = LabelRow(C.Sheet, C.Label);
        ASSERT_GE(R, 0) << Where;
        EXPECT_FALSE(RowText(C.Sheet, R).empty()) << Where;
    }
    EXPECT_EQ(RowText(QuorPlanSheet::msg_system_dialog, LabelRow(QuorPlanSheet::msg_system_dialog,
                                                                 TEXT("btl_lockup_unlock"))),
              "ロックアップを解除しますか？");
    ASSERT_GE(Sheet(QuorPlanSheet::msg_battle_status).RowCount, 1);
}

// The critical trigger's prompts: a caption record for each key bound to the
// trigger's commands (65-69), on every keyboard type and on the pad, and the
// trigger's four looks of the keyboard's and the pad's key-frame skins.
TEST_F(BattleWindowContentTest, TheKeyboardAndPadPromptsHaveCaptionsAndSkins)
{
    const UPellMenuData* Captions = Table(TEXT("RES_FUNC_DAT_JA"), TEXT("key_caption"));
    ASSERT_NE(Captions, nullptr);
    auto Find = [&](const char* Key, int32 KeyboardType) -> int32
    {
        for (int32 R = 0; R < Captions->GetRowCount(); ++R)
            if (Captions->GetCell(R, 1) == FString::FromUtf8(Key) && Int(*Captions, R, 8) == KeyboardType)
                return R;
        return -1;
    };
    struct FCase
    {
        const char* Key;
        int32 KeyboardType;
        bool bPad;
    };
    std::vector<FCase> Cases;
    for (int32 Type = 0; Type < 6; ++Type)
        for (const char* Key : {"Up", "Down", "Left", "Right", "Enter"})
            Cases.push_back({Key, Type, false});
    for (const char* Key : {"XboxTypeS_DPad_Up", "XboxTypeS_DPad_Down", "XboxTypeS_DPad_Left", "XboxTypeS_DPad_Right",
                            "XboxTypeS_A"})
        Cases.push_back({Key, -1, true});
    for (const FCase& C : Cases)
    {
        const std::string Where = std::string(C.Key) + " on keyboard type " + std::to_string(C.KeyboardType);
        const int32 R = Find(C.Key, C.KeyboardType);
        ASSERT_GE(R, 0) << Where;
        const int32 KeyType = Int(*Captions, R, 2);
        EXPECT_TRUE(C.bPad ? KeyType >= 1 && KeyType <= 10 : KeyType == 0) << Where;
        EXPECT_FALSE(Captions->GetCell(R, 3).IsEmpty()) << Where;
        for (int32 Column = 4; Column < 8; ++Column)
            EXPECT_GT(Int(*Captions, R, Column), 24) << Where << " column " << Column; // wider than both caps
    }

    const UPellMenuData* Skins = Table(TEXT("RES_FUNC_DAT_JA"), TEXT("win_assign_image"));
    ASSERT_NE(Skins, nullptr);
    ASSERT_GE(Skins->GetRowCount(), 11);
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    for (int32 R : {0, 1})
        for (int32 Look = 0; Look < 4; ++Look)
        {
            const std::string Where = "skin " + std::to_string(R) + " look " + std::to_string(Look);
            EXPECT_NE(LoadObject<UMaterialInstanceConstant>(*Skins->GetCell(R, 2), *Skins->GetCell(R, 6 + Look)),
                      nullptr)
                << Where;
            const int32 First = 48 + 8 * Look; // after the two parts of 19 numbers from column 10
            for (int32 Column = First; Column < First + 4; ++Column)
                EXPECT_GT(Float(*Skins, R, Column), 0.0f) << Where << " colour " << Column - First;
            EXPECT_GT(Float(*Skins, R, First + 4), 0.0f) << Where << " caption scale";
            EXPECT_GT(Float(*Skins, R, First + 6), 0.0f) << Where << " caption offset";
        }
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

// The HUD's menu sounds: the link-number pop-up, the switch-target strip's
// step, the chain window's count and close, a union's fumble; the command
// window's (speed, cursor, decide, undo, nothing to undo, view, open, all
// confirmed, not available), the critical trigger's verdicts, the growth
// windows' and the reward talk's; the reward windows': the item list's cursor,
// discard, refusal, page and sort, the tab's step, the reward window's open,
// cursor and hand-over, the confirm dialogs', the magic chance's and the
// battle reward list's.
TEST_F(BattleWindowContentTest, TheHudsSystemSoundsNameCuesThatLoad)
{
    const UPellMenuData* List = Table(TEXT("RES_FUNC_DAT_JA"), TEXT("se_list"));
    ASSERT_NE(List, nullptr);
    for (int32 N : {5,  6,  7,  10, 25, 26, 27,  35,  36,  37,  38,  39,  40,  57,  59,  60,  61,  62,  63, 67,
                    68, 71, 73, 74, 78, 79, 80,  81,  82,  83,  89,  90,  91,  93,  95,  196, 210, 236, 279, 287,
                    288, 290, 292, 294})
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

// The menu manager numbers the reward scenes 8 to 10 and the battle's result
// scenes 70 and 71.
TEST_F(BattleWindowContentTest, TheRewardScenesAreTheMenuManagersScenes)
{
    const std::pair<int32, const char*> Cases[] = {{8, "ui_rewa_01"},
                                                   {9, "ui_equipchange_goods_01"},
                                                   {10, "ui_equipover_conf_01"},
                                                   {70, "ui_battle_results_01"},
                                                   {71, "ui_battle_results_02"}};
    for (const auto& [Number, Scene] : Cases)
    {
        FPellAssetName Name;
        ASSERT_TRUE(PellMenu_GetUISceneName(Number, Name)) << Number;
        EXPECT_EQ(Name.Object.ToUtf8(), Scene) << Number;
        FString Error;
        EXPECT_NE(UUIScene::LoadScene(Name.Package, Name.Object, Error), nullptr) << Number << ": " << Error.ToUtf8();
    }
}

// Every icon and face the reward windows load: the "icon_item" and
// "icon_skill" rows (one number each, their textures in MENU_9100_00_INTER,
// the money icon 99 and the skill icon 0 among them), every item row's icon
// number (0, the empty icon, is none), every action's category icon, the faces of "face_battle" and "face_battle_mons", the category
// tabs of MENU_9100_01_JA, the magic chance's scroll bar and the reward face
// material's parameters.
TEST_F(BattleWindowContentTest, TheRewardIconsFacesAndTabsLoad)
{
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    std::set<int32> ItemIcons;
    struct FTable
    {
        const TCHAR* Name;
        int32 MustHave;
        std::set<int32>* Numbers;
    };
    std::set<int32> SkillIcons;
    for (const FTable& T : {FTable{TEXT("icon_item"), 99, &ItemIcons}, FTable{TEXT("icon_skill"), 0, &SkillIcons}})
    {
        const std::string Where = FString(T.Name).ToUtf8();
        const UPellMenuData* Icons = Table(TEXT("RES_FUNC_DAT_JA"), T.Name);
        ASSERT_NE(Icons, nullptr) << Where;
        for (int32 R = 0; R < Icons->GetRowCount(); ++R)
        {
            EXPECT_TRUE(T.Numbers->insert(Int(*Icons, R, 1)).second) << Where << " row " << R << ": number twice";
            EXPECT_NE(LoadObject<UTexture2D>(TEXT("MENU_9100_00_INTER"), *Icons->GetCell(R, 3)), nullptr)
                << Where << " row " << R;
        }
        EXPECT_TRUE(T.Numbers->count(T.MustHave)) << Where;
    }
    struct FItems
    {
        int32 Sheet;
        int32 IconOffset;
    };
    for (const FItems& I : {FItems{QuorPlanSheet::equipment_data, 16}, FItems{QuorPlanSheet::item_daiji, 8},
                            FItems{QuorPlanSheet::item_dougu, 6}, FItems{QuorPlanSheet::item_material, 6},
                            FItems{QuorPlanSheet::item_mons, 6}})
    {
        ASSERT_GE(Sheet(I.Sheet).RowCount, 2) << I.Sheet;
        for (int32 R = 0; R < Sheet(I.Sheet).RowCount; ++R)
        {
            const int32 Icon = uint16(Short(I.Sheet, R, I.IconOffset));
            EXPECT_TRUE(Icon != 0 && ItemIcons.count(Icon)) << I.Sheet << " row " << R << ": icon " << Icon;
            EXPECT_FALSE(ItemName(I.Sheet, R).empty()) << I.Sheet << " row " << R;
        }
    }

    // Every action past the empty row 0 has a skill category with an icon
    // (byte 4 of its battle_act_category_sub row, which the 16 bits at 12 name).
    ASSERT_GE(Sheet(QuorPlanSheet::battle_action_data).RowCount, 2);
    for (int32 R = 1; R < Sheet(QuorPlanSheet::battle_action_data).RowCount; ++R)
    {
        const uint8* Category =
            Row(QuorPlanSheet::battle_act_category_sub, Short(QuorPlanSheet::battle_action_data, R, 12));
        ASSERT_NE(Category, nullptr) << "action " << R;
        EXPECT_NE(Category[4], 0) << "action " << R;
        EXPECT_TRUE(SkillIcons.count(Category[4])) << "action " << R;
    }

    for (const TCHAR* Faces : {TEXT("face_battle"), TEXT("face_battle_mons")})
    {
        const UPellMenuData* T = Table(TEXT("RES_FUNC_DAT_JA"), Faces);
        ASSERT_NE(T, nullptr);
        ASSERT_GE(T->GetRowCount(), 1);
        for (int32 R = 0; R < T->GetRowCount(); ++R)
            EXPECT_NE(LoadObject<UTexture2D>(*(T->GetCell(R, 4) + TEXT("_INTER")), *T->GetCell(R, 3)), nullptr)
                << FString(Faces).ToUtf8() << " row " << R;
    }
    // Every party character's face has its row.
    const UPellMenuData* Faces = Table(TEXT("RES_FUNC_DAT_JA"), TEXT("face_battle"));
    for (int32 C = 0; C < Sheet(QuorPlanSheet::unit_characters).RowCount; ++C)
        EXPECT_LT(uint16(Short(QuorPlanSheet::unit_characters, C, 108)), Faces->GetRowCount()) << "character " << C;

    for (const char* Tab : {"me1x_itemtab_icon01a", "me1x_skilltab_icon01a", "me1x_skilltab_icon02a",
                            "me1x_skilltab_icon03a", "me1x_itemtab_icon03a", "me1x_itemtab_icon04a"})
        EXPECT_NE(LoadObject<UTexture2D>(TEXT("MENU_9100_01_JA"), *FString::FromUtf8(Tab)), nullptr) << Tab;
    // The magic chance's scroll bar.
    for (const char* Piece : {"me1v_scroll_bar01", "me1v_scroll_bar02", "me1v_scroll_tri01"})
        EXPECT_NE(LoadObject<UTexture2D>(TEXT("MENU_9000_00_INTER"), *FString::FromUtf8(Piece)), nullptr) << Piece;

    const auto* Face = LoadObject<UMaterialInstanceConstant>(TEXT("MENU_9500_00_INTER"), TEXT("mi_btl_reward_face"));
    ASSERT_NE(Face, nullptr);
    float Saido = 0.0f;
    UTexture* Texture = nullptr;
    FLinearColor Colour;
    EXPECT_TRUE(Face->GetScalarParameterValue(FName(TEXT("saido")), Saido));
    EXPECT_EQ(Saido, 1.0f);
    EXPECT_TRUE(Face->GetTextureParameterValue(FName(TEXT("Face")), Texture));
    EXPECT_TRUE(Face->GetVectorParameterValue(FName(TEXT("Color")), Colour));
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
}

// The design rows a battle's and a field's rewards name: items of every
// sheet with their names, a captured monster that breaks into three parts, a
// key item announced by its message, a member's two claim messages, weapons
// of two categories with one that cannot be thrown away, the field reward
// work row and the magic chance rows by character.
TEST_F(BattleWindowContentTest, TheRewardsNameRealItemsMessagesAndRows)
{
    struct FItemName
    {
        int32 Sheet;
        int32 Row;
        const char* Name;
    };
    const FItemName Names[] = {
        {QuorPlanSheet::equipment_data, 0, "ロングソード"}, {QuorPlanSheet::equipment_data, 1, "太刀"},
        {QuorPlanSheet::equipment_data, 5, "ウォーハンマー"},
        {QuorPlanSheet::item_dougu, 0, "ポーション"},     {QuorPlanSheet::item_dougu, 1, "ハイポーション"},
        {QuorPlanSheet::item_material, 2, "精霊石"},      {QuorPlanSheet::item_mons, 1, "ロックリザード"},
        {QuorPlanSheet::item_daiji, 1, "古びた鍵"},
    };
    for (const FItemName& N : Names)
        EXPECT_EQ(ItemName(N.Sheet, N.Row), N.Name) << N.Sheet << " row " << N.Row;

    // item_mons row 1: three parts (keys at 24, 32, 40), then none.
    for (int32 Part = 0; Part < 4; ++Part)
    {
        const int32 Key = Long(QuorPlanSheet::item_mons, 1, 24 + 8 * Part);
        if (Part == 3)
        {
            EXPECT_EQ(Key, -1);
            continue;
        }
        ASSERT_EQ(Key >> 16, QuorPlanSheet::item_material) << Part;
        EXPECT_FALSE(ItemName(QuorPlanSheet::item_material, Key & 0xFFFF).empty()) << Part;
        EXPECT_GT(Row(QuorPlanSheet::item_mons, 1)[28 + 8 * Part], 0) << Part;
    }

    // The key item's message row (16 bits at 4) is "keyitem_get", which names the item.
    EXPECT_EQ(Short(QuorPlanSheet::item_daiji, 1, 4), LabelRow(QuorPlanSheet::msg_system_message, TEXT("keyitem_get")));
    EXPECT_NE(RowCodes(QuorPlanSheet::msg_system_message, TEXT("keyitem_get")).find(u"\xE02A\x0009" u"item_name"),
              std::u16string::npos);
    for (const TCHAR* Claim : {TEXT("ptmsg_claim_0"), TEXT("ptmsg_swap_0")})
        EXPECT_NE(RowCodes(QuorPlanSheet::msg_party_message, Claim).find(u"\xE02A\x0009" u"item_name"),
                  std::u16string::npos)
            << FString(Claim).ToUtf8();

    // Weapons (equipment_type byte 3) of two category rows, one not to be thrown away (byte 32 bit 0).
    std::set<int32> WeaponCategories;
    int32 NoDiscard = 0;
    for (int32 R = 0; R < Sheet(QuorPlanSheet::equipment_data).RowCount; ++R)
    {
        const int32 Size = uint16(Short(QuorPlanSheet::equipment_data, R, 36));
        const uint8* SizeRow = Row(QuorPlanSheet::equipment_category_size, Size);
        ASSERT_NE(SizeRow, nullptr) << R;
        const uint8* Type = Row(QuorPlanSheet::equipment_type, uint16(Short(QuorPlanSheet::equipment_category_size,
                                                                              Size, 4)));
        ASSERT_NE(Type, nullptr) << R;
        if (Type[3] == 0)
            continue;
        WeaponCategories.insert(Size);
        NoDiscard += Row(QuorPlanSheet::equipment_data, R)[32] & 1;
    }
    EXPECT_GE(WeaponCategories.size(), 2u);
    EXPECT_GE(NoDiscard, 1);

    // The field reward work row: money, then five slots of key, level and count.
    ASSERT_GE(Sheet(QuorPlanSheet::t_field_reward_list_work).RowCount, 1);
    EXPECT_EQ(Long(QuorPlanSheet::t_field_reward_list_work, 0, 0), 500);
    std::set<int32> Kinds;
    for (int32 Slot = 0; Slot < 5; ++Slot)
    {
        const int32 Key = Long(QuorPlanSheet::t_field_reward_list_work, 0, 4 + 12 * Slot);
        if (Key == -1)
            continue;
        Kinds.insert(Key >> 16);
        EXPECT_FALSE(ItemName(Key >> 16, Key & 0xFFFF).empty()) << "slot " << Slot;
        EXPECT_GT(Row(QuorPlanSheet::t_field_reward_list_work, 0)[12 + 12 * Slot], 0) << "slot " << Slot;
    }
    EXPECT_EQ(Kinds, (std::set<int32>{QuorPlanSheet::equipment_data, QuorPlanSheet::item_daiji,
                                      QuorPlanSheet::item_dougu, QuorPlanSheet::item_material}));
    EXPECT_EQ(Long(QuorPlanSheet::t_field_reward_list_work, 0, 8), 3) << "the weapon's level";

    EXPECT_EQ(LabelRow(QuorPlanSheet::t_unit_magic_chance_get_skill, TEXT("PC_000")), 0);

    // The skills the magic chance, the growth and the command windows name:
    // each action past the empty row 0 has a name of its own (the
    // word_battle_action row of its first 16 bits).
    std::set<std::string> ActionNames;
    for (int32 R = 1; R < Sheet(QuorPlanSheet::battle_action_data).RowCount; ++R)
    {
        const std::string Name =
            RowText(QuorPlanSheet::word_battle_action, uint16(Short(QuorPlanSheet::battle_action_data, R, 0)));
        EXPECT_FALSE(Name.empty() || Name == "(no row)") << "action " << R;
        EXPECT_TRUE(ActionNames.insert(Name).second) << "action " << R << ": " << Name;
    }
}

// The labels the reward windows look up: guidance lines, dialogs, messages,
// tab captions and the level texts of equipment names; the money text prints
// the reward amount, the magic chance question the skill's name.
TEST_F(BattleWindowContentTest, TheRewardWindowsLabelsHoldTexts)
{
    struct FCase
    {
        int32 Sheet;
        std::vector<const TCHAR*> Labels;
    };
    const FCase Cases[] = {
        {QuorPlanSheet::msg_active_help,
         {TEXT("rew_mon_barasi"), TEXT("rew_item_normal"), TEXT("rew_item_goudatsu"), TEXT("conf_sys_barasi_warning"),
          TEXT("rew_magic_chance"), TEXT("reward"), TEXT("eq_overflow_normal"), TEXT("eq_overflow_select"),
          TEXT("eqitem_cmd_discard_err0"), TEXT("eqitem_cmd_discard_confirm"), TEXT("guild_adventure_clear")}},
        {QuorPlanSheet::msg_system_dialog,
         {TEXT("rew_mon_barasi"), TEXT("rew_item_goudatsu"), TEXT("rew_magic_chance"), TEXT("equip_discard"),
          TEXT("eq_overflow_wep_normal"), TEXT("eq_overflow_acc_normal")}},
        {QuorPlanSheet::msg_system_message,
         {TEXT("rew_get_monster"), TEXT("ttrl_MENU_captured_mons_1"), TEXT("ttrl_MENU_captured_mons_2"),
          TEXT("ttrl_MENU_magicchance"), TEXT("eq_overflow_wep_no_drop"), TEXT("eq_overflow_acc_no_drop")}},
        {QuorPlanSheet::word_menu_command,
         {TEXT("confirm_yes"), TEXT("confirm_no"), TEXT("key_sort"), TEXT("item_Category_all"),
          TEXT("weapon_category_blade"), TEXT("weapon_category_breaker"), TEXT("weapon_category_pole"),
          TEXT("item_Category_shield"), TEXT("item_Category_accessary")}},
        {QuorPlanSheet::word_menu_misc,
         {TEXT("rew_money"), TEXT("rew_have_weapon"), TEXT("rew_have_accessory"), TEXT("rew_have_item"),
          TEXT("rew_have_slash"), TEXT("rew_prompt_barasi"), TEXT("rew_prompt_goudatsu"), TEXT("rew_prompt_status"),
          TEXT("eq_overflow_empty")}},
    };
    for (const FCase& C : Cases)
        for (const TCHAR* Label : C.Labels)
        {
            const std::string Where = std::to_string(C.Sheet) + " " + FString(Label).ToUtf8();
            const int32 R = LabelRow(C.Sheet, Label);
            ASSERT_GE(R, 0) << Where;
            EXPECT_FALSE(RowText(C.Sheet, R).empty()) << Where;
        }

    // Level 0 adds nothing to a name; +n and -n their signed number.
    EXPECT_EQ(RowText(QuorPlanSheet::word_menu_misc, LabelRow(QuorPlanSheet::word_menu_misc, TEXT("eq_level_0"))), "");
    for (int32 Level = 1; Level <= 9; ++Level)
        for (const char* Sign : {"plus_", "minus_"})
        {
            const FString Label = FString::FromUtf8(std::string("eq_level_") + Sign + std::to_string(Level));
            const int32 R = LabelRow(QuorPlanSheet::word_menu_misc, *Label);
            ASSERT_GE(R, 0) << Label.ToUtf8();
            EXPECT_EQ(RowText(QuorPlanSheet::word_menu_misc, R),
                      (Sign[0] == 'p' ? "+" : "-") + std::to_string(Level))
                << Label.ToUtf8();
        }

    // The amount code 0xE029 with the amount's name, then width -1 and the comma flag.
    EXPECT_NE(RowCodes(QuorPlanSheet::word_menu_misc, TEXT("rew_money"))
                  .find(u"\xE029\x000E" u"reward_kingaku" u"\xFFFF\x0004"),
              std::u16string::npos);
    EXPECT_NE(RowCodes(QuorPlanSheet::msg_system_dialog, TEXT("rew_magic_chance")).find(u"\xE02A\x000A" u"skill_name"),
              std::u16string::npos);
}
} // namespace
