// The field AI drone `AQuorFieldAI_Drone`: the AI controller of every
// scripted field character (the player's pawn while the field drives it,
// the mascot, NPCs and enemies). Its script's natives forward to the field
// manager, move the pawn (latent moves 601, 603, 605), turn it freely, turn
// its head, fade it, play body and face animations and reach the enemy
// record and actor work of the pawn.
#pragma once

#include "Platform/Engine/AIController.h"

class AQuorPawnBase;
class UAnimSequence;
class UAnimSet;
struct FQuorEnemyRecord;

// The drone's latent actions.
inline constexpr int32 LATENT_DroneMoveTracking = 601;
inline constexpr int32 LATENT_DroneFreeRotation = 603;
inline constexpr int32 LATENT_DroneMoveMascot = 605;

// Bit of the controller flags: a free rotation toward TurnTarget is pending.
inline constexpr uint32 CONTROLLERFLAG_FreeRotation = 0x2000;

// Bits of the drone's own flags.
inline constexpr uint32 QDRONE_BODY_ANIM_REQUEST = 0x08;
inline constexpr uint32 QDRONE_BODY_ANIM = 0x10;
inline constexpr uint32 QDRONE_FACE_ANIM_REQUEST = 0x20;
inline constexpr uint32 QDRONE_FACE_ANIM = 0x40;
inline constexpr uint32 QDRONE_HEAD_LOOK = 0x80;
inline constexpr uint32 QDRONE_TURN_BITS = 0x1800; // the manager's facing step turns the pawn

// Head look states.
inline constexpr int32 HEADLOOK_BLEND_IN = 10;
inline constexpr int32 HEADLOOK_HOLD = 11;
inline constexpr int32 HEADLOOK_BLEND_OUT = 20;

// Field pawn kinds the drone tells apart: enemies are 5-9.
inline constexpr int32 FIELD_PAWN_KIND_ENEMY_FIRST = 5;
inline constexpr int32 FIELD_PAWN_KIND_ENEMY_LAST = 9;
// The int slots of an enemy record.
inline constexpr int32 ENEMY_INT_SLOTS = 10;
// The trace of the line-of-tracking tests: movers, level, level geometry,
// terrain, stopping at the first hit.
inline constexpr uint32 LINE_OF_TRACKING_TRACE_FLAGS = 8838;

// A visibility fade: Value follows Start -> Target over Duration seconds.
struct FQuorDroneFade
{
    float Elapsed = 0.0f;
    float Duration = 0.0f;
    float Start = 1.0f;
    float Target = 1.0f;
    // One step from Current: the new value (Target once the time is up).
    float Step(float Current, float DeltaSeconds);
};

// The events the drone sends its pawn, with their parameter blocks (that of
// "QuorFaceFxSetAnimTime" is the face overlay's FQuorFaceFxAnimTimeParams).
struct FQuorDroneBlendParams
{
    float Weight = 0.0f;
    float BlendTime = 0.0f;
};

class AQuorFieldAI_Drone : public AAIController
{
    DECLARE_CLASS(AQuorFieldAI_Drone, AAIController, CLASS_None, QuorGame)

public:
    // Ticks after the physics step, so that its polls see this frame's moves.
    AQuorFieldAI_Drone();
    static void StaticRegisterProperties(UClass*);

    // ---- Per frame ----
    void TickCPP(float DeltaSeconds);

    // ---- Sounds and timelines (through the field manager) ----
    void PlayMenuSE(int32 Id);
    void StopSE(int32 Index, float FadeTime);
    // -1 for a slot outside 1-10 or an actor that is no field enemy.
    int32 PlaySEE(int32 Slot, AActor* Actor, bool bKeep, float FadeIn);
    int32 PlaySE(FName Sound, AActor* Actor, bool bKeep, float FadeIn);
    int32 PlaySE2(FName Sound, AActor* Actor, bool bKeep, float FadeIn);
    int32 PlaySEID(int32 Id, AActor* Actor, bool bKeep, float FadeIn);
    int32 LoadSE(FName Package, FName Name);
    void EndLoopVorl(int32 Index);
    int32 PlayVorl(FName Timeline, AActor* Actor);
    int32 PlayVorlID(int32 Id, AActor* Actor);
    int32 LoadVorl(FName Package, FName Name);
    UObject* QuorLoadObject(FName Package, FName Name, int32 Flags);
    void SetIdling(int32 A, int32 B);

    // ---- Animation ----
    void PlayFX(FName AnimName, int32 Number, int32 GroupValue, float StartTime, float BlendMain,
                float BlendGame);
    void PlayAnim(FName AnimName, int32 Number, float Rate, float StartTime, float BlendIn, float BlendOut);
    bool FindAnimSequence(FName AnimName);
    int32 GetPlayerMoveCondition() const;

    // ---- Modes ----
    void ActivateRemoteEvent(FName EventName);
    void SetActionMode(bool bMode);
    void SetPendingAction(int32 Value, bool bClear);
    void ResCLimitationMode();
    void SetFLimitationMode(bool bOn, int32 Type);
    void SetCLimitationMode(bool bOn, int32 Type);
    void SetCinematicMode(bool bOn, bool bHidePlayer, bool bAffectsHUD, bool bAffectsMovement,
                          bool bAffectsTurning, bool bAffectsButtons, bool bResetInput);
    int32 GetCinematicModeMT() const;
    int32 GetLimitationMenuType() const;
    int32 GetLimitationType() const;
    FVector GetPlayerPosition() const;
    int32 CalcMascotStartPoint(AActor* Base, float Distance, int32 Angle);
    UObject* GetMascotDrone() const;
    UObject* GetPlayerDrone() const;
    UObject* GetQuorField() const;
    int32 EncountDrag(int32 A, int32 B, bool bC);
    bool Encount(AActor* Actor);

    // ---- The enemy record of the pawn (neutral answers without one) ----
    FQuorEnemyRecord* GetEnemyRecord() const;
    void SetEnemyDeathPoint(const FVector& Point);
    FVector GetEnemyDeathPoint() const;
    void SetEnemyDeath(int32 Value);
    int32 GetEnemyDeath() const;
    void SetEnemyLatentFloat(float Value);
    float GetEnemyLatentFloat() const;
    void SetEnemyTarget(int32 Value);
    int32 GetEnemyTarget() const;
    void SetEnemyPoint(const FVector& Point);
    FVector GetEnemyPoint() const;
    void SetEnemyBool(int32 Bit, bool bValue);
    bool GetEnemyBool(int32 Bit) const;
    // Index 0-9; others read 0 and write nothing.
    void SetEnemyInt(int32 Index, int32 Value);
    int32 GetEnemyInt(int32 Index) const;

    // ---- Works ----
    // Bits 0-15 of the pawn's actor work word.
    void SetActorBool(int32 Bit, bool bValue);
    bool GetActorBool(int32 Bit) const;
    // Byte 0 or 1 of the word's upper half.
    void SetActorInt(int32 Pos, int32 Value);
    int32 GetActorInt(int32 Pos) const;
    void SetGlobalBool(int32 Kind, int32 Index, bool bValue);
    bool GetGlobalBool(int32 Kind, int32 Index) const;
    void SetGlobalInt(int32 Kind, int32 Index, int32 Value);
    int32 GetGlobalInt(int32 Kind, int32 Index) const;

    // ---- Queries ----
    bool IsEnemy() const;
    FName GetGroundMaterial() const;
    float CalcAngleYaw(const FVector& Point) const;
    void ClientMessage(const FString& Text);
    // The script function of that name on the drone, with a zero-filled
    // parameter block; nothing when there is none.
    void CallFunc(FName FunctionName);
    // The same with one integer argument; its integer result (0 when none).
    int32 CallFuncP1R(FName FunctionName, int32 Value);
    AActor* FindPathNodeMoveRand(int32 Radius) const;
    void ZevDebug() {}

    // ---- Movement (QuorFieldAIDroneMove.cpp) ----
    bool LineOfTrackingToPoint(const FVector& Point, const FVector* ViewPoint) const;
    bool LineOfTrackingTo(const AActor* Actor, const FVector* ViewPoint) const;
    void MoveMascot();
    void FinishFreeRotation();
    void MoveTracking(AActor* Target, AActor* ViewFocus, float Offset, bool bStrafe, const bool* bWalk);
    void PollMoveTracking(float DeltaSeconds);
    void PollFinishFreeRotation(float DeltaSeconds);
    void PollMoveMascot(float DeltaSeconds);
    // During move tracking: ends the move when the target is out of sight
    // or the pawn has stopped; otherwise the tracking update.
    void UpdatePawnRotation() override;
    // The move direction and focal point follow the destination.
    void UpdateTracking();

    // ---- State ----
    uint32 DroneFlags = 0;
    // Mascot slide.
    FVector SlideStart;
    FVector SlideEnd;
    float SlideElapsed = 0.0f;
    float SlideDuration = 0.0f;
    // Free rotation (rotation units per second) toward TurnTarget.
    int32 YawRate = 0;
    int32 PitchRate = 0;
    int32 RollRate = 0;
    FVector TurnTarget;
    FRotator RememberedRotation;
    // Tracking.
    FVector MoveDirection;
    FVector LastTrackedPoint;
    // Head look.
    int32 HeadLookState = 0;
    float HeadLookWeight = 0.0f;
    float HeadLookDuration = 0.0f;
    AActor* HeadLookActor = nullptr;
    FVector HeadLookPoint;
    // Fades: the pawn's, and a field enemy's second fade value.
    FQuorDroneFade Fade;
    FQuorDroneFade SecondFade;
    // Body animation request.
    TArray<UAnimSet*> AnimSets;
    UAnimSequence* FoundSequence = nullptr;
    UAnimSet* FoundSet = nullptr;
    FName AnimName;
    float AnimRate = 1.0f;
    float AnimStartTime = 0.0f;
    float AnimBlendIn = 0.0f;
    float AnimBlendOut = 0.0f;
    // Face animation request.
    FName FaceAnimName;
    int32 FaceAnimNumber = 0;
    int32 FaceGroupValue = 0;
    float FaceBlendMain = 0.0f;
    float FaceBlendGame = 0.0f;
    float FaceStartTime = 0.0f;
    float FaceAnimLength = 0.0f;

private:
    void TickFreeRotation(float DeltaSeconds);
    void TickHeadLook(float DeltaSeconds);
    void TickFades(float DeltaSeconds);
    // The actor a sound or timeline plays on: Actor, else the pawn.
    AActor* PlayTarget(AActor* Actor) const;
    int32 GetActorWorkSlot() const;
};

// The face animation group PlayFX measures in.
inline constexpr const TCHAR* DRONE_FACE_GROUP = TEXT("FX_EVT");
