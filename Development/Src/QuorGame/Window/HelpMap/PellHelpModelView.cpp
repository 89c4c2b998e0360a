// The model-view pages of the weapon and shield helps (page 4 of each).
#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UPellWeaponHelpWindow4)
IMPLEMENT_CLASS(UPellShieldHelpWindow4)

// ---- Weapon page 4 ----

UPellWeaponHelpWindow4::UPellWeaponHelpWindow4()
{
    Look = PellHelp_PageLook(EPellHelpPage::Weapon4);
}

void UPellWeaponHelpWindow4::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    ShownItem = Item;
}

void UPellWeaponHelpWindow4::StartModelLoad()
{
}

// ---- Shield page 4 ----

UPellShieldHelpWindow4::UPellShieldHelpWindow4()
{
    Look = PellHelp_PageLook(EPellHelpPage::Shield4);
}

void UPellShieldHelpWindow4::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    ShownItem = Item;
}

void UPellShieldHelpWindow4::StartModelLoad()
{
}
