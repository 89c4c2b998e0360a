// Kismet: sequences of ops joined by links. Events start chains of impulses,
// actions run (latent ones over several frames), variables hold the values
// the ops read and write through their variable links.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

class AActor;
class USequence;
class USequenceOp;
class USequenceVariable;

class USequenceObject : public UObject
{
    DECLARE_CLASS(USequenceObject, UObject, CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The outermost sequence this object is part of (itself for a root).
    USequence* GetRootSequence();

    USequence* ParentSequence = nullptr;
    FString ObjComment;
};

struct FSeqOpInputLink
{
    DECLARE_STRUCT(FSeqOpInputLink)
    static void StaticRegisterProperties(UScriptStruct*);

    FString LinkDesc;
    bool bHasImpulse = false;
    bool bDisabled = false;
};

// One end of an output link: the op and which of its inputs.
struct FSeqOpOutputInputLink
{
    DECLARE_STRUCT(FSeqOpOutputInputLink)
    static void StaticRegisterProperties(UScriptStruct*);

    USequenceOp* LinkedOp = nullptr;
    int32 InputLinkIdx = 0;
};

struct FSeqOpOutputLink
{
    DECLARE_STRUCT(FSeqOpOutputLink)
    static void StaticRegisterProperties(UScriptStruct*);

    TArray<FSeqOpOutputInputLink> Links;
    FString LinkDesc;
    bool bHasImpulse = false;
    bool bDisabled = false;
};

struct FSeqVarLink
{
    DECLARE_STRUCT(FSeqVarLink)
    static void StaticRegisterProperties(UScriptStruct*);

    TArray<USequenceVariable*> LinkedVariables;
    FString LinkDesc; // "Target", "Instigator", "Data", a group's name ...
    bool bWriteable = false;
};

class USequenceOp : public USequenceObject
{
    DECLARE_CLASS(USequenceOp, USequenceObject, CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The first impulse: the op becomes active.
    virtual void Activated() {}
    // A further impulse while it is active.
    virtual void OnReceivedImpulse() {}
    // Every frame while active (not while a latent action is held); true
    // when done. The base is done at once.
    virtual bool UpdateOp(float DeltaTime);
    // Done: the base gives every enabled output an impulse when
    // bAutoActivateOutputLinks is set.
    virtual void DeActivated();

    // Gives output Index an impulse; its linked ops run in this frame's
    // execution. False for an output that does not exist or is disabled.
    bool ActivateOutputLink(int32 Index);
    // Queues an impulse on input Index of this op in its root sequence.
    bool ActivateInput(int32 Index);

    // The objects, ints, floats or bools of the variable links described
    // Desc (every link when Desc is null), in link and variable order.
    void GetObjectVars(TArray<UObject**>& Out, const TCHAR* Desc = nullptr) const;
    void GetIntVars(TArray<int32*>& Out, const TCHAR* Desc = nullptr) const;
    void GetFloatVars(TArray<float*>& Out, const TCHAR* Desc = nullptr) const;
    void GetBoolVars(TArray<bool*>& Out, const TCHAR* Desc = nullptr) const;
    // Whether Obj is linked through a variable link described Desc.
    bool IsObjectLinked(const UObject* Obj, const TCHAR* Desc = TEXT("Target")) const;
    int32 FindVariableLink(const TCHAR* Desc) const;

    TArray<FSeqOpInputLink> InputLinks;
    TArray<FSeqOpOutputLink> OutputLinks;
    TArray<FSeqVarLink> VariableLinks;
    bool bActive = false;
    bool bAutoActivateOutputLinks = true;
    int32 ActivateCount = 0;
    // The input that started it (or last reached it while active).
    int32 ActiveInputIdx = INDEX_NONE;
};

// An op that does something to its targets: the objects of its "Target" link.
class USequenceAction : public USequenceOp
{
    DECLARE_CLASS(USequenceAction, USequenceOp, CLASS_None, Engine)

public:
    USequenceAction();
    static void StaticRegisterProperties(UClass*);

    // Collects Targets from the "Target" link.
    void Activated() override;

    TArray<UObject*> Targets;
};

// An action that lasts while its latent actors work on it. A held action
// (HoldValue not 0) neither advances nor ends until it is released.
class USeqAct_Latent : public USequenceAction
{
    DECLARE_CLASS(USeqAct_Latent, USequenceAction, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The targets that are actors become the latent actors.
    void Activated() override;
    bool UpdateOp(float DeltaTime) override;
    // The latent work itself: the base is done when no latent actor is left
    // or the action was aborted.
    virtual bool UpdateLatent(float DeltaTime);
    // An actor is done with the action (or gone).
    void OnLatentFinished(AActor* Actor);
    void Abort() { bAborted = true; }
    bool IsHeld() const { return HoldValue != 0; }

    TArray<AActor*> LatentActors;
    bool bAborted = false;
    uint8 HoldValue = 0;
};

// Starts a chain: fired by the engine or the game for its originator.
class USequenceEvent : public USequenceOp
{
    DECLARE_CLASS(USequenceEvent, USequenceOp, CLASS_None, Engine)

public:
    USequenceEvent();
    static void StaticRegisterProperties(UClass*);

    // Whether the event may fire now (enabled, under its trigger count, past
    // its re-trigger delay); unless bTest it then fires: the instigator is
    // written to the "Instigator" link, and the outputs in ActivateIndices
    // (all when none are given) get an impulse.
    virtual bool CheckActivate(AActor* InOriginator, AActor* InInstigator, bool bTest = false,
                               const TArray<int32>* ActivateIndices = nullptr);

    AActor* Originator = nullptr;
    AActor* Instigator = nullptr;
    bool bEnabled = true;
    int32 MaxTriggerCount = 1; // 0: no limit
    int32 TriggerCount = 0;
    float ReTriggerDelay = 0.0f; // seconds of sequence time
    float ActivationTime = -1.0f;
};

// Fired by an activate-remote-event action of the same name.
class USeqEvent_RemoteEvent : public USequenceEvent
{
    DECLARE_CLASS(USeqEvent_RemoteEvent, USequenceEvent, CLASS_None, Engine)

public:
    USeqEvent_RemoteEvent();
    static void StaticRegisterProperties(UClass*);
    FName EventName;
};

// The "use" of an actor by a player.
class USeqEvent_Used : public USequenceEvent
{
    DECLARE_CLASS(USeqEvent_Used, USequenceEvent, CLASS_None, Engine)

public:
    USeqEvent_Used();
    static void StaticRegisterProperties(UClass*);
    float InteractDistance = 128.0f;
    bool bAimToInteract = true;
    FString InteractText;
};

// Fires every enabled remote event of its name in its root sequence.
class USeqAct_ActivateRemoteEvent : public USequenceAction
{
    DECLARE_CLASS(USeqAct_ActivateRemoteEvent, USequenceAction, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    void Activated() override;
    // The events fired, with InInstigator (the action's own when null).
    int32 FireRemoteEvents(AActor* InInstigator = nullptr);

    FName EventName;
    AActor* Instigator = nullptr;
};

// A sequence is an op that holds others; the root one runs its impulses.
class USequence : public USequenceOp
{
    DECLARE_CLASS(USequence, USequenceOp, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Links every object to this sequence as its parent, nested sequences
    // too. A sequence that holds itself or one of its own parents is left
    // out with a warning.
    void InitializeSequence();
    // Whether Other is this sequence or one it is nested in.
    bool IsSelfOrParent(const USequence* Other) const;
    // Runs the frame: time goes on and the pending impulses are worked off
    // (including those they give), then every active op is updated. A
    // sequence never ends.
    bool UpdateOp(float DeltaTime) override;
    void ExecuteActiveOps(float DeltaTime);

    // Queues an impulse on Op's input Index; false for a missing or disabled input.
    bool QueueImpulse(USequenceOp* Op, int32 Index);

    // Every object of Class (subclasses too) here, and with bRecursive in
    // the sequences nested here (those this sequence is the parent of).
    void FindSeqObjectsByClass(UClass* Class, TArray<USequenceObject*>& Out, bool bRecursive = true) const;
    // The events of Class whose originator is Originator.
    void FindEventsFor(const AActor* Originator, UClass* Class, TArray<USequenceEvent*>& Out) const;

    const TArray<USequenceOp*>& GetActiveOps() const { return ActiveSequenceOps; }
    float GetSequenceTime() const { return SequenceTime; }

    TArray<USequenceObject*> SequenceObjects;
    bool bEnabled = true;
    // Impulses worked off in one frame at most: a loop of ops without a
    // latent action stops here with a warning instead of hanging the frame.
    static constexpr int32 MaxStepsPerFrame = 1000;

private:
    TArray<USequenceOp*> ActiveSequenceOps;
    float SequenceTime = 0.0f;
    bool bExecuting = false; // a sequence reached again from its own ops does not run again
};

// ---- Variables ----

class USequenceVariable : public USequenceObject
{
    DECLARE_CLASS(USequenceVariable, USequenceObject, CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The variable's storage of that kind, nullptr when it holds none.
    virtual UObject** GetObjectRef(int32 /*Idx*/) { return nullptr; }
    virtual int32* GetIntRef() { return nullptr; }
    virtual float* GetFloatRef() { return nullptr; }
    virtual bool* GetBoolRef() { return nullptr; }
    virtual FString* GetStringRef() { return nullptr; }

    FName VarName;
};

class USeqVar_Object : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_Object, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    UObject** GetObjectRef(int32 Idx) override { return Idx == 0 ? &ObjValue : nullptr; }
    UObject* ObjValue = nullptr;
};

class USeqVar_Int : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_Int, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    int32* GetIntRef() override { return &IntValue; }
    int32 IntValue = 0;
};

class USeqVar_Float : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_Float, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    float* GetFloatRef() override { return &FloatValue; }
    float FloatValue = 0.0f;
};

class USeqVar_Bool : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_Bool, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    bool* GetBoolRef() override { return &bValue; }
    bool bValue = false;
};

class USeqVar_String : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_String, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    FString* GetStringRef() override { return &StrValue; }
    FString StrValue;
};

void appRegisterSequenceClasses();
