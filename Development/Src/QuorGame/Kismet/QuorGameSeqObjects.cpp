#include "Development/Src/QuorGame/Kismet/QuorGameSeqObjects.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/ObjectReferencer.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(USeqAct_SetPlCamRot)
IMPLEMENT_CLASS(USeqAct_QuorSetCamShake)
IMPLEMENT_CLASS(USeqAct_QuorToggleFootIk)
IMPLEMENT_CLASS(USeqAct_SetProperty)
IMPLEMENT_CLASS(USeqAct_SetSkeletalMeshProperty)
IMPLEMENT_CLASS(USeqAct_SetLOD)
IMPLEMENT_CLASS(USeqAct_PlayMovie)
IMPLEMENT_CLASS(USeqAct_StopMovie)
IMPLEMENT_CLASS(USeqAct_WaitMovie)
IMPLEMENT_CLASS(USeqAct_SetPostProcessChain)
IMPLEMENT_CLASS(USeqAct_SetSkelControlScale)
IMPLEMENT_CLASS(USeqAct_PrecacheResources)
IMPLEMENT_CLASS(USeqAct_KeepStart)
IMPLEMENT_CLASS(USeqAct_KeepEnd)
IMPLEMENT_CLASS(USeqAct_EventSkipControl)
IMPLEMENT_CLASS(USeqEvent_QuorEventSkip)
IMPLEMENT_CLASS(USeqVar_GlobalBool)
IMPLEMENT_CLASS(USeqVar_GlobalInt)
IMPLEMENT_CLASS(USeqVar_PlayerPawn)
IMPLEMENT_CLASS(USeqVar_PlayerCamera)
IMPLEMENT_STRUCT(FSwitchIntCase)
IMPLEMENT_CLASS(USeqCond_SwitchInt)

int32 QuorSeq_DegreesToRotation(int32 Degrees)
{
    return int32(int64(Degrees) * 65536 / 360);
}

int32 QuorSeq_WrapRotation(int32 Rotation)
{
    return int32(uint32(Rotation) & 0xFFFFu);
}

namespace
{
// The objects of the "Target" link, each once, without the handler calls.
TArray<UObject*> CollectTargets(const USequenceOp* Op)
{
    TArray<UObject*> Out;
    TArray<UObject**> Refs;
    Op->GetObjectVars(Refs, TEXT("Target"));
    for (UObject** R : Refs)
        if (*R && std::find(Out.begin(), Out.end(), *R) == Out.end())
            Out.push_back(*R);
    return Out;
}

AQuorPlayerController* QuorController(int32 Index)
{
    return GWorld ? Cast<AQuorPlayerController>(GWorld->GetPlayerController(Index)) : nullptr;
}

AQuorPlayerCamera* PlayerCamera()
{
    AQuorPlayerController* Controller = QuorController(0);
    return Controller ? Controller->GetQuorCamera() : nullptr;
}

// The controller's camera-rotation set selector: set A while its mode's
// data has bit 0 and its camera (if any) is in a mode up to 5.
bool UseCamRotSetA(const AQuorPlayerController& Controller)
{
    const UQuorPlayerCameraData* Data = Controller.GetCamModeParam();
    const AQuorPlayerCamera* Camera = Controller.GetQuorCamera();
    return Data && (Data->Flags & 1u) != 0 && (!Camera || Camera->ViewMode <= 5);
}

// The controller's manual-input flag (bit 21 of its engine flag word):
// while clear, an announced automatic event counts as a skip request.
constexpr uint32 MANUAL_INPUT_FLAG = 1u << 21;

// Linked value sources of the property setters.
template <class T> T* FirstLinked(const USequenceOp* Op, const TCHAR* Desc, T* (USequenceVariable::*Ref)())
{
    const int32 Link = Op->FindVariableLink(Desc);
    if (Link < 0)
        return nullptr;
    for (USequenceVariable* Var : Op->VariableLinks[size_t(Link)].LinkedVariables)
        if (Var)
            if (T* Value = (Var->*Ref)())
                return Value;
    return nullptr;
}

UObject** FirstLinkedObject(const USequenceOp* Op)
{
    TArray<UObject**> Refs;
    Op->GetObjectVars(Refs, TEXT("Object"));
    return Refs.empty() ? nullptr : Refs[0];
}

// Writes PropertyName of Obj from Op's linked values; true when written.
bool WriteNamedProperty(const USequenceOp* Op, UObject* Obj, FName PropertyName)
{
    FProperty* Prop = Obj->GetClass()->FindProperty(PropertyName);
    if (!Prop)
        return false;
    void* Value = Prop->ContainerPtrToValuePtr(FProperty::ContainerOf(*Prop, Obj));
    switch (Prop->Type)
    {
        case EPropertyType::Bool:
            if (bool* V = FirstLinked<bool>(Op, TEXT("Bool"), &USequenceVariable::GetBoolRef))
            {
                Prop->SetBool(Value, *V); // a bit field keeps its neighbours
                return true;
            }
            return false;
        case EPropertyType::Int:
            if (int32* V = FirstLinked<int32>(Op, TEXT("Int"), &USequenceVariable::GetIntRef))
            {
                *static_cast<int32*>(Value) = *V;
                return true;
            }
            return false;
        case EPropertyType::Float:
            if (float* V = FirstLinked<float>(Op, TEXT("Float"), &USequenceVariable::GetFloatRef))
            {
                *static_cast<float*>(Value) = *V;
                return true;
            }
            return false;
        case EPropertyType::Object:
            // A reference is a whole pointer, never 32 bits of one.
            if (UObject** V = FirstLinkedObject(Op))
            {
                if (Prop->SetObject(Value, *V))
                    return true;
                GLog->Logf(NAME_Warning, TEXT("%s: %s of %s takes no %s; left unchanged"), *Op->GetName(),
                           *PropertyName.ToString(), *Obj->GetName(), *(*V)->GetClass()->GetName());
            }
            return false;
        case EPropertyType::Str:
            if (FString* V = FirstLinked<FString>(Op, TEXT("String"), &USequenceVariable::GetStringRef))
            {
                *static_cast<FString*>(Value) = *V;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// The value links of the property setters.
void AddValueLinks(USequenceOp* Op)
{
    for (const TCHAR* Desc : {TEXT("Bool"), TEXT("Int"), TEXT("Float"), TEXT("String"), TEXT("Object")})
        KismetAction_AddVarLink(Op, Desc);
}

UPellWindowManager* Windows()
{
    return UPellWindowManager::GetInstance();
}

// The live cinematics that play now.
TArray<USeqAct_Interp*> PlayingInterps()
{
    TArray<USeqAct_Interp*> Out;
    for (TObjectIterator<USeqAct_Interp> It; It; ++It)
        if (!It->IsPendingKill() && It->bIsPlaying)
            Out.push_back(*It);
    return Out;
}

// Hands every subtitle track instance of the cinematic to the slot that
// closes its windows and keeps new ones from opening.
void EndSubtitles(USeqAct_Interp& Interp)
{
    const auto& End = QuorGameSeqObjects_GetLinks().EndSubtitles;
    if (!End)
        return;
    for (UInterpGroupInst* Group : Interp.GroupInst)
        if (Group && Group->Group)
            for (size_t I = 0; I < Group->TrackInst.size() && I < Group->Group->InterpTracks.size(); ++I)
                if (UInterpTrack* Track = Group->Group->InterpTracks[I];
                    Track && Track->IsSubtitleTrack() && Group->TrackInst[I])
                    End(Group->TrackInst[I]);
}
} // namespace

// ---- Camera ----

void USeqAct_SetPlCamRot::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_SetPlCamRot, YawA, CPF_Edit);
    VDK_PROPERTY(USeqAct_SetPlCamRot, PitchA, CPF_Edit);
    VDK_PROPERTY(USeqAct_SetPlCamRot, YawB, CPF_Edit);
    VDK_PROPERTY(USeqAct_SetPlCamRot, PitchB, CPF_Edit);
    VDK_PROPERTY(USeqAct_SetPlCamRot, InterpTime, CPF_Edit);
    VDK_BITFIELD(USeqAct_SetPlCamRot, bCamRotFlag, CPF_Edit);
    VDK_BITFIELD(USeqAct_SetPlCamRot, bUseControllerPitch, CPF_Edit);
}

void USeqAct_SetPlCamRot::Activated()
{
    if (GWorld)
        for (AController* C : GWorld->GetControllers())
        {
            AQuorPlayerController* Controller = Cast<AQuorPlayerController>(C);
            if (!Controller)
                continue;
            const bool bSetA = UseCamRotSetA(*Controller);
            int32 Yaw = QuorSeq_DegreesToRotation(bSetA ? YawA : YawB);
            int32 Pitch = QuorSeq_DegreesToRotation(bSetA ? PitchA : PitchB);
            if (bUseControllerPitch)
                Pitch = QuorSeq_DegreesToRotation(Controller->DefaultPitch);
            if (Controller->Pawn)
            {
                Pitch += Controller->Pawn->Rotation.Pitch;
                Yaw += Controller->Pawn->Rotation.Yaw;
            }
            Controller->CamAutoRotSetYaw(InterpTime, QuorSeq_WrapRotation(Yaw), bCamRotFlag != 0);
            Controller->CamAutoRotSetPitch(InterpTime, QuorSeq_WrapRotation(Pitch), bCamRotFlag != 0);
        }
    USequenceAction::Activated();
}

USeqAct_QuorSetCamShake::USeqAct_QuorSetCamShake()
{
    KismetAction_SetCodeLinks(this, {TEXT("Add"), TEXT("Remove")}, {TEXT("Added"), TEXT("Removed")});
}

void USeqAct_QuorSetCamShake::OnReceivedImpulse()
{
    if (ActiveInputIdx != 0 && ActiveInputIdx != 1)
        return;
    if (AQuorPlayerCamera* Camera = PlayerCamera())
    {
        ShakeParams.Name = GetName();
        if (ActiveInputIdx == 0)
            Camera->CamShakeAdd(ShakeParams);
        else
            Camera->CamShakeRemove(ShakeParams);
    }
    QuorSeqAction_SetOutputImpulse(this, ActiveInputIdx);
}

// ---- Foot IK ----

USeqAct_QuorToggleFootIk::USeqAct_QuorToggleFootIk()
{
    KismetAction_SetCodeLinks(this, {TEXT("On"), TEXT("Off"), TEXT("Toggle")}, {TEXT("On"), TEXT("Off")});
}

void USeqAct_QuorToggleFootIk::OnReceivedImpulse()
{
    bool bAnyPawn = false;
    bool bSuppressed = false;
    for (UObject* Target : CollectTargets(this))
    {
        AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Target);
        if (!Pawn)
            continue;
        switch (ActiveInputIdx)
        {
            case 0:
                Pawn->ActorFlags &= ~ACTORFLAG_NoFootPlacement;
                break;
            case 1:
                Pawn->ActorFlags |= ACTORFLAG_NoFootPlacement;
                break;
            case 2:
                Pawn->ActorFlags ^= ACTORFLAG_NoFootPlacement;
                break;
            default:
                break;
        }
        bAnyPawn = true;
        bSuppressed = (Pawn->ActorFlags & ACTORFLAG_NoFootPlacement) != 0;
    }
    QuorSeqAction_SetOutputImpulse(this, !bAnyPawn || bSuppressed ? 1 : 0);
}

// ---- Property setters ----

USeqAct_SetProperty::USeqAct_SetProperty()
{
    AddValueLinks(this);
}

void USeqAct_SetProperty::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_SetProperty, PropertyName, CPF_Edit);
    VDK_BITFIELD(USeqAct_SetProperty, bReattachComponents, CPF_Edit);
}

void USeqAct_SetProperty::Activated()
{
    if (PropertyName != NAME_None)
        for (UObject* Target : CollectTargets(this))
        {
            if (Target->IsPendingKill() || !WriteNamedProperty(this, Target, PropertyName))
                continue;
            if (AActor* Actor = Cast<AActor>(Target); Actor && bReattachComponents)
                Actor->ReattachComponents();
        }
    USequenceAction::Activated();
}

USeqAct_SetSkeletalMeshProperty::USeqAct_SetSkeletalMeshProperty()
{
    AddValueLinks(this);
}

void USeqAct_SetSkeletalMeshProperty::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_SetSkeletalMeshProperty, PropertyName, CPF_Edit);
    VDK_BITFIELD(USeqAct_SetSkeletalMeshProperty, bReattachComponents, CPF_Edit);
}

void USeqAct_SetSkeletalMeshProperty::Activated()
{
    if (PropertyName != NAME_None)
        for (UObject* Target : CollectTargets(this))
        {
            AActor* Actor = Cast<AActor>(Target);
            if (!Actor || Actor->IsPendingKill())
                continue;
            const TArray<UActorComponent*>& Components = Actor->GetComponents();
            auto It = std::find_if(Components.begin(), Components.end(),
                                   [](UActorComponent* C) { return C && C->IsA<USkeletalMeshComponent>(); });
            if (It != Components.end() && WriteNamedProperty(this, *It, PropertyName))
                Actor->ReattachComponents();
        }
    USequenceAction::Activated();
}

// ---- LOD ----

USeqAct_SetLOD::USeqAct_SetLOD()
{
    KismetAction_AddVarLink(this, TEXT("LOD Level"));
}

void USeqAct_SetLOD::Activated()
{
    TArray<int32*> Levels;
    GetIntVars(Levels, TEXT("LOD Level"));
    if (Levels.size() == 1)
        for (UObject* Target : CollectTargets(this))
            if (AActor* Actor = Cast<AActor>(Target))
                for (UActorComponent* C : Actor->GetComponents())
                {
                    if (auto* Skel = Cast<USkeletalMeshComponent>(C))
                        Skel->SetForcedLodModel(*Levels[0]);
                    else if (auto* Static = Cast<UStaticMeshComponent>(C))
                        Static->SetForcedLodModel(*Levels[0]);
                }
    USequenceAction::Activated();
}

// ---- Movies ----

USeqAct_PlayMovie::USeqAct_PlayMovie()
{
    bAutoActivateOutputLinks = false; // no output fires
}

void USeqAct_PlayMovie::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_PlayMovie, MovieName, CPF_Edit);
    VDK_BITFIELD(USeqAct_PlayMovie, bMovieOption, CPF_Edit);
    VDK_BITFIELD(USeqAct_PlayMovie, bLoop, CPF_Edit);
    VDK_BITFIELD(USeqAct_PlayMovie, bFromStream, CPF_Edit);
}

uint32 USeqAct_PlayMovie::GetMovieMode() const
{
    uint32 Mode = MM_PlayOnceFromMemory;
    if (bLoop)
        Mode += MM_LoopBit;
    if (bFromStream)
        Mode &= ~1u;
    return Mode;
}

void USeqAct_PlayMovie::Activated()
{
    UTexture2D::FlushResourceStreaming();
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString Last = Movie.GameThreadGetLastMovieName();
    if (!Last.IsEmpty() && Movie.GameThreadIsMoviePlaying(Last))
        Movie.GameThreadStopMovie(0.0f, true, false);
    Movie.GameThreadSetMovieSkippable(bMovieOption != 0);
    Movie.GameThreadPlayMovie(EMovieMode(GetMovieMode()), MovieName, 0);
}

USeqAct_StopMovie::USeqAct_StopMovie()
{
    bAutoActivateOutputLinks = false; // no output fires
}

void USeqAct_StopMovie::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_StopMovie, StopDelay, CPF_Edit);
    VDK_BITFIELD(USeqAct_StopMovie, bWaitForMovie, CPF_Edit);
    VDK_BITFIELD(USeqAct_StopMovie, bForceStop, CPF_Edit);
}

void USeqAct_StopMovie::Activated()
{
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString Last = Movie.GameThreadGetLastMovieName();
    if (Last.IsEmpty() || !Movie.GameThreadIsMoviePlaying(Last))
        return;
    UTexture2D::FlushResourceStreaming();
    Movie.GameThreadStopMovie(StopDelay, bWaitForMovie != 0, bForceStop != 0);
}

void USeqAct_WaitMovie::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_WaitMovie, WaitFrame, CPF_Edit);
}

bool USeqAct_WaitMovie::UpdateLatent(float)
{
    const FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString& Last = Movie.GameThreadGetLastMovieName();
    const bool bDone = Last.IsEmpty() || Movie.GameThreadIsMovieFinished(Last) ||
                       (WaitFrame > 0 && Movie.GameThreadGetCurrentFrame() >= WaitFrame);
    if (bDone)
        bAborted = false;
    return bDone;
}

// ---- Post-process, skeletal controls, precache ----

USeqAct_SetPostProcessChain::USeqAct_SetPostProcessChain()
{
    bAutoActivateOutputLinks = false; // no output fires
}

void USeqAct_SetPostProcessChain::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_SetPostProcessChain, Chain, CPF_Edit);
}

void USeqAct_SetPostProcessChain::Activated()
{
    ULocalPlayer* Player = GetLocalPlayer(0);
    if (!Player)
        return;
    Player->RemoveAllPostProcessingChains();
    if (Chain)
        Player->InsertPostProcessingChain(StaticDuplicateObject(Chain, Player), 0, true);
}

void USeqAct_SetSkelControlScale::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_SetSkelControlScale, BlendTime, CPF_Edit);
    VDK_PROPERTY(USeqAct_SetSkelControlScale, Strength, CPF_Edit);
    VDK_PROPERTY(USeqAct_SetSkelControlScale, ControlNames, CPF_Edit);
}

void USeqAct_SetSkelControlScale::Activated()
{
    if (!ControlNames.empty())
        for (UObject* Target : CollectTargets(this))
        {
            AActor* Actor = Cast<AActor>(Target);
            if (!Actor || Actor->IsPendingKill())
                continue;
            for (UActorComponent* C : Actor->GetComponents())
            {
                auto* Skel = Cast<USkeletalMeshComponent>(C);
                UAnimTree* Tree = Skel ? Cast<UAnimTree>(Skel->Animations) : nullptr;
                if (!Tree)
                    continue;
                TArray<USkelControlBase*> Controls;
                Tree->GetSkelControls(Controls);
                for (USkelControlBase* Control : Controls)
                    if (Control && std::find(ControlNames.begin(), ControlNames.end(),
                                             Control->ControlName) != ControlNames.end())
                        Control->SetSkelControlStrength(Strength, BlendTime);
            }
        }
    USequenceAction::Activated();
}

USeqAct_PrecacheResources::USeqAct_PrecacheResources()
{
    bAutoActivateOutputLinks = false; // no output fires
}

void USeqAct_PrecacheResources::Activated()
{
    // Every texture this platform draws is resident: precaching a player's
    // view leaves only the streaming to finish.
    for (int32 I = 0; ULocalPlayer* Player = GetLocalPlayer(I); ++I)
        if (Player->ViewportClient)
        {
            UTexture2D::FlushResourceStreaming();
            break;
        }
}

// ---- Keep-resident loads ----

void USeqAct_KeepStart::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_KeepStart, PackageName, CPF_Edit);
    VDK_PROPERTY(USeqAct_KeepStart, ObjectName, CPF_Edit);
    VDK_PROPERTY(USeqAct_KeepStart, KeptReferencer, CPF_Transient);
}

void USeqAct_KeepStart::Activated()
{
    USeqAct_Latent::Activated();
    KeptReferencer = nullptr;
    // The completion finds this action again only while it lives.
    const int32 Self = GetIndex();
    auto Done = [this, Self](UObject* Loaded)
    {
        if (UObject::GetIndexedObject(Self) == this)
            OnLoaded(Loaded);
    };
    if (UPackage* Package = FindObject<UPackage>(nullptr, PackageName))
        if (UObject* Loaded = StaticFindObject(UObjectReferencer::StaticClass(), Package, ObjectName))
        {
            Done(Loaded);
            return;
        }
    LoadObjectAsync(PackageName, ObjectName, UObjectReferencer::StaticClass(), Done);
}

void USeqAct_KeepStart::OnLoaded(UObject* Loaded)
{
    KeptReferencer = Cast<UObjectReferencer>(Loaded);
    if (KeptReferencer)
        KeptReferencer->AddToRoot();
}

bool USeqAct_KeepStart::UpdateLatent(float)
{
    return KeptReferencer != nullptr;
}

USeqAct_KeepEnd::USeqAct_KeepEnd()
{
    bAutoActivateOutputLinks = false; // no output fires
}

void USeqAct_KeepEnd::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_KeepEnd, PackageName, CPF_Edit);
    VDK_PROPERTY(USeqAct_KeepEnd, ObjectName, CPF_Edit);
}

void USeqAct_KeepEnd::Activated()
{
    TArray<UObjectReferencer*> Matches;
    for (TObjectIterator<UObjectReferencer> It; It; ++It)
        if (!It->IsPendingKill() && It->GetName().Equals(ObjectName) &&
            It->GetOutermost()->GetName().Equals(PackageName))
            Matches.push_back(*It);
    for (UObjectReferencer* Referencer : Matches)
    {
        for (TObjectIterator<USeqAct_KeepStart> It; It; ++It)
            if (It->KeptReferencer == Referencer)
                It->KeptReferencer = nullptr;
        Referencer->RemoveFromRoot();
    }
}

// ---- Event skip ----

USeqAct_EventSkipControl::USeqAct_EventSkipControl()
{
    KismetAction_SetCodeLinks(this, {TEXT("Start"), TEXT("Abort")}, {TEXT("Skipped"), TEXT("Aborted")});
}

void USeqAct_EventSkipControl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_EventSkipControl, SkipRetryDelay, CPF_Edit);
    VDK_PROPERTY(USeqAct_EventSkipControl, SkipOptions, CPF_Edit);
    VDK_PROPERTY(USeqAct_EventSkipControl, SkipAnswer, CPF_Transient);
    VDK_PROPERTY(USeqAct_EventSkipControl, SkipState, CPF_Transient);
    VDK_PROPERTY(USeqAct_EventSkipControl, SkipTimer, CPF_Transient);
}

void USeqAct_EventSkipControl::Activated()
{
    USeqAct_Latent::Activated();
    bAborted = false;
    bAbortRequested = ActiveInputIdx == 1;
    SkipAnswer = -1;
    SkipState = Skip_Watching;
    SkipTimer = 0.0f;
}

void USeqAct_EventSkipControl::OnReceivedImpulse()
{
    if (ActiveInputIdx == 1)
        bAbortRequested = true;
}

bool USeqAct_EventSkipControl::UsesSubtitleSkip() const
{
    if (!SkipOptions)
        return false;
    // The option bits are the object's first declared bool or integer
    // (base classes first, as they lie in memory).
    TArray<UClass*> Chain;
    for (UClass* C = SkipOptions->GetClass(); C; C = C->GetSuperClass())
        Chain.insert(Chain.begin(), C);
    const FProperty* Options = nullptr;
    for (UClass* C : Chain)
    {
        for (const auto& P : C->GetOwnProperties())
            if (P->Type == EPropertyType::Bool || P->Type == EPropertyType::Int)
            {
                Options = P.get();
                break;
            }
        if (Options)
            break;
    }
    if (!Options)
        return false;
    const void* Value = Options->ContainerPtrToValuePtr(FProperty::ContainerOf(*Options, SkipOptions));
    return Options->Type == EPropertyType::Bool ? Options->GetBool(Value)
                                                : (*static_cast<const int32*>(Value) & 1) != 0;
}

bool USeqAct_EventSkipControl::UpdateLatent(float DeltaTime)
{
    if (bAbortRequested)
    {
        bAbortRequested = false;
        bAborted = true;
        return true;
    }
    switch (SkipState)
    {
        case Skip_Watching:
        {
            // With no controller (an automatic event announced or not) it keeps waiting.
            AQuorPlayerController* Controller = QuorController(0);
            if (!Controller)
                return false;
            const bool bAutomatic =
                GActiveControllerId != -1 && (Controller->ControllerFlags & MANUAL_INPUT_FLAG) == 0;
            UQuorPlayerInput* Input = Controller->GetQuorInput();
            if (!Input || (Controller->StateB & QPCB_PAUSE_LOCKED) != 0)
                return false;
            if (!bAutomatic && !Input->IsVKeyTrg(QUORSKIP_BUTTON))
                return false;
            if (IsDirectedMatineePlaying())
            {
                if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
                    Menu->OpenPauseMenu(PELLPAUSE_MODE_SKIP, this);
                SkipState = Skip_Asking;
            }
            return false;
        }
        case Skip_Asking:
            if (SkipAnswer == 1)
                return true;
            if (SkipAnswer == 0)
            {
                SkipState = Skip_CoolingDown;
                SkipTimer = 0.0f;
            }
            return false;
        case Skip_CoolingDown:
            SkipTimer += DeltaTime;
            if (SkipTimer >= SkipRetryDelay)
            {
                SkipAnswer = -1;
                SkipState = Skip_Watching;
            }
            return false;
        default:
            return false;
    }
}

void USeqAct_EventSkipControl::SkipInterp(USeqAct_Interp* Interp) const
{
    if (!Interp)
        return;
    if (UsesSubtitleSkip())
    {
        Interp->SkipToEndSubtitleAware();
        EndSubtitles(*Interp);
    }
    else
        Interp->SkipToEnd();
    for (UInterpGroupInst* Group : Interp->GroupInst)
        if (Group)
            for (UInterpTrackInst* Track : Group->TrackInst)
                if (auto* Sound = Cast<UInterpTrackInstSound>(Track))
                    Sound->FadeOutForSkip(QUORSKIP_SOUND_FADE);
}

void USeqAct_EventSkipControl::DeActivated()
{
    if (bAborted)
    {
        ActivateOutputLink(1);
        return;
    }
    if (SkipAnswer == 0)
    {
        if (UPellWindowManager* W = Windows())
            W->StopFade(0);
        return;
    }
    if (SkipAnswer != 1)
        return;
    for (USeqAct_Interp* Interp : PlayingInterps())
        SkipInterp(Interp);
    if (UPellWindowManager* W = Windows())
        W->StopFade(0);
    ActivateOutputLink(0);
}

bool USeqEvent_QuorEventSkip::CheckActivate(AActor* InOriginator, AActor* InInstigator, bool bTest,
                                            const TArray<int32>* ActivateIndices)
{
    const bool bPassed = USequenceEvent::CheckActivate(InOriginator, InInstigator, bTest, ActivateIndices);
    if (bPassed)
        ActivateEvent(InOriginator, InInstigator, ActivateIndices, false);
    return bPassed;
}

void QuorSeq_FireEventSkipEvents(AActor* InOriginator, AActor* InInstigator, bool bTest,
                                 const TArray<int32>* ActivateIndices)
{
    ULevel* Level = GWorld && !GWorld->IsPendingKill() ? GWorld->GetPersistentLevel() : nullptr;
    USequence* Root = Level ? Cast<USequence>(Level->GameSequence) : nullptr;
    if (!Root || Root->IsPendingKill())
        return;
    TArray<USequenceObject*> Events;
    Root->FindSeqObjectsByClass(USeqEvent_QuorEventSkip::StaticClass(), Events, true);
    for (USequenceObject* Obj : Events)
        static_cast<USeqEvent_QuorEventSkip*>(Obj)->CheckActivate(InOriginator, InInstigator, bTest,
                                                                  ActivateIndices);
}

// ---- Variables ----

int32* QuorSeq_GlobalIntTable()
{
    static int32 Table[QUORSEQ_GLOBAL_COUNT] = {};
    return Table;
}

bool* QuorSeq_GlobalBoolTable()
{
    static bool Table[QUORSEQ_GLOBAL_COUNT] = {};
    return Table;
}

void USeqVar_GlobalBool::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqVar_GlobalBool, GlobalIndex, CPF_Edit);
}

bool* USeqVar_GlobalBool::GetBoolRef()
{
    return &QuorSeq_GlobalBoolTable()[GlobalIndex];
}

FString USeqVar_GlobalBool::GetValueStr()
{
    return FString(*GetBoolRef() ? TEXT("True") : TEXT("False"));
}

void USeqVar_GlobalInt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqVar_GlobalInt, GlobalIndex, CPF_Edit);
}

int32* USeqVar_GlobalInt::GetIntRef()
{
    return &QuorSeq_GlobalIntTable()[GlobalIndex];
}

FString USeqVar_GlobalInt::GetValueStr()
{
    return FString::Printf(TEXT("%d"), *GetIntRef());
}

UObject** USeqVar_PlayerPawn::GetObjectRef(int32 Idx)
{
    APlayerController* Controller = GWorld ? GWorld->GetPlayerController(Idx) : nullptr;
    if (!Controller)
        return nullptr;
    ObjValue = Controller->Pawn;
    return &ObjValue;
}

UObject** USeqVar_PlayerCamera::GetObjectRef(int32 Idx)
{
    AQuorPlayerController* Controller = QuorController(Idx);
    AQuorPlayerCamera* Camera = Controller ? Controller->GetQuorCamera() : nullptr;
    if (!Camera)
        return nullptr;
    ObjValue = Camera;
    return &ObjValue;
}

// ---- Integer switch ----

void FSwitchIntCase::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FSwitchIntCase, Value, CPF_Edit);
    VDK_PROPERTY(FSwitchIntCase, LinkIndex, CPF_Edit);
}

USeqCond_SwitchInt::USeqCond_SwitchInt()
{
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Default"))});
    KismetAction_AddVarLink(this, TEXT("Int"));
    bAutoActivateOutputLinks = false;
}

void USeqCond_SwitchInt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqCond_SwitchInt, Cases, CPF_Edit);
    VDK_PROPERTY(USeqCond_SwitchInt, SwitchValue, CPF_Edit);
}

void USeqCond_SwitchInt::Activated()
{
    bool bMatched = false;
    for (const FSwitchIntCase& Case : Cases)
        if (Case.Value == SwitchValue)
        {
            bMatched = true;
            ActivateOutputLink(Case.LinkIndex);
        }
    if (!bMatched && !OutputLinks.empty())
        ActivateOutputLink(int32(OutputLinks.size()) - 1);
}

void USeqCond_SwitchInt::UpdateDynamicLinks()
{
    if (OutputLinks.empty())
        OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Default"))});
    for (int32 I = int32(OutputLinks.size()) - 2; I >= 0; --I)
        if (std::none_of(Cases.begin(), Cases.end(),
                         [I](const FSwitchIntCase& C) { return C.LinkIndex == I; }))
            OutputLinks.erase(OutputLinks.begin() + I);
    for (int32 J = 0; J < int32(Cases.size()); ++J)
    {
        FSwitchIntCase& Case = Cases[size_t(J)];
        // A case whose link is gone (or would be the default) gets a new one.
        if (Case.LinkIndex < 0 || J >= int32(OutputLinks.size()) - 1)
            OutputLinks.insert(OutputLinks.begin() + J, FSeqOpOutputLink{});
        OutputLinks[size_t(J)].LinkDesc = FString::Printf(TEXT("%d"), Case.Value);
        Case.LinkIndex = J;
    }
}

// ---- Links ----

FQuorGameSeqObjectLinks& QuorGameSeqObjects_GetLinks()
{
    static FQuorGameSeqObjectLinks Links;
    return Links;
}

void QuorGameSeqObjects_InstallLinks()
{
    FPellCommonWindowLinks& Links = PellCommonWindow_GetLinks();
    Links.IsEventSkipActive = [](UObject* Action)
    {
        const auto* Skip = Cast<USeqAct_EventSkipControl>(Action);
        return Skip && Skip->bActive;
    };
    Links.SetEventSkipResult = [](UObject* Action, int32 Result)
    {
        if (auto* Skip = Cast<USeqAct_EventSkipControl>(Action))
            Skip->SkipAnswer = Result;
    };
}
