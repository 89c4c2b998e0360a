/*
 * Answers the timeline's questions about the battle and the plan data from two sources. Battle
 * questions go through one table of function pointers, which the install call replaces as a whole;
 * an empty entry yields -1. Sheet questions fetch the loaded set anew on each call, resolve the
 * sheet by name and check the row before touching data. Texts take one step more: the value in the
 * row is an index into the plan data's strings.
 */
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/CodePage.h"

#include <string_view>

namespace
{
// Shared by the battle calls below; its pointers are null until the first install.
FVorlBattleServices GBattleServices;

// The sheet and member of the loaded set, or false. A member is found by
// the name as given, else as the plan compiler stores the sheet file's
// name: "km_<name>", or "km_StrNo_<name>" for a text.
bool _Locate(const TCHAR* Sheet, int32 Row, const TCHAR* Member, int32& OutSheet, int32& OutMember)
{
    const UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set)
        return false;
    OutSheet = Set->FindSheet(Sheet);
    if (!Set->IsValidSheet(OutSheet) || Row < 0 || Row >= Set->Sheets[size_t(OutSheet)].RowCount)
        return false;
    // The exact name wins. The prefixes are tried in turn only while the index is still negative,
    // so "name" becomes "km_name", then "km_StrNo_name". OutSheet may already be set when this
    // fails.
    OutMember = Set->FindMember(OutSheet, Member);
    for (const TCHAR* Prefix : {TEXT("km_"), TEXT("km_StrNo_")})
        if (OutMember < 0)
            OutMember = Set->FindMember(OutSheet, FString(Prefix) + Member);
    return OutMember >= 0;
}
} // namespace

void VFXVorl_InstallBattleServices(const FVorlBattleServices& Services)
{
    GBattleServices = Services;
}

const FVorlBattleServices& VorlBattle_GetServices()
{
    return GBattleServices;
}

int32 VorlBattle_PlayEncountVorl(int32 SpecialBattle, int32 bFlag)
{
    return GBattleServices.PlayEncountVorl ? GBattleServices.PlayEncountVorl(SpecialBattle, bFlag) : -1;
}

int32 VorlBattle_GetUnitCharactersLabel(int32 Unit)
{
    return GBattleServices.GetUnitCharactersLabel ? GBattleServices.GetUnitCharactersLabel(Unit) : -1;
}

int32 VorlBattle_GetActionMotionId(int32 Action)
{
    return GBattleServices.GetActionMotionId ? GBattleServices.GetActionMotionId(Action) : -1;
}

int32 VorlSheet_RowCount(const TCHAR* Sheet)
{
    const UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    const int32 Id = Set ? Set->FindSheet(Sheet) : -1;
    return Set && Set->IsValidSheet(Id) ? Set->Sheets[size_t(Id)].RowCount : 0;
}

int32 VorlSheet_Read(const TCHAR* Sheet, int32 Row, const TCHAR* Member, int32 Fallback)
{
    int32 S = -1, M = -1;
    if (!_Locate(Sheet, Row, Member, S, M))
        return Fallback;
    // The set needs no null test here, because _Locate succeeds only with a loaded set.
    return PlanData_GetSheetSet()->ReadMember(S, Row, M);
}

FString VorlSheet_ReadString(const TCHAR* Sheet, int32 Row, const TCHAR* Member)
{
    int32 S = -1, M = -1;
    if (!_Locate(Sheet, Row, Member, S, M))
        return FString();
    return PlanData_GetStringBytewise(PlanData_GetSheetSet()->ReadMember(S, Row, M));
}

int32 VorlSheet_FindLabel(const TCHAR* Sheet, const TCHAR* Label)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    const int32 Id = Set ? Set->FindSheet(Sheet) : -1;
    if (!Set || !Set->IsValidSheet(Id))
        return -1;
    int32 Row = -1;
    return PlanSheet_FindRowByLabel(Set->Sheets[size_t(Id)], FName(Label), 0, &Row) ? Row : -1;
}

const uint8* VorlSheet_RowBytes(const TCHAR* Sheet, int32 Row, int32 MinBytes)
{
    const UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    const int32 Id = Set ? Set->FindSheet(Sheet) : -1;
    if (!Set || !Set->IsValidSheet(Id))
        return nullptr;
    const FQuorPlanSheet& Rows = Set->Sheets[size_t(Id)];
    if (Row < 0 || Row >= Rows.RowCount || Rows.RowSize < MinBytes)
        return nullptr;
    return Rows.GetRow(Row);
}

FString VorlPlan_Text(int32 Index)
{
    const TArray<uint8> Bytes = PlanData_GetString(Index);
    size_t Length = 0;
    // A CP932 trail byte is never zero, so stopping at the first zero cannot cut a two-byte
    // character. Without a zero the whole array is taken.
    while (Length < Bytes.size() && Bytes[Length] != 0)
        ++Length;
    return appFromCP932(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Length));
}

FString VorlSheet_RowText(const TCHAR* Sheet, int32 Row, int32 Offset)
{
    // The word must lie wholly inside the row: Offset 8 needs rows of at least 12 bytes.
    const uint8* Bytes = VorlSheet_RowBytes(Sheet, Row, Offset + 4);
    return Bytes ? VorlPlan_Text(int32(appLoadLittle32(Bytes + Offset))) : FString();
}
