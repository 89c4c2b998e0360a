#include "Tests/Fuzz/Support/FuzzSheetSet.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/Object/ObjectModel.h"

namespace
{
void AddMember(FQuorPlanSheet& S, const TCHAR* Name, uint8 Type, int32 Offset, int32 Extent, uint8 Flags)
{
    FQuorPlanMember M;
    M.Column = int32(S.Members.size()) + 1;
    M.Offset = Offset;
    M.Extent = Extent;
    M.Min = INT32_MIN;
    M.Max = INT32_MAX;
    M.Type = Type;
    M.MemberName = Name;
    M.MemberFlags = Flags;
    S.Members.push_back(M);
    S.MemberCount = int32(S.Members.size());
}

FQuorPlanSheet MakeSheet(const TCHAR* Name, int32 RowSize, int32 RowCount, uint32 Flags)
{
    FQuorPlanSheet S;
    S.Name = FName(Name);
    S.RowSize = RowSize;
    S.RowCount = RowCount;
    S.AliasSheet = -1;
    S.SheetFlags = Flags;
    S.Rows.assign(size_t(RowSize) * size_t(RowCount), 0);
    for (size_t I = 0; I < S.Rows.size(); ++I)
        S.Rows[I] = uint8(I * 7);
    S.Labels.assign(size_t(RowCount), FName(TEXT("Row")));
    return S;
}
} // namespace

UQuorPlanDataBase* Fuzz_MakeSheetSet(UObject* Outer, FName Name)
{
    UObject::StaticInitClasses();
    UQuorPlanDataBase* S = ConstructObject<UQuorPlanDataBase>(Outer, Name, RF_Public | RF_Standalone);
    FQuorPlanSheet Party = MakeSheet(TEXT("t_party_member"), 12, 3, QPSF_Work);
    AddMember(Party, TEXT("km_exp"), QPMT_SInt, 0, 1, QPMF_Saved);
    AddMember(Party, TEXT("km_level"), QPMT_UShort, 4, 2, QPMF_Saved);
    AddMember(Party, TEXT("km_joined"), QPMT_Bit8, 8, 1, QPMF_Saved);
    AddMember(Party, TEXT("km_scratch"), QPMT_UChar, 9, 3, 0);
    S->Sheets.push_back(std::move(Party));
    FQuorPlanSheet Design = MakeSheet(TEXT("design_member"), 4, 2, 0);
    AddMember(Design, TEXT("km_price"), QPMT_SInt, 0, 1, 0);
    S->Sheets.push_back(std::move(Design));
    S->StringTable.push_back({'a', 'b', 0});
    return S;
}

UQuorPlanDataBase* Fuzz_InstallSheetSet()
{
    static UQuorPlanDataBase* Set = []
    {
        UQuorPlanDataBase* S = Fuzz_MakeSheetSet(GetTransientPackage());
        S->AddToRoot();
        return S;
    }();
    PlanData_SetSheetSet(Set);
    return Set;
}
