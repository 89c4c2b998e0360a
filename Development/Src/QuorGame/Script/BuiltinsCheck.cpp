// Built-ins that check and report, control logging, read the clock and the
// random generator, and keep the battle's rates and switches.
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Development/Src/QuorGame/Script/ScriptFormat.h"
#include "Platform/Core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <utility>

namespace
{
// Caps the text twice over: it is both limits given to Script_FormatNarrow, and the length
// Builtin_Warn cuts to.
constexpr int32 AssertChars = 4095;
constexpr int32 AssertMaxValues = 10;

FBuiltinSettings GSettings;
FBuiltinServices GServices;

// The text source of a call: blob offsets for scripts, addresses for native code.
FScriptTextSource TextSource(const BuiltinArgs* Args)
{
    if (Args->Script)
    {
        const FJxProgramView& P = Args->Script->GetProgram();
        return FScriptTextSource{true, P.Blob, P.BlobSize};
    }
    return FScriptTextSource{};
}

// The shared body of the assertion and the warning.
int32 Check(BuiltinArgs* Args, bool bHalt)
{
    // The count is tested first, so a call without arguments passes and its missing condition is
    // not read. 1 means passed, 0 failed.
    if (Args->count == 0 || Args->Int(1) != 0)
        return 1;
    if (Args->count >= 2)
    {
        const std::string_view Message = Args->Text(2);
        // Condition and message take the first two places, so the values to format start at values
        // + 2. A call with 14 arguments has 12 left, of which 10 are used.
        const int32 Values = std::min(Args->count - 2, AssertMaxValues);
        ScriptDebug_Write(Script_FormatNarrow(Message, Args->values + 2, Values, TextSource(Args),
                                              AssertChars, AssertChars));
    }
    // Halting comes after the write, so the message of a failed assertion still gets out. A native
    // call has no machine to halt and only receives the 0.
    if (bHalt && Args->Script)
        Args->Script->Halt();
    return 0;
}

// Runs a service, or reports the built-in as not available when it is missing.
template <class F, class S> int32 WithService(BuiltinArgs* Args, EBuiltin Which, const S& Service, F Call)
{
    // The test comes before Call because the callables invoke the service without a check of their
    // own.
    if (!Service)
    {
        Args->Index = int32(Which);
        return Builtin_NotAvailableYet(Args);
    }
    return Call();
}
} // namespace

FBuiltinSettings& Builtin_GetSettings()
{
    return GSettings;
}

void Builtin_ResetSettings()
{
    // Settings go back to their defaults as a whole; the services live in a separate object and
    // stay installed.
    GSettings = FBuiltinSettings();
}

void Builtin_AdvanceBattleWaitTimer(float DeltaSeconds)
{
    GSettings.WaitElapsed += DeltaSeconds;
}

FBuiltinServices& Builtin_GetServices()
{
    return GServices;
}

void Builtin_Warn(const BuiltinArgs* /*Args*/, const TCHAR* Format, ...)
{
    va_list Values;
    va_start(Values, Format);
    FString Text = FString::VPrintf(Format, Values);
    va_end(Values);
    if (Text.Len() > AssertChars)
        Text = Text.Left(AssertChars);
    ScriptDebug_Write(Text);
}

// ---- Checks and output ----

int32 _Prog_Assert(BuiltinArgs* Args)
{
    return Check(Args, true);
}

int32 _Prog_Warning(BuiltinArgs* Args)
{
    return Check(Args, false);
}

int32 _Prog_Test(BuiltinArgs* Args)
{
    // The subtraction is unsigned so that the smallest int32 wraps instead of overflowing: 5 gives
    // 4, 0 gives -1, -2147483648 gives 2147483647.
    return int32(uint32(Args->Int(1)) - 1u);
}

int32 _Prog_Printff(BuiltinArgs*)
{
    return -1;
}

int32 _Prog_PrintScreen(BuiltinArgs*)
{
    return -1;
}

int32 _Prog_DrawTile(BuiltinArgs*)
{
    return -1;
}

int32 _Prog_SetLogLevel(BuiltinArgs* Args)
{
    // Hands back the level that was in force, so a caller can restore it later.
    return std::exchange(GSettings.LogLevel, Args->Int(1));
}

int32 _Prog_GetLogLevel(BuiltinArgs*)
{
    return GSettings.LogLevel;
}

int32 _Prog_SetLogMask(BuiltinArgs* Args)
{
    return std::exchange(GSettings.LogMask, Args->Int(1));
}

int32 _Prog_GetLogMask(BuiltinArgs*)
{
    return GSettings.LogMask;
}

// ---- Clock, random numbers, rates and switches ----

int32 _Prog_GetTimeMilliSeconds(BuiltinArgs* Args)
{
    // Fractions of a millisecond are cut off: 1.2345 s gives 1234. The step through int64 matters
    // after about 24.8 days, when the count no longer fits an int32.
    return WithService(Args, EBuiltin::_Prog_GetTimeMilliSeconds, GServices.GetWorldTimeSeconds,
                       [] { return int32(int64(GServices.GetWorldTimeSeconds() * 1000.0)); });
}

int32 Builtin_RandomBelow(int32 N)
{
    // Returns before appRand is called, so asking for 0 does not use up a random number.
    if (N == 0)
        return 0;
    // Scales a 15-bit draw to the range: for N = 10 a draw of 16384 gives 163840 >> 15 = 5, and
    // the largest, 32767, gives 9. The product needs 64 bits for a large N.
    return int32((int64(N) * (appRand() & 0x7FFF)) >> 15);
}

int32 _Prog_GetRandom(BuiltinArgs* Args)
{
    return Builtin_RandomBelow(Args->Int(1));
}

int32 _Prog_SetBtlPlayRate(BuiltinArgs* Args)
{
    // The old rate must be read before the next line replaces it. The rate is kept as a factor, so
    // an argument of 150 is stored as 1.5.
    const int32 Previous = _Prog_GetBtlPlayRate(Args);
    GSettings.BattlePlayRate = float(Args->Int(1)) * 0.01f;
    return Previous;
}

int32 _Prog_GetBtlPlayRate(BuiltinArgs*)
{
    // Nearest whole percent: a rate set as 29 % reads back as 29, not 28.
    return int32(std::lround(double(GSettings.BattlePlayRate) * 100.0));
}

int32 _Prog_SetSoftResetEnable(BuiltinArgs* Args)
{
    GSettings.SoftResetEnable = Args->Int(1);
    return -1;
}

int32 _Prog_GetSoftResetEnable(BuiltinArgs*)
{
    return GSettings.SoftResetEnable;
}

int32 _Prog_ResetQuorBattleWaitTimer(BuiltinArgs* Args)
{
    // Both values change together, so a new wait never starts with time left over from the last
    // one. The argument is in milliseconds: 2500 sets a limit of 2.5 seconds.
    GSettings.WaitElapsed = 0.0f;
    GSettings.WaitLimit = float(Args->Int(1)) * 0.001f;
    return -1;
}

int32 _Prog_GetQuorBattleWaitTimer(BuiltinArgs*)
{
    // Time equal to the limit already counts as over. Pulling the elapsed time back to the limit
    // keeps it from growing on, and the answer stays 1 until the next reset.
    if (GSettings.WaitElapsed >= GSettings.WaitLimit)
    {
        GSettings.WaitElapsed = GSettings.WaitLimit;
        return 1;
    }
    return 0;
}

int32 _Prog_DebugCTAutoEndTrigger(BuiltinArgs* Args)
{
    GSettings.CTAutoEndTrigger = Args->Int(1);
    return -1;
}

int32 _Prog_DebugCheckTrueHit(BuiltinArgs*)
{
    return -1;
}

int32 _Prog_DebugGetUnionOpCode(BuiltinArgs* Args)
{
    return WithService(Args, EBuiltin::_Prog_DebugGetUnionOpCode, GServices.GetUnionOpCode,
                       [Args] { return GServices.GetUnionOpCode(Args->Int(1)); });
}

// ---- Global keys and flags ----

int32 _Prog_GetGlobalPlanDtID(BuiltinArgs* Args)
{
    // The key packs two 16-bit halves: 0x00120034 gives 18 here and 52 from
    // _Prog_GetGlobalPlanDtN. The shift keeps the sign, so a key with its top bit set gives a
    // negative result here, while the low half is never negative.
    return Args->Int(1) >> 16;
}

int32 _Prog_GetGlobalPlanDtN(BuiltinArgs* Args)
{
    return Args->Int(1) & 0xFFFF;
}

int32 _Prog_GetGlobalFlag(BuiltinArgs* Args)
{
    return WithService(Args, EBuiltin::_Prog_GetGlobalFlag, GServices.GetFieldWork,
                       [Args] { return GServices.GetFieldWork(Args->Int(1)); });
}

int32 _Prog_SetGlobalFlag(BuiltinArgs* Args)
{
    return WithService(Args, EBuiltin::_Prog_SetGlobalFlag, GServices.SetFieldWork,
                       [Args]
                       {
                           GServices.SetFieldWork(Args->Int(1), Args->Int(2));
                           return -1;
                       });
}
