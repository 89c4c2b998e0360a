// Names: entries of one global table, compared by index and number.
#pragma once

#include "Platform/Core/FString.h"

#include <span>

class FArchive;

// Names with fixed table indices. Registered first, in this order.
enum EName : int32
{
    NAME_None = 0,
    NAME_Log,
    NAME_Warning,
    NAME_Error,
    NAME_Init,
    NAME_Exit,
    NAME_Cmd,
    NAME_Title,
    NAME_Critical,
    NAME_DevLoad,
    NAME_DevSave,
    NAME_Game,
    NAME_Engine,
    NAME_Core,
    NAME_Script,
    NAME_PlanData,
    NAME_Launch,
    NAME_FixedCount // past the fixed names above
};

// Indices up to this one are kept for hard-coded names (the fixed names
// above and those a program adds with FName::AddHardcodedNames); names
// entered by text take the indices after it.
constexpr int32 NAME_MaxHardcodedIndex = 2000;

// A name at a fixed table index.
struct FHardcodedName
{
    int32 Index;
    const TCHAR* Text;
};

enum EFindName
{
    FNAME_Find, // return NAME_None when the text is not in the table
    FNAME_Add,  // add the text when missing
};

// Text is compared without case: the first spelling added is the one kept.
// A trailing "_N" (N without leading zeros) is split off as the number N+1,
// so "Actor_3" is ("Actor", 4) and ToString gives "Actor_3" back.
class FName
{
public:
    FName() = default;
    FName(EName N) : Index(N), Number(0) {}
    FName(const TCHAR* Text, EFindName Find = FNAME_Add);
    FName(const FString& Text, EFindName Find = FNAME_Add) : FName(*Text, Find) {}
    FName(const TCHAR* Text, int32 InNumber, EFindName Find);

    int32 GetIndex() const { return Index; }
    int32 GetNumber() const { return Number; }
    bool IsNone() const { return Index == NAME_None && Number == 0; }
    // The table text, without the number.
    const FString& GetPlainName() const;
    FString ToString() const;

    friend bool operator==(FName A, FName B) { return A.Index == B.Index && A.Number == B.Number; }
    friend bool operator!=(FName A, FName B) { return !(A == B); }
    friend bool operator<(FName A, FName B)
    {
        return A.Index != B.Index ? A.Index < B.Index : A.Number < B.Number;
    }

    static int32 GetNameCount();
    static bool IsValidIndex(int32 Index);
    static const FString& GetEntry(int32 Index);

    // Enters names at their fixed indices (0..NAME_MaxHardcodedIndex). All or
    // nothing: an index already taken by another text, a text already in the
    // table at another index, or a repeat within Names is refused with an
    // error naming both entries. Entering the same name at the same index
    // again changes nothing.
    static bool AddHardcodedNames(std::span<const FHardcodedName> Names, FString& OutError);

    // Default archives store the text; package archives store table indices.
    friend FArchive& operator<<(FArchive& Ar, FName& N);

private:
    int32 Index = NAME_None;
    int32 Number = 0;
};

struct FNameHash
{
    size_t operator()(FName N) const { return (size_t(uint32(N.GetIndex())) << 32) ^ uint32(N.GetNumber()); }
};
