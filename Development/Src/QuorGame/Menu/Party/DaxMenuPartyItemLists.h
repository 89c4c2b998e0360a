// The party's belongings as the goods, equipment-slot and unit-info screens
// show them: six groups of lists of entries, built in one pass over the
// party sheets by UDaxMenuParty::RebuildItemLists.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/FString.h"

// Entry flags.
inline constexpr uint32 DAXPARTYITEM_NO_DISCARD = 0x1;
inline constexpr uint32 DAXPARTYITEM_EQUIP_FIRST = 0x2;  // main hand, accessory slot 1
inline constexpr uint32 DAXPARTYITEM_EQUIP_SECOND = 0x4; // sub hand, accessory slot 2
inline constexpr uint32 DAXPARTYITEM_TWO_HANDED = 0x8;

// Groups in their order.
enum : int32
{
    DAXPARTYITEM_GROUP_WEAPONS = 0,
    DAXPARTYITEM_GROUP_ACCESSORIES = 1,
    DAXPARTYITEM_GROUP_TOOLS = 2,
    DAXPARTYITEM_GROUP_MATERIALS = 3,
    DAXPARTYITEM_GROUP_MONSTER = 4,
    DAXPARTYITEM_GROUP_VALUABLES = 5,
    DAXPARTYITEM_GROUPS = 6,
};

struct FDaxPartyItemEntry
{
    int32 ItemId = -1;
    int32 Level = 0;
    int32 Count = 0;
    int32 SortKey = 0;
    bool bListTop = false;
    FPellCodes NameText;
    FString IconPackage;
    FString IconName;
    uint32 Flags = 0;
    int32 SourceRow = -1;
};

using FDaxPartyItemList = TArray<FDaxPartyItemEntry>;
using FDaxPartyItemGroup = TArray<FDaxPartyItemList>;

// The "word_menu_misc" label of a weapon level: "eq_level_0", or the plus or
// minus label with the size held at 9.
FString DaxPartyItem_LevelLabel(int32 Level);
