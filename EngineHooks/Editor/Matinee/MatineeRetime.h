// Retiming a stretch of movement keys so that the actor moves along the path
// between two selected keys at one constant speed: the designer is offered
// the current average speed, and the keys after the first selected one are
// shifted so that each stretch takes its path length divided by the speed.
// Not recorded for undo. The UI thread.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Engine/InterpTrackDraw.h"

#include <functional>

class UInterpGroupInst;

// The speed entry the retiming shows: the editor's string entry (nothing
// localised) unless replaced (tests answer it). False unless OK ended it;
// then OutText is the text entered. Warnings go through ShowTrackWarning.
struct FMatineeRetimeUI
{
    std::function<bool(const FString& Title, const FString& Caption, const FString& DefaultText,
                       FString& OutText)>
        EnterText;
};

FMatineeRetimeUI& GetMatineeRetimeUI();

inline constexpr const TCHAR* RetimeDialogTitle = TEXT("Ａ－Ｂ地点間の速度設定");
inline constexpr const TCHAR* RetimeDialogCaption = TEXT("計算に使う速度");

// The Matinee editor's "Quor Calc Time By Speed" (key menu 12315) on its
// selection: exactly two selected keys, the first on a movement track;
// GroupInst is the active group's first group instance and ActiveTrackIndex
// the editor's active track, whose track instance must exist. Anything else
// does nothing. A path of length 0, or a typed speed of 0 or less, is
// refused with a warning. True when key times changed; the caller then sets
// the sequence to its position again and redraws.
bool RetimeMovementKeysAtConstantSpeed(const TArray<FInterpEdSelKey>& SelectedKeys, UInterpGroupInst* GroupInst,
                                       int32 ActiveTrackIndex);
