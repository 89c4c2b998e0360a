#include "Development/Src/VFX/Vorl/VFXVorlManager.h"

#include "Platform/Core/Object/ObjectModel.h"

#include <algorithm>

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

UObject* FVFXVorlManager::FindOrLoadResidentObject(const FString& ObjectPath)
{
    UObject* Object = StaticFindObject(nullptr, nullptr, ObjectPath);
    if (!Object)
        Object = StaticLoadObject(nullptr, nullptr, *ObjectPath);
    MarkResident(Object);
    return Object;
}

void FVFXVorlManager::MarkResident(UObject* Package)
{
    if (Package && !IsResident(Package))
        ResidentPaths.push_back(Package->GetPathName());
}

bool FVFXVorlManager::IsResident(const UObject* Object) const
{
    return Object && std::find(ResidentPaths.begin(), ResidentPaths.end(), Object->GetPathName()) !=
                         ResidentPaths.end();
}
