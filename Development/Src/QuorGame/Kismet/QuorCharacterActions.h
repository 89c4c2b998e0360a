// The game module's character actions (package "Engine"): a body clip or a
// face clip played on the pawns' mesh overlays, a move, a turn, the idle
// type, the eyes and head turned toward an actor, the player's move
// condition, and the renderer's refresh after a cut.
//
// The clip, move and turn actions share one shape: input 0 starts them on
// their targets and fires output 0 "Out" at once; input 1 stops them;
// output 1 "Finished" fires once every target is done (its clip, move or
// turn has ended, or it was stopped or destroyed). A target the action
// cannot work on is reported and counts as done. A stop reaching an action
// that is not running does nothing and fires nothing. A start reaching one
// that is running is ignored.
#pragma once

#include "Platform/Engine/Sequence.h"

class AAIController;
class APawn;
class UAnimSet;
class USkeletalMeshComponent;

// The pawn's skeletal mesh component, or null.
USkeletalMeshComponent* QuorCharacter_GetMesh(AActor* Actor);

// One target's clip while a clip action plays it.
struct FQuorClipPlay
{
    AActor* Actor = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    float Position = 0.0f;
    float Length = 0.0f;
};

// Plays AnimName once on the event overlay of every target's mesh (from
// StartTime, at PlayRate) and finishes each target when the clip ends.
class USeqAct_QuorPlayAnim : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_QuorPlayAnim, USeqAct_Latent, CLASS_None, Engine)

public:
    USeqAct_QuorPlayAnim();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateLatent(float DeltaTime) override;

    FName AnimName;
    float PlayRate = 1.0f; // 0 or less is reported and plays at 1
    float StartTime = 0.0f;
    // Sets the overlay adds to the mesh's own while it plays.
    TArray<UAnimSet*> AnimSets;

private:
    void Stop();
    TArray<FQuorClipPlay> Playing;
    float Rate = 1.0f; // the rate played at
    bool bRunning = false;
};

// Plays a face animation once on the face overlay of every target's mesh
// and finishes each target when it ends. The group names the face set:
// FaceFXAnimSet when given, else the mesh's set of that name.
class USeqAct_QuorPlayFaceFx : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_QuorPlayFaceFx, USeqAct_Latent, CLASS_None, Engine)

public:
    USeqAct_QuorPlayFaceFx();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateLatent(float DeltaTime) override;

    FName FaceFXGroupName;
    FName FaceFXAnimName;
    float PlayRate = 1.0f; // 0 or less is reported and plays at 1
    float StartTime = 0.0f;
    UAnimSet* FaceFXAnimSet = nullptr;

private:
    void Stop();
    TArray<FQuorClipPlay> Playing;
    float Rate = 1.0f; // the rate played at
    bool bRunning = false;
};

// Moves every target pawn toward the actor of the "Destination" link with
// its AI controller's move, stopping DestinationOffset short; each target
// is done when its controller's move has ended (arrived, timed out, or the
// destination went away).
class USeqAct_QuorMovement : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_QuorMovement, USeqAct_Latent, CLASS_None, Engine)

public:
    USeqAct_QuorMovement();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateLatent(float DeltaTime) override;

    bool bWalk = false;
    float DestinationOffset = 0.0f;

private:
    struct FMoving
    {
        AActor* Actor = nullptr;
        AAIController* Controller = nullptr;
    };
    void Stop();
    TArray<FMoving> Moving;
    bool bRunning = false;
};

// Turns every target (yaw only) toward the actor of the "Face" link, or
// to FaceYaw without one, at TurnRate rotation units a second (0 or less:
// at once); each target is done when it faces there. The pawn's
// controller is pointed the same way so that it keeps the new facing.
class USeqAct_QuorTurn : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_QuorTurn, USeqAct_Latent, CLASS_None, Engine)

public:
    USeqAct_QuorTurn();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateLatent(float DeltaTime) override;

    int32 TurnRate = 16384; // a quarter turn a second
    int32 FaceYaw = 0;

    // Yaw (0..65535) turned by at most Step units from Yaw toward Target, the short way.
    static int32 StepYawToward(int32 Yaw, int32 Target, int32 Step);

private:
    struct FTurning
    {
        AActor* Actor = nullptr;
        int32 TargetYaw = 0;
    };
    TArray<FTurning> Turning;
    float Carry = 0.0f; // rotation units of past frames not yet turned
    bool bRunning = false;
};

// Switches the idle type of every target: each idle-type node of its mesh's
// animation tree goes to child IdleType (clamped to its children) over
// BlendTime seconds. Fires output 0.
class USeqAct_QuorChangeIdling : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorChangeIdling, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorChangeIdling();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 IdleType = 0;
    float BlendTime = 0.2f;
};

// The player's move condition: output 0 "Stand", 1 "Walk", 2 "Run" or
// 3 "Dash", as the field's player drone answers it (0 without one).
class USeqCond_QuorPlayerMoveCondition : public USequenceCondition
{
    DECLARE_CLASS(USeqCond_QuorPlayerMoveCondition, USequenceCondition, CLASS_None, Engine)

public:
    USeqCond_QuorPlayerMoveCondition();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Input 0 "Look" blends the eyes, head and upper body of every target
// toward LookAtBoneName of the "Look At" actor (its location without the
// bone) over BlendTime seconds; input 1 "Release" blends them back and
// lets go. Finishes when the blend has got there; the look then holds its
// last aim until released. A release may come while a look blends in.
class USeqAct_QuorEyeCtrl : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_QuorEyeCtrl, USeqAct_Latent, CLASS_None, Engine)

public:
    USeqAct_QuorEyeCtrl();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateLatent(float DeltaTime) override;

    FName LookAtBoneName;
    float BlendTime = 0.5f;
    // The blend's progress, 0 (free) .. 1 (looking); kept between activations.
    float Progress = 0.0f;
    bool bReleasing = false;

private:
    void Begin(bool bRelease);
    void Apply();
    AActor* LookAtActor = nullptr;
};

// After a cut that the renderer cannot see coming: asks the next
// VisibilityFrames views drawn to refresh their visibility and the next
// ShadowFrames their shadows (the two refresh counters), and finishes once
// the counters have run out or that many frames have passed.
class USeqAct_QuorForceUpdateOcclusion : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_QuorForceUpdateOcclusion, USeqAct_Latent, CLASS_None, Engine)

public:
    USeqAct_QuorForceUpdateOcclusion();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;

    int32 VisibilityFrames = 1;
    int32 ShadowFrames = 1;

private:
    int32 FramesWaited = 0;
};
