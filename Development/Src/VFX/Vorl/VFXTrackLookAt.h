// Three small track kinds: a unit's head turned toward a point of the
// timeline, the pad rumbling in random pulses, and the footstep kind that
// plays nothing.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

class AActor;

// HeadLookAt::LookAtUnit value that names no unit.
inline constexpr uint8 LOOKAT_NoUnit = 2;

class UVFXTrackHeadLookAt : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackHeadLookAt, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_HeadLookAt; }
    void RenameReferences(const FName& OldName, const FName& NewName) override;
    // Switches the unit's look-at control on and takes the pawn's next look-at ticket.
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    // Switches the control off unless a newer look-at track took the pawn.
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 LookAtUnit = 0;
    FName LookAtPoint; // the track whose instance gives the target
    FRawDistributionFloat LookAtStrengthCurve;
};

class UVFXTrackInstanceHeadLookAt : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceHeadLookAt, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    AActor* Unit = nullptr;
    UVFXTrackInstance* Target = nullptr;
    uint8 Ticket = 0;
};

// AController::ControllerFlags bit under which the player's pad never rumbles.
inline constexpr uint32 CONTROLLERFLAG_NoRumble = 0x20000;

class UVFXTrackForceFeedback : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackForceFeedback, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_ForceFeedback; }
    // Takes the next generation and draws the first pulse.
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    // Silences the pad while this instance still holds the generation.
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    float RumbleStrengthMax = 0.0f;
    float RumbleStrengthMin = 0.0f;
    FRawDistributionFloat RumbleStrengthCurve; // factor on a pulse's strength
    float RumbleIntervalMax = 0.0f;            // seconds
    float RumbleIntervalMin = 0.0f;
    FRawDistributionFloat RumbleIntervalCurve; // factor on a pulse's interval
};

class UVFXTrackInstanceForceFeedback : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceForceFeedback, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    float Countdown = 0.0f; // seconds to the next pulse
    float Strength = 0.0f;  // the current pulse's motor strength
    uint8 Generation = 0;
};

// A kind kept for the saved timelines that hold it: it makes no instance,
// so it neither acts nor holds up the end of a timeline.
class UVFXTrackFootStep : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackFootStep, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_FootStep; }

    int32 FootStepValueA = 0; // saved, never read
    int32 FootStepValueB = 0;
};

class UVFXTrackInstanceFootStep : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceFootStep, UVFXTrackInstance, CLASS_Transient, QuorGame)
};
