#include "Tests/Fuzz/Support/FuzzSheetSet.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"

UQuorPlanDataBase* Fuzz_MakeSheetSet(UObject* Outer, FName Name)
{
    UObject::StaticInitClasses();
    UQuorPlanDataBase* Set = ConstructObject<UQuorPlanDataBase>(Outer, Name, RF_Public | RF_Standalone);
    FPlanDataBuilder B(Set);
    const int32 Party = B.AddSheet(TEXT("t_party_member"), 12, 3);
    for (int32 Member : {B.AddMember(Party, TEXT("km_exp"), QPMT_SInt, 0, INT32_MIN, INT32_MAX),
                         B.AddMember(Party, TEXT("km_level"), QPMT_UShort, 4, 0, 999, 2),
                         B.AddMember(Party, TEXT("km_joined"), QPMT_Bit8, 8, 0, 1)})
        Set->Sheets[Party].Members[Member].MemberFlags = QPMF_Saved;
    B.AddMember(Party, TEXT("km_scratch"), QPMT_UChar, 9, 0, 255, 3);
    B.SetLabels(Party, {TEXT("Alpha"), TEXT("Beta"), TEXT("Gamma")});
    for (size_t I = 0; I < Set->Sheets[Party].Rows.size(); ++I)
        Set->Sheets[Party].Rows[I] = uint8(I * 7);
    const int32 Design = B.AddSheet(TEXT("design_member"), 4, 2, 0);
    B.AddMember(Design, TEXT("km_price"), QPMT_SInt, 0, 0, 100000);
    B.AddString("ab");
    return Set;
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
