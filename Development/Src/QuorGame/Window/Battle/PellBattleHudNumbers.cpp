/*
 * Pops numbers up over the battle and takes them away again. Three windows share one set of static
 * functions and differ only in the widget ids they pass in; the link number has its own code
 * because it adds an effect, a label, a sound and a hold time. In both cases setting the number
 * puts the window in its opening state, and Tick later closes it and calls OnRemove once it is
 * closed. Init has to run first, because it takes the UI scene in which the drawing code looks up
 * its widgets.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellBattleApRecoverNum)
IMPLEMENT_CLASS(UPellBattleChainBonusMoney)
IMPLEMENT_CLASS(UPellBattleChainBonusNum)
IMPLEMENT_CLASS(UPellBattleLinkNum)

namespace
{
// Widgets of the link number's scene.
constexpr int32 L_START = 0;
constexpr int32 L_MAIN = 2; // the reference of every position
constexpr int32 L_END = 1;
constexpr int32 L_NUMBER = 3;
constexpr int32 L_LABEL = 4;
constexpr int32 L_EFFECT = 19;

// The link count: byte 6 of the encounter's work row.
constexpr int32 LINK_COUNT_OFFSET = 6;

// Without a menu manager the window's scene is left as it was.
void _TakeScene(UPellGeneralWindow& Window, int32 Scene)
{
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Window.UIScene = Menus->GetUIScene(Scene);
}

void _BindLayers(UPellGeneralWindow& Window, int32 Start, int32 Main, int32 End)
{
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Start)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Main)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(End)));
}

// Where a widget of the window draws: the window's place plus the widget's
// place inside the reference widget.
FVector2D _At(UPellGeneralWindow& Window, const UUIObject* Widget, int32 Reference)
{
    // Widget is used unchecked, so callers test it first. A window at (100, 50) with the widget at
    // (20, 8) inside the reference gives (120, 58).
    const FVector2D Inside = Widget->GetPositionSumTo(Window.FindChildWidget(Reference));
    return {Window.X + Inside.X, Window.Y + Inside.Y};
}

void _DrawNumber(UPellGeneralWindow& Window, FCanvas* Canvas, int32 NumberId, int32 Reference, int32 Value)
{
    auto* Widget = Cast<UPellUIBitmapFont>(Window.FindChildWidget(NumberId));
    if (!Widget)
        return;
    const FVector2D At = _At(Window, Widget, Reference);
    PellBattle_DrawWidgetNumber(Canvas, Widget, At.X, At.Y, Value, Window.Color);
}
} // namespace

void PellBattle_DrawWidgetNumber(FCanvas* Canvas, UPellUIBitmapFont* Widget, float X, float Y, int32 Value,
                                 const FLinearColor& Tint)
{
    if (!Canvas || !Widget)
        return;
    // The colours multiply channel by channel, alpha included: an opaque widget under a tint of
    // alpha 0.5 draws at 0.5, so the number fades with its window.
    const FLinearColor C = Widget->GetColor() * Tint;
    Widget->DrawNumber(Canvas, X, Y, Value, Widget->m_Align, C.R, C.G, C.B, C.A, -1, false, true);
}

// ---- The simple pop-ups ----

void FPellHudNumberPopup::Init(UPellGeneralWindow& Window, const FPellHudNumberWidgets& W)
{
    if (Window.HasFlag(PELLWINDOW_INITIALISED))
        return;
    // The base is named outright because the window's own Init override leads here; a plain
    // virtual call would come straight back.
    Window.UPellGeneralWindow::Init();
    Window.FrameStyle = 0;
    _TakeScene(Window, W.Scene);
    _BindLayers(Window, W.Start, W.Main, W.End);
    // Nobody else keeps the pop-up: its id stops resolving once it has gone.
    Window.SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
}

void FPellHudNumberPopup::SetNumber(UPellGeneralWindow& Window, int32& Number, int32 Value)
{
    Number = Value;
    // Opening starts from here whatever state the window was in, so a second number during a
    // pop-up restarts it with the new value.
    Window.SetState(PELLWINDOW_OPENING);
}

void FPellHudNumberPopup::Tick(UPellGeneralWindow& Window, float DeltaSeconds)
{
    Window.UPellGeneralWindow::Tick(DeltaSeconds);
    // There is no hold time: the Tick that finds the window fully open closes it, so the number is
    // seen only for the length of the animations.
    if (Window.IsOpen() && Window.State == PELLWINDOW_OPEN)
        Window.Close();
    if (Window.State == PELLWINDOW_CLOSED)
        Window.OnRemove();
}

void FPellHudNumberPopup::Draw(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellHudNumberWidgets& W,
                               int32 Number)
{
    Window.UPellGeneralWindow::Draw(Canvas);
    if (Window.IsActive())
        _DrawNumber(Window, Canvas, W.Number, W.Reference, Number);
}

void FPellHudNumberPopup::OnRemove(UPellGeneralWindow& Window)
{
    // A window whose Init never ran has taken no scene and has none to close.
    if (Window.HasFlag(PELLWINDOW_INITIALISED))
        PellWindow_CloseScene(Window.UIScene);
}

// ---- The link number ----

void UPellBattleLinkNum::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    // Reporting the component keeps the garbage collector from destroying it while the window
    // still points to it.
    if (m_PSC)
        Out.push_back(m_PSC);
}

void UPellBattleLinkNum::FinishDestroy()
{
    PellBattle_ReleaseScreenEffect(m_PSC);
    UPellGeneralWindow::FinishDestroy();
}

void UPellBattleLinkNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    _TakeScene(*this, PELLHUDNUM_LINK_SCENE);
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    if (auto* Widget = Cast<UPellUIVFX>(FindChildWidget(L_EFFECT)))
        m_PSC = PellBattle_CreateScreenEffect(Widget->m_Template);
    // The effect waits switched off until Display has a count worth showing.
    if (m_PSC)
    {
        m_PSC->DeactivateSystem();
        m_PSC->SetDisp2(true, true);
    }
}

int32 UPellBattleLinkNum::ReadLinkCount()
{
    // Asks for seven bytes, the shortest row that still contains byte 6. The count is a single
    // unsigned byte, so it lies between 0 and 255.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_encount_info, 0, LINK_COUNT_OFFSET + 1);
    return Row ? int32(Row[LINK_COUNT_OFFSET]) : 0;
}

void UPellBattleLinkNum::Display()
{
    const int32 Count = ReadLinkCount();
    // Leaving before the sound and the state change means a count of 0 or 1 makes no trace on
    // screen.
    if (Count <= 1)
        return;
    PellWindow_PlaySound(PELLHUDNUM_LINK_SOUND);
    SetState(PELLWINDOW_OPENING);
    // Init does not bind the layers of this window; each display does.
    _BindLayers(*this, L_START, L_MAIN, L_END);
    if (m_PSC)
        m_PSC->SetActive(true);
    m_Number = Count;
    m_ShowTime = 0.0f;
}

void UPellBattleLinkNum::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // Time up to the lead is not counted as show time. With steps of 0.25 s, eight make exactly
    // 2.0, which is not yet over the limit, and the ninth closes the window.
    if (IsOpen() && StateTimer > PELLHUDNUM_LINK_LEAD_SECONDS)
    {
        m_ShowTime += DeltaSeconds;
        if (m_ShowTime > PELLHUDNUM_LINK_SHOW_SECONDS)
            Close();
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellBattleLinkNum::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    // The number and label come in a little after the effect; once open
    // they stay (a later state's new timer does not make them blink).
    if (State != PELLWINDOW_OPENING || StateTimer > PELLHUDNUM_LINK_LEAD_SECONDS)
    {
        _DrawNumber(*this, Canvas, L_NUMBER, L_MAIN, m_Number);
        if (UUIObject* Label = FindChildWidget(L_LABEL))
        {
            const FVector2D At = _At(*this, Label, L_MAIN);
            PellBattle_DrawWidgetTile(Canvas, Label, At.X, At.Y, Color, nullptr, true);
        }
    }
    auto* Effect = Cast<UPellUIVFX>(FindChildWidget(L_EFFECT));
    if (m_PSC && Effect)
    {
        // Placed anew at each draw, so the effect follows the window. Half the widget's size moves
        // it to the centre: a 64 by 32 widget at (100, 40) puts it at (132, 56).
        const FVector2D At = _At(*this, Effect, L_MAIN);
        PellBattle_PlaceScreenEffect(m_PSC, At.X + Effect->Size.X * 0.5f, At.Y + Effect->Size.Y * 0.5f, Color,
                                     Effect->m_Scale);
    }
}

void UPellBattleLinkNum::OnRemove()
{
    PellBattle_ReleaseScreenEffect(m_PSC);
    PellWindow_CloseScene(UIScene);
}
