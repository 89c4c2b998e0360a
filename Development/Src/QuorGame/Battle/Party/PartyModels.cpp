/*
 * Keeps the models and weapon resources of party characters resident by queueing and releasing
 * them through engine built-ins, with km_is_loaded of the character row as the record of what is
 * held. The map-jump functions compare those bits with the party's unions and worn weapons, and
 * change or count just the difference. The AddQueue and UnLoad functions act on a character, a
 * union or the party without reading or writing the bits. Weapon work ends in _WeaponResources,
 * which turns a worn-weapon record into model resources. Queueing loads nothing by itself:
 * PlayerUnitResident_LoadStart starts the queue and PlayerUnitResident_IsLoadFinish tells when it
 * is done.
 */
#include "Development/Src/QuorGame/Battle/Party/PartyModels.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"

namespace
{
using FEquipmentRow = FQuorPlanDataequipment_dataSt;

constexpr int32 ResourceModel = 0;
constexpr int32 ResourceWeapon = 1;
constexpr int32 ResidentAll = RESIDENT_MODEL | RESIDENT_MAIN_WEAPON | RESIDENT_SUB_WEAPON;

// A weapon slot: its resident bit, its record field and the report of a
// record that names no worn-weapon row.
struct FWeaponSlot
{
    int32 Bit;
    s_short FUnitParamRow::*Record;
    const char* BadRecord;
};
// Index 0 is the main weapon and index 1 the sub weapon. The refresh's Records and the unload's
// Switches are indexed in parallel with this table, so the order must stay.
constexpr FWeaponSlot GWeaponSlots[] = {
    {RESIDENT_MAIN_WEAPON, &FUnitParamRow::km_eq_id_main, "Invalid eq_id_main detected.(unitIdx = %d)\n"},
    {RESIDENT_SUB_WEAPON, &FUnitParamRow::km_eq_id_sub, "Invalid eq_id_sub detected.(unitIdx = %d)\n"},
};

// A party member placed in a union.
bool _NeedsResidency(const FUnitParamRow& C)
{
    // A member without a union needs nothing, so a refresh releases whatever it still holds.
    return C.km_is_party_member && PartyData_Union(C.km_union_id) != nullptr;
}

// 1 when the slot's record names a worn weapon holding an item; a record
// outside t_unit_equipment_weapon is reported.
bool _HoldsItem(int32 Character, const FUnitParamRow& C, const FWeaponSlot& Slot)
{
    const int32 Record = C.*Slot.Record;
    // A negative record is the normal empty slot and passes without a report; the assert below is
    // for a record that should have had a row.
    if (Record < 0)
        return false;
    const FWornWeaponRow* W = BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Record);
    Battle_Assert(W != nullptr, Slot.BadRecord, Character);
    return W && W->km_eq_globalkey >= 0;
}

// Queues or releases one resource.
void _Resource(int32 Kind, int32 Id, bool bRelease)
{
    Battle_Builtin(bRelease ? EBuiltin::_Prog_ReleaseResidentData : EBuiltin::_Prog_AddLoadQueue, 2, Kind,
                   Id);
}

// The resources of one worn-weapon record; the number handled.
int32 _WeaponResources(int32 Record, bool bRelease)
{
    const FWornWeaponRow* W =
        Record >= 0 ? BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Record)
                    : nullptr;
    if (!W || W->km_eq_globalkey < 0)
        return 0;
    // The key packs the sheet in its upper 16 bits and the row in its lower 16: 0x00050025 would
    // be row 37 of sheet 5.
    const int32 Key = W->km_eq_globalkey;
    Battle_Assert((Key >> 16) == PARTY_EQUIPMENT_KEY_SHEET, "Invalid equipment_data found.\n");
    const FEquipmentRow* E = BattleRecord_FindRow<FEquipmentRow>(PLANDTID_equipment_data, Key & 0xFFFF);
    // The sheet is tested again after the report, because the low half of a foreign key could
    // match an unrelated equipment_data row.
    if (!E || (Key >> 16) != PARTY_EQUIPMENT_KEY_SHEET)
        return 0;
    int32 N = 0;
    // Either model row may be negative, so one weapon gives 0, 1 or 2 resources.
    for (int32 Id : {int32(E->km_model_row), int32(E->km_model_row_2)})
        if (Id >= 0)
        {
            _Resource(ResourceWeapon, Id, bRelease);
            ++N;
        }
    return N;
}

// Releases what is resident of a character and clears its bits.
void _Release(int32 Character, FUnitParamRow& C)
{
    if (C.km_is_loaded & RESIDENT_MODEL)
        _Resource(ResourceModel, C.km_chara_pc_id, true);
    // The masked bits (2 and 4 when set) serve as plain switches. The resources are found through
    // the records the character has now, so the release must come before those records name
    // another weapon.
    PlayerUnitResident_Unload_UnitWeapon(Character, C.km_is_loaded & RESIDENT_MAIN_WEAPON,
                                         C.km_is_loaded & RESIDENT_SUB_WEAPON);
    // The weapon bits are already cleared by the call above; this also drops the model bit and
    // keeps bits above bit 2.
    C.km_is_loaded = s_char(C.km_is_loaded & ~ResidentAll);
}

template <class F> void _ForEachCharacter(F Visit)
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 I = 0; I < Count; ++I)
        if (FUnitParamRow* C = PartyData_Character(I))
            Visit(I, *C);
}

// Visit on each member of a union; the number of members.
int32 _ForEachMember(int32 PartyUnion, int32 (*Visit)(int32))
{
    // A missing union gives 0. Empty slots are passed over, so members need not fill the slots
    // without gaps, and the result of Visit is ignored.
    FUnionParamRow* U = PartyData_Union(PartyUnion);
    int32 N = 0;
    for (int32 Slot = 0; U && Slot < UNION_SLOT_COUNT; ++Slot)
        if (const int32 C = *PartyData_Slot(*U, Slot); C >= 0 && PartyData_Character(C))
        {
            Visit(C);
            ++N;
        }
    return N;
}

// Counts pieces, not resources: bits 5 (model and sub weapon) give 2, however many model rows the
// weapon has.
int32 _BitCount(int32 Bits)
{
    return ((Bits & RESIDENT_MODEL) != 0) + ((Bits & RESIDENT_MAIN_WEAPON) != 0) +
           ((Bits & RESIDENT_SUB_WEAPON) != 0);
}
} // namespace

// The result counts queued resources: a character with nothing resident, a main weapon with two
// model rows and a sub weapon with one adds 1 + 2 + 1 = 4. Releases are not counted, so a refresh
// that just releases starts no queue and returns 0.
int32 PlayerUnitResident_Refresh_At_MapJump(int32 /*Reason*/, int32 bAsync)
{
    int32 Count = 0;
    _ForEachCharacter(
        [&Count](int32 I, FUnitParamRow& C)
        {
            if (!_NeedsResidency(C))
            {
                if (C.km_is_loaded != 0)
                    _Release(I, C);
                return;
            }
            if (!(C.km_is_loaded & RESIDENT_MODEL))
            {
                _Resource(ResourceModel, C.km_chara_pc_id, false);
                // The bit is set when the piece is queued, not when it has loaded;
                // PlayerUnitResident_IsLoadFinish has to be asked before the model is relied on.
                C.km_is_loaded = s_char(C.km_is_loaded | RESIDENT_MODEL);
                ++Count;
            }
            // A slot stays -1 unless its weapon is newly needed, so a resident weapon is not
            // queued twice. With bits 3 and a held sub weapon, the records passed are -1 and the
            // sub record.
            int32 Records[2] = {-1, -1};
            for (int32 S = 0; S < 2; ++S)
                if (!(C.km_is_loaded & GWeaponSlots[S].Bit) && _HoldsItem(I, C, GWeaponSlots[S]))
                {
                    C.km_is_loaded = s_char(C.km_is_loaded | GWeaponSlots[S].Bit);
                    Records[S] = C.*GWeaponSlots[S].Record;
                }
            Count += __PlayerUnitResident_CtrlUnitWeapons(I, Records[0], Records[1], 0);
        });
    if (Count > 0)
        PlayerUnitResident_LoadStart(bAsync);
    return Count;
}
BATTLE_FUNCTION(PlayerUnitResident_Refresh_At_MapJump, 2)

int32 PlayerUnitResident_GetLoadRequestCount_At_MapJump()
{
    int32 Load = 0;
    int32 Release = 0;
    _ForEachCharacter(
        [&](int32 I, FUnitParamRow& C)
        {
            if (!_NeedsResidency(C))
            {
                // A character outside the unions loses everything it holds, so its set bits are
                // the release count.
                Release += _BitCount(C.km_is_loaded);
                return;
            }
            Load += (C.km_is_loaded & RESIDENT_MODEL) ? 0 : 1;
            // Same tests as the refresh, but a weapon counts as one piece here even when it would
            // queue two resources.
            for (const FWeaponSlot& S : GWeaponSlots)
                if (!(C.km_is_loaded & S.Bit) && _HoldsItem(I, C, S))
                    ++Load;
        });
    // 3 loads and 2 releases give 0x00020003. Twelve bits for the releases keep the top four bits
    // clear, so the result is not negative.
    return ((Release & 0xFFF) << 16) | (Load & 0xFFFF);
}
BATTLE_FUNCTION(PlayerUnitResident_GetLoadRequestCount_At_MapJump, 0)

int32 PlayerUnitResident_TrashAll_At_MapJump(int32 bCollect)
{
    // The bits go together with the resources; if they stayed set, the next refresh would take the
    // pieces as resident and not queue them.
    _ForEachCharacter([](int32, FUnitParamRow& C) { C.km_is_loaded = 0; });
    Battle_Builtin(EBuiltin::_Prog_ReleaseResidentDataAll, 0);
    if (bCollect)
        PlayerUnitResident_StartGarbageCollection();
    return 0;
}
BATTLE_FUNCTION(PlayerUnitResident_TrashAll_At_MapJump, 1)

int32 PlayerUnitResident_ReleaseUnitResident(int32 Character)
{
    if (Character < 0)
        return -1;
    FUnitParamRow* C = PartyData_Character(Character);
    // A missing character row also gives 0, the same as a character with nothing resident.
    if (!C || (C->km_is_loaded & ResidentAll) == 0)
        return 0;
    _Release(Character, *C);
    return 1;
}
BATTLE_FUNCTION(PlayerUnitResident_ReleaseUnitResident, 1)

int32 PlayerUnitResident_AddQueueUnit(int32 Character)
{
    if (const FUnitParamRow* C = PartyData_Character(Character))
    {
        // Since km_is_loaded is not touched, a later refresh still treats these pieces as not
        // resident.
        _Resource(ResourceModel, C->km_chara_pc_id, false);
        __PlayerUnitResident_CtrlUnitWeapons(Character, C->km_eq_id_main, C->km_eq_id_sub, 0);
    }
    return -1;
}
BATTLE_FUNCTION(PlayerUnitResident_AddQueueUnit, 1)

int32 PlayerUnitResident_AddQueueUnion(int32 PartyUnion)
{
    return _ForEachMember(PartyUnion, &PlayerUnitResident_AddQueueUnit);
}
BATTLE_FUNCTION(PlayerUnitResident_AddQueueUnion, 1)

int32 PlayerUnitResident_AddQueueAll()
{
    // Drops whatever was queued before, so the queue holds just the party. Members without a union
    // are queued too, unlike in the refresh, and the caller has to start the queue.
    PlayerUnitResident_ClearLoadQueue();
    _ForEachCharacter(
        [](int32 I, FUnitParamRow& C)
        {
            if (C.km_is_party_member)
                PlayerUnitResident_AddQueueUnit(I);
        });
    return -1;
}
BATTLE_FUNCTION(PlayerUnitResident_AddQueueAll, 0)

int32 PlayerUnitResident_UnLoadUnit(int32 Character)
{
    if (const FUnitParamRow* C = PartyData_Character(Character))
    {
        // Releases without looking at the resident bits; PlayerUnitResident_ReleaseUnitResident is
        // the form that checks and clears them.
        _Resource(ResourceModel, C->km_chara_pc_id, true);
        __PlayerUnitResident_CtrlUnitWeapons(Character, C->km_eq_id_main, C->km_eq_id_sub, 1);
    }
    return -1;
}
BATTLE_FUNCTION(PlayerUnitResident_UnLoadUnit, 1)

int32 PlayerUnitResident_UnLoadUnion(int32 PartyUnion)
{
    const int32 N = _ForEachMember(PartyUnion, &PlayerUnitResident_UnLoadUnit);
    // Collects once after the whole union is released, not per member.
    PlayerUnitResident_StartGarbageCollection();
    return N;
}
BATTLE_FUNCTION(PlayerUnitResident_UnLoadUnion, 1)

int32 PlayerUnitResident_AddQueueUnitWeapons(int32 Character, int32 MainRecord, int32 SubRecord)
{
    return __PlayerUnitResident_CtrlUnitWeapons(Character, MainRecord, SubRecord, 0);
}
BATTLE_FUNCTION(PlayerUnitResident_AddQueueUnitWeapons, 3)

int32 PlayerUnitResident_UnLoadUnitWeapons(int32 Character, int32 MainRecord, int32 SubRecord)
{
    return __PlayerUnitResident_CtrlUnitWeapons(Character, MainRecord, SubRecord, 1);
}
BATTLE_FUNCTION(PlayerUnitResident_UnLoadUnitWeapons, 3)

int32 __PlayerUnitResident_CtrlUnitWeapons(int32 /*Character*/, int32 MainRecord, int32 SubRecord,
                                           int32 bRelease)
{
    // The records come from the arguments, not from the character, so a caller can handle weapons
    // the character does not wear. A record of -1 adds 0.
    return _WeaponResources(MainRecord, bRelease != 0) + _WeaponResources(SubRecord, bRelease != 0);
}
BATTLE_FUNCTION(__PlayerUnitResident_CtrlUnitWeapons, 4)

int32 PlayerUnitResident_Unload_UnitWeapon(int32 Character, int32 bMain, int32 bSub)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    const int32 Switches[] = {bMain, bSub};
    for (int32 S = 0; S < 2; ++S)
        if (Switches[S])
        {
            // The bit is cleared even when the record names no weapon and nothing is released.
            C->km_is_loaded = s_char(C->km_is_loaded & ~GWeaponSlots[S].Bit);
            _WeaponResources(C->*GWeaponSlots[S].Record, true);
        }
    return -1;
}
BATTLE_FUNCTION(PlayerUnitResident_Unload_UnitWeapon, 3)

int32 PlayerUnitResident_ClearLoadQueue()
{
    return Battle_Builtin(EBuiltin::_Prog_ClearLoadQueue, 0);
}
BATTLE_FUNCTION(PlayerUnitResident_ClearLoadQueue, 0)

int32 PlayerUnitResident_LoadStart(int32 bAsync)
{
    return Battle_Builtin(EBuiltin::_Prog_StartLoadQueue, 1, bAsync ? 1 : 0);
}
BATTLE_FUNCTION(PlayerUnitResident_LoadStart, 1)

int32 PlayerUnitResident_IsLoadFinish()
{
    return Battle_Builtin(EBuiltin::_Prog_LoadQueueIsFinish, 0);
}
BATTLE_FUNCTION(PlayerUnitResident_IsLoadFinish, 0)

int32 PlayerUnitResident_StartGarbageCollection()
{
    return Battle_Builtin(EBuiltin::_Prog_ForceExecGarbageCollection, 0);
}
BATTLE_FUNCTION(PlayerUnitResident_StartGarbageCollection, 0)

int32 PlayerUnitResident_LoadAll()
{
    return 0;
}
BATTLE_FUNCTION(PlayerUnitResident_LoadAll, 0)

int32 PlayerUnitResident_UnLoadAll()
{
    return 0;
}
BATTLE_FUNCTION(PlayerUnitResident_UnLoadAll, 0)
