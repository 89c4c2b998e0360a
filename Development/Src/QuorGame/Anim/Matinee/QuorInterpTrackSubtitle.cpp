/*
 * Runs three Matinee tracks that act on the game at their keys: subtitle windows, controller
 * vibration and the group actor's visibility. The first two fire a key when the position passes
 * it, so their instances remember the last position and UpdateTrack must store it after each step.
 * The visibility track keeps no position and works out its state anew from the latest key.
 * InitTrackInst prepares the instance's state and TermTrackInst cleans up by closing windows,
 * stopping vibration or restoring the saved visibility. Key editing is shared by all three through
 * one macro.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_STRUCT(FQuorSubtitleKey)
IMPLEMENT_CLASS(UInterpTrackQuorSubtitle)
IMPLEMENT_CLASS(UInterpTrackInstQuorSubtitle)
IMPLEMENT_STRUCT(FQuorForceFeedbackKey)
IMPLEMENT_STRUCT(FQuorForceFeedbackEntry)
IMPLEMENT_CLASS(UInterpTrackQuorForceFeedback)
IMPLEMENT_CLASS(UInterpTrackInstQuorForceFeedback)
IMPLEMENT_STRUCT(FQuorToggleHiddenKey)
IMPLEMENT_CLASS(UInterpTrackQuorToggleHidden)
IMPLEMENT_CLASS(UInterpTrackInstQuorToggleHidden)

void FQuorSubtitleKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorSubtitleKey, Time, CPF_Edit);
    VDK_PROPERTY(FQuorSubtitleKey, TextLabel, CPF_Edit);
}

void UInterpTrackQuorSubtitle::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQuorSubtitle, SubtitleKeys, CPF_Edit);
}

void UInterpTrackInstQuorSubtitle::StaticRegisterProperties(UClass*)
{
    // Transient, as the ids name windows of the running session and would mean nothing once saved.
    VDK_PROPERTY(UInterpTrackInstQuorSubtitle, WindowIds, CPF_Transient);
}

void FQuorForceFeedbackKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorForceFeedbackKey, Time, CPF_Edit);
    VDK_PROPERTY(FQuorForceFeedbackKey, WaveformName, CPF_Edit);
}

void FQuorForceFeedbackEntry::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorForceFeedbackEntry, Name, CPF_Edit);
    VDK_PROPERTY(FQuorForceFeedbackEntry, Waveform, CPF_Edit);
}

void UInterpTrackQuorForceFeedback::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQuorForceFeedback, FFKeys, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQuorForceFeedback, WaveformTable, CPF_Edit);
}

void FQuorToggleHiddenKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorToggleHiddenKey, Time, CPF_Edit);
    VDK_PROPERTY(FQuorToggleHiddenKey, Action, CPF_Edit);
}

void UInterpTrackQuorToggleHidden::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQuorToggleHidden, ToggleKeys, CPF_Edit);
}

namespace
{
// Also true when there is no world. The vibration track uses it to stay idle while the editor is
// not playing.
bool _IsEditorOutsidePlay()
{
    return GIsEditor && !(GWorld && GWorld->IsGameWorld());
}

// The world, its world info and the window manager are all there.
UPellWindowManager* _WindowsOfWorld()
{
    if (!GWorld || !GWorld->GetWorldInfo())
        return nullptr;
    return UPellWindowManager::GetInstance();
}

// The controller's and the field's state that holds subtitles back (the
// same that closes an open subtitle window at once).
bool _SubtitlesBlocked()
{
    const FPellSubtitleWindowLinks& Links = PellSubtitle_GetLinks();
    // Without a function in the link nothing holds subtitles back.
    return Links.ShouldCloseAtOnce && Links.ShouldCloseAtOnce();
}

APlayerController* _FirstPlayerController()
{
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}
} // namespace

// The shared key rules of the three tracks, over their key arrays.
#define VDK_QUOR_EVENT_KEY_RULES(Class, Keys)                                                                \
    void Class::GetTimeRange(float& StartTime, float& EndTime) const                                         \
    {                                                                                                        \
        QuorKeys_GetTimeRange(Keys, StartTime, EndTime);                                                     \
    }                                                                                                        \
    float Class::GetKeyframeTime(int32 KeyIndex) const                                                       \
    {                                                                                                        \
        return QuorKeys_GetTime(Keys, KeyIndex);                                                             \
    }                                                                                                        \
    int32 Class::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)                        \
    {                                                                                                        \
        return QuorKeys_SetTime(Keys, KeyIndex, NewKeyTime, bUpdateOrder);                                   \
    }                                                                                                        \
    void Class::RemoveKeyframe(int32 KeyIndex)                                                               \
    {                                                                                                        \
        QuorKeys_Remove(Keys, KeyIndex);                                                                     \
    }                                                                                                        \
    int32 Class::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)                                         \
    {                                                                                                        \
        return QuorKeys_Duplicate(Keys, KeyIndex, NewKeyTime);                                               \
    }                                                                                                        \
    bool Class::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,                    \
                                       float& OutPosition)                                                   \
    {                                                                                                        \
        return QuorKeys_ClosestSnap(Keys, InPosition, IgnoreKeys, OutPosition);                              \
    }

// Each use writes out the same six methods over that track's own key array, so a change to the
// macro alters all three tracks. AddKeyframe stays outside it because each track fills a new key
// differently.
VDK_QUOR_EVENT_KEY_RULES(UInterpTrackQuorSubtitle, SubtitleKeys)
VDK_QUOR_EVENT_KEY_RULES(UInterpTrackQuorForceFeedback, FFKeys)
VDK_QUOR_EVENT_KEY_RULES(UInterpTrackQuorToggleHidden, ToggleKeys)
#undef VDK_QUOR_EVENT_KEY_RULES

// ---- Subtitles ----

UInterpTrackQuorSubtitle::UInterpTrackQuorSubtitle()
{
    TrackInstClass = UInterpTrackInstQuorSubtitle::StaticClass();
}

FString UInterpTrackQuorSubtitle::GetEdHelperClassName() const
{
    return QuorInterp_EdHelperClassName(GetClass());
}

int32 UInterpTrackQuorSubtitle::AddKeyframe(float Time, UInterpTrackInst*, uint8)
{
    // A new key gets a fixed label, to be changed through the editable TextLabel.
    return QuorKeys_Insert(SubtitleKeys, FQuorSubtitleKey{Time, TEXT("EV0010_001")});
}

void UInterpTrackQuorSubtitle::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    QuorInterp_PreviewEventUpdate(this, NewPosition, TrInst);
}

// Opens a window for a key passed since the last update and forgets the ids of windows that have
// gone. The position is stored whatever happens, so a key passed while subtitles are blocked or
// suppressed is dropped and does not show up late.
void UInterpTrackQuorSubtitle::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    auto* Inst = Cast<UInterpTrackInstQuorSubtitle>(TrInst);
    if (!Inst)
        return;
    const USeqAct_Interp* Interp = Inst->GetInterpAction();
    const FString Table = MakeMessageTableName(Interp);
    // After a jump back the stored position lies ahead of the new one; resetting it lets keys from
    // the new stretch fire again.
    if (QuorKeys_IsJumpBack(NewPosition, Inst->LastUpdatePosition, bJump))
        Inst->LastUpdatePosition = QuorInterpJumpBackPosition;
    UPellWindowManager* Windows = _WindowsOfWorld();
    if (Windows && !_SubtitlesBlocked())
    {
        const int32 Key = QuorKeys_FindFired(SubtitleKeys, Inst->LastUpdatePosition, NewPosition);
        // Suppression is tested here and not with the block above, so that ids of closed windows
        // are still cleared out while it is on.
        if (Key != INDEX_NONE && !Inst->IsSuppressed())
        {
            const int32 Id = Windows->CreateWindow<UPellSubtitleWindow>();
            // A negative id means that no window was made, so there is nothing to record or fill.
            if (Id >= 0)
            {
                // The id is kept so that CloseSubtitleWindows can close the window if the track
                // ends while it is open.
                Inst->WindowIds.push_back(Id);
                if (UPellSubtitleWindow* Window = Windows->FindWindow<UPellSubtitleWindow>(Id))
                    Window->ShowMessage(Table, SubtitleKeys[size_t(Key)].TextLabel);
            }
        }
        // Windows can close by themselves, and then FindWindow no longer finds them. Without this
        // the list would grow with each subtitle shown.
        std::erase_if(Inst->WindowIds, [Windows](int32 Id)
                      { return Windows->FindWindow<UPellSubtitleWindow>(Id) == nullptr; });
    }
    Inst->LastUpdatePosition = NewPosition;
}

void UInterpTrackInstQuorSubtitle::InitTrackInst(UInterpTrack* Track)
{
    if (!Cast<UInterpTrackQuorSubtitle>(Track))
        return;
    // Lies before time 0, so that a key at the very start still comes after the last position.
    LastUpdatePosition = -1.0f;
    // Only forgets the ids; no window is closed here.
    WindowIds.clear();
    if (!GIsEditor)
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        {
            Menus->GetUIScene(PELLSUBTITLE_SCENE);
            Menus->GetWindowSkin(0);
        }
    // Clears a suppression left from an earlier run of the same instance.
    SetSuppressed(false);
}

void UInterpTrackInstQuorSubtitle::TermTrackInst(UInterpTrack* Track)
{
    if (!Cast<UInterpTrackQuorSubtitle>(Track))
        return;
    CloseSubtitleWindows();
    // CloseSubtitleWindows returns early when there is no world or window manager and then leaves
    // its ids in place; this drops them in that case too.
    WindowIds = TArray<int32>();
}

// Closes the windows oldest first. With no window manager it does nothing and keeps the ids.
void UInterpTrackInstQuorSubtitle::CloseSubtitleWindows()
{
    UPellWindowManager* Windows = _WindowsOfWorld();
    if (!Windows)
        return;
    while (!WindowIds.empty())
    {
        // Looked up by id each time, as the window may already have closed by itself. The id is
        // removed either way, which is what ends the loop.
        if (UPellSubtitleWindow* Window = Windows->FindWindow<UPellSubtitleWindow>(WindowIds.front()))
            Window->Close();
        WindowIds.erase(WindowIds.begin());
    }
}

// Changes just the one bit. It stops new subtitles from opening, while windows already open stay
// until they close or the track ends.
void UInterpTrackInstQuorSubtitle::SetSuppressed(bool bOn)
{
    SubtitleFlags = bOn ? (SubtitleFlags | QUORSUBTITLE_SUPPRESS) : (SubtitleFlags & ~QUORSUBTITLE_SUPPRESS);
}

// ---- Force feedback ----

bool QuorForceFeedback_IsStopName(const FString& Name)
{
    return Name.IsEmpty() || Name == TEXT("None");
}

UInterpTrackQuorForceFeedback::UInterpTrackQuorForceFeedback()
{
    TrackInstClass = UInterpTrackInstQuorForceFeedback::StaticClass();
}

FString UInterpTrackQuorForceFeedback::GetEdHelperClassName() const
{
    return QuorInterp_EdHelperClassName(GetClass());
}

// Returns the first entry with the name. The pointer leads into WaveformTable, so it must not be
// kept across RefreshWaveformTable, which can grow the array and move its entries.
const FQuorForceFeedbackEntry* UInterpTrackQuorForceFeedback::FindEntry(const FString& Name) const
{
    for (const FQuorForceFeedbackEntry& Entry : WaveformTable)
        if (Entry.Name == Name)
            return &Entry;
    return nullptr;
}

// Gives each waveform name used by a key an entry whose waveform can then be assigned. Entries are
// never removed, so an assignment survives when its last key is deleted or renamed.
void UInterpTrackQuorForceFeedback::RefreshWaveformTable() const
{
    // Goes from the last key to the first, and FindEntry already sees what was just added, so a
    // repeated name is entered once. Keys named Run, Hit and Hit on an empty table give Hit, then
    // Run.
    for (auto It = FFKeys.rbegin(); It != FFKeys.rend(); ++It)
        if (!QuorForceFeedback_IsStopName(It->WaveformName) && !FindEntry(It->WaveformName))
            WaveformTable.push_back(FQuorForceFeedbackEntry{It->WaveformName, nullptr});
}

// Asking for the count also brings the table up to date, so this const call can change
// WaveformTable.
int32 UInterpTrackQuorForceFeedback::GetNumKeyframes() const
{
    RefreshWaveformTable();
    return int32(FFKeys.size());
}

int32 UInterpTrackQuorForceFeedback::AddKeyframe(float Time, UInterpTrackInst*, uint8)
{
    return QuorKeys_Insert(FFKeys, FQuorForceFeedbackKey{Time, FString()});
}

void UInterpTrackQuorForceFeedback::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    QuorInterp_PreviewEventUpdate(this, NewPosition, TrInst);
}

// Fires the stop or start event on the first player's controller. In the editor outside play it
// returns before touching the stored position.
void UInterpTrackQuorForceFeedback::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    auto* Inst = Cast<UInterpTrackInstQuorForceFeedback>(TrInst);
    if (!Inst || _IsEditorOutsidePlay())
        return;
    if (QuorKeys_IsJumpBack(NewPosition, Inst->LastUpdatePosition, bJump))
        Inst->LastUpdatePosition = QuorInterpJumpBackPosition;
    const int32 Key = QuorKeys_FindFired(FFKeys, Inst->LastUpdatePosition, NewPosition);
    // Without a player the key is passed over, and as the position still advances below, it is not
    // made up for later.
    if (APlayerController* Controller = Key != INDEX_NONE ? _FirstPlayerController() : nullptr)
    {
        const FString& Name = FFKeys[size_t(Key)].WaveformName;
        if (QuorForceFeedback_IsStopName(Name))
        {
            FQuorForceFeedbackEventParams Params;
            Controller->ProcessEvent(FName(TEXT("QuorStopForceFeedback")), &Params);
        }
        else if (const FQuorForceFeedbackEntry* Entry = FindEntry(Name); Entry && Entry->Waveform)
        {
            FQuorForceFeedbackEventParams Params{Entry->Waveform};
            Controller->ProcessEvent(FName(TEXT("QuorStartForceFeedback")), &Params);
        }
    }
    Inst->LastUpdatePosition = NewPosition;
}

void UInterpTrackInstQuorForceFeedback::InitTrackInst(UInterpTrack* Track)
{
    if (Cast<UInterpTrackQuorForceFeedback>(Track))
        LastUpdatePosition = -1.0f;
}

// Sends the stop whether or not a key of this track started a vibration, so that one begun near
// the end does not outlast the sequence.
void UInterpTrackInstQuorForceFeedback::TermTrackInst(UInterpTrack* Track)
{
    if (!Cast<UInterpTrackQuorForceFeedback>(Track))
        return;
    if (APlayerController* Controller = _FirstPlayerController())
    {
        FQuorForceFeedbackEventParams Params;
        Controller->ProcessEvent(FName(TEXT("QuorStopForceFeedback")), &Params);
    }
}

// ---- Visibility ----

UInterpTrackQuorToggleHidden::UInterpTrackQuorToggleHidden()
{
    TrackInstClass = UInterpTrackInstQuorToggleHidden::StaticClass();
}

FString UInterpTrackQuorToggleHidden::GetEdHelperClassName() const
{
    return QuorInterp_EdHelperClassName(GetClass());
}

// The action comes from the instance, where the choice for the next key is held; without an
// instance the new key shows the actor.
int32 UInterpTrackQuorToggleHidden::AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8)
{
    const auto* Inst = Cast<UInterpTrackInstQuorToggleHidden>(TrInst);
    return QuorKeys_Insert(ToggleKeys,
                           FQuorToggleHiddenKey{Time, Inst ? Inst->NewKeyAction : uint8(QTH_Show)});
}

void UInterpTrackQuorToggleHidden::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    QuorInterp_PreviewEventUpdate(this, NewPosition, TrInst);
}

// The result depends on the position alone, so bJump is not needed and moving backwards works like
// moving forwards.
void UInterpTrackQuorToggleHidden::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool /*bJump*/)
{
    auto* Inst = Cast<UInterpTrackInstQuorToggleHidden>(TrInst);
    AActor* Actor = Inst ? Inst->GetGroupActor() : nullptr;
    if (!Actor)
        return;
    // The latest key at or before the position.
    const int32 Key =
        int32(std::upper_bound(ToggleKeys.begin(), ToggleKeys.end(), NewPosition,
                               [](float T, const FQuorToggleHiddenKey& K) { return T < K.Time; }) -
              ToggleKeys.begin()) -
        1;
    // Before the first key, and on a track without keys, bShow is false and the actor is hidden.
    const bool bShow = Key != INDEX_NONE && ToggleKeys[size_t(Key)].Action == QTH_Show;
    // bShow and bHidden are opposites when the actor is already right, so equal values mean a
    // change is due. SetHidden is thus called on a change and not at each update.
    if (bShow == Actor->bHidden)
        Actor->SetHidden(!bShow);
}

void UInterpTrackInstQuorToggleHidden::InitTrackInst(UInterpTrack* Track)
{
    AActor* Actor = GetGroupActor();
    if (!Cast<UInterpTrackQuorToggleHidden>(Track) || !Actor)
        return;
    // Taken before the track's first update alters the actor, so TermTrackInst can bring back the
    // state found here.
    SavedFlags = Actor->bHidden ? QUORTOGGLE_SAVED_HIDDEN : 0u;
}

void UInterpTrackInstQuorToggleHidden::TermTrackInst(UInterpTrack* Track)
{
    AActor* Actor = GetGroupActor();
    if (!Cast<UInterpTrackQuorToggleHidden>(Track) || !Actor)
        return;
    // Restores the saved state whatever the last key asked for; a track that ends on a hide key
    // does not leave a formerly visible actor hidden.
    Actor->SetHidden((SavedFlags & QUORTOGGLE_SAVED_HIDDEN) != 0);
}
