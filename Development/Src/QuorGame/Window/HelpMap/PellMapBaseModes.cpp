// The map base from frame to frame: modes, input, moving the selection, the
// scripted messages, the presentation of newly opened areas, the world-map
// tutorial and the opening party talk.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMapDecide.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellPartyTalkMain.h"
#include "Development/Src/QuorGame/Window/Shop/PellWCMessageWindow.h"

#include <cmath>

using namespace PellMapBase;

namespace
{
// Indexed by direction: 0 is +X, 1 is -Y, 2 is -X, 3 is +Y. Tick passes 0 for up, 1 for left, 2
// for down and 3 for right, and Links and the tests in FindNeighbour use the same order.
constexpr float DirectionVectors[4][2] = {{1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}};
constexpr float NEAR_DOT = 0.5f;
constexpr float FAR_DOT = 0.1f;

// The tutorial's messages, one a step, with their system message kinds.
struct FTutorialStep
{
    const TCHAR* Label;
    int32 Kind;
};
constexpr FTutorialStep TutorialSteps[] = {
    {u"ttrl_MENU_worldmap_1", 0}, {u"ttrl_MENU_worldmap_2", 6}, {u"ttrl_MENU_worldmap_3", 6}};

// The window of Id while it is up (found and not closed).
UPellWindow* LiveWindow(int32 Id)
{
    UPellWindowManager* W = Windows();
    UPellWindow* Window = W && Id > 0 ? W->FindWindow(Id) : nullptr;
    // A window that is still closing counts as live; waiting ends at the closed state or when the
    // window is no longer found.
    return Window && Window->GetState() != PELLWINDOW_CLOSED ? Window : nullptr;
}

// Removes the window of Id when it is still listed; Id becomes -1.
void DropWindow(int32& Id)
{
    // The id is reset even when nothing was listed, because -1 is what RunTutorial and
    // RunOpeningTalk read as "no window created yet".
    if (UPellWindowManager* W = Windows(); W && Id > 0 && W->FindWindow(Id))
        W->DestroyWindow(Id);
    Id = -1;
}
} // namespace

// Stores the mode and, for the two fade modes, starts the screen fade together with the matching
// field sound change. Other modes have no side effect here.
void UPellMapBase::SetMode(int32 NewMode)
{
    Mode = uint32(uint8(NewMode));
    UPellWindowManager* W = Windows();
    if (NewMode == PMAPMODE_FadeIn)
    {
        // Fades in with the kind the manager reports for the fade out, so that the two match.
        if (W)
            W->FadeIn(W->GetFadeOutKind(), 1.0f);
        if (GQuorField)
            GQuorField->RestoreFieldSound();
    }
    else if (NewMode == PMAPMODE_FadeOut)
    {
        if (W)
            W->FadeOut(PELLFADE_BLACK, 1.0f);
        if (GQuorField)
            GQuorField->FadeOutFieldSound();
    }
}

// ---- Tick ----

void UPellMapBase::Tick(float DeltaSeconds)
{
    // Each frame handles the closing of the party menu, then input, then the labels, the area
    // opening and the messages. Input needs normal mode and nothing else holding the screen; the
    // later steps run in other modes too.
    UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
    // An exclusive window freezes the whole map, including running messages and area openings.
    if (Info && Info->ExclusiveWindowId >= 0)
        return;
    const bool bHasCurrent = m_CurLocationNo >= 0 && m_CurLocationNo < int32(m_LocationInfo.size());
    // The text waits until the info panel exists. The flag is set even without a valid current
    // location, so this is done once and later changes come from MoveCursor and UpdateOpening.
    if (!(ViewFlags & PMAP_TextShown) && Info && Info->m_InfoPanel >= 0)
    {
        if (bHasCurrent)
            ShowLocationText(m_LocationInfo[size_t(m_CurLocationNo)]);
        ViewFlags |= PMAP_TextShown;
    }

    const bool bPartyOpen = IsPartyMenuOpen();
    // Runs once after the party menu closes, since the flag set by the key press is cleared here.
    // It undoes what the key press did: cursor, field messages, description window and, in the
    // whole view, the map-up entry.
    if (!bPartyOpen && (InputFlags & PMAP_PartyMenuOpen))
    {
        InputFlags &= ~PMAP_PartyMenuOpen;
        if (!(ViewFlags & PMAP_WholeView) && Cursor)
        {
            SetShown(Cursor->Effect, true);
            RequestRestart(Cursor->Effect);
        }
        if (IDaxMenuField* Field = MenuField())
        {
            Field->SetMessageFlag(true, false);
            Field->SetMessageFlag(false, false);
        }
        RefreshDescWindow();
        if (ViewFlags & PMAP_WholeView)
            if (UPellMenuManager* M = Menus())
                M->SetMenuEnable(ENABLE_MapUp, 0);
    }

    // The order of these tests matters, because the last two calls do work. The tutorial runs once
    // no messages are left, the opening talk once the tutorial returns false, and input stays shut
    // while either returns true.
    if (Mode == PMAPMODE_Normal && !bPartyOpen && (!Info || Info->m_SaveLoadCtrl == -1) &&
        !(MessageFlags & PMAP_MessagesRunning) && !RunTutorial() && !RunOpeningTalk())
    {
        // The first frame in which input is allowed plays the start sound and brings up the
        // cursor; the flag also lets Draw show the key help.
        if (!(InputFlags & PMAP_InputStarted))
        {
            InputFlags |= PMAP_InputStarted;
            PlaySound(SOUND_InputStart);
            if (Cursor)
            {
                SetShown(Cursor->Effect, true);
                RequestRestart(Cursor->Effect);
            }
        }
        // Cleared before the keys are read, so that MoveCursor can tell from this flag whether its
        // own call changed the selection.
        MapFlags1 &= ~PMAP_Moved;
        MapFrameCount = 0;
        const bool bWhole = (ViewFlags & PMAP_WholeView) != 0;
        const bool bWorld = IsWorldMap();
        UObject* In = PlayerInput;
        // A decision waiting for its answer blocks all keys. Otherwise the chain handles one key a
        // frame, the directions first; in the whole view these are swallowed without a move.
        if (!(InputFlags & PMAP_DecidePending))
        {
            if (PellWindow_IsVKeyRpt(In, KEY_Up))
            {
                if (!bWhole)
                    MoveCursor(0);
            }
            else if (PellWindow_IsVKeyRpt(In, KEY_Down))
            {
                if (!bWhole)
                    MoveCursor(2);
            }
            else if (PellWindow_IsVKeyRpt(In, KEY_Left))
            {
                if (!bWhole)
                    MoveCursor(1);
            }
            else if (PellWindow_IsVKeyRpt(In, KEY_Right))
            {
                if (!bWhole)
                    MoveCursor(3);
            }
            else if (PellWindow_IsVKeyTrg(In, KEY_Decide))
            {
                if (bWhole)
                    Extra();
                else
                {
                    // StartMessages has to come first, as it settles whether a message matches and
                    // so whether the sound plays. The pending flag is set either way: without a
                    // match Decision is PMAP_DECISION_NoMessage, and Decide is called further down
                    // in this same Tick.
                    StartMessages(PMAP_TRIGGER_Decide);
                    if (MessageFlags & PMAP_MessagesRunning)
                        PlaySound(SOUND_Decide);
                    InputFlags |= PMAP_DecidePending;
                }
            }
            else if (!bWorld && PellWindow_IsVKeyTrg(In, KEY_Leave))
            {
                // Works like the decide key: a matching message holds back the leaving until it is
                // answered, and without one Extra is called below in this Tick.
                StartMessages(PMAP_TRIGGER_Leave);
                PlaySound(SOUND_Leave);
                InputFlags |= PMAP_ExtraPending;
            }
            else if (PellWindow_IsVKeyTrg(In, KEY_Cancel))
            {
                if (bWhole)
                    Extra();
                else
                    Cancel();
            }
            else if (bWorld && PellWindow_IsVKeyTrg(In, KEY_Extra))
                Extra();
            else if (PellWindow_IsVKeyTrg(In, KEY_PartyMenu))
            {
                auto* Controller = Cast<AQuorPlayerController>(PellWindow_GetController(In));
                const float Cooldown = Controller ? Controller->MenuBlockTimer : 0.0f;
                // The menu opens once the controller's block timer has run out and its work value
                // is not zero. A missing controller counts as no block.
                if (Cooldown <= 0.0f && GetWork(WORK_PartyMenuAllowed) != 0)
                {
                    InputFlags |= PMAP_PartyMenuOpen;
                    PlaySound(SOUND_PartyMenu);
                    if (auto* Party = Menus() ? Menus()->GetMenuParty() : nullptr)
                        Party->SetOpen(1, 0);
                    if (Cursor)
                        SetShown(Cursor->Effect, false);
                    if (IDaxMenuField* Field = MenuField())
                    {
                        Field->SetMessageFlag(true, true);
                        Field->SetMessageFlag(false, true);
                    }
                    HideDescWindow();
                    if (bWhole)
                        if (UPellMenuManager* M = Menus())
                            M->SetMenuEnable(ENABLE_MapUp, 1);
                }
            }
        }
        // Answers are read here after the message run has ended, since a running one keeps this
        // whole block shut. For leaving, 0 or no message goes on to Extra, and 1 drops the
        // request.
        if (MessageTrigger == PMAP_TRIGGER_Leave)
        {
            if ((InputFlags & PMAP_ExtraPending) && (Decision == PMAP_DECISION_NoMessage || Decision == 0))
                Extra();
            else if ((InputFlags & PMAP_ExtraPending) && Decision == 1)
            {
                Decision = PMAP_DECISION_None;
                InputFlags &= ~PMAP_ExtraPending;
            }
        }
        else if (InputFlags & PMAP_DecidePending)
        {
            // For a decision a plain message that was merely shown also counts as consent. An
            // answer of 1 clears the pending flag, which opens the keys again.
            if (Decision == 0 || Decision == PMAP_DECISION_Shown || Decision == PMAP_DECISION_NoMessage)
                Decide();
            else if (Decision == 1)
            {
                Decision = PMAP_DECISION_None;
                InputFlags &= ~PMAP_DecidePending;
            }
        }
    }

    PellMessageManager& Texts = PellMessageManager::Get();
    for (FPellMapLocation& L : m_LocationInfo)
        if (L.AccessWork == 1 || L.AccessWork == 3)
            Texts.UpdateText(DeltaSeconds, L.LabelHandle);
    // Comes before UpdateMessages, so a run started when the opening ends shows its first message
    // in the same Tick.
    UpdateOpening();
    UpdateMessages(DeltaSeconds);
}

// ---- Moving the selection ----

void UPellMapBase::MoveCursor(int32 Direction)
{
    // Follows the current location's link for the direction. An empty link means no move at all;
    // the search for a neighbour is reserved for links whose target can't be used.
    if (Direction < 0 || Direction > 3 || m_CurLocationNo < 0 || m_CurLocationNo >= int32(m_LocationInfo.size()))
        return;
    const FString& Link = m_LocationInfo[size_t(m_CurLocationNo)].Links[size_t(Direction)];
    if (Link.IsEmpty())
        return;
    // A link to a hidden location, one not yet reached, or to no location
    // of the table falls back on the nearest location in that direction.
    int32 Target = FindLocation(Link);
    if (Target >= int32(m_LocationInfo.size()) || m_LocationInfo[size_t(Target)].VisibleWork == 0 ||
        !PassesThreshold(m_LocationInfo[size_t(Target)]))
    {
        const FPellMapLocation Near = FindNeighbour(Direction);
        // An empty id is how FindNeighbour reports that it found nothing; -1 then fails the test
        // below and the selection stays.
        Target = Near.LocationId.IsEmpty() ? -1 : FindLocation(Near.LocationId);
    }
    if (Target >= 0 && Target < int32(m_LocationInfo.size()) && PassesThreshold(m_LocationInfo[size_t(Target)]))
    {
        // The index changes first, then the camera (world map only), the cursor and the text
        // follow it.
        m_CurLocationNo = Target;
        const FPellMapLocation& L = m_LocationInfo[size_t(Target)];
        if (IsWorldMap())
            MoveCameraOver(Target);
        if (Cursor)
            Cursor->MoveTo(L.X + L.EffectOffsetX, L.Y + L.EffectOffsetY, L.Z + L.EffectOffsetZ, CURSOR_RATE, true,
                           true, false);
        ShowLocationText(L);
        MapFlags1 |= PMAP_Moved;
    }
    // Without a move there is no sound, no restart of the move messages and no refresh of the
    // description.
    if (!(MapFlags1 & PMAP_Moved))
        return;
    PlaySound(SOUND_Move);
    PellMapDecide::RestartMoveMessages(*this);
    RefreshDescWindow();
}

// Sorts the locations ahead into a narrow and a wide cone and returns a copy of the nearest usable
// one, or an empty record. The narrow cone wins whenever it holds a usable location, even if one
// in the wide cone is closer.
FPellMapLocation UPellMapBase::FindNeighbour(int32 Direction) const
{
    if (Direction < 0 || Direction > 3 || m_CurLocationNo < 0 || m_CurLocationNo >= int32(m_LocationInfo.size()))
        return {};
    const FPellMapLocation& C = m_LocationInfo[size_t(m_CurLocationNo)];
    TArray<int32> Near;
    TArray<int32> Far;
    for (int32 I = 0; I < int32(m_LocationInfo.size()); ++I)
    {
        const FPellMapLocation& L = m_LocationInfo[size_t(I)];
        // The comparisons are strict, which also keeps the current location from finding itself.
        const bool bAhead = Direction == 0   ? L.X > C.X
                            : Direction == 1 ? L.Y < C.Y
                            : Direction == 2 ? L.X < C.X
                                             : L.Y > C.Y;
        if (!bAhead)
            continue;
        const float DX = L.X - C.X;
        const float DY = L.Y - C.Y;
        const float Length = std::sqrt(DX * DX + DY * DY);
        const float UX = Length < 1e-8f ? 0.0f : DX / Length;
        const float UY = Length < 1e-8f ? 0.0f : DY / Length;
        // For direction 0, an offset of (3, 4) gives 3 / 5 = 0.6 and is near; (1, 4) gives about
        // 0.24 and is far; (1, 20) gives about 0.05 and is dropped.
        const float Dot = UX * DirectionVectors[Direction][0] + UY * DirectionVectors[Direction][1];
        if (Dot >= NEAR_DOT)
            Near.push_back(I);
        else if (Dot >= FAR_DOT)
            Far.push_back(I);
    }
    // Skips hidden and unreached locations. Distance includes Z, although the cones use X and Y
    // alone, and on a tie the earlier table entry stays.
    auto Nearest = [&](const TArray<int32>& List) -> int32
    {
        int32 Best = -1;
        float BestDistance = 0.0f;
        for (int32 I : List)
        {
            const FPellMapLocation& L = m_LocationInfo[size_t(I)];
            if (L.VisibleWork == 0 || !PassesThreshold(L))
                continue;
            const float Distance = (FVector(L.X, L.Y, L.Z) - FVector(C.X, C.Y, C.Z)).Size();
            if (Best < 0 || Distance < BestDistance)
            {
                Best = I;
                BestDistance = Distance;
            }
        }
        return Best;
    };
    int32 Found = Nearest(Near);
    if (Found < 0)
        Found = Nearest(Far);
    return Found < 0 ? FPellMapLocation{} : m_LocationInfo[size_t(Found)];
}

// ---- Area opening ----

void UPellMapBase::UpdateOpening()
{
    // Presents new locations one at a time. PMAPMODE_FindNewArea picks one and moves to
    // PMAPMODE_AreaOpening, which plays its effect and notice and returns to the search; when none
    // is left the map goes to normal mode.
    const bool bWorld = IsWorldMap();
    if (Mode == PMAPMODE_FindNewArea)
    {
        int32 Found = -1;
        for (int32 I = 0; I < int32(m_LocationInfo.size()) && Found < 0; ++I)
        {
            const FPellMapLocation& L = m_LocationInfo[size_t(I)];
            // Access 0 or 2 marks a location still to be presented. The opening below turns 0 into
            // 1 and 2 into 3, so the next search passes over it and the cycle ends.
            if ((L.VisibleWork == 1 || L.VisibleWork == 2) && (L.AccessWork == 0 || L.AccessWork == 2) &&
                PassesThreshold(L))
                Found = I;
        }
        UPellMapManager* Manager = UPellMapManager::GetInstance();
        if (Found >= 0)
        {
            m_CurLocationNo = Found;
            if (bWorld)
                MoveCameraOver(Found);
            if (UPellMenuManager* M = Menus())
            {
                // The name slot is filled here, well before the notice gets its text in the
                // opening part.
                const int32 Slot = UPellMenuManager::FindNameSlot(bWorld ? TEXT("location_name") : TEXT("area_name"));
                if (Slot >= 0)
                    M->NameSlots[size_t(Slot)] = m_LocationInfo[size_t(Found)].LabelText;
            }
            SetMode(PMAPMODE_AreaOpening);
            // The notice window is created without a text; that is set after the appearing effect
            // has finished.
            if (UPellWindowManager* W = Windows())
                MessageWindowId = W->CreateWindow<UPellWCMessageWindow>();
            // Lets go of the previous location's effect. The opening part creates a new one when
            // m_AppearPSC is null.
            ReleaseEffect(m_AppearPSC);
            return;
        }
        SetMode(PMAPMODE_Normal);
        // A saved index outside the table was given up at opening.
        int32 Saved = Manager ? Manager->SavedCurrentLocation : -1;
        // Manager can't be null inside this branch: without one Saved is -1 and passes as "nothing
        // saved".
        if (Saved < -1 || Saved >= int32(m_LocationInfo.size()))
        {
            Manager->SavedCurrentLocation = Manager->SavedHomeLocation = -1;
            Saved = -1;
        }
        const int32 Return = Saved != -1 ? Saved : HomeLocation;
        if (Return >= 0 && Return < int32(m_LocationInfo.size()))
        {
            if (bWorld)
                MoveCameraOver(Return);
            ShowLocationText(m_LocationInfo[size_t(Return)]);
        }
        // A saved selection is used once and cleared, so a later opening starts from HomeLocation
        // unless a new one is saved.
        if (Saved != -1)
        {
            m_CurLocationNo = Saved;
            Manager->SavedCurrentLocation = -1;
            Manager->SavedHomeLocation = -1;
        }
        else
            m_CurLocationNo = HomeLocation;
        SetShown(m_IniLocaEffComp, true);
        // Starts the chain of opening messages, which ChainOnFrom carries on to the later
        // triggers.
        StartMessages(PMAP_TRIGGER_Opened);
        return;
    }
    if (Mode != PMAPMODE_AreaOpening)
        return;

    UPellWindowManager* W = Windows();
    auto* Notice = W && MessageWindowId > 0 ? W->FindWindow<UPellWCMessageWindow>(MessageWindowId) : nullptr;
    if (MessageWindowId == -1 && !Notice)
        return;
    // Once the notice is gone the search starts again, which either finds the next new location or
    // ends the presentation.
    if (!Notice || Notice->GetState() == PELLWINDOW_CLOSED)
    {
        DropWindow(MessageWindowId);
        SetMode(PMAPMODE_FindNewArea);
        return;
    }
    // Waits for the camera to arrive before the effect starts. An open notice already has its
    // text, so nothing is repeated until it closes.
    if ((Camera && Camera->IsMoving()) || Notice->IsOpen())
        return;
    if (m_CurLocationNo < 0 || m_CurLocationNo >= int32(m_LocationInfo.size()))
        return;
    FPellMapLocation& L = m_LocationInfo[size_t(m_CurLocationNo)];
    if (!m_AppearPSC)
    {
        // The city map has one appearing effect; the world map chooses by MarkerKind. An effect
        // index beyond the loaded list passes null to CreateEffect.
        const int32 Effect = !bWorld ? EFFECT_BirthCity : L.MarkerKind != 0 ? EFFECT_BirthMarker : EFFECT_BirthMarker0;
        m_AppearPSC = CreateEffect(Effects.size() > size_t(Effect) ? Effects[size_t(Effect)] : nullptr, true,
                                   FVector(L.X, L.Y, L.Z));
        m_AppearPSC->ActivateSystem();
    }
    if (!m_AppearPSC->AllEmittersComplete())
        return;
    PlaySound(SOUND_AreaOpen);
    Notice->SetMessage(bWorld ? TEXT("loca_open") : TEXT("area_open"));
    ShowLocationText(L);
    // Both the work table and the local copy are updated, as the search reads the local one.
    // Access 2 becomes 3 with a restarted marker; access 0 becomes 1 and also gets a "new" mark.
    if (L.AccessWork != 0)
    {
        SetAccessWork(L.LocationId, 3);
        L.AccessWork = 3;
        RequestRestart(L.MarkerPSC);
    }
    else
    {
        SetAccessWork(L.LocationId, 1);
        L.AccessWork = 1;
        RequestRestart(L.MarkerPSC);
        ReleaseEffect(L.m_NewPSC);
        UParticleSystem* NewMark =
            Effects.size() > size_t(EFFECT_NewCity) ? Effects[size_t(bWorld ? EFFECT_NewWorld : EFFECT_NewCity)] : nullptr;
        L.m_NewPSC = CreateEffect(NewMark, true, L.MarkerPSC ? L.MarkerPSC->Translation : FVector());
    }
}

// ---- Messages ----

bool UPellMapBase::MessageMatches(const FPellMapMessage& M) const
{
    // A chained record was named by the one before it, so it skips the trigger and work tests. Its
    // location still has to fit.
    const bool bChained = (ChainFlags & PMAP_Chained) != 0;
    if (!bChained && M.Trigger != MessageTrigger)
        return false;
    if (M.MessageLocation == -1)
    {
        // A record that names a location but has no index for it passes when chained, or under the
        // two triggers listed here.
        if (!bChained && !M.LocationName.IsEmpty() && MessageTrigger != PMAP_TRIGGER_Opened &&
            MessageTrigger != PMAP_TRIGGER_WorldAfterOpen)
            return false;
    }
    else if (MessageTrigger == PMAP_TRIGGER_Leave)
    {
        // Leaving concerns the whole city, so cities are compared and not single locations. A
        // record whose city is empty does not match.
        const FString Current = m_CurLocationNo >= 0 && m_CurLocationNo < int32(m_LocationInfo.size())
                                    ? PellMap_CityOfLocation(m_LocationInfo[size_t(m_CurLocationNo)].LocationId)
                                    : FString();
        const FString Own = PellMap_CityOfLocation(M.LocationName);
        if (Own.IsEmpty() || !Own.Equals(Current))
            return false;
    }
    else if (M.MessageLocation != m_CurLocationNo)
        return false;
    if (!bChained)
    {
        // Both ends are included: a range of 10 to 19 accepts 10 and 19 but not 20.
        const int32 Value = GetWork(M.WorkId);
        if (Value < M.WorkMin || Value > M.WorkMax)
            return false;
    }
    return true;
}

// Leads from Opened to the world or city after-open trigger and from there to Moved, where it
// stops. StartMessages calls back here when nothing matches, so one call can pass through all
// three, and the recursion ends at Moved.
void UPellMapBase::ChainOnFrom(int32 Trigger)
{
    if (Trigger == PMAP_TRIGGER_Opened)
        StartMessages(IsWorldMap() ? PMAP_TRIGGER_WorldAfterOpen : PMAP_TRIGGER_CityAfterOpen);
    else if (Trigger == PMAP_TRIGGER_WorldAfterOpen || Trigger == PMAP_TRIGGER_CityAfterOpen)
        StartMessages(PMAP_TRIGGER_Moved);
}

// Resets the run and checks whether any record matches; the showing is left to UpdateMessages.
// Callers learn the outcome from PMAP_MessagesRunning and Decision.
void UPellMapBase::StartMessages(int32 Trigger)
{
    MessageFlags |= PMAP_MessagesRunning;
    // The chained bit and the trigger have to be set before the search below, because
    // MessageMatches reads both.
    ChainFlags &= ~PMAP_Chained;
    MessageTrigger = Trigger;
    MessageCursor = 0;
    Decision = PMAP_DECISION_None;
    for (FPellMapMessage& M : Messages)
        M.MessageBits &= ~PMMB_Shown;
    for (const FPellMapMessage& M : Messages)
        if (MessageMatches(M))
            return;
    // Cleared before chaining on, since ChainOnFrom may start a run for the next trigger and set
    // the flag and Decision again.
    MessageFlags &= ~PMAP_MessagesRunning;
    Decision = PMAP_DECISION_NoMessage;
    ChainOnFrom(Trigger);
}

// Walks the table from MessageCursor and handles at most one record a frame, staying on it until
// its window reference is -1 again. Records that don't match are skipped within the same frame.
void UPellMapBase::UpdateMessages(float /*DeltaSeconds*/)
{
    if (!(MessageFlags & PMAP_MessagesRunning))
        return;
    while (MessageCursor >= 0 && MessageCursor < int32(Messages.size()))
    {
        FPellMapMessage& M = Messages[size_t(MessageCursor)];
        // A chain that leads back to a record already shown loses its chained bit here, so it
        // can't go round for ever.
        if (M.MessageBits & PMMB_Shown)
        {
            ChainFlags &= ~PMAP_Chained;
            ++MessageCursor;
            continue;
        }
        if (!MessageMatches(M))
        {
            ++MessageCursor;
            continue;
        }
        // WaitMessage may move MessageCursor to a chained record, so the index of the record on
        // show is kept for the checks that follow.
        const int32 Cursor0 = MessageCursor;
        ShowMessage(M);
        WaitMessage(Messages[size_t(Cursor0)]);
        const FPellMapMessage& After = Messages[size_t(Cursor0)];
        if (After.MessageWindowRef != -1)
            return; // still on show
        // Records with these later triggers end the run after one message, without going on
        // through ChainOnFrom.
        if (After.Trigger > PMAP_TRIGGER_CityAfterOpen)
        {
            MessageFlags &= ~PMAP_MessagesRunning;
            return;
        }
        // The shown record is passed over by its Shown bit from the next frame on.
        return;
    }
    // The end of the table was reached. The flag is cleared first because ChainOnFrom may start
    // the next run.
    MessageFlags &= ~PMAP_MessagesRunning;
    ChainOnFrom(MessageTrigger);
}

// Hands a label to the menu field and remembers the record's trigger for that line. No window
// opens, so WaitMessage finishes the record in the same frame.
void UPellMapBase::SetLineMessage(int32 Line, FPellMapMessage& M)
{
    if (Line == LINE_True)
        LineTriggerTrue = M.Trigger;
    else
        LineTriggerFalse = M.Trigger;
    PellMessageManager::Get().LoadMessageResource(M.ResourceName, FString());
    if (IDaxMenuField* Field = MenuField())
        Field->SetMessageLabel(Line == LINE_True, M.MessageLabel, false);
    // Zero means "started, but no window id"; -1 would make WaitMessage return without finishing
    // the record.
    M.MessageWindowRef = 0;
}

// Called each frame for the current record; a reference other than -1 means it has already been
// started, so it is not opened twice.
void UPellMapBase::ShowMessage(FPellMapMessage& M)
{
    if (M.MessageWindowRef != -1)
        return;
    UPellWindowManager* W = Windows();
    switch (M.MessageType)
    {
    case 0:
        if (W)
        {
            M.MessageWindowRef = W->CreateWindow<UPellSystemMessageWindow>();
            if (auto* Box = W->FindWindow<UPellSystemMessageWindow>(M.MessageWindowRef))
                Box->ShowMessageByLabel(M.MessageLabel, 1, 0);
        }
        // Hides the key help in Draw while the message is up; WaitMessage sets the flag again at
        // the end.
        LineFlags &= ~PMAP_LinesShown;
        break;
    case 1:
        if (W)
        {
            M.MessageWindowRef = W->CreateWindow<UPellConfirmDialogWindow>();
            if (auto* Dialog = W->FindWindow<UPellConfirmDialogWindow>(M.MessageWindowRef))
                Dialog->OpenLabel(M.MessageLabel, -1, false, true);
        }
        LineFlags &= ~PMAP_LinesShown;
        break;
    case 2:
    case 3:
        PellMessageManager::Get().LoadMessageResource(M.ResourceName, FString());
        if (W)
        {
            if (M.MessageType == 2)
                W->PartyTalk(M.ResourceName, M.MessageLabel);
            else
                W->NoNameTalk(M.ResourceName, M.MessageLabel);
        }
        // Talks run in the manager's talk window, so there is no id to keep. Zero marks the record
        // as started, and WaitMessage asks the manager for the window.
        M.MessageWindowRef = 0;
        LineFlags &= ~PMAP_LinesShown;
        break;
    case 4:
        SetLineMessage(LINE_True, M);
        break;
    case 5:
        SetLineMessage(LINE_False, M);
        break;
    default:
        // A type outside the table's kinds is passed over as shown.
        M.MessageBits |= PMMB_Shown;
        break;
    }
}

// Returns early while the message is still up. Otherwise it stores the answer in Decision, marks
// the record as shown, resets its window reference and chains to the next one.
void UPellMapBase::WaitMessage(FPellMapMessage& M)
{
    if (M.MessageWindowRef == -1)
        return;
    UPellWindowManager* W = Windows();
    auto Finish = [&]
    {
        // A number outside the table (0 from an empty cell among them) names
        // no message: the run goes on as after -1.
        if (M.NextMessage < 1 || M.NextMessage > int32(Messages.size()))
            ChainFlags &= ~PMAP_Chained;
        else
        {
            ChainFlags |= PMAP_Chained;
            // NextMessage counts from 1: a value of 3 moves the cursor to index 2.
            MessageCursor = M.NextMessage - 1;
        }
    };
    switch (M.MessageType)
    {
    case 0:
        if (LiveWindow(M.MessageWindowRef))
            return;
        Decision = PMAP_DECISION_Shown;
        DropWindow(M.MessageWindowRef);
        break;
    case 1:
    {
        auto* Dialog = W ? W->FindWindow<UPellConfirmDialogWindow>(M.MessageWindowRef) : nullptr;
        // A dialog that has vanished counts as answer 1, which makes Tick drop the pending
        // request. A result of -1 keeps waiting.
        Decision = Dialog ? Dialog->GetResult() : 1;
        if (Decision == -1)
            return;
        if (Dialog && Dialog->GetState() != PELLWINDOW_CLOSING && Dialog->GetState() != PELLWINDOW_CLOSED)
            Dialog->Close();
        break;
    }
    case 4:
    case 5:
        // Returns before the common ending: Decision stays as it was, and PMAP_LinesShown needs no
        // restoring because these types never cleared it.
        PellMessageManager::Get().UnloadMessageResource(M.ResourceName);
        M.MessageBits |= PMMB_Shown;
        M.MessageWindowRef = -1;
        Finish();
        return;
    case 2:
    case 3:
    {
        auto* Talk = W ? Cast<UPellMessageWindow>(W->GetTalkWindow()) : nullptr;
        const int32 TalkResult = Talk ? Talk->GetResult() : -1;
        // A result of -2 keeps waiting. A result of -1, also used when there is no talk window,
        // becomes PMAP_DECISION_Shown, and other values are taken as the answer.
        if (TalkResult == -2)
            return;
        PellMessageManager::Get().UnloadMessageResource(M.ResourceName);
        Decision = TalkResult == -1 ? PMAP_DECISION_Shown : TalkResult;
        // For leaving, this bit overrides the talk's result with 0, which Tick reads as consent.
        if (M.Trigger == PMAP_TRIGGER_Leave && (M.MessageBits & PMMB_ForceYes))
            Decision = 0;
        if (Talk && Talk->IsOpen())
            Talk->Close();
        break;
    }
    default:
        break;
    }
    M.MessageBits |= PMMB_Shown;
    M.MessageWindowRef = -1;
    LineFlags |= PMAP_LinesShown;
    Finish();
}

// ---- Tutorial and opening talk ----

bool UPellMapBase::RunTutorial()
{
    // Returns true while the tutorial holds back input. Each step gets its own window; a closed
    // one moves to the next step, and after the last the seen bit is set.
    UPellMenuManager* M = Menus();
    if (!IsWorldMap() || !M || (M->m_TutorialFlags & TUTORIAL_WorldMapSeen))
        return false;
    UPellWindowManager* W = Windows();
    if (!W)
        return false;
    if (MessageWindowId == -1)
        MessageWindowId = W->CreateWindow<UPellSystemMessageWindow>();
    auto* Box = W->FindWindow<UPellSystemMessageWindow>(MessageWindowId);
    // Kept within 0 to 2, the indexes of TutorialSteps.
    const int32 Step = TutorialStep < 0 ? 0 : TutorialStep > 2 ? 2 : TutorialStep;
    if (!Box || Box->GetState() == PELLWINDOW_CLOSED)
    {
        DropWindow(MessageWindowId);
        if (Step < 2)
            TutorialStep = Step + 1;
        else
            M->m_TutorialFlags |= TUTORIAL_WorldMapSeen;
        // Still true in the frame that sets the seen bit, so the opening talk and input can't
        // begin before the next Tick.
        return true;
    }
    // The window exists but has no message up yet, so this step's label is put in it.
    if (!Box->IsOpen())
        Box->ShowMessageByLabel(TutorialSteps[Step].Label, 1, TutorialSteps[Step].Kind);
    return true;
}

// Creates the party talk on the first call, returns true while it runs, and then closes it and
// sets PMAP_TalkDone so that it does not start again.
bool UPellMapBase::RunOpeningTalk()
{
    if (TalkFlags & PMAP_TalkDone)
        return false;
    UPellWindowManager* W = Windows();
    if (!W)
        return false;
    if (TalkWindowId == -1)
    {
        TalkWindowId = W->CreateWindow<UPellPartyTalkMain>();
        if (auto* Talk = W->FindWindow<UPellPartyTalkMain>(TalkWindowId))
        {
            // The talk gets the map's input object before it is started.
            Talk->PlayerInput = PlayerInput;
            Talk->Start();
        }
    }
    auto* Talk = W->FindWindow<UPellPartyTalkMain>(TalkWindowId);
    if (Talk && Talk->GetTalkState() == PELLPARTYTALK_RUNNING)
        return true;
    // Also reached when the window could not be found: the talk then counts as done, so input is
    // not held back for ever.
    if (Talk && Talk->IsOpen())
        Talk->Close();
    DropWindow(TalkWindowId);
    TalkFlags |= PMAP_TalkDone;
    return true;
}
