// Two track kinds that light and tint the scene while an effect plays: a
// dynamic point or spot light driven by a light description, and the
// material status values sent to the meshes of one unit, one track's actor
// or all battle units.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

class AActor;
class UVFXLightData;

class UVFXTrackLight : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackLight, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Light; }
    // Spawns the light the description asks for (none without a description).
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    // Destroys the light; also when the timeline is stopped early.
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
    // The description's curves first, then the track's own.
    void AddCurvesToEditor(TArray<UObject*>& OutCurves) override;
    // The track's own curves first, then the description's.
    void ShiftCurveKeys(float Offset) override;

    UVFXLightData* LightData = nullptr; // referenced, not owned
};

class UVFXTrackInstanceLight : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceLight, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    AActor* LightActor = nullptr; // the instance's from start to stop
};

// UVFXTrackMatStat::StatusUnit values.
inline constexpr uint8 MATSTAT_Caster = 0;
inline constexpr uint8 MATSTAT_Target = 1;
inline constexpr uint8 MATSTAT_TrackActor = 2; // the named track's actor, else all battle units
// UVFXTrackMatStat::StatusMesh values; others pick weapon slot (value - 1).
inline constexpr uint8 MATSTAT_MainMesh = 0;
inline constexpr uint8 MATSTAT_AllWeapons = 5;
inline constexpr uint8 MATSTAT_RequestWeapon = 6; // the play request's weapon slot
// UVFXTrackMatStat::StatusFlags bits.
inline constexpr uint32 MATSTAT_ExcludeCaster = 0x01; // all-units mode leaves the caster out
inline constexpr uint32 MATSTAT_ExcludeTarget = 0x02;
inline constexpr uint32 MATSTAT_Mode = 0x04; // the mode sent is 1, else 0

class UVFXTrackMatStat : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackMatStat, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_MatStat; }
    // Sends this frame's values to the chosen meshes.
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 StatusUnit = 0;
    uint8 StatusMesh = 0;
    uint32 StatusFlags = 0;
    FName StatusTrackName; // with MATSTAT_TrackActor
    FRawDistributionVector StatusColourA;
    FRawDistributionVector StatusColourB;
    FRawDistributionVector StatusColourC;
    FRawDistributionFloat StatusValueD;
    FRawDistributionFloat StatusValueE;
    FRawDistributionFloat StatusDesaturation;
};

class UVFXTrackInstanceMatStat : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceMatStat, UVFXTrackInstance, CLASS_Transient, QuorGame)
};

// The actor an instance holds in its first own field (a mesh track's mesh
// actor, an animation track's pawn); null when that field holds no actor.
AActor* GetInstanceActor(UVFXTrackInstance* Instance);
