// What the shop windows read of the party: its money and its stock of an
// item, through the sheets and the shop logic.
#pragma once

#include "Development/Src/QuorGame/Window/PellSheetRows.h" // PellShop_FindHeroRow
#include "Platform/Core/CoreTypes.h"

// The party money: the int32 at byte 0 of row 0 of "t_party_common" (0
// without the row).
int32 PellShop_GetPartyMoney();
// The party's stock of the item (ShopScript_CountItemNum); 0 when the shop
// logic is not there.
int32 PellShop_CountItemNum(int32 ItemKey);
// Whether the hero can wear the piece: Script_EquipCheckBeforeGet on
// slots 0 and 1 (weapons and shields, Kind 1 and 2) or 2 and 3 (others),
// not negative for either.
bool PellShop_CanHeroEquip(uint8 Kind, int32 ItemKey);
