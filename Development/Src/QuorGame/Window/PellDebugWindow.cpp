/*
 * Runs a message box that can ask a question, and the list of choices it opens for that.
 * OpenMessage looks up a label, creates the text and resizes the box to fit; Tick then advances
 * the text and acts on its mode. When the text reaches a choice, the message window creates a
 * choice window through the window manager, polls it on later ticks, copies the decided value into
 * its own result and closes it. Both windows bind their panels from the same UI scene in Init,
 * which has to run before they are opened because the open calls look up their widgets there.
 */
#include "Development/Src/QuorGame/Window/PellDebugWindow.h"

#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Render/Canvas.h"

IMPLEMENT_CLASS(UPellDebugSelectWindow)
IMPLEMENT_CLASS(UPellDebugWindow)

namespace
{
// Each prefix names the main panel in the scene; InitDebugWindow adds "_start" and "_end" to it
// for the other two layers, giving for example debug_talk_window_start.
const TCHAR* const SELECT_PREFIX = TEXT("debug_Selection");
const TCHAR* const TALK_PREFIX = TEXT("debug_talk_window");
const TCHAR* const SELECT_LIST = TEXT("lis_select_center_01");
const TCHAR* const SELECT_TEXT = TEXT("txb_select_center_01");
const TCHAR* const SELECT_ICON = TEXT("icon_Panel");
const TCHAR* const TALK_TEXT = TEXT("txb_talk_center_01");

constexpr int32 SOUND_OPEN = 41;
constexpr int32 SOUND_CURSOR = 42;
constexpr int32 SOUND_DECIDE = 43;
constexpr int32 SOUND_CANCEL = 44;

// The authored choice window holds three items.
constexpr int32 AUTHORED_ITEMS = 3;
// The origin of the message window. OpenMessage also measures the text position and the place of
// the choice window from it, so the three move together.
constexpr float TALK_X = 100.0f;
constexpr float TALK_Y = 100.0f;

// A null scene gives null, so callers test only the widget they get back.
UUIObject* FindNamed(UUIScene* Scene, const FString& Name)
{
    return Scene ? Scene->FindChildByName(FName(*Name)) : nullptr;
}

// The common start of both windows: skin 3, scene 74, the layers of the
// prefix, the player's input. Answers the scene.
UUIScene* InitDebugWindow(UPellGeneralWindow& Window, const TCHAR* Prefix, UObject*& Input)
{
    UUIScene* Scene = nullptr;
    // Without a menu manager the scene stays null, and every lookup below then yields null as
    // well.
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
    {
        Window.SetSkin(Menu->GetWindowSkin(PELLDEBUG_SKIN));
        Scene = Menu->GetUIScene(PELLDEBUG_SCENE);
    }
    Window.UIScene = Scene;
    const FString Name(Prefix);
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindNamed(Scene, Name + TEXT("_start"))));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindNamed(Scene, Name)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindNamed(Scene, Name + TEXT("_end"))));
    // Input is a reference to the window's own member, so the object found here is kept there, and
    // one already held is not replaced.
    if (!Input)
        Input = PellWindow_FindInput();
    return Scene;
}

// An outline in layout units.
void DrawOutline(FCanvas* Canvas, float Left, float Top, float Right, float Bottom, const FLinearColor& Color)
{
    // Positions and sizes go through different scaling functions, so the extent is taken as a
    // difference first and scaled as a length, not as a second position.
    const FVector2D Position(ScaleScreenPosX(Left), ScaleScreenPosY(Top));
    const FVector2D Size(ScaleScreenX(Right - Left), ScaleScreenY(Bottom - Top));
    Canvas->DrawBox(Position, Size, Color);
}
} // namespace

// ---- Choice window ----

void UPellDebugSelectWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    // The cast gives both list entries the type UObject*, which the braced list needs to have a
    // single element type.
    for (UObject* Object : {static_cast<UObject*>(DebugScene), Input})
        if (Object)
            Out.push_back(Object);
}

void UPellDebugSelectWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    FrameStyle = 2;
    DebugScene = InitDebugWindow(*this, SELECT_PREFIX, Input);
}

int32 UPellDebugSelectWindow::OpenList(int32 InX, int32 InY, const TArray<int32>& InValues,
                                       const TArray<FPellCodes>& InTexts, int32 InCancelItem,
                                       int32 StartCursor)
{
    SetState(PELLWINDOW_OPENING);
    auto* TextBox = Cast<UPellUITextBox>(FindNamed(DebugScene, SELECT_TEXT));
    // The font comes from the authored text box and is kept for Draw; without the box, font number
    // 0 is used.
    Font = PellFontManager::GetFont(TextBox ? TextBox->m_FontNo : 0);
    ItemTexts = InTexts;
    Items.clear();
    for (const FPellCodes& Text : InTexts)
        Items.push_back(PellMessageManager::ToPlainText(Text));
    Values = InValues;
    // A decision left from an earlier opening would make Tick return before it reads any key.
    ClearDecided();
    Cursor = StartCursor;
    CancelItem = InCancelItem;
    ItemCount = int32(InTexts.size());
    // The authored panel fits three rows, so its bottom edge moves by one icon height for each row
    // more or fewer. With an icon 20 high, five items move it by 40 and two items by -20.
    if (UUIObject* Icon = FindNamed(DebugScene, SELECT_ICON))
        MoveLayerEdge(PELLWINDOW_LAYER_MAIN, PELLWINDOW_EDGE_BOTTOM,
                      Icon->Size.Y * float(ItemCount - AUTHORED_ITEMS));
    SetDrawOffset(float(InX), float(InY));
    return 1;
}

void UPellDebugSelectWindow::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    // Once decided, the cursor stays put until the owner has read the answer and closed the
    // window. Keys also count only in the open state, not during the opening or closing animation.
    if (IsDecided() || State != PELLWINDOW_OPEN)
        return;
    if (PellWindow_IsVKeyRpt(Input, PELLKEY_UP))
    {
        PellWindow_PlaySound(SOUND_CURSOR);
        CursorUp(1);
    }
    if (PellWindow_IsVKeyRpt(Input, PELLKEY_DOWN))
    {
        PellWindow_PlaySound(SOUND_CURSOR);
        CursorDown(1);
    }
    // Read after the cursor keys, so a decide press in the same frame as a move comes after that
    // move.
    if (PellWindow_IsVKeyTrg(Input, PELLKEY_DECIDE))
    {
        PellWindow_PlaySound(SOUND_DECIDE);
        SetDecided();
    }
    // A cancel item of -1 means the list has none, and the cancel key is then ignored without a
    // sound.
    if (PellWindow_IsVKeyTrg(Input, PELLKEY_CANCEL) && CancelItem != -1)
    {
        PellWindow_PlaySound(SOUND_CANCEL);
        Cursor = CancelItem;
    }
}

void UPellDebugSelectWindow::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!Canvas || State != PELLWINDOW_OPEN)
        return;
    auto* List = Cast<UPellUIList>(FindNamed(DebugScene, SELECT_LIST));
    auto* TextBox = Cast<UPellUITextBox>(FindNamed(DebugScene, SELECT_TEXT));
    if (!List)
        return;
    PellMessageManager& Messages = PellMessageManager::Get();
    // The text box colour is multiplied by the window's own, so the rows follow any tint or fade
    // of the window. White stands in for a missing text box.
    const FLinearColor TextColour = (TextBox ? TextBox->GetColor() : FLinearColor(1, 1, 1, 1)) * Color;
    // Bounded by both counts, so ItemTexts is never read past its end if ItemCount is changed
    // elsewhere.
    for (int32 I = 0; I < ItemCount && I < int32(ItemTexts.size()); ++I)
    {
        const FVector2D At =
            FVector2D(X, Y) + List->GetCellPositionInByName(FName(SELECT_PREFIX), FName(SELECT_TEXT), 0, I);
        Messages.DrawTextImmediate(Canvas, At.X, At.Y, ItemTexts[size_t(I)], Font, TextColour.R, TextColour.G,
                                   TextColour.B, TextColour.A, TextBox ? TextBox->m_FontScale[0] : 1.0f,
                                   TextBox ? TextBox->m_FontScale[1] : 1.0f,
                                   TextBox ? float(TextBox->m_CharSpacing) : 0.0f, 0.0f, 0.0f, 0.0f, 0, 0);
    }
    const FVector2D At =
        FVector2D(X, Y) + List->GetCellPositionInByName(FName(SELECT_PREFIX), FName(SELECT_ICON), 0, Cursor);
    // The shared cursor is shown only when the menu manager and its info object exist; the
    // outlines below are drawn either way.
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        if (UDaxMenuInfo* Info = Menu->FindMenuInfo())
            Info->ShowCursorAt(At.X, At.Y);
    // Two nested squares centred on the selected cell's icon position, 5 and 10 units wide. For a
    // centre at 200 the edges lie at 197.5 and 202.5, then at 195 and 205.
    for (float Half : {2.5f, 5.0f})
        DrawOutline(Canvas, At.X - Half, At.Y - Half, At.X + Half, At.Y + Half, Color);
}

// ---- Message window ----

UPellDebugWindow::UPellDebugWindow()
{
    // The result stays at this value until Tick sets another, which lets the owner tell a running
    // window from an answered one.
    Result = PELLDEBUG_RUNNING;
    TextHandle = -1;
}

void UPellDebugWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMessageWindow::AddReferencedObjects(Out);
    for (UObject* Object : {static_cast<UObject*>(DebugScene), Input})
        if (Object)
            Out.push_back(Object);
}

void UPellDebugWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    FrameStyle = 2;
    DebugScene = InitDebugWindow(*this, TALK_PREFIX, Input);
}

int32 UPellDebugWindow::OpenMessage(UQuorMessageResource* Resource, const FString& Label)
{
    PellWindow_PlaySound(SOUND_OPEN);
    SetState(PELLWINDOW_OPENING);
    SetDrawOffset(TALK_X, TALK_Y);
    ChoiceWindow = -1;

    // The label is looked up by two checksums of the same string. Without a resource an error text
    // is shown in its place, so the window still opens.
    const FPellCodes Message =
        Resource ? Resource->FindMessage(MessageLabel_Crc32(Label), MessageLabel_Crc16(Label))
                 : Message_MakeErrorText(TEXT("There is not Message."));
    auto* TextBox = Cast<UPellUITextBox>(FindNamed(DebugScene, TALK_TEXT));
    UUIObject* Panel = FindNamed(DebugScene, TALK_PREFIX);
    // Without the text box no text is created and the panel keeps its size, yet the call still
    // answers 1.
    if (!TextBox)
        return 1;
    const FVector2D At = FVector2D(TALK_X, TALK_Y) + TextBox->GetPositionSumTo(Panel);
    const UFont* Font = PellFontManager::GetFont(TextBox->m_FontNo);
    const FLinearColor C = TextBox->GetColor();
    PellMessageManager& Messages = PellMessageManager::Get();
    // Reopening without a Close in between would otherwise lose the handle of the earlier text.
    // Handles above 0 count as live throughout this class.
    if (TextHandle > 0)
        Messages.ReleaseText(TextHandle);
    TextHandle = Messages.CreateText(Message, At.X, At.Y, Font, C.R, C.G, C.B, C.A, TextBox->m_FontScale[0],
                                     TextBox->m_FontScale[1], float(TextBox->m_CharSpacing),
                                     float(TextBox->m_LineSpacing), 0, 0, TextBox->Size.X, TextBox->Size.Y);
    Messages.SetTextBox(TextHandle, TextBox->Size.X, TextBox->Size.Y);

    // Measured with the same codes, font, scale and spacing as the text created above; if the two
    // differ, the panel no longer fits what is drawn.
    FPellTextEntry Measure;
    Measure.Codes = Message;
    Measure.Font = Font;
    Measure.GlyphScaleX = TextBox->m_FontScale[0];
    Measure.GlyphScaleY = TextBox->m_FontScale[1];
    Measure.Spacing = float(TextBox->m_CharSpacing);
    Measure.LineSpacing = float(TextBox->m_LineSpacing);
    Measure.Colour = C;
    const FPellTextSize Size = Messages.MeasureText(Measure, 0);
    // Both differences may be negative, which shrinks the panel. A text 130 high in a box of 100
    // gives 30, a text 60 high gives -40.
    const float Taller = Size.Height - TextBox->Size.Y;
    const float Wider = Size.Width - TextBox->Size.X;
    // The start, main and end layers get the same change, so the box keeps its size when one layer
    // takes over from another.
    for (int32 Layer : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
        MoveLayerEdge(Layer, PELLWINDOW_EDGE_BOTTOM, Taller);
    for (int32 Layer : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
        MoveLayerEdge(Layer, PELLWINDOW_EDGE_RIGHT, Wider);
    ChoiceX = TALK_X;
    // The choice window goes directly below the message panel. With a panel height of 80 and 30 of
    // extra text height this is 100 + 80 + 30 = 210.
    ChoiceY = TALK_Y + (Panel ? Panel->Size.Y : 0.0f) + Taller;
    return 1;
}

void UPellDebugWindow::Tick(float DeltaSeconds)
{
    UPellMessageWindow::Tick(DeltaSeconds);
    if (State != PELLWINDOW_OPEN)
        return;
    PellMessageManager& Messages = PellMessageManager::Get();
    // The text is advanced before its mode is read, so an end or a choice reached in this frame is
    // handled in this frame.
    Messages.UpdateText(DeltaSeconds, TextHandle);
    switch (Messages.GetTextMode(TextHandle))
    {
        // A finished message waits for the decide key, while the next case closes at once without
        // one. Both report -1.
        case PTM_Ended:
            if (PellWindow_IsVKeyTrg(Input, PELLKEY_DECIDE))
            {
                Close();
                SetResult(-1);
            }
            break;
        case PTM_EndedFlag0:
            Close();
            SetResult(-1);
            break;
        case PTM_ChoiceShown:
        {
            UPellWindowManager* Windows = UPellWindowManager::GetInstance();
            if (!Windows)
                break;
            // The choice window is created once, on the first tick in this mode; ChoiceWindow then
            // holds its id and later ticks take the other branch.
            if (ChoiceWindow == -1)
            {
                ChoiceWindow = Windows->CreateWindow<UPellDebugSelectWindow>();
                if (auto* Choice = Windows->FindWindow<UPellDebugSelectWindow>(ChoiceWindow))
                {
                    // The window manager can then drop the choice window after Close, so only its
                    // id is kept here and the window is looked up again on each tick.
                    Choice->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
                    const FPellTextChoices Choices = Messages.GetChoices(TextHandle);
                    Choice->OpenList(int32(ChoiceX), int32(ChoiceY), Choices.ItemValues, Choices.ItemTexts,
                                     Choices.CancelIndex, Choices.DefaultIndex);
                }
            }
            else if (auto* Choice = Windows->FindWindow<UPellDebugSelectWindow>(ChoiceWindow))
            {
                // Decided, whatever the value (a value of -1 is a choice too).
                if (Choice->IsDecided())
                {
                    // The value is read before the choice window is closed. The message window
                    // itself stays open: the text is told that the choice is made, and its mode on
                    // later ticks decides what follows.
                    SetResult(Choice->GetDecidedValue());
                    Messages.SetChoiceDecided(TextHandle);
                    Choice->Close();
                    // Back to -1 so that a further choice in the same message opens a new window.
                    ChoiceWindow = -1;
                }
            }
            break;
        }
        default:
            break;
    }
}

void UPellDebugWindow::Draw(FCanvas* Canvas)
{
    UPellMessageWindow::Draw(Canvas);
    // The text is drawn after the base window so that it lies on top of the panel, and only while
    // fully open.
    if (Canvas && State == PELLWINDOW_OPEN && TextHandle > 0)
        PellMessageManager::Get().DrawText(Canvas, TextHandle);
}

void UPellDebugWindow::Close()
{
    SetState(PELLWINDOW_CLOSING);
    if (TextHandle > 0)
        PellMessageManager::Get().ReleaseText(TextHandle);
    // Clearing the handle keeps a second Close from releasing the same text again and makes Draw
    // skip it.
    TextHandle = -1;
    PellWindow_CloseScene(DebugScene);
    UIScene = nullptr;
}
