// The save and load screen: the save slots as pages of five rows, the
// cursor, the confirmation dialogs and messages, and the save, load and
// delete tasks of the save service, started once and polled once a frame.
// Five panels draw it from the controller's members.
#pragma once

#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelDataList.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelPage.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelProgress.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelTitle.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

inline constexpr int32 DAXSAVELOAD_SCENE = 44;
inline constexpr int32 DAXSAVELOAD_ROWS = 5; // rows of a page
inline constexpr int32 DAXSAVELOAD_MIN_SLOTS = 5;
// km_battle_rank of t_system_work (a signed short).
inline constexpr int32 DAXSAVELOAD_BATTLE_RANK_OFFSET = 6;

// A save's location text: the field's map, area and spot joined by "::";
// empty without a field.
FString DaxSaveLoad_CurrentLocation();
// The low byte of the battle rank in row 0 of t_system_work; 0 without it.
uint8 DaxSaveLoad_BattleRankByte();

// Controller states (CurrentState / RequestedState hold them).
enum class EDaxSaveLoadState : uint8
{
    Opening = 0,
    DataCheck = 1,
    SlotSelect = 2,
    SaveConfirm = 3,
    ProgressOpen = 4,
    Working = 5,
    Settle = 6,
    Finish = 7,
    Exit = 10,
};

enum class EDaxSaveLoadMode : uint8
{
    Load = 0,
    Save = 1,
};

// StatusFlags bits.
inline constexpr uint32 DAXSAVELOAD_LABEL_SHOWN = 1u << 1;
inline constexpr uint32 DAXSAVELOAD_GAUGE_SHOWN = 1u << 2;
inline constexpr uint32 DAXSAVELOAD_WORK_LOOK = 1u << 3;
inline constexpr uint32 DAXSAVELOAD_CHECK_LOOK = 1u << 4;
inline constexpr uint32 DAXSAVELOAD_PLACE_CURSOR = 1u << 5;
inline constexpr uint32 DAXSAVELOAD_FIRST_WORK_FRAME = 1u << 6;
inline constexpr uint32 DAXSAVELOAD_NO_ROOM = 1u << 9;

// UDaxMenuInfo::SaveLoadFlags: the screen was left without loading; a bit
// cleared whenever the screen closes.
inline constexpr uint32 DAXSAVELOAD_INFO_LEFT = 1u << 1;
inline constexpr uint32 DAXSAVELOAD_INFO_BIT2 = 1u << 2;

// Panel slots.
enum : int32
{
    DAXSAVELOAD_PANEL_DATA_LIST = 0,
    DAXSAVELOAD_PANEL_KEY_SIGNAL = 1,
    DAXSAVELOAD_PANEL_PAGE = 2,
    DAXSAVELOAD_PANEL_PROGRESS = 3,
    DAXSAVELOAD_PANEL_TITLE = 4,
    DAXSAVELOAD_PANELS = 5,
};

// Virtual keys of the screen.
enum : uint8
{
    DAXSAVELOAD_KEY_UP = 28,
    DAXSAVELOAD_KEY_DOWN = 29,
    DAXSAVELOAD_KEY_LEFT = 30,
    DAXSAVELOAD_KEY_RIGHT = 31,
    DAXSAVELOAD_KEY_DECIDE = 32,
    DAXSAVELOAD_KEY_CANCEL = 33,
    DAXSAVELOAD_KEY_PAGE = 34, // held as a modifier
    DAXSAVELOAD_KEY_PAGE_UP = 35,
    DAXSAVELOAD_KEY_PAGE_DOWN = 36,
    DAXSAVELOAD_KEY_INFO = 37,
    DAXSAVELOAD_KEY_PREVIOUS = 42,
    DAXSAVELOAD_KEY_NEXT = 43,
};

// Menu sounds of the screen.
enum : int32
{
    DAXSAVELOAD_SOUND_OPEN = 247,
    DAXSAVELOAD_SOUND_CURSOR = 248,
    DAXSAVELOAD_SOUND_DECIDE = 249,
    DAXSAVELOAD_SOUND_REFUSED = 250,
    DAXSAVELOAD_SOUND_CANCEL = 252,
    DAXSAVELOAD_SOUND_PAGE = 253,
    DAXSAVELOAD_SOUND_JUMP = 254,
    DAXSAVELOAD_SOUND_DONE = 256,
    DAXSAVELOAD_SOUND_FINISH_CLOSED = 257,
};

// One save slot as the screen shows it.
struct FDaxSaveSlotEntry
{
    bool bExists = false;
    int32 SummaryIndex = -1; // into GSaveSummaryList
    FString LocationText;
    FString DateText;
    bool bLatest = false; // the newest save outside the auto-save slot
    bool bBroken = false;
    int32 MenuValue = 1;
    int32 BattleRank = 1;
    bool bCleared = false;
    int32 ClearCount = 1;
    bool bAutoSaveSlot = false;
    int32 NewestRank = -1; // 0 the newest usable save; -1 none
    bool bExtraFlag = false;
};

// The headers of the save files that exist, in slot order.
extern TArray<FQuorSaveHeader> GSaveSummaryList;
// The header of the save or load in progress.
extern FQuorSaveHeader GSaveCurrentSummary;
// The remembered cursor place.
extern int32 GSaveLoadLastPage;
extern int32 GSaveLoadLastRow;
// Set by the title when a new game starts; a save screen reads and clears it.
extern int32 GSaveLoadNewGame;

// "%02d/%02d/%02d %02d:%02d:%02d" of year, month, day, hour, minute, second.
FString DaxSaveLoad_FormatTimestamp(const FQuorSaveHeader& Header);

class UDaxMenuInfoSaveLoadCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuInfoSaveLoadCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    using UPellMenuScreenCtrl::Open;

    // Once: pages from the save-slot count, the empty slot entries.
    void Init() override;
    // The controller hook of the info menu: panels created and hidden, the
    // open sound; the cursor is placed by the data check that follows.
    void Open();
    // Dialogs, messages and panels closed, guidance line cleared, closing.
    void Close() override;
    // Keeps the frame time for the pending windows, then the frame's tick.
    void Tick(float DeltaSeconds) override;

    int32 GetSceneNumber() const override { return DAXSAVELOAD_SCENE; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool CallsLeaveHandler() const override { return true; }
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    // The pending message windows and the broken-data dialog, in order.
    bool PollDialogs() override;

    UUIScene* GetScene() const { return Scene; }
    UDaxMenuInfoSaveLoadPanelDataList* GetDataListPanel() const;
    EDaxSaveLoadState GetScreenState() const { return EDaxSaveLoadState(CurrentState); }
    bool IsSaveMode() const { return Mode == uint8(EDaxSaveLoadMode::Save); }
    // The slot under the cursor.
    int32 GetCursorSlot() const { return Page * DAXSAVELOAD_ROWS + CursorRow; }
    // The entry of a slot, null outside the list.
    FDaxSaveSlotEntry* FindSlot(int32 Slot);

    void SetProgress(bool bShow, float Rate);
    void ShowProgressLabel(bool bShow, const FString& Label);
    // The label hidden: bits 1 to 4 cleared, the gauge full.
    void HideProgressLabel();
    // One entry from GSaveSummaryList, then the newest ranking of all.
    void RefreshSlot(int32 Slot);
    void RefreshAllSlots();
    static void SetLastSlot(int32 N);
    static void SetNewGame(int32 bFlag);
    // Whether the save storage takes one more save file (the world's first
    // player controller answers; without one there is no room).
    static bool HasSaveRoom();

    bool UpdateOpening(bool bEnter, bool bLeave, float DeltaSeconds);
    bool UpdateDataCheck(bool bEnter, bool bLeave, float DeltaSeconds);
    bool UpdateSlotSelect(bool bEnter, bool bLeave, float DeltaSeconds);
    bool UpdateSaveConfirm(bool bEnter, bool bLeave, float DeltaSeconds);
    bool UpdateProgressOpen(bool bEnter, bool bLeave, float DeltaSeconds);
    bool UpdateWork(bool bEnter, bool bLeave, float DeltaSeconds);
    bool UpdateSettle(bool bEnter, bool bLeave, float DeltaSeconds);
    bool UpdateFinish(bool bEnter, bool bLeave, float DeltaSeconds);

    // Fields, in their order (State / NextState are the frame's CurrentState
    // / RequestedState).
    uint8 Mode = 0; // EDaxSaveLoadMode
    int32 CheckFailedHandle = -1;
    int32 PageCount = 0;
    int32 CursorRow = 0;
    int32 Page = 0;
    uint32 StatusFlags = 0;
    float ProgressTime = 0.0f;
    FString ProgressLabel;
    float ProgressRate = 0.0f;
    float SettleTime = 0.0f;
    TArray<FDaxSaveSlotEntry> Slots;
    int32 ConfirmHandle = -1;
    int32 ConfirmStep = 0;
    int32 BrokenConfirmHandle = -1;
    int32 NoSpaceHandle = -1;
    int32 SaveFailedHandle = -1;
    int32 LoadFailedHandle = -1;
    int32 DeleteProgressHandle = -1;
    int32 DeleteDoneHandle = -1;
    int32 DeleteFailedHandle = -1;
    int32 CheckStep = 0;
    float DeleteWaitTime = 0.0f;
    // Set by every move and state change; the slot select then shows the
    // guidance line again.
    bool bRefresh = false;
    // The save or load task's answer once it came (0 none yet): the task
    // carries its request out when polled, so it is polled only once.
    int32 WorkResult = 0;

private:
    void SetStatus(uint32 Bits, bool bOn) { StatusFlags = bOn ? (StatusFlags | Bits) : (StatusFlags & ~Bits); }
    void SetRoomFlag() { SetStatus(DAXSAVELOAD_NO_ROOM, !HasSaveRoom()); }
    void PlaceCursor();
    void RankSlots();
    void MarkDataListStale() const;
    void RefreshGuidance();
    // A system message (closed by a button when bWait; closed by itself once
    // its text is out unless bKeep), drawn over the panels: its id or -1.
    int32 OpenMessage(const TCHAR* Label, bool bWait, int32 Kind, bool bKeep = false) const;
    int32 OpenDialog(const TCHAR* Label) const;
    bool StepRow();
    bool StepPage();
    void Decide();
    void Leave(uint32 SetInfoBits, uint32 ClearInfoBits);
    void StartDelete();
    void FinishDelete(int32 Result);
    void FailWork();
    float FrameDelta = 0.0f;
};

// The info menu's save and load screen, opened on a handle of 0 or below
// and closed on one above 0; the handle lives on the info menu manager.
void DaxMenuInfo_SetSaveLoadOpen(int32 bOpen);
bool DaxMenuInfo_IsSaveLoadOpen();
// 0 load, 1 save; only while the screen is open.
void DaxMenuInfo_SetSaveLoadMode(uint8 Mode);
UDaxMenuInfoSaveLoadCtrl* DaxMenuInfo_GetSaveLoadCtrl();
