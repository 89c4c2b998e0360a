#include "Tests/Fuzz/Support/FuzzClasses.h"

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
