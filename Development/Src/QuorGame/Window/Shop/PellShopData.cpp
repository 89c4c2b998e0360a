/*
 * Answers the shop windows' questions about party money, item stock and what the hero can wear,
 * from a sheet row or from script functions called by name. No answer is kept here, so every call
 * asks afresh.
 */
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

bool PellShop_CanHeroEquip(uint8 Kind, int32 ItemKey)
{
    const int32 Hero = PellShop_FindHeroRow();
    const int32 First = Kind == 1 || Kind == 2 ? 0 : 2;
    for (int32 Slot = First; Slot < First + 2; ++Slot)
    {
        // Result starts at -1, so a call that fails or leaves it unwritten counts as a refusal.
        // The first slot that accepts the piece ends the search.
        int32 Result = -1;
        if (GEquipCheck.Call(Result, Hero, Slot, ItemKey) && Result >= 0)
            return true;
    }
    return false;
}
