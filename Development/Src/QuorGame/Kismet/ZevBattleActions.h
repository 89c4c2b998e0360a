// The "Zev" battle actions and conditions: reinforcements and their
// timeline, morale, the battle menu and camera, the AI map, the battle
// state, and the tests of field, party and item state. Each forwards to a
// battle-logic function (through the battle-function table) or reads a word
// of the field manager.
#pragma once

#include "Platform/Engine/Sequence.h"

// ---- Plain forwarding actions (the engine's output when done) ----

#define ZEV_BATTLE_CALL_ACTION(TClass)                                                                       \
    class TClass : public USequenceAction                                                                    \
    {                                                                                                        \
        DECLARE_CLASS(TClass, USequenceAction, CLASS_None, Zev)                                              \
    public:                                                                                                  \
        static void StaticRegisterProperties(UClass*) {}                                                     \
        void Activated() override;                                                                           \
    };
ZEV_BATTLE_CALL_ACTION(UZevSeqAct_ResetBattleChain)
ZEV_BATTLE_CALL_ACTION(UZevSeqAct_LastBattleLabelCheck)
ZEV_BATTLE_CALL_ACTION(UZevSeqAct_BattleMenuUnHide)
ZEV_BATTLE_CALL_ACTION(UZevSeqAct_BattleCameraJack)
ZEV_BATTLE_CALL_ACTION(UZevSeqAct_BattleCameraReturn)
#undef ZEV_BATTLE_CALL_ACTION

// The count of monster unions into Result and the variables of the "Result" link.
class UZevSeqAct_GetTotalUnion : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_GetTotalUnion, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_GetTotalUnion();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 Result = 0;
};

// Applies the morale change MoraleLabel (a row of event_morals).
class UZevSeqAct_ChangeMorale : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_ChangeMorale, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString MoraleLabel;
};

class UZevSeqAct_BattleMenuHide : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_BattleMenuHide, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 PushType = 0;
};

// Output 0 when a conqueror's status is serious, else output 1.
class UZevSeqAct_CheckConquerorStatus : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_CheckConquerorStatus, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_CheckConquerorStatus();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Enters the reinforcement at PositionLabel (a row of
// entry_extra_battle_position): output 2 when it entered, outputs 0 and 1
// when it did not.
class UZevSeqAct_EntryReinforce : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_EntryReinforce, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_EntryReinforce();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString PositionLabel;
    int32 Value1 = 0;
    int32 Value2 = 0;
};

// The union reinforcement of UnionLabel (a row of entry_monster_union): the
// battle logic's entry is disabled and always fails, so outputs 0 and 1 fire.
class UZevSeqAct_Reinforce : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_Reinforce, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_Reinforce();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString UnionLabel;
    int32 Value1 = 0;
    int32 Value2 = 0;
    int32 Value3 = 0;
};

// Raises one battle report for testing: 1 dead union count, 2 dead union
// label, 3 dead player unit, 4 dead monster unit, 5 damaged union, 6 turn
// count, 7 to 11 the battle stages 0 to 4.
class UZevSeqAct_Test4 : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_Test4, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 TestSelector = 0;
    FString TestLabel;
};

// ---- Latent battle actions: output 0 "Started", output 1 "Finished" ----

// Plays the reinforcement timeline of Kind and lasts while it plays.
class UZevSeqAct_ReinforceVorl : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_ReinforceVorl, USeqAct_Latent, CLASS_None, Zev)

public:
    UZevSeqAct_ReinforceVorl();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;

    int32 ReinforceKind = 0;
};

// Loads the battle AI map MapNumber; lasts while a started load (state 10) is not done.
class UZevSeqAct_BattleBMPChange : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_BattleBMPChange, USeqAct_Latent, CLASS_None, Zev)

public:
    UZevSeqAct_BattleBMPChange();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;

    int32 MapNumber = 0;
    int32 State = 0;
};

// ---- Conditions: output 0 true, output 1 false ----

// A condition on the field manager's state (false without one): the
// loaded-from-save word, the in-battle word (the encounter's active word),
// whether the field music or the location sound is paused, the party's pole weapon.
#define ZEV_FIELD_WORD_CONDITION(TClass)                                                                     \
    class TClass : public USequenceCondition                                                                 \
    {                                                                                                        \
        DECLARE_CLASS(TClass, USequenceCondition, CLASS_None, Zev)                                           \
    public:                                                                                                  \
        TClass();                                                                                            \
        static void StaticRegisterProperties(UClass*) {}                                                     \
        void Activated() override;                                                                           \
    };
ZEV_FIELD_WORD_CONDITION(UZevSeqCond_LoadedFromSaveData)
ZEV_FIELD_WORD_CONDITION(UZevSeqCond_BattleCheck)
ZEV_FIELD_WORD_CONDITION(UZevSeqCond_FieldBGMPausedCheck)
ZEV_FIELD_WORD_CONDITION(UZevSeqCond_LocaSEPausedCheck)
ZEV_FIELD_WORD_CONDITION(UZevSeqCond_QuorWeaponSpear)
#undef ZEV_FIELD_WORD_CONDITION

// Whether the field enemy of EnemyKey (its enemy index) is living: among the
// world's field enemies, the first of that key fires output 0 when it is in
// states 1-4 with its can-join bit (28) set, output 1 in states 1-4 without
// it and in states 10 and 11 (fresh, defeated), else output 2. A negative key
// or no such enemy fires output 2.
class UZevSeqCond_EnemyLivingCheck : public USequenceCondition
{
    DECLARE_CLASS(UZevSeqCond_EnemyLivingCheck, USequenceCondition, CLASS_None, Zev)

public:
    UZevSeqCond_EnemyLivingCheck();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    // The output the enemy's state selects.
    int32 FindOutput() const;

    int32 EnemyKey = -1;
};

// Whether the unit UnitLabel (a row of unit_battle_pc) is in the party; a
// label that names no row fires nothing.
class UZevSeqCond_PartyCheck : public USequenceCondition
{
    DECLARE_CLASS(UZevSeqCond_PartyCheck, USequenceCondition, CLASS_None, Zev)

public:
    UZevSeqCond_PartyCheck();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString UnitLabel;
};

// Whether the stock of ItemKind is not below Threshold: kind 0 the money,
// 1 to 5 the item ItemLabel of item_dougu, item_material, item_daiji,
// item_mons or equipment_data; any other kind or an unknown label counts 0.
class UZevSeqCond_ItemCheck : public USequenceCondition
{
    DECLARE_CLASS(UZevSeqCond_ItemCheck, USequenceCondition, CLASS_None, Zev)

public:
    UZevSeqCond_ItemCheck();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    // The counted stock.
    int32 CountStock() const;

    uint8 ItemKind = 0;
    FString ItemLabel;
    int32 Threshold = 0;
};

// The item's global key: its row with the sheet id in bits 16-23; -1 for a
// kind without a sheet or a label that names no row.
int32 ZevItemGlobalKey(uint8 ItemKind, const FString& ItemLabel);
