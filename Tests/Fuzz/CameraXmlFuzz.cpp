// Camera files (".cam" XML) from bytes, read as the camera file import reads
// them: what imports keeps the asset's rules, holds only finite numbers and
// evaluates over its whole time line; what is refused names its fault and
// leaves the asset as it was. Seeds: the sample camera file, the sections
// one by one, the encodings (Shift_JIS, UTF-8, UTF-16) and malformed files.
#include "Development/Src/QuorEditor/CameraFile/CameraFileImport.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cmath>
#include <string_view>

namespace
{
bool _AllFinite(const UQvFBXCameraData& D)
{
    for (const FQvFBXModel& M : D.Models)
        for (const float V : M.Channels)
            if (!std::isfinite(V))
                return false;
    for (const FQvFBXCamera& C : D.Cameras)
        if (!std::isfinite(C.Roll) || !std::isfinite(C.FieldOfView))
            return false;
    for (const FQvFBXCurve& C : D.Curves)
        for (const FQvFBXCurveKey& K : C.Keys)
            if (!std::isfinite(K.Time) || !std::isfinite(K.Value) || !std::isfinite(K.Left) ||
                !std::isfinite(K.Right))
                return false;
    for (const FQvFBXClip& C : D.Clips)
        if (!std::isfinite(C.Start) || !std::isfinite(C.Stop))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready =
        (Fuzz_QuietLog(), UQvFBXCameraData::StaticClass(), UObject::StaticInitClasses(), true);
    (void)Ready;

    UQvFBXCameraData* Camera = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
    // What the asset held before: one model, one clip and its times.
    Camera->Models.resize(1);
    Camera->Clips.resize(1);
    Camera->StartTime = -7.0f;
    Camera->EndTime = 7.0f;
    FString Error;
    if (ImportQvFBXCameraText(std::string_view(reinterpret_cast<const char*>(Data), Size), Camera, Error))
    {
        FString Why;
        FUZZ_CHECK(Camera->Validate(Why), "an imported asset breaks its rules");
        FUZZ_CHECK(_AllFinite(*Camera), "an imported number is not finite");
        (void)Camera->GetDesc();
        if (!Camera->Clips.empty())
        {
            const float Duration = Camera->GetDuration();
            for (int32 Step = 0; Step <= 8; ++Step)
            {
                FMatrix M;
                float Roll = 0, Fov = 0;
                const int32 Index = Camera->Calc(Duration * float(Step) / 8.0f, M, Roll, Fov);
                FUZZ_CHECK(Index >= 0 && size_t(Index) < Camera->Cameras.size(), "a clip names no camera");
            }
        }
    }
    else
    {
        FUZZ_CHECK(!Error.IsEmpty(), "a refused file names no fault");
        FUZZ_CHECK(Camera->Models.size() == 1 && Camera->Clips.size() == 1 && Camera->Cameras.empty() &&
                       Camera->Curves.empty() && Camera->StartTime == -7.0f && Camera->EndTime == 7.0f,
                   "a refused file changed the asset");
    }
    UObject::StaticDestroyObject(Camera);
    return 0;
}
