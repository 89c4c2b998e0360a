/*
 * Builds the table of built-ins from the list macros, fills open entries at start-up and finds
 * entries by name or index. Calls by index go through the active table, which starts as the table
 * built here. Entries without a body point at Builtin_NotAvailableYet, which also marks them as
 * still open to Builtin_Install.
 */
#include "Development/Src/QuorGame/Script/BuiltinTable.h"

#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Development/Src/QuorGame/Script/ScriptFormat.h"
#include "Platform/Core/Log.h"

#include <bitset>
#include <cstring>
#include <utility>

namespace
{
// Writable only through Builtin_Install.
BuiltinEntry GEntries[BUILTIN_COUNT] = {
#define VDK_BUILTIN_ENTRY(Name, ArgCount) {ArgCount, #Name, &Name},
#define VDK_BUILTIN_STUB_ENTRY(Name, ArgCount) {ArgCount, #Name, &Builtin_NotAvailableYet},
    VDK_BUILTIN_LIST(VDK_BUILTIN_ENTRY, VDK_BUILTIN_STUB_ENTRY, VDK_BUILTIN_STUB_ENTRY)
#undef VDK_BUILTIN_ENTRY
#undef VDK_BUILTIN_STUB_ENTRY
};

// Indexed like GEntries, so both list macros must yield the same order. False refuses an install
// even while the entry still holds the stub.
constexpr bool GInstallable[BUILTIN_COUNT] = {
#define VDK_BUILTIN_FIXED(Name, ArgCount) false,
#define VDK_BUILTIN_INSTALLABLE(Name, ArgCount) true,
    VDK_BUILTIN_LIST_ALL(VDK_BUILTIN_FIXED, VDK_BUILTIN_FIXED, VDK_BUILTIN_INSTALLABLE,
                         VDK_BUILTIN_INSTALLABLE)
#undef VDK_BUILTIN_FIXED
#undef VDK_BUILTIN_INSTALLABLE
};
} // namespace

const BuiltinEntry (&GBuiltinTable)[BUILTIN_COUNT] = GEntries;

bool Builtin_Install(EBuiltin Id, BuiltinFunction Body)
{
    const int32 I = int32(Id);
    // The range test comes first because the later tests index the arrays with I. Once a real body
    // is in, a second install finds the stub gone and returns false.
    if (I < 0 || I >= BUILTIN_COUNT || !GInstallable[I] || !Body ||
        GEntries[I].Function != &Builtin_NotAvailableYet)
        return false;
    GEntries[I].Function = Body;
    return true;
}

static_assert(int32(EBuiltin::_Prog_SetLvBattle_ItemCategory) == BUILTIN_COUNT - 1,
              "the built-in list holds exactly the table's entries");

std::string_view BuiltinArgs::Text(int32 N) const
{
    const PTRINT Value = Slot(N);
    if (Script)
    {
        const FJxProgramView& P = Script->GetProgram();
        return FScriptTextSource{true, P.Blob, P.BlobSize}.Resolve(Value);
    }
    // 0 stands for an absent text; any other value is taken as the address of a zero-terminated
    // string.
    if (N < 1 || N > count || Value == 0)
        return {};
    return std::string_view(reinterpret_cast<const char*>(Value));
}

int32 FindBuiltin(const char* Name)
{
    if (!Name)
        return -1;
    // Searches GBuiltinTable even while another table is active; the index fits both because they
    // share one order.
    for (int32 I = 0; I < BUILTIN_COUNT; ++I)
        if (std::strcmp(GBuiltinTable[I].Name, Name) == 0)
            return I;
    return -1;
}

const BuiltinEntry* BuiltinDetail::GActiveTable = GBuiltinTable;

const BuiltinEntry* Builtin_SetActiveTable(const BuiltinEntry* Table)
{
    return std::exchange(BuiltinDetail::GActiveTable, Table ? Table : GBuiltinTable);
}

const BuiltinEntry* GetBuiltin(uint16 Index)
{
    return Index < BUILTIN_COUNT ? &Builtin_GetActiveTable()[Index] : nullptr;
}

namespace
{
// The log names each missing built-in once.
std::bitset<BUILTIN_COUNT + 1> GLoggedMissing;

[[gnu::noinline]] void ReportNotAvailable(const BuiltinEntry* Entry, size_t Slot)
{
    const FString Name = Script_WidenBytewise(Entry ? Entry->Name : "(unknown)");
    const FString Text = FString::Printf(TEXT("built-in %s is not available yet"), *Name);
    ScriptDebug_Write(Text);
    if (!GLoggedMissing.test(Slot))
    {
        GLoggedMissing.set(Slot);
        GLog->Log(NAME_Warning, Text);
    }
}
} // namespace

int32 Builtin_NotAvailableYet(BuiltinArgs* Args)
{
    const bool bKnown = Args && Args->Index >= 0 && Args->Index < BUILTIN_COUNT;
    // Calls without a known index, such as those by function pointer that leave Index at -1, share
    // the extra last bit, so together they reach the log once.
    const size_t Slot = bKnown ? size_t(Args->Index) : size_t(BUILTIN_COUNT);
    // Once logged, the text is built only for someone watching the output.
    if (!GLoggedMissing.test(Slot) || ScriptDebug_HasSink())
        ReportNotAvailable(bKnown ? GetBuiltin(uint16(Args->Index)) : nullptr, Slot);
    return -1;
}

int32 Battle_DebugPrintf(const char* /*Format*/, ...)
{
    return -1;
}
