/*
 * Runs the customise shop's modes as coordinators: a panel creates its windows, keeps their ids
 * and polls its list's result on every tick while it is open. Create and dismantle end as soon as
 * their list reports -1 or can't be found. Strengthening switches between a target step and a
 * candidacy step by hiding and reopening windows, and ends itself only from the target step.
 * Windows are looked up by id at each use, so code here tests for null instead of keeping pointers
 * between ticks.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCategoryTabs.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopDismantleList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopEquipInfo.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTitles.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"

IMPLEMENT_CLASS(UPellCustomizeShopCreate)
IMPLEMENT_CLASS(UPellCustomizeShopDismantle)
IMPLEMENT_CLASS(UPellCustomizeShopStrengthen)

namespace
{
// Scenes and animation panels (open, loop, close) of the three panels.
struct FPanelLook
{
    int32 Scene, Open, Loop, Close;
};
constexpr FPanelLook CREATE_LOOK = {17, 72, 34, 33};
constexpr FPanelLook DISMANTLE_LOOK = {18, 20, 1, 2};
constexpr FPanelLook STRENGTHEN_LOOK = {15, 84, 74, 73};

constexpr int32 KEY_SIGNAL_TARGET_LAYOUT = 1;

// Takes the general window type so that the strengthen panel, which is a select window, can share
// it with the other two.
void _InitPanel(UPellGeneralWindow& Panel, const FPanelLook& Look)
{
    Panel.FrameStyle = 0;
    if (GPellMenuManager)
        Panel.UIScene = GPellMenuManager->GetUIScene(Look.Scene);
    Panel.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Panel.FindChildWidget(Look.Open)));
    Panel.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Panel.FindChildWidget(Look.Loop)));
    Panel.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Panel.FindChildWidget(Look.Close)));
}

// An id of -1 marks a window not yet created or already closed through PellCustomise_CloseWindows,
// so it gives null without a lookup.
template <class T> T* _Resolve(int32 Id)
{
    return GPellWindowManager && Id != -1 ? GPellWindowManager->FindWindow<T>(Id) : nullptr;
}

void _Show(UPellWindow* Window)
{
    if (Window)
        Window->Show();
}

void _Hide(UPellWindow* Window)
{
    if (Window)
        Window->Hide();
}
} // namespace

// Takes pointers to the ids so it can reset the mode's own fields. Once an id is -1, a repeated
// Close of the mode passes over that window.
void PellCustomise_CloseWindows(std::initializer_list<int32*> Ids)
{
    for (int32* Id : Ids)
        if (UPellWindow* Window = _Resolve<UPellWindow>(*Id))
        {
            Window->Close();
            *Id = -1;
        }
}

void PellCustomise_HideHelp()
{
    if (UPellHelpMenu* Help = GPellMenuManager ? GPellMenuManager->GetHelpMenu() : nullptr)
        Help->HideCurrentHelp();
}

// Ends a mode once its list has, or is gone: closed, the help hidden.
template <class TList> void _EndWithList(UPellGeneralWindow& Mode, int32 ListId, int32& Result)
{
    // The list's result counts only while the panel is fully open; one reported during the opening
    // is picked up on the first open tick.
    if (Mode.IsOpen() && Mode.State == PELLWINDOW_OPEN)
    {
        const auto* List = _Resolve<TList>(ListId);
        // Only -1 or a list that can't be found ends the mode; -2, the value of a list still
        // choosing, leaves it running.
        if (!List || List->GetResult() == -1)
        {
            Mode.Close();
            // Set as the closing begins, so whoever polls GetResult can see -1 before the panel
            // has reached its closed state.
            Result = PELLCUSTOMISEMODE_ENDED;
            PellCustomise_HideHelp();
        }
    }
    if (Mode.State == PELLWINDOW_CLOSED)
        Mode.OnRemove();
}

// ---- Create ----

void UPellCustomizeShopCreate::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitPanel(*this, CREATE_LOOK);
}

void UPellCustomizeShopCreate::Start()
{
    // Clears the -1 of an earlier run, so a panel started again doesn't report itself as ended.
    m_Result = PELLCUSTOMISEMODE_RUNNING;
    auto* Title = PellCustomise_CreateInto<UPellCustomizeShopCreateTitle>(m_TitleWindowId);
    auto* Signal = PellCustomise_CreateInto<UPellCustomizeShopCreateKeySignal>(m_KeySignalWindowId);
    auto* List = PellCustomise_CreateInto<UPellCustomizeShopCreateList>(m_ListWindowId);
    auto* HaveNum = PellCustomise_CreateInto<UPellCustomizeShopCreateHaveNum>(m_HaveNumWindowId);
    auto* Tab = PellCustomise_CreateInto<UPellCustomizeShopCreateCategoryTab>(m_CategoryTabWindowId);
    // Created but not opened: this panel starts opening when its SetItem receives a row.
    PellCustomise_CreateInto<UPellCustomizeShopCreateNeedItemList>(m_NeedItemListWindowId);
    if (Title)
        Title->Open();
    if (Signal)
        Signal->Open();
    if (HaveNum)
        HaveNum->Open();
    if (List)
        List->CreatePanels();
    if (Tab)
        Tab->Open();
    // The panel itself opens last. _EndWithList waits for the open state, so it doesn't judge the
    // list before m_ListWindowId has been filled in.
    SetState(PELLWINDOW_OPENING);
}

void UPellCustomizeShopCreate::Close()
{
    PellCustomise_CloseWindows({&m_TitleWindowId, &m_KeySignalWindowId, &m_HaveNumWindowId, &m_ListWindowId,
                                &m_CategoryTabWindowId, &m_NeedItemListWindowId});
    SetState(PELLWINDOW_CLOSING);
}

void UPellCustomizeShopCreate::OnRemove()
{
    // UIScene can still be unset here, because _InitPanel assigns it only when there is a menu
    // manager.
    if (HasFlag(PELLWINDOW_INITIALISED) && UIScene)
        PellWindow_CloseScene(UIScene);
}

void UPellCustomizeShopCreate::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    _EndWithList<UPellCustomizeShopCreateList>(*this, m_ListWindowId, m_Result);
}

// ---- Dismantle ----

void UPellCustomizeShopDismantle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitPanel(*this, DISMANTLE_LOOK);
}

// Follows the same pattern as the create mode, except that the key signal is created and opened
// last.
void UPellCustomizeShopDismantle::Start()
{
    m_Result = PELLCUSTOMISEMODE_RUNNING;
    auto* Title = PellCustomise_CreateInto<UPellCustomizeShopDismantleTitle>(m_TitleWindowId);
    auto* List = PellCustomise_CreateInto<UPellCustomizeShopDismantleList>(m_ListWindowId);
    auto* HaveNum = PellCustomise_CreateInto<UPellCustomizeShopDismantleHaveNum>(m_HaveNumWindowId);
    auto* Tab = PellCustomise_CreateInto<UPellCustomizeShopDismantleCategoryTab>(m_CategoryTabWindowId);
    PellCustomise_CreateInto<UPellCustomizeShopDismantleNeedItemList>(m_NeedItemListWindowId);
    auto* Signal = PellCustomise_CreateInto<UPellCustomizeShopDismantleKeySignal>(m_KeySignalWindowId);
    if (Title)
        Title->Open();
    if (HaveNum)
        HaveNum->Open();
    if (List)
        List->CreatePanels();
    if (Tab)
        Tab->Open();
    if (Signal)
        Signal->Open();
    SetState(PELLWINDOW_OPENING);
}

void UPellCustomizeShopDismantle::Close()
{
    PellCustomise_CloseWindows({&m_TitleWindowId, &m_HaveNumWindowId, &m_ListWindowId, &m_CategoryTabWindowId,
                                &m_NeedItemListWindowId, &m_KeySignalWindowId});
    SetState(PELLWINDOW_CLOSING);
}

void UPellCustomizeShopDismantle::OnRemove()
{
    if (HasFlag(PELLWINDOW_INITIALISED) && UIScene)
        PellWindow_CloseScene(UIScene);
}

void UPellCustomizeShopDismantle::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    _EndWithList<UPellCustomizeShopDismantleList>(*this, m_ListWindowId, m_Result);
}

// ---- Strengthen ----

void UPellCustomizeShopStrengthen::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    _InitPanel(*this, STRENGTHEN_LOOK);
}

void UPellCustomizeShopStrengthen::CreatePanels()
{
    m_Result = PELLCUSTOMISEMODE_RUNNING;
    // Starts a visit on the target step with no strengthening recorded and leaves other bits
    // alone: flags of 0x2 become 0x1, and so do flags of 0x0.
    m_StepFlags = (m_StepFlags & ~PELLSTRENGTHEN_STEP_STRENGTHENED) | PELLSTRENGTHEN_STEP_TARGET;
    auto* Title = PellCustomise_CreateInto<UPellCustomizeShopStrengthenTitle>(m_TitleWindowId);
    PellCustomise_CreateInto<UPellCustomizeShopStrengthenKeySignal>(m_KeySignalWindowId);
    auto* Targets = PellCustomise_CreateInto<UPellCustomizeShopStrengthenTargetList>(m_TargetListWindowId);
    auto* Tab = PellCustomise_CreateInto<UPellCustomizeShopStrengthenCategoryTab>(m_CategoryTabWindowId);
    // The info plate and the two lists after it serve the candidacy step and stay unopened here.
    // Having them ready means that TickTargetStep only has to look them up.
    PellCustomise_CreateInto<UPellCustomizeShopStrengthenEquipInfo>(m_EquipInfoWindowId);
    PellCustomise_CreateInto<UPellCustomizeShopStrengthenNeedItemList>(m_NeedItemListWindowId);
    PellCustomise_CreateInto<UPellCustomizeShopStrengthenCandidacyList>(m_CandidacyListWindowId);
    auto* HaveNum = PellCustomise_CreateInto<UPellCustomizeShopStrengthenHaveNum>(m_HaveNumWindowId);
    if (Title)
        Title->Open();
    if (HaveNum)
        HaveNum->Open();
    if (Targets)
        Targets->CreatePanels();
    if (Tab)
        Tab->CreatePanels();
    // The targets open before the category tab, so their rows are refreshed once the tab is up.
    // TickCandidacyStep repeats this order when it rebuilds the target step.
    if (Targets)
        Targets->RefreshRows();
    SetState(PELLWINDOW_OPENING);
}

void UPellCustomizeShopStrengthen::Close()
{
    PellCustomise_CloseWindows({&m_TitleWindowId, &m_KeySignalWindowId, &m_HaveNumWindowId,
                                &m_TargetListWindowId, &m_CategoryTabWindowId, &m_EquipInfoWindowId,
                                &m_NeedItemListWindowId, &m_CandidacyListWindowId});
    SetState(PELLWINDOW_CLOSING);
}

void UPellCustomizeShopStrengthen::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    // Neither step runs while the panel is opening or closing, so a list result waits until the
    // panel is open.
    if (State != PELLWINDOW_OPEN)
        return;
    // One step runs per tick. When TickTargetStep clears the bit, the candidacy list is first
    // polled on the next tick.
    if (HasStepFlag(PELLSTRENGTHEN_STEP_TARGET))
        TickTargetStep();
    else
        TickCandidacyStep();
}

void UPellCustomizeShopStrengthen::TickTargetStep()
{
    auto* Targets = _Resolve<UPellCustomizeShopStrengthenTargetList>(m_TargetListWindowId);
    // A target list that is gone counts as cancelled. Past the two tests below, Result is 0, which
    // only a list that was found can give, so Targets is used there without a null test.
    const int32 Result = Targets ? Targets->GetResult() : -1;
    if (Result == -1)
    {
        Close();
        m_Result = PELLCUSTOMISEMODE_ENDED;
        PellCustomise_HideHelp();
        return;
    }
    if (Result != 0)
        return;
    m_StepFlags &= ~PELLSTRENGTHEN_STEP_TARGET;
    _Hide(_Resolve<UPellWindow>(m_HaveNumWindowId));
    // Hidden, not closed: the id stays valid, and a cancelled candidacy step can show the same
    // list again as it was.
    _Hide(Targets);
    _Hide(_Resolve<UPellWindow>(m_CategoryTabWindowId));
    PellCustomise_HideHelp();
    if (auto* Info = _Resolve<UPellCustomizeShopStrengthenEquipInfo>(m_EquipInfoWindowId))
        if (const FPellStrengthenTarget* Row = Targets->GetCursorTarget())
        {
            // A copy, so the record handed to the info plate doesn't depend on the list's row
            // storage during the call.
            const FPellStrengthenTarget Target = *Row;
            Info->OpenWithTarget(Target);
        }
    if (auto* Candidates = _Resolve<UPellCustomizeShopStrengthenCandidacyList>(m_CandidacyListWindowId))
        Candidates->CreatePanels();
}

void UPellCustomizeShopStrengthen::TickCandidacyStep()
{
    auto* Candidates = _Resolve<UPellCustomizeShopStrengthenCandidacyList>(m_CandidacyListWindowId);
    // A candidacy list that is gone goes back to the targets.
    const int32 Result = Candidates ? Candidates->GetResult() : -1;
    // -2 means still choosing. Both -1 and 0 lead back to the target step, but -1 shows the old
    // windows again while 0 opens them anew.
    if (Result != -1 && Result != 0)
        return;
    m_StepFlags |= PELLSTRENGTHEN_STEP_TARGET;
    _Hide(_Resolve<UPellWindow>(m_EquipInfoWindowId));
    _Hide(Candidates);
    _Hide(_Resolve<UPellWindow>(m_NeedItemListWindowId));
    PellCustomise_HideHelp();
    auto* Targets = _Resolve<UPellCustomizeShopStrengthenTargetList>(m_TargetListWindowId);
    if (Result == -1)
    {
        _Show(_Resolve<UPellWindow>(m_HaveNumWindowId));
        if (Targets)
        {
            Targets->Show();
            Targets->ClearDecided();
            // The list still holds the 0 that ended the target step. Without this reset the next
            // TickTargetStep would read that 0 and jump straight back to the candidates.
            Targets->m_Result = -2;
        }
        _Show(_Resolve<UPellWindow>(m_CategoryTabWindowId));
        return;
    }
    // After a 0 the windows are opened rather than just shown, so the target list goes through
    // CreatePanels again instead of reappearing with its earlier rows.
    if (auto* HaveNum = _Resolve<UPellCustomizeShopStrengthenHaveNum>(m_HaveNumWindowId))
        HaveNum->Open();
    if (Targets)
        Targets->CreatePanels();
    if (auto* Tab = _Resolve<UPellCustomizeShopStrengthenCategoryTab>(m_CategoryTabWindowId))
        Tab->CreatePanels();
    if (Targets)
        Targets->RefreshRows();
}
