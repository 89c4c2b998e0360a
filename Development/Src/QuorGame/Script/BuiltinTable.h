// The built-in table: the functions through which battle code and compiled
// scripts reach the game side, and the battle code's call of a built-in.
#pragma once

#include "Development/Src/QuorGame/Script/BuiltinList.h"
#include "Platform/Core/CoreTypes.h"

#include <string_view>
#include <type_traits>

class FJxScriptVM;

inline constexpr int32 BUILTIN_MAX_ARGS = 64;

// What every built-in receives. A value slot is as wide as a pointer: it holds
// an int32 value (sign-extended) or, for text and record arguments of native
// callers, an address. Scripts pass texts as offsets into their text blob.
struct BuiltinArgs
{
    int32 count = 0;
    // Only the first count values are set; read them through Int, Slot and Text.
    PTRINT values[BUILTIN_MAX_ARGS];
    // The script machine that makes the call; nullptr for a native call.
    FJxScriptVM* Script = nullptr;
    // The table index of the called built-in when the caller knows it, else -1.
    int32 Index = -1;

    // Argument N (1 = the first) as int32; 0 when fewer values came.
    int32 Int(int32 N) const { return N >= 1 && N <= count ? int32(values[N - 1]) : 0; }
    // The raw slot of argument N; 0 when fewer values came.
    PTRINT Slot(int32 N) const { return N >= 1 && N <= count ? values[N - 1] : 0; }
    // Argument N as a narrow text: an address from native code, a blob offset
    // from a script. Empty when absent or when a blob offset is bad.
    std::string_view Text(int32 N) const;
};

using BuiltinFunction = int32 (*)(BuiltinArgs* Args);

struct BuiltinEntry
{
    int32 ArgCount;   // -1: a variable number (the first argument always present)
    const char* Name; // as scripts spell it
    BuiltinFunction Function;
};

// Table indices by name.
enum class EBuiltin : int32
{
#define VDK_BUILTIN_ENUM(Name, ArgCount) Name,
    VDK_BUILTIN_LIST(VDK_BUILTIN_ENUM, VDK_BUILTIN_ENUM, VDK_BUILTIN_ENUM)
#undef VDK_BUILTIN_ENUM
};

#define VDK_BUILTIN_IGNORE(Name, ArgCount)

// The implemented built-ins, and those whose bodies the battle layer installs.
#define VDK_BUILTIN_DECLARE(Name, ArgCount) int32 Name(BuiltinArgs* Args);
VDK_BUILTIN_LIST(VDK_BUILTIN_DECLARE, VDK_BUILTIN_IGNORE, VDK_BUILTIN_DECLARE)
#undef VDK_BUILTIN_DECLARE

// A built-in whose subsystem is not here yet. Battle code names it like any
// other built-in; the call runs Builtin_NotAvailableYet.
struct FBuiltinStub
{
    int32 Index;
};
#define VDK_BUILTIN_STUB_REF(Name, ArgCount) inline constexpr FBuiltinStub Name{int32(EBuiltin::Name)};
VDK_BUILTIN_LIST(VDK_BUILTIN_IGNORE, VDK_BUILTIN_STUB_REF, VDK_BUILTIN_IGNORE)
#undef VDK_BUILTIN_STUB_REF

// The one body of every entry whose subsystem is not built yet: reports
// "built-in <name> is not available yet" through the warning built-in's
// output and returns -1.
int32 Builtin_NotAvailableYet(BuiltinArgs* Args);

// The table, exactly BUILTIN_COUNT entries in table order.
extern const BuiltinEntry (&GBuiltinTable)[BUILTIN_COUNT];

// Puts Body in the table's entry Id, at start-up, for a B or R entry of the list
// that has no body yet. Returns false (the table unchanged) for any other entry.
bool Builtin_Install(EBuiltin Id, BuiltinFunction Body);

// The table that calls by index go through (the script machine's, the battle
// logic's): GBuiltinTable unless a test installs another of the same order and
// size. nullptr restores GBuiltinTable; answers the previous table.
namespace BuiltinDetail
{
extern const BuiltinEntry* GActiveTable;
}
inline const BuiltinEntry* Builtin_GetActiveTable()
{
    return BuiltinDetail::GActiveTable;
}
const BuiltinEntry* Builtin_SetActiveTable(const BuiltinEntry* Table);

// Index of the entry named Name exactly (case-sensitive), or -1.
int32 FindBuiltin(const char* Name);
// The entry with that index, or nullptr past the end of the table.
const BuiltinEntry* GetBuiltin(uint16 Index);

namespace BuiltinDetail
{
template <class T> PTRINT ToSlot(T Value)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<PTRINT>(Value);
    else if constexpr (std::is_enum_v<T>)
        return PTRINT(int32(Value));
    else
    {
        static_assert(std::is_integral_v<T>, "built-in arguments are integers, texts or record addresses");
        return PTRINT(int32(Value));
    }
}

template <class... A> void Fill(BuiltinArgs& Args, int32 Count, A... Values)
{
    static_assert(sizeof...(A) <= BUILTIN_MAX_ARGS, "a built-in takes at most 64 values");
    const PTRINT Slots[] = {ToSlot(Values)..., PTRINT(0)};
    const int32 Given = int32(sizeof...(A));
    Args.count = Count < 0 ? 0 : (Count > Given ? Given : Count);
    for (int32 I = 0; I < Args.count; ++I)
        Args.values[I] = Slots[I];
}
} // namespace BuiltinDetail

// Calls a built-in with the first Count of the given values; the frame lives on
// the caller's stack. Values beyond Count are not passed; the built-in reads a
// value it was not given as 0.
template <class... A> int32 Battle_CallBuiltin(BuiltinFunction Function, int32 Count, A... Values)
{
    BuiltinArgs Args;
    BuiltinDetail::Fill(Args, Count, Values...);
    return Function(&Args);
}
template <class... A> int32 Battle_CallBuiltin(FBuiltinStub Stub, int32 Count, A... Values)
{
    BuiltinArgs Args;
    BuiltinDetail::Fill(Args, Count, Values...);
    Args.Index = Stub.Index;
    return Builtin_GetActiveTable()[Stub.Index].Function(&Args);
}
// The battle logic's form: by table index, through the active table.
template <class... A> int32 Battle_CallBuiltin(EBuiltin Id, int32 Count, A... Values)
{
    BuiltinArgs Args;
    BuiltinDetail::Fill(Args, Count, Values...);
    Args.Index = int32(Id);
    return Builtin_GetActiveTable()[int32(Id)].Function(&Args);
}

// The game's own _Prog_GetRandom(N): one draw, 0 to N - 1 (0 for N = 0).
int32 Builtin_RandomBelow(int32 N);

// The battle logic's debug print: prints nothing.
int32 Battle_DebugPrintf(const char* Format, ...);
