/*
 * Keeps window rectangles in the editor ini as one "X,Y,W,H" line per key. SavePosition and
 * LoadPosition apply the same key and size rules, so a value that can be saved also passes the
 * checks on loading. Refused input leaves the ini or the caller's variables unchanged.
 */
#include "Platform/Editor/WindowPosManager.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"

namespace
{
const TCHAR* const SectionName = TEXT("WindowPosManager");

bool IsBlank(TCHAR C)
{
    return C == u' ' || C == u'\t';
}

// One whole number at Pos (blanks around it), then End or a comma.
bool ReadNumber(const FString& Text, int32& Pos, int32& Out)
{
    const int32 Len = Text.Len();
    while (Pos < Len && IsBlank(Text[Pos]))
        ++Pos;
    bool bNegative = false;
    if (Pos < Len && (Text[Pos] == u'-' || Text[Pos] == u'+'))
        bNegative = Text[Pos++] == u'-';
    int64 Value = 0;
    int32 Digits = 0;
    for (; Pos < Len && Text[Pos] >= u'0' && Text[Pos] <= u'9'; ++Pos, ++Digits)
    {
        Value = Value * 10 + (Text[Pos] - u'0');
        // Stops long digit runs before the int64 can overflow. The limit is one above the largest
        // int32, so that -2147483648 gets through; a positive 2147483648 is refused by the range
        // check below.
        if (Value > int64(0x7fffffff) + 1)
            return false;
    }
    if (Digits == 0)
        return false;
    Value = bNegative ? -Value : Value;
    if (Value > 0x7fffffff || Value < -int64(0x7fffffff) - 1)
        return false;
    while (Pos < Len && IsBlank(Text[Pos]))
        ++Pos;
    Out = int32(Value);
    return true;
}

// Takes exactly four numbers: "10, 20,300,200" passes, while "10,20,300" and "10,20,300,200,"
// fail.
bool ParsePosition(const FString& Text, int32 (&Out)[4])
{
    int32 Pos = 0;
    for (int32 I = 0; I < 4; ++I)
    {
        if (!ReadNumber(Text, Pos, Out[I]))
            return false;
        if (I < 3)
        {
            if (Pos >= Text.Len() || Text[Pos] != u',')
                return false;
            ++Pos;
        }
    }
    return Pos == Text.Len();
}

// A key the ini line "Key=Value" keeps as it is.
bool IsUsableKey(const FString& Key)
{
    if (Key.IsEmpty())
        return false;
    for (int32 I = 0; I < Key.Len(); ++I)
        if (Key[I] == u'=' || Key[I] == u'\r' || Key[I] == u'\n' || Key[I] == u'[' || Key[I] == u']' ||
            Key[I] == u';')
            return false;
    // The empty key was refused above, so both index accesses are in range.
    return !IsBlank(Key[0]) && !IsBlank(Key[Key.Len() - 1]);
}
} // namespace

// A missing entry returns false quietly, a malformed one with a warning. The first two numbers may
// be negative; the size must be at least 1 by 1.
bool FWindowPosManager::LoadPosition(const FString& Key, int32& X, int32& Y, int32& W, int32& H)
{
    if (!IsUsableKey(Key))
        return false;
    FString Value;
    if (!GConfig->GetString(SectionName, *Key, Value, GEditorIni))
        return false;
    int32 Numbers[4];
    if (!ParsePosition(Value, Numbers) || Numbers[2] < 1 || Numbers[3] < 1)
    {
        warnf(TEXT("Window position %s is not X,Y,W,H: \"%s\""), *Key, *Value);
        return false;
    }
    // Assigned only after every check, so the caller's defaults survive a false result.
    X = Numbers[0];
    Y = Numbers[1];
    W = Numbers[2];
    H = Numbers[3];
    return true;
}

void FWindowPosManager::SavePosition(const FString& Key, int32 X, int32 Y, int32 W, int32 H)
{
    if (!IsUsableKey(Key))
    {
        warnf(TEXT("Window position key \"%s\" cannot be stored"), *Key);
        return;
    }
    if (W < 1 || H < 1)
    {
        warnf(TEXT("Window position %s not stored: size %dx%d"), *Key, W, H);
        return;
    }
    GConfig->SetString(SectionName, *Key, FString::Printf(TEXT("%d,%d,%d,%d"), X, Y, W, H), GEditorIni);
}
