/*
 * Turns a typed JX line into a call of a battle function. BattleConsole_Exec recognises and strips
 * the prefix, BattleConsole_ExecLine has the rest parsed into a name and int32 arguments, and
 * BattleConsole_CallByName looks the name up and makes the call. Sheet and label arguments are
 * resolved to numbers during parsing, so the sheet set must exist before such a line is read. A
 * parse error ends the line before a function is called.
 */
#include "Development/Src/QuorGame/Battle/Debug/BattleConsole.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Platform/Core/Log.h"

#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace
{
bool IsSpace(TCHAR C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

std::vector<std::u16string_view> SplitWords(std::u16string_view Text)
{
    std::vector<std::u16string_view> Words;
    size_t I = 0;
    while (I < Text.size())
    {
        while (I < Text.size() && IsSpace(Text[I]))
            ++I;
        const size_t Start = I;
        while (I < Text.size() && !IsSpace(Text[I]))
            ++I;
        // Trailing spaces leave Start at the end of the text, so no empty word is stored.
        // BattleConsole_ParseLine relies on this when it reads Word[0] without a size test.
        if (I > Start)
            Words.push_back(Text.substr(Start, I - Start));
    }
    return Words;
}

bool IsNameChar(TCHAR C, bool bFirst)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'_' ||
           (!bFirst && C >= u'0' && C <= u'9');
}

// A decimal integer with an optional sign, within 32 bits.
bool ReadInteger(std::u16string_view Word, int32& Out)
{
    size_t I = 0;
    const bool bNegative = !Word.empty() && Word[0] == u'-';
    if (!Word.empty() && (Word[0] == u'-' || Word[0] == u'+'))
        ++I;
    // An empty word or a lone sign has no digits and is refused.
    if (I == Word.size())
        return false;
    int64 Value = 0;
    for (; I < Word.size(); ++I)
    {
        if (Word[I] < u'0' || Word[I] > u'9')
            return false;
        Value = Value * 10 + (Word[I] - u'0');
        // The limit is one above the int32 maximum so that -2147483648 can be read: its digits
        // reach 2147483648 and are negated afterwards. Without the minus sign the same digits pass
        // here and are refused by the check after the loop. Testing after each digit also keeps a
        // long word from overflowing Value.
        if (Value > int64(std::numeric_limits<int32>::max()) + 1)
            return false;
    }
    Value = bNegative ? -Value : Value;
    if (Value > std::numeric_limits<int32>::max())
        return false;
    Out = int32(Value);
    return true;
}

std::string Narrow(std::u16string_view Text)
{
    return FString(std::u16string(Text)).ToUtf8();
}

// Folds the letters A to Z and leaves other bytes as they are. The loop stops at the end of the
// shorter string, and the last comparison is true when both ended together, so "ab" does not equal
// "ABC".
bool EqualsNoCase(const char* A, const char* B)
{
    for (; *A && *B; ++A, ++B)
    {
        const char X = *A >= 'A' && *A <= 'Z' ? char(*A - 'A' + 'a') : *A;
        const char Y = *B >= 'A' && *B <= 'Z' ? char(*B - 'A' + 'a') : *B;
        if (X != Y)
            return false;
    }
    return *A == *B;
}

void Reply(const FString& Text)
{
    GLog->Log(NAME_Log, Text);
}
} // namespace

bool BattleConsole_ParseLine(const FString& Line, FBattleConsoleLine& Out, FString& Error)
{
    Out = FBattleConsoleLine{};
    // The words are views into the characters of Line, not copies, so Line must stay unchanged
    // while they are in use.
    const std::vector<std::u16string_view> Words = SplitWords(std::u16string_view(*Line));
    if (Words.empty())
    {
        Error = TEXT("no function name given");
        return false;
    }
    for (size_t I = 0; I < Words[0].size(); ++I)
        if (!IsNameChar(Words[0][I], I == 0))
        {
            Error = FString::Printf(TEXT("%s is not a function name"), *FString(std::u16string(Words[0])));
            return false;
        }
    if (Words.size() - 1 > size_t(BATTLE_CONSOLE_MAX_ARGS))
    {
        Error = FString::Printf(TEXT("too many arguments (%d, at most %d)"), int32(Words.size() - 1),
                                BATTLE_CONSOLE_MAX_ARGS);
        return false;
    }
    Out.Name = Narrow(Words[0]);
    for (size_t W = 1; W < Words.size(); ++W)
    {
        const std::u16string_view Word = Words[W];
        const FString Shown(std::u16string{Word});
        if (Word[0] != u'[')
        {
            if (!ReadInteger(Word, Out.Args[Out.Count]))
            {
                Error = FString::Printf(TEXT("argument %s is not a 32-bit decimal number"), *Shown);
                return false;
            }
            ++Out.Count;
            continue;
        }
        // "[sheet" or "[sheet.label".
        const std::u16string_view Ref = Word.substr(1);
        const size_t Dot = Ref.find(u'.');
        // Without a dot, Dot is npos and this takes the whole reference as the sheet name.
        const std::u16string_view SheetName = Ref.substr(0, Dot);
        UQuorPlanDataBase* Set = PlanData_GetSheetSet();
        const int32 Sheet =
            Set && !SheetName.empty() ? Set->FindSheet(FString(std::u16string(SheetName))) : -1;
        if (Sheet < 0)
        {
            Error = FString::Printf(TEXT("argument %s names no sheet"), *Shown);
            return false;
        }
        if (Dot != std::u16string_view::npos && Out.Count + 2 > BATTLE_CONSOLE_MAX_ARGS)
        {
            Error = FString::Printf(TEXT("too many arguments (at most %d)"), BATTLE_CONSOLE_MAX_ARGS);
            return false;
        }
        Out.Args[Out.Count++] = Sheet;
        if (Dot == std::u16string_view::npos)
            continue;
        const FString Label(std::u16string(Ref.substr(Dot + 1)));
        // FNAME_Find looks a name up without adding it, so a mistyped label leaves no new entry in
        // the name table and comes back as None.
        const FName Key = Label.IsEmpty() ? FName() : FName(*Label, FNAME_Find);
        int32 Row = -1;
        if (Key.IsNone() || !PlanSheet_FindRowByLabel(Set->Sheets[size_t(Sheet)], Key, 0, &Row))
        {
            Error = FString::Printf(TEXT("argument %s names no row of the sheet"), *Shown);
            return false;
        }
        Out.Args[Out.Count++] = Row;
    }
    return true;
}

int32 BattleConsole_CallByName(const char* Name, int32 Count, const int32* Args)
{
    for (const FBattleFunctionEntry& E : BattleFunction_GetTable())
    {
        // A negative argument count marks the end of the table.
        if (E.ArgCount < 0)
            break;
        if (!EqualsNoCase(E.Name, Name))
            continue;
        if (E.ArgCount == Count && E.Function)
        {
            int32 Values[BATTLE_FUNCTION_MAX_ARGS] = {};
            for (int32 I = 0; I < Count; ++I)
                Values[I] = Args[I];
            const int32 Result = E.Function(Values);
            Reply(FString::Printf(TEXT("%s=%d"), *FString::FromUtf8(E.Name), Result));
            return Result;
        }
        // The search goes on after a count mismatch, so a later entry with the same name and the
        // right count can still be called. If there is none, the log shows this line and then the
        // "not found" line.
        Reply(FString::Printf(TEXT("function parameter number not match %d"), Count));
    }
    Reply(FString::Printf(TEXT("not found function %s"), *FString::FromUtf8(Name)));
    return -1;
}

int32 BattleConsole_ExecLine(const FString& Line)
{
    FBattleConsoleLine Parsed;
    FString Error;
    if (!BattleConsole_ParseLine(Line, Parsed, Error))
    {
        Reply(FString::Printf(TEXT("JX: %s"), *Error));
        return -1;
    }
    return BattleConsole_CallByName(Parsed.Name.c_str(), Parsed.Count, Parsed.Args);
}

bool BattleConsole_Exec(const TCHAR* Cmd)
{
    if (!Cmd)
        return false;
    std::u16string_view Text(Cmd);
    while (!Text.empty() && IsSpace(Text.front()))
        Text.remove_prefix(1);
    // The length is tested first so that both letters can be read. The third character must be a
    // space, which leaves a command such as "JXfoo" to other handlers.
    if (Text.size() < 2 || (Text[0] != u'J' && Text[0] != u'j') || (Text[1] != u'X' && Text[1] != u'x') ||
        (Text.size() > 2 && !IsSpace(Text[2])))
        return false;
    // The result is dropped and the answer is true even when the line fails, because the command
    // was meant for this hook. A bare "JX" passes on an empty line and gets the missing-name
    // message.
    BattleConsole_ExecLine(FString(std::u16string(Text.substr(2))));
    return true;
}
