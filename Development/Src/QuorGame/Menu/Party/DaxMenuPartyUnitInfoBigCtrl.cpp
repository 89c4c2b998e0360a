// The large unit-info controller: the state switch with leave and entry
// halves, the visibility of the panels and of the windows beside (small
// unit-info, equipment slot, item help, skill help), the message waits, the
// command menu, style choice, skill list and item list, and the copy of the
// shown unit's data the panels read.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildOps.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipKeySignal2.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelGoods.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMenuCommand.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMoney.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSignalReplace.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelStyleChange.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitArrow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitClass.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitTxt.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigCtrl)

int32 UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 0;

namespace
{
using FUnitRow = FQuorPlanDatat_unit_paramSt;
using FUnionRow = FQuorPlanDatat_union_paramSt;
using FWeaponRow = FQuorPlanDatat_unit_equipment_weaponSt;
using FUsableRow = FQuorPlanDatat_unit_skill_usableSt;
using FActionRow = FQuorPlanDatabattle_action_dataSt;
using FCategoryRow = FQuorPlanDatabattle_act_category_subSt;
using FBattlePcRow = FQuorPlanDataunit_battle_pcSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;

// The fields the screen reads, where it reads them.
static_assert(offsetof(FUnitRow, km_is_party_member) == 1);
static_assert(offsetof(FUnitRow, km_btl_pc_id) == 6);
static_assert(offsetof(FUnitRow, km_union_id) == 8);
// ItemSlot walks the item slots by raw arithmetic, so the stride of eight bytes and the count four
// bytes after its key are pinned here; a changed row layout then stops the build instead of
// yielding wrong items.
static_assert(offsetof(FUnitRow, km_item2) - offsetof(FUnitRow, km_item1) == 8);
static_assert(offsetof(FUnitRow, km_num1) - offsetof(FUnitRow, km_item1) == 4);
static_assert(offsetof(FUnionRow, km_union_type) == 1);
static_assert(offsetof(FUnionRow, km_charcter_id0) == 14);
static_assert(offsetof(FUsableRow, km_usable_battle) == 400);
static_assert(offsetof(FUsableRow, km_menu_disp) == 600);
static_assert(offsetof(FUsableRow, km_not_use) == 800);
static_assert(offsetof(FActionRow, km_sort_index) == 10);
static_assert(offsetof(FActionRow, km_category_sub) == 12);
static_assert(offsetof(FCategoryRow, km_main_category) == 6);
static_assert(offsetof(FCategoryRow, km_log_order) == 8);

// Item slots of a unit.
constexpr int32 UnitItemSlots = 8;
// Item keys: equipment_data (0x7F) up to item_mons (0x8B).
constexpr int32 ItemKeyFirst = 0x7F0000;
// Inclusive bound with the low 16 bits full, so the whole 0x8B range passes and 0x8C0000 is the
// first key refused.
constexpr int32 ItemKeyLast = 0x8BFFFF;

// Keys beyond the frame's.
constexpr uint8 KeyLeft = 30, KeyRight = 31, KeyModifier = 34, KeyPageUp = 35, KeyPageDown = 36;
constexpr uint8 KeyMark = 39, KeyPrevUnit = 42, KeyNextUnit = 43;
// Rows a page key jumps in the skill list; UpdateSkill cuts the jump at both ends.
constexpr int32 PageStep = 8;

// Sounds.
constexpr int32 SeCursor = 156, SeDecide = 157, SeCancel = 158, SeUnit = 159, SeStyleCancel = 164;
constexpr int32 SeSkillCursor = 177, SeSkillCancel = 179, SeSkillPage = 180, SeSkillTab = 181;
constexpr int32 SeGoodsCursor = 182, SeGoodsCancel = 184, SeRefused = 222, SeMark = 11, SeUnmark = 12;

// Panel classes by index.
using FPanelClassOf = UClass* (*)();
// GetPanelClass indexes this table by panel slot, so the order must follow the DAXPARTYBIG_PANEL_
// values. A list with too few entries would still compile and leave null pointers at its end,
// which GetPanelClass would then call.
constexpr std::array<FPanelClassOf, DAXPARTYBIG_PANELS> PanelClasses = {
    &UDaxMenuPartyUnitInfoBigPanelEquipItemList::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelEquipItemTab::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelGoods::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelMenuCommand::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelMoney::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelSignalReplace::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelSkillList::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelSkillTab::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelStyleChange::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelTitle::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelUnitArrow::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelUnitClass::StaticClass,
    &UDaxMenuPartyUnitInfoBigPanelUnitTxt::StaticClass,
};

UDaxMenuParty* Party()
{
    return DaxMenuParty_Get();
}

const FUnitRow* UnitRow(int32 Unit)
{
    return BattleRecord_FindRow<const FUnitRow>(PLANDTID_t_unit_param, Unit);
}

// Copied byte by byte, since a field of a sheet row need not lie on a four-byte boundary and a
// direct int32 read there would be undefined.
int32 ReadInt(const void* Base, size_t Offset)
{
    int32 Value = 0;
    std::memcpy(&Value, static_cast<const uint8*>(Base) + Offset, sizeof(Value));
    return Value;
}

// The key and count of item slot K of a unit row.
void ItemSlot(const FUnitRow& Row, int32 K, int32& Key, int32& Count)
{
    // Slot 2, for example, starts 16 bytes after km_item1: its key fills bytes 16 to 19 and its
    // count is byte 20. K is not checked; the caller keeps it below UnitItemSlots.
    const size_t At = offsetof(FUnitRow, km_item1) + size_t(K) * 8;
    Key = ReadInt(&Row, At);
    // Read as a signed byte: 0xFF gives -1, which RebuildUnitData takes as an unused slot.
    Count = int32(reinterpret_cast<const s_char*>(&Row)[At + 4]);
}

// Whether the guild menu is there and open (the voices stay silent then).
bool IsGuildOpen()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const IDaxMenuGuild* Guild = Menus ? Menus->GetMenuGuildOps() : nullptr;
    return Guild && Guild->IsOpen();
}

UPellHelpMenu* HelpMenu()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetHelpMenu() : nullptr;
}

// Whether the unit has a character message (the unit-message panel shows).
bool HasCharacterMessage(int32 Unit)
{
    // Follows the links from unit row to battle record to character row to message row; the first
    // missing link ends the search with false.
    const FUnitRow* Row = UnitRow(Unit);
    const FBattlePcRow* Pc =
        Row ? BattleRecord_FindRow<const FBattlePcRow>(PLANDTID_unit_battle_pc, Row->km_btl_pc_id) : nullptr;
    const FCharacterRow* Chara =
        Pc ? BattleRecord_FindRow<const FCharacterRow>(PLANDTID_unit_characters, Pc->km_chara_id) : nullptr;
    if (!Chara)
        return false;
    // The id is read unsigned, so there is no negative case to test: a stored 0xFFFF becomes 65535
    // and fails the row count test of a smaller sheet.
    const int32 Message = PellSheet_ReadUShort(reinterpret_cast<const uint8*>(Chara), 2);
    return Message < PellSheet_RowCount(PLANDTID_msg_chara_message) &&
           PellSheet_FindRow(PLANDTID_msg_chara_message, Message, 1) != nullptr;
}

// The tab a category row sends its skills to (1 to 4), the category -1 for
// none.
int32 TabKindOf(int32 Action, int32& Category)
{
    const FActionRow* A = BattleRecord_FindRow<const FActionRow>(PLANDTID_battle_action_data, Action);
    // A negative category counts as category 0, as when collecting.
    const int32 Sub = A ? std::max<int32>(A->km_category_sub, 0) : -1;
    const FCategoryRow* C =
        Sub >= 0 ? BattleRecord_FindRow<const FCategoryRow>(PLANDTID_battle_act_category_sub, Sub) : nullptr;
    if (!C)
    {
        // BuildSkillTabs drops actions without a category row before it asks for their tab, so
        // this fallback is not reached from there.
        Category = -1;
        return 1;
    }
    Category = Sub;
    const int32 Kind = C->km_main_category;
    // Kind 2 goes to tab 2, while 0, a negative kind or 7 goes to tab 4. Tab 0 is not a possible
    // result, because BuildSkillTabs adds each entry to it separately.
    return Kind >= 1 && Kind <= 3 ? Kind : 4;
}

int32 ActionSortNumber(int32 Action)
{
    const FActionRow* A = BattleRecord_FindRow<const FActionRow>(PLANDTID_battle_action_data, Action);
    // The cast to unsigned puts a stored -1 at 65535 and so at the end of its group; a missing row
    // counts as 0 and sorts to the front.
    return A ? int32(uint16(A->km_sort_index)) : 0;
}

int32 CategorySortNumber(int32 Category)
{
    const FCategoryRow* C =
        BattleRecord_FindRow<const FCategoryRow>(PLANDTID_battle_act_category_sub, Category);
    // Unsigned for the same reason as the action number: a stored -1 sorts last.
    return C ? int32(uint16(C->km_log_order)) : 0;
}

// The five tabs of a t_unit_skill_usable row.
void BuildSkillTabs(int32 UsableRow, std::array<FDaxBigSkillTab, DAXPARTYBIG_SKILL_TABS>& Tabs)
{
    // Works in two passes: the usable actions are first sorted into one group per category, then
    // the groups are dealt out to the tabs. Entries are appended to Tabs, so the caller must hand
    // over empty tabs, as RebuildUnitData does; a missing row leaves them as they came.
    const FUsableRow* Usable =
        BattleRecord_FindRow<const FUsableRow>(PLANDTID_t_unit_skill_usable, UsableRow);
    if (!Usable)
        return;
    // Collect into groups by category, each group in sort order.
    TArray<FDaxBigSkillGroup> Groups;
    for (int32 K = 0; K < DAXPARTYBIG_SKILL_SLOTS; ++K)
    {
        const int32 Action = Usable->km_action[K];
        // Empty slots and skills not meant for the menu are left out here, so neither takes a line
        // or counts toward a group's marks.
        if (Action < 0 || Usable->km_menu_disp[K] == 0)
            continue;
        const FActionRow* A = BattleRecord_FindRow<const FActionRow>(PLANDTID_battle_action_data, Action);
        if (!A)
            continue;
        // A negative category counts as category 0 (the row is left as it is).
        const int32 Category = std::max<int32>(A->km_category_sub, 0);
        // Without its category row the skill would have neither a heading nor a tab, so it is
        // dropped. The second pass can therefore rely on TabKindOf finding the row.
        if (!BattleRecord_FindRow<const FCategoryRow>(PLANDTID_battle_act_category_sub, Category))
            continue;
        // The usable row and slot K travel with the entry, because sorting loses the slot order
        // and MarkSkillRow needs both to write the mark back.
        const FDaxBigSkillEntry Entry{Action, Usable->km_not_use[K] != 0 ? 1 : 0, UsableRow, K};
        auto Group = std::find_if(Groups.begin(), Groups.end(),
                                  [&](const FDaxBigSkillGroup& G) { return G.Category == Category; });
        if (Group != Groups.end())
        {
            // The entry goes before the first one with a greater number, so equal numbers keep
            // their slot order: into 10, 20, 30 a new 20 goes between 20 and 30.
            const int32 Sort = ActionSortNumber(Action);
            auto At =
                std::find_if(Group->Skills.begin(), Group->Skills.end(),
                             [&](const FDaxBigSkillEntry& E) { return ActionSortNumber(E.Action) > Sort; });
            Group->Skills.insert(At, Entry);
            continue;
        }
        FDaxBigSkillGroup New;
        New.Category = Category;
        New.Skills.push_back(Entry);
        // Groups are placed by the same rule as skills, once, when their first skill turns up.
        const int32 Sort = CategorySortNumber(Category);
        auto At =
            std::find_if(Groups.begin(), Groups.end(),
                         [&](const FDaxBigSkillGroup& G) { return CategorySortNumber(G.Category) > Sort; });
        Groups.insert(At, std::move(New));
    }
    // Flatten, then put each entry into tab 0 and into the tab of its kind.
    for (const FDaxBigSkillGroup& Group : Groups)
        for (const FDaxBigSkillEntry& Entry : Group.Skills)
        {
            // TabKindOf turns a negative category into 0 just as the first pass did, so the
            // category found here matches the group the entry came from.
            int32 Category = -1;
            const int32 Kind = TabKindOf(Entry.Action, Category);
            for (int32 Tab : {0, Kind})
            {
                TArray<FDaxBigSkillGroup>& Into = Tabs[size_t(Tab)].Groups;
                // Comparing with the last group is enough: entries arrive group by group and a
                // category has one group, so it cannot come back later in the same tab.
                if (Into.empty() || Into.back().Category != Category)
                {
                    FDaxBigSkillGroup Open;
                    Open.Category = Category;
                    Open.TabKind = Kind;
                    Into.push_back(std::move(Open));
                }
                Into.back().Skills.push_back(Entry);
                // The running count lets RefreshSkill and MarkSkillRow tell a fully marked group
                // without walking its skills.
                if (Entry.Marked)
                    ++Into.back().MarkedCount;
            }
        }
    for (FDaxBigSkillTab& Tab : Tabs)
    {
        // A group takes one heading line plus one line per skill: groups of 3 and 2 skills make 4
        // + 3 = 7 lines. DaxPartyBig_SkillRowAt counts the same way, and the two must stay in step
        // or the cursor would point at the wrong row.
        Tab.LineCount = 0;
        for (const FDaxBigSkillGroup& Group : Tab.Groups)
            Tab.LineCount += 1 + int32(Group.Skills.size());
    }
}

template <class T> void InvalidatePanel(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl, int32 Index)
{
    // Does nothing while the panel does not exist, so the unit data may be rebuilt before the
    // panels are created.
    if (T* Panel = Ctrl.FindBigPanel<T>(Index))
        Panel->Invalidate();
}
} // namespace

// ---- Free functions ----

int32 DaxPartyBig_HelpKindOfKey(int32 Key)
{
    // The range test keeps keys that are not items, such as -1 for none, away from the goods
    // lookup and gives them kind 0.
    if (Key < ItemKeyFirst || Key > ItemKeyLast)
        return 0;
    return DaxPartyGoods_HelpKindOf(Key);
}

bool DaxPartyBig_IsPlaceholderItem(int32 Key)
{
    if (Key < ItemKeyFirst || Key > ItemKeyLast)
        return false;
    return DaxPartyGoods_IsPlaceholder(Key);
}

bool DaxPartyBig_UnionCounts(int32 Unit)
{
    const FUnitRow* Row = UnitRow(Unit);
    if (!Row)
        return false;
    const FUnionRow* Union = BattleRecord_FindRow<const FUnionRow>(PLANDTID_t_union_param, Row->km_union_id);
    // A union counts when it is enabled, has a leader and is of type 1. Such a unit gets a locked
    // flag from DaxPartyBig_LockedFlag and loses the item command in RebuildCommandList.
    return Union && Union->km_enable != 0 && Union->km_charcter_id0 >= 0 && Union->km_union_type == 1;
}

int32 DaxPartyBig_LockedFlag(int32 Unit)
{
    const FUnitRow* Row = UnitRow(Unit);
    // A missing row is treated like a unit outside the party: locked, so an unknown unit cannot be
    // changed.
    if (!Row || Row->km_is_party_member <= 0)
        return 1;
    return DaxPartyBig_UnionCounts(Unit) ? 1 : 0;
}

// Turns a cursor row into a group and a skill within it, with skill -1 for the heading. With
// groups of 3 and 2 skills, row 0 is heading 0, row 3 is the last skill of group 0, row 4 is
// heading 1 and row 6 is the last skill of group 1; row 7 falls off the end and gives the default
// row.
FDaxBigSkillRow DaxPartyBig_SkillRowAt(const FDaxBigSkillTab& Tab, int32 Row)
{
    if (Row < 0)
        return {};
    int32 Line = 0;
    for (size_t G = 0; G < Tab.Groups.size(); ++G)
    {
        if (Row == Line)
            return {int32(G), -1};
        const int32 Skills = int32(Tab.Groups[G].Skills.size());
        // Line is the heading of this group, so its skills take the rows Line + 1 to Line + Skills
        // and the index within the group is Row - Line - 1.
        if (Row <= Line + Skills)
            return {int32(G), Row - Line - 1};
        Line += 1 + Skills;
    }
    return {};
}

// ---- Life ----

void UDaxMenuPartyUnitInfoBigCtrl::Init()
{
    // A second call must not run the rest, as it would throw away the units already set and put
    // the position back to 0.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyScreenCtrl::Init();
    // One enabled command and one free position with unit 0 stand in until the real lists are set,
    // so the index lookups find an entry from the start.
    m_CommandKinds.assign(1, DAXPARTYBIG_CMD_EQUIP);
    m_CommandEnabled.assign(1, 1);
    m_UnitIndices.assign(1, 0);
    m_LockedFlags.assign(1, 0);
    m_GoodsList.clear();
    CurrentPosition = 0;
    // Sized for the panel slots, not just for the panels: the slot range also covers the
    // DAXPARTYBIG_SHOW_ flags for the windows beside, which GetVisibility keeps in one array with
    // the panels.
    PanelHandles.assign(size_t(DAXPARTYBIG_PANEL_SLOTS), -1);
}

UClass* UDaxMenuPartyUnitInfoBigCtrl::GetPanelClass(int32 Slot) const
{
    // Slots from DAXPARTYBIG_PANELS on have no class in the table, so they get null instead of a
    // read past its end.
    if (Slot < 0 || Slot >= DAXPARTYBIG_PANELS)
        return nullptr;
    return PanelClasses[size_t(Slot)]();
}

void UDaxMenuPartyUnitInfoBigCtrl::CreatePanels()
{
    // Hidden from the start: the manager asks for state 6 at once.
    CurrentState = DAXPARTYBIG_STATE_HIDDEN;
    // The request equals the current state, so the next Tick sees no change to carry out and runs
    // no leave or entry half. Both are set before the base creates the panels, so the controller
    // already counts as hidden by then.
    RequestState(DAXPARTYBIG_STATE_HIDDEN);
    if (ConfirmDialogId == 0)
        ConfirmDialogId = -1;
    UDaxMenuPartyScreenCtrl::CreatePanels();
}

void UDaxMenuPartyUnitInfoBigCtrl::Close()
{
    // The message windows are found through the window manager and are not among the panels, so
    // they are closed here by id. The ids are then forgotten, whether or not a window was still
    // found.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        for (int32* Id : {&m_NoMainSlotMsgId, &m_TwoHandedDialogId, &m_ListFullMsgId})
        {
            if (*Id > 0)
                if (UPellWindow* Window = Windows->FindWindow(*Id))
                    Window->Close();
            *Id = -1;
        }
    UDaxMenuPartyScreenCtrl::Close();
    if (UDaxMenuParty* P = Party())
    {
        // The party menu owns the small unit-info and the slot window and they outlive this
        // screen, so previews and visibility set from here are taken back.
        for (int32 Kind = 0; Kind < 4; ++Kind)
            P->SetUnitInfoSmallPreview(Kind, 0, -1);
        P->SetUnitInfoSmallShown(0);
        if (P->IsEquipSlotOpen())
            P->SetEquipSlotShown(0);
    }
    if (UPellHelpMenu* Help = HelpMenu())
        Help->HideCurrentHelp();
    if (UDaxMenuInfoSkillHelpCtrl* SkillHelp = DaxMenuInfo_GetSkillHelpCtrl())
        SkillHelp->SetSkill(-1, -1);
}

void UDaxMenuPartyUnitInfoBigCtrl::Draw(FCanvas* Canvas)
{
    (void)Canvas;
}

// ---- The frame ----

void UDaxMenuPartyUnitInfoBigCtrl::Tick(float DeltaSeconds)
{
    // Calls the select window's Tick directly, not that of UDaxMenuPartyScreenCtrl as the other
    // overrides do, because the state switch is carried out below in this method's own order.
    UPellSelectWindow::Tick(DeltaSeconds);
    if (!IsRunning())
        return;
    // Looked up again each frame until an input is found.
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    if (ConfirmDialogId == 0)
        ConfirmDialogId = -1;
    // At most one state change is carried out per frame. Going from the command menu to the skill
    // list runs UpdateMain with bLeave, then switches CurrentState, then runs UpdateSkill with
    // bEnter. A state requested by the ordinary run at the end of Tick is taken up in the next
    // frame.
    if (RequestedState != CurrentState)
    {
        // The old state cleans up before the new one sets anything. Both write the same help
        // fields, so the other order would wipe what the new state had just set.
        RunState(CurrentState, false, true);
        m_bRefresh = true;
        BoundFlags |= PELLMENUSCREEN_STATE_ENTERED;
        CurrentState = RequestedState;
        StateTime = 0.0f;
        // The entered bit drops when the entry half reports that it is done; otherwise it stays
        // until an ordinary run returns true.
        if (RunState(CurrentState, true, false))
            BoundFlags &= ~PELLMENUSCREEN_STATE_ENTERED;
    }
    // Runs after the state switch, so the new state's panels show in the same frame, and before
    // the closed test, so that a closed screen still hides its windows.
    UpdateWindows();
    if (GetState() == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(Scene);
        return;
    }
    StateTime += DeltaSeconds;
    // One thing at a time holds the screen: while the sort menu or one of the three messages is
    // up, the state does not run and reads no keys. The frame that finds a message gone just
    // forgets its id; the state runs again in the frame after.
    if (m_Flags & DAXPARTYBIG_SORT_OPEN)
        WaitSortMenu();
    else if (m_NoMainSlotMsgId >= 0)
        WaitMessage(m_NoMainSlotMsgId);
    else if (m_TwoHandedDialogId >= 0)
        PollTwoHandedDialog();
    else if (m_ListFullMsgId >= 0)
        WaitMessage(m_ListFullMsgId);
    else if (RunState(CurrentState, false, false))
    {
        // The refresh flag is dropped once a state returns true. That is why the update methods
        // refresh once more before returning: a flag they set from a key press and left standing
        // would be lost here.
        m_bRefresh = false;
        BoundFlags &= ~PELLMENUSCREEN_STATE_ENTERED;
    }
}

// Takes the id by reference, so the member that Tick tests is the one set to -1 and the state is
// released.
void UDaxMenuPartyUnitInfoBigCtrl::WaitMessage(int32& Id)
{
    // Gone, closed or not a message any more: forgotten.
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    const UPellWindow* Message = Windows ? Cast<UPellSystemMessageWindow>(Windows->FindWindow(Id)) : nullptr;
    if (!Message || Message->GetState() == PELLWINDOW_CLOSED)
        Id = -1;
}

// With both flags false this is the ordinary frame of the state. An unknown state reports true, so
// it does not keep the refresh or entered flags standing.
bool UDaxMenuPartyUnitInfoBigCtrl::RunState(uint8 S, bool bEnter, bool bLeave)
{
    switch (S)
    {
        case DAXPARTYBIG_STATE_MAIN:
            return UpdateMain(bEnter, bLeave);
        case DAXPARTYBIG_STATE_EQUIP:
            return UpdateSlotChoice(bEnter, bLeave);
        case DAXPARTYBIG_STATE_STYLE:
            return UpdateStyle(bEnter, bLeave);
        case DAXPARTYBIG_STATE_SKILL:
            return UpdateSkill(bEnter, bLeave);
        case DAXPARTYBIG_STATE_GOODS:
            return UpdateGoods(bEnter, bLeave);
        case DAXPARTYBIG_STATE_ITEM_CHOICE:
            return UpdateItemChoice(bEnter, bLeave);
        case DAXPARTYBIG_STATE_HIDDEN:
            return UpdateHidden(bEnter, bLeave);
        default:
            return true;
    }
}

// Works out from state, cursor command and flags what should be seen, and changes nothing itself;
// UpdateWindows applies the result. Panels and windows beside share one array, with the
// DAXPARTYBIG_SHOW_ values as further indices.
std::array<bool, DAXPARTYBIG_PANEL_SLOTS> UDaxMenuPartyUnitInfoBigCtrl::GetVisibility() const
{
    std::array<bool, DAXPARTYBIG_PANEL_SLOTS> On{};
    const bool bClosing = GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED;
    // A closing screen shows nothing, so UpdateWindows also puts away the windows beside that do
    // not close along with it.
    if (bClosing)
        return On;
    auto Set = [&On](std::initializer_list<int32> Flags)
    {
        for (int32 F : Flags)
            On[size_t(F)] = true;
    };
    switch (CurrentState)
    {
        case DAXPARTYBIG_STATE_MAIN:
        {
            Set({DAXPARTYBIG_PANEL_MENU_COMMAND, DAXPARTYBIG_PANEL_TITLE, DAXPARTYBIG_PANEL_UNIT_ARROW,
                 DAXPARTYBIG_PANEL_UNIT_CLASS, DAXPARTYBIG_PANEL_UNIT_TXT, DAXPARTYBIG_SHOW_SMALL});
            // The main state previews the command under the cursor, so moving the cursor swaps the
            // panels before anything is decided.
            switch (GetCursorCommand())
            {
                case DAXPARTYBIG_CMD_STYLE:
                    Set({DAXPARTYBIG_PANEL_STYLE_CHANGE, DAXPARTYBIG_SHOW_EQUIP_SLOT});
                    break;
                case DAXPARTYBIG_CMD_SKILL:
                    Set({DAXPARTYBIG_PANEL_SKILL_LIST, DAXPARTYBIG_PANEL_SKILL_TAB});
                    break;
                case DAXPARTYBIG_CMD_GOODS:
                    Set({DAXPARTYBIG_PANEL_GOODS, DAXPARTYBIG_PANEL_MONEY});
                    break;
                default:
                    // Also taken when no command is under the cursor, as GetCursorCommand then
                    // gives -1.
                    Set({DAXPARTYBIG_SHOW_EQUIP_SLOT});
                    break;
            }
            // Taken back after the general list above: a unit without a message would leave this
            // panel with nothing to show.
            if (!HasCharacterMessage(m_ShownUnit))
                On[DAXPARTYBIG_PANEL_UNIT_TXT] = false;
            break;
        }
        case DAXPARTYBIG_STATE_EQUIP:
            Set({DAXPARTYBIG_PANEL_TITLE, DAXPARTYBIG_SHOW_EQUIP_SLOT, DAXPARTYBIG_SHOW_SMALL,
                 DAXPARTYBIG_SHOW_ITEM_HELP});
            if (m_Flags & DAXPARTYBIG_CAN_SWAP)
                Set({DAXPARTYBIG_PANEL_SIGNAL_REPLACE});
            break;
        case DAXPARTYBIG_STATE_STYLE:
            Set({DAXPARTYBIG_PANEL_STYLE_CHANGE, DAXPARTYBIG_PANEL_TITLE, DAXPARTYBIG_SHOW_EQUIP_SLOT,
                 DAXPARTYBIG_SHOW_SMALL, DAXPARTYBIG_SHOW_SKILL_HELP});
            break;
        case DAXPARTYBIG_STATE_SKILL:
            Set({DAXPARTYBIG_PANEL_SKILL_LIST, DAXPARTYBIG_PANEL_SKILL_TAB, DAXPARTYBIG_PANEL_TITLE,
                 DAXPARTYBIG_SHOW_SMALL, DAXPARTYBIG_SHOW_SKILL_HELP});
            break;
        case DAXPARTYBIG_STATE_GOODS:
            Set({DAXPARTYBIG_PANEL_GOODS, DAXPARTYBIG_PANEL_MONEY, DAXPARTYBIG_PANEL_TITLE,
                 DAXPARTYBIG_SHOW_SMALL, DAXPARTYBIG_SHOW_ITEM_HELP});
            break;
        case DAXPARTYBIG_STATE_ITEM_CHOICE:
            Set({DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST, DAXPARTYBIG_PANEL_EQUIP_ITEM_TAB,
                 DAXPARTYBIG_PANEL_EQUIP_KEY_SIGNAL2, DAXPARTYBIG_SHOW_EQUIP_SLOT, DAXPARTYBIG_SHOW_SMALL,
                 DAXPARTYBIG_SHOW_ITEM_HELP});
            break;
        default:
            break;
    }
    // Stands after the switch so that it overrides the item choice, whose key panel gives way
    // while the sort menu is open.
    if (m_Flags & DAXPARTYBIG_SORT_OPEN)
        On[DAXPARTYBIG_PANEL_EQUIP_KEY_SIGNAL2] = false;
    return On;
}

void UDaxMenuPartyUnitInfoBigCtrl::UpdateWindows()
{
    const bool bClosing = GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED;
    const uint8 S = CurrentState;
    const std::array<bool, DAXPARTYBIG_PANEL_SLOTS> On = GetVisibility();
    UDaxMenuParty* P = Party();
    if (P)
    {
        // Option 4 is on for the style choice and for its preview in the command menu. It is
        // written each frame, so it also goes off as soon as the cursor leaves the style command.
        P->SetEquipSlotOption4(S == DAXPARTYBIG_STATE_STYLE || (S == DAXPARTYBIG_STATE_MAIN &&
                                                                GetCursorCommand() == DAXPARTYBIG_CMD_STYLE)
                                   ? 1
                                   : 0);
        if (S == DAXPARTYBIG_STATE_MAIN)
            P->SetEquipSlotLock(0);
    }
    // UpdateHidden has already put the windows away once on entry. Going on from here would hide
    // the windows beside again each frame, even when another screen has opened them since.
    if (S == DAXPARTYBIG_STATE_HIDDEN)
        return;
    for (int32 Index = 0; Index < DAXPARTYBIG_PANELS; ++Index)
        if (UPellWindow* Window = FindPanelWindow(Index))
        {
            if (On[size_t(Index)])
                Window->Show();
            else
                Window->Hide();
        }
    if (P)
    {
        // The unit is set before the window is shown, so it does not come up with the previous
        // unit.
        if (On[DAXPARTYBIG_SHOW_SMALL] && m_ShownUnit >= 0)
        {
            P->SetUnitInfoSmallUnit(m_ShownUnit);
            P->SetUnitInfoSmallShown(1);
        }
        else
            P->SetUnitInfoSmallShown(0);
        if (On[DAXPARTYBIG_SHOW_EQUIP_SLOT] && m_ShownUnit >= 0 && m_EquipSlot >= 0)
        {
            P->SetEquipSlotMode(m_ShownUnit);
            // The slot cursor appears only while a slot or an item for it is being chosen;
            // elsewhere -1 is passed and the window serves as a plain display.
            P->SetEquipSlotCursor(
                S == DAXPARTYBIG_STATE_EQUIP || S == DAXPARTYBIG_STATE_ITEM_CHOICE ? m_EquipSlot : -1);
            const int32 V = m_Mode == DAXPARTYBIG_MODE_EQUIP ? 1 : 0;
            P->SetEquipSlotValues(V, V, V, V, nullptr);
            P->SetEquipSlotShown(1);
        }
        else
            P->SetEquipSlotShown(0);
    }
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UPellHelpMenu* Help = HelpMenu();
    // While the screen closes, the visibility array is all false and the branch below would hide
    // the help. With a battle menu present the help is left as it is instead.
    if (Help && !(bClosing && Menus && Menus->GetBtlMenu()))
    {
        // Placeholder items get no help, so the target is dropped before it is used.
        if (m_HelpTarget >= 0 && DaxPartyBig_IsPlaceholderItem(m_HelpTarget))
            m_HelpTarget = -1;
        if (On[DAXPARTYBIG_SHOW_ITEM_HELP] && m_HelpTarget >= 0)
        {
            Help->SetDisplayFlag(0);
            Help->SetHelpTarget(m_HelpKind, m_HelpTarget, m_HelpSubValue, 0);
            // The help takes keys under the same conditions under which Tick runs the state, so it
            // stays quiet while a message or the sort menu is up.
            const bool bTakesKeys = m_NoMainSlotMsgId < 0 && m_TwoHandedDialogId < 0 && m_ListFullMsgId < 0 &&
                                    !(m_Flags & DAXPARTYBIG_SORT_OPEN);
            Help->SetMenuFlag(bTakesKeys ? 1 : 0);
            // Opened only when no help is up yet; otherwise the help would be opened anew each
            // frame.
            if (!Help->IsAnyHelpShown())
                Help->ShowCurrentHelp();
        }
        else if (Help->IsAnyHelpShown())
            Help->HideCurrentHelp();
    }
    if (UDaxMenuInfoSkillHelpCtrl* SkillHelp = DaxMenuInfo_GetSkillHelpCtrl())
    {
        // One of the two is enough: a skill row sets the action, a heading or a style sets the
        // category, and the other stays -1.
        if (On[DAXPARTYBIG_SHOW_SKILL_HELP] && (m_SkillHelpAction >= 0 || m_SkillHelpCategory >= 0))
        {
            SkillHelp->SetSkill(m_SkillHelpAction, m_SkillHelpCategory);
            SkillHelp->Show();
        }
        else
        {
            SkillHelp->SetSkill(-1, -1);
            SkillHelp->Hide();
        }
    }
}

// ---- The unit data ----

void UDaxMenuPartyUnitInfoBigCtrl::OnUnitsSet()
{
    // The position and the unit list must be in place before this call, since the rebuild finds
    // its unit through them and not through m_ShownUnit. The cursors go back to 0 because the
    // lists they pointed into have been replaced.
    RebuildUnitData();
    m_EquipSlot = 0;
    m_SkillCategory = 0;
    m_SkillCursor = 0;
    m_GoodsCursor = 0;
    m_ShownUnit = GetPositionUnit();
    if (UDaxMenuParty* P = Party())
        P->CurrentUnit = m_ShownUnit;
}

// Copies what the panels show out of the sheets for the unit at the current position. It must run
// after a change of unit, style or marks, and before RebuildCommandList, which enables commands by
// the lists filled here.
void UDaxMenuPartyUnitInfoBigCtrl::RebuildUnitData()
{
    ++m_ListVersion;
    // Everything is emptied before the unit is looked up, so a position without a unit row ends
    // with empty lists instead of the last unit's data.
    m_SlotFilled.fill(0);
    m_CurrentEqStyle = 0;
    m_EqStyleList.clear();
    for (FDaxBigSkillTab& Tab : m_SkillLists)
        Tab = FDaxBigSkillTab{};
    m_GoodsList.clear();
    const int32 Unit = GetPositionUnit();
    if (const FUnitRow* Row = UnitRow(Unit))
    {
        // The weapon fields hold an index into the weapon sheet, and a slot counts as filled only
        // when that row carries a key. The accessory fields below are tested directly on the unit
        // row.
        auto HasWeapon = [](int32 Index)
        {
            const FWeaponRow* W =
                Index >= 0 ? BattleRecord_FindRow<const FWeaponRow>(PLANDTID_t_unit_equipment_weapon, Index)
                           : nullptr;
            return W && W->km_eq_globalkey >= 0;
        };
        m_SlotFilled[DAXPARTYBIG_SLOT_MAIN] = HasWeapon(Row->km_eq_id_main) ? 1 : 0;
        m_SlotFilled[DAXPARTYBIG_SLOT_SUB] = HasWeapon(Row->km_eq_id_sub) ? 1 : 0;
        m_SlotFilled[DAXPARTYBIG_SLOT_ACC1] = Row->km_eq_accessory1 >= 0 ? 1 : 0;
        m_SlotFilled[DAXPARTYBIG_SLOT_ACC2] = Row->km_eq_accessory2 >= 0 ? 1 : 0;
        m_SlotFilled[DAXPARTYBIG_SLOT_SPECIAL] = Row->km_eq_accessory_special >= 0 ? 1 : 0;
        m_CurrentEqStyle = Row->km_eq_style;
        const int32 Styles = PellSheet_RowCount(PLANDTID_word_equipment_eqstyle);
        // The style in use is not offered again. With styles 0 to 3, style 1 in use and style 2
        // refused by the check, the list becomes 0 and 3; the style cursor counts entries of this
        // list, not style numbers.
        for (int32 Style = 0; Style < Styles; ++Style)
            if (Style != m_CurrentEqStyle && Script2Menu_EqStyle_EnableCheck(Unit, Style))
                m_EqStyleList.push_back(Style);
        if (Row->km_skill_usable >= 0)
            BuildSkillTabs(Row->km_skill_usable, m_SkillLists);
        // The row may have moved while the logic ran: read it again.
        if (const FUnitRow* Again = UnitRow(Unit))
            for (int32 K = 0; K < UnitItemSlots; ++K)
            {
                int32 Key = -1, Count = -1;
                ItemSlot(*Again, K, Key, Count);
                // Unused slots leave no gap: slots holding A, nothing and B give a list of two,
                // with B at index 1. A count of 0 is still listed.
                if (Key >= 0 && Count >= 0)
                    m_GoodsList.push_back({Key, Count});
            }
    }
    // Done even when no unit row was found, so the panels do not keep drawing the old unit.
    InvalidatePanel<UDaxMenuPartyUnitInfoBigPanelGoods>(*this, DAXPARTYBIG_PANEL_GOODS);
    InvalidatePanel<UDaxMenuPartyUnitInfoBigPanelSkillList>(*this, DAXPARTYBIG_PANEL_SKILL_LIST);
    InvalidatePanel<UDaxMenuPartyUnitInfoBigPanelSkillTab>(*this, DAXPARTYBIG_PANEL_SKILL_TAB);
    InvalidatePanel<UDaxMenuPartyUnitInfoBigPanelUnitClass>(*this, DAXPARTYBIG_PANEL_UNIT_CLASS);
    InvalidatePanel<UDaxMenuPartyUnitInfoBigPanelUnitTxt>(*this, DAXPARTYBIG_PANEL_UNIT_TXT);
}

bool UDaxMenuPartyUnitInfoBigCtrl::IsPositionFree() const
{
    // A position outside the list is not free, so without a proper unit the screen allows looking
    // but no style change and no marking.
    return CurrentPosition >= 0 && size_t(CurrentPosition) < m_LockedFlags.size() &&
           m_LockedFlags[size_t(CurrentPosition)] == 0;
}

bool UDaxMenuPartyUnitInfoBigCtrl::IsPositionLocked() const
{
    return !IsPositionFree();
}

void UDaxMenuPartyUnitInfoBigCtrl::RebuildCommandList()
{
    // The flags are worked out afresh, so a right held by the previous unit does not carry over to
    // the next.
    m_Flags &= ~(DAXPARTYBIG_CAN_CHANGE | DAXPARTYBIG_STYLE_LISTED);
    const bool bFree = IsPositionFree();
    if (m_Mode != DAXPARTYBIG_MODE_GUILD)
    {
        // Outside guild mode unit 0 may change equipment even on a locked position; another unit
        // needs both the global switch and a free position. Unit 3 on a locked position, for
        // instance, can only have its equipment looked at.
        if (m_ShownUnit == 0 || (QuorGlobal_IsEquipSwitchOn() && bFree))
            m_Flags |= DAXPARTYBIG_CAN_CHANGE;
        if (bFree)
            m_Flags |= DAXPARTYBIG_STYLE_LISTED;
    }
    m_CommandKinds.clear();
    m_CommandEnabled.clear();
    m_CommandKinds.push_back(DAXPARTYBIG_CMD_EQUIP);
    m_CommandEnabled.push_back(1);
    if (m_Flags & DAXPARTYBIG_STYLE_LISTED)
    {
        m_CommandKinds.push_back(DAXPARTYBIG_CMD_STYLE);
        // With no other style to pick, the command stays in the menu but is disabled, so deciding
        // on it gives the refused sound.
        m_CommandEnabled.push_back(m_EqStyleList.empty() ? 0 : 1);
    }
    m_CommandKinds.push_back(DAXPARTYBIG_CMD_SKILL);
    // Tab 0 holds every collected skill, so its line count alone tells whether there is anything
    // to list.
    m_CommandEnabled.push_back(m_SkillLists[0].LineCount > 0 ? 1 : 0);
    const int32 Unit = GetPositionUnit();
    // Without a field object the value counts as 0 and the item command is left out.
    const int32 Work = GQuorField ? GQuorField->GetIntWork(6, 191) : 0;
    // The command is missing altogether for unit 0 and for a unit whose union counts; for others
    // an empty item list merely disables it.
    if (Unit != 0 && !DaxPartyBig_UnionCounts(Unit) && Work > 0)
    {
        m_CommandKinds.push_back(DAXPARTYBIG_CMD_GOODS);
        m_CommandEnabled.push_back(m_GoodsList.empty() ? 0 : 1);
    }
    ++m_CommandVersion;
}

// Position must already be wrapped into the unit list; outside it GetPositionUnit gives -1 and the
// screen shows no unit.
void UDaxMenuPartyUnitInfoBigCtrl::ChangeUnit(int32 Position)
{
    // Set first, because GetPositionUnit and RebuildUnitData both find the unit through it.
    CurrentPosition = Position;
    const int32 Unit = GetPositionUnit();
    if (UDaxMenuParty* P = Party())
        P->SetEquipSlotMode(Unit);
    m_ShownUnit = Unit;
    RebuildUnitData();
    // The command list is not rebuilt here: UpdateMain sees the flag at its end and does so in the
    // same frame. The skill tab is kept, unlike in OnUnitsSet, so the same tab can be compared
    // from unit to unit.
    m_bRefresh = true;
    m_EquipSlot = 0;
    m_SkillCursor = 0;
    m_GoodsCursor = 0;
    if (!IsGuildOpen())
        if (UDaxMenuParty* P = Party())
            P->PlayUnitVoiceOnce2(Unit);
}

int32 UDaxMenuPartyUnitInfoBigCtrl::GetPositionUnit() const
{
    return CurrentPosition >= 0 && size_t(CurrentPosition) < m_UnitIndices.size()
               ? m_UnitIndices[size_t(CurrentPosition)]
               : -1;
}

int32 UDaxMenuPartyUnitInfoBigCtrl::GetCursorCommand() const
{
    // Gives -1 for a cursor outside the list, which the switches on this value send to their
    // default branch.
    return m_CommandCursor >= 0 && size_t(m_CommandCursor) < m_CommandKinds.size()
               ? m_CommandKinds[size_t(m_CommandCursor)]
               : -1;
}

// ---- Helpers ----

void UDaxMenuPartyUnitInfoBigCtrl::LeaveScreen()
{
    if (UDaxMenuParty* P = Party())
    {
        // Hands the unit last shown back to the party menu, since the player may have moved on to
        // another unit in here.
        P->CurrentUnit = m_ShownUnit;
        Sound(SeCancel);
        P->SetUnitInfoBigShown(0);
    }
    else
    {
        Sound(SeCancel);
        // With no party menu to hide the screen, it goes to the hidden state by itself.
        RequestState(DAXPARTYBIG_STATE_HIDDEN);
    }
}

// ---- State 0: command menu ----

void UDaxMenuPartyUnitInfoBigCtrl::RefreshMain()
{
    RebuildCommandList();
    // Clamped after the rebuild, because the list may have become shorter: cursor 3 on the item
    // command of one unit becomes 2 for a unit with three commands. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow.
    m_CommandCursor = std::clamp(m_CommandCursor, 0, std::max(int32(m_CommandKinds.size()) - 1, 0));
    const bool bEnabled =
        size_t(m_CommandCursor) < m_CommandEnabled.size() && m_CommandEnabled[size_t(m_CommandCursor)] != 0;
    switch (GetCursorCommand())
    {
        case DAXPARTYBIG_CMD_EQUIP:
            // The same command opens for changing or just for checking, and the guidance tells the
            // player which of the two applies.
            ShowGuidance(m_Flags & DAXPARTYBIG_CAN_CHANGE ? TEXT("change_equip") : TEXT("check_equip"));
            break;
        case DAXPARTYBIG_CMD_STYLE:
            ShowGuidance(bEnabled ? TEXT("change_eqstyle") : TEXT("change_eqstyle_err_0"));
            break;
        case DAXPARTYBIG_CMD_SKILL:
            ShowGuidance(TEXT("check_skill"));
            break;
        case DAXPARTYBIG_CMD_GOODS:
            ShowGuidance(TEXT("check_item"));
            break;
        default:
            break;
    }
}

bool UDaxMenuPartyUnitInfoBigCtrl::UpdateMain(bool bEnter, bool bLeave)
{
    // Nothing to undo: the next state sets up its own fields.
    if (bLeave)
        return true;
    if (bEnter)
    {
        m_ShownUnit = GetPositionUnit();
        if (UDaxMenuParty* P = Party())
        {
            P->SetEquipSlotLock(0);
            P->SetEquipSlotOption4(0);
        }
        return true;
    }
    // Comes before the panel test, so the command list and guidance are already right while the
    // panel is still opening.
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshMain();
    }
    // Keys are not read until the menu panel is open.
    if (!IsPanelOpen(DAXPARTYBIG_PANEL_MENU_COMMAND))
        return true;
    const int32 Commands = int32(m_CommandKinds.size());
    m_CommandCursor = std::clamp(m_CommandCursor, 0, std::max(Commands - 1, 0));
    const int32 Units = int32(m_UnitIndices.size());
    // Without a unit only cancel is taken.
    if (Units > 0 && IsVKeyTrg(PELLKEY_DECIDE))
    {
        const bool bEnabled = size_t(m_CommandCursor) < m_CommandEnabled.size() &&
                              m_CommandEnabled[size_t(m_CommandCursor)] != 0;
        if (!bEnabled)
        {
            Sound(SeRefused);
            return true;
        }
        Sound(SeDecide);
        switch (GetCursorCommand())
        {
            case DAXPARTYBIG_CMD_EQUIP:
                // The slot choice starts at the first slot, whatever slot was used last.
                m_EquipSlot = 0;
                RequestState(DAXPARTYBIG_STATE_EQUIP);
                break;
            case DAXPARTYBIG_CMD_STYLE:
                if (m_Flags & DAXPARTYBIG_STYLE_LISTED)
                    RequestState(DAXPARTYBIG_STATE_STYLE);
                break;
            case DAXPARTYBIG_CMD_SKILL:
                RequestState(DAXPARTYBIG_STATE_SKILL);
                break;
            case DAXPARTYBIG_CMD_GOODS:
                RequestState(DAXPARTYBIG_STATE_GOODS);
                break;
            default:
                break;
        }
        return true;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        LeaveScreen();
        return true;
    }
    if (Units < 1)
        return true;
    if (Commands >= 2 && (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN)))
    {
        const bool bUp = IsVKeyRpt(PELLKEY_UP);
        // The last argument tells a fresh press from a held repeat. The refresh below follows in
        // both cases, because a new command has its own guidance.
        if (PellMenuScreen_StepWrapped(m_CommandCursor, bUp ? -1 : 1, Commands, IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN)))
            Sound(SeCursor);
        m_bRefresh = true;
    }
    else if (Units >= 2 && (IsVKeyRpt(KeyPrevUnit) || IsVKeyRpt(KeyNextUnit)))
    {
        Sound(SeUnit);
        // The unit count is added before subtracting so that the remainder cannot go negative:
        // with 4 units, back from position 0 gives (4 + 0 - 1) % 4 = 3, and forward from 3 gives
        // 0. A held key runs round the ends as well.
        const int32 Position =
            IsVKeyRpt(KeyPrevUnit) ? (Units + CurrentPosition - 1) % Units : (CurrentPosition + 1) % Units;
        ChangeUnit(Position);
    }
    else if (GetCursorCommand() == DAXPARTYBIG_CMD_SKILL && (IsVKeyRpt(KeyLeft) || IsVKeyRpt(KeyRight)))
    {
        // The skill list is already previewed in the command menu, so its tabs can be turned from
        // here; the tab chosen is the one the skill state opens with.
        const bool bLeft = IsVKeyRpt(KeyLeft);
        if (PellMenuScreen_StepWrapped(m_SkillCategory, bLeft ? -1 : 1, DAXPARTYBIG_SKILL_TABS,
                        IsVKeyTrg(bLeft ? KeyLeft : KeyRight)))
        {
            Sound(SeSkillTab);
            m_bRefresh = true;
        }
    }
    // Needed in the same frame, since Tick drops the flag when this method returns true.
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshMain();
    }
    return true;
}

// ---- State 2: style choice ----

void UDaxMenuPartyUnitInfoBigCtrl::RefreshStyle()
{
    const int32 Styles = int32(m_EqStyleList.size());
    m_EqStyleCursor = std::clamp(m_EqStyleCursor, 0, std::max(Styles - 1, 0));
    m_SkillHelpAction = -1;
    // Help for a style is asked for by category, one above the style number: style 2 asks for
    // category 3. With no style to pick, -1 leaves the help hidden.
    m_SkillHelpCategory = Styles > 0 ? m_EqStyleList[size_t(m_EqStyleCursor)] + 1 : -1;
}

bool UDaxMenuPartyUnitInfoBigCtrl::UpdateStyle(bool bEnter, bool bLeave)
{
    if (bLeave)
    {
        // Cleared on leaving, so the style's help does not linger in the next state.
        m_SkillHelpAction = -1;
        m_SkillHelpCategory = -1;
        return true;
    }
    if (bEnter)
    {
        m_SkillHelpAction = -1;
        // Set on entry as well as in RefreshStyle, because UpdateWindows runs between the two and
        // shows the first style's help in that same frame.
        m_SkillHelpCategory = m_EqStyleList.empty() ? -1 : m_EqStyleList[0] + 1;
        m_EqStyleCursor = 0;
        return true;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshStyle();
    }
    if (!IsPanelOpen(DAXPARTYBIG_PANEL_STYLE_CHANGE))
        return true;
    const int32 Styles = int32(m_EqStyleList.size());
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        if (Styles > 0)
        {
            Sound(SeDecide);
            const int32 Style = m_EqStyleList[size_t(std::clamp(m_EqStyleCursor, 0, Styles - 1))];
            Script2Menu_PlayerUnit_SetEqStyle(m_ShownUnit, Style);
            // The style just set must leave the list and the previous one may join it, so the data
            // is rebuilt before the command menu, which enables the style command by that list,
            // comes back.
            RebuildUnitData();
            RequestState(DAXPARTYBIG_STATE_MAIN);
        }
        return true;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        Sound(SeStyleCancel);
        RequestState(DAXPARTYBIG_STATE_MAIN);
        return true;
    }
    if (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN))
    {
        const bool bUp = IsVKeyRpt(PELLKEY_UP);
        if (Styles < 2)
        {
            m_EqStyleCursor = 0;
            Sound(SeCursor);
        }
        else if (PellMenuScreen_StepWrapped(m_EqStyleCursor, bUp ? -1 : 1, Styles,
                             IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN)))
            Sound(SeCursor);
        m_bRefresh = true;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshStyle();
    }
    return true;
}

// ---- State 3: skill list ----

void UDaxMenuPartyUnitInfoBigCtrl::RefreshSkill()
{
    // Help and flags are derived anew from the row under the cursor; a cursor outside the list
    // leaves both empty.
    m_Flags &= ~(DAXPARTYBIG_CAN_MARK | DAXPARTYBIG_MARKED);
    m_SkillHelpAction = -1;
    m_SkillHelpCategory = -1;
    const int32 Tab = std::clamp(m_SkillCategory, 0, DAXPARTYBIG_SKILL_TABS - 1);
    const FDaxBigSkillTab& Skills = m_SkillLists[size_t(Tab)];
    const FDaxBigSkillRow Row = DaxPartyBig_SkillRowAt(Skills, m_SkillCursor);
    if (Row.Group >= 0)
    {
        const FDaxBigSkillGroup& Group = Skills.Groups[size_t(Row.Group)];
        m_Flags |= DAXPARTYBIG_CAN_MARK;
        if (Row.Skill < 0)
        {
            m_SkillHelpCategory = Group.Category;
            // A heading counts as marked when its whole group is: with 2 of 3 skills marked it
            // does not, and the mark key will then mark the remaining one.
            if (Group.MarkedCount == int32(Group.Skills.size()))
                m_Flags |= DAXPARTYBIG_MARKED;
        }
        else
        {
            const FDaxBigSkillEntry& Entry = Group.Skills[size_t(Row.Skill)];
            m_SkillHelpAction = Entry.Action;
            if (Entry.Marked)
                m_Flags |= DAXPARTYBIG_MARKED;
        }
    }
    // Comes last so that it overrides the row: a locked position may show marks but not change
    // them.
    if (IsPositionLocked())
        m_Flags &= ~DAXPARTYBIG_CAN_MARK;
    ShowGuidance(TEXT("check_skill"));
}

void UDaxMenuPartyUnitInfoBigCtrl::MarkSkillRow()
{
    const int32 Tab = std::clamp(m_SkillCategory, 0, DAXPARTYBIG_SKILL_TABS - 1);
    FDaxBigSkillTab& Skills = m_SkillLists[size_t(Tab)];
    const FDaxBigSkillRow Row = DaxPartyBig_SkillRowAt(Skills, m_SkillCursor);
    if (Row.Group < 0)
        return;
    FDaxBigSkillGroup& Group = Skills.Groups[size_t(Row.Group)];
    auto Mark = [&Group](FDaxBigSkillEntry& Entry, int32 bOn)
    {
        // Writes the mark to the slot the entry came from, then brings the copy in step. The count
        // moves by the difference, so marking an unmarked skill adds 1 and unmarking a marked one
        // takes 1 away.
        Script2Menu_PartySkill_Mark_Ctrl(Entry.UsableRow, Entry.Position, bOn);
        Group.MarkedCount += bOn - Entry.Marked;
        Entry.Marked = bOn;
    };
    if (Row.Skill < 0)
    {
        // Settled before the loop, because Mark changes the count as it goes. With 2 of 3 marked,
        // the first press marks just the third; the next finds 3 of 3 and unmarks them all.
        const bool bAll = Group.MarkedCount == int32(Group.Skills.size());
        Sound(bAll ? SeUnmark : SeMark);
        for (FDaxBigSkillEntry& Entry : Group.Skills)
            if ((Entry.Marked != 0) == bAll)
                Mark(Entry, bAll ? 0 : 1);
    }
    else
    {
        FDaxBigSkillEntry& Entry = Group.Skills[size_t(Row.Skill)];
        Sound(Entry.Marked ? SeUnmark : SeMark);
        Mark(Entry, Entry.Marked ? 0 : 1);
    }
    // The same skill also stands in tab 0 or in the tab of its kind, and the rebuild brings both
    // in line. It replaces the tabs, so Group and the entries referred to above must not be used
    // after this call.
    RebuildUnitData();
    InvalidatePanel<UDaxMenuPartyUnitInfoBigPanelSkillList>(*this, DAXPARTYBIG_PANEL_SKILL_LIST);
    m_bRefresh = true;
}

bool UDaxMenuPartyUnitInfoBigCtrl::UpdateSkill(bool bEnter, bool bLeave)
{
    // Entering and leaving do the same: cursor, help and mark flags go back to the start, while
    // the chosen tab is kept.
    if (bEnter || bLeave)
    {
        m_Flags &= ~(DAXPARTYBIG_CAN_MARK | DAXPARTYBIG_MARKED);
        m_SkillHelpAction = -1;
        m_SkillHelpCategory = -1;
        m_SkillCursor = 0;
        return true;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshSkill();
    }
    if (!IsPanelOpen(DAXPARTYBIG_PANEL_SKILL_LIST))
        return true;
    m_SkillCategory = std::clamp(m_SkillCategory, 0, DAXPARTYBIG_SKILL_TABS - 1);
    const int32 Rows = m_SkillLists[size_t(m_SkillCategory)].LineCount;
    // Is -1 for an empty tab; the moves below ask for at least two rows before they use it.
    const int32 Last = Rows - 1;
    const bool bModifier = IsVKeyPrs(KeyModifier);
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        // In skill mode the screen itself is left, as the list is not a step below the command
        // menu there.
        if (m_Mode == DAXPARTYBIG_MODE_SKILL)
            LeaveScreen();
        else
        {
            Sound(SeSkillCancel);
            RequestState(DAXPARTYBIG_STATE_MAIN);
        }
        return true;
    }
    if (IsVKeyTrg(KeyMark))
    {
        // On a locked position, or with no row under the cursor, the key does nothing and makes no
        // sound.
        if (m_Flags & DAXPARTYBIG_CAN_MARK)
            MarkSkillRow();
    }
    else if (IsVKeyRpt(KeyPageUp) || (bModifier && IsVKeyRpt(PELLKEY_UP)))
    {
        if (Rows >= 2)
        {
            // A page up from row 5 stops at row 0 and does not wrap. From row 0 it takes a fresh
            // press to jump to the last row, so a held key comes to rest at the top.
            if (m_SkillCursor > 0)
            {
                Sound(SeSkillPage);
                m_SkillCursor = std::max(m_SkillCursor - PageStep, 0);
            }
            else if (IsVKeyTrg(KeyPageUp) || IsVKeyTrg(PELLKEY_UP))
            {
                Sound(SeSkillPage);
                m_SkillCursor = Last;
            }
            m_bRefresh = true;
        }
    }
    else if (IsVKeyRpt(KeyPageDown) || (bModifier && IsVKeyRpt(PELLKEY_DOWN)))
    {
        if (Rows >= 2)
        {
            if (m_SkillCursor < Last)
            {
                Sound(SeSkillPage);
                // With 20 rows, a page down from row 15 would reach 23 and is cut to 19; the next
                // fresh press goes to row 0.
                m_SkillCursor = std::min(m_SkillCursor + PageStep, Last);
            }
            else if (IsVKeyTrg(KeyPageDown) || IsVKeyTrg(PELLKEY_DOWN))
            {
                Sound(SeSkillPage);
                m_SkillCursor = 0;
            }
            m_bRefresh = true;
        }
    }
    else if (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN))
    {
        // The paging branches stand before this one because the modifier with up or down also
        // counts as plain up or down here.
        if (Rows >= 2)
        {
            const bool bUp = IsVKeyRpt(PELLKEY_UP);
            if (PellMenuScreen_StepWrapped(m_SkillCursor, bUp ? -1 : 1, Rows, IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN)))
                Sound(SeSkillCursor);
            m_bRefresh = true;
        }
    }
    else if (IsVKeyRpt(KeyLeft) || IsVKeyRpt(KeyRight))
    {
        const bool bLeft = IsVKeyRpt(KeyLeft);
        if (PellMenuScreen_StepWrapped(m_SkillCategory, bLeft ? -1 : 1, DAXPARTYBIG_SKILL_TABS,
                        IsVKeyTrg(bLeft ? KeyLeft : KeyRight)))
        {
            Sound(SeSkillTab);
            // The new tab has its own rows, so the old cursor row would mean another skill or lie
            // past its end.
            m_SkillCursor = 0;
        }
        m_bRefresh = true;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshSkill();
    }
    return true;
}

// ---- State 4: item list ----

void UDaxMenuPartyUnitInfoBigCtrl::RefreshGoods()
{
    // Cleared first, so an empty list or a cursor beyond it leaves no item and UpdateWindows hides
    // the help.
    m_HelpTarget = -1;
    m_HelpKind = 0;
    m_HelpSubValue = 0;
    // The entry under the cursor: the list leaves empty slots out, so the
    // cursor counts listed items, not slots.
    if (m_GoodsCursor >= 0 && size_t(m_GoodsCursor) < m_GoodsList.size())
    {
        m_HelpTarget = m_GoodsList[size_t(m_GoodsCursor)].Key;
        m_HelpKind = uint8(DaxPartyBig_HelpKindOfKey(m_HelpTarget));
    }
    ShowGuidance(TEXT("check_item"));
}

bool UDaxMenuPartyUnitInfoBigCtrl::UpdateGoods(bool bEnter, bool bLeave)
{
    if (bEnter)
    {
        m_GoodsCursor = 0;
        return true;
    }
    if (bLeave)
    {
        // Without this the next state that shows item help would start with the item last looked
        // at here.
        m_HelpTarget = -1;
        m_GoodsCursor = 0;
        return true;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshGoods();
    }
    if (!IsPanelOpen(DAXPARTYBIG_PANEL_GOODS))
        return true;
    const int32 Items = int32(m_GoodsList.size());
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        Sound(SeGoodsCancel);
        RequestState(DAXPARTYBIG_STATE_MAIN);
        return true;
    }
    if (Items >= 2 && (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN)))
    {
        const bool bUp = IsVKeyRpt(PELLKEY_UP);
        if (PellMenuScreen_StepWrapped(m_GoodsCursor, bUp ? -1 : 1, Items, IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN)))
            Sound(SeGoodsCursor);
        m_bRefresh = true;
    }
    if (m_bRefresh)
    {
        // Tick calls UpdateWindows before the state, so the help picks up the new item in the next
        // frame.
        m_bRefresh = false;
        RefreshGoods();
    }
    return true;
}

// ---- State 6: hidden ----

bool UDaxMenuPartyUnitInfoBigCtrl::UpdateHidden(bool bEnter, bool bLeave)
{
    if (bLeave)
        return true;
    // An ordinary hidden frame does no work and reads no keys; another state has to be requested
    // to bring the screen back.
    if (!bEnter)
    {
        m_bRefresh = false;
        return true;
    }
    // Hiding is done once here on entry, because UpdateWindows returns early in this state and
    // would leave the windows standing.
    for (int32 Index = 0; Index < DAXPARTYBIG_PANELS; ++Index)
        if (UPellWindow* Window = FindPanelWindow(Index))
            Window->Hide();
    if (UDaxMenuParty* P = Party())
    {
        P->SetUnitInfoSmallShown(0);
        P->SetEquipSlotShown(0);
    }
    if (UPellHelpMenu* Help = HelpMenu())
        Help->HideCurrentHelp();
    if (UDaxMenuInfoSkillHelpCtrl* SkillHelp = DaxMenuInfo_GetSkillHelpCtrl())
    {
        // The skill is cleared as well as the window hidden, so the last skill does not flash up
        // when the help is next shown.
        SkillHelp->SetSkill(-1, -1);
        SkillHelp->Hide();
    }
    return true;
}
