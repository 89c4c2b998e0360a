// The field reward window: it lists a chest's or an event's rewards (money,
// equipment, items; key items apart), lets the player look at each with its
// help and the party's held count, and on the OK button hands everything to
// the party: key items first, each announced by a system message, then the
// listed rewards one by one (a full store asks whether to drop the reward or
// make room), the money last. Callers keep the window id and treat the
// reward as finished when the id no longer resolves to this class.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;
class UPellCursor2D;
class UPellMenuData;
class UTexture2D;

inline constexpr int32 PELLREWARDWINDOW_SCENE = 8;
inline constexpr int32 PELLREWARDWINDOW_SLOTS = 5; // reward slots of the work row

// Reward kinds.
inline constexpr uint8 PELLREWARDWINDOW_KIND_KEY = 0;
inline constexpr uint8 PELLREWARDWINDOW_KIND_WEAPON = 1;
inline constexpr uint8 PELLREWARDWINDOW_KIND_SHIELD = 2;
inline constexpr uint8 PELLREWARDWINDOW_KIND_ACCESSORY = 3;
inline constexpr uint8 PELLREWARDWINDOW_KIND_TOOL = 4;
inline constexpr uint8 PELLREWARDWINDOW_KIND_MATERIAL = 5;
inline constexpr uint8 PELLREWARDWINDOW_KIND_MONSTER = 6;
inline constexpr uint8 PELLREWARDWINDOW_KIND_MONEY = 255;

// m_RewardFlags bits.
inline constexpr uint32 PELLREWARDWINDOW_FINISHED = 0x01;
inline constexpr uint32 PELLREWARDWINDOW_OVERFLOWED = 0x02;
inline constexpr uint32 PELLREWARDWINDOW_KEY_STAGE = 0x04;
inline constexpr uint32 PELLREWARDWINDOW_KEY_STAGE_OVER = 0x08;
inline constexpr uint32 PELLREWARDWINDOW_MENU_ENABLED = 0x10;
inline constexpr uint32 PELLREWARDWINDOW_ON_BUTTON = 0x20;
inline constexpr uint32 PELLREWARDWINDOW_PAST_END = 0x40;

// What the party logic answers for one added reward.
inline constexpr int32 PELLREWARDWINDOW_ADD_GIVEN = 0;
inline constexpr int32 PELLREWARDWINDOW_ADD_FULL = 1;
inline constexpr int32 PELLREWARDWINDOW_ADD_INVALID = 2;

// One reward.
struct FPellRewardEntry
{
    uint8 m_Kind = PELLREWARDWINDOW_KIND_KEY;
    FPellCodes m_Name;
    int32 m_TextHandle = -1; // message-manager text of the name, -1 none
    int32 m_GlobalKey = 0;   // sheet id << 16 | row
    int32 m_Level = 0;
    int32 m_Count = 0;
    int32 m_IconId = 0;
    int32 m_MessageRow = 0; // key items: the msg_system_message row
    uint32 m_Flag : 1 = 0;  // a full store may not make it drop
};

// The held-count panel beside the reward window: how many weapons and
// shields, accessories or pieces of the item under the cursor the party
// holds, over the most it can hold.
class UPellRewardHaveNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellRewardHaveNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: draw layer 6, skin, frame style 4, UI scene 8, its three layers.
    void Init() override;
    void Show() override { SetState(PELLWINDOW_SHOWING); }
    // Hiding unless closing or closed.
    void Hide() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Kind 255 (the money row) hides the panel; any other shows it for the
    // item of Key and reads the held count.
    virtual void SetItem(int32 Key, uint8 Kind);
    // The most the party holds of the shown kind; 0 when nothing is shown.
    int32 GetMaximum() const;

    uint8 m_Kind = PELLREWARDWINDOW_KIND_KEY;
    int32 m_GlobalKey = 0;
    int32 m_HaveCount = 0;
    int32 m_MaxCount = 0;
};

class UPellRewardWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UPellRewardWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    UPellRewardWindow();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Texts, the cursor and the panel still held (no OnRemove ran) are let go.
    void FinishDestroy() override;

    // Once: skin, frame style 3, the icon table and its textures, the cursor.
    void Init() override;
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // On the button: sound 27 and the hand-over. On a row: sound 26 and the
    // cursor to the button.
    virtual void SelectButton();
    // The icon table's texture for the number; null when none has it.
    virtual UTexture2D* GetIconTexture(int32 IconId);
    virtual void CursorDown();
    virtual void CursorUp();
    // Builds the entry of an item key: 1 appended to the list, 0 to the key
    // items or (another sheet) not at all.
    virtual int32 AddEntry(int32 Key);
    // Fills the list from the reward work row and opens (modes 0-3 pick the
    // title). 0 when already open. A reward with nothing to give closes at
    // once, so the window goes and no caller waits for it.
    virtual int32 OpenReward(uint8 Mode);
    // The reward sequence action's entry: opens as OpenReward with Mode.
    virtual int32 OpenFromAction(uint8 Mode, int32 Value);

    // Gives the rewards: key items first, then the list, the money last.
    void HandOver();

    const UPellMenuData* m_IconTable = nullptr;
    TArray<FPellRewardEntry> m_Rewards;
    TArray<FPellRewardEntry> m_KeyItems;
    int32 m_Money = 0;
    uint32 m_RewardFlags = 0; // PELLREWARDWINDOW_*
    int32 m_CursorIndex = 0;
    int32 m_TextRow = 0;
    uint8 m_Mode = 0;
    FPellRewardEntry m_PendingEntry;
    TArray<FPellRewardIcon> m_IconTextures; // one per icon-table row, same order
    int32 m_SystemMessageId = -1;
    int32 m_ConfirmDialogId = -1;
    int32 m_ItemListId = -1;
    int32 m_HaveNumId = -1;
    UPellCursor2D* m_Cursor = nullptr;
    UObject* m_PlayerInput = nullptr;

private:
    void PointHelp();
    void CreateRowText(FPellRewardEntry& Entry, const TCHAR* Child, int32 Template);
    void OpenOverflowQuestion();
    void StepKeyItems();
    void StepConfirmDialog();
    void StepItemList();
    void StepInput();
    UPellRewardHaveNum* HaveNum() const;
};

// Creates a reward window and opens it with Mode: its id, -1 when no window
// could be made. A reward with nothing to give is removed by the next frame.
int32 PellRewardWindow_Open(uint8 Mode);
// The field manager's OpenRewardMenu: index 0 opens mode 1, index 1 mode 2;
// any other index is refused with a warning (-1).
int32 PellRewardWindow_OpenFieldReward(int32 Index);
