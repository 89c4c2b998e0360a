// The editor keys of the animation and face track kinds: data only, kept
// in the track's key array by time.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

class UVFXTrackKeyFrameAnim : public UVFXTrackKeyFrame
{
    DECLARE_CLASS(UVFXTrackKeyFrameAnim, UVFXTrackKeyFrame, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    int32 KeyData0 = 0;
    int32 KeyData1 = 0;
    int32 KeyData2 = 0;
};

class UVFXTrackKeyFrameFaceFX : public UVFXTrackKeyFrame
{
    DECLARE_CLASS(UVFXTrackKeyFrameFaceFX, UVFXTrackKeyFrame, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    int32 KeyWord = 0;
    int32 KeyData0 = 0;
    int32 KeyData1 = 0;
    int32 KeyData2 = 0;
    int32 KeyData3 = 0;
};

// A key of kind TKey at Time, inserted before every key at or after Time;
// its data words after the first start at 0. Answers its index.
template <class TKey> int32 InsertTrackKey(UVFXTrack* Track, float Time)
{
    TKey* Key = ConstructObject<TKey>(Track);
    Key->KeyTime = Time;
    const int32 Index = Track->FindKeyIndexForTime(Time);
    Track->Keys.insert(Track->Keys.begin() + Index, Key);
    return Index;
}
