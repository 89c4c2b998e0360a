/*
 * Registers the two lists as properties and finds the data on a sequence by its class.
 */
#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"

IMPLEMENT_CLASS(UVFXVorlAnimSequenceExtraData)

void UVFXVorlAnimSequenceExtraData::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXVorlAnimSequenceExtraData, KeyTimes, CPF_None);
    VDK_PROPERTY(UVFXVorlAnimSequenceExtraData, Values, CPF_None);
}

UVFXVorlAnimSequenceExtraData* FindVorlAnimExtraData(const UAnimSequence* Sequence)
{
    // A null sequence gives null; the static_cast relies on the lookup returning only objects of
    // the class asked for.
    return Sequence ? static_cast<UVFXVorlAnimSequenceExtraData*>(
                          Sequence->FindExtraData(UVFXVorlAnimSequenceExtraData::StaticClass()))
                    : nullptr;
}
