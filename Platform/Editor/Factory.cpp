#include "Platform/Editor/Factory.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"

IMPLEMENT_CLASS(UFactory)

UObject* UFactory::CreateFromText(UClass*, UObject*, FName, EObjectFlags, UObject*, const TCHAR*,
                                  const TCHAR*, const TCHAR*)
{
    return nullptr;
}

UObject* UFactory::CreateFromBinary(UClass*, UObject*, FName, EObjectFlags, UObject*, const TCHAR*,
                                    const uint8*, const uint8*)
{
    return nullptr;
}

bool UFactory::HandlesExtension(const FString& Extension) const
{
    for (const FString& Format : Formats)
        if (Format.Len() >= Extension.Len() && Format.Left(Extension.Len()).Equals(Extension))
            return true;
    return false;
}

FString appGetFileExtension(const FString& Filename)
{
    const std::u16string& S = Filename.Str();
    const size_t Dot = S.find_last_of(u'.');
    const size_t Slash = S.find_last_of(u"\\/");
    if (Dot == std::u16string::npos || (Slash != std::u16string::npos && Slash > Dot))
        return FString();
    return FString(S.substr(Dot + 1));
}

UObject* UFactory::StaticImportObject(UClass* Class, UObject* InOuter, FName Name, EObjectFlags Flags,
                                      const FString& Filename, UObject* Context, UFactory* Factory)
{
    if (!Factory)
        return nullptr;
    const FString Type = appGetFileExtension(Filename);
    UObject* Result = nullptr;
    if (Factory->bText)
    {
        FString Text;
        if (!GFileManager->LoadFileToString(Text, Filename, Factory->UnmarkedText))
        {
            GLog->Logf(NAME_Warning, TEXT("Import failed: cannot read %s"), *Filename);
            return nullptr;
        }
        const TCHAR* Begin = Text.Str().data();
        Result =
            Factory->CreateFromText(Class, InOuter, Name, Flags, Context, *Type, Begin, Begin + Text.Len());
    }
    else
    {
        TArray<uint8> Bytes;
        if (!GFileManager->LoadFileToArray(Bytes, Filename))
        {
            GLog->Logf(NAME_Warning, TEXT("Import failed: cannot read %s"), *Filename);
            return nullptr;
        }
        Result = Factory->CreateFromBinary(Class, InOuter, Name, Flags, Context, *Type, Bytes.data(),
                                           Bytes.data() + Bytes.size());
    }
    if (!Result)
        GLog->Logf(NAME_Warning, TEXT("Import failed: %s made nothing of %s"),
                   *Factory->GetClass()->GetName(), *Filename);
    return Result;
}
