/*
 * Finds the sheet and script sources, splits their text into lines and cells, and carries the
 * messages of the passes that read them. FPlanTextReader works on views of the caller's text and
 * turns a line beyond its limits into an empty one, which PlanData_ReportRefusedLines makes
 * visible. The report and message functions format their text and end in _Emit, which applies the
 * mute, writes the logs and counts. Folder overrides, mute depth, open log and error count are
 * plain globals shared by all callers, with no locking here.
 */
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"

#include <climits>
#include <memory>

FArchive* GPlanDataLog = nullptr;
int32 GPlanDataErrorCount = 0;

namespace
{
constexpr const TCHAR* SettingsSection = TEXT("QuorEditor.PlanData");
constexpr const TCHAR* DefaultSourceDir = TEXT("C:\\quor\\plan_org_data\\BATTLE\\data_work");
constexpr const TCHAR* DefaultScriptSourceDir = TEXT("C:\\quor\\plan_org_data\\BATTLE\\jx");
constexpr int32 MessageCapacity = 8191;

// The battle-script sources: one entry.
constexpr const TCHAR* ScriptSourceNames[] = {TEXT("jx")};

FString GSourceDirOverride;
FString GScriptSourceDirOverride;
int32 GReportMuteDepth = 0;
// Owns the file that PlanData_OpenLog makes; GPlanDataLog is then a plain pointer to the same
// object, and PlanData_CloseLog clears both together.
std::unique_ptr<FArchive> GOpenLog;

FString _SettingOr(const FString& Override, const TCHAR* Key, const TCHAR* Default)
{
    if (!Override.IsEmpty())
        return Override;
    FString Value;
    // An empty ini value counts as not set and falls through to the default. The configuration is
    // not asked at all while the editor ini has no name.
    if (!GEditorIni.IsEmpty() && GConfig->GetString(SettingsSection, Key, Value, GEditorIni) &&
        !Value.IsEmpty())
        return Value;
    return FString(Default);
}

void _Emit(const FString& Text)
{
    // A muted message leaves before the counter, so it does not raise the error count either.
    if (GReportMuteDepth > 0)
        return;
    // The plan-data log is optional. Without one, the message still reaches the engine log and is
    // counted.
    if (GPlanDataLog)
    {
        std::string Bytes = appToCP932(Text);
        Bytes += '\n';
        GPlanDataLog->Serialize(Bytes.data(), int64(Bytes.size()));
    }
    GLog->Log(NAME_Error, Text);
    ++GPlanDataErrorCount;
}

FString _Format(const TCHAR* Fmt, va_list Args)
{
    FString Text = FString::VPrintf(Fmt, Args);
    // The limit counts TCHARs, before the conversion to code page bytes in _Emit.
    if (Text.Len() > MessageCapacity)
        Text = Text.Left(MessageCapacity);
    return Text;
}
} // namespace

// ---- Sheet table ----

int32 PlanData_GetSheetCount()
{
    return QUOR_PLAN_SHEET_COUNT;
}

const TCHAR* PlanData_GetSheetName(int32 SheetId)
{
    return PlanData_GetCatalogueName(SheetId);
}

int32 PlanData_FindSheetIndex(std::u16string_view Name)
{
    for (int32 I = 0; I < QUOR_PLAN_SHEET_COUNT; ++I)
        if (Name == GQuorPlanSheetNames[I])
            return I;
    return -1;
}

// ---- Folders and file names ----

FString PlanData_GetSourceDir()
{
    return _SettingOr(GSourceDirOverride, TEXT("SourceDir"), DefaultSourceDir);
}

void PlanData_SetSourceDir(const FString& Dir)
{
    GSourceDirOverride = Dir;
}

FString PlanScript_GetSourceDir()
{
    return _SettingOr(GScriptSourceDirOverride, TEXT("ScriptSourceDir"), DefaultScriptSourceDir);
}

void PlanScript_SetSourceDir(const FString& Dir)
{
    GScriptSourceDirOverride = Dir;
}

FString PlanData_JoinPath(const FString& Dir, const FString& File)
{
    // An empty folder gives the bare file name, and the early return also keeps the index of the
    // last character valid below.
    if (Dir.IsEmpty())
        return File;
    const TCHAR Last = Dir[Dir.Len() - 1];
    if (Last == u'\\' || Last == u'/')
        return Dir + File;
    // A folder given in the Linux form keeps that form.
    const bool bSlashes =
        Dir.Str().find(u'/') != std::u16string::npos && Dir.Str().find(u'\\') == std::u16string::npos;
    // "a/b" gets a slash. A folder with both kinds of separator, or with none, gets a backslash.
    return Dir + (bSlashes ? TEXT("/") : TEXT("\\")) + File;
}

FString PlanData_GetSourcePath(int32 SheetId, const TCHAR* Language)
{
    const TCHAR* Name = PlanData_GetSheetName(SheetId);
    if (!Name)
        return FString();
    // A null or empty language, or "ja" in any letter case, gives the plain file name. With "EN",
    // id 63 gives "EN_" before the sheet name, while id 64 gives the plain name.
    const bool bLocalised = SheetId < PLAN_LOCALISED_SHEET_COUNT && Language && *Language &&
                            appStricmp(Language, TEXT("ja")) != 0;
    const FString File = bLocalised ? FString::Printf(TEXT("%s_%s.btx"), Language, Name)
                                    : FString::Printf(TEXT("%s.btx"), Name);
    return PlanData_JoinPath(PlanData_GetSourceDir(), File);
}

int32 PlanScript_GetSourceCount()
{
    return int32(ARRAY_COUNT(ScriptSourceNames));
}

FString PlanScript_GetSourcePath(int32 Entry)
{
    if (Entry < 0 || Entry >= PlanScript_GetSourceCount())
        return FString();
    return PlanData_JoinPath(PlanScript_GetSourceDir(),
                             FString::Printf(TEXT("%s.jxx"), ScriptSourceNames[Entry]));
}

FString PlanData_GetSheetNameFromPath(const FString& Path)
{
    const std::u16string& S = Path.Str();
    // The folder is cut off before the search for the dot, so a dot in a folder name is not taken
    // for the extension. Only the last extension goes: "a.b.btx" gives "a.b".
    const size_t Slash = S.find_last_of(u"\\/");
    std::u16string Base = Slash == std::u16string::npos ? S : S.substr(Slash + 1);
    const size_t Dot = Base.find_last_of(u'.');
    if (Dot != std::u16string::npos)
        Base.resize(Dot);
    return FString(std::move(Base));
}

// ---- Text ----

bool PlanData_LoadSheetText(FString& Out, const FString& Path)
{
    return GFileManager->LoadFileToString(Out, Path, EUnmarkedText::Bytewise);
}

std::u16string PlanData_CopyText(const TCHAR* Begin, const TCHAR* End)
{
    // A null start or an empty or reversed range gives an empty text.
    if (!Begin || End <= Begin)
        return {};
    std::u16string_view Text(Begin, size_t(End - Begin));
    const size_t Zero = Text.find(u'\0');
    if (Zero != std::u16string_view::npos)
        Text = Text.substr(0, Zero);
    return std::u16string(Text);
}

// Nothing is copied: the reader and the cells it hands out are views, so the text must outlive
// them. Line and column numbers are 0 until the first NextLine and NextCell.
void FPlanTextReader::Init(std::u16string_view Text)
{
    Rest = Text;
    Line = {};
    Cursor = 0;
    LineNumber = 0;
    Column = 0;
    Refusal = EPlanLineRefusal::None;
    RefusedColumn = 0;
}

bool FPlanTextReader::NextLine()
{
    // A text that ends in LF gives no extra empty line: "a", LF, "b", LF is two lines. An empty
    // line in between still returns true and is numbered.
    if (Rest.empty())
        return false;
    const size_t Lf = Rest.find(u'\n');
    std::u16string_view Whole = Lf == std::u16string_view::npos ? Rest : Rest.substr(0, Lf);
    Rest = Lf == std::u16string_view::npos ? std::u16string_view() : Rest.substr(Lf + 1);
    const size_t Cr = Whole.find(u'\r');
    Line = Cr == std::u16string_view::npos ? Whole : Whole.substr(0, Cr);
    Cursor = 0;
    ++LineNumber;
    Column = 0;
    // Runs after the CR cut, so the limits apply to the line's content alone. A refused line still
    // returns true, which keeps the line numbers of later messages right.
    CheckLimits();
    return true;
}

void FPlanTextReader::CheckLimits()
{
    Refusal = EPlanLineRefusal::None;
    RefusedColumn = 0;
    if (Line.size() > size_t(MaxLineLength))
    {
        // The cell in which the line went past the limit.
        Refusal = EPlanLineRefusal::LineTooLong;
        RefusedColumn = 1;
        // Counts the TABs within the allowed length; two of them put the overflow in cell 3.
        for (size_t I = 0; I < size_t(MaxLineLength); ++I)
            if (Line[I] == u'\t')
                ++RefusedColumn;
    }
    else
    {
        int32 Cell = 0;
        size_t Start = 0;
        // Splits the line as NextCell does, so a trailing TAB adds no cell and 511 cells followed
        // by a TAB still pass. Length is tested before number, so an overlong cell 512 is reported
        // as too long.
        while (Start < Line.size())
        {
            ++Cell;
            const size_t Tab = Line.find(u'\t', Start);
            const size_t End = Tab == std::u16string_view::npos ? Line.size() : Tab;
            if (End - Start > size_t(MaxCellLength))
            {
                Refusal = EPlanLineRefusal::CellTooLong;
                RefusedColumn = Cell;
                break;
            }
            if (Cell > MaxColumns)
            {
                Refusal = EPlanLineRefusal::TooManyColumns;
                RefusedColumn = Cell;
                break;
            }
            Start = Tab == std::u16string_view::npos ? Line.size() : Tab + 1;
        }
    }
    if (Refusal != EPlanLineRefusal::None)
        Line = {};
}

bool FPlanTextReader::NextCell(std::u16string_view& Cell)
{
    // At the end of the line Cell and Column stay unchanged. A trailing TAB leaves Cursor at the
    // line's size, so it ends here without a further empty cell.
    if (Cursor >= Line.size())
        return false;
    const size_t Tab = Line.find(u'\t', Cursor);
    if (Tab == std::u16string_view::npos)
    {
        Cell = Line.substr(Cursor);
        Cursor = Line.size();
    }
    else
    {
        Cell = Line.substr(Cursor, Tab - Cursor);
        Cursor = Tab + 1;
    }
    ++Column;
    return true;
}

bool PlanData_CellEquals(std::u16string_view Cell, const TCHAR* Word)
{
    return appStricmp(Cell, Word) == 0;
}

int32 PlanData_CountDataRows(std::u16string_view Text)
{
    FPlanTextReader Reader(Text);
    bool bData = false;
    int32 Rows = 0;
    std::u16string_view First;
    while (Reader.NextLine())
    {
        // A line with no cell at all, blank or refused, is not a data row. A row must start with a
        // TAB to have the empty first cell that is counted below.
        if (!Reader.NextCell(First))
            continue;
        if (PlanData_CellEquals(First, TEXT("#DATA")))
            bData = true;
        else if (PlanData_CellEquals(First, TEXT("#END")))
            break;
        else if (bData && First.empty())
            ++Rows;
    }
    return Rows;
}

int32 PlanData_ParseNumber(std::u16string_view Cell)
{
    size_t I = 0;
    while (I < Cell.size() && appIsWhitespace(Cell[I]))
        ++I;
    bool bNegative = false;
    if (I < Cell.size() && (Cell[I] == u'-' || Cell[I] == u'+'))
        bNegative = Cell[I++] == u'-';
    int64 Value = 0;
    for (; I < Cell.size() && Cell[I] >= u'0' && Cell[I] <= u'9'; ++I)
    {
        Value = Value * 10 + (Cell[I] - u'0');
        // Capping after every digit keeps the next multiplication by 10 far inside int64, however
        // long the number. The cap is one above INT32_MAX so that -2147483648 is still told apart
        // from -2147483647.
        if (Value > int64(INT32_MAX) + 1)
            Value = int64(INT32_MAX) + 1; // saturated; only the limit matters from here on
    }
    if (bNegative)
        return Value > int64(INT32_MAX) ? INT32_MIN : int32(-Value);
    return Value > int64(INT32_MAX) ? INT32_MAX : int32(Value);
}

bool PlanData_StartsWithNumber(std::u16string_view Cell)
{
    // Stricter than PlanData_ParseNumber: " 5" and "+5" are read as 5 there but do not start with
    // a number here. A lone "-" does.
    return !Cell.empty() && ((Cell[0] >= u'0' && Cell[0] <= u'9') || Cell[0] == u'-');
}

// ---- Messages ----

void PlanData_ReportError(const TCHAR* Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    const FString Text = _Format(Fmt, Args);
    va_end(Args);
    // Formatting is finished and the argument list closed before anything is written. Fmt must
    // match its arguments, as with printf.
    _Emit(Text);
}

void PlanData_ShowMessage(const TCHAR* Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    const FString Text = _Format(Fmt, Args);
    va_end(Args);
    _Emit(Text);
}

namespace
{
FString _FormatAt(const FPlanTextContext& Context, const TCHAR* Tail, va_list Args)
{
    FString Text = FString::Printf(TEXT("BTX [%s:l=%d:c=%c]"), Context.Name ? **Context.Name : TEXT(""),
                                   Context.Line, int32(PlanData_ColumnLetter(Context.Column)));
    Text += FString::VPrintf(Tail, Args);
    if (Text.Len() > MessageCapacity)
        Text = Text.Left(MessageCapacity);
    return Text;
}
} // namespace

void PlanData_ReportAt(const FPlanTextContext& Context, const TCHAR* Tail, ...)
{
    va_list Args;
    va_start(Args, Tail);
    const FString Text = _FormatAt(Context, Tail, Args);
    va_end(Args);
    _Emit(Text);
}

void PlanData_ShowMessageAt(const FPlanTextContext& Context, const TCHAR* Tail, ...)
{
    va_list Args;
    va_start(Args, Tail);
    const FString Text = _FormatAt(Context, Tail, Args);
    va_end(Args);
    _Emit(Text);
}

FPlanReportMute::FPlanReportMute()
{
    // A depth instead of a flag lets mutes nest: reports start again only when the outermost one
    // is destroyed.
    ++GReportMuteDepth;
}

FPlanReportMute::~FPlanReportMute()
{
    --GReportMuteDepth;
}

void PlanData_ReportRefusedLines(std::u16string_view Text, const FString& Name)
{
    // The other passes see a refused line as empty and say nothing about it, so its message comes
    // from here.
    FPlanTextReader Reader(Text);
    while (Reader.NextLine())
    {
        // No cell is read in this loop, so GetColumn would still be 0; the reader's own refused
        // column is used instead.
        const FPlanTextContext At{&Name, Reader.GetLineNumber(), Reader.GetRefusedColumn()};
        switch (Reader.GetRefusal())
        {
            case EPlanLineRefusal::None:
                break;
            case EPlanLineRefusal::LineTooLong:
                PlanData_ReportAt(At, TEXT(" line longer than %d characters is refused"),
                                  FPlanTextReader::MaxLineLength);
                break;
            case EPlanLineRefusal::CellTooLong:
                PlanData_ReportAt(At, TEXT(" line with a cell longer than %d characters is refused"),
                                  FPlanTextReader::MaxCellLength);
                break;
            case EPlanLineRefusal::TooManyColumns:
                PlanData_ReportAt(At, TEXT(" line with more than %d cells is refused"),
                                  FPlanTextReader::MaxColumns);
                break;
        }
    }
}

bool PlanData_OpenLog(const FString& Path)
{
    // The previous log is closed first. If the new file cannot be made, no log is open and
    // messages go to the engine log alone.
    PlanData_CloseLog();
    GOpenLog = GFileManager->CreateFileWriter(Path);
    GPlanDataLog = GOpenLog.get();
    return GPlanDataLog != nullptr;
}

void PlanData_CloseLog()
{
    // Close comes before the reset because the error text belongs to the archive. The failure goes
    // straight to the engine log: _Emit would write to the very file being closed. It is therefore
    // not counted in GPlanDataErrorCount.
    if (GOpenLog && !GOpenLog->Close())
        GLog->Logf(NAME_Error, TEXT("cannot write the plan-data log: %s"), *GOpenLog->GetError());
    GOpenLog.reset();
    GPlanDataLog = nullptr;
}
