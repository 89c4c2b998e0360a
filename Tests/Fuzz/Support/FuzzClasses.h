// Classes of every declared property kind, for the package and text readers.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

struct FFuzzItem
{
    DECLARE_STRUCT(FFuzzItem)
    int32 Id = 0;
    FString Label;
    UObject* Ref = nullptr;
    TArray<int32> Values;
    static void StaticRegisterProperties(UScriptStruct*);
};

class UFuzzRecord : public UObject
{
    DECLARE_CLASS(UFuzzRecord, UObject, CLASS_None, VdkFuzz)
public:
    UFuzzRecord() : bFlag(0) {}
    static void StaticRegisterProperties(UClass*);
    // Declared properties, then NativeData.
    void Serialize(FArchive& Ar) override;

    uint8 ByteValue = 0;
    int32 IntValue = 0;
    UBOOL bFlag : 1;
    float FloatValue = 0.f;
    FName NameValue;
    FString StrValue;
    UObject* Ref = nullptr;
    UFuzzRecord* Other = nullptr;
    int32 Fixed[2] = {0, 0};
    FFuzzItem Item;
    TArray<FFuzzItem> Items;
    TArray<TArray<uint8>> Blobs;
    TArray<UObject*> Refs;
    TArray<int32> NativeData;
};

// Makes the classes known to the object model (once).
void Fuzz_InitClasses();
// Frees every object that nothing keeps, loaded packages included.
void Fuzz_CollectObjects();
// Reads Data as a content file of the text form, as the commandlets read
// them, into Outer: the objects made, or false (and nothing made) when the
// text is refused, which must name its fault.
bool Fuzz_ImportText(const uint8_t* Data, size_t Size, UObject* Outer, TArray<UObject*>& Objects);
