#include "Development/Src/QuorGame/Window/PellMessageResources.h"

#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"

#include <set>
#include <utility>

namespace
{
constexpr uint16 CodeSpeaker = 0xE00A;
constexpr uint16 CodeTagString = 0xE027;
// Inside the editor resource names carry a seven-character prefix.
constexpr int32 EditorNamePrefix = 7;


struct FLanguageState
{
    FString DefaultLanguage = TEXT("JA");
    std::set<std::u16string> Rejected;
};

FLanguageState& Language()
{
    static TNoDestroy<FLanguageState> State;
    return State.Get();
}

FPellActorNameSource& ActorNameSource()
{
    static TNoDestroy<FPellActorNameSource> Source;
    return Source.Get();
}

FString ResourceName(const FString& Name)
{
    return GIsEditor ? Name.Mid(EditorNamePrefix) : Name;
}

void Release(FPellMessageResourceRecord& Record)
{
    if (!Record.Resource)
        return;
    UPackage* Package = Record.Resource->GetOutermost();
    Record.Resource->RemoveFromRoot();
    Record.Resource->ConditionalDestroy();
    Record.Resource = nullptr;
    // A package left in memory without its resource would fail every later
    // load of it: once it holds nothing else it goes too, and its name is
    // freed at once (the collector frees the object later), so that the next
    // load reads the file again.
    if (!Package || Package == GetTransientPackage() || Package->HasAnyFlags(RF_RootSet))
        return;
    TArray<UObject*> Inside;
    GetObjectsWithOuter(Package, Inside);
    for (const UObject* Object : Inside)
        if (!Object->IsPendingKill())
            return;
    Package->Rename(NAME_None);
    Package->ConditionalDestroy();
}

// A string code found in a text: where the code starts, where its string
// ends, and the string's characters without zeros.
struct FStringCode
{
    size_t Start = 0;
    size_t End = 0;
    FString Text;
};

// The first Code of the text, read word by word up to 0xE00B.
bool FindStringCode(const TArray<uint8>& Codes, uint16 Code, FStringCode& Out)
{
    const size_t Size = Codes.size() & ~size_t(1);
    for (size_t P = 0; P + 2 <= Size; P += 2)
    {
        const uint16 Unit = appLoadLittle16(&Codes[P]);
        if (Unit == MESSAGE_CODE_END)
            return false;
        if (Unit != Code)
            continue;
        Out.Start = P;
        size_t Q = P + 2;
        int32 Count = 0;
        if (Q + 2 <= Size)
        {
            Count = int16(appLoadLittle16(&Codes[Q]));
            Q += 2;
        }
        for (int32 I = 0; I < Count && Q + 2 <= Size; ++I, Q += 2)
            if (const uint16 C = appLoadLittle16(&Codes[Q]); C != 0)
                Out.Text += TCHAR(C);
        Out.End = Q;
        return true;
    }
    return false;
}
} // namespace

bool Pell_IsLanguageCode(const FString& LanguageCode)
{
    if (LanguageCode.Len() < 1 || LanguageCode.Len() > 8)
        return false;
    for (TCHAR C : LanguageCode.Str())
        if (!((C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z')))
            return false;
    return true;
}

FString Pell_LanguageSuffix(const FString& LanguageCode)
{
    FLanguageState& State = Language();
    if (Pell_IsLanguageCode(LanguageCode))
        return TEXT("_") + LanguageCode.ToUpper();
    if (State.Rejected.insert(LanguageCode.Str()).second)
        GLog->Logf(NAME_Warning, TEXT("Language code \"%s\" is not 1 to 8 letters; using \"%s\""), *LanguageCode,
                   *State.DefaultLanguage);
    return TEXT("_") + State.DefaultLanguage.ToUpper();
}

FString Pell_CurrentLanguageSuffix()
{
    return Pell_LanguageSuffix(appGetLanguage());
}

bool Pell_SetDefaultLanguage(const FString& LanguageCode)
{
    if (!Pell_IsLanguageCode(LanguageCode))
        return false;
    Language().DefaultLanguage = LanguageCode;
    return true;
}

const FString& Pell_GetDefaultLanguage()
{
    return Language().DefaultLanguage;
}

FPellMessageResources::FPellMessageResources(FPlainText InPlainText) : PlainText(std::move(InPlainText)) {}

FPellMessageResources::~FPellMessageResources()
{
    UnloadAll();
}

void FPellMessageResources::Load(const FString& Name, const FString& /*Category*/)
{
    const FString Object = ResourceName(Name);
    // Every record is searched, the first one included, so a second load of
    // the resource loaded first adds no record that could never be removed.
    for (const FPellMessageResourceRecord& Record : Records)
        if (Record.Name.Equals(Object))
            return;

    const FString Package = Object + Pell_CurrentLanguageSuffix();
    // A failed load is warned about by the loader.
    UQuorMessageResource* Resource = LoadObject<UQuorMessageResource>(*Package, *Object);
    if (Resource)
        Resource->AddToRoot();
    Records.push_back({Resource, Object});
}

void FPellMessageResources::Unload(const FString& Name)
{
    const FString Object = ResourceName(Name);
    for (size_t I = 1; I < Records.size(); ++I)
    {
        if (!Records[I].Name.Equals(Object))
            continue;
        Release(Records[I]);
        Records.erase(Records.begin() + std::ptrdiff_t(I));
        return;
    }
}

void FPellMessageResources::UnloadAll()
{
    for (FPellMessageResourceRecord& Record : Records)
        Release(Record);
    Records.clear();
}

TArray<uint8> FPellMessageResources::GetMessageText(const FString& Label) const
{
    const uint32 Crc32 = MessageLabel_Crc32(Label);
    const uint16 Crc16 = MessageLabel_Crc16(Label);
    const FString NotFound(TEXT("MessageLabel was not found."));
    TArray<uint8> Result;
    for (const FPellMessageResourceRecord& Record : Records)
    {
        if (!Record.Resource)
            continue;
        Result = Record.Resource->FindMessage(Crc32, Crc16);
        if (!(PlainText ? PlainText(Result) : FString()).Equals(NotFound))
            return Result;
    }
    if (Result.empty())
        return Message_MakeErrorText(TEXT("MessageResource was not found."));
    return Result;
}

FPellActorNameSource PellMessage_SetActorNameSource(FPellActorNameSource Source)
{
    return std::exchange(ActorNameSource(), std::move(Source));
}

TArray<uint8> PellMessage_TakeActorName(TArray<uint8>& Codes)
{
    FStringCode Speaker;
    if (!FindStringCode(Codes, CodeSpeaker, Speaker))
        return {};
    TArray<uint8> Name;
    if (const FPellActorNameSource& Source = ActorNameSource())
        Name = Source(Speaker.Text);
    if (Name.empty())
        Name = Message_MakeErrorText(TEXT("ActorName not found..."));
    Codes.erase(Codes.begin() + std::ptrdiff_t(Speaker.Start), Codes.begin() + std::ptrdiff_t(Speaker.End));
    return Name;
}

FString PellMessage_TakeTagString(TArray<uint8>& Codes)
{
    FStringCode Tag;
    if (!FindStringCode(Codes, CodeTagString, Tag))
        return {};
    Codes.erase(Codes.begin() + std::ptrdiff_t(Tag.Start), Codes.begin() + std::ptrdiff_t(Tag.End));
    return Tag.Text;
}
