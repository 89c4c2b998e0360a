// The sheet set asset: every sheet of the catalogue and the string table.
#pragma once

#include "Development/Src/QuorGame/PlanData/QuorPlanSheet.h"
#include "Platform/Core/Object/Object.h"

class FJxScriptVM;

class UQuorPlanDataBase : public UObject
{
    DECLARE_CLASS(UQuorPlanDataBase, UObject, 0, QuorGame)

public:
    // Declared properties. A sheet's index in Sheets is its id.
    TArray<FQuorPlanSheet> Sheets;
    // Byte strings that members of type 14 index.
    TArray<TArray<uint8>> StringTable;

    static void StaticRegisterProperties(UClass* Class);

    ~UQuorPlanDataBase() override;

    // Declared properties, then every sheet's members, labels and rows.
    void Serialize(FArchive& Ar) override;
    void FinishDestroy() override;

    // Frees every sheet's members, labels and rows.
    void DestroySheets();
    // Converts every row to the other byte order (for a big-endian target).
    void ByteSwapRows();

    int32 GetSheetCount() const { return int32(Sheets.size()); }
    bool IsValidSheet(int32 Sheet) const { return Sheet >= 0 && Sheet < GetSheetCount(); }

    // Sheet id of a name (without case), or -1.
    int32 FindSheet(const FString& Name) const;
    // First member whose name equals Name without case, or -1.
    int32 FindMember(int32 Sheet, const FString& Name) const;

    // Checked member access. Reports name the sheet and the member; a bad row
    // reads -1 and is not written; an out-of-range value and a write to a
    // design sheet are reported and carried out. A sheet id, member index,
    // element or row-word offset that would reach outside the row is refused
    // with a report: reads give -1 and nothing is written.
    int32 GetCastOffset(int32 Sheet, int32 Row, int32 Cast, FJxScriptVM* Context = nullptr) const;
    // ReadMember and WriteMember add a row word's offset to the member's as
    // it is. GetCastOffset's word carries the cast base, as record-relative
    // members (a sheet viewing the records) need. A member of Sheet's own cast
    // records is addressed by its offset inside the row (record 0's copy),
    // which already holds the base: its word carries Cast x stride only.
    // MemberSheet is the sheet whose member the word will reach.
    int32 GetCastMemberRowWord(int32 Sheet, int32 Row, int32 Cast, int32 MemberSheet,
                               FJxScriptVM* Context = nullptr) const;
    int32 ReadMember(int32 Sheet, int32 RowWord, int32 Member, int32 Element = 0,
                     FJxScriptVM* Context = nullptr) const;
    void WriteMember(int32 Sheet, int32 RowWord, int32 Member, int32 Value, int32 Element = 0,
                     FJxScriptVM* Context = nullptr);
    // The string of a type-14 member, or "No String" for any other type.
    FString GetMemberString(int32 Sheet, int32 Row, int32 Member, int32 Element = 0) const;

    // A string-table entry, or nullptr (after a report) for an index outside the table.
    const TArray<uint8>* GetStringEntry(int32 Index) const;
    // The entry with each byte widened to one character, up to its first zero byte.
    FString GetStringBytewise(int32 Index) const;
};

// The sheet set of a language lives in package "PLAN_BTL_DT_<LANGUAGE>"
// (language code in capitals) as object "QUOR_PLAN_DATA".
inline constexpr const TCHAR* QUOR_PLAN_DATA_OBJECT_NAME = TEXT("QUOR_PLAN_DATA");
FString PlanData_GetSheetSetPackageName(const FString& Language);
// Loads the sheet set of a language; nullptr (with OutError) when the package
// or the object is missing or damaged. The caller roots and installs it.
UQuorPlanDataBase* PlanData_LoadSheetSet(const FString& Language, FString* OutError = nullptr);
