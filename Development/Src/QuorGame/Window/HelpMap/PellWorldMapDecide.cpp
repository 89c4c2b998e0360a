/*
 * Carries out the steps of a map decision on the map it is handed and keeps no state of its own.
 * StartDecision is the gate: it resolves the current location, refuses a greyed one, searches the
 * jump records and only then marks the result decided. The caller goes on from the record found,
 * may look for a better match with FindSelected, and copies the choice with TakeJump. StepFades is
 * separate and moves the mode on when a fade has ended.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMapDecide.h"

#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/World.h"

#include <algorithm>

namespace PellMapDecide
{
FPellMapLocation* Current(UPellMapBase& Map)
{
    const int32 N = Map.m_CurLocationNo;
    return N >= 0 && N < int32(Map.m_LocationInfo.size()) ? &Map.m_LocationInfo[size_t(N)] : nullptr;
}

bool RefuseGreyed(UPellMapBase& Map, const FPellMapLocation& Location)
{
    if (Location.VisibleWork != 2)
        return false;
    // Decision has to be tested before it is reset below, since it tells whether a message has
    // already answered the key.
    if (Map.Decision == PMAP_DECISION_NoMessage)
        PellMapBase::PlaySound(SOUND_Greyed);
    Map.InputFlags &= ~PMAP_DecidePending;
    Map.Decision = PMAP_DECISION_None;
    return true;
}

int32 FindRecord(const TArray<FPellMapJump>& Jumps, const FString& Location, int32 From)
{
    for (int32 I = std::max(From, 0); I < int32(Jumps.size()); ++I)
        if (Jumps[size_t(I)].JumpLocation.Equals(Location))
            return I;
    return -1;
}

int32 FindSelected(const TArray<FPellMapJump>& Jumps, int32 First, int32 Select)
{
    if (First < 0 || First >= int32(Jumps.size()))
        return -1;
    const FString& Location = Jumps[size_t(First)].JumpLocation;
    // The records of a location must stand in one unbroken run. With locations A, A, B, A and
    // First 0, the search stops at B and the last A is not looked at.
    for (int32 I = First; I < int32(Jumps.size()) && Jumps[size_t(I)].JumpLocation.Equals(Location); ++I)
        if (Jumps[size_t(I)].SelectValue == Select)
            return I;
    return -1;
}

void TakeJump(FPellMapResult& Result, const FPellMapJump& Jump)
{
    Result.JumpValue = float(Jump.JumpNumber);
    Result.FadeKind = Jump.JumpFade;
    Result.JumpKind = Jump.JumpKindValue;
    // Just the lowest bit is kept: an option of 3 gives 1, an option of 2 gives 0.
    Result.Option = uint32(Jump.JumpOption) & 1u;
}

void MarkDecided(UPellMapBase& Map, const FPellMapLocation& Location)
{
    PellMapBase::PlaySound(SOUND_Decided);
    // Access work other than 1 is left as it stands.
    if (Location.AccessWork == 1)
        PellMapBase::SetAccessWork(Location.LocationId, 3);
    Map.Result.Flags |= PMRF_Decided;
}

void SetTalkAllowed(bool bAllowed)
{
    if (UPellMapManager* Manager = UPellMapManager::GetInstance())
    {
        if (bAllowed)
            Manager->Flags |= PMMF_TalkAllowed;
        else
            Manager->Flags &= ~PMMF_TalkAllowed;
    }
}

int32 GetMapSelectWork(const FString& Location)
{
    auto* Game = GWorld ? Cast<AQuorGameInfo>(GWorld->GetGameInfo()) : nullptr;
    return Game ? Game->WCMap_GetMapSelectWork(Location) : -1;
}

bool IsTitleReturn(const FPellMapResult& Result)
{
    return Result.MapName.StartsWith(TitleMapPrefix);
}

bool Contains(const FString& Text, const TCHAR* Part)
{
    return Text.InStr(FString(Part)) >= 0;
}

namespace
{
bool FadeEnded()
{
    UPellWindowManager* W = PellMapBase::Windows();
    return !W || !W->IsFading(1);
}
} // namespace

void StepFades(UPellMapBase& Map)
{
    if (Map.Mode == PMAPMODE_FadeIn && FadeEnded())
    {
        // Both changes happen in one tick, in this order, so StepFades does not wait for anything
        // between them.
        Map.SetMode(PMAPMODE_Pass);
        Map.SetMode(PMAPMODE_FindNewArea);
    }
    else if (Map.Mode == PMAPMODE_FadeOut && FadeEnded())
        Map.SetMode(PMAPMODE_Result);
}

FPellMapLocation* StartDecision(UPellMapBase& Map, int32& First)
{
    First = -1;
    FPellMapLocation* Location = Current(Map);
    if (!Location || RefuseGreyed(Map, *Location))
        return nullptr;
    // A return to the title skips the search and lands in the same take-back as a location without
    // a record.
    First = IsTitleReturn(Map.Result) ? -1 : FindRecord(Map.Jumps, Location->LocationId);
    if (First < 0)
    {
        Map.InputFlags &= ~PMAP_DecidePending;
        Map.Decision = PMAP_DECISION_None;
        return nullptr;
    }
    // Comes after the last refusal, because the sound, the access work and the Decided bit are not
    // undone here.
    MarkDecided(Map, *Location);
    return Location;
}

void RestartMoveMessages(UPellMapBase& Map)
{
    if (IDaxMenuField* Field = PellMapBase::MenuField())
    {
        // A line filled by another trigger keeps its message; each of the two lines is judged by
        // its own trigger.
        if (Map.LineTriggerTrue == PMAP_TRIGGER_Moved)
            Field->ClearMessage(true);
        if (Map.LineTriggerFalse == PMAP_TRIGGER_Moved)
            Field->ClearMessage(false);
    }
    // Has to follow the clearing, which would otherwise wipe the messages just started.
    Map.StartMessages(PMAP_TRIGGER_Moved);
}
} // namespace PellMapDecide
