/*
 * Runs the Kismet nodes that open menus, drive loading covers and change a few engine and system
 * settings. A node starts its work in Activated; nodes that also take impulses through
 * OnReceivedImpulse send both calls to one ReceiveInput, which branches on ActiveInputIdx. Nodes
 * that wait override UpdateOp, which returns false while a menu, message, loading rate or fade is
 * still busy and true once it has fired the closing output. Menus are reached through the menu
 * manager singleton, while the loading screen and the residents are reached through a shared table
 * of callbacks. Outputs are fired by hand through QuorSeqAction_SetOutputImpulse, so a path that
 * skips that call fires nothing.
 */
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/World.h"
#include "Platform/Win32/System.h"

IMPLEMENT_CLASS(USeqAct_QuorBenchmarkIsLoop)
IMPLEMENT_CLASS(USeqAct_QuorGuildMenu)
IMPLEMENT_CLASS(USeqAct_QuorFieldMessage)
IMPLEMENT_CLASS(USeqAct_QuorMenuCtrl)
IMPLEMENT_CLASS(USeqAct_QuorNaviDispGroup)
IMPLEMENT_CLASS(USeqAct_QuorNowLoading)
IMPLEMENT_CLASS(USeqAct_QuorDiskSwap)
IMPLEMENT_CLASS(USeqAct_QuorIllegalUnionCheck)
IMPLEMENT_CLASS(USeqAct_QuorMenuStarting)
IMPLEMENT_CLASS(USeqAct_QuorToggleFieldMenu)
IMPLEMENT_CLASS(USeqAct_SetScreenSaverEnable)
IMPLEMENT_CLASS(USeqAct_ToggleHidden)
IMPLEMENT_CLASS(USeqAct_QuorSleepCoreTaskOnEvent)
IMPLEMENT_CLASS(USeqAct_QuorStaticDataLoad)
IMPLEMENT_CLASS(USeqAct_QuorStaticDataCheck)
IMPLEMENT_CLASS(USeqAct_QuorAutoGcTimeSet)
IMPLEMENT_CLASS(USeqAct_QuorAchievementCtrl)

int32 GQuorSleepCoreTask = 0;

FQuorSeqActionLinks& QuorSeqAction_GetLinks()
{
    // Built on the first call and handed out by reference, so whatever fills a slot changes the
    // one table that the nodes here read.
    static FQuorSeqActionLinks Links;
    return Links;
}

bool QuorSeqAction_SetOutputImpulse(USequenceOp* Op, int32 Index)
{
    // The sign is tested before the cast to size_t below, where -1 would become a huge index. With
    // two outputs, 0 and 1 pass and 2 is refused.
    if (!Op || Index < 0 || Index >= int32(Op->OutputLinks.size()))
        return false;
    FSeqOpOutputLink& Out = Op->OutputLinks[size_t(Index)];
    Out.bHasImpulse = true;
    USequence* Root = Op->GetRootSequence();
    // An op without a root sequence still gets its output flag and a true result, but nothing is
    // queued. Links without an op are skipped.
    for (const FSeqOpOutputInputLink& L : Out.Links)
        if (Root && L.LinkedOp)
            Root->QueueImpulse(L.LinkedOp, L.InputLinkIdx);
    return true;
}

namespace
{
UPellMenuManager* Menus()
{
    return UPellMenuManager::GetInstance();
}

void NowLoadingStart(int32 Kind)
{
    // The slot is tested first because calling an empty std::function throws.
    if (const auto& Fn = QuorSeqAction_GetLinks().NowLoadingStart)
        Fn(Kind);
}

void NowLoadingEnd()
{
    if (const auto& Fn = QuorSeqAction_GetLinks().NowLoadingEnd)
        Fn();
}

// Reads fade layer 1, the same layer SetFade writes, so a wait on this value follows the fade
// started here. Without a window manager it reads 0, which counts as fully clear.
float FadeAlpha()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows ? Windows->GetFadeAlpha(1) : 0.0f;
}

// The one Colour value goes to red, green and blue alike, so 0 gives black and 1 gives white.
void SetFade(float Colour, float Alpha, float Time)
{
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        Windows->SetFade(1, Colour, Colour, Colour, Alpha, Time);
}

// A missing manager or party menu counts as closed, so a node waiting for the menu to close
// finishes instead of waiting for something that cannot open.
bool IsPartyMenuOpen()
{
    UPellMenuManager* M = Menus();
    const auto* Party = M ? M->GetMenuParty() : nullptr;
    return Party && Party->IsOpen();
}

bool IsGuildMenuOpen()
{
    UPellMenuManager* M = Menus();
    const IDaxMenuGuild* Guild = M ? M->GetMenuGuildOps() : nullptr;
    return Guild && Guild->IsOpen();
}

// The party menu for the union board alone: the manager opens the shared
// screens, the union board is the caller's to open.
void OpenPartyForUnionBoard()
{
    UPellMenuManager* M = Menus();
    if (auto* Party = M ? M->GetMenuParty() : nullptr)
    {
        Party->SetOpenForUnionBoard(1, 1);
        Party->SetUnionBoardOpen(1);
    }
}

// Sheet layouts the union check reads.
constexpr int32 UNION_GUEST_OFFSET = 1;
// Five shorts from byte 14 end at byte 23. The union check reads just the first of them, bytes 14
// and 15.
constexpr int32 UNION_FIRST_MEMBER_OFFSET = 14; // the first of five signed shorts
constexpr int32 UNIT_IN_PARTY_OFFSET = 1;
// Takes bytes 6 and 7, which is why the next field starts at 8.
constexpr int32 UNIT_BATTLE_CHARACTER_OFFSET = 6; // 16-bit
constexpr int32 UNIT_NEED_MENU_OFFSET = 8;        // signed 8-bit, negative: needs the menu
constexpr int32 PC_NEED_MENU_OFFSET = 6;
} // namespace

// ---- Benchmark loop ----

USeqAct_QuorBenchmarkIsLoop::USeqAct_QuorBenchmarkIsLoop()
{
    // The position of each name is its index: "Loop" is output 0 and "End" is output 1. The
    // numbers passed to QuorSeqAction_SetOutputImpulse depend on this order, so reordering the
    // names here means changing them there. The same holds for the other nodes.
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Loop"), TEXT("End")});
}

void USeqAct_QuorBenchmarkIsLoop::Activated()
{
    USequenceAction::Activated();
    ReceiveInput(ActiveInputIdx);
}

void USeqAct_QuorBenchmarkIsLoop::OnReceivedImpulse()
{
    ReceiveInput(ActiveInputIdx);
}

void USeqAct_QuorBenchmarkIsLoop::ReceiveInput(int32 Index)
{
    if (Index != 0)
        return;
    // With the flag at 0 the run is over: "End" fires and the measurement, the movie and the map
    // are left alone.
    if (Benchtitle_GetLoopFlag() == 0)
    {
        QuorSeqAction_SetOutputImpulse(this, 1);
        return;
    }
    QuorSeqAction_SetOutputImpulse(this, 0);
    UDaxMenuInfo* Info = Menus() ? Menus()->GetMenuInfo() : nullptr;
    // The finished run is closed before the movie and the jump request. The new measurement starts
    // at the end of this same call, right after the request, and does not wait for the map to
    // arrive.
    if (Info)
        Info->StopBenchmarkMeasure();

    // The loading movie; a movie still playing is stopped first (texture
    // streaming has nothing to flush here).
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString LastMovie = Movie.GameThreadGetLastMovieName();
    // An empty name means there is no last movie to ask about, and a finished one needs no stop.
    if (!LastMovie.IsEmpty() && !Movie.GameThreadIsMovieFinished(LastMovie))
        Movie.GameThreadStopMovie(0.0f, false, true);
    Movie.GameThreadSetMovieSkippable(true);
    // The movie loops, so it does not run out by itself while the map changes.
    Movie.GameThreadPlayMovie(MM_LoopFromMemory, QUOR_LOADING_MOVIE, 0);

    if (GQuorField)
        GQuorField->RequestMapJump(QUOR_BENCHMARK_LOOP_MAP, -1, 1, 1, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0);
    if (Info)
        Info->StartBenchmarkMeasure();
}

// ---- Guild menu ----

USeqAct_QuorGuildMenu::USeqAct_QuorGuildMenu()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Closed")});
}

void USeqAct_QuorGuildMenu::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorGuildMenu, GuildLabel, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorGuildMenu, bGuildOption, CPF_Edit);
}

// Fires no output itself; "Closed" comes from UpdateOp once the menu is no longer open.
void USeqAct_QuorGuildMenu::Activated()
{
    USequenceAction::Activated();
    if (UPellMenuManager* M = Menus())
        M->OpenGuildMenu(GuildLabel, bGuildOption ? 1 : 0);
}

bool USeqAct_QuorGuildMenu::UpdateOp(float DeltaTime)
{
    USequenceAction::UpdateOp(DeltaTime);
    // If the menu never opened, for instance without a manager, this test fails at once and
    // "Closed" fires on the first update.
    if (IsGuildMenuOpen())
        return false;
    QuorSeqAction_SetOutputImpulse(this, 0);
    return true;
}

// ---- Field message ----

USeqAct_QuorFieldMessage::USeqAct_QuorFieldMessage()
{
    KismetAction_SetCodeLinks(this, {TEXT("Set"), TEXT("Clear")}, {TEXT("Set"), TEXT("Cleared"), TEXT("Finished")});
}

void USeqAct_QuorFieldMessage::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorFieldMessage, MessageLine, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorFieldMessage, MessageLabel, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorFieldMessage, bMessageOption, CPF_Edit);
}

void USeqAct_QuorFieldMessage::Activated()
{
    USequenceAction::Activated();
    ReceiveInput(ActiveInputIdx);
}

void USeqAct_QuorFieldMessage::OnReceivedImpulse()
{
    ReceiveInput(ActiveInputIdx);
}

void USeqAct_QuorFieldMessage::ReceiveInput(int32 Index)
{
    UPellMenuManager* M = Menus();
    if (Index == 0)
    {
        if (IDaxMenuField* Field = M ? M->GetFieldMenu() : nullptr)
            Field->SetMessageLabel(GetPanelLine() == 0, MessageLabel, bMessageOption);
        // Fires even without a field menu, so the sequence goes on when there is no panel to write
        // to.
        QuorSeqAction_SetOutputImpulse(this, 0);
    }
    else if (Index == 1)
    {
        if (IDaxMenuField* Field = M ? M->GetFieldMenu() : nullptr)
            Field->ClearMessage(GetPanelLine() == 0);
        QuorSeqAction_SetOutputImpulse(this, 1);
    }
}

// Watches the visibility of the node's own line, whichever input came. "Finished" therefore
// follows a Set once the message has gone, and a Clear once the line is no longer shown. No field
// menu counts as not visible.
bool USeqAct_QuorFieldMessage::UpdateOp(float DeltaTime)
{
    USequenceAction::UpdateOp(DeltaTime);
    UPellMenuManager* M = Menus();
    IDaxMenuField* Field = M ? M->GetFieldMenu() : nullptr;
    if (Field && Field->IsMessageVisible(GetPanelLine() == 0))
        return false;
    QuorSeqAction_SetOutputImpulse(this, 2);
    return true;
}

// ---- Menu control ----

USeqAct_QuorMenuCtrl::USeqAct_QuorMenuCtrl()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Opened"), TEXT("Closed")});
}

void USeqAct_QuorMenuCtrl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorMenuCtrl, MenuCommand, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorMenuCtrl, GuildLabel, CPF_Edit);
}

void USeqAct_QuorMenuCtrl::Activated()
{
    USequenceAction::Activated();
    ReceiveInput(ActiveInputIdx);
}

void USeqAct_QuorMenuCtrl::OnReceivedImpulse()
{
    ReceiveInput(ActiveInputIdx);
}

// Opens the screen of MenuCommand and then fires "Opened" without checking that anything opened.
// With an unknown command or no manager, "Opened" still fires, and UpdateOp then finds nothing
// open and fires "Closed". A new command needs a case here and a matching one in
// IsAwaitedMenuOpen.
void USeqAct_QuorMenuCtrl::ReceiveInput(int32 Index)
{
    if (Index != 0)
        return;
    if (UPellMenuManager* M = Menus())
    {
        auto* Party = M->GetMenuParty();
        UDaxMenuTitleloop* Title = M->GetMenuTitleloop();
        switch (MenuCommand)
        {
            case 0:
                if (Party)
                    Party->SetOpen(1, 1);
                break;
            case 1:
                if (Party)
                    Party->SetOpenForUnitInfo(1, 1);
                break;
            case 2:
                OpenPartyForUnionBoard();
                break;
            case 3:
                M->OpenGuildMenu(GuildLabel, 1);
                break;
            case 4:
                if (IDaxMenuField* Field = M->GetFieldMenu())
                    Field->SetLocationMapOpen(true);
                break;
            case 5:
                Title->SetTitle(1);
                break;
            case 6:
                Title->SetStaffroll(1);
                break;
            case 7:
                // The same menu as command 3 with the option argument at 0 instead of 1, the
                // argument USeqAct_QuorGuildMenu fills from bGuildOption.
                M->OpenGuildMenu(GuildLabel, 0);
                break;
            case 8:
                Title->SetBenchtitle(1);
                break;
            case 9:
                Title->SetBenchResult(1);
                break;
            case 10:
                if (Party)
                    Party->SetOpenForSave(1, 0);
                break;
            // Opens the save screen as command 10 does, but also removes the info messages in
            // slots 0 to 4 and raises a state bit that has to stay set while the menu is up.
            case 11:
            {
                if (Party)
                    Party->SetOpenForSave(1, 0);
                UDaxMenuInfo* Info = M->GetMenuInfo();
                for (int32 Slot = 0; Slot < 5; ++Slot)
                    Info->RemoveInfoMessage(Slot);
                // Only this bit is raised and the others are kept. UpdateOp takes it back when the
                // menu has closed.
                Info->StateWord |= 0x20u;
                break;
            }
            default:
                break;
        }
    }
    QuorSeqAction_SetOutputImpulse(this, 0);
}

// Groups the commands by the menu they opened: five lead to the party menu and two to the guild
// menu, while the rest each have a test of their own. No manager or an unknown command reads as
// closed, which ends the wait.
bool USeqAct_QuorMenuCtrl::IsAwaitedMenuOpen() const
{
    UPellMenuManager* M = Menus();
    if (!M)
        return false;
    switch (MenuCommand)
    {
        case 0:
        case 1:
        case 2:
        case 10:
        case 11:
            return IsPartyMenuOpen();
        case 3:
        case 7:
            return IsGuildMenuOpen();
        case 4:
            return M->GetFieldMenu() && M->GetFieldMenu()->IsLocationMapActive();
        case 5:
            return M->GetMenuTitleloop()->IsTitleOpen();
        case 6:
            return M->GetMenuTitleloop()->IsStaffrollOpen();
        case 8:
            return M->GetMenuTitleloop()->IsBenchtitleOpen();
        case 9:
            return M->GetMenuTitleloop()->IsBenchResultOpen();
        default:
            return false;
    }
}

bool USeqAct_QuorMenuCtrl::UpdateOp(float DeltaTime)
{
    USequenceAction::UpdateOp(DeltaTime);
    if (IsAwaitedMenuOpen())
        return false;
    // Undoes the bit of command 11 before "Closed" fires, so the ops behind that output run with
    // it cleared. The mask leaves the other bits alone: 0x23 becomes 0x03.
    if (MenuCommand == 11)
        if (UPellMenuManager* M = Menus())
            M->GetMenuInfo()->StateWord &= ~0x20u;
    QuorSeqAction_SetOutputImpulse(this, 1);
    return true;
}

// ---- Navigation display group ----

USeqAct_QuorNaviDispGroup::USeqAct_QuorNaviDispGroup()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Out")});
}

void USeqAct_QuorNaviDispGroup::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorNaviDispGroup, NaviDispGroup, CPF_Edit);
}

void USeqAct_QuorNaviDispGroup::Activated()
{
    USequenceAction::Activated();
    // Without a world, its world info or a menu manager the value is not stored, yet the output
    // still fires.
    if (GWorld && GWorld->GetWorldInfo() && Menus())
        Menus()->NaviDispGroup = NaviDispGroup;
    QuorSeqAction_SetOutputImpulse(this, 0);
}

// ---- Loading covers ----

USeqAct_QuorNowLoading::USeqAct_QuorNowLoading()
{
    KismetAction_SetCodeLinks(this, {TEXT("Start"), TEXT("End")}, {TEXT("Out"), TEXT("Finished")});
}

void USeqAct_QuorNowLoading::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorNowLoading, LoadingKind, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorNowLoading, PanelParam, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorNowLoading, FadeTime, CPF_Edit);
    // Run-time state rather than a setting: ReceiveInput writes it and UpdateOp reads it.
    // Transient properties are not saved.
    VDK_PROPERTY(USeqAct_QuorNowLoading, bLoadingStarted, CPF_Transient);
}

void USeqAct_QuorNowLoading::Activated()
{
    USequenceAction::Activated();
    ReceiveInput(ActiveInputIdx);
}

void USeqAct_QuorNowLoading::OnReceivedImpulse()
{
    ReceiveInput(ActiveInputIdx);
}

// Input 0 starts the cover and input 1 ends it; another input returns before any output fires. The
// direction is kept in bLoadingStarted, because UpdateOp has no other way to tell which end of the
// range to wait for.
void USeqAct_QuorNowLoading::ReceiveInput(int32 Index)
{
    if (Index != 0 && Index != 1)
        return;
    const bool bStart = Index == 0;
    switch (LoadingKind)
    {
        case Loading_Panel:
            if (bStart)
            {
                // A negative PanelParam leaves out only the panel; loading screen kind 3 starts
                // either way.
                if (PanelParam >= 0 && Menus())
                    Menus()->GetMenuInfo()->ShowNowLoading(PanelParam, 0);
                NowLoadingStart(3);
            }
            else
                NowLoadingEnd();
            break;
        case Loading_Screen:
        case Loading_Screen4:
            // The kind matters only at the start. Ending takes no kind, so the panel and both
            // screen kinds end through the same call.
            if (bStart)
                NowLoadingStart(LoadingKind == Loading_Screen ? 2 : 4);
            else
                NowLoadingEnd();
            break;
        case Loading_FadeBlack:
            // Start fades the layer to alpha 1 and end to alpha 0, over FadeTime. White differs
            // only in the colour value.
            SetFade(0.0f, bStart ? 1.0f : 0.0f, FadeTime);
            break;
        case Loading_FadeWhite:
            SetFade(1.0f, bStart ? 1.0f : 0.0f, FadeTime);
            break;
        default:
            break;
    }
    bLoadingStarted = bStart;
    QuorSeqAction_SetOutputImpulse(this, 0);
}

bool USeqAct_QuorNowLoading::UpdateOp(float DeltaTime)
{
    USequenceAction::UpdateOp(DeltaTime);
    float Value = 0.0f;
    switch (LoadingKind)
    {
        case Loading_Panel:
        case Loading_Screen:
        case Loading_Screen4:
            // Panel and screen covers are measured by the loading rate, fades by the alpha of
            // their layer. Both are compared with the same limits, 0 and 1, below.
            Value = KismetAction_NowLoadingRate();
            break;
        case Loading_FadeBlack:
        case Loading_FadeWhite:
            Value = FadeAlpha();
            break;
        default:
            return false;
    }
    // A started cover is done at 1 and an ended one at 0. At 0.6 both keep waiting; at 1.0 a start
    // finishes and an end still waits. The comparisons are not exact matches, so a value past the
    // limit also finishes.
    const bool bDone = bLoadingStarted ? Value >= 1.0f : Value <= 0.0f;
    if (!bDone)
        return false;
    QuorSeqAction_SetOutputImpulse(this, 1);
    return true;
}

// ---- Disc swap ----

USeqAct_QuorDiskSwap::USeqAct_QuorDiskSwap()
{
    KismetAction_SetCodeLinks(this, {TEXT("In"), TEXT("Skip")}, {TEXT("Out"), TEXT("Swapped")});
}

void USeqAct_QuorDiskSwap::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorDiskSwap, bSkipSwap, CPF_Edit);
}

void USeqAct_QuorDiskSwap::Activated()
{
    USequenceAction::Activated();
    ReceiveInput(ActiveInputIdx);
}

void USeqAct_QuorDiskSwap::OnReceivedImpulse()
{
    ReceiveInput(ActiveInputIdx);
}

// "Out" is fired before "Swapped", so the ops linked to "Out" are queued first when both fire in
// one call.
void USeqAct_QuorDiskSwap::ReceiveInput(int32 Index)
{
    QuorSeqAction_SetOutputImpulse(this, 0);
    if (Index != 0 || bSkipSwap != 0)
        QuorSeqAction_SetOutputImpulse(this, 1);
}

// There is no condition to wait for: the first update fires "Swapped" and ends the node.
bool USeqAct_QuorDiskSwap::UpdateOp(float DeltaTime)
{
    USequenceAction::UpdateOp(DeltaTime);
    QuorSeqAction_SetOutputImpulse(this, 1);
    return true;
}

// ---- Union check ----

USeqAct_QuorIllegalUnionCheck::USeqAct_QuorIllegalUnionCheck()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Out")});
}

void USeqAct_QuorIllegalUnionCheck::Activated()
{
    USequenceAction::Activated();
    ReceiveInput(ActiveInputIdx);
}

void USeqAct_QuorIllegalUnionCheck::OnReceivedImpulse()
{
    ReceiveInput(ActiveInputIdx);
}

// Works in two passes. The first looks for one usable union and answers true at once if there is
// none. The second looks for a party unit that asks for the menu, and the first one found settles
// the answer.
bool USeqAct_QuorIllegalUnionCheck::NeedsPartyMenu()
{
    bool bUsableUnion = false;
    const int32 Unions = PellSheet_RowCount(QuorPlanSheet::t_union_param);
    for (int32 N = 0; N < Unions && !bUsableUnion; ++N)
    {
        // The last argument reaches to the end of the furthest field read: offset 14 plus the 2
        // bytes of a short makes 16.
        const uint8* Union =
            PellSheet_FindRow(QuorPlanSheet::t_union_param, N, UNION_FIRST_MEMBER_OFFSET + 2);
        // A union is usable when its first byte is set, its first member is not negative and its
        // guest byte is 0. The loop condition stops the search at the first such row.
        bUsableUnion = Union && Union[0] != 0 && PellSheet_ReadShort(Union, UNION_FIRST_MEMBER_OFFSET) >= 0 &&
                       Union[UNION_GUEST_OFFSET] == 0;
    }
    if (!bUsableUnion)
        return true;
    const int32 Units = PellSheet_RowCount(QuorPlanSheet::t_unit_param);
    for (int32 N = 0; N < Units; ++N)
    {
        const uint8* Unit = PellSheet_FindRow(QuorPlanSheet::t_unit_param, N, UNIT_NEED_MENU_OFFSET + 1);
        // The cast to int8 is what makes a negative value possible: byte 0xFF reads as -1 and goes
        // on to the character test, while 0x05 is skipped. As a plain uint8 the value would never
        // be below 0 and every unit would be skipped.
        if (!Unit || Unit[0] == 0 || Unit[UNIT_IN_PARTY_OFFSET] == 0 ||
            int8(Unit[UNIT_NEED_MENU_OFFSET]) >= 0)
            continue;
        // The unit's character number serves as the row key in the character sheet.
        const int32 Character = PellSheet_ReadUShort(Unit, UNIT_BATTLE_CHARACTER_OFFSET);
        const uint8* Pc =
            PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, Character, PC_NEED_MENU_OFFSET + 1);
        // The unit's own flag is not enough; its character row must ask as well. A missing
        // character row does not ask.
        if (Pc && Pc[PC_NEED_MENU_OFFSET] != 0)
            return true;
    }
    return false;
}

// Fires no output. When no menu is needed nothing opens, and UpdateOp fires "Out" on its first
// update if the party menu is closed.
void USeqAct_QuorIllegalUnionCheck::ReceiveInput(int32 Index)
{
    if (Index == 0 && NeedsPartyMenu())
        OpenPartyForUnionBoard();
}

bool USeqAct_QuorIllegalUnionCheck::UpdateOp(float DeltaTime)
{
    USequenceAction::UpdateOp(DeltaTime);
    if (IsPartyMenuOpen())
        return false;
    QuorSeqAction_SetOutputImpulse(this, 0);
    return true;
}

// ---- Menu starting ----

void USeqAct_QuorMenuStarting::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorMenuStarting, MenuKind, CPF_Edit);
}

// Only opens a screen: it neither fires an output nor waits for the screen to close.
void USeqAct_QuorMenuStarting::Activated()
{
    USequenceAction::Activated();
    UPellMenuManager* M = Menus();
    if (GIsEditor || !M)
        return;
    if (MenuKind == 0)
        M->GetMenuTitleloop()->SetTitle(1);
    else if (IDaxMenuField* Field = MenuKind == 1 ? M->GetFieldMenu() : nullptr)
        Field->SetLocationMapOpen(true);
    else if (auto* Party = MenuKind == 2 ? M->GetMenuParty() : nullptr)
        Party->SetOpen(1, 1);
}

// ---- Field menu entries ----

USeqAct_QuorToggleFieldMenu::USeqAct_QuorToggleFieldMenu()
{
    // Inherited inputs are dropped first, so that "Show", "Hide" and "Toggle" get indices 0, 1 and
    // 2, the values Activated compares with.
    InputLinks.clear();
    for (const TCHAR* Desc : {TEXT("Show"), TEXT("Hide"), TEXT("Toggle")})
        InputLinks.push_back(FSeqOpInputLink{FString(Desc)});
}

void USeqAct_QuorToggleFieldMenu::Activated()
{
    USequenceAction::Activated();
    UPellMenuManager* M = Menus();
    if (!M || ActiveInputIdx < 0 || ActiveInputIdx > 2)
        return;
    // Both ends are included, so entries 13 to 22 make ten.
    for (int32 Entry = FirstEntry; Entry <= LastEntry; ++Entry)
    {
        // Toggle reads each entry on its own, so a mixed set stays mixed: enable values 1, 0, 2
        // become 0, 1, 0. Show and Hide do not look at the old value.
        const int32 Value = ActiveInputIdx == 0   ? 1
                            : ActiveInputIdx == 1 ? 0
                                                  : (M->GetMenuEnable(Entry) != 0 ? 0 : 1);
        M->SetMenuEnable(Entry, Value);
    }
}

// ---- Screen saver ----

USeqAct_SetScreenSaverEnable::USeqAct_SetScreenSaverEnable()
{
    InputLinks.clear();
    for (const TCHAR* Desc : {TEXT("Enable"), TEXT("Disable")})
        InputLinks.push_back(FSeqOpInputLink{FString(Desc)});
}

// ES_CONTINUOUS makes a state last until the next such call. Sent alone it drops the display
// requirement, and with ES_DISPLAY_REQUIRED it keeps the display on. Windows keeps this state per
// thread, so "Enable" has to run on the thread that ran "Disable".
void USeqAct_SetScreenSaverEnable::Activated()
{
    USequenceAction::Activated();
    if (ActiveInputIdx == 0)
        SetThreadExecutionState(ES_CONTINUOUS);
    else if (ActiveInputIdx == 1)
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
}

// ---- Core task sleep ----

USeqAct_QuorSleepCoreTaskOnEvent::USeqAct_QuorSleepCoreTaskOnEvent()
{
    InputLinks.clear();
    for (const TCHAR* Desc : {TEXT("Sleep"), TEXT("Wake")})
        InputLinks.push_back(FSeqOpInputLink{FString(Desc)});
}

// A plain flag, not a count: one "Wake" ends the sleep however many "Sleep" impulses came before.
void USeqAct_QuorSleepCoreTaskOnEvent::Activated()
{
    USequenceAction::Activated();
    if (ActiveInputIdx == 0)
        GQuorSleepCoreTask = 1;
    else if (ActiveInputIdx == 1)
        GQuorSleepCoreTask = 0;
}

// ---- Residents ----

void USeqAct_QuorStaticDataLoad::Activated()
{
    // Only starts the loading and does not wait for it. USeqAct_QuorStaticDataCheck is the node
    // that asks whether it is done.
    USequenceAction::Activated();
    if (const auto& Fn = QuorSeqAction_GetLinks().StartResidentLoading)
        Fn();
}

USeqAct_QuorStaticDataCheck::USeqAct_QuorStaticDataCheck()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Ready"), TEXT("Not Ready")});
}

void USeqAct_QuorStaticDataCheck::Activated()
{
    USequenceAction::Activated();
    const auto& Poll = QuorSeqAction_GetLinks().PollResidentLoading;
    // Asks once per activation and fires exactly one of the two outputs, so a sequence that wants
    // to wait must activate the node again. An empty slot is not called and gives "Not Ready".
    QuorSeqAction_SetOutputImpulse(this, Poll && Poll() ? 0 : 1);
}

// ---- Garbage purge time ----

void USeqAct_QuorAutoGcTimeSet::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorAutoGcTimeSet, GcTime, CPF_Edit);
}

void USeqAct_QuorAutoGcTimeSet::Activated()
{
    USequenceAction::Activated();
    // Takes effect on the engine as a whole and stays until something sets it again; GcTime is
    // passed on without a range check.
    if (GEngine)
        GEngine->TimeBetweenPurgingPendingKillObjects = GcTime;
}

// ---- Achievements ----

USeqAct_QuorAchievementCtrl::USeqAct_QuorAchievementCtrl()
{
    KismetAction_SetCodeLinks(this, {TEXT("Set"), TEXT("Add")}, {TEXT("Complete"), TEXT("Not Complete")});
}

void USeqAct_QuorAchievementCtrl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_QuorAchievementCtrl, AchievementIndex, CPF_Edit);
    VDK_PROPERTY(USeqAct_QuorAchievementCtrl, Value, CPF_Edit);
}

// Passes Value to the system data, which answers whether the counter's group is complete. Without
// a manager, or with another input, bComplete stays 0 and "Not Complete" fires.
void USeqAct_QuorAchievementCtrl::Activated()
{
    USequenceAction::Activated();
    UPellMenuManager* M = Menus();
    int32 bComplete = 0;
    if (M && ActiveInputIdx == 0)
        bComplete = M->SystemData.SetAchievementCounter(AchievementIndex, Value);
    else if (M && ActiveInputIdx == 1)
        bComplete = M->SystemData.AddAchievementCounter(AchievementIndex, Value);
    QuorSeqAction_SetOutputImpulse(this, bComplete ? 0 : 1);
}

// ---- Hidden toggle ----

USeqAct_ToggleHidden::USeqAct_ToggleHidden()
{
    // Only renames links: indexing does not create them, so the base class must already have made
    // the inputs for Toggle_On and Toggle_Off.
    InputLinks[Toggle_On].LinkDesc = TEXT("Hide");
    InputLinks[Toggle_Off].LinkDesc = TEXT("UnHide");
}

// On means hidden here, so Toggle_On hides the actor, Toggle_Off shows it and the remaining value
// reverses its current bHidden. Targets that are not actors fail the cast and are ignored.
void USeqAct_ToggleHidden::ApplyToggle(UObject* Target, EToggle How)
{
    if (AActor* Actor = Cast<AActor>(Target))
        Actor->SetHidden(How == Toggle_On ? true : How == Toggle_Off ? false : !Actor->bHidden);
}
