/*
 * Registers the data words of the animation and face key kinds as reflected properties, which is
 * the only behaviour these classes have here.
 */
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"

IMPLEMENT_CLASS(UVFXTrackKeyFrameAnim)
IMPLEMENT_CLASS(UVFXTrackKeyFrameFaceFX)

void UVFXTrackKeyFrameAnim::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackKeyFrameAnim, KeyData0, CPF_None);
    VDK_PROPERTY(UVFXTrackKeyFrameAnim, KeyData1, CPF_None);
    VDK_PROPERTY(UVFXTrackKeyFrameAnim, KeyData2, CPF_None);
}

// The flags are CPF_None, unlike the CPF_Edit of the track kinds' own settings.
void UVFXTrackKeyFrameFaceFX::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackKeyFrameFaceFX, KeyWord, CPF_None);
    VDK_PROPERTY(UVFXTrackKeyFrameFaceFX, KeyData0, CPF_None);
    VDK_PROPERTY(UVFXTrackKeyFrameFaceFX, KeyData1, CPF_None);
    VDK_PROPERTY(UVFXTrackKeyFrameFaceFX, KeyData2, CPF_None);
    VDK_PROPERTY(UVFXTrackKeyFrameFaceFX, KeyData3, CPF_None);
}
