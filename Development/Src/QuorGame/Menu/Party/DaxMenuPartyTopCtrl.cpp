// The top screen's controller: the commands the field's work values allow,
// the cursor over them with its help line, and the way into every other
// party screen, the config and save screens and the jump to the title.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrl.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelBattleRank.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMainMenu.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMoney.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <array>

// CreatePanels picks the mode and the opening state from the party menu's open flags, then builds
// the item list that the cursor runs over. UpdateState does the work of the current state: the
// menu state reads the keys through UpdateMenu, and DecideItem either requests another state or
// lets the party menu switch to another screen. The other states open their screen on entry and
// poll until it has closed. CloseMenu is the common way out, and the static LastChosenItem carries
// the cursor's item over to the next opening.
IMPLEMENT_CLASS(UDaxMenuPartyTopCtrl)

uint8 UDaxMenuPartyTopCtrl::LastChosenItem = 0;

namespace
{
struct FTopItemRow
{
    const TCHAR* Caption; // "word_menu_command"
    const TCHAR* Help;    // "msg_active_help"
};
// Indexed by item id, not by menu row, so the order must match the item constants. A row left out
// would still compile and leave null labels at the end.
constexpr std::array<FTopItemRow, DAXPARTYTOP_ITEM_COUNT> TopItems = {{
    {TEXT("quor_equipment"), TEXT("ptm_quor_equipment")},
    {TEXT("quor_skill"), TEXT("ptm_quor_skill")},
    {TEXT("union_board"), TEXT("ptm_union_board")},
    {TEXT("party_member"), TEXT("ptm_party_member")},
    {TEXT("party_inventory"), TEXT("ptm_party_inventory")},
    {TEXT("quest"), TEXT("ptm_quest")},
    {TEXT("mascot"), TEXT("ptm_mascot")},
    {TEXT("config"), TEXT("ptm_config")},
    {TEXT("save"), TEXT("ptm_save")},
    {TEXT("title_jump"), TEXT("ptm_title_jump")},
}};

// The panel classes by slot; the main menu first.
using FPanelClassOf = UClass* (*)();
constexpr std::array<FPanelClassOf, 6> PanelClasses = {
    &UDaxMenuPartyTopPanelMainMenu::StaticClass,     &UDaxMenuPartyTopPanelUnion::StaticClass,
    &UDaxMenuPartyTopPanelNow::StaticClass,          &UDaxMenuPartyTopPanelMoney::StaticClass,
    &UDaxMenuPartyTopPanelUnionUnitNum::StaticClass, &UDaxMenuPartyTopPanelBattleRank::StaticClass,
};
// Both slot numbers are positions in the table above and have to change with its order.
constexpr int32 MAIN_MENU_SLOT = 0;
constexpr int32 UNIT_COUNT_SLOT = 4;

// Sounds of "se_list".
constexpr int32 SE_OPEN = 52;
constexpr int32 SE_MOVE = 53;
constexpr int32 SE_DECIDE = 54;
constexpr int32 SE_CANCEL = 55;
constexpr int32 SE_REFUSED = 221;

// The large unit-info screen's modes: equipment and skills.
constexpr int32 BIG_MODE_EQUIPMENT = 3;
constexpr int32 BIG_MODE_SKILL = 4;

UDaxMenuInfo* MenuInfo()
{
    return PellMenu_GetMenuInfo();
}

// Every texture of more than one mip not yet flagged is flagged to keep its
// mips resident. Every mip is resident here already (nothing streams), so
// the resource stays: made anew, it would leave the materials compiled over
// it pointing at the freed one.
void FlagTextureMips()
{
    for (TObjectIterator<UTexture2D> It; It; ++It)
    {
        UTexture2D* Texture = *It;
        // This runs on each accepted decision and on entering config or save, so textures flagged
        // earlier are skipped and only those loaded since are touched.
        if (Texture->GetNumMips() <= 1 || Texture->bForceMiplevelsToBeResident)
            continue;
        Texture->bForceMiplevelsToBeResident = 1;
    }
}
} // namespace

// An id out of range, such as the -1 of GetCursorItem, gives an empty string and not null, so the
// result can always be made into an FString.
const TCHAR* DaxPartyTop_CaptionLabel(int32 Item)
{
    return Item >= 0 && Item < DAXPARTYTOP_ITEM_COUNT ? TopItems[size_t(Item)].Caption : TEXT("");
}

const TCHAR* DaxPartyTop_HelpLabel(int32 Item)
{
    return Item >= 0 && Item < DAXPARTYTOP_ITEM_COUNT ? TopItems[size_t(Item)].Help : TEXT("");
}

void UDaxMenuPartyTopCtrl::CreatePanels()
{
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    // Without a party menu the flags count as 0, which opens the normal menu.
    const uint32 Flags = Party ? Party->OpenFlags : 0u;
    Mode = DAXPARTYTOP_MODE_NORMAL;
    // Idle until the first tick enters the opening state, so its entry runs.
    CurrentState = DAXPARTYTOP_STATE_IDLE;
    // The default request; an open flag below puts its own state in its place. If both flags are
    // set, unit info wins over save.
    RequestState(DAXPARTYTOP_STATE_MENU);
    if (Flags & DAXPARTY_OPEN_UNITINFO)
    {
        Mode = DAXPARTYTOP_MODE_UNITINFO;
        RequestState(DAXPARTYTOP_STATE_EQUIPMENT);
    }
    else if (Flags & DAXPARTY_OPEN_SAVE)
    {
        Mode = DAXPARTYTOP_MODE_SAVE;
        RequestState(DAXPARTYTOP_STATE_SAVE);
    }
    // The items must exist before the cursor is looked up in them, and the help line needs the
    // cursor. All three are ready before the frame makes the panels.
    RebuildMenuItems();
    Cursor = 0;
    // The item is remembered by id because its row can change: quest is row 5 with every item
    // listed, but row 3 when two items before it are hidden. If it is no longer listed, or was the
    // title jump, the cursor stays on row 0.
    if (LastChosenItem != DAXPARTYTOP_TITLE_JUMP)
        for (size_t I = 0; I < MenuItems.size(); ++I)
            if (MenuItems[I] == LastChosenItem)
                Cursor = int32(I);
    RefreshHelpLine();
    UDaxMenuPartyScreenCtrl::CreatePanels();
}

void UDaxMenuPartyTopCtrl::Close()
{
    UDaxMenuPartyScreenCtrl::Close();
    // Openings for unit info or save do not change the remembered item. The test for 0 or more
    // keeps a -1 from being stored as 255.
    if (Mode == DAXPARTYTOP_MODE_NORMAL && GetCursorItem() >= 0)
        LastChosenItem = uint8(GetCursorItem());
}

void UDaxMenuPartyTopCtrl::Tick(float DeltaSeconds)
{
    UDaxMenuPartyScreenCtrl::Tick(DeltaSeconds);
    // A top closed in this frame leaves the small screen to the manager and
    // to the screen it switched to.
    if (!IsRunning())
        return;
    // The small unit-info screen shows exactly with the unit-info states.
    const bool bSmall =
        CurrentState == DAXPARTYTOP_STATE_EQUIPMENT || CurrentState == DAXPARTYTOP_STATE_SKILL;
    // Set again on every tick that gets this far, not on entry and leave, so any way out of the
    // two states hides the small screen.
    if (UDaxMenuParty* Party = DaxMenuParty_Get())
        Party->SetUnitInfoSmallShown(bSmall ? 1 : 0);
}

UClass* UDaxMenuPartyTopCtrl::GetPanelClass(int32 Slot) const
{
    if (Slot < 0 || size_t(Slot) >= PanelClasses.size())
        return nullptr;
    return PanelClasses[size_t(Slot)]();
}

bool UDaxMenuPartyTopCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    // The title jump keeps the panels up while the screen fades out; in the equipment, skill,
    // config and save states none is shown.
    if (S != DAXPARTYTOP_STATE_MENU && S != DAXPARTYTOP_STATE_TITLE_JUMP)
        return false;
    // The flag comes from RebuildMenuItems, so the unit count shows only if the union board is on
    // the menu.
    if (Slot == UNIT_COUNT_SLOT)
        return (StatusFlags & DAXPARTYTOP_SHOW_UNIT_COUNT) != 0;
    return Slot >= 0 && size_t(Slot) < PanelClasses.size();
}

// Fills two parallel lists, which must always grow together. A work value of 0 or less hides the
// item, 1 lists it enabled, and a greater value lists it but makes DecideItem refuse it. Values 1,
// 0 and 2 for the first three items and 0 for the rest give items 0, 2 and the title jump, enabled
// as 1, 0 and 1.
void UDaxMenuPartyTopCtrl::RebuildMenuItems()
{
    MenuItems.clear();
    ItemEnabled.clear();
    // Cleared before the loop, so that the unit count goes away again when the union board is no
    // longer listed.
    StatusFlags &= ~DAXPARTYTOP_SHOW_UNIT_COUNT;
    for (int32 Item = 0; Item < DAXPARTYTOP_TITLE_JUMP; ++Item)
    {
        const int32 Work =
            GQuorField ? GQuorField->GetIntWork(DAXPARTYTOP_WORK_KIND, DAXPARTYTOP_WORK_FIRST + Item) : 0;
        if (Work <= 0)
            continue;
        MenuItems.push_back(uint8(Item));
        ItemEnabled.push_back(Work == 1 ? 1 : 0);
        if (Item == DAXPARTYTOP_UNION_BOARD)
            StatusFlags |= DAXPARTYTOP_SHOW_UNIT_COUNT;
    }
    // Added whatever the work values are, so the menu has at least this one item even without a
    // field.
    MenuItems.push_back(DAXPARTYTOP_TITLE_JUMP);
    ItemEnabled.push_back(1);
}

// Turns the cursor's row into an item id; -1 when the row lies outside the list, as before the
// items are built.
int32 UDaxMenuPartyTopCtrl::GetCursorItem() const
{
    if (Cursor < 0 || size_t(Cursor) >= MenuItems.size())
        return -1;
    return MenuItems[size_t(Cursor)];
}

void UDaxMenuPartyTopCtrl::RefreshHelpLine()
{
    const int32 Item = GetCursorItem();
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Item < 0 || !Menus)
        return;
    FPellCodes Text;
    // A help text that is not found clears the line, so the help of the item before does not stay
    // on screen.
    if (!PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, FString(DaxPartyTop_HelpLabel(Item)), Text))
        Text.clear();
    Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Text), 0.0f);
}

void UDaxMenuPartyTopCtrl::CloseMenu()
{
    RequestState(DAXPARTYTOP_STATE_CLOSED);
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party)
        return;
    // CurrentState is read after the closed state was requested, which relies on a request leaving
    // it unchanged until the state is really entered. The party menu is closed by the same kind of
    // call that fits its opening: unit info or save only when still in that mode's own state,
    // otherwise the plain one.
    if (Mode == DAXPARTYTOP_MODE_UNITINFO && CurrentState == DAXPARTYTOP_STATE_EQUIPMENT)
        Party->SetOpenForUnitInfo(0, 1);
    else if (Mode == DAXPARTYTOP_MODE_SAVE && CurrentState == DAXPARTYTOP_STATE_SAVE)
        Party->SetOpenForSave(0, 1);
    else
        Party->SetOpen(0, 1);
}

bool UDaxMenuPartyTopCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    // No state has anything to undo when it is left.
    if (bLeave)
        return true;
    UDaxMenuParty* Party = DaxMenuParty_Get();
    UDaxMenuInfo* Info = MenuInfo();
    switch (S)
    {
        case DAXPARTYTOP_STATE_MENU:
            if (bEnter)
            {
                // Openings straight into unit info or save make no opening sound here.
                if (Mode == DAXPARTYTOP_MODE_NORMAL)
                    PlaySystemSound(SE_OPEN);
                // The menu state is also entered on the way back from the equipment, skill, config
                // and save screens, so the line is set to the cursor's item again.
                RefreshHelpLine();
            }
            else
                UpdateMenu();
            return true;
        case DAXPARTYTOP_STATE_EQUIPMENT:
        case DAXPARTYTOP_STATE_SKILL:
            if (bEnter)
            {
                if (Party)
                {
                    Party->SetUnitInfoBigShown(1);
                    Party->SetUnitInfoBigUnits(TArray<int32>{0}, 0);
                    Party->SetUnitInfoBigMode(S == DAXPARTYTOP_STATE_EQUIPMENT ? BIG_MODE_EQUIPMENT
                                                                               : BIG_MODE_SKILL);
                    Party->SetUnitInfoSmallUnit(0);
                }
                return true;
            }
            // The state lasts as long as the big screen is shown. Without a party menu it ends on
            // the first update after entry.
            if (Party && Party->IsUnitInfoBigShown())
                return true;
            // If the menu was opened just for the equipment screen, leaving that screen closes the
            // whole menu; otherwise the player returns to the item list.
            if (Mode == DAXPARTYTOP_MODE_UNITINFO && S == DAXPARTYTOP_STATE_EQUIPMENT)
                CloseMenu();
            else
                RequestState(DAXPARTYTOP_STATE_MENU);
            return true;
        case DAXPARTYTOP_STATE_CONFIG:
            if (bEnter)
            {
                FlagTextureMips();
                // Without the info menu the entry opens nothing, and the next update goes back to
                // the item list.
                if (Info)
                {
                    Info->SetConfigOpen(true);
                    Info->SetConfigMode(1);
                }
            }
            else if (!Info || !Info->IsConfigOpen())
                RequestState(DAXPARTYTOP_STATE_MENU);
            return true;
        case DAXPARTYTOP_STATE_SAVE:
            if (bEnter)
            {
                FlagTextureMips();
                if (Info)
                {
                    Info->SetSaveLoadOpen(true);
                    Info->SetSaveLoadMode(1);
                }
            }
            else if (!Info || !Info->IsSaveLoadOpen())
            {
                // Same rule as for unit info: a menu opened only to save closes together with the
                // save screen.
                if (Mode == DAXPARTYTOP_MODE_SAVE)
                    CloseMenu();
                else
                    RequestState(DAXPARTYTOP_STATE_MENU);
            }
            return true;
        case DAXPARTYTOP_STATE_TITLE_JUMP:
            if (bEnter)
            {
                // The timer and the fade get the same length, so the jump comes only when the fade
                // has had its full time.
                TitleJumpTimer = DAXPARTYTOP_TITLE_FADE_SECONDS;
                if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
                    Windows->FadeOut(PELLFADE_BLACK, DAXPARTYTOP_TITLE_FADE_SECONDS);
                if (GQuorField)
                    GQuorField->FadeOutAllSounds();
                return true;
            }
            TitleJumpTimer -= DeltaSeconds;
            // The timer must fall below 0: with 0.01 seconds left, a tick of 0.016 gives -0.006
            // and the jump goes ahead, while exactly 0 waits one more tick.
            if (TitleJumpTimer < 0.0f)
            {
                // Without a world or a player controller of this class the status bits are not
                // set, but the menu closes all the same.
                if (auto* Player =
                        Cast<AQuorPlayerController>(GWorld ? GWorld->GetPlayerController(0) : nullptr))
                    Player->StateB |= DAXPARTYTOP_TITLE_STATUS_BITS;
                CloseMenu();
            }
            return true;
        default:
            return true;
    }
}

// Takes at most one action per update, in a fixed order: a close request, then decide, cancel and
// movement. Decide therefore wins when it is pressed together with cancel.
void UDaxMenuPartyTopCtrl::UpdateMenu()
{
    UPellWindow* MainMenu = FindPanelWindow(MAIN_MENU_SLOT);
    // Keys are ignored until the main menu panel is fully open, so a press made during its opening
    // does not act on an item.
    if (!MainMenu || MainMenu->GetState() != PELLWINDOW_OPEN)
        return;
    if (MenuItems.empty() || (GQuorField && GQuorField->IsMenuCloseRequested()))
    {
        CloseMenu();
        return;
    }
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        DecideItem(GetCursorItem());
        return;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        PlaySystemSound(SE_CANCEL);
        CloseMenu();
        return;
    }
    const int32 Last = int32(MenuItems.size()) - 1;
    bool bMoved = false;
    // A key held down stops at the end of the list, and only a fresh press there wraps around.
    // With 6 items, a new press of up on row 0 goes to row 5, while a held key stays on row 0. Up
    // is tested first, so it wins over down.
    if (IsVKeyRpt(PELLKEY_UP))
    {
        if (Cursor > 0)
        {
            --Cursor;
            bMoved = true;
        }
        else if (IsVKeyTrg(PELLKEY_UP))
        {
            Cursor = Last;
            bMoved = true;
        }
    }
    else if (IsVKeyRpt(PELLKEY_DOWN))
    {
        if (Cursor < Last)
        {
            ++Cursor;
            bMoved = true;
        }
        else if (IsVKeyTrg(PELLKEY_DOWN))
        {
            Cursor = 0;
            bMoved = true;
        }
    }
    // A key that changed nothing makes no sound and leaves the help line as it is.
    if (bMoved)
    {
        PlaySystemSound(SE_MOVE);
        RefreshHelpLine();
    }
}

// The item must be the one under the cursor, because the enabled list is read by the cursor's row
// and not by the item id. An item below 0 means that the cursor lies outside the list, so
// returning here also keeps that read in range.
void UDaxMenuPartyTopCtrl::DecideItem(int32 Item)
{
    if (Item < 0)
        return;
    if (ItemEnabled[size_t(Cursor)] == 0)
    {
        PlaySystemSound(SE_REFUSED);
        return;
    }
    FlagTextureMips();
    PlaySystemSound(SE_DECIDE);
    if (UDaxMenuInfo* Info = MenuInfo())
        (void)Info->GetCursorPosition(); // the cursor held where it is
    UDaxMenuParty* Party = DaxMenuParty_Get();
    switch (Item)
    {
        case DAXPARTYTOP_EQUIPMENT:
            RequestState(DAXPARTYTOP_STATE_EQUIPMENT);
            break;
        case DAXPARTYTOP_SKILL:
            RequestState(DAXPARTYTOP_STATE_SKILL);
            break;
        case DAXPARTYTOP_UNION_BOARD:
            // The other party screens are opened by the party menu and not by a state of this
            // controller, so without a party menu only the decide sound is heard.
            if (Party)
                Party->SwitchToUnionBoard(1);
            break;
        case DAXPARTYTOP_MEMBER:
            if (Party)
                Party->SwitchToMember(1);
            break;
        case DAXPARTYTOP_INVENTORY:
            if (Party)
            {
                // The item lists are rebuilt before the switch, so that the goods screen starts
                // with current ones.
                Party->RebuildItemLists(-1);
                Party->SwitchToGoods(1);
            }
            break;
        case DAXPARTYTOP_QUEST:
            if (Party)
                Party->SwitchToQuest(1);
            break;
        case DAXPARTYTOP_MASCOT:
            if (Party)
                Party->SwitchToMascot(1);
            break;
        case DAXPARTYTOP_CONFIG:
            RequestState(DAXPARTYTOP_STATE_CONFIG);
            break;
        case DAXPARTYTOP_SAVE:
            RequestState(DAXPARTYTOP_STATE_SAVE);
            break;
        case DAXPARTYTOP_TITLE_JUMP:
            // Choosing the item only asks; the jump waits for the answer that arrives in
            // OnDialogAnswer.
            OpenScreenDialog(TEXT("ptm_title_jump"));
            break;
        default:
            break;
    }
}

// Only the first choice starts the jump. Any other answer requests no state, so the menu stays
// open.
void UDaxMenuPartyTopCtrl::OnDialogAnswer(int32 Choice)
{
    if (Choice == 0)
        RequestState(DAXPARTYTOP_STATE_TITLE_JUMP);
}
