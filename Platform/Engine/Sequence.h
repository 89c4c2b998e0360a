// Kismet: sequences of ops joined by links. Events start chains of impulses,
// actions run (latent ones over several frames), variables hold the values
// the ops read and write through their variable links.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

#include <initializer_list>

class AActor;
class FCanvas;
struct FVector2D;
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
    bool bDisabledPIE = false; // disabled while the program runs inside the editor

    // Neither disabled nor disabled for play-in-editor inside the editor.
    bool IsEnabled() const;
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
    bool bDisabledPIE = false; // disabled while the program runs inside the editor

    bool IsEnabled() const;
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
    // The editor's rebuild of outputs that follow the op's properties.
    virtual void UpdateDynamicLinks() {}
    // Write-back: every variable of a writeable link is told that the op may
    // have written it. The sequence calls it after the op's activation or a
    // further impulse, and after it finished; an event after it fired.
    void PublishLinkedVariableValues();

    // Gives output Index an impulse; its linked ops run in this frame's
    // execution. False for an output that does not exist or is disabled
    // (for play-in-editor too, inside the editor).
    // With bPushTop the linked ops go to the front of the line of active ops.
    bool ActivateOutputLink(int32 Index, bool bPushTop = false);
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
    // Replaces the input and output links with links of these names, in order.
    void SetLinkNames(std::initializer_list<const TCHAR*> Inputs, std::initializer_list<const TCHAR*> Outputs);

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

    // Collects Targets from the "Target" link and calls the handler on each
    // target that has it as a native function (its parameter: this action).
    void Activated() override;
    // "On" and the class name after its first "_": "OnToggle" for SeqAct_Toggle.
    FName GetHandlerName() const;
    void CallHandlers();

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

// A test: its work is in Activated, and it fires the output of the answer.
class USequenceCondition : public USequenceOp
{
    DECLARE_CLASS(USequenceCondition, USequenceOp, CLASS_None, Engine)

public:
    USequenceCondition();
    static void StaticRegisterProperties(UClass*) {}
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
    // Fires the event without its checks: the trigger count and activation
    // time go on, the instigator is written, and the outputs get their
    // impulses (pushed to the top of the active ops with bPushTop).
    void ActivateEvent(AActor* InOriginator, AActor* InInstigator,
                       const TArray<int32>* ActivateIndices = nullptr, bool bPushTop = false);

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

// Fired once when its level joins the world: output 0 "Loaded and Visible"
// for every level, output 1 "Beginning of Level" for the map's own level.
class USeqEvent_LevelLoaded : public USequenceEvent
{
    DECLARE_CLASS(USeqEvent_LevelLoaded, USequenceEvent, CLASS_None, Engine)

public:
    USeqEvent_LevelLoaded();
    static void StaticRegisterProperties(UClass*) {}
};

// An actor touched (output 0) or left (output 1) by another. The class
// list, when not empty, names the classes of instigator that count.
class USeqEvent_Touch : public USequenceEvent
{
    DECLARE_CLASS(USeqEvent_Touch, USequenceEvent, CLASS_None, Engine)

public:
    USeqEvent_Touch();
    static void StaticRegisterProperties(UClass*);

    // A touch of InOriginator by InInstigator: whether it fires (or, with
    // bTest, would). A fired touch adds the instigator to TouchedList.
    virtual bool CheckTouchActivate(AActor* InOriginator, AActor* InInstigator, bool bTest = false);
    // The instigator leaves: output 1 fires for an actor in TouchedList
    // (without counting against the trigger limit), which it then leaves.
    virtual bool CheckUnTouchActivate(AActor* InOriginator, AActor* InInstigator, bool bTest = false);
    bool IsValidTouchClass(const AActor* Actor) const;

    TArray<UClass*> ClassProximityTypes; // native: class references are not declared properties
    TArray<AActor*> TouchedList;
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

// Fires every enabled remote event of its name in its root sequence, nested
// sequences too; an action without a name fires the test event "TestKismet".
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

// Turns its targets on, off or over, by input: 0 "Turn On", 1 "Turn Off",
// 2 "Toggle". Bool variables of the "Bool" link and events of the "Event"
// link (their enabled flag) follow; other targets go to ApplyToggle.
class USeqAct_Toggle : public USequenceAction
{
    DECLARE_CLASS(USeqAct_Toggle, USequenceAction, CLASS_None, Engine)

public:
    enum EToggle : int32
    {
        Toggle_On = 0,
        Toggle_Off = 1,
        Toggle_Flip = 2,
    };
    USeqAct_Toggle();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
    // A target that is not an event: the base does nothing.
    virtual void ApplyToggle(UObject* /*Target*/, EToggle /*How*/) {}
    // What the current impulse asks; Toggle_On without one.
    EToggle GetToggle() const;
};

// Writes its linked variables' values (and with bIncludeObjComment its
// comment) to the log as one line: "Kismet: <values>".
class USeqAct_Log : public USequenceAction
{
    DECLARE_CLASS(USeqAct_Log, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_Log();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    // The line without the "Kismet: " lead.
    FString BuildLogText() const;

    bool bOutputToScreen = true; // no screen message here: the line goes to the log either way
    bool bIncludeObjComment = true;
};

// Runs Command through the engine's console ("QUIT", "MJ <map>", ...); an
// empty command does nothing.
class USeqAct_ConsoleCommand : public USequenceAction
{
    DECLARE_CLASS(USeqAct_ConsoleCommand, USequenceAction, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString Command;
};

// A sequence is an op that holds others; the root one runs its impulses.
class USequence : public USequenceOp
{
    DECLARE_CLASS(USequence, USequenceOp, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Links every object to this sequence as its parent, nested sequences
    // too. A sequence that holds itself or one of its own parents is left
    // out with a warning. On the root, an output link to no op, to an op
    // outside the sequence or to an input the op lacks is dropped with a
    // warning naming the op.
    void InitializeSequence();
    // The level's sequence joins the world: its level-loaded events fire
    // output 0, and output 1 too with bBeginningOfLevel. Once per sequence.
    void NotifyLevelLoaded(AActor* InOriginator, bool bBeginningOfLevel);
    bool HasLevelLoaded() const { return bLevelLoadedFired; }
    // Whether Other is this sequence or one it is nested in.
    bool IsSelfOrParent(const USequence* Other) const;
    // Runs the frame: time goes on and the pending impulses are worked off
    // (including those they give), then every active op is updated. A
    // sequence never ends.
    bool UpdateOp(float DeltaTime) override;
    void ExecuteActiveOps(float DeltaTime);

    // Queues an impulse on Op's input Index; false for a missing or disabled input.
    // With bPushTop the op moves to the front of the active ops (it runs
    // first in the next pass).
    bool QueueImpulse(USequenceOp* Op, int32 Index, bool bPushTop = false);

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
    bool bLevelLoadedFired = false;

    void DropBadOutputLinks();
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
    // The value as the editor and the log action show it.
    virtual FString GetValueStr() { return FString(); }
    // Write-back: Op may have written the variable through Link.
    virtual void PublishValue(USequenceOp* /*Op*/, FSeqVarLink* /*Link*/) {}
    // Extra drawing in the sequence editor at the variable's circle.
    virtual void DrawExtraInfo(FCanvas* /*Canvas*/, const FVector2D& /*CircleCenter*/) {}

    FName VarName;
};

class USeqVar_Object : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_Object, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    UObject** GetObjectRef(int32 Idx) override { return Idx == 0 ? &ObjValue : nullptr; }
    FString GetValueStr() override;
    UObject* ObjValue = nullptr;
};

class USeqVar_Int : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_Int, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    int32* GetIntRef() override { return &IntValue; }
    FString GetValueStr() override;
    int32 IntValue = 0;
};

// An int drawn anew, Min..Max inclusive, each time it is read.
class USeqVar_RandomInt : public USeqVar_Int
{
    DECLARE_CLASS(USeqVar_RandomInt, USeqVar_Int, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    int32* GetIntRef() override;
    int32 Min = 0;
    int32 Max = 100;
};

class USeqVar_Float : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_Float, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    float* GetFloatRef() override { return &FloatValue; }
    FString GetValueStr() override;
    float FloatValue = 0.0f;
};

class USeqVar_Bool : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_Bool, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    bool* GetBoolRef() override { return &bValue; }
    FString GetValueStr() override;
    bool bValue = false;
};

class USeqVar_String : public USequenceVariable
{
    DECLARE_CLASS(USeqVar_String, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    FString* GetStringRef() override { return &StrValue; }
    FString GetValueStr() override { return StrValue; }
    FString StrValue;
};

void appRegisterSequenceClasses();
