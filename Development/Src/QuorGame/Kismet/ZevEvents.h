// The game's Kismet events and the passes that raise them: action triggers
// (a field actor used), directional touches, variable and key triggers the
// field checks each frame, and the battle script's reports.
#pragma once

#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/Volume.h"

class APawn;
class UPlayerInput;

// ---- Collection and the event switch ----

// The player pawn (the world's first player controller's), null without one.
APawn* ZevGetPlayerPawn();
// Every event of Class in the sequences of the world's levels (the
// persistent level, then each streamed one) and their sub-sequences; none
// without a player pawn and a world in play.
void ZevCollectEvents(UClass* Class, TArray<USequenceEvent*>& Out);
// The game's event switch: while off, no action trigger is dispatched or found.
void ZevSetEventSwitch(bool bOn);
bool ZevIsEventSwitchOn();

// ---- Action triggers ----

// Started when the player uses the field actor it is the event of.
class UZevSeqEvent_ActionTrigger : public USequenceEvent
{
    DECLARE_CLASS(UZevSeqEvent_ActionTrigger, USequenceEvent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    // Accepts while the world plays, the event is not being destroyed, its
    // parent sequence is enabled and an originator is given (a player-owned
    // instigator with bPlayerOnly), under the trigger limit and past the
    // re-trigger delay in world time. Unless bTest an enabled event then fires.
    bool CheckActivate(AActor* InOriginator, AActor* InInstigator, bool bTest = false,
                       const TArray<int32>* ActivateIndices = nullptr) override;

    bool bPlayerOnly = true;
    float LastActivationWorldTime = 0.0f;
};

// Runs the check of Actor's action triggers in list order until one accepts;
// whether one did. Nothing while the event switch is off.
bool DispatchActionTrigger(AActor* Actor, AActor* InInstigator);
// Actor's first action trigger, or null (also while the event switch is off).
UZevSeqEvent_ActionTrigger* FindActionTrigger(AActor* Actor);

// ---- Touches ----

// A directional volume's facing must be the toucher's: a touch from behind
// (negative dot product of the two facings) is refused when bCheckDirection.
class UZevSeqEvent_Touch : public USeqEvent_Touch
{
    DECLARE_CLASS(UZevSeqEvent_Touch, USeqEvent_Touch, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    bool CheckTouchActivate(AActor* InOriginator, AActor* InInstigator, bool bTest = false) override;

    bool bCheckDirection = false;
    // A touching controller stands for its pawn.
    bool bPlayerOnly = true;
};

// A trigger volume of the field maps; nothing beyond the engine's.
class AQuorTriggerVolume : public ATriggerVolume
{
    DECLARE_CLASS(AQuorTriggerVolume, ATriggerVolume, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
};

// ---- Variable triggers ----

// Fires while the values linked to "Target" and "Value" are equal.
class UZevSeqEvent_VarTrigger : public USequenceEvent
{
    DECLARE_CLASS(UZevSeqEvent_VarTrigger, USequenceEvent, CLASS_None, Zev)

public:
    UZevSeqEvent_VarTrigger();
    static void StaticRegisterProperties(UClass*) {}
    // Whether exactly two values are linked and they are equal (the base: never).
    virtual bool CheckVarCondition() { return false; }
};

#define ZEV_VAR_TRIGGER(TClass)                                                                              \
    class TClass : public UZevSeqEvent_VarTrigger                                                            \
    {                                                                                                        \
        DECLARE_CLASS(TClass, UZevSeqEvent_VarTrigger, CLASS_None, Zev)                                      \
    public:                                                                                                  \
        static void StaticRegisterProperties(UClass*) {}                                                     \
        bool CheckVarCondition() override;                                                                   \
    };
ZEV_VAR_TRIGGER(UZevSeqEvent_BoolTrigger)
ZEV_VAR_TRIGGER(UZevSeqEvent_IntTrigger)
ZEV_VAR_TRIGGER(UZevSeqEvent_FloatTrigger)
#undef ZEV_VAR_TRIGGER

// Each frame: every variable trigger whose condition holds is checked with the player pawn.
void CheckVarTriggers();

// ---- Key triggers ----

// Fires output 0 "Held" while every key of its list is down and output 1
// "Pressed" in a frame when one of them went down. Keys are virtual-key
// bytes; ",", "-", "." and "/" stand for the left stick right, left, down
// and up. An empty list never fires.
class UZevSeqEvent_KeyInputTrigger : public USequenceEvent
{
    DECLARE_CLASS(UZevSeqEvent_KeyInputTrigger, USequenceEvent, CLASS_None, Zev)

public:
    UZevSeqEvent_KeyInputTrigger();
    static void StaticRegisterProperties(UClass*);

    TArray<uint8> KeyList;
    // Which keys were down at the last pass (for the newly pressed ones).
    TArray<uint8> KeysDownLastPass;
};

// The engine key name of a virtual-key byte; None for one without a key.
FName ZevKeyName(uint8 Key);
// Each frame, with the first player's input and the field's left stick.
void CheckKeyInputTriggers(UPlayerInput* Input, float StickX, float StickY);

// ---- Battle reports ----

// Events with a mask or a label list, told by the battle script.
class UZevSeqEvent_GetDeadUnionCount : public USequenceEvent
{
    DECLARE_CLASS(UZevSeqEvent_GetDeadUnionCount, USequenceEvent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    // Bit 0 party, 1 guest, 2 summons, 3 normal enemy, 4 boss enemy, 5 tertiary, 6 rare enemy.
    uint8 UnionTypeMask = 0;
};

#define ZEV_LABEL_REPORT_EVENT(TClass)                                                                       \
    class TClass : public USequenceEvent                                                                     \
    {                                                                                                        \
        DECLARE_CLASS(TClass, USequenceEvent, CLASS_None, Zev)                                               \
    public:                                                                                                  \
        static void StaticRegisterProperties(UClass*);                                                       \
        TArray<FString> LabelList;                                                                           \
    };
ZEV_LABEL_REPORT_EVENT(UZevSeqEvent_GetDeadUnionLabel)
ZEV_LABEL_REPORT_EVENT(UZevSeqEvent_GetDeadUnitLabelPC)
ZEV_LABEL_REPORT_EVENT(UZevSeqEvent_GetDeadUnitLabelMons)
ZEV_LABEL_REPORT_EVENT(UZevSeqEvent_GetDamagedUnion)
#undef ZEV_LABEL_REPORT_EVENT

class UZevSeqEvent_GetTurnCount : public USequenceEvent
{
    DECLARE_CLASS(UZevSeqEvent_GetTurnCount, USequenceEvent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
};

// A battle stage: output Stage fires (0 battle start, 1 turn start, 2
// sequence end, 3 turn end, 4 all enemies dead) and the stage is written
// to the variables of the "Stage" link.
class UZevSeqEvent_BattleGimmickPlay : public USequenceEvent
{
    DECLARE_CLASS(UZevSeqEvent_BattleGimmickPlay, USequenceEvent, CLASS_None, Zev)

public:
    UZevSeqEvent_BattleGimmickPlay();
    static void StaticRegisterProperties(UClass*) {}
};

// The raisers of the battle script's reports; each returns the events fired.
int32 RaiseDeadUnionCount(int32 UnionTypeRow);
int32 RaiseDeadUnionLabel(int32 Row);
int32 RaiseDeadUnitLabelPC(int32 Row);
int32 RaiseDeadUnitLabelMons(int32 Row);
int32 RaiseDamagedUnion(int32 Row);
int32 RaiseTurnCount();
int32 RaiseBattleGimmickPlay(int32 Stage);

// ---- Battle pawn touches ----

// A touch by a battle pawn of a kind the mask selects: bit 0 other units,
// bit 1 guest player units, bit 2 monsters. A toucher that is no game pawn,
// or has no battle unit, is refused; a touching controller stands for its pawn.
class UZevSeqEvent_BattlePawnTouch : public USeqEvent_Touch
{
    DECLARE_CLASS(UZevSeqEvent_BattlePawnTouch, USeqEvent_Touch, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    bool CheckTouchActivate(AActor* InOriginator, AActor* InInstigator, bool bTest = false) override;

    uint8 PawnKindMask = 0;
    bool bPlayerOnly = true;
};
// ---- end of battle pawn touches ----
