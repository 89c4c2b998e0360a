// The battle reward list's stages: the reveal with its chain bonuses, claim
// talks and the captured-monster tutorial; the selection with the end row,
// the dismantle and claim questions and the unit-info detour; the taking of
// the rewards.
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"
#include "Development/Src/QuorGame/Window/Battle/PellListCursor.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/ParticleSystemComponent.h"

namespace
{
// Widget ids: W_LIST is looked up as a child of this window, the others are passed to
// GetCellPositionIn. The AT pair places the chain bonus number windows, the FX pair the effect
// played once such a window is gone.
constexpr int32 W_MAIN = 1;
constexpr int32 W_LIST = 10;
constexpr int32 W_BONUS_MONEY_FX = 127;
constexpr int32 W_BONUS_ITEM_FX = 128;
constexpr int32 W_BONUS_MONEY_AT = 129;
constexpr int32 W_BONUS_ITEM_AT = 130;

// Virtual keys.
constexpr uint8 KEY_UP = 28;
constexpr uint8 KEY_DOWN = 29;
constexpr uint8 KEY_DECIDE = 32;
constexpr uint8 KEY_CANCEL = 33;
constexpr uint8 KEY_PAGE = 34;
constexpr uint8 KEY_PAGE_UP = 35;
constexpr uint8 KEY_PAGE_DOWN = 36;
constexpr uint8 KEY_STATUS = 37;

// Menu sounds.
constexpr int32 SOUND_NEXT = 89;
constexpr int32 SOUND_MOVE = 91;
constexpr int32 SOUND_BONUS = 93;
constexpr int32 SOUND_DECIDE = 95;
constexpr int32 SOUND_PAGE = 210;
constexpr int32 SOUND_STATUS = 292;

// Talk character slots: a claim talk, the talk after the hero took a reward.
constexpr int32 TALK_SLOT_CLAIM = 7;
constexpr int32 TALK_SLOT_SWAP = 8;

// The number beside each name equals the count of arguments _Call passes on for it below, so a
// changed call needs a changed number here.
FBattleFunctionRef GAddItem{"Script_BattleReward_AddItem", 3};
FBattleFunctionRef GFieldAddItem{"Script_FieldReward_AddItem", 3};
FBattleFunctionRef GAddMoney{"Script_BattleReward_AddMoney", 1};
FBattleFunctionRef GBreakMons{"Script_BattleReward_BreakMons", 1};
FBattleFunctionRef GGetQuor{"Script_BattleReward_SetReserve_GetQuor", 1};

// A failed call is only logged. The caller still gets Result, which starts at 0, so reward
// handling goes on instead of stopping.
template <class... A> int32 _Call(FBattleFunctionRef& Function, const TCHAR* Name, A... Args)
{
    int32 Result = 0;
    if (!Function.Call(Result, Args...))
        GLog->Logf(NAME_Warning, TEXT("Battle reward list: %s is not registered"), Name);
    return Result;
}

UPellWindowManager* _Windows()
{
    return UPellWindowManager::GetInstance();
}

// Id -1 stands for a window that was not created. It gives null just as a missing window manager
// does, so callers need to test one pointer only.
template <class T> T* _Find(int32 Id)
{
    const UPellWindowManager* Windows = _Windows();
    return Windows && Id != -1 ? Windows->FindWindow<T>(Id) : nullptr;
}

UPellMenuManager* _Menus()
{
    return UPellMenuManager::GetInstance();
}

// Without a menu manager the answer is false, so the tutorial counts as unseen.
bool _TutorialSeen(uint32 Bit)
{
    const UPellMenuManager* Menus = _Menus();
    return Menus && (Menus->m_TutorialFlags & Bit) != 0;
}

void _Guidance(const TCHAR* Label)
{
    if (UPellMenuManager* Menus = _Menus())
    {
        FPellCodes Codes;
        PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, Label, Codes);
        Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Codes), 0.0f);
    }
}

// The text the item tag of a message inserts.
void _SetItemTag(const FPellCodes& Text)
{
    if (UPellMenuManager* Menus = _Menus())
    {
        // A negative slot cast to size_t would become a huge index, hence the check before
        // NameSlots is written.
        const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("item_name"));
        if (Slot >= 0)
            Menus->NameSlots[size_t(Slot)] = Text;
    }
}

// The battle menu's prompts-off switch (early progress): no questions, no tutorials.
bool _PromptsOff()
{
    const UPellMenuManager* Menus = _Menus();
    const UPellBattleMenu* Menu = Menus ? Menus->GetBtlMenu() : nullptr;
    return Menu && Menu->ArePromptsOff();
}

// Without a menu manager this is false, and a dismantle then goes ahead with no question.
bool _AskBeforeDismantling()
{
    const UPellMenuManager* Menus = _Menus();
    return Menus && Menus->SystemData.IsScatterWarningEnabled();
}

FString _KeyText(int32 GlobalKey)
{
    // The cast prints the key's bits as unsigned, padded to eight digits: 255 gives 0x000000ff and
    // -1 gives 0xffffffff.
    return FString::Printf(TEXT("0x%08x"), uint32(GlobalKey));
}
} // namespace

// ---- Reveal ----

void UPellBattleRewardList::StepReveal(float DeltaSeconds)
{
    // With the reveal over, this step has two jobs left: bringing the list back after the unit
    // info detour, and hiding the help and dismantle info while the end row is chosen or the
    // taking is done.
    if (!(m_Flags & PELLREWARD_REVEAL))
    {
        // The list was hidden when the unit info opened. It stays away while the big unit info is
        // shown; after that the flag is dropped, which also lets HandleInput accept keys again.
        if (m_Flags & PELLREWARD_UNIT_INFO_OPEN)
        {
            UPellMenuManager* Menus = _Menus();
            const auto* Party = Menus ? Menus->GetMenuParty() : nullptr;
            if (Party && Party->IsUnitInfoBigShown())
                return;
            Show();
            m_Flags &= ~PELLREWARD_UNIT_INFO_OPEN;
            RefreshGuidance();
        }
        else if (!IsOverflowActive() && !IsItemListActive() &&
                 (m_Flags & (PELLREWARD_END_ROW | PELLREWARD_DONE)))
        {
            if (UPellMenuManager* Menus = _Menus())
                if (UPellHelpMenu* Help = Menus->GetHelpMenu())
                    Help->HideCurrentHelp();
            DismantleInfoHide();
        }
        return;
    }

    // The cursor doubles as the reveal position. With no entry under it, as in an empty list, the
    // reveal ends at once.
    FPellBattleRewardItem* Entry = GetCursorEntry();
    if (!Entry)
    {
        Finish();
        return;
    }
    Entry->m_RevealTime += DeltaSeconds;
    // The time adds up per row. With an interval of 0.5 and steps of 0.2, the calls at 0.2 and 0.4
    // return here and the one at 0.6 goes on. A skip passes without waiting.
    if (Entry->m_RevealTime < Entry->m_RevealInterval && !(m_Flags & PELLREWARD_SKIP))
        return;
    // This has to come before StartChainBonus: it may set the tutorial flag, which makes
    // StartChainBonus hold back until StepTutorial calls it again.
    if (Entry->m_Item.m_Kind == PELLREWARD_KIND_MONSTER && !_TutorialSeen(PELLTUTORIAL_CAPTURED_MONSTER))
        ShowGetMonster();
    StartChainBonus();
    if (!Entry->m_ClaimMsg.empty())
        StartTalk(*Entry, TALK_SLOT_CLAIM, Entry->m_ClaimMsg, Entry->m_ClaimWord);
    // Whichever of these is running moves the cursor on from its own step function. The row's time
    // has already run out, so calling StepReveal again before that would start the bonus and the
    // talk a second time.
    if (m_Flags & (PELLREWARD_TUTORIAL_PENDING | PELLREWARD_BONUS_RUNNING | PELLREWARD_TALK_RUNNING))
        return;
    Advance();
}

void UPellBattleRewardList::Advance()
{
    // The test keeps the reveal off the end row, which CursorDown would select after the last
    // entry. With 3 rows the cursor goes 0, 1, 2, and the next call finishes with the cursor still
    // on 2.
    if (Cursor < int32(m_ItemList.size()) - 1)
    {
        CursorDown(1);
        PellWindow_PlaySound(SOUND_NEXT);
    }
    else
        Finish();
}

void UPellBattleRewardList::Finish()
{
    // Clearing the flag switches HandleInput from skipping the reveal to moving the cursor, and
    // turns StepReveal into the waiting step for the unit info.
    m_Flags &= ~PELLREWARD_REVEAL;
    if (m_Cursor)
        m_Cursor->SetActive(1);
    if (UPellMenuManager* Menus = _Menus())
        Menus->SetMenuEnable(1, 1);
    RefreshSidePanels();
    RefreshGuidance();
}

void UPellBattleRewardList::StartTalk(const FPellBattleRewardItem& Entry, int32 Slot, const FPellCodes& Msg,
                                      const FPellCodes& Word)
{
    // Without a talk window the running flag stays clear, so StepReveal does not wait for a talk
    // that cannot end.
    UPellNegotiationsTalk* Talk = _Find<UPellNegotiationsTalk>(m_TalkId);
    if (!Talk)
    {
        GLog->Logf(NAME_Warning, TEXT("Battle reward list: no talk window; the talk of row %d is not shown"),
                   Entry.m_RewardIdx);
        return;
    }
    m_Flags |= PELLREWARD_TALK_RUNNING;
    if (UPellMenuManager* Menus = _Menus())
    {
        // The speaker's name goes where the message's character tag reads it.
        const int32 NameSlot = UPellMenuManager::FindNameSlot(TEXT("char_name"));
        if (NameSlot >= 0)
            Menus->NameSlots[size_t(NameSlot)] = Entry.m_UnitName;
    }
    (void)Slot;
    // Both name slots are filled before the talk starts, because the tags in its message take
    // their text from them.
    _SetItemTag(Word);
    Talk->StartTalk(Msg, Entry.m_UnitName, Entry.m_FaceTex);
}

void UPellBattleRewardList::StartChainBonus()
{
    FPellBattleRewardItem* Entry = GetCursorEntry();
    // A pending tutorial postpones the bonus, and StepTutorial calls this again when its pages are
    // read. A row without a bonus leaves the running flag clear, which callers take as leave to
    // advance.
    if ((m_Flags & PELLREWARD_TUTORIAL_PENDING) || !Entry || Entry->m_BonusNum <= 0)
        return;
    // Set before the window is created on purpose: if there is no window manager, StepChainBonus
    // finds nothing to wait for and still adds the bonus.
    m_Flags |= PELLREWARD_BONUS_RUNNING;
    UPellWindowManager* Windows = _Windows();
    if (!Windows)
        return;
    const bool bMoney = IsOnMoneyEntry();
    // The reference picks the member that receives the new id. StepChainBonus makes the same
    // choice between money and item, so it waits on the window created here.
    int32& Id = bMoney ? m_ChainBonusMoneyId : m_ChainBonusNumId;
    Id = bMoney ? Windows->CreateWindow<UPellBattleChainBonusMoney>()
                : Windows->CreateWindow<UPellBattleChainBonusNum>();
    FVector2D At(0.0f, 0.0f);
    if (auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST)))
        At = List->GetCellPositionIn(W_MAIN, bMoney ? W_BONUS_MONEY_AT : W_BONUS_ITEM_AT, 0, Cursor);
    // The offset is the sum of window position, cell position and scroll. With Y at 100, At.Y at
    // 48 and m_ScrollPos at -24, the number is drawn at 124.
    if (auto* Money = Windows->FindWindow<UPellBattleChainBonusMoney>(Id))
    {
        Money->SetNumber(Entry->m_BonusNum);
        Money->SetDrawOffset(X + At.X, Y + At.Y + m_ScrollPos);
    }
    else if (auto* Number = Windows->FindWindow<UPellBattleChainBonusNum>(Id))
    {
        Number->SetNumber(Entry->m_BonusNum);
        Number->SetDrawOffset(X + At.X, Y + At.Y + m_ScrollPos);
    }
}

void UPellBattleRewardList::AddBonus(FPellBattleRewardItem& Entry, bool bMoney)
{
    // Money is kept as a running total that StepTake pays out at the end: 500 with a bonus of 120
    // makes m_Money and the row's target 620. An item row just raises its own number, 3 with a
    // bonus of 2 to 5. Calling this twice for a row would count the bonus twice.
    if (bMoney)
    {
        m_Money += Entry.m_BonusNum;
        Entry.m_Item.m_Num.SetTarget(m_Money);
    }
    else
        Entry.m_Item.m_Num.SetTarget(Entry.m_Item.m_Num.GetValue() + Entry.m_BonusNum);
}

int32 UPellBattleRewardList::StepChainBonus()
{
    // Returns 1 while the bonus is still being shown and 0 when there is none or it is finished.
    // The stages are the number window, then the effect with the actual addition, then the move to
    // the next row.
    if (!(m_Flags & PELLREWARD_BONUS_RUNNING))
        return 0;
    FPellBattleRewardItem* Entry = GetCursorEntry();
    if (!Entry)
    {
        m_Flags &= ~PELLREWARD_BONUS_RUNNING;
        return 0;
    }
    const bool bMoney = IsOnMoneyEntry();
    int32& Id = bMoney ? m_ChainBonusMoneyId : m_ChainBonusNumId;
    const UPellWindowManager* Windows = _Windows();
    // The number window has to be gone before the effect starts; its id is then reset so that the
    // next row starts fresh.
    if (Id != -1 && Windows && Windows->FindWindow(Id))
        return 1;
    Id = -1;
    const bool bSkip = (m_Flags & PELLREWARD_SKIP) != 0;
    // m_PSC_CB also serves as the mark that the effect was made and the bonus added, so later
    // calls for this row pass by this block.
    if (!bSkip && !Entry->m_PSC_CB)
    {
        PellWindow_PlaySound(SOUND_BONUS);
        UUIObject* Widget = nullptr;
        FVector2D At(0.0f, 0.0f);
        if (auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST)))
            At = List->GetCellPositionIn(W_MAIN, bMoney ? W_BONUS_MONEY_FX : W_BONUS_ITEM_FX, 0, Cursor,
                                         &Widget);
        auto* Vfx = Cast<UPellUIVFX>(Widget);
        Entry->m_PSC_CB = Vfx ? PellBattle_CreateScreenEffect(Vfx->m_Template) : nullptr;
        if (Entry->m_PSC_CB)
        {
            // The effect is centred on its widget: X 10, At.X 40 and a width of 32 give 66. Widget
            // and Vfx can be used unchecked here, since the effect exists only if both were found.
            PellBattle_PlaceScreenEffect(Entry->m_PSC_CB, X + At.X + Widget->Size.X * 0.5f,
                                         Y + At.Y + Widget->Size.Y * 0.5f + m_ScrollPos, Color, Vfx->m_Scale);
            PellBattle_RestartScreenEffect(Entry->m_PSC_CB);
        }
        // Added even if no effect could be created. In that case the checks below let the same
        // call run on to the next row.
        AddBonus(*Entry, bMoney);
    }
    // Waits for the effect to end. A skip does not wait, and as m_PSC_CB is set by then, the bonus
    // is not added again.
    if (!bSkip && Entry->m_PSC_CB && Entry->m_PSC_CB->bIsActive)
        return 1;
    // A skip adds the bonus without the effect; an effect already added it.
    if (bSkip && !Entry->m_PSC_CB)
        AddBonus(*Entry, bMoney);

    // While an item row's claim talk is running, StepTalk does the advancing. Advancing here as
    // well would pass over a row.
    if (!bMoney && (m_Flags & PELLREWARD_TALK_RUNNING))
    {
        m_Flags &= ~PELLREWARD_BONUS_RUNNING;
        return 0;
    }
    Advance();
    m_Flags &= ~PELLREWARD_BONUS_RUNNING;
    return 0;
}

int32 UPellBattleRewardList::StepTalk()
{
    // Returns 0 only if no talk was running. The call that ends the talk still returns 1, so the
    // caller can tell that this step was used up by it.
    if (!(m_Flags & PELLREWARD_TALK_RUNNING))
        return 0;
    const UPellNegotiationsTalk* Talk = _Find<UPellNegotiationsTalk>(m_TalkId);
    if (Talk && Talk->GetTalkState() != 0)
        return 1;
    // A finished talk still holds the list until the party share tutorial has been seen. With no
    // talk window neither wait applies.
    if (Talk && !_TutorialSeen(PELLTUTORIAL_PARTY_SHARE))
        return 1;
    // The skip is dropped together with the talk, so a key pressed during the talk does not rush
    // through the rows that follow.
    m_Flags &= ~(PELLREWARD_TALK_RUNNING | PELLREWARD_SKIP);
    // The talk after a claimed reward runs once the reveal is over, and then the cursor has to
    // stay where it is.
    if (m_Flags & PELLREWARD_REVEAL)
        Advance();
    return 1;
}

void UPellBattleRewardList::ShowGetMonster()
{
    UPellWindowManager* Windows = _Windows();
    if (!Windows)
        return;
    // The id is kept because StepTutorial waits for this message to close before it shows the
    // first tutorial page.
    m_GetMonsterMsgId = Windows->CreateWindow<UPellSystemMessageWindow>();
    if (auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(m_GetMonsterMsgId))
        Message->ShowMessageByLabel(TEXT("rew_get_monster"), 1, 0);
    // With prompts off the message appears alone: no flag is set, so the reveal does not wait for
    // it.
    if (!_TutorialSeen(PELLTUTORIAL_CAPTURED_MONSTER) && !_PromptsOff())
        m_Flags |= PELLREWARD_TUTORIAL_PENDING;
}

int32 UPellBattleRewardList::StepTutorial()
{
    // Called repeatedly, this runs through the capture message, page one and page two, one window
    // at a time, and returns 1 as long as it has work.
    if (!(m_Flags & PELLREWARD_TUTORIAL_PENDING) || _TutorialSeen(PELLTUTORIAL_CAPTURED_MONSTER))
        return 0;
    UPellWindowManager* Windows = _Windows();
    if (!Windows)
    {
        m_Flags &= ~PELLREWARD_TUTORIAL_PENDING;
        return 0;
    }
    if (m_GetMonsterMsgId != -1)
    {
        if (Windows->FindWindow(m_GetMonsterMsgId))
            return 1;
        m_GetMonsterMsgId = -1;
    }
    if (m_TutorialMsgId == -1)
        m_TutorialMsgId = Windows->CreateWindow<UPellSystemMessageWindow>();
    auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(m_TutorialMsgId);
    if (Message)
    {
        // The text is set only while the window is unopened. Later calls find it in another state
        // and just wait for it to go.
        if (Message->GetState() == PELLWINDOW_UNOPENED)
        {
            Message->ShowMessageByLabel(
                m_TutorialPage == 0 ? TEXT("ttrl_MENU_captured_mons_1") : TEXT("ttrl_MENU_captured_mons_2"), 1, 6);
            Message->SetLateDraw(true);
        }
        return 1;
    }
    // The window is gone, so its page has been read. Resetting the id makes the next call create a
    // new window, this time for the second page.
    m_TutorialMsgId = -1;
    if (m_TutorialPage == 0)
    {
        m_TutorialPage = 1;
        return 1;
    }
    // The seen bit is set only after both pages, so a tutorial broken off earlier is not marked as
    // seen.
    if (UPellMenuManager* Menus = _Menus())
        Menus->m_TutorialFlags |= PELLTUTORIAL_CAPTURED_MONSTER;
    // The pending flag must be cleared before StartChainBonus, which returns at once while it is
    // set. If the row has no bonus, the cursor is moved on here instead.
    m_Flags &= ~PELLREWARD_TUTORIAL_PENDING;
    m_TutorialPage = 0;
    StartChainBonus();
    if (!(m_Flags & PELLREWARD_BONUS_RUNNING))
        Advance();
    return 1;
}

// ---- Selection ----

void UPellBattleRewardList::HandleInput(float)
{
    if (GetState() != PELLWINDOW_OPEN)
        return;
    UObject* In = m_PlayerInput;
    // During the reveal both keys only set the skip flag, through OnDecide and OnCancel; moving
    // the cursor would disturb the reveal position.
    if (m_Flags & PELLREWARD_REVEAL)
    {
        if (PellWindow_IsVKeyTrg(In, KEY_DECIDE))
            OnDecide();
        else if (PellWindow_IsVKeyPrs(In, KEY_CANCEL))
            OnCancel();
        return;
    }
    // Keys are ignored while another window is being answered, during the unit info detour and
    // once the list is decided. Otherwise one press could act on two windows.
    const UPellConfirmDialogWindow* Dialog = _Find<UPellConfirmDialogWindow>(m_ConfirmDialogId);
    if ((Dialog && Dialog->IsActive()) || IsOverflowActive() || IsItemListActive() ||
        (m_Flags & PELLREWARD_UNIT_INFO_OPEN) || IsDecided())
        return;

    const int32 Count = int32(m_ItemList.size());
    const bool bEndRow = (m_Flags & PELLREWARD_END_ROW) != 0;
    const bool bPage = PellWindow_IsVKeyPrs(In, KEY_PAGE);
    // Key repeat carries the cursor up as far as row 0 and stops there. Going on from row 0 to the
    // end row takes the Trg test below, so a held key does not wrap round.
    if (PellWindow_IsVKeyRpt(In, KEY_UP) && (Cursor > 0 || bEndRow))
    {
        PellWindow_PlaySound(bPage ? SOUND_PAGE : SOUND_MOVE);
        CursorUp(bPage ? PELLREWARD_ROWS : 1);
    }
    else if (PellWindow_IsVKeyTrg(In, KEY_UP) && Cursor == 0)
    {
        PellWindow_PlaySound(SOUND_MOVE);
        CursorUp(1);
    }
    else if (PellWindow_IsVKeyRpt(In, KEY_DOWN) && Cursor < Count && !bEndRow)
    {
        PellWindow_PlaySound(bPage ? SOUND_PAGE : SOUND_MOVE);
        CursorDown(bPage ? PELLREWARD_ROWS : 1);
    }
    else if (PellWindow_IsVKeyTrg(In, KEY_DOWN) && bEndRow)
    {
        PellWindow_PlaySound(SOUND_MOVE);
        CursorDown(1);
    }
    else if (PellWindow_IsVKeyRpt(In, KEY_PAGE_UP))
    {
        PellWindow_PlaySound(SOUND_PAGE);
        CursorUp(PELLREWARD_ROWS);
    }
    else if (PellWindow_IsVKeyRpt(In, KEY_PAGE_DOWN))
    {
        PellWindow_PlaySound(SOUND_PAGE);
        CursorDown(PELLREWARD_ROWS);
    }
    else if (PellWindow_IsVKeyTrg(In, KEY_DECIDE))
        OnDecide();
    else if (PellWindow_IsVKeyTrg(In, KEY_CANCEL))
        OnCancel();
    else if (PellWindow_IsVKeyTrg(In, KEY_STATUS))
    {
        UPellMenuManager* Menus = _Menus();
        auto* Party = Menus ? Menus->GetMenuParty() : nullptr;
        const FPellBattleRewardItem* Entry = GetCursorEntry();
        // The money row is not counted: 4 rows with money leave 3, and a list with nothing but
        // money leaves 0, which rules out the unit info.
        const int32 Others = Count - (m_Money > 0 ? 1 : 0);
        if (Party && Others > 0 && Entry && !IsOnMoneyEntry() && Entry->m_PSC_Rob && !Entry->IsHeroTaken() &&
            !Party->IsUnitInfoBigShown())
        {
            PellWindow_PlaySound(SOUND_STATUS);
            // The qualified call runs the base class version directly, not an override in this
            // class. StepReveal shows the list again when the big unit info has closed.
            UPellSelectWindow::Hide();
            HideHelpAndHaveNum();
            DismantleInfoHide();
            Party->SetUnitInfoBigShown(1);
            Party->SetEquipSlotShown(1);
            Party->SetUnitInfoBigUnits({Entry->m_UnitIdx}, 0);
            Party->SetEquipSlotMode(Entry->m_UnitIdx);
            m_Flags |= PELLREWARD_UNIT_INFO_OPEN;
        }
    }
}

void UPellBattleRewardList::CursorDown(int32 Step)
{
    const int32 Count = int32(m_ItemList.size());
    if (Count < 1)
        return;
    const int32 Old = Cursor;
    const int32 New = Cursor + Step;
    // Stored first because it is right for a plain step; the other branches then replace it. From
    // row 7 of 10, a step of 5 gives 12, which becomes the last row, 9. A further step from 9
    // selects the end row.
    Cursor = New;
    if (New <= Count - 1 && !(m_Flags & PELLREWARD_END_ROW))
    {
        PellList_StepLines(Step, New, Count, PELLREWARD_ROWS, m_CursorRow, m_TopRow);
    }
    else if (Old == Count - 1 || (m_Flags & PELLREWARD_END_ROW))
    {
        // The flag decides, not the cursor value: on the end row Cursor may be -1, the entry count
        // or, after OnCancel, an ordinary row.
        if (m_Flags & PELLREWARD_END_ROW)
        {
            PellList_ToFirst(Cursor, m_CursorRow, m_TopRow);
            m_Flags &= ~(PELLREWARD_END_ROW | PELLREWARD_END_ROW_MOVED);
        }
        else
        {
            Cursor = Count;
            m_Flags |= PELLREWARD_END_ROW | PELLREWARD_END_ROW_MOVED;
        }
    }
    else
        PellList_ToLast(Count, PELLREWARD_ROWS, Cursor, m_CursorRow, m_TopRow);
    RefreshDismantleInfo();
    RefreshSidePanels();
    RefreshGuidance();
}

void UPellBattleRewardList::CursorUp(int32 Step)
{
    const int32 Count = int32(m_ItemList.size());
    if (Count < 1)
        return;
    const int32 Old = Cursor;
    const int32 New = Cursor - Step;
    // Mirrors CursorDown. From row 3 a step of 5 gives -2 and stops at the first row, a step from
    // row 0 selects the end row with Cursor at -1, and a step from the end row returns to the last
    // entry.
    Cursor = New;
    if (New >= 0 && !(m_Flags & PELLREWARD_END_ROW))
    {
        PellList_StepLines(-Step, New, Count, PELLREWARD_ROWS, m_CursorRow, m_TopRow);
    }
    else if (Old != 0 && !(m_Flags & PELLREWARD_END_ROW))
        PellList_ToFirst(Cursor, m_CursorRow, m_TopRow);
    else if (m_Flags & PELLREWARD_END_ROW)
    {
        PellList_ToLast(Count, PELLREWARD_ROWS, Cursor, m_CursorRow, m_TopRow);
        m_Flags &= ~(PELLREWARD_END_ROW | PELLREWARD_END_ROW_MOVED);
    }
    else
    {
        Cursor = -1;
        m_Flags |= PELLREWARD_END_ROW | PELLREWARD_END_ROW_MOVED;
    }
    RefreshDismantleInfo();
    RefreshSidePanels();
    RefreshGuidance();
}

void UPellBattleRewardList::OnCancel()
{
    if (m_Flags & PELLREWARD_REVEAL)
    {
        m_Flags |= PELLREWARD_SKIP;
        return;
    }
    if (m_Flags & (PELLREWARD_END_ROW | PELLREWARD_END_ROW_MOVED))
        return;
    PellWindow_PlaySound(SOUND_MOVE);
    // Jumps to the end row without touching Cursor or setting the moved flag, unlike CursorUp and
    // CursorDown. The next step up then goes to the last entry and a step down to the first.
    m_Flags |= PELLREWARD_END_ROW;
    HideHelpAndHaveNum();
    if (UPellMenuManager* Menus = _Menus())
    {
        if (auto* Party = Menus->GetMenuParty())
        {
            Party->SetUnitInfoSmallShown(0);
            Party->SetUnitInfoBigShown(0);
            Party->SetEquipSlotShown(0);
        }
    }
    DismantleInfoHide();
    _Guidance(TEXT("rew_item_normal"));
}

void UPellBattleRewardList::OnDecide()
{
    if (m_Flags & PELLREWARD_REVEAL)
    {
        m_Flags |= PELLREWARD_SKIP;
        return;
    }
    // Deciding on the end row starts the taking, and the first step runs in the same call.
    if (m_Flags & PELLREWARD_END_ROW)
    {
        PellWindow_PlaySound(SOUND_DECIDE);
        m_Flags |= PELLREWARD_TAKING;
        StepTake(0.0f);
        return;
    }
    FPellBattleRewardItem* Entry = GetCursorEntry();
    if (!Entry)
        return;
    UPellConfirmDialogWindow* Dialog = _Find<UPellConfirmDialogWindow>(m_ConfirmDialogId);
    if (Entry->m_Item.m_Kind == PELLREWARD_KIND_MONSTER)
    {
        if (m_Flags & PELLREWARD_DISMANTLING)
            return;
        PellWindow_PlaySound(SOUND_DECIDE);
        // The flag is the request; the dismantling itself happens in StepConfirmResults. If the
        // question is switched off, that function tests the same switches and goes ahead without
        // an answer.
        m_Flags |= PELLREWARD_DISMANTLING;
        if (!_AskBeforeDismantling() || _PromptsOff() || !Dialog)
            return;
        Dialog->OpenConfirm(TEXT("rew_mon_barasi"), -1, true, true);
        // Starts the cursor on No, so pressing decide twice in a row does not dismantle the
        // monster.
        Dialog->Cursor = PELLCONFIRM_NO;
        _Guidance(TEXT("conf_sys_barasi_warning"));
        if (m_Cursor)
            m_Cursor->SetActive(0);
        return;
    }
    // A reward held by another unit can be claimed for the hero. A reward that offers no question
    // falls through to OnCancel, which selects the end row.
    if (Entry->m_FaceTex && !Entry->IsHeroTaken() && !(m_Flags & PELLREWARD_CLAIMING) && Dialog)
    {
        PellWindow_PlaySound(SOUND_DECIDE);
        m_Flags |= PELLREWARD_CLAIMING;
        Dialog->OpenConfirm(TEXT("rew_item_goudatsu"), -1, false, true);
        Dialog->Cursor = PELLCONFIRM_NO;
        if (m_Cursor)
            m_Cursor->SetActive(0);
        return;
    }
    OnCancel();
}

void UPellBattleRewardList::StepConfirmResults()
{
    UPellConfirmDialogWindow* Dialog = _Find<UPellConfirmDialogWindow>(m_ConfirmDialogId);
    // -1 means there is no answer yet, or no dialog; the claim branch keeps waiting on it.
    const int32 Answer = Dialog ? Dialog->GetResult() : -1;
    auto AfterDialog = [&]()
    {
        // The dialog is hidden only where the question could have been asked. The choice not to be
        // asked again is stored after a No as well as after a Yes, since both branches end here.
        if (_AskBeforeDismantling() && !_PromptsOff() && Dialog)
        {
            Dialog->Hide();
            if (Dialog->IsDontAskAgain())
                if (UPellMenuManager* Menus = _Menus())
                {
                    Menus->SystemData.SetSpareSwitch(true);
                    Menus->SystemData.SetScatterWarningEnabled(false);
                }
        }
        if (m_Cursor)
            m_Cursor->SetActive(1);
        RefreshGuidance();
    };

    if (m_Flags & PELLREWARD_DISMANTLING)
    {
        const UPellMenuManager* Menus = _Menus();
        const UPellBattleMenu* Menu = Menus ? Menus->GetBtlMenu() : nullptr;
        const UPellConfirmDialogWindow* MenuDialog = Menu ? Menu->GetConfirmDialog() : nullptr;
        const bool bGo = !_AskBeforeDismantling() || _PromptsOff() ||
                         (MenuDialog && MenuDialog->GetResult() == -2) || Answer == PELLCONFIRM_YES;
        if (bGo)
        {
            FPellBattleRewardItem* Entry = GetCursorEntry();
            HideHelpAndHaveNum();
            DismantleInfoHide();
            const int32 OldCount = int32(m_ItemList.size());
            if (Entry)
                _Call(GBreakMons, TEXT("Script_BattleReward_BreakMons"), Entry->m_RewardIdx);
            // Gather refreshes the list after the removal, so the entry pointer from above is not
            // used past this point.
            Gather(true);
            const int32 NewCount = int32(m_ItemList.size());
            // Pulls the view up when a list longer than one page has shrunk. If PELLREWARD_ROWS
            // were 5 and 8 entries became 7, this would run for an m_TopRow above 1. The row goes
            // up by one as the top goes down by one, so their sum stays the same.
            if (NewCount > PELLREWARD_ROWS && NewCount < OldCount &&
                m_TopRow > NewCount - (PELLREWARD_ROWS + 1))
            {
                CursorUp(1);
                m_CursorRow += 1;
                m_TopRow -= 1;
            }
            m_Flags &= ~PELLREWARD_DISMANTLING;
            AfterDialog();
        }
        else if (Answer == PELLCONFIRM_NO)
        {
            m_Flags &= ~PELLREWARD_DISMANTLING;
            AfterDialog();
        }
        return;
    }
    if (!(m_Flags & PELLREWARD_CLAIMING) || Answer == -1)
        return;
    m_Flags &= ~PELLREWARD_CLAIMING;
    if (Answer == PELLCONFIRM_YES)
    {
        if (const FPellBattleRewardItem* Entry = GetCursorEntry())
            _Call(GGetQuor, TEXT("Script_BattleReward_SetReserve_GetQuor"), Entry->m_RewardIdx);
        Gather(true);
    }
    if (Dialog)
        Dialog->Hide();
    if (m_Cursor)
        m_Cursor->SetActive(1);
    RefreshGuidance();
    if (Answer != PELLCONFIRM_YES)
        return;
    // The entry is looked up again, because Gather may have changed the list since the claim.
    if (const FPellBattleRewardItem* Entry = GetCursorEntry())
        if (!Entry->m_SwapMsg.empty())
            StartTalk(*Entry, TALK_SLOT_SWAP, Entry->m_SwapMsg, Entry->m_SwapWord);
}

// ---- Taking ----

FPellBattleRewardItem* UPellBattleRewardList::GetTakeEntry()
{
    // Null means the index has run past the last entry, which StepTake takes as the end of the
    // rewards.
    return m_TakeIndex >= 0 && m_TakeIndex < int32(m_ItemList.size()) ? &m_ItemList[size_t(m_TakeIndex)]
                                                                      : nullptr;
}

void UPellBattleRewardList::OpenOverflowQuestion(const FPellBattleRewardItem& Entry)
{
    OverflowOpen(Entry);
    // From now on StepTake polls the answer for the entry at m_TakeIndex before it goes on with
    // the others.
    m_Flags |= PELLREWARD_CONFIRM_OPEN;
}

void UPellBattleRewardList::StepTake(float)
{
    UPellWindowManager* Windows = _Windows();
    // Key items come first, one per message window, and the ordinary rewards wait until this list
    // is empty.
    if (!m_KeyItemList.empty())
    {
        if (!Windows)
            return;
        if (m_TutorialMsgId == -1)
            m_TutorialMsgId = Windows->CreateWindow<UPellSystemMessageWindow>();
        auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(m_TutorialMsgId);
        FPellBattleRewardItem& Key = m_KeyItemList.front();
        // The key item is added when its message has closed. If the window could not be created,
        // the item is added all the same, just without a message.
        if (!Message)
        {
            const int32 Answer = _Call(GAddItem, TEXT("Script_BattleReward_AddItem"), Key.m_Item.m_GlobalKey,
                                       Key.m_Item.m_Num.GetValue(), Key.m_Item.m_Level);
            if (Answer != 0)
                GLog->Logf(NAME_Warning,
                           TEXT("Battle reward list: key item %s (row %d) was not added (answer %d)"),
                           *_KeyText(Key.m_Item.m_GlobalKey), Key.m_RewardIdx, Answer);
            TArray<FPellBattleRewardItem> Taken;
            // The entry is moved out before the erase so that ReleaseEntries can still clean it
            // up. Key refers to the erased element and must not be used after this.
            Taken.push_back(std::move(Key));
            m_KeyItemList.erase(m_KeyItemList.begin());
            ReleaseEntries(Taken);
            m_TutorialMsgId = -1;
            return;
        }
        if (Message->GetState() == PELLWINDOW_UNOPENED)
        {
            _SetItemTag(Key.m_Item.m_Name);
            Message->ShowMessage(PellBattle_WordText(QuorPlanSheet::msg_system_message, Key.m_Item.m_MsgIdx),
                                 1, 2);
            Message->SetLateDraw(true);
        }
        return;
    }

    if (m_Flags & PELLREWARD_CONFIRM_OPEN)
    {
        FPellBattleRewardItem* Entry = GetTakeEntry();
        const int32 Answer = OverflowResult();
        // Answer 0 gives the reward up, and the index moves past it. Answer 1 leaves the index
        // alone and opens the item list for the same reward; other answers keep waiting.
        if (Answer == 0 || !Entry)
        {
            OverflowHide();
            m_Flags &= ~(PELLREWARD_CONFIRM_OPEN | PELLREWARD_ITEM_LIST_OPEN);
            if (Entry)
                GLog->Logf(TEXT("Battle reward list: reward %s x%d (row %d) dropped at the full store"),
                           *_KeyText(Entry->m_Item.m_GlobalKey), Entry->m_Item.m_Num.GetValue(),
                           Entry->m_RewardIdx);
            ++m_TakeIndex;
        }
        else if (Answer == 1)
        {
            OverflowHide();
            m_Flags &= ~PELLREWARD_CONFIRM_OPEN;
            ItemListOpen(*Entry);
            m_Flags |= PELLREWARD_ITEM_LIST_OPEN;
        }
        return;
    }
    if (m_Flags & PELLREWARD_ITEM_LIST_OPEN)
    {
        FPellBattleRewardItem* Entry = GetTakeEntry();
        const int32 Answer = ItemListResult();
        // Answer 1 means room was made, so the reward is added and passed. Answer 0 returns to the
        // question for the same reward, so the player can switch between the two windows.
        if (Answer == 1 || !Entry)
        {
            if (Entry)
            {
                const int32 Added = _Call(GFieldAddItem, TEXT("Script_FieldReward_AddItem"),
                                          Entry->m_Item.m_GlobalKey, 1, Entry->m_Item.m_Level);
                if (Added != 0)
                    GLog->Logf(NAME_Warning,
                               TEXT("Battle reward list: reward %s (row %d) was not added after a discard "
                                    "(answer %d)"),
                               *_KeyText(Entry->m_Item.m_GlobalKey), Entry->m_RewardIdx, Added);
            }
            OverflowHide();
            ItemListHide();
            m_Flags &= ~(PELLREWARD_CONFIRM_OPEN | PELLREWARD_ITEM_LIST_OPEN);
            ++m_TakeIndex;
        }
        else if (Answer == 0)
        {
            ItemListHide();
            m_Flags &= ~PELLREWARD_ITEM_LIST_OPEN;
            OpenOverflowQuestion(*Entry);
        }
        return;
    }
    // Both windows must be inactive before the loop goes on, as the next reward may need the
    // question again.
    if (IsOverflowActive() || IsItemListActive())
        return;

    // Takes rewards in one go until the store is full or the list ends. If the second of three
    // does not fit, m_TakeIndex stays at 1 during the question, and a later call resumes at 2.
    for (;;)
    {
        FPellBattleRewardItem* Entry = GetTakeEntry();
        if (!Entry)
        {
            // The money is paid once, after the last entry, with the chain bonuses already in
            // m_Money. This function does not test the done flag, so it must not be called again
            // afterwards or the money would be paid twice.
            _Call(GAddMoney, TEXT("Script_BattleReward_AddMoney"), m_Money);
            SetDecided();
            m_Flags |= PELLREWARD_DONE;
            return;
        }
        // Rewards that belong to another unit and were not claimed are passed over without being
        // added.
        if (Entry->IsHeroTaken() || Entry->m_UnitIdx == -1)
        {
            const int32 Answer =
                _Call(GAddItem, TEXT("Script_BattleReward_AddItem"), Entry->m_Item.m_GlobalKey,
                      Entry->m_Item.m_Num.GetValue(), Entry->m_Item.m_Level);
            // Answer 1 means the store is full. The index is not advanced, because the question
            // and the item list work on this same entry.
            if (Answer == 1)
            {
                Hide();
                OpenOverflowQuestion(*Entry);
                return;
            }
            if (Answer == 2)
                GLog->Logf(NAME_Warning,
                           TEXT("Battle reward list: reward %s (row %d) is invalid data; it is passed"),
                           *_KeyText(Entry->m_Item.m_GlobalKey), Entry->m_RewardIdx);
        }
        ++m_TakeIndex;
    }
}
