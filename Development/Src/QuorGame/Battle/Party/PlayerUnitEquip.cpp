// Equipment operations of a character.
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Platform/Core/Math.h"

#include <cstring>

namespace
{
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;

// Passed to Battle_Trace by VDK_EQUIP_PRINT, so the messages of a full stock or a refused swap
// share this mask.
constexpr int32 PrintMask = 0x200;
// Slot kinds as the callers pass them. Kinds 0 and 1 lead to worn weapon records through
// km_eq_id_main and km_eq_id_sub, while kinds 2 and 3 are keys held directly in the character row.
constexpr int32 SlotMain = 0;
constexpr int32 SlotSub = 1;
constexpr int32 SlotAccessory1 = 2;
constexpr int32 SlotAccessory2 = 3;
constexpr int32 InitialItemCount = 8;
// Byte position of the first initial item in a unit_battle_pc row. Each entry spans 8 bytes, a
// 4-byte key followed by a one-byte count, so entry 2 has its key at 152 + 16 = 168 and its count
// at 172. These numbers must follow the layout of that row.
constexpr int32 InitialItemOffset = 152;
constexpr int32 InitialItemStride = 8;
// The 16-bit pattern of a start field that names no piece. Fields are masked to 16 bits before the
// comparison, so a field read as -1 matches as well as one read as 65535.
constexpr int32 NoPiece = 0xFFFF;

// Ties a character to the one key item PlayerUnit_FixedKeyItem answers for it.
struct FFixedKeyItem
{
    int32 Character;
    int32 Key;
};
// Searched from the front and the first match wins, so a character should have one entry here.
constexpr FFixedKeyItem GFixedKeyItems[] = {{5, 0x8800DD}, {162, 0x8800DB}, {228, 0x8800DC}};

#define VDK_EQUIP_PRINT(...) Battle_Trace(0, PrintMask, __VA_ARGS__)

int32 _Breed(int32 Character)
{
    return PlayerUnit_GetBreed(Character);
}

// The worn accessory field of a slot kind 2 or 3.
s_int& _Accessory(FUnitParamRow& C, int32 Kind)
{
    // The result is a reference, so an assignment to it changes the character row. Any kind other
    // than 2 selects the second accessory, which is why the swap functions check the kind before
    // they come here.
    return Kind == SlotAccessory1 ? C.km_eq_accessory1 : C.km_eq_accessory2;
}

bool _IsSlotKind(int32 Kind)
{
    // A kind is valid when it is a row of the define_eqslot_kind sheet, so the range follows the
    // data and not the constants above.
    return !Common_IsInvalidExcelIndex(PLANDTID_define_eqslot_kind, Kind);
}

// An initial piece of a unit_battle_pc row: -1 for the no-piece row.
int32 _PieceKey(int32 Row)
{
    // Adds the row to the base key of the equipment sheet: row 12 gives EQUIPMENT_KEY_PIECE + 12,
    // and -1 or 65535 gives -1.
    return (Row & 0xFFFF) == NoPiece ? -1 : EQUIPMENT_KEY_PIECE + (Row & 0xFFFF);
}
} // namespace

// Checks the character, the slot kind, the swap rules and the stock key in that order, and changes
// nothing until all have passed. The exchange itself is left to the weapon or accessory function,
// after which skills and derived values are brought up to date. A StockKey of -1 takes the worn
// piece off.
int32 Script_PlayerUnit_SwapEquipment(int32 Character, int32 Kind, int32 StockKey)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
    {
        Battle_Assert(0, "Invalid Slabel_sUNIT_PARAM_WORK (%d)", Character);
        return -1;
    }
    if (!_IsSlotKind(Kind))
    {
        Battle_Assert(0, "Invalid Slabel_sEQ_SLOT_KIND (%d)", Kind);
        return -1;
    }
    // The four worn keys are copied before the exchange because SkillGrowth_ByChangeEquip is given
    // the former equipment, which can no longer be read from the character afterwards.
    const int32 Worn[] = {PlayerUnit_GetEquipment_MainSlot(Character),
                          PlayerUnit_GetEquipment_SubSlot(Character), C->km_eq_accessory1,
                          C->km_eq_accessory2};
    // Answer 1 means the stock has no room and is passed on as it is, so a caller can tell it from
    // a forbidden swap. Other answers than 1 and -1 go on to the exchange.
    switch (EquipWeaponCheck_CanSwap(Character, Kind, StockKey))
    {
        case 1:
            VDK_EQUIP_PRINT("slot of party_equipment is full!\n");
            return 1;
        case -1:
            VDK_EQUIP_PRINT("error! you can not swap these items\n");
            return -1;
        default:
            break;
    }
    const int32 Sheet = ItemKey_Sheet(StockKey);
    // A key other than -1 must point to an existing row of the weapon or accessory store. The key
    // of a piece in equipment_data is not a stock key and is refused here.
    if (StockKey != -1 &&
        ((Sheet != PLANDTID_t_party_equipment_weapon && Sheet != PLANDTID_t_party_equipment_accessory) ||
         Common_IsInvalidExcelIndex(Sheet, ItemKey_Row(StockKey))))
    {
        Battle_Assert(0, "Invalid PartyEquipment");
        return -1;
    }
    // The stock key says where the piece lies; this is the global key of the piece itself, which
    // the check for the sub slot needs. Taking off keeps -1.
    const int32 New = StockKey == -1 ? -1 : ItemCheck_GetWeaponDataGlobalkey(StockKey);
    switch (Kind)
    {
        case SlotMain:
            // A new main weapon that also takes the sub slot forces the sub weapon off. The main
            // weapon goes on first, then the sub slot is emptied into the stock, and the style is
            // chosen last because it is read from both slots.
            if (EquipCheck_NewMainTakesSubSlot(Character, New))
            {
                PlayerUnit_SwapEquipment_Weapon(Character, SlotMain, StockKey);
                PlayerUnit_SwapEquipment_Weapon(Character, SlotSub, -1);
                PlayerUnit_Set_EqStyle_Auto(Character);
                break;
            }
            // An ordinary main weapon needs the same steps as a sub weapon. Kind still holds the
            // main slot here, so the shared code must pass Kind and not SlotSub.
            [[fallthrough]];
        case SlotSub:
            PlayerUnit_SwapEquipment_Weapon(Character, Kind, StockKey);
            PlayerUnit_Set_EqStyle_Auto(Character);
            break;
        // Accessories play no part in the choice of a style, so no style is set for them.
        case SlotAccessory1:
        case SlotAccessory2:
            PlayerUnit_SwapEquipment_ExeSwap_Accessory(Character, Kind, StockKey);
            break;
        default:
            Battle_Assert(0, "Invalid Slabel_sEQ_SLOT_KIND (%d)", Kind);
            return -1;
    }
    // Runs after the exchange, so the callee can compare the former keys passed here with what the
    // character wears now.
    Party_CallByName("SkillGrowth_ByChangeEquip", -1, Character, Worn[0], Worn[1], Worn[2], Worn[3]);
    // Must come after the exchange, since the derived values are to follow the new equipment.
    PlayerUnit_UpdateParam_WhenEquipChange(Character);
    return 0;
}
// The number equals the parameter count of the function, here and in the entries below, so a
// changed signature needs a changed number.
BATTLE_FUNCTION(Script_PlayerUnit_SwapEquipment, 3)

int32 PlayerUnit_SwapEquipment_Weapon(int32 Character, int32 Kind, int32 StockKey)
{
    // Finds the row of the weapon store that takes part in the exchange. For a put-on it is the
    // row of the stock key, and for a take-off it is an empty row, so both cases end in the same
    // EquipWeapon_ExeSwap call.
    int32 Row = -1;
    if (StockKey == -1)
    {
        // The removed weapon needs a place to go. Without an empty row the answer is 1 and the
        // character keeps the weapon.
        Row = ItemCheck_FindVoidSlot(EQUIPMENT_CATEGORY_WEAPON);
        if (Row < 0)
        {
            VDK_EQUIP_PRINT("party equipment is full!\n");
            return 1;
        }
    }
    else if (ItemKey_Sheet(StockKey) == PLANDTID_t_party_equipment_weapon)
        Row = ItemKey_Row(StockKey);
    else
    {
        Battle_Assert(0, "Invalid PartyEquipment! (%d)", StockKey);
        return -1;
    }
    const int32 Result = EquipWeapon_ExeSwap(Character, Kind, Row);
    // Results 1 to 3 of the exchange become -1 because 1 already means a full stock to callers of
    // this function. A result of 2 therefore gives -1, while 0 stays 0.
    return Result >= 1 && Result <= 3 ? -1 : Result;
}
BATTLE_FUNCTION(PlayerUnit_SwapEquipment_Weapon, 3)

int32 PlayerUnit_SwapEquipment_ExeSwap_Accessory(int32 Character, int32 Kind, int32 StockKey)
{
    // Resolves the stock key to a row of the accessory store and leaves the exchange to the Raw
    // function. Any result of that function other than 0 is answered as -1, so 1 is kept for a
    // full store.
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C || (Kind != SlotAccessory1 && Kind != SlotAccessory2))
    {
        Battle_Assert(0, "Invalid Slabel_sEQ_SLOT_KIND");
        return -1;
    }
    const int32 Worn = _Accessory(*C, Kind);
    if (StockKey == -1)
    {
        // Taking off from an empty slot is refused before a free row is searched, as there would
        // be nothing to store in it.
        if (Worn == -1)
        {
            Party_Warning("accessory slot that you undo is empty!");
            return -1;
        }
        // The free row acts as the empty side of the exchange: the Raw function reads -1 from it
        // and moves the worn accessory into it.
        const int32 Row = ItemCheck_FindVoidSlot(EQUIPMENT_CATEGORY_ACCESSORY);
        if (Row < 0)
        {
            VDK_EQUIP_PRINT("party accessory is full!\n");
            return 1;
        }
        return PlayerUnit_SwapEquipment_ExeSwap_Accessory_Raw(Character, Kind, Row) == 0 ? 0 : -1;
    }
    if (ItemKey_Sheet(StockKey) != PLANDTID_t_party_equipment_accessory ||
        Common_IsInvalidExcelIndex(PLANDTID_t_party_equipment_accessory, ItemKey_Row(StockKey)))
    {
        Battle_Assert(0, "Invalid PartyEquipment");
        return -1;
    }
    return PlayerUnit_SwapEquipment_ExeSwap_Accessory_Raw(Character, Kind, ItemKey_Row(StockKey)) == 0 ? 0
                                                                                                       : -1;
}
BATTLE_FUNCTION(PlayerUnit_SwapEquipment_ExeSwap_Accessory, 3)

int32 PlayerUnit_SwapEquipment_ExeSwap_Accessory_Raw(int32 Character, int32 Kind, int32 StockRow)
{
    // Exchanges a slot with one store row in place, so no other row of the store moves. StockRow
    // is a plain row number here and not a stock key.
    FUnitParamRow* C = PartyData_Character(Character);
    const auto* S =
        BattleRecord_FindRow<const FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, StockRow);
    if (!C || !S || (Kind != SlotAccessory1 && Kind != SlotAccessory2))
    {
        Battle_Assert(0, "Invalid Slabel_sEQ_SLOT_KIND");
        return -1;
    }
    // Both sides are read before either is written, since the exchange overwrites the slot first
    // and the store row after it.
    const int32 New = S->km_globalkey;
    const int32 Old = _Accessory(*C, Kind);
    // With nothing on either side there is nothing to exchange, and the code below relies on at
    // least one of the two being a real key.
    if (New == -1 && Old == -1)
    {
        Battle_Assert(0, "both slot are empty!");
        return -1;
    }
    if (New != -1)
    {
        // The slot takes the new key first, then the store row is emptied, then the former
        // accessory is written into that same row. Emptying the row after that write would lose
        // the former accessory.
        _Accessory(*C, Kind) = New;
        ItemDel_PartyEquip_Accessory(StockRow);
        // A former accessory whose no-menu flag is 1 does not go back to the stock, and the store
        // row then stays empty.
        if (Old != -1 && Weapon_GetNoMenuFlag(Old) != 1)
            ItemAdd_PartyEquip_WriteEquip_Accessory(Old, StockRow);
        return 0;
    }
    // The store row was empty, so this is a take-off: Old is a real key here and moves into the
    // row.
    _Accessory(*C, Kind) = -1;
    ItemAdd_PartyEquip_WriteEquip_Accessory(Old, StockRow);
    return 0;
}
BATTLE_FUNCTION(PlayerUnit_SwapEquipment_ExeSwap_Accessory_Raw, 3)

int32 PlayerUnit_SwapMainSubWeapon(int32 Character)
{
    // Exchanges the links to the two worn weapon records and not their contents, so level,
    // experience and the other values travel with each weapon.
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 0;
    std::swap(C->km_eq_id_main, C->km_eq_id_sub);
    // Checked after the exchange, so it looks at the former sub weapon. An empty sub slot would
    // leave the character without a main weapon.
    Battle_Assert(PlayerUnit_GetEquipment_MainSlot(Character) != -1,
                  "Invalid Swap MainSub Weapon detected.(ID == 0)");
    PlayerUnit_UpdateParam_WhenEquipChange(Character);
    return 0;
}
BATTLE_FUNCTION(PlayerUnit_SwapMainSubWeapon, 1)

int32 Script_PlayerUnit_SwapMainSubWeapon(int32 Character)
{
    // Script entry that asks for permission first and answers 1 when the exchange is not allowed.
    // PlayerUnit_SwapMainSubWeapon itself makes no such check.
    if (EquipWeaponCheck_CanNotSwapMainSubWeapon(Character))
    {
        Battle_Assert(0, "Invalid SwapMainSubWeapon(UnitIdx = %d)\n", Character);
        return 1;
    }
    return PlayerUnit_SwapMainSubWeapon(Character);
}
BATTLE_FUNCTION(Script_PlayerUnit_SwapMainSubWeapon, 1)

int32 PlayerUnit_Set_EqStyle_Auto(int32 Character)
{
    // Derives the style from the equipment alone and writes it only when a pair of weapons
    // matches. On each failure the former style stays in the row.
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 1;
    const int32 MainKey = PlayerUnit_GetEquipment_MainSlot(Character);
    if (MainKey == -1)
    {
        Party_Warning("main slot is empty!");
        return 1;
    }
    const int32 Breed = _Breed(Character);
    // Both keys are turned into styles for the breed of the character, so the same weapon may
    // count differently for another breed.
    const int32 M = EquipCheck_StyleOfKey(MainKey, Breed);
    const int32 S = EquipCheck_StyleOfKey(PlayerUnit_GetEquipment_SubSlot(Character), Breed);
    int32 Style = -1;
    // The accepted pairs: a lone 0 gives 0, 0 with 0 gives 2, a lone 1, 3, 5 or 6 gives itself,
    // and 4 with 4 gives 4. For example main 3 with sub 0 fits none and is answered with 1, and so
    // is a 4 without its second 4.
    if (M == 0 && S == -1)
        Style = 0;
    else if (M == 0 && S == 0)
        Style = 2;
    else if ((M == 1 || M == 3 || M == 5 || M == 6) && S == -1)
        Style = M;
    else if (M == 4 && S == 4)
        Style = 4;
    // Tested apart from the pairs so that an unusable main weapon is reported with its key.
    if (M == -1)
    {
        Party_Warning("Invalid Equip in main slot! (equip in main slot is %d)", MainKey);
        return 1;
    }
    if (Style == -1)
    {
        Party_Warning("Invalid equipment in main_slot or sub_slot");
        return 1;
    }
    C->km_eq_style = u_char(Style);
    return 0;
}
BATTLE_FUNCTION(PlayerUnit_Set_EqStyle_Auto, 1)

int32 PlayerUnit_Set_EqStyle(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // A style that is still allowed is kept, which preserves a choice made among several possible
    // styles. Only a refused style is replaced by the derived one.
    if (C && EqStyle_EnableCheck2(Character, C->km_eq_style) == 1)
        return 0;
    return PlayerUnit_Set_EqStyle_Auto(Character);
}
BATTLE_FUNCTION(PlayerUnit_Set_EqStyle, 1)

int32 PlayerUnit_UpdateWeaponParam(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    // The weapons are addressed by their worn record and not by their key. The impresses, the
    // style and the weight follow from the equipment as a whole.
    Weapon_UpdateParam(C->km_eq_id_main);
    Weapon_UpdateParam(C->km_eq_id_sub);
    PlayerUnit_SetEquipBtlImpress(Character);
    EqStyle_EnableCheck(Character);
    PlayerUnit_UpdateEqWeight(Character);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_UpdateWeaponParam, 1)

int32 PlayerUnit_CalcEquipmentWeight(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 0;
    // Weapons are read through their worn records and accessories straight from the character row.
    // Each of the four entries may be -1 for an empty slot.
    const int32 Keys[] = {PlayerUnit_GetEquipment_MainSlot(Character),
                          PlayerUnit_GetEquipment_SubSlot(Character), C->km_eq_accessory1,
                          C->km_eq_accessory2};
    int32 Sum = 0;
    for (int32 I = 0; I < 4; ++I)
    {
        // The key is also left in temp array 0 at its slot kind, even when it is -1, so the caller
        // finds all four keys there after the call.
        Common_SetTempArray(0, I, Keys[I]);
        if (Keys[I] != -1)
            Sum = appWrapAdd(Sum, Weapon_GetWeight_Raw(ItemKey_Row(Keys[I])));
    }
    return Sum;
}
BATTLE_FUNCTION(PlayerUnit_CalcEquipmentWeight, 1)

int32 PlayerUnit_UpdateEqWeight(int32 Character)
{
    return PlayerUnit_SetWeight_Now(Character, PlayerUnit_CalcEquipmentWeight(Character));
}
BATTLE_FUNCTION(PlayerUnit_UpdateEqWeight, 1)

int32 PlayerUnit_GetEquipmentModel(int32 Character, int32 bMain, int32 bFirst)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // A missing character counts as an empty slot, so both lead to -1 through the same test.
    const int32 Key = C ? (bMain != 0 ? PlayerUnit_GetEquipment_MainSlot(Character)
                                      : PlayerUnit_GetEquipment_SubSlot(Character))
                        : -1;
    if (Key == -1)
        return -1;
    Battle_Assert(ItemKey_Sheet(Key) == PLANDTID_equipment_data, "Invalid EQ found.");
    const FEquipmentDataRow* D = Equipment_FindRow(ItemKey_Row(Key));
    if (!D)
        return -1;
    // The two models belong to the same piece; bFirst selects between them and bMain only selects
    // the weapon.
    return bFirst != 0 ? D->km_model_row : D->km_model_row_2;
}
BATTLE_FUNCTION(PlayerUnit_GetEquipmentModel, 3)

int32 PlayerUnit_CheckEquipment_CanNotEquip_Main(int32 Key)
{
    // This and the following checks hand their arguments to the EquipWeaponCheck functions and
    // return the answer unchanged, so a rule changed there holds for these entries too.
    return EquipWeaponCheck_CanNotEquip_Main(Key);
}
BATTLE_FUNCTION(PlayerUnit_CheckEquipment_CanNotEquip_Main, 1)

int32 PlayerUnit_CheckEquipment_CanNotEquip_Sub(int32 Character, int32 Key)
{
    return EquipWeaponCheck_CanNotEquip_Sub(Character, Key);
}
BATTLE_FUNCTION(PlayerUnit_CheckEquipment_CanNotEquip_Sub, 2)

int32 PlayerUnit_CheckEquipment_CanNotEquip_BreedOnly(int32 Breed, int32 Key)
{
    return EquipWeaponCheck_CanNotEquip_BreedOnly(Breed, Key);
}
BATTLE_FUNCTION(PlayerUnit_CheckEquipment_CanNotEquip_BreedOnly, 2)

int32 PlayerUnit_CheckEquipment_CanNotEquip_CharaOnly(int32 Character, int32 Key)
{
    return EquipWeaponCheck_CanNotEquip_CharaOnly(Character, Key);
}
BATTLE_FUNCTION(PlayerUnit_CheckEquipment_CanNotEquip_CharaOnly, 2)

int32 PlayerUnit_CheckEquipment_CanNotEquip_Accessory(int32 Key)
{
    return EquipWeaponCheck_CanNotEquip_Accessory(Key);
}
BATTLE_FUNCTION(PlayerUnit_CheckEquipment_CanNotEquip_Accessory, 1)

int32 Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot(int32 Character)
{
    return EquipWeaponCheck_CanNotAdd_SubSlot(Character);
}
BATTLE_FUNCTION(Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot, 1)

int32 Script_PlayerUnit_CanNotSwapMainSubWeapon(int32 Character)
{
    return EquipWeaponCheck_CanNotSwapMainSubWeapon(Character);
}
BATTLE_FUNCTION(Script_PlayerUnit_CanNotSwapMainSubWeapon, 1)

int32 PlayerUnit_SwapEquipment_Check_CanSwap(int32 Character, int32 Kind, int32 StockKey)
{
    return EquipWeaponCheck_CanSwap(Character, Kind, StockKey);
}
BATTLE_FUNCTION(PlayerUnit_SwapEquipment_Check_CanSwap, 3)

int32 PlayerUnit_Init_Equipment(int32 Character, int32 Pc)
{
    // Writes the start equipment from the unit_battle_pc row. Weapons go through
    // Init_Unit_Equipment_Weapon because they have records with level and experience; accessories
    // and the special piece are only keys in the character row.
    FUnitParamRow* C = PartyData_Character(Character);
    const auto* P = BattleRecord_FindRow<const FPartyPcRow>(PLANDTID_unit_battle_pc, Pc);
    if (!C || !P)
        return -1;
    Battle_Assert(P->km_eq_main_start >= 0, "Invalid main weapon detected.\n");
    if (P->km_eq_main_start >= 0)
        Init_Unit_Equipment_Weapon(Character, SlotMain, EQUIPMENT_KEY_PIECE + P->km_eq_main_start,
                                   P->km_eq_main_lv_start);
    // A negative start row means no sub weapon, and the sub record is then left as it is.
    if (P->km_eq_sub_start >= 0)
        Init_Unit_Equipment_Weapon(Character, SlotSub, EQUIPMENT_KEY_PIECE + P->km_eq_sub_start,
                                   P->km_eq_sub_lv_start);
    C->km_eq_accessory1 = _PieceKey(P->km_eq_acce1_start);
    C->km_eq_accessory2 = _PieceKey(P->km_eq_acce2_start);
    // The special piece uses the base of the key items and not that of the equipment, so _PieceKey
    // does not fit here.
    const int32 Special = P->km_eq_special_start & 0xFFFF;
    C->km_eq_accessory_special = Special == NoPiece ? -1 : EQUIPMENT_KEY_KEY_ITEM + Special;
    // The style is taken from the row without a test against the weapons. PlayerUnit_Init calls
    // EqStyle_EnableCheck right after this function.
    C->km_eq_style = P->km_eq_style_start;
    PlayerUnit_UpdateParam_WhenEquipChange(Character);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_Init_Equipment, 2)

int32 PlayerUnit_Init_Item(int32 Character, int32 Pc)
{
    FUnitParamRow* C = PartyData_Character(Character);
    // The row is addressed as bytes because the initial items are read by offset.
    const uint8* P =
        reinterpret_cast<const uint8*>(BattleRecord_FindRow<const FPartyPcRow>(PLANDTID_unit_battle_pc, Pc));
    if (!C || !P)
        return -1;
    const int32 Money = reinterpret_cast<const FPartyPcRow*>(P)->km_money_start;
    // The item and count fields are separate members, so these tables of pointers let the loop
    // reach them by index.
    s_int* Items[] = {&C->km_item1, &C->km_item2, &C->km_item3, &C->km_item4,
                      &C->km_item5, &C->km_item6, &C->km_item7, &C->km_item8};
    decltype(&C->km_num1) Nums[] = {&C->km_num1, &C->km_num2, &C->km_num3, &C->km_num4,
                                    &C->km_num5, &C->km_num6, &C->km_num7, &C->km_num8};
    // Row 0 gives its money and items to the party, and any other row gives them to the character
    // itself.
    if (Pc != 0)
        C->km_money = Money;
    else if (FPartyCommonRow* Common = PartyData_Common())
        Common->km_party_money = Money;
    for (int32 K = 0; K < InitialItemCount; ++K)
    {
        int32 Key = 0;
        // Copied byte by byte, so the read does not depend on the alignment of the entry.
        std::memcpy(&Key, P + InitialItemOffset + InitialItemStride * K, sizeof(Key));
        const int32 Count = P[InitialItemOffset + InitialItemStride * K + 4];
        // An entry needs both a key and a count above 0. Skipped entries are not closed up: if
        // entry 1 is empty, entry 2 still lands in km_item3.
        if (Key == -1 || Count == 0)
            continue;
        if (Pc != 0)
        {
            *Items[K] = Key;
            *Nums[K] = decltype(+C->km_num1)(Count);
        }
        else
            ShopScript_AddItem(Key, Count, 0);
    }
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_Init_Item, 2)

int32 Init_Unit_Equipment_Weapon(int32 Character, int32 Kind, int32 Key, int32 Level)
{
    // Validates the arguments and works out the experience that belongs to the level, then lets
    // the Raw function write the record.
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, "Invalid sUNIT_EQUIPMENT_WEAPON_Label!");
        return 1;
    }
    if (!_IsSlotKind(Kind))
    {
        Battle_Assert(0, "Invalid Slabel_sEQ_SLOT_KIND!");
        return 1;
    }
    const int32 Row = Equipment_RowOfKey(Key);
    if (Row < 0)
    {
        Battle_Assert(0, "Invalid EQ_Globalkey!");
        return 1;
    }
    if (Weapon_IsInvalid_ItemLevel(Level))
    {
        Battle_Assert(0, "Invalid level!");
        return 1;
    }
    // A piece with no-menu flag 1 has no experience curve applied and starts at 0; others get the
    // experience of the requested level.
    const int32 Exp = Weapon_GetNoMenuFlag_Raw(Row) == 1 ? 0 : Weapon_CalcExp(Row, Level);
    return Init_Unit_Equipment_Weapon_Raw(Character, Kind, Key, Level, Exp);
}
BATTLE_FUNCTION(Init_Unit_Equipment_Weapon, 4)

int32 Init_Unit_Equipment_Weapon_Raw(int32 Character, int32 Kind, int32 Key, int32 Level, int32 Exp)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Kinds other than main and sub have no weapon record and give -1.
    const int32 Record =
        !C ? -1 : (Kind == SlotMain ? C->km_eq_id_main : (Kind == SlotSub ? C->km_eq_id_sub : -1));
    FWornWeaponRow* W = BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Record);
    const int32 Row = Equipment_RowOfKey(Key);
    const FEquipmentDataRow* D = Equipment_FindRow(Row);
    if (!W || !D)
        return 1;
    const int32 Category = Weapon_GetEqCategory(Weapon_GetEqType(Row));
    // Only weapons and shields may be written, except that a piece with no-menu flag 1 passes
    // whatever its category is. This and the tests above come before the unload and the clear, so
    // a refusal leaves the old record intact.
    if (D->km_no_menu_flag != 1 && Category != EQUIPMENT_CATEGORY_WEAPON &&
        Category != EQUIPMENT_CATEGORY_SHIELD)
    {
        Battle_Assert(0, " ERROR!\n Invalid EquipCategory (%d)!!!\n", Category);
        return 1;
    }
    // The old weapon is unloaded while its record is still filled, then the record is cleared, and
    // only then is the new key written. A clear after the write would wipe the new weapon.
    Weapon_UnloadResident(Character, Kind);
    Battle_Builtin(EBuiltin::_Prog_ClearSheetIndex, 2, PLANDTID_t_unit_equipment_weapon, Record);
    W->km_eq_globalkey = Key;
    // Such a piece is complete with its key alone; the other fields keep their cleared values.
    if (D->km_no_menu_flag == 1)
        return 0;
    W->km_eq_lv = s_char(Level);
    W->km_eq_exp = Exp;
    W->km_phy_guard_ratio_base = s_short(Weapon_CalcPhyEva_Base(Row, Level));
    W->km_mgc_guard_ratio_base = s_short(Weapon_CalcMgcEva_Base(Row, Level));
    W->km_cd_exec_now = s_char(Weapon_GetCrdOnRate(Row));
    W->km_cd_success_now = s_char(Weapon_GetCrdScRate(Row));
    // Shields get the guard ratios and the values above but no attack, guard base or attribute
    // values, which stay cleared.
    if (Category == EQUIPMENT_CATEGORY_SHIELD)
        return 0;
    W->km_phy_atk_base = s_short(Weapon_CalcPhyAtk_Base(Row, Level));
    W->km_mgc_atk_base = s_short(Weapon_CalcMgcAtk_Base(Row, Level));
    W->km_phy_guard_base = s_short(Weapon_CalcPhyDef_Base(Row, Level));
    W->km_mgc_guard_base = s_short(Weapon_CalcMgcDef_Base(Row, Level));
    W->km_co_exec_now = s_char(Weapon_GetCroOnRate(Row));
    W->km_co_success_now = s_char(Weapon_GetCroScRate(Row));
    // A weapon without a valid attribute row keeps the cleared attribute values.
    if (!Common_IsInvalidExcelIndex(PLANDTID_battle_specials_attribute, D->km_attribute_row))
    {
        W->km_attr_atk_zan_now = u_char(Weapon_GetAttrAtkZan_Raw(D->km_attribute_row));
        W->km_attr_atk_da_now = u_char(Weapon_GetAttrAtkDa_Raw(D->km_attribute_row));
        W->km_attr_atk_syo_now = u_char(Weapon_GetAttrAtkShou_Raw(D->km_attribute_row));
        W->km_attr_atk_kan_now = u_char(Weapon_GetAttrAtkKantu_Raw(D->km_attribute_row));
    }
    return 0;
}
BATTLE_FUNCTION(Init_Unit_Equipment_Weapon_Raw, 5)

int32 PlayerUnit_FixedKeyItem(int32 Character)
{
    // The table is searched whether or not the party owns the item; PlayerUnit_AutoEquip_DaijiEq
    // tests possession.
    for (const FFixedKeyItem& F : GFixedKeyItems)
        if (F.Character == Character)
            return F.Key;
    return -1;
}

int32 PlayerUnit_AutoEquip_DaijiEq(int32 Character)
{
    const int32 Key = PlayerUnit_FixedKeyItem(Character);
    // Equips the fixed item only when the party has it, so the call does nothing for other
    // characters or before the item is obtained.
    if (Key != -1 && ItemCheck_IsPossesion_PartyItem(Key) == 1)
        EquipWeapon_EquipDaijiEq(Character, Key);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_AutoEquip_DaijiEq, 1)
