#include "Development/Src/QuorGame/Kismet/QuorCharacterActions.h"

#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/LookAt/QuorLookAt.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/AIController.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/RefreshCounters.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cmath>

IMPLEMENT_CLASS(USeqAct_QuorPlayAnim)
IMPLEMENT_CLASS(USeqAct_QuorPlayFaceFx)
IMPLEMENT_CLASS(USeqAct_QuorMovement)
IMPLEMENT_CLASS(USeqAct_QuorTurn)
IMPLEMENT_CLASS(USeqAct_QuorChangeIdling)
IMPLEMENT_CLASS(USeqCond_QuorPlayerMoveCondition)
IMPLEMENT_CLASS(USeqAct_QuorEyeCtrl)
IMPLEMENT_CLASS(USeqAct_QuorForceUpdateOcclusion)

USkeletalMeshComponent* QuorCharacter_GetMesh(AActor* Actor)
{
    APawn* Pawn = Cast<APawn>(Actor);
    return Pawn ? Cast<USkeletalMeshComponent>(Pawn->Mesh) : nullptr;
}

namespace
{
enum : int32
{
    INPUT_Start = 0,
    INPUT_Stop = 1,
    OUTPUT_Out = 0,
    OUTPUT_Finished = 1,
};

void SetLatentLinks(USequenceOp* Op, const TCHAR* Start, const TCHAR* Stop)
{
    KismetAction_SetCodeLinks(Op, {Start, Stop}, {TEXT("Out"), TEXT("Finished")});
}

bool IsLatentActor(const USeqAct_Latent* Op, const AActor* Actor)
{
    return std::find(Op->LatentActors.begin(), Op->LatentActors.end(), Actor) != Op->LatentActors.end();
}

// Drops the entries whose target is no longer latent.
template <class TEntry> void DropFinished(const USeqAct_Latent* Op, TArray<TEntry>& Entries)
{
    std::erase_if(Entries, [Op](const TEntry& E) { return !IsLatentActor(Op, E.Actor); });
}

// The start of an activation (after the base's and the clearing of the
// action's own list): input 0 runs; any other input lets every target go.
bool BeginRun(USeqAct_Latent* Op, bool& bRunning)
{
    bRunning = Op->ActiveInputIdx == INPUT_Start;
    if (!bRunning)
        Op->LatentActors.clear();
    return bRunning;
}

void Report(const USequenceOp* Op, const AActor* Actor, const TCHAR* What)
{
    GLog->Logf(NAME_Warning, TEXT("%s: %s %s"), *Op->GetName(), Actor ? *Actor->GetName() : TEXT("(none)"),
               What);
}

float CheckedRate(const USequenceOp* Op, float Rate)
{
    if (Rate > 0.0f)
        return Rate;
    GLog->Logf(NAME_Warning, TEXT("%s: play rate %g is not above 0; playing at 1"), *Op->GetName(),
               double(Rate));
    return 1.0f;
}

// Common end of the latent actions' update: once every target is done (or
// the action was aborted), output 1 when it ran and finished.
bool FinishWhenDone(USeqAct_Latent* Op, bool& bRunning)
{
    if (!Op->bAborted && !Op->LatentActors.empty())
        return false;
    if (bRunning)
        QuorSeqAction_SetOutputImpulse(Op, OUTPUT_Finished);
    bRunning = false;
    return true;
}

// Starts a clip on every target from StartTime (clamped to the clip): Find
// answers the target's clip (null when it has none: Find reported it and the
// target is done), then Begin poses the mesh at the clip's start.
template <class TFind, class TBegin>
void StartClips(USeqAct_Latent* Op, TArray<FQuorClipPlay>& Playing, float StartTime, TFind&& Find,
                TBegin&& Begin)
{
    for (AActor* Actor : TArray<AActor*>(Op->LatentActors))
    {
        USkeletalMeshComponent* Mesh = QuorCharacter_GetMesh(Actor);
        const UAnimSequence* Sequence = Find(Actor, Mesh);
        if (!Sequence)
        {
            Op->OnLatentFinished(Actor);
            continue;
        }
        const float Length = Sequence->SequenceLength;
        Playing.push_back({Actor, Mesh, Clamp(StartTime, 0.0f, Length), Length});
        Begin(Playing.back());
    }
}

using FClipFinish = void (USkeletalMeshComponent::*)();

// Stops the clips still playing (Finish ends a mesh's overlay) and lets
// every target go.
void StopClips(USeqAct_Latent* Op, TArray<FQuorClipPlay>& Playing, FClipFinish Finish)
{
    for (const FQuorClipPlay& Play : Playing)
        if (IsLatentActor(Op, Play.Actor))
            (Play.Mesh->*Finish)();
    Playing.clear();
    Op->LatentActors.clear();
}

// Advances each target's clip by Step seconds (Show poses the mesh at the
// new position); a clip that reaches its end is finished and its target done.
template <class TShow>
void AdvanceClips(USeqAct_Latent* Op, TArray<FQuorClipPlay>& Playing, float Step, TShow&& Show,
                  FClipFinish Finish)
{
    for (FQuorClipPlay& Play : Playing)
    {
        if (!IsLatentActor(Op, Play.Actor))
            continue;
        Play.Position = Min(Play.Position + Step, Play.Length);
        Show(Play);
        if (Play.Position >= Play.Length)
        {
            (Play.Mesh->*Finish)();
            Op->OnLatentFinished(Play.Actor);
        }
    }
    DropFinished(Op, Playing);
}

// The face set of Group on Mesh: the mesh's set of that name.
UAnimSet* FindFaceSet(const USkeletalMeshComponent* Mesh, FName Group)
{
    for (UAnimSet* Set : Mesh->AnimSets)
        if (Set && Set->GetFName() == Group)
            return Set;
    return nullptr;
}

constexpr int32 YAW_MASK = 0xFFFF;
} // namespace

// ---- Body clip ----

USeqAct_QuorPlayAnim::USeqAct_QuorPlayAnim()
{
    SetLatentLinks(this, TEXT("Play"), TEXT("Stop"));
}

void USeqAct_QuorPlayAnim::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorPlayAnim, AnimName, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorPlayAnim, PlayRate, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorPlayAnim, StartTime, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorPlayAnim, AnimSets, CPF_Edit);
}

void USeqAct_QuorPlayAnim::Activated()
{
    USeqAct_Latent::Activated();
    Playing.clear();
    if (!BeginRun(this, bRunning))
        return;
    Rate = CheckedRate(this, PlayRate);
    StartClips(
        this, Playing, StartTime,
        [this](AActor* Actor, USkeletalMeshComponent* Mesh) -> const UAnimSequence*
        {
            if (!Mesh)
            {
                Report(this, Actor, TEXT("has no skeletal mesh to play on"));
                return nullptr;
            }
            Mesh->AnimControlBegin(AnimSets);
            const UAnimSequence* Sequence = Mesh->FindAnimSequence(AnimName);
            if (!Sequence)
            {
                Report(this, Actor, *(FString(TEXT("has no animation ")) + AnimName.ToString()));
                Mesh->AnimControlFinish();
            }
            return Sequence;
        },
        [this](const FQuorClipPlay& Play)
        { Play.Mesh->AnimControlSetAnimPosition(FName(TEXT("Main")), 0, AnimName, Play.Position, false); });
    QuorSeqAction_SetOutputImpulse(this, OUTPUT_Out);
}

void USeqAct_QuorPlayAnim::OnReceivedImpulse()
{
    if (ActiveInputIdx == INPUT_Stop)
        Stop();
}

void USeqAct_QuorPlayAnim::Stop()
{
    StopClips(this, Playing, &USkeletalMeshComponent::AnimControlFinish);
}

bool USeqAct_QuorPlayAnim::UpdateLatent(float DeltaTime)
{
    AdvanceClips(
        this, Playing, DeltaTime * Rate,
        [this](const FQuorClipPlay& Play)
        { Play.Mesh->AnimControlSetAnimPosition(FName(TEXT("Main")), 0, AnimName, Play.Position, true); },
        &USkeletalMeshComponent::AnimControlFinish);
    return FinishWhenDone(this, bRunning);
}

// ---- Face clip ----

USeqAct_QuorPlayFaceFx::USeqAct_QuorPlayFaceFx()
{
    SetLatentLinks(this, TEXT("Play"), TEXT("Stop"));
    FaceFXGroupName = FName(TEXT("FX_EVT"));
}

void USeqAct_QuorPlayFaceFx::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorPlayFaceFx, FaceFXGroupName, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorPlayFaceFx, FaceFXAnimName, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorPlayFaceFx, PlayRate, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorPlayFaceFx, StartTime, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorPlayFaceFx, FaceFXAnimSet, CPF_Edit);
}

void USeqAct_QuorPlayFaceFx::Activated()
{
    USeqAct_Latent::Activated();
    Playing.clear();
    if (!BeginRun(this, bRunning))
        return;
    Rate = CheckedRate(this, PlayRate);
    UAnimSet* Set = nullptr; // the face set of the target being started
    StartClips(
        this, Playing, StartTime,
        [this, &Set](AActor* Actor, USkeletalMeshComponent* Mesh) -> const UAnimSequence*
        {
            Set = Mesh ? (FaceFXAnimSet ? FaceFXAnimSet : FindFaceSet(Mesh, FaceFXGroupName)) : nullptr;
            const UAnimSequence* Sequence = Set ? Set->FindSequenceByName(FaceFXAnimName) : nullptr;
            if (!Sequence)
                Report(this, Actor,
                       *(FString(TEXT("has no face animation ")) + FaceFXGroupName.ToString() + TEXT(".") +
                         FaceFXAnimName.ToString()));
            return Sequence;
        },
        [this, &Set](const FQuorClipPlay& Play)
        {
            Play.Mesh->QuorFaceFxBegin(Set);
            Play.Mesh->QuorFaceFxSetAnimTime(true, FaceFXGroupName, FaceFXAnimName, Play.Position);
        });
    QuorSeqAction_SetOutputImpulse(this, OUTPUT_Out);
}

void USeqAct_QuorPlayFaceFx::OnReceivedImpulse()
{
    if (ActiveInputIdx == INPUT_Stop)
        Stop();
}

void USeqAct_QuorPlayFaceFx::Stop()
{
    StopClips(this, Playing, &USkeletalMeshComponent::QuorFaceFxFinish);
}

bool USeqAct_QuorPlayFaceFx::UpdateLatent(float DeltaTime)
{
    AdvanceClips(
        this, Playing, DeltaTime * Rate,
        [this](const FQuorClipPlay& Play)
        { Play.Mesh->QuorFaceFxSetAnimTime(true, FaceFXGroupName, FaceFXAnimName, Play.Position); },
        &USkeletalMeshComponent::QuorFaceFxFinish);
    return FinishWhenDone(this, bRunning);
}

// ---- Move ----

USeqAct_QuorMovement::USeqAct_QuorMovement()
{
    SetLatentLinks(this, TEXT("Move"), TEXT("Stop"));
    KismetAction_AddVarLink(this, TEXT("Destination"));
}

void USeqAct_QuorMovement::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorMovement, bWalk, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorMovement, DestinationOffset, CPF_Edit);
}

void USeqAct_QuorMovement::Activated()
{
    USeqAct_Latent::Activated();
    Moving.clear();
    if (!BeginRun(this, bRunning))
        return;
    AActor* Destination = KismetAction_LinkedActor(this, TEXT("Destination"));
    for (AActor* Actor : TArray<AActor*>(LatentActors))
    {
        APawn* Pawn = Cast<APawn>(Actor);
        AAIController* Controller = Pawn ? Cast<AAIController>(Pawn->Controller) : nullptr;
        if (!Destination || Destination == Actor)
            Report(this, Actor, TEXT("has no destination to move to"));
        else if (!Controller)
            Report(this, Actor, TEXT("has no AI controller to move it"));
        else
        {
            Controller->MoveToward(Destination, nullptr, DestinationOffset, false, bWalk);
            if (Controller->GetLatentAction() == LATENT_MoveToward)
            {
                Moving.push_back({Actor, Controller});
                continue;
            }
            Report(this, Actor, TEXT("could not start its move"));
        }
        OnLatentFinished(Actor);
    }
    QuorSeqAction_SetOutputImpulse(this, OUTPUT_Out);
}

void USeqAct_QuorMovement::OnReceivedImpulse()
{
    if (ActiveInputIdx == INPUT_Stop)
        Stop();
}

void USeqAct_QuorMovement::Stop()
{
    for (const FMoving& Move : Moving)
        if (IsLatentActor(this, Move.Actor) && Move.Controller->GetLatentAction() == LATENT_MoveToward)
        {
            Move.Controller->EndLatentAction();
            if (APawn* Pawn = Cast<APawn>(Move.Actor))
                Pawn->Acceleration = FVector();
        }
    Moving.clear();
    LatentActors.clear();
}

bool USeqAct_QuorMovement::UpdateLatent(float)
{
    for (const FMoving& Move : Moving)
    {
        if (!IsLatentActor(this, Move.Actor))
            continue;
        // Done once the controller no longer runs the move for this pawn.
        const bool bGone = Move.Controller->IsPendingKill() || Move.Controller->bDeleteMe;
        if (bGone || Move.Controller->Pawn != Move.Actor ||
            Move.Controller->GetLatentAction() != LATENT_MoveToward)
            OnLatentFinished(Move.Actor);
    }
    DropFinished(this, Moving);
    return FinishWhenDone(this, bRunning);
}

// ---- Turn ----

USeqAct_QuorTurn::USeqAct_QuorTurn()
{
    SetLatentLinks(this, TEXT("Turn"), TEXT("Stop"));
    KismetAction_AddVarLink(this, TEXT("Face"));
}

void USeqAct_QuorTurn::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorTurn, TurnRate, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorTurn, FaceYaw, CPF_Edit);
}

int32 USeqAct_QuorTurn::StepYawToward(int32 Yaw, int32 Target, int32 Step)
{
    Yaw &= YAW_MASK;
    Target &= YAW_MASK;
    // The signed difference in -32768..32767: the short way round.
    int32 Delta = (Target - Yaw) & YAW_MASK;
    if (Delta >= 32768)
        Delta -= 65536;
    if (Step < 0 || std::abs(Delta) <= Step)
        return Target;
    return (Yaw + (Delta > 0 ? Step : -Step)) & YAW_MASK;
}

void USeqAct_QuorTurn::Activated()
{
    USeqAct_Latent::Activated();
    Turning.clear();
    Carry = 0.0f;
    if (!BeginRun(this, bRunning))
        return;
    AActor* Face = KismetAction_LinkedActor(this, TEXT("Face"));
    for (AActor* Actor : LatentActors)
    {
        int32 Yaw = FaceYaw;
        if (Face && Face != Actor)
        {
            const FVector Delta = Face->Location - Actor->Location;
            Yaw = FVector(Delta.X, Delta.Y, 0.0f).Rotation().Yaw;
        }
        Turning.push_back({Actor, Yaw & YAW_MASK});
    }
    QuorSeqAction_SetOutputImpulse(this, OUTPUT_Out);
}

void USeqAct_QuorTurn::OnReceivedImpulse()
{
    if (ActiveInputIdx == INPUT_Stop)
    {
        Turning.clear();
        LatentActors.clear();
    }
}

bool USeqAct_QuorTurn::UpdateLatent(float DeltaTime)
{
    // Whole rotation units this frame; the fraction is kept for the next.
    int32 Step = -1;
    if (TurnRate > 0)
    {
        Carry += float(TurnRate) * DeltaTime;
        Step = int32(Carry);
        Carry -= float(Step);
    }
    for (const FTurning& Turn : Turning)
    {
        if (!IsLatentActor(this, Turn.Actor))
            continue;
        AActor* Actor = Turn.Actor;
        const int32 Yaw = StepYawToward(Actor->Rotation.Yaw, Turn.TargetYaw, Step);
        const FRotator Turned(Actor->Rotation.Pitch, Yaw, Actor->Rotation.Roll);
        Actor->SetRotation(Turned);
        if (APawn* Pawn = Cast<APawn>(Actor))
        {
            Pawn->DesiredRotation = Turned;
            // The controller faces the same way, so that it does not turn the pawn back.
            if (AController* Controller = Pawn->Controller)
            {
                Controller->Focus = nullptr;
                Controller->FocalPoint = Pawn->Location + FRotator(0, Yaw, 0).Vector() * 100.0f;
                Controller->SetRotation(FRotator(Controller->Rotation.Pitch, Yaw, Controller->Rotation.Roll));
            }
        }
        if (Yaw == Turn.TargetYaw)
            OnLatentFinished(Actor);
    }
    DropFinished(this, Turning);
    return FinishWhenDone(this, bRunning);
}

// ---- Idle type ----

USeqAct_QuorChangeIdling::USeqAct_QuorChangeIdling()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Out")});
}

void USeqAct_QuorChangeIdling::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorChangeIdling, IdleType, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorChangeIdling, BlendTime, CPF_Edit);
}

void USeqAct_QuorChangeIdling::Activated()
{
    USequenceAction::Activated();
    for (UObject* Target : Targets)
    {
        AActor* Actor = Cast<AActor>(Target);
        USkeletalMeshComponent* Mesh = QuorCharacter_GetMesh(Actor);
        TArray<UAnimNode*> Nodes;
        if (Mesh && Mesh->Animations)
            Mesh->Animations->GetNodesByClass(Nodes, UAnimNodeChangeByIdleType::StaticClass());
        if (Nodes.empty())
            Report(this, Actor, TEXT("has no idle-type node"));
        for (UAnimNode* Node : Nodes)
            static_cast<UAnimNodeChangeByIdleType*>(Node)->SetActiveChild(IdleType, BlendTime);
    }
    QuorSeqAction_SetOutputImpulse(this, 0);
}

// ---- Player move condition ----

USeqCond_QuorPlayerMoveCondition::USeqCond_QuorPlayerMoveCondition()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Stand"), TEXT("Walk"), TEXT("Run"), TEXT("Dash")});
}

void USeqCond_QuorPlayerMoveCondition::Activated()
{
    const auto* Drone = GQuorField ? Cast<AQuorFieldAI_Drone>(GQuorField->PlayerAIController) : nullptr;
    const int32 Condition = Drone ? Drone->GetPlayerMoveCondition() : 0;
    QuorSeqAction_SetOutputImpulse(this, Condition >= 0 && Condition <= 3 ? Condition : 0);
}

// ---- Eyes and head ----

USeqAct_QuorEyeCtrl::USeqAct_QuorEyeCtrl()
{
    SetLatentLinks(this, TEXT("Look"), TEXT("Release"));
    KismetAction_AddVarLink(this, TEXT("Look At"));
}

void USeqAct_QuorEyeCtrl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorEyeCtrl, LookAtBoneName, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorEyeCtrl, BlendTime, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorEyeCtrl, Progress, CPF_Transient);
    VDK_PROPERTY(USeqAct_QuorEyeCtrl, bReleasing, CPF_Transient);
}

void USeqAct_QuorEyeCtrl::Activated()
{
    USeqAct_Latent::Activated();
    for (AActor* Actor : TArray<AActor*>(LatentActors))
        if (!QuorCharacter_GetMesh(Actor))
        {
            Report(this, Actor, TEXT("has no skeletal mesh to turn"));
            OnLatentFinished(Actor);
        }
    Begin(ActiveInputIdx == INPUT_Stop);
    QuorSeqAction_SetOutputImpulse(this, OUTPUT_Out);
}

void USeqAct_QuorEyeCtrl::OnReceivedImpulse()
{
    if (ActiveInputIdx == INPUT_Start || ActiveInputIdx == INPUT_Stop)
        Begin(ActiveInputIdx == INPUT_Stop);
}

void USeqAct_QuorEyeCtrl::Begin(bool bRelease)
{
    bReleasing = bRelease;
    LookAtActor = KismetAction_LinkedActor(this, TEXT("Look At"));
    if (!bRelease && !LookAtActor)
    {
        Report(this, nullptr, TEXT("no actor to look at"));
        LatentActors.clear();
    }
}

void USeqAct_QuorEyeCtrl::Apply()
{
    for (AActor* Actor : LatentActors)
        LookAt_BlendToBone(Cast<APawn>(Actor), LookAtActor, LookAtBoneName, bReleasing, Progress);
}

bool USeqAct_QuorEyeCtrl::UpdateLatent(float DeltaTime)
{
    if (bAborted || LatentActors.empty())
    {
        QuorSeqAction_SetOutputImpulse(this, OUTPUT_Finished);
        return true;
    }
    const float Step = BlendTime > 0.0f ? DeltaTime / BlendTime : 1.0f;
    Progress = Clamp(Progress + (bReleasing ? -Step : Step), 0.0f, 1.0f);
    // A look whose actor went away lets go at once.
    const bool bLost =
        !bReleasing && (!LookAtActor || LookAtActor->bDeleteMe || LookAtActor->IsPendingKill());
    if (bLost)
        Progress = 0.0f;
    Apply();
    const bool bThere = bLost || (bReleasing ? Progress <= 0.0f : Progress >= 1.0f);
    if (!bThere)
        return false;
    QuorSeqAction_SetOutputImpulse(this, OUTPUT_Finished);
    return true;
}

// ---- Refresh after a cut ----

USeqAct_QuorForceUpdateOcclusion::USeqAct_QuorForceUpdateOcclusion()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Out"), TEXT("Finished")});
    VariableLinks.clear();
}

void USeqAct_QuorForceUpdateOcclusion::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorForceUpdateOcclusion, VisibilityFrames, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorForceUpdateOcclusion, ShadowFrames, CPF_Edit);
}

void USeqAct_QuorForceUpdateOcclusion::Activated()
{
    USeqAct_Latent::Activated();
    if (VisibilityFrames < 0 || ShadowFrames < 0)
        GLog->Logf(NAME_Warning, TEXT("%s: negative refresh frames (%d, %d) count as 0"), *GetName(),
                   VisibilityFrames, ShadowFrames);
    RefreshCounters_Request(VisibilityFrames, ShadowFrames);
    FramesWaited = -1; // the frame of the activation does not count
    QuorSeqAction_SetOutputImpulse(this, OUTPUT_Out);
}

bool USeqAct_QuorForceUpdateOcclusion::UpdateLatent(float)
{
    ++FramesWaited;
    const bool bCounted = GVisibilityRefreshFrames <= 0 && GShadowRefreshFrames <= 0;
    if (!bAborted && !bCounted && FramesWaited < Max(VisibilityFrames, ShadowFrames))
        return false;
    QuorSeqAction_SetOutputImpulse(this, OUTPUT_Finished);
    return true;
}
