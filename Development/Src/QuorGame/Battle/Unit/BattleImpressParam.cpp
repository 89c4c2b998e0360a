/*
 * Turns a numbered parameter kind into a byte position inside an impression row and reads the
 * value there. A constant table describes runs of consecutive kinds by first kind, length, offset
 * and width; BtlImpress_GetParam checks the row number, finds the run that holds the kind and
 * reads the raw row bytes. The table therefore depends on the member layout of the row type, part
 * of which is asserted at compile time.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleImpressParam.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace
{
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;

// A run of consecutive kinds stored side by side in the row.
struct FImpressKindRun
{
    // The run covers FirstKind up to, but not including, FirstKind + Count.
    int32 FirstKind;
    // Must be 1 for a 16-bit entry, because the read of a short does not add the kind's distance
    // from FirstKind.
    int32 Count;
    // Byte offset in the row of the value for FirstKind.
    size_t Offset;
    bool bShort; // signed 16 bits; otherwise unsigned 8 bits
};

#define VDK_IMPRESS_RUN(First, Count, Member, bShort)                                                        \
    FImpressKindRun                                                                                          \
    {                                                                                                        \
        First, Count, offsetof(FImpressRow, Member), bShort                                                  \
    }

// Every parameter kind of an impression row, by the member that holds it.
// Members named alone hold a run of kinds that continues in the members after
// them (checked below).
constexpr std::array<FImpressKindRun, 32> GImpressKinds{{
    VDK_IMPRESS_RUN(0, 7, km_param, false),
    VDK_IMPRESS_RUN(100, 4, km_atk_attribute_defence, false),
    VDK_IMPRESS_RUN(200, 5, km_atk_type_defence, false),
    VDK_IMPRESS_RUN(300, 4, km_atk_attribute_offence, false),
    VDK_IMPRESS_RUN(400, 5, km_atk_type_offence, false),
    VDK_IMPRESS_RUN(1100, 7, km_eqstyle_teeth, false),
    VDK_IMPRESS_RUN(1200, 6, km_eqcategory_teeth, false),
    VDK_IMPRESS_RUN(1300, 1, km_attack_teeth, false),
    VDK_IMPRESS_RUN(1400, 2, km_attack_hitup, false),
    VDK_IMPRESS_RUN(1500, 2, km_damage_off, false),
    VDK_IMPRESS_RUN(1600, 2, km_guard_up, false),
    VDK_IMPRESS_RUN(1700, 5, km_skill_teeth, false),
    VDK_IMPRESS_RUN(1800, 1, km_leanon_ap, false),
    VDK_IMPRESS_RUN(2000, 2, km_st_availableness, false), // st_availableness, st_affection
    VDK_IMPRESS_RUN(3000, 1, km_sp_breed_category, true),
    VDK_IMPRESS_RUN(3001, 1, km_sp_breed_category_num, false),
    VDK_IMPRESS_RUN(3100, 1, km_sp_breed, true),
    VDK_IMPRESS_RUN(3101, 1, km_sp_breed_num, false),
    VDK_IMPRESS_RUN(4000, 7, km_magic_skill_offence_damage, false),
    VDK_IMPRESS_RUN(4100, 7, km_magic_skill_defence_damage, false),
    VDK_IMPRESS_RUN(5000, 6, km_item_skill_offence_damage, false),
    VDK_IMPRESS_RUN(5100, 6, km_item_skill_defence_damage, false),
    VDK_IMPRESS_RUN(6000, 2, km_moral_up, false),         // moral_up, moral_down
    VDK_IMPRESS_RUN(7000, 3, km_ct_incidence, false),     // ct_incidence, co_success, cd_success
    VDK_IMPRESS_RUN(8000, 2, km_addition_success, false), // addition_success, addition_teeth
    VDK_IMPRESS_RUN(8100, 2, km_add_effect_offence, false),
    VDK_IMPRESS_RUN(8200, 2, km_add_effect_defence, false),
    VDK_IMPRESS_RUN(9001, 1, km_repeal_unit_status, true),
    VDK_IMPRESS_RUN(9101, 1, km_repeal_union_status, true),
    VDK_IMPRESS_RUN(10003, 12, km_ability_effect, false),
    VDK_IMPRESS_RUN(11000, 1, km_ability_damage_ap, false),
    VDK_IMPRESS_RUN(11001, 1, km_ability_terminate_ap, false),
}};
#undef VDK_IMPRESS_RUN

// These runs cross from one named member into the next, so the members must lie side by side. If
// the row layout changes, the build stops here instead of a kind reading a neighbouring field.
static_assert(offsetof(FImpressRow, km_st_affection) == offsetof(FImpressRow, km_st_availableness) + 1);
static_assert(offsetof(FImpressRow, km_moral_down) == offsetof(FImpressRow, km_moral_up) + 1);
static_assert(offsetof(FImpressRow, km_cd_success) == offsetof(FImpressRow, km_ct_incidence) + 2);
static_assert(offsetof(FImpressRow, km_addition_teeth) == offsetof(FImpressRow, km_addition_success) + 1);

const FImpressKindRun* FindKind(int32 Kind)
{
    // The runs do not overlap, so their order in the table does not affect the result. Numbers in
    // the gaps belong to no run: kind 7 lies between 0-6 and 100-103 and gives null.
    for (const FImpressKindRun& Run : GImpressKinds)
        if (Kind >= Run.FirstKind && Kind < Run.FirstKind + Run.Count)
            return &Run;
    return nullptr;
}
} // namespace

int32 BtlImpress_GetParam(int32 Impress, int32 Kind)
{
    // Has to come before the row is fetched, since the row pointer is used below without a null
    // test.
    if (Impress < 0 ||
        Impress >= Battle_CallBuiltin(EBuiltin::_Prog_GetSheetDataCount, 1, PLANDTID_battle_specials_impress))
        return -1;
    const FImpressKindRun* Run = FindKind(Kind);
    if (!Run)
        return -1;
    const uint8* Row = static_cast<const uint8*>(PlanSheet_GetRow(PLANDTID_battle_specials_impress, Impress));
    if (Run->bShort)
    {
        int16 Value;
        // Copied bytewise because the row is addressed as plain bytes, which avoids an aliased or
        // misaligned read. The value is signed, so a stored -1 looks the same as the answer for an
        // unknown kind.
        std::memcpy(&Value, Row + Run->Offset, sizeof(Value));
        return Value;
    }
    // Byte values follow each other in kind order: kind 1103 is in the run starting at 1100, so it
    // reads the byte 3 past km_eqstyle_teeth. The result is 0-255.
    return Row[Run->Offset + size_t(Kind - Run->FirstKind)];
}
BATTLE_FUNCTION(BtlImpress_GetParam, 2)
