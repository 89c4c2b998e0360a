// The confirm dialog: opening sized to its message and centred, the
// answers, the check box and its one explanation, the gliding marker, and
// its drawing from UI scene 5.
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <mutex>
#include <set>

IMPLEMENT_CLASS(UPellConfirmDialogWindow)

namespace
{
// Widgets of UI scene 5.
constexpr int32 W_END = 0;
constexpr int32 W_FRAME = 1; // the main layer and the frame's size
constexpr int32 W_DECORATION = 5;
constexpr int32 W_MESSAGE = 6;
// The list whose cells hold the answer text, its frame, the cursor and the marker's place; row 0
// is yes, row 1 is no.
constexpr int32 W_ANSWERS = 8;
constexpr int32 W_CURSOR = 11;
constexpr int32 W_ANSWER_TEXT = 13;
constexpr int32 W_ANSWER_FRAME = 14;
constexpr int32 W_START = 15;
constexpr int32 W_BACKGROUND = 16;
constexpr int32 W_MARKER = 18; // also the marker's place in an answer cell
// Where the marker goes while the cursor is on the check box row, which is not a cell of the list.
constexpr int32 W_CHECK_MARKER = 19;
constexpr int32 W_CHECK_BOX = 233;
constexpr int32 W_NUMBER = 309;
constexpr int32 W_CHECK_CAPTION = 504;
constexpr int32 W_CHECK_MARK = 505;

// Seconds between two nudges of the marker.
constexpr float MARKER_NUDGE_PERIOD = 1.5f;
constexpr float MARKER_NUDGE = 20.0f;
// The share of the remaining way the marker covers in one tick.
constexpr float MARKER_EASE = 0.4f;

const TCHAR* const EXPLANATION_LABEL = TEXT("btl_lockup_conf");

// A missing label is named once per run.
void WarnMissingLabel(const FString& Label)
{
    static std::mutex Lock;
    static std::set<FString> Warned;
    std::lock_guard<std::mutex> Guard(Lock);
    // The insertion succeeds only for a label not seen before; the lock keeps the set whole when
    // several threads warn.
    if (Warned.insert(Label).second)
        warnf(TEXT("Confirm dialog: msg_system_dialog has no message \"%s\"; the message is empty"), *Label);
}

const UFont* FontOf(const UPellUIText* Text)
{
    // Without a widget, font number 0 is used.
    return PellFontManager::GetFont(Text ? Text->m_FontNo : 0);
}

// A text with the settings of a text widget (white without one).
int32 CreateWidgetText(const FPellCodes& Codes, const UPellUIText* Widget, float BoxWidth, float BoxHeight)
{
    const FLinearColor C = Widget ? Widget->GetColor() : FLinearColor(1, 1, 1, 1);
    // Made at the origin. StepTexts sets the real place and the window's colour in each tick while
    // the dialog is open. The handle belongs to the caller and goes back through ReleaseTexts.
    return PellMessageManager::Get().CreateText(
        Codes, 0.0f, 0.0f, FontOf(Widget), C.R, C.G, C.B, C.A, Widget ? Widget->m_FontScale[0] : 1.0f,
        Widget ? Widget->m_FontScale[1] : 1.0f, Widget ? float(Widget->m_Spacing) : 0.0f, 0.0f,
        Widget ? Widget->m_HAlign : 0, Widget ? Widget->m_VAlign : 0, BoxWidth, BoxHeight);
}

FPellCodes WordText(const TCHAR* Label)
{
    FPellCodes Codes;
    // The answer can be ignored: a failed search leaves Codes empty.
    PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, Label, Codes);
    return Codes;
}

FVector2D CellPlace(UPellUIList* List, int32 Item, int32 Row)
{
    return List ? List->GetCellPosition(Item, 0, Row) : FVector2D(0.0f, 0.0f);
}
} // namespace

UPellConfirmDialogWindow::UPellConfirmDialogWindow() = default;

// Reports the material and both textures to the garbage collector, skipping those not loaded or
// not made yet.
void UPellConfirmDialogWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    for (UObject* Object : {static_cast<UObject*>(Background), static_cast<UObject*>(ArrowTexture),
                            static_cast<UObject*>(PlateTexture)})
        if (Object)
            Out.push_back(Object);
}

void UPellConfirmDialogWindow::FinishDestroy()
{
    if (Background)
    {
        // OpenConfirm roots the material. OnRemove normally undoes that; this covers a window
        // destroyed without it.
        Background->RemoveFromRoot();
        Background = nullptr;
    }
    UPellSelectWindow::FinishDestroy();
}

void UPellConfirmDialogWindow::Init()
{
    // The textures and the scene are fetched once; with the flag set a further call changes
    // nothing.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init(); // the window skin
    PlateTexture = LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"));
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        UIScene = Menu->GetUIScene(PELLCONFIRM_SCENE);
    ArrowTexture = LoadTexture2D(TEXT("MENU_8000_00_INTER"), TEXT("me1v_arrow_side01b"));
}

// ---- Operations ----

void UPellConfirmDialogWindow::CursorNext()
{
    // A dialog that ticks during a pause moves its cursor silently.
    if (!HasFlag(PELLWINDOW_TICK_WHEN_PAUSED))
        PellWindow_PlaySound(PELLCONFIRM_SOUND_CURSOR);
    // Wraps around at the end: with three rows the cursor goes 0, 1, 2, 0, with two rows 0, 1, 0.
    Cursor = Cursor + 1 >= ItemCount ? 0 : Cursor + 1;
}

void UPellConfirmDialogWindow::CursorPrev()
{
    if (!HasFlag(PELLWINDOW_TICK_WHEN_PAUSED))
        PellWindow_PlaySound(PELLCONFIRM_SOUND_CURSOR);
    Cursor = Cursor - 1 < 0 ? ItemCount - 1 : Cursor - 1;
}

int32 UPellConfirmDialogWindow::IsChecked() const
{
    // The checked bit counts only together with the check box bit.
    return (Options & PELLCONFIRM_CHECK_BOX) && (Options & PELLCONFIRM_CHECKED) ? 1 : 0;
}

void UPellConfirmDialogWindow::SetHideBackground(bool bHide)
{
    // OpenConfirm keeps this bit and the number bit, so both may be set before the dialog opens.
    Options = bHide ? (Options | PELLCONFIRM_NO_BACKGROUND) : (Options & ~PELLCONFIRM_NO_BACKGROUND);
}

void UPellConfirmDialogWindow::SetNumber(bool bShown, float Value, float SecondValue)
{
    Options = bShown ? (Options | PELLCONFIRM_NUMBER) : (Options & ~PELLCONFIRM_NUMBER);
    NumberValue = Value;
    SecondNumberValue = SecondValue;
}

void UPellConfirmDialogWindow::ReleaseTexts()
{
    PellMessageManager& Messages = PellMessageManager::Get();
    // Handles above 0 are live texts. Setting all three to -1 afterwards makes a second release
    // harmless.
    for (int32* Handle : {&MessageText, &YesText, &NoText})
        if (*Handle > 0)
            Messages.ReleaseText(*Handle);
    MessageText = YesText = NoText = -1;
}

// Resets the answer state, fits the frame to the message, centres it and creates the three texts.
// The order is binding: the measured slack gives WidthTaken and HeightTaken, these give the draw
// offset, and that in turn gives the text offset which the answers, the check row and the marker
// use. The return value is always 1.
int32 UPellConfirmDialogWindow::OpenConfirm(const FString& MessageLabel, int32 InYesSound, bool bCheckBox,
                                            bool bRemoveWhenClosed)
{
    PellWindow_PlaySound(PELLCONFIRM_SOUND_OPEN);
    SetState(PELLWINDOW_OPENING);
    if (!SubclassRef)
        SubclassRef = PellWindow_FindInput();
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_FRAME)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));

    ClearDecided();
    // Only the background and number bits survive. Checked and explained are dropped, so a
    // reopened dialog starts unticked and explains its check box again.
    Options = (Options & (PELLCONFIRM_NO_BACKGROUND | PELLCONFIRM_NUMBER)) |
              (bCheckBox ? PELLCONFIRM_CHECK_BOX : 0u);
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, bRemoveWhenClosed);
    ItemCount = bCheckBox ? 3 : 2;
    SetLayer(9);
    Result = -1;
    // Starts on no, so a decide pressed right away declines.
    Cursor = PELLCONFIRM_NO;
    ExplanationWindow = -1;
    // -1 asks for the default, which is the same sound as the one for no.
    YesSound = InYesSound == -1 ? PELLCONFIRM_SOUND_NO : InYesSound;

    FPellCodes Message;
    if (!PellWindow_FindSheetText(QuorPlanSheet::msg_system_dialog, MessageLabel, Message))
        WarnMissingLabel(MessageLabel);
    // A missing label and an empty string both arrive here, before the text is measured.
    if (Message.empty())
        PellMessage_Close(Message);

    // Sized to the message: the slack of the message widget is taken off the
    // frame, the check box row added to it.
    PellMessageManager& Messages = PellMessageManager::Get();
    auto* MessageWidget = Cast<UPellUIText>(FindChildWidget(W_MESSAGE));
    UUIObject* Frame = FindChildWidget(W_FRAME);
    // What the frame loses in height; negative when it grows. With a message widget 120 high, a
    // text of 80 and a check row of 60 it becomes 40 - 60 = -20, so the frame ends 20 taller.
    float HeightTaken = 0.0f;
    WidthTaken = 0.0f;
    if (MessageWidget)
    {
        FPellTextEntry Measure;
        Measure.Codes = Message;
        Measure.Font = FontOf(MessageWidget);
        Measure.GlyphScaleX = MessageWidget->m_FontScale[0];
        Measure.GlyphScaleY = MessageWidget->m_FontScale[1];
        Measure.Spacing = float(MessageWidget->m_Spacing);
        const FPellTextSize Size = Messages.MeasureText(Measure, 0);
        // The frame only shrinks to fit. A message larger than its widget leaves the authored size
        // as it is.
        if (MessageWidget->Size.Y > Size.Height)
        {
            HeightTaken = MessageWidget->Size.Y - Size.Height;
            MoveLayerEdge(PELLWINDOW_LAYER_MAIN, PELLWINDOW_EDGE_BOTTOM, -HeightTaken);
        }
        if (MessageWidget->Size.X > Size.Width)
        {
            WidthTaken = MessageWidget->Size.X - Size.Width;
            // All three layers lose the same width, so their right edges stay in line through
            // opening and closing.
            for (int32 Layer : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
                MoveLayerEdge(Layer, PELLWINDOW_EDGE_RIGHT, -WidthTaken);
        }
    }
    if (bCheckBox)
    {
        float Row = 0.0f;
        // The box and its caption each add their height to the row.
        for (int32 Id : {W_CHECK_BOX, W_CHECK_CAPTION})
            if (UUIObject* Widget = FindChildWidget(Id))
                Row += Widget->Size.Y;
        for (int32 Layer : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
            MoveLayerEdge(Layer, PELLWINDOW_EDGE_BOTTOM, Row);
        HeightTaken -= Row;
    }

    // Centred on the screen: the draw offset moves the authored frame there.
    const float FrameLeft = Frame ? Frame->GetLeft() : 0.0f;
    const float FrameTop = Frame ? Frame->GetTop() : 0.0f;
    const float FrameWidth = Frame ? Frame->Size.X : 0.0f;
    const float FrameHeight = Frame ? Frame->Size.Y : 0.0f;
    // For a screen 1280 wide and a frame 600 wide at left 100 with WidthTaken 200, the offset is
    // (1280 - 400) * 0.5 - 100 = 340. The frame is drawn from 440 to 840, with 440 free on either
    // side.
    SetDrawOffset((PELLWINDOW_SCREEN_WIDTH - (FrameWidth - WidthTaken)) * 0.5f - FrameLeft,
                  (PELLWINDOW_SCREEN_HEIGHT - (FrameHeight - HeightTaken)) * 0.5f - FrameTop);

    // The texts of an earlier opening go first; their handles are overwritten below and could not
    // be released after that.
    ReleaseTexts();
    const float BoxWidth = MessageWidget ? MessageWidget->Size.X - WidthTaken : 0.0f;
    // With the heights from above the box is 120 + 20 = 140, the text's 80 and the row's 60.
    const float BoxHeight = MessageWidget ? MessageWidget->Size.Y - HeightTaken : 0.0f;
    MessageText = CreateWidgetText(Message, MessageWidget, BoxWidth, BoxHeight);
    Messages.SetTextBox(MessageText, BoxWidth, BoxHeight);
    auto* AnswerWidget = Cast<UPellUIText>(FindChildWidget(W_ANSWER_TEXT));
    const float AnswerWidth = AnswerWidget ? AnswerWidget->Size.X : 0.0f;
    const float AnswerHeight = AnswerWidget ? AnswerWidget->Size.Y : 0.0f;
    YesText = CreateWidgetText(WordText(TEXT("confirm_yes")), AnswerWidget, AnswerWidth, AnswerHeight);
    NoText = CreateWidgetText(WordText(TEXT("confirm_no")), AnswerWidget, AnswerWidth, AnswerHeight);

    // The answers and the marker keep to the frame's middle and move up with its bottom.
    TextOffsetX = DrawOffsetX - WidthTaken * 0.5f;
    // In the width example TextOffsetX is 340 - 100 = 240, which takes the authored frame's
    // middle, 100 + 300 = 400, to 640, the middle of the screen. The height is taken off whole
    // because the frame shrinks from its bottom edge.
    TextOffsetY = DrawOffsetY - HeightTaken;
    // The marker begins in the middle of the screen and glides to the cursor's row from there.
    MarkerX = PELLWINDOW_SCREEN_WIDTH * 0.5f;
    MarkerY = PELLWINDOW_SCREEN_HEIGHT * 0.5f;
    MarkerTimer = 0.0f;

    if (Background)
    {
        // A dialog opened again without a removal between still holds its old material, which
        // would stay rooted once the pointer is replaced.
        Background->RemoveFromRoot();
        Background = nullptr;
    }
    Background = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
    Background->AddToRoot();
    // The material takes the background image's surface as its parent; without that widget it has
    // none.
    if (auto* Image = Cast<UUIImage>(FindChildWidget(W_BACKGROUND)))
        Background->SetParent(Cast<UMaterialInterface>(Image->GetSurface()));
    return 1;
}

// ---- Tick ----

void UPellConfirmDialogWindow::StepInput()
{
    const auto& SoftReset = PellCommonWindow_GetLinks().IsSoftResetting;
    // Keys count only in a fully open, undecided dialog with no explanation on screen and no soft
    // reset under way.
    if ((SoftReset && SoftReset()) || State != PELLWINDOW_OPEN || IsDecided() || ExplanationWindow != -1)
        return;
    // A dialog opened before the player's input existed finds it now.
    if (!SubclassRef)
        SubclassRef = PellWindow_FindInput();
    UObject* Input = SubclassRef;
    // One key is handled per tick, in this order. Up and down repeat while held; decide and cancel
    // need a fresh press.
    if (PellWindow_IsVKeyRpt(Input, PELLKEY_UP))
        CursorPrev();
    else if (PellWindow_IsVKeyRpt(Input, PELLKEY_DOWN))
        CursorNext();
    else if (PellWindow_IsVKeyTrg(Input, PELLKEY_DECIDE))
    {
        if (Cursor == PELLCONFIRM_CHECK_ROW)
        {
            // Toggled before the sound is chosen, so that the sound matches the new state.
            Options ^= PELLCONFIRM_CHECKED;
            PellWindow_PlaySound((Options & PELLCONFIRM_CHECKED) ? PELLCONFIRM_SOUND_CHECK
                                                                 : PELLCONFIRM_SOUND_UNCHECK);
            if (!(Options & PELLCONFIRM_EXPLAINED))
            {
                // Set before the window manager is asked for, so the explanation is tried once per
                // opening, whatever comes of it.
                Options |= PELLCONFIRM_EXPLAINED;
                if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
                {
                    // While this id is not -1 the keys are blocked; Tick resets it when the window
                    // is gone.
                    ExplanationWindow = Windows->CreateWindow<UPellSystemMessageWindow>();
                    if (auto* Explanation = Windows->FindWindow<UPellSystemMessageWindow>(ExplanationWindow))
                    {
                        Explanation->SetOverlayPass(true);
                        Explanation->ShowMessageByLabel(EXPLANATION_LABEL, 1, 0);
                    }
                }
            }
            // The check row only toggles; it never decides the dialog.
            return;
        }
        PellWindow_PlaySound(Cursor == PELLCONFIRM_NO ? PELLCONFIRM_SOUND_NO : YesSound);
        SetDecided();
        // Until this point Result holds the -1 from OpenConfirm, so that value means no answer
        // yet.
        Result = Cursor;
    }
    else if (PellWindow_IsVKeyTrg(Input, PELLKEY_CANCEL) && Cursor != PELLCONFIRM_NO)
    {
        PellWindow_PlaySound(PELLCONFIRM_SOUND_CANCEL);
        // Cancel does not answer the dialog. It moves the cursor to no, where a decide is still
        // needed, and on no it does nothing.
        Cursor = PELLCONFIRM_NO;
    }
}

void UPellConfirmDialogWindow::StepMarker()
{
    FVector2D Place;
    if (Cursor == PELLCONFIRM_CHECK_ROW)
    {
        UUIObject* Row = FindChildWidget(W_CHECK_MARKER);
        // TextOffsetX already holds half of WidthTaken. The other half makes the shift equal to
        // that of the check box, which Draw places at DrawOffsetX - WidthTaken.
        Place = PellWindow_ScenePosition(Row) + FVector2D(-WidthTaken * 0.5f, 0.0f);
    }
    else
        Place = CellPlace(Cast<UPellUIList>(FindChildWidget(W_ANSWERS)), W_MARKER, Cursor);
    MarkerTargetX = Place.X + TextOffsetX;
    MarkerTargetY = Place.Y + TextOffsetY;
    // The nudge changes the target for one tick only. A resting marker jumps 20 * 0.4 = 8 to the
    // right and then eases back over 4.8 and 2.88.
    if (MarkerTimer >= MARKER_NUDGE_PERIOD)
    {
        MarkerTargetX += MARKER_NUDGE;
        MarkerTimer = 0.0f;
    }
    // A fixed share per tick, not scaled by the elapsed time: a distance of 100 shrinks to 60,
    // then to 36.
    MarkerX += (MarkerTargetX - MarkerX) * MARKER_EASE;
    MarkerY += (MarkerTargetY - MarkerY) * MARKER_EASE;
}

void UPellConfirmDialogWindow::StepTexts(float DeltaSeconds)
{
    PellMessageManager& Messages = PellMessageManager::Get();
    const FVector2D MessageAt = PellWindow_ScenePosition(FindChildWidget(W_MESSAGE));
    auto* List = Cast<UPellUIList>(FindChildWidget(W_ANSWERS));
    // The message keeps to the frame's top left and takes the plain draw offset, while the answers
    // take the text offset, which follows the narrowed and shortened frame.
    const FVector2D Places[] = {MessageAt + FVector2D(DrawOffsetX, DrawOffsetY),
                                CellPlace(List, W_ANSWER_TEXT, 0) + FVector2D(TextOffsetX, TextOffsetY),
                                CellPlace(List, W_ANSWER_TEXT, 1) + FVector2D(TextOffsetX, TextOffsetY)};
    const int32 Handles[] = {MessageText, YesText, NoText};
    for (int32 I = 0; I < 3; ++I)
    {
        if (Handles[I] <= 0)
            continue;
        Messages.SetTextPosition(Handles[I], Places[I].X, Places[I].Y);
        Messages.SetTextColor(Handles[I], Color.R, Color.G, Color.B, Color.A);
        Messages.UpdateText(DeltaSeconds, Handles[I]);
    }
}

void UPellConfirmDialogWindow::Tick(float DeltaSeconds)
{
    // The base goes first, so the state tested below is the one it leaves behind.
    UPellSelectWindow::Tick(DeltaSeconds);
    if (IsOpen())
    {
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        // Done before StepInput, which ignores keys as long as the id is set; the dialog therefore
        // answers again in the very tick that finds the explanation gone.
        if (ExplanationWindow != -1 && (!Windows || !Windows->FindWindow(ExplanationWindow)))
            ExplanationWindow = -1;
        StepInput();
        MarkerTimer += DeltaSeconds;
        StepMarker();
        StepTexts(DeltaSeconds);
    }
    // Reached in each tick that finds the window closed, so OnRemove has to bear being called
    // repeatedly.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellConfirmDialogWindow::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    // A material or scene still held marks the first removal. Both are null at the end, so later
    // calls do not end the modal menu again; the test must stay ahead of the clearing. The pause
    // state is recomputed only for a dialog that ticks during a pause.
    if (const auto& End = PellCommonWindow_GetLinks().EndModalMenu; End && (Background || UIScene))
        End(HasFlag(PELLWINDOW_TICK_WHEN_PAUSED));
    ReleaseTexts();
    if (Background)
    {
        Background->RemoveFromRoot();
        Background->MarkPendingKill();
        Background = nullptr;
    }
    PellWindow_CloseScene(UIScene);
}

// ---- Draw ----

void UPellConfirmDialogWindow::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsActive())
        return;
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The background belongs to the pre-fade pass alone; everything after this block is drawn
    // whatever the pass.
    if (Windows && (Windows->GetPassFlags() & PELLPASS_PRE_FADE) && !(Options & PELLCONFIRM_NO_BACKGROUND) &&
        Background)
    {
        Background->SetVectorParameterValue(FName(TEXT("Color")), Color);
        if (UUIObject* Back = FindChildWidget(W_BACKGROUND))
        {
            float U = 0, V = 0, UL = 1, VL = 1;
            if (auto* Image = Cast<UUIImage>(Back); Image && Image->ImageComponent)
                Image->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
            // Drawn from the screen's corner without the draw offset, so centring the frame does
            // not move it.
            DrawCanvasTriangleScaled(Canvas, 0.0f, 0.0f, Back->Size.X, Back->Size.Y, U, V, UL, VL,
                                     Background->GetRenderProxy());
        }
    }
    // The base draws over the background and under the answers, which come next.
    UPellSelectWindow::Draw(Canvas);
    // The contents wait until the dialog is fully open; while it opens or closes, only the base's
    // drawing and the decoration show.
    if (State == PELLWINDOW_OPEN)
    {
        auto* List = Cast<UPellUIList>(FindChildWidget(W_ANSWERS));
        for (int32 Answer : {PELLCONFIRM_YES, PELLCONFIRM_NO})
        {
            // Elements of the list widget are drawn at their cell: the scene
            // position of the element is replaced by the cell's place.
            auto DrawElement = [&](int32 Id)
            {
                UUIObject* Element = List ? List->FindItem(Id) : nullptr;
                if (!Element)
                    return;
                // The draw call adds the element's scene position again, so it is taken off here.
                // An element at 50 with its cell at 200 passes 150 and lands on 200.
                const FVector2D Cell = CellPlace(List, Id, Answer) - PellWindow_ScenePosition(Element);
                PellWindow_DrawImageWidget(Canvas, Element, Cell.X + TextOffsetX, Cell.Y + TextOffsetY,
                                           Color);
            };
            // Drawn before the answer's frame and therefore beneath it. With the cursor on the
            // check row neither answer is highlighted.
            if (Answer == Cursor)
                DrawElement(W_CURSOR);
            DrawElement(W_ANSWER_FRAME);
        }
        if (Options & PELLCONFIRM_CHECK_BOX)
        {
            // The frame's right edge moved in by the whole WidthTaken, and the check row keeps its
            // distance to that edge. The answers, being centred, move by half.
            const float RowX = DrawOffsetX - WidthTaken, RowY = TextOffsetY;
            PellWindow_DrawImageWidget(Canvas, FindChildWidget(W_CHECK_BOX), RowX, RowY, Color);
            if (Options & PELLCONFIRM_CHECKED)
                PellWindow_DrawImageWidget(Canvas, FindChildWidget(W_CHECK_MARK), RowX, RowY, Color);
            PellWindow_DrawTextWidget(Canvas, Cast<UPellUIText>(FindChildWidget(W_CHECK_CAPTION)), RowX, RowY,
                                      Color);
        }
        if (auto* Marker = Cast<UUIImage>(FindChildWidget(W_MARKER)))
        {
            const FVector2D At = PellWindow_ScenePosition(Marker);
            // Without a background the arrow texture stands in for the widget's own surface,
            // keeping its size, texture rectangle and colour. MarkerX and MarkerY are screen
            // positions, so this branch uses them directly, while the other takes off the scene
            // position that the draw call adds.
            if ((Options & PELLCONFIRM_NO_BACKGROUND) && ArrowTexture)
            {
                float U = 0, V = 0, UL = 1, VL = 1;
                if (Marker->ImageComponent)
                    Marker->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
                const FLinearColor C = (Marker->ImageComponent ? Marker->ImageComponent->GetDrawColor()
                                                               : FLinearColor(1, 1, 1, 1)) *
                                       Color;
                DrawCanvasTileScaled(Canvas, MarkerX, MarkerY, Marker->Size.X, Marker->Size.Y, U, V, UL, VL,
                                     C, ArrowTexture->Resource, true);
            }
            else
                PellWindow_DrawImageWidget(Canvas, Marker, MarkerX - At.X, MarkerY - At.Y, Color);
        }
        PellMessageManager& Messages = PellMessageManager::Get();
        // Handles not above 0 stand for texts that do not exist and are passed over.
        for (int32 Handle : {MessageText, YesText, NoText})
            if (Handle > 0)
                Messages.DrawText(Canvas, Handle);
        if (Options & PELLCONFIRM_NUMBER)
            if (auto* Number = Cast<UPellUIBitmapFont>(FindChildWidget(W_NUMBER)))
            {
                const FVector2D At = PellWindow_ScenePosition(Number);
                const FLinearColor C = Number->GetColor() * Color;
                // The fraction is cut off, not rounded: 12.9 is drawn as 12.
                Number->DrawNumber(Canvas, At.X + TextOffsetX, At.Y + TextOffsetY, int32(NumberValue),
                                   Number->m_Align, C.R, C.G, C.B, C.A, -1, false, true);
            }
    }
    // Comes last and lies over the rest. It is drawn in every active state and takes the plain
    // draw offset.
    PellWindow_DrawImageWidget(Canvas, FindChildWidget(W_DECORATION), DrawOffsetX, DrawOffsetY, Color);
}
