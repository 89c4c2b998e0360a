// The ground effect track: a particle effect chosen by the ground under the
// track's location ("<ground>_<name>": dust on dirt, splashes on water),
// spawned at the start, then placed, scaled and coloured every frame from
// its curves like the effect track, without unit attachment.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

class UParticleSystemComponent;

// UVFXTrackGroundEfx::GroundEfxFlags bits.
inline constexpr uint32 VORLGROUND_WaitForEnd = 0x1; // not finished while the emitters run
// UVFXTrackInstanceGroundEfx::GroundFlags bits.
inline constexpr uint32 VORLGROUND_Deactivated = 0x1;

class UVFXTrackGroundEfx : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackGroundEfx, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_GroundEfx; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void ResetInstance(UVFXTrackInstance* /*Instance*/) override {}
    float GetDuration(UVFXVorlComponent* /*Component*/) const override { return 0.0f; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
    // The effect's name over Ground: "<ground>_<GroundEfxName>".
    FString MakeEffectName(FName Ground) const;

    FString GroundEfxName;
    uint32 GroundEfxFlags = 0;
    FRawDistributionFloat GroundScalarCurve;
    FRawDistributionVector GroundScaleCurve;
    FRawDistributionVector GroundColorCurve;
    FRawDistributionFloat GroundAlphaCurve;
    int32 GroundSortBias = 0;
    uint8 GroundDrawLayer = 0;
};

class UVFXTrackInstanceGroundEfx : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceGroundEfx, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // With WaitForEnd, not before the effect's emitters are complete.
    bool IsFinished() const override;

    UParticleSystemComponent* Effect = nullptr;
    uint32 GroundFlags = 0;
};
