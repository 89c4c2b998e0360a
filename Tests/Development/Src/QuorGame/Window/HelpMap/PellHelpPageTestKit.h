// The page tests of the weapon, shield, accessory and item helps: over the
// help menu's kit, a main character ("BtlFriQuor") with its main and sub
// weapon slots and its two accessory slots, sheet fields overwritten for one
// test (every sheet touched is put back at TearDown), the equip checks and
// the equipment values answered from tables the test fills, and what a page
// drew, widget by widget.
//
// Others may add functions at the end of the class; the ones here stay as
// they are.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/Texture2D.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpMenuTestKit.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <utility>

// Rows the kit gives the main character.
inline constexpr int32 PELLHELPTEST_HERO_PC = 1;     // unit_battle_pc row "BtlFriQuor" (row 0 is another)
inline constexpr int32 PELLHELPTEST_HERO_UNIT = 1;   // t_unit_param row (row 0 is another unit)
inline constexpr int32 PELLHELPTEST_MAIN_RECORD = 2; // t_unit_equipment_weapon rows of its slots
inline constexpr int32 PELLHELPTEST_SUB_RECORD = 3;
inline constexpr int32 PELLHELPTEST_ANY_LEVEL = INT_MIN;

// The six equipment values, in the order of the worn-weapon record.
struct FPellHelpTestValues
{
    int32 PhyAtk = 0, MgcAtk = 0, PhyDef = 0, MgcDef = 0, PhyEva = 0, MgcEva = 0;
};

enum class EPellHelpTestSlot : uint8
{
    Main,
    Sub,
    Accessory1,
    Accessory2
};

// What the battle functions the pages call answer in a test; the kit fills
// and empties it around every test.
struct FPellHelpTestAnswers
{
    // Script_EquipCheckBeforeGet (unit, slot kind, key): by (slot kind, key),
    // else Default.
    std::map<std::pair<int32, int32>, int32> EquipChecks;
    int32 EquipCheckDefault = 0;
    std::vector<std::tuple<int32, int32, int32>> EquipCheckCalls;
    // Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot (unit).
    int32 SubSlotBlocked = 0;
    std::vector<int32> SubSlotCalls;
    // Weapon_GetPhyAtk and its five siblings (row, level): by (row, level),
    // then (row, any level); 0 otherwise.
    std::map<std::pair<int32, int32>, FPellHelpTestValues> Values;
    std::vector<std::pair<int32, int32>> ValueCalls;

    static FPellHelpTestAnswers& Get()
    {
        static FPellHelpTestAnswers Answers;
        return Answers;
    }
    int32 Value(int32 Row, int32 Level, int32 FPellHelpTestValues::*Field)
    {
        ValueCalls.emplace_back(Row, Level);
        auto Found = Values.find({Row, Level});
        if (Found == Values.end())
            Found = Values.find({Row, PELLHELPTEST_ANY_LEVEL});
        return Found == Values.end() ? 0 : Found->second.*Field;
    }
};

// The battle functions answered from the tables above, for the whole test
// program (they are found by name at their first call).
inline const bool GPellHelpTestFunctions = []
{
    using A = FPellHelpTestAnswers;
    BattleFunction_Override(3, "Script_EquipCheckBeforeGet", [](const int32* V) -> int32 {
        A& Answers = A::Get();
        Answers.EquipCheckCalls.emplace_back(V[0], V[1], V[2]);
        const auto Found = Answers.EquipChecks.find({V[1], V[2]});
        return Found == Answers.EquipChecks.end() ? Answers.EquipCheckDefault : Found->second;
    });
    BattleFunction_Override(1, "Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot", [](const int32* V) -> int32 {
        A::Get().SubSlotCalls.push_back(V[0]);
        return A::Get().SubSlotBlocked;
    });
    BattleFunction_Override(2, "Weapon_GetPhyAtk",
                            [](const int32* V) { return A::Get().Value(V[0], V[1], &FPellHelpTestValues::PhyAtk); });
    BattleFunction_Override(2, "Weapon_GetMgcAtk",
                            [](const int32* V) { return A::Get().Value(V[0], V[1], &FPellHelpTestValues::MgcAtk); });
    BattleFunction_Override(2, "Weapon_GetPhyDef",
                            [](const int32* V) { return A::Get().Value(V[0], V[1], &FPellHelpTestValues::PhyDef); });
    BattleFunction_Override(2, "Weapon_GetMgcDef",
                            [](const int32* V) { return A::Get().Value(V[0], V[1], &FPellHelpTestValues::MgcDef); });
    BattleFunction_Override(2, "Weapon_GetPhyEva",
                            [](const int32* V) { return A::Get().Value(V[0], V[1], &FPellHelpTestValues::PhyEva); });
    BattleFunction_Override(2, "Weapon_GetMgcEva",
                            [](const int32* V) { return A::Get().Value(V[0], V[1], &FPellHelpTestValues::MgcEva); });
    return true;
}();

// The tiles one widget drew: glyphs of its text or number, or its image.
using FPellHelpDrawn = std::map<int32, std::vector<FDrawnGlyph>>;

// Every widget under Parent with its position, parents before children.
inline void PellHelpTest_CollectWidgets(UUIObject* Parent, std::vector<std::pair<UUIObject*, FVector2D>>& Out)
{
    for (UUIObject* Widget : Parent->GetChildren())
        if (Widget)
        {
            Out.emplace_back(Widget, Widget->Position);
            PellHelpTest_CollectWidgets(Widget, Out);
        }
}

class FPellHelpPageTest : public FPellHelpMenuTest
{
protected:
    void SetUp() override
    {
        FPellHelpTestAnswers::Get() = {};
        FPellHelpMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeEffectAssets();
        MakeHero();
    }
    void TearDown() override
    {
        // The sheets as they were before the test touched them.
        if (Set)
            for (auto& [Sheet, Saved] : SavedSheets)
                Set->Sheets[size_t(Sheet)] = std::move(Saved);
        SavedSheets.clear();
        FPellHelpMenuTest::TearDown();
        FPellHelpTestAnswers::Get() = {};
    }

    static FPellHelpTestAnswers& Answers() { return FPellHelpTestAnswers::Get(); }

    // The change arrows of MENU_9000_00_INTER (made empty when no content
    // scene named them), and then the help menu made again so that its
    // pages find them.
    void MakeEffectAssets()
    {
        UPackage* Package = CreatePackage(TEXT("MENU_9000_00_INTER"));
        bool bMade = false;
        for (const TCHAR* Name : {TEXT("ui_arrow_up_001"), TEXT("ui_arrow_down_001")})
            if (!StaticFindObject(UParticleSystem::StaticClass(), Package, Name))
            {
                ConstructObject<UObject>(UVFXParticleSystem::StaticClass(), Package, FName(Name));
                bMade = true;
            }
        if (!bMade)
            return;
        Menu->ReleaseHelpMenu();
        MakeHelp();
        if (HasFatalFailure())
            return;
        Played();
    }

    // The digit texture the number widgets draw with, given Size x Size white
    // pixels so that numbers draw.
    void GiveDigits(int32 Size)
    {
        auto* Digits = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        ASSERT_NE(Digits, nullptr) << "the digit texture";
        Digits->Init(Size, Size, TArray<uint8>(size_t(Size) * size_t(Size) * 4, 255), false);
        Digits->UpdateResource();
    }

    // ---- Sheets ----
    // The sheet kept as it is now, once, to be put back at TearDown.
    void Keep(int32 Sheet)
    {
        if (!SavedSheets.count(Sheet))
            SavedSheets.emplace(Sheet, Set->Sheets[size_t(Sheet)]);
    }
    // The sheet holds at least Count rows of at least Size bytes; what it
    // holds stays (new bytes 0, new labels "None").
    void Grow(int32 Sheet, int32 Size, int32 Count)
    {
        Keep(Sheet);
        FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
        const int32 NewSize = std::max(S.RowSize, Size), NewCount = std::max(S.RowCount, Count);
        if (NewSize == S.RowSize && NewCount == S.RowCount)
            return;
        TArray<uint8> Rows(size_t(NewSize) * size_t(NewCount), 0);
        for (int32 Row = 0; S.RowSize > 0 && Row < S.RowCount; ++Row)
            std::memcpy(Rows.data() + size_t(Row) * size_t(NewSize), S.Rows.data() + size_t(Row) * size_t(S.RowSize),
                        size_t(S.RowSize));
        S.Rows = std::move(Rows);
        S.Labels.resize(size_t(NewCount), FName());
        S.RowSize = NewSize;
        S.RowCount = NewCount;
    }
    // A field of a row, the sheet grown to hold it.
    template <class T> void SetField(int32 Sheet, int32 Row, int32 Offset, T Value)
    {
        Grow(Sheet, Offset + int32(sizeof(T)), Row + 1);
        std::memcpy(Set->Sheets[size_t(Sheet)].GetRow(Row) + Offset, &Value, sizeof(T));
    }
    template <class T> T GetField(int32 Sheet, int32 Row, int32 Offset) const
    {
        T Value{};
        std::memcpy(&Value, Set->Sheets[size_t(Sheet)].GetRow(Row) + Offset, sizeof(T));
        return Value;
    }
    void SetLabel(int32 Sheet, int32 Row, const TCHAR* Label)
    {
        Grow(Sheet, 0, Row + 1);
        Set->Sheets[size_t(Sheet)].Labels[size_t(Row)] = FName(Label);
    }
    // Row Row of a word or message sheet: its label and text (the string's
    // index in its first four bytes).
    void SetText(int32 Sheet, int32 Row, const TCHAR* Label, std::u16string_view Text)
    {
        SetTextCodes(Sheet, Row, Label, PellMessage_FromString(Text));
    }
    void SetTextCodes(int32 Sheet, int32 Row, const TCHAR* Label, const FPellCodes& Codes)
    {
        const int32 Index =
            Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size()));
        SetField<int32>(Sheet, Row, 0, Index);
        SetLabel(Sheet, Row, Label);
    }
    // A labelled text added after the rows a word sheet has; answers its row.
    int32 AddText(int32 Sheet, const TCHAR* Label, std::u16string_view Text)
    {
        const int32 Row = Set->Sheets[size_t(Sheet)].RowCount;
        SetText(Sheet, Row, Label, Text);
        return Row;
    }
    // word_equipment_size rows 0 to 3: "Small" S, "Midsize" M, "Large" L,
    // "Huge" H.
    void SetSizeWords()
    {
        int32 Row = 0;
        for (const auto& [Label, Text] : {std::pair{TEXT("Small"), u"S"}, std::pair{TEXT("Midsize"), u"M"},
                                          std::pair{TEXT("Large"), u"L"}, std::pair{TEXT("Huge"), u"H"}})
            SetText(QuorPlanSheet::word_equipment_size, Row++, Label, Text);
    }
    // word_menu_misc "help_eqonly": "<eqonly_name> only", the name through
    // the name slot the text inserts.
    void AddEqOnlyText()
    {
        FPellCodes EqOnly;
        PellMessage_WriteCode(EqOnly, PELLCODE_InlineName);
        PellMessage_WriteString(EqOnly, TEXT("eqonly_name"));
        PellMessage_WriteCode(EqOnly, 0);
        PellMessage_WriteChars(EqOnly, u" only");
        PellMessage_Close(EqOnly);
        SetTextCodes(QuorPlanSheet::word_menu_misc, AddText(QuorPlanSheet::word_menu_misc, TEXT("help_eqonly"), u""),
                     TEXT("help_eqonly"), EqOnly);
    }

    // ---- The main character ----
    // unit_battle_pc row 1 "BtlFriQuor" (row 0 another character), t_unit_param
    // row 1 naming it (row 0 another unit), its main and sub slots records 2
    // and 3 of t_unit_equipment_weapon, all four slots empty.
    void MakeHero()
    {
        using FUnit = FQuorPlanDatat_unit_paramSt;
        Grow(QuorPlanSheet::unit_battle_pc, int32(sizeof(FQuorPlanDataunit_battle_pcSt)), PELLHELPTEST_HERO_PC + 1);
        SetLabel(QuorPlanSheet::unit_battle_pc, 0, TEXT("BtlFriOther"));
        SetLabel(QuorPlanSheet::unit_battle_pc, PELLHELPTEST_HERO_PC, TEXT("BtlFriQuor"));
        Grow(QuorPlanSheet::t_unit_param, int32(sizeof(FUnit)), PELLHELPTEST_HERO_UNIT + 1);
        Grow(QuorPlanSheet::t_unit_equipment_weapon, int32(sizeof(FQuorPlanDatat_unit_equipment_weaponSt)),
             PELLHELPTEST_SUB_RECORD + 1);
        for (int32 Unit = 0; Unit <= PELLHELPTEST_HERO_UNIT; ++Unit)
        {
            const bool bHero = Unit == PELLHELPTEST_HERO_UNIT;
            SetField<uint16>(QuorPlanSheet::t_unit_param, Unit, offsetof(FUnit, km_btl_pc_id),
                             uint16(bHero ? PELLHELPTEST_HERO_PC : 0));
            SetField<int16>(QuorPlanSheet::t_unit_param, Unit, offsetof(FUnit, km_eq_id_main),
                            int16(bHero ? PELLHELPTEST_MAIN_RECORD : 0));
            SetField<int16>(QuorPlanSheet::t_unit_param, Unit, offsetof(FUnit, km_eq_id_sub),
                            int16(bHero ? PELLHELPTEST_SUB_RECORD : 1));
        }
        for (int32 Record = 0; Record <= PELLHELPTEST_SUB_RECORD; ++Record)
            SetField<int32>(QuorPlanSheet::t_unit_equipment_weapon, Record, 0, -1);
        for (EPellHelpTestSlot Slot : {EPellHelpTestSlot::Accessory1, EPellHelpTestSlot::Accessory2})
            SetHeroSlot(Slot, -1);
    }
    // What the main character wears in a slot: the item key (-1 empty), and
    // for the weapon slots the level and the six values of the record.
    void SetHeroSlot(EPellHelpTestSlot Slot, int32 Key, int32 Level = 0, const FPellHelpTestValues& Values = {})
    {
        using FUnit = FQuorPlanDatat_unit_paramSt;
        using FRecord = FQuorPlanDatat_unit_equipment_weaponSt;
        if (Slot == EPellHelpTestSlot::Accessory1 || Slot == EPellHelpTestSlot::Accessory2)
        {
            SetField<int32>(QuorPlanSheet::t_unit_param, PELLHELPTEST_HERO_UNIT,
                            Slot == EPellHelpTestSlot::Accessory1 ? offsetof(FUnit, km_eq_accessory1)
                                                                  : offsetof(FUnit, km_eq_accessory2),
                            Key);
            return;
        }
        const int32 Record = Slot == EPellHelpTestSlot::Main ? PELLHELPTEST_MAIN_RECORD : PELLHELPTEST_SUB_RECORD;
        constexpr int32 W = QuorPlanSheet::t_unit_equipment_weapon;
        SetField<int32>(W, Record, offsetof(FRecord, km_eq_globalkey), Key);
        SetField<int8>(W, Record, offsetof(FRecord, km_eq_lv), int8(Level));
        SetField<uint8>(W, Record, offsetof(FRecord, km_phy_atk_now), uint8(Values.PhyAtk));
        SetField<uint8>(W, Record, offsetof(FRecord, km_mgc_atk_now), uint8(Values.MgcAtk));
        SetField<uint8>(W, Record, offsetof(FRecord, km_phy_guard_now), uint8(Values.PhyDef));
        SetField<uint8>(W, Record, offsetof(FRecord, km_mgc_guard_now), uint8(Values.MgcDef));
        SetField<uint8>(W, Record, offsetof(FRecord, km_phy_guard_ratio_now), uint8(Values.PhyEva));
        SetField<uint8>(W, Record, offsetof(FRecord, km_mgc_guard_ratio_now), uint8(Values.MgcEva));
    }
    // No t_unit_param row names the main character any more.
    void LoseHero()
    {
        SetField<uint16>(QuorPlanSheet::t_unit_param, PELLHELPTEST_HERO_UNIT,
                         offsetof(FQuorPlanDatat_unit_paramSt, km_btl_pc_id), uint16(0));
    }
    // The values Weapon_Get* answer for an equipment row (at one level, or
    // at any).
    static void SetItemValues(int32 Row, const FPellHelpTestValues& Values, int32 Level = PELLHELPTEST_ANY_LEVEL)
    {
        Answers().Values[{Row, Level}] = Values;
    }

    // ---- What a page shows ----
    // The characters of a page's text box string, control codes left out.
    static std::u16string WidgetText(const UPellHelpPageWindow* Page, int32 Id)
    {
        const FPellCodes* Codes = Page ? Page->FindWidgetText(Id) : nullptr;
        return Codes ? PellHelpTest_Chars(*Codes) : std::u16string();
    }
    static std::u16string PellHelpTest_Chars(const FPellCodes& Codes)
    {
        std::u16string Out;
        int32 Pos = 0;
        while (Pos < int32(Codes.size()))
        {
            const uint16 Code = PellMessage_ReadCode(Codes, Pos);
            if (Code == PELLCODE_StreamEnd)
                break;
            if (PellMessage_IsControlCode(Code))
                PellMessage_SkipCodeParameters(Code, Codes, Pos);
            else
                Out.push_back(TCHAR(Code));
        }
        return Out;
    }
    // A name slot of the menu manager ("eqonly_name" ...) as characters.
    std::u16string NameSlot(const TCHAR* Label) const
    {
        const int32 Slot = UPellMenuManager::FindNameSlot(Label);
        return Slot < 0 ? std::u16string() : PellHelpTest_Chars(Menu->NameSlots[size_t(Slot)]);
    }

    // What the page draws, widget by widget: the page is drawn once with
    // every widget of its scene moved off screen (what remains is the
    // window frame), then once for each widget with only that one (and its
    // parents) in place; the positions are put back after.
    FPellHelpDrawn DrawWidgets(UPellHelpPageWindow* Page)
    {
        FPellHelpDrawn Drawn;
        if (!Page || !Page->UIScene)
            return Drawn;
        std::vector<std::pair<UUIObject*, FVector2D>> All;
        PellHelpTest_CollectWidgets(Page->UIScene, All);
        auto DrawWith = [&](const UUIObject* Kept)
        {
            for (auto& [Widget, Position] : All)
            {
                bool bKeep = false;
                for (const UUIObject* W = Kept; W && !bKeep; W = W->GetParent())
                    bKeep = W == Widget;
                Widget->Position = bKeep ? Position : Position + FVector2D(PELLHELPTEST_AWAY, 0.0f);
            }
            Glyphs();
            Page->Draw(Canvas.get());
            return Glyphs();
        };
        const size_t Frame = DrawWith(nullptr).size();
        for (auto& [Widget, Position] : All)
        {
            std::vector<FDrawnGlyph> Tiles = DrawWith(Widget);
            if (Tiles.size() > Frame)
                Drawn[Widget->GetWidgetId()].assign(Tiles.begin() + std::ptrdiff_t(Frame), Tiles.end());
        }
        for (auto& [Widget, Position] : All)
            Widget->Position = Position;
        return Drawn;
    }
    // The characters a widget drew (text glyphs; digits of a bitmap-font
    // number are tiles of its digit texture, not characters).
    static std::u16string DrawnChars(const FPellHelpDrawn& Drawn, int32 Id)
    {
        const auto Found = Drawn.find(Id);
        return Found == Drawn.end() ? std::u16string() : Chars(Found->second);
    }
    // The alpha of a widget's first tile; -1 when it drew nothing.
    static float DrawnAlpha(const FPellHelpDrawn& Drawn, int32 Id)
    {
        const auto Found = Drawn.find(Id);
        return Found == Drawn.end() || Found->second.empty() ? -1.0f : Found->second.front().Color.A;
    }
    static std::vector<int32> DrawnIds(const FPellHelpDrawn& Drawn)
    {
        std::vector<int32> Ids;
        for (const auto& [Id, Tiles] : Drawn)
            if (!Tiles.empty())
                Ids.push_back(Id);
        return Ids;
    }
    static bool DrewWidget(const FPellHelpDrawn& Drawn, int32 Id)
    {
        const auto Found = Drawn.find(Id);
        return Found != Drawn.end() && !Found->second.empty();
    }

    // Sets the help menu's display flags outright (bit 0 detail, bit 1 model view).
    void SetDisplay(bool bDetail, bool bModelView)
    {
        Help->DisplayFlags =
            (bDetail ? PELLHELP_DISPLAY_DETAIL : 0u) | (bModelView ? PELLHELP_DISPLAY_MODEL_VIEW : 0u);
    }

    static constexpr float PELLHELPTEST_AWAY = 100000.0f;
    std::map<int32, FQuorPlanSheet> SavedSheets;
};
