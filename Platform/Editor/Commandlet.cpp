#include "Platform/Editor/Commandlet.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorMessage.h"

IMPLEMENT_CLASS(UCommandlet)

int32 UCommandlet::Main(const FString& /*Params*/)
{
    return 0;
}

TArray<FString> UCommandlet::SwitchValues(const TArray<FString>& Switches, const char* Key)
{
    const std::string Prefix = std::string(Key) + "=";
    TArray<FString> Values;
    for (const FString& S : Switches)
    {
        const std::string A = S.ToUtf8();
        if (A.rfind(Prefix, 0) == 0)
            Values.push_back(FString::FromUtf8(A.substr(Prefix.size())));
    }
    return Values;
}

FString UCommandlet::SwitchValue(const TArray<FString>& Switches, const char* Key, const FString& Default)
{
    const TArray<FString> Values = SwitchValues(Switches, Key);
    return Values.empty() ? Default : Values.back();
}

void UCommandlet::ParseCommandLine(const TCHAR* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches)
{
    Tokens.clear();
    Switches.clear();
    if (!CmdLine)
        return;
    const TCHAR* Stream = CmdLine;
    FString Token;
    while (ParseToken(Stream, Token))
    {
        if (Token.IsEmpty())
            continue;
        if (Token[0] == u'-' || Token[0] == u'/')
            Switches.push_back(Token.Mid(1));
        else
            Tokens.push_back(Token);
    }
}

UClass* FindCommandletClass(const FString& Name)
{
    if (Name.IsEmpty())
        return nullptr;
    for (const FString& Candidate : {Name + TEXT("Commandlet"), Name})
    {
        UClass* Class = FindClass(Candidate);
        if (Class && Class->IsChildOf(UCommandlet::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract))
            return Class;
    }
    return nullptr;
}

int32 RunCommandlet(const FString& CommandLine)
{
    const TCHAR* Stream = *CommandLine;
    FString Name;
    if (!ParseToken(Stream, Name))
    {
        appEditorMessage(TEXT("No commandlet given. Usage: VendrakeEd <Commandlet> [parameters]"));
        return 1;
    }
    UClass* Class = FindCommandletClass(Name);
    if (!Class)
    {
        appEditorMessage(FString::Printf(TEXT("Can't find commandlet %s"), *Name));
        return 1;
    }
    UCommandlet* Commandlet = ConstructObject<UCommandlet>(Class);
    if (!Commandlet)
    {
        appEditorMessage(FString::Printf(TEXT("Can't make commandlet %s"), *Name));
        return 1;
    }
    const FString Params = FString(Stream).Trim();
    GLog->Logf(NAME_Log, TEXT("Running commandlet %s"), *Class->GetName());
    return Commandlet->Main(Params);
}
