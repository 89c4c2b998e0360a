#include "Development/Src/QuorEditor/FBXCamera/InterpTrackQvFBXCameraHelper.h"

#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/Camera.h"

IMPLEMENT_CLASS(UInterpTrackQvFBXCameraHelper)

namespace
{
// From a successful ValidateNewKey to the InitNewKey that follows it; a weak
// reference, so that data freed in between is not written into a key.
FEditorObjectRef GPendingCameraData;
} // namespace

UQvFBXCameraData* UInterpTrackQvFBXCameraHelper::GetPendingCameraData()
{
    return static_cast<UQvFBXCameraData*>(GPendingCameraData.Get());
}

bool UInterpTrackQvFBXCameraHelper::ValidateNewTrack(UClass*, bool) const
{
    AActor* Actor = GetGroupActor();
    return Actor && Actor->IsA(ACameraActor::StaticClass());
}

bool UInterpTrackQvFBXCameraHelper::ValidateNewKey(UInterpTrack*, float) const
{
    UQvFBXCameraData* Data = nullptr;
    if (GEditor)
        Data = GEditor->GetSelectedObjects()->GetTop<UQvFBXCameraData>();
    GPendingCameraData = FEditorObjectRef(Data);
    if (Data)
        return true;
    appMessageBox(AMT_OK, FString(), LocalizeUnrealEd(TEXT("NoQvFBXCameraDataSelected")));
    return false;
}

void UInterpTrackQvFBXCameraHelper::InitNewKey(UInterpTrack* Track, int32 KeyIndex) const
{
    UQvFBXCameraData* Data = GetPendingCameraData();
    GPendingCameraData = FEditorObjectRef();
    auto* CameraTrack = Cast<UInterpTrackQvFBXCamera>(Track);
    if (!CameraTrack || KeyIndex < 0 || KeyIndex >= CameraTrack->GetNumKeyframes())
        return;
    CameraTrack->CameraKeys[size_t(KeyIndex)].CameraData = Data;
}
