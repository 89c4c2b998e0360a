// Two curve-driven track kinds: the timeline's time scale (slow motion and
// speed-up) and the size of the mesh in one weapon slot of a unit.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

// UVFXTrackInstancePlayRate::RateFlags bits.
inline constexpr uint32 PLAYRATE_Updated = 0x01; // the first update has run

class UVFXTrackPlayRate : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackPlayRate, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_PlayRate; }
    // A track starting at 0.0 takes its ticket and sets the scale here, so
    // that the rate holds before the timeline's first frame.
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    // Sets the time scale while the instance holds the newest ticket of the process.
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;

    FRawDistributionFloat RateCurve;
};

class UVFXTrackInstancePlayRate : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstancePlayRate, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    uint8 Ticket = 0;
    uint32 RateFlags = 0;
};

// UVFXTrackWeaponScale::ScaleFlags bits: what the stop restores.
inline constexpr uint32 WEAPONSCALE_RestoreOne = 0x01;   // 1.0, when neither bit below is set
inline constexpr uint32 WEAPONSCALE_RestoreSaved = 0x02; // the scale the component had at the start
inline constexpr uint32 WEAPONSCALE_RestoreSlot = 0x04;  // the slot's own scale value (wins)

class UVFXTrackWeaponScale : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackWeaponScale, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_WeaponScale; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 ScaleUnit = 0; // 0 caster, 1 target
    uint8 ScaleSlot = 0; // a weapon slot of the unit's pawn
    FRawDistributionFloat ScaleCurve;
    uint32 ScaleFlags = 0;
};

class UVFXTrackInstanceWeaponScale : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceWeaponScale, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    float SavedScale = 0.0f;
};
