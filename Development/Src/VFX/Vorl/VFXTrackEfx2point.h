// The two-point effect track: one particle effect stretched from the
// track's location source to a second named point. Its X axis runs from the
// first point to the second (scaled by their distance); its Y and Z axes
// follow the "wepstart" socket of the caster's weapon.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

class UParticleSystemComponent;
class UVFXParticleSystem;

// UVFXTrackEfx2point::EffectFlags bits.
inline constexpr uint32 VORLEFX2_OnTarget = 0x1;
inline constexpr uint32 VORLEFX2_WaitEmitters = 0x2;
inline constexpr uint32 VORLEFX2_ScaleY = 0x4; // the Y axis scaled by the distance
inline constexpr uint32 VORLEFX2_ScaleZ = 0x8;
inline constexpr uint32 VORLEFX2_ScaleHeight = 0x10;
inline constexpr uint32 VORLEFX2_ScaleRadius = 0x20;
inline constexpr uint32 VORLEFX2_Option = 0x40;
inline constexpr uint32 VORLEFX2_OnWeapon = 0x80;

// The weapon socket the Y and Z axes follow.
inline constexpr const TCHAR* VORLEFX2_WeaponSocket = TEXT("wepstart");

class UVFXTrackEfx2point : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackEfx2point, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Efx2point; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    bool HasEffectFlag(uint32 Flag) const { return (EffectFlags & Flag) != 0; }
    // WeaponSlot 1-4 picks slot 0-3; any other value the request's slot.
    int32 GetWeaponSlot(uint8 RequestSlot) const;

    FName EndPointName;
    UVFXParticleSystem* EffectTemplate = nullptr;
    FString ResourceTemplate;
    FString ResolvedName;
    uint32 EffectFlags = 0;
    FRawDistributionFloat ScalarCurve;
    uint8 WeaponSlot = 0;
    uint8 TimeScaleMode = 0;
    FRawDistributionVector ScaleCurve;
    FRawDistributionVector ColourCurve;
    FRawDistributionFloat AlphaCurve;
    int32 SpawnOption = 0;
};

class UVFXTrackInstanceEfx2point : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceEfx2point, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    bool IsFinished() const override;

    UParticleSystemComponent* Effect = nullptr;
    UVFXTrackInstance* EndPoint = nullptr;
    float ScaleFactor = 1.0f;
    uint32 EfxState = 0;
};
