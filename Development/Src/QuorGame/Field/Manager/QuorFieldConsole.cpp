// The map-jump console command: "MJ <map> [start]" (also "MAPJUMP").
#include "Development/Src/QuorGame/Field/Manager/QuorFieldConsole.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"

#include <cstdlib>

// Turns a typed console line into a map jump request in two steps. The parser splits the text into
// a map and an optional start and answers with a result code. The exec function logs each refusal
// and hands a good pair to the field manager, if there is one.
EMapJumpParse ParseMapJumpCommand(const TCHAR* Cmd, FString& OutMap, int32& OutStart)
{
    OutMap.Empty();
    OutStart = -1;
    if (!Cmd || !(ParseCommand(Cmd, TEXT("MJ")) || ParseCommand(Cmd, TEXT("MAPJUMP"))))
        return EMapJumpParse::NotMapJump;
    FString Map, Start, Extra;
    int32 StartNumber = -1;
    if (!ParseToken(Cmd, Map))
        return EMapJumpParse::NoMap;
    if (ParseToken(Cmd, Start))
    {
        const std::string Text = Start.ToUtf8();
        char* End = nullptr;
        const long Value = std::strtol(Text.c_str(), &End, 10);
        // Empty text needs its own test, since strtol would stop at the terminator and yield 0.
        // The end check refuses trailing characters: "12a" stops at the 'a'.
        if (Text.empty() || *End != '\0' || Value < -1 || Value > 0x7FFFFFFF)
            return EMapJumpParse::BadStart;
        StartNumber = int32(Value);
    }
    if (ParseToken(Cmd, Extra))
        return EMapJumpParse::TooManyWords;
    // Written only once the checks have passed, so a refused command leaves the map empty and the
    // start at -1.
    OutMap = Map;
    OutStart = StartNumber;
    return EMapJumpParse::Ok;
}

bool QuorField_ExecMapJump(const TCHAR* Cmd)
{
    FString Map;
    int32 Start = -1;
    switch (ParseMapJumpCommand(Cmd, Map, Start))
    {
        case EMapJumpParse::NotMapJump:
            // False only here: a malformed command still counts as handled.
            return false;
        case EMapJumpParse::NoMap:
            GLog->Logf(NAME_Warning, TEXT("MJ: no map given (MJ <map> [start])"));
            return true;
        case EMapJumpParse::BadStart:
            GLog->Logf(NAME_Warning, TEXT("MJ: the start must be a number of -1 or more"));
            return true;
        case EMapJumpParse::TooManyWords:
            GLog->Logf(NAME_Warning, TEXT("MJ: too many words (MJ <map> [start])"));
            return true;
        case EMapJumpParse::Ok:
            break;
    }
    if (!GQuorField)
    {
        GLog->Logf(NAME_Warning, TEXT("MJ %s: no field manager"), *Map);
        return true;
    }
    if (!GQuorField->RequestMapJump(Map, Start, 1, 1, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0))
        GLog->Logf(NAME_Warning, TEXT("MJ %s: a map jump is pending"), *Map);
    return true;
}
