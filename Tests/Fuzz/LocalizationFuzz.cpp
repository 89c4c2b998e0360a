// Localisation files from bytes: every text of every section must read as the
// ini value with at most its one pair of surrounding quotes removed.
#include "Platform/Core/Config.h"
#include "Platform/Engine/Localization.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"
#include "Tests/Fuzz/Support/IniSections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), true);
    (void)Ready;

    Fuzz_WriteScratchFile("QuorGame/Localization/INT/FuzzInput.int", Data, Size);
    GConfig->Reset();
    const FString File = appLocalizationFile(TEXT("FuzzInput"), TEXT("INT"));
    for (const FString& Section : Fuzz_IniSectionNames(Data, Size))
    {
        for (const auto& [Key, Value] : Fuzz_AskablePairs(Section, File))
        {
            FString Stored;
            GConfig->GetString(*Section, *Key, Stored, File);
            FUZZ_CHECK(Localize(*Section, *Key, TEXT("FuzzInput")) == Stored,
                       "a localised text lost more than its one pair of quotes");
        }
    }
    GConfig->Reset();
    return 0;
}
