// The employment screen's unit list panel.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>

// Draws the offered units as a scrolling list by reusing one set of widgets for each row, shifted
// by the row pitch and the scroll. DrawWidgets reads the guild's employ list and the controller's
// cursor, has RebuildNames refresh the names and affordable marks when the list generation
// differs, and sets the scroll target. Tick then moves m_ScrollY towards that target, so a cursor
// move appears as a glide over later frames. BandFade decides how visible each row element is,
// from limits Init takes from the band widget.
IMPLEMENT_CLASS(UDaxMenuGuildEmployPanelUnitList)

namespace
{
constexpr int32 ANCHOR = 1;
constexpr int32 LIST = 5;
constexpr int32 CURSOR_PLACE = 6;
constexpr int32 CURSOR_BAR = 8;
constexpr int32 COST_ICON = 10;
constexpr int32 COST_NUMBER = 11;
constexpr int32 NAME_BOX = 12;
constexpr int32 FACE = 13;
constexpr int32 FREE_TEXT = 17;
constexpr int32 COST_HEADER = 18;
constexpr int32 EMPTY_TEXT = 19;
constexpr int32 FRAME_IMAGES[] = {153, 154, 155};
constexpr float FADE_ZONE = 15.0f;
constexpr float BAND_MARGIN = 10.0f;
constexpr float SCROLL_RATE = 15.0f;
constexpr float SCROLL_MIN_DISTANCE = 10.0f;
constexpr float DIM = 0.25f;

// Both flags must be set. With only one of them, or without a guild, the list shows no prices, no
// free-row texts and no cost header.
bool IsCostMode()
{
    const UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    const uint32 Full = DAXGUILD_VISITED | DAXGUILD_FULL;
    return Guild && (Guild->m_StateFlags & Full) == Full;
}

FPellCodes MiscText(const TCHAR* Label)
{
    FPellCodes Text;
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, FString(Label), Text))
        Text.clear();
    return Text;
}

// Whether a text holds any character before its end codes.
bool HasCharacters(const FPellCodes& Text)
{
    // A code is stored as two bytes, low byte first, so both must match to be the end code. The
    // size test comes first so that an empty array is not indexed.
    return Text.size() >= 2 && !(Text[0] == uint8(PELLCODE_MessageEnd & 0xFF) &&
                                 Text[1] == uint8(PELLCODE_MessageEnd >> 8));
}
} // namespace

void UDaxMenuGuildEmployPanelUnitList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    m_Affordable.clear();
    m_Affordable.shrink_to_fit();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXGUILDEMPLOY_LIST_SCENE);
    if (!UIScene)
        return;
    // Entries 0-10 the free-row texts, 11 the empty-list text; a missing
    // widget leaves an empty entry so the indexes hold.
    for (int32 I = 0; I < DAXGUILDEMPLOY_FREE_TEXTS; ++I)
        if (AddWidgetText(FREE_TEXT) < 0)
            OwnedTexts.push_back({0, 0, FREE_TEXT});
    // Must follow the loop: eleven entries before it put this text at index 11, and the row names
    // then start at 12.
    if (AddWidgetText(EMPTY_TEXT) < 0)
        OwnedTexts.push_back({0, 0, EMPTY_TEXT});
    auto* Band = Cast<UPellUIAnimPanel>(FindChildWidget(ANCHOR));
    if (!Band)
        return;
    // A band 400 high gives T = 390, so elements fade in between 0 and 15 and fade out between 375
    // and 390. The absolute value allows for a negative height.
    const float T = std::fabs(Band->Size.Y) - BAND_MARGIN;
    m_FadeTop = 0.0f;
    m_FadeTopEnd = FADE_ZONE;
    m_FadeBottomStart = T - FADE_ZONE;
    m_FadeBottom = T;
}

// Keeps the old top row while the cursor is still in view and otherwise moves it just far enough.
// With 20 rows, 8 showing and top row 0, cursor 7 leaves the top at 0, cursor 8 gives 8 - 8 + 1 =
// 1, and cursor 19 gives 12.
int32 UDaxMenuGuildEmployPanelUnitList::ComputeTopIndex(int32 C, int32 N, int32 V, int32 T)
{
    if (C < 1)
        return 0;
    // The second test catches an old top row that would run past the end after the list shrank.
    // The maximum with 0 covers lists shorter than the view: 5 rows with 8 showing give 0, not -3.
    if (C >= N - 1 || T + V - 1 > N - 1)
        return std::max(N - V, 0);
    if (C < T)
        return C;
    if (C > T + V - 1)
        return C - V + 1;
    return T;
}

// Returns 0 for an element that sticks out of the band at either edge, 1 well inside it, and a
// linear ramp between. With W = 0 and limits 0, 15, 375 and 390, a top edge at 5 gives 5 / 15,
// about 0.33, and a bottom edge at 380 gives 1 - 5 / 15, about 0.67.
float UDaxMenuGuildEmployPanelUnitList::BandFade(float Y, float H, float W) const
{
    if (Y < W + m_FadeTop || Y + H > W + m_FadeBottom)
        return 0.0f;
    if (Y < W + m_FadeTopEnd)
        return (Y - (W + m_FadeTop)) / (m_FadeTopEnd - m_FadeTop);
    if (Y + H > W + m_FadeBottomStart)
        return 1.0f - (Y + H - (W + m_FadeBottomStart)) / (m_FadeBottom - m_FadeBottomStart);
    return 1.0f;
}

void UDaxMenuGuildEmployPanelUnitList::StepScroll(float DeltaSeconds)
{
    if (m_ScrollY == m_ScrollTargetY)
        return;
    const float D = m_ScrollTargetY - m_ScrollY;
    // The speed is proportional to the distance left, so the glide slows as it nears the target;
    // the minimum of 10 keeps it from creeping at the end. At 0.02 seconds a distance of 100 moves
    // 30, and a distance of 5 moves 3.
    const float Step = std::max(std::fabs(D), SCROLL_MIN_DISTANCE) * DeltaSeconds * SCROLL_RATE;
    // Landing exactly on the target prevents overshoot after a long frame and lets the equality
    // test at the top end the glide.
    if (Step >= std::fabs(D))
        m_ScrollY = m_ScrollTargetY;
    else
        m_ScrollY += D > 0.0f ? Step : -Step;
}

void UDaxMenuGuildEmployPanelUnitList::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // A closed panel no longer scrolls; its scene is closed here instead.
    if (GetState() != PELLWINDOW_CLOSED)
        StepScroll(DeltaSeconds);
    else
        PellWindow_CloseScene(UIScene);
}

// Brings the name texts and the affordable marks in line with the guild's list. Entries are reused
// by row, so a longer earlier list may leave surplus names behind; they are not drawn, because
// DrawWidgets stops at the current row count.
void UDaxMenuGuildEmployPanelUnitList::RebuildNames()
{
    const UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    if (!Guild)
        return;
    // Recording the generation is what stops DrawWidgets from rebuilding at each draw.
    m_ListVersion = Guild->m_ListGeneration;
    const TArray<FDaxGuildEmployEntry>& List = Guild->m_EmployList;
    m_Affordable.clear();
    m_Affordable.reserve(List.size());
    PellMessageManager& Messages = PellMessageManager::Get();
    for (size_t J = 0; J < List.size(); ++J)
    {
        const size_t Entry = size_t(DAXGUILDEMPLOY_NAME_TEXT) + J;
        // Pads up to the first name index when Init made fewer entries, so that row J is found at
        // 12 + J.
        while (OwnedTexts.size() < Entry)
            OwnedTexts.push_back({0, 0, 0});
        if (OwnedTexts.size() == Entry || OwnedTexts[Entry].Handle == -1)
        {
            // Only a starting text for a new entry; the unit's name, or a blank one, replaces it
            // below.
            const FPellCodes Unknown = MiscText(TEXT("unknown"));
            if (OwnedTexts.size() == Entry)
            {
                if (AddWidgetText(NAME_BOX, &Unknown) < 0)
                    OwnedTexts.push_back({0, 0, NAME_BOX});
            }
            else
            {
                // A released entry is made again in its place.
                const int32 Made = AddWidgetText(NAME_BOX, &Unknown);
                if (Made >= 0)
                {
                    // AddWidgetText appends, so the new record is copied into the released slot
                    // and the duplicate at the end dropped. Leaving it there would shift the names
                    // of later rows.
                    OwnedTexts[Entry] = OwnedTexts[size_t(Made)];
                    OwnedTexts.pop_back();
                }
            }
        }
        const FPellCodes Name = DaxGuildEmploy_UnitName(List[J].Unit);
        if (OwnedTexts[Entry].Handle > 0)
            Messages.SetTextString(OwnedTexts[Entry].Handle,
                                   HasCharacters(Name) ? Name : PellMenuScreen_BlankText());
    }
    for (const FDaxGuildEmployEntry& E : List)
        m_Affordable.push_back((E.Flags & DAXGUILD_EMPLOY_AFFORDABLE) ? 1 : 0);
}

void UDaxMenuGuildEmployPanelUnitList::DrawWidgets(FCanvas* Canvas)
{
    const UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    if (!Guild)
        return;
    const UDaxMenuGuildEmployCtrl* Ctrl = DaxGuildEmploy_FindCtrl();
    if (Ctrl)
        m_CursorIndex = Ctrl->Cursor;
    // Must come before the rows are drawn, since they use the name entries and m_Affordable by row
    // index.
    if (m_ListVersion != Guild->m_ListGeneration)
        RebuildNames();
    for (int32 Id : FRAME_IMAGES)
        DrawWidget(Canvas, Id, ANCHOR);

    const TArray<FDaxGuildEmployEntry>& List = Guild->m_EmployList;
    const int32 N = int32(List.size());
    auto* ListWidget = Cast<UPellUIList>(FindChildWidget(LIST));
    const int32 V = ListWidget ? ListWidget->m_RowCount : 0;
    if (N > 0)
        m_TopIndex = ComputeTopIndex(m_CursorIndex, N, V, m_TopIndex);
    // The row pitch is measured as the distance between two neighbouring cells of the list widget.
    const float P = ListWidget ? ListWidget->GetCellOffset(CURSOR_BAR, 0, 1).Y -
                                     ListWidget->GetCellOffset(CURSOR_BAR, 0, 0).Y
                               : 0.0f;
    // Scrolling down means a negative offset: with a pitch of 40 and top row 3 the target is -120,
    // which puts row 3 where row 0 was. Tick does the moving, so this draw still uses the current
    // m_ScrollY.
    m_ScrollTargetY = -(float(m_TopIndex) * P);
    const bool bCost = IsCostMode();
    const float W = Y;
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    const FLinearColor Dim(DIM, DIM, DIM, 1.0f);
    int32 FreeText = 0;

    for (int32 J = 0; J < N; ++J)
    {
        const FDaxGuildEmployEntry& Entry = List[size_t(J)];
        // A row beyond the marks counts as unaffordable instead of reading past the array.
        const bool bAffordable = size_t(J) < m_Affordable.size() && m_Affordable[size_t(J)] != 0;
        const float RowY = float(J) * P + m_ScrollY;
        // An image of the row, moved and faded; Surface and Colour may be changed first.
        const auto DrawRowImage = [&](int32 Id, const FLinearColor* Replace, UObject* Surface) -> bool
        {
            FPellMenuWidgetDraw Draw;
            if (!PrepareWidget(Id, ANCHOR, White, Draw))
                return false;
            // The replacement takes the place of the widget's prepared colour, so the panel's own
            // Color has to be multiplied in again.
            if (Replace)
                Draw.Colour = *Replace * Color;
            Draw.Y += RowY;
            // The fade is taken after the row offset is added, because it depends on where the
            // image ends up.
            Draw.Colour.A *= BandFade(Draw.Y, Draw.Height, W);
            if (Surface)
                Draw.Surface = Surface;
            return Draw.Colour.A > 0.0f && DrawPreparedWidget(Canvas, Draw);
        };
        // Drawn before the rest of the row so that the bar lies beneath the cost, name and face.
        if (J == m_CursorIndex)
        {
            const FLinearColor Grey(0.5f, 0.5f, 0.5f, 1.0f);
            DrawRowImage(CURSOR_BAR, bAffordable ? nullptr : &Grey, nullptr);
        }
        if (bCost)
        {
            if (Entry.Price > 0)
            {
                DrawRowImage(COST_ICON, nullptr, nullptr);
                if (auto* Number = Cast<UPellUIBitmapFont>(FindChildWidget(COST_NUMBER)))
                {
                    // Dimming scales red, green and blue to a quarter and leaves alpha alone,
                    // which only the band fade then reduces.
                    FLinearColor C = Number->GetColor() * Color * (bAffordable ? White : Dim);
                    const FVector2D At = GetWidgetPlace(Number, ANCHOR);
                    C.A *= BandFade(At.Y + RowY, Number->Size.Y, W);
                    if (C.A > 0.0f)
                        Number->DrawNumber(Canvas, At.X, At.Y + RowY, Entry.Price, Number->m_Align, C.R, C.G, C.B,
                                           C.A, -1, false, true);
                }
            }
            else if (FreeText < DAXGUILDEMPLOY_FREE_TEXTS)
            {
                UUIObject* Free = FindChildWidget(FREE_TEXT);
                const float At = Free ? GetWidgetPlace(Free, ANCHOR).Y + RowY : 0.0f;
                const float Fade = Free ? BandFade(At, Free->Size.Y, W) : 0.0f;
                // An entry is used up only when its text was drawn, so free rows scrolled out of
                // sight do not consume the eleven available.
                if (Fade > 0.0f && DrawTextEntry(Canvas, FreeText, ANCHOR, 0.0f, RowY, Fade))
                    ++FreeText;
            }
        }
        const size_t NameEntry = size_t(DAXGUILDEMPLOY_NAME_TEXT + J);
        if (NameEntry < OwnedTexts.size() && OwnedTexts[NameEntry].Handle > 0)
            if (UUIObject* Box = FindChildWidget(NAME_BOX))
            {
                const float At = GetWidgetPlace(Box, ANCHOR).Y + RowY;
                const float Fade = BandFade(At, Box->Size.Y, W);
                if (Fade > 0.0f)
                {
                    // Color belongs to the whole panel and also tints the cost numbers and
                    // replaced image colours, so it is put back after the name; otherwise the
                    // dimming would carry over and build up from row to row.
                    const FLinearColor Saved = Color;
                    if (!bAffordable)
                        Color = Color * Dim;
                    DrawTextEntry(Canvas, int32(NameEntry), ANCHOR, 0.0f, RowY, Fade);
                    Color = Saved;
                }
            }
        // The face: a copy of the widget's material per row, given the face.
        auto* FaceImage = Cast<UUIImage>(FindChildWidget(FACE));
        auto* FaceMaterial = FaceImage && FaceImage->ImageComponent
                                 ? Cast<UMaterialInstanceConstant>(FaceImage->ImageComponent->GetSurface())
                                 : nullptr;
        if (FaceMaterial)
        {
            // The copy is picked by row index, so each row can hold its own face texture and
            // parameters without changing the widget's material.
            UMaterialInstanceConstant* Copy = GetMaterialCopy(J, FaceMaterial);
            const int32 Pc = DaxGuildEmploy_BattleCharacter(Entry.Unit);
            if (Pc >= 0 && Copy)
            {
                UPellMenuManager* Menus = UPellMenuManager::GetInstance();
                Copy->SetTextureParameterValue(FName(TEXT("Face")), Menus ? Menus->GetFaceTexture(Pc) : nullptr);
                Copy->SetScalarParameterValue(FName(TEXT("saido")), bAffordable ? 1.0f : 0.0f);
                Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), 0.0f);
            }
            // When Copy is null the lambda leaves the widget's own surface in place.
            DrawRowImage(FACE, nullptr, Copy);
        }
        else
            DrawRowImage(FACE, nullptr, nullptr);
    }

    if (N == 0)
    {
        m_TopIndex = 0;
        DrawTextEntry(Canvas, DAXGUILDEMPLOY_EMPTY_TEXT, ANCHOR);
    }
    // The total passed is at least the number of visible rows, so 3 units in a view of 8 are given
    // as 8 of 8.
    if (ListWidget)
        DrawScrollBar(Canvas, ANCHOR, LIST, std::max(N, V), V, m_TopIndex,
                      -(ListWidget->Size.Y * float(m_TopIndex)), 0.0f, 0.0f);
    if (bCost)
        DrawWidget(Canvas, COST_HEADER, ANCHOR);

    // The shared cursor, while open and no dialog or message is up.
    if (GetState() != PELLWINDOW_OPEN)
        return;
    if (Ctrl && (Ctrl->CurrentState == DAXGUILDEMPLOY_CONFIRM || Ctrl->CurrentState == DAXGUILDEMPLOY_JOINED ||
                 Ctrl->CurrentState == DAXGUILDEMPLOY_CANT_EMPLOY))
        return;
    UUIObject* Place = FindChildWidget(CURSOR_PLACE);
    if (!Place || !ListWidget)
        return;
    const FVector2D At = GetWidgetPlace(Place, ANCHOR);
    // Only the difference between the cursor's cell and cell 0 is added, since the place widget
    // already stands at the first cell.
    const float CX = At.X + ListWidget->GetCellOffset(CURSOR_PLACE, 0, m_CursorIndex).X -
                     ListWidget->GetCellOffset(CURSOR_PLACE, 0, 0).X;
    const float CY = At.Y + ListWidget->GetCellOffset(CURSOR_PLACE, 0, m_CursorIndex).Y -
                     ListWidget->GetCellOffset(CURSOR_PLACE, 0, 0).Y + m_ScrollY;
    // While the list glides the cursor row may still lie in a fade zone or outside the band; the
    // shared cursor is not placed until the row is clear of both zones.
    if (CY < W + m_FadeTopEnd || CY > W + m_FadeBottomStart)
        return;
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->ShowCursorAt(CX, CY);
}
