// The analog-stick dialog of the settings screen.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelAnalogSet.h"

#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/UIScene.h"

// Draws the dialog that asks for the four stick directions one after another and then shows a
// check with a yes/no choice. Init finds the scene and builds the texts once, each in a fixed slot
// of OwnedTexts, and OnRemove releases them. Every draw first copies the step, the choice and the
// stick values from the settings controller, then measures the content and derives one layout from
// it. All pieces share the layout's Top offset, so the dialog moves as a whole when its height
// changes.
IMPLEMENT_CLASS(UDaxMenuInfoSettingPanelAnalogSet)

namespace
{
constexpr float ScreenMiddle = 360.0f;
// The choice rows' third cell: the content of the check reaches its mark.
constexpr int32 RowsReach = 2;

// The stick picture's and the marks' copy slots.
struct FSlotted
{
    int32 Id;
    int32 Slot;
};
// Slots 0 to 4 here and 5 to 8 in Marks never overlap, so each of these pieces has a slot number
// of its own.
constexpr FSlotted StickPicture[] = {{21, 0}, {22, 1}, {23, 2}, {24, 3}, {25, 4}};
constexpr FSlotted Marks[] = {{DAXANALOGSET_W_MARK_UP, 5},
                              {DAXANALOGSET_W_MARK_LEFT, 6},
                              {DAXANALOGSET_W_MARK_RIGHT, 7},
                              {DAXANALOGSET_W_MARK_DOWN, 8}};

bool IsTextWidget(const UUIObject* Widget)
{
    return Cast<UPellUITextBox>(Widget) || Cast<UPellUIText>(Widget);
}
} // namespace

FDaxAnalogSetLayout DaxAnalogSet_Layout(float ContentHeight, float BodyHeight)
{
    FDaxAnalogSetLayout Layout;
    Layout.ContentHeight = ContentHeight;
    Layout.BodyHeight = BodyHeight;
    // A body of no height cannot be stretched: it keeps its authored size.
    Layout.Stretch = BodyHeight > 0.0f ? ContentHeight / BodyHeight : 1.0f;
    // With content 300 and body 200 the stretch is 1.5, the bottom edge moves down by 100 and Top
    // is 360 - 150 = 210. Content shorter than the body gives a negative shift, which pulls the
    // bottom edge up.
    Layout.BottomShift = ContentHeight - BodyHeight;
    Layout.Top = ScreenMiddle - ContentHeight * 0.5f;
    return Layout;
}

void UDaxMenuInfoSettingPanelAnalogSet::Init()
{
    // A second call returns here, so the base Init and the scene lookup run once while the flag
    // stays set.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXANALOGSET_SCENE);
    // Has to follow the scene lookup, because CreateTexts returns at once without a scene.
    CreateTexts();
}

UPellUIAnimPanel* UDaxMenuInfoSettingPanelAnalogSet::FindAnimation(int32 Type) const
{
    if (!UIScene)
        return nullptr;
    // Any type other than start and end falls back to the plain window animation.
    const TCHAR* Name = Type == PELLWINDOW_LAYER_START ? TEXT("confirmation_window_start")
                        : Type == PELLWINDOW_LAYER_END ? TEXT("confirmation_window_end")
                                                       : TEXT("confirmation_window");
    return Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(Name)));
}

void UDaxMenuInfoSettingPanelAnalogSet::OnRemove()
{
    PellMessageManager& Messages = PellMessageManager::Get();
    for (FOwnedText& Text : OwnedTexts)
        if (Text.Handle > 0)
            Messages.ReleaseText(Text.Handle);
    // Emptying the list also lets CreateTexts build again, since it refuses while entries exist.
    OwnedTexts.clear();
    UPellMenuScreenPanel::OnRemove();
}

void UDaxMenuInfoSettingPanelAnalogSet::CreateText(int32 Index, int32 Id, int32 Sheet, const TCHAR* Label)
{
    FPellCodes Text;
    // A label that is missing or empty becomes a blank text, so its slot is still filled.
    if (!PellWindow_FindSheetText(Sheet, FString(Label), Text) || Text.empty())
        Text = PellMenuScreen_BlankText();
    const int32 At = AddWidgetText(Id, &Text);
    if (At < 0)
        return;
    // Relies on AddWidgetText having appended the entry, so that At is the last element. The entry
    // is copied before pop_back destroys it, then stored under its fixed Index, where the drawing
    // code looks it up by constant.
    const FOwnedText Entry = OwnedTexts[size_t(At)];
    OwnedTexts.pop_back();
    // Fills any gap with placeholders whose handle is not positive, which the release loop and the
    // height measurement skip. Storing index 5 in a list of two grows it to six.
    if (OwnedTexts.size() <= size_t(Index))
        OwnedTexts.resize(size_t(Index) + 1, FOwnedText{-1, 0, 0});
    OwnedTexts[size_t(Index)] = Entry;
    if (Entry.Handle > 0)
        if (const UUIObject* Widget = FindChildWidget(Id))
            PellMessageManager::Get().SetTextBox(Entry.Handle, Widget->Size.X, Widget->Size.Y);
}

void UDaxMenuInfoSettingPanelAnalogSet::CreateTexts()
{
    // Texts that already exist are kept, so a repeated call creates no second set of handles.
    if (!UIScene || !OwnedTexts.empty())
        return;
    // The scene's answer text of the yes/no row is a text widget (the
    // confirm dialog shares it); a text box serves as well.
    if (IsTextWidget(FindChildWidget(DAXANALOGSET_W_INSTRUCTION)))
    {
        const int32 Sheet = QuorPlanSheet::msg_system_dialog;
        CreateText(DAXANALOGSET_TEXT_UP, DAXANALOGSET_W_INSTRUCTION, Sheet, TEXT("sys_setting_analog_assign_u"));
        CreateText(DAXANALOGSET_TEXT_DOWN, DAXANALOGSET_W_INSTRUCTION, Sheet, TEXT("sys_setting_analog_assign_d"));
        CreateText(DAXANALOGSET_TEXT_LEFT, DAXANALOGSET_W_INSTRUCTION, Sheet, TEXT("sys_setting_analog_assign_l"));
        CreateText(DAXANALOGSET_TEXT_RIGHT, DAXANALOGSET_W_INSTRUCTION, Sheet,
                   TEXT("sys_setting_analog_assign_r"));
        CreateText(DAXANALOGSET_TEXT_CHECK, DAXANALOGSET_W_INSTRUCTION, Sheet,
                   TEXT("sys_setting_analog_assign_c"));
    }
    if (IsTextWidget(FindChildWidget(DAXANALOGSET_W_ROW_TEXT)))
    {
        const int32 Sheet = QuorPlanSheet::word_menu_command;
        CreateText(DAXANALOGSET_TEXT_YES, DAXANALOGSET_W_ROW_TEXT, Sheet, TEXT("confirm_yes"));
        CreateText(DAXANALOGSET_TEXT_NO, DAXANALOGSET_W_ROW_TEXT, Sheet, TEXT("confirm_no"));
    }
}

void UDaxMenuInfoSettingPanelAnalogSet::RefreshFromCtrl()
{
    // Without a controller the values of the last refresh stay in use.
    const UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl();
    if (!Ctrl)
        return;
    AssignStep = Ctrl->AnalogStep;
    bYesSelected = (Ctrl->ControlFlags & UDaxMenuInfoSettingCtrl::AnalogFinishFlag) ? 1u : 0u;
    // StickMirror holds an X and Y pair per stick: elements 2 and 3 for the camera stick, 0 and 1
    // otherwise.
    const bool bCamera = Ctrl->PadCursor == DAX_SETTING_CAMERA_STICK;
    StickX = Ctrl->StickMirror[bCamera ? 2 : 0];
    StickY = Ctrl->StickMirror[bCamera ? 3 : 1];
}

float UDaxMenuInfoSettingPanelAnalogSet::GetBodyHeight()
{
    const auto* Body = Cast<UUIImage>(FindChildWidget(DAXANALOGSET_W_BODY));
    return Body ? Body->Size.Y : DAXANALOGSET_DEFAULT_BODY;
}

float UDaxMenuInfoSettingPanelAnalogSet::GetContentHeight(float Body)
{
    if (AssignStep == DAXANALOGSET_STEP_CHECK)
    {
        auto* Rows = Cast<UPellUIList>(PellUI_FindChildWidget(UIScene, DAXANALOGSET_W_ROWS));
        const UUIObject* Instruction = PellUI_FindChildWidget(UIScene, DAXANALOGSET_W_INSTRUCTION);
        // Returning the body's own height means no stretch and no shift, so the frame keeps its
        // authored size.
        if (!Rows || !Instruction)
            return Body;
        // Measures from the top of the instruction to the mark's place in cell 2, just past the
        // two choice rows 0 and 1. With the list at 400, a cell offset of 80 and the instruction
        // at 300, the height is 180.
        return Rows->GetPositionSumTo(nullptr).Y + Rows->GetCellOffset(DAXANALOGSET_W_ROW_MARK, 0, RowsReach).Y -
               Instruction->GetPositionSumTo(nullptr).Y;
    }
    // The check text's height whichever text the step shows; the authored
    // height without that text.
    const size_t Check = size_t(DAXANALOGSET_TEXT_CHECK);
    // The list can be shorter than this index when the instruction widget was not a text, so the
    // size is tested before the element.
    if (Check >= OwnedTexts.size() || OwnedTexts[Check].Handle <= 0)
        return Body;
    return PellMessageManager::Get().GetTextSize(OwnedTexts[Check].Handle, 0).Height;
}

int32 UDaxMenuInfoSettingPanelAnalogSet::InstructionEntry(int32 Step)
{
    switch (Step)
    {
    case 0:
        return DAXANALOGSET_TEXT_UP;
    case 1:
        return DAXANALOGSET_TEXT_DOWN;
    case 2:
        return DAXANALOGSET_TEXT_LEFT;
    case 3:
        return DAXANALOGSET_TEXT_RIGHT;
    case DAXANALOGSET_STEP_CHECK:
        return DAXANALOGSET_TEXT_CHECK;
    // An unknown step has no text, and DrawWidgets skips the instruction for -1.
    default:
        return -1;
    }
}

bool UDaxMenuInfoSettingPanelAnalogSet::IsMarkLit(int32 Id) const
{
    // While assigning, exactly the direction being asked for is lit. On the check the marks follow
    // the stick: X 0.4 with Y -0.2 lights right and down, and a stick at 0 on both axes lights
    // none.
    const bool bCheck = AssignStep == DAXANALOGSET_STEP_CHECK;
    switch (Id)
    {
    case DAXANALOGSET_W_MARK_UP:
        return AssignStep == 0 || (bCheck && StickY > 0.0f);
    case DAXANALOGSET_W_MARK_DOWN:
        return AssignStep == 1 || (bCheck && StickY < 0.0f);
    case DAXANALOGSET_W_MARK_LEFT:
        return AssignStep == 2 || (bCheck && StickX < 0.0f);
    case DAXANALOGSET_W_MARK_RIGHT:
        return AssignStep == 3 || (bCheck && StickX > 0.0f);
    default:
        return false;
    }
}

void UDaxMenuInfoSettingPanelAnalogSet::DrawPiece(FCanvas* Canvas, int32 Id, float DX, float DY, float HeightScale,
                                                  int32 Slot)
{
    FPellMenuWidgetDraw Draw;
    if (!PrepareWidget(Id, DAXANALOGSET_W_ROOT, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
        return;
    Draw.X += DX;
    Draw.Y += DY;
    // Only the height is scaled, not the position. The body is the one piece drawn with a factor
    // other than 1.
    Draw.Height *= HeightScale;
    DrawPreparedWidget(Canvas, Draw, Slot);
}

void UDaxMenuInfoSettingPanelAnalogSet::DrawChoiceRows(FCanvas* Canvas, float Top)
{
    auto* Rows = Cast<UPellUIList>(FindChildWidget(DAXANALOGSET_W_ROWS));
    if (!Rows)
        return;
    const int32 Selected = bYesSelected ? 0 : 1;
    // Each element moves by its own cell offset in row r against row 0.
    auto RowShift = [&](int32 Id, int32 Row)
    {
        // Row 0 always gets a shift of zero and keeps the authored place. With cell offsets of 10
        // and 50, row 1 moves by 40; using 50 directly would count the first cell's offset as
        // well.
        const UUIObject* Element = FindChildWidget(Id);
        if (!Element)
            return FVector2D(0.0f, 0.0f);
        const FName Name = Element->GetFName();
        const FVector2D At = Rows->GetCellOffsetByName(Name, 0, Row);
        const FVector2D First = Rows->GetCellOffsetByName(Name, 0, 0);
        return FVector2D(At.X - First.X, At.Y - First.Y);
    };
    for (int32 Row = 0; Row < 2; ++Row)
    {
        // The order sets the layering: the mark lies under the frame and text of the selected row,
        // and the second mark piece goes over them.
        if (Row == Selected)
        {
            const FVector2D Shift = RowShift(DAXANALOGSET_W_ROW_MARK, Row);
            DrawPiece(Canvas, DAXANALOGSET_W_ROW_MARK, Shift.X, Shift.Y + Top);
        }
        const FVector2D Frame = RowShift(DAXANALOGSET_W_ROW_FRAME, Row);
        DrawPiece(Canvas, DAXANALOGSET_W_ROW_FRAME, Frame.X, Frame.Y + Top);
        const FVector2D Text = RowShift(DAXANALOGSET_W_ROW_TEXT, Row);
        // Needs the no text to sit directly after the yes text, since the row number is added to
        // the yes index.
        DrawTextEntry(Canvas, DAXANALOGSET_TEXT_YES + Row, DAXANALOGSET_W_ROOT, Text.X, Text.Y + Top);
        if (Row == Selected)
        {
            const FVector2D Shift = RowShift(DAXANALOGSET_W_ROW_MARK_AFTER, Row);
            DrawPiece(Canvas, DAXANALOGSET_W_ROW_MARK_AFTER, Shift.X, Shift.Y + Top);
        }
    }
}

void UDaxMenuInfoSettingPanelAnalogSet::DrawWidgets(FCanvas* Canvas)
{
    // Comes before the measuring, because the content height depends on the step copied here.
    RefreshFromCtrl();
    if (!UIScene || !Canvas)
        return;
    const float Body = GetBodyHeight();
    const FDaxAnalogSetLayout Layout = DaxAnalogSet_Layout(GetContentHeight(Body), Body);
    const float Top = Layout.Top;

    DrawPiece(Canvas, DAXANALOGSET_W_TOP, 0.0f, Top);
    DrawPiece(Canvas, DAXANALOGSET_W_BODY, 0.0f, Top, Layout.Stretch);
    // The shift equals the height the body gained, so the bottom edge follows the end of the
    // stretched body.
    DrawPiece(Canvas, DAXANALOGSET_W_BOTTOM, 0.0f, Top + Layout.BottomShift);
    DrawPiece(Canvas, DAXANALOGSET_W_DECORATION, 0.0f, Top);

    const int32 Instruction = InstructionEntry(AssignStep);
    if (Instruction >= 0)
        DrawTextEntry(Canvas, Instruction, DAXANALOGSET_W_ROOT, 0.0f, Top);
    if (AssignStep == DAXANALOGSET_STEP_CHECK)
        DrawChoiceRows(Canvas, Top);

    // The picture is drawn before the marks, so a lit mark lies on top of it.
    for (const FSlotted& Piece : StickPicture)
        DrawPiece(Canvas, Piece.Id, 0.0f, Top, 1.0f, Piece.Slot);
    for (const FSlotted& Mark : Marks)
        if (IsMarkLit(Mark.Id))
            DrawPiece(Canvas, Mark.Id, 0.0f, Top, 1.0f, Mark.Slot);
}
