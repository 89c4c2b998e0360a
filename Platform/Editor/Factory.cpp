/*
 * Turns a source file into an object through a factory, and answers which factories there are. An
 * import reads the whole file, as text or bytes by the factory's own flag, and hands the buffer to
 * the matching create operation. The lookups all start from one static list of factory instances,
 * built on first use and checked against the object table on every later call, so a lookup may
 * itself construct objects.
 */
#include "Platform/Editor/Factory.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"

#include <algorithm>

IMPLEMENT_CLASS(UFactory)

UObject* UFactory::CreateFromText(UClass*, UObject*, FName, EObjectFlags, UObject*, const TCHAR*,
                                  const TCHAR*, const TCHAR*)
{
    // A factory that overrides only the create operation its bText does not select ends here, and
    // the import logs that nothing was made.
    return nullptr;
}

UObject* UFactory::CreateFromBinary(UClass*, UObject*, FName, EObjectFlags, UObject*, const TCHAR*,
                                    const uint8*, const uint8*)
{
    return nullptr;
}

bool UFactory::HandlesExtension(const FString& Extension) const
{
    // A prefix test: for "btx;PlanData" both "btx" and "bt" match, and so does an empty Extension.
    // FindImportFactory compares the whole part before the ";" instead.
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
    // In "Maps.old/Readme" the dot is at 4 and the slash at 8, so there is no extension; "a/b.btx"
    // has them at 3 and 1 and gives "btx".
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
        // The buffer and Type point into locals of this call, so a factory must copy whatever it
        // keeps.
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

UObject* UFactory::FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                                    UObject*)
{
    // A class given by the caller wins; the factory's own is only the fallback.
    if (!Class)
        Class = ResolveSupportedClass();
    if (!Class)
    {
        GLog->Logf(NAME_Warning, TEXT("%s: no class to make"), *GetClass()->GetName());
        return nullptr;
    }
    // StaticConstructObject names what went wrong.
    return StaticConstructObject(Class, InParent, Name, Flags);
}

bool appIsSameLiveObject(const UObject* Object, int32 Index, const UClass* Class)
{
    // Only a live object of the table is looked into.
    const UObject* Live = UObject::GetIndexedObject(Index);
    // The pointers are compared before GetClass is called, because Object may already be freed.
    // The class test catches a different kind of object made later at the same address and slot.
    return Object && Live == Object && Live->GetClass() == Class;
}

bool FClassInstanceList::IsStale() const
{
    // The three arrays run in parallel, one entry per object. One lost object makes the whole list
    // stale; an empty list never is.
    for (size_t I = 0; I < Objects.size(); ++I)
        if (!appIsSameLiveObject(Objects[I], Indices[I], Classes[I]))
            return true;
    return false;
}

bool FClassInstanceList::Refresh(UClass* Base)
{
    // bMade keeps a Base without concrete subclasses from being searched again on every call.
    if (bMade && !IsStale())
        return false;
    Objects.clear();
    Indices.clear();
    Classes.clear();
    bMade = true;
    UObject::StaticInitClasses();
    // Making an object may register classes of its own: walk a copy.
    const TArray<UClass*> Registered = GetRegisteredClasses();
    for (UClass* Class : Registered)
    {
        if (Class == Base || !Class->IsChildOf(Base) || Class->HasAnyClassFlags(CLASS_Abstract))
            continue;
        UObject* Object = StaticConstructObject(Class, GetTransientPackage(), NAME_None, RF_Transient);
        if (!Object)
            continue;
        // The array holds plain pointers, so the root set is what keeps these objects from garbage
        // collection.
        Object->AddToRoot();
        Objects.push_back(Object);
        Indices.push_back(Object->GetIndex());
        Classes.push_back(Class);
    }
    return true;
}

void FClassInstanceList::Reset()
{
    // The pointers of a stale list may dangle, so they are dropped without being dereferenced.
    if (!IsStale())
        for (UObject* Object : Objects)
            Object->RemoveFromRoot();
    Objects.clear();
    Indices.clear();
    Classes.clear();
    bMade = false;
}

const TArray<UFactory*>& GetFactories()
{
    static FClassInstanceList Instances;
    static TArray<UFactory*> Factories;
    // The typed copy is refilled only when the instances were remade, since its old pointers are
    // then out of date. The cast holds because Refresh takes only classes below UFactory.
    if (Instances.Refresh(UFactory::StaticClass()))
    {
        Factories.clear();
        for (UObject* Object : Instances.GetObjects())
            Factories.push_back(static_cast<UFactory*>(Object));
    }
    return Factories;
}

TArray<UFactory*> GetNewAssetFactories()
{
    TArray<UFactory*> Out;
    for (UFactory* Factory : GetFactories())
        if (Factory->bCreateNew)
            Out.push_back(Factory);
    std::stable_sort(Out.begin(), Out.end(),
                     [](const UFactory* A, const UFactory* B)
                     { return A->Description.Compare(B->Description) < 0; });
    return Out;
}

TArray<UFactory*> GetImportFactories()
{
    TArray<UFactory*> Out;
    // A factory with both flags set is offered for new assets only.
    for (UFactory* Factory : GetFactories())
        if (Factory->bEditorImport && !Factory->bCreateNew)
            Out.push_back(Factory);
    return Out;
}

UFactory* FindImportFactory(const FString& Extension)
{
    FString Wanted = Extension.Trim();
    if (Wanted.StartsWith(TEXT(".")))
        Wanted = Wanted.Mid(1);
    // Tested after the dot is removed, so "." alone also finds nothing.
    if (Wanted.IsEmpty())
        return nullptr;
    for (UFactory* Factory : GetImportFactories())
        for (const FString& Format : Factory->Formats)
        {
            // "btx;PlanData" has its semicolon at 3, leaving "btx"; a format without one is taken
            // whole as the extension.
            const int32 Semicolon = Format.InStr(TEXT(";"));
            const FString FormatExtension = Semicolon >= 0 ? Format.Left(Semicolon) : Format;
            if (FormatExtension.Trim().Equals(Wanted))
                return Factory;
        }
    return nullptr;
}
