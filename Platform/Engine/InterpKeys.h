// Key arrays of Matinee tracks: every key type has a float time, and the
// arrays are kept in time order. The engine's own tracks put a new key after
// the keys at its time; the game's event tracks put it in front of them.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <algorithm>
#include <cmath>

enum class EInterpKeyTie : uint8
{
    AfterEqual,
    BeforeEqual,
};

// A key's time: its Time field, unless the key type's specialisation (in the
// file of its track) names another.
template <class KeyType> struct TInterpKeyTime
{
    static float& Of(KeyType& Key) { return Key.Time; }
    static float Of(const KeyType& Key) { return Key.Time; }
};

template <class KeyType> float& InterpKeys_TimeOf(KeyType& Key)
{
    return TInterpKeyTime<KeyType>::Of(Key);
}

template <class KeyType> float InterpKeys_TimeOf(const KeyType& Key)
{
    return TInterpKeyTime<KeyType>::Of(Key);
}

inline bool InterpKeys_IsValidIndex(int32 Index, size_t Num)
{
    return Index >= 0 && size_t(Index) < Num;
}

template <class KeyType> bool InterpKeys_IsValid(const TArray<KeyType>& Keys, int32 KeyIndex)
{
    return InterpKeys_IsValidIndex(KeyIndex, Keys.size());
}

// Where a new key at Time goes.
template <class KeyType> int32 InterpKeys_InsertIndex(const TArray<KeyType>& Keys, float Time, EInterpKeyTie Tie)
{
    const auto It = Tie == EInterpKeyTie::BeforeEqual
                        ? std::lower_bound(Keys.begin(), Keys.end(), Time,
                                           [](const KeyType& Key, float T) { return InterpKeys_TimeOf(Key) < T; })
                        : std::upper_bound(Keys.begin(), Keys.end(), Time,
                                           [](float T, const KeyType& Key) { return T < InterpKeys_TimeOf(Key); });
    return int32(It - Keys.begin());
}

// Inserts Key at its time's place; answers its index.
template <class KeyType> int32 InterpKeys_Insert(TArray<KeyType>& Keys, const KeyType& Key, EInterpKeyTie Tie)
{
    const int32 Index = InterpKeys_InsertIndex(Keys, InterpKeys_TimeOf(Key), Tie);
    Keys.insert(Keys.begin() + Index, Key);
    return Index;
}

// The first and last key's time; 0 and 0 without keys.
template <class KeyType> void InterpKeys_GetTimeRange(const TArray<KeyType>& Keys, float& StartTime, float& EndTime)
{
    StartTime = Keys.empty() ? 0.0f : InterpKeys_TimeOf(Keys.front());
    EndTime = Keys.empty() ? 0.0f : InterpKeys_TimeOf(Keys.back());
}

// The key's time; 0 for an index outside the array.
template <class KeyType> float InterpKeys_GetTime(const TArray<KeyType>& Keys, int32 KeyIndex)
{
    return InterpKeys_IsValid(Keys, KeyIndex) ? InterpKeys_TimeOf(Keys[size_t(KeyIndex)]) : 0.0f;
}

// Moves a key. Without bUpdateOrder only the time changes; with it the key is
// taken out and put back at its new time's place. Answers its new index
// (KeyIndex unchanged for an index outside the array).
template <class KeyType>
int32 InterpKeys_SetTime(TArray<KeyType>& Keys, int32 KeyIndex, float NewKeyTime, bool bUpdateOrder,
                         EInterpKeyTie Tie)
{
    if (!InterpKeys_IsValid(Keys, KeyIndex))
        return KeyIndex;
    if (!bUpdateOrder)
    {
        InterpKeys_TimeOf(Keys[size_t(KeyIndex)]) = NewKeyTime;
        return KeyIndex;
    }
    KeyType Moved = Keys[size_t(KeyIndex)];
    Keys.erase(Keys.begin() + KeyIndex);
    InterpKeys_TimeOf(Moved) = NewKeyTime;
    return InterpKeys_Insert(Keys, Moved, Tie);
}

// Removes the key at a valid index; other indices are ignored.
template <class KeyType> void InterpKeys_Remove(TArray<KeyType>& Keys, int32 KeyIndex)
{
    if (InterpKeys_IsValid(Keys, KeyIndex))
        Keys.erase(Keys.begin() + KeyIndex);
}

// A copy of the key at NewKeyTime's place; its index, INDEX_NONE for an index
// outside the array.
template <class KeyType>
int32 InterpKeys_Duplicate(TArray<KeyType>& Keys, int32 KeyIndex, float NewKeyTime, EInterpKeyTie Tie)
{
    if (!InterpKeys_IsValid(Keys, KeyIndex))
        return INDEX_NONE;
    KeyType Copy = Keys[size_t(KeyIndex)];
    InterpKeys_TimeOf(Copy) = NewKeyTime;
    return InterpKeys_Insert(Keys, Copy, Tie);
}

// The time of the key nearest InPosition among Num keys whose times GetTime
// gives (the first wins a tie), skipping the indices in IgnoreKeys; false
// when no key was considered.
template <class TGetTime>
bool InterpKeys_ClosestSnap(int32 Num, TGetTime GetTime, float InPosition, const TArray<int32>& IgnoreKeys,
                            float& OutPosition)
{
    bool bFound = false;
    float Best = 0.0f;
    for (int32 I = 0; I < Num; ++I)
    {
        if (std::find(IgnoreKeys.begin(), IgnoreKeys.end(), I) != IgnoreKeys.end())
            continue;
        const float Dist = std::fabs(GetTime(I) - InPosition);
        if (!bFound || Dist < Best)
        {
            Best = Dist;
            OutPosition = GetTime(I);
            bFound = true;
        }
    }
    return bFound;
}

template <class KeyType>
bool InterpKeys_ClosestSnap(const TArray<KeyType>& Keys, float InPosition, const TArray<int32>& IgnoreKeys,
                            float& OutPosition)
{
    return InterpKeys_ClosestSnap(
        int32(Keys.size()), [&](int32 I) { return InterpKeys_TimeOf(Keys[size_t(I)]); }, InPosition, IgnoreKeys,
        OutPosition);
}

// The keyframe slots of a track (Interp.h) over one sorted key array, for
// its file to define; a new or moved key goes after the keys at its time.
#define VDK_INTERP_KEY_ARRAY_SLOTS(TrackClass, Keys, KeyType)                                                \
    void TrackClass::GetTimeRange(float& StartTime, float& EndTime) const                                    \
    {                                                                                                        \
        InterpKeys_GetTimeRange(Keys, StartTime, EndTime);                                                   \
    }                                                                                                        \
    float TrackClass::GetKeyframeTime(int32 KeyIndex) const                                                  \
    {                                                                                                        \
        return InterpKeys_GetTime(Keys, KeyIndex);                                                           \
    }                                                                                                        \
    int32 TrackClass::AddKeyframe(float Time, UInterpTrackInst*, uint8)                                      \
    {                                                                                                        \
        KeyType Key;                                                                                         \
        InterpKeys_TimeOf(Key) = Time;                                                                       \
        return InterpKeys_Insert(Keys, Key, EInterpKeyTie::AfterEqual);                                      \
    }                                                                                                        \
    int32 TrackClass::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)                   \
    {                                                                                                        \
        return InterpKeys_SetTime(Keys, KeyIndex, NewKeyTime, bUpdateOrder, EInterpKeyTie::AfterEqual);      \
    }                                                                                                        \
    void TrackClass::RemoveKeyframe(int32 KeyIndex)                                                          \
    {                                                                                                        \
        InterpKeys_Remove(Keys, KeyIndex);                                                                   \
    }                                                                                                        \
    int32 TrackClass::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)                                    \
    {                                                                                                        \
        return InterpKeys_Duplicate(Keys, KeyIndex, NewKeyTime, EInterpKeyTie::AfterEqual);                  \
    }                                                                                                        \
    bool TrackClass::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,               \
                                            float& OutPosition)                                              \
    {                                                                                                        \
        return InterpKeys_ClosestSnap(Keys, InPosition, IgnoreKeys, OutPosition);                            \
    }
