/*
 * Collects the "#DEFINE" names and row labels of sheet texts and turns sheet cells into numbers
 * through them. PlanData_PrescanSheet drives the work on one sheet: defines first, then the
 * structure pass, then the labels, which go into two global registries, one for lookups and one
 * for reporting clashes. Both are made on first use and keep growing from sheet to sheet until
 * PlanData_ResetRegistries frees them. Searches answer with the first match, so the order of the
 * prescans decides between equal prefixes.
 */
#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"

std::unique_ptr<PlanLabelRegistry> GPlanLabelRegistry;
std::unique_ptr<PlanLabelRegistry> GPlanLabelCheckRegistry;

namespace
{
bool _StartsLikeNumber(std::u16string_view Cell)
{
    // A label for which PlanData_StartsWithNumber holds can't be reached by its text, since Lookup
    // takes such a cell as a value before it looks at the labels. A leading '+' is counted here as
    // well.
    return PlanData_StartsWithNumber(Cell) || (!Cell.empty() && Cell[0] == u'+');
}
} // namespace

// The order of the tests matters: an empty cell is refused before Cell[0] is read, and a number
// wins over a label with the same text. The failing paths leave LastValue alone, so the cells "7",
// an unknown label and "@" answer 7, -1 and 7.
int32 FPlanLabelTable::Lookup(std::u16string_view Cell, const FPlanTextContext& Context, bool bReport)
{
    if (Cell.empty())
    {
        if (bReport)
            PlanData_ReportAt(Context, TEXT(" で SPECIAL [%s] 何も入力されていません"), *EPrefix);
        return -1;
    }
    if (PlanData_StartsWithNumber(Cell))
    {
        LastValue = PlanData_ParseNumber(Cell);
        return LastValue;
    }
    if (Cell[0] == u'@')
        return LastValue;

    // Labels may still be appended after a first lookup, so the index is rebuilt when the label
    // count differs from the one it was built for.
    if (IndexedCount != ELabels.size())
    {
        Index.clear();
        for (size_t I = 0; I < ELabels.size(); ++I)
            Index.emplace(ELabels[I], int32(I)); // keeps the first of equal labels
        IndexedCount = ELabels.size();
    }
    const auto Found = Index.find(FString(Cell));
    if (Found == Index.end())
    {
        if (bReport)
            PlanData_ReportAt(Context, TEXT(" で SPECIAL [%s] で [%s] が見つからない"), *EPrefix,
                              *FString(Cell));
        return -1;
    }
    LastValue = Found->second;
    return LastValue;
}

void PlanLabelRegistry::Init()
{
    Tables.clear();
    Defines.clear();
    SheetCounter = -1;
}

int32 PlanLabelRegistry::FindTable(std::u16string_view Prefix) const
{
    for (size_t I = 0; I < Tables.size(); ++I)
        if (appStricmp(Tables[I].EPrefix.Str(), Prefix) == 0)
            return int32(I);
    return -1;
}

int32 PlanLabelRegistry::FindTableInText(std::u16string_view Text) const
{
    for (size_t I = 0; I < Tables.size(); ++I)
        if (Text.find(Tables[I].EPrefix.Str()) != std::u16string_view::npos)
            return int32(I);
    return -1;
}

const FPlanDefine* PlanLabelRegistry::FindDefine(std::u16string_view Name) const
{
    // FNAME_Find looks the name up without adding it to the name table. A text that was never made
    // a name comes back as None and so can't be a define.
    const FName Key(FString(Name), FNAME_Find);
    if (Key.IsNone())
        return nullptr;
    for (const FPlanDefine& D : Defines)
        if (D.Name == Key)
            return &D;
    return nullptr;
}

// The first cell selects "#DEFINE" lines, the next non-empty cell is the name and the non-empty
// one after it the value. A line with the cells "#DEFINE", "", "MAX", "", "12" stores MAX with the
// text "12"; further cells are ignored.
void PlanLabelRegistry::ReadDefines(std::u16string_view Text, const FString& Name)
{
    FPlanTextReader Reader(Text);
    std::u16string_view Cell;
    while (Reader.NextLine())
    {
        if (!Reader.NextCell(Cell))
            continue;
        if (PlanData_CellEquals(Cell, TEXT("#DATA")))
            return;
        if (!PlanData_CellEquals(Cell, TEXT("#DEFINE")))
            continue;

        std::u16string_view DefineName;
        bool bHaveName = false;
        while (!bHaveName && Reader.NextCell(Cell))
            if (!Cell.empty())
            {
                DefineName = Cell;
                bHaveName = true;
            }
        if (!bHaveName)
            continue;
        if (FindDefine(DefineName))
        {
            PlanData_ReportAt(FPlanTextContext::At(Name, Reader),
                              TEXT(" で #DEFINE で %s はすでに定義されている"), *FString(DefineName));
            continue;
        }
        while (Reader.NextCell(Cell))
        {
            if (Cell.empty())
                continue;
            // A value that isn't a number is reported and nothing is stored, so the name stays
            // free for a later "#DEFINE".
            if (PlanData_StartsWithNumber(Cell))
                Defines.push_back({FName(FString(DefineName)), FString(Cell)});
            else
                PlanData_ReportAt(FPlanTextContext::At(Name, Reader),
                                  TEXT(" で #DEFINE で %s １０進数の数値じゃない"), *FString(Cell));
            break;
        }
    }
}

// The first cell decides what a line is: "#TYPE" fixes the two label columns, "#PREFIX" opens a
// table, "#DATA" lets rows count, and rows with an empty first cell then fill the table opened
// last. Nothing is reported here; a sheet without both columns, or with a prefix line that is too
// short, just stops being read.
void PlanLabelRegistry::ReadLabels(std::u16string_view Text, const FString& /*Name*/, int32 SheetId)
{
    SheetCounter = SheetId;
    FPlanTextReader Reader(Text);
    std::u16string_view Cell;
    int32 EColumn = 0;
    int32 SColumn = 0;
    bool bColumns = false;
    bool bData = false;
    FPlanLabelTable* Current = nullptr;
    while (Reader.NextLine())
    {
        if (!Reader.NextCell(Cell))
            continue;
        if (PlanData_CellEquals(Cell, TEXT("#TYPE")))
        {
            if (bColumns)
                continue;
            while ((EColumn == 0 || SColumn == 0) && Reader.NextCell(Cell))
            {
                const uint8 Type = PlanData_ParseTypeWord(Cell, false);
                if (Type == QPMT_ELabel && EColumn == 0)
                    EColumn = Reader.GetColumn();
                else if (Type == QPMT_SLabel && SColumn == 0)
                    SColumn = Reader.GetColumn();
            }
            if (EColumn == 0 || SColumn == 0)
                return;
            bColumns = true;
        }
        else if (PlanData_CellEquals(Cell, TEXT("#PREFIX")))
        {
            if (!bColumns)
                return;
            FString EPrefix;
            FString SPrefix;
            const int32 Last = EColumn > SColumn ? EColumn : SColumn;
            while (Reader.GetColumn() < Last && Reader.NextCell(Cell))
            {
                if (Reader.GetColumn() == EColumn)
                    EPrefix = FString(Cell);
                if (Reader.GetColumn() == SColumn)
                    SPrefix = FString(Cell);
            }
            if (Reader.GetColumn() < Last)
                return;
            FPlanLabelTable Table;
            Table.EPrefix = EPrefix;
            Table.SPrefix = SPrefix;
            Table.SheetId = SheetId;
            Tables.push_back(std::move(Table));
            // Current points into Tables, and a push_back may move the elements, so it has to be
            // taken anew after each table is added.
            Current = &Tables.back();
        }
        else if (PlanData_CellEquals(Cell, TEXT("#DATA")))
            bData = true;
        else if (PlanData_CellEquals(Cell, TEXT("#END")))
            return;
        else if (bData && bColumns && Cell.empty() && Current)
        {
            const int32 Last = EColumn > SColumn ? EColumn : SColumn;
            bool bE = false;
            bool bS = false;
            do
            {
                if (Reader.GetColumn() == EColumn)
                {
                    Current->ELabels.emplace_back(Cell);
                    bE = true;
                }
                if (Reader.GetColumn() == SColumn)
                {
                    Current->SLabels.emplace_back(Cell);
                    bS = true;
                }
            } while (!(bE && bS) && Reader.GetColumn() < Last && Reader.NextCell(Cell));
        }
    }
}

// SheetCounter has to be set first, since ReadLabelColumn stamps it on the tables it opens. Both
// passes add to the same Tables, so a prefix used for SLabel and again for ELabel is reported too.
void PlanLabelRegistry::ReadCheckedLabels(std::u16string_view Text, const FString& Name, int32 SheetId)
{
    SheetCounter = SheetId;
    ReadLabelColumn(Text, Name, QPMT_SLabel);
    ReadLabelColumn(Text, Name, QPMT_ELabel);
}

// Labels of either type go into ELabels and their prefix into EPrefix; the S fields stay empty.
void PlanLabelRegistry::ReadLabelColumn(std::u16string_view Text, const FString& Name, uint8 LabelType)
{
    FPlanTextReader Reader(Text);
    std::u16string_view Cell;
    int32 LabelColumn = 0;
    bool bData = false;
    FPlanLabelTable* Current = nullptr;
    // Labels of the current table by text (without case), with how often each was seen.
    std::unordered_map<FString, int32, FStringNoCaseHash, FStringNoCaseEqual> Seen;
    while (Reader.NextLine())
    {
        if (!Reader.NextCell(Cell))
            continue;
        if (PlanData_CellEquals(Cell, TEXT("#TYPE")))
        {
            if (LabelColumn != 0)
                continue;
            while (Reader.NextCell(Cell))
                if (PlanData_ParseTypeWord(Cell, false) == LabelType)
                {
                    LabelColumn = Reader.GetColumn();
                    break;
                }
            if (LabelColumn == 0)
                return;
        }
        else if (PlanData_CellEquals(Cell, TEXT("#PREFIX")))
        {
            if (LabelColumn == 0)
                return;
            while (Reader.GetColumn() < LabelColumn && Reader.NextCell(Cell))
            {
            }
            if (Reader.GetColumn() < LabelColumn)
                return;
            FPlanLabelTable Table;
            Table.SheetId = SheetCounter;
            Tables.push_back(std::move(Table));
            const FPlanTextContext At = FPlanTextContext::At(Name, Reader);
            // Cell now holds the new prefix. The table just added still has an empty EPrefix, so a
            // non-empty prefix doesn't match its own table; filling it in before this loop would
            // make every prefix clash with itself.
            for (const FPlanLabelTable& Other : Tables)
                if (appStricmp(Other.EPrefix.Str(), Cell) == 0)
                    PlanData_ReportAt(At, TEXT(" prefix[%s] は既に シート[%s] で使われています"),
                                      *FString(Cell), *PlanData_GetSourcePath(Other.SheetId));
            Current = &Tables.back();
            Current->EPrefix = FString(Cell);
            Seen.clear();
        }
        else if (PlanData_CellEquals(Cell, TEXT("#DATA")))
            bData = true;
        else if (PlanData_CellEquals(Cell, TEXT("#END")))
            return;
        else if (bData && LabelColumn != 0 && Cell.empty() && Current)
        {
            while (Reader.GetColumn() < LabelColumn && Reader.NextCell(Cell))
            {
            }
            if (Reader.GetColumn() < LabelColumn)
                continue;
            const FPlanTextContext At = FPlanTextContext::At(Name, Reader);
            const FString Label(Cell);
            if (_StartsLikeNumber(Cell))
                PlanData_ReportAt(At, TEXT(" prefix[%s] でラベル名 [%s] の先頭が数値"), *Current->EPrefix,
                                  *Label);
            if (Label != TEXT("@"))
            {
                // A new label starts at 0 and gives no report, the second occurrence gives one and
                // the third two, so three equal rows make 1 + 2 = 3 reports. Rows labelled "@" may
                // repeat freely.
                int32& Earlier = Seen[Label];
                for (int32 I = 0; I < Earlier; ++I)
                    PlanData_ReportAt(At, TEXT(" prefix[%s] でラベル名 [%s] が再定義されている"),
                                      *Current->EPrefix, *Label);
                ++Earlier;
            }
            Current->ELabels.push_back(Label);
        }
    }
}

// The defines stay registered even when the structure pass fails; the labels are read only after
// it succeeds. Prescanning the same sheet twice without a reset in between reports its defines and
// prefixes as already used.
bool PlanData_PrescanSheet(std::u16string_view Text, const FString& Name, FPlanSheetBuild* Build,
                           int32 SheetId)
{
    const std::u16string Copy(Text);
    if (!GPlanLabelRegistry)
    {
        GPlanLabelRegistry = std::make_unique<PlanLabelRegistry>();
        GPlanLabelRegistry->Init();
    }
    if (!GPlanLabelCheckRegistry)
    {
        GPlanLabelCheckRegistry = std::make_unique<PlanLabelRegistry>();
        GPlanLabelCheckRegistry->Init();
    }
    GPlanLabelRegistry->ReadDefines(Copy, Name);
    FPlanSheetBuild Scratch;
    FPlanSheetBuild& Target = Build ? *Build : Scratch;
    if (!PlanData_ParseStructure(Copy, Name, Target))
        return false;
    GPlanLabelCheckRegistry->ReadCheckedLabels(Copy, Name, SheetId);
    GPlanLabelRegistry->ReadLabels(Copy, Name, SheetId);
    return true;
}

void PlanData_ResetRegistries()
{
    GPlanLabelRegistry.reset();
    GPlanLabelCheckRegistry.reset();
}
