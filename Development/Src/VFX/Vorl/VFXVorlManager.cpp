#include "Development/Src/VFX/Vorl/VFXVorlManager.h"

#include "Development/Src/QuorGame/Script/JxDebugLink.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Actor.h"

#include <algorithm>

namespace
{
FVFXVorlManager* GVorlManager = nullptr;
}

FVFXVorlManager::FVFXVorlManager() : BattleCamera(std::make_unique<FVorlBattleCamera>())
{
    if (!GVorlManager)
    {
        GVorlManager = this;
    }
}

FVFXVorlManager::~FVFXVorlManager()
{
    CloseDebugLink();
    for (UVFXVorlComponent* Component : RunningVorls)
        Component->RemoveFromRoot();
    if (GVorlManager == this)
    {
        GVorlManager = nullptr;
    }
}

FVFXVorlManager* FVFXVorlManager::Get()
{
    return GVorlManager;
}

FVorlBattleCamera* FVFXVorlManager::GetBattleCamera()
{
    return GVorlManager ? GVorlManager->BattleCamera.get() : nullptr;
}

float FVFXVorlManager::GetTimeScale()
{
    return GVorlManager ? GVorlManager->TimeScale : 1.0f;
}

float FVFXVorlManager::GetExtraTimeScale()
{
    return GVorlManager ? GVorlManager->ExtraTimeScale : 1.0f;
}

void FVFXVorlManager::SetTimeScale(float NewScale)
{
    if (GVorlManager)
        GVorlManager->TimeScale = NewScale > 0.0f ? NewScale : 0.0f;
}

void FVFXVorlManager::SetExtraTimeScale(float NewScale)
{
    if (GVorlManager)
        GVorlManager->ExtraTimeScale = NewScale;
}

float FVFXVorlManager::GetUnscaledDelta()
{
    return GVorlManager ? GVorlManager->UnscaledDelta : 0.0f;
}

void FVFXVorlManager::SetUnscaledDelta(float Delta)
{
    if (GVorlManager)
        GVorlManager->UnscaledDelta = Delta;
}

int32 FVFXVorlManager::EndVorl(UVFXVorlComponent* Component)
{
    if (!Component)
        return 0;
    if (GVorlManager)
    {
        TArray<UVFXVorlComponent*>& Running = GVorlManager->RunningVorls;
        const auto It = std::find(Running.begin(), Running.end(), Component);
        if (It != Running.end())
        {
            Running.erase(It);
            Component->RemoveFromRoot();
        }
    }
    Component->StopAll();
    return 0;
}

UVFXVorlComponent* FVFXVorlManager::SpawnVorlByName(const FString& Name, const FVorlPlayParam& Request)
{
    return SpawnVorlComponent(FindObject<UVFXVorl>(nullptr, Name), Request);
}

UVFXVorlComponent* FVFXVorlManager::SpawnVorlComponent(UVFXVorl* Asset, const FVorlPlayParam& Request)
{
    if (!Asset)
        return nullptr;
    auto* Component = ConstructObject<UVFXVorlComponent>();
    if (!Component)
        return nullptr;
    Component->Attach(nullptr, nullptr, FMatrix());
    Component->SetVorl(Asset, Request);
    AddRunningVorl(Component);
    return Component;
}

void FVFXVorlManager::AddRunningVorl(UVFXVorlComponent* Component)
{
    if (GVorlManager && Component)
    {
        // The running list keeps its plays alive.
        Component->AddToRoot();
        GVorlManager->RunningVorls.push_back(Component);
    }
}

const TArray<UVFXVorlComponent*>& FVFXVorlManager::GetRunningVorls()
{
    static const TArray<UVFXVorlComponent*> None;
    return GVorlManager ? GVorlManager->RunningVorls : None;
}

void FVFXVorlManager::ReleaseEffectDeferred(UObject* Effect)
{
    StopAndReleaseEffect(Effect);
}

bool FVFXVorlManager::IsForcedLowDetail()
{
    return GVorlManager && GVorlManager->bForcedLowDetail;
}

void FVFXVorlManager::SetForcedLowDetail(bool bForced)
{
    if (GVorlManager)
        GVorlManager->bForcedLowDetail = bForced;
}

void FVFXVorlManager::StopAndReleaseEffect(UObject* Effect)
{
    if (AActor* Actor = Cast<AActor>(Effect))
        Actor->Destroy();
    else if (Effect)
        Effect->MarkPendingKill();
}

void FVFXVorlManager::ClearDebugLink()
{
    DebugLink.reset();
}

bool FVFXVorlManager::OpenDebugLink()
{
    if (!DebugLink)
        DebugLink = std::make_unique<JxDebugLink>();
    JxDebugLink_SetActive(DebugLink.get());
    JxDebugLink_EnsureTool(*DebugLink, 0);
    return JxDebugLink_EnsureTool(*DebugLink, 1) != 0;
}

void FVFXVorlManager::SendDebugData(const void* Data, int32 Size)
{
    if (DebugLink)
        JxDebugLink_SendData(*DebugLink, Data, Size, 1);
}

void FVFXVorlManager::CloseDebugLink()
{
    if (DebugLink && JxDebugLink_GetActive() == DebugLink.get())
        JxDebugLink_SetActive(nullptr);
    DebugLink.reset();
}
