/*
 * Holds the behaviour behind the windows' string tables, message lists, counting number and icon
 * lists. Tables and lists grow as they are written, and a read outside them gives back an empty
 * value. Load finds a table object by package and name, and PellReward_LoadIconTable turns such a
 * table's rows into number and texture pairs that PellReward_FindIcon searches. The counter is
 * separate: SetTarget or SetValue works out a rate through Retarget, and each Tick moves the shown
 * number by it.
 */
#include "Development/Src/QuorGame/Window/PellMenuData.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Texture2D.h"

#include <cmath>
#include <cstdlib>
#include <limits>

IMPLEMENT_STRUCT(FPellMenuDataRow)
IMPLEMENT_STRUCT(FPellMsgDataMessage)
IMPLEMENT_CLASS(UPellMenuData)
IMPLEMENT_CLASS(UPellMsgData)

void FPellMenuDataRow::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FPellMenuDataRow, Cells, CPF_None);
}

void FPellMsgDataMessage::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FPellMsgDataMessage, Strings, CPF_None);
}

void UPellMenuData::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellMenuData, Rows, CPF_None);
}

void UPellMsgData::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellMsgData, Messages, CPF_None);
}

// ---- Menu data ----

void UPellMenuData::SetCell(int32 Row, int32 Column, const FString& Text)
{
    // Negative values must leave before the size_t casts below, which would turn them into huge
    // indexes.
    if (Row < 0 || Column < 0)
        return;
    if (size_t(Row) >= Rows.size())
        Rows.resize(size_t(Row) + 1);
    // Taken only after Rows has grown, because a resize may move the rows and leave an earlier
    // reference dangling.
    TArray<FString>& Cells = Rows[size_t(Row)].Cells;
    if (size_t(Column) >= Cells.size())
        Cells.resize(size_t(Column) + 1);
    Cells[size_t(Column)] = Text;
}

FString UPellMenuData::GetCell(int32 Row, int32 Column) const
{
    if (Row < 0 || size_t(Row) >= Rows.size())
        return FString();
    const TArray<FString>& Cells = Rows[size_t(Row)].Cells;
    if (Column < 0 || size_t(Column) >= Cells.size())
        return FString();
    return Cells[size_t(Column)];
}

int32 UPellMenuData::GetColumnCount() const
{
    return Rows.empty() ? 0 : int32(Rows[0].Cells.size());
}

UPellMenuData* UPellMenuData::Load(const FString& Package, const FString& Table)
{
    FString Path;
    // The file search runs only for a package that is not in memory, so a package that exists in
    // memory alone still gives up its table.
    if (!FindObject<UPackage>(nullptr, Package) && !FindPackageFile(Package, Path))
    {
        GLog->Logf(NAME_Warning, TEXT("Menu data %s.%s not loaded: no package %s"), *Package, *Table, *Package);
        return nullptr;
    }
    FString Error;
    UPellMenuData* Data = LoadObject<UPellMenuData>(*Package, *Table, &Error);
    if (!Data)
        GLog->Logf(NAME_Warning, TEXT("Menu data %s.%s not loaded: %s"), *Package, *Table, *Error);
    return Data;
}

// ---- Message data ----

void UPellMsgData::AddMessage(const TArray<FString>& Strings)
{
    Messages.push_back(FPellMsgDataMessage{Strings});
}

TArray<FString> UPellMsgData::GetMessage(int32 Index) const
{
    if (Index < 0 || size_t(Index) >= Messages.size())
        return {};
    return Messages[size_t(Index)].Strings;
}

// ---- Counter ----

namespace
{
// Truncated toward zero and held inside int32.
int32 _TruncateToInt(float Value)
{
    constexpr float Lowest = float(std::numeric_limits<int32>::min());
    // Floats just below 2^31 lie 128 apart, hence 2147483648 - 128. A bound of 2^31 itself would
    // not fit an int32, and that conversion is undefined.
    constexpr float Highest = 2147483520.0f; // the largest float below 2^31
    if (std::isnan(Value))
        return 0;
    return int32(Clamp(Value, Lowest, Highest));
}

// Shown + Step, wrapping as 32-bit arithmetic does.
int32 _Add(int32 A, int32 B)
{
    // Goes through uint32 because signed overflow is undefined in C++, while unsigned addition
    // wraps.
    return int32(uint32(A) + uint32(B));
}
} // namespace

void FPellCountNumber::Retarget(int32 Value)
{
    Status |= STATUS_CHANGED;
    Target = Value;
    // A duration of 0 (only through direct storage) counts as one second.
    const float Seconds = Duration != 0.0f ? Duration : 1.0f;
    // The difference is taken in double, as two int32 values of opposite sign can lie further
    // apart than an int32 holds. From 0 to 100 over 2 seconds gives a rate of 50.
    Rate = float(double(Value) - double(Shown)) / Seconds;
    bCountingUp = Rate >= 0.0f ? 1 : 0;
    // Slow counts are raised to one unit a second: 0 to 3 over 10 seconds would be 0.3 and becomes
    // 1. A rate of exactly 0 stays 0.
    if (Rate > 0.0f && Rate < 1.0f)
        Rate = 1.0f;
    else if (Rate < 0.0f && Rate > -1.0f)
        Rate = -1.0f;
}

void FPellCountNumber::SetTarget(int32 Value)
{
    if (Value != Target)
        Retarget(Value);
}

void FPellCountNumber::SetValue(int32 Value)
{
    // Retarget runs before Shown changes, so the rate still comes from the old shown value. The
    // next Tick then steps past the target, puts Shown back on it and clears STATUS_COUNTING.
    if (Value != Target)
        Retarget(Value);
    Shown = Value;
}

void FPellCountNumber::Tick(float Seconds)
{
    if (bCountingUp)
    {
        // Rounds to the nearest unit, but moves at least 1: a rate of 50 over 0.1 seconds gives
        // 5.5, cut to 5.
        const int32 Step = Max(1, _TruncateToInt(Rate * Seconds + 0.5f));
        // Summed in 64 bits, so a step near the int32 limit compares correctly with Target.
        const int64 Next = int64(Shown) + Step;
        // Landing exactly on the target still counts as counting. With target 100 and step 5, 95
        // becomes 100 with the flag set, and the following tick sees 105 and clears it.
        if (Next <= Target)
        {
            Shown = _Add(Shown, Step);
            Status |= STATUS_COUNTING;
        }
        else
        {
            Status &= ~STATUS_COUNTING;
            Shown = Target;
        }
    }
    else
    {
        // The mirror of counting up: subtracting 0.5 before truncation rounds to the nearest unit,
        // and the step is -1 or lower.
        const int32 Step = Min(-1, _TruncateToInt(Rate * Seconds - 0.5f));
        const int64 Next = int64(Shown) + Step;
        if (Next >= Target)
        {
            Shown = _Add(Shown, Step);
            Status |= STATUS_COUNTING;
        }
        else
        {
            Status &= ~STATUS_COUNTING;
            Shown = Target;
        }
    }
}

// ---- Icon tables ----

void PellReward_LoadIconTable(const UPellMenuData* Table, const FString& Package,
                              TArray<FPellRewardIcon>& Out)
{
    if (!Table)
        return;
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
    {
        FPellRewardIcon Icon;
        // Text that does not start with a number reads as 0, and a row too short for column 1
        // gives empty text, so such rows are still added, under number 0.
        Icon.Number = std::atoi(Table->GetCell(Row, 1).ToUtf8().c_str());
        Icon.Texture = PellReward_LoadTexture(Package, Table->GetCell(Row, 3));
        Out.push_back(Icon);
    }
}

UTexture2D* PellReward_LoadTexture(const FString& Package, const FString& Name)
{
    if (Package.IsEmpty() || Name.IsEmpty())
        return nullptr;
    // Loads the package from its file unless it is already in memory.
    FString Error;
    // Error is filled but not logged, which keeps a missing texture silent.
    return LoadObject<UTexture2D>(*Package, *Name, &Error);
}

UTexture2D* PellReward_FindIcon(const TArray<FPellRewardIcon>& Table, int32 Number)
{
    // Searched from the end so that a later row overrides an earlier one with the same number,
    // even when the later one's texture is null.
    for (auto It = Table.rbegin(); It != Table.rend(); ++It)
        if (It->Number == Number)
            return It->Texture;
    return nullptr;
}

void PellReward_EmptyIconTable(TArray<FPellRewardIcon>& Table)
{
    Table.clear();
    // clear alone keeps the capacity; this asks for the memory back.
    Table.shrink_to_fit();
}
