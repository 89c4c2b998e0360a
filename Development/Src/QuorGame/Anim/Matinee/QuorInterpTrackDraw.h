// The Matinee editor's drawing of the game's tracks on their strip of the
// timeline, into the engine's track draw list. The face track's drag on a
// key's handles is arithmetic on a copy of the key taken when the drag began.
#pragma once

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTrackDraw.h"

#include <functional>
#include <memory>

class UInterpTrackAnimNodeCtrlInt;
class UInterpTrackQuorForceFeedback;
class UInterpTrackQuorPlayVorl;
class UInterpTrackQuorSubtitle;
class UInterpTrackQuorToggleHidden;
class UInterpTrackQvAnimNotifyReceiver;

// The editor's localised "Reverse" (section "UnrealEd").
FString QuorInterpDraw_ReverseWord();


void DrawTrack(const UInterpTrackQuorPlayVorl& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out);
void DrawTrack(const UInterpTrackQuorToggleHidden& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out);
void DrawTrack(const UInterpTrackQuorSubtitle& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out);
void DrawTrack(const UInterpTrackQuorForceFeedback& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out);
void DrawTrack(const UInterpTrackAnimNodeCtrlInt& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out);
// Animation bars; a blend key's runs to the next key (0.5 s for the last).
void DrawTrack(const UInterpTrackAnimControl& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out);
void DrawTrack(const UInterpTrackQuorPlayFaceFx& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out);
// Keys as event triangles in the track's key colour (the footstep track too).
void DrawTrack(const UInterpTrackQvAnimNotifyReceiver& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out);

// The face track's drag of a key's handles.
class FQuorFaceFxInputInterface
{
public:
    // The engine's cursor values: 1 past the two handles, 7 (resize) on them.
    static int32 GetMouseCursor(int32 InputType) { return InputType > 1 ? 1 : 7; }
    // Keeps a copy of the key for a handle of a key inside the array; false otherwise.
    bool BeginDrag(const UInterpTrackQuorPlayFaceFx& Track, int32 InputType, int32 KeyIndex);
    void EndDrag() { DragKey.reset(); }
    bool IsDragging() const { return DragKey != nullptr; }
    // The mouse has moved DeltaPixels since the drag began: the start handle
    // moves the start offset, the end handle the end offset (kept between 0
    // and the animation's length less the start offset) or, with Ctrl, the
    // play rate (never below 0.0001). AnimLength is the animation's length.
    void Drag(UInterpTrackQuorPlayFaceFx& Track, float DeltaPixels, float PixelsPerSec, float AnimLength,
              bool bCtrlDown) const;

private:
    int32 DragInputType = 0;
    int32 DragKeyIndex = INDEX_NONE;
    std::unique_ptr<FQuorFaceFxKey> DragKey;
};
