/*
 * Turns the keys of Matinee tracks into triangles, bars and labels in a draw list, and lets the
 * mouse drag the ends of a face animation's bar. Each event track's DrawTrack reduces its keys to
 * a common look for _DrawEventKeys, and the two animation tracks do the same for _DrawAnimBars;
 * the node control track builds its bars itself. The reduced arrays keep the track's key order,
 * because a position in them serves as the key index for selection and picking. Hit proxies are
 * set before a key's shapes and cleared after them. A drag starts with BeginDrag, which copies the
 * key, and each Drag then works from that copy.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackDraw.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Platform/Engine/InterpAnimNotify.h"
#include "Platform/Engine/Localization.h"

#include <algorithm>

// ---- Shared steps ----

FString QuorInterpDraw_ReverseWord()
{
    // _AnimBarLabel doesn't call this; it prints the word it finds in Params.ReverseWord.
    return Localize(TEXT("UnrealEd"), TEXT("Reverse"), TEXT("UnrealEd"));
}


namespace
{
HHitProxy* _KeyProxy(int32 KeyIndex, const FInterpTrackDrawParams& Params)
{
    // Allocates a new proxy at each call and keeps no pointer to it; the callers hand it straight
    // to SetHitProxy.
    return new HInterpTrackKeypointProxy(Params.Group, Params.TrackIndex, KeyIndex);
}

int32 _LabelY(const FInterpTrackDrawParams& Params)
{
    // Leaves 3 pixels below the text: a track 24 high with labels 10 high gives 11.
    return Params.TrackHeight - Params.LabelHeight - 3;
}

// One event key as the tracks draw it.
struct FEventKeyLook
{
    // The DrawTrack functions fill this struct by position in braces, so the order of the members
    // matters.
    float Time = 0.0f;
    // True puts the tip below the base; false puts it above.
    bool bDown = false;
    FColor Color;
    FString Label;
};

// How far the selection triangle of a down-pointing key reaches: the
// subtitle and force-feedback tracks draw it a pixel lower.
enum class ESelectReach
{
    Low,  // tip at h-1, base at h-10
    High, // tip at h-2, base at h-11
};

// Draws all the triangles first and the labels in a second pass, so a key's triangle comes before
// its neighbours' labels in the list. Keys must hold one entry for each key of the track, in track
// order, since i goes into the proxy and the selection test.
void _DrawEventKeys(const TArray<FEventKeyLook>& Keys, ESelectReach Reach, const FInterpTrackDrawParams& Params,
                    FInterpTrackDrawList& Out)
{
    const float H = float(Params.TrackHeight);
    for (int32 i = 0; i < int32(Keys.size()); ++i)
    {
        const FEventKeyLook& Key = Keys[size_t(i)];
        const float X = float(InterpDraw_KeyPixel(Key.Time, Params));
        Out.SetHitProxy(_KeyProxy(i, Params));
        if (InterpDraw_IsSelected(i, Params))
        {
            // The selection triangle is 2 pixels wider on each side than the key's own and comes
            // first, so it shows as a rim. Reach matters only for keys that point down. With H =
            // 24, a down key gets tip 23 and base 14 for Low, or 22 and 13 for High; an up key
            // gets tip 13 and base 22.
            const float Tip = Key.bDown ? (Reach == ESelectReach::Low ? H - 1 : H - 2) : H - 11;
            const float Base = Key.bDown ? (Reach == ESelectReach::Low ? H - 10 : H - 11) : H - 2;
            Out.DrawTriangle({X - 8, Base}, {X, Tip}, {X + 8, Base}, Params.SelectedKeyColor);
        }
        // With H = 24, a down key has its tip at 21 and its base at 15, and an up key the reverse.
        const float Tip = Key.bDown ? H - 3 : H - 9;
        const float Base = Key.bDown ? H - 9 : H - 3;
        Out.DrawTriangle({X - 6, Base}, {X, Tip}, {X + 6, Base}, Key.Color);
        Out.SetHitProxy(nullptr);
    }
    for (int32 i = 0; i < int32(Keys.size()); ++i)
    {
        Out.SetHitProxy(_KeyProxy(i, Params));
        Out.DrawLabel(InterpDraw_KeyPixel(Keys[size_t(i)].Time, Params) + 2, _LabelY(Params), Keys[size_t(i)].Label,
                      Params.KeyLabelColor, true);
        Out.SetHitProxy(nullptr);
    }
}

// A bar from pixel S to E: outline (the selection colour when selected), then fill.
void _DrawBar(int32 KeyIndex, int32 S, int32 E, const FColor& Fill, const FInterpTrackDrawParams& Params,
              FInterpTrackDrawList& Out)
{
    const int32 H = Params.TrackHeight;
    const bool bSelected = InterpDraw_IsSelected(KeyIndex, Params);
    Out.SetHitProxy(_KeyProxy(KeyIndex, Params));
    // The outline takes in both end pixels and the fill stays one pixel inside it: S = 10 and E =
    // 50 give an outline 41 wide from 10 and a fill 39 wide from 11.
    Out.DrawOutline(S, 3, E - S + 1, H - 6, bSelected ? Params.SelectedKeyColor : FColor(0, 0, 0, 255));
    Out.DrawBox(S + 1, 4, E - S - 1, H - 8, Fill);
    Out.SetHitProxy(nullptr);
}

// The start and end handles of a selected key, each picking its input.
void _DrawHandles(UInterpTrack* Track, int32 KeyIndex, int32 S, int32 E, const FInterpTrackDrawParams& Params,
                  FInterpTrackDrawList& Out)
{
    const int32 H = Params.TrackHeight;
    // The handles get their own proxies, which carry the input type and key index that BeginDrag
    // takes. Callers draw them after the bar, so they lie over its ends.
    Out.SetHitProxy(new HInterpEdInputInterface(Track, InterpEdInput_StartHandle, KeyIndex));
    Out.DrawBox(S - 2, 3, 4, H - 6, Params.HandleColor);
    Out.SetHitProxy(new HInterpEdInputInterface(Track, InterpEdInput_EndHandle, KeyIndex));
    Out.DrawBox(E - 1, 3, 4, H - 6, Params.HandleColor);
    Out.SetHitProxy(nullptr);
}

// An animation key as the bars show it.
struct FAnimBarKey
{
    float Time = 0.0f;
    FString Name;
    float StartOffset = 0.0f;
    float EndOffset = 0.0f;
    float PlayRate = 1.0f;
    bool bLooping = false;
    bool bReverse = false;
    bool bBlend = false;
    // Stays 0 when no length lookup is given; a bar that neither blends nor loops then ends where
    // it starts.
    float Length = 0.0f; // the animation's, seconds
};

inline constexpr FColor AnimBarFill{0, 150, 200, 255};
inline constexpr FColor AnimBlendFill{10, 100, 10, 255};

// Where a key's bar ends: a blend key at the next key (0.5 s on for the
// last); a looping key at the next key (the Matinee's end for the last);
// any other where its animation, cut and played at its rate, ends.
float _AnimBarEnd(const TArray<FAnimBarKey>& Keys, int32 i, const FInterpTrackDrawParams& Params)
{
    const FAnimBarKey& Key = Keys[size_t(i)];
    const bool bLast = i + 1 >= int32(Keys.size());
    // The blend test comes first, so a blend key that is also marked as looping is still treated
    // as a blend.
    if (Key.bBlend)
        return bLast ? Key.Time + InterpAnimLastBlendSeconds : Keys[size_t(i + 1)].Time;
    // For the last key, the maximum keeps the end from falling before the start when the key lies
    // past the Matinee's end.
    if (Key.bLooping)
        return bLast ? std::max(Key.Time, Params.InterpLength) : Keys[size_t(i + 1)].Time;
    // Offsets that cut away more than the whole animation give 0, not a negative length. For
    // example, length 4 with offsets 0.5 and 0.5 leaves 3 seconds; at rate 2 a key at time 2 then
    // ends at 3.5. A rate of 0 or less is drawn as if it were 1.
    const float Played = std::max(0.0f, Key.Length - Key.StartOffset - Key.EndOffset);
    return Key.Time + (Key.PlayRate > 0.0f ? Played / Key.PlayRate : Played);
}

// Parts are added only where they differ from plain playback, so a key can read "Walk (0.50->0.25)
// x2.00 (Reverse)". A blend key shows just "Blend", whatever its other values.
FString _AnimBarLabel(const FAnimBarKey& Key, const FInterpTrackDrawParams& Params)
{
    if (Key.bBlend)
        return FString(TEXT("Blend"));
    FString Label = Key.Name;
    if (Key.StartOffset > 0.0f || Key.EndOffset > 0.0f)
        Label += FString::Printf(TEXT(" (%2.2f->%2.2f)"), double(Key.StartOffset), double(Key.EndOffset));
    // The comparison is exact, so a rate of 1.001 still adds a suffix, printed as x1.00.
    if (Key.PlayRate != 1.0f)
        Label += FString::Printf(TEXT(" x%2.2f"), double(Key.PlayRate));
    if (Key.bReverse)
        Label += FString::Printf(TEXT(" (%s)"), *Params.ReverseWord);
    return Label;
}

void _DrawAnimBars(UInterpTrack* Track, const TArray<FAnimBarKey>& Keys, const FInterpTrackDrawParams& Params,
                   FInterpTrackDrawList& Out)
{
    // A bar that doesn't loop isn't cut at the next key, so bars can overlap; the later key is
    // then drawn over the earlier one. Labels wait for the second loop so that no bar covers them.
    for (int32 i = 0; i < int32(Keys.size()); ++i)
    {
        const int32 S = InterpDraw_KeyPixel(Keys[size_t(i)].Time, Params);
        const int32 E = InterpDraw_KeyPixel(_AnimBarEnd(Keys, i, Params), Params);
        _DrawBar(i, S, E, Keys[size_t(i)].bBlend ? AnimBlendFill : AnimBarFill, Params, Out);
        if (InterpDraw_IsSelected(i, Params))
            _DrawHandles(Track, i, S, E, Params, Out);
    }
    for (int32 i = 0; i < int32(Keys.size()); ++i)
    {
        Out.SetHitProxy(_KeyProxy(i, Params));
        Out.DrawLabel(InterpDraw_KeyPixel(Keys[size_t(i)].Time, Params) + 2, _LabelY(Params),
                      _AnimBarLabel(Keys[size_t(i)], Params), Params.KeyLabelColor, true);
        Out.SetHitProxy(nullptr);
    }
}

float _AnimLength(const FInterpTrackDrawParams& Params, FName Group, FName Anim)
{
    // The lookup is optional, and without it every animation counts as 0 seconds long.
    return Params.AnimLength ? Params.AnimLength(Group, Anim) : 0.0f;
}
} // namespace

// ---- Event tracks ----

void DrawTrack(const UInterpTrackQuorPlayVorl& Track, const FInterpTrackDrawParams& Params, FInterpTrackDrawList& Out)
{
    // Both tables are indexed by the raw Action value, so their order must match the QVK_
    // constants, and a constant added to the known range needs an entry in each.
    static constexpr FColor ActionColors[] = {{255, 64, 64, 255}, {64, 64, 255, 255}, {64, 255, 64, 255}};
    static constexpr const TCHAR* ActionLabels[] = {TEXT("Start"), TEXT("Stop"), TEXT("Fade")};
    TArray<FEventKeyLook> Keys;
    for (int32 i = 0; i < int32(Track.VorlKeys.size()); ++i)
    {
        const uint8 Action = Track.VorlKeys[size_t(i)].Action;
        // Guards the table lookups: a value above QVK_Fade takes the track's own colour and the
        // label "none", and points up.
        const bool bKnown = Action <= QVK_Fade;
        Keys.push_back({Track.VorlKeys[size_t(i)].Time, Action == QVK_Stop || Action == QVK_Fade,
                        bKnown ? ActionColors[Action] : Track.GetKeyframeColor(i),
                        FString(bKnown ? ActionLabels[Action] : TEXT("none"))});
    }
    _DrawEventKeys(Keys, ESelectReach::High, Params, Out);
}

void DrawTrack(const UInterpTrackQuorToggleHidden& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out)
{
    // The bars go in before the triangles and labels, so these stay visible on top. No key proxy
    // is set for the bars; a key is picked by its triangle or label.
    const TArray<FQuorToggleHiddenKey>& ToggleKeys = Track.ToggleKeys;
    for (int32 i = 0; i < int32(ToggleKeys.size()); ++i)
    {
        if (ToggleKeys[size_t(i)].Action != QTH_Show)
            continue;
        // The next key ends the bar whatever its action is, so two Show keys in a row give two
        // bars that meet.
        const float EndTime = i + 1 < int32(ToggleKeys.size()) ? ToggleKeys[size_t(i + 1)].Time : Params.InterpLength;
        const int32 S = InterpDraw_KeyPixel(ToggleKeys[size_t(i)].Time, Params);
        const int32 E = InterpDraw_KeyPixel(EndTime, Params);
        if (E <= S) // a Matinee that ends before the key shows nothing of it
            continue;
        Out.DrawBox(S, 3, E - S, Params.TrackHeight - 6, FLinearColor(0.0f, 0.75f, 0.75f, 1.0f));
    }
    TArray<FEventKeyLook> Keys;
    for (int32 i = 0; i < int32(ToggleKeys.size()); ++i)
    {
        const uint8 Action = ToggleKeys[size_t(i)].Action;
        Keys.push_back({ToggleKeys[size_t(i)].Time, Action == 1 || Action == 2, Track.GetKeyframeColor(i),
                        FString(Action == 0 ? TEXT("Show") : Action == 1 ? TEXT("Hide") : TEXT("none"))});
    }
    _DrawEventKeys(Keys, ESelectReach::High, Params, Out);
}

void DrawTrack(const UInterpTrackQuorSubtitle& Track, const FInterpTrackDrawParams& Params, FInterpTrackDrawList& Out)
{
    TArray<FEventKeyLook> Keys;
    // Every subtitle key points down, so the selected ones all use the lower reach passed below.
    for (int32 i = 0; i < int32(Track.SubtitleKeys.size()); ++i)
        Keys.push_back({Track.SubtitleKeys[size_t(i)].Time, true, Track.GetKeyframeColor(i),
                        Track.SubtitleKeys[size_t(i)].TextLabel});
    _DrawEventKeys(Keys, ESelectReach::Low, Params, Out);
}

void DrawTrack(const UInterpTrackQuorForceFeedback& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out)
{
    TArray<FEventKeyLook> Keys;
    for (int32 i = 0; i < int32(Track.FFKeys.size()); ++i)
    {
        const FString& Name = Track.FFKeys[size_t(i)].WaveformName;
        // An empty name and "None" in any letter case both mean stop; such a key points up and
        // reads *STOP*, while a named waveform points down.
        const bool bStop = Name.IsEmpty() || Name.Equals(FString(TEXT("None")), ESearchCase::IgnoreCase);
        Keys.push_back({Track.FFKeys[size_t(i)].Time, !bStop, Track.GetKeyframeColor(i),
                        bStop ? FString(TEXT("*STOP*")) : Name});
    }
    _DrawEventKeys(Keys, ESelectReach::Low, Params, Out);
}

void DrawTrack(const UInterpTrackQvAnimNotifyReceiver& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out)
{
    TArray<FEventKeyLook> Keys;
    for (int32 i = 0; i < int32(Track.ReceiverKeys.size()); ++i)
    {
        // Only the lowest bit of Flags decides; the other bits don't affect the drawing.
        const bool bOn = (Track.ReceiverKeys[size_t(i)].Flags & 1u) != 0;
        Keys.push_back({Track.ReceiverKeys[size_t(i)].Time, !bOn, Track.GetKeyframeColor(i),
                        FString(bOn ? TEXT("On") : TEXT("Off"))});
    }
    _DrawEventKeys(Keys, ESelectReach::High, Params, Out);
}

// ---- Node control ----

void DrawTrack(const UInterpTrackAnimNodeCtrlInt& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out)
{
    // The handle proxies take a track that isn't const; nothing is changed through this pointer
    // here.
    UInterpTrack* Self = const_cast<UInterpTrackAnimNodeCtrlInt*>(&Track);
    const int32 H = Params.TrackHeight;
    for (int32 i = 0; i < int32(Track.Keys.size()); ++i)
    {
        const FAnimNodeCtrlIntKey& Key = Track.Keys[size_t(i)];
        const int32 S = InterpDraw_KeyPixel(Key.Time, Params);
        const int32 E = InterpDraw_KeyPixel(Key.Time + Key.Duration, Params);
        _DrawBar(i, S, E, FColor(0, 100, 200, 255), Params, Out);
        if (Key.BlendTime > 0.0f)
        {
            // The blend shows as a wedge over the bar: full height at the key, falling to nothing
            // at the pixel where the blend time ends.
            const float B = float(InterpDraw_KeyPixel(Key.Time + Key.BlendTime, Params));
            Out.SetHitProxy(_KeyProxy(i, Params));
            Out.DrawTriangle({float(S + 1), 4.0f}, {B - 1, float(H - 4)}, {float(S + 1), float(H - 4)},
                             FColor(10, 100, 10, 255));
            Out.SetHitProxy(nullptr);
        }
        // Comes after the wedge so that the handles lie over it.
        if (InterpDraw_IsSelected(i, Params))
            _DrawHandles(Self, i, S, E, Params, Out);
    }
    for (int32 i = 0; i < int32(Track.Keys.size()); ++i)
    {
        Out.SetHitProxy(_KeyProxy(i, Params));
        Out.DrawLabel(InterpDraw_KeyPixel(Track.Keys[size_t(i)].Time, Params) + 8, _LabelY(Params),
                      FString::Printf(TEXT("%d"), Track.Keys[size_t(i)].ChildIndex), Params.KeyLabelColor, true);
        Out.SetHitProxy(nullptr);
    }
}

// ---- Animation bars ----

void DrawTrack(const UInterpTrackAnimControl& Track, const FInterpTrackDrawParams& Params, FInterpTrackDrawList& Out)
{
    TArray<FAnimBarKey> Keys;
    for (int32 i = 0; i < int32(Track.AnimSeqs.size()); ++i)
    {
        const FAnimControlTrackKey& Seq = Track.AnimSeqs[size_t(i)];
        FAnimBarKey Key;
        Key.Time = Seq.StartTime;
        Key.Name = Seq.AnimSeqName.ToString();
        Key.StartOffset = Seq.AnimStartOffset;
        Key.EndOffset = Seq.AnimEndOffset;
        Key.PlayRate = Seq.AnimPlayRate;
        Key.bLooping = Seq.bLooping;
        Key.bReverse = Seq.bReverse;
        // The track decides by index whether this is a blend key, whereas a face key is asked
        // directly.
        Key.bBlend = Track.IsBlendKey(i);
        // These keys have no group, so the lookup gets an empty name for it; the face track passes
        // its GroupName.
        Key.Length = _AnimLength(Params, FName(), Seq.AnimSeqName);
        Keys.push_back(Key);
    }
    _DrawAnimBars(const_cast<UInterpTrackAnimControl*>(&Track), Keys, Params, Out);
}

void DrawTrack(const UInterpTrackQuorPlayFaceFx& Track, const FInterpTrackDrawParams& Params,
               FInterpTrackDrawList& Out)
{
    TArray<FAnimBarKey> Keys;
    // No key may be skipped here: the bar's index is also the index that its handles carry into
    // FaceFxKeys.
    for (const FQuorFaceFxKey& Face : Track.FaceFxKeys)
    {
        FAnimBarKey Key;
        Key.Time = Face.Time;
        Key.Name = FString::Printf(TEXT("%s.%s"), *Face.GroupName.ToString(), *Face.AnimName.ToString());
        Key.StartOffset = Face.StartOffset;
        Key.EndOffset = Face.EndOffset;
        Key.PlayRate = Face.PlayRate;
        Key.bLooping = (Face.Flags & QUORFACEFX_LOOP) != 0;
        Key.bReverse = (Face.Flags & QUORFACEFX_REVERSE) != 0;
        Key.bBlend = Face.IsBlendKey();
        Key.Length = _AnimLength(Params, Face.GroupName, Face.AnimName);
        Keys.push_back(Key);
    }
    _DrawAnimBars(const_cast<UInterpTrackQuorPlayFaceFx*>(&Track), Keys, Params, Out);
}

// ---- The face track's drag ----

bool FQuorFaceFxInputInterface::BeginDrag(const UInterpTrackQuorPlayFaceFx& Track, int32 InputType, int32 KeyIndex)
{
    // Dropping the old copy first means that a refused start leaves no drag active, and Drag then
    // does nothing.
    DragKey.reset();
    if ((InputType != InterpEdInput_StartHandle && InputType != InterpEdInput_EndHandle) || KeyIndex < 0 ||
        KeyIndex >= int32(Track.FaceFxKeys.size()))
        return false;
    DragInputType = InputType;
    DragKeyIndex = KeyIndex;
    // A copy, not a pointer, because Drag overwrites the key in the track and still needs the
    // values from the start.
    DragKey = std::make_unique<FQuorFaceFxKey>(Track.FaceFxKeys[size_t(KeyIndex)]);
    return true;
}

// DeltaPixels must be the whole distance since BeginDrag, not the step since the last call,
// because each result is worked out from the copied key. Dragging past a limit and back therefore
// returns to the starting values without drift.
void FQuorFaceFxInputInterface::Drag(UInterpTrackQuorPlayFaceFx& Track, float DeltaPixels, float PixelsPerSec,
                                     float AnimLength, bool bCtrlDown) const
{
    // The index is checked again because the track may have lost keys since BeginDrag. Writing the
    // scale test as a negation also turns away a NaN, along with zero and negative values.
    if (!DragKey || DragKeyIndex >= int32(Track.FaceFxKeys.size()) || !(PixelsPerSec > 0.0f))
        return;
    const float DeltaSeconds = DeltaPixels / PixelsPerSec;
    const FQuorFaceFxKey& From = *DragKey;
    FQuorFaceFxKey& Key = Track.FaceFxKeys[size_t(DragKeyIndex)];
    if (DragInputType == InterpEdInput_StartHandle)
    {
        // Start and end cuts together can't exceed the animation. With length 4, start 0.5 and end
        // 1, dragging 100 pixels at 50 pixels a second gives 2.5, under the limit of 3. The inner
        // maximum keeps the upper bound from dropping below 0, which std::clamp doesn't allow.
        // Key.Time stays as it is.
        Key.StartOffset = std::clamp(From.StartOffset + DeltaSeconds, 0.0f, std::max(0.0f, AnimLength - From.EndOffset));
        return;
    }
    if (bCtrlDown)
    {
        // The bar's end follows the mouse: the played part lasts longer or shorter.
        const float Played = AnimLength - From.StartOffset - From.EndOffset;
        // For example, 3 seconds of animation at rate 1 last 3 seconds; dragging the end 3 seconds
        // to the right makes that 6, so the rate becomes 0.5.
        const float Duration = From.PlayRate > 0.0f ? Played / From.PlayRate : 0.0f;
        const float NewDuration = Duration + DeltaSeconds;
        // With nothing left to play, or an end dragged to or before the start, the rate keeps its
        // last value; this avoids a division by zero and a negative rate. The floor of 0.0001
        // keeps the rate above zero on very long drags.
        if (Played > 0.0f && NewDuration > 0.0f)
            Key.PlayRate = std::max(0.0001f, Played / NewDuration);
        return;
    }
    // Dragging right lengthens the bar, so less is cut from the end, hence the minus sign. The
    // rate turns seconds on the bar into seconds of animation: at rate 2, half a second to the
    // right lowers an end offset of 1.5 to 0.5.
    Key.EndOffset = std::clamp(From.EndOffset - DeltaSeconds * From.PlayRate, 0.0f,
                               std::max(0.0f, AnimLength - From.StartOffset));
}
