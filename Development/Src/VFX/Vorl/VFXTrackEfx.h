// The effect track: one particle effect spawned at the instance's start,
// kept on the followed place every frame, scaled, coloured and faded by
// curves over the track's time, and deactivated at the stop. The pieces
// the two-point effect track shares are declared here too.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/Distribution.h"

class AQuorPawnBase;
class UParticleSystemComponent;
class UVFXParticleSystem;
struct FVorlPlayParam;

// UVFXTrackEfx::EffectFlags bits.
inline constexpr uint32 VORLEFX_OnTarget = 0x1;        // the effect belongs to unit B
inline constexpr uint32 VORLEFX_WaitEmitters = 0x2;    // finished once the emitters are complete
inline constexpr uint32 VORLEFX_SizeOnTarget = 0x4;    // the size unit is unit B
inline constexpr uint32 VORLEFX_ScaleHeight = 0x8;     // by the size unit's collision height
inline constexpr uint32 VORLEFX_ScaleRadius = 0x10;    // by its collision radius
inline constexpr uint32 VORLEFX_ScaleEquipSize = 0x20; // by the equipment size (percent)
inline constexpr uint32 VORLEFX_Option = 0x40;
inline constexpr uint32 VORLEFX_OnEquipMesh = 0x80;
inline constexpr uint32 VORLEFX_LightOverride = 0x200;
inline constexpr uint32 VORLEFX_LightBits = 0xC00;   // light bits 2-3
inline constexpr uint32 VORLEFX_MarkCaster = 0x1000; // light bit 20; unit A's hide request 0x400
inline constexpr uint32 VORLEFX_MarkTarget = 0x2000; // light bit 21; unit B's hide request 0x800

// PlayFlags bit 14 as the effect tracks read it: a screen (menu) effect,
// whose own mesh is its weapon.
inline constexpr uint32 VORLPLAY_ScreenEffect = VORLPLAY_OwnMeshIsWeapon;

// The effect component's flag bits the effect tracks set (VFXFlags).
inline constexpr uint32 PSCFLAG_EffectOption = 1u << 23;
inline constexpr uint32 PSCFLAG_LightOverride = 1u << 20;

// The instance state bit: the effect was deactivated.
inline constexpr uint32 VORLEFXSTATE_Deactivated = 0x1;

// The screen depth value written into every emitter instance of a screen effect.
inline constexpr float VORLEFX_ScreenDepth = -2.0f;

// Scale of an effect by its size unit's collision: with both bits
// (height + radius) / 150, height * 0.01 or radius * 0.02; 1 with neither.
float VorlEffect_SizeFactor(const AQuorPawnBase* Unit, bool bHeight, bool bRadius);
// An effect component of Template at Location (zero rotation), on the
// top-most component's spawned-effect list, with its time-scale mode.
UParticleSystemComponent* VorlEffect_Spawn(UVFXTrackInstance* Instance, UVFXParticleSystem* Template,
                                           const FVector& Location, int32 SpawnOption, uint8 TimeScaleMode);
// The play's extra value (when the play copies it) and registry id given to the effect.
void VorlEffect_Register(UParticleSystemComponent* Effect, const FVorlPlayParam& Request);
// The effect follows Mesh (may be null); bFollowBit sets or clears its follow-mesh bit.
void VorlEffect_Follow(UParticleSystemComponent* Effect, UObject* Mesh, bool bFollowBit);
// The effect of a looping track whose loop was released deactivated, once.
void VorlEffect_DeactivateOnLoopRelease(const UVFXTrackInstance* Instance, UParticleSystemComponent* Effect,
                                        uint32& State);
// Deactivated, its followed mesh cleared, and forgotten.
void VorlEffect_Stop(UParticleSystemComponent*& Effect);
void VorlEffect_SetScreenDepth(UParticleSystemComponent* Effect, float Depth);
// 0 for an effect on a hidden weapon (the followed mesh scaled to 0.2 or less).
float VorlEffect_WeaponAlpha(const UParticleSystemComponent* Effect, float Alpha);
// The base finish test, then with bWaitEmitters the effect's emitters complete.
bool VorlEffect_IsFinished(bool bBaseFinished, bool bWaitEmitters, const UParticleSystemComponent* Effect);
// Scale, transform (rotation-free LocalToParent under Placement), colour with
// alpha and the scalar set on the effect.
void VorlEffect_Apply(UParticleSystemComponent* Effect, const FMatrix& Placement, const FVector& Scale,
                      const FVector& Colour, float Alpha, float Scalar);
// A template of the track or, without one, the resource template resolved
// for Unit; null when neither gives one.
UVFXParticleSystem* VorlEffect_ResolveTemplate(UVFXParticleSystem* Template, const FString& ResourceTemplate,
                                               FString& ResolvedName, AActor* Unit, FVorlPlayParam& Request,
                                               const FVector& Location);

class UVFXTrackEfx : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackEfx, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Efx; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    float GetDuration(UVFXVorlComponent* /*Component*/) const override { return 0.0f; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    bool HasEffectFlag(uint32 Flag) const { return (EffectFlags & Flag) != 0; }

    UVFXParticleSystem* EffectTemplate = nullptr;
    FString ResourceTemplate;
    FString ResolvedName;
    uint32 EffectFlags = 0;
    FRawDistributionFloat ScalarCurve;
    FString Label;
    uint8 TimeScaleMode = 0;
    FRawDistributionVector ScaleCurve;
    FRawDistributionVector ColourCurve;
    FRawDistributionFloat AlphaCurve;
    int32 SpawnOption = 0;
};

class UVFXTrackInstanceEfx : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceEfx, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    bool IsFinished() const override;

    UParticleSystemComponent* Effect = nullptr;
    float ScaleFactor = 1.0f;
    uint32 EfxState = 0;
};
