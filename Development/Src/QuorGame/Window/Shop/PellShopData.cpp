#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"

#include <cstring>

namespace
{
FBattleFunctionRef GCountItemNum{"ShopScript_CountItemNum", 1};
FBattleFunctionRef GEquipCheck{"Script_EquipCheckBeforeGet", 3};
constexpr int32 HERO_ID_AT = 6;
} // namespace

int32 PellShop_GetPartyMoney()
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_party_common, 0, int32(sizeof(int32)));
    if (!Row)
        return 0;
    int32 Money = 0;
    std::memcpy(&Money, Row, sizeof(Money));
    return Money;
}

int32 PellShop_CountItemNum(int32 ItemKey)
{
    int32 Count = 0;
    return GCountItemNum.Call(Count, ItemKey) ? Count : 0;
}

int32 PellShop_FindHeroRow()
{
    if (!PlanData_GetSheetSet())
        return -1;
    const int32 Hero = PlanSheet_FindRowIndex_unit_battle_pc(FName(TEXT("BtlFriQuor")), 0);
    if (Hero < 0)
        return -1;
    const int32 Count = PlanSheet_GetCount_t_unit_param();
    for (int32 Row = 0; Row < Count; ++Row)
        if (const uint8* Unit = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Row, HERO_ID_AT + 2);
            Unit && PellSheet_ReadUShort(Unit, HERO_ID_AT) == Hero)
            return Row;
    return -1;
}

bool PellShop_CanHeroEquip(uint8 Kind, int32 ItemKey)
{
    const int32 Hero = PellShop_FindHeroRow();
    const int32 First = Kind == 1 || Kind == 2 ? 0 : 2;
    for (int32 Slot = First; Slot < First + 2; ++Slot)
    {
        int32 Result = -1;
        if (GEquipCheck.Call(Result, Hero, Slot, ItemKey) && Result >= 0)
            return true;
    }
    return false;
}
