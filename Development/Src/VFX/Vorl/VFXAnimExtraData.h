// The timeline's data on an animation sequence: the key times its tracks
// fire at (seconds from the start) and a second list the timeline does not
// read. Found in the sequence's extra-data list by class.
#pragma once

#include "Platform/Engine/AnimSet.h"

class UVFXVorlAnimSequenceExtraData : public UAnimSequenceExtraData
{
    DECLARE_CLASS(UVFXVorlAnimSequenceExtraData, UAnimSequenceExtraData, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    TArray<float> KeyTimes;
    TArray<int32> Values;
};

// The sequence's timeline extra data, or null.
UVFXVorlAnimSequenceExtraData* FindVorlAnimExtraData(const UAnimSequence* Sequence);
