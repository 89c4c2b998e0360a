/*
 * Reads the loaded sheet set through one global pointer that most functions here use without a
 * null test, so a set has to be installed first. Rows are found by index or by label, and string
 * helpers turn table indices into bytes or text.
 */
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include <cstring>

UQuorPlanDataBase* GQuorPlanData = nullptr;

void PlanData_SetSheetSet(UQuorPlanDataBase* SheetSet)
{
    GQuorPlanData = SheetSet;
}

void* PlanSheet_GetCastRecord(int32 Sheet, int32 Row, int32 Cast)
{
    // Called for its reports alone. Row 0 is passed, so a sheet without rows is reported while the
    // caller's row stays unchecked.
    GQuorPlanData->GetCastOffset(Sheet, 0, Cast, nullptr);
    FQuorPlanSheet& S = GQuorPlanData->Sheets[SIZE_T(Sheet)];
    return S.GetRow(Row) + S.CastBase + PTRINT(Cast) * S.CastStride;
}

namespace
{
// Label texts compare without case. Equal names have equal texts; names that
// differ only in their number part may still spell the same text.
bool _LabelEquals(FName A, FName B)
{
    if (A == B)
        return true;
    // Unequal names with the same number differ in their base text, so the costlier string
    // comparison is skipped.
    if (A.GetNumber() == B.GetNumber())
        return false;
    return A.ToString().Equals(B.ToString());
}
} // namespace

void* PlanSheet_FindRowByLabel(FQuorPlanSheet& Sheet, FName Label, int32 Nth, int32* OutIndex, bool bSuffix)
{
    static const FName Continuation(TEXT("@"));
    const int32 RowCount = std::min(Sheet.RowCount, int32(Sheet.Labels.size()));
    FName Search = Label;
    FString SearchText = bSuffix ? Label.ToString() : FString();
    bool bMatched = false;
    for (int32 I = 0; I < RowCount; ++I)
    {
        const FName RowLabel = Sheet.Labels[I];
        const bool bMatch =
            bSuffix ? SearchText.EndsWith(RowLabel.ToString()) : _LabelEquals(Search, RowLabel);
        if (bMatch)
        {
            // Nth counts down over matches. With labels "a", "@", "@" and Nth 2, row 0 lowers it
            // to 1, row 1 to 0, and row 2 is returned.
            if (Nth <= 0)
            {
                if (OutIndex)
                    *OutIndex = I;
                return Sheet.GetRow(I);
            }
            --Nth;
            Search = Continuation;
            SearchText = TEXT("@");
            bMatched = true;
        }
        else if (bMatched)
        {
            // Continuation rows must follow their label directly; going on would pick up the "@"
            // rows of another label.
            break;
        }
    }
    return nullptr;
}

TArray<uint8> PlanData_GetString(int32 Index)
{
    const TArray<uint8>* Entry = GQuorPlanData->GetStringEntry(Index);
    return Entry ? *Entry : TArray<uint8>();
}

FString PlanData_GetStringBytewise(int32 Index)
{
    return GQuorPlanData->GetStringBytewise(Index);
}

FString PlanData_GetStringPackage(int32 Index)
{
    const FString Text = PlanData_GetStringBytewise(Index);
    // Split at the first dot: "a.b.c" gives package "a" here and object "b.c" below.
    const int32 Dot = Text.InStr(TEXT("."));
    return Dot < 0 ? FString() : Text.Left(Dot);
}

FString PlanData_GetStringObject(int32 Index)
{
    const FString Text = PlanData_GetStringBytewise(Index);
    const int32 Dot = Text.InStr(TEXT("."));
    return Dot < 0 ? Text : Text.Mid(Dot + 1);
}

namespace
{
int32 _CharacterWordIndex(int32 Row)
{
    int32 Index;
    // Copied because rows are plain bytes, not int32 objects.
    std::memcpy(&Index, PlanSheet_GetRow(QuorPlanSheet::word_character, Row), sizeof(Index));
    return Index;
}
} // namespace

TArray<uint8> PlanData_GetCharacterWord(int32 Row)
{
    return PlanData_GetString(_CharacterWordIndex(Row));
}

FString PlanData_GetCharacterWordText(int32 Row)
{
    return PlanData_GetStringBytewise(_CharacterWordIndex(Row));
}
