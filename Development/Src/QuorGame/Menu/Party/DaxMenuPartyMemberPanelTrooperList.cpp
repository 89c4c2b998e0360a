// The member screen's trooper column.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTrooperList.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuPartyMemberPanelTrooperList)

namespace
{
constexpr int32 GFrameImages[3] = {341, 340, 339};
constexpr int32 GEffectKeys[4] = {363, 362, 377, 376};
constexpr int32 GFooterImage = 368;

// A row's plate and portrait values.
struct FRowLook
{
    FLinearColor Plate;
    float PlateSaido;
    float PlateAnim;
    float Portrait;
    float PortraitSaido;
};
// Blocked is tested first, so it wins over selected: such a row keeps the calm plate without
// "saido" or animation, and the cursor shows only as a portrait of 0.25 instead of 0.125. The calm
// plate colour is exactly half the selected one.
FRowLook RowLook(bool bSelected, bool bBlocked)
{
    const FLinearColor Calm(0.15f, 0.25f, 0.75f, 1.0f);
    if (bBlocked)
        return {Calm, 0.0f, 0.0f, bSelected ? 0.25f : 0.125f, 0.0f};
    if (bSelected)
        return {FLinearColor(0.3f, 0.5f, 1.5f, 1.0f), 1.0f, 1.0f, 1.0f, 1.0f};
    return {Calm, 1.0f, 0.0f, 0.5f, 1.0f};
}
} // namespace

void UDaxMenuPartyMemberPanelTrooperList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    MakeTexts();
}

void UDaxMenuPartyMemberPanelTrooperList::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

// Called from both Init and AttachScene, and does its work once, on the first call that finds a
// scene. The effects get indices 0 to 3 in the order of GEffectKeys, the same order Draw's
// switches follow.
void UDaxMenuPartyMemberPanelTrooperList::MakeTexts()
{
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    DaxPartyTopInfo_CreateTextAt(*this, DAXMEMBERTROOPER_TEXT_EMPTY, 177, UPellUIText::StaticClass());
    DaxPartyTopInfo_CreateTextAt(*this, DAXMEMBERTROOPER_TEXT_CAPTION, 371, UPellUIText::StaticClass());
    const FPellCodes Sort = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuCommand, TEXT("ks_sort_reserve_corvel"));
    DaxPartyTopInfo_CreateTextAt(*this, DAXMEMBERTROOPER_TEXT_SORT, 358, UPellUITextBox::StaticClass(),
                                 &Sort);
    for (int32 I = 0; I < 4; ++I)
        CreateWidgetEffect(I, GEffectKeys[I]);
}

// Rows come straight from the controller's trooper list. With an empty list the panel still draws
// its frame, the empty text, the caption and a count of 0. The trooper cursor is clamped and
// written back to the controller, and the first shown row is kept between frames.
void UDaxMenuPartyMemberPanelTrooperList::Draw(FCanvas* Canvas)
{
    if (!IsVisible())
        return;
    auto* Member = FindControllerAs<UDaxMenuPartyMemberCtrl>();
    if (!Member)
    {
        // Effects placed in an earlier frame would otherwise stay on, since this return skips the
        // switching at the end.
        HideWidgetEffects();
        return;
    }
    // The panel has the focus look only in the browse state with no unit-info wait and none of
    // these three windows open. An open sort submenu does not break it; that is handled apart
    // through bSortOpen.
    const bool bIdle =
        Member->CurrentState == 0 && !(Member->m_ScreenFlags & DAXPARTYMEMBER_WAIT_UNIT_INFO) &&
        Member->m_DismissDialogId < 0 && Member->m_LeaderDialogId < 0 && Member->m_MemberLeftId < 0;
    const TArray<int32>& Troopers = Member->m_TrooperList;
    const int32 Count = int32(Troopers.size());
    const bool bFocus = Member->m_CursorArea == DAXPARTYMEMBER_AREA_TROOPERS && bIdle;
    const bool bOthers = bFocus && (!Member->m_UnionList.empty() || !Member->m_FreeList.empty());
    // Tested from the free-unit area, the neighbour from which the cursor can come here, and only
    // when there are troopers to reach.
    const bool bTroopersReachable = Member->m_CursorArea == DAXPARTYMEMBER_AREA_FREE && bIdle && Count > 0;
    const bool bSortOpen = (Member->m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT) != 0;
    // One answer for the whole column: in the dismissal, this bit of the guild's flags dims all
    // rows alike, without asking about single units.
    bool bGuildBlocks = false;
    if (Member->m_Mode == 1)
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            if (const UDaxMenuGuild* Guild = Menus->GetMenuGuild())
                bGuildBlocks = (Guild->m_StateFlags & 0x2) != 0;

    for (int32 Key : GFrameImages)
        DrawImageWidget(Canvas, Key);

    auto* List = Cast<UPellUIList>(FindChildWidget(DAXMEMBERTROOPER_KEY_LIST));
    // With no list widget there are 0 rows, so the loop and the offset helper, which use List
    // untested, are not entered.
    const int32 Rows = List ? List->m_RowCount : 0;
    int32 Drawn = 0;
    if (Count == 0)
    {
        m_FirstShown = 0;
        DrawWidgetText(Canvas, DAXMEMBERTROOPER_TEXT_EMPTY);
    }
    else
    {
        const int32 Cursor = std::clamp(Member->m_TrooperCursor, 0, Count - 1);
        Member->m_TrooperCursor = Cursor;
        if (List)
            m_FirstShown = DaxPartyBoardReserve_FirstShown(m_FirstShown, Cursor, Count, Rows);
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        const int32 Root = GetRootKey();
        for (int32 R = 0; R < Rows; ++R)
        {
            const int32 Index = m_FirstShown + R;
            if (Index < 0 || Index >= Count)
                break;
            // Counted before the row lookup, so an entry without a parameter row leaves a gap but
            // still holds its place when the end effect is positioned.
            ++Drawn;
            const int32 Unit = Troopers[size_t(Index)];
            const FUnitParamRow* Row = Unit >= 0 ? PartyData_Character(Unit) : nullptr;
            if (!Row)
                continue;
            const bool bSelected = Index == Cursor && Member->m_CursorArea == DAXPARTYMEMBER_AREA_TROOPERS;
            const bool bBlocked = bGuildBlocks;
            FRowLook Look = RowLook(bSelected, bBlocked);
            // The animation belongs to the focused column. The selected row keeps its bright
            // colours behind an open window but stops animating.
            if (!bFocus)
                Look.PlateAnim = 0.0f;
            // Other rows fade only in the party menu. In the dismissal they stay at full alpha, so
            // that blocked and free rows differ by tint alone.
            const float Alpha = !bFocus && Member->m_Mode == 0 && !bSelected ? 0.3f : 1.0f;
            // The distance from row 0 to row R for the same widget, with X forced to 0 so that a
            // row moves only vertically.
            auto Offset = [&](int32 Key)
            {
                const FVector2D At = List->GetCellPosition(Key, 0, R) - List->GetCellPosition(Key, 0, 0);
                return FVector2D(0.0f, At.Y);
            };
            // Draws one widget of the current row in one of three ways: a material with a slot
            // through its own copy, a plain texture with the face put in its place, or the surface
            // as authored.
            auto Image = [&](int32 Key, const FLinearColor& Factor, int32 CopySlot, float Saido,
                             float AnimSwitch, UTexture2D* Face, bool bParams)
            {
                FPellMenuWidgetDraw Draw;
                if (!PrepareWidget(Key, Root, Factor, Draw))
                    return;
                const FVector2D By = Offset(Key);
                Draw.X += By.X;
                Draw.Y += By.Y;
                // A slot of -1 skips the copy even for a material, so the widget is drawn with its
                // authored parameters.
                if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface); Material && CopySlot >= 0)
                {
                    if (UMaterialInstanceConstant* Copy = GetMaterialCopy(CopySlot, Material);
                        Copy && bParams)
                    {
                        if (Face)
                            Copy->SetTextureParameterValue(FName(TEXT("Face")), Face);
                        Copy->SetScalarParameterValue(FName(TEXT("saido")), Saido);
                        Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), AnimSwitch);
                    }
                    DrawPreparedWidget(Canvas, Draw, CopySlot);
                    return;
                }
                if (Face && Cast<UTexture2D>(Draw.Surface))
                    Draw.Surface = Face;
                DrawPreparedWidget(Canvas, Draw);
            };
            // Comes before the plate and portrait, so the marker lies beneath them. It sets no
            // parameters and therefore takes no copy slot.
            if (bSelected && bFocus)
                Image(DAXMEMBERTROOPER_KEY_CURSOR, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), -1, 0.0f, 0.0f,
                      nullptr, false);
            FLinearColor Plate = Look.Plate;
            Plate.A *= Alpha;
            // Row R owns slots 2R and 2R + 1, plate then portrait: row 3 uses 6 and 7. The copies
            // are tied to screen rows, so their parameters are set again each frame as other units
            // scroll in.
            Image(DAXMEMBERTROOPER_KEY_PLATE, Plate, 2 * R, Look.PlateSaido, Look.PlateAnim, nullptr, true);
            UTexture2D* Face = Menus ? Menus->GetFaceTexture(int32(Row->km_btl_pc_id)) : nullptr;
            Image(DAXMEMBERTROOPER_KEY_PORTRAIT,
                  FLinearColor(Look.Portrait, Look.Portrait, Look.Portrait, Alpha), 2 * R + 1,
                  Look.PortraitSaido, 0.0f, Face, true);
        }
    }

    // The list's height is taken as the pitch of one row, so first index 2 with a height of 60
    // gives an offset of -120. The total is at least Rows, which covers a column that is not full.
    if (List)
        DrawScrollBar(Canvas, DAXMEMBERTROOPER_KEY_ROOT, DAXMEMBERTROOPER_KEY_LIST, std::max(Count, Rows),
                      Rows, m_FirstShown, -(List->Size.Y * float(m_FirstShown)), 0.0f, 0.0f);
    DrawImageWidget(Canvas, GFooterImage);
    if (bFocus && !bSortOpen && Count > 1)
        DrawWidgetText(Canvas, DAXMEMBERTROOPER_TEXT_SORT);
    DrawWidgetText(Canvas, DAXMEMBERTROOPER_TEXT_CAPTION);
    DrawBitmapFontNumber(Canvas, DAXMEMBERTROOPER_KEY_COUNT, Count);

    const bool bOpen = GetState() == PELLWINDOW_OPEN && !bSortOpen;
    // Same order as the effect keys: the two ends of the column, the way out to unions or free
    // units, and the way in from the free units. An open sort submenu or a panel not fully open
    // turns all four off.
    const bool bOn[4] = {bOpen && bFocus, bOpen && bFocus, bOpen && bOthers, bOpen && bTroopersReachable};
    for (int32 I = 0; I < 4; ++I)
    {
        if (!bOn[I])
        {
            if (UParticleSystemComponent* Effect = DaxMenuInfo_GetWidgetEffect(*this, I))
                Effect->SetDisp2(false, false);
            continue;
        }
        FVector2D Extra(0.0f, 0.0f);
        // The end effect is shifted from row 5 to the row after the last one used, measured on the
        // portrait widget. Three rows move it up by two, and five leave it in place.
        if (I == 1 && List)
            Extra = List->GetCellPosition(DAXMEMBERTROOPER_KEY_PORTRAIT, 0, Drawn) -
                    List->GetCellPosition(DAXMEMBERTROOPER_KEY_PORTRAIT, 0, 5);
        PlaceWidgetEffect(I, GEffectKeys[I], Extra.X, Extra.Y);
    }
}
