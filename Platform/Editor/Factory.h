// Factories: the editor's importers, one class per source kind.
#pragma once

#include "Platform/Core/FileManager.h"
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

// The extension of a file name: the text after its last "." (none when the
// last "." is inside a folder name).
FString appGetFileExtension(const FString& Filename);
