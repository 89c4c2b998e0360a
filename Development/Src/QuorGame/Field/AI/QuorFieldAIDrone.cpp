/*
 * Gives a field AI controller its script-facing functions: sounds and timelines, face and body
 * animation, player locks, the enemy record, work values and queries, plus a per-frame tick for
 * rotation, head look and fades. Most calls go either to the global field object or to
 * GetDroneLinks(), a table of optional functions, and fall back to a neutral answer when the
 * field, the pawn or the link is absent. Animation calls leave their state in members and in
 * DroneFlags, where a request bit is exchanged for a playing bit once the animation has been sent
 * to the pawn. The tick functions rely on TickCPP having checked Pawn.
 */
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"

#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneLinks.h"
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimNodeBlendBySpeed.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"

#include <array>
#include <cstring>

IMPLEMENT_CLASS(AQuorFieldAI_Drone)

FQuorDroneLinks& GetDroneLinks()
{
    // Built on the first call, so code that fills or reads the links during static initialization
    // does not depend on the order of the source files.
    static TNoDestroy<FQuorDroneLinks> Links;
    return Links.Get();
}

AQuorFieldAI_Drone::AQuorFieldAI_Drone()
{
    // Ticks after the frame's asynchronous work, so the rotation, head look and fades are applied
    // late in the frame.
    TickGroup = TG_PostAsyncWork;
}

void AQuorFieldAI_Drone::StaticRegisterProperties(UClass*)
{
    // All of these are runtime state and transient, except AnimSets, which is registered as
    // editable.
    VDK_PROPERTY(AQuorFieldAI_Drone, DroneFlags, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, SlideStart, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, SlideEnd, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, SlideElapsed, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, SlideDuration, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, YawRate, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, PitchRate, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, RollRate, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, TurnTarget, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, HeadLookState, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, HeadLookWeight, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, HeadLookDuration, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, HeadLookActor, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, HeadLookPoint, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, AnimSets, CPF_Edit);
    VDK_PROPERTY(AQuorFieldAI_Drone, FoundSequence, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, FoundSet, CPF_Transient);
    VDK_PROPERTY(AQuorFieldAI_Drone, AnimName, CPF_Transient);
}

float FQuorDroneFade::Step(float Current, float DeltaSeconds)
{
    // Current is used only for this test; the value itself is worked out from Start and Elapsed.
    // With Start 1, Target 0, Duration 2 and Elapsed 0.5 the answer is 1 - 0.5 / 2 = 0.75.
    if (Current == Target)
        return Current;
    Elapsed += DeltaSeconds;
    // Answers Target itself, not a computed value near it, so the exact comparisons in Step and
    // TickFades can end the fade. A Duration of 0 also ends here, before the division.
    if (Elapsed >= Duration)
        return Target;
    return Start + (Target - Start) * Elapsed / Duration;
}

namespace
{
UQuorField* _Field()
{
    // Null while there is no field, so each caller tests it.
    return GQuorField;
}

AQuorPlayerController* _PlayerController()
{
    return _Field() ? Cast<AQuorPlayerController>(_Field()->GetPlayerController()) : nullptr;
}

void _SetCinematicBit(bool bOn)
{
    if (APlayerController* PC = _Field() ? _Field()->GetPlayerController() : nullptr)
        PC->bCinematicMode = bOn;
}

bool _IsFieldEnemy(const AActor* Actor)
{
    return Actor && AskDroneLink(GetDroneLinks().IsFieldEnemy, false, Actor);
}

USkeletalMeshComponent* _SkeletalMesh(const APawn* Pawn)
{
    return Pawn ? Cast<USkeletalMeshComponent>(Pawn->Mesh) : nullptr;
}

// The sequence in Sets: by exact name, else the first whose name holds Name.
UAnimSequence* _FindInSets(const TArray<UAnimSet*>& Sets, FName Name, UAnimSet*& OutSet)
{
    // The exact pass covers all the sets before any partial match is tried. Looking for "Walk", a
    // "Walk" in the second set wins over a "WalkFast" in the first.
    for (UAnimSet* Set : Sets)
        if (UAnimSequence* Seq = Set ? Set->FindSequenceByName(Name) : nullptr)
        {
            OutSet = Set;
            return Seq;
        }
    const FString Text = Name.ToString();
    for (UAnimSet* Set : Sets)
    {
        if (!Set)
            continue;
        for (UAnimSequence* Seq : Set->Sequences)
            if (Seq && Seq->SequenceName.ToString().InStr(Text) != INDEX_NONE)
            {
                OutSet = Set;
                return Seq;
            }
    }
    return nullptr;
}
} // namespace

AActor* AQuorFieldAI_Drone::PlayTarget(AActor* Actor) const
{
    // The drone's own pawn stands in for a missing actor. The result is still null when the drone
    // has no pawn.
    return Actor ? Actor : Pawn;
}

int32 AQuorFieldAI_Drone::GetActorWorkSlot() const
{
    // -1 means no slot; the work accessors below refuse every negative slot.
    return Pawn ? AskDroneLink(GetDroneLinks().GetActorWorkSlot, -1, Pawn) : -1;
}

// ---- Sounds and timelines ----

void AQuorFieldAI_Drone::PlayMenuSE(int32 Id)
{
    if (GetDroneLinks().PlayMenuSound)
        GetDroneLinks().PlayMenuSound(Id);
}

void AQuorFieldAI_Drone::StopSE(int32 Index, float FadeTime)
{
    if (UQuorField* Field = _Field())
        Field->StopSound(Index, FadeTime);
}

int32 AQuorFieldAI_Drone::PlaySEE(int32 Slot, AActor* Actor, bool bKeep, float FadeIn)
{
    AActor* On = PlayTarget(Actor);
    UQuorField* Field = _Field();
    // Voices are numbered from 1 to 10, and only an actor that the IsFieldEnemy link accepts has
    // them.
    if (Slot < 1 || Slot > 10 || !_IsFieldEnemy(On) || !Field)
        return -1;
    USoundCue* Cue = AskDroneLink<USoundCue*>(GetDroneLinks().GetEnemyVoice, nullptr, On, Slot);
    if (!Cue)
        return -1;
    // The cue is looked up by name first, so one that is already registered is reused and not
    // registered again.
    int32 Registered = Field->FindSoundSlot(Cue->GetName());
    if (Registered < 0)
        Registered = Field->RegisterSound(Cue, 1, false);
    return Field->PlaySoundOnActor(Registered, On, FadeIn, bKeep);
}

int32 AQuorFieldAI_Drone::PlaySE(FName Sound, AActor* Actor, bool bKeep, float FadeIn)
{
    UQuorField* Field = _Field();
    if (!Field)
        return -1;
    // The sound is only looked up, not loaded, so it has to be registered beforehand, for instance
    // through LoadSE. An actor that is not an AQuorPawnBase is passed on as null.
    return Field->PlaySoundOnActor(Field->FindSoundSlot(Sound.ToString()),
                                   Cast<AQuorPawnBase>(PlayTarget(Actor)), FadeIn, bKeep);
}

int32 AQuorFieldAI_Drone::PlaySE2(FName Sound, AActor* Actor, bool bKeep, float FadeIn)
{
    UQuorField* Field = _Field();
    AActor* On = Cast<AQuorPawnBase>(PlayTarget(Actor));
    if (!Field || !On)
        return -1;
    // Hands over the actor's position at the time of the call, not the actor as PlaySE does.
    return Field->PlaySoundAtLocation(Field->FindSoundSlot(Sound.ToString()), On->Location, FadeIn, bKeep);
}

int32 AQuorFieldAI_Drone::PlaySEID(int32 Id, AActor* Actor, bool bKeep, float FadeIn)
{
    UQuorField* Field = _Field();
    // Id goes where PlaySE passes the slot it found, so there is no lookup by name, and here the
    // actor may be of any class.
    return Field ? Field->PlaySoundOnActor(Id, PlayTarget(Actor), FadeIn, bKeep) : -1;
}

int32 AQuorFieldAI_Drone::LoadSE(FName Package, FName Name)
{
    UQuorField* Field = _Field();
    return Field ? Field->FindOrRegisterSound(Package.ToString(), Name.ToString(), false, false) : -1;
}

void AQuorFieldAI_Drone::EndLoopVorl(int32 Index)
{
    if (GetDroneLinks().EndTimelineLoop)
        GetDroneLinks().EndTimelineLoop(Index);
}

int32 AQuorFieldAI_Drone::PlayVorl(FName Timeline, AActor* Actor)
{
    UQuorField* Field = _Field();
    if (!Field)
        return -1;
    return PlayVorlID(Field->FindTimelineSlot(Timeline.ToString()), Actor);
}

int32 AQuorFieldAI_Drone::PlayVorlID(int32 Id, AActor* Actor)
{
    auto* On = Cast<AQuorPawnBase>(PlayTarget(Actor));
    // PlayVorl passes the result of its lookup on untested; a negative one is refused here.
    if (Id < 0 || !On)
        return -1;
    return AskDroneLink(GetDroneLinks().PlayTimeline, -1, Id, On);
}

int32 AQuorFieldAI_Drone::LoadVorl(FName Package, FName Name)
{
    UQuorField* Field = _Field();
    return Field ? Field->FindOrRegisterTimeline(Package.ToString(), Name.ToString(), false, false) : -1;
}

UObject* AQuorFieldAI_Drone::QuorLoadObject(FName Package, FName Name, int32 /*Flags*/)
{
    const FString P = Package.ToString(), N = Name.ToString();
    return StaticLoadObject(UObject::StaticClass(), *P, *N);
}

void AQuorFieldAI_Drone::SetIdling(int32 A, int32 B)
{
    auto* On = Cast<AQuorPawnBase>(Pawn);
    if (On && GetDroneLinks().SetIdling)
        GetDroneLinks().SetIdling(On, A, B);
}

// ---- Animation ----

void AQuorFieldAI_Drone::PlayFX(FName Name, int32 Number, int32 GroupValue, float StartTime, float BlendMain,
                                float BlendGame)
{
    // The request is recorded even without a pawn. The function then returns before the flags
    // change, so a pending face request stays pending.
    FaceAnimName = Name;
    FaceAnimNumber = Number;
    FaceGroupValue = GroupValue;
    FaceStartTime = StartTime;
    FaceBlendMain = BlendMain;
    FaceBlendGame = BlendGame;
    // Stays 0 when there is no pawn or when the face group has no animation of this name. The
    // events below are sent to the pawn even then.
    FaceAnimLength = 0.0f;
    if (!Pawn)
        return;
    // The length of the animation in the pawn's face group.
    const FName Group(DRONE_FACE_GROUP);
    if (USkeletalMeshComponent* Mesh = _SkeletalMesh(Pawn))
        for (UAnimSet* Set : Mesh->AnimSets)
            if (Set && Set->GetFName() == Group)
                if (UAnimSequence* Seq = Set->FindSequenceByName(Name))
                {
                    FaceAnimLength = Seq->SequenceLength;
                    break;
                }
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxBegin")));
    FQuorDroneBlendParams Game{BlendGame, 0.0f};
    // The second member is 0 here, where PlayAnim passes its blend-in time.
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxSetBlendGame")), &Game);
    FQuorDroneBlendParams Main{BlendMain, 0.0f};
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxSetBlendMain")), &Main);
    // The main animation, as every sender of the event fills it.
    FQuorFaceFxAnimTimeParams Time{1, Name, Group, StartTime};
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxSetAnimTime")), &Time);
    // Sets the playing bit and drops the request bit in one step, leaving the other drone flags as
    // they are.
    DroneFlags = (DroneFlags | QDRONE_FACE_ANIM) & ~QDRONE_FACE_ANIM_REQUEST;
}

bool AQuorFieldAI_Drone::FindAnimSequence(FName Name)
{
    FoundSet = nullptr;
    // The drone's own sets are searched completely, partial names included, before the mesh's
    // sets. A partial match in AnimSets therefore wins over an exact one on the mesh.
    FoundSequence = _FindInSets(AnimSets, Name, FoundSet);
    if (!FoundSequence)
        if (USkeletalMeshComponent* Mesh = _SkeletalMesh(Pawn))
            FoundSequence = _FindInSets(Mesh->AnimSets, Name, FoundSet);
    if (!FoundSequence)
        FoundSet = nullptr;
    return FoundSequence != nullptr;
}

void AQuorFieldAI_Drone::PlayAnim(FName Name, int32 /*Number*/, float Rate, float StartTime, float BlendIn,
                                  float BlendOut)
{
    // Stays set when no sequence is found: the return below leaves the name, the request bit and
    // the earlier playback values alone. On success the name is cleared at the end.
    AnimName = Name;
    if (!FindAnimSequence(Name))
        return;
    AnimRate = Rate;
    // Keeps the start just inside the sequence. For a length of 2.0, a StartTime of 5.0 becomes
    // 1.999.
    AnimStartTime = Min(StartTime, FoundSequence->SequenceLength - 0.001f);
    AnimBlendIn = BlendIn;
    AnimBlendOut = BlendOut;
    if (Pawn)
    {
        // The event below names the sequence only by name, so the mesh needs the drone's sets
        // before it is sent. The search keeps a set from being added twice when PlayAnim runs
        // again.
        if (USkeletalMeshComponent* Mesh = _SkeletalMesh(Pawn))
            for (UAnimSet* Set : AnimSets)
                if (Set &&
                    std::find(Mesh->AnimSets.begin(), Mesh->AnimSets.end(), Set) == Mesh->AnimSets.end())
                    Mesh->AnimSets.push_back(Set);
        FQuorDroneBlendParams Game{1.0f, BlendIn};
        Pawn->ProcessEvent(FName(TEXT("AnimControlSetBlendGame")), &Game);
        FQuorDroneBlendParams Main{1.0f, BlendIn};
        Pawn->ProcessEvent(FName(TEXT("AnimControlSetBlendMain")), &Main);
        FAnimControlSetPositionParams Position;
        Position.SlotName = FName(TEXT("Main"));
        // The name that was found, not the one asked for: after a partial match the two differ,
        // and the request's name would not be that of a sequence.
        Position.AnimSeqName = FoundSequence->SequenceName;
        Position.Position = AnimStartTime;
        Position.bLooping = false;
        Pawn->ProcessEvent(FName(TEXT("SetAnimPosition")), &Position);
    }
    DroneFlags = (DroneFlags | QDRONE_BODY_ANIM) & ~QDRONE_BODY_ANIM_REQUEST;
    AnimName = NAME_None;
}

int32 AQuorFieldAI_Drone::GetPlayerMoveCondition() const
{
    AQuorPlayerController* PC = _PlayerController();
    // Dashing is read from the controller and comes before whatever the animation tree shows.
    if (PC && (PC->StateA & QPCA_DASH))
        return 3;
    APawn* Player = _Field() ? _Field()->GetPlayerPawn() : nullptr;
    USkeletalMeshComponent* Mesh = _SkeletalMesh(Player);
    if (!Mesh || !Mesh->Animations)
        return 0;
    TArray<UAnimNode*> Nodes;
    Mesh->Animations->GetNodes(Nodes);
    // The first speed blend node in the tree decides, and later ones are not looked at. Its active
    // child 1 or 2 is the answer; any other child counts as 0.
    for (UAnimNode* Node : Nodes)
        if (auto* Speed = Cast<UAnimNodeBlendBySpeed>(Node))
            return Speed->ActiveChildIndex == 1 || Speed->ActiveChildIndex == 2 ? Speed->ActiveChildIndex : 0;
    return 0;
}

// ---- Modes ----

void AQuorFieldAI_Drone::ActivateRemoteEvent(FName EventName)
{
    UQuorField* Field = _Field();
    if (!Field)
        return;
    // A call without a name fires the event "TestKismet".
    const FString Name = EventName == NAME_None ? FString(TEXT("TestKismet")) : EventName.ToString();
    Field->FireRemoteEvents({Name});
}

void AQuorFieldAI_Drone::SetActionMode(bool bMode)
{
    _SetCinematicBit(bMode);
    if (UQuorField* Field = _Field())
        Field->SetControlLock(bMode);
}

void AQuorFieldAI_Drone::SetPendingAction(int32 Value, bool bClear)
{
    UQuorField* Field = _Field();
    if (!Field)
        return;
    // Stops the player pawn at once by zeroing both velocity and acceleration; with the
    // acceleration left in place it could start moving again. Without a player pawn the action is
    // still stored.
    if (bClear)
        if (APawn* Player = Field->GetPlayerPawn())
            Player->Velocity = Player->Acceleration = FVector();
    Field->PendingAction = Value;
}

void AQuorFieldAI_Drone::ResCLimitationMode()
{
    // Touches only the controller's bit; the field's menu mode, which SetCLimitationMode also
    // sets, stays as it is.
    _SetCinematicBit(false);
}

void AQuorFieldAI_Drone::SetFLimitationMode(bool bOn, int32 Type)
{
    if (UQuorField* Field = _Field())
        Field->SetFieldActorsMode(bOn, Type, nullptr, false);
}

void AQuorFieldAI_Drone::SetCLimitationMode(bool bOn, int32 Type)
{
    // Changes the controller's bit as well as the field's menu mode, while SetFLimitationMode
    // changes only the field's actors.
    _SetCinematicBit(bOn);
    if (UQuorField* Field = _Field())
        Field->SetMenuMode(bOn, Type, Pawn);
}

void AQuorFieldAI_Drone::SetCinematicMode(bool bOn, bool /*bHidePlayer*/, bool /*bAffectsHUD*/,
                                          bool bAffectsMovement, bool bAffectsTurning, bool bAffectsButtons,
                                          bool bResetInput)
{
    // The controller's bit follows bOn only when movement or turning is affected. A call for
    // buttons alone leaves it unchanged.
    if (bAffectsMovement || bAffectsTurning)
        _SetCinematicBit(bOn);
    UQuorField* Field = _Field();
    if (!Field)
        return;
    // LOCK_ALL is in the mask whatever the arguments are. A call for movement and buttons sends
    // LOCK_ALL, LOCK_MOVE and LOCK_BUTTONS; bOn does not alter the mask, it only selects 1 or 0 in
    // the call below.
    uint32 Locks = 1u << LOCK_ALL;
    if (bAffectsMovement)
        Locks |= 1u << LOCK_MOVE;
    if (bAffectsTurning)
        Locks |= 1u << LOCK_TURN;
    if (bAffectsButtons)
        Locks |= 1u << LOCK_BUTTONS;
    if (bResetInput)
        Locks |= 1u << LOCK_INPUT_RESET;
    Field->SetPlayerLock(bOn ? 1 : 0, Locks);
}

int32 AQuorFieldAI_Drone::GetCinematicModeMT() const
{
    const UQuorField* Field = _Field();
    // The three values are combined bit by bit, so the answer is non-zero when at least one of
    // them is set. Values 1 and 2 together give 3, so the number is no mode id.
    return Field ? (Field->MenuModeOn | Field->TalkFacingState | Field->EventHold) : 0;
}

int32 AQuorFieldAI_Drone::GetLimitationMenuType() const
{
    // Reads MenuLockType, a different field from the MenuModeType that GetLimitationType answers.
    return _Field() ? _Field()->MenuLockType : 0;
}

int32 AQuorFieldAI_Drone::GetLimitationType() const
{
    return _Field() ? _Field()->MenuModeType : 0;
}

FVector AQuorFieldAI_Drone::GetPlayerPosition() const
{
    return _Field() ? _Field()->GetPlayerLocation() : FVector();
}

UObject* AQuorFieldAI_Drone::GetMascotDrone() const
{
    return AskDroneLink<UObject*>(GetDroneLinks().GetMascotDrone, nullptr);
}

UObject* AQuorFieldAI_Drone::GetPlayerDrone() const
{
    return AskDroneLink<UObject*>(GetDroneLinks().GetPlayerDrone, nullptr);
}

UObject* AQuorFieldAI_Drone::GetQuorField() const
{
    return AskDroneLink<UObject*>(GetDroneLinks().GetFieldActor, nullptr);
}

int32 AQuorFieldAI_Drone::EncountDrag(int32 A, int32 B, bool bC)
{
    return AskDroneLink(GetDroneLinks().EncountDrag, 0, A, B, bC);
}

bool AQuorFieldAI_Drone::Encount(AActor* Actor)
{
    AActor* Who = Actor ? Actor : Pawn;
    return Who && AskDroneLink(GetDroneLinks().Encount, false, Who);
}

// ---- The enemy record ----

FQuorEnemyRecord* AQuorFieldAI_Drone::GetEnemyRecord() const
{
    UQuorField* Field = _Field();
    if (!Pawn || !Field)
        return nullptr;
    // When the link is set, its index alone decides; the field's own search by pawn is used only
    // without it. The accessors below fetch the record anew on each call and keep no pointer to
    // it. Without a record the setters do nothing and the getters answer zero, false or a default
    // vector.
    if (const auto& Index = GetDroneLinks().GetEnemyRecordIndex)
        return Field->GetEnemyRecordByIndex(Index(Pawn));
    return Field->GetEnemyRecord(Pawn);
}

void AQuorFieldAI_Drone::SetEnemyDeathPoint(const FVector& Point)
{
    if (FQuorEnemyRecord* R = GetEnemyRecord())
        for (int32 I = 0; I < 3; ++I)
            R->AIPosition2[I] = appRound(Point[I]);
}

FVector AQuorFieldAI_Drone::GetEnemyDeathPoint() const
{
    const FQuorEnemyRecord* R = GetEnemyRecord();
    return R ? FVector(float(R->AIPosition2[0]), float(R->AIPosition2[1]), float(R->AIPosition2[2]))
             : FVector();
}

void AQuorFieldAI_Drone::SetEnemyDeath(int32 Value)
{
    if (FQuorEnemyRecord* R = GetEnemyRecord())
        R->AIValue104 = Value;
}

int32 AQuorFieldAI_Drone::GetEnemyDeath() const
{
    const FQuorEnemyRecord* R = GetEnemyRecord();
    return R ? R->AIValue104 : 0;
}

void AQuorFieldAI_Drone::SetEnemyLatentFloat(float Value)
{
    if (FQuorEnemyRecord* R = GetEnemyRecord())
        R->AIFloat = Value;
}

float AQuorFieldAI_Drone::GetEnemyLatentFloat() const
{
    const FQuorEnemyRecord* R = GetEnemyRecord();
    return R ? R->AIFloat : 0.0f;
}

void AQuorFieldAI_Drone::SetEnemyTarget(int32 Value)
{
    if (FQuorEnemyRecord* R = GetEnemyRecord())
        R->AIValue96 = Value;
}

int32 AQuorFieldAI_Drone::GetEnemyTarget() const
{
    const FQuorEnemyRecord* R = GetEnemyRecord();
    return R ? R->AIValue96 : 0;
}

void AQuorFieldAI_Drone::SetEnemyPoint(const FVector& Point)
{
    if (FQuorEnemyRecord* R = GetEnemyRecord())
        for (int32 I = 0; I < 3; ++I)
            R->AIPosition[I] = appRound(Point[I]);
}

FVector AQuorFieldAI_Drone::GetEnemyPoint() const
{
    const FQuorEnemyRecord* R = GetEnemyRecord();
    return R ? FVector(float(R->AIPosition[0]), float(R->AIPosition[1]), float(R->AIPosition[2])) : FVector();
}

void AQuorFieldAI_Drone::SetEnemyBool(int32 Bit, bool bValue)
{
    FQuorEnemyRecord* R = GetEnemyRecord();
    // The range test has to come before the shift, since shifting a 32-bit value by 32 or more is
    // undefined. Bit 5 gives the mask 0x20; other bits of AIFlags are kept.
    if (R && Bit >= 0 && Bit < 32)
        SetBits(R->AIFlags, 1u << Bit, bValue);
}

bool AQuorFieldAI_Drone::GetEnemyBool(int32 Bit) const
{
    const FQuorEnemyRecord* R = GetEnemyRecord();
    return R && Bit >= 0 && Bit < 32 && (R->AIFlags & (1u << Bit)) != 0;
}

void AQuorFieldAI_Drone::SetEnemyInt(int32 Index, int32 Value)
{
    FQuorEnemyRecord* R = GetEnemyRecord();
    if (R && Index >= 0 && Index < ENEMY_INT_SLOTS)
        R->AIValues[Index] = Value;
}

int32 AQuorFieldAI_Drone::GetEnemyInt(int32 Index) const
{
    const FQuorEnemyRecord* R = GetEnemyRecord();
    // An index out of range answers 0, which a caller cannot tell from a stored 0.
    return R && Index >= 0 && Index < ENEMY_INT_SLOTS ? R->AIValues[Index] : 0;
}

// ---- Works ----

void AQuorFieldAI_Drone::SetActorBool(int32 Bit, bool bValue)
{
    const int32 Slot = GetActorWorkSlot();
    UQuorField* Field = _Field();
    // One 32-bit work word per actor holds both kinds of value: bits 0 to 15 are the booleans, and
    // the upper half holds the two bytes of SetActorInt. The limit of 15 keeps a boolean from
    // changing those bytes.
    if (Slot < 0 || !Field || Bit < 0 || Bit > 15)
        return;
    uint32 Word = uint32(Field->GetActorWork(Slot));
    SetBits(Word, 1u << Bit, bValue);
    Field->SetActorWork(Slot, int32(Word));
}

bool AQuorFieldAI_Drone::GetActorBool(int32 Bit) const
{
    const int32 Slot = GetActorWorkSlot();
    if (Slot < 0 || !_Field() || Bit < 0 || Bit > 15)
        return false;
    return (uint32(_Field()->GetActorWork(Slot)) >> Bit) & 1u;
}

void AQuorFieldAI_Drone::SetActorInt(int32 Pos, int32 Value)
{
    const int32 Slot = GetActorWorkSlot();
    UQuorField* Field = _Field();
    if (Slot < 0 || !Field || Pos < 0 || Pos > 1)
        return;
    // Pos 0 is the byte at bits 16 to 23 and Pos 1 the byte at bits 24 to 31. Unsigned arithmetic
    // keeps the top byte clear of sign trouble.
    const uint32 Shift = 16u + 8u * uint32(Pos);
    uint32 Word = uint32(Field->GetActorWork(Slot));
    // Clears the byte, then puts the new one in. With the word 0x00120003, Pos 1 and Value 5 the
    // result is 0x05120003. Only the low 8 bits of Value survive: 300 is stored as 44, and -1
    // reads back as 255.
    Word = (Word & ~(0xFFu << Shift)) | ((uint32(Value) & 0xFFu) << Shift);
    Field->SetActorWork(Slot, int32(Word));
}

int32 AQuorFieldAI_Drone::GetActorInt(int32 Pos) const
{
    const int32 Slot = GetActorWorkSlot();
    if (Slot < 0 || !_Field() || Pos < 0 || Pos > 1)
        return 0;
    // Answers 0 to 255, never a negative number, because the byte is taken out unsigned.
    return int32((uint32(_Field()->GetActorWork(Slot)) >> (16u + 8u * uint32(Pos))) & 0xFFu);
}

void AQuorFieldAI_Drone::SetGlobalBool(int32 Kind, int32 Index, bool bValue)
{
    if (UQuorField* Field = _Field())
        Field->SetBoolWork(Kind, Index, bValue);
}

bool AQuorFieldAI_Drone::GetGlobalBool(int32 Kind, int32 Index) const
{
    // The party kind answers -1 for an unknown member: that is not set.
    return _Field() && _Field()->GetBoolWork(Kind, Index) == 1;
}

void AQuorFieldAI_Drone::SetGlobalInt(int32 Kind, int32 Index, int32 Value)
{
    if (UQuorField* Field = _Field())
        Field->SetIntWork(Kind, Index, Value);
}

int32 AQuorFieldAI_Drone::GetGlobalInt(int32 Kind, int32 Index) const
{
    return _Field() ? _Field()->GetIntWork(Kind, Index) : 0;
}

// ---- Queries ----

bool AQuorFieldAI_Drone::IsEnemy() const
{
    const int32 Kind = Pawn ? AskDroneLink(GetDroneLinks().GetFieldPawnKind, -1, Pawn) : -1;
    // Both ends of the range count as enemies.
    return Kind >= FIELD_PAWN_KIND_ENEMY_FIRST && Kind <= FIELD_PAWN_KIND_ENEMY_LAST;
}

FName AQuorFieldAI_Drone::GetGroundMaterial() const
{
    return Pawn ? AskDroneLink(GetDroneLinks().GetGroundMaterial, FName(NAME_None), Pawn) : FName(NAME_None);
}

float AQuorFieldAI_Drone::CalcAngleYaw(const FVector& Point) const
{
    if (!Pawn)
        return 0.0f;
    // Compares the pawn's facing with the direction from the pawn to Point. The 0 answered without
    // a pawn is also a possible angle.
    return AngleBetweenXY(Pawn->Rotation.Vector(), Point - Pawn->Location);
}

void AQuorFieldAI_Drone::ClientMessage(const FString& Text)
{
    GLog->Logf(NAME_Log, TEXT("%s: %s"), *GetName(), *Text);
}

namespace
{
// A script function's parameter block: room for any argument list the
// drone's functions take, zero-filled.
struct FCallBlock
{
    // The alignment suits pointers and 64-bit parameters, and the zero fill gives every argument
    // that is not set a defined value. A function called through this block must fit its arguments
    // and result into the 256 bytes.
    alignas(8) uint8 Bytes[256] = {};
};
} // namespace

void AQuorFieldAI_Drone::CallFunc(FName FunctionName)
{
    // A name without a function is skipped quietly, so scripts may leave such functions out.
    if (!FindFunction(FunctionName))
        return;
    FCallBlock Block;
    CallFunctionByName(FunctionName, Block.Bytes);
}

int32 AQuorFieldAI_Drone::CallFuncP1R(FName FunctionName, int32 Value)
{
    if (!FindFunction(FunctionName))
        return 0;
    // {int32 argument; int32 result}.
    FCallBlock Block;
    // The argument takes bytes 0 to 3 and the result is read from bytes 4 to 7, so the script
    // function must take exactly one int and return an int. If it writes no result, the zero fill
    // makes the answer 0.
    std::memcpy(Block.Bytes, &Value, sizeof(Value));
    CallFunctionByName(FunctionName, Block.Bytes);
    int32 Result = 0;
    std::memcpy(&Result, Block.Bytes + sizeof(int32), sizeof(Result));
    return Result;
}

AActor* AQuorFieldAI_Drone::FindPathNodeMoveRand(int32 Radius) const
{
    UWorld* World = GetWorld();
    const auto& IsNode = GetDroneLinks().IsMovePathNode;
    if (!Pawn || !World || !IsNode)
        return nullptr;
    TArray<AActor*> Candidates;
    // Goes through every actor of the world on each call. Actors marked for deletion are left out,
    // and a node exactly at Radius still counts; the distance includes height.
    for (AActor* Actor : World->GetActors())
        if (Actor && !Actor->bDeleteMe && IsNode(Actor) &&
            (Actor->Location - Pawn->Location).Size() <= float(Radius))
            Candidates.push_back(Actor);
    if (Candidates.empty())
        return nullptr;
    if (Candidates.size() == 1)
        return Candidates[0];
    return Candidates[RandRange(int32(Candidates.size()) - 1, 0)];
}

// ---- Per frame ----

void AQuorFieldAI_Drone::TickCPP(float DeltaSeconds)
{
    // The one pawn test for the whole tick: TickFades reads the pawn's members without testing it
    // again.
    if (!Pawn)
        return;
    TickFreeRotation(DeltaSeconds);
    TickHeadLook(DeltaSeconds);
    TickFades(DeltaSeconds);
}

void AQuorFieldAI_Drone::TickHeadLook(float DeltaSeconds)
{
    if (!(DroneFlags & QDRONE_HEAD_LOOK))
        return;
    const FQuorDroneLinks& Links = GetDroneLinks();
    // The share of the blend covered by this frame: 0.25 seconds of a 1 second blend add 0.25, so
    // four such frames complete it. A duration of 0 gives 1, which completes the blend in one
    // frame and avoids the division.
    const float Step = HeadLookDuration > 0.0f ? DeltaSeconds / HeadLookDuration : 1.0f;
    auto Apply = [&]
    {
        if (Links.UpdateHeadLook)
            Links.UpdateHeadLook(Pawn, HeadLookActor, HeadLookPoint, HeadLookWeight);
    };
    switch (HeadLookState)
    {
        case HEADLOOK_BLEND_IN:
            HeadLookWeight += Step;
            if (HeadLookWeight >= 1.0f)
            {
                HeadLookWeight = 1.0f;
                HeadLookState = HEADLOOK_HOLD;
            }
            Apply();
            break;
        case HEADLOOK_HOLD:
            // Sent every frame even though the weight no longer changes, so the link gets the
            // current actor and point each time.
            Apply();
            break;
        case HEADLOOK_BLEND_OUT:
            HeadLookWeight -= Step;
            if (HeadLookWeight <= 0.0f)
            {
                HeadLookWeight = 0.0f;
                // At weight 0 head control is switched off in place of a last update. Clearing the
                // flag then makes later ticks return at the top.
                if (Links.EnableHeadControl)
                    Links.EnableHeadControl(Pawn, nullptr);
                DroneFlags &= ~QDRONE_HEAD_LOOK;
            }
            else
                Apply();
            break;
        default:
            // A state outside the three blend states ends the head look.
            DroneFlags &= ~QDRONE_HEAD_LOOK;
            break;
    }
}

void AQuorFieldAI_Drone::TickFades(float DeltaSeconds)
{
    const FQuorDroneLinks& Links = GetDroneLinks();
    const bool bEnemy = _IsFieldEnemy(Pawn);
    const float Current = Pawn->ActorAlpha;
    // Once the alpha has reached the target nothing below is touched, so the pawn's hidden state
    // can be changed elsewhere without being set back each frame.
    if (Current != Fade.Target)
    {
        const float Value = Fade.Step(Current, DeltaSeconds);
        // The exact comparison works because Step answers the target itself at the end of a fade.
        // A fade to 0 hides the pawn, and the first value other than 0 shows it again.
        if (Value == 0.0f)
            Pawn->SetHidden(true);
        else if (Pawn->bHidden)
            Pawn->SetHidden(false);
        Pawn->ActorAlpha = Value;
        // Enemies also get the new value through the link, in addition to the pawn's ActorAlpha.
        if (bEnemy && Links.SetEnemyFade)
            Links.SetEnemyFade(Pawn, Value);
    }
    // The second fade exists only for enemies. Its current value is read and written through the
    // links, so both must be set.
    if (!bEnemy || !Links.GetEnemySecondFade || !Links.SetEnemySecondFade)
        return;
    const float Second = Links.GetEnemySecondFade(Pawn);
    // Runs on its own target and clock, so it can continue after the first fade has finished.
    if (Second != SecondFade.Target)
        Links.SetEnemySecondFade(Pawn, SecondFade.Step(Second, DeltaSeconds));
}
