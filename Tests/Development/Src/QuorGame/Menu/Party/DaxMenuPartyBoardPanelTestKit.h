// The tests of the union board's panels: the party kit with the party scenes
// of the content (scene 39 among them), a union board controller that only
// holds its fields (the test sets them; it makes no panels and its tick does
// nothing), a small party in the sheets (five characters, two formed unions,
// one empty union row, four formations with their board rows and names), the
// words the panels show in plain letters, the digit strip and the white
// surface, and what one panel draws read back as tiles, numbers and text.
//
// Each test program that includes this kit implements the controller class
// once, in one of its .cpp files:
//     IMPLEMENT_CLASS(APellTestPauseController)
//     IMPLEMENT_CLASS(UDaxBoardPanelTestCtrl)
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTileTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelTestKit.h"

#include <cmath>
#include <string>
#include <vector>

// The union board controller with the frame's Init alone (its scene 39, its
// fifteen empty panel ids) and no state machine.
class UDaxBoardPanelTestCtrl : public UDaxMenuPartyUnionBoardCtrl
{
    DECLARE_CLASS(UDaxBoardPanelTestCtrl, UDaxMenuPartyUnionBoardCtrl, CLASS_Transient, QuorGame)
public:
    void Init() override { UDaxMenuPartyScreenCtrl::Init(); }
    void CreatePanels() override {}
    void Tick(float) override {}
};

namespace BoardKit
{
using FTile = PartyTiles::FTile;

// The kit's party: characters 0-4 ("A" .. "E"); union 0 led by 0 with 1 and
// 2 in slots 1 and 2, union 1 led by 3, union 2 an empty (disabled) row;
// character 4 is free.
inline constexpr int32 CHARACTERS = 5;
inline constexpr int32 UNIONS = 3;
// Formations: row R's name is "word_battle_jin" row R ("jin0" ..), its
// description "msg_battle_jin" row R ("help0" ..); its board rows are
// "battle_jin_formation" rows 5R .. 5R + 4.
inline constexpr int32 FORMATIONS = 4;
// battle_jin_data: name label, description label, formation row.
inline constexpr int32 JIN_NAME_AT = 0, JIN_HELP_AT = 2, JIN_ROWS_AT = 26, JIN_ROW_SIZE = 28;

// One formation's board: the front/rear value of board rows 0-4 and the
// packed cell (row << 4 | column) of slots 0-4.
struct FFormation
{
    std::array<uint8, 5> FrontRear;
    std::array<uint8, 5> Cells;
};
// 0: the line (row 2); 1: a wedge; 2: the leader behind (rows 0-1 front);
// 3: slots 3 and 4 on one cell.
inline const std::array<FFormation, FORMATIONS> Formations = {{
    {{0, 0, 0, 1, 1}, {0x20, 0x21, 0x22, 0x23, 0x24}},
    {{0, 0, 1, 1, 1}, {0x12, 0x21, 0x23, 0x30, 0x34}},
    {{0, 0, 1, 1, 1}, {0x42, 0x11, 0x13, 0x20, 0x24}},
    {{1, 1, 0, 0, 1}, {0x00, 0x01, 0x02, 0x33, 0x33}},
}};
} // namespace BoardKit

class FDaxBoardPanelTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(UDaxBoardPanelTestCtrl::StaticClass(), nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        bInfoLinksKept = true;
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        Digits = Stub(TEXT("MENU_BENCH_0"), TEXT("tx_bench_digits"), 64);
        White = Stub(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), 4);
        BoardParty();
        BoardFormations();
        Words();

        Party->UnionBoardCtrlId = Windows->CreateWindow<UDaxBoardPanelTestCtrl>();
        Ctrl = Windows->FindWindow<UDaxBoardPanelTestCtrl>(Party->UnionBoardCtrlId);
        ASSERT_NE(Ctrl, nullptr);
        ASSERT_NE(Ctrl->GetUIScene(), nullptr);
        Ctrl->CurrentState = DAXPARTYBOARD_STATE_UNIONS;
        Ctrl->m_FormationList = {0, 1, 2, 3};
        Ctrl->m_UnionList = {0, 1, 2};
        Ctrl->m_FormedUnionCount = 2;
    }
    void TearDown() override
    {
        if (bInfoLinksKept)
            DaxMenuInfo_GetLinks() = SavedInfoLinks;
        if (Party)
            Party->UnionBoardCtrlId = -1;
        FDaxPartyTest::TearDown();
    }

    // The kit's party in t_unit_param / t_union_param (see BoardKit).
    void BoardParty()
    {
        using namespace BoardKit;
        TopInfoKit::MakeParty(Sheets, {u"A", u"B", u"C", u"D", u"E"},
                              {{1, 0, 0, 0}, {1, 0, 1, 3}, {0, 0, 2, -1}});
        ASSERT_FALSE(HasFatalFailure());
        PartyData_Union(0)->km_charcter_id1 = 1;
        PartyData_Union(0)->km_charcter_id2 = 2;
        PartyData_Character(1)->km_union_id = 0;
        PartyData_Character(2)->km_union_id = 0;
    }
    // A union's five slots.
    void SetMembers(int32 Union, const std::array<int16, 5>& Members)
    {
        FUnionParamRow* U = PartyData_Union(Union);
        ASSERT_NE(U, nullptr);
        U->km_charcter_id0 = Members[0];
        U->km_charcter_id1 = Members[1];
        U->km_charcter_id2 = Members[2];
        U->km_charcter_id3 = Members[3];
        U->km_charcter_id4 = Members[4];
    }

    // battle_jin_data rows 0-3, their board rows and names (see BoardKit);
    // Extra more battle_jin_data rows, all zero.
    void BoardFormations(int32 Extra = 0)
    {
        using namespace BoardKit;
        Sheets.SetRows(QuorPlanSheet::battle_jin_data, JIN_ROW_SIZE, FORMATIONS + Extra);
        Sheets.SetRows(QuorPlanSheet::battle_jin_formation, 2, 5 * FORMATIONS);
        std::vector<std::pair<FString, FPellCodes>> Names, Helps;
        for (int32 F = 0; F < FORMATIONS; ++F)
        {
            Sheets.Poke<int16>(QuorPlanSheet::battle_jin_data, F, JIN_NAME_AT, int16(F));
            Sheets.Poke<int16>(QuorPlanSheet::battle_jin_data, F, JIN_HELP_AT, int16(F));
            Sheets.Poke<int16>(QuorPlanSheet::battle_jin_data, F, JIN_ROWS_AT, int16(5 * F));
            for (int32 K = 0; K < 5; ++K)
            {
                Sheets.Poke<uint8>(QuorPlanSheet::battle_jin_formation, 5 * F + K, 0,
                                   Formations[size_t(F)].FrontRear[size_t(K)]);
                Sheets.Poke<uint8>(QuorPlanSheet::battle_jin_formation, 5 * F + K, 1,
                                   Formations[size_t(F)].Cells[size_t(K)]);
            }
            const std::u16string Digit(1, char16_t(u'0' + F));
            Names.push_back({FString::Printf(TEXT("jin_name_%d"), F), FCodes().Text(u"jin" + Digit).Close()});
            Helps.push_back(
                {FString::Printf(TEXT("jin_help_%d"), F), FCodes().Text(u"help" + Digit).Close()});
        }
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::word_battle_jin, Names);
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::msg_battle_jin, Helps);
    }
    // The words the panels show, as plain letters of the test font.
    void Words()
    {
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_check_party_status"), FCodes().Text(u"KS").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("uboard_reserve_count"), FCodes().Text(u"RES").Close()}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                                                  {TEXT("empty_slot_text"), FCodes().Text(u"none").Close()}});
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

    // A panel made as the controller makes it, its animations bound and run
    // until it is open; its id in the controller's Slot when given.
    template <class T> T* Make(int32 Slot = -1)
    {
        const int32 Id = Windows->CreateWindow<T>();
        T* Panel = Windows->FindWindow<T>(Id);
        EXPECT_NE(Panel, nullptr);
        if (!Panel)
            return nullptr;
        if (Slot >= 0 && size_t(Slot) < Ctrl->PanelHandles.size())
            Ctrl->PanelHandles[size_t(Slot)] = Id;
        Panel->StartPanel();
        UntilOpen(Panel);
        return Panel;
    }

    // What Window draws alone on a fresh canvas.
    std::vector<BoardKit::FTile> Draw(UPellWindow* Window)
    {
        Canvas = std::make_unique<FCanvas>(&Target);
        Window->Draw(Canvas.get());
        std::vector<BoardKit::FTile> Out = PartyTiles::TilesOf(*Canvas);
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }
    // The numbers among the tiles: runs of digit cells side by side (the
    // strip's 4 x 4 cells).
    std::vector<int32> Numbers(const std::vector<BoardKit::FTile>& Tiles) const
    {
        std::vector<int32> Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const BoardKit::FTile& T : Tiles)
        {
            if (!Digits || T.Texture != Digits->Resource)
                continue;
            const int32 Digit = int32(std::lround(T.V * 4.0f)) * 4 + int32(std::lround(T.U * 4.0f));
            if (Out.empty() || std::fabs(T.X - NextX) > 0.5f || std::fabs(T.Y - AtY) > 0.5f)
                Out.push_back(0);
            Out.back() = Out.back() * 10 + Digit;
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    // The text among the tiles (the test font's glyphs: tiles of a texture
    // that is not the digit strip nor the white surface, and no material);
    // words apart where the next glyph does not follow ("|").
    std::u16string Text(const std::vector<BoardKit::FTile>& Tiles) const
    {
        std::u16string Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const BoardKit::FTile& T : Tiles)
        {
            if (!IsGlyph(T))
                continue;
            if (!Out.empty() && (std::fabs(T.Y - AtY) > 0.5f || T.X + 0.5f < NextX || T.X > NextX + 12.0f))
                Out.push_back(u'|');
            Out.push_back(TCHAR(std::lround(T.U * 256.0f)));
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    bool IsGlyph(const BoardKit::FTile& T) const
    {
        return T.Texture && !T.Material && (!Digits || T.Texture != Digits->Resource) &&
               (!White || T.Texture != White->Resource);
    }
    // The tiles of one texture.
    static std::vector<BoardKit::FTile> Of(const std::vector<BoardKit::FTile>& Tiles, const UTexture2D* With)
    {
        std::vector<BoardKit::FTile> Out;
        for (const BoardKit::FTile& T : Tiles)
            if (With && T.Texture == With->Resource)
                Out.push_back(T);
        return Out;
    }
    // Widget Key of scene 39; null without it.
    UUIObject* Widget(int32 Key) const
    {
        UUIScene* Scene = Ctrl ? Ctrl->GetUIScene() : nullptr;
        return Scene ? PellUI_FindChildWidget(Scene, Key) : nullptr;
    }

    UDaxBoardPanelTestCtrl* Ctrl = nullptr;
    UTexture2D* Digits = nullptr;
    UTexture2D* White = nullptr;
    std::vector<FVector2D> CursorPoints;
    FDaxMenuInfoLinks SavedInfoLinks;
    bool bInfoLinksKept = false;
};
