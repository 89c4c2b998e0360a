/*
 * Finds the event nodes of one class in the playing world's level sequences and fires those whose
 * condition holds, with the player pawn as originator and instigator. The frame passes and the
 * battle raisers share that path: collect, test each event, then call its CheckActivate, which may
 * still refuse. Action triggers go another way, searched by the actor they belong to and gated by
 * a file-wide switch. Touch events are not collected here; they narrow the engine's touch check
 * and hand over to it. Output order in the constructors must agree with the indices the passes
 * fire.
 */
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/World.h"

#include <array>

IMPLEMENT_CLASS(UZevSeqEvent_ActionTrigger)
IMPLEMENT_CLASS(UZevSeqEvent_Touch)
IMPLEMENT_CLASS(AQuorTriggerVolume)
IMPLEMENT_CLASS(UZevSeqEvent_VarTrigger)
IMPLEMENT_CLASS(UZevSeqEvent_BoolTrigger)
IMPLEMENT_CLASS(UZevSeqEvent_IntTrigger)
IMPLEMENT_CLASS(UZevSeqEvent_FloatTrigger)
IMPLEMENT_CLASS(UZevSeqEvent_KeyInputTrigger)
IMPLEMENT_CLASS(UZevSeqEvent_GetDeadUnionCount)
IMPLEMENT_CLASS(UZevSeqEvent_GetDeadUnionLabel)
IMPLEMENT_CLASS(UZevSeqEvent_GetDeadUnitLabelPC)
IMPLEMENT_CLASS(UZevSeqEvent_GetDeadUnitLabelMons)
IMPLEMENT_CLASS(UZevSeqEvent_GetDamagedUnion)
IMPLEMENT_CLASS(UZevSeqEvent_GetTurnCount)
IMPLEMENT_CLASS(UZevSeqEvent_BattleGimmickPlay)

namespace
{
// Read by the action trigger search alone. Variable triggers, key triggers and battle reports keep
// firing while it is off.
bool GEventSwitch = true;

// A world whose play has begun.
AWorldInfo* PlayingWorldInfo()
{
    AWorldInfo* Info = GWorld ? GWorld->GetWorldInfo() : nullptr;
    // Callers get null both for a missing world and for one that has not begun play, so one test
    // covers the two cases.
    return Info && Info->bBegunPlay ? Info : nullptr;
}

// The levels whose sequences hold the game's events, the map's own first.
TArray<USequence*> WorldSequences()
{
    TArray<USequence*> Out;
    if (!GWorld)
        return Out;
    TArray<ULevel*> Levels;
    // The persistent level goes in first because the action trigger search stops at its first hit,
    // so this order decides which level wins.
    Levels.push_back(GWorld->GetPersistentLevel());
    for (ULevel* Level : GWorld->GetStreamingLevels())
        Levels.push_back(Level);
    // A null level, or one without a game sequence, is passed over, so the result holds no null
    // entries.
    for (ULevel* Level : Levels)
        if (USequence* Sequence = Level ? Cast<USequence>(Level->GameSequence) : nullptr)
            Out.push_back(Sequence);
    return Out;
}

bool IsPlayerOwned(const AActor* Actor)
{
    // A controller counts by itself, a pawn through the controller that possesses it. The
    // const_cast is there for Cast alone; nothing is modified.
    if (Cast<APlayerController>(const_cast<AActor*>(Actor)))
        return true;
    const APawn* Pawn = Cast<APawn>(const_cast<AActor*>(Actor));
    return Pawn && Cast<APlayerController>(Pawn->Controller);
}

// Fires Event with the player pawn as originator and instigator, on the
// outputs Indices (all when null).
bool Fire(USequenceEvent* Event, APawn* Player, const TArray<int32>* Indices = nullptr)
{
    // The false is bTest: the event really fires when it accepts. The result tells whether the
    // event accepted, which the raisers add up.
    return Event->CheckActivate(Player, Player, false, Indices);
}
} // namespace

APawn* ZevGetPlayerPawn()
{
    APlayerController* Controller = KismetAction_FirstPlayerController();
    return Controller ? Controller->Pawn : nullptr;
}

void ZevCollectEvents(UClass* Class, TArray<USequenceEvent*>& Out)
{
    // Out is appended to, not cleared. Without a player pawn nothing is collected, so callers that
    // fetch the pawn right afterwards loop over no events when it is null.
    if (!PlayingWorldInfo() || !ZevGetPlayerPawn())
        return;
    for (USequence* Sequence : WorldSequences())
    {
        TArray<USequenceObject*> Found;
        Sequence->FindSeqObjectsByClass(Class, Found, true);
        for (USequenceObject* Obj : Found)
            if (USequenceEvent* Event = Cast<USequenceEvent>(Obj))
                Out.push_back(Event);
    }
}

void ZevSetEventSwitch(bool bOn)
{
    GEventSwitch = bOn;
}

bool ZevIsEventSwitchOn()
{
    return GEventSwitch;
}

// ---- Action triggers ----

void UZevSeqEvent_ActionTrigger::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqEvent_ActionTrigger, bPlayerOnly, CPF_Edit);
}

bool UZevSeqEvent_ActionTrigger::CheckActivate(AActor* InOriginator, AActor* InInstigator, bool bTest,
                                               const TArray<int32>* ActivateIndices)
{
    // Play must have begun, since the re-trigger delay below is measured against this world's
    // clock.
    AWorldInfo* Info = PlayingWorldInfo();
    if (!Info || IsPendingKill() || !InOriginator)
        return false;
    if (ParentSequence && !ParentSequence->bEnabled)
        return false;
    if (bPlayerOnly && !IsPlayerOwned(InInstigator))
        return false;
    // A limit of 0 means no limit. With a limit of 2 the event is still accepted at a count of 1
    // and refused from 2 on.
    if (MaxTriggerCount != 0 && TriggerCount >= MaxTriggerCount)
        return false;
    const float Now = Info->TimeSeconds;
    // The first activation is not delayed, as the count is still 0. The comparison is strict: with
    // a delay of 2 and a last activation at 10, a call at 12 is refused and one at 12.5 is
    // accepted.
    if (ReTriggerDelay != 0.0f && TriggerCount != 0 && !(Now - LastActivationWorldTime > ReTriggerDelay))
        return false;
    // Accepting and firing are separate: a test call or a disabled event returns true without
    // firing. The time is stamped only on a real activation, so asking whether an actor is usable
    // does not restart its delay.
    if (!bTest && bEnabled)
    {
        ActivateEvent(InOriginator, InInstigator, ActivateIndices);
        LastActivationWorldTime = Now;
    }
    return true;
}

namespace
{
// Calls Fn on each of Actor's action triggers in list order until it returns true.
template <class TFn> bool ForEachActionTrigger(AActor* Actor, TFn&& Fn)
{
    // Dispatch and lookup both come through here, so this one test makes the event switch hold for
    // the two of them.
    if (!Actor || !GEventSwitch)
        return false;
    for (USequence* Sequence : WorldSequences())
    {
        TArray<USequenceEvent*> Events;
        Sequence->FindEventsFor(Actor, UZevSeqEvent_ActionTrigger::StaticClass(), Events);
        for (USequenceEvent* Event : Events)
            if (Fn(static_cast<UZevSeqEvent_ActionTrigger*>(Event)))
                return true;
    }
    return false;
}
} // namespace

bool DispatchActionTrigger(AActor* Actor, AActor* InInstigator)
{
    // Passing on the result of CheckActivate ends the search at the first trigger that accepts;
    // the actor's later triggers are then not asked.
    return ForEachActionTrigger(Actor, [&](UZevSeqEvent_ActionTrigger* Event)
                                { return Event->CheckActivate(Actor, InInstigator); });
}

UZevSeqEvent_ActionTrigger* FindActionTrigger(AActor* Actor)
{
    UZevSeqEvent_ActionTrigger* First = nullptr;
    ForEachActionTrigger(Actor, [&](UZevSeqEvent_ActionTrigger* Event)
                         {
                             First = Event;
                             // Returning true at once stops the search, so First keeps the first
                             // trigger found, whether or not it would accept.
                             return true;
                         });
    return First;
}

// ---- Touches ----

void UZevSeqEvent_Touch::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqEvent_Touch, bCheckDirection, CPF_Edit);
    VDK_PROPERTY(UZevSeqEvent_Touch, bPlayerOnly, CPF_Edit);
}

bool UZevSeqEvent_Touch::CheckTouchActivate(AActor* InOriginator, AActor* InInstigator, bool bTest)
{
    // The swap comes before the direction test so that the facing compared is the pawn's. A
    // controller without a pawn leaves a null instigator, which skips that test and goes on to the
    // engine's check.
    if (bPlayerOnly)
        if (AController* Controller = Cast<AController>(InInstigator))
            InInstigator = Controller->Pawn;
    // The direction matters for directional volumes only; any other originator passes straight on.
    if (bCheckDirection && InInstigator && Cast<AQuorDirectionalVolume>(InOriginator))
    {
        const FVector VolumeFacing = InOriginator->Rotation.Vector().SafeNormal(1e-8f);
        const FVector ToucherFacing = InInstigator->Rotation.Vector().SafeNormal(1e-8f);
        // The product of two unit vectors is the cosine of the angle between them. Equal facings
        // give 1 and a right angle gives 0, both let through; 120 degrees gives -0.5 and is
        // refused.
        if ((VolumeFacing | ToucherFacing) < 0.0f)
            return false;
    }
    return USeqEvent_Touch::CheckTouchActivate(InOriginator, InInstigator, bTest);
}

// ---- Variable triggers ----

UZevSeqEvent_VarTrigger::UZevSeqEvent_VarTrigger()
{
    // TwoEqualValues looks these links up by name, so a renamed link must be renamed there too.
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Target"))});
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Value"))});
}

namespace
{
// The values of "Target" then "Value": equal when there are exactly two.
template <class T, class TGet> bool TwoEqualValues(const USequenceOp& Op, TGet&& Get)
{
    TArray<T*> Values;
    (Op.*Get)(Values, TEXT("Target"));
    TArray<T*> More;
    (Op.*Get)(More, TEXT("Value"));
    // The two links are counted together. One variable on each gives two values to compare; a
    // third variable on either link makes the size 3 and the condition false.
    Values.insert(Values.end(), More.begin(), More.end());
    return Values.size() == 2 && *Values[0] == *Values[1];
}
} // namespace

bool UZevSeqEvent_BoolTrigger::CheckVarCondition()
{
    return TwoEqualValues<bool>(*this, &USequenceOp::GetBoolVars);
}

bool UZevSeqEvent_IntTrigger::CheckVarCondition()
{
    return TwoEqualValues<int32>(*this, &USequenceOp::GetIntVars);
}

bool UZevSeqEvent_FloatTrigger::CheckVarCondition()
{
    // The comparison is exact, without a tolerance: 1.0 and 1.0001 do not match.
    return TwoEqualValues<float>(*this, &USequenceOp::GetFloatVars);
}

void CheckVarTriggers()
{
    // This tests a state, not a change: an event whose values stay equal is offered for firing on
    // every pass, and its own CheckActivate limits the repeats. Each condition is read just before
    // its event fires, so a later event sees values as they are by then.
    TArray<USequenceEvent*> Events;
    ZevCollectEvents(UZevSeqEvent_VarTrigger::StaticClass(), Events);
    APawn* Player = ZevGetPlayerPawn();
    for (USequenceEvent* Event : Events)
        if (static_cast<UZevSeqEvent_VarTrigger*>(Event)->CheckVarCondition())
            Fire(Event, Player);
}

// ---- Key triggers ----

UZevSeqEvent_KeyInputTrigger::UZevSeqEvent_KeyInputTrigger()
{
    // The inherited outputs are dropped so that "Held" is output 0 and "Pressed" output 1, the
    // indices CheckKeyInputTriggers fires.
    OutputLinks.clear();
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Held"))});
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Pressed"))});
}

void UZevSeqEvent_KeyInputTrigger::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqEvent_KeyInputTrigger, KeyList, CPF_Edit);
    VDK_PROPERTY(UZevSeqEvent_KeyInputTrigger, KeysDownLastPass, CPF_Transient);
}

namespace
{
// The name of one virtual-key byte.
FName MakeKeyName(uint8 Key)
{
    struct FKeyRow
    {
        uint8 Key;
        const TCHAR* Name;
    };
    static constexpr FKeyRow Named[] = {
        {0x08, TEXT("BackSpace")}, {0x09, TEXT("Tab")},      {0x0D, TEXT("Enter")},     {0x10, TEXT("LeftShift")},
        {0x11, TEXT("LeftControl")}, {0x12, TEXT("LeftAlt")}, {0x1B, TEXT("Escape")},    {0x20, TEXT("SpaceBar")},
        {0x21, TEXT("PageUp")},    {0x22, TEXT("PageDown")}, {0x23, TEXT("End")},       {0x24, TEXT("Home")},
        {0x25, TEXT("Left")},      {0x26, TEXT("Up")},       {0x27, TEXT("Right")},     {0x28, TEXT("Down")},
    };
    static constexpr const TCHAR* Digits[] = {TEXT("Zero"), TEXT("One"), TEXT("Two"),   TEXT("Three"),
                                              TEXT("Four"), TEXT("Five"), TEXT("Six"),  TEXT("Seven"),
                                              TEXT("Eight"), TEXT("Nine")};
    for (const FKeyRow& Row : Named)
        if (Row.Key == Key)
            return FName(Row.Name);
    // The virtual-key codes of digits and capital letters equal their character codes, so '7'
    // picks Digits[7], "Seven", and 'A' becomes the name "A".
    if (Key >= '0' && Key <= '9')
        return FName(Digits[Key - '0']);
    if (Key >= 'A' && Key <= 'Z')
    {
        const TCHAR Letter[2] = {TCHAR(Key), 0};
        return FName(Letter);
    }
    // Twelve function keys in a row: 0x74 gives 0x74 - 0x70 + 1 = 5, so "F5".
    if (Key >= 0x70 && Key <= 0x7B)
        return FName(*FString::Printf(TEXT("F%d"), Key - 0x70 + 1));
    // The stick's pseudo keys also end here, which keeps them from being looked up as real keys.
    return FName();
}
} // namespace

FName ZevKeyName(uint8 Key)
{
    // Named once: the passes ask for every key of every trigger each frame.
    static const std::array<FName, 256> Names = []
    {
        std::array<FName, 256> Out;
        // The counter is wider than a byte because a uint8 would wrap from 255 to 0 and the loop
        // would not end.
        for (int32 K = 0; K < 256; ++K)
            Out[size_t(K)] = MakeKeyName(uint8(K));
        return Out;
    }();
    return Names[Key];
}

namespace
{
// A pseudo key of the left stick: whether it holds, or false for another key.
bool StickKeyHolds(uint8 Key, float StickX, float StickY)
{
    switch (Key)
    {
    // The stick has to pass half its range; a value of exactly 0.5 does not hold the key.
    case ',': return StickX > 0.5f;
    case '-': return StickX < -0.5f;
    case '.': return StickY < -0.5f;
    case '/': return StickY > 0.5f;
    default: return false;
    }
}
} // namespace

void CheckKeyInputTriggers(UPlayerInput* Input, float StickX, float StickY)
{
    TArray<USequenceEvent*> Events;
    ZevCollectEvents(UZevSeqEvent_KeyInputTrigger::StaticClass(), Events);
    APawn* Player = ZevGetPlayerPawn();
    static const TArray<int32> Held{0};
    static const TArray<int32> Pressed{1};
    for (USequenceEvent* Event : Events)
    {
        auto* Trigger = static_cast<UZevSeqEvent_KeyInputTrigger*>(Event);
        // An empty list names no key to hold: it never fires.
        if (Trigger->KeyList.empty())
            continue;
        // Resizing keeps the state of earlier passes and fills new slots with 0, so on the first
        // pass a key that is already down counts as newly pressed.
        Trigger->KeysDownLastPass.resize(Trigger->KeyList.size(), 0);
        int32 Remaining = int32(Trigger->KeyList.size());
        int32 NewlyPressed = 0;
        for (size_t I = 0; I < Trigger->KeyList.size(); ++I)
        {
            const uint8 Key = Trigger->KeyList[I];
            if (Key == 0)
                continue;
            const FName Name = ZevKeyName(Key);
            // Without an input object no real key is down, yet the stick keys below still work. A
            // byte without a name is not looked up.
            const bool bDown = Input && Name != FName() && Input->IsPressed(Name);
            if (bDown || StickKeyHolds(Key, StickX, StickY))
                --Remaining;
            // Only real keys count as newly pressed. A stick direction can help to complete "Held"
            // but does not raise "Pressed".
            if (bDown && !Trigger->KeysDownLastPass[I])
                ++NewlyPressed;
            Trigger->KeysDownLastPass[I] = bDown ? 1 : 0;
        }
        // Both outputs can fire in one pass. With A already down and B just pressed in a list of A
        // and B, Remaining falls from 2 to 0 and NewlyPressed is 1, so "Held" fires first and then
        // "Pressed".
        if (Remaining == 0)
            Fire(Event, Player, &Held);
        // Several keys going down together still give a single "Pressed".
        if (NewlyPressed > 0)
            Fire(Event, Player, &Pressed);
    }
}

// ---- Battle reports ----

void UZevSeqEvent_GetDeadUnionCount::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqEvent_GetDeadUnionCount, UnionTypeMask, CPF_Edit);
}

#define ZEV_IMPLEMENT_LABEL_REPORT_EVENT(TClass)                                                             \
    void TClass::StaticRegisterProperties(UClass*)                                                           \
    {                                                                                                        \
        VDK_PROPERTY(TClass, LabelList, CPF_Edit);                                                           \
    }
ZEV_IMPLEMENT_LABEL_REPORT_EVENT(UZevSeqEvent_GetDeadUnionLabel)
ZEV_IMPLEMENT_LABEL_REPORT_EVENT(UZevSeqEvent_GetDeadUnitLabelPC)
ZEV_IMPLEMENT_LABEL_REPORT_EVENT(UZevSeqEvent_GetDeadUnitLabelMons)
ZEV_IMPLEMENT_LABEL_REPORT_EVENT(UZevSeqEvent_GetDamagedUnion)
#undef ZEV_IMPLEMENT_LABEL_REPORT_EVENT

UZevSeqEvent_BattleGimmickPlay::UZevSeqEvent_BattleGimmickPlay()
{
    OutputLinks.clear();
    // A link's place in this list is the stage number that fires it, so the order may not change
    // without RaiseBattleGimmickPlay's callers.
    for (const TCHAR* Stage : {TEXT("BattleStart"), TEXT("TurnStart"), TEXT("SequenceEnd"), TEXT("TurnEnd"),
                               TEXT("AllEnemyDead")})
        OutputLinks.push_back(FSeqOpOutputLink{{}, FString(Stage)});
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Stage")), true});
}

namespace
{
// The union types a dead-union mask selects, by bit.
struct FUnionTypeBit
{
    int32 Bit;
    const TCHAR* Label;
};
// The entries are not in bit order: bit 6 stands before bit 5. Code must shift by Bit and not by
// the entry's index, and the row array in RaiseDeadUnionCount needs one slot for each entry.
constexpr FUnionTypeBit UnionTypeBits[] = {
    {0, TEXT("party")},     {1, TEXT("guest")},     {2, TEXT("summons")},  {3, TEXT("normalenemy")},
    {4, TEXT("bossenemy")}, {6, TEXT("rareenemy")}, {5, TEXT("tertiary")},
};

template <class TEvent, class TFind> int32 RaiseLabelReport(int32 Row, TFind&& FindRowIndex)
{
    // Labels are resolved to rows through the plan data, so without it no report can match.
    if (!GQuorPlanData)
        return 0;
    TArray<USequenceEvent*> Events;
    ZevCollectEvents(TEvent::StaticClass(), Events);
    APawn* Player = ZevGetPlayerPawn();
    int32 Fired = 0;
    for (USequenceEvent* Event : Events)
        for (const FString& Label : static_cast<TEvent*>(Event)->LabelList)
            if (!Label.IsEmpty() && FindRowIndex(FName(*Label), 0) == Row)
            {
                Fired += Fire(Event, Player) ? 1 : 0;
                // One matching label is enough; leaving the loop keeps an event with two labels
                // for the same row from firing twice.
                break;
            }
    return Fired;
}

template <class TEvent> int32 RaiseAll(const TArray<int32>* Indices = nullptr)
{
    TArray<USequenceEvent*> Events;
    ZevCollectEvents(TEvent::StaticClass(), Events);
    APawn* Player = ZevGetPlayerPawn();
    int32 Fired = 0;
    for (USequenceEvent* Event : Events)
        Fired += Fire(Event, Player, Indices) ? 1 : 0;
    return Fired;
}
} // namespace

int32 RaiseDeadUnionCount(int32 UnionTypeRow)
{
    if (!GQuorPlanData)
        return 0;
    std::array<int32, 7> TypeRows{};
    // The rows are looked up once for each report, before the events are walked, as they are the
    // same for all events.
    for (size_t I = 0; I < TypeRows.size(); ++I)
        TypeRows[I] = PlanSheet_FindRowIndex_define_union_type(FName(UnionTypeBits[I].Label), 0);
    TArray<USequenceEvent*> Events;
    ZevCollectEvents(UZevSeqEvent_GetDeadUnionCount::StaticClass(), Events);
    APawn* Player = ZevGetPlayerPawn();
    int32 Fired = 0;
    for (USequenceEvent* Event : Events)
    {
        const uint32 Mask = static_cast<UZevSeqEvent_GetDeadUnionCount*>(Event)->UnionTypeMask;
        bool bMatch = false;
        // A mask of 0x18 has bits 3 and 4 set and so matches normal and boss enemies. A label
        // missing from the sheet has a negative row, and the test for 0 or more keeps it from
        // matching a negative UnionTypeRow.
        for (size_t I = 0; I < TypeRows.size(); ++I)
            bMatch = bMatch || (((Mask >> UnionTypeBits[I].Bit) & 1u) != 0 && TypeRows[I] >= 0 &&
                                TypeRows[I] == UnionTypeRow);
        // Once, however many selected types the row matches.
        if (bMatch)
            Fired += Fire(Event, Player) ? 1 : 0;
    }
    return Fired;
}

int32 RaiseDeadUnionLabel(int32 Row)
{
    return RaiseLabelReport<UZevSeqEvent_GetDeadUnionLabel>(Row, PlanSheet_FindRowIndex_entry_monster_union);
}

int32 RaiseDeadUnitLabelPC(int32 Row)
{
    return RaiseLabelReport<UZevSeqEvent_GetDeadUnitLabelPC>(Row, PlanSheet_FindRowIndex_unit_battle_pc);
}

int32 RaiseDeadUnitLabelMons(int32 Row)
{
    return RaiseLabelReport<UZevSeqEvent_GetDeadUnitLabelMons>(Row, PlanSheet_FindRowIndex_unit_battle_monster);
}

int32 RaiseDamagedUnion(int32 Row)
{
    return RaiseLabelReport<UZevSeqEvent_GetDamagedUnion>(Row, PlanSheet_FindRowIndex_entry_monster_union);
}

int32 RaiseTurnCount()
{
    return RaiseAll<UZevSeqEvent_GetTurnCount>();
}

int32 RaiseBattleGimmickPlay(int32 Stage)
{
    TArray<USequenceEvent*> Events;
    ZevCollectEvents(UZevSeqEvent_BattleGimmickPlay::StaticClass(), Events);
    // The stage is written to all events before the first one fires, so whatever a firing event
    // starts can already read it. A stage of 3 writes 3 and then fires output 3, "TurnEnd".
    for (USequenceEvent* Event : Events)
        KismetAction_WriteIntVars(*Event, TEXT("Stage"), Stage);
    const TArray<int32> Output{Stage};
    return RaiseAll<UZevSeqEvent_BattleGimmickPlay>(&Output);
}

// ---- The field's calls ----

int32 Kismet_ActivateUseEvent(AActor* Actor, APawn* PlayerPawn)
{
    return DispatchActionTrigger(Actor, PlayerPawn) ? 1 : 0;
}

bool Kismet_HasUsableEvent(AActor* Actor, APawn* PlayerPawn)
{
    UZevSeqEvent_ActionTrigger* Trigger = FindActionTrigger(Actor);
    // A test call: nothing fires and no time is stamped. The actor's first trigger alone answers,
    // while Kismet_ActivateUseEvent goes on to later ones.
    return Trigger && Trigger->CheckActivate(Actor, PlayerPawn, true);
}

void Kismet_RunFieldTriggerPasses()
{
    CheckVarTriggers();
}

void Kismet_RunKeyInputTriggerPasses()
{
    APlayerController* Controller = KismetAction_FirstPlayerController();
    // The left stick: the field's move horizontal and move vertical values.
    const float StickX = GQuorField ? GQuorField->PlayerInputValues[1] : 0.0f;
    const float StickY = GQuorField ? GQuorField->PlayerInputValues[0] : 0.0f;
    CheckKeyInputTriggers(Controller ? Controller->PlayerInput : nullptr, StickX, StickY);
}

// ---- Battle pawn touches ----

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"

IMPLEMENT_CLASS(UZevSeqEvent_BattlePawnTouch)

void UZevSeqEvent_BattlePawnTouch::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqEvent_BattlePawnTouch, PawnKindMask, CPF_Edit);
    VDK_PROPERTY(UZevSeqEvent_BattlePawnTouch, bPlayerOnly, CPF_Edit);
}

bool UZevSeqEvent_BattlePawnTouch::CheckTouchActivate(AActor* InOriginator, AActor* InInstigator, bool bTest)
{
    // The pawn has to replace its controller before the cast below, which would otherwise refuse
    // the controller.
    if (bPlayerOnly)
        if (AController* Controller = Cast<AController>(InInstigator))
            InInstigator = Controller->Pawn;
    const AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(InInstigator);
    if (!Pawn || Pawn->UnitIndex < 0)
        return false;
    // 0 other unit, 1 guest player unit, 2 monster.
    const int32 Kind = ZevCallBattleFunction("Script_BattleEventCtrl_GetPawnType", {Pawn->UnitIndex});
    // The range test comes first because it also bounds the shift. With a mask of 5, bits 0 and 2,
    // a monster (2) passes and a guest (1) is refused.
    if (Kind < 0 || Kind > 2 || ((uint32(PawnKindMask) >> Kind) & 1u) == 0)
        return false;
    return USeqEvent_Touch::CheckTouchActivate(InOriginator, InInstigator, bTest);
}
// ---- end of battle pawn touches ----
