/*
 * Moves the movement keys between two selected ones in time so that each stretch lasts its path
 * length divided by a speed the designer enters. The path is measured by sampling the track, its
 * average speed is offered as the default, and the stretches are then corrected from the first to
 * the last. The text entry comes from a replaceable UI object, with the wx dialog as fallback. All
 * checks and the dialog come before the first key is changed, so a refusal leaves the track
 * untouched.
 */
#include "EngineHooks/Editor/Matinee/MatineeRetime.h"

#include "EngineHooks/Editor/Matinee/MatineeTrackHelpers.h"

#include "Platform/Core/Parse.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/QuorEditorDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <cmath>

namespace
{
// Stands in for a shorter time between keys, so that dividing the path length by the span cannot
// divide by 0.
constexpr float MinTimeSpan = 0.001f;
constexpr float MinSpeed = 0.001f;
constexpr int32 SamplesPerStretch = 64;

const TCHAR* const MsgNoPathLength = TEXT("Ａ－Ｂ地点間の移動距離が0なので、速度から時間を計算できません");
const TCHAR* const MsgBadSpeed = TEXT("速度には0より大きい値を入力して下さい");

bool _WxEnterText(const FString& Title, const FString& Caption, const FString& DefaultText, FString& OutText)
{
    WxDlgGenericStringEntryNonLocalize Dialog(WxGetEditorParent());
    if (Dialog.Show(Title, Caption, DefaultText, false) != wxID_OK)
        return false;
    OutText = Dialog.GetEnteredString();
    return true;
}

bool _EnterText(const FString& Title, const FString& Caption, const FString& DefaultText, FString& OutText)
{
    // Read at each call, so a handler set later takes effect at once.
    const FMatineeRetimeUI& UI = GetMatineeRetimeUI();
    return UI.EnterText ? UI.EnterText(Title, Caption, DefaultText, OutText)
                        : _WxEnterText(Title, Caption, DefaultText, OutText);
}

FVector _LocationAt(const UInterpTrackMove* Track, float Time)
{
    FVector Location;
    FRotator Rotation;
    Track->GetLocationAtTime(Time, Location, Rotation);
    return Location;
}

// The path length from Start over Span seconds, sampled Samples times.
float _PathLength(const UInterpTrackMove* Track, float Start, float Span, int32 Samples)
{
    float Length = 0.0f;
    FVector Previous = _LocationAt(Track, Start);
    for (int32 I = 1; I <= Samples; ++I)
    {
        const FVector Next = _LocationAt(Track, Start + float(I) * Span / float(Samples));
        Length += (Next - Previous).Size();
        Previous = Next;
    }
    return Length;
}

float _AtLeastMinSpan(float Span)
{
    return std::fabs(Span) < MinTimeSpan ? MinTimeSpan : Span;
}
} // namespace

FMatineeRetimeUI& GetMatineeRetimeUI()
{
    static FMatineeRetimeUI UI;
    return UI;
}

bool RetimeMovementKeysAtConstantSpeed(const TArray<FInterpEdSelKey>& SelectedKeys, UInterpGroupInst* GroupInst,
                                       int32 ActiveTrackIndex)
{
    if (SelectedKeys.size() != 2)
        return false;
    const FInterpEdSelKey& First = SelectedKeys[0];
    if (!First.Group || First.TrackIndex < 0 || First.TrackIndex >= int32(First.Group->InterpTracks.size()))
        return false;
    UInterpTrackMove* Track = Cast<UInterpTrackMove>(First.Group->InterpTracks[First.TrackIndex]);
    if (!Track || !GroupInst || ActiveTrackIndex < 0 || ActiveTrackIndex >= int32(GroupInst->TrackInst.size()) ||
        !GroupInst->TrackInst[ActiveTrackIndex])
        return false;

    // The keys may have been selected in either order. Equal indices, possible with keys of two
    // tracks, leave the loop below without a pass, and the result is false.
    int32 A = First.KeyIndex;
    int32 B = SelectedKeys[1].KeyIndex;
    if (B < A)
        std::swap(A, B);
    // The second key may come from another track: both name keys of this one.
    const int32 NumKeys = Track->GetNumKeyframes();
    // With A no greater than B, these two tests cover both indices.
    if (A < 0 || B >= NumKeys)
        return false;

    const float T0 = Track->GetKeyframeTime(A);
    const float Span = _AtLeastMinSpan(Track->GetKeyframeTime(B) - T0);
    const float PathLength = _PathLength(Track, T0, Span, (B - A + 1) * SamplesPerStretch);
    if (PathLength <= 0.0f)
    {
        ShowTrackWarning(MsgNoPathLength);
        return false;
    }

    FString Text;
    if (!_EnterText(RetimeDialogTitle, RetimeDialogCaption, FString::Printf(TEXT("%3.3f"), PathLength / Span), Text))
        return false;
    float Speed = 0.0f;
    if (!ParseFloatText(Text, Speed))
        return false;
    if (Speed <= 0.0f)
    {
        ShowTrackWarning(MsgBadSpeed);
        return false;
    }
    if (Speed < MinSpeed)
        Speed = MinSpeed;

    bool bChanged = false;
    // With keys at 0, 1 and 3, stretches of 200 and 100 units and a speed of 100, the first shift
    // is 2 + 0 - 1 = 1 and gives 0, 2, 4; the second is 1 + 2 - 4 = -1 and gives 0, 2, 3.
    for (int32 K = A; K < B; ++K)
    {
        const float Tk = Track->GetKeyframeTime(K);
        const float Tk1 = Track->GetKeyframeTime(K + 1);
        const float Stretch = _AtLeastMinSpan(Tk1 - Tk);
        const float Length = _PathLength(Track, Tk, Stretch, SamplesPerStretch);
        const float Shift = (1.0f / Speed) * Length + Tk - Tk1;
        // Moving the last key first keeps a positive shift from carrying a key past a neighbour
        // still waiting.
        for (int32 M = B; M >= K + 1; --M)
            Track->SetKeyframeTime(M, Track->GetKeyframeTime(M) + Shift, false);
        bChanged = bChanged || Shift != 0.0f;
    }
    return bChanged;
}
