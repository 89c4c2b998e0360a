// The battle reward list: after a won battle it shows the money, the items,
// the captured monsters and what members claim, reveals them one by one
// (chain bonuses, claim talks, the captured-monster tutorial), lets the
// player take claims for the hero and dismantle captured monsters, and then
// hands the rewards to the party: key items, entries (a full store asks
// whether to drop the reward or discard an owned piece), money last.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

class UParticleSystem;
class UParticleSystemComponent;
class UMaterialInstanceConstant;
class UPellCursor2D;
class UTexture2D;

inline constexpr int32 PELLREWARD_SCENE = 71;
inline constexpr int32 PELLREWARD_ROWS = 7; // rows shown at once
inline constexpr int32 PELLREWARD_BREAK_LINES = 4;

// Reward kinds.
inline constexpr uint8 PELLREWARD_KIND_NONE = 0;
inline constexpr uint8 PELLREWARD_KIND_WEAPON = 1;
inline constexpr uint8 PELLREWARD_KIND_SHIELD = 2;
inline constexpr uint8 PELLREWARD_KIND_ACCESSORY = 3;
inline constexpr uint8 PELLREWARD_KIND_ITEM = 4;
inline constexpr uint8 PELLREWARD_KIND_MATERIAL = 5;
inline constexpr uint8 PELLREWARD_KIND_MONSTER = 6;
inline constexpr uint8 PELLREWARD_KIND_KEY = 8;
inline constexpr uint8 PELLREWARD_KIND_MONEY = 255;

// Entry reward flag bits.
inline constexpr uint32 PELLREWARD_ENTRY_HERO = 0x1;     // taken by the hero
inline constexpr uint32 PELLREWARD_ENTRY_CAPTURED = 0x2; // a captured monster
inline constexpr uint32 PELLREWARD_ENTRY_MARKED = 0x4;

// List flag bits.
inline constexpr uint32 PELLREWARD_REVEAL = 0x1;
inline constexpr uint32 PELLREWARD_DISMANTLING = 0x4;
inline constexpr uint32 PELLREWARD_CLAIMING = 0x8;
inline constexpr uint32 PELLREWARD_SKIP = 0x10;
inline constexpr uint32 PELLREWARD_END_ROW = 0x20;
inline constexpr uint32 PELLREWARD_END_ROW_MOVED = 0x40;
inline constexpr uint32 PELLREWARD_CONFIRM_OPEN = 0x80;
inline constexpr uint32 PELLREWARD_ITEM_LIST_OPEN = 0x100;
inline constexpr uint32 PELLREWARD_TAKING = 0x200;
inline constexpr uint32 PELLREWARD_DONE = 0x400;
inline constexpr uint32 PELLREWARD_TUTORIAL_PENDING = 0x800;
inline constexpr uint32 PELLREWARD_BONUS_RUNNING = 0x1000;
inline constexpr uint32 PELLREWARD_TALK_RUNNING = 0x2000;
inline constexpr uint32 PELLREWARD_UNIT_INFO_OPEN = 0x4000;

// The menu manager's tutorial bit of the captured-monster tutorial.
inline constexpr uint32 PELLTUTORIAL_CAPTURED_MONSTER = 0x100;

// One reward: an item, a captured monster's part, or the money.
struct FPellRewardItemLine
{
    int32 m_GlobalKey = -1; // sheet id << 16 | row; -1 none
    FPellCodes m_Name;      // weapons and shields with their level text
    UTexture2D* m_IconTex = nullptr;
    int32 m_Level = 0; // -9..9 for equipment
    FPellCountNumber m_Num;
    uint8 m_Kind = PELLREWARD_KIND_NONE;
    int32 m_MsgIdx = -1; // key items: the msg_system_message row announcing it
    uint32 m_bNoDrop : 1 = 0;
};

// One entry of the list.
struct FPellBattleRewardItem
{
    int32 m_RewardIdx = -1; // t_battle_reward row; -1 the money entry
    FPellRewardItemLine m_Item;
    std::array<FPellRewardItemLine, PELLREWARD_BREAK_LINES> m_BreakItems;
    uint32 m_RewardFlags = 0; // PELLREWARD_ENTRY_*
    int32 m_UnitIdx = -1;     // t_unit_param row of the claiming unit
    UTexture2D* m_FaceTex = nullptr;
    UMaterialInstanceConstant* m_FaceMatIns = nullptr;
    FPellCodes m_UnitName;
    FPellCodes m_ClaimMsg;
    FPellCodes m_ClaimWord;
    FPellCodes m_SwapMsg;
    FPellCodes m_SwapWord;
    float m_RevealTime = 0.0f;
    float m_RevealInterval = 0.0f;
    int32 m_BonusNum = 0; // part of the count (or money) from the chain bonus
    // Owned by the list: released by Gather and OnRemove.
    UParticleSystemComponent* m_PSC_Cap = nullptr;
    UParticleSystemComponent* m_PSC_CB = nullptr;
    UParticleSystemComponent* m_PSC_Rob = nullptr;

    bool IsHeroTaken() const { return (m_RewardFlags & PELLREWARD_ENTRY_HERO) != 0; }
};

// The alpha of a list row whose centre is at Centre, with the fade bounds
// Top and Bottom (rows 1 and 6) and the row pitch: full within them and half
// a pitch beyond, then fading to 0 a pitch beyond; never above WindowAlpha.
float PellBattleReward_RowAlpha(float Centre, float Top, float Bottom, float Pitch, float WindowAlpha);

class UPellBattleRewardList : public UPellSelectWindow
{
    DECLARE_CLASS(UPellBattleRewardList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Components still held (no OnRemove ran) are let go.
    void FinishDestroy() override;

    // Once: skin, scene 71, the icon table, the capture effect, the layers,
    // the dialogs, the item list, the talk window and the cursor.
    void Init() override;
    // Gathers; opens unless there is nothing (hidden with only key items).
    void CreatePanels() override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    // The list's own cursor moves with the end row and 7-row paging.
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;

    // 1 rewards taken, 2 nothing was shown, 0 still running.
    virtual int32 GetResultState() const;
    // The battle menu's name of the same question.
    int32 GetResult() const { return GetResultState(); }

    // Builds both lists from the reward rows; bWhole shows the chain bonus
    // in the counts at once.
    virtual void Gather(bool bWhole);
    // Guidance line, help, have-count, small unit info; large views off.
    void RefreshSidePanels();
    void RefreshGuidance();

    // The reveal, the scenes and the taking, one step each a frame.
    void StepReveal(float DeltaSeconds);
    void StartChainBonus();
    int32 StepChainBonus();
    int32 StepTalk();
    void ShowGetMonster();
    int32 StepTutorial();
    void StepTake(float DeltaSeconds);
    void HandleInput(float DeltaSeconds);
    void OnDecide();
    void OnCancel();
    void StepConfirmResults();

    // The entry under the cursor, or null (end row, empty, negative).
    FPellBattleRewardItem* GetCursorEntry();
    bool IsOnMoneyEntry() const { return Cursor == 0 && m_Money > 0; }
    // The icon of an id, or null.
    UTexture2D* FindIcon(int32 IconId) const;
    // The name, kind, icon and no-drop bit of a globalkey.
    void SetItemLineFromKey(FPellRewardItemLine& Line, int32 GlobalKey) const;
    // Text of a word key (sheet ids 37, 44..47), with the level text for 37.
    static FPellCodes MakeWordText(int32 WordKey, int32 Level);

    // Fields, in their order.
    UParticleSystem* m_CapturePs = nullptr;
    TArray<FPellBattleRewardItem> m_ItemList;
    TArray<FPellBattleRewardItem> m_KeyItemList;
    TArray<FPellRewardIcon> m_IconList;
    int32 m_ConfirmDialogId = -1;
    int32 m_RewardConfirmDialogId = -1;
    int32 m_RewardItemListId = -1;
    int32 m_Money = 0;
    int32 m_TakeIndex = 0;
    uint32 m_Flags = PELLREWARD_REVEAL; // the list starts revealing
    int32 m_TutorialPage = 0;
    int32 m_TutorialMsgId = -1;
    int32 m_GetMonsterMsgId = -1;
    int32 m_ChainBonusNumId = -1;
    int32 m_ChainBonusMoneyId = -1;
    int32 m_TalkId = -1;
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* m_PlayerInput = nullptr;
    float m_ScrollPos = 0.0f;
    float m_ScrollTarget = 0.0f;
    int32 m_TopRow = 0;
    int32 m_CursorRow = 0;
    bool m_bRemoved = false; // OnRemove has run

private:
    void ReleaseEntries(TArray<FPellBattleRewardItem>& List);
    void ReleaseLists();
    void Advance();
    void Finish();
    // The dismantle info after a cursor move: the cursor's captured monster, else hidden.
    void RefreshDismantleInfo();
    void HideHelpAndHaveNum();
    void OpenOverflowQuestion(const FPellBattleRewardItem& Entry);
    void StartTalk(const FPellBattleRewardItem& Entry, int32 Slot, const FPellCodes& Msg,
                   const FPellCodes& Word);
    void AddBonus(FPellBattleRewardItem& Entry, bool bMoney);

    // The panels and dialogs beside the list (PellBattleRewardListPanels.cpp).
    int32 CreateOverflowDialog();
    void HaveNumOpenEmpty();
    void HaveNumShow(uint8 Kind, int32 GlobalKey);
    void HaveNumHide();
    void DismantleInfoShow(const FPellBattleRewardItem& Entry);
    void DismantleInfoHide();
    void OverflowOpen(const FPellBattleRewardItem& Entry);
    int32 OverflowResult() const;
    void OverflowHide();
    bool IsOverflowActive() const;
    void ItemListOpen(const FPellBattleRewardItem& Entry);
    int32 ItemListResult() const;
    void ItemListHide();
    bool IsItemListActive() const;
    // The entry the taking step stopped at, or null.
    FPellBattleRewardItem* GetTakeEntry();
};
