// Ini files from bytes: every section and key read through each typed
// getter; then one new key is written and the file flushed, and read again
// every untouched value must be as it was.
#include "Platform/Core/Config.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"
#include "Tests/Fuzz/Support/IniSections.h"

namespace
{
const FString IniFile = TEXT("..\\QuorGame\\Config\\FuzzInput.ini");
const TCHAR* ProbeSection = TEXT("VdkFuzzProbe");

using FSnapshot = std::vector<std::pair<FString, TArray<std::pair<FString, FString>>>>;

FSnapshot ReadAll(const TArray<FString>& Sections)
{
    FSnapshot Out;
    for (const FString& Section : Sections)
    {
        if (Section.Equals(ProbeSection))
            continue;
        TArray<std::pair<FString, FString>> Pairs = Fuzz_AskablePairs(Section, IniFile);
        for (const auto& [Key, Value] : Pairs)
        {
            FString S;
            int32 I = 0;
            float F = 0.f;
            UBOOL B = 0;
            TArray<FString> All;
            FUZZ_CHECK(GConfig->GetString(*Section, *Key, S, IniFile), "a listed key cannot be read");
            GConfig->GetInt(*Section, *Key, I, IniFile);
            GConfig->GetFloat(*Section, *Key, F, IniFile);
            GConfig->GetBool(*Section, *Key, B, IniFile);
            FUZZ_CHECK(GConfig->GetArray(*Section, *Key, All, IniFile) && !All.empty(),
                       "a listed key has no values");
        }
        Out.emplace_back(Section, std::move(Pairs));
    }
    return Out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), true);
    (void)Ready;

    Fuzz_WriteScratchFile("QuorGame/Config/FuzzInput.ini", Data, Size);
    GConfig->Reset();
    const TArray<FString> Sections = Fuzz_IniSectionNames(Data, Size);
    const FSnapshot Before = ReadAll(Sections);

    GConfig->SetString(ProbeSection, TEXT("Touched"), TEXT("1"), IniFile);
    GConfig->Flush(true, IniFile);
    GConfig->Reset();
    FUZZ_CHECK(ReadAll(Sections) == Before, "writing one key back changed values that were not touched");
    GConfig->Reset();
    return 0;
}
