/*
 * Brings the enabled party unions into battle in menu order. The order is packed into a single
 * integer, which the entry loop unpacks to pair each party union with a battle union index and a
 * start position. Entering a union sets up its battle record from the party row and then starts
 * the preload of each member. Start offsets pass through the shared temp array, so its first eight
 * rows are overwritten.
 */
#include "Development/Src/QuorGame/Battle/Party/PlayerUnionEntry.h"

#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionEntry.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitEntry.h"
#include "Platform/Core/WrapMath.h"

namespace
{
// Eight 3-bit entries fill bits 0 to 23, and the count starts at bit 24.
constexpr int32 OrderBits = 3;
constexpr int32 OrderCountShift = 24;
constexpr int32 OrderEmpty = 7;
constexpr int32 BoxSize = 750;
} // namespace

int32 EntryPlayerUnion_GetEntryNo_from_SortId()
{
    FPartySortEntry Entries[PARTY_UNION_COUNT];
    int32 N = 0;
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        if (const FUnionParamRow* R = PartyData_Union(U); R && R->km_enable)
            Entries[N++] = {uint32(uint16(R->km_menu_sort_id)), U};
    PartyData_StableSort(Entries, N);
    // The count is needed because 7 is both the filler and a real union index. If only unions 5
    // and 2 are enabled and sort in that order, the word is 0x02FFFFD5.
    int32 Word = N << OrderCountShift;
    for (int32 I = 0; I < PARTY_UNION_COUNT; ++I)
        Word |= (I < N ? Entries[I].Index & OrderEmpty : OrderEmpty) << (OrderBits * I);
    return Word;
}
BATTLE_FUNCTION(EntryPlayerUnion_GetEntryNo_from_SortId, 0)

int32 EntryPlayerUnion_EntryAllUnion(int32 X, int32 Y, int32 Angle)
{
    for (int32 I = 0; I < PARTY_UNION_COUNT; ++I)
    {
        Common_SetTempArray(I, 0, GEntryStartOffsets[I].X);
        Common_SetTempArray(I, 1, GEntryStartOffsets[I].Y);
    }
    const int32 Word = EntryPlayerUnion_GetEntryNo_from_SortId();
    // Four bits are enough, as the count is at most 8.
    const int32 N = (Word >> OrderCountShift) & 0xF;
    for (int32 I = 0; I < N; ++I)
    {
        const int32 U = (Word >> (OrderBits * I)) & OrderEmpty;
        const FUnionParamRow* R = PartyData_Union(U);
        Battle_Assert(R && R->km_enable, "Union is disable!!(unionIdx = %d)\n", U);
        EntryPlayerUnion_EntryUnion(U, I, appWrapAdd(X, Common_GetTempArray(I, 0)),
                                    appWrapAdd(Y, Common_GetTempArray(I, 1)), Angle);
    }
    return 0;
}
BATTLE_FUNCTION(EntryPlayerUnion_EntryAllUnion, 3)

int32 EntryPlayerUnion_EntryUnion(int32 PartyUnion, int32 Union, int32 X, int32 Y, int32 Angle)
{
    const FUnionParamRow* R = PartyData_Union(PartyUnion);
    if (!R)
    {
        Battle_Assert(0, "EntryPlayerUnion_GetCharacterID() : Invalid index(%d)\n", PartyUnion);
        return -1;
    }
    // The old battle record is cleared before setup, so nothing from an earlier entry carries
    // over.
    BattleUnion_ClearParamDirect(Union);
    BattleUnionPlayer_SetupParam(Union, PartyUnion, R->km_union_type, R->km_name_type, R->km_name_type_id, X,
                                 Y, 0, Angle, BoxSize, BoxSize, 0);
    // Empty slots are skipped, but members keep their party slot number in battle.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (const int32 C = EntryPlayerUnion_GetCharacterID(PartyUnion, Slot); C >= 0)
            EntryPlayerUnion_EntryUnit(C, Union, Slot);
    BattleUnion_SetEntryTurnNo(Union, BattleMain_GetTurn());
    return -1;
}
BATTLE_FUNCTION(EntryPlayerUnion_EntryUnion, 5)

int32 EntryPlayerUnion_GetCharacterID(int32 PartyUnion, int32 Slot)
{
    // Only reports; the result still comes from the row lookup below.
    if (PartyUnion < 0)
        Battle_Assert(0, "EntryPlayerUnion_GetCharacterID() : Invalid index(%d)\n", PartyUnion);
    if (Slot < 0 || Slot >= UNION_SLOT_COUNT)
    {
        Battle_Assert(0, "EntryPlayerUnion_GetCharacterID() : Invalid id(%d)\n", Slot);
        return -1;
    }
    FUnionParamRow* R = PartyData_Union(PartyUnion);
    return R ? *PartyData_Slot(*R, Slot) : -1;
}
BATTLE_FUNCTION(EntryPlayerUnion_GetCharacterID, 2)

int32 EntryPlayerUnion_EntryUnit(int32 Character, int32 Union, int32 Slot)
{
    // A character without a row is passed over silently.
    if (const FUnitParamRow* C = PartyData_Character(Character))
        BattleUnitPlayer_StartPreLoad(Union, Slot, C->km_chara_pc_id, 0);
    return -1;
}
BATTLE_FUNCTION(EntryPlayerUnion_EntryUnit, 3)
