// FBX camera scenes from bytes, read as the FBX camera import reads them: an
// input "<clip list>\0<FBX>" brings its clip list, any other input is the
// FBX alone. What imports must keep the asset's rules and evaluate over its
// whole time line. Seeds: the content script's scene (Content/Tools/make_cameras.py)
// with and without its clip list.
#include "Development/Src/QuorEditor/FBXCamera/FBXCameraImport.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cmath>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready =
        (Fuzz_QuietLog(), UQvFBXCameraData::StaticClass(), UObject::StaticInitClasses(), true);
    (void)Ready;

    std::optional<FString> ClipList;
    const uint8_t* Fbx = Data;
    size_t FbxSize = Size;
    if (const void* Nul = std::memchr(Data, 0, Size))
    {
        const size_t TextSize = size_t(static_cast<const uint8_t*>(Nul) - Data);
        ClipList = FString::FromUtf8(std::string(reinterpret_cast<const char*>(Data), TextSize));
        Fbx = Data + TextSize + 1;
        FbxSize = Size - TextSize - 1;
    }
    UQvFBXCameraData* Camera = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
    FString Error;
    if (ImportFBXCameraMemory(Fbx, FbxSize, ClipList, Camera, Error))
    {
        FString Why;
        FUZZ_CHECK(Camera->Validate(Why), "an imported asset breaks its rules");
        FUZZ_CHECK(!Camera->Cameras.empty() && !Camera->Clips.empty(), "an import made no camera or clip");
        const float Duration = Camera->GetDuration();
        for (int32 Step = 0; Step <= 8; ++Step)
        {
            FMatrix M;
            float Roll = 0, Fov = 0;
            const int32 Index = Camera->Calc(Duration * float(Step) / 8.0f, M, Roll, Fov);
            FUZZ_CHECK(Index >= 0 && size_t(Index) < Camera->Cameras.size(), "a clip names no camera");
        }
        (void)Camera->GetDesc();
    }
    else
        FUZZ_CHECK(!Error.IsEmpty(), "a refused scene names no fault");
    UObject::StaticDestroyObject(Camera);
    return 0;
}
