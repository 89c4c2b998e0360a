/*
 * Builds a plan-data store one sheet per import. The number of sheets already in the store decides
 * which sheet a file is taken for, so files must arrive in sheet order. The first
 * PLAN_LOCALISED_SHEET_COUNT sheets are compiled from their text in every language; later ones are
 * copied from the base store when the language index is above 0 and compiled otherwise. Compiling
 * needs the records in GPlanSheetBuilds to be there beforehand. The base store and its string
 * count are file-wide state that lasts across imports until ReleaseBaseStore.
 */
#include "Development/Src/QuorEditor/Browser/QuorPlanDataFactory.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataImport.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataRows.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/Package.h"

#include <algorithm>

IMPLEMENT_CLASS(UQuorPlanDataFactory)

namespace
{
constexpr const TCHAR* StoreName = TEXT("QUOR_PLAN_DATA");
constexpr const TCHAR* BasePackageName = TEXT("PLAN_BTL_DT_JA");
constexpr const TCHAR* LanguagePrefixes[] = {TEXT("us_"), TEXT("fr_"), TEXT("de_"), TEXT("it_"), TEXT("es_")};

UQuorPlanDataBase* GBaseStore = nullptr;
// How many strings the base language's store held when its first sheet after
// the localised ones was added; -1 when no base run was seen.
int32 GBaseStringsAtFirstShared = -1;

// Cuts one prefix at most, and only when text follows it: "fr_ITEM" becomes "ITEM", while "fr_"
// alone stays as it is.
FString _StripLanguagePrefix(const FString& Name)
{
    for (const TCHAR* Prefix : LanguagePrefixes)
        if (Name.Len() > 3 && Name.Left(3).Equals(Prefix))
            return Name.Mid(3);
    return Name;
}

FQuorPlanMember _MakeMember(const FPlanSheetMember& M)
{
    FQuorPlanMember Out;
    Out.Column = M.Column;
    Out.Offset = M.Offset;
    Out.Extent = M.Count;
    Out.Min = M.Min;
    Out.Max = M.Max;
    Out.BitIndex = M.Bit;
    Out.Type = M.Type;
    // Masked before the narrowing to 8 bits, so flags outside QPMF_All don't reach the store.
    Out.MemberFlags = uint8(M.Flags & QPMF_All);
    Out.Comment = M.Comment;
    Out.MemberName = M.Name;
    Out.ExtraValues = M.LabelTables;
    return Out;
}

FQuorPlanSheet _MakeSheet(const FPlanSheetBuild& B, FName Name)
{
    FQuorPlanSheet S;
    S.Name = Name;
    S.RowSize = B.RowSize;
    S.RowCount = B.RowCount;
    S.MemberCount = int32(B.Members.size());
    S.AliasSheet = B.AliasSheet;
    S.CastCount = B.CastCount;
    S.CastBase = B.CastBase;
    S.CastStride = B.CastStride;
    S.SheetFlags = B.Flags & (QPSF_Work | QPSF_ExportUci);
    S.Members.reserve(B.Members.size());
    for (const FPlanSheetMember& M : B.Members)
        S.Members.push_back(_MakeMember(M));
    // Rows start zeroed and labels empty, so a build with fewer compiled rows than RowCount still
    // gives a full-size sheet: with 2 rows of 3, the third stays zero. Compiled rows beyond
    // RowCount are left out. The casts make the product a size_t, not an int32.
    S.Rows.assign(size_t(B.RowCount) * size_t(B.RowSize), 0);
    S.Labels.assign(size_t(B.RowCount), FName());
    for (int32 I = 0; I < B.RowCount && I < int32(B.Rows.size()); ++I)
    {
        S.Labels[size_t(I)] = B.Rows[size_t(I)].Label;
        std::copy_n(B.Rows[size_t(I)].Bytes.data(), B.RowSize, S.GetRow(I));
    }
    return S;
}

// Moves the string-table index in the first element of every string member
// of every row by Shift.
void _ShiftStringIndices(FQuorPlanSheet& S, int32 Shift)
{
    if (Shift == 0)
        return;
    for (const FQuorPlanMember& M : S.Members)
    {
        // Skips a string member whose 4-byte index wouldn't lie wholly inside the row: with
        // RowSize 12, offset 8 is moved and offset 9 is not.
        if (M.Type != QPMT_String || M.Offset < 0 || M.Offset + 4 > S.RowSize)
            continue;
        for (int32 Row = 0; Row < S.RowCount; ++Row)
        {
            uint8* P = S.GetRow(Row) + M.Offset;
            // Unsigned addition wraps, so a negative Shift works too: index 10 with Shift -3
            // becomes 7.
            appStoreLittle32(P, appLoadLittle32(P) + uint32(Shift));
        }
    }
}

UObject* _Compile(UQuorPlanDataBase* Store, int32 N, const FString& PassedName, const FString& SheetName,
                  const TCHAR* Buffer, const TCHAR* BufferEnd)
{
    if (N >= int32(GPlanSheetBuilds.size()))
    {
        PlanData_ReportError(TEXT("%s: no structure record for sheet %d (was the prescan run?)"), *PassedName,
                             N);
        return nullptr;
    }
    // Must come before PlanData_CompileRows gets the string table, so that the count leaves out
    // this sheet's own strings.
    if (N == PLAN_LOCALISED_SHEET_COUNT && GPlanDataLanguageIndex == 0)
        GBaseStringsAtFirstShared = int32(Store->StringTable.size());
    const std::u16string Text = PlanData_CopyText(Buffer, BufferEnd);
    FPlanSheetBuild& Build = GPlanSheetBuilds[size_t(N)];
    // The build record outlives the import, so rows left from an earlier compile are cleared; its
    // members and layout stay.
    Build.Rows.clear();
    PlanData_CompileRows(PassedName, Build, Store->StringTable, Text);
    Store->Sheets.push_back(_MakeSheet(Build, FName(SheetName)));
    return Store;
}

UObject* _Copy(UQuorPlanDataBase* Store, int32 N, const FString& SheetName)
{
    // Tested before Store is touched, so a refusal adds neither strings nor a sheet.
    if (!GBaseStore || N >= GBaseStore->GetSheetCount())
    {
        PlanData_ReportError(
            TEXT("%s: sheet %d cannot be copied: the store %s.%s is missing or has no such sheet"),
            *SheetName, N, BasePackageName, StoreName);
        return nullptr;
    }
    // The base store's strings from the first shared sheet on follow the
    // strings of this language's localised sheets; the copied rows' indices
    // move by the difference in where those strings now start.
    const int32 BaseStart =
        GBaseStringsAtFirstShared >= 0 ? GBaseStringsAtFirstShared : int32(Store->StringTable.size());
    const int32 Shift = int32(Store->StringTable.size()) - BaseStart;
    if (N == PLAN_LOCALISED_SHEET_COUNT)
        for (size_t I = size_t(BaseStart); I < GBaseStore->StringTable.size(); ++I)
            Store->StringTable.push_back(GBaseStore->StringTable[I]);

    const FQuorPlanSheet& Base = GBaseStore->Sheets[size_t(N)];
    FQuorPlanSheet S;
    S.Name = FName(SheetName);
    S.RowSize = Base.RowSize;
    S.RowCount = Base.RowCount;
    S.MemberCount = Base.MemberCount;
    S.AliasSheet = Base.AliasSheet;
    S.CastCount = Base.CastCount;
    S.CastBase = Base.CastBase;
    S.CastStride = Base.CastStride;
    S.SheetFlags = Base.SheetFlags & (QPSF_Work | QPSF_ExportUci);
    S.Members = Base.Members;
    // S gets its own copy of the rows, so changing the indices in it leaves the base store as it
    // was.
    S.Rows = Base.Rows;
    S.Labels = Base.Labels;
    _ShiftStringIndices(S, Shift);
    Store->Sheets.push_back(std::move(S));
    return Store;
}
} // namespace

UQuorPlanDataFactory::UQuorPlanDataFactory()
{
    bEditorImport = true;
    SupportedClass = UQuorPlanDataBase::StaticClass();
    Formats = {FString(TEXT("btx;PlanData"))};
    bCreateNew = false;
    bText = true;
    UnmarkedText = EUnmarkedText::Bytewise; // sheets without a mark keep their bytes
    Description = TEXT("Battle Plan Data");
}

UQuorPlanDataBase* UQuorPlanDataFactory::GetBaseStore()
{
    return GBaseStore;
}

void UQuorPlanDataFactory::ReleaseBaseStore()
{
    // Gives up the root reference taken in CreateFromText, after which garbage collection may free
    // the store. The string count goes too, and only another base-language run records it again.
    if (GBaseStore)
        GBaseStore->RemoveFromRoot();
    GBaseStore = nullptr;
    GBaseStringsAtFirstShared = -1;
}

UObject* UQuorPlanDataFactory::CreateFromText(UClass* Class, UObject* InParent, FName Name,
                                              EObjectFlags Flags, UObject* /*Context*/, const TCHAR* /*Type*/,
                                              const TCHAR* Buffer, const TCHAR* BufferEnd)
{
    UQuorPlanDataBase* Store = FindObject<UQuorPlanDataBase>(InParent, StoreName);
    if (!Store || Store->GetOuter() != InParent)
    {
        Store = ConstructObject<UQuorPlanDataBase>(Class ? Class : UQuorPlanDataBase::StaticClass(), InParent,
                                                   FName(StoreName), Flags);
        if (!Store)
            return nullptr;
        Store->Sheets.clear();
        Store->StringTable.clear();
        if (GPlanDataLanguageIndex >= 1 && !GBaseStore)
        {
            // Loaded only when a new store is made for a language above 0. A plain static pointer
            // doesn't keep an object alive, hence the root set. A failed load doesn't stop the
            // import: localised sheets still compile, and _Copy reports the missing store later.
            GBaseStore = LoadObject<UQuorPlanDataBase>(BasePackageName, StoreName);
            if (GBaseStore)
                GBaseStore->AddToRoot();
        }
    }

    const int32 N = Store->GetSheetCount();
    const FString PassedName = Name.ToString();
    // The sheet is named without the prefix, so its name is the same in each language; error
    // messages keep the passed name.
    if (N < PLAN_LOCALISED_SHEET_COUNT)
        return _Compile(Store, N, PassedName, _StripLanguagePrefix(PassedName), Buffer, BufferEnd);
    // The file's text isn't read for these sheets; the import only marks that the next sheet is
    // due.
    if (GPlanDataLanguageIndex > 0)
        return _Copy(Store, N, PassedName);
    return _Compile(Store, N, PassedName, PassedName, Buffer, BufferEnd);
}
