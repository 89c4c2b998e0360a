// The bodies of the instance kinds (sprite, sub-UV, mesh). Include this
// where a kind is instantiated over another base.
#pragma once

#include "Platform/Core/Random.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleSystemComponent.h"

// The sprite kinds' render data: the slot's, else the engine's own kind.
// Records made by a slot are sprite-based (every engine kind is).
template <class TData>
FDynamicEmitterDataBase* MakeSpriteKindDynamicData(
    FParticleEmitterInstance* Instance,
    const std::function<FDynamicEmitterDataBase*(FParticleEmitterInstance*, int32, int32, bool,
                                                 const FMaterialRenderProxy*)>& Slot,
    const FDynamicSpriteEmitterReplayDataBase& Source, bool bSelected)
{
    FDynamicEmitterDataBase* Data = Slot ? Slot(Instance, Instance->ActiveParticles, Instance->ParticleStride,
                                                Instance->bRequiresSorting, Source.MaterialProxy)
                                         : new TData();
    if (!Data)
        return nullptr;
    if (Data->EmitterType == DET_Unknown)
    {
        delete Data;
        return nullptr;
    }
    auto* Sprite = static_cast<FDynamicSpriteEmitterDataBase*>(Data);
    Sprite->Source = Source;
    Sprite->bSelected = bSelected;
    return Data;
}

template <class TBase>
FDynamicEmitterDataBase* TParticleSpriteEmitterInstance<TBase>::GetDynamicData(bool bSelected)
{
    FDynamicSpriteEmitterReplayDataBase Source;
    if (!this->IsEnabled() || !this->FillReplayData(Source))
        return nullptr;
    return MakeSpriteKindDynamicData<FDynamicSpriteEmitterData>(
        this, GetParticleSystemHooks().CreateSpriteEmitterDynamicData, Source, bSelected);
}

template <class TBase> void TParticleSpriteSubUVEmitterInstance<TBase>::Init()
{
    TBase::Init();
    this->SubUVDataOffset = this->PayloadOffset + int32(TBase::RequiredBytes());
}

template <class TBase>
void TParticleSpriteSubUVEmitterInstance<TBase>::PostSpawn(FBaseParticle* Particle,
                                                           float InterpolationPercentage, float SpawnTime)
{
    TBase::PostSpawn(Particle, InterpolationPercentage, SpawnTime);
    const UParticleModuleRequired* Required = this->GetRequiredModule();
    if (!Required || !this->SubUVDataOffset)
        return;
    if (Required->InterpolationMethod == PSUVIM_Random ||
        Required->InterpolationMethod == PSUVIM_Random_Blend)
    {
        int32 Across, Down;
        GetSubImageCounts(*Required, Across, Down);
        const int32 Image = GetSubImageNumber(RandomFraction() * float(Across * Down), Across * Down);
        FSubUVSpritePayload& Payload = *GetSubUVPayload(Particle);
        Payload.ImageH = Payload.Image2H = float(Image % Across);
        Payload.ImageV = Payload.Image2V = float(Image / Across);
    }
}

template <class TBase>
void TParticleSpriteSubUVEmitterInstance<TBase>::Tick(float DeltaTime, bool bSuppressSpawning)
{
    TBase::Tick(DeltaTime, bSuppressSpawning);
    UpdateSubUV();
}

// Linear methods step through the sheet over each particle's life unless a
// sub-UV module chooses the image.
template <class TBase> void TParticleSpriteSubUVEmitterInstance<TBase>::UpdateSubUV()
{
    const UParticleModuleRequired* Required = this->GetRequiredModule();
    if (!Required || !this->SubUVDataOffset || !this->CurrentLODLevel)
        return;
    if (Required->InterpolationMethod != PSUVIM_Linear &&
        Required->InterpolationMethod != PSUVIM_Linear_Blend)
        return;
    for (UParticleModule* Module : this->CurrentLODLevel->Modules)
        if (Module->IsEnabled() && Module->IsA<UParticleModuleSubUVBase>())
            return;
    int32 Across, Down;
    GetSubImageCounts(*Required, Across, Down);
    const int32 Count = Across * Down;
    for (int32 I = 0; I < this->ActiveParticles; ++I)
    {
        FBaseParticle* Particle = this->GetParticle(I);
        const float Position = Clamp(Particle->RelativeTime, 0.0f, 1.0f) * float(Count);
        const int32 Image = GetSubImageNumber(Position, Count);
        const int32 Next = Min(Image + 1, Count - 1);
        FSubUVSpritePayload& Payload = *GetSubUVPayload(Particle);
        Payload.ImageH = float(Image % Across);
        Payload.ImageV = float(Image / Across);
        Payload.Image2H = float(Next % Across);
        Payload.Image2V = float(Next / Across);
        Payload.Interpolation =
            Required->InterpolationMethod == PSUVIM_Linear_Blend ? Position - float(Image) : 0.0f;
    }
}

template <class TBase>
FDynamicEmitterDataBase* TParticleSpriteSubUVEmitterInstance<TBase>::GetDynamicData(bool bSelected)
{
    FDynamicSpriteEmitterReplayDataBase Source;
    if (!this->IsEnabled() || !this->FillReplayData(Source))
        return nullptr;
    return MakeSpriteKindDynamicData<FDynamicSubUVEmitterData>(
        this, GetParticleSystemHooks().CreateSubUVEmitterDynamicData, Source, bSelected);
}

template <class TBase> TParticleMeshEmitterInstance<TBase>::~TParticleMeshEmitterInstance()
{
    // The component's static mesh slot goes back.
    if (this->Component && MeshComponentIndex >= 0 &&
        size_t(MeshComponentIndex) < this->Component->SMComponents.size())
        this->Component->SMComponents[size_t(MeshComponentIndex)] = nullptr;
    MeshComponentIndex = -1;
}

template <class TBase>
void TParticleMeshEmitterInstance<TBase>::InitParameters(UParticleEmitter* InTemplate,
                                                         UParticleSystemComponent* InComponent,
                                                         bool bClearResources)
{
    TBase::InitParameters(InTemplate, InComponent, bClearResources);
    UParticleLODLevel* Level0 = InTemplate ? InTemplate->GetLODLevel(0) : nullptr;
    MeshTypeData = Level0 ? Cast<UParticleModuleTypeDataMesh>(Level0->TypeDataModule) : nullptr;
}

template <class TBase>
FDynamicEmitterDataBase* TParticleMeshEmitterInstance<TBase>::GetDynamicData(bool bSelected)
{
    FDynamicSpriteEmitterReplayDataBase Source;
    if (!MeshTypeData || !MeshTypeData->Mesh || !this->IsEnabled() || !this->FillReplayData(Source))
        return nullptr;
    UStaticMesh* Mesh = MeshTypeData->Mesh;
    if (Mesh->LODModels.empty() || Mesh->LODModels[0].Vertices.empty())
        return nullptr;
    if (!MeshResources || MeshResourcesOf != Mesh)
    {
        MeshResources = MakeParticleMeshRenderResources(*Mesh);
        MeshResourcesOf = Mesh;
    }
    const UParticleModuleRequired* Required = this->GetRequiredModule();
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    FDynamicEmitterDataBase* Data =
        Hooks.CreateMeshEmitterDynamicData
            ? Hooks.CreateMeshEmitterDynamicData(this, this->ActiveParticles, this->ParticleStride,
                                                 this->bRequiresSorting, Source.MaterialProxy,
                                                 Required->MeshAlignment, this->EmitterTime, Mesh, nullptr,
                                                 Required->MaxDrawCount)
            : new FDynamicMeshEmitterData();
    if (!Data)
        return nullptr;
    // Mesh kinds may sit on other bases: the settings are found through the record.
    FMeshEmitterDrawSettings* MeshData = Data->GetMeshSettings();
    if (Data->EmitterType == DET_Unknown || !MeshData)
    {
        delete Data;
        return nullptr;
    }
    auto* Sprite = static_cast<FDynamicSpriteEmitterDataBase*>(Data);
    Sprite->Source = std::move(Source);
    Sprite->bSelected = bSelected;
    MeshData->Mesh = MeshResources;
    MeshData->MeshAlignment = Required->MeshAlignment;
    MeshData->EmitterTime = this->EmitterTime;
    MeshData->MaxDrawCount = Required->MaxDrawCount;
    MeshData->MeshRotationOffset = 0;
    for (size_t I = 0; I < this->CurrentLODLevel->Modules.size(); ++I)
        if (this->CurrentLODLevel->Modules[I]->IsA(UParticleModuleMeshRotation::StaticClass()))
            MeshData->MeshRotationOffset = this->GetModuleDataOffset(int32(I));
    return Data;
}
