// The party menu's dismiss round trip from a guild, as far as the guild's
// side of it goes: the member screen in dismiss mode is not built yet, so
// its opening is the flag the party menu keeps.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

void UDaxMenuParty::SetGuildDismissOpen(int32 bOn)
{
    RecordValue(TEXT("SetGuildDismissOpen"), bOn != 0 ? 1 : 0);
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UDaxMenuGuild* Guild = Menus ? Menus->GetMenuGuild() : nullptr;
    if (bOn)
    {
        bGuildDismissOpen = true;
        if (Guild)
        {
            // The guild stays open underneath the member screen.
            Guild->SetOpen(0, 1);
            Guild->m_StateFlags |= DAXGUILD_OPEN;
        }
        return;
    }
    bGuildDismissOpen = false;
    if (!Guild)
        return;
    Guild->SetOpen(1, Guild->IsFullGuild() ? 1 : 0);
    if (UPellSelectWindow* Top = Guild->GetTopMenu())
        Top->Cursor = DAXGUILDTOP_DISMISS;
}
