// What the world and city maps' key steps share: the fades of their tick,
// the opening of a decision (greyed refusal, search of the jump records,
// take-back), the copy of a record into the result and the restart of the
// move messages.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"

namespace PellMapDecide
{
inline constexpr int32 SOUND_Decided = 47;
inline constexpr int32 SOUND_Greyed = 48;
inline constexpr int32 SOUND_Cancel = 50;
inline constexpr const TCHAR* TitleMapPrefix = u"TTL_";
inline constexpr const TCHAR* CityMark = u"CITY_";
inline constexpr const TCHAR* WorldLocationPrefix = u"wm_loca_label_";
inline constexpr const TCHAR* CityZonePrefix = u"cm_zone_label_";
inline constexpr const TCHAR* CityExitSuffix = u"_EXIT";

// The current location, or null when the index is out of the table.
FPellMapLocation* Current(UPellMapBase& Map);
// A greyed location takes the decision back (sound 48 when no message
// answered it); answers whether it did.
bool RefuseGreyed(UPellMapBase& Map, const FPellMapLocation& Location);
// The first jump record of the location (case-insensitive) from From on; -1 none.
int32 FindRecord(const TArray<FPellMapJump>& Jumps, const FString& Location, int32 From = 0);
// From record First on, through the records that follow with the same
// location, the first whose SelectValue is Select; -1 none.
int32 FindSelected(const TArray<FPellMapJump>& Jumps, int32 First, int32 Select);
// The record's number, fade, kind and option into the result. The number
// becomes the float jump value by value.
void TakeJump(FPellMapResult& Result, const FPellMapJump& Jump);
// Sound 47, an opened-and-new location marked opened, and Decided.
void MarkDecided(UPellMapBase& Map, const FPellMapLocation& Location);
// The map manager's TalkAllowed bit.
void SetTalkAllowed(bool bAllowed);
// The location's map-select work (-1 without a game info or an entry).
int32 GetMapSelectWork(const FString& Location);
// Whether the result already names a return to the title.
bool IsTitleReturn(const FPellMapResult& Result);
bool Contains(const FString& Text, const TCHAR* Part);

// The fades of the tick: mode 0 goes on to 1 and 5 once the fade-in of
// layer 1 has ended, mode 2 to 3 once the fade-out has (no window manager:
// nothing fades).
void StepFades(UPellMapBase& Map);
// The opening of a decision on the current location: a greyed place is
// refused; without a jump record of its own (none count during a return to
// the title) the decision is taken back so that the keys still answer; else
// the location is marked decided. Answers the location and sets First to
// its first record, or null when the decision ends here.
FPellMapLocation* StartDecision(UPellMapBase& Map, int32& First);
// The field message lines a move filled cleared, then the move messages
// started again (after a move of the selection, a cancel and a return home).
void RestartMoveMessages(UPellMapBase& Map);
} // namespace PellMapDecide
