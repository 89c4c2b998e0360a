#include "Development/Src/VFX/Vorl/VFXVorlManager.h"

namespace
{
FVFXVorlManager* GVorlManager = nullptr;
}

FVFXVorlManager::FVFXVorlManager()
{
    if (!GVorlManager)
    {
        GVorlManager = this;
    }
}

FVFXVorlManager::~FVFXVorlManager()
{
    if (GVorlManager == this)
    {
        GVorlManager = nullptr;
    }
}

FVFXVorlManager* FVFXVorlManager::Get()
{
    return GVorlManager;
}

float FVFXVorlManager::GetTimeScale()
{
    return GVorlManager ? GVorlManager->TimeScale : 1.0f;
}

float FVFXVorlManager::GetExtraTimeScale()
{
    return GVorlManager ? GVorlManager->ExtraTimeScale : 1.0f;
}
