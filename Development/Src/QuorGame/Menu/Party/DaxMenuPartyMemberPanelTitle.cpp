/*
 * Shows the title bar, whose label is chosen again on each tick from the controller's mode, so a
 * mode set after opening still reaches the text. Init starts with the party label, which stands
 * until Tick finds a controller; Draw only hands the image keys to the shared title helper.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTitle.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

IMPLEMENT_CLASS(UDaxMenuPartyMemberPanelTitle)

const TCHAR* DaxPartyMemberTitle_Label(int32 Mode, bool bFullGuild)
{
    if (Mode == 0)
        return TEXT("party_member");
    if (Mode == 1)
        return bFullGuild ? TEXT("guilds_dismiss") : TEXT("guild2_dismiss");
    return nullptr;
}

void UDaxMenuPartyMemberPanelTitle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    DaxPartyTitle_Init(*this, TEXT("party_member"));
}

void UDaxMenuPartyMemberPanelTitle::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    static const int32 Images[4] = {4, 3, 2, 6};
    DaxPartyTitle_Draw(*this, Canvas, Images);
}

void UDaxMenuPartyMemberPanelTitle::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    // Tested after the base tick, so the state seen is the one that tick left.
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const auto* Member = FindControllerAs<UDaxMenuPartyMemberCtrl>();
    if (!Member)
        return;
    const int32 Mode = Member->m_Mode;
    // Stays false when the menu manager or guild menu is missing, so mode 1 then falls back to
    // "guild2_dismiss".
    bool bFullGuild = false;
    if (Mode == 1)
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            if (const UDaxMenuGuild* Guild = Menus->GetMenuGuild())
                bFullGuild = Guild->IsFullGuild();
    if (const TCHAR* Label = DaxPartyMemberTitle_Label(Mode, bFullGuild))
        DaxPartyTitle_SetLabel(*this, Label);
}
