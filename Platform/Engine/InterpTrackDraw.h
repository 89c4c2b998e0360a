// The Matinee editor's drawing of a track on its strip of the time line: a
// track's drawing writes triangles, boxes and labels, each under the hit
// proxy that picks its key or handle, into a draw list that the editor puts
// on its canvas. Track kinds register their drawing by class; a track of a
// kind without one draws its keys as triangles.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Render/Canvas.h"

#include <functional>

// A key the editor has selected; Group, track index and key index name it.
struct FInterpEdSelKey
{
    UInterpGroup* Group = nullptr;
    int32 TrackIndex = INDEX_NONE;
    int32 KeyIndex = INDEX_NONE;
    float UnsnappedPosition = 0.0f;

    bool operator==(const FInterpEdSelKey& O) const
    {
        return Group == O.Group && TrackIndex == O.TrackIndex && KeyIndex == O.KeyIndex;
    }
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

// The size of a key's triangle on the strip.
inline constexpr int32 InterpKeyHalfTriSize = 6;

// The pixel of a time on the strip, truncated.
int32 InterpDraw_KeyPixel(float Time, const FInterpTrackDrawParams& Params);
bool InterpDraw_IsSelected(int32 KeyIndex, const FInterpTrackDrawParams& Params);
// A key's triangle (point down at the key's time), picking the key.
void InterpDraw_KeyTriangle(int32 KeyIndex, float Time, const FColor& Color, const FInterpTrackDrawParams& Params,
                            FInterpTrackDrawList& Out);

using FInterpTrackDrawFunc =
    std::function<void(const UInterpTrack& Track, const FInterpTrackDrawParams& Params, FInterpTrackDrawList& Out)>;

// Track kinds of Class (and its subclasses without a drawing of their own)
// draw with Func; a later registration of the class replaces it.
void RegisterInterpTrackDrawer(UClass* Class, FInterpTrackDrawFunc Func);
void ClearInterpTrackDrawers();
// The track's kind's drawing, or its keys as triangles in their key colour
// (the selected ones in the selection colour).
void DrawInterpTrack(const UInterpTrack& Track, const FInterpTrackDrawParams& Params, FInterpTrackDrawList& Out);
