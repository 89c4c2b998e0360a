/*
 * Runs two kinds of choice window beside a talk, both built on the shared steps of
 * FPellTalkSelectParts. Init prepares the skin, the scene and a hidden pointer; OpenChoices or
 * SetChoices then copies and measures the texts; Tick moves the cursor and marks the choice
 * decided; Draw paints the rows around that cursor. The windows use the same widgets but differ in
 * when they accept keys and in what cancel does. Once closing has ended, Tick calls OnRemove,
 * which releases the pointer and the scene. The shop window can also hold its answer back while a
 * confirmation flashes.
 */
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UPellShopTalkSelectWindow)
IMPLEMENT_CLASS(UPellTalkSelectWindow)

namespace
{
// Widgets of the talk scene.
constexpr int32 W_ROOT = 15;
constexpr int32 W_LIST = 17;
constexpr int32 W_HIGHLIGHT = 21;
constexpr int32 W_TEXT = 23;
constexpr int32 W_ANCHOR = 18;
constexpr int32 W_FRAME = 25;
constexpr int32 W_OPEN = 26;
// The same widget as W_ROOT: the panel bound as the main layer is also the root from which the
// cells and the frame are placed.
constexpr int32 W_LOOP = 15;
constexpr int32 W_CLOSE = 14;
constexpr uint8 SHOP_LAYER = 10;
constexpr uint8 TALK_FRAME_STYLE = 3;
constexpr int32 CURSOR_STYLE = 0;
constexpr float CURSOR_RATE = 0.5f;
constexpr int32 MAX_TALK_CHOICES = 3;

// The pointer of the shop menu's goods list, null when it does not resolve.
UPellCursor2D* _ListCursor()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    UPellShopListWindow* List = Shop ? Shop->GetListWindow() : nullptr;
    return List ? List->m_Cursor : nullptr;
}

bool _Rpt(UObject* Input, uint8 Key)
{
    return PellWindow_IsVKeyRpt(Input, Key);
}
bool _Trg(UObject* Input, uint8 Key)
{
    return PellWindow_IsVKeyTrg(Input, Key);
}
} // namespace

// ---- Shared steps ----

void FPellTalkSelectParts::InitParts(UPellSelectWindow& Window, const TCHAR* Skin)
{
    Window.SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), Skin));
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Window.UIScene = Menus->GetUIScene(PELLTALKSELECT_SCENE);
    m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // Rooted so that garbage collection leaves the pointer alone between openings.
        // ReleaseParts removes it from the root again, so the two calls have to stay paired.
        m_Cursor->AddToRoot();
        m_Cursor->Create(CURSOR_STYLE);
        m_Cursor->SetActive(0);
    }
}

// Both opening methods call this first, because they then move an edge of the main layer bound
// here. The cursor and the cancel index are stored as given, so callers pass indexes into Texts,
// or -1 for no cancel choice.
void FPellTalkSelectParts::CopyChoices(UPellSelectWindow& Window, const TArray<int32>& Values,
                                       const TArray<FPellCodes>& Texts, int32 InCancelIndex, int32 Cursor)
{
    PellWindow_PlaySound(PELLTALKSELECT_SOUND_OPEN);
    Window.SetState(PELLWINDOW_OPENING);
    const auto* Box = Cast<UPellUITextBox>(Window.FindChildWidget(W_TEXT));
    Font = Box ? PellFontManager::GetFont(Box->m_FontNo) : nullptr;
    Window.ItemCount = int32(Texts.size());
    ChoiceTexts = Texts;
    Window.Values = Values;
    // Values ends up exactly as long as Texts, so a cursor on a text also has a value. Three texts
    // with the values 5 and 6 give 5, 6, 0; surplus values are cut off.
    Window.Values.resize(Texts.size(), 0);
    // A window can be filled again after an earlier choice, and Tick ignores the keys while the
    // decided mark stands.
    Window.ClearDecided();
    Window.Cursor = Cursor;
    CancelIndex = InCancelIndex;
    MaxTextWidth = 0.0f;
    MaxTextHeight = 0.0f;
    PellMessageManager& Messages = PellMessageManager::Get();
    // Measures with the text box's own font, scales and spacings, so the sizes match that box. The
    // two maxima are taken separately: the widest text need not be the highest. Without choices
    // both stay 0.
    for (const FPellCodes& Text : ChoiceTexts)
    {
        FPellTextEntry Measure;
        Measure.Codes = Text;
        Measure.Font = Font;
        if (Box)
        {
            Measure.GlyphScaleX = Box->m_FontScale[0];
            Measure.GlyphScaleY = Box->m_FontScale[1];
            Measure.Spacing = float(Box->m_CharSpacing);
            Measure.LineSpacing = float(Box->m_LineSpacing);
        }
        const FPellTextSize Size = Messages.MeasureText(Measure, 0);
        MaxTextWidth = std::max(MaxTextWidth, Size.Width);
        MaxTextHeight = std::max(MaxTextHeight, Size.Height);
    }
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_OPEN)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_LOOP)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_CLOSE)));
}

float FPellTalkSelectParts::GetAnchorHeight(UPellSelectWindow& Window) const
{
    // A scene without the anchor gives 0, which turns the callers' edge move into a move by
    // nothing.
    const UUIObject* Anchor = Window.FindChildWidget(W_ANCHOR);
    return Anchor ? Anchor->Size.Y : 0.0f;
}

void FPellTalkSelectParts::ClampToScreen(UPellSelectWindow& Window, bool bVertical)
{
    // Shifts by whole units and keeps the fraction: -12.25 becomes -0.25, while 1000 with an
    // extent of 300 passes 1280 by 20 and becomes 980. The low edge is tested first, so a negative
    // position is corrected there whatever the extent.
    auto Clamp = [](float& At, float Extent, float Screen)
    {
        if (At < 0.0f)
            At -= std::trunc(At);
        else if (At + Extent > Screen)
            At -= std::floor(At + Extent - Screen);
    };
    Clamp(Window.X, Window.Width, PELLWINDOW_SCREEN_WIDTH);
    if (bVertical)
        Clamp(Window.Y, Window.Height, PELLWINDOW_SCREEN_HEIGHT);
}

bool FPellTalkSelectParts::StepCursor(UPellSelectWindow& Window)
{
    // Up is tested before down, so when both keys act in one frame the cursor goes up.
    if (_Rpt(PlayerInput, PELLKEY_UP))
    {
        PellWindow_PlaySound(PELLTALKSELECT_SOUND_MOVE);
        Window.CursorUp(1);
        return true;
    }
    if (_Rpt(PlayerInput, PELLKEY_DOWN))
    {
        PellWindow_PlaySound(PELLTALKSELECT_SOUND_MOVE);
        Window.CursorDown(1);
        return true;
    }
    return false;
}

void FPellTalkSelectParts::DrawChoices(UPellSelectWindow& Window, FCanvas* Canvas)
{
    // Rows and pointer wait for the open state. In the other states that reach this method the
    // frame is drawn alone.
    if (Window.GetState() == PELLWINDOW_OPEN)
    {
        for (int32 I = 0; I < int32(ChoiceTexts.size()); ++I)
        {
            // The highlight is drawn before the text of its row, so the text lies on top of it.
            if (I == Window.Cursor)
            {
                const FPellPanelCell Highlight = PellPanel_GetCell(Window, W_LIST, W_ROOT, W_HIGHLIGHT, 0, I);
                PellPanel_DrawImageAt(Canvas, Highlight.Element, Highlight.At, Window.Color);
            }
            const FPellPanelCell Text = PellPanel_GetCell(Window, W_LIST, W_ROOT, W_TEXT, 0, I);
            PellPanel_DrawTextAt(Canvas, Text.Element, Text.At, Window.Color, &ChoiceTexts[size_t(I)]);
        }
        // The pointer's target is worked out from the cursor row at each draw, so it follows any
        // change of Cursor, including a jump to the cancel choice, without the key handling having
        // to move it.
        const FPellPanelCell Anchor = PellPanel_GetCell(Window, W_LIST, W_ROOT, W_ANCHOR, 0, Window.Cursor);
        if (m_Cursor && Anchor.Element)
        {
            m_Cursor->MoveTo(Anchor.At.X, Anchor.At.Y, CURSOR_RATE);
            m_Cursor->SetColor(Window.Color.R, Window.Color.G, Window.Color.B, Window.Color.A);
        }
    }
    PellPanel_DrawImage(Window, Canvas, W_FRAME, W_ROOT);
}

void FPellTalkSelectParts::ReleaseParts(UPellSelectWindow& Window)
{
    ChoiceTexts.clear();
    if (m_Cursor)
    {
        // The pointer is released before it is unrooted and marked for destruction. Setting it to
        // null makes a repeated call skip this block and lets the m_Cursor tests elsewhere see
        // that it is gone.
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor->MarkPendingKill();
        m_Cursor = nullptr;
    }
    PellWindow_CloseScene(Window.UIScene);
}

void FPellTalkSelectParts::AddPartReferences(TArray<UObject*>& Out) const
{
    if (m_Cursor)
        Out.push_back(m_Cursor);
    // Unlike the pointer, the input object is not rooted here, so this report is how the collector
    // learns that the window still uses it.
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

// ---- The shop's questions ----

void UPellShopTalkSelectWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    AddPartReferences(Out);
}

void UPellShopTalkSelectWindow::Init()
{
    // A second pass would construct and root another pointer over the first, so the flag ends it
    // early.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetLayer(SHOP_LAYER);
    InitParts(*this, TEXT("me1v_window_plate01c"));
    SetColor(1.0f, 1.0f, 1.0f, 0.0f);
}

void UPellShopTalkSelectWindow::OpenChoices(const TArray<int32>& InValues, const TArray<FPellCodes>& Texts,
                                            int32 InCancelIndex, int32 InCursor)
{
    CopyChoices(*this, InValues, Texts, InCancelIndex, InCursor);
    // A wait left over from an earlier question would keep GetDecidedValue at -1.
    m_ConfirmSound = nullptr;
    // A fixed single anchor height, the same amount that SetChoices works out for two choices.
    MoveLayerEdge(PELLWINDOW_LAYER_MAIN, PELLWINDOW_EDGE_TOP, GetAnchorHeight(*this));
    // Looked up once and kept; if the lookup gave null, the next opening tries again.
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    if (m_Cursor)
        m_Cursor->SetActive(1);
}

void UPellShopTalkSelectWindow::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    // Counts in every state, because after the decision GetDecidedValue compares this timer with
    // the confirmation delay.
    m_Timer += DeltaSeconds;
    // StepCursor comes last because it acts and does not just test: it must not run unless the
    // window is open and undecided. A frame that moved the cursor takes neither decide nor cancel.
    if (State == PELLWINDOW_OPEN && !IsDecided() && !StepCursor(*this))
    {
        if (_Trg(PlayerInput, PELLKEY_DECIDE))
        {
            UPellMenuManager* Menus = UPellMenuManager::GetInstance();
            UPellCustomizeShop* Customise = Menus ? Menus->GetCustomizeShop() : nullptr;
            // The first choice, while the customise shop asks for its flash, starts a wait: the
            // timer restarts from 0 and the sound pointer doubles as the mark that the wait is
            // running. The window counts as decided at once, but its value is held back.
            if (Customise && Cursor == 0 && Customise->IsConfirmFlash())
            {
                Hide();
                m_Timer = 0.0f;
                m_ConfirmSound = Menus->PlaySystemSound(PELLTALKSELECT_SOUND_CONFIRM, 1);
                Customise->StartConfirmFlash();
            }
            else
                PellWindow_PlaySound(PELLTALKSELECT_SOUND_DECIDE);
            SetDecided();
        }
        else if (_Trg(PlayerInput, PELLKEY_CANCEL) && CancelIndex != -1)
        {
            // Cancel leads to its choice before it decides. With CancelIndex 1 and the cursor on
            // 0, the first press moves to 1 and the second decides it. With -1 the key does
            // nothing and makes no sound.
            const bool bOnCancel = Cursor == CancelIndex;
            PellWindow_PlaySound(bOnCancel ? PELLTALKSELECT_SOUND_DECIDE : PELLTALKSELECT_SOUND_CANCEL_MOVE);
            if (bOnCancel)
                SetDecided();
            else
                Cursor = CancelIndex;
        }
    }
    ClampToScreen(*this, false);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

int32 UPellShopTalkSelectWindow::GetDecidedValue() const
{
    if (!IsDecided())
        return -1;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UPellCustomizeShop* Customise = Menus ? Menus->GetCustomizeShop() : nullptr;
    // Asking has an effect here, which is why m_ConfirmSound is mutable. The call that finds the
    // delay over ends the wait but still returns -1; the value comes with the next call, so the
    // caller has to keep asking.
    if (Customise && m_ConfirmSound)
    {
        const float Delay = Menus->Resources.GetConstants().GetDefineMenuFloat(PELLTALKSELECT_CONFIRM_DELAY_ROW);
        if (m_Timer > Delay)
        {
            m_ConfirmSound = nullptr;
            Customise->StopConfirmFlash();
        }
        return -1;
    }
    // Close empties Values, so a decided window gives -1 afterwards instead of reading past the
    // end.
    return Cursor >= 0 && Cursor < int32(Values.size()) ? Values[size_t(Cursor)] : -1;
}

void UPellShopTalkSelectWindow::Close()
{
    // Needs this window's pointer still alive, so it happens here and not in OnRemove. If either
    // pointer is missing, the list's pointer stays where it was.
    if (UPellCursor2D* ListCursor = _ListCursor(); ListCursor && m_Cursor)
    {
        const FVector2D At = m_Cursor->GetPosition();
        ListCursor->SetPosition(At.X, At.Y);
    }
    if (m_Cursor)
        m_Cursor->SetActive(0);
    Values.clear();
    SetState(PELLWINDOW_CLOSING);
}

void UPellShopTalkSelectWindow::OnRemove()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        ReleaseParts(*this);
}

void UPellShopTalkSelectWindow::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive())
    {
        if (m_Cursor)
            m_Cursor->SetActive(0);
        return;
    }
    // Set again at each draw, so the pointer that OpenChoices switched on stays hidden through the
    // opening and closing states.
    if (m_Cursor)
        m_Cursor->SetActive(State == PELLWINDOW_OPEN ? 1 : 0);
    DrawChoices(*this, Canvas);
}

// ---- The talk's choices ----

float UPellTalkSelectWindow::GetChoiceDelay()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // Without a menu manager the delay is 0, so the first tick with any elapsed time passes it.
    return Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(PELLTALKSELECT_CHOICE_DELAY_ROW) : 0.0f;
}

void UPellTalkSelectWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    AddPartReferences(Out);
}

void UPellTalkSelectWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    InitParts(*this, TEXT("me1v_window_plate02c"));
    FrameStyle = TALK_FRAME_STYLE;
}

void UPellTalkSelectWindow::SetChoices(const TArray<int32>& InValues, const TArray<FPellCodes>& Texts,
                                       int32 InCancelIndex, int32 InCursor)
{
    CopyChoices(*this, InValues, Texts, InCancelIndex, InCursor);
    m_Timer = 0.0f;
    // The top edge moves by one row for each choice short of three: three texts give 0 rows, two
    // give 1, one gives 2.
    const int32 Missing = MAX_TALK_CHOICES - int32(Texts.size());
    MoveLayerEdge(PELLWINDOW_LAYER_MAIN, PELLWINDOW_EDGE_TOP, GetAnchorHeight(*this) * float(Missing));
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    // The pointer may still be shown from earlier choices; Tick shows it again once the delay has
    // passed.
    if (m_Cursor)
        m_Cursor->SetActive(0);
}

void UPellTalkSelectWindow::CursorNext()
{
    PellWindow_PlaySound(PELLTALKSELECT_SOUND_MOVE);
    CursorDown(1);
}

void UPellTalkSelectWindow::CursorPrev()
{
    PellWindow_PlaySound(PELLTALKSELECT_SOUND_MOVE);
    CursorUp(1);
}

void UPellTalkSelectWindow::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (!IsOpen())
        return;
    const auto& IsResetting = PellCommonWindow_GetLinks().IsSoftResetting;
    // An unset link counts as no reset running. During a reset the timer stands still and the keys
    // are ignored.
    if (!(IsResetting && IsResetting()) && State == PELLWINDOW_OPEN && !IsDecided())
    {
        m_Timer += DeltaSeconds;
        // The timer has to exceed the delay, not just reach it: with a delay of 0.5 and ticks of
        // 0.25, the third tick is the first to pass. Cursor steps are not held back by this, but
        // decide and cancel are.
        const bool bDelayPassed = m_Timer > GetChoiceDelay();
        if (bDelayPassed && m_Cursor)
            m_Cursor->SetActive(1);
        if (_Rpt(PlayerInput, PELLKEY_UP))
            CursorPrev();
        else if (_Rpt(PlayerInput, PELLKEY_DOWN))
            CursorNext();
        else if (bDelayPassed && _Trg(PlayerInput, PELLKEY_DECIDE))
        {
            if (m_Cursor)
                m_Cursor->SetActive(0);
            PellWindow_PlaySound(PELLTALKSELECT_SOUND_DECIDE);
            SetDecided();
        }
        else if (bDelayPassed && _Trg(PlayerInput, PELLKEY_CANCEL))
        {
            PellWindow_PlaySound(PELLTALKSELECT_SOUND_CANCEL_MOVE);
            // Cancel just moves the cursor here and does not decide, even when it already stands
            // on the cancel choice; the decide key has to follow. The sound plays even when there
            // is no cancel choice.
            if (CancelIndex != -1)
                Cursor = CancelIndex;
        }
    }
    ClampToScreen(*this, true);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellTalkSelectWindow::Show()
{
    UPellSelectWindow::Show();
    if (m_Cursor)
        m_Cursor->SetActive(1);
}

void UPellTalkSelectWindow::Hide()
{
    UPellSelectWindow::Hide();
    if (m_Cursor)
        m_Cursor->SetActive(0);
}

void UPellTalkSelectWindow::Close()
{
    // Values stay filled until OnRemove, whereas the shop window empties them on Close.
    SetState(PELLWINDOW_CLOSING);
}

void UPellTalkSelectWindow::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    Values.clear();
    ReleaseParts(*this);
}

void UPellTalkSelectWindow::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive())
        return;
    // Draw leaves the pointer's visibility alone; SetChoices, Tick, Show and Hide control it in
    // this window.
    DrawChoices(*this, Canvas);
}
