/*
 * Shows the battle's chain count as a number with a label and particle effects. Tick drives it: it
 * reads the count through a battle function reference, compares it with the shown flag and the
 * last count, and from that shows or hides the window, plays sounds and restarts effects. Init
 * fills the effect list in the order of the widget table, and Draw relies on that shared index to
 * put each effect over its widget. The displayed number comes from a counter that runs towards the
 * count, so the two can differ for a while.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleChainNum.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <array>

IMPLEMENT_CLASS(UPellBattleChainNum)

namespace
{
// Widgets of scene 66.
constexpr int32 W_START = 9;
constexpr int32 W_MAIN = 5; // the reference of every position
constexpr int32 W_END = 8;
constexpr int32 W_DIGITS = 6;
constexpr int32 W_LABEL = 7;
// The effect widget of each effect index.
constexpr std::array<int32, PELLCHAIN_EFFECTS> GEffectWidgets = {11, 12, 13, 14, 10, 1, 2, 3, 4};

FBattleFunctionRef GGetChainCount{"BattleChain_GetChainCount", 0};

// A failed call reads as 0, which Tick treats as the end of the chain.
int32 _ChainCount()
{
    int32 Count = 0;
    return GGetChainCount.Call(Count) ? Count : 0;
}

// The navigation map shows and is not on its way out.
bool _IsNaviMapShown()
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    const UPellBattleNaviMap* Map = Menu ? Menu->GetNaviMap() : nullptr;
    return Map && Map->IsActive() && Map->GetState() != PELLWINDOW_HIDING &&
           Map->GetState() != PELLWINDOW_CLOSING;
}
} // namespace

UPellBattleChainNum::UPellBattleChainNum()
{
    m_ChainCounter.bCountingUp = 1;
    m_ChainCounter.SetDuration(PELLCHAIN_COUNT_SECONDS);
    m_ChainCounter.SetValue(0);
}

void UPellBattleChainNum::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    for (UParticleSystemComponent* Effect : m_ChainEffects)
        if (Effect)
            Out.push_back(Effect);
}

void UPellBattleChainNum::FinishDestroy()
{
    // Does nothing after OnRemove, which leaves the list empty; it covers a window destroyed
    // without it.
    for (UParticleSystemComponent*& Effect : m_ChainEffects)
        PellBattle_ReleaseScreenEffect(Effect);
    m_ChainEffects.clear();
    UPellGeneralWindow::FinishDestroy();
}

int32 UPellBattleChainNum::EffectByDigits(int32 Base, int32 Value)
{
    // One effect per digit count, so four consecutive slots from Base: 7 gives Base, 42 gives Base
    // + 1, 350 gives Base + 2, and 1000 or more gives Base + 3.
    return Base + (Value < 10 ? 0 : Value < 100 ? 1 : Value < 1000 ? 2 : 3);
}

void UPellBattleChainNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLCHAIN_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    for (UParticleSystemComponent*& Effect : m_ChainEffects)
        PellBattle_ReleaseScreenEffect(Effect);
    m_ChainEffects.clear();
    // A widget or template that is missing leaves its slot empty: that effect never shows.
    for (int32 Id : GEffectWidgets)
    {
        const auto* Widget = Cast<UPellUIVFX>(FindChildWidget(Id));
        // The null is pushed rather than skipped, so that later effects keep the index they share
        // with GEffectWidgets.
        m_ChainEffects.push_back(Widget ? PellBattle_CreateScreenEffect(Widget->m_Template) : nullptr);
    }
}

void UPellBattleChainNum::Show()
{
    // A count of 0 or 1 leaves the window as it is.
    if (_ChainCount() > 1)
        UPellGeneralWindow::Show();
}

void UPellBattleChainNum::Close()
{
    // Only the state changes here; the effects and the scene are let go by OnRemove, which Tick
    // calls once the state reads closed.
    SetState(PELLWINDOW_CLOSING);
}

void UPellBattleChainNum::OnRemove()
{
    for (UParticleSystemComponent*& Effect : m_ChainEffects)
        PellBattle_ReleaseScreenEffect(Effect);
    m_ChainEffects.clear();
    PellWindow_CloseScene(UIScene);
}

void UPellBattleChainNum::OpenHidden()
{
    SetState(PELLWINDOW_OPENING);
    SetState(PELLWINDOW_HIDING);
    m_OffsetX = m_OffsetY = 0.0f;
    SetDrawOffset(0.0f, 0.0f);
}

void UPellBattleChainNum::SetSituation(int32 Situation)
{
    // Only stored here; the next Tick hands it to SetDrawOffset.
    m_OffsetY = Situation == PELLCHAIN_COMMAND_SITUATION ? 0.0f : PELLCHAIN_OFFSET_Y;
}

void UPellBattleChainNum::StartEffect(int32 Index)
{
    if (Index >= 0 && Index < int32(m_ChainEffects.size()))
        PellBattle_RestartScreenEffect(m_ChainEffects[size_t(Index)]);
}

void UPellBattleChainNum::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
    {
        OnRemove();
        return;
    }
    m_OffsetX = _IsNaviMapShown() ? 0.0f : PELLCHAIN_OFFSET_X;
    SetDrawOffset(m_OffsetX, m_OffsetY);
    if (!IsOpen())
        return;
    const int32 Chain = _ChainCount();
    if (Chain > 1)
    {
        if (m_ChainFlags & PELLCHAIN_SHOWN)
        {
            if (State == PELLWINDOW_OPEN)
            {
                // The number starts running only once the window is fully open; until then it
                // keeps its old value.
                m_ChainCounter.SetTarget(Chain);
                m_ChainCounter.Tick(DeltaSeconds);
            }
            // m_LastChain was already set on the tick the window appeared, so the first count
            // plays the appear effect alone. A later change, say 9 to 10, plays the sound and the
            // two-digit effect.
            if (Chain != m_LastChain)
            {
                PellWindow_PlaySound(PELLCHAIN_SOUND_COUNT);
                StartEffect(EffectByDigits(PELLCHAIN_EFFECT_COUNT, Chain));
            }
        }
        else
        {
            m_ChainFlags |= PELLCHAIN_SHOWN;
            Show();
            StartEffect(PELLCHAIN_EFFECT_APPEAR);
        }
        m_LastChain = Chain;
    }
    else if (Chain == 0 && (m_ChainFlags & PELLCHAIN_SHOWN))
    {
        m_ChainFlags &= ~PELLCHAIN_SHOWN;
        Hide();
        PellWindow_PlaySound(PELLCHAIN_SOUND_CLOSE);
        // The count is already 0 here, so the digits are taken from the number still on display.
        StartEffect(EffectByDigits(PELLCHAIN_EFFECT_CLOSE, m_ChainCounter.GetValue()));
    }
}

void UPellBattleChainNum::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    UUIObject* Main = FindChildWidget(W_MAIN);
    // A widget's place relative to the main panel, moved by the window's own position.
    auto Offset = [&](const UUIObject* Widget) { return Widget->GetPositionSumTo(Main) + FVector2D(X, Y); };
    if (const auto* Digits = Cast<UPellUIBitmapFont>(FindChildWidget(W_DIGITS)))
    {
        const FVector2D At = Offset(Digits);
        const FLinearColor Colour = Digits->GetColor() * Color;
        Digits->DrawNumber(Canvas, At.X, At.Y, m_ChainCounter.GetValue(), Digits->m_Align, Colour.R, Colour.G,
                           Colour.B, Colour.A, -1, false, true);
    }
    if (UUIObject* Label = FindChildWidget(W_LABEL))
    {
        const FVector2D At = Offset(Label);
        PellBattle_DrawWidgetTile(Canvas, Label, At.X, At.Y, Color, nullptr, true);
    }
    for (size_t I = 0; I < m_ChainEffects.size() && I < GEffectWidgets.size(); ++I)
    {
        const auto* Widget = Cast<UPellUIVFX>(FindChildWidget(GEffectWidgets[I]));
        if (!m_ChainEffects[I] || !Widget)
            continue;
        // Effects are placed by their centre: a 100 x 60 widget at (200, 50) puts its effect at
        // (250, 80).
        const FVector2D At = Offset(Widget) + Widget->Size * 0.5f;
        PellBattle_PlaceScreenEffect(m_ChainEffects[I], At.X, At.Y, Color, Widget->m_Scale);
    }
}
