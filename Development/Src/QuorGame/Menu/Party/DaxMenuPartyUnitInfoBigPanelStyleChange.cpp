// The equipment style page: texts and the list copy rebuilt when the shown
// unit or the controller's data version changes, the frame sized to the
// rows, the rows placed by the list's cells and the icons drawn from the
// panel's own textures.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelStyleChange.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

// Draws the style page from a copy of the controller's data. Draw compares the unit and list
// version with the cached pair and calls Rebuild on a difference, which refills m_StyleList and
// the text strings; everything after that reads the copy, while focus and cursor row come live
// from the controller. Text entries have fixed indices, 0 to 3 for captions and the current name
// and from 4 on for the rows, so Init must make them in ascending order. The DaxBigPanel_ helpers
// also serve the class and message panels.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelStyleChange)

namespace
{
// Widgets of the style page.
constexpr int32 FIXED[] = {5, 4, 3};
constexpr int32 CURRENT_NAME = 9, CURRENT_ICON = 10, CAPTION_NOW = 12, CURSOR_POINT = 14;
constexpr int32 FRAME_BOTTOM = 15, FRAME_MIDDLE = 16, FRAME_TOP = 17, HIGHLIGHT = 18, ROW_NAME = 19,
                ROW_ICON = 20, CAPTION_LIST = 21, LIST = 22, NONE_TEXT = 176;
// Text entries.
constexpr int32 TEXT_NOW = 0, TEXT_CURRENT = 1, TEXT_LIST = 2, TEXT_NONE = 3;

constexpr float DEFAULT_PITCH = 24.0f;
constexpr float DEFAULT_MIDDLE = 128.0f;

const TCHAR* const GIconPackage = TEXT("MENU_9100_00_INTER");

const FLinearColor GWhite(1.0f, 1.0f, 1.0f, 1.0f);

// An entry may exist only as a filler with handle -1, so the index check alone does not prove
// there is a text to set or draw.
bool HasHandle(const UPellGeneralWindow& Window, int32 Index)
{
    return Index >= 0 && size_t(Index) < Window.OwnedTexts.size() &&
           Window.OwnedTexts[size_t(Index)].Handle > 0;
}
} // namespace

// Style 3 reads row 4. The upper bound is one less than the row count to allow for that shift: a
// sheet of 10 rows names styles 0 to 8.
FPellCodes DaxBigStyle_Name(int32 Style)
{
    // Row 0 is not the name of style 0.
    if (Style < 0 || Style >= PellSheet_RowCount(QuorPlanSheet::word_equipment_eqstyle) - 1)
        return PellMenuScreen_BlankText();
    return DaxBigPanel_TextOrBlank(PellBattle_WordText(QuorPlanSheet::word_equipment_eqstyle, Style + 1));
}

// With a pitch of 24 and a middle of 128, five rows give a length of 5 * 24 - 16 = 104, so Scale
// is 0.8125 and Offset -24: the bottom moves up. Ten rows give 224, 1.75 and 96. No rows count as
// one, which leaves room for the "none" text.
FDaxBigStyleFrame DaxBigStyle_Frame(int32 Rows, float Pitch, float MiddleHeight)
{
    FDaxBigStyleFrame Out;
    // Two rows keep the defaults, Scale 1 and Offset 0; the formula would give 32 for them at that
    // pitch.
    if (Rows == 2)
        return Out;
    const float Length = float(std::max(Rows, 1)) * Pitch - 16.0f;
    // A middle of no height keeps its authored height.
    if (MiddleHeight > 0.0f)
        Out.Scale = Length / MiddleHeight;
    Out.Offset = Length - MiddleHeight;
    return Out;
}

void DaxBigPanel_MakeText(UDaxMenuPartyPanel& Panel, int32 Index, int32 Key, const TCHAR* Label)
{
    UUIObject* Widget = Panel.FindChildWidget(Key);
    const bool bFits = Label ? Cast<UPellUITextBox>(Widget) != nullptr : Cast<UPellUIText>(Widget) != nullptr;
    if (!bFits || Index < 0)
        return;
    // The create calls below are expected to add their entry at the end, so the gap left by
    // missing widgets is filled first. If entries 0 to 3 made nothing, a call for Index 4 first
    // adds four fillers.
    if (Panel.OwnedTexts.size() < size_t(Index))
        Panel.OwnedTexts.resize(size_t(Index), UPellGeneralWindow::FOwnedText{-1, 0, 0});
    // An entry already at this index is left alone; creating again would put the new text at a
    // later index than the one asked for.
    if (Panel.OwnedTexts.size() > size_t(Index))
        return;
    if (Label)
        Panel.CreateWidgetLabelText(Key, 2, Label);
    else
        Panel.CreateWidgetText(Key);
}

void DaxBigPanel_SetText(UDaxMenuPartyPanel& Panel, int32 Index, const FPellCodes& Text)
{
    if (HasHandle(Panel, Index))
        PellMessageManager::Get().SetTextString(Panel.OwnedTexts[size_t(Index)].Handle, Text);
}

FPellCodes DaxBigPanel_TextOrBlank(const FPellCodes& Text)
{
    // A string can hold codes and still show nothing, so the plain text is tested as well as the
    // code list.
    if (Text.empty() || PellMessageManager::ToPlainText(Text).IsEmpty())
        return PellMenuScreen_BlankText();
    return Text;
}

// ---- The panel ----

void UDaxMenuPartyUnitInfoBigPanelStyleChange::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // The widgets are those of the equipment-slot scene, not the controller's.
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // The scene is replaced after the base Init and before any text is made, since MakeText looks
    // its widgets up by id. ChildWidgets is emptied along with it so that nothing gathered under
    // the former scene is found.
    UIScene = Menus ? Menus->GetUIScene(DAXPARTYSLOT_SCENE) : nullptr;
    ChildWidgets.clear();

    DaxBigPanel_MakeText(*this, TEXT_NOW, CAPTION_NOW);
    DaxBigPanel_MakeText(*this, TEXT_CURRENT, CURRENT_NAME, TEXT("unknown"));
    DaxBigPanel_MakeText(*this, TEXT_LIST, CAPTION_LIST);
    DaxBigPanel_MakeText(*this, TEXT_NONE, NONE_TEXT);
    // All row texts are made on the one row-name widget; Draw moves each to its own row.
    for (int32 I = 0; I < DAXBIGSTYLE_ROW_TEXTS; ++I)
        DaxBigPanel_MakeText(*this, DAXBIGSTYLE_FIRST_ROW_TEXT + I, ROW_NAME, TEXT("unknown"));

    // The slot is the style id, which GetStyleIcon relies on.
    ObjectList.assign(size_t(DAXPARTYSLOT_SKILL_ICONS), nullptr);
    for (int32 S = 0; S < DAXPARTYSLOT_SKILL_ICONS; ++S)
        ObjectList[size_t(S)] = LoadTexture2D(GIconPackage, DaxPartySlot_StyleIconName(S));
}

void UDaxMenuPartyUnitInfoBigPanelStyleChange::AttachScene(UUIScene* InScene)
{
    // Another scene's widgets of the same ids are not the page's: without the
    // slot scene the page draws nothing.
    (void)InScene;
}

UTexture2D* UDaxMenuPartyUnitInfoBigPanelStyleChange::GetStyleIcon(int32 Style) const
{
    return Style >= 0 && Style < DAXPARTYSLOT_SKILL_ICONS && size_t(Style) < ObjectList.size()
               ? Cast<UTexture2D>(ObjectList[size_t(Style)])
               : nullptr;
}

void UDaxMenuPartyUnitInfoBigPanelStyleChange::Rebuild(int32 Unit, int32 Version, int32 Current,
                                                       const TArray<int32>& List)
{
    // Both keys are stored with the data they belong to, so the next Draw skips the rebuild until
    // one of them changes. Row texts beyond a shorter new list keep their old strings, but Draw
    // stops at the list's size.
    m_CachedUnitIndex = Unit;
    m_CachedListVersion = Version;
    m_CurrentStyle = Current;
    m_StyleList = List;
    DaxBigPanel_SetText(*this, TEXT_CURRENT, DaxBigStyle_Name(m_CurrentStyle));
    // Past the eleventh row there is no text; the eleventh is never drawn.
    const int32 Rows = std::min(int32(m_StyleList.size()), DAXBIGSTYLE_ROW_TEXTS);
    for (int32 I = 0; I < Rows; ++I)
        DaxBigPanel_SetText(*this, DAXBIGSTYLE_FIRST_ROW_TEXT + I, DaxBigStyle_Name(m_StyleList[size_t(I)]));
}

void UDaxMenuPartyUnitInfoBigPanelStyleChange::Draw(FCanvas* Canvas)
{
    if (!IsActive() || !Canvas)
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    if (!Ctrl)
        return;
    const int32 Unit = Ctrl->GetPositionUnit();
    if (Unit != m_CachedUnitIndex || Ctrl->m_ListVersion != m_CachedListVersion)
        Rebuild(Unit, Ctrl->m_ListVersion, Ctrl->m_CurrentEqStyle, Ctrl->m_EqStyleList);
    // A unit without a character record draws nothing, not even the frame.
    if (!PartyData_Character(m_CachedUnitIndex))
        return;

    // The frame follows the rows; two rows stand as authored.
    const int32 Rows = std::clamp(int32(m_StyleList.size()), 0, DAXBIGSTYLE_ROWS);
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    // The defaults stand in when the list or the middle image is missing. With two rows they are
    // not used, as DaxBigStyle_Frame returns early.
    float Pitch = DEFAULT_PITCH, Middle = DEFAULT_MIDDLE;
    if (Rows != 2)
    {
        // The pitch is the vertical distance between the highlight's cells in rows 0 and 1.
        if (List)
            Pitch = List->GetCellOffset(HIGHLIGHT, 0, 1).Y - List->GetCellOffset(HIGHLIGHT, 0, 0).Y;
        if (const UUIObject* Image = FindChildWidget(FRAME_MIDDLE))
            Middle = Image->Size.Y;
    }
    const FDaxBigStyleFrame Frame = DaxBigStyle_Frame(Rows, Pitch, Middle);
    DrawImageWidget(Canvas, FRAME_TOP);
    FPellMenuWidgetDraw Piece;
    if (PrepareWidget(FRAME_MIDDLE, GetRootKey(), GWhite, Piece))
    {
        // Only the height is stretched. The bottom piece then moves by the same amount the middle
        // gained or lost, which keeps the two joined.
        Piece.Height *= Frame.Scale;
        DrawPreparedWidget(Canvas, Piece);
    }
    if (PrepareWidget(FRAME_BOTTOM, GetRootKey(), GWhite, Piece))
    {
        Piece.Y += Frame.Offset;
        DrawPreparedWidget(Canvas, Piece);
    }

    const bool bFocused = Ctrl->CurrentState == DAXPARTYBIG_STATE_STYLE;
    if (Rows == 0)
    {
        if (OwnedTexts.size() > size_t(TEXT_NONE))
            DrawWidgetText(Canvas, TEXT_NONE);
    }
    else if (List)
    {
        // The shift is measured from row 0, where the widgets already stand: at a pitch of 24, row
        // 3 gives 72 and row 0 gives nothing.
        const auto Shift = [&](int32 Key, int32 Row)
        {
            const UUIObject* Widget = FindChildWidget(Key);
            const FName Name = Widget ? Widget->GetFName() : FName();
            return List->GetCellOffsetByName(Name, 0, Row) - List->GetCellOffsetByName(Name, 0, 0);
        };
        for (int32 R = 0; R < Rows; ++R)
        {
            // The highlight is drawn before the row's name and icon so that it lies beneath them.
            if (bFocused && R == Ctrl->m_EqStyleCursor)
            {
                const FVector2D By = Shift(HIGHLIGHT, R);
                DrawImageWidgetWithTexture(Canvas, HIGHLIGHT, nullptr, By.X, By.Y);
            }
            const int32 Entry = DAXBIGSTYLE_FIRST_ROW_TEXT + R;
            if (HasHandle(*this, Entry))
            {
                const FVector2D By = Shift(ROW_NAME, R);
                DrawWidgetText(Canvas, Entry, By.X, By.Y);
            }
            const FVector2D By = Shift(ROW_ICON, R);
            DrawImageWidgetWithTexture(Canvas, ROW_ICON, GetStyleIcon(m_StyleList[size_t(R)]), By.X, By.Y);
        }
    }

    if (OwnedTexts.size() > size_t(TEXT_LIST))
        DrawWidgetText(Canvas, TEXT_LIST);
    for (int32 Key : FIXED)
        DrawImageWidget(Canvas, Key);
    if (OwnedTexts.size() > size_t(TEXT_CURRENT))
        DrawWidgetText(Canvas, TEXT_CURRENT);
    DrawImageWidgetWithTexture(Canvas, CURRENT_ICON, GetStyleIcon(m_CurrentStyle));
    if (OwnedTexts.size() > size_t(TEXT_NOW))
        DrawWidgetText(Canvas, TEXT_NOW);

    // The shared cursor is placed only once the window is fully open, and only when there are
    // rows, focus, a list and the anchor widget.
    if (GetState() != PELLWINDOW_OPEN || Rows == 0 || !bFocused || !List ||
        !Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT)))
        return;
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    if (!Info)
        return;
    // The anchor has no offset values of its own: its place is the point.
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    // The same row 0 difference as for the rows, so the cursor moves in step with the highlight.
    const FVector2D By =
        List->GetCellOffset(CURSOR_POINT, 0, Ctrl->m_EqStyleCursor) - List->GetCellOffset(CURSOR_POINT, 0, 0);
    Info->ShowCursorAt(At.X + By.X, At.Y + By.Y);
}
