/*
 * Runs a visit to the shop screen by owning its windows: it creates them, passes them their first
 * data, looks them up for one another and closes them. Windows are held as ids, with -1 for none,
 * and the getters look the id up anew on each call, so a caller has to test the result for null.
 * Open resets the state of the visit and puts up the starting windows, the further Open methods
 * add the rest as the player moves on, and CloseAll takes the screen down. The free functions read
 * the shop's sheet row by name and give other code the running controller.
 */
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCategoryTabWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTopWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"

#include <cstring>

IMPLEMENT_CLASS(UPellShopMenu)

namespace
{
// Creates a window of T into Id when Id is -1; the window, or null when Id
// was taken or nothing could be made. The shop's windows go from the window
// manager once closed: each visit makes its own.
template <class T> T* _CreateInto(int32& Id)
{
    // A taken Id gives null just as a failed creation does, so callers that act only on a returned
    // window leave an existing one as it is.
    if (Id != -1 || !GPellWindowManager)
        return nullptr;
    Id = GPellWindowManager->CreateWindow<T>();
    T* Window = GPellWindowManager->FindWindow<T>(Id);
    if (Window)
        Window->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    return Window;
}
} // namespace

// The row comes back as raw bytes with no check of its length; PellShop_GetLine does check it
// before reading a field.
const uint8* PellShop_FindShopRow(const FString& ShopName)
{
    if (!GQuorPlanData)
        return nullptr;
    // An empty name stands for the row labelled "0". PellShop_GetLine and GetShopRowIndex apply
    // the same rule, and the three have to agree or one shop would be read from different rows.
    const FString Label = ShopName.IsEmpty() ? FString(TEXT("0")) : ShopName;
    return static_cast<const uint8*>(PlanSheet_FindRow_outlet_shop_ctrl_general(FName(Label), 0));
}

// Reads the two-byte field at offset Byte, asking for a row that reaches past its end: Byte 10
// takes bytes 10 and 11, so the row must have at least 12. Missing plan data, a negative offset or
// no fitting row all give -1.
int32 PellShop_GetLine(const FString& ShopName, int32 Byte)
{
    if (!GQuorPlanData || Byte < 0)
        return -1;
    const FString Label = ShopName.IsEmpty() ? FString(TEXT("0")) : ShopName;
    const int32 Index = PlanSheet_FindRowIndex_outlet_shop_ctrl_general(FName(Label), 0);
    // A row too short for the field has no such line.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::outlet_shop_ctrl_general, Index, Byte + 2);
    return Row ? PellSheet_ReadShort(Row, Byte) : -1;
}

UPellShopMenu* PellShop_GetMenu()
{
    // Null without a menu manager, and also when the manager holds no shop menu of this class.
    return GPellMenuManager ? Cast<UPellShopMenu>(GPellMenuManager->GetShopMenu()) : nullptr;
}

UPellShopMenu::UPellShopMenu() : FTickableObject(false)
{
    // The base is told not to register by itself, so that the class template, which is no running
    // shop, stays out of the tick list.
    if (!IsTemplate())
        Register();
}

// The help menu is created before any window and released by CloseAll after the last one, because
// the list window uses the help while it is open and hides it on closing.
void UPellShopMenu::Open(const FString& ShopName)
{
    // The navigation map is sent away by the maps' own code; none here yet.
    if (GPellMenuManager)
        GPellMenuManager->CreateHelpMenu();
    // The menu manager reads 0 as a running shop. CloseAll does not touch this value, so a 1 from
    // an earlier visit has to be cleared here.
    m_EndState = 0;
    m_ShopName = ShopName;
    SetBit(m_InputFlags, PELLSHOP_INPUT_PARTY_HIDDEN, false);
    m_Mode = PELLSHOP_MODE_NONE;
    m_TopCursor = 0;
    // The mask is only created; unlike the windows below it gets no opening call here.
    _CreateInto<UPellSubMenuMask>(m_MaskWindowId);
    OpenTalkWindow();
    OpenTalkNameWindow();
    OpenHaveMoneyWindow();
    OpenTopWindow();
}

void UPellShopMenu::CloseAll()
{
    // Ids without a window are passed over, so this works at whatever point of the visit it is
    // called. The have-num window is left out since the list window closes it together with
    // itself.
    CloseWindow(m_TopWindowId);
    CloseWindow(m_TalkWindowId);
    CloseWindow(m_TalkSelectWindowId);
    CloseWindow(m_TalkNameWindowId);
    CloseWindow(m_ListWindowId);
    CloseWindow(m_CategoryTabWindowId);
    CloseWindow(m_HaveMoneyWindowId);
    CloseWindow(m_NumInputWindowId);
    CloseWindow(m_HierarchyWindowId);
    CloseWindow(m_KeySignalWindowId);
    CloseWindow(m_MaskWindowId);
    CloseWindow(m_CollectNumWindowId);
    CloseWindow(m_CollectMoneyWindowId);
    if (GPellMenuManager)
        GPellMenuManager->ReleaseHelpMenu();
}

// Without a talk window the line is dropped and the wait flag keeps its former value.
void UPellShopMenu::SayTalkLine(int32 Line, int32 bWait)
{
    UPellShopTalkWindow* Talk = GetTalkWindow();
    if (!Talk)
        return;
    Talk->SetMessage(Line, bWait);
    // Only the lowest bit of bWait counts for the flag, while the window receives the whole
    // number: 1 sets the flag, 2 clears it.
    SetBit(m_TalkFlags, PELLSHOP_TALK_WAIT, (bWait & 1) != 0);
}

bool UPellShopMenu::IsTalkBusy() const
{
    // Asks the window itself, not the wait flag stored by SayTalkLine, so the answer follows the
    // window's own state.
    const UPellShopTalkWindow* Talk = GetTalkWindow();
    return Talk && Talk->IsWaiting();
}

int32 UPellShopMenu::GetShopRowIndex() const
{
    if (!GQuorPlanData)
        return -1;
    const FString Label = m_ShopName.IsEmpty() ? FString(TEXT("0")) : m_ShopName;
    return PlanSheet_FindRowIndex_outlet_shop_ctrl_general(FName(Label), 0);
}

void UPellShopMenu::OpenTopWindow()
{
    if (auto* Top = _CreateInto<UPellShopTopWindow>(m_TopWindowId))
        Top->Open();
}

// While a question holds the id, a new one is ignored together with its values and texts; the id
// has to be back at -1 before the next can be asked.
void UPellShopMenu::OpenTalkSelectWindow(const TArray<int32>& Values, const TArray<FPellCodes>& Texts,
                                         int32 CancelIndex, int32 Cursor)
{
    if (auto* Select = _CreateInto<UPellShopTalkSelectWindow>(m_TalkSelectWindowId))
        Select->OpenChoices(Values, Texts, CancelIndex, Cursor);
}

void UPellShopMenu::OpenHaveMoneyWindow()
{
    if (auto* Money = _CreateInto<UPellShopHaveMoneyWindow>(m_HaveMoneyWindowId))
        Money->Open();
}

void UPellShopMenu::OpenHierarchyWindow(const FString& Label)
{
    if (auto* Hierarchy = _CreateInto<UPellShopHierarchyWindow>(m_HierarchyWindowId))
        Hierarchy->SetPlace(Label);
}

void UPellShopMenu::OpenListWindow(int32 bPreview)
{
    // The result is ignored on purpose of the lookup below: an existing list gives null here but
    // must still be opened again, as when a preview (1) behind the top window is then entered (0).
    _CreateInto<UPellShopListWindow>(m_ListWindowId);
    if (UPellShopListWindow* List = GetListWindow())
        List->Open(bPreview);
}

void UPellShopMenu::OpenCategoryTabWindow()
{
    if (auto* Tab = _CreateInto<UPellShopCategoryTabWindow>(m_CategoryTabWindowId))
        Tab->Open();
}

// Begin runs only for a window made by this call, so a second entry passed while the input is up
// does not replace the first.
void UPellShopMenu::OpenNumInputWindow(const FPellShopListEntry& Entry)
{
    if (auto* Input = _CreateInto<UPellShopNumInputWindow>(m_NumInputWindowId))
        Input->Begin(Entry);
}

void UPellShopMenu::OpenHaveNumWindow()
{
    if (auto* HaveNum = _CreateInto<UPellShopHaveNum>(m_HaveNumWindowId))
        HaveNum->Open();
}

void UPellShopMenu::OpenKeySignalWindow()
{
    if (auto* Signal = _CreateInto<UPellShopKeySignal>(m_KeySignalWindowId))
        Signal->Open();
}

void UPellShopMenu::OpenCollectNumWindow()
{
    if (auto* Counter = _CreateInto<UPellShopCollectNum>(m_CollectNumWindowId))
        Counter->Open();
}

void UPellShopMenu::OpenCollectMoneyWindow()
{
    if (auto* Counter = _CreateInto<UPellShopCollectMoney>(m_CollectMoneyWindowId))
        Counter->Open();
}

// Changes the item of a have-num window that is already there; before OpenHaveNumWindow has made
// one, the call has no effect.
void UPellShopMenu::SetHaveNumItem(uint8 Kind, int32 ItemKey)
{
    if (UPellShopHaveNum* HaveNum = GetHaveNumWindow())
        HaveNum->SetItem(Kind, ItemKey);
}

void UPellShopMenu::PlaceTopPointer(const FVector2D& Position)
{
    // The pointer belongs to the top window and is tested separately, as the window can be found
    // while its m_Cursor is null.
    if (UPellShopTopWindow* Top = GetTopWindow(); Top && Top->m_Cursor)
        Top->m_Cursor->SetPosition(Position.X, Position.Y);
}

UPellShopTopWindow* UPellShopMenu::GetTopWindow() const
{
    return Cast<UPellShopTopWindow>(FindWindow(m_TopWindowId));
}
UPellShopListWindow* UPellShopMenu::GetListWindow() const
{
    return Cast<UPellShopListWindow>(FindWindow(m_ListWindowId));
}
UPellShopCategoryTabWindow* UPellShopMenu::GetCategoryTabWindow() const
{
    return Cast<UPellShopCategoryTabWindow>(FindWindow(m_CategoryTabWindowId));
}
UPellShopHierarchyWindow* UPellShopMenu::GetHierarchyWindow() const
{
    return Cast<UPellShopHierarchyWindow>(FindWindow(m_HierarchyWindowId));
}
UPellShopNumInputWindow* UPellShopMenu::GetNumInputWindow() const
{
    return Cast<UPellShopNumInputWindow>(FindWindow(m_NumInputWindowId));
}
UPellShopTalkSelectWindow* UPellShopMenu::GetTalkSelectWindow() const
{
    return Cast<UPellShopTalkSelectWindow>(FindWindow(m_TalkSelectWindowId));
}
UPellShopHaveNum* UPellShopMenu::GetHaveNumWindow() const
{
    return Cast<UPellShopHaveNum>(FindWindow(m_HaveNumWindowId));
}
UPellShopHaveMoneyWindow* UPellShopMenu::GetHaveMoneyWindow() const
{
    return Cast<UPellShopHaveMoneyWindow>(FindWindow(m_HaveMoneyWindowId));
}
UPellShopCollectNum* UPellShopMenu::GetCollectNumWindow() const
{
    return Cast<UPellShopCollectNum>(FindWindow(m_CollectNumWindowId));
}
UPellShopCollectMoney* UPellShopMenu::GetCollectMoneyWindow() const
{
    return Cast<UPellShopCollectMoney>(FindWindow(m_CollectMoneyWindowId));
}
UPellShopKeySignal* UPellShopMenu::GetKeySignalWindow() const
{
    return Cast<UPellShopKeySignal>(FindWindow(m_KeySignalWindowId));
}

void UPellShopMenu::OpenTalkWindow()
{
    if (auto* Talk = _CreateInto<UPellShopTalkWindow>(m_TalkWindowId))
        Talk->Open();
}

void UPellShopMenu::OpenTalkNameWindow()
{
    if (auto* Name = _CreateInto<UPellShopTalkCharaNameWindow>(m_TalkNameWindowId))
        Name->OpenForKeeper(PELLSHOP_KEEPER_SHOP);
}

UPellWindow* UPellShopMenu::FindWindow(int32 Id) const
{
    return GPellWindowManager ? GPellWindowManager->FindWindow(Id) : nullptr;
}

UPellShopTalkWindow* UPellShopMenu::GetTalkWindow() const
{
    return Cast<UPellShopTalkWindow>(FindWindow(m_TalkWindowId));
}

UPellShopTalkCharaNameWindow* UPellShopMenu::GetTalkNameWindow() const
{
    return Cast<UPellShopTalkCharaNameWindow>(FindWindow(m_TalkNameWindowId));
}

UPellSubMenuMask* UPellShopMenu::GetMaskWindow() const
{
    return Cast<UPellSubMenuMask>(FindWindow(m_MaskWindowId));
}

// Takes the id by reference because the member itself must return to -1; otherwise _CreateInto
// would refuse to make the window again.
void UPellShopMenu::CloseWindow(int32& Id)
{
    UPellWindow* Window = FindWindow(Id);
    if (!Window)
        return;
    Window->Close();
    Id = -1;
}

// Focus is just the running bit of the one window named. No other window loses it, so moving focus
// takes two calls, one with 0 for the old window and one with 1 for the new.
void UPellShopMenu::SetFocus(int32 Id, int32 bOn)
{
    if (UPellWindow* Window = FindWindow(Id))
        SetBit(Window->StatusBits, PELLWINDOW_STATUS_RUNNING, (bOn & 1) != 0);
}
