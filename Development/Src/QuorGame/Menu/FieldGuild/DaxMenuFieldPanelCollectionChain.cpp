/*
 * Counts a number up in a pop-up, holds it and then starts the closing. Tick moves ShownCount
 * towards ChainCount, and DrawWidgets shows its whole part. A burst asked for in BurstFlags waits
 * for the next draw, which hands the effect to the window manager.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionChain.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuFieldPanelCollectionChain)

void UDaxMenuFieldPanelCollectionChain::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXCHAIN_SCENE);
}

void UDaxMenuFieldPanelCollectionChain::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const float Target = float(ChainCount);
    // A chain of 20 takes 0.4 seconds; the cap makes the count end exactly on the target.
    if (ShownCount < Target)
        ShownCount = std::min(ShownCount + DAXCHAIN_COUNT_RATE * DeltaSeconds, Target);
    if (GetState() == PELLWINDOW_OPEN && ShownCount >= Target)
    {
        // Time counts only in the open state, so a short count that ends during the opening still
        // gets its full hold.
        HoldTime += DeltaSeconds;
        if (HoldTime > DAXCHAIN_HOLD_SECONDS)
            SetState(PELLWINDOW_CLOSING);
    }
}

void UDaxMenuFieldPanelCollectionChain::DrawWidgets(FCanvas* Canvas)
{
    if (BurstFlags & DAXCHAIN_BURST)
    {
        // Cleared before the lookups, so a burst that cannot be made is dropped and not tried
        // again at each draw.
        BurstFlags &= ~DAXCHAIN_BURST;
        // A one-shot effect: the window manager keeps it in place and lets
        // it go once its emitters are done.
        const auto* Burst = Cast<UPellUIVFX>(FindChildWidget(DAXCHAIN_WIDGET_BURST));
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        if (Burst && Windows)
            if (UParticleSystemComponent* Effect = PellHelp_CreatePageEffect(Burst->m_Template))
            {
                const FVector2D At = PellMenuScreen_WidgetPlace(*this, Burst, DAXCHAIN_ANCHOR);
                const FVector2D Centre(At.X + Burst->Size.X * 0.5f, At.Y + Burst->Size.Y * 0.5f);
                SetComponentScreenPosition(*Effect, Centre.X, Centre.Y, 0.0f);
                Effect->RemoveFromRoot(); // the window manager's list holds it
                PellHelp_SetEffectShown(Effect, true);
                PellHelp_RestartEffect(Effect);
                Windows->AddUIParticle(Effect, Centre.X, Centre.Y);
            }
    }
    // The fraction is cut off: 19.7 shows as 19, and the final number appears only once it is
    // reached.
    DrawWidgetNumber(Canvas, DAXCHAIN_WIDGET_NUMBER, DAXCHAIN_ANCHOR, int32(ShownCount));
    DrawWidget(Canvas, DAXCHAIN_WIDGET_IMAGE, DAXCHAIN_ANCHOR);
}
