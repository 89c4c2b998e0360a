// Debug console lines from bytes: a line is either refused with a reason or
// read into a function name and at most 20 arguments, and calling it never
// reaches outside a record, whatever the numbers typed.
#include "Development/Src/QuorGame/Battle/Debug/BattleConsole.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool bQuiet = []
    {
        Fuzz_QuietLog();
        return true;
    }();
    (void)bQuiet;
    if (Size > 4096)
        return 0;
    const FString Line = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
    FBattleConsoleLine Parsed;
    FString Error;
    if (!BattleConsole_ParseLine(Line, Parsed, Error))
    {
        if (Error.IsEmpty())
            Fuzz_Fail("a refused console line gave no reason");
        return 0;
    }
    if (Parsed.Name.empty() || Parsed.Count < 0 || Parsed.Count > BATTLE_CONSOLE_MAX_ARGS)
        Fuzz_Fail("a read console line has no name or too many arguments");
    // Only the record accessors are called: they check every index typed
    // (no sheet set is loaded here, so every row is refused).
    if (Parsed.Name.rfind("BtlDbg", 0) == 0)
        BattleConsole_CallByName(Parsed.Name.c_str(), Parsed.Count, Parsed.Args);
    return 0;
}
