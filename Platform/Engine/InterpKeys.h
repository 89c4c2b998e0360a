// Key arrays of Matinee tracks: every key type has a float Time, and the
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
                                           [](const KeyType& Key, float T) { return Key.Time < T; })
                        : std::upper_bound(Keys.begin(), Keys.end(), Time,
                                           [](float T, const KeyType& Key) { return T < Key.Time; });
    return int32(It - Keys.begin());
}

// Inserts Key at its time's place; answers its index.
template <class KeyType> int32 InterpKeys_Insert(TArray<KeyType>& Keys, const KeyType& Key, EInterpKeyTie Tie)
{
    const int32 Index = InterpKeys_InsertIndex(Keys, Key.Time, Tie);
    Keys.insert(Keys.begin() + Index, Key);
    return Index;
}

// The first and last key's time; 0 and 0 without keys.
template <class KeyType> void InterpKeys_GetTimeRange(const TArray<KeyType>& Keys, float& StartTime, float& EndTime)
{
    StartTime = Keys.empty() ? 0.0f : Keys.front().Time;
    EndTime = Keys.empty() ? 0.0f : Keys.back().Time;
}

// The key's time; 0 for an index outside the array.
template <class KeyType> float InterpKeys_GetTime(const TArray<KeyType>& Keys, int32 KeyIndex)
{
    return InterpKeys_IsValid(Keys, KeyIndex) ? Keys[size_t(KeyIndex)].Time : 0.0f;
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
        Keys[size_t(KeyIndex)].Time = NewKeyTime;
        return KeyIndex;
    }
    KeyType Moved = Keys[size_t(KeyIndex)];
    Keys.erase(Keys.begin() + KeyIndex);
    Moved.Time = NewKeyTime;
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
    Copy.Time = NewKeyTime;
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
        int32(Keys.size()), [&](int32 I) { return Keys[size_t(I)].Time; }, InPosition, IgnoreKeys, OutPosition);
}
