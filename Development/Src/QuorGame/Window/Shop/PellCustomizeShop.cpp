/*
 * Runs one visit to the customise shop as a small state machine driven by Tick. Open creates the
 * shared windows and starts in the top phase; there the top window's result either ends the visit
 * or hides that window and creates one mode panel. While a mode runs, its panel is polled until it
 * reports its end, and then the top window returns. Windows are held by id and looked up on each
 * use, and the running flag guards Open, Tick and Close. The keeper's lines come from the shop's
 * plan data row, and one flash effect serves the whole visit.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTop.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UPellCustomizeShop)

namespace
{
constexpr const TCHAR* FLASH_PACKAGE = TEXT("MENU_9100_10_INTER");
constexpr const TCHAR* FLASH_EFFECT = TEXT("ui_cus_flash_001");
constexpr int32 KEEPER_CUSTOMISE = 1;

// Null for an id of -1, for a window that is gone and for a window of another class, so callers
// test one result for all three.
template <class T> T* _Resolve(int32 Id)
{
    return Id == -1 ? nullptr : Cast<T>(UPellCustomizeShop::FindWindow(Id));
}

// Close when it resolves, then id -1.
void _CloseWindow(int32& Id)
{
    if (UPellWindow* Window = _Resolve<UPellWindow>(Id))
    {
        Window->Close();
        Id = -1;
    }
}

FString _Label(const FString& ShopName)
{
    return ShopName.IsEmpty() ? FString(TEXT("0")) : ShopName;
}
} // namespace

const uint8* PellCustomise_FindShopRow(const FString& ShopName)
{
    if (!GQuorPlanData)
        return nullptr;
    return static_cast<const uint8*>(
        PlanSheet_FindRow_outlet_shop_ctrl_custormize(FName(_Label(ShopName)), 0));
}

// Fields are two bytes each and the row must hold the whole field: field 3 is read from bytes 6
// and 7 and needs a row of at least 8 bytes.
int32 PellCustomise_GetLine(const FString& ShopName, int32 Field)
{
    if (!GQuorPlanData || Field < 0)
        return -1;
    const int32 Index = PlanSheet_FindRowIndex_outlet_shop_ctrl_custormize(FName(_Label(ShopName)), 0);
    // A row too short for the field has no such line.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::outlet_shop_ctrl_custormize, Index, 2 * Field + 2);
    return Row ? PellSheet_ReadShort(Row, 2 * Field) : -1;
}

UPellCustomizeShop* PellCustomise_GetShop()
{
    return GPellMenuManager ? GPellMenuManager->GetCustomizeShop() : nullptr;
}

UPellCustomizeShop::UPellCustomizeShop() : FTickableObject(false)
{
    // Only real instances register for ticking; a template has no visit to run.
    if (!IsTemplate())
        Register();
}

// Reports the flash to the collector as in use by the shop. This matters during a visit too, since
// TickMode forces a collection each time a mode ends.
void UPellCustomizeShop::AddReferencedObjects(TArray<UObject*>& Out)
{
    UObject::AddReferencedObjects(Out);
    if (m_FlashEffect)
        Out.push_back(m_FlashEffect);
}

void UPellCustomizeShop::BeginDestroy()
{
    // Close returns early when no visit is running, so the flash gets its own release here, before
    // the base class takes over.
    Close();
    ReleaseFlash();
    UObject::BeginDestroy();
}

// Also gives null when the window manager does not exist, so the accessors built on it can be
// called without one.
UPellWindow* UPellCustomizeShop::FindWindow(int32 Id)
{
    return GPellWindowManager && Id != -1 ? GPellWindowManager->FindWindow(Id) : nullptr;
}

void UPellCustomizeShop::Open(const FString& ShopName)
{
    // A second Open during a visit changes nothing, not even the shop name.
    if (IsBusy())
        return;
    if (GPellMenuManager)
        GPellMenuManager->CreateHelpMenu();
    m_ShopName = ShopName;
    m_Flags |= PELLCUSTOMISE_RUNNING;
    m_TalkFlags &= ~(PELLCUSTOMISE_TALK_CONFIRM | PELLCUSTOMISE_TALK_FLASH);
    m_SubMenuFlags &= ~PELLCUSTOMISE_SUBMENU_OPEN;
    m_Phase = PELLCUSTOMISE_PHASE_TOP;

    // The flash is made hidden on the UI effect actor; yes in a question
    // shows it.
    ReleaseFlash();
    m_FlashEffect = PellBattle_CreateScreenEffect(LoadObject<UParticleSystem>(FLASH_PACKAGE, FLASH_EFFECT));
    if (AActor* Holder = PellUI_GetEffectActor())
        Holder->AddToRoot();

    PellCustomise_CreateInto<UPellSubMenuMask>(m_MaskWindowId);
    UPellShopTalkWindow* Talk = PellCustomise_CreateInto<UPellShopTalkWindow>(m_TalkWindowId);
    PellCustomise_CreateInto<UPellShopTalkSelectWindow>(m_TalkSelectWindowId);
    UPellShopTalkCharaNameWindow* Name =
        PellCustomise_CreateInto<UPellShopTalkCharaNameWindow>(m_TalkNameWindowId);
    UPellCustomizeShopTop* Top = PellCustomise_CreateInto<UPellCustomizeShopTop>(m_TopWindowId);
    UPellCustomizeShopHaveMoney* Money =
        PellCustomise_CreateInto<UPellCustomizeShopHaveMoney>(m_HaveMoneyWindowId);
    // The mode panels are made only when the player picks one, so their ids start the visit at -1.
    m_StrengthenWindowId = m_CreateWindowId = m_DismantleWindowId = -1;

    // The talk window opens before the top window says its first line.
    if (Talk)
        Talk->Open();
    if (Top)
        Top->CreatePanels();
    if (Money)
        Money->Open();
    if (Name)
        Name->OpenForKeeper(KEEPER_CUSTOMISE);
}

// One phase is handled per tick. A mode started by TickTop is first polled by TickMode on the next
// tick.
void UPellCustomizeShop::Tick(float)
{
    if (!IsBusy())
        return;
    if (m_Phase == PELLCUSTOMISE_PHASE_TOP)
        TickTop();
    else
        TickMode();
}

void UPellCustomizeShop::TickTop()
{
    UPellCustomizeShopTop* Top = GetTopWindow();
    if (!Top)
        return;
    switch (Top->GetResult())
    {
        case -1:
            // Leaving the top window ends the visit. Close clears the running flag, so later ticks
            // return at once.
            Close();
            break;
        case PELLCUSTOMISE_MODE_STRENGTHEN:
            Top->Hide();
            if (auto* Panel = PellCustomise_CreateInto<UPellCustomizeShopStrengthen>(m_StrengthenWindowId))
                Panel->CreatePanels();
            // The phase changes even if no panel was made. TickMode then finds no window, takes
            // the mode as ended and shows the top window again.
            m_Phase = PELLCUSTOMISE_PHASE_STRENGTHEN;
            break;
        case PELLCUSTOMISE_MODE_CREATE:
            Top->Hide();
            if (auto* Panel = PellCustomise_CreateInto<UPellCustomizeShopCreate>(m_CreateWindowId))
                Panel->Start();
            m_Phase = PELLCUSTOMISE_PHASE_CREATE;
            break;
        case PELLCUSTOMISE_MODE_DISMANTLE:
            Top->Hide();
            if (auto* Panel = PellCustomise_CreateInto<UPellCustomizeShopDismantle>(m_DismantleWindowId))
                Panel->Start();
            m_Phase = PELLCUSTOMISE_PHASE_DISMANTLE;
            break;
        // No choice yet: the -2 that TickMode writes lands here, and the shop waits for the next
        // tick.
        default:
            break;
    }
}

void UPellCustomizeShop::TickMode()
{
    // A pointer to the id lets the one ending below serve all three modes and clear the right
    // field.
    int32* Id = m_Phase == PELLCUSTOMISE_PHASE_STRENGTHEN ? &m_StrengthenWindowId
                : m_Phase == PELLCUSTOMISE_PHASE_CREATE   ? &m_CreateWindowId
                                                          : &m_DismantleWindowId;
    UPellWindow* Panel = FindWindow(*Id);
    int32 Result = PELLCUSTOMISEMODE_ENDED; // a panel that is gone has ended
    if (auto* Strengthen = Cast<UPellCustomizeShopStrengthen>(Panel))
        Result = Strengthen->GetResult();
    else if (auto* Create = Cast<UPellCustomizeShopCreate>(Panel))
        Result = Create->GetResult();
    else if (auto* Dismantle = Cast<UPellCustomizeShopDismantle>(Panel))
        Result = Dismantle->GetResult();
    // Any other result means the player is still in the mode.
    if (Result != PELLCUSTOMISEMODE_ENDED)
        return;
    if (Panel)
        Panel->Close();
    *Id = -1;
    if (UPellCustomizeShopTop* Top = GetTopWindow())
    {
        Top->ClearDecided();
        // The result still holds the mode that was picked. Left at 1, for example, it would make
        // TickTop open the create panel again on the next tick.
        Top->m_Result = -2;
        Top->Show();
    }
    m_Phase = PELLCUSTOMISE_PHASE_TOP;
    if (UWorld* World = GWorld; World && World->GetWorldInfo())
        World->ForceGarbageCollection();
}

void UPellCustomizeShop::Close()
{
    // Makes a repeated call harmless, as when BeginDestroy follows a visit that has already ended.
    if (!IsBusy())
        return;
    _CloseWindow(m_TopWindowId);
    _CloseWindow(m_HaveMoneyWindowId);
    _CloseWindow(m_TalkWindowId);
    _CloseWindow(m_TalkNameWindowId);
    // A mode still open closes its own windows before its panel goes, so
    // that none of them stays on screen without the shop.
    for (int32* Id : {&m_StrengthenWindowId, &m_CreateWindowId, &m_DismantleWindowId})
        if (UPellWindow* Panel = FindWindow(*Id))
            Panel->Close();
    // These windows are removed from the manager at once, and DestroyWindow sets each id to -1.
    // The mode panels have had their Close just above; the talk-select window and the mask go
    // without one. In the editor none of them is destroyed here.
    if (GPellWindowManager && !GIsEditor)
        for (int32* Id : {&m_TalkSelectWindowId, &m_StrengthenWindowId, &m_CreateWindowId,
                          &m_DismantleWindowId, &m_MaskWindowId})
            if (*Id != -1)
                GPellWindowManager->DestroyWindow(*Id);
    // Cleared only after the windows are dealt with, so IsBusy stays true while they close.
    m_Flags &= ~PELLCUSTOMISE_RUNNING;
    ReleaseFlash();
    // Pairs with the CreateHelpMenu call in Open.
    if (GPellMenuManager)
        GPellMenuManager->ReleaseHelpMenu();
}

void UPellCustomizeShop::ReleaseFlash()
{
    if (!m_FlashEffect)
        return;
    // Detached from the UI effect actor and its effect stopped.
    PellBattle_ReleaseScreenEffect(m_FlashEffect);
}

void UPellCustomizeShop::SayLine(int32 Field, int32 bWait)
{
    // The field is a position in the shop's row and its value is the message row. Without a shop
    // row the value passed on is -1.
    SayMessageRow(PellCustomise_GetLine(m_ShopName, Field), bWait);
}

void UPellCustomizeShop::SayMessageRow(int32 Row, int32 bWait)
{
    // The line is dropped when the talk window is gone.
    if (UPellShopTalkWindow* Talk = GetTalkWindow())
        Talk->SetMessage(Row, bWait);
}

// Changes only the mark that a question is open. The effect itself is played and hidden by
// StartConfirmFlash and StopConfirmFlash.
void UPellCustomizeShop::SetConfirmFlash(bool bOn)
{
    m_TalkFlags = bOn ? (m_TalkFlags | PELLCUSTOMISE_TALK_FLASH) : (m_TalkFlags & ~PELLCUSTOMISE_TALK_FLASH);
}

void UPellCustomizeShop::StartConfirmFlash()
{
    // The UI effect actor lets go of effects that have played out; the flash
    // serves every question of the visit, so it goes back on the actor.
    if (m_FlashEffect && !m_FlashEffect->IsAttached())
        if (AActor* Holder = PellUI_GetEffectActor())
            Holder->AttachComponent(m_FlashEffect);
    PellBattle_RestartScreenEffect(m_FlashEffect);
}

// Hides the effect but keeps it for the next question; ReleaseFlash is what gives it up.
void UPellCustomizeShop::StopConfirmFlash()
{
    if (m_FlashEffect)
        m_FlashEffect->SetDisp2(false, true);
}

void UPellCustomizeShop::SetSubMenuOpen(bool bOn)
{
    m_SubMenuFlags =
        bOn ? (m_SubMenuFlags | PELLCUSTOMISE_SUBMENU_OPEN) : (m_SubMenuFlags & ~PELLCUSTOMISE_SUBMENU_OPEN);
}

// This and the accessors below search by id on every call instead of keeping pointers, because the
// window manager owns the windows and may remove them. Use the result at once and test it for
// null.
UPellCustomizeShopTop* UPellCustomizeShop::GetTopWindow() const
{
    return _Resolve<UPellCustomizeShopTop>(m_TopWindowId);
}

UPellCustomizeShopHaveMoney* UPellCustomizeShop::GetHaveMoneyWindow() const
{
    return _Resolve<UPellCustomizeShopHaveMoney>(m_HaveMoneyWindowId);
}

UPellShopTalkWindow* UPellCustomizeShop::GetTalkWindow() const
{
    return _Resolve<UPellShopTalkWindow>(m_TalkWindowId);
}

UPellShopTalkSelectWindow* UPellCustomizeShop::GetTalkSelectWindow() const
{
    return _Resolve<UPellShopTalkSelectWindow>(m_TalkSelectWindowId);
}

UPellShopTalkCharaNameWindow* UPellCustomizeShop::GetTalkNameWindow() const
{
    return _Resolve<UPellShopTalkCharaNameWindow>(m_TalkNameWindowId);
}

// The three mode accessors find a panel only while their mode runs: TickTop fills the id and
// TickMode sets it back to -1.
UPellCustomizeShopStrengthen* UPellCustomizeShop::GetStrengthenWindow() const
{
    return _Resolve<UPellCustomizeShopStrengthen>(m_StrengthenWindowId);
}

UPellCustomizeShopCreate* UPellCustomizeShop::GetCreateWindow() const
{
    return _Resolve<UPellCustomizeShopCreate>(m_CreateWindowId);
}

UPellCustomizeShopDismantle* UPellCustomizeShop::GetDismantleWindow() const
{
    return _Resolve<UPellCustomizeShopDismantle>(m_DismantleWindowId);
}

// The mask is made in Open and stays through every phase until Close destroys it.
UPellSubMenuMask* UPellCustomizeShop::GetMaskWindow() const
{
    return _Resolve<UPellSubMenuMask>(m_MaskWindowId);
}
