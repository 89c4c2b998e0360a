// The windows' small shared data: menu-data string tables read by row and
// column, message-data lists of strings, and the counter that runs a shown
// number toward a target.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Object/ObjectModel.h"

class UTexture2D;

// One row of a menu-data table: its cells. Rows may differ in length.
struct FPellMenuDataRow
{
    DECLARE_STRUCT(FPellMenuDataRow)
    static void StaticRegisterProperties(UScriptStruct*);

    TArray<FString> Cells;
};

// A named table of strings (package "BTL_MENU_DAT_JA", table "union_type").
class UPellMenuData : public UObject
{
    DECLARE_CLASS(UPellMenuData, UObject, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass* Class);

    // Grows the rows to Row + 1 and that row to Column + 1 (new rows and
    // cells empty) and stores Text. A negative row or column stores nothing.
    virtual void SetCell(int32 Row, int32 Column, const FString& Text);
    // The cell, or an empty string when the row or the column lies outside
    // the table; the column is checked against the row's own length, so a
    // written cell reads back whatever the length of row 0.
    virtual FString GetCell(int32 Row, int32 Column) const;
    // The number of cells of row 0 (0 for an empty table).
    virtual int32 GetColumnCount() const;
    virtual int32 GetRowCount() const { return int32(Rows.size()); }
    // Empties every row and drops them all.
    virtual void Clear() { Rows.clear(); }

    // The table Table of the package Package, loading the package when it is
    // not in memory; null, after a warning naming both, when either is
    // missing.
    static UPellMenuData* Load(const FString& Package, const FString& Table);

    // The stored content.
    TArray<FPellMenuDataRow> Rows;
};

// One message of a message-data list: its strings.
struct FPellMsgDataMessage
{
    DECLARE_STRUCT(FPellMsgDataMessage)
    static void StaticRegisterProperties(UScriptStruct*);

    TArray<FString> Strings;
};

// A list of messages, each a list of strings.
class UPellMsgData : public UObject
{
    DECLARE_CLASS(UPellMsgData, UObject, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass* Class);

    virtual void AddMessage(const TArray<FString>& Strings);
    // A copy of message Index; empty for an index below 0 or past the end.
    virtual TArray<FString> GetMessage(int32 Index) const;
    virtual int32 GetMessageCount() const { return int32(Messages.size()); }
    virtual void Clear() { Messages.clear(); }

    // The stored content.
    TArray<FPellMsgDataMessage> Messages;
};

// A shown number that counts toward its target over a set time, at least
// one unit a tick, and stops exactly on it.
struct FPellCountNumber
{
    uint32 bCountingUp : 1 = 1;
    // Seconds from the shown value to a new target; 1 until set.
    float Duration = 1.0f;
    int32 Shown = 0;
    int32 Target = 0;
    // Units a second, magnitude at least 1 while counting.
    float Rate = 0.0f;
    uint32 Status = 0;

    static constexpr uint32 STATUS_COUNTING = 1u << 0;
    static constexpr uint32 STATUS_CHANGED = 1u << 1;

    // Stores Seconds unless it is 0.
    void SetDuration(float Seconds)
    {
        if (Seconds != 0.0f)
            Duration = Seconds;
    }
    // Starts counting from the shown value toward Value (nothing when Value
    // is the target already).
    void SetTarget(int32 Value);
    // Target and shown value Value at once.
    void SetValue(int32 Value);
    void Tick(float Seconds);
    int32 GetValue() const { return Shown; }
    bool IsCountingUp() const { return bCountingUp != 0; }
    bool IsCounting() const { return (Status & STATUS_COUNTING) != 0; }
    bool IsChanged() const { return (Status & STATUS_CHANGED) != 0; }
    void ClearChanged() { Status &= ~STATUS_CHANGED; }

private:
    void Retarget(int32 Value);
};

// One icon of an item icon table: its number and texture (null when the
// texture did not load).
struct FPellRewardIcon
{
    int32 Number = 0;
    UTexture2D* Texture = nullptr;
};

// Appends every row of a menu-data icon table ("icon_item"): the number of
// column 1 (decimal text) with the texture named in column 3 of Package.
// Nothing for a null table.
void PellReward_LoadIconTable(const UPellMenuData* Table, const FString& Package,
                              TArray<FPellRewardIcon>& Out);
// The texture of the last entry numbered Number; null when none is.
UTexture2D* PellReward_FindIcon(const TArray<FPellRewardIcon>& Table, int32 Number);
// A texture of a package, in memory or loaded; null without a report when
// either is missing.
UTexture2D* PellReward_LoadTexture(const FString& Package, const FString& Name);
// Empties an icon table and frees its storage.
void PellReward_EmptyIconTable(TArray<FPellRewardIcon>& Table);
