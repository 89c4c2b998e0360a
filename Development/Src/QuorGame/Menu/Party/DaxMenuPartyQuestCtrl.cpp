// The quest screen's controller: the quest log built once from the
// "quest_log" table and the field's work values, then tabs, quests and log
// entries browsed until cancel goes back to the top.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestCtrl.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelLog.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelQuestList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelQuestTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelTitle.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"

#include <algorithm>

// Turns the rows of the quest table into a log of quests grouped by category, then lets the player
// walk that log by tab, quest and log entry. Init builds the log once, and each later step only
// moves TabIndex, QuestCursor and LogEntryIndex over it. Those three go from outer to inner: the
// tab picks a list, the cursor a quest in it and the entry index a stage of that quest, so a
// change of an outer one resets the inner ones. UpdateState runs the browsing and, when something
// moved, sends the help text to the menu manager.
IMPLEMENT_CLASS(UDaxMenuPartyQuestCtrl)

namespace
{
// Columns of the table.
constexpr int32 ColSuffix = 1, ColId = 2, ColTitle = 3, ColProgress = 4;
// Each condition takes two columns, the work id and the value it must equal: 5 and 6, 47 and 48.
constexpr int32 ColCondition1 = 5, ColCondition2 = 47;
// Stage K starts at column 7 + 4 * K with its threshold, then its status and two further cells. An
// eleventh stage would start at 47, on top of the second condition, so DAXQUEST_STAGES can't go
// beyond 10 with this layout.
constexpr int32 ColStages = 7, StageWidth = 4;

// Keys beyond the common ones, and the sounds of "se_list".
constexpr uint8 KeyPrevTab = 30, KeyNextTab = 31, KeyModifier = 34, KeyPageUp = 35, KeyPageDown = 36;
constexpr uint8 KeyPrevEntry = 42, KeyNextEntry = 43;
constexpr int32 SeCursor = 231, SeCancel = 232, SePage = 233, SeTab = 234, SeEntry = 235;
constexpr int32 PageStep = 8;

// Indexed by category number, so the order must follow the DAXQUEST_CATEGORY values.
const TCHAR* const Captions[DAXQUEST_CATEGORY_COUNT] = {TEXT("que_category_all"), TEXT("que_category_occured"),
                                                        TEXT("que_category_inprogress"), TEXT("que_category_suspend"),
                                                        TEXT("que_category_faild")};

const FString TitlePrefix(TEXT("wordS_quest_title_"));

// A condition's id column empty holds; else the work value of the id must
// equal the next column.
bool ConditionHolds(const UPellMenuData& Table, int32 Row, int32 Column, const FDaxQuestWork& Work)
{
    const FString Id = Table.GetCell(Row, Column);
    if (Id.IsEmpty())
        return true;
    // With "120" and "3" the work value 120 must be 3. An empty value cell reads as 0, so the work
    // value must then be 0.
    return Work(DaxQuest_CellNumber(Id)) == DaxQuest_CellNumber(Table.GetCell(Row, Column + 1));
}

// The last stage whose threshold is filled, not 0 and reached; -1 when none.
int32 StageReached(const UPellMenuData& Table, int32 Row, int32 Progress)
{
    // Searched from the top down, so gaps and unordered thresholds don't matter: with thresholds
    // 10, empty, 30 a progress of 35 gives 2, a progress of 20 gives 0 and a progress of 5 gives
    // -1.
    for (int32 K = DAXQUEST_STAGES - 1; K >= 0; --K)
    {
        const FString Cell = Table.GetCell(Row, ColStages + StageWidth * K);
        const int32 Threshold = DaxQuest_CellNumber(Cell);
        if (!Cell.IsEmpty() && Threshold != 0 && Progress >= Threshold)
            return K;
    }
    return -1;
}

// Cuts out the first occurrence of Part wherever it stands, not only at the start; text without it
// comes back unchanged. "wordS_quest_title_012" becomes "012".
FString StripFirst(const FString& Text, const FString& Part)
{
    const std::u16string& S = Text.Str();
    const size_t At = S.find(Part.Str());
    if (At == std::u16string::npos)
        return Text;
    std::u16string Out = S;
    Out.erase(At, Part.Str().size());
    return FString(Out);
}
} // namespace

// Statuses outside 1 to 4, 0 included, count as occurred. The All category is never returned,
// because the log builder fills that list separately.
int32 DaxQuest_CategoryOfStatus(int32 Status)
{
    switch (Status)
    {
    case 1:
        return DAXQUEST_CATEGORY_IN_PROGRESS;
    case 2:
    case 3:
        return DAXQUEST_CATEGORY_FAILED;
    case 4:
        return DAXQUEST_CATEGORY_SUSPENDED;
    default:
        return DAXQUEST_CATEGORY_OCCURRED;
    }
}

const TCHAR* DaxQuest_CategoryCaption(int32 Category)
{
    return Category >= 0 && Category < DAXQUEST_CATEGORY_COUNT ? Captions[Category] : nullptr;
}

// Reads an optional sign and the digits after it, stopping at the first other character: "12a"
// gives 12, "-5" gives -5, and an empty or non-numeric cell gives 0. The sum is kept unsigned
// because signed overflow would be undefined.
int32 DaxQuest_CellNumber(const FString& Cell)
{
    const std::u16string& S = Cell.Str();
    size_t I = 0;
    bool bNegative = false;
    if (I < S.size() && (S[I] == u'-' || S[I] == u'+'))
        bNegative = S[I++] == u'-';
    uint32 Value = 0;
    for (; I < S.size() && S[I] >= u'0' && S[I] <= u'9'; ++I)
        Value = Value * 10u + uint32(S[I] - u'0'); // wraps as the 32-bit value it is
    return int32(bNegative ? 0u - Value : Value);
}

FDaxQuestLog DaxQuest_BuildLog(const UPellMenuData* Table, const FDaxQuestWork& Work)
{
    FDaxQuestLog Log;
    Log.Lists.resize(DAXQUEST_LIST_COUNT);
    // Here the lists exist but Tabs stays empty, so no tab is shown. A table that merely yields no
    // quest gets the All tab over an empty list instead.
    if (!Table || !Work)
        return Log;
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
    {
        const int32 Id = DaxQuest_CellNumber(Table->GetCell(Row, ColId));
        // Rows whose id cell is empty or not a number also end here, since both read as 0.
        if (Id == 0)
            continue;
        const int32 Progress = Work(DaxQuest_CellNumber(Table->GetCell(Row, ColProgress)));
        if (!ConditionHolds(*Table, Row, ColCondition1, Work) || !ConditionHolds(*Table, Row, ColCondition2, Work))
            continue;
        const int32 Reached = StageReached(*Table, Row, Progress);
        if (Reached < 0)
            continue;
        FDaxQuestRecord Quest;
        Quest.Label = FString(TEXT("quest_log_")) + Table->GetCell(Row, ColSuffix);
        Quest.Id = Id;
        Quest.Title = StripFirst(Table->GetCell(Row, ColTitle), TitlePrefix);
        Quest.EntryCount = Reached + 1;
        // Lower stages are all taken, even one whose own threshold is empty. With thresholds 10,
        // 20, 30 and a progress of 25, Reached is 1 and the quest gets two entries.
        for (int32 K = 0; K <= Reached; ++K)
        {
            const int32 Base = ColStages + StageWidth * K;
            Quest.Entries.push_back({DaxQuest_CellNumber(Table->GetCell(Row, Base + 1)), Table->GetCell(Row, Base + 2),
                                     Table->GetCell(Row, Base + 3)});
        }
        // The newest reached stage decides the status, and through it the category.
        Quest.Status = Quest.Entries.back().Status;
        // Copied into its category first and moved into All last, as Quest is emptied by the move.
        // The two lists hold separate records, so a change to one doesn't show in the other.
        Log.Lists[size_t(DaxQuest_CategoryOfStatus(Quest.Status))].push_back(Quest);
        Log.Lists[DAXQUEST_CATEGORY_ALL].push_back(std::move(Quest));
    }
    if (Log.Lists[DAXQUEST_CATEGORY_ALL].empty())
    {
        Log.Tabs = {DAXQUEST_CATEGORY_ALL};
        return Log;
    }
    // Counting from 1 leaves out the All list, which has to be index 0.
    int32 Filled = 0, Only = -1;
    for (int32 C = 1; C < DAXQUEST_LIST_COUNT; ++C)
        if (!Log.Lists[size_t(C)].empty())
        {
            ++Filled;
            Only = C;
        }
    // With one filled category the All tab would show the very same quests, so that category's tab
    // stands alone.
    if (Filled == 1)
    {
        Log.Flags |= DAXQUEST_SINGLE_CATEGORY;
        Log.SingleCategory = Only;
        Log.Tabs = {uint8(Only)};
        return Log;
    }
    // All comes first, then the filled categories in rising number; empty ones get no tab.
    Log.Tabs = {DAXQUEST_CATEGORY_ALL};
    for (int32 C = 1; C < DAXQUEST_CATEGORY_COUNT; ++C)
        if (!Log.Lists[size_t(C)].empty())
            Log.Tabs.push_back(uint8(C));
    return Log;
}

UPellMenuData* DaxQuest_LoadTable()
{
    return UPellMenuData::Load(FString(TEXT("QUEST_LOG_00")) + Pell_CurrentLanguageSuffix(), TEXT("quest_log"));
}

// ---- The controller ----

void UDaxMenuPartyQuestCtrl::Init()
{
    // A repeated call must not rebuild the log, since GetShownQuests and GetSelectedQuest hand out
    // pointers into it.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyScreenCtrl::Init();
    const UQuorField* Field = GQuorField;
    // Without a field the table is null, and the builder returns before it calls the lambda, so
    // the null Field is never used.
    Log = DaxQuest_BuildLog(Field ? DaxQuest_LoadTable() : nullptr,
                            [Field](int32 WorkId) { return Field->GetWorkById(WorkId); });
}

void UDaxMenuPartyQuestCtrl::CreatePanels()
{
    UDaxMenuPartyScreenCtrl::CreatePanels();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->Resources.ForgetUIScene(DAXQUEST_SCENE);
}

UClass* UDaxMenuPartyQuestCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
    case DAXQUEST_SLOT_LOG:
        return UDaxMenuPartyQuestPanelLog::StaticClass();
    case DAXQUEST_SLOT_LIST:
        return UDaxMenuPartyQuestPanelQuestList::StaticClass();
    case DAXQUEST_SLOT_TAB:
        return UDaxMenuPartyQuestPanelQuestTab::StaticClass();
    case DAXQUEST_SLOT_TITLE:
        return UDaxMenuPartyQuestPanelTitle::StaticClass();
    default:
        return nullptr;
    }
}

bool UDaxMenuPartyQuestCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    if (S != 0)
        return false;
    // The log panel needs at least one quest; the first test guards the index while the log isn't
    // built yet.
    if (Slot == DAXQUEST_SLOT_LOG)
        return !Log.Lists.empty() && !Log.Lists[DAXQUEST_CATEGORY_ALL].empty();
    // Relies on the slots from list to title being consecutive numbers.
    return Slot >= DAXQUEST_SLOT_LIST && Slot <= DAXQUEST_SLOT_TITLE;
}

// Tabs holds category numbers, so the index isn't the category: with Tabs {0, 2, 4} a TabIndex of
// 1 gives 2.
int32 UDaxMenuPartyQuestCtrl::GetShownTab() const
{
    if (TabIndex < 0 || size_t(TabIndex) >= Log.Tabs.size())
        return -1;
    return Log.Tabs[size_t(TabIndex)];
}

// Null means no tab at all, while a tab without quests gives an empty list; callers must tell the
// two apart.
const TArray<FDaxQuestRecord>* UDaxMenuPartyQuestCtrl::GetShownQuests() const
{
    const int32 Tab = GetShownTab();
    return Tab >= 0 && size_t(Tab) < Log.Lists.size() ? &Log.Lists[size_t(Tab)] : nullptr;
}

const FDaxQuestRecord* UDaxMenuPartyQuestCtrl::GetSelectedQuest() const
{
    const TArray<FDaxQuestRecord>* Quests = GetShownQuests();
    if (!Quests || QuestCursor < 0 || size_t(QuestCursor) >= Quests->size())
        return nullptr;
    return &(*Quests)[size_t(QuestCursor)];
}

bool UDaxMenuPartyQuestCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bEnter || bLeave || S != 0 || GetState() == PELLWINDOW_CLOSED)
        return true;
    const UPellWindow* List = Cast<UDaxMenuPartyQuestPanelQuestList>(FindPanelWindow(DAXQUEST_SLOT_LIST));
    // Keys are ignored until the quest list has finished opening, and again once it leaves that
    // state.
    if (!List || List->GetState() != PELLWINDOW_OPEN)
        return true;
    // Runs before the refresh test, so a move is answered in the same frame.
    UpdateBrowse();
    if (bRefresh)
    {
        bRefresh = false;
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        FPellCodes Text;
        if (Menus)
        {
            // A failed lookup still sends a message, an empty one, which replaces the earlier
            // text.
            if (!PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, TEXT("ptm_quest"), Text))
                Text.clear();
            Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Text), 0.0f);
        }
    }
    return true;
}

void UDaxMenuPartyQuestCtrl::UpdateBrowse()
{
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        PlaySystemSound(SeCancel);
        if (UDaxMenuParty* Party = DaxMenuParty_Get())
            Party->SwitchToQuest(0);
        return;
    }
    // Without a tab (no field manager or no table) only cancel is taken.
    const TArray<FDaxQuestRecord>* Quests = GetShownQuests();
    if (!Quests)
        return;
    const int32 Tabs = GetTabCount();
    const int32 N = int32(Quests->size());
    const FDaxQuestRecord* Quest = GetSelectedQuest();
    // Without a selected quest E is 0, so the entry keys below do nothing.
    const int32 E = Quest ? Quest->EntryCount : 0;
    bool bMoved = false;

    // One step of the tab index or the cursor: a held key stops at either
    // end, a fresh press wraps.
    const auto Step = [](int32& Value, int32 Delta, int32 Count, bool bFresh)
    {
        // With Count 5 and Value 4, a step of 1 gives 5: a fresh press goes to 0, a held key
        // returns false and makes no sound. A Count of 1 would wrap onto itself and report a move,
        // so callers test for more than one first.
        const int32 To = Value + Delta;
        if (To >= 0 && To < Count)
            Value = To;
        else if (bFresh)
            Value = Delta < 0 ? Count - 1 : 0;
        else
            return false;
        return true;
    };
    const bool bModifier = IsVKeyPrs(KeyModifier);
    // One chain, so a single action is taken per call, tabs before pages before single steps. The
    // previous key wins when both are down.
    if (IsVKeyRpt(KeyPrevTab) || IsVKeyRpt(KeyNextTab))
    {
        const bool bPrev = IsVKeyRpt(KeyPrevTab);
        if (Tabs > 1 && Step(TabIndex, bPrev ? -1 : 1, Tabs, IsVKeyTrg(bPrev ? KeyPrevTab : KeyNextTab)))
        {
            // The old cursor may lie beyond the end of the new tab's list.
            QuestCursor = 0;
            PlaySystemSound(SeTab);
            bMoved = true;
        }
    }
    else if (IsVKeyRpt(KeyPageUp) || (bModifier && IsVKeyRpt(PELLKEY_UP)))
    {
        if (N > 1)
        {
            // A page stops at the first quest before it wraps: from 5 it goes to 0, and only a
            // fresh press from there goes to the last.
            if (QuestCursor > 0)
                QuestCursor = std::max(QuestCursor - PageStep, 0);
            else if (IsVKeyTrg(KeyPageUp) || (bModifier && IsVKeyTrg(PELLKEY_UP)))
                QuestCursor = N - 1;
            else
                return;
            PlaySystemSound(SePage);
            bMoved = true;
        }
    }
    else if (IsVKeyRpt(KeyPageDown) || (bModifier && IsVKeyRpt(PELLKEY_DOWN)))
    {
        if (N > 1)
        {
            // With 20 quests, 15 goes to 19 rather than 23, and a fresh press at 19 goes to 0.
            if (QuestCursor < N - 1)
                QuestCursor = std::min(QuestCursor + PageStep, N - 1);
            else if (IsVKeyTrg(KeyPageDown) || (bModifier && IsVKeyTrg(PELLKEY_DOWN)))
                QuestCursor = 0;
            else
                return;
            PlaySystemSound(SePage);
            bMoved = true;
        }
    }
    else if (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN))
    {
        const bool bUp = IsVKeyRpt(PELLKEY_UP);
        if (N > 1 && Step(QuestCursor, bUp ? -1 : 1, N, IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN)))
        {
            PlaySystemSound(SeCursor);
            bMoved = true;
        }
    }
    else if (IsVKeyRpt(KeyPrevEntry))
    {
        // Entries stop at both ends without wrapping, even on a fresh press.
        if (LogEntryIndex > 0)
        {
            --LogEntryIndex;
            bRefresh = true;
            PlaySystemSound(SeEntry);
        }
    }
    else if (IsVKeyRpt(KeyNextEntry))
    {
        if (LogEntryIndex < E - 1)
        {
            ++LogEntryIndex;
            bRefresh = true;
            PlaySystemSound(SeEntry);
        }
    }
    // Entry steps leave here with bMoved false; going on would throw their new index back to the
    // last entry.
    if (!bMoved)
        return;
    bRefresh = true;
    // Fetched again, because Quests and Quest were read before the tab or cursor moved.
    const TArray<FDaxQuestRecord>* Now = GetShownQuests();
    const FDaxQuestRecord* Selected = GetSelectedQuest();
    // A newly selected quest opens at its latest entry, index 2 of 3; -1 stands for no quest.
    LogEntryIndex = Now && !Now->empty() && Selected ? Selected->EntryCount - 1 : -1;
}
