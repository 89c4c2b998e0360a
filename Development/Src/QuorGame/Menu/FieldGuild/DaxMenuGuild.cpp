/*
 * Runs the guild menu: it opens and closes the top, employ and adventure screens and builds the
 * lists they show. SetGuild comes first, since it finds the guild's sheet row and SetOpen refuses
 * to open without one. The employ and adventure screens take the place of the top menu and bring
 * it back on closing, with the cursor on the entry they belong to. For the lists, battle functions
 * called by name prepare work sheets, whose rows are then read by byte offset, ordered and copied
 * into entries. Screens are held as window ids, where a value of 0 or less means none.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_CLASS(UDaxMenuGuild)

namespace
{
// The guild logic, found by name so that a test can answer it.
FBattleFunctionRef GListUp{"Script_GuildEmploy_ListUp", 1};
// The number after each name matches the arguments passed through _Call: 1 for the overload with
// Arg, 0 for the one without.
FBattleFunctionRef GSortForMenu{"GuildEmployList_SortForMenu", 1};
FBattleFunctionRef GEmployUnitCount{"Script_GuildEmploy_GetEnableEmployUnitCount", 0};
FBattleFunctionRef GEmployCorvelCount{"Script_GuildEmploy_GetEnableEmployCorvelCount", 0};
FBattleFunctionRef GCountCanLeave{"Script_GuildPartyOut_CountCanLeave", 0};
FBattleFunctionRef GAdventureSetList{"Script_GuildAdventure_SetList", 1};

// Guild row ("outlet_shop_ctrl_guild_su").
constexpr int32 GUILD_CLERK = 0;
// Both kind bytes are tested against zero alone, and this one is tested first.
constexpr int32 GUILD_KIND_A = 2;
constexpr int32 GUILD_KIND_B = 4;
constexpr int32 GUILD_TALK = 16; // five signed 16-bit rows
// The length covers the last talk row: with five rows, 16 + 2 * 5 = 26 bytes.
constexpr int32 GUILD_ROW_BYTES = GUILD_TALK + 2 * DAXGUILD_TALK_ROWS;

// Employ work row ("t_guild_employ_list").
constexpr int32 EMPLOY_UNIT = 0;
constexpr int32 EMPLOY_PRICE = 4;
constexpr int32 EMPLOY_ORDER = 8;
constexpr int32 EMPLOY_ROW_BYTES = 12;

// Adventure work row ("t_guild_adventure_list").
constexpr int32 ADV_ADVENTURE = 0; // -1: an empty slot
constexpr int32 ADV_TITLE = 2;
constexpr int32 ADV_TEXT = 4;
// From here on the fields are single bytes, unlike the 16-bit values before them.
constexpr int32 ADV_NUMBER = 6;
constexpr int32 ADV_SECOND = 7;
constexpr int32 ADV_ITEM = 8;
constexpr int32 ADV_STATE = 9;
constexpr int32 ADV_NEW = 10;
constexpr int32 ADV_ROW_BYTES = 11;

// The saved cursor entries the guild screens use.
constexpr int32 SAVED_CURSOR_ENTRIES[] = {40, 41};

int32 _ReadLong(const uint8* Row, int32 Offset)
{
    // Copying the bytes avoids a misaligned read, as a row need not start on a four-byte boundary.
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

int32 _Call(FBattleFunctionRef& Function, int32 Fallback)
{
    // Result starts as the fallback, so that value stands if the call writes nothing.
    int32 Result = Fallback;
    Function.Call(Result);
    return Result;
}

// Mind the overloads: with two arguments the number is the fallback, with three the middle one
// goes to the function.
int32 _Call(FBattleFunctionRef& Function, int32 Arg, int32 Fallback)
{
    int32 Result = Fallback;
    Function.Call(Result, Arg);
    return Result;
}

int32 _PartyMoney()
{
    const uint8* Common = PellSheet_FindRow(QuorPlanSheet::t_party_common, 0, 4);
    // Without the party row the money counts as 0, which leaves just free units affordable.
    return Common ? _ReadLong(Common, 0) : 0;
}

// The text of a word or message row, or the "unknown" text for a row the sheet lacks.
FPellCodes _TextOrUnknown(int32 Sheet, int32 Row)
{
    if (Row >= 0 && PellSheet_FindRow(Sheet, Row, 4))
        return PellBattle_WordText(Sheet, Row);
    return PellReward_SheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
}

// State 1 first, then 0, then 2.
int32 _StateRank(int32 State)
{
    return State == DAXGUILD_ADV_STATE_ACHIEVED ? 0 : (State == DAXGUILD_ADV_STATE_ENTERED ? 1 : 2);
}

// Before the first entry of a greater rank, or the same rank and a greater number.
void _InsertAdventure(TArray<FDaxGuildAdventureEntry>& List, const FDaxGuildAdventureEntry& Entry)
{
    // Equal entries go behind those already placed, so they keep sheet order. An achieved number 9
    // still comes before an entered number 3, because rank is compared first.
    const int32 Rank = _StateRank(Entry.State);
    auto It = List.begin();
    for (; It != List.end(); ++It)
    {
        const int32 Other = _StateRank(It->State);
        if (Other > Rank || (Other == Rank && It->Number > Entry.Number))
            break;
    }
    List.insert(It, Entry);
}

UPellMenuManager* _Menus()
{
    return UPellMenuManager::GetInstance();
}
} // namespace

// The base is told not to register by itself, so that the class template stays out of the tick
// list; real instances register in the body.
UDaxMenuGuild::UDaxMenuGuild() : FTickableObject(false)
{
    if (!IsTemplate())
        Register();
}

void UDaxMenuGuild::BeginDestroy()
{
    // Leaving the tick list comes before the base starts the destruction, so no tick reaches a
    // dying object.
    Unregister();
    Super::BeginDestroy();
}

// ---- Guild and opening ----

void UDaxMenuGuild::SetGuild(const FString& Label)
{
    m_GuildLabel = Label;
    // Missing plan data or an empty label gives -1. BuildLists still runs then, and so clears what
    // the previous guild left behind.
    m_GuildRow = GQuorPlanData && !Label.IsEmpty()
                     ? PlanSheet_FindRowIndex_outlet_shop_ctrl_guild_su(FName(*Label), 0)
                     : -1;
    BuildLists();
}

void UDaxMenuGuild::SetOpen(int32 bOpen, int32 Mode)
{
    UPellMenuManager* Menus = _Menus();
    if (bOpen)
    {
        if (m_GuildRow < 0)
            return;
        // The flags are set before the manager is tested, so they hold even when no screen can be
        // made. VISITED outlasts closing and changes which counts BuildLists asks for.
        m_StateFlags |= DAXGUILD_OPEN | DAXGUILD_VISITED;
        // Bit 0 of Mode alone decides FULL; other bits are ignored.
        m_StateFlags = (Mode & 1) ? (m_StateFlags | DAXGUILD_FULL) : (m_StateFlags & ~DAXGUILD_FULL);
        if (!Menus)
            return;
        Menus->CreateHelpMenu();
        if (auto* Party = Menus->GetMenuParty())
        {
            // The party panels are opened but kept hidden, ready for a guild screen to show them.
            Party->SetUnitInfoBigOpen(1);
            Party->SetUnitInfoBigShown(0);
            Party->SetUnitInfoSmallOpen(1);
            Party->SetUnitInfoSmallShown(0);
            Party->SetUnitInfoSmallUnit(0);
            Party->SetEquipSlotOpen(1);
            Party->SetEquipSlotShown(0);
            Party->SetEquipSlotMode(0);
            Party->SetEquipSlotValues(0, 0, 0, 0, nullptr);
        }
        Menus->GetMenuInfo()->SetSkillHelpOpen(true);
        // Opening twice keeps the existing top menu instead of making a second window and losing
        // the first id.
        if (!HasScreen(m_TopMenu))
            OpenScreen(m_TopMenu, UDaxMenuGuildTopPanelMenu::StaticClass());
        return;
    }

    // The employ and adventure screens are not closed here; CloseAll does that before it calls
    // this.
    CloseScreen(m_TopMenu);
    if (Menus)
    {
        Menus->GetMenuInfo()->SetSkillHelpOpen(false);
        if (auto* Party = Menus->GetMenuParty())
        {
            // Each panel is hidden before it is closed, the reverse of the opening order.
            Party->SetEquipSlotShown(0);
            Party->SetEquipSlotOpen(0);
            Party->SetUnitInfoSmallShown(0);
            Party->SetUnitInfoSmallOpen(0);
            Party->SetUnitInfoBigShown(0);
            Party->SetUnitInfoBigOpen(0);
        }
        Menus->ReleaseHelpMenu();
        Menus->ClearInfoMessage1();
        // The saved cursors are dropped, so the next visit does not start from this visit's
        // positions.
        for (int32 Entry : SAVED_CURSOR_ENTRIES)
            Menus->ClearSavedIndexList1(Entry);
        Menus->ClearSavedIndexList2(-1);
        Menus->ClearSavedIndexList3(-1);
    }
    // The collection runs after the screens and help menu are let go, so that what they held can
    // be freed now.
    if (UWorld* World = GWorld)
        World->ForceGarbageCollection();
    m_StateFlags &= ~DAXGUILD_OPEN;
}

void UDaxMenuGuild::SetEmployOpen(int32 bOpen)
{
    if (bOpen)
    {
        // The top menu goes first, since the employ screen replaces it.
        CloseScreen(m_TopMenu);
        if (!HasScreen(m_EmployCtrl))
            OpenScreen(m_EmployCtrl, UDaxMenuGuildEmployCtrl::StaticClass());
        return;
    }
    CloseScreen(m_EmployCtrl);
    if (!HasScreen(m_TopMenu))
        OpenScreen(m_TopMenu, UDaxMenuGuildTopPanelMenu::StaticClass());
    // The cursor is set last because SetTopCursor needs the window to exist; without one it does
    // nothing.
    SetTopCursor(DAXGUILDTOP_EMPLOY);
}

void UDaxMenuGuild::SetAdvOpen(int32 bOpen)
{
    if (bOpen)
    {
        // Same exchange as in SetEmployOpen, with the adventure screen in place of the top menu.
        CloseScreen(m_TopMenu);
        if (!HasScreen(m_AdvCtrl))
            OpenScreen(m_AdvCtrl, UDaxMenuGuildAdvCtrl::StaticClass());
        return;
    }
    CloseScreen(m_AdvCtrl);
    if (!HasScreen(m_TopMenu))
        OpenScreen(m_TopMenu, UDaxMenuGuildTopPanelMenu::StaticClass());
    SetTopCursor(DAXGUILDTOP_ADVENTURE);
}

void UDaxMenuGuild::CloseAll()
{
    CloseScreen(m_EmployCtrl);
    CloseScreen(m_AdvCtrl);
    CloseScreen(m_TopMenu);
    // The top menu's id is already -1, so SetOpen's own close of it does nothing. The mode has no
    // effect when closing.
    SetOpen(0, 1);
}

UPellSelectWindow* UDaxMenuGuild::GetTopMenu() const
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The lookup is by class as well as id, and callers must expect null while another screen is
    // up.
    return Windows && m_TopMenu > 0 ? Windows->FindWindow<UDaxMenuGuildTopPanelMenu>(m_TopMenu) : nullptr;
}

bool UDaxMenuGuild::HasScreen(int32 Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // An id alone is not enough: a window the manager no longer finds counts as absent, so the
    // callers open a new one.
    return Id > 0 && Windows && Windows->FindWindow(Id);
}

void UDaxMenuGuild::OpenScreen(int32& Id, UClass* Class)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // Id keeps its old value on this path, whereas a window that is missing or of the wrong class
    // sets it to -1.
    if (!Windows || !Class)
        return;
    Id = Windows->CreateWindow(Class);
    if (auto* Screen = Cast<UPellSelectWindow>(Windows->FindWindow(Id)))
        Screen->CreatePanels();
    else
        Id = -1;
}

void UDaxMenuGuild::CloseScreen(int32& Id)
{
    if (Id <= 0)
        return;
    // The id is forgotten whether or not the window was found, so a second close is harmless and a
    // new screen can be opened right away.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        if (UPellWindow* Window = Windows->FindWindow(Id))
            Window->Close();
    Id = -1;
}

void UDaxMenuGuild::SetTopCursor(int32 Cursor)
{
    if (UPellSelectWindow* Top = GetTopMenu())
        Top->Cursor = Cursor;
}

// ---- Lists ----

void UDaxMenuGuild::BuildLists()
{
    // Defaults come first, so a guild without a row ends up plain, with clerk and talk rows at -1.
    m_GuildKind = DAXGUILD_KIND_PLAIN;
    m_Clerk = -1;
    m_TalkRows.fill(-1);
    if (const uint8* Row = m_GuildRow >= 0 ? PellSheet_FindRow(QuorPlanSheet::outlet_shop_ctrl_guild_su,
                                                               m_GuildRow, GUILD_ROW_BYTES)
                                           : nullptr)
    {
        // Byte 2 wins when both bytes are set.
        if (Row[GUILD_KIND_A] != 0)
            m_GuildKind = DAXGUILD_KIND_BYTE2;
        else if (Row[GUILD_KIND_B] != 0)
            m_GuildKind = DAXGUILD_KIND_BYTE4;
        m_Clerk = PellSheet_ReadShort(Row, GUILD_CLERK);
        for (int32 I = 0; I < DAXGUILD_TALK_ROWS; ++I)
            m_TalkRows[size_t(I)] = PellSheet_ReadShort(Row, GUILD_TALK + 2 * I);
    }

    m_EmployableCount = 0;
    m_LeavableCount = 0;
    m_EmployList.clear();
    // Once the guild has been opened, the unit count and the number who can leave are asked for.
    // Before that the Corvel count stands in, and the leavable count stays 0.
    if (m_StateFlags & DAXGUILD_VISITED)
    {
        m_EmployableCount = _Call(GEmployUnitCount, 0);
        m_LeavableCount = _Call(GCountCanLeave, 0);
    }
    else
        m_EmployableCount = _Call(GEmployCorvelCount, 0);
    if (m_GuildRow >= 0)
        BuildEmployList();

    m_AchievedFlags = 0;
    if (m_AdvLists.size() < size_t(DAXGUILD_ADV_LISTS))
        m_AdvLists.resize(size_t(DAXGUILD_ADV_LISTS));
    // The inner lists are emptied but the outer array keeps its size, so list indices stay valid
    // even without a guild.
    for (TArray<FDaxGuildAdventureEntry>& List : m_AdvLists)
        List.clear();
    if (m_GuildRow >= 0)
        BuildAdventureLists();

    // The number rises on every build, including one that leaves the lists empty, so a changed
    // value means the entries were replaced.
    ++m_ListGeneration;
}

void UDaxMenuGuild::BuildEmployList()
{
    // The listing must run before the sheet is read, and the sorts after it, since they work on
    // what it produced.
    _Call(GListUp, m_GuildRow, 0);
    // Kind -1 leaves the listing's own order values. Otherwise sort 0 runs before the chosen kind.
    if (m_EmploySortKind != -1)
    {
        _Call(GSortForMenu, 0, 0);
        _Call(GSortForMenu, m_EmploySortKind, 0);
    }
    const int32 Money = _PartyMoney();

    // Rows by order value, then unit; a row goes before the first placed row
    // that is strictly greater, so equal rows keep sheet order.
    struct FPlaced
    {
        int32 Order;
        int32 Unit;
        int32 Price;
    };
    TArray<FPlaced> Placed;
    const int32 Count = PellSheet_RowCount(QuorPlanSheet::t_guild_employ_list);
    for (int32 R = 0; R < Count; ++R)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_guild_employ_list, R, EMPLOY_ROW_BYTES);
        // A negative unit marks a row without an offer.
        if (!Row || PellSheet_ReadShort(Row, EMPLOY_UNIT) < 0)
            continue;
        const FPlaced Entry{_ReadLong(Row, EMPLOY_ORDER), PellSheet_ReadShort(Row, EMPLOY_UNIT),
                            _ReadLong(Row, EMPLOY_PRICE)};
        // Rows (order 2, unit 5), (1, 9) and (2, 3) end up as (1, 9), (2, 3), (2, 5).
        auto It = Placed.begin();
        while (It != Placed.end() &&
               !(It->Order > Entry.Order || (It->Order == Entry.Order && It->Unit > Entry.Unit)))
            ++It;
        Placed.insert(It, Entry);
    }
    for (const FPlaced& P : Placed)
    {
        FDaxGuildEmployEntry Entry;
        Entry.Unit = P.Unit;
        // The magnitude of the stored price, without overflow for the lowest value.
        const int64 Magnitude = std::llabs(int64(P.Price));
        // A stored -300 becomes 300. The lowest int32 has the magnitude 2147483648, one too many,
        // and is cut to 2147483647.
        Entry.Price = Magnitude > int64(INT32_MAX) ? INT32_MAX : int32(Magnitude);
        // A price equal to the party's money is still affordable.
        if (int64(Entry.Price) <= int64(Money))
            Entry.Flags |= DAXGUILD_EMPLOY_AFFORDABLE;
        m_EmployList.push_back(Entry);
    }
}

void UDaxMenuGuild::BuildAdventureLists()
{
    // The logic marks an adventure new only at its first listing, and every
    // build lists again: the new bits the cursor has not yet rested on are
    // kept over the new listing.
    const int32 Sheet = QuorPlanSheet::t_guild_adventure_list;
    // The marks must be gathered before the listing call below, which may rewrite the rows holding
    // them.
    std::vector<int32> StillNew;
    for (int32 R = 0; R < PellSheet_RowCount(Sheet); ++R)
        if (const uint8* Row = PellSheet_FindRow(Sheet, R, ADV_ROW_BYTES);
            Row && PellSheet_ReadShort(Row, ADV_ADVENTURE) >= 0 && Row[ADV_NEW] != 0)
            StillNew.push_back(PellSheet_ReadShort(Row, ADV_ADVENTURE));
    _Call(GAdventureSetList, m_GuildRow, 0);
    // The count is read afresh, as the listing may have changed it.
    const int32 Count = PellSheet_RowCount(Sheet);
    for (int32 R = 0; R < Count; ++R)
    {
        const uint8* Row = PellSheet_FindRow(Sheet, R, ADV_ROW_BYTES);
        if (!Row)
            continue;
        // An empty slot of the list names no adventure.
        const int32 Adventure = PellSheet_ReadShort(Row, ADV_ADVENTURE);
        // A row without a title is left out too, even if it names an adventure.
        const int32 TitleRow = PellSheet_ReadShort(Row, ADV_TITLE);
        if (Adventure < 0 || TitleRow < 0)
            continue;
        // If adventure 12 was new before and is now listed with 0, its byte goes back to 1.
        // Writing into the sheet itself lets the next build find the mark again; the test of
        // Row[ADV_NEW] below relies on Row pointing at that same memory.
        if (Row[ADV_NEW] == 0 && std::find(StillNew.begin(), StillNew.end(), Adventure) != StillNew.end())
            static_cast<uint8*>(PlanSheet_GetRow(Sheet, R))[ADV_NEW] = 1;
        FDaxGuildAdventureEntry Entry;
        // The sheet row is kept because sorting separates an entry's list position from its row.
        Entry.ListRow = R;
        Entry.Title = _TextOrUnknown(QuorPlanSheet::word_guild_adventure, TitleRow);
        Entry.Text = _TextOrUnknown(QuorPlanSheet::msg_guild_adventure, PellSheet_ReadShort(Row, ADV_TEXT));
        Entry.Number = Row[ADV_NUMBER];
        Entry.SecondValue = Row[ADV_SECOND];
        // A state beyond the known ones is treated as entered, so the ranking and the choice of
        // list below meet known values.
        Entry.State =
            Row[ADV_STATE] > DAXGUILD_ADV_STATE_CLEARED ? DAXGUILD_ADV_STATE_ENTERED : Row[ADV_STATE];
        if (Row[ADV_ITEM] != 0)
            Entry.Flags |= DAXGUILD_ADV_ITEM;
        if (Row[ADV_NEW] != 0)
            Entry.Flags |= DAXGUILD_ADV_NEW;
        // One achieved adventure is enough to set bit 0 for the whole guild.
        if (Entry.State == DAXGUILD_ADV_STATE_ACHIEVED)
            m_AchievedFlags |= 1;

        _InsertAdventure(m_AdvLists[DAXGUILD_ADV_ALL], Entry);
        // Besides the full list, an entry joins exactly one other. Achieved ones go with the
        // entered, where their rank puts them at the top.
        _InsertAdventure(m_AdvLists[Entry.State == DAXGUILD_ADV_STATE_CLEARED ? DAXGUILD_ADV_CLEARED
                                                                              : DAXGUILD_ADV_ENTERED],
                         Entry);
    }
}
