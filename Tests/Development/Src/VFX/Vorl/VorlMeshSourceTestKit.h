// A stand-in for the mesh track: its instance hands out, from its start,
// the skeletal-mesh actor the track was given.
#pragma once

#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"

class UVorlTestMeshInstance : public UVFXTrackInstance, public FVorlMeshActorSource
{
    DECLARE_CLASS(UVorlTestMeshInstance, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    AActor* GetVorlMeshActor() const override { return MeshActor; }
    AVFXVorlSkeletalMeshActor* MeshActor = nullptr;
};

class UVorlTestMeshTrack : public UVFXTrack
{
    DECLARE_CLASS(UVorlTestMeshTrack, UVFXTrack, CLASS_None, QuorGame)
public:
    void OnInstanceStart(UVFXTrackInstance* Instance) override
    {
        Cast<UVorlTestMeshInstance>(Instance)->MeshActor = Actor;
    }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override
    {
        return MakeTrackInstance<UVorlTestMeshInstance>(this, Outer);
    }
    AVFXVorlSkeletalMeshActor* Actor = nullptr; // native
};
