/*
 * Turns the activation of battle-related sequence ops into named calls through
 * ZevCallBattleFunction, or into reads of GQuorField and the world's actors, and turns integer
 * results into output links. Ops that choose their outputs name them in the constructor through
 * SetOwnOutputs and later fire them by index, so the name order and the indices must agree. Labels
 * are resolved to sheet rows before use, and the effect of an unknown label differs from op to op.
 * The two latent ops start work in Activated, are polled through UpdateLatent and fire their last
 * output from DeActivated.
 */
#include "Development/Src/QuorGame/Kismet/ZevBattleActions.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnSpawn.h"
#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/World.h"

// A class declared with DECLARE_CLASS needs its matching line here, and that includes the classes
// the header declares through macros.
IMPLEMENT_CLASS(UZevSeqAct_ResetBattleChain)
IMPLEMENT_CLASS(UZevSeqAct_LastBattleLabelCheck)
IMPLEMENT_CLASS(UZevSeqAct_BattleMenuUnHide)
IMPLEMENT_CLASS(UZevSeqAct_BattleCameraJack)
IMPLEMENT_CLASS(UZevSeqAct_BattleCameraReturn)
IMPLEMENT_CLASS(UZevSeqAct_GetTotalUnion)
IMPLEMENT_CLASS(UZevSeqAct_ChangeMorale)
IMPLEMENT_CLASS(UZevSeqAct_BattleMenuHide)
IMPLEMENT_CLASS(UZevSeqAct_CheckConquerorStatus)
IMPLEMENT_CLASS(UZevSeqAct_EntryReinforce)
IMPLEMENT_CLASS(UZevSeqAct_Reinforce)
IMPLEMENT_CLASS(UZevSeqAct_Test4)
IMPLEMENT_CLASS(UZevSeqAct_ReinforceVorl)
IMPLEMENT_CLASS(UZevSeqAct_BattleBMPChange)
IMPLEMENT_CLASS(UZevSeqCond_LoadedFromSaveData)
IMPLEMENT_CLASS(UZevSeqCond_BattleCheck)
IMPLEMENT_CLASS(UZevSeqCond_FieldBGMPausedCheck)
IMPLEMENT_CLASS(UZevSeqCond_LocaSEPausedCheck)
IMPLEMENT_CLASS(UZevSeqCond_QuorWeaponSpear)
IMPLEMENT_CLASS(UZevSeqCond_PartyCheck)
IMPLEMENT_CLASS(UZevSeqCond_EnemyLivingCheck)
IMPLEMENT_CLASS(UZevSeqCond_ItemCheck)

namespace
{
// Outputs named Names, fired by the op itself.
void SetOwnOutputs(USequenceOp& Op, std::initializer_list<const TCHAR*> Names)
{
    // With automatic activation left on, the engine would also fire links when the op finishes, on
    // top of the one chosen by index.
    Op.bAutoActivateOutputLinks = false;
    // Links set up by the base constructor are dropped first, so the first entry of Names is index
    // 0. With {"True", "False"}, True is 0 and False is 1, which FireAnswer relies on.
    Op.OutputLinks.clear();
    for (const TCHAR* Name : Names)
        Op.OutputLinks.push_back(FSeqOpOutputLink{{}, FString(Name)});
}

// A condition's answer: output 0 for true, output 1 for false.
void FireAnswer(USequenceOp& Op, bool bTrue)
{
    Op.ActivateOutputLink(bTrue ? 0 : 1);
}
} // namespace

// ---- Plain forwarding actions ----

#define ZEV_IMPLEMENT_BATTLE_CALL_ACTION(TClass, Function)                                                   \
    void TClass::Activated()                                                                                 \
    {                                                                                                        \
        USequenceAction::Activated();                                                                        \
        ZevCallBattleFunction(Function);                                                                     \
    }
// These ops ignore the call's return value and don't use SetOwnOutputs, so they finish through the
// base class's own output links.
ZEV_IMPLEMENT_BATTLE_CALL_ACTION(UZevSeqAct_ResetBattleChain, "Script_BattleChain_Reset")
ZEV_IMPLEMENT_BATTLE_CALL_ACTION(UZevSeqAct_LastBattleLabelCheck, "Script_LastBattleLabelCheck")
ZEV_IMPLEMENT_BATTLE_CALL_ACTION(UZevSeqAct_BattleMenuUnHide, "Script_BattleEventCtrl_BattleMenuPop")
ZEV_IMPLEMENT_BATTLE_CALL_ACTION(UZevSeqAct_BattleCameraJack, "Script_BattleEventCtrl_MatineeCameraStart")
ZEV_IMPLEMENT_BATTLE_CALL_ACTION(UZevSeqAct_BattleCameraReturn, "Script_BattleEventCtrl_MatineeCameraEnd")
#undef ZEV_IMPLEMENT_BATTLE_CALL_ACTION

UZevSeqAct_GetTotalUnion::UZevSeqAct_GetTotalUnion()
{
    // The link name must stay equal to the one Activated passes to KismetAction_WriteIntVars,
    // since the variables are found by that name.
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Result")), true});
}

void UZevSeqAct_GetTotalUnion::StaticRegisterProperties(UClass*)
{
    // CPF_Edit makes the field editable on the op in the editor.
    VDK_PROPERTY(UZevSeqAct_GetTotalUnion, Result, CPF_Edit);
}

void UZevSeqAct_GetTotalUnion::Activated()
{
    USequenceAction::Activated();
    // The count is kept in the op's own field as well as written to the linked variables, so both
    // hold the value of the latest activation.
    Result = ZevCallBattleFunction("Script_BattleEventCtrl_GetMonsterUnionCount");
    KismetAction_WriteIntVars(*this, TEXT("Result"), Result);
}

void UZevSeqAct_ChangeMorale::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ChangeMorale, MoraleLabel, CPF_Edit);
}

void UZevSeqAct_ChangeMorale::Activated()
{
    USequenceAction::Activated();
    // Row 0 is a valid row, hence the test against zero inclusive. An unknown label skips the
    // call, yet the op still completes through its base output.
    if (const int32 Row = ZevFindSheetRow(PlanSheet_FindRowIndex_event_morals, MoraleLabel); Row >= 0)
        ZevCallBattleFunction("Script_BattleEventCtrl_ChangeMoral", {Row});
}

void UZevSeqAct_BattleMenuHide::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_BattleMenuHide, PushType, CPF_Edit);
}

void UZevSeqAct_BattleMenuHide::Activated()
{
    USequenceAction::Activated();
    ZevCallBattleFunction("Script_BattleEventCtrl_BattleMenuPush", {PushType});
}

UZevSeqAct_CheckConquerorStatus::UZevSeqAct_CheckConquerorStatus()
{
    SetOwnOutputs(*this, {TEXT("True"), TEXT("False")});
}

void UZevSeqAct_CheckConquerorStatus::Activated()
{
    USequenceAction::Activated();
    FireAnswer(*this, ZevCallBattleFunction("Script_BattleEventCtrl_IsConquerorStatusSeriousness") != 0);
}

namespace
{
// A reinforcement's outputs: 2 when it entered, else 0 and 1.
void FireReinforceOutputs(USequenceOp& Op, bool bEntered)
{
    // Index 2 must exist on Op, so a caller has to declare three outputs in its constructor.
    if (bEntered)
        Op.ActivateOutputLink(2);
    else
    {
        Op.ActivateOutputLink(0);
        Op.ActivateOutputLink(1);
    }
}
} // namespace

UZevSeqAct_EntryReinforce::UZevSeqAct_EntryReinforce()
{
    // The order is fixed by FireReinforceOutputs: a nonzero result fires "Entered" alone, and zero
    // fires "Failed" and then "Failed 2".
    SetOwnOutputs(*this, {TEXT("Failed"), TEXT("Failed 2"), TEXT("Entered")});
}

void UZevSeqAct_EntryReinforce::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_EntryReinforce, PositionLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EntryReinforce, Value1, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EntryReinforce, Value2, CPF_Edit);
}

void UZevSeqAct_EntryReinforce::Activated()
{
    USequenceAction::Activated();
    const int32 Row = ZevFindSheetRow(PlanSheet_FindRowIndex_entry_extra_battle_position, PositionLabel);
    // An unknown label fires nothing, not even the failure outputs, because automatic activation
    // is off.
    if (Row < 0)
        return;
    FireReinforceOutputs(*this, ZevCallBattleFunction("Script_BattleEventCtrl_EntryReinForceIndex",
                                                      {Row, Value1, Value2}) != 0);
}

UZevSeqAct_Reinforce::UZevSeqAct_Reinforce()
{
    SetOwnOutputs(*this, {TEXT("Failed"), TEXT("Failed 2"), TEXT("Entered")});
}

void UZevSeqAct_Reinforce::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_Reinforce, UnionLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_Reinforce, Value1, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_Reinforce, Value2, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_Reinforce, Value3, CPF_Edit);
}

void UZevSeqAct_Reinforce::Activated()
{
    USequenceAction::Activated();
    // The row only gates the call and isn't passed on. A label missing from the sheet ends the
    // activation with no output.
    if (ZevFindSheetRow(PlanSheet_FindRowIndex_entry_monster_union, UnionLabel) < 0)
        return;
    // The battle logic's union entry takes no values: it is disabled and always fails.
    FireReinforceOutputs(*this, ZevCallBattleFunction("Script_BattleEventCtrl_EntryReinForce") != 0);
}

void UZevSeqAct_Test4::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_Test4, TestSelector, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_Test4, TestLabel, CPF_Edit);
}

void UZevSeqAct_Test4::Activated()
{
    USequenceAction::Activated();
    // Binds TestLabel so that each case names only the sheet to search. The row found goes
    // straight to the raise function, without the negative-row check the other ops make.
    const auto Row = [this](int32 (*Find)(FName, int32)) { return ZevFindSheetRow(Find, TestLabel); };
    switch (TestSelector)
    {
        case 1:
            RaiseDeadUnionCount(Row(PlanSheet_FindRowIndex_define_union_type));
            break;
        case 2:
            RaiseDeadUnionLabel(Row(PlanSheet_FindRowIndex_entry_monster_union));
            break;
        case 3:
            RaiseDeadUnitLabelPC(Row(PlanSheet_FindRowIndex_unit_battle_pc));
            break;
        case 4:
            RaiseDeadUnitLabelMons(Row(PlanSheet_FindRowIndex_unit_battle_monster));
            break;
        case 5:
            RaiseDamagedUnion(Row(PlanSheet_FindRowIndex_entry_monster_union));
            break;
        case 6:
            // Takes no row, so TestLabel plays no part for this selector.
            RaiseTurnCount();
            break;
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
            // Shifts the selector to a zero-based stage: 7 gives 0, 9 gives 2 and 11 gives 4.
            RaiseBattleGimmickPlay(TestSelector - 7);
            break;
        // Other selectors, including the initial 0, raise nothing, and the op still completes.
        default:
            break;
    }
}

// ---- Latent battle actions ----

UZevSeqAct_ReinforceVorl::UZevSeqAct_ReinforceVorl()
{
    // Activated fires index 0 and DeActivated fires index 1.
    SetOwnOutputs(*this, {TEXT("Started"), TEXT("Finished")});
}

void UZevSeqAct_ReinforceVorl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ReinforceVorl, ReinforceKind, CPF_Edit);
}

void UZevSeqAct_ReinforceVorl::Activated()
{
    USeqAct_Latent::Activated();
    ZevCallBattleFunction("Script_BattleEventCtrl_PlayReinForceVorl", {ReinforceKind});
    // "Started" fires within the activation itself, whatever the play call returned; "Finished"
    // waits for the latent part to end.
    ActivateOutputLink(0);
}

bool UZevSeqAct_ReinforceVorl::UpdateLatent(float)
{
    // True ends the op. While the playing query returns nonzero this gives false, and the op is
    // polled again.
    return ZevCallBattleFunction("Script_BattleEventCtrl_IsPlayingReinForceVorl") == 0;
}

void UZevSeqAct_ReinforceVorl::DeActivated()
{
    ActivateOutputLink(1);
}

UZevSeqAct_BattleBMPChange::UZevSeqAct_BattleBMPChange()
{
    SetOwnOutputs(*this, {TEXT("Started"), TEXT("Finished")});
}

void UZevSeqAct_BattleBMPChange::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_BattleBMPChange, MapNumber, CPF_Edit);
    // State is runtime progress, not a setting: it is transient, so it isn't saved, and each
    // activation overwrites it.
    VDK_PROPERTY(UZevSeqAct_BattleBMPChange, State, CPF_Transient);
}

void UZevSeqAct_BattleBMPChange::Activated()
{
    USeqAct_Latent::Activated();
    // A zero return means the load was started and is recorded as state 10. A nonzero return
    // leaves state 0, so there is nothing to wait for.
    State = ZevCallBattleFunction("Script_BattleEventCtrl_AIMapLoadAsync", {MapNumber}) == 0 ? 10 : 0;
    ActivateOutputLink(0);
}

bool UZevSeqAct_BattleBMPChange::UpdateLatent(float)
{
    // Stays active only in state 10 with the done query still at 0. State 10 with a nonzero query
    // ends the op, and state 0 ends it at the first poll without querying, so "Finished" follows
    // in that case too.
    return !(State == 10 && ZevCallBattleFunction("Script_BattleEventCtrl_AIMapIsLoadAsyncDone") == 0);
}

void UZevSeqAct_BattleBMPChange::DeActivated()
{
    ActivateOutputLink(1);
}

// ---- Conditions ----

namespace
{
// Takes a member pointer so that the check for a missing field manager sits in one place. Without
// a manager the word reads as 0, which the conditions answer as false.
int32 FieldWord(int32 UQuorField::*Word)
{
    return GQuorField ? GQuorField->*Word : 0;
}

// Whether a sequence's pause holds the field's music or location sound.
int32 FieldSoundPaused(UAudioComponent* UQuorField::*Component)
{
    // Either the manager or its component may be null, and both cases count as not paused.
    const UAudioComponent* Sound = GQuorField ? GQuorField->*Component : nullptr;
    return Sound && Sound->IsPaused() ? 1 : 0;
}
} // namespace

// Answer is pasted into Activated, so it is evaluated afresh at every activation and not once at
// construction. The parentheses around it keep the comparison with 0 applying to the whole
// expression.
#define ZEV_IMPLEMENT_CONDITION(TClass, Answer)                                                              \
    TClass::TClass()                                                                                         \
    {                                                                                                        \
        SetOwnOutputs(*this, {TEXT("True"), TEXT("False")});                                                 \
    }                                                                                                        \
    void TClass::Activated()                                                                                 \
    {                                                                                                        \
        USequenceCondition::Activated();                                                                     \
        FireAnswer(*this, (Answer) != 0);                                                                    \
    }
ZEV_IMPLEMENT_CONDITION(UZevSeqCond_LoadedFromSaveData, FieldWord(&UQuorField::LoadedFromSave))
// The field's in-battle word: set from an encounter's start until its return.
ZEV_IMPLEMENT_CONDITION(UZevSeqCond_BattleCheck, FieldWord(&UQuorField::EncounterActive))
ZEV_IMPLEMENT_CONDITION(UZevSeqCond_FieldBGMPausedCheck, FieldSoundPaused(&UQuorField::MusicComponent))
ZEV_IMPLEMENT_CONDITION(UZevSeqCond_LocaSEPausedCheck, FieldSoundPaused(&UQuorField::AmbientComponent))
ZEV_IMPLEMENT_CONDITION(UZevSeqCond_QuorWeaponSpear,
                        ZevCallBattleFunction("Script_EquipWeaponCheck_EqPoleWeapon_Quor"))
#undef ZEV_IMPLEMENT_CONDITION

UZevSeqCond_EnemyLivingCheck::UZevSeqCond_EnemyLivingCheck()
{
    // The positions match the 0, 1 and 2 returned by FindOutput, which Activated uses directly as
    // the link index.
    SetOwnOutputs(*this, {TEXT("Living"), TEXT("Not Living"), TEXT("None")});
}

void UZevSeqCond_EnemyLivingCheck::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqCond_EnemyLivingCheck, EnemyKey, CPF_Edit);
}

int32 UZevSeqCond_EnemyLivingCheck::FindOutput() const
{
    // The initial key of -1 ends here, so an op with no key set can't match a pawn that carries a
    // negative PawnId.
    if (EnemyKey < 0 || !GWorld)
        return 2;
    // The first match decides the answer; a later pawn with the same id is never looked at.
    for (AActor* Actor : GWorld->GetActors())
    {
        const auto* Enemy = Cast<AQuorPawnFieldEnemy>(Actor);
        // The null test must come first, as the cast yields null for actors of other classes.
        // Pawns marked for deletion are passed over so that a remaining pawn with the same key can
        // still be found.
        if (!Enemy || Enemy->bDeleteMe || Enemy->PawnId != EnemyKey)
            continue;
        // The enemy's state is its pawn value.
        const int32 State = Enemy->AIValue;
        // In this range the participant flag decides: state 3 with the flag gives 0, and state 3
        // without it gives 1.
        if (State >= 1 && State <= 4)
            return Enemy->ChkFlag(FIELDPAWN_Participant) ? 0 : 1;
        // Any remaining state, such as 0 or 5, gives 2, the same answer as an enemy that isn't in
        // the world.
        return State == PAWN_AI_VALUE_FRESH || State == PAWN_AI_VALUE_DEFEATED ? 1 : 2;
    }
    return 2;
}

void UZevSeqCond_EnemyLivingCheck::Activated()
{
    USequenceCondition::Activated();
    ActivateOutputLink(FindOutput());
}

UZevSeqCond_PartyCheck::UZevSeqCond_PartyCheck()
{
    SetOwnOutputs(*this, {TEXT("True"), TEXT("False")});
}

void UZevSeqCond_PartyCheck::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqCond_PartyCheck, UnitLabel, CPF_Edit);
}

void UZevSeqCond_PartyCheck::Activated()
{
    USequenceCondition::Activated();
    const int32 Row = ZevFindSheetRow(PlanSheet_FindRowIndex_unit_battle_pc, UnitLabel);
    // An unknown label fires neither output, which keeps it distinct from "False" for a known unit
    // outside the party.
    if (Row < 0)
        return;
    FireAnswer(*this, ZevCallBattleFunction("Script_PartySet_IsContainPartyMember", {Row}) != 0);
}

namespace
{
// The sheets of item kinds 1 to 5 and their ids in a global key.
struct FItemKindSheet
{
    // Has the signature ZevFindSheetRow expects for its lookup function.
    int32 (*Find)(FName, int32);
    int32 SheetId;
};
// Position is meaning here: ItemKind minus 1 is the index, so kind 3 selects item_daiji with id
// 0x88. The ids don't follow the kind order, and reordering the entries would change what kinds
// already set on ops refer to.
const FItemKindSheet ItemKindSheets[] = {
    {PlanSheet_FindRowIndex_item_dougu, 0x89},     {PlanSheet_FindRowIndex_item_material, 0x8A},
    {PlanSheet_FindRowIndex_item_daiji, 0x88},     {PlanSheet_FindRowIndex_item_mons, 0x8B},
    {PlanSheet_FindRowIndex_equipment_data, 0x7F},
};
} // namespace

int32 ZevItemGlobalKey(uint8 ItemKind, const FString& ItemLabel)
{
    // Kind 0 has to be rejected before the subtraction below, which would otherwise index before
    // the array. The upper bound follows the table's size, so kind 6 is refused with five entries.
    if (ItemKind < 1 || ItemKind > std::size(ItemKindSheets))
        return -1;
    const FItemKindSheet& Sheet = ItemKindSheets[ItemKind - 1];
    const int32 Row = ZevFindSheetRow(Sheet.Find, ItemLabel);
    // Kind 1 at row 5 gives 0x00890005. The mask keeps the row out of the sheet id's bits, and
    // since the ids fit in eight bits a valid key is never negative and can't be confused with -1.
    return Row < 0 ? -1 : int32((uint32(Sheet.SheetId) << 16) | (uint32(Row) & 0xFFFFu));
}

UZevSeqCond_ItemCheck::UZevSeqCond_ItemCheck()
{
    SetOwnOutputs(*this, {TEXT("Enough"), TEXT("Short")});
}

void UZevSeqCond_ItemCheck::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqCond_ItemCheck, ItemKind, CPF_Edit);
    VDK_PROPERTY(UZevSeqCond_ItemCheck, ItemLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqCond_ItemCheck, Threshold, CPF_Edit);
}

int32 UZevSeqCond_ItemCheck::CountStock() const
{
    // Money has no sheet, so it must be handled before the key lookup, which would return -1 for
    // kind 0 and count nothing. ItemLabel is ignored here.
    if (ItemKind == 0)
        return ZevCallBattleFunction("Script_CheckMoney");
    const int32 Key = ZevItemGlobalKey(ItemKind, ItemLabel);
    // An unknown item counts as 0 without a call, so it still passes when Threshold is 0 or less.
    return Key < 0 ? 0 : ZevCallBattleFunction("Script_ItemCheck_CountItemNum", {Key});
}

void UZevSeqCond_ItemCheck::Activated()
{
    USequenceCondition::Activated();
    // The threshold is inclusive: with Threshold 5, a stock of 5 fires "Enough" and a stock of 4
    // fires "Short".
    FireAnswer(*this, !(CountStock() < Threshold));
}
