// The nested timeline track: plays another timeline inside the playing one,
// with a copy of the play request (so the child shares the hit root and the
// units), keeps it on the track's points, and can release its loops at a
// set time. The track runs past its end until the child has finished.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

class UVFXVorlComponent;

// FVorlSubVorlEntry::EntryFlags bits.
inline constexpr uint32 VORLSUB_UseTarget = 0x1; // the builder uses the target, else the caster

// UVFXTrackVorl::SubVorlFlags bits.
inline constexpr uint32 VORLSUB_StopChildAt = 0x2; // the child's loops released from StopTime

// A timeline to play: set, or built from the unit's data by name templates.
struct FVorlSubVorlEntry
{
    DECLARE_STRUCT(FVorlSubVorlEntry)
    static void StaticRegisterProperties(UScriptStruct*);

    UVFXVorl* Vorl = nullptr;
    FString VorlNameA; // the template
    FString VorlNameB; // the name it resolved to
    uint32 EntryFlags = 0;
};

class UVFXTrackVorl : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackVorl, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Vorl; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    bool UpdatesPastEnd() const override { return true; }
    float GetDuration(UVFXVorlComponent* /*Component*/) const override { return 0.0f; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    TArray<FVorlSubVorlEntry> SubVorls; // only the first is played
    uint32 SubVorlFlags = 0;
    float StopTime = 0.0f;
    UVFXVorl* ResolvedVorl = nullptr; // the asset of the last start
};

class UVFXTrackInstanceVorl : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceVorl, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Not before the base says so; then once the child has finished.
    bool IsFinished() const override;

    UVFXVorlComponent* ChildComponent = nullptr;
};
