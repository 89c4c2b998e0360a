// A stored window position from bytes (the text of the ini value): loaded,
// it gives a size of at least 1 x 1 that stores and loads back the same;
// refused, the caller's defaults stay.
#include "Platform/Core/Config.h"
#include "Platform/Editor/WindowPosManager.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(),
                               GEditorIni = TEXT("..\\QuorGame\\Config\\FuzzEditor.ini"), true);
    (void)Ready;

    GConfig->Reset();
    const FString Value = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
    GConfig->SetString(TEXT("WindowPosManager"), TEXT("Fuzz"), Value, GEditorIni);

    int32 X = -1, Y = -2, W = -3, H = -4;
    if (!FWindowPosManager::LoadPosition(TEXT("Fuzz"), X, Y, W, H))
    {
        FUZZ_CHECK(X == -1 && Y == -2 && W == -3 && H == -4, "a refused position changed the defaults");
        return 0;
    }
    FUZZ_CHECK(W >= 1 && H >= 1, "a loaded size below 1");
    FWindowPosManager::SavePosition(TEXT("Fuzz"), X, Y, W, H);
    int32 X2 = 0, Y2 = 0, W2 = 0, H2 = 0;
    FUZZ_CHECK(FWindowPosManager::LoadPosition(TEXT("Fuzz"), X2, Y2, W2, H2),
               "a stored position does not load");
    FUZZ_CHECK(X2 == X && Y2 == Y && W2 == W && H2 == H, "a stored position came back changed");
    GConfig->Reset();
    return 0;
}
