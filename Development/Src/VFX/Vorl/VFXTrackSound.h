// The sound tracks: a cue played at the track's followed point (set on the
// track or resolved from the unit's resources), a weapon's cue composed from
// its model data, and the voice flag marker, which plays nothing.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

class AQuorPawnBase;
class UAudioComponent;
class USoundCue;

// UVFXTrackSound::SoundFlags bits.
inline constexpr uint32 VORLSOUND_UseTarget = 0x1;  // resolved for unit B (else unit A)
inline constexpr uint32 VORLSOUND_WaitForCue = 0x2; // unfinished while the cue still plays
inline constexpr uint32 VORLSOUND_StopAtEnd = 0x8;  // stopped at the end even when it does not loop
// UVFXTrackSoundWeapon::SoundFlags bit.
inline constexpr uint32 VORLSOUNDW_WaitForCue = 0x1;
// The sound instances' state bit: the play attempt was made.
inline constexpr uint32 VORLSOUNDSTATE_Started = 0x1;

// The process-wide switch that silences every timeline sound track (off
// unless a tool sets it): their hooks do nothing and they count as finished.
bool VorlSound_IsMuted();
void VorlSound_SetMuted(bool bMuted);

// The weapon cue "SE_WEAPON_00.<base>_NN" of Pawn's weapon slot Slot (1-5):
// base is the model's sound text, its seventh character made 'K' or 'D' by
// Letter (0: by the weapon id, 'K' for ids 1 and 4; 1 'K'; 2 'D'; else kept);
// NN is random from VariantPawn's character row (0-1 when its weapon sound
// variant is set, else 2-3) or Variant without one. Out is left as it is for
// a slot out of range, no pawn, slot or model; "" for a base of "-1".
void BuildWeaponSoundName(FString& Out, const AQuorPawnBase* Pawn, int32 Slot, int32 Letter,
                          const AQuorPawnBase* VariantPawn, int32 Variant);

class UVFXTrackSound : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackSound, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Sound; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    float GetDuration(UVFXVorlComponent* Component) const override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    USoundCue* SoundCue = nullptr;
    FString SoundNameA; // the resource template
    FString SoundNameB; // the resolved name
    uint32 SoundFlags = 0;
    float FadeInTime = 0.0f;
    float FadeOutTime = 0.0f;
};

class UVFXTrackInstanceSound : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceSound, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    bool IsFinished() const override;
    void DrawLabel(const FSceneView* View, FCanvas* Canvas) override;

    UAudioComponent* AudioComponent = nullptr;
    USoundCue* ResolvedCue = nullptr;
    uint32 SoundState = 0;
};

class UVFXTrackSoundWeapon : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackSoundWeapon, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_SoundWeapon; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 Unit = 0;          // 0 unit A, 1 unit B
    uint8 WeaponSlot = 0;    // 1-5: slot 0-4
    uint8 SoundLetter = 0;   // see BuildWeaponSoundName
    uint8 VariantSource = 0; // 1 unit A's character row, 2 unit B's, else Variant
    int32 Variant = 0;
    uint32 SoundFlags = 0;
};

class UVFXTrackInstanceSoundWeapon : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceSoundWeapon, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    bool IsFinished() const override;
    void DrawLabel(const FSceneView* View, FCanvas* Canvas) override;

    UAudioComponent* AudioComponent = nullptr;
    FString CueName;
    USoundCue* Cue = nullptr;
    uint32 SoundState = 0;
};

// A marker in the timeline: its window and value, read by nothing here.
class UVFXTrackVoiceFlag : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackVoiceFlag, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_VoiceFlag; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint32 VoiceFlag = 0;
};

class UVFXTrackInstanceVoiceFlag : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceVoiceFlag, UVFXTrackInstance, CLASS_Transient, QuorGame)
};
