// Built-ins over the sheet store: row counts, clearing and copying rows,
// debug copies of sheets in an ini file, dumps, the weighted draw, growth and
// skill values.
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Random.h"

#include <algorithm>
#include <cstring>

namespace
{
const TCHAR* const DebugSheetIni = TEXT("..\\QuorGame\\Config\\QuorBattleExcelSheet.ini");
const TCHAR* const DebugSheetSection = TEXT("BtlES");
constexpr int32 MaxGrowthLevel = 99;

// The sheet a built-in names, or nullptr after an "Invalid" report.
FQuorPlanSheet* SheetOf(const BuiltinArgs* Args, int32 Sheet)
{
    // A sheet set that is not there is reported like a bad id. Callers may rely on a non-null
    // result to mean that PlanData_GetSheetSet is non-null too.
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(Sheet))
    {
        Builtin_Warn(Args, TEXT("Invalid sheet id (%d)"), Sheet);
        return nullptr;
    }
    return &Set->Sheets[size_t(Sheet)];
}

bool IsRowOf(const BuiltinArgs* Args, const FQuorPlanSheet& Sheet, int32 Row)
{
    // RowCount alone is not enough, because the row's bytes must also be present in the buffer:
    // with a RowSize of 12, row 4 needs 60 bytes. The product is taken in size_t so that large
    // sheets do not overflow an int32. Callers run this check before they touch GetRow.
    if (Row < 0 || Row >= Sheet.RowCount || size_t(Row + 1) * size_t(Sheet.RowSize) > Sheet.Rows.size())
    {
        Builtin_Warn(Args, TEXT("Invalid row (sheet %s : %d)"), *Sheet.Name.ToString(), Row);
        return false;
    }
    return true;
}

FString SlotKey(int32 Slot, const TCHAR* Text)
{
    // Slot 3 with the text IsExist gives 03_IsExist. Save, load and the existence check all build
    // the key here, so they agree on it.
    return FString::Printf(TEXT("%02d_%s"), Slot, Text);
}

FString WordKey(int32 Slot, int32 Row, int32 Offset)
{
    // Slot 3, row 5, byte offset 8 gives 03_v_5_8. Changing this form makes copies already in the
    // ini file unreadable to the load.
    return FString::Printf(TEXT("%02d_%s_%d_%d"), Slot, TEXT("v"), Row, Offset);
}

const TCHAR* MemberTypeName(uint8 Type)
{
    // The names stand in the order of the enumerators from QPMT_Global to QPMT_String, since the
    // type minus QPMT_Global is the index. A type added in between needs its name at the same
    // place.
    static const TCHAR* const Names[] = {TEXT("eGLOBAL"), TEXT("eUCHAR"),  TEXT("eUSHORT"), TEXT("eULONG"),
                                         TEXT("eSCHAR"),  TEXT("eSSHORT"), TEXT("eSLONG"),  TEXT("e8bit"),
                                         TEXT("e16bit"),  TEXT("e32bit"),  TEXT("e1bit"),   TEXT("eString")};
    if (Type == QPMT_SLabel)
        return TEXT("sSlabel");
    if (Type >= QPMT_Global && Type <= QPMT_String)
        return Names[Type - QPMT_Global];
    return TEXT("error");
}

// Dumps rows First to Last of a sheet to the debug text output.
void DumpRows(BuiltinArgs* Args, int32 SheetId, const FQuorPlanSheet& Sheet, int32 First, int32 Last)
{
    // Works in two passes: the first picks the columns and finds the longest array among them, the
    // second prints each row on as many lines as that array has elements. The text is collected
    // whole and written once at the end.
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    TArray<int32> Shown;
    // Starts at 1 so that a sheet without arrays still prints one line for each row.
    int32 Lines = 1;
    for (int32 M = 0; M < int32(Sheet.Members.size()); ++M)
    {
        // Members of this type get no column at all, neither in the headings nor in the rows.
        if (Sheet.Members[size_t(M)].Type == QPMT_ELabel)
            continue;
        Shown.push_back(M);
        Lines = std::max(Lines, Sheet.Members[size_t(M)].Extent);
    }

    FString Text = FString::Printf(TEXT("\n\n=============== sheet %s DUMP ===============\n    "),
                                   *Sheet.Name.ToString());
    for (int32 M : Shown)
        Text += FString::Printf(TEXT("%10s, "), *Sheet.Members[size_t(M)].MemberName);
    Text += TEXT("\n    ");
    for (int32 M : Shown)
        Text += FString::Printf(TEXT("%10s, "), MemberTypeName(Sheet.Members[size_t(M)].Type));
    Text += TEXT("\n");
    for (int32 Row = First; Row <= Last; ++Row)
    {
        Text += FString::Printf(TEXT("%2d : "), Row);
        for (int32 Line = 0; Line < Lines; ++Line)
        {
            for (int32 M : Shown)
            {
                const FQuorPlanMember& Member = Sheet.Members[size_t(M)];
                // A column whose elements are used up is filled with blanks of the same width, so
                // the columns to its right stay in line. With extents 1 and 3 a row takes three
                // lines, and the first column is blank on the second and third. An extent of 0 is
                // treated as 1.
                if (Line >= std::max(Member.Extent, 1))
                    Text += TEXT("          , ");
                else if (Member.Type == QPMT_SLabel)
                {
                    // The label list may be shorter than the row count; a row without a label
                    // prints an empty field.
                    const FString Label =
                        size_t(Row) < Sheet.Labels.size() ? Sheet.Labels[size_t(Row)].ToString() : FString();
                    Text += FString::Printf(TEXT("%10s, "), *Label);
                }
                else
                    Text +=
                        FString::Printf(TEXT("%10d, "), Set->ReadMember(SheetId, Row, M, Line, Args->Script));
            }
            Text += TEXT("\n");
        }
    }
    ScriptDebug_Write(Text);
}

// The member that a sheet file names Name (compiled as "km_<Name>"), or -1.
int32 FindNamedMember(const UQuorPlanDataBase& Set, int32 Sheet, const TCHAR* Name)
{
    return Set.FindMember(Sheet, FString(TEXT("km_")) + Name);
}

// A member of the records (cast records) of a sheet: the sheet's own member
// of that name, else a member of the record-describing sheet when that sheet
// reads the main sheet's rows.
struct FRecordMember
{
    // The member index has meaning only together with the sheet beside it, because the member may
    // come from either of two sheets. A Member of -1 means that neither has it.
    int32 Sheet = -1;
    int32 Member = -1;
};
FRecordMember FindRecordMember(const UQuorPlanDataBase& Set, int32 MainSheet, int32 RecordSheet,
                               const TCHAR* Name)
{
    if (const int32 M = FindNamedMember(Set, MainSheet, Name); M >= 0)
        return {MainSheet, M};
    if (Set.IsValidSheet(RecordSheet) && Set.Sheets[size_t(RecordSheet)].AliasSheet == MainSheet)
        if (const int32 M = FindNamedMember(Set, RecordSheet, Name); M >= 0)
            return {RecordSheet, M};
    return {};
}

// Where a record member of one record of one row is, or false after a report.
struct FRecordField
{
    // Filled by LocateRecordField and complete only when that returns true. RowWord takes the
    // place of a plain row number in ReadMember and WriteMember, and belongs to Member.Sheet.
    UQuorPlanDataBase* Set = nullptr;
    FRecordMember Member;
    int32 RowWord = 0;
};
bool LocateRecordField(BuiltinArgs* Args, EBuiltin Which, int32 MainSheet, int32 RecordSheet,
                       const TCHAR* Name, int32 Row, int32 Record, FRecordField& Out)
{
    // This has to come first: a sheet that was found proves that the set dereferenced below
    // exists.
    FQuorPlanSheet* Sheet = SheetOf(Args, MainSheet);
    if (!Sheet)
        return false;
    Out.Set = PlanData_GetSheetSet();
    Out.Member = FindRecordMember(*Out.Set, MainSheet, RecordSheet, Name);
    // The helper is shared by many built-ins, so the caller passes its own number in Which, and
    // the report is made under that number.
    if (Out.Member.Member < 0)
    {
        Args->Index = int32(Which);
        Builtin_NotAvailableYet(Args);
        return false;
    }
    if (!IsRowOf(Args, *Sheet, Row))
        return false;
    // CastCount is the number of records in one row, so valid records run from 0 to CastCount - 1.
    if (Record < 0 || Record >= Sheet->CastCount)
    {
        Builtin_Warn(Args, TEXT("Invalid index (sheet %s : %d)"), *Sheet->Name.ToString(), Record);
        return false;
    }
    // The row word is made for the sheet in which the member was found, which may be the record
    // sheet rather than MainSheet. Reading or writing through the other sheet would not match it.
    Out.RowWord = Out.Set->GetCastMemberRowWord(MainSheet, Row, Record, Out.Member.Sheet, Args->Script);
    return true;
}

// The field's value; -1 (and bOk false) after a report.
int32 ReadRecordField(BuiltinArgs* Args, EBuiltin Which, int32 MainSheet, int32 RecordSheet,
                      const TCHAR* Name, int32 Row, int32 Record, bool* bOk = nullptr)
{
    FRecordField F;
    // A stored value may itself be -1, so callers that go on to calculate with the result pass bOk
    // to tell a value from a failure.
    const bool bFound = LocateRecordField(Args, Which, MainSheet, RecordSheet, Name, Row, Record, F);
    if (bOk)
        *bOk = bFound;
    if (!bFound)
        return -1;
    return F.Set->ReadMember(F.Member.Sheet, F.RowWord, F.Member.Member, 0, Args->Script);
}

int32 WriteRecordField(BuiltinArgs* Args, EBuiltin Which, int32 MainSheet, int32 RecordSheet,
                       const TCHAR* Name, int32 Row, int32 Record, int32 Value)
{
    FRecordField F;
    // When the field is not found, the sheet is left as it was. The result is -1 in both cases, so
    // only the report shows a failed write.
    if (LocateRecordField(Args, Which, MainSheet, RecordSheet, Name, Row, Record, F))
        F.Set->WriteMember(F.Member.Sheet, F.RowWord, F.Member.Member, Value, 0, Args->Script);
    return -1;
}
} // namespace

// ---- Sheet contents ----

int32 _Prog_GetSheetDataCount(BuiltinArgs* Args)
{
    const FQuorPlanSheet* Sheet = SheetOf(Args, Args->Int(1));
    // An empty sheet gives 0, an invalid one -1.
    return Sheet ? Sheet->RowCount : -1;
}

int32 _Prog_ClearSheetData(BuiltinArgs* Args)
{
    // Only the row bytes become 0; the row count and the labels stay, so the sheet keeps its size.
    if (FQuorPlanSheet* Sheet = SheetOf(Args, Args->Int(1)))
        std::fill(Sheet->Rows.begin(), Sheet->Rows.end(), uint8(0));
    return -1;
}

int32 _Prog_ClearSheetIndex(BuiltinArgs* Args)
{
    FQuorPlanSheet* Sheet = SheetOf(Args, Args->Int(1));
    const int32 Row = Args->Int(2);
    if (Sheet && IsRowOf(Args, *Sheet, Row))
        std::memset(Sheet->GetRow(Row), 0, size_t(Sheet->RowSize));
    return -1;
}

int32 _Prog_CopySheetIndex(BuiltinArgs* Args)
{
    FQuorPlanSheet* Sheet = SheetOf(Args, Args->Int(1));
    const int32 Destination = Args->Int(2);
    const int32 Source = Args->Int(3);
    // The destination is the earlier argument and is checked before the source, so two bad rows
    // give one report, for the destination. With memmove, copying a row onto itself is allowed.
    if (Sheet && IsRowOf(Args, *Sheet, Destination) && IsRowOf(Args, *Sheet, Source))
        std::memmove(Sheet->GetRow(Destination), Sheet->GetRow(Source), size_t(Sheet->RowSize));
    return -1;
}

// ---- Debug copies in the sheet debug ini ----

// Writes the slot's keys only; every other line of the file stays as it was.
// 1 when the file was written; 0 when the write was refused, after a warning,
// with the file and the cache as they were before the call.
int32 _Prog_DebugSaveSheetData(BuiltinArgs* Args)
{
    const FQuorPlanSheet* Sheet = SheetOf(Args, Args->Int(1));
    if (!Sheet)
        return -1;
    const int32 Slot = Args->Int(2);
    const FString File = DebugSheetIni;
    const FString Section = Sheet->Name.ToString();
    // Changes of the file not written yet would be dropped with a refused write.
    if (!GConfig->Flush(false, File))
    {
        Builtin_Warn(Args, TEXT("Cannot save sheet %s to slot %d of %s"), *Section, Slot, *File);
        return 0;
    }
    GConfig->SetInt(DebugSheetSection, *SlotKey(Slot, TEXT("IsExist")), 1, File);
    // Each row is stored as 4-byte words under separate keys: a row of 12 bytes gives the offsets
    // 0, 4 and 8. The load must walk rows and offsets in the same way to find them again.
    for (int32 Row = 0; Row < Sheet->RowCount; ++Row)
        for (int32 Offset = 0; Offset + 4 <= Sheet->RowSize; Offset += 4)
        {
            int32 Word = 0;
            // Copied with memcpy because a row is a plain run of bytes that need not be aligned
            // for an int32.
            std::memcpy(&Word, Sheet->GetRow(Row) + Offset, 4);
            GConfig->SetInt(*Section, *WordKey(Slot, Row, Offset), Word, File);
        }
    // The flush at the start left nothing else pending, so when this one fails, unloading the file
    // drops only the keys set by this call.
    if (GConfig->Flush(false, File))
        return 1;
    // A slot that is not in the file must not read as saved from the cache.
    GConfig->UnloadFile(File);
    Builtin_Warn(Args, TEXT("Cannot save sheet %s to slot %d of %s"), *Section, Slot, *File);
    return 0;
}

int32 _Prog_DebugLoadSheetData(BuiltinArgs* Args)
{
    FQuorPlanSheet* Sheet = SheetOf(Args, Args->Int(1));
    if (!Sheet)
        return -1;
    const int32 Slot = Args->Int(2);
    const FString File = DebugSheetIni;
    int32 Exists = 0;
    // A missing key and a stored 0 both mean an empty slot. The sheet has not been touched at this
    // point, so a result of 0 leaves its rows as they were.
    if (!GConfig->GetInt(DebugSheetSection, *SlotKey(Slot, TEXT("IsExist")), Exists, File) || Exists == 0)
        return 0;
    const FString Section = Sheet->Name.ToString();
    for (int32 Row = 0; Row < Sheet->RowCount; ++Row)
        for (int32 Offset = 0; Offset + 4 <= Sheet->RowSize; Offset += 4)
        {
            // Declared inside the loop so that each word starts from 0 and cannot carry over the
            // value of the key before it.
            int32 Word = 0;
            GConfig->GetInt(*Section, *WordKey(Slot, Row, Offset), Word, File);
            std::memcpy(Sheet->GetRow(Row) + Offset, &Word, 4);
        }
    // The three results differ: 1 for a loaded copy, 0 for an empty slot, -1 for an invalid sheet.
    return 1;
}

int32 _Prog_DebugIsExistSheetData(BuiltinArgs* Args)
{
    int32 Exists = 0;
    // The mark belongs to the slot, not to a sheet: only the second argument is read, and the key
    // carries no sheet name. A missing key leaves the answer at 0.
    GConfig->GetInt(DebugSheetSection, *SlotKey(Args->Int(2), TEXT("IsExist")), Exists,
                    FString(DebugSheetIni));
    return Exists != 0 ? 1 : 0;
}

// ---- Output of sheet contents ----

int32 _Prog_PrintSlabel(BuiltinArgs* Args)
{
    const FQuorPlanSheet* Sheet = SheetOf(Args, Args->Int(1));
    const int32 Row = Args->Int(2);
    // Checks the row by hand instead of through IsRowOf, because labels are held apart from the
    // row bytes. A row without a label prints nothing and gives no warning.
    if (Sheet && Row >= 0 && Row < Sheet->RowCount && size_t(Row) < Sheet->Labels.size())
        ScriptDebug_Write(FString::Printf(TEXT("%s"), *Sheet->Labels[size_t(Row)].ToString()));
    return -1;
}

int32 _Prog_PrintXlsDataString(BuiltinArgs* Args)
{
    if (!PlanData_GetSheetSet())
        return -1;
    // The entry holds UTF-16 units, low byte first; control and glyph units are left out.
    const TArray<uint8> Bytes = PlanData_GetString(Args->Int(1));
    std::u16string Text;
    // Testing I + 1 leaves out a single odd byte at the end, and it also holds for an empty entry,
    // where size() - 1 would wrap.
    for (size_t I = 0; I + 1 < Bytes.size(); I += 2)
    {
        const TCHAR Unit = TCHAR(appLoadLittle16(&Bytes[I]));
        // The high byte decides: a unit such as 0xE012 or 0xF003 is dropped, while 0x0041 is kept
        // as the letter A.
        const uint8 High = uint8(Unit >> 8);
        if (High != 0xE0 && High != 0xF0)
            Text += Unit;
    }
    ScriptDebug_Write(FString(std::move(Text)));
    return -1;
}

int32 _Prog_DumpSheet(BuiltinArgs* Args)
{
    const int32 SheetId = Args->Int(1);
    const int32 Row = Args->Int(2);
    const FQuorPlanSheet* Sheet = SheetOf(Args, SheetId);
    // The row serves as both first and last, so the dump has its headings and this one row.
    if (Sheet && IsRowOf(Args, *Sheet, Row))
        DumpRows(Args, SheetId, *Sheet, Row, Row);
    return -1;
}

int32 _Prog_DumpBattleWork(BuiltinArgs* Args)
{
    const int32 SheetId = Args->Int(1);
    // For a sheet without rows the last row is -1, so the loop in DumpRows does not run and only
    // the headings are written.
    if (const FQuorPlanSheet* Sheet = SheetOf(Args, SheetId))
        DumpRows(Args, SheetId, *Sheet, 0, Sheet->RowCount - 1);
    return -1;
}

// ---- Weighted draw ----

// Row 0 of t_battle_logic_number_calc holds count, value[] and weight[]: one
// of the first count values is drawn, each with its weight's share of the
// total; a weight below 0 counts as 0. -1 when the weights add up to 0.
int32 _Prog_GetLogicNumberCalc(BuiltinArgs* Args)
{
    using namespace QuorPlanSheet;
    constexpr int32 Sheet = t_battle_logic_number_calc;
    constexpr int32 Row = 0;
    const FQuorPlanSheet* Draw = SheetOf(Args, Sheet);
    if (!Draw || !IsRowOf(Args, *Draw, Row))
        return -1;
    const UQuorPlanDataBase& Set = *PlanData_GetSheetSet();
    // The members are looked up by name at each call, so the draw does not depend on their order
    // in the sheet. All three are needed; if one is missing, the built-in reports itself as not
    // available.
    const int32 CountMember = FindNamedMember(Set, Sheet, TEXT("count"));
    const int32 ValueMember = FindNamedMember(Set, Sheet, TEXT("value"));
    const int32 WeightMember = FindNamedMember(Set, Sheet, TEXT("weight"));
    if (CountMember < 0 || ValueMember < 0 || WeightMember < 0)
    {
        Args->Index = int32(EBuiltin::_Prog_GetLogicNumberCalc);
        return Builtin_NotAvailableYet(Args);
    }
    // Value and weight are read with the same index, so the shorter array sets the limit: extents
    // of 8 and 6 allow a count of at most 6.
    const int32 Entries =
        std::min(Draw->Members[size_t(ValueMember)].Extent, Draw->Members[size_t(WeightMember)].Extent);
    const int32 Count = Set.ReadMember(Sheet, Row, CountMember, 0, Args->Script);
    // A count of 0 is accepted here; it leads to a total of 0 and so to -1 without a warning.
    if (Count < 0 || Count > Entries)
    {
        Builtin_Warn(Args, TEXT("Invalid count (sheet %s : %d)"), *Draw->Name.ToString(), Count);
        return -1;
    }

    TArray<int32> Weights(size_t(Count), 0);
    // Summed in 64 bits, since a few large int32 weights together can exceed the int32 range.
    int64 Total = 0;
    for (int32 K = 0; K < Count; ++K)
    {
        Weights[size_t(K)] = std::max(Set.ReadMember(Sheet, Row, WeightMember, K, Args->Script), 0);
        Total += Weights[size_t(K)];
    }
    // Scales the random number to the total in the same way as Builtin_RandomBelow, but in 64 bits
    // throughout because the total may be larger than an int32.
    const int64 Drawn = (Total * (appRand() & RAND_MAX_15)) >> 15;
    int64 Reached = 0;
    for (int32 K = 0; K < Count; ++K)
    {
        Reached += Weights[size_t(K)];
        // With weights 10, 0 and 30, a draw of 20 passes the running sums 10 and 10 and stops at
        // 40, the third value. The comparison must stay strict: a draw of 10 then belongs to the
        // third entry too, and an entry of weight 0 can never be picked.
        if (Drawn < Reached)
            return Set.ReadMember(Sheet, Row, ValueMember, K, Args->Script);
    }
    // Reached when the total is 0: the draw is then 0 as well, and no running sum gets above it.
    return -1;
}

// ---- Growth ----

int32 _Prog_GrowthParam_GetLevelByExp(BuiltinArgs* Args)
{
    using namespace QuorPlanSheet;
    // The type is used as the row of the growth sheet, and each record of that row holds the
    // threshold of one level.
    const int32 Type = Args->Int(1);
    const int32 Exp = Args->Int(2);
    const FQuorPlanSheet* Sheet = SheetOf(Args, unit_growth_para);
    if (!Sheet)
        return -1;
    // The level can exceed neither the records in a row nor MaxGrowthLevel, even when the
    // experience is above the last threshold.
    const int32 Levels = std::min(Sheet->CastCount, MaxGrowthLevel);
    int32 Level = 0;
    // Counts the thresholds that are met, in order. With thresholds 0, 100 and 250, an Exp of 120
    // gives level 2, and an Exp of exactly 250 gives 3. The search stops at the first one not met,
    // so the thresholds must not fall along the row.
    while (Level < Levels)
    {
        bool bOk = false;
        const int32 Threshold =
            ReadRecordField(Args, EBuiltin::_Prog_GrowthParam_GetLevelByExp, unit_growth_para,
                            t_cast_unit_growth_para, TEXT("need_exp"), Type, Level, &bOk);
        // Without this check the -1 of a failed read would be taken as a threshold that an Exp of
        // 0 or more has already met.
        if (!bOk)
            return -1;
        if (Exp < Threshold)
            break;
        ++Level;
    }
    return Level;
}

int32 _Prog_GrowthPara_GetCorrectionByLevel(BuiltinArgs* Args)
{
    using namespace QuorPlanSheet;
    const int32 Type = Args->Int(1);
    const int32 Level = Args->Int(2);
    const int32 Value = Args->Int(3);
    // Level 0 would ask for record -1 below, so it is stopped here with a report of its own. The
    // value comes back uncorrected, which lets the caller go on.
    if (Level < 1)
    {
        Builtin_Warn(Args, TEXT("Invalid level (%d)"), Level);
        return Value;
    }
    // Level L is reached through the threshold of entry L - 1.
    bool bOk = false;
    const int32 Percent =
        ReadRecordField(Args, EBuiltin::_Prog_GrowthPara_GetCorrectionByLevel, unit_growth_para,
                        t_cast_unit_growth_para, TEXT("hosei"), Type, Level - 1, &bOk);
    // A failed read must not be used as a correction of -1 percent, so the value is returned as it
    // came in.
    if (!bOk)
        return Value;
    // Adds the percentage to the value: 200 with 15 gives 200 + 3000 / 100 = 230, and with -50
    // gives 100. The division drops the fraction, so 7 with 15 gives 8. Sum and product are
    // unsigned so that they wrap instead of overflowing; the cast back to int32 before the
    // division keeps negative percentages working.
    return int32(uint32(Value) + uint32(int32(uint32(Value) * uint32(Percent)) / 100));
}

// ---- Skill experience and levels ----

// Getter and setter name, sheet, record sheet, member.
// clang-format off
#define VDK_SKILL_FIELDS(X) \
    X(_Prog_GetExp_ArtsSkill, _Prog_SetExp_ArtsSkill, t_unit_skill_arts, t_cast_unit_skill_arts, exp) \
    X(_Prog_GetExp2nd_ArtsSkill, _Prog_SetExp2nd_ArtsSkill, t_unit_skill_arts, t_cast_unit_skill_arts, exp_2nd) \
    X(_Prog_GetLv_ArtsSkill, _Prog_SetLv_ArtsSkill, t_unit_skill_arts, t_cast_unit_skill_arts, lv) \
    X(_Prog_GetDirExp_ArtsSkill, _Prog_SetDirExp_ArtsSkill, t_unit_skill_arts, t_cast_unit_skill_arts, dir_exp) \
    X(_Prog_GetDirExp2_ArtsSkill, _Prog_SetDirExp2_ArtsSkill, t_unit_skill_arts, t_cast_unit_skill_arts, dir_exp_2nd) \
    X(_Prog_GetDirLv_ArtsSkill, _Prog_SetDirLv_ArtsSkill, t_unit_skill_arts, t_cast_unit_skill_arts, dir_lv) \
    X(_Prog_GetExp_MagicSkill, _Prog_SetExp_MagicSkill, t_unit_skill_magic, t_cast_unit_skill_magic, exp) \
    X(_Prog_GetExp2nd_MagicSkill, _Prog_SetExp2nd_MagicSkill, t_unit_skill_magic, t_cast_unit_skill_magic, exp_2nd) \
    X(_Prog_GetLv_MagicSkill, _Prog_SetLv_MagicSkill, t_unit_skill_magic, t_cast_unit_skill_magic, lv) \
    X(_Prog_GetExp_ItemSkill, _Prog_SetExp_ItemSkill, t_unit_skill_item, t_cast_unit_skill_item, exp) \
    X(_Prog_GetExp2_ItemSkill, _Prog_SetExp2_ItemSkill, t_unit_skill_item, t_cast_unit_skill_item, exp_2nd) \
    X(_Prog_GetLv_ItemSkill, _Prog_SetLv_ItemSkill, t_unit_skill_item, t_cast_unit_skill_item, lv) \
    X(_Prog_GetExp_EqStyle, _Prog_SetExp_EqStyle, t_unit_skill_eqstyle, t_cast_unit_skill_eqstyle, exp) \
    X(_Prog_GetExp2_EqStyle, _Prog_SetExp2_EqStyle, t_unit_skill_eqstyle, t_cast_unit_skill_eqstyle, exp_2nd) \
    X(_Prog_GetLvBase_EqStyle, _Prog_SetLvBase_EqStyle, t_unit_skill_eqstyle, t_cast_unit_skill_eqstyle, lv_base) \
    X(_Prog_GetLvBattle_EqStyle, _Prog_SetLvBattle_EqStyle, t_unit_skill_eqstyle, t_cast_unit_skill_eqstyle, lv_battle) \
    X(_Prog_GetExp_EqCategory, _Prog_SetExp_EqCategory, t_unit_skill_eqcategory, t_cast_unit_skill_eqcategory, exp) \
    X(_Prog_GetExp2_EqCategory, _Prog_SetExp2_EqCategory, t_unit_skill_eqcategory, t_cast_unit_skill_eqcategory, exp_2nd) \
    X(_Prog_GetLvBase_EqCategory, _Prog_SetLvBase_EqCategory, t_unit_skill_eqcategory, t_cast_unit_skill_eqcategory, lv_base) \
    X(_Prog_GetLvNow_EqCategory, _Prog_SetLvNow_EqCategory, t_unit_skill_eqcategory, t_cast_unit_skill_eqcategory, lv_now) \
    X(_Prog_GetLvBattle_EqCategory, _Prog_SetLvBattle_EqCategory, t_unit_skill_eqcategory, t_cast_unit_skill_eqcategory, lv_battle) \
    X(_Prog_GetExp_MgcCategory, _Prog_SetExp_MgcCategory, t_unit_skill_mgc_category, t_cast_unit_skill_mgc_category, exp) \
    X(_Prog_GetExp2_MgcCategory, _Prog_SetExp2_MgcCategory, t_unit_skill_mgc_category, t_cast_unit_skill_mgc_category, exp_2nd) \
    X(_Prog_GetLvBase_MgcCategory, _Prog_SetLvBase_MgcCategory, t_unit_skill_mgc_category, t_cast_unit_skill_mgc_category, lv_base) \
    X(_Prog_GetLvNow_MgcCategory, _Prog_SetLvNow_MgcCategory, t_unit_skill_mgc_category, t_cast_unit_skill_mgc_category, lv_now) \
    X(_Prog_GetLvBattle_MgcCategory, _Prog_SetLvBattle_MgcCategory, t_unit_skill_mgc_category, t_cast_unit_skill_mgc_category, lv_battle) \
    X(_Prog_GetExp_ItemCategory, _Prog_SetExp_ItemCategory, t_unit_skill_item_category, t_cast_unit_skill_item_category, exp) \
    X(_Prog_GetExp2_ItemCategory, _Prog_SetExp2_ItemCategory, t_unit_skill_item_category, t_cast_unit_skill_item_category, exp_2nd) \
    X(_Prog_GetLvBase_ItemCategory, _Prog_SetLvBase_ItemCategory, t_unit_skill_item_category, t_cast_unit_skill_item_category, lv_base) \
    X(_Prog_GetLvNow_ItemCategory, _Prog_SetLvNow_ItemCategory, t_unit_skill_item_category, t_cast_unit_skill_item_category, lv_now) \
    X(_Prog_GetLvBattle_ItemCategory, _Prog_SetLvBattle_ItemCategory, t_unit_skill_item_category, t_cast_unit_skill_item_category, lv_battle)
// clang-format on

// Getters take (character, index); setters (character, index, value).
#define VDK_SKILL_ACCESSORS(Get, Set, Sheet, RecordSheet, Member)                                            \
    int32 Get(BuiltinArgs* Args)                                                                             \
    {                                                                                                        \
        return ReadRecordField(Args, EBuiltin::Get, QuorPlanSheet::Sheet, QuorPlanSheet::RecordSheet,        \
                               TEXT(#Member), Args->Int(1), Args->Int(2));                                   \
    }                                                                                                        \
    int32 Set(BuiltinArgs* Args)                                                                             \
    {                                                                                                        \
        return WriteRecordField(Args, EBuiltin::Set, QuorPlanSheet::Sheet, QuorPlanSheet::RecordSheet,       \
                                TEXT(#Member), Args->Int(1), Args->Int(2), Args->Int(3));                    \
    }
// Expands each row of the list into one getter and one setter. The member name is turned into
// text, so lv is looked up as km_lv: _Prog_GetLv_ArtsSkill with 3 and 5 reads lv in record 5 of
// row 3 of t_unit_skill_arts. A new row needs enumerators in EBuiltin with exactly the two
// function names, and both sheets in QuorPlanSheet. A setter returns -1 whether or not it wrote; a
// getter returns -1 after a report.
VDK_SKILL_FIELDS(VDK_SKILL_ACCESSORS)
#undef VDK_SKILL_ACCESSORS
