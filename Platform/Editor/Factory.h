// Factories: the editor's importers, one class per source kind.
#pragma once

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"

class UFactory : public UObject
{
    DECLARE_CLASS(UFactory, UObject, CLASS_Abstract, Core)

public:
    // The class of the objects the factory makes.
    UClass* SupportedClass = nullptr;
    // Source kinds, each "extension;description" ("btx;PlanData").
    TArray<FString> Formats;
    FString Description;
    bool bCreateNew = false;    // makes new assets without a source file
    bool bEditAfterNew = false; // the new-asset dialog opens a new asset's editor
    bool bEditorImport = false; // imports from files
    bool bText = false;         // the source is read as text
    // How a text source without a byte-order mark is read.
    EUnmarkedText UnmarkedText = EUnmarkedText::Utf8;

    // The class to make when SupportedClass is not set.
    virtual UClass* ResolveSupportedClass() { return SupportedClass; }

    // Make (or refill) the object Name in InParent from a source. Text runs
    // from Buffer to BufferEnd. nullptr when nothing could be made.
    virtual UObject* CreateFromText(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                                    UObject* Context, const TCHAR* Type, const TCHAR* Buffer,
                                    const TCHAR* BufferEnd);
    virtual UObject* CreateFromBinary(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                                      UObject* Context, const TCHAR* Type, const uint8* Buffer,
                                      const uint8* BufferEnd);
    // Make a new, empty object Name of Class in InParent (bCreateNew
    // factories). The base makes the object with its class defaults;
    // nullptr (with a warning) when it cannot be made.
    virtual UObject* FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                                      UObject* Context);

    // Whether one of Formats names Extension: the format's first
    // Extension.Len() characters equal it, without case.
    bool HandlesExtension(const FString& Extension) const;

    // The engine's import of a file: reads it (as text when the factory's
    // bText is set, see FFileManager::LoadFileToString) and hands it to the
    // factory's create operation with the file's extension as Type. nullptr
    // (with a logged warning) when the file cannot be read or nothing is made.
    static UObject* StaticImportObject(UClass* Class, UObject* InOuter, FName Name, EObjectFlags Flags,
                                       const FString& Filename, UObject* Context, UFactory* Factory);
};

// A factory's target: the object Name of class T directly in InParent, made there with Flags
// when there is none; null (logged) when another class holds the name.
template <class T> T* FindOrMakeFactoryAsset(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags)
{
    if (UObject* Existing = FindObject<UObject>(InParent, Name.ToString()))
    {
        if (Existing->GetOuter() == InParent)
        {
            if (Existing->IsA(T::StaticClass()))
                return static_cast<T*>(Existing);
            GLog->Logf(NAME_Error, TEXT("%s: the name is taken by a %s"), *Existing->GetPathName(),
                       *Existing->GetClass()->GetName());
            return nullptr;
        }
    }
    return ConstructObject<T>(Class && Class->IsChildOf(T::StaticClass()) ? Class : T::StaticClass(),
                              InParent, Name, Flags);
}

// The extension of a file name: the text after its last "." (none when the
// last "." is inside a folder name).
FString appGetFileExtension(const FString& Filename);

// One factory of every non-abstract factory class, made once in the
// transient package (rooted), in class registration order; made again when
// the object table was emptied since.
const TArray<UFactory*>& GetFactories();
// The factories of the new-asset dialog (bCreateNew), sorted by Description
// (letter case ignored; equal descriptions keep registration order).
TArray<UFactory*> GetNewAssetFactories();
// The factories that import files (bEditorImport and not bCreateNew), in
// registration order.
TArray<UFactory*> GetImportFactories();
// The first import factory one of whose formats has the extension Extension
// (the text before ";", letter case ignored, a leading "." allowed); nullptr
// when none has, or Extension is empty.
UFactory* FindImportFactory(const FString& Extension);

// Whether Object, made at object-table slot Index as an object of exactly
// Class, is still that object (the editor's lists of objects they made
// themselves notice an emptied object table through this).
bool appIsSameLiveObject(const UObject* Object, int32 Index, const UClass* Class);

// One rooted object of each non-abstract class below Base (Base itself left
// out), made in the transient package in registration order; made again when
// the object table was emptied or one of them freed.
class FClassInstanceList
{
public:
    // Makes the objects when there are none or they are gone; true when
    // this call made them.
    bool Refresh(UClass* Base);
    // Lets the objects go (out of the root set) and forgets them.
    void Reset();
    const TArray<UObject*>& GetObjects() const { return Objects; }

private:
    bool IsStale() const;

    TArray<UObject*> Objects;
    TArray<int32> Indices;
    TArray<UClass*> Classes;
    bool bMade = false;
};
