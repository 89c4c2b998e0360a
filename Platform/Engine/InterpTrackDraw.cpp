/*
 * Records a track's drawing as a list of elements instead of painting it. Each draw call copies
 * the current hit proxy into its element, so a drawer sets the proxy first and clears it
 * afterwards. DrawInterpTrack looks up a drawing function by class in one process-wide table
 * filled by RegisterInterpTrackDrawer, and falls back to a triangle per key.
 */
#include "Platform/Engine/InterpTrackDraw.h"

#include <algorithm>

// ---- The draw list ----

void FInterpTrackDrawList::DrawTriangle(const FVector2D& P0, const FVector2D& P1, const FVector2D& P2,
                                        const FColor& Color)
{
    FInterpDrawElement E;
    E.Kind = FInterpDrawElement::EKind::Triangle;
    E.P0 = P0;
    E.P1 = P1;
    E.P2 = P2;
    E.Color = Color;
    E.HitProxy = CurrentHitProxy;
    Elements.push_back(std::move(E));
}

void FInterpTrackDrawList::DrawBox(int32 X, int32 Y, int32 W, int32 H, const FColor& Color)
{
    FInterpDrawElement E;
    E.Kind = FInterpDrawElement::EKind::Box;
    E.X = X;
    E.Y = Y;
    E.W = W;
    E.H = H;
    E.Color = Color;
    E.HitProxy = CurrentHitProxy;
    Elements.push_back(std::move(E));
}

void FInterpTrackDrawList::DrawBox(int32 X, int32 Y, int32 W, int32 H, const FLinearColor& Color)
{
    DrawBox(X, Y, W, H, FColor());
    // The last element is the box the call above has just pushed, hit proxy included.
    Elements.back().bLinearColor = true;
    Elements.back().LinearColor = Color;
}

void FInterpTrackDrawList::DrawOutline(int32 X, int32 Y, int32 W, int32 H, const FColor& Color)
{
    DrawBox(X, Y, W, H, Color);
    Elements.back().Kind = FInterpDrawElement::EKind::Outline;
}

void FInterpTrackDrawList::DrawLabel(int32 X, int32 Y, const FString& Text, const FColor& Color, bool bShadow)
{
    FInterpDrawElement E;
    E.Kind = FInterpDrawElement::EKind::Label;
    E.X = X;
    E.Y = Y;
    E.Text = Text;
    E.Color = Color;
    E.bShadow = bShadow;
    E.HitProxy = CurrentHitProxy;
    Elements.push_back(std::move(E));
}

// ---- Shared steps ----

int32 InterpDraw_KeyPixel(float Time, const FInterpTrackDrawParams& Params)
{
    // With StartTime 1 and 100 pixels per second, time 2.5 gives 150. The cast truncates toward
    // zero, so a time half a pixel before the start also lands on 0.
    return int32((Time - Params.StartTime) * Params.PixelsPerSec);
}

bool InterpDraw_IsSelected(int32 KeyIndex, const FInterpTrackDrawParams& Params)
{
    return std::any_of(Params.SelectedKeys.begin(), Params.SelectedKeys.end(), [&](const FInterpEdSelKey& Sel) {
        return Sel.Group == Params.Group && Sel.TrackIndex == Params.TrackIndex && Sel.KeyIndex == KeyIndex;
    });
}

void InterpDraw_KeyTriangle(int32 KeyIndex, float Time, const FColor& Color, const FInterpTrackDrawParams& Params,
                            FInterpTrackDrawList& Out)
{
    const float X = float(InterpDraw_KeyPixel(Time, Params));
    // A TrackHeight of 24 puts the tip at 21 and the top edge at 9.
    const float Bottom = float(Params.TrackHeight - 3);
    const float Top = Bottom - float(2 * InterpKeyHalfTriSize);
    Out.SetHitProxy(new HInterpTrackKeypointProxy(Params.Group, Params.TrackIndex, KeyIndex));
    Out.DrawTriangle({X - float(InterpKeyHalfTriSize), Top}, {X + float(InterpKeyHalfTriSize), Top}, {X, Bottom},
                     InterpDraw_IsSelected(KeyIndex, Params) ? Params.SelectedKeyColor : Color);
    // Otherwise whatever is drawn next would pick this key too.
    Out.SetHitProxy(nullptr);
}

// ---- Drawers by class ----

namespace
{
TArray<std::pair<UClass*, FInterpTrackDrawFunc>>& Drawers()
{
    // Built on first use, so registration during static initialisation of other files finds a
    // constructed list.
    static TArray<std::pair<UClass*, FInterpTrackDrawFunc>> List;
    return List;
}
} // namespace

void RegisterInterpTrackDrawer(UClass* Class, FInterpTrackDrawFunc Func)
{
    if (!Class)
        return;
    auto& List = Drawers();
    for (auto& Entry : List)
        if (Entry.first == Class)
        {
            // Replacing in place keeps one entry per class. An empty Func stays listed but is
            // skipped by the lookup, which then goes on to the superclass.
            Entry.second = std::move(Func);
            return;
        }
    List.emplace_back(Class, std::move(Func));
}

void ClearInterpTrackDrawers()
{
    Drawers().clear();
}

void DrawInterpTrack(const UInterpTrack& Track, const FInterpTrackDrawParams& Params, FInterpTrackDrawList& Out)
{
    // The nearest registered class up the track's class chain draws it.
    for (UClass* Class = Track.GetClass(); Class; Class = Class->GetSuperClass())
        for (const auto& Entry : Drawers())
            if (Entry.first == Class && Entry.second)
            {
                // Entry refers into the list, so a drawer must not register or clear drawers while
                // it runs.
                Entry.second(Track, Params, Out);
                return;
            }
    for (int32 I = 0; I < Track.GetNumKeyframes(); ++I)
        InterpDraw_KeyTriangle(I, Track.GetKeyframeTime(I), Track.GetKeyframeColor(I), Params, Out);
}
