// The tests of the small unit-info card: the party kit with the content's
// party scenes (scene 41 among them), the small screen opened, shown and on
// a unit, and a party in the sheets: units 0-2 ("A", "B", "C"), union 0 led
// by unit 0 with a suffix pattern, unit 1 in union 1 whose suffix row is
// missing, unit 2 free; each unit's unique parameter name ("U0" ..); the
// pieces the slots hold (a one-handed sword, a two-handed sword, a shield
// and a hidden sword), the worn records and the party's stock; the words in
// plain letters, the digit strip and the white surface; and what the card
// draws read back as tiles, numbers and text.
//
// Each test program that includes this kit implements once, in one of its
// .cpp files: IMPLEMENT_CLASS(APellTestPauseController)
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelMain.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTileTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelTestKit.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace SmallKit
{
using FTile = PartyTiles::FTile;
using FDataRow = FQuorPlanDataequipment_dataSt;
using FSizeRow = FQuorPlanDataequipment_category_sizeSt;
using FTypeRow = FQuorPlanDataequipment_typeSt;
using FWornRow = FQuorPlanDatat_unit_equipment_weaponSt;
using FStockRow = FQuorPlanDatat_party_equipment_weaponSt;
using FAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FUniqueRow = FQuorPlanDataunit_unique_parameterSt;

inline constexpr int32 UNITS = 3;
// equipment_data rows.
inline constexpr int32 SWORD = 0, GREAT_SWORD = 1, SHIELD = 2, HIDDEN_SWORD = 3, PIECES = 4;
inline constexpr int32 Key(int32 Piece)
{
    return (PLANDTID_equipment_data << 16) | Piece;
}
// The rows of the worn records and of the stock.
inline constexpr int32 RECORDS = 8, STOCK = 8, ACCESSORIES = 2;
// A stock row as a preview value: its key in the stock.
inline constexpr int32 StockKey(int32 Row)
{
    return (PLANDTID_t_party_equipment_weapon << 16) | Row;
}

// Slot values in the card's order: physical attack, physical defence, magic
// attack, magic defence, physical evasion, magic evasion.
using FValues = std::array<uint8, 6>;

// The mark of a drawn number.
enum class EMark
{
    Plain,
    Rise,
    Fall,
};
} // namespace SmallKit

class FDaxPartySmallPanelTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        Digits = Stub(TEXT("MENU_BENCH_0"), TEXT("tx_bench_digits"), 64);
        White = Stub(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), 4);
        Words();
        SmallParty();
        Equipment();
        Party->SetUnitInfoSmallOpen(1);
        Small = Party->GetUnitInfoSmallCtrl();
        ASSERT_NE(Small, nullptr);
        Main = Small->GetMainPanel();
        ASSERT_NE(Main, nullptr);
    }

    // The screen shown on Unit, its card open.
    void ShowUnit(int32 Unit)
    {
        Party->SetUnitInfoSmallShown(1);
        Party->SetUnitInfoSmallUnit(Unit);
        UntilOpen(Main);
    }

    void Words()
    {
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("unitinfo_small_hp"), FCodes().Text(u"HP").Close()},
                   {TEXT("unitinfo_small_ap"), FCodes().Text(u"AP").Close()},
                   {TEXT("unitinfo_small_ap_charge"), FCodes().Text(u"CH").Close()},
                   {TEXT("unitinfo_small_str"), FCodes().Text(u"STR").Close()},
                   {TEXT("unitinfo_small_mgc"), FCodes().Text(u"MGC").Close()},
                   {TEXT("unitinfo_small_spd"), FCodes().Text(u"SPD").Close()},
                   {TEXT("unitinfo_small_patk"), FCodes().Text(u"PA").Close()},
                   {TEXT("unitinfo_small_pdef"), FCodes().Text(u"PD").Close()},
                   {TEXT("unitinfo_small_matk"), FCodes().Text(u"MA").Close()},
                   {TEXT("unitinfo_small_mdef"), FCodes().Text(u"MD").Close()},
                   {TEXT("unitinfo_small_peva"), FCodes().Text(u"PE").Close()},
                   {TEXT("unitinfo_small_meva"), FCodes().Text(u"ME").Close()}});
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                   {TEXT("unitinfo_small_main_hidden"), FCodes().Text(u"HIDDEN").Close()},
                   {TEXT("unitinfo_small_sub_blocked"), FCodes().Text(u"BLOCKED").Close()}});
    }

    // Units 0-2 (see the kit's header): unit 0 leads union 0 ("<leader>-u"),
    // unit 1 leads union 1 (suffix row 5, missing), unit 2 is free; unit k's
    // unique parameter is unit_unique_parameter row k, word row k ("Uk").
    void SmallParty()
    {
        using namespace SmallKit;
        TopInfoKit::MakeParty(Sheets, {u"A", u"B", u"C"}, {{1, 0, 0, 0, 0}, {1, 0, 1, 1, 5}},
                              {TopInfoKit::LeaderPattern(u"-u")});
        ASSERT_FALSE(HasFatalFailure());
        Sheets.SetRows(QuorPlanSheet::unit_unique_parameter, int32(sizeof(FUniqueRow)), UNITS);
        std::vector<std::pair<FString, FPellCodes>> Names;
        for (int32 U = 0; U < UNITS; ++U)
        {
            BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, U)->km_uniq_param = s_short(U);
            BattleRecord_FindRow<FUniqueRow>(PLANDTID_unit_unique_parameter, U)->km_word_row = u_short(U);
            Names.push_back({FString::Printf(TEXT("uniq_%d"), U),
                             FCodes().Text(u"U" + std::u16string(1, char16_t(u'0' + U))).Close()});
            FUnitParamRow* C = PartyData_Character(U);
            C->km_eq_id_main = -1;
            C->km_eq_id_sub = -1;
            C->km_eq_accessory1 = -1;
            C->km_eq_accessory2 = -1;
            C->km_eq_accessory_special = -1;
            for (s_short& I : C->km_add_impress)
                I = -1;
        }
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::word_unit_unique_parameter, Names);
    }

    // Equipment types 0 weapon, 1 shield, 2 accessory; category sizes 0
    // one-handed weapon, 1 two-handed weapon, 2 shield; the four pieces;
    // the worn records and the stock all empty (key -1).
    void Equipment()
    {
        using namespace SmallKit;
        Sheets.SetRows(QuorPlanSheet::equipment_type, int32(sizeof(FTypeRow)), 3);
        BattleRecord_FindRow<FTypeRow>(PLANDTID_equipment_type, 0)->km_is_weapon = 1;
        BattleRecord_FindRow<FTypeRow>(PLANDTID_equipment_type, 1)->km_is_shield = 1;
        BattleRecord_FindRow<FTypeRow>(PLANDTID_equipment_type, 2)->km_is_accessory = 1;
        Sheets.SetRows(QuorPlanSheet::equipment_category_size, int32(sizeof(FSizeRow)), 3);
        struct FSize
        {
            int16 Type;
            uint8 TwoHanded, Set;
        };
        // Set 2 is a one-handed style (oh_oh), set 1 with the two-handed mark
        // th_th.
        const FSize Sizes[] = {{0, 0, 2}, {0, 1, 1}, {1, 0, 2}};
        for (int32 R = 0; R < 3; ++R)
        {
            FSizeRow* S = BattleRecord_FindRow<FSizeRow>(PLANDTID_equipment_category_size, R);
            S->km_type_row = Sizes[R].Type;
            S->km_chara_only = -1;
            S->km_two_handed = Sizes[R].TwoHanded;
            S->km_eq_set_breed0 = S->km_eq_set_breed1 = S->km_eq_set_breed2 = S->km_eq_set_breed3 =
                Sizes[R].Set;
        }
        Sheets.SetRows(QuorPlanSheet::equipment_data, int32(sizeof(FDataRow)), PIECES);
        const int16 SizeOf[PIECES] = {0, 1, 2, 0};
        for (int32 P = 0; P < PIECES; ++P)
            BattleRecord_FindRow<FDataRow>(PLANDTID_equipment_data, P)->km_category_size_row = SizeOf[P];
        BattleRecord_FindRow<FDataRow>(PLANDTID_equipment_data, HIDDEN_SWORD)->km_no_menu_flag = 1;
        Sheets.SetRows(QuorPlanSheet::t_unit_equipment_weapon, int32(sizeof(FWornRow)), RECORDS);
        Sheets.SetRows(QuorPlanSheet::t_party_equipment_weapon, int32(sizeof(FStockRow)), STOCK);
        Sheets.SetRows(QuorPlanSheet::t_party_equipment_accessory, int32(sizeof(FAccessoryRow)), ACCESSORIES);
        for (int32 R = 0; R < RECORDS; ++R)
            Worn(R)->km_eq_globalkey = -1;
        for (int32 R = 0; R < STOCK; ++R)
            Stocked(R)->km_globalkey = -1;
        for (int32 R = 0; R < ACCESSORIES; ++R)
            BattleRecord_FindRow<FAccessoryRow>(PLANDTID_t_party_equipment_accessory, R)->km_globalkey = -1;
    }

    static SmallKit::FWornRow* Worn(int32 Row)
    {
        return BattleRecord_FindRow<SmallKit::FWornRow>(PLANDTID_t_unit_equipment_weapon, Row);
    }
    static SmallKit::FStockRow* Stocked(int32 Row)
    {
        return BattleRecord_FindRow<SmallKit::FStockRow>(PLANDTID_t_party_equipment_weapon, Row);
    }
    // A worn record: the piece and its values.
    static void Record(int32 Row, int32 Piece, const SmallKit::FValues& V)
    {
        SmallKit::FWornRow* R = Worn(Row);
        R->km_eq_globalkey = Piece < 0 ? -1 : SmallKit::Key(Piece);
        R->km_phy_atk_now = V[0];
        R->km_phy_guard_now = V[1];
        R->km_mgc_atk_now = V[2];
        R->km_mgc_guard_now = V[3];
        R->km_phy_guard_ratio_now = V[4];
        R->km_mgc_guard_ratio_now = V[5];
    }
    // A stock row: the piece and its values.
    static void Stock(int32 Row, int32 Piece, const SmallKit::FValues& V)
    {
        SmallKit::FStockRow* R = Stocked(Row);
        R->km_globalkey = Piece < 0 ? -1 : SmallKit::Key(Piece);
        R->km_phy_atk_now = V[0];
        R->km_phy_def_now = V[1];
        R->km_mgc_atk_now = V[2];
        R->km_mgc_def_now = V[3];
        R->km_phy_eva_now = V[4];
        R->km_mgc_eva_now = V[5];
    }
    // The unit's main and sub record (-1: none).
    static void Wear(int32 Unit, int32 MainRecord, int32 SubRecord)
    {
        PartyData_Character(Unit)->km_eq_id_main = s_short(MainRecord);
        PartyData_Character(Unit)->km_eq_id_sub = s_short(SubRecord);
    }

    // The content scene's stub of a texture given Size x Size white texels.
    UTexture2D* Stub(const TCHAR* Package, const TCHAR* Name, int32 Size)
    {
        UTexture2D* Found = FindObject<UTexture2D>(CreatePackage(Package), Name);
        EXPECT_NE(Found, nullptr) << FString(Name).ToUtf8();
        if (Found)
        {
            Found->Init(Size, Size, TArray<uint8>(size_t(Size * Size * 4), 255), false);
            Found->UpdateResource();
        }
        return Found;
    }

    // What Window draws alone on a fresh canvas.
    std::vector<SmallKit::FTile> Draw(UPellWindow* Window)
    {
        Canvas = std::make_unique<FCanvas>(&Target);
        Window->Draw(Canvas.get());
        std::vector<SmallKit::FTile> Out = PartyTiles::TilesOf(*Canvas);
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }
    // The digit tiles inside number widget Key's box.
    std::vector<SmallKit::FTile> DigitsAt(const std::vector<SmallKit::FTile>& Tiles, int32 Key) const
    {
        std::vector<SmallKit::FTile> Out;
        const UUIObject* W = Main->FindChildWidget(Key);
        if (!W || !Digits)
            return Out;
        const FVector2D At = Main->GetWidgetPosition(Key);
        for (const SmallKit::FTile& T : Tiles)
            if (T.Texture == Digits->Resource && T.X >= At.X - 0.5f && T.X < At.X + W->Size.X &&
                T.Y >= At.Y - 0.5f && T.Y < At.Y + W->Size.Y)
                Out.push_back(T);
        return Out;
    }
    // The number widget Key shows; -1 when it draws nothing.
    int32 NumberAt(const std::vector<SmallKit::FTile>& Tiles, int32 Key) const
    {
        const std::vector<SmallKit::FTile> Cells = DigitsAt(Tiles, Key);
        if (Cells.empty())
            return -1;
        int32 Value = 0;
        for (const SmallKit::FTile& T : Cells)
            Value = Value * 10 + int32(std::lround(T.V * 4.0f)) * 4 + int32(std::lround(T.U * 4.0f));
        return Value;
    }
    // The mark of number Key by its colour against the widget's own.
    SmallKit::EMark MarkAt(const std::vector<SmallKit::FTile>& Tiles, int32 Key) const
    {
        const std::vector<SmallKit::FTile> Cells = DigitsAt(Tiles, Key);
        if (Cells.empty())
            return SmallKit::EMark::Plain;
        const FLinearColor& C = Cells.front().Colour;
        if (C.B > C.R * 2.0f)
            return SmallKit::EMark::Rise;
        if (C.R > C.B * 2.0f)
            return SmallKit::EMark::Fall;
        return SmallKit::EMark::Plain;
    }
    // The text among the tiles (glyphs: not the digit strip, not the white
    // surface, no material); words apart where the next glyph does not
    // follow ("|").
    std::u16string Text(const std::vector<SmallKit::FTile>& Tiles) const
    {
        std::u16string Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const SmallKit::FTile& T : Tiles)
        {
            if (!T.Texture || T.Material || (Digits && T.Texture == Digits->Resource) ||
                (White && T.Texture == White->Resource))
                continue;
            if (!Out.empty() && (std::fabs(T.Y - AtY) > 0.5f || T.X + 0.5f < NextX || T.X > NextX + 12.0f))
                Out.push_back(u'|');
            Out.push_back(TCHAR(std::lround(T.U * 256.0f)));
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    // Whether a white-surface tile covers image widget Key's place and size.
    bool ImageDrawn(const std::vector<SmallKit::FTile>& Tiles, int32 Key) const
    {
        const UUIObject* W = Main->FindChildWidget(Key);
        if (!W)
            return false;
        const FVector2D At = Main->GetWidgetPosition(Key);
        for (const SmallKit::FTile& T : Tiles)
            if (T.Texture == White->Resource && std::fabs(T.X - At.X) < 0.5f &&
                std::fabs(T.Y - At.Y) < 0.5f && std::fabs(T.W - W->Size.X) < 0.5f &&
                std::fabs(T.H - W->Size.Y) < 0.5f)
                return true;
        return false;
    }
    // The arrow entries switched on, in order.
    std::vector<int32> ArrowsOn() const
    {
        std::vector<int32> On;
        for (int32 E = 0; E < DAXSMALLMAIN_EFFECTS; ++E)
            if (DaxMenuInfo_IsWidgetEffectShown(*Main, E))
                On.push_back(E);
        return On;
    }

    UDaxMenuPartyUnitInfoSmallCtrl* Small = nullptr;
    UDaxMenuPartyUnitInfoSmallPanelMain* Main = nullptr;
    UTexture2D* Digits = nullptr;
    UTexture2D* White = nullptr;
};
