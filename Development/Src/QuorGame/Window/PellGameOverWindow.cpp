#include "Development/Src/QuorGame/Window/PellGameOverWindow.h"

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellGameOverMenu)

namespace
{
constexpr int32 W_MAIN = 0;
constexpr int32 W_EFFECT = 1;
constexpr int32 W_END = 2;
constexpr int32 W_START = 3;
} // namespace

void UPellGameOverMenu::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (Effect)
        Out.push_back(Effect);
}

void UPellGameOverMenu::FinishDestroy()
{
    // Destroyed without closing (a battle won): the effect goes as on removal.
    if (Effect)
    {
        if (AActor* Holder = PellUI_GetEffectActor())
            Holder->DetachComponent(Effect);
        Effect->RemoveFromRoot();
        Effect->MarkPendingKill();
        Effect = nullptr;
    }
    UPellGeneralWindow::FinishDestroy();
}

void UPellGameOverMenu::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        UIScene = Menu->GetUIScene(PELLGAMEOVER_SCENE);
    auto* Widget = Cast<UPellUIVFX>(FindChildWidget(W_EFFECT));
    AActor* Holder = PellUI_GetEffectActor();
    if (!Widget || !Holder)
        return;
    if (const auto& Create = PellMessage_GetLinks().CreateEffect)
        Effect = Create(Widget->m_Template, Holder);
    else
    {
        Effect = ConstructObject<UParticleSystemComponent>(GetTransientPackage());
        Effect->AddToRoot();
        Effect->SetTemplate(Widget->m_Template);
        Holder->AttachComponent(Effect);
    }
    if (Effect)
        Effect->DeactivateSystem();
}

void UPellGameOverMenu::Start()
{
    PellWindow_PlaySound(PELLGAMEOVER_SOUND_START);
    SetState(PELLWINDOW_OPENING);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    if (!SubclassRef)
        SubclassRef = PellWindow_FindInput();
    Result = -1;
    PressFlags = 0;
    if (Effect)
    {
        Effect->ResetParticles();
        Effect->ActivateSystem();
    }
}

void UPellGameOverMenu::Close()
{
    // The closing state, through the general window's closing.
    UPellGeneralWindow::Close();
}

void UPellGameOverMenu::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (IsOpen() && State == PELLWINDOW_OPEN && !HasPressed())
    {
        UObject* Input = SubclassRef;
        if (PellWindow_IsVKeyTrg(Input, PELLKEY_DECIDE) || PellWindow_IsVKeyTrg(Input, PELLKEY_CANCEL) ||
            PellWindow_IsVKeyTrg(Input, PELLKEY_PAUSE))
        {
            PellWindow_PlaySound(PELLGAMEOVER_SOUND_PRESS);
            PressFlags |= 1u;
            if (Windows)
                Windows->FadeOut(PELLFADE_BLACK, PELLGAMEOVER_FADE_SECONDS);
            if (const auto& Music = PellCommonWindow_GetLinks().FadeOutBattleMusic)
                Music();
        }
    }
    if (HasPressed() && Result == -1 && (!Windows || !Windows->IsFading(1)))
        Result = 0;
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellGameOverMenu::OnRemove()
{
    if (Effect)
    {
        if (AActor* Holder = PellUI_GetEffectActor())
            Holder->DetachComponent(Effect);
        Effect->RemoveFromRoot();
        Effect->MarkPendingKill();
        Effect = nullptr;
    }
    PellWindow_CloseScene(UIScene);
}
