// The field menu manager: its panel handles, the per-frame rules, the
// location map and the message lines.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActSignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionChain.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionCount.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldIcons.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldParam.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelHelpers.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMap.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMapJumpGuide.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMessage.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelPlayerStatus.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelTargetCursor.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuField)

namespace
{
// A t_party_item row: the item id (int at 0), the held count (byte at 4).
constexpr int32 PartyItemBytes = 8;
constexpr int32 PartyItemCountAt = 4;
// The bool work flags the dash gauge and the collection count need.
constexpr int32 DashWorkKind = 7;
constexpr int32 DashWorkIndex = 198;
constexpr int32 CountWorkKind = 0;
constexpr int32 CountWorkIndex = 4;
// Player status: slot 2's kind and value while bit 0 of the status word is set.
constexpr int32 StatusSlotSpecial = 2;
// Follows the kinds TickPlayerStatus gives the other two slots, 1 to 4 and 5 to 7, so the three
// ranges don't overlap.
constexpr int32 StatusKindSpecial = 8;
constexpr float StatusValueSpecial = 99999.0f;

UPellWindowManager* Windows()
{
    return UPellWindowManager::GetInstance();
}

UPellWindow* Resolve(int32 Handle)
{
    // Only positive handles name a window; -1 marks a closed one. A positive handle can still
    // resolve to null once its window is gone, so callers test the result and not just the handle.
    UPellWindowManager* W = Windows();
    return (W && Handle > 0) ? W->FindWindow(Handle) : nullptr;
}

template <class T> T* ResolveAs(int32 Handle)
{
    // A window of another class also gives null, so one null check covers both a missing and a
    // mismatched window.
    return Cast<T>(Resolve(Handle));
}

AQuorPlayerController* FirstPlayer()
{
    return GWorld ? Cast<AQuorPlayerController>(GWorld->GetPlayerController(0)) : nullptr;
}

// The panel bound once it is made: the classes each give BindPanelAnimations.
template <class T> void BindPanel(int32 Handle)
{
    if (T* Panel = ResolveAs<T>(Handle))
        Panel->BindPanelAnimations();
}

void EnterMenuMode(bool bOn)
{
    // Leaving passes mode 0, so callers only have to say on or off. Without a field manager the
    // request is dropped.
    if (GQuorField)
        GQuorField->SetMenuMode(bOn, bOn ? DAXFIELD_LOCATION_MAP_MENU_MODE : 0, nullptr);
}

bool IsErrorText(const FPellCodes& Codes)
{
    // A failed lookup is recognised by its text, so these strings must match the message manager's
    // wording exactly. SetMessageLabel relies on this to swap in its fallback.
    const FString Plain = PellMessageManager::ToPlainText(Codes);
    return Plain.Equals(TEXT("MessageLabel was not found.")) ||
           Plain.Equals(TEXT("MessageResource was not found."));
}

// The row's map item number; false when the map has no location map at all.
bool ReadMapItem(int32& OutItem)
{
    if (!GQuorField)
        return false;
    // A negative row means that no map row is selected, and the table must not be read with it.
    const int32 Row = GQuorField->SelectCurrentMapRow();
    if (Row < 0)
        return false;
    const FQuorKeyedBinaryTable& Maps = GQuorField->Tables.Maps;
    // Absent, -1, or a text standing for none: no location map.
    if (Maps.GetIntAt(Row, DAXFIELD_MAP_COLUMN_LOCATION_MAP) == -1 ||
        IsNoneText(Maps.GetTextAt(Row, DAXFIELD_MAP_COLUMN_LOCATION_MAP)))
        return false;
    // OutItem is written even when the result is false because of the none value, so callers must
    // use it only after a true result.
    OutItem = Maps.GetIntAt(Row, DAXFIELD_MAP_COLUMN_MAP_ITEM);
    return OutItem != DAXFIELD_MAP_ITEM_NONE;
}

bool OwnsMapItem(int32 Item)
{
    // Scans the party items for a map item that is actually held. An empty sheet gives false.
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_party_item);
    for (int32 I = 0; I < Rows; ++I)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_party_item, I, PartyItemBytes);
        // A row with a count of zero doesn't count as owned, even if its id matches.
        if (!Row || Row[PartyItemCountAt] == 0)
            continue;
        // The id is built byte by byte, lowest first, which avoids an unaligned read and doesn't
        // depend on the machine's byte order. Bytes 05 00 02 00 give 0x00020005: group 2 in the
        // upper half and item 5 in the lower half. Both halves must match.
        uint32 Id = 0;
        for (int32 B = 0; B < 4; ++B)
            Id |= uint32(Row[B]) << (8 * B);
        if ((Id >> 16) == DAXFIELD_MAP_ITEM_GROUP && int32(Id & 0xFFFF) == Item)
            return true;
    }
    return false;
}

FPellCodes CodesOf(std::initializer_list<uint16> Codes)
{
    FPellCodes Out;
    for (uint16 C : Codes)
        PellMessage_WriteCode(Out, C);
    return Out;
}
} // namespace

UDaxMenuField::UDaxMenuField() : FTickableObject(false)
{
    // Template objects stay unregistered, so only real instances are ticked.
    if (!IsTemplate())
        Register();
}

void UDaxMenuField::BeginDestroy()
{
    // Unregistering comes before the base teardown so that no tick reaches an object that is being
    // destroyed.
    Unregister();
    Super::BeginDestroy();
}

UDaxMenuField* UPellMenuManager::GetMenuField()
{
    // Gives null both when there is no field menu and when it is of another type; the link lambdas
    // depend on that null.
    return dynamic_cast<UDaxMenuField*>(GetFieldMenu());
}

// ---- Panels ----

bool UDaxMenuField::SetPanelOpen(int32& Handle, UClass* Class, bool bOpen)
{
    // The shared open and close step for the per-frame panels. It returns true only when it has
    // just created a window, which tells the caller to bind animations. From -1, an open might
    // store handle 7 and return true; a second open returns false and keeps 7; a close stores -1
    // and returns false.
    UPellWindowManager* W = Windows();
    if (!W)
        return false;
    if (bOpen)
    {
        // Tick asks for each panel to be open on every frame, so this check is what prevents a new
        // window per frame.
        if (Handle > 0)
            return false;
        Handle = W->CreateWindow(Class);
        return true;
    }
    if (Handle <= 0)
        return false;
    if (UPellWindow* Window = W->FindWindow(Handle))
        Window->Close();
    // The handle is reset even if the window had already gone, otherwise a later open would be
    // refused.
    Handle = -1;
    return false;
}

void UDaxMenuField::SetFieldParamOpen(bool bOpen)
{
    // Binding happens only on the call that created the window, so repeated opens from Tick don't
    // bind again. The other panel setters follow the same pattern.
    if (SetPanelOpen(FieldParamHandle, UDaxMenuFieldPanelFieldParam::StaticClass(), bOpen))
        BindPanel<UDaxMenuFieldPanelFieldParam>(FieldParamHandle);
}

void UDaxMenuField::SetMapJumpGuideOpen(bool bOpen)
{
    if (SetPanelOpen(MapJumpGuideHandle, UDaxMenuFieldPanelMapJumpGuide::StaticClass(), bOpen))
        BindPanel<UDaxMenuFieldPanelMapJumpGuide>(MapJumpGuideHandle);
}

void UDaxMenuField::SetTargetCursorOpen(bool bOpen)
{
    if (SetPanelOpen(TargetCursorHandle, UDaxMenuFieldPanelTargetCursor::StaticClass(), bOpen))
        BindPanel<UDaxMenuFieldPanelTargetCursor>(TargetCursorHandle);
}

void UDaxMenuField::SetFieldIconsOpen(bool bOpen)
{
    if (SetPanelOpen(FieldIconsHandle, UDaxMenuFieldPanelFieldIcons::StaticClass(), bOpen))
        BindPanel<UDaxMenuFieldPanelFieldIcons>(FieldIconsHandle);
}

void UDaxMenuField::SetActSignalOpen(bool bOpen)
{
    if (SetPanelOpen(ActSignalHandle, UDaxMenuFieldPanelActSignal::StaticClass(), bOpen))
        BindPanel<UDaxMenuFieldPanelActSignal>(ActSignalHandle);
}

void UDaxMenuField::SetPlayerStatusOpen(bool bOpen)
{
    if (SetPanelOpen(PlayerStatusHandle, UDaxMenuFieldPanelPlayerStatus::StaticClass(), bOpen))
        BindPanel<UDaxMenuFieldPanelPlayerStatus>(PlayerStatusHandle);
}

void UDaxMenuField::SetCollectionCountOpen(bool bOpen)
{
    if (SetPanelOpen(CollectionCountHandle, UDaxMenuFieldPanelCollectionCount::StaticClass(), bOpen))
        BindPanel<UDaxMenuFieldPanelCollectionCount>(CollectionCountHandle);
}

void UDaxMenuField::SetMessageOpen(bool bOpen)
{
    if (SetPanelOpen(MessageHandle, UDaxMenuFieldPanelMessage::StaticClass(), bOpen))
        BindPanel<UDaxMenuFieldPanelMessage>(MessageHandle);
}

void UDaxMenuField::ClosePanels()
{
    // Covers the eight panels that Tick keeps open. The location map and the locked-map message
    // have their own handles and are not closed here.
    SetActSignalOpen(false);
    SetFieldIconsOpen(false);
    SetFieldParamOpen(false);
    SetMapJumpGuideOpen(false);
    SetMessageOpen(false);
    SetTargetCursorOpen(false);
    SetPlayerStatusOpen(false);
    SetCollectionCountOpen(false);
}

// Closes only the location map; the per-frame panels are left to ClosePanels.
void UDaxMenuField::CloseAll()
{
    // The map's menu mode goes with it (unless the title return owns it).
    if (LocationMapHandle > 0)
        CloseLocationMap();
    // The locked message is a system message window: close-all removes it,
    // and the next query leaves menu mode.
}

// ---- Location map ----

bool UDaxMenuField::IsLocationMapAllowed() const
{
    // Stricter than the IsLocationMapAllowed link installed below: here a map that needs an item
    // must also have that item in the party's possession.
    int32 Item = 0;
    if (!ReadMapItem(Item))
        return false;
    return Item == DAXFIELD_MAP_ITEM_FREE || OwnsMapItem(Item);
}

void UDaxMenuField::SetLocationMapOpen(bool bOpen)
{
    UPellWindowManager* W = Windows();
    if (!bOpen)
    {
        // Closing needs neither a map row nor an open window, so it can also be used just to leave
        // menu mode.
        if (LocationMapHandle > 0)
        {
            if (UPellWindow* Map = Resolve(LocationMapHandle))
                Map->Close();
            LocationMapHandle = -1;
        }
        // The handle is already cleared by this point, so returning early skips only the menu mode
        // change.
        if (AQuorPlayerController* Player = FirstPlayer(); Player && Player->IsExecBackToTitle())
            return;
        EnterMenuMode(false);
        return;
    }
    int32 Item = 0;
    if (!W || !ReadMapItem(Item))
        return;
    // The player lacks the item this map needs, so a message takes the place of the map.
    // LockedMapMessageHandle stays set until IsLocationMapActive notices that the message window
    // has gone.
    if (Item != DAXFIELD_MAP_ITEM_FREE && !OwnsMapItem(Item))
    {
        EnterMenuMode(true);
        LockedMapMessageHandle = W->CreateWindow(UPellSystemMessageWindow::StaticClass());
        if (auto* Message = ResolveAs<UPellSystemMessageWindow>(LockedMapMessageHandle))
            Message->ShowMessageByLabel(TEXT("locamap_lock"), 1, 1);
        // The location name is shown in the info line along with the locked message, and
        // IsLocationMapActive clears it again.
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            Menus->SetInfoMessage1(PellMessageManager::ToPlainText(FPellMenuVoices::BuildLocationNameText()),
                                   0.0f);
        return;
    }
    EnterMenuMode(true);
    // Menu mode is entered even if the map is already open, but a second window is not created.
    if (LocationMapHandle > 0)
        return;
    LocationMapHandle = W->CreateWindow(UDaxMenuFieldPanelLocationMap::StaticClass());
    // The map's inner panels are created in a separate step after the window exists, and only if
    // the handle resolves to the expected class.
    if (auto* Map = ResolveAs<UDaxMenuFieldPanelLocationMap>(LocationMapHandle))
        Map->CreatePanels();
}

bool UDaxMenuField::IsLocationMapActive()
{
    // This query also does the cleanup for the locked message. A positive handle that no longer
    // resolves means the message has closed, so menu mode ends, the info line is cleared and the
    // handle is reset. If nothing calls this after the message closes, menu mode stays on. The
    // reset to -1 makes the cleanup run once per message.
    if (LockedMapMessageHandle > 0 && !ResolveAs<UPellSystemMessageWindow>(LockedMapMessageHandle))
    {
        EnterMenuMode(false);
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            Menus->ClearInfoMessage1();
        LockedMapMessageHandle = -1;
    }
    return LocationMapHandle > 0 || LockedMapMessageHandle > 0;
}

// ---- Message lines ----

UDaxMenuFieldPanelMessage* UDaxMenuField::FindMessagePanel() const
{
    // The message methods all go through here and treat null as "no panel", so they can be called
    // before Tick has opened it.
    return MessageHandle < 0 ? nullptr : ResolveAs<UDaxMenuFieldPanelMessage>(MessageHandle);
}

void UDaxMenuField::SetMessageLabel(bool bUpper, const FString& Label, bool bAutoClose)
{
    UDaxMenuFieldPanelMessage* Panel = FindMessagePanel();
    if (!Panel)
        return;
    FPellCodes Text = PellMessageManager::Get().GetMessageText(Label);
    // Text that is missing or is one of the lookup's error strings is replaced by the sheet's
    // "unknown" entry, so the raw error is not displayed. Auto-close is switched off for this
    // fallback, whatever the caller asked for.
    if (Text.empty() || IsErrorText(Text))
    {
        Text = DaxMenuField_SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
        bAutoClose = false;
    }
    Panel->SetLineText(bUpper ? 0 : 1, Text, bAutoClose);
}

void UDaxMenuField::ClearMessage(bool bUpper)
{
    if (UDaxMenuFieldPanelMessage* Panel = FindMessagePanel())
        Panel->ClearLine(bUpper ? 0 : 1);
}

void UDaxMenuField::SetMessageFlag(bool bUpper, bool bTucked)
{
    if (UDaxMenuFieldPanelMessage* Panel = FindMessagePanel())
        Panel->SetLineTucked(bUpper ? 0 : 1, bTucked);
}

bool UDaxMenuField::IsMessageShown(bool bUpper) const
{
    const UDaxMenuFieldPanelMessage* Panel = FindMessagePanel();
    // Without a panel the answer is false, the same as for a line that isn't shown.
    return Panel && Panel->IsLineShown(bUpper ? 0 : 1);
}

bool UDaxMenuField::IsMessageVisible(bool bUpper) const
{
    const UDaxMenuFieldPanelMessage* Panel = FindMessagePanel();
    return Panel && Panel->IsLineVisible(bUpper ? 0 : 1);
}

void UDaxMenuField::ResetMessages()
{
    if (UDaxMenuFieldPanelMessage* Panel = FindMessagePanel())
        Panel->ResetMessages();
}

// ---- Others ----

void UDaxMenuField::ShowCollectionChain(int32 ChainCount)
{
    UPellWindowManager* W = Windows();
    if (!W)
        return;
    // The handle is kept only in this local, so each call creates a new window and this class
    // can't close it afterwards. Binding comes before the count is set.
    const int32 Id = W->CreateWindow(UDaxMenuFieldPanelCollectionChain::StaticClass());
    if (auto* Chain = ResolveAs<UDaxMenuFieldPanelCollectionChain>(Id))
    {
        Chain->BindPanelAnimations();
        Chain->SetChainCount(ChainCount);
    }
}

void UDaxMenuField::ResetDashGauge()
{
    if (FieldParamHandle < 0)
        return;
    // Resets the gauge only while its panel exists; the request isn't remembered for a panel
    // opened later.
    if (auto* Gauge = ResolveAs<UDaxMenuFieldPanelFieldParam>(FieldParamHandle))
        Gauge->ResetGauge();
}

// ---- Tick ----

bool UDaxMenuField::IsEnabled(int32 SystemEntry) const
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // Each feature has two switches, a system entry and a scenario entry at a fixed offset from
    // it. Both must be non-zero, so either side can turn the panel off alone. A missing menu
    // manager counts as off.
    return Menus && Menus->GetMenuEnable(SystemEntry) != 0 &&
           Menus->GetMenuEnable(SystemEntry + DAXFIELD_SCENARIO_ENTRY_OFFSET) != 0;
}

void UDaxMenuField::ApplyCommonStep(int32 Handle, bool bCondition) const
{
    UPellWindow* Panel = Resolve(Handle);
    if (!Panel)
        return;
    // Show and Hide are called only when the wanted state differs from the current one. Tick runs
    // this every frame, and without the check it would repeat the call each time.
    if (bCondition && !Panel->IsActive())
        Panel->Show();
    else if (!bCondition && Panel->IsActive())
        Panel->Hide();
}

void UDaxMenuField::CloseForSleep()
{
    // Runs on every frame while the sleep task is set; after the first pass the handles are -1 and
    // the map pointer is null, so later passes find nothing to do.
    ClosePanels();
    if (UPellMapManager* Maps = GPellMapManager)
        if (APellLocationNaviMap* Map = Maps->LocationNaviMap)
        {
            // The icons are released while the map is still valid, and the manager's pointer is
            // cleared before the destroy so that it doesn't keep pointing at a destroyed map.
            Map->ReleaseIcons();
            Maps->LocationNaviMap = nullptr;
            Map->ConditionalDestroy();
        }
}

void UDaxMenuField::TickActSignal(AQuorPlayerController& Player)
{
    auto* Panel = ResolveAs<UDaxMenuFieldPanelActSignal>(ActSignalHandle);
    if (!Panel)
        return;
    const bool bActionTarget = Player.ActionTarget != nullptr;
    // An action target takes priority over the current target, which is used only when there is no
    // action target.
    AActor* Target = bActionTarget ? Player.ActionTarget : Player.CurrentTarget;
    const auto* FieldActor = Cast<AQuorPawnFieldActor>(Target);
    // Shows the signal only for a field actor with a non-zero action id while actions aren't
    // locked. The cast gives null for other targets, and testing it here is what allows FieldActor
    // to be used without a check further down.
    const bool bCondition = IsEnabled(DAXFIELD_ENABLE_ACT_SIGNAL) && GQuorField &&
                            GQuorField->ActionLock != 1 && FieldActor && FieldActor->ActionId != 0;
    if (!bCondition)
    {
        if (Panel->IsActive())
        {
            // Clearing the flag on hiding lets the sound play again the next time an action target
            // appears.
            Panel->SignalFlags &= ~DAXACTSIGNAL_ACTION_TARGET;
            Panel->Hide();
        }
        return;
    }
    if (!Panel->IsActive())
    {
        Panel->Show();
        Panel->SignalFlags &= ~DAXACTSIGNAL_ACTION_TARGET;
    }
    // Plays the sound only on the frame the action target appears, by comparing with the flag left
    // from the previous frame. With a target on frames 1 and 2, frame 1 plays it and frame 2
    // doesn't. This test must stay before the assignment to SignalFlags below, which overwrites
    // that flag.
    if ((Panel->SignalFlags & DAXACTSIGNAL_ACTION_TARGET) == 0 && bActionTarget)
        PellWindow_PlaySound(DAXFIELD_SOUND_ACT_SIGNAL);
    Panel->Target = Target;
    // The flags are rebuilt from scratch each frame, so an exhausted mark from an earlier target
    // doesn't carry over.
    Panel->SignalFlags = bActionTarget ? DAXACTSIGNAL_ACTION_TARGET : 0;
    if (Player.GetGatherCount() <= 0 && FieldActor->PawnKind == 3)
        Panel->SignalFlags |= DAXACTSIGNAL_GATHER_EXHAUSTED;
}

void UDaxMenuField::TickMapJumpGuide()
{
    auto* Panel = ResolveAs<UDaxMenuFieldPanelMapJumpGuide>(MapJumpGuideHandle);
    if (!Panel)
        return;
    // A missing field manager reads as state 0 and returns early below, so the later
    // GQuorField->GetMapJumpGuideText() call needs no null check.
    const int32 State = GQuorField ? GQuorField->MapJumpGuideState : 0;
    if (!IsEnabled(DAXFIELD_ENABLE_MAP_JUMP_GUIDE) || State == 0)
    {
        if (Panel->IsActive())
            Panel->Hide();
        return;
    }
    if (!Panel->IsActive())
    {
        // The sound belongs to the change from hidden to shown, so it isn't repeated while the
        // guide stays up.
        PellWindow_PlaySound(DAXFIELD_SOUND_MAP_JUMP_GUIDE);
        Panel->Show();
    }
    FPellCodes Name = GQuorField->GetMapJumpGuideText();
    if (Name.empty())
        Name = DaxMenuField_SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    // The name is placed between the codes that start and end centring. Each piece carries its own
    // end codes, as a complete message does, before the pieces are joined.
    const FPellCodes Front = CodesOf({PELLCODE_CentreLines, PELLCODE_MessageEnd, PELLCODE_StreamEnd});
    const FPellCodes Back = CodesOf({PELLCODE_CentreLinesEnd, PELLCODE_MessageEnd, PELLCODE_StreamEnd});
    Panel->SetGuide(State == 2, PellMessage_AppendText(PellMessage_AppendText(Front, Name), Back));
}

void UDaxMenuField::TickPlayerStatus(AQuorPlayerController& Player)
{
    auto* Panel = ResolveAs<UDaxMenuFieldPanelPlayerStatus>(PlayerStatusHandle);
    if (!Panel)
        return;
    if (!IsEnabled(DAXFIELD_ENABLE_PLAYER_STATUS))
    {
        if (Panel->IsActive())
            Panel->Hide();
        return;
    }
    if (!Panel->IsActive())
        Panel->Show();
    // Kind 0 means the slot has no condition this frame; such slots are cleared below.
    int32 Kinds[2] = {0, 0};
    float Values[2] = {0.0f, 0.0f};
    if (Player.BadConditions.Mask != 0)
        for (const FQuorBadConditions::FSlot& Record : Player.BadConditions.Slots)
        {
            // Conditions 1 to 4 share slot 0 and keep their number as the kind. If several records
            // fall in one range, the last one in the array wins.
            if (Record.Condition >= 1 && Record.Condition <= 4)
            {
                Kinds[0] = Record.Condition;
                Values[0] = Record.Time;
            }
            else if (Record.Condition >= 10 && Record.Condition <= 12)
            {
                // Conditions 10 to 12 become kinds 5 to 7, directly after slot 0's range;
                // condition 11 gives kind 6.
                Kinds[1] = Record.Condition - 5;
                Values[1] = Record.Time;
            }
        }
    for (int32 Slot = 0; Slot < 2; ++Slot)
    {
        // Both slots are written every frame, so a condition that has ended disappears from the
        // panel on the next tick.
        if (Kinds[Slot] != 0)
            Panel->SetStatusSlot(Slot, Kinds[Slot], Values[Slot]);
        else
            Panel->ClearStatusSlot(Slot);
    }
    if (Player.BadConditions.Mask & 1u)
        Panel->SetStatusSlot(StatusSlotSpecial, StatusKindSpecial, StatusValueSpecial);
    else
        Panel->ClearStatusSlot(StatusSlotSpecial);
}

void UDaxMenuField::Tick(float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (AskFieldLink(GetFieldLinks().IsBenchmarkMap, false))
        return;
    AQuorPlayerController* Player = FirstPlayer();
    if (!Player)
        return;
    // This must come before the open calls below, which would otherwise recreate the panels that
    // sleep has just closed. Once the task is gone, those same calls bring them back.
    if (GQuorSleepCoreTask)
    {
        CloseForSleep();
        return;
    }

    // Each panel is first made sure to exist and then updated, because the update steps do nothing
    // for a handle that doesn't resolve.
    SetActSignalOpen(true);
    TickActSignal(*Player);

    SetFieldIconsOpen(true);
    ApplyCommonStep(FieldIconsHandle, IsEnabled(DAXFIELD_ENABLE_FIELD_ICONS));

    SetFieldParamOpen(true);
    // The gauge needs all of these at once: its menu switches, its work flag, a dungeon map, a map
    // where running is allowed and no running-disabled period.
    ApplyCommonStep(FieldParamHandle, IsEnabled(DAXFIELD_ENABLE_FIELD_PARAM) && GQuorField &&
                                          GQuorField->GetBoolWork(DashWorkKind, DashWorkIndex) != 0 &&
                                          !Player->IsSpRunDisableTime() && !Player->IsWalkOnlyMap() &&
                                          Player->IsDungeonMap());

    SetMapJumpGuideOpen(true);
    TickMapJumpGuide();

    SetMessageOpen(true);
    ApplyCommonStep(MessageHandle, IsEnabled(DAXFIELD_ENABLE_MESSAGE));

    SetTargetCursorOpen(true);
    ApplyCommonStep(TargetCursorHandle, IsEnabled(DAXFIELD_ENABLE_TARGET_CURSOR));

    SetPlayerStatusOpen(true);
    TickPlayerStatus(*Player);

    // The limit is written back to the player itself, so everything that reads these counts sees
    // the capped values, whether or not the count panel is shown.
    Player->GatherCount = std::min(Player->GatherCount, DAXFIELD_GATHER_COUNT_LIMIT);
    Player->GatherCountMax = std::min(Player->GatherCountMax, DAXFIELD_GATHER_COUNT_LIMIT);

    SetCollectionCountOpen(true);
    ApplyCommonStep(CollectionCountHandle, IsEnabled(DAXFIELD_ENABLE_COLLECTION_COUNT) && GQuorField &&
                                               GQuorField->GetBoolWork(CountWorkKind, CountWorkIndex) != 0 &&
                                               Player->IsDungeonMap());
}

// ---- Links ----

namespace
{
UDaxMenuField* MenuField()
{
    // The menu is looked up again on each link call, so the installed lambdas hold no pointer that
    // could outlive it.
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuField() : nullptr;
}
} // namespace

void DaxMenuField_InstallLinks()
{
    // Fills the link tables through which field and player code reach this menu without naming its
    // class. When no menu exists, the command links do nothing and the queries that need it answer
    // false.
    FQuorFieldLinks& Field = GetFieldLinks();
    // The actor natives: the line (0 upper), the label and its auto-close
    // flag (the native's bool, which the service hands on as "not shown").
    Field.SetPanelMessageLabel = [](const FString& Label, bool bShown, int32 Line)
    {
        if (UDaxMenuField* Menu = MenuField())
            Menu->SetMessageLabel(Line == 0, Label, !bShown);
    };
    Field.ClosePanelMessage = [](int32 Line)
    {
        if (UDaxMenuField* Menu = MenuField())
            Menu->ClearMessage(Line == 0);
    };
    Field.IsPanelMessageVisible = [](int32 Line)
    {
        UDaxMenuField* Menu = MenuField();
        return Menu && Menu->IsMessageVisible(Line == 0);
    };
    Field.OpenGatherChain = [](int32 Count)
    {
        if (UDaxMenuField* Menu = MenuField())
            Menu->ShowCollectionChain(Count);
    };
    Field.ResetMenuFieldState = []
    {
        if (UDaxMenuField* Menu = MenuField())
        {
            // The icons panel is closed only for the moment; the next Tick that gets as far as the
            // panels opens a fresh one.
            Menu->SetFieldIconsOpen(false);
            Menu->ResetMessages();
        }
    };
    Field.ShowFieldMenu = []
    {
        if (UDaxMenuField* Menu = MenuField())
        {
            // Opening here just brings the panels forward from the next Tick, which would create
            // them anyway; if they are already open, nothing changes.
            Menu->SetFieldIconsOpen(true);
            Menu->SetPlayerStatusOpen(true);
        }
    };
    FQuorPlayerLinks& Player = GetPlayerLinks();
    Player.IsLocationMapOpen = []
    {
        UDaxMenuField* Menu = MenuField();
        // Asking this also runs the locked-message cleanup in IsLocationMapActive, so callers
        // polling it are what ends menu mode after that message closes.
        return Menu && Menu->IsLocationMapActive();
    };
    Player.IsLocationMapAllowed = []
    {
        // A locked map still opens: its message says so.
        int32 Item = 0;
        // Only the map row is checked, so this works without a menu object. Item is needed for the
        // call but its value is not used.
        return ReadMapItem(Item);
    };
    Player.OpenLocationMap = []
    {
        if (UDaxMenuField* Menu = MenuField())
            Menu->SetLocationMapOpen(true);
    };
    Player.ResetDashGaugeWindow = [](float /*Value*/)
    {
        if (UDaxMenuField* Menu = MenuField())
            Menu->ResetDashGauge();
    };
}
