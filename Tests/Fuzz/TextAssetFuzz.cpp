// The text form of objects from bytes, read as the content commandlets read
// their files, into a fresh package; what was made is written out again.
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Tests/Fuzz/Support/FuzzClasses.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), Fuzz_InitClasses(), true);
    (void)Ready;

    UPackage* Outer = CreatePackage(TEXT("FuzzTextInput"));
    TArray<UObject*> Objects;
    if (Fuzz_ImportText(Data, Size, Outer, Objects))
        for (UObject* Obj : Objects)
            (void)ExportObjectText(Obj);
    Outer->MarkPendingKill();
    Fuzz_CollectObjects();
    return 0;
}
