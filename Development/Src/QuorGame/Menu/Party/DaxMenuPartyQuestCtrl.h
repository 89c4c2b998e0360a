// The controller of the quest screen: the quest log by tabs.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

#include <functional>

class UPellMenuData;

// The panel slots of the quest screen; the fifth stays empty.
enum EDaxQuestSlot : int32
{
    DAXQUEST_SLOT_LOG = 0,
    DAXQUEST_SLOT_LIST = 1,
    DAXQUEST_SLOT_TAB = 2,
    DAXQUEST_SLOT_TITLE = 3,
    DAXQUEST_SLOT_COUNT = 5,
};

// Quest categories: 0 holds every quest; list 5 stays empty.
enum EDaxQuestCategory : int32
{
    DAXQUEST_CATEGORY_ALL = 0,
    DAXQUEST_CATEGORY_OCCURRED = 1,
    DAXQUEST_CATEGORY_IN_PROGRESS = 2,
    DAXQUEST_CATEGORY_SUSPENDED = 3,
    DAXQUEST_CATEGORY_FAILED = 4,
    DAXQUEST_CATEGORY_COUNT = 5, // the categories with a caption and an icon
    DAXQUEST_LIST_COUNT = 6,
};

inline constexpr int32 DAXQUEST_SCENE = 38;
inline constexpr int32 DAXQUEST_STAGES = 10;
// Flag word: all quests fall into one category (the only tab).
inline constexpr uint32 DAXQUEST_SINGLE_CATEGORY = 0x1;

// One reached stage of a quest: its status value and where its log text
// lies (a message resource of the log package and a label in it).
struct FDaxQuestEntry
{
    int32 Status = 0;
    FString Resource;
    FString Label;
};

struct FDaxQuestRecord
{
    FString Label; // "quest_log_" and the row's suffix
    int32 Id = 0;
    FString Title; // a row label of "word_quest_title"
    int32 Status = 0;
    int32 EntryCount = 0;
    TArray<FDaxQuestEntry> Entries; // stages 0 to the one reached
};

// The quest log as the screen shows it: the tabs (a category each, in
// display order), the six category lists and the single-category flag.
struct FDaxQuestLog
{
    TArray<uint8> Tabs;
    TArray<TArray<FDaxQuestRecord>> Lists;
    uint32 Flags = 0;
    int32 SingleCategory = -1;
};

// A work value by its field work id.
using FDaxQuestWork = std::function<int32(int32 WorkId)>;

// The category of a stage's status value: 1 in progress, 2 and 3 failed, 4
// suspended, any other occurred.
int32 DaxQuest_CategoryOfStatus(int32 Status);
// The caption label ("word_menu_command") of category 0 to 4; null beyond.
const TCHAR* DaxQuest_CategoryCaption(int32 Category);
// A table cell as an integer: its leading decimal number, 0 without one.
int32 DaxQuest_CellNumber(const FString& Cell);
// The log built from a "quest_log" table with the work values: six empty
// lists and no tab without a table; otherwise every row whose id is not 0,
// whose conditions hold and which reached a stage, and the tabs.
FDaxQuestLog DaxQuest_BuildLog(const UPellMenuData* Table, const FDaxQuestWork& Work);
// The content's table: "quest_log" of "QUEST_LOG_00" with the language
// suffix; null when missing.
UPellMenuData* DaxQuest_LoadTable();

class UDaxMenuPartyQuestCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyQuestCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the frame's start, then the log built; without a field manager
    // or a table the log has no tab and the screen takes only cancel.
    void Init() override;
    // The frame's panels, then the menu manager's copy of the scene let go
    // (the screen keeps the one it took).
    void CreatePanels() override;

    int32 GetSceneNumber() const override { return DAXQUEST_SCENE; }
    int32 GetPanelSlotCount() const override { return DAXQUEST_SLOT_COUNT; }
    UClass* GetPanelClass(int32 Slot) const override;
    // State 0 only; the log only while a quest is listed.
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;

    // The category of the current tab, -1 without a tab.
    int32 GetShownTab() const;
    // The current tab's quests, null without a tab.
    const TArray<FDaxQuestRecord>* GetShownQuests() const;
    // The quest under the cursor, null when none.
    const FDaxQuestRecord* GetSelectedQuest() const;
    int32 GetTabCount() const { return int32(Log.Tabs.size()); }
    bool IsSingleCategory() const { return (Log.Flags & DAXQUEST_SINGLE_CATEGORY) != 0; }

    FDaxQuestLog Log;
    int32 TabIndex = 0;
    int32 QuestCursor = 0;
    int32 LogEntryIndex = 0;

private:
    void UpdateBrowse();
    bool bRefresh = false;
};
