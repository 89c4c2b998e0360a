// The tests of the member screen's panels (free units' row, count box,
// union columns): the party kit with the party scenes of the content, a
// member controller that only holds its fields (the test sets them; its tick
// does nothing), a party the test lays out in the sheets, one face for every
// unit, the words in plain letters, and what a panel draws read back as
// tiles, numbers and text.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelLeaderList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnitList.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTileTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelTestKit.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// The member controller with the frame's Init alone (its scene 36) and no
// state machine: the panels read the fields the test sets.
class UDaxMemberPanelTestCtrl : public UDaxMenuPartyMemberCtrl
{
    DECLARE_CLASS(UDaxMemberPanelTestCtrl, UDaxMenuPartyMemberCtrl, CLASS_Transient, QuorGame)
public:
    void Init() override { UDaxMenuPartyScreenCtrl::Init(); }
    void Tick(float) override {}
};

namespace MemberPanelKit
{
using FTile = PartyTiles::FTile;
// One union of the test's party: its type and its five slots (-1 empty).
struct FUnion
{
    int8 Type = 0;
    std::array<int16, 5> Slots = {-1, -1, -1, -1, -1};
    int8 Enable = 1;
};
} // namespace MemberPanelKit

class FDaxMemberPanelTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C :
             {UDaxMemberPanelTestCtrl::StaticClass(), UDaxMenuPartyMemberPanelLeaderList::StaticClass(),
              UDaxMenuPartyMemberPanelUnionUnitNum::StaticClass(),
              UDaxMenuPartyMemberPanelUnitList::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        BeforeScenes();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        Words();
        Digits = Stub(TEXT("MENU_BENCH_0"), TEXT("tx_bench_digits"), 64);
        White = Stub(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), 4);
        MakeFaces();
        RestartMenu();
        Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr);
        Party->MemberCtrlId = Windows->CreateWindow<UDaxMemberPanelTestCtrl>();
        Ctrl = Windows->FindWindow<UDaxMemberPanelTestCtrl>(Party->MemberCtrlId);
        ASSERT_NE(Ctrl, nullptr);
        ASSERT_NE(Ctrl->GetUIScene(), nullptr);
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        if (Party)
            Party->MemberCtrlId = -1;
        FDaxPartyTest::TearDown();
    }

    // What a test loads before the scenes (whose references make stubs).
    virtual void BeforeScenes() {}

    // The words the panels show, as plain letters of the test font.
    void Words()
    {
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_sort_reserve"), FCodes().Text(u"SORT").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("ptop_count_union"), FCodes().Text(u"UN").Close()},
                   {TEXT("ptop_count_leader"), FCodes().Text(u"LD").Close()},
                   {TEXT("ptop_count_unit"), FCodes().Text(u"UT").Close()},
                   {TEXT("ptop_count_slash"), FCodes().Text(u"/").Close()},
                   {TEXT("ptop_count_kumi"), FCodes().Text(u"k").Close()},
                   {TEXT("ptop_count_nin"), FCodes().Text(u"n").Close()},
                   {TEXT("pmem_reserve_caption"), FCodes().Text(u"RES").Close()},
                   {TEXT("pmem_reserve_none"), FCodes().Text(u"NONE").Close()},
                   {TEXT("pmem_slot_empty"), FCodes().Text(u"E").Close()}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("guest"), FCodes().Text(u"GUEST").Close()}});
    }
    // Every character's face is "face_battle" row 0, one 4 x 4 texture (the
    // content's first face in name, so that a picture can be loaded into it).
    void MakeFaces()
    {
        auto* Faces = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("face_battle")));
        Faces->SetCell(0, 3, TEXT("tx_face_pc00"));
        Faces->SetCell(0, 4, TEXT("MENU_9400_00"));
        Face =
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9400_00_INTER")),
                                        FName(TEXT("tx_face_pc00")));
        Face->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 200), false);
        Face->UpdateResource();
    }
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

    // Units 0 .. Units - 1 in the party, in no union, and these unions; each
    // slot's unit stands in its union.
    void Lay(int32 Units, const std::vector<MemberPanelKit::FUnion>& Unions)
    {
        std::vector<const char16_t*> Names(size_t(Units), u"a");
        TopInfoKit::MakeParty(Sheets, Names, {});
        Sheets.SetRows(QuorPlanSheet::t_union_param, int32(sizeof(FUnionParamRow)), int32(Unions.size()));
        for (int32 C = 0; C < Units; ++C)
            Sheets.Poke<uint16>(QuorPlanSheet::unit_characters, C, 108, 0);
        for (size_t R = 0; R < Unions.size(); ++R)
        {
            FUnionParamRow* U = PartyData_Union(int32(R));
            U->km_enable = Unions[R].Enable;
            U->km_union_type = Unions[R].Type;
            U->km_menu_sort_id = s_short(R);
            int16* Slots[5] = {&U->km_charcter_id0, &U->km_charcter_id1, &U->km_charcter_id2,
                               &U->km_charcter_id3, &U->km_charcter_id4};
            for (int32 S = 0; S < 5; ++S)
            {
                *Slots[S] = Unions[R].Slots[size_t(S)];
                if (FUnitParamRow* Unit = PartyData_Character(*Slots[S]))
                    Unit->km_union_id = s_char(R);
            }
        }
    }

    // A panel made as the controller makes it, its animations bound and run
    // until it is open.
    template <class T> T* Make()
    {
        T* Panel = Windows->FindWindow<T>(Windows->CreateWindow<T>());
        EXPECT_NE(Panel, nullptr);
        if (!Panel)
            return nullptr;
        Panel->StartPanel();
        UntilOpen(Panel);
        return Panel;
    }

    std::vector<MemberPanelKit::FTile> Draw(UPellWindow* Window)
    {
        Canvas = std::make_unique<FCanvas>(&Target);
        Window->Draw(Canvas.get());
        std::vector<MemberPanelKit::FTile> Out = PartyTiles::TilesOf(*Canvas);
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }
    // The numbers among the tiles, with the colour of their first digit.
    std::vector<std::pair<int32, FLinearColor>> Numbers(const std::vector<MemberPanelKit::FTile>& Tiles) const
    {
        std::vector<std::pair<int32, FLinearColor>> Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const MemberPanelKit::FTile& T : Tiles)
        {
            if (T.Texture != Digits->Resource)
                continue;
            const int32 Digit = int32(std::lround(T.V * 4.0f)) * 4 + int32(std::lround(T.U * 4.0f));
            if (Out.empty() || std::fabs(T.X - NextX) > 0.5f || std::fabs(T.Y - AtY) > 0.5f)
                Out.push_back({0, T.Colour});
            Out.back().first = Out.back().first * 10 + Digit;
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    // The text among the tiles; words apart ("|") where the next glyph does
    // not follow on the same line.
    std::u16string Text(const std::vector<MemberPanelKit::FTile>& Tiles) const
    {
        std::u16string Out;
        float NextX = -1e9f, AtY = -1e9f;
        for (const MemberPanelKit::FTile& T : Tiles)
        {
            if (!T.Texture || T.Material || T.Texture == Digits->Resource || T.Texture == White->Resource ||
                T.Texture == Face->Resource)
                continue;
            if (!Out.empty() && (std::fabs(T.Y - AtY) > 0.5f || T.X + 0.5f < NextX || T.X > NextX + 12.0f))
                Out.push_back(u'|');
            Out.push_back(TCHAR(std::lround(T.U * 256.0f)));
            NextX = T.X + T.W;
            AtY = T.Y;
        }
        return Out;
    }
    std::vector<MemberPanelKit::FTile> FacesOf(const std::vector<MemberPanelKit::FTile>& Tiles) const
    {
        std::vector<MemberPanelKit::FTile> Out;
        for (const MemberPanelKit::FTile& T : Tiles)
            if (T.Texture == Face->Resource)
                Out.push_back(T);
        return Out;
    }
    // The white tiles of widget Key's size drawn at its place moved by Offset.
    int32 CountAt(const std::vector<MemberPanelKit::FTile>& Tiles, UDaxMenuPartyPanel* Panel, int32 Key,
                  FVector2D Offset = {0.0f, 0.0f}) const
    {
        const FVector2D At = Panel->GetWidgetPosition(Key);
        const UUIObject* W = Panel->FindChildWidget(Key);
        int32 N = 0;
        for (const MemberPanelKit::FTile& T : Tiles)
            if (W && std::fabs(T.X - At.X - Offset.X) < 0.5f && std::fabs(T.Y - At.Y - Offset.Y) < 0.5f &&
                std::fabs(T.W - W->Size.X) < 0.5f && std::fabs(T.H - W->Size.Y) < 0.5f)
                ++N;
        return N;
    }
    // A scalar or the colour of a panel's material copy; nullopt without it.
    static std::optional<float> Scalar(UDaxMenuPartyPanel* Panel, int32 Slot, const TCHAR* Name)
    {
        float V = 0.0f;
        if (size_t(Slot) >= Panel->MaterialCopies.size() || !Panel->MaterialCopies[size_t(Slot)] ||
            !Panel->MaterialCopies[size_t(Slot)]->GetScalarParameterValue(FName(Name), V))
            return std::nullopt;
        return V;
    }
    static std::optional<FLinearColor> Colour(UDaxMenuPartyPanel* Panel, int32 Slot)
    {
        FLinearColor C;
        if (size_t(Slot) >= Panel->MaterialCopies.size() || !Panel->MaterialCopies[size_t(Slot)] ||
            !Panel->MaterialCopies[size_t(Slot)]->GetVectorParameterValue(FName(TEXT("Color")), C))
            return std::nullopt;
        return C;
    }

    UDaxMemberPanelTestCtrl* Ctrl = nullptr;
    UTexture2D* Digits = nullptr;
    UTexture2D* White = nullptr;
    UTexture2D* Face = nullptr;
    std::vector<FVector2D> CursorPoints;
    FDaxMenuInfoLinks SavedInfoLinks;
};
