// The Matinee editor's helper of the FBX camera track: the track goes only
// into a group whose actor is a camera, and each new key plays the FBX
// camera data selected in the browser.
#pragma once

#include "Platform/Editor/InterpTrackHelper.h"

class UQvFBXCameraData;

class UInterpTrackQvFBXCameraHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackQvFBXCameraHelper, UInterpTrackHelper, CLASS_None, Editor)

public:
    // True when the active group's actor is a camera actor; refused silently
    // otherwise (also when the group has no instance).
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
    // The first FBX camera data of the editor's selected objects becomes the
    // pending data; with none selected "NoQvFBXCameraDataSelected" is shown
    // and no key is added.
    bool ValidateNewKey(UInterpTrack* Track, float KeyTime) const override;
    // The key at KeyIndex gets the pending data, which is then cleared.
    void InitNewKey(UInterpTrack* Track, int32 KeyIndex) const override;

    // The data the next InitNewKey gives its key; null outside the pair.
    static UQvFBXCameraData* GetPendingCameraData();
};
