// The member screen's union columns.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnitList.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelLeaderList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

// Draws the member controller's unions as columns of five slots by repeating one set of scene
// widgets. The union list widget gives the shift of each column and the slot list widget that of
// each row. For each slot DaxPartyMemberUnits_Look turns the unit's state into tints and switches,
// which Draw passes on to a material copy numbered by column and slot. MakeTexts and Draw share
// one numbering of the text entries, so a change to either must be made in both.
IMPLEMENT_CLASS(UDaxMenuPartyMemberPanelUnitList)

namespace
{
// The colour table's rows of an ordinary, a guest and any other union.
constexpr int32 GTypeRows[3] = {0, 1, 7};
const FLinearColor GCursorColumnFactor(0.25f, 2.0f, 3.0f, 1.0f);

// The unit of slot S of a union row, -1 for an empty slot or one naming no
// row of t_unit_param.
int32 SlotUnit(const FUnionParamRow* U, int32 S)
{
    // A list entry that names no union arrives here as null, and all its slots then read as empty.
    if (!U)
        return -1;
    // S indexes this array unchecked, so it must stay within 0 to 4.
    const int16 Slots[DAXMEMBERUNITS_SLOTS] = {U->km_charcter_id0, U->km_charcter_id1, U->km_charcter_id2,
                                               U->km_charcter_id3, U->km_charcter_id4};
    const int32 Unit = Slots[S];
    return Unit >= 0 && Unit < PartyData_RowCount(PLANDTID_t_unit_param) ? Unit : -1;
}
} // namespace

// The base look is chosen first: empty, then disabled, then guest or ordinary. The dimming away
// from the cursor comes last because it halves whatever was chosen. An enabled ordinary unit off
// the cursor goes from plate (0.3, 0.5, 1.5) to (0.15, 0.25, 0.75) and from face 1.0 to 0.5; a
// disabled one ends at plate 0.25 and face 0.125. The saturations are not halved.
FDaxMemberSlotLook DaxPartyMemberUnits_Look(bool bUnit, bool bGuest, bool bEnabled, bool bCursor)
{
    FDaxMemberSlotLook Look;
    if (!bUnit)
    {
        Look.PlateTint = {1.0f, 1.0f, 1.0f};
        Look.PlateSaido = 0.0f;
    }
    else if (!bEnabled)
    {
        Look.PlateTint = {0.5f, 0.5f, 0.5f};
        Look.PlateSaido = 0.0f;
    }
    else
    {
        Look.PlateTint =
            bGuest ? std::array<float, 3>{0.25f, 1.25f, 0.5f} : std::array<float, 3>{0.3f, 0.5f, 1.5f};
        Look.PlateSaido = 1.0f;
    }
    // An empty slot counts as on whatever bEnabled says; Draw uses the face tint for its text,
    // which is therefore not greyed like a disabled unit.
    const bool bFaceOn = !bUnit || bEnabled;
    Look.FaceTint = bFaceOn ? 1.0f : 0.25f;
    Look.FaceSaido = bFaceOn ? 1.0f : 0.0f;
    Look.Highlight = bCursor ? 1.0f : 0.0f;
    if (!bCursor)
    {
        for (float& C : Look.PlateTint)
            C *= 0.5f;
        Look.FaceTint *= 0.5f;
    }
    return Look;
}

void UDaxMenuPartyMemberPanelUnitList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    SetSkin(nullptr);
    const UPellMenuData* Types =
        UPellMenuData::Load(TEXT("BTL_MENU_DAT") + Pell_CurrentLanguageSuffix(), TEXT("union_type"));
    for (size_t I = 0; I < std::size(GTypeRows); ++I)
        MarkColours[I] = DaxPartyTopUnion_TypeColour(Types, GTypeRows[I], 2);
    MakeTexts();
}

void UDaxMenuPartyMemberPanelUnitList::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

void UDaxMenuPartyMemberPanelUnitList::MakeTexts()
{
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    int32 Index = 0;
    for (int32 I = 0; I < DAXMEMBERUNITS_GUEST_TEXTS; ++I)
        DaxPartyTopInfo_CreateTextAt(*this, Index++, DAXMEMBERUNITS_KEY_GUEST, UPellUIText::StaticClass());
    for (int32 I = 0; I < DAXMEMBERUNITS_EMPTY_TEXTS; ++I)
        DaxPartyTopInfo_CreateTextAt(*this, Index++, DAXMEMBERUNITS_KEY_EMPTY, UPellUIText::StaticClass());
}

void UDaxMenuPartyMemberPanelUnitList::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    // Cursor, mode and union list belong to the controller, so without it nothing is drawn, not
    // even the back images.
    auto* Member = FindControllerAs<UDaxMenuPartyMemberCtrl>();
    if (!Member)
        return;
    auto* Unions = Cast<UPellUIList>(FindChildWidget(DAXMEMBERUNITS_KEY_UNION_LIST));
    auto* Slots = Cast<UPellUIList>(FindChildWidget(DAXMEMBERUNITS_KEY_SLOT_LIST));
    // Without the list widget the shift is zero, and the columns fall on one another at the place
    // of the scene's own widget.
    const auto ColumnShift = [&](int32 I)
    { return Unions ? Unions->GetCellShift(I, 0) : FVector2D(0.0f, 0.0f); };
    const auto SlotShift = [&](int32 S) { return Slots ? Slots->GetCellShift(0, S) : FVector2D(0.0f, 0.0f); };
    // An image moved by Offset, on material copy Slot (-1 none); the copy's
    // "saido" and "anim_switch", and its "Face" when Face is given.
    const auto Image = [&](int32 Key, const FVector2D& Offset, const FLinearColor& Factor, int32 Slot,
                           const float* Saido, const float* Highlight, UTexture2D* Face, bool bFace)
    {
        FPellMenuWidgetDraw Draw;
        if (!PrepareWidget(Key, GetRootKey(), Factor, Draw))
            return;
        Draw.X += Offset.X;
        Draw.Y += Offset.Y;
        // The values go to the numbered copy and not to the widget's material, which the same
        // widget uses again for the other slots in this frame.
        if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface); Material && Slot >= 0)
        {
            UMaterialInstanceConstant* Copy = GetMaterialCopy(Slot, Material);
            // A null Face is passed on here too, while the texture branch below keeps the widget's
            // own image when there is no face.
            if (bFace)
                Copy->SetTextureParameterValue(FName(TEXT("Face")), Face);
            if (Saido)
                Copy->SetScalarParameterValue(FName(TEXT("saido")), *Saido);
            if (Highlight)
                Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), *Highlight);
        }
        else if (bFace && Face)
            Draw.Surface = Face; // a texture widget shows the face itself
        DrawPreparedWidget(Canvas, Draw, Slot);
    };

    for (int32 Key : DAXMEMBERUNITS_BACK_KEYS)
        DrawImageWidget(Canvas, Key);

    const bool bPartyOut = Member->m_Mode == 1;
    const bool bFocus = Member->m_CursorArea == DAXPARTYMEMBER_AREA_UNIONS;
    // The limit also bounds the text entries and material copies, whose numbers are computed from
    // the column.
    const int32 Count = std::min(int32(Member->m_UnionList.size()), DAXPARTYMEMBER_MAX_COLUMNS);
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    for (int32 I = 0; I < Count; ++I)
    {
        // An entry naming no row draws as an empty column.
        const FUnionParamRow* U = PartyData_Union(Member->m_UnionList[size_t(I)]);
        // A union is valid when it is enabled and its first slot holds an id of 0 or more. The
        // slots of an invalid one are still drawn, but it takes the last mark colour and no guest
        // label.
        const bool bValid = U && U->km_enable != 0 && U->km_charcter_id0 >= 0;
        const bool bGuest = bValid && U->km_union_type == 1;
        const bool bCursorColumn = bFocus && Member->m_UnionCursor == I;
        const FVector2D Column = ColumnShift(I);

        for (int32 Key : DAXMEMBERUNITS_COLUMN_KEYS)
            Image(Key, Column, White, -1, nullptr, nullptr, nullptr, false);
        if (bCursorColumn)
            Image(DAXMEMBERUNITS_KEY_CURSOR_COLUMN, Column, GCursorColumnFactor,
                  DAXMEMBERUNITS_COPY_CURSOR_COLUMN, nullptr, nullptr, nullptr, false);

        for (int32 S = 0; S < DAXMEMBERUNITS_SLOTS; ++S)
        {
            const int32 Unit = SlotUnit(U, S);
            const bool bUnit = Unit >= 0;
            const bool bCursor = bCursorColumn && Member->m_MemberSlot == S;
            // Outside mode 1 every slot is enabled. In mode 1 a guest union's units are disabled
            // and the others depend on the leave test. The empty-slot check stands before that
            // test, so it is not called with unit -1.
            const bool bEnabled =
                !bPartyOut || !bUnit || (!bGuest && DaxPartyMember_CanChooseToLeave(Unit, true));
            const FDaxMemberSlotLook Look = DaxPartyMemberUnits_Look(bUnit, bGuest, bEnabled, bCursor);
            const FVector2D At = Column + SlotShift(S);
            // Each column takes ten copies, a plate and a face per slot: column 1, slot 2 uses 22
            // + 10 + 4 = 36 for its plate and 37 for its face. More than five slots would run into
            // the next column's copies.
            const int32 Copy = DAXMEMBERUNITS_COPY_SLOTS_AT + 10 * I + 2 * S;
            Image(DAXMEMBERUNITS_KEY_PLATE, At,
                  FLinearColor(Look.PlateTint[0], Look.PlateTint[1], Look.PlateTint[2], 1.0f), Copy,
                  &Look.PlateSaido, &Look.Highlight, nullptr, false);
            const FLinearColor FaceFactor(Look.FaceTint, Look.FaceTint, Look.FaceTint, 1.0f);
            if (bUnit)
            {
                const FUnitParamRow* Row = PartyData_Character(Unit);
                UTexture2D* Face = Menus && Row ? Menus->GetFaceTexture(int32(Row->km_btl_pc_id)) : nullptr;
                // The face gets its own zero, so the highlight of the slot under the cursor goes
                // to the plate alone.
                const float NoHighlight = 0.0f;
                Image(DAXMEMBERUNITS_KEY_FACE, At, FaceFactor, Copy + 1, &Look.FaceSaido, &NoHighlight, Face,
                      true);
            }
            else
                DrawWidgetText(Canvas, DAXMEMBERUNITS_GUEST_TEXTS + DAXMEMBERUNITS_SLOTS * I + S, At.X, At.Y,
                               FaceFactor);
        }

        const int32 Type = bValid ? (U->km_union_type == 0 ? 0 : bGuest ? 1 : 2) : 2;
        Image(DAXMEMBERUNITS_KEY_MARK, Column, MarkColours[size_t(Type)], -1, nullptr, nullptr, nullptr,
              false);
        // The number is the column's place in the list counted from 1, not the union's id.
        DrawBitmapFontNumber(Canvas, DAXMEMBERUNITS_KEY_NUMBER, I + 1, White, Column.X, Column.Y);
        if (bGuest)
            DrawWidgetText(Canvas, I, Column.X, Column.Y);
    }

    // An id of 0 or more counts as a dialog or notice still up. During any of these, or a pending
    // sort, the panel leaves the shared cursor alone.
    const bool bIdle = !(Member->m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT) && Member->m_DismissDialogId < 0 &&
                       Member->m_LeaderDialogId < 0 && Member->m_MemberLeftId < 0 &&
                       Member->m_LeaderLeftId < 0 && Member->m_UnionNoticeId < 0;
    if (GetState() == PELLWINDOW_OPEN && bFocus && Count > 0 && bIdle && Unions)
        if (UDaxMenuInfo* Info = Menus ? Menus->GetMenuInfo() : nullptr)
        {
            // The cursor stands left of the column and half a plate's height below the slot's top.
            // With the list at X 100 and a column shift of 60 it is placed at X 150.
            const FVector2D List = GetWidgetPosition(DAXMEMBERUNITS_KEY_UNION_LIST);
            const UUIObject* Plate = FindChildWidget(DAXMEMBERUNITS_KEY_PLATE);
            const float Half = Plate ? Plate->Size.Y * 0.5f : 0.0f;
            Info->ShowCursorAt(List.X + ColumnShift(Member->m_UnionCursor).X - DAXMEMBERUNITS_CURSOR_LEFT,
                               List.Y + SlotShift(Member->m_MemberSlot).Y + Half);
        }
}
