/*
 * Runs graphs of ops: an op's outputs link to inputs of other ops, and a sequence steps those that
 * are active. An impulse goes from ActivateOutputLink to the root sequence's QueueImpulse, which
 * marks the input and lists the op; the root's UpdateOp then steps the list until no impulse waits
 * or the frame's step limit is reached. Events fire their outputs directly when CheckActivate lets
 * them. Variables hang on ops by named links, and ops read and write their values through
 * pointers. InitializeSequence has to run first, since it sets the parents by which an op finds
 * its root.
 */
#include "Platform/Engine/Sequence.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ObjectReferencer.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(USequenceObject)
IMPLEMENT_STRUCT(FSeqOpInputLink)
IMPLEMENT_STRUCT(FSeqOpOutputInputLink)
IMPLEMENT_STRUCT(FSeqOpOutputLink)
IMPLEMENT_STRUCT(FSeqVarLink)
IMPLEMENT_CLASS(USequenceOp)
IMPLEMENT_CLASS(USequenceAction)
IMPLEMENT_CLASS(USeqAct_Latent)
IMPLEMENT_CLASS(USequenceCondition)
IMPLEMENT_CLASS(USequenceEvent)
IMPLEMENT_CLASS(USeqEvent_RemoteEvent)
IMPLEMENT_CLASS(USeqEvent_Used)
IMPLEMENT_CLASS(USeqAct_ActivateRemoteEvent)
IMPLEMENT_CLASS(USequence)
IMPLEMENT_CLASS(USequenceVariable)
IMPLEMENT_CLASS(USeqVar_Object)
IMPLEMENT_CLASS(USeqVar_Int)
IMPLEMENT_CLASS(USeqVar_RandomInt)
IMPLEMENT_CLASS(USeqVar_Float)
IMPLEMENT_CLASS(USeqVar_Bool)
IMPLEMENT_CLASS(USeqVar_String)

void USequenceObject::StaticRegisterProperties(UClass*)
{
    // Transient, as InitializeSequence sets it anew from the sequence that holds the object.
    VDK_PROPERTY(USequenceObject, ParentSequence, CPF_Transient);
    VDK_PROPERTY(USequenceObject, ObjComment, CPF_Edit);
}

void FSeqOpInputLink::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FSeqOpInputLink, LinkDesc, CPF_Edit);
    VDK_PROPERTY(FSeqOpInputLink, bHasImpulse, CPF_Transient);
    VDK_PROPERTY(FSeqOpInputLink, bDisabled, CPF_Edit);
    VDK_PROPERTY(FSeqOpInputLink, bDisabledPIE, CPF_Edit);
}

void FSeqOpOutputInputLink::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FSeqOpOutputInputLink, LinkedOp, CPF_Edit);
    VDK_PROPERTY(FSeqOpOutputInputLink, InputLinkIdx, CPF_Edit);
}

void FSeqOpOutputLink::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FSeqOpOutputLink, Links, CPF_Edit);
    VDK_PROPERTY(FSeqOpOutputLink, LinkDesc, CPF_Edit);
    VDK_PROPERTY(FSeqOpOutputLink, bHasImpulse, CPF_Transient);
    VDK_PROPERTY(FSeqOpOutputLink, bDisabled, CPF_Edit);
    VDK_PROPERTY(FSeqOpOutputLink, bDisabledPIE, CPF_Edit);
}

void FSeqVarLink::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FSeqVarLink, LinkedVariables, CPF_Edit);
    VDK_PROPERTY(FSeqVarLink, LinkDesc, CPF_Edit);
    VDK_PROPERTY(FSeqVarLink, bWriteable, CPF_Edit);
}

void USequenceOp::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USequenceOp, InputLinks, CPF_Edit);
    VDK_PROPERTY(USequenceOp, OutputLinks, CPF_Edit);
    VDK_PROPERTY(USequenceOp, VariableLinks, CPF_Edit);
    VDK_PROPERTY(USequenceOp, bActive, CPF_Transient);
    VDK_PROPERTY(USequenceOp, bAutoActivateOutputLinks, CPF_Edit);
}

void USequenceAction::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USequenceAction, Targets, CPF_Transient);
}

void USeqAct_Latent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_Latent, LatentActors, CPF_Transient);
    VDK_PROPERTY(USeqAct_Latent, HoldValue, CPF_Transient);
}

void USequenceEvent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USequenceEvent, Originator, CPF_Edit);
    VDK_PROPERTY(USequenceEvent, Instigator, CPF_Transient);
    VDK_PROPERTY(USequenceEvent, bEnabled, CPF_Edit);
    VDK_PROPERTY(USequenceEvent, MaxTriggerCount, CPF_Edit);
    VDK_PROPERTY(USequenceEvent, ReTriggerDelay, CPF_Edit);
    VDK_PROPERTY(USequenceEvent, TriggerCount, CPF_Transient);
}

void USeqEvent_RemoteEvent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqEvent_RemoteEvent, EventName, CPF_Edit);
}

void USeqEvent_Used::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqEvent_Used, InteractDistance, CPF_Edit);
    VDK_PROPERTY(USeqEvent_Used, bAimToInteract, CPF_Edit);
    VDK_PROPERTY(USeqEvent_Used, InteractText, CPF_Edit);
}

void USeqAct_ActivateRemoteEvent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_ActivateRemoteEvent, EventName, CPF_Edit);
    VDK_PROPERTY(USeqAct_ActivateRemoteEvent, Instigator, CPF_Edit);
}

void USequence::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USequence, SequenceObjects, CPF_Edit);
    VDK_PROPERTY(USequence, bEnabled, CPF_Edit);
    VDK_PROPERTY(USequence, ActiveSequenceOps, CPF_Transient);
}

void USequenceVariable::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USequenceVariable, VarName, CPF_Edit);
}
void USeqVar_Object::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqVar_Object, ObjValue, CPF_Edit);
}
void USeqVar_Int::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqVar_Int, IntValue, CPF_Edit);
}
void USeqVar_RandomInt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqVar_RandomInt, Min, CPF_Edit);
    VDK_PROPERTY(USeqVar_RandomInt, Max, CPF_Edit);
}
void USeqVar_Float::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqVar_Float, FloatValue, CPF_Edit);
}
void USeqVar_Bool::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqVar_Bool, bValue, CPF_Edit);
}
void USeqVar_String::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqVar_String, StrValue, CPF_Edit);
}

// ---- Objects and ops ----

bool FSeqOpInputLink::IsEnabled() const
{
    // bDisabledPIE counts only while GIsEditor is set; bDisabled counts everywhere.
    return !bDisabled && !(bDisabledPIE && GIsEditor);
}

bool FSeqOpOutputLink::IsEnabled() const
{
    return !bDisabled && !(bDisabledPIE && GIsEditor);
}

// Null when the topmost object is not a sequence, as for an op that was never placed in one. The
// walk ends only because parents form no loop, which InitializeSequence sees to.
USequence* USequenceObject::GetRootSequence()
{
    USequenceObject* Obj = this;
    while (Obj->ParentSequence)
        Obj = Obj->ParentSequence;
    return Cast<USequence>(Obj);
}

// Replaces all inputs and outputs, so defaults made by a constructor go, and so do any links
// already attached to the outputs.
void USequenceOp::SetLinkNames(std::initializer_list<const TCHAR*> Inputs,
                               std::initializer_list<const TCHAR*> Outputs)
{
    InputLinks.clear();
    for (const TCHAR* Desc : Inputs)
        InputLinks.push_back(FSeqOpInputLink{FString(Desc)});
    OutputLinks.clear();
    for (const TCHAR* Desc : Outputs)
        OutputLinks.push_back(FSeqOpOutputLink{{}, FString(Desc)});
}

// True means finished: an op that does not override this is active for a single step.
bool USequenceOp::UpdateOp(float)
{
    return true;
}

// Runs when the op has finished and left the active list. With bAutoActivateOutputLinks off, the
// op has to fire its outputs itself.
void USequenceOp::DeActivated()
{
    if (!bAutoActivateOutputLinks)
        return;
    for (int32 I = 0; I < int32(OutputLinks.size()); ++I)
        ActivateOutputLink(I);
}

bool USequenceOp::ActivateOutputLink(int32 Index, bool bPushTop)
{
    if (Index < 0 || Index >= int32(OutputLinks.size()) || !OutputLinks[size_t(Index)].IsEnabled())
        return false;
    FSeqOpOutputLink& Out = OutputLinks[size_t(Index)];
    // The output is marked, and the call succeeds, even when nothing is linked or there is no
    // root. The mark stays until the op is next activated.
    Out.bHasImpulse = true;
    USequence* Root = GetRootSequence();
    if (!Root)
        return true;
    // Pushed to the top in reverse, the first link ends first in line.
    const int32 Count = int32(Out.Links.size());
    for (int32 I = 0; I < Count; ++I)
    {
        // With links A, B and C and bPushTop, C is pushed first and A last, so the list begins A,
        // B, C.
        const FSeqOpOutputInputLink& L = Out.Links[size_t(bPushTop ? Count - 1 - I : I)];
        if (L.LinkedOp)
            Root->QueueImpulse(L.LinkedOp, L.InputLinkIdx, bPushTop);
    }
    return true;
}

// Tells the variables on writeable links that the op may have changed them; the stepping loop
// calls it after an activation and again when the op finishes.
void USequenceOp::PublishLinkedVariableValues()
{
    for (FSeqVarLink& Link : VariableLinks)
        if (Link.bWriteable)
            for (USequenceVariable* Var : Link.LinkedVariables)
                if (Var)
                    Var->PublishValue(this, &Link);
}

bool USequenceOp::ActivateInput(int32 Index)
{
    USequence* Root = GetRootSequence();
    return Root && Root->QueueImpulse(this, Index);
}

namespace
{
// A null Desc matches every link, so the getters can gather the variables of all links at once.
bool LinkMatches(const FSeqVarLink& Link, const TCHAR* Desc)
{
    return !Desc || Link.LinkDesc.Equals(FString(Desc));
}

// Ref answers null for a variable of another type, which is then passed over. The pointers
// gathered lead into the variables themselves: writing through one changes the variable, and none
// may be kept longer than its variable.
template <class T, class TRef>
void CollectVars(const TArray<FSeqVarLink>& Links, const TCHAR* Desc, TArray<T*>& Out, TRef Ref)
{
    for (const FSeqVarLink& Link : Links)
        if (LinkMatches(Link, Desc))
            for (USequenceVariable* Var : Link.LinkedVariables)
                if (Var)
                    if (T* Value = Ref(Var))
                        Out.push_back(Value);
}
} // namespace

void USequenceOp::GetObjectVars(TArray<UObject**>& Out, const TCHAR* Desc) const
{
    // Unlike the other kinds, an object variable may give several references, so the index runs
    // until GetObjectRef answers null; an override that never does would loop without end.
    for (const FSeqVarLink& Link : VariableLinks)
        if (LinkMatches(Link, Desc))
            for (USequenceVariable* Var : Link.LinkedVariables)
                if (Var)
                    for (int32 Idx = 0; UObject** Ref = Var->GetObjectRef(Idx); ++Idx)
                        Out.push_back(Ref);
}

void USequenceOp::GetIntVars(TArray<int32*>& Out, const TCHAR* Desc) const
{
    CollectVars(VariableLinks, Desc, Out, [](USequenceVariable* V) { return V->GetIntRef(); });
}

void USequenceOp::GetFloatVars(TArray<float*>& Out, const TCHAR* Desc) const
{
    CollectVars(VariableLinks, Desc, Out, [](USequenceVariable* V) { return V->GetFloatRef(); });
}

void USequenceOp::GetBoolVars(TArray<bool*>& Out, const TCHAR* Desc) const
{
    CollectVars(VariableLinks, Desc, Out, [](USequenceVariable* V) { return V->GetBoolRef(); });
}

bool USequenceOp::IsObjectLinked(const UObject* Obj, const TCHAR* Desc) const
{
    if (!Obj)
        return false;
    TArray<UObject**> Refs;
    GetObjectVars(Refs, Desc);
    return std::any_of(Refs.begin(), Refs.end(), [Obj](UObject** R) { return *R == Obj; });
}

int32 USequenceOp::FindVariableLink(const TCHAR* Desc) const
{
    // The first link wins when several share a name.
    for (size_t I = 0; I < VariableLinks.size(); ++I)
        if (VariableLinks[I].LinkDesc.Equals(FString(Desc)))
            return int32(I);
    return INDEX_NONE;
}

// ---- Actions ----

USequenceAction::USequenceAction()
{
    InputLinks.push_back(FSeqOpInputLink{FString(TEXT("In"))});
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Out"))});
    // Activated finds its targets by this link's name, so the two texts must agree.
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Target"))});
}

void USequenceAction::Activated()
{
    Targets.clear();
    TArray<UObject**> Refs;
    GetObjectVars(Refs, TEXT("Target"));
    // Empty references and repeats are dropped: an actor linked through two variables has its
    // handler called once.
    for (UObject** R : Refs)
        if (*R && std::find(Targets.begin(), Targets.end(), *R) == Targets.end())
            Targets.push_back(*R);
    CallHandlers();
}

// A class named SeqAct_Toggle calls OnToggle. Only the first underscore splits the name, and a
// name without one is used whole after "On".
FName USequenceAction::GetHandlerName() const
{
    const FString ClassName = GetClass()->GetName();
    const int32 Underscore = ClassName.InStr(TEXT("_"));
    return FName(*(FString(TEXT("On")) + (Underscore >= 0 ? ClassName.Mid(Underscore + 1) : ClassName)));
}

void USequenceAction::CallHandlers()
{
    const FName Handler = GetHandlerName();
    USequenceAction* Action = this;
    // Loops over a copy, since a handler may change Targets. Each target is checked just before
    // its call, because an earlier handler may have killed it. The handler's parameter block is
    // the address of Action, so its one parameter is the action.
    for (UObject* Target : TArray<UObject*>(Targets))
        if (Target && !Target->IsPendingKill())
            Target->CallFunctionByName(Handler, &Action);
}

void USeqAct_Latent::Activated()
{
    // Goes first because it fills Targets, from which the actors to wait for are taken. Targets
    // that are not actors are not waited for.
    USequenceAction::Activated();
    bAborted = false;
    LatentActors.clear();
    for (UObject* T : Targets)
        if (AActor* A = Cast<AActor>(T))
            LatentActors.push_back(A);
}

bool USeqAct_Latent::UpdateOp(float DeltaTime)
{
    // While held, the action stays active and its actor list is left as it is.
    if (IsHeld())
        return false;
    // Actors destroyed meanwhile are done with the action.
    std::erase_if(LatentActors, [](AActor* A) { return !A || A->bDeleteMe || A->IsPendingKill(); });
    return UpdateLatent(DeltaTime);
}

// Finished once aborted or once no actor is left, so an action without actor targets ends in its
// first step.
bool USeqAct_Latent::UpdateLatent(float)
{
    return bAborted || LatentActors.empty();
}

void USeqAct_Latent::OnLatentFinished(AActor* Actor)
{
    std::erase(LatentActors, Actor);
}

// ---- Conditions and events ----

USequenceCondition::USequenceCondition()
{
    InputLinks.push_back(FSeqOpInputLink{FString(TEXT("In"))});
}

USequenceEvent::USequenceEvent()
{
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Out"))});
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Instigator")), true});
}

// Asks whether the event may fire and, unless bTest is set, fires it. A test changes no count or
// time, so it can be repeated freely.
bool USequenceEvent::CheckActivate(AActor* InOriginator, AActor* InInstigator, bool bTest,
                                   const TArray<int32>* ActivateIndices)
{
    USequence* Root = GetRootSequence();
    const float Now = Root ? Root->GetSequenceTime() : 0.0f;
    if (!bEnabled || (Root && !Root->bEnabled))
        return false;
    // A MaxTriggerCount of 0 means no limit.
    if (MaxTriggerCount > 0 && TriggerCount >= MaxTriggerCount)
        return false;
    // With a delay of 2 and a last firing at 10, a call at 11.5 is refused and one at 12 passes. A
    // negative ActivationTime skips the wait.
    if (ReTriggerDelay > 0.0f && ActivationTime >= 0.0f && Now - ActivationTime < ReTriggerDelay)
        return false;
    if (bTest)
        return true;
    ActivateEvent(InOriginator, InInstigator, ActivateIndices);
    return true;
}

// Fires without the tests of CheckActivate, so a direct call ignores bEnabled, the trigger limit
// and the delay, yet still counts as a trigger.
void USequenceEvent::ActivateEvent(AActor* InOriginator, AActor* InInstigator,
                                   const TArray<int32>* ActivateIndices, bool bPushTop)
{
    USequence* Root = GetRootSequence();
    const float Now = Root ? Root->GetSequenceTime() : 0.0f;
    // A null originator keeps the present one, while the instigator is replaced even by null.
    Originator = InOriginator ? InOriginator : Originator;
    Instigator = InInstigator;
    ++TriggerCount;
    ++ActivateCount;
    ActivationTime = Now;
    TArray<UObject**> Refs;
    // The linked variables are written before any output fires, so the ops reached find the new
    // instigator.
    GetObjectVars(Refs, TEXT("Instigator"));
    for (UObject** R : Refs)
        *R = InInstigator;
    PublishLinkedVariableValues();
    TArray<int32> Outputs;
    // An empty index list is treated like none: all outputs fire.
    if (ActivateIndices && !ActivateIndices->empty())
        Outputs = *ActivateIndices;
    else
        for (int32 I = 0; I < int32(OutputLinks.size()); ++I)
            Outputs.push_back(I);
    // Each push goes to the front, so for outputs 0 and 1 the second is pushed first and the ops
    // of output 0 still run first.
    if (bPushTop)
        std::reverse(Outputs.begin(), Outputs.end());
    for (int32 I : Outputs)
        ActivateOutputLink(I, bPushTop);
}

USeqEvent_RemoteEvent::USeqEvent_RemoteEvent()
{
    // Lifts the trigger limit, so the event can be fired again and again.
    MaxTriggerCount = 0;
}

USeqEvent_Used::USeqEvent_Used()
{
    MaxTriggerCount = 0;
}

void USeqAct_ActivateRemoteEvent::Activated()
{
    USequenceAction::Activated();
    AActor* ByLink = nullptr;
    TArray<UObject**> Refs;
    GetObjectVars(Refs, TEXT("Instigator"));
    // The first linked reference that is an actor wins; when there is none, FireRemoteEvents falls
    // back on the Instigator property.
    for (UObject** R : Refs)
        if (!ByLink)
            ByLink = Cast<AActor>(*R);
    FireRemoteEvents(ByLink);
}

// Fires the remote events of the same name found from the root and returns how many accepted.
// Events that CheckActivate refuses, such as disabled ones, are not counted.
int32 USeqAct_ActivateRemoteEvent::FireRemoteEvents(AActor* InInstigator)
{
    USequence* Root = GetRootSequence();
    if (!Root)
        return 0;
    AActor* By = InInstigator ? InInstigator : Instigator;
    // An action without a name fires the events called TestKismet.
    const FName Wanted = EventName.IsNone() ? FName(TEXT("TestKismet")) : EventName;
    TArray<USequenceObject*> Events;
    Root->FindSeqObjectsByClass(USeqEvent_RemoteEvent::StaticClass(), Events);
    int32 Fired = 0;
    for (USequenceObject* Obj : Events)
    {
        USeqEvent_RemoteEvent* Event = static_cast<USeqEvent_RemoteEvent*>(Obj);
        // The event's own originator is handed back to it, so only the instigator changes.
        if (Event->EventName == Wanted && Event->CheckActivate(Event->Originator, By))
            ++Fired;
    }
    return Fired;
}

// ---- Sequences ----

bool USequence::IsSelfOrParent(const USequence* Other) const
{
    // Starts at this sequence, so a sequence that lists itself is caught as well.
    for (const USequenceObject* S = this; S; S = S->ParentSequence)
        if (S == Other)
            return true;
    return false;
}

// Sets the parents through the whole tree, then lets the root check the links.
void USequence::InitializeSequence()
{
    for (USequenceObject* Obj : SequenceObjects)
    {
        if (!Obj)
            continue;
        USequence* Nested = Cast<USequence>(Obj);
        // Going into a sequence that already holds this one would recurse without end and close
        // the parent chain into a loop.
        if (Nested && IsSelfOrParent(Nested))
        {
            GLog->Logf(NAME_Warning, TEXT("Sequence %s holds %s, which holds it; left out"), *GetPathName(),
                       *Nested->GetName());
            continue;
        }
        // Set before the nested call, which walks the parents for its own loop check and must see
        // that it is not the root.
        Obj->ParentSequence = this;
        if (Nested)
            Nested->InitializeSequence();
    }
    // Left to the root, and to the end: a link may cross from one nested sequence to another, so
    // all parents have to be set before any link is judged.
    if (!ParentSequence)
        DropBadOutputLinks();
}

void USequence::DropBadOutputLinks()
{
    TArray<USequenceObject*> Ops;
    FindSeqObjectsByClass(USequenceOp::StaticClass(), Ops);
    for (USequenceObject* Obj : Ops)
    {
        USequenceOp* Op = static_cast<USequenceOp*>(Obj);
        for (FSeqOpOutputLink& Out : Op->OutputLinks)
            std::erase_if(
                Out.Links,
                [&](const FSeqOpOutputInputLink& L)
                {
                    const TCHAR* Why = nullptr;
                    // Sharing the root is enough, so links between nested sequences stay. The
                    // input index is checked next: on an op with 2 inputs, a link to input 2 is
                    // dropped.
                    if (!L.LinkedOp || L.LinkedOp->GetRootSequence() != this)
                        Why = TEXT("an op that is not in the sequence");
                    else if (L.InputLinkIdx < 0 || L.InputLinkIdx >= int32(L.LinkedOp->InputLinks.size()))
                        Why = TEXT("an input the op does not have");
                    if (!Why)
                        return false;
                    GLog->Logf(
                        NAME_Warning,
                        TEXT("Sequence %s: output \"%s\" of %s links to %s (%s, input %d); link dropped"),
                        *GetName(), *Out.LinkDesc, *Op->GetName(), Why,
                        L.LinkedOp ? *L.LinkedOp->GetName() : TEXT("None"), L.InputLinkIdx);
                    return true;
                });
    }
}

void USequence::NotifyLevelLoaded(AActor* InOriginator, bool bBeginningOfLevel)
{
    // Fires once in the sequence's life; later calls do nothing, even with another originator.
    if (bLevelLoadedFired)
        return;
    bLevelLoadedFired = true;
    TArray<USequenceObject*> Events;
    FindSeqObjectsByClass(USeqEvent_LevelLoaded::StaticClass(), Events);
    // Output 0 fires on every load, output 1 only at the beginning of a level. ActivateOutputLink
    // ignores an index the event has no output for.
    TArray<int32> Outputs{0};
    if (bBeginningOfLevel)
        Outputs.push_back(1);
    for (USequenceObject* Obj : Events)
        static_cast<USequenceEvent*>(Obj)->CheckActivate(InOriginator, nullptr, false, &Outputs);
}

// Marks an input and makes sure its op is listed once. False, with nothing changed, for a null op,
// an index out of range or a disabled input.
bool USequence::QueueImpulse(USequenceOp* Op, int32 Index, bool bPushTop)
{
    if (!Op || Index < 0 || Index >= int32(Op->InputLinks.size()) ||
        !Op->InputLinks[size_t(Index)].IsEnabled())
        return false;
    // A flag and not a count: two impulses on one input before the op's next step act as one.
    Op->InputLinks[size_t(Index)].bHasImpulse = true;
    auto It = std::find(ActiveSequenceOps.begin(), ActiveSequenceOps.end(), Op);
    if (bPushTop)
    {
        // Taken out first, so that an op already waiting moves to the front and is not listed
        // twice. Without bPushTop it keeps its place.
        if (It != ActiveSequenceOps.end())
            ActiveSequenceOps.erase(It);
        ActiveSequenceOps.insert(ActiveSequenceOps.begin(), Op);
    }
    else if (It == ActiveSequenceOps.end())
        ActiveSequenceOps.push_back(Op);
    return true;
}

bool USequence::UpdateOp(float DeltaTime)
{
    // A handler run by an op may lead back here; stepping the list again inside itself is refused,
    // and the clock does not advance twice.
    if (bExecuting)
        return false;
    // The clock runs even while the sequence is disabled, so re-trigger delays go on expiring.
    SequenceTime += DeltaTime;
    if (bEnabled)
    {
        bExecuting = true;
        ExecuteActiveOps(DeltaTime);
        bExecuting = false;
    }
    // Never finished: a sequence stepped as an op stays active.
    return false;
}

void USequence::ExecuteActiveOps(float DeltaTime)
{
    // Each op is stepped once per pass; ops that new impulses reach (or
    // that were activated again) take further passes in the same frame.
    int32 Steps = 0;
    // Ops that have had this frame's time already.
    TArray<USequenceOp*> Stepped;
    for (bool bAgain = true; bAgain;)
    {
        bAgain = false;
        // A copy, because steps add, move and remove entries. An op first queued during this pass
        // waits for the next one.
        const TArray<USequenceOp*> Pass = ActiveSequenceOps;
        for (USequenceOp* Op : Pass)
        {
            auto It = std::find_if(Op->InputLinks.begin(), Op->InputLinks.end(),
                                   [](const FSeqOpInputLink& L) { return L.bHasImpulse; });
            // The lowest marked input is the one reported: with impulses on 0 and 2,
            // ActiveInputIdx becomes 0.
            const int32 Impulse =
                It == Op->InputLinks.end() ? INDEX_NONE : int32(It - Op->InputLinks.begin());
            const bool bSteppedBefore = std::find(Stepped.begin(), Stepped.end(), Op) != Stepped.end();
            // An op still running, with no new impulse, takes one step per frame however many
            // passes there are.
            if (Impulse == INDEX_NONE && bSteppedBefore)
                continue;
            // Checked before the impulses are taken: the op stopped at keeps them for the next frame.
            if (++Steps > MaxStepsPerFrame)
            {
                // Ops that finish at once and link in a circle would keep the loop going forever;
                // here they go on in the next frame, as the list and the remaining impulses are
                // kept.
                GLog->Logf(NAME_Warning, TEXT("Sequence %s: more than %d steps in one frame; the rest waits"),
                           *GetName(), MaxStepsPerFrame);
                return;
            }
            // Cleared before the op runs, so an impulse it sends to itself while running survives
            // and brings another pass.
            for (FSeqOpInputLink& L : Op->InputLinks)
                L.bHasImpulse = false;
            if (Impulse != INDEX_NONE)
            {
                Op->ActiveInputIdx = Impulse;
                // An op still active is not started again: it is told of the impulse, and
                // ActivateCount stays as it is.
                if (!Op->bActive)
                {
                    Op->bActive = true;
                    ++Op->ActivateCount;
                    // Output marks left from the previous activation would otherwise look like
                    // results of this one.
                    for (FSeqOpOutputLink& Out : Op->OutputLinks)
                        Out.bHasImpulse = false;
                    Op->Activated();
                }
                else
                    Op->OnReceivedImpulse();
                Op->PublishLinkedVariableValues();
            }
            Stepped.push_back(Op);
            // A second step in the frame gets no time, so a 0.1 second frame is not counted as 0.2
            // by an op that measures time.
            if (Op->UpdateOp(bSteppedBefore ? 0.0f : DeltaTime))
            {
                // The op leaves the list before its outputs fire: an output linked back to its own
                // input can then queue it afresh, where erasing it afterwards would lose that
                // impulse.
                Op->bActive = false;
                std::erase(ActiveSequenceOps, Op);
                Op->DeActivated();
                Op->PublishLinkedVariableValues();
            }
        }
        // Another pass only when some op still has an impulse waiting.
        bAgain = std::any_of(ActiveSequenceOps.begin(), ActiveSequenceOps.end(),
                             [](USequenceOp* Op)
                             {
                                 return std::any_of(Op->InputLinks.begin(), Op->InputLinks.end(),
                                                    [](const FSeqOpInputLink& L) { return L.bHasImpulse; });
                             });
    }
}

void USequence::FindSeqObjectsByClass(UClass* Class, TArray<USequenceObject*>& Out, bool bRecursive) const
{
    for (USequenceObject* Obj : SequenceObjects)
    {
        if (!Obj)
            continue;
        // A sequence that matches is listed ahead of its contents, so results come depth first in
        // the order of SequenceObjects.
        if (Obj->IsA(Class))
            Out.push_back(Obj);
        // The parent test passes over sequences that InitializeSequence left out, so a sequence
        // held in a circle cannot make the search endless.
        if (bRecursive)
            if (const USequence* Nested = Cast<USequence>(Obj); Nested && Nested->ParentSequence == this)
                Nested->FindSeqObjectsByClass(Class, Out, true);
    }
}

// A null Class takes events of any kind; a null originator finds the events that have none.
void USequence::FindEventsFor(const AActor* InOriginator, UClass* Class, TArray<USequenceEvent*>& Out) const
{
    TArray<USequenceObject*> Found;
    FindSeqObjectsByClass(Class ? Class : USequenceEvent::StaticClass(), Found);
    for (USequenceObject* Obj : Found)
        if (USequenceEvent* Event = Cast<USequenceEvent>(Obj); Event && Event->Originator == InOriginator)
            Out.push_back(Event);
}

// Runs StaticClass for these classes up front, without waiting for other code to use them.
void appRegisterSequenceClasses()
{
    USequence::StaticClass();
    USequenceAction::StaticClass();
    USeqAct_Latent::StaticClass();
    USequenceCondition::StaticClass();
    USequenceEvent::StaticClass();
    USeqEvent_LevelLoaded::StaticClass();
    USeqEvent_Touch::StaticClass();
    USeqAct_Toggle::StaticClass();
    USeqAct_Log::StaticClass();
    USeqAct_ConsoleCommand::StaticClass();
    USeqVar_RandomInt::StaticClass();
    UObjectReferencer::StaticClass();
    USeqEvent_RemoteEvent::StaticClass();
    USeqEvent_Used::StaticClass();
    USeqAct_ActivateRemoteEvent::StaticClass();
    USeqVar_Object::StaticClass();
    USeqVar_Int::StaticClass();
    USeqVar_Float::StaticClass();
    USeqVar_Bool::StaticClass();
    USeqVar_String::StaticClass();
}
