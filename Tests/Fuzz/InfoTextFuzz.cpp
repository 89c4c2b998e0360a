// Info-text records from bytes, as the editor reads the game's dump: every
// value read is finite, a kind not found keeps its start values, and every
// entry offered writes what it covers while the others write nothing.
#include "Development/Src/QuorEditor/InfoText/QuorInfoText.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{
bool _Finite(const FVector& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), true);
    (void)Ready;
    if (Size > (1u << 16))
        return 0;
    const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
    const FQuorInfoText Info = InfoText_Parse(Text.Str());

    FUZZ_CHECK(_Finite(Info.PlayerLocation) && _Finite(Info.CameraLocation) && std::isfinite(Info.CameraFovy),
               "a value read is not finite");
    FUZZ_CHECK(Info.bPlayerLocation || Info.PlayerLocation == FVector(), "a location not found was written");
    FUZZ_CHECK(Info.bCameraLocation || Info.CameraLocation == FVector(), "a location not found was written");
    FUZZ_CHECK(Info.bPlayerRotation || Info.PlayerRotation == FRotator(), "a rotation not found was written");
    FUZZ_CHECK(Info.bCameraRotation || Info.CameraRotation == FRotator(), "a rotation not found was written");
    FUZZ_CHECK(Info.bCameraFovy || Info.CameraFovy == 45.0f, "a field of view not found was written");

    const TArray<FString> Offered = InfoText_LocRotChoices(Info);
    for (const FString& Choice : Offered)
    {
        FVector Location(-1, -1, -1);
        FRotator Rotation(-1, -1, -1);
        FUZZ_CHECK(InfoText_ApplyLocRotChoice(Info, Choice, Location, Rotation),
                   "an offered entry wrote nothing");
    }
    for (const TCHAR* Choice : {TEXT("Player - Location & Rotation"), TEXT("Camera - Location & Rotation")})
    {
        const bool bOffered = std::find(Offered.begin(), Offered.end(), FString(Choice)) != Offered.end();
        FVector Location(-1, -1, -1);
        FRotator Rotation(-1, -1, -1);
        if (!InfoText_ApplyLocRotChoice(Info, Choice, Location, Rotation))
            FUZZ_CHECK(!bOffered && Location == FVector(-1, -1, -1) && Rotation == FRotator(-1, -1, -1),
                       "an entry not taken wrote a value");
    }
    float Fovy = -1.0f;
    const bool bFovy = InfoText_ApplyFloatChoice(Info, TEXT("Camera - Fovy"), Fovy);
    FUZZ_CHECK(bFovy == Info.bCameraFovy && InfoText_FloatChoices(Info).size() == (bFovy ? 1u : 0u),
               "the field of view entry does not follow its line");
    FUZZ_CHECK(bFovy ? Fovy == Info.CameraFovy : Fovy == -1.0f,
               "the field of view entry wrote the wrong value");
    return 0;
}
