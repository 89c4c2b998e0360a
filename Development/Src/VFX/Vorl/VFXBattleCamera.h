// The battle camera: timelines' camera tracks register camera actors as
// candidates; each frame the best candidate is chosen, one battle camera
// actor is blended from the last pose towards it, and that actor is the
// player's view until no candidate is left (the battle host's camera then
// has it back).
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Platform/Core/Math.h"

class AActor;
class AQuorPawnBase;
class UVFXVorlComponent;
class UWorld;

// Battle effect actor flag bits this code reads and writes.
inline constexpr uint32 VBATTLE_DelayCameraSwitch = 0x08;
inline constexpr uint32 VBATTLE_CameraReset = 0x10;
inline constexpr uint32 VBATTLE_CameraResetMode = 0x40;
inline constexpr uint32 VBATTLE_CameraHeld = 0x200;

// A camera pose: place, rotation (also as a quaternion), field of view,
// aspect ratio and the point looked at.
struct FVorlCameraPose
{
    FVector Location;
    FRotator Rotation;
    float FOV = 90.0f;
    float AspectRatio = VorlCameraAspectRatio;
    FVector LookAt;
    FQuat Quat;
};

// The pose of a candidate into Pose; the look-at point is the middle of its
// two looked-at actors, the one that is set, or left as it was.
void ReadCameraPose(const AVFXVorlCameraActor& Camera, FVorlCameraPose& Pose);
// Linear in place, field of view, aspect and look-at; spherical in rotation.
FVorlCameraPose BlendCameraPoses(const FVorlCameraPose& A, const FVorlCameraPose& B, float T);

// Least body of the battle effect actor until it is built: its flag word
// and default snap word, and the battle's reduced-LOD switch.
struct FVorlBattleActorState
{
    uint32 Flags = 0;
    int32 DefaultSnap = 0;
    bool bReducedLod = false;
};

// The battle host's operations that the camera and the timeline manager ask
// for. Least body until the battle host is built: every operation does nothing.
class FVorlBattleHostView
{
public:
    virtual ~FVorlBattleHostView() = default;
    virtual void InitBattle() {}
    virtual void StepBattle(float /*Delta*/) {}
    virtual void EndBattle() {}
    // The other units around Centre within Radius hidden under Group; KeepA
    // and KeepB stay.
    virtual void HideUnitsAroundPoint(int32 /*Group*/, AActor* /*Centre*/, float /*Radius*/,
                                      AActor* /*KeepA*/, AActor* /*KeepB*/)
    {
    }
    virtual void ShowFadeGroup(int32 /*Group*/, float /*FadeTime*/) {}
    // Every unit pawn: hidden-by-camera bit set, camera alpha target 1.
    virtual void ResetUnitCameraAlpha() {}
    // Every unit pawn not yet moved by a timeline: place saved, marked, refreshed.
    virtual void MarkUnitsMovedByTimeline() {}
    virtual void SetLodAndShadowMode(int32 /*Mode*/) {}
    // The player's view back to the host's own battle camera.
    virtual void ResetViewTarget() {}
    // The timeline built-ins' requests.
    // The replacement pawn swapped in for Unit's pawn (null when none).
    virtual AActor* SwapInDemisePawn(int32 /*Unit*/) { return nullptr; }
    // A pawn whose demise timeline has a death track.
    virtual void MarkDyingPawn(AActor* /*Pawn*/) {}
    // The move camera follows Unit (-1: none).
    virtual void SetMoveCameraForceUnit(int32 /*Unit*/) {}
    // A union runs towards its position, or stops there.
    virtual void StartUnionRun(int32 /*Union*/) {}
    virtual void StopUnionRun(int32 /*Union*/) {}
    // The running timeline of every unit pawn slot ended.
    virtual void EndUnitPawnVorls() {}
    // The global effect actor's frame: the side and battle centres with their
    // yaws from the unions' rows; a pawn of the host deleted.
    virtual void UpdateBattleCentres() {}
    virtual void DeleteUnitPawn(AActor* /*Pawn*/, bool /*bForce*/ = false) {}
};

// The camera state of the manager.
struct FVorlCameraState
{
    AVFXVorlCameraActor* Current = nullptr;
    int32 LastStamp = -1;
    float BlendWeight = 0.0f;
    float TransitionTime = 0.0f;
    float TransitionElapsed = 0.0f;
    int32 TransitionWords[2] = {};
    // The camera-cut words cleared and the next pose snapped (a play that
    // hid units ended, or every camera track stopped).
    void ResetCameraCut()
    {
        TransitionWords[0] = TransitionWords[1] = 0;
        bForceSnap = true;
    }
    TArray<int32> ShowList;
    bool bForceSnap = false;
    bool bResetUnits = false;
    bool bBlending = false;
    bool bTransitionActive = false;
    bool bCameraChanged = false;
    FVorlCameraPose Target;
    FVorlCameraPose Previous;
    FVorlCameraPose Start;
    FVorlCameraPose Transition;
    FVorlCameraPose Output;
    // The battle camera carry: the offset a camera leaves when it ends as
    // the active one, and the reset a fresh shot asks for.
    FVector CarryOffset;
    bool bCarryReset = false;
    // Grown by the view-line hiding while important units line up on screen.
    float YawDrift = 0.0f;
    void ResetCarry()
    {
        CarryOffset = FVector();
        bCarryReset = true;
    }
};

// The battle camera of the manager, with what it reads of the global and
// battle effect actors.
class FVorlBattleCamera
{
public:
    // Candidate registry (the global effect actor's list).
    void RegisterCamera(AVFXVorlCameraActor* Camera);
    void UnregisterCamera(AVFXVorlCameraActor* Camera);
    AVFXVorlCameraActor* FindCameraOfOwner(const UVFXVorlComponent* Owner, int32 N) const;
    const TArray<AVFXVorlCameraActor*>& GetCandidates() const { return Candidates; }
    // The stamp a newly spawned candidate takes (the counter moves on).
    int32 NextCameraStamp() { return CameraStamp++; }
    int32 GetCameraStamp() const { return CameraStamp; }

    // The best valid candidate: lowest priority, then youngest, then the
    // later in the list. A delayed-switch candidate waits 0.1 s of frames
    // when the battle actor asks for it.
    AVFXVorlCameraActor* GetActiveCamera(float Delta);
    // Whether Camera stands within Distance of the output pose and each
    // angle within Degrees of it (and is not the active camera).
    bool IsNearLastCamera(const AVFXVorlCameraActor* Camera, float Distance, int32 Degrees);

    // The first camera takes the player's view for the camera actor.
    void SetCamera(AVFXVorlCameraActor* Camera, float Weight, bool bForceBlend);
    // Without a candidate the camera actor keeps its pose; once no valid
    // candidate is left, the view it holds goes back to the battle host.
    void UpdateCamera(float Delta, AVFXVorlCameraActor* Camera);
    // The camera part of the manager's battle view step: the choice and the
    // blend, unless the camera is switched off. Answers the snap word (the
    // chosen candidate's view-line bit, else the battle actor's default).
    int32 UpdateBattleView(float Delta, bool bCameraOff);

    // Flags of the battle actor (mode bit 0 into 0x40), no transition, and
    // the next change snaps.
    void ResetBattleCamera(int32 Mode);
    // At the start of a battle: the next camera is the battle's first (it
    // takes the view without blend and snaps its pose).
    void ResetForBattleStart();

    // The battle camera actor, spawned at the origin in World on first use.
    AVFXVorlCameraActor* GetCameraActor();
    // The view back to the player's pawn and the camera actor destroyed.
    void DestroyCameraActor();
    // The first player's view back to its pawn with BlendTime.
    void RestorePlayerView(float BlendTime);

    FVorlCameraState State;
    float SwitchDelay = 0.0f;
    UWorld* World = nullptr;
    FVorlBattleActorState* BattleActor = nullptr; // null outside a battle
    FVorlBattleHostView* BattleHost = nullptr;    // null without a host

private:
    void SetViewToCameraActor();
    void GiveViewBackToHost();

    TArray<AVFXVorlCameraActor*> Candidates;
    int32 CameraStamp = 0;
    AVFXVorlCameraActor* CameraActor = nullptr;
};
