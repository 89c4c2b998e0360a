// The configuration block of a save, from bytes: applied, it leaves every
// slider of the menu settings in 0..1 (NaN gives the default) and the display
// gamma in 1..3.4, and read back it gives the block with its sliders made
// safe and only the bits the options name. Seeds: the defaults, every switch
// on, and sliders out of range or NaN.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Engine/GameClient.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cmath>
#include <cstring>

namespace
{
bool InUnit(float X)
{
    return !std::isnan(X) && X >= 0.0f && X <= 1.0f;
}

bool SameBits(float A, float B)
{
    return std::memcmp(&A, &B, sizeof(float)) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Game_InstallFieldLinks(), true);
    (void)Ready;
    if (Size != sizeof(FDaxConfigValues))
        return 0;
    FDaxConfigValues In;
    std::memcpy(&In, Data, Size);

    FPellMenuSystemData System;
    PellMenu_BindSystemData(&System);
    FDaxConfigValues::Apply(In, FDaxConfigValues::AllItems);
    const FPellSystemDataBlock& B = System.GetBlock();
    for (float X :
         {B.Brightness, B.MainVolume, B.MusicVolume, B.EffectVolume, B.VoiceVolume, B.CameraSensitivity})
        FUZZ_CHECK(InUnit(X), "a loaded slider out of range");
    const float Gamma = appGetDisplayGamma();
    FUZZ_CHECK(Gamma >= 1.0f && Gamma <= 3.4f + 1e-5f, "display gamma out of range");

    FDaxConfigValues Back;
    FDaxConfigValues::Read(Back, FDaxConfigValues::AllItems);
    PellMenu_BindSystemData(nullptr);
    // Without an audio device the volumes read full; the rest come back.
    FUZZ_CHECK(SameBits(Back.Sensitivity, FDaxConfigValues::CheckSlider(9, In.Sensitivity)),
               "sensitivity did not come back");
    FUZZ_CHECK(std::fabs(Back.Brightness - FDaxConfigValues::CheckSlider(0, In.Brightness)) < 1e-5f,
               "brightness did not come back");
    FUZZ_CHECK(Back.ViewFlags == (In.ViewFlags & 0x3u) && Back.CameraFlags == (In.CameraFlags & 0x3u) &&
                   Back.FollowFlags == (In.FollowFlags & 0x1u) &&
                   Back.SystemFlags == (In.SystemFlags & 0x3fu),
               "a switch did not come back");
    FUZZ_CHECK(Back.Reserved32 == 0 && Back.Reserved36 == 0, "a reserved field was filled");
    appSetDisplayGamma(2.2f);
    return 0;
}
