// The ragdoll tracks. The damage ragdoll throws a unit's body into its
// physics bodies, blows it away from the play's impulse origin and watches
// the body's centre after every physics step until it has come down and
// lies still (or its time runs out), telling the timeline when it lands.
// The get-up stands the body up again with a get-up motion chosen by how it
// lies, blends the bodies out and the motion in, and when the motion has
// played puts the unit back at its battle return position. Both keep
// updating past their end time until they finish.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

// UVFXTrackDmgRagDoll::RagdollFlags bits.
inline constexpr uint32 VORLRAGDOLL_RestoreAtEnd = 0x1; // the unit leaves its bodies when done

// UVFXTrackInstanceDmgRagDoll::RagdollState bits (only these four are used).
inline constexpr uint32 VORLRAGDOLL_Started = 0x01;
inline constexpr uint32 VORLRAGDOLL_Done = 0x02;
inline constexpr uint32 VORLRAGDOLL_Airborne = 0x04;
inline constexpr uint32 VORLRAGDOLL_Landed = 0x08;
inline constexpr uint32 VORLRAGDOLL_StateMask = 0x0F;

// Rest counts at or above this many still steps end the watch (five, not four).
inline constexpr int32 VORL_RagdollRestSteps = 5;
// The rest count of a finished instance.
inline constexpr int32 VORL_RagdollFinished = -1;
// The radius the ragdoll blow reaches.
inline constexpr float VORL_RagdollImpulseRadius = 1000.0f;

class UVFXTrackDmgRagDoll : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackDmgRagDoll, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_DmgRagDoll; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void PostPhysicsUpdate(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    bool UpdatesPastEnd() const override { return true; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 RagdollUnit = 0; // 0 unit A, 1 unit B
    float RagdollTimeLimit = 0.0f;
    uint32 RagdollFlags = 0;
    int32 LandEventCode = 0;

private:
    // Turns the unit into a ragdoll and blows it away.
    void StartBody(class UVFXTrackInstanceDmgRagDoll* Instance, AActor* Unit) const;
};

class UVFXTrackInstanceDmgRagDoll : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceDmgRagDoll, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    bool IsFinished() const override { return Super::IsFinished() && RestCount == VORL_RagdollFinished; }
    bool HasState(uint32 Bit) const { return (RagdollState & Bit) != 0; }

    uint32 RagdollState = 0;
    FVector LastCentre;
    int32 RestCount = 0;
};

// UVFXTrackInstanceGetUpRagDoll::GetUpState values.
enum EVorlGetUpState : uint8
{
    VORLGETUP_Register = 0,
    VORLGETUP_WaitStep = 1,
    VORLGETUP_Blending = 2,
    VORLGETUP_Playing = 3,
    VORLGETUP_NoBlendNode = 10,
    VORLGETUP_NoUnit = 255,
};

class UVFXTrackGetUpRagDoll : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackGetUpRagDoll, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_GetUpRagDoll; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void PostPhysicsUpdate(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    bool UpdatesPastEnd() const override { return true; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 GetUpUnit = 0; // 0 unit A, 1 unit B
    float GetUpBlendTime = 0.0f;
};

class UVFXTrackInstanceGetUpRagDoll : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceGetUpRagDoll, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // Once the get-up motion has played, the unit is put back at its
    // return position on the ground (each time it is asked).
    bool IsFinished() const override;

    uint8 GetUpState = VORLGETUP_Register;
    uint8 Ticket = 0;
    FName GetUpAnim;
    float Timer = 0.0f;
};
