// The Matinee editor's drawing of the game's tracks on their strip of the
// timeline: each DrawTrack writes triangles, boxes and labels, each under
// the hit proxy that picks its key or handle, into a draw list for the
// editor's canvas. The face track's drag on a key's handles is
// arithmetic on a copy of the key taken when the drag began.
#pragma once

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Render/Canvas.h"

#include <functional>
#include <memory>

class UInterpTrackAnimNodeCtrlInt;
class UInterpTrackQuorForceFeedback;
class UInterpTrackQuorPlayVorl;
class UInterpTrackQuorSubtitle;
class UInterpTrackQuorToggleHidden;
class UInterpTrackQvAnimNotifyReceiver;

// A key the editor has selected; Group, track index and key index name it.
struct FInterpEdSelKey
{
    UInterpGroup* Group = nullptr;
    int32 TrackIndex = INDEX_NONE;
    int32 KeyIndex = INDEX_NONE;
    float UnsnappedPosition = 0.0f;
};

// Picks a key of a track.
class HInterpTrackKeypointProxy : public HHitProxy
{
public:
    HInterpTrackKeypointProxy(UInterpGroup* InGroup, int32 InTrackIndex, int32 InKeyIndex)
        : Group(InGroup), TrackIndex(InTrackIndex), KeyIndex(InKeyIndex)
    {
    }
    UInterpGroup* Group;
    int32 TrackIndex;
    int32 KeyIndex;
};

// The handles of a selected key: input type 0 the start, 1 the end.
inline constexpr int32 InterpEdInput_StartHandle = 0;
inline constexpr int32 InterpEdInput_EndHandle = 1;

// Picks a handle of a key, handed to the track's input interface.
class HInterpEdInputInterface : public HHitProxy
{
public:
    HInterpEdInputInterface(UInterpTrack* InTrack, int32 InInputType, int32 InKeyIndex)
        : Track(InTrack), InputType(InInputType), KeyIndex(InKeyIndex)
    {
    }
    UInterpTrack* Track;
    int32 InputType;
    int32 KeyIndex;
};

// What a track's drawing writes, in drawing order.
struct FInterpDrawElement
{
    enum class EKind : uint8
    {
        Triangle, // P0, P1, P2
        Box,      // filled, X, Y, W, H
        Outline,  // box outline, X, Y, W, H
        Label,    // Text at X, Y
    };
    EKind Kind = EKind::Triangle;
    FVector2D P0, P1, P2;
    int32 X = 0, Y = 0, W = 0, H = 0;
    FColor Color;
    // A box drawn in linear colour (Color is then unused).
    bool bLinearColor = false;
    FLinearColor LinearColor;
    FString Text;
    bool bShadow = false;
    FHitProxyRef HitProxy; // what the element picks (null: nothing)
};

// The draw list a track's drawing writes into, the editor's canvas in small:
// elements drawn from SetHitProxy on answer that proxy.
class FInterpTrackDrawList
{
public:
    void SetHitProxy(HHitProxy* Proxy) { CurrentHitProxy = Proxy; }
    void DrawTriangle(const FVector2D& P0, const FVector2D& P1, const FVector2D& P2, const FColor& Color);
    void DrawBox(int32 X, int32 Y, int32 W, int32 H, const FColor& Color);
    void DrawBox(int32 X, int32 Y, int32 W, int32 H, const FLinearColor& Color);
    void DrawOutline(int32 X, int32 Y, int32 W, int32 H, const FColor& Color);
    void DrawLabel(int32 X, int32 Y, const FString& Text, const FColor& Color, bool bShadow);

    TArray<FInterpDrawElement> Elements;

private:
    FHitProxyRef CurrentHitProxy;
};

// How a track is drawn: where its strip starts and how wide a second is,
// the strip's height, the editor's selection and colours.
struct FInterpTrackDrawParams
{
    UInterpGroup* Group = nullptr;
    int32 TrackIndex = 0;
    int32 TrackHeight = 24;
    float StartTime = 0.0f;
    float PixelsPerSec = 100.0f;
    TArray<FInterpEdSelKey> SelectedKeys;
    // The height of a label in the editor's small font.
    int32 LabelHeight = 10;
    // The Matinee's length: where the last shown span of a visibility track ends.
    float InterpLength = 0.0f;
    FColor SelectedKeyColor{255, 128, 0, 255};
    FColor KeyLabelColor{225, 225, 225, 255};
    FColor HandleColor{255, 255, 255, 255};
    // The word after a reversed animation's name.
    FString ReverseWord{TEXT("Reverse")};
    // An animation's length in seconds (0 when unknown): the animation-control
    // track asks with a group of None.
    std::function<float(FName Group, FName Anim)> AnimLength;
};

// The editor's localised "Reverse" (section "UnrealEd").
FString QuorInterpDraw_ReverseWord();

// The pixel of a time on the strip, truncated.
int32 QuorInterpDraw_KeyPixel(float Time, const FInterpTrackDrawParams& Params);
bool QuorInterpDraw_IsSelected(int32 KeyIndex, const FInterpTrackDrawParams& Params);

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
