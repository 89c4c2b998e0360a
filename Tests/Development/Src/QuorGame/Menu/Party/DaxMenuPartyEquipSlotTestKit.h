// The tests of the equipment-slot screen and the goods equip-selected panel:
// the party kit with the party scenes of the content, unit 0 wearing a sword
// (level 12), a shield (level -3) and a ring, a two-handed axe in the party's
// weapon records, the item icons of "icon_item" as small textures, the
// slot labels, the shared cursor's requests recorded, and what a panel
// draws read back as tiles.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelEquipSelected.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace SlotKit
{
using FWeaponRecord = FQuorPlanDatat_unit_equipment_weaponSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FCategoryRow = FQuorPlanDataequipment_category_sizeSt;

// equipment_data rows: sword, shield, ring, axe (two-handed), an empty
// placeholder piece, a charm whose icon number no table row names.
enum : int32
{
    SWORD = 0,
    SHIELD = 1,
    RING = 2,
    AXE = 3,
    PLACEHOLDER = 4,
    CHARM = 5,
    PIECES = 6,
};
inline constexpr int32 EquipKey(int32 Row)
{
    return (QuorPlanSheet::equipment_data << 16) | Row;
}
// The item icon numbers of "icon_item" and their textures.
inline constexpr int32 ICON_BLADE = 1, ICON_SHIELD = 4, ICON_ACCESSORY = 5, ICON_NONE_LISTED = 77;
// unit 0's weapon records: 0 main, 1 sub; 2 holds the axe.
inline constexpr int32 MAIN_RECORD = 0, SUB_RECORD = 1, AXE_RECORD = 2;

// The row widgets of the slot panel: frame 2 (the plate), highlight, icon.
inline constexpr int32 PLATE[5] = {374, 420, 413, 406, 447};
inline constexpr int32 HIGHLIGHT[5] = {462, 465, 468, 471, 474};
inline constexpr int32 ICON[5] = {377, 423, 416, 409, 450};
inline constexpr int32 SKILL_ICON = 428;

// One drawn quad: place, colour and its texture.
struct FTile
{
    float X = 0, Y = 0, W = 0, H = 0;
    FLinearColor Colour;
    const FTexture* Texture = nullptr;
};
} // namespace SlotKit

class FDaxPartySlotTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UDaxMenuPartyEquipSlotPanelMain::StaticClass(),
                          UDaxMenuPartyGoodsPanelEquipSelected::StaticClass(),
                          UDaxMenuInfoPanelCursor::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        IconTable();
        ASSERT_FALSE(HasFatalFailure());
        White = GiveTexture(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"));
        Labels();
        Equipment();
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        bInfoLinksKept = true;
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
    }
    void TearDown() override
    {
        if (bInfoLinksKept)
            DaxMenuInfo_GetLinks() = SavedInfoLinks;
        FDaxPartyTest::TearDown();
    }

    // The item icons 1, 4 and 5 of "icon_item", read by the menu manager
    // made anew.
    void IconTable()
    {
        auto* Icons = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("icon_item")));
        const std::pair<int32, const TCHAR*> Rows[] = {{SlotKit::ICON_BLADE, TEXT("tx_icon_item_blade")},
                                                       {SlotKit::ICON_SHIELD, TEXT("tx_icon_item_shield")},
                                                       {SlotKit::ICON_ACCESSORY, TEXT("tx_icon_item_accessory")}};
        for (int32 R = 0; R < 3; ++R)
        {
            Icons->SetCell(R, 1, FString::Printf(TEXT("%d"), Rows[R].first));
            Icons->SetCell(R, 3, Rows[R].second);
        }
        RestartMenu();
        ASSERT_NE(Menu->Resources.GetMenuTable(EPellMenuTable::IconItem), nullptr);
        Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr);
    }
    // The item and skill icons as small white textures (an image test
    // makes its own, drawn with its context).
    void IconTextures()
    {
        Blade = GiveTexture(TEXT("MENU_9100_00_INTER"), TEXT("tx_icon_item_blade"));
        ShieldIcon = GiveTexture(TEXT("MENU_9100_00_INTER"), TEXT("tx_icon_item_shield"));
        Accessory = GiveTexture(TEXT("MENU_9100_00_INTER"), TEXT("tx_icon_item_accessory"));
        NoIcon = GiveTexture(TEXT("MENU_9100_00_INTER"), TEXT("tx_icon_item_none"));
        GiveTexture(TEXT("MENU_9100_00_INTER"), TEXT("tx_icon_skill_none"));
    }
    // A texture of 4 x 4 white texels with a resource, so that widgets draw.
    static UTexture2D* GiveTexture(const TCHAR* Package, const TCHAR* Name)
    {
        UPackage* Outer = CreatePackage(Package);
        auto* Texture = FindObject<UTexture2D>(Outer, Name);
        if (!Texture)
            Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Outer, FName(Name));
        Texture->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 255), false);
        Texture->UpdateResource();
        return Texture;
    }
    void Rows(int32 Sheet, const std::vector<std::pair<FString, FPellCodes>>& List)
    {
        Sheets.SetRows(Sheet, 4, int32(List.size()));
        for (size_t Row = 0; Row < List.size(); ++Row)
        {
            const FPellCodes& Codes = List[Row].second;
            const int32 Index =
                Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size()));
            Sheets.Poke<int32>(Sheet, int32(Row), 0, Index);
            Set->Sheets[size_t(Sheet)].Labels[Row] = FName(*List[Row].first);
        }
    }
    // The slot labels, the level labels and the item names.
    void Labels()
    {
        std::vector<std::pair<FString, FPellCodes>> Misc = {
            {TEXT("not_equip_text"), FCodes().Text(u"none").End()},
            {TEXT("dummy"), FCodes().Text(u"-").End()},
            {TEXT("unknown"), FCodes().Text(u"???").End()},
            {TEXT("eq_level_0"), FCodes().End()}};
        for (int32 N = 1; N <= 9; ++N)
        {
            Misc.push_back({FString::Printf(TEXT("eq_level_plus_%d"), N),
                            FCodes().Text(u"+" + std::u16string(1, char16_t(u'0' + N))).End()});
            Misc.push_back({FString::Printf(TEXT("eq_level_minus_%d"), N),
                            FCodes().Text(u"-" + std::u16string(1, char16_t(u'0' + N))).End()});
        }
        Rows(QuorPlanSheet::word_menu_misc, Misc);
        Rows(QuorPlanSheet::word_menu_caption, {{TEXT("eqslot_two_handed"), FCodes().Text(u"2H").End()}});
        Names({u"Sword", u"Shield", u"Ring", u"Axe", u"Nothing", u"Charm"});
    }
    // word_equipment row n names piece n.
    void Names(const std::vector<std::u16string>& List)
    {
        std::vector<std::pair<FString, FPellCodes>> Words;
        for (size_t N = 0; N < List.size(); ++N)
            Words.push_back({FString::Printf(TEXT("piece_%d"), int32(N)), FCodes().Text(List[N]).End()});
        Rows(QuorPlanSheet::word_equipment, Words);
    }
    // The pieces, their categories (one-handed, shield, accessory,
    // two-handed), every unit of breed 0, and unit 0 wearing sword, shield
    // and ring.
    void Equipment()
    {
        using namespace SlotKit;
        Sheets.SetRows(QuorPlanSheet::unit_battle_pc, int32(sizeof(FPartyPcRow)), PartyKit::UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::unit_characters, int32(sizeof(FPartyCharaRow)), PartyKit::UNIT_COUNT);
        for (int32 U = 0; U < PartyKit::UNIT_COUNT; ++U)
        {
            Row<FPartyPcRow>(QuorPlanSheet::unit_battle_pc, U).km_chara_id = s_short(U);
            Row<FPartyCharaRow>(QuorPlanSheet::unit_characters, U).km_breed = 0;
        }
        Sheets.SetRows(QuorPlanSheet::equipment_category_size, int32(sizeof(FCategoryRow)), 4);
        for (int32 C = 0; C < 4; ++C)
        {
            FCategoryRow& Category = Row<FCategoryRow>(QuorPlanSheet::equipment_category_size, C);
            Category.km_chara_only = -1;
            Category.km_eq_set_breed0 = u_char(C == 3 ? 1 : 2);
            Category.km_two_handed = u_char(C == 3 ? 1 : 0);
        }
        Sheets.SetRows(QuorPlanSheet::equipment_data, int32(sizeof(FEquipmentRow)), PIECES);
        const int32 Icons[PIECES] = {ICON_BLADE, ICON_SHIELD, ICON_ACCESSORY, ICON_BLADE, ICON_BLADE,
                                     ICON_NONE_LISTED};
        const int32 Categories[PIECES] = {0, 1, 2, 3, 0, 2};
        for (int32 P = 0; P < PIECES; ++P)
        {
            FEquipmentRow& Piece = Row<FEquipmentRow>(QuorPlanSheet::equipment_data, P);
            Piece.km_name_word_row = s_short(P);
            Piece.km_category_size_row = s_short(Categories[P]);
            Sheets.Poke<uint16>(QuorPlanSheet::equipment_data, P, 16, uint16(Icons[P]));
        }
        Row<FEquipmentRow>(QuorPlanSheet::equipment_data, PLACEHOLDER).km_no_menu_flag = 1;
        Sheets.SetRows(QuorPlanSheet::t_unit_equipment_weapon, int32(sizeof(FWeaponRecord)), 3);
        Record(MAIN_RECORD, SWORD, 12);
        Record(SUB_RECORD, SHIELD, -3);
        Record(AXE_RECORD, AXE, 0);
        Wear(0, MAIN_RECORD, SUB_RECORD, EquipKey(RING), -1);
    }
    void Record(int32 R, int32 Piece, int32 Level)
    {
        auto& W = Row<SlotKit::FWeaponRecord>(QuorPlanSheet::t_unit_equipment_weapon, R);
        W.km_eq_globalkey = SlotKit::EquipKey(Piece);
        W.km_eq_lv = s_char(Level);
    }
    // What a unit wears: weapon records (-1 none) and the accessory keys.
    void Wear(int32 Unit, int32 Main, int32 Sub, int32 Accessory1, int32 Accessory2)
    {
        FUnitParamRow* U = PartyData_Character(Unit);
        ASSERT_NE(U, nullptr);
        U->km_eq_id_main = s_short(Main);
        U->km_eq_id_sub = s_short(Sub);
        U->km_eq_accessory1 = Accessory1;
        U->km_eq_accessory2 = Accessory2;
    }
    template <class T> T& Row(int32 Sheet, int32 R)
    {
        return *reinterpret_cast<T*>(Set->Sheets[size_t(Sheet)].GetRow(R));
    }

    // ---- The slot screen ----
    // Opened through the manager and shown for a unit, its panel open.
    UDaxMenuPartyEquipSlotPanelMain* OpenSlots(int32 Unit = 0)
    {
        Party->SetEquipSlotOpen(1);
        Party->SetEquipSlotMode(Unit);
        Party->SetEquipSlotShown(1);
        UDaxMenuPartyEquipSlotCtrl* Ctrl = Party->GetEquipSlotCtrl();
        UDaxMenuPartyEquipSlotPanelMain* Main = Ctrl ? Ctrl->GetMainPanel() : nullptr;
        if (!Main)
            return nullptr;
        for (int32 I = 0; I < 100 && Main->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        return Main->GetState() == PELLWINDOW_OPEN ? Main : nullptr;
    }
    UDaxMenuPartyEquipSlotCtrl* Slots() const { return Party->GetEquipSlotCtrl(); }

    // ---- Reading a draw ----
    // What Window draws alone on a fresh canvas.
    std::vector<SlotKit::FTile> Draw(UPellWindow* Window)
    {
        auto Fresh = std::make_unique<FCanvas>(&Target);
        Window->Draw(Fresh.get());
        std::vector<SlotKit::FTile> Out;
        for (const FCanvas::FBatch& Batch : Fresh->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                SlotKit::FTile T;
                float MaxX = -1e9f, MaxY = -1e9f;
                T.X = T.Y = 1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    const FSimpleElementVertex& Vertex = Batch.Vertices[J];
                    T.X = std::min(T.X, Vertex.Position.X);
                    T.Y = std::min(T.Y, Vertex.Position.Y);
                    MaxX = std::max(MaxX, Vertex.Position.X);
                    MaxY = std::max(MaxY, Vertex.Position.Y);
                }
                T.W = MaxX - T.X;
                T.H = MaxY - T.Y;
                T.Colour = Batch.Vertices[I].Color;
                T.Texture = Batch.Texture;
                Out.push_back(T);
            }
        return Out;
    }
    // Where image widget Key of a panel draws unmoved.
    static FPellMenuWidgetDraw Place(UDaxMenuPartyPanel* Panel, int32 Key)
    {
        FPellMenuWidgetDraw Draw;
        EXPECT_TRUE(Panel->PrepareWidget(Key, Panel->GetRootKey(), FLinearColor(1, 1, 1, 1), Draw)) << Key;
        return Draw;
    }
    // The index of the tile drawn for widget Key moved down by OffsetY; -1
    // when none was.
    static int32 Find(const std::vector<SlotKit::FTile>& Tiles, UDaxMenuPartyPanel* Panel, int32 Key,
                      float OffsetY = 0.0f)
    {
        const FPellMenuWidgetDraw At = Place(Panel, Key);
        for (size_t I = 0; I < Tiles.size(); ++I)
        {
            const SlotKit::FTile& T = Tiles[I];
            if (std::fabs(T.X - At.X) < 0.5f && std::fabs(T.Y - (At.Y + OffsetY)) < 0.5f &&
                std::fabs(T.W - At.Width) < 0.5f && std::fabs(T.H - At.Height) < 0.5f)
                return int32(I);
        }
        return -1;
    }
    // The rows whose plate was drawn, moved down by OffsetY.
    static std::vector<int32> DrawnRows(const std::vector<SlotKit::FTile>& Tiles,
                                        UDaxMenuPartyEquipSlotPanelMain* Main, float OffsetY = 0.0f)
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < 5; ++R)
            if (Find(Tiles, Main, SlotKit::PLATE[R], OffsetY) >= 0)
                Out.push_back(R);
        return Out;
    }
    // Whether text glyphs (tiles of another texture than the white one) lie
    // in the box at At.
    bool GlyphsAt(const std::vector<SlotKit::FTile>& Tiles, FVector2D At, float W, float H) const
    {
        for (const SlotKit::FTile& T : Tiles)
            if (T.Texture && T.Texture != White->Resource && T.X >= At.X - 0.5f && T.X < At.X + W &&
                T.Y >= At.Y - 0.5f && T.Y < At.Y + H)
                return true;
        return false;
    }
    // The plain text of a panel's text entry.
    static std::string TextOf(UPellMenuScreenPanel* Panel, int32 Entry)
    {
        if (Entry < 0 || size_t(Entry) >= Panel->OwnedTexts.size())
            return "<no entry>";
        const FPellTextEntry* Text = PellMessageManager::Get().FindText(Panel->OwnedTexts[size_t(Entry)].Handle);
        return Text ? PellMessageManager::ToPlainText(Text->Codes).ToUtf8() : "<no text>";
    }
    static std::string RowText(UDaxMenuPartyEquipSlotPanelMain* Main, int32 Row)
    {
        return TextOf(Main, Main->Texts[size_t(Row)]);
    }

    UTexture2D* White = nullptr;
    UTexture2D* Blade = nullptr;
    UTexture2D* ShieldIcon = nullptr;
    UTexture2D* Accessory = nullptr;
    UTexture2D* NoIcon = nullptr;
    FDaxMenuInfoLinks SavedInfoLinks;
    bool bInfoLinksKept = false;
    std::vector<FVector2D> CursorPoints;
};
