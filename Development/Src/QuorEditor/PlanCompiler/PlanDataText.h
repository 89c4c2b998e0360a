// The plan-data sheet sources: the sheet table, the file names, the line and
// cell reader and the compiler's messages.
#pragma once

#include "Platform/Core/Archive.h"
#include "Platform/Core/FString.h"

#include <string_view>

// ---- Sheet table (the catalogue of the sheet store) ----

inline constexpr int32 PLAN_LOCALISED_SHEET_COUNT = 64; // ids 0-63 have a file per language

int32 PlanData_GetSheetCount();
// The table name of a sheet, or nullptr outside the table.
const TCHAR* PlanData_GetSheetName(int32 SheetId);
// Id of a table name compared exactly (letter case included), or -1.
int32 PlanData_FindSheetIndex(std::u16string_view Name);

// ---- Folders and file names ----

// The folder of the ".btx" sources: the switch value given to the current run,
// else [QuorEditor.PlanData] SourceDir of the editor ini, else the designers'
// folder "C:\quor\plan_org_data\BATTLE\data_work".
FString PlanData_GetSourceDir();
// Overrides the folder for this run; an empty text drops the override.
void PlanData_SetSourceDir(const FString& Dir);
// The folder of the battle-script sources, the same way
// ([QuorEditor.PlanData] ScriptSourceDir, "C:\quor\plan_org_data\BATTLE\jx").
FString PlanScript_GetSourceDir();
void PlanScript_SetSourceDir(const FString& Dir);

// "<dir>\<sheet>.btx", or "<dir>\<LANG>_<sheet>.btx" for a localised sheet
// (id below 64) of a language other than "ja". Empty for an id outside the table.
FString PlanData_GetSourcePath(int32 SheetId, const TCHAR* Language = nullptr);
int32 PlanScript_GetSourceCount();
FString PlanScript_GetSourcePath(int32 Entry);
// The base name of a path: no folder, no extension.
FString PlanData_GetSheetNameFromPath(const FString& Path);
// Dir and File joined with one "\" ("/" when Dir is written with "/" only).
FString PlanData_JoinPath(const FString& Dir, const FString& File);

// ---- Text ----

// Loads a sheet file as text: UTF-16 after its byte-order mark, UTF-8 after
// its mark, otherwise one character per byte. False when it cannot be read.
bool PlanData_LoadSheetText(FString& Out, const FString& Path);

// The private copy of a text that the passes read; it ends at the first zero
// character, as the original zero-terminated copy did.
std::u16string PlanData_CopyText(const TCHAR* Begin, const TCHAR* End);

// Why a line was refused by the reader.
enum class EPlanLineRefusal : uint8
{
    None,
    LineTooLong,    // more than FPlanTextReader::MaxLineLength characters
    CellTooLong,    // a cell of more than FPlanTextReader::MaxCellLength characters
    TooManyColumns, // more than FPlanTextReader::MaxColumns cells
};

// Reads a text line by line and a line cell by cell. Lines end at LF; a CR
// ends the line's content, the rest up to the LF is dropped; a last line
// without LF is read. A cell is the text up to the next TAB: an empty line
// has no cell, a trailing TAB adds none, a leading TAB or two TABs in a row
// give an empty cell. Cells are numbered from 1.
//
// A line longer than the original reader's buffers (or with more columns than
// the compiler's column tables hold) is refused: it reads as an empty line,
// and GetRefusal tells why. PlanData_ReportRefusedLines reports them.
class FPlanTextReader
{
public:
    static constexpr int32 MaxLineLength = 16383;
    static constexpr int32 MaxCellLength = 4095;
    static constexpr int32 MaxColumns = 511;

    FPlanTextReader() = default;
    explicit FPlanTextReader(std::u16string_view Text) { Init(Text); }

    void Init(std::u16string_view Text);
    void Free() { Init({}); }

    // Steps to the next line; false at the end of the text.
    bool NextLine();
    // Steps to the next cell of the line; false at the end of the line.
    bool NextCell(std::u16string_view& Cell);
    // The current line's content (empty for a refused line).
    std::u16string_view GetLineText() const { return Line; }

    int32 GetLineNumber() const { return LineNumber; }
    int32 GetColumn() const { return Column; }
    EPlanLineRefusal GetRefusal() const { return Refusal; }
    // The cell where the refused line went over a limit.
    int32 GetRefusedColumn() const { return RefusedColumn; }

private:
    void CheckLimits();

    std::u16string_view Rest;
    std::u16string_view Line;
    size_t Cursor = 0;
    int32 LineNumber = 0;
    int32 Column = 0;
    EPlanLineRefusal Refusal = EPlanLineRefusal::None;
    int32 RefusedColumn = 0;
};

// Number of data rows: lines after "#DATA" and before "#END" whose first cell is empty.
int32 PlanData_CountDataRows(std::u16string_view Text);

// A cell's number as the C library's wide integer conversion reads it:
// leading white space, an optional sign, decimal digits, the first other
// character ends it, no digits give 0; out of range gives the int32 limit.
int32 PlanData_ParseNumber(std::u16string_view Cell);
// A cell starts with a number when its first character is a digit or "-".
bool PlanData_StartsWithNumber(std::u16string_view Cell);
bool PlanData_CellEquals(std::u16string_view Cell, const TCHAR* Word); // without case

// The letter messages give a cell: "A"-"Z" for cells 1-26, "[" for 27 and so on.
inline TCHAR PlanData_ColumnLetter(int32 Column)
{
    return TCHAR(64 + Column);
}

// ---- Messages ----

// Where a message points: the text's name, the line and the cell.
struct FPlanTextContext
{
    const FString* Name = nullptr;
    int32 Line = 0;
    int32 Column = 0;

    static FPlanTextContext At(const FString& InName, const FPlanTextReader& Reader)
    {
        return {&InName, Reader.GetLineNumber(), Reader.GetColumn()};
    }
};

// The log of the running import (owned by the import), or null.
extern FArchive* GPlanDataLog;
// Messages reported through PlanData_ReportError since the run began.
extern int32 GPlanDataErrorCount;

// Every compiler message: formatted (at most 8191 characters), written as a
// line to GPlanDataLog in the system code page when a log is open, written to
// the engine log as an error, and counted.
void PlanData_ReportError(const TCHAR* Fmt, ...);
// The messages that stood in a message box: reported like PlanData_ReportError
// (logged and counted), so that an unattended run cannot pass over them.
void PlanData_ShowMessage(const TCHAR* Fmt, ...);
// Messages of the "BTX [%s:l=%d:c=%C]" kind whose position comes from Context;
// Tail is the text after the bracket.
void PlanData_ReportAt(const FPlanTextContext& Context, const TCHAR* Tail, ...);
void PlanData_ShowMessageAt(const FPlanTextContext& Context, const TCHAR* Tail, ...);

// While one lives, reports are neither written nor counted: used where a pass
// reads a text whose messages were reported already.
class FPlanReportMute
{
public:
    FPlanReportMute();
    ~FPlanReportMute();
    FPlanReportMute(const FPlanReportMute&) = delete;
    FPlanReportMute& operator=(const FPlanReportMute&) = delete;
};

// Reports every line of Text that the reader refuses, once each.
void PlanData_ReportRefusedLines(std::u16string_view Text, const FString& Name);

// Opens GPlanDataLog on a new file; false when it cannot be made.
bool PlanData_OpenLog(const FString& Path);
// Closes (and writes) the log; GPlanDataLog becomes null.
void PlanData_CloseLog();
