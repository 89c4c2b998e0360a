// The tests of the top screen's information panels (battle rank, money,
// location, unions, union unit counts): the top's kit with a party in the
// sheets (system work, money, unions with leaders and their names), the
// captions, a 64 x 64 digit strip so that each drawn digit reads back from
// its cell, the union type colours, and what one panel draws read back as
// tiles, numbers and text.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelBattleRank.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMoney.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTileTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrlTestKit.h"

#include <optional>
#include <string>
#include <vector>

namespace TopInfoKit
{
// The top controller's panel slots.
inline constexpr int32 UNION_SLOT = 1, NOW_SLOT = 2, MONEY_SLOT = 3, COUNT_SLOT = 4, RANK_SLOT = 5;

// One union row of "t_union_param"; its leader is character Leader (-1 none).
struct FUnion
{
    int8 Enable = 1;
    int8 Type = 0;
    int16 Sort = 0;
    int16 Leader = -1;
    int16 Suffix = -1; // "word_union_suffix" row
    int16 Hp = 0, Ap = 0, ApCharge = 0;
};

// One drawn quad: place, colour, and its texture or material with its cell.
using FTile = PartyTiles::FTile;
// A number drawn with the digit strip: its first digit's place and colour.
struct FNumber
{
    float X = 0, Y = 0;
    int32 Value = 0;
    FLinearColor Colour;
};

// Labelled rows of a word sheet: row R says List[R].second.
inline void WordRows(FPlanDataBuilder& Sheets, int32 Sheet,
                     const std::vector<std::pair<FString, FPellCodes>>& List)
{
    Sheets.SetRows(Sheet, 4, int32(List.size()));
    for (size_t Row = 0; Row < List.size(); ++Row)
    {
        const FPellCodes& Codes = List[Row].second;
        Sheets.Poke<int32>(
            Sheet, int32(Row), 0,
            Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size())));
        Sheets.Set->Sheets[size_t(Sheet)].Labels[Row] = FName(*List[Row].first);
    }
}

// Row 0 of "t_system_work": battle rank, union maximum, battle leader maximum.
inline void SystemWork(FPlanDataBuilder& Sheets, int32 Rank, int32 UnionMax, int32 LeaderMax)
{
    Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FSystemWorkRow)), 1);
    FSystemWorkRow* Row = PartyData_SystemWork();
    ASSERT_NE(Row, nullptr);
    Row->km_battle_rank = s_short(Rank);
    Row->km_party_union_max = u_char(UnionMax);
    Row->km_battle_leader_count = u_char(LeaderMax);
}
inline void Money(FPlanDataBuilder& Sheets, int32 Amount)
{
    if (!PartyData_Common())
        Sheets.SetRows(QuorPlanSheet::t_party_common, int32(sizeof(FPartyCommonRow)), 1);
    PartyData_Common()->km_party_money = Amount;
}

// The party: characters 0.. with the names given (null: no
// "word_character" row; character k is "unit_battle_pc" row k, whose
// "unit_characters" row k names word row k), the unions in row order
// and the suffix patterns of "word_union_suffix".
inline void MakeParty(FPlanDataBuilder& Sheets, const std::vector<const char16_t*>& Names,
                      const std::vector<FUnion>& Unions, const std::vector<FPellCodes>& Suffixes = {})
{
    const int32 N = int32(Names.size());
    Sheets.SetRows(QuorPlanSheet::t_unit_param, int32(sizeof(FUnitParamRow)), N);
    Sheets.SetRows(QuorPlanSheet::unit_battle_pc, int32(sizeof(FPartyPcRow)), N);
    Sheets.SetRows(QuorPlanSheet::unit_characters, int32(sizeof(FPartyCharaRow)), N);
    std::vector<std::pair<FString, FPellCodes>> Words;
    for (int32 C = 0; C < N; ++C)
    {
        FUnitParamRow* Unit = PartyData_Character(C);
        Unit->km_is_party_member = 1;
        Unit->km_is_party_leader = 1;
        Unit->km_btl_pc_id = u_short(C);
        Unit->km_union_id = -1;
        BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, C)->km_chara_id = s_short(C);
        // A character without a name points past the word rows.
        BattleRecord_FindRow<FPartyCharaRow>(PLANDTID_unit_characters, C)->km_name_id =
            u_short(Names[size_t(C)] ? C : 1000);
        Words.push_back({FString::Printf(TEXT("chara_%d"), C),
                         FCodes().Text(Names[size_t(C)] ? Names[size_t(C)] : u"").End()});
    }
    WordRows(Sheets, QuorPlanSheet::word_character, Words);
    Sheets.SetRows(QuorPlanSheet::t_union_param, int32(sizeof(FUnionParamRow)), int32(Unions.size()));
    for (size_t R = 0; R < Unions.size(); ++R)
    {
        const FUnion& S = Unions[R];
        FUnionParamRow* U = PartyData_Union(int32(R));
        U->km_enable = S.Enable;
        U->km_union_type = S.Type;
        U->km_menu_sort_id = S.Sort;
        U->km_charcter_id0 = S.Leader;
        U->km_charcter_id1 = U->km_charcter_id2 = U->km_charcter_id3 = U->km_charcter_id4 = -1;
        U->km_name_type_id = S.Suffix;
        U->km_hp_base = S.Hp;
        U->km_ap_base = S.Ap;
        U->km_ap_charge_base = S.ApCharge;
        if (S.Leader >= 0 && S.Leader < N)
            PartyData_Character(S.Leader)->km_union_id = s_char(R);
    }
    std::vector<std::pair<FString, FPellCodes>> Patterns;
    for (size_t R = 0; R < Suffixes.size(); ++R)
        Patterns.push_back({FString::Printf(TEXT("suffix_%d"), int32(R)), Suffixes[R]});
    WordRows(Sheets, QuorPlanSheet::word_union_suffix, Patterns);
}

// A pattern "<leader><Tail>" through the union name tag.
inline FPellCodes LeaderPattern(std::u16string_view Tail)
{
    return FCodes().Code(PELLCODE_InlineName).Str(TEXT("union_name")).Word(0).Text(Tail).Close();
}

// The menu data "union_type": rows 0 and 1 with their first colour
// (alpha column 3, then red, green, blue) and third colour (column 12 on).
inline void UnionTypes(const std::vector<std::array<int32, 8>>& Rows)
{
    auto* Table = ConstructObject<UPellMenuData>(
        UPellMenuData::StaticClass(), CreatePackage(TEXT("BTL_MENU_DAT") + Pell_CurrentLanguageSuffix()),
        FName(TEXT("union_type")));
    for (size_t R = 0; R < Rows.size(); ++R)
        for (int32 I = 0; I < 4; ++I)
        {
            Table->SetCell(int32(R), 3 + I, FString::Printf(TEXT("%d"), Rows[R][size_t(I)]));
            Table->SetCell(int32(R), 12 + I, FString::Printf(TEXT("%d"), Rows[R][size_t(4 + I)]));
        }
}

} // namespace TopInfoKit

class FDaxPartyTopPanelTest : public FDaxPartyTopTest
{
protected:
    void SetUp() override
    {
        for (UClass* C :
             {UDaxMenuPartyTopPanelBattleRank::StaticClass(), UDaxMenuPartyTopPanelMoney::StaticClass(),
              UDaxMenuPartyTopPanelNow::StaticClass(), UDaxMenuPartyTopPanelUnion::StaticClass(),
              UDaxMenuPartyTopPanelUnionUnitNum::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTopTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SavedFieldLinks = PellMenu_GetFieldLinks();
        bFieldLinksKept = true;
        Digits = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        ASSERT_NE(Digits, nullptr);
        Digits->Init(64, 64, TArray<uint8>(size_t(64 * 64 * 4), 255), false);
        Digits->UpdateResource();
        White = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9900_00_INTER")), TEXT("tx_menu_white"));
        ASSERT_NE(White, nullptr);
        Captions();
        SystemWork(1, 8, 5);
        Money(0);
        SetCommandWork(TopKit::AllListed);
    }
    void TearDown() override
    {
        if (bFieldLinksKept)
            PellMenu_GetFieldLinks() = SavedFieldLinks;
        FDaxPartyTopTest::TearDown();
    }

    // The captions of the panels' text widgets, plain letters for the test
    // font, and the words the location and the union names use.
    void Captions()
    {
        Rows(QuorPlanSheet::word_menu_caption, {{TEXT("ptop_caption_now"), FCodes().Text(u"NOW").End()},
                                                {TEXT("ptop_caption_btl_rank"), FCodes().Text(u"RANK").End()},
                                                {TEXT("ptop_count_union"), FCodes().Text(u"UN").End()},
                                                {TEXT("ptop_count_leader"), FCodes().Text(u"LD").End()},
                                                {TEXT("ptop_count_unit"), FCodes().Text(u"UT").End()},
                                                {TEXT("ptop_count_slash"), FCodes().Text(u"/").End()},
                                                {TEXT("ptop_count_kumi"), FCodes().Text(u"k").End()},
                                                {TEXT("ptop_count_nin"), FCodes().Text(u"n").End()},
                                                {TEXT("ptop_union_ap"), FCodes().Text(u"AP").End()},
                                                {TEXT("ptop_union_ap_charge"), FCodes().Text(u"CH").End()},
                                                {TEXT("ptop_union_hp"), FCodes().Text(u"HP").End()}});
        Rows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"???").End()},
                                             {TEXT("guest"), FCodes().Text(u"GUEST").End()},
                                             {TEXT("etc_type_divider"), FCodes().Text(u"/").End()}});
    }

    void SystemWork(int32 Rank, int32 UnionMax, int32 LeaderMax)
    {
        TopInfoKit::SystemWork(Sheets, Rank, UnionMax, LeaderMax);
    }
    void Money(int32 Amount) { TopInfoKit::Money(Sheets, Amount); }
    void MakeParty(const std::vector<const char16_t*>& Names, const std::vector<TopInfoKit::FUnion>& Unions,
                   const std::vector<FPellCodes>& Suffixes = {})
    {
        TopInfoKit::MakeParty(Sheets, Names, Unions, Suffixes);
    }
    static FPellCodes LeaderPattern(std::u16string_view Tail) { return TopInfoKit::LeaderPattern(Tail); }
    static void UnionTypes(const std::vector<std::array<int32, 8>>& Rows) { TopInfoKit::UnionTypes(Rows); }

    // The top's information panel of a slot.
    template <class T> T* Panel(int32 Slot) const
    {
        UDaxMenuPartyTopCtrl* Ctrl = Top();
        return Ctrl ? Cast<T>(Ctrl->FindPanelWindow(Slot)) : nullptr;
    }

    // What Window draws alone on a fresh canvas.
    std::vector<TopInfoKit::FTile> Draw(UPellWindow* Window)
    {
        Canvas = std::make_unique<FCanvas>(&Target);
        Window->Draw(Canvas.get());
        std::vector<TopInfoKit::FTile> Out = PartyTiles::TilesOf(*Canvas);
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }
    // The numbers among the tiles: runs of digit cells side by side.
    std::vector<TopInfoKit::FNumber> Numbers(const std::vector<TopInfoKit::FTile>& Tiles) const
    {
        std::vector<TopInfoKit::FNumber> Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const TopInfoKit::FTile& T : Tiles)
        {
            if (T.Texture != Digits->Resource)
                continue;
            const int32 Digit = int32(std::lround(T.V * 4.0f)) * 4 + int32(std::lround(T.U * 4.0f));
            if (Out.empty() || std::fabs(T.X - NextX) > 0.5f || std::fabs(T.Y - AtY) > 0.5f)
                Out.push_back({T.X, T.Y, 0, T.Colour});
            Out.back().Value = Out.back().Value * 10 + Digit;
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    // The characters of the text among the tiles, in drawing order; a run
    // ends where the next glyph does not follow on the same line ("|").
    std::u16string Text(const std::vector<TopInfoKit::FTile>& Tiles) const
    {
        std::u16string Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const TopInfoKit::FTile& T : Tiles)
        {
            if (T.Material || T.Texture == Digits->Resource || T.Texture == White->Resource ||
                (T.Texture && T.Texture == FaceResource))
                continue;
            if (!Out.empty() && (std::fabs(T.Y - AtY) > 0.5f || T.X + 0.5f < NextX || T.X > NextX + 12.0f))
                Out.push_back(u'|');
            Out.push_back(TCHAR(std::lround(T.U * 256.0f)));
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    // The images among the tiles drawn with the white texture.
    std::vector<TopInfoKit::FTile> Images(const std::vector<TopInfoKit::FTile>& Tiles) const
    {
        std::vector<TopInfoKit::FTile> Out;
        for (const TopInfoKit::FTile& T : Tiles)
            if (T.Texture == White->Resource)
                Out.push_back(T);
        return Out;
    }
    // Where widget Key of a panel draws (window position plus its place
    // below the panel's root).
    static FVector2D At(UDaxMenuPartyPanel* P, int32 Key) { return P->GetWidgetPosition(Key); }

    UTexture2D* Digits = nullptr;
    UTexture2D* White = nullptr;
    const FTexture* FaceResource = nullptr;
    FPellMenuFieldLinks SavedFieldLinks;
    bool bFieldLinksKept = false;
};
