#include "Tests/Fuzz/Support/FuzzClasses.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

IMPLEMENT_STRUCT(FFuzzItem)
IMPLEMENT_CLASS(UFuzzRecord)

void FFuzzItem::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FFuzzItem, Id, CPF_None);
    VDK_PROPERTY(FFuzzItem, Label, CPF_None);
    VDK_PROPERTY(FFuzzItem, Ref, CPF_None);
    VDK_PROPERTY(FFuzzItem, Values, CPF_None);
}

void UFuzzRecord::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UFuzzRecord, ByteValue, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, IntValue, CPF_Edit);
    VDK_BITFIELD(UFuzzRecord, bFlag, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, FloatValue, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, NameValue, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, StrValue, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, Ref, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, Other, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, Fixed, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, Item, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, Items, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, Blobs, CPF_Edit);
    VDK_PROPERTY(UFuzzRecord, Refs, CPF_Edit);
}

void UFuzzRecord::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar << NativeData;
}

void Fuzz_InitClasses()
{
    static const bool Done = []
    {
        UFuzzRecord::StaticClass();
        UObject::StaticInitClasses();
        return true;
    }();
    (void)Done;
}

void Fuzz_CollectObjects()
{
    UObject::CollectGarbage(RF_Native);
}

bool Fuzz_ImportText(const uint8_t* Data, size_t Size, UObject* Outer, TArray<UObject*>& Objects)
{
    Fuzz_WriteScratchFile("QuorGame/FuzzInput.t3d", Data, Size);
    FString Text;
    if (!GFileManager->LoadFileToString(Text, TEXT("..\\QuorGame\\FuzzInput.t3d")))
        return false;
    FString Error;
    if (ImportObjectsText(Text, Outer, Objects, Error))
        return true;
    FUZZ_CHECK(!Error.IsEmpty(), "refused text names no fault");
    return false;
}
