// The text form of objects from bytes, read as the content commandlets read
// their files, into a fresh package; what was made is written out again.
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Tests/Fuzz/Support/FuzzClasses.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), Fuzz_InitClasses(), true);
    (void)Ready;

    Fuzz_WriteScratchFile("QuorGame/FuzzInput.t3d", Data, Size);
    FString Text;
    if (!GFileManager->LoadFileToString(Text, TEXT("..\\QuorGame\\FuzzInput.t3d")))
        return 0;
    UPackage* Outer = CreatePackage(TEXT("FuzzTextInput"));
    TArray<UObject*> Objects;
    FString Error;
    if (ImportObjectsText(Text, Outer, Objects, Error))
    {
        for (UObject* Obj : Objects)
            (void)ExportObjectText(Obj);
    }
    else
        FUZZ_CHECK(!Error.IsEmpty(), "refused text names no fault");
    Outer->MarkPendingKill();
    Fuzz_CollectObjects();
    return 0;
}
