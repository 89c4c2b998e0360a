// The top screen's union list.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Texture2D.h"

#include <iterator>

// Builds and draws the union rows of the party's top screen. Init or AttachScene makes the text
// entries once a scene exists. The first active Draw then runs Rebuild, which fixes the order,
// names and faces, and DrawRecord paints one list row per record. Unions and Faces are filled in
// step, so index K means the same union in both, and text entries are found from K as well. The
// name code also writes the menu manager's shared "union_name" slot, so working out a name has an
// effect outside the panel.
IMPLEMENT_CLASS(UDaxMenuPartyTopPanelUnion)

namespace
{
// The texts of a row: widget, class, and for a box its "word_menu_misc" label.
struct FTextSlot
{
    int32 Key;
    bool bBox;
    // Null means that the text comes from the widget's own label.
    const TCHAR* Label;
};
constexpr FTextSlot GTextSlots[DAXTOPUNION_TEXTS_PER_ROW] = {
    {DAXTOPUNION_KEY_HP_CAPTION, false, nullptr}, {DAXTOPUNION_KEY_AP_CHARGE_CAPTION, false, nullptr},
    {DAXTOPUNION_KEY_AP_CAPTION, false, nullptr}, {DAXTOPUNION_KEY_NAME, true, TEXT("unknown")},
    {DAXTOPUNION_KEY_GUEST, true, TEXT("guest")},
};
// These indexes must follow the order of GTextSlots, because a row's entry is found as row times 5
// plus the index.
constexpr int32 TEXT_HP_CAPTION = 0;
constexpr int32 TEXT_AP_CHARGE_CAPTION = 1;
constexpr int32 TEXT_AP_CAPTION = 2;
constexpr int32 TEXT_NAME = 3;
constexpr int32 TEXT_GUEST = 4;

// The colour table's rows by type row index 0, 1, 2 (rows 0, 1 and 7).
constexpr int32 GTypeRows[3] = {0, 1, 7};

// Turns a colour table row into an index of BandColours and MarkColours: 0 stays 0, 1 stays 1, and
// 7 becomes 2, matching GTypeRows.
int32 TypeSlot(int32 Row)
{
    return Row == 0 ? 0 : Row == 1 ? 1 : 2;
}

bool IsListed(const FUnionParamRow& U)
{
    return U.km_enable != 0 && U.km_charcter_id0 >= 0;
}

// Whether a text holds anything before its end.
bool HoldsCodes(const FPellCodes& Codes)
{
    // A code takes two bytes, so a shorter text cannot hold one and must not be read.
    if (Codes.size() < 2)
        return false;
    int32 Pos = 0;
    const uint16 First = PellMessage_ReadCode(Codes, Pos);
    return First != PELLCODE_StreamEnd && First != PELLCODE_MessageEnd;
}

// The menu manager's name texts serve the tags while a pattern expands.
FPellCodes ExpandNameTags(const FPellCodes& Text)
{
    // The tag source is shared by the message code, so the former one is kept and put back after
    // the expansion. A tag outside the table, or one without a name slot, expands to nothing.
    FMessageTagSource Saved = Message_SetTagSource(
        [](int32 Tag) -> TArray<uint8>
        {
            const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
            const int32 Slot = Tag >= 0 && Tag < MESSAGE_TAG_COUNT
                                   ? UPellMenuManager::FindNameSlot(GMessageTagNames[Tag])
                                   : -1;
            return Menus && Slot >= 0 ? Menus->NameSlots[size_t(Slot)] : TArray<uint8>();
        });
    FPellCodes Out = Message_ExpandTags(Text);
    Message_SetTagSource(std::move(Saved));
    return Out;
}
} // namespace

// Inserts each union after those with an equal or lower sort id, which keeps equal ids in row
// order. Rows 0, 1 and 2 with ids 5, 2 and 5 come out as 1, 0, 2. Guests are gathered apart and
// appended, so a low id never lifts a guest above a normal union.
TArray<int32> DaxPartyTopUnion_Order()
{
    TArray<int32> Normal, Guests;
    for (int32 Row = 0; Row < PartyData_UnionCount(); ++Row)
    {
        const FUnionParamRow* U = PartyData_Union(Row);
        if (!U || !IsListed(*U) || (U->km_union_type != 0 && U->km_union_type != 1))
            continue;
        TArray<int32>& List = U->km_union_type == 1 ? Guests : Normal;
        size_t At = 0;
        while (At < List.size() && PartyData_Union(List[At])->km_menu_sort_id <= U->km_menu_sort_id)
            ++At;
        List.insert(List.begin() + ptrdiff_t(At), Row);
    }
    Normal.insert(Normal.end(), Guests.begin(), Guests.end());
    return Normal;
}

FPellCodes DaxPartyTopUnion_LeaderName(int32 UnionRow)
{
    const FUnionParamRow* U = PartyData_Union(UnionRow);
    return U ? DaxPartyUnit_Name(U->km_charcter_id0) : PellMenuScreen_BlankText();
}

FPellCodes DaxPartyTopUnion_Name(int32 UnionRow)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("union_name"));
    FPellCodes* Tag = Menus && Slot >= 0 ? &Menus->NameSlots[size_t(Slot)] : nullptr;
    const FUnionParamRow* U = PartyData_Union(UnionRow);
    FPellCodes Leader = PellMenuScreen_BlankText();
    if (U && U->km_charcter_id0 < PartyData_RowCount(PLANDTID_t_unit_param))
        Leader = DaxPartyTopUnion_LeaderName(UnionRow);
    // The slot has to be written before the pattern is expanded, since ExpandNameTags reads it. It
    // keeps this leader's name after the call, so the next union's name simply overwrites it.
    if (Tag)
        *Tag = Leader;
    const int32 Suffix = U ? int32(U->km_name_type_id) : -1;
    if (Suffix >= 0 && PellSheet_FindRow(QuorPlanSheet::word_union_suffix, Suffix, 4))
    {
        const FPellCodes Pattern = PellBattle_WordText(QuorPlanSheet::word_union_suffix, Suffix);
        return ExpandNameTags(PellMessage_AppendText(PellMenuScreen_BlankText(), Pattern));
    }
    return Leader;
}

int32 DaxPartyTopUnion_TypeRow(int32 UnionRow)
{
    const FUnionParamRow* U = PartyData_Union(UnionRow);
    if (!U || !IsListed(*U) || (U->km_union_type != 0 && U->km_union_type != 1))
        return 7;
    return U->km_union_type;
}

// Colours take four cells with alpha first: columns 3 to 6 for Which 0 and 12 to 15 for Which 2.
// An empty last cell counts as no colour and gives white. A cell of 51 becomes 51 / 255 = 0.2.
FLinearColor DaxPartyTopUnion_TypeColour(const UPellMenuData* Table, int32 Row, int32 Which)
{
    const int32 Alpha = Which == 2 ? 12 : 3;
    if (!Table || Row < 0 || Row >= Table->GetRowCount() || Table->GetCell(Row, Alpha + 3).IsEmpty())
        return FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    auto Cell = [&](int32 Column) { return float(Table->GetCell(Row, Column).ToInt()) / 255.0f; };
    return FLinearColor(Cell(Alpha + 1), Cell(Alpha + 2), Cell(Alpha + 3), Cell(Alpha));
}

void UDaxMenuPartyTopPanelUnion::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    UnionFlags |= DAXTOPUNION_REFRESH;
    const UPellMenuData* Types =
        UPellMenuData::Load(TEXT("BTL_MENU_DAT") + Pell_CurrentLanguageSuffix(), TEXT("union_type"));
    for (size_t I = 0; I < std::size(GTypeRows); ++I)
    {
        BandColours[I] = DaxPartyTopUnion_TypeColour(Types, GTypeRows[I], 0);
        MarkColours[I] = DaxPartyTopUnion_TypeColour(Types, GTypeRows[I], 2);
    }
    MakeTexts();
}

void UDaxMenuPartyTopPanelUnion::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

// Reports the cached face textures, so that they stay referenced for as long as the panel holds
// them.
void UDaxMenuPartyTopPanelUnion::AddReferencedObjects(TArray<UObject*>& Out)
{
    UDaxMenuPartyPanel::AddReferencedObjects(Out);
    for (UTexture2D* Face : Faces)
        if (Face)
            Out.push_back(Face);
}

void UDaxMenuPartyTopPanelUnion::MakeTexts()
{
    // Init and AttachScene both come here, and the first call that finds a scene makes the texts.
    // The flag keeps a later call from making them twice.
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    for (int32 Row = 0; Row < DAXTOPUNION_TEXT_ROWS; ++Row)
        for (int32 J = 0; J < DAXTOPUNION_TEXTS_PER_ROW; ++J)
        {
            const FTextSlot& S = GTextSlots[J];
            // Row 2's name, for example, is entry 2 * 5 + 3 = 13.
            const int32 Index = Row * DAXTOPUNION_TEXTS_PER_ROW + J;
            UClass* Kind = S.bBox ? UPellUITextBox::StaticClass() : UPellUIText::StaticClass();
            if (!S.Label)
            {
                DaxPartyTopInfo_CreateTextAt(*this, Index, S.Key, Kind);
                continue;
            }
            const FPellCodes Text = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuMisc, S.Label);
            DaxPartyTopInfo_CreateTextAt(*this, Index, S.Key, Kind, &Text);
        }
}

// DaxPartyTopUnion_Order lists just rows that exist, so U needs no null check here. MakeTexts
// provides entries for eleven records; a record without a text entry still gets its values and
// face. A name without codes is replaced by the blank text.
void UDaxMenuPartyTopPanelUnion::Rebuild()
{
    Unions.clear();
    Faces.clear();
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const TArray<int32> Order = DaxPartyTopUnion_Order();
    for (size_t K = 0; K < Order.size(); ++K)
    {
        const int32 Row = Order[K];
        const FPellCodes Name = DaxPartyTopUnion_Name(Row);
        const int32 Text = int32(K) * DAXTOPUNION_TEXTS_PER_ROW + TEXT_NAME;
        if (DaxPartyTopInfo_HasText(*this, Text))
            PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Text)].Handle,
                                                    HoldsCodes(Name) ? Name : PellMenuScreen_BlankText());
        const FUnionParamRow* U = PartyData_Union(Row);
        const FUnitParamRow* Leader = PartyData_Character(U->km_charcter_id0);
        Unions.push_back({Row, U->km_union_type == 1 ? 1 : 0, Leader ? int32(Leader->km_btl_pc_id) : -1});
        Faces.push_back(Menus ? Menus->GetFaceTexture(Unions.back().FaceId) : nullptr);
    }
}

void UDaxMenuPartyTopPanelUnion::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    // The request stays pending while the panel is inactive, because the test above returns first.
    if (UnionFlags & DAXTOPUNION_REFRESH)
    {
        UnionFlags &= ~DAXTOPUNION_REFRESH;
        Rebuild();
    }
    auto* List = Cast<UPellUIList>(FindChildWidget(DAXTOPUNION_KEY_LIST));
    if (!List)
        return;
    // The records fill the end of the list. With 8 list rows and 3 unions they take rows 5, 6 and
    // 7; with 2 list rows, record 0 would get row -1 and is skipped.
    const int32 Rows = List->m_RowCount;
    const int32 Count = int32(Unions.size());
    for (int32 K = 0; K < Count; ++K)
        if (const int32 ListRow = Rows - Count + K; ListRow >= 0)
            DrawRecord(Canvas, K, ListRow, List);
}

void UDaxMenuPartyTopPanelUnion::DrawRecord(FCanvas* Canvas, int32 K, int32 ListRow, UPellUIList* List)
{
    const FDaxTopUnionRecord& Record = Unions[size_t(K)];
    const FUnionParamRow* U = PartyData_Union(Record.UnionRow);
    // The scene places a widget for list row 0, so what has to be added is the distance between
    // that row's cell and the wanted row's cell.
    auto Offset = [&](int32 Key)
    { return List->GetCellPosition(Key, 0, ListRow) - List->GetCellPosition(Key, 0, 0); };
    auto Image = [&](int32 Key, const FLinearColor& Factor, int32 Slot)
    {
        FPellMenuWidgetDraw Draw;
        if (!PrepareWidget(Key, GetRootKey(), Factor, Draw))
            return;
        const FVector2D By = Offset(Key);
        Draw.X += By.X;
        Draw.Y += By.Y;
        DrawPreparedWidget(Canvas, Draw, Slot);
    };
    auto Number = [&](int32 Key, int32 Value)
    {
        const FVector2D By = Offset(Key);
        DrawBitmapFontNumber(Canvas, Key, Value, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), By.X, By.Y);
    };
    // The name and the captions only up to entry 50; the guest label by its entry alone.
    auto Text = [&](int32 J)
    {
        // Record 9 uses entries 45 to 49, all within the limit, while record 10 starts at entry
        // 50. Value2 of the entry serves as the widget key for the row offset.
        const int32 Index = K * DAXTOPUNION_TEXTS_PER_ROW + J;
        if ((J != TEXT_GUEST && Index > DAXTOPUNION_LAST_DRAWN_TEXT) ||
            !DaxPartyTopInfo_HasText(*this, Index))
            return;
        const FVector2D By = Offset(OwnedTexts[size_t(Index)].Value2);
        DrawWidgetText(Canvas, Index, By.X, By.Y);
    };

    // The tint and the type colours come from the live union row, while the guest label below
    // follows the record made by Rebuild.
    const bool bGuestTint = U && IsListed(*U) && U->km_union_type == 1;
    const float* Tint = bGuestTint ? DAXTOPUNION_GUEST_TINT : DAXTOPUNION_NORMAL_TINT;
    const int32 Type = TypeSlot(DaxPartyTopUnion_TypeRow(Record.UnionRow));
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);

    // The plate goes first because the later images, numbers and texts are painted over it.
    Image(DAXTOPUNION_KEY_PLATE, FLinearColor(Tint[0], Tint[1], Tint[2], 1.0f), K);
    Image(DAXTOPUNION_KEY_FRAME, White, -1);
    Image(DAXTOPUNION_KEY_BAND, BandColours[size_t(Type)], -1);
    const FVector2D Face = Offset(DAXTOPUNION_KEY_FACE);
    DrawImageWidgetWithTexture(Canvas, DAXTOPUNION_KEY_FACE, Faces[size_t(K)], Face.X, Face.Y);
    Text(TEXT_NAME);
    if (U)
        Number(DAXTOPUNION_KEY_AP, U->km_ap_base);
    Text(TEXT_AP_CAPTION);
    if (U)
        Number(DAXTOPUNION_KEY_AP_CHARGE, U->km_ap_charge_base);
    Text(TEXT_AP_CHARGE_CAPTION);
    if (U)
        Number(DAXTOPUNION_KEY_HP, U->km_hp_base);
    Text(TEXT_HP_CAPTION);
    Image(DAXTOPUNION_KEY_MARK, MarkColours[size_t(Type)], -1);
    Number(DAXTOPUNION_KEY_NUMBER, K + 1);
    if (Record.Guest == 1)
        Text(TEXT_GUEST);
}
