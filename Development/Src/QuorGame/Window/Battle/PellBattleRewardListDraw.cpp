// Drawing of the battle reward list: the frame, up to nine rows around the
// seven shown (faded at the edges), the prompts, the cursor and the scroll bar.
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

namespace
{
// Panel the W_LIST cells sit in. It is the parent passed to GetCellPositionIn for each row widget
// and to the scroll bar.
constexpr int32 W_MAIN = 1;
constexpr int32 W_LIST = 10;
constexpr int32 W_FRAME_A = 5;
constexpr int32 W_FRAME_B = 6;
constexpr int32 W_FRAME_C = 22;
constexpr int32 W_FRAME_D = 7;
constexpr int32 W_FRAME_MATERIAL = 139;
constexpr int32 W_END_ROW = 8;
// Drawn in place of W_END_ROW while the end row is selected, so one of the two shows at a time.
constexpr int32 W_END_ROW_ON = 138;
constexpr int32 W_PROMPT_MONSTER = 180;
constexpr int32 W_PROMPT_CLAIM_A = 140;
constexpr int32 W_PROMPT_CLAIM_B = 141;
// Row widgets.
constexpr int32 R_CURSOR = 11;
constexpr int32 R_FRAME = 12;
constexpr int32 R_HIGHLIGHT = 14;
constexpr int32 R_SIGN = 16;
constexpr int32 R_NAME = 17;
constexpr int32 R_COUNT = 18;
constexpr int32 R_ICON = 19;
constexpr int32 R_CAPTURED_PLATE = 20;
constexpr int32 R_FACE = 23;
constexpr int32 R_MONEY_NAME = 59;
// Anchors of the claim effect: R_ROB_HERO once the hero has taken the entry, R_ROB_UNIT while the
// unit still holds its claim.
constexpr int32 R_ROB_HERO = 81;
constexpr int32 R_ROB_UNIT = 82;
constexpr int32 R_CAPTURED_FX = 83;
constexpr int32 R_MARK = 115;
constexpr int32 R_CLAIM_MARK = 136;

constexpr float CURSOR_RATE = 0.5f;

// Material parameter names, built once here rather than for each row and frame. They have to match
// the names used in the materials.
const FName NColor(TEXT("Color"));
const FName NSaido(TEXT("saido"));
const FName NFace(TEXT("Face"));

// Accepts null, because entries without a capture or a claim carry no such effect.
void _SetShown(UParticleSystemComponent* Effect, bool bOn)
{
    if (Effect)
        Effect->SetDisp2(bOn, true);
}
} // namespace

// For a pitch of 40, a row 20 outside the bounds gives Fade 0.5 and stays full, one 30 outside
// gives 0.25 and alpha 0.5, and one 40 outside gives 0.
float PellBattleReward_RowAlpha(float Centre, float Top, float Bottom, float Pitch, float WindowAlpha)
{
    float Distance = 0.0f;
    if (Centre < Top)
        Distance = Top - Centre;
    else if (Centre > Bottom)
        Distance = Centre - Bottom;
    // Rows inside the bounds take the window's alpha unchanged. The pitch test also keeps the
    // division below from dividing by zero.
    if (Distance <= 0.0f || Pitch <= 0.0f)
        return WindowAlpha;
    const float Fade = 1.0f - Distance / Pitch;
    // The smaller value wins instead of a product: in a window at alpha 0.4, a row only starts to
    // dim once its own fade falls below 0.4.
    return std::min(WindowAlpha, std::clamp(2.0f * Fade, 0.0f, 1.0f));
}

// Paints back to front: frame, rows, prompts, cursor, scroll bar. Row widgets go through the
// list's cell positions plus the scroll offset, while frame, end row and prompts stay fixed to the
// window.
void UPellBattleRewardList::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive() || m_ItemList.empty())
        return;
    const FLinearColor W = Color;
    // The end row is a flag, not a cursor value, so Cursor can still name a list row while it is
    // set. Tests for the selected row therefore need both.
    const bool bEndRow = (m_Flags & PELLREWARD_END_ROW) != 0;
    const bool bReveal = (m_Flags & PELLREWARD_REVEAL) != 0;

    for (int32 Id : {W_FRAME_B, W_FRAME_A, W_FRAME_C})
        PellWindow_DrawImageWidget(Canvas, FindChildWidget(Id), X, Y, W);
    PellWindow_DrawImageWidget(Canvas, FindChildWidget(W_FRAME_MATERIAL), X, Y, W);
    PellWindow_DrawImageWidget(Canvas, FindChildWidget(bEndRow ? W_END_ROW_ON : W_END_ROW), X, Y, W);
    PellWindow_DrawImageWidget(Canvas, FindChildWidget(W_FRAME_D), X, Y, W);

    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    if (List)
    {
        const float Pitch = List->Size.Y;
        // If cells lie one pitch apart, the bounds are 1 and 6 pitches. Unscrolled, the centres of
        // rows 0 and 6 are at 0.5 and 6.5, half a pitch outside and still full, while row 7 at 7.5
        // is invisible.
        const float Top = List->GetCellShift(0, 1).Y;
        const float Bottom = List->GetCellShift(0, 6).Y;
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        const int32 Count = int32(m_ItemList.size());
        for (int32 R = 0; R < Count; ++R)
        {
            FPellBattleRewardItem& Entry = m_ItemList[size_t(R)];
            // Keeps one row on either side of the visible seven so that rows can fade in and out
            // while scrolling. With m_TopRow 3, rows 2 to 10 pass.
            if (R < m_TopRow - 1 || R > m_TopRow + PELLREWARD_ROWS)
            {
                // The effects are components that keep their shown state between frames, so a row
                // leaving the range has to switch them off explicitly.
                _SetShown(Entry.m_PSC_Cap, false);
                _SetShown(Entry.m_PSC_Rob, false);
                continue;
            }
            // During the reveal Cursor is the newest row shown, and later entries stay hidden.
            if (bReveal && R > Cursor)
                continue;
            const bool bCursorRow = R == Cursor && !bEndRow;
            // Window position of a row widget, scroll included. Out, when given, receives the
            // widget itself for drawing or measuring.
            auto Place = [&](int32 Id, UUIObject** Out = nullptr)
            {
                const FVector2D At = List->GetCellPositionIn(W_MAIN, Id, 0, R, Out);
                return FVector2D(X + At.X, Y + At.Y + m_ScrollPos);
            };
            const float Centre = List->GetCellShift(0, R).Y + Pitch * 0.5f + m_ScrollPos;
            FLinearColor Row = W;
            Row.A = PellBattleReward_RowAlpha(Centre, Top, Bottom, Pitch, W.A);
            // The cursor fades together with its row. When the end row is selected, the cursor
            // block after the loop overrides this colour.
            if (R == Cursor && m_Cursor)
                m_Cursor->SetColor(Row.R, Row.G, Row.B, Row.A);

            // Centres the effect on its widget and takes the scale from a VFX widget, or 1 for any
            // other kind.
            auto PlaceEffect = [&](UParticleSystemComponent* Effect, int32 Id)
            {
                UUIObject* Widget = nullptr;
                const FVector2D At = Place(Id, &Widget);
                const auto* Vfx = Cast<UPellUIVFX>(Widget);
                const float Half = 0.5f;
                _SetShown(Effect, true);
                PellBattle_PlaceScreenEffect(Effect, At.X + (Widget ? Widget->Size.X * Half : 0.0f),
                                             At.Y + (Widget ? Widget->Size.Y * Half : 0.0f), Row,
                                             Vfx ? Vfx->m_Scale : 1.0f);
            };
            // Runs before the alpha test below, so a fully faded row still hands its zero alpha to
            // the capture effect.
            if ((Entry.m_RewardFlags & PELLREWARD_ENTRY_CAPTURED) && Entry.m_PSC_Cap)
                PlaceEffect(Entry.m_PSC_Cap, R_CAPTURED_FX);
            if (Row.A <= 0.0f)
                continue;

            const bool bClaimed = Entry.m_PSC_Rob && !Entry.IsHeroTaken();
            auto Tile =
                [&](int32 Id, const FLinearColor& Colour, UMaterialInstanceConstant* Material = nullptr)
            {
                UUIObject* Widget = nullptr;
                const FVector2D At = Place(Id, &Widget);
                PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, Colour, Material, true);
            };
            if (!bCursorRow)
            {
                if (bClaimed)
                    Tile(R_CLAIM_MARK, Row);
            }
            else
            {
                // Monsters and open claims, the rows the player can act on, get the full
                // highlight; other rows get a half-grey one with the same alpha.
                const bool bFull = Entry.m_Item.m_Kind == PELLREWARD_KIND_MONSTER || bClaimed;
                Tile(R_HIGHLIGHT, bFull ? Row : FLinearColor(0.5f, 0.5f, 0.5f, Row.A));
            }
            if (Entry.m_Item.m_Kind == PELLREWARD_KIND_MONSTER)
            {
                UUIObject* Widget = nullptr;
                const FVector2D At = Place(R_CAPTURED_PLATE, &Widget);
                if (auto* Image = Cast<UPellUIImage>(Widget))
                    if (auto* Material = Cast<UMaterialInstanceConstant>(
                            Image->ImageComponent ? Image->ImageComponent->GetSurface() : nullptr))
                    {
                        Material->SetVectorParameterValue(NColor, Row);
                        Material->SetScalarParameterValue(NSaido, 1.0f);
                        PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, Row, Material);
                    }
            }
            {
                UUIObject* Widget = nullptr;
                const FVector2D At = Place(R_ICON, &Widget);
                if (auto* Image = Cast<UPellUIImage>(Widget); Image && Entry.m_Item.m_IconTex)
                {
                    Image->SetImage(Entry.m_Item.m_IconTex);
                    PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, Row, nullptr, true);
                }
            }
            // Same test as IsOnMoneyEntry: with money won, entry 0 is the money. The amount goes
            // to the menu manager before the name is drawn, and no count widget is used.
            if (R == 0 && m_Money > 0)
            {
                if (Menus)
                    Menus->RewardKingaku = Entry.m_Item.m_Num.GetValue();
                UUIObject* Box = nullptr;
                const FVector2D At = Place(R_MONEY_NAME, &Box);
                PellBattle_DrawTextBox(Canvas, Box, At.X, At.Y, Entry.m_Item.m_Name, Row);
            }
            else
            {
                UUIObject* Box = nullptr;
                const FVector2D At = Place(R_NAME, &Box);
                PellBattle_DrawTextBox(Canvas, Box, At.X, At.Y, Entry.m_Item.m_Name, Row);
                const uint8 Kind = Entry.m_Item.m_Kind;
                // Weapons, shields and accessories show no sign or count.
                if (Kind != PELLREWARD_KIND_WEAPON && Kind != PELLREWARD_KIND_SHIELD &&
                    Kind != PELLREWARD_KIND_ACCESSORY)
                {
                    Tile(R_SIGN, Row);
                    UUIObject* Font = nullptr;
                    const FVector2D NumberAt = Place(R_COUNT, &Font);
                    PellBattle_DrawWidgetNumber(Canvas, Cast<UPellUIBitmapFont>(Font), NumberAt.X, NumberAt.Y,
                                                Entry.m_Item.m_Num.GetValue(), Row);
                }
            }
            if (Entry.m_FaceTex && Entry.m_FaceMatIns)
            {
                Entry.m_FaceMatIns->SetVectorParameterValue(NColor, Row);
                Entry.m_FaceMatIns->SetTextureParameterValue(NFace, Entry.m_FaceTex);
                // Set on each draw because the material keeps its last value: 0.25 once the hero
                // has taken a claimed entry, otherwise 1.
                Entry.m_FaceMatIns->SetScalarParameterValue(
                    NSaido, Entry.m_PSC_Rob && Entry.IsHeroTaken() ? 0.25f : 1.0f);
                Tile(R_FACE, Row, Entry.m_FaceMatIns);
            }
            Tile(R_FRAME, Row);
            if (Entry.m_RewardFlags & PELLREWARD_ENTRY_MARKED)
                Tile(R_MARK, Row);
            if (Entry.m_PSC_Rob)
                PlaceEffect(Entry.m_PSC_Rob, Entry.IsHeroTaken() ? R_ROB_HERO : R_ROB_UNIT);
        }
    }

    // Prompts wait until the reveal is over and the window is fully open. A claimed monster shows
    // both the monster prompt and the claim prompts.
    if (!bReveal && GetState() == PELLWINDOW_OPEN && !bEndRow && Cursor >= 0 && !IsOnMoneyEntry())
        if (const FPellBattleRewardItem* Entry = GetCursorEntry())
        {
            if (Entry->m_Item.m_Kind == PELLREWARD_KIND_MONSTER)
                PellWindow_DrawTextWidget(Canvas, Cast<UPellUIText>(FindChildWidget(W_PROMPT_MONSTER)), X, Y,
                                          W);
            if (Entry->m_UnitIdx != -1 && !Entry->IsHeroTaken())
                for (int32 Id : {W_PROMPT_CLAIM_A, W_PROMPT_CLAIM_B})
                    PellWindow_DrawTextWidget(Canvas, Cast<UPellUIText>(FindChildWidget(Id)), X, Y, W);
        }

    if (m_Cursor)
    {
        if (bEndRow)
        {
            // The end row does not scroll, so m_ScrollPos is left out here but added for list rows
            // below.
            const FVector2D At = PellWindow_ScenePosition(FindChildWidget(W_END_ROW));
            m_Cursor->MoveTo(X + At.X, Y + At.Y, CURSOR_RATE);
            m_Cursor->SetColor(W.R, W.G, W.B, W.A);
        }
        else if (List && Cursor >= 0)
        {
            const FVector2D At = List->GetCellPositionIn(W_MAIN, R_CURSOR, 0, Cursor);
            m_Cursor->MoveTo(X + At.X, Y + At.Y + m_ScrollPos, CURSOR_RATE);
        }
    }
    DrawScrollBar(Canvas, W_MAIN, W_LIST, int32(m_ItemList.size()), PELLREWARD_ROWS, m_TopRow, m_ScrollPos,
                  0.0f, 0.0f);
}
