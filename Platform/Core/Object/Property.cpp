/*
 * Builds the property descriptions of classes and structs, then uses them to walk live memory:
 * visiting object references, counting the bytes held by strings and arrays, and saving or loading
 * values as tagged data. A container function goes through the properties and their static array
 * slots, a value function switches on the type, and nested structs and arrays recurse between the
 * two. Loading differs in that the stored tags, not the property list, drive the loop. Properties
 * have to be registered before a walk, because one that is not yet added is not visited.
 */
#include "Platform/Core/Object/Property.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/ObjectPrivate.h"

// ---- Building properties ----

const TCHAR* GetPropertyTypeName(EPropertyType Type)
{
    // None and values outside the enumeration, such as one cast from a stored byte, both reach the
    // final return.
    switch (Type)
    {
        case EPropertyType::Byte:
            return TEXT("Byte");
        case EPropertyType::Int:
            return TEXT("Int");
        case EPropertyType::Bool:
            return TEXT("Bool");
        case EPropertyType::Float:
            return TEXT("Float");
        case EPropertyType::Name:
            return TEXT("Name");
        case EPropertyType::Str:
            return TEXT("Str");
        case EPropertyType::Object:
            return TEXT("Object");
        case EPropertyType::Struct:
            return TEXT("Struct");
        case EPropertyType::Array:
            return TEXT("Array");
        case EPropertyType::None:
            break;
    }
    return TEXT("None");
}

// Sets only what the C++ type of the value decides; AddPropertyToOwner or AddBitfieldProperty
// fills in name, offset and flags.
std::unique_ptr<FProperty> PropertyDetail::MakeBasic(EPropertyType Type, int32 Size)
{
    auto P = std::make_unique<FProperty>();
    P->Type = Type;
    P->ElementSize = Size;
    return P;
}

namespace
{
// T supplies nothing but the size, so the caller must pass the matching Type: SerializeValue later
// casts the memory by Type alone.
template <class T> void AddComponent(UScriptStruct* S, const TCHAR* Name, EPropertyType Type, int32 Offset)
{
    AddPropertyToOwner(S, PropertyDetail::MakeBasic(Type, int32(sizeof(T))), Name, Offset, 1, CPF_Edit);
}
} // namespace

UScriptStruct* PropertyDetail::VectorStruct()
{
    // Registered on first use, with the same pointer answered afterwards. The struct name and the
    // component names are what tags store, so renaming either makes values saved under the old
    // name get skipped on load.
    static UScriptStruct* const S = UScriptStruct::StaticMakeStruct(
        TEXT("Vector"), int32(sizeof(FVector)),
        [](UScriptStruct* Self)
        {
            AddComponent<float>(Self, TEXT("X"), EPropertyType::Float, int32(offsetof(FVector, X)));
            AddComponent<float>(Self, TEXT("Y"), EPropertyType::Float, int32(offsetof(FVector, Y)));
            AddComponent<float>(Self, TEXT("Z"), EPropertyType::Float, int32(offsetof(FVector, Z)));
        });
    return S;
}

UScriptStruct* PropertyDetail::RotatorStruct()
{
    static UScriptStruct* const S = UScriptStruct::StaticMakeStruct(
        TEXT("Rotator"), int32(sizeof(FRotator)),
        [](UScriptStruct* Self)
        {
            // These components are Int, unlike the Float ones of Vector. The type byte is stored
            // with each component, so a value saved as one type is skipped, not converted, when
            // the property has the other.
            AddComponent<int32>(Self, TEXT("Pitch"), EPropertyType::Int, int32(offsetof(FRotator, Pitch)));
            AddComponent<int32>(Self, TEXT("Yaw"), EPropertyType::Int, int32(offsetof(FRotator, Yaw)));
            AddComponent<int32>(Self, TEXT("Roll"), EPropertyType::Int, int32(offsetof(FRotator, Roll)));
        });
    return S;
}

UScriptStruct* PropertyDetail::MakeStruct(const FString& Name, int32 Size, void (*Register)(UScriptStruct*))
{
    // Keeps no static of its own, unlike the built-in structs here, so each call reaches
    // StaticMakeStruct again.
    return UScriptStruct::StaticMakeStruct(*Name, Size, Register);
}

void PropertyDetail::AddStructMember(UScriptStruct* Struct, std::unique_ptr<FProperty> Prop,
                                     const TCHAR* Name, int32 Offset)
{
    // Prop must arrive with its type, size and any inner description already set; only name,
    // offset, a dimension of 1 and the edit flag are added.
    AddPropertyToOwner(Struct, std::move(Prop), Name, Offset, 1, CPF_Edit);
}

UScriptStruct* PropertyDetail::Vector2DStruct()
{
    static UScriptStruct* const S = UScriptStruct::StaticMakeStruct(
        TEXT("Vector2D"), int32(sizeof(FVector2D)),
        [](UScriptStruct* Self)
        {
            AddComponent<float>(Self, TEXT("X"), EPropertyType::Float, int32(offsetof(FVector2D, X)));
            AddComponent<float>(Self, TEXT("Y"), EPropertyType::Float, int32(offsetof(FVector2D, Y)));
        });
    return S;
}

UScriptStruct* PropertyDetail::LinearColorStruct()
{
    static UScriptStruct* const S = UScriptStruct::StaticMakeStruct(
        TEXT("LinearColor"), int32(sizeof(FLinearColor)),
        [](UScriptStruct* Self)
        {
            AddComponent<float>(Self, TEXT("R"), EPropertyType::Float, int32(offsetof(FLinearColor, R)));
            AddComponent<float>(Self, TEXT("G"), EPropertyType::Float, int32(offsetof(FLinearColor, G)));
            AddComponent<float>(Self, TEXT("B"), EPropertyType::Float, int32(offsetof(FLinearColor, B)));
            AddComponent<float>(Self, TEXT("A"), EPropertyType::Float, int32(offsetof(FLinearColor, A)));
        });
    return S;
}

UScriptStruct* PropertyDetail::TwoVectorsStruct()
{
    static UScriptStruct* const S = UScriptStruct::StaticMakeStruct(
        TEXT("TwoVectors"), int32(sizeof(FTwoVectors)),
        [](UScriptStruct* Self)
        {
            // Each member is itself a struct property, so the walks recurse: a saved TwoVectors
            // holds the tags V1 and V2, and each value is its own X, Y, Z list closed by a None
            // name.
            AddPropertyToOwner(Self, TPropertyTraits<FVector>::Make(), TEXT("V1"),
                               int32(offsetof(FTwoVectors, V1)), 1, CPF_Edit);
            AddPropertyToOwner(Self, TPropertyTraits<FVector>::Make(), TEXT("V2"),
                               int32(offsetof(FTwoVectors, V2)), 1, CPF_Edit);
        });
    return S;
}

// Takes ownership of Prop. All fields are set before the final move, since Prop is empty after it.
// ArrayDim is the number of slots of a fixed C++ array, while Inner describes the elements of a
// dynamic one.
void AddPropertyToOwner(UStruct* Owner, std::unique_ptr<FProperty> Prop, const TCHAR* Name, int32 Offset,
                        int32 ArrayDim, EPropertyFlags Flags)
{
    Prop->Name = FName(Name);
    // Array elements carry the array's name, for messages.
    for (FProperty* Inner = Prop->Inner.get(); Inner; Inner = Inner->Inner.get())
        Inner->Name = Prop->Name;
    Prop->Offset = Offset;
    Prop->ArrayDim = ArrayDim;
    // A property added here has addressable storage, so the flag marking accessor-based bits is
    // removed even when a caller passes it.
    Prop->PropertyFlags = Flags & ~CPF_BitField;
    Owner->AddProperty(std::move(Prop));
}

// C++ gives a bit-field neither an address nor an offsetof, so size and offset stay 0 and the
// value is reached through Get and Set.
void AddBitfieldProperty(UStruct* Owner, const TCHAR* Name, bool (*Get)(const void*),
                         void (*Set)(void*, bool), EPropertyFlags Flags)
{
    auto P = PropertyDetail::MakeBasic(EPropertyType::Bool, 0);
    P->Name = FName(Name);
    P->Offset = 0;
    P->PropertyFlags = Flags | CPF_BitField;
    P->BitGet = Get;
    P->BitSet = Set;
    Owner->AddProperty(std::move(P));
}

void* FProperty::ContainerOf(const FProperty& P, UObject* Obj)
{
    // The cast is unchecked, so this is only for properties declared by a class. Properties of a
    // script struct are reached through the struct's data pointer, as FContainer does.
    UClass* Owner = static_cast<UClass*>(P.Owner);
    return Owner->CastToThis(Obj);
}

bool FProperty::SetObject(void* Value, UObject* Obj) const
{
    // Null always fits, and without a PropertyClass so does any object. A refusal writes nothing:
    // the old reference stays, and a caller wanting it cleared must do so itself.
    if (Obj && PropertyClass && !Obj->IsA(PropertyClass))
        return false;
    ObjSet(Value, Obj);
    return true;
}

// ---- Walking values ----

namespace
{
// The memory a property of the walked thing lives in: the object as its
// declaring class, or a struct's bytes.
struct FContainer
{
    // With Obj set, each property is resolved through the class that declares it; with Obj null,
    // Data serves unchanged for every property.
    UObject* Obj = nullptr;
    void* Data = nullptr;
    void* For(const FProperty& P) const { return Obj ? FProperty::ContainerOf(P, Obj) : Data; }
};

void VisitValueRefs(const FProperty& P, void* Value, const std::function<void(UObject*&)>& Fn);

void VisitStructRefs(UScriptStruct* Struct, void* Data, const std::function<void(UObject*&)>& Fn)
{
    for (FProperty* P : Struct->GetProperties())
        for (int32 I = 0; I < P->ArrayDim; ++I)
            VisitValueRefs(*P, P->ContainerPtrToValuePtr(Data, I), Fn);
}

void VisitValueRefs(const FProperty& P, void* Value, const std::function<void(UObject*&)>& Fn)
{
    switch (P.Type)
    {
        case EPropertyType::Object:
        {
            // Fn gets a local copy, which may be null, and memory is written only when Fn changed
            // it. The write goes through SetObject, so a replacement has to fit PropertyClass to
            // take effect.
            UObject* Ref = P.GetObject(Value);
            UObject* Before = Ref;
            Fn(Ref);
            if (Ref != Before)
                P.SetObject(Value, Ref);
            break;
        }
        case EPropertyType::Struct:
            VisitStructRefs(P.Struct, Value, Fn);
            break;
        case EPropertyType::Array:
        {
            // Elements of other types cannot hold a reference, so a large array of bytes or floats
            // costs one test instead of a call per element.
            const EPropertyType Inner = P.Inner->Type;
            if (Inner != EPropertyType::Object && Inner != EPropertyType::Struct &&
                Inner != EPropertyType::Array)
                break;
            // The count is read once, so Fn must not resize the array being walked.
            const int32 Num = P.ArrayNum(Value);
            for (int32 I = 0; I < Num; ++I)
                VisitValueRefs(*P.Inner, P.ArrayElement(Value, I), Fn);
            break;
        }
        default:
            break;
    }
}
} // namespace

void ForEachObjectReference(UObject* Obj, const std::function<void(UObject*&)>& Fn)
{
    UClass* Class = Obj->GetClass();
    // Without a class there is no property list, and Fn is not called at all.
    if (!Class)
        return;
    const FContainer C{Obj, nullptr};
    for (FProperty* P : Class->GetProperties())
        for (int32 I = 0; I < P->ArrayDim; ++I)
            VisitValueRefs(*P, P->ContainerPtrToValuePtr(C.For(*P), I), Fn);
}

// ---- Memory counting ----

namespace
{
void CountValue(FArchive& Ar, const FProperty& P, void* Value);

void CountContainer(FArchive& Ar, UStruct* Struct, const FContainer& C)
{
    for (FProperty* P : Struct->GetProperties())
        for (int32 I = 0; I < P->ArrayDim; ++I)
            CountValue(Ar, *P, P->ContainerPtrToValuePtr(C.For(*P), I));
}

void CountValue(FArchive& Ar, const FProperty& P, void* Value)
{
    switch (P.Type)
    {
        case EPropertyType::Str:
        {
            // Reports bytes used, then bytes reserved, without the terminator. With a two-byte
            // TCHAR, 5 characters in a buffer for 15 count as 10 and 30.
            const std::u16string& S = static_cast<FString*>(Value)->Str();
            Ar.CountBytes(S.size() * sizeof(TCHAR), S.capacity() * sizeof(TCHAR));
            break;
        }
        case EPropertyType::Struct:
            // The struct's own bytes lie inside its owner and are not added here; only what its
            // strings and arrays hold is.
            CountContainer(Ar, P.Struct, FContainer{nullptr, Value});
            break;
        case EPropertyType::Array:
        {
            const int32 Num = P.ArrayNum(Value);
            // Counts the element slots: 3 ints in an array with room for 4 give 12 bytes used and
            // 16 reserved. The loop below then adds what the elements hold themselves, such as the
            // text of strings.
            Ar.CountBytes(SIZE_T(Num) * P.Inner->ElementSize,
                          SIZE_T(P.ArrayMax(Value)) * P.Inner->ElementSize);
            for (int32 I = 0; I < Num; ++I)
                CountValue(Ar, *P.Inner, P.ArrayElement(Value, I));
            break;
        }
        default:
            break;
    }
}
} // namespace

// ---- Tagged serialisation ----
//
// Each stored element: name, type byte, int32 size, int32 array index, then
// for a struct its struct name, for an array its element type (and struct
// name), for a bool the value byte; then Size bytes of value. A None name ends
// the list.

namespace
{
void SerializeTagged(FArchive& Ar, UStruct* Struct, const FContainer& C);

// The element description stored after an array tag: type, then the struct name for structs.
void SerializeTypeDetail(FArchive& Ar, const FProperty& P)
{
    if (P.Type == EPropertyType::Struct)
    {
        FName StructName = P.Struct->GetFName();
        Ar << StructName;
    }
    else if (P.Type == EPropertyType::Array)
    {
        // Recurses until the element type is not an array. An array of arrays of floats has Array
        // in its tag, then the bytes Array and Float here; an array of structs ends with the
        // struct's name.
        uint8 InnerType = uint8(P.Inner->Type);
        Ar << InnerType;
        SerializeTypeDetail(Ar, *P.Inner);
    }
}

// Deepest nesting of array element types that a stored tag may claim. Declared
// properties nest far less; a deeper claim is a damaged file.
constexpr int32 MaxStoredArrayDepth = 32;

// Reads the detail of a stored tag and answers whether it fits P.
bool ReadTypeDetailFits(FArchive& Ar, EPropertyType StoredType, const FProperty* P)
{
    // A mismatch does not stop the reading: the whole detail must be consumed so that the archive
    // stands at the value, which LoadTagged can then skip by its size.
    bool Fits = P && P->Type == StoredType;
    for (int32 Depth = 0;; ++Depth)
    {
        if (StoredType == EPropertyType::Struct)
        {
            FName StructName;
            Ar << StructName;
            return Fits && P->Struct->GetFName() == StructName;
        }
        if (StoredType != EPropertyType::Array)
            return Fits;
        // Depths 0 to 31 each read one inner type, so 32 are accepted; if the last of them is
        // still an array, the archive is put in error.
        if (Depth == MaxStoredArrayDepth)
        {
            Ar.SetError(
                FString::Printf(TEXT("array element types nested deeper than %d"), MaxStoredArrayDepth));
            return false;
        }
        uint8 InnerType = 0;
        Ar << InnerType;
        if (Ar.IsError())
            return false;
        StoredType = EPropertyType(InnerType);
        // Once something fails to fit, P stays null and Fits stays false, and the remaining rounds
        // only consume bytes.
        P = Fits ? P->Inner.get() : nullptr;
        Fits = Fits && uint8(P->Type) == InnerType;
    }
}

void SerializeValue(FArchive& Ar, const FProperty& P, void* Value)
{
    switch (P.Type)
    {
        case EPropertyType::Byte:
            Ar << *static_cast<uint8*>(Value);
            break;
        case EPropertyType::Int:
            Ar << *static_cast<int32*>(Value);
            break;
        case EPropertyType::Float:
            Ar << *static_cast<float*>(Value);
            break;
        case EPropertyType::Name:
            Ar << *static_cast<FName*>(Value);
            break;
        case EPropertyType::Str:
            Ar << *static_cast<FString*>(Value);
            break;
        case EPropertyType::Bool:
        {
            // Goes through GetBool and SetBool because the value may be a bit-field, which cannot
            // be serialized in place.
            uint8 B = P.GetBool(Value) ? 1 : 0;
            Ar << B;
            if (Ar.IsLoading())
                P.SetBool(Value, B != 0);
            break;
        }
        case EPropertyType::Object:
        {
            // On loading, the old reference is not handed to the archive; Obj starts as null and
            // holds whatever SerializeObject resolves.
            UObject* Obj = Ar.IsLoading() ? nullptr : P.GetObject(Value);
            Ar.SerializeObject(Obj);
            if (Ar.IsLoading() && !P.SetObject(Value, Obj))
            {
                // SetObject refuses only when both Obj and PropertyClass are set, so the message
                // can name both. The explicit null is needed because a refusal leaves the old
                // reference in place.
                warnf(TEXT("Property %s: %s is not a %s; cleared"), *P.Name.ToString(), *Obj->GetFullName(),
                      *P.PropertyClass->GetName());
                P.SetObject(Value, nullptr);
            }
            break;
        }
        case EPropertyType::Struct:
            // A nested struct is a complete tag list with its own None terminator, also when it is
            // an array element.
            SerializeTagged(Ar, P.Struct, FContainer{nullptr, Value});
            break;
        case EPropertyType::Array:
        {
            // When loading, the current count is overwritten by the stored one. The array is
            // resized before the loop so that ArrayElement has storage to point into.
            int32 Num = P.ArrayNum(Value);
            Ar << Num;
            if (Ar.IsLoading())
            {
                // Every element takes at least one byte, so a count beyond the rest of the data is corrupt.
                const int64 Left = Ar.TotalSize() >= 0 ? Ar.TotalSize() - Ar.Tell() : INT32_MAX;
                if (Num < 0 || Num > Left)
                {
                    Ar.SetError(
                        FString::Printf(TEXT("array %s: count %d out of range"), *P.Name.ToString(), Num));
                    return;
                }
                P.ArrayResize(Value, Num);
            }
            for (int32 I = 0; I < Num && !Ar.IsError(); ++I)
                SerializeValue(Ar, *P.Inner, P.ArrayElement(Value, I));
            break;
        }
        case EPropertyType::None:
            break;
    }
}

void SaveTagged(FArchive& Ar, UStruct* Struct, const FContainer& C)
{
    for (FProperty* P : Struct->GetProperties())
    {
        if (!P->ShouldSerialize())
            continue;
        for (int32 I = 0; I < P->ArrayDim && !Ar.IsError(); ++I)
        {
            void* Value = P->ContainerPtrToValuePtr(C.For(*P), I);
            FName Name = P->Name;
            uint8 Type = uint8(P->Type);
            // The size is unknown until the value is written, so 0 holds its place and is
            // overwritten below.
            int32 Size = 0;
            int32 Index = I;
            Ar << Name << Type;
            const int64 SizePos = Ar.Tell();
            Ar << Size << Index;
            SerializeTypeDetail(Ar, *P);
            if (P->Type == EPropertyType::Bool)
            {
                // LoadTagged relies on this layout: a bool tag must have size 0, and its single
                // value byte follows the index.
                SerializeValue(Ar, *P, Value); // in the tag; size stays 0
                continue;
            }
            const int64 Start = Ar.Tell();
            SerializeValue(Ar, *P, Value);
            const int64 End = Ar.Tell();
            Size = int32(End - Start);
            // With 8-byte names, a float tag starting at 100 has its type at 108, size at 109,
            // index at 113 and value from 117 to 121. Size 4 is written back at 109, and the seek
            // to 121 lets the next tag follow the value.
            Ar.Seek(SizePos);
            Ar << Size;
            Ar.Seek(End);
        }
    }
    FName End = NAME_None;
    Ar << End;
}

// Properties are found by name, so their order may differ from the saved one, and a property
// without a tag keeps the value it had. Tags that do not fit are skipped with a warning, while
// damaged data puts the archive in error and ends the load.
void LoadTagged(FArchive& Ar, UStruct* Struct, const FContainer& C)
{
    for (;;)
    {
        FName Name;
        Ar << Name;
        if (Ar.IsError() || Name.IsNone())
            return;
        uint8 Type = 0;
        int32 Size = 0;
        int32 Index = 0;
        Ar << Type << Size << Index;
        if (Ar.IsError())
            return;
        // For a type byte outside this range no detail is read, as its layout is not known; the
        // tag is then skipped by size alone.
        const bool KnownType = Type != uint8(EPropertyType::None) && Type <= uint8(EPropertyType::Array);
        FProperty* P = Struct->FindProperty(Name);
        // Called even when P is null, because the detail bytes have to be passed either way.
        const bool Fits = KnownType && ReadTypeDetailFits(Ar, EPropertyType(Type), P);
        if (Ar.IsError())
            return;
        // Measured after the detail, so it covers the value alone. An archive that reports a
        // negative total size gets INT32_MAX as its limit.
        const int64 Left = Ar.TotalSize() >= 0 ? Ar.TotalSize() - Ar.Tell() : INT32_MAX;
        if (Size < 0 || Size > Left || (Type == uint8(EPropertyType::Bool) && Size != 0))
        {
            Ar.SetError(FString::Printf(TEXT("property %s: size %d out of range"), *Name.ToString(), Size));
            return;
        }
        const TCHAR* Why = nullptr;
        if (!KnownType)
            Why = TEXT("unknown type");
        else if (!P)
            Why = TEXT("no such property");
        else if (!Fits)
            Why = TEXT("stored type does not match");
        else if (!P->ShouldSerialize())
            Why = TEXT("property is not saved");
        else if (Index < 0 || Index >= P->ArrayDim)
            Why = TEXT("array index out of range");
        if (Why)
        {
            warnf(TEXT("Tagged property %s[%d] (%s) of %s: %s; skipped"), *Name.ToString(), Index,
                  KnownType ? GetPropertyTypeName(EPropertyType(Type)) : TEXT("?"), *Struct->GetName(), Why);
            // A skipped bool has size 0, so its value byte has to be read explicitly; otherwise
            // the next name would start one byte early.
            if (Type == uint8(EPropertyType::Bool))
            {
                uint8 Ignored = 0;
                Ar << Ignored;
            }
            else
                Ar.Seek(Ar.Tell() + Size);
            continue;
        }
        // Index was checked against ArrayDim above, so it selects an existing slot. Each slot of a
        // fixed array has its own tag.
        void* Value = P->ContainerPtrToValuePtr(C.For(*P), Index);
        const int64 Start = Ar.Tell();
        SerializeValue(Ar, *P, Value);
        if (Ar.IsError())
            return;
        // The value must use exactly the bytes its tag promised, or the next name would be read
        // from the wrong place. Bools are exempt: they read one byte although their size is 0.
        if (Type != uint8(EPropertyType::Bool) && Ar.Tell() - Start != Size)
        {
            Ar.SetError(FString::Printf(TEXT("property %s: read %d bytes of %d"), *Name.ToString(),
                                        int32(Ar.Tell() - Start), Size));
            return;
        }
    }
}

void SerializeTagged(FArchive& Ar, UStruct* Struct, const FContainer& C)
{
    // Counting is tested first, so an archive that counts writes no tags even if it also reports
    // saving. An archive in none of the three modes does nothing.
    if (Ar.IsCountingMemory())
        CountContainer(Ar, Struct, C);
    else if (Ar.IsLoading())
        LoadTagged(Ar, Struct, C);
    else if (Ar.IsSaving())
    {
        // SaveTagged goes back to fill in sizes, so an archive without a position is refused
        // before anything is written.
        if (Ar.Tell() < 0)
        {
            Ar.SetError(TEXT("tagged properties need an archive that can seek"));
            return;
        }
        SaveTagged(Ar, Struct, C);
    }
}
} // namespace

void SerializeObjectProperties(FArchive& Ar, UObject* Obj)
{
    // An object without a class writes nothing, not even the closing None name, and reads nothing
    // either.
    if (Obj->GetClass())
        SerializeTagged(Ar, Obj->GetClass(), FContainer{Obj, nullptr});
}

void SerializeStructProperties(FArchive& Ar, UScriptStruct* Struct, void* Data)
{
    // Data must point to a live instance of Struct, as loading assigns into its existing members.
    SerializeTagged(Ar, Struct, FContainer{nullptr, Data});
}
