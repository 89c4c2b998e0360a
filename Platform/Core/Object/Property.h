// Declared properties: named members of a class or struct with their type and
// place, used by tagged serialisation, the collector and the text form.
//
// A class lists them once, next to its declaration:
//
//   void UMyThing::StaticRegisterProperties(UClass*)
//   {
//       VDK_PROPERTY(UMyThing, Count, CPF_Edit);
//       VDK_PROPERTY(UMyThing, Sheets, CPF_None);    // TArray<FMySheet>
//       VDK_BITFIELD(UMyThing, bEnabled, CPF_Config); // UBOOL bEnabled : 1;
//   }
//
// The type comes from the member's C++ type:
//   uint8, int8, 1-byte enums -> Byte      int32, uint32, 4-byte enums -> Int
//   bool -> Bool (a UBOOL bit field with VDK_BITFIELD)     float -> Float
//   FName -> Name    FString -> Str    T* (T an object class) -> Object
//   a struct with DECLARE_STRUCT -> Struct    TArray<any of these> -> Array
//   a fixed array T Member[N] -> N elements (ArrayDim)
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Object.h"

#include <cstddef>
#include <memory>

class UStruct;
class UScriptStruct;

enum class EPropertyType : uint8
{
    None = 0,
    Byte,
    Int,
    Bool,
    Float,
    Name,
    Str,
    Object,
    Struct,
    Array,
};
const TCHAR* GetPropertyTypeName(EPropertyType Type); // "Byte", "Int" ...

using EPropertyFlags = uint64;
inline constexpr EPropertyFlags CPF_None = 0;
inline constexpr EPropertyFlags CPF_Edit = 1ull << 0; // shown in editors
inline constexpr EPropertyFlags CPF_Const = 1ull << 1;
inline constexpr EPropertyFlags CPF_Config = 1ull << 2;    // read and written by LoadConfig/SaveConfig
inline constexpr EPropertyFlags CPF_Transient = 1ull << 3; // not saved, not in the text form
inline constexpr EPropertyFlags CPF_Native = 1ull << 4;    // native only: not saved, not in the text form
inline constexpr EPropertyFlags CPF_EditConst = 1ull << 5;
inline constexpr EPropertyFlags CPF_BitField = 1ull << 6; // set by VDK_BITFIELD

class FProperty
{
public:
    FName Name;
    EPropertyType Type = EPropertyType::None;
    int32 Offset = 0;      // bytes from the start of the owner (0 for a bit field)
    int32 ArrayDim = 1;    // elements of a fixed array
    int32 ElementSize = 0; // bytes of one element
    EPropertyFlags PropertyFlags = CPF_None;
    UStruct* Owner = nullptr; // declaring class or struct; null for an array's element

    UClass* PropertyClass = nullptr;  // Object: the class referred to
    UScriptStruct* Struct = nullptr;  // Struct
    std::unique_ptr<FProperty> Inner; // Array: the element (offset 0)

    bool HasAnyFlags(EPropertyFlags F) const { return (PropertyFlags & F) != 0; }
    bool ShouldSerialize() const { return !HasAnyFlags(CPF_Transient | CPF_Native); }

    // The address of element ArrayIndex inside a container (an object as
    // returned by ContainerOf, or a struct's memory).
    void* ContainerPtrToValuePtr(void* Container, int32 ArrayIndex = 0) const
    {
        return static_cast<uint8*>(Container) + Offset + ArrayIndex * ElementSize;
    }
    const void* ContainerPtrToValuePtr(const void* Container, int32 ArrayIndex = 0) const
    {
        return static_cast<const uint8*>(Container) + Offset + ArrayIndex * ElementSize;
    }
    // The memory a class property's offset counts from (the object as its declaring class).
    static void* ContainerOf(const FProperty& P, UObject* Obj);

    // Typed access through a value address.
    bool GetBool(const void* Value) const
    {
        return BitGet ? BitGet(Value) : *static_cast<const bool*>(Value);
    }
    void SetBool(void* Value, bool V) const
    {
        if (BitSet)
            BitSet(Value, V);
        else
            *static_cast<bool*>(Value) = V;
    }
    UObject* GetObject(const void* Value) const { return ObjGet(Value); }
    // Stores Obj when it is null or of PropertyClass; answers false (and stores nothing) otherwise.
    bool SetObject(void* Value, UObject* Obj) const;
    int32 ArrayNum(const void* Value) const { return ArrNum(Value); }
    int32 ArrayMax(const void* Value) const { return ArrMax(Value); }
    void ArrayResize(void* Value, int32 Num) const { ArrResize(Value, Num); }
    void* ArrayElement(void* Value, int32 I) const
    {
        return static_cast<uint8*>(ArrData(Value)) + I * Inner->ElementSize;
    }
    const void* ArrayElement(const void* Value, int32 I) const
    {
        return static_cast<const uint8*>(ArrData(const_cast<void*>(Value))) + I * Inner->ElementSize;
    }

    // Type-specific operations, filled by the builders below.
    bool (*BitGet)(const void*) = nullptr;
    void (*BitSet)(void*, bool) = nullptr;
    UObject* (*ObjGet)(const void*) = nullptr;
    void (*ObjSet)(void*, UObject*) = nullptr;
    int32 (*ArrNum)(const void*) = nullptr;
    int32 (*ArrMax)(const void*) = nullptr;
    void (*ArrResize)(void*, int32) = nullptr;
    void* (*ArrData)(void*) = nullptr;
};

// How a C++ member type maps to a property (see the table at the top).
template <class T, class = void> struct TPropertyTraits;

namespace PropertyDetail
{
std::unique_ptr<FProperty> MakeBasic(EPropertyType Type, int32 Size);
template <class T> UClass* StaticClassOf()
{
    return T::StaticClass();
}
template <class T> UScriptStruct* StaticStructOf()
{
    return T::StaticStruct();
}
} // namespace PropertyDetail

template <> struct TPropertyTraits<uint8>
{
    static std::unique_ptr<FProperty> Make() { return PropertyDetail::MakeBasic(EPropertyType::Byte, 1); }
};
template <> struct TPropertyTraits<int8>
{
    static std::unique_ptr<FProperty> Make() { return PropertyDetail::MakeBasic(EPropertyType::Byte, 1); }
};
template <> struct TPropertyTraits<int32>
{
    static std::unique_ptr<FProperty> Make() { return PropertyDetail::MakeBasic(EPropertyType::Int, 4); }
};
template <> struct TPropertyTraits<uint32>
{
    static std::unique_ptr<FProperty> Make() { return PropertyDetail::MakeBasic(EPropertyType::Int, 4); }
};
template <> struct TPropertyTraits<bool>
{
    static std::unique_ptr<FProperty> Make()
    {
        return PropertyDetail::MakeBasic(EPropertyType::Bool, sizeof(bool));
    }
};
template <> struct TPropertyTraits<float>
{
    static std::unique_ptr<FProperty> Make() { return PropertyDetail::MakeBasic(EPropertyType::Float, 4); }
};
template <> struct TPropertyTraits<FName>
{
    static std::unique_ptr<FProperty> Make()
    {
        return PropertyDetail::MakeBasic(EPropertyType::Name, sizeof(FName));
    }
};
template <> struct TPropertyTraits<FString>
{
    static std::unique_ptr<FProperty> Make()
    {
        return PropertyDetail::MakeBasic(EPropertyType::Str, sizeof(FString));
    }
};
template <class E> struct TPropertyTraits<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static_assert(sizeof(E) == 1 || sizeof(E) == 4, "enum properties are 1 or 4 bytes");
    static std::unique_ptr<FProperty> Make()
    {
        return PropertyDetail::MakeBasic(sizeof(E) == 1 ? EPropertyType::Byte : EPropertyType::Int,
                                         sizeof(E));
    }
};
template <class T> struct TPropertyTraits<T*, std::enable_if_t<std::is_base_of_v<UObject, T>>>
{
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Object, sizeof(T*));
        P->PropertyClass = PropertyDetail::StaticClassOf<T>();
        P->ObjGet = [](const void* V) -> UObject* { return *static_cast<T* const*>(V); };
        P->ObjSet = [](void* V, UObject* O) { *static_cast<T**>(V) = static_cast<T*>(O); };
        return P;
    }
};
template <class S> struct TPropertyTraits<S, std::void_t<decltype(S::StaticStruct())>>
{
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Struct, sizeof(S));
        P->Struct = PropertyDetail::StaticStructOf<S>();
        return P;
    }
};
// The math types are structs of their components ("Vector": X, Y, Z floats;
// "Rotator": Pitch, Yaw, Roll ints), so actors can place themselves in the text form.
namespace PropertyDetail
{
UScriptStruct* VectorStruct();
UScriptStruct* RotatorStruct();
} // namespace PropertyDetail
template <> struct TPropertyTraits<FVector>
{
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Struct, sizeof(FVector));
        P->Struct = PropertyDetail::VectorStruct();
        return P;
    }
};
template <> struct TPropertyTraits<FRotator>
{
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Struct, sizeof(FRotator));
        P->Struct = PropertyDetail::RotatorStruct();
        return P;
    }
};
void AddPropertyToOwner(UStruct* Owner, std::unique_ptr<FProperty> Prop, const TCHAR* Name, int32 Offset,
                        int32 ArrayDim, EPropertyFlags Flags);

// Colours, 2D vectors, vector pairs and interpolation curves are structs of
// their members too ("LinearColor": R, G, B, A; "Vector2D": X, Y;
// "TwoVectors": V1, V2; "InterpCurveFloat": Points of InVal, OutVal,
// ArriveTangent, LeaveTangent, InterpMode), so curves read from the text form.
namespace PropertyDetail
{
UScriptStruct* Vector2DStruct();
UScriptStruct* LinearColorStruct();
UScriptStruct* TwoVectorsStruct();
// A struct type made by the templates below (UScriptStruct is incomplete here).
UScriptStruct* MakeStruct(const FString& Name, int32 Size, void (*Register)(UScriptStruct*));
void AddStructMember(UScriptStruct* Struct, std::unique_ptr<FProperty> Prop, const TCHAR* Name, int32 Offset);
template <class T> const TCHAR* CurveValueName();
template <> inline const TCHAR* CurveValueName<float>()
{
    return TEXT("Float");
}
template <> inline const TCHAR* CurveValueName<FVector>()
{
    return TEXT("Vector");
}
template <> inline const TCHAR* CurveValueName<FVector2D>()
{
    return TEXT("Vector2D");
}
template <> inline const TCHAR* CurveValueName<FLinearColor>()
{
    return TEXT("LinearColor");
}
template <> inline const TCHAR* CurveValueName<FTwoVectors>()
{
    return TEXT("TwoVectors");
}
} // namespace PropertyDetail
template <> struct TPropertyTraits<FVector2D>
{
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Struct, sizeof(FVector2D));
        P->Struct = PropertyDetail::Vector2DStruct();
        return P;
    }
};
template <> struct TPropertyTraits<FLinearColor>
{
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Struct, sizeof(FLinearColor));
        P->Struct = PropertyDetail::LinearColorStruct();
        return P;
    }
};
template <> struct TPropertyTraits<FTwoVectors>
{
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Struct, sizeof(FTwoVectors));
        P->Struct = PropertyDetail::TwoVectorsStruct();
        return P;
    }
};
template <class T> struct TPropertyTraits<FInterpCurvePoint<T>>
{
    static UScriptStruct* Struct()
    {
        static UScriptStruct* const S = PropertyDetail::MakeStruct(
            FString(TEXT("InterpCurvePoint")) + PropertyDetail::CurveValueName<T>(),
            int32(sizeof(FInterpCurvePoint<T>)),
            [](UScriptStruct* Self)
            {
                using FPoint = FInterpCurvePoint<T>;
                PropertyDetail::AddStructMember(Self, TPropertyTraits<float>::Make(), TEXT("InVal"),
                                                int32(offsetof(FPoint, InVal)));
                PropertyDetail::AddStructMember(Self, TPropertyTraits<T>::Make(), TEXT("OutVal"),
                                                int32(offsetof(FPoint, OutVal)));
                PropertyDetail::AddStructMember(Self, TPropertyTraits<T>::Make(), TEXT("ArriveTangent"),
                                                int32(offsetof(FPoint, ArriveTangent)));
                PropertyDetail::AddStructMember(Self, TPropertyTraits<T>::Make(), TEXT("LeaveTangent"),
                                                int32(offsetof(FPoint, LeaveTangent)));
                PropertyDetail::AddStructMember(Self, TPropertyTraits<uint8>::Make(), TEXT("InterpMode"),
                                                int32(offsetof(FPoint, InterpMode)));
            });
        return S;
    }
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Struct, sizeof(FInterpCurvePoint<T>));
        P->Struct = Struct();
        return P;
    }
};
template <class T> struct TPropertyTraits<FInterpCurve<T>>
{
    static UScriptStruct* Struct();
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Struct, sizeof(FInterpCurve<T>));
        P->Struct = Struct();
        return P;
    }
};

template <class T> struct TPropertyTraits<TArray<T>>
{
    static_assert(!std::is_same_v<T, bool>, "TArray<bool> is not a property type; use TArray<uint8>");
    static std::unique_ptr<FProperty> Make()
    {
        auto P = PropertyDetail::MakeBasic(EPropertyType::Array, sizeof(TArray<T>));
        P->Inner = TPropertyTraits<T>::Make();
        P->ArrNum = [](const void* V) { return int32(static_cast<const TArray<T>*>(V)->size()); };
        P->ArrMax = [](const void* V) { return int32(static_cast<const TArray<T>*>(V)->capacity()); };
        P->ArrResize = [](void* V, int32 N) { static_cast<TArray<T>*>(V)->resize(size_t(N)); };
        P->ArrData = [](void* V) -> void* { return static_cast<TArray<T>*>(V)->data(); };
        return P;
    }
};

template <class T> UScriptStruct* TPropertyTraits<FInterpCurve<T>>::Struct()
{
    static UScriptStruct* const S = PropertyDetail::MakeStruct(
        FString(TEXT("InterpCurve")) + PropertyDetail::CurveValueName<T>(), int32(sizeof(FInterpCurve<T>)),
        [](UScriptStruct* Self)
        {
            PropertyDetail::AddStructMember(Self, TPropertyTraits<TArray<FInterpCurvePoint<T>>>::Make(),
                                            TEXT("Points"), int32(offsetof(FInterpCurve<T>, Points)));
        });
    return S;
}

// Adds a property built for member type M to an owner (class or struct).

template <class TOwner> UStruct* GetStaticOwner();

template <class TOwner, class M>
void AddDeclaredProperty(const TCHAR* Name, int32 Offset, EPropertyFlags Flags)
{
    using Elem = std::remove_all_extents_t<M>;
    static_assert(std::rank_v<M> <= 1, "only one-dimensional fixed arrays are properties");
    const int32 Dim = std::rank_v<M> == 1 ? int32(std::extent_v<M>) : 1;
    AddPropertyToOwner(GetStaticOwner<TOwner>(), TPropertyTraits<Elem>::Make(), Name, Offset, Dim, Flags);
}

void AddBitfieldProperty(UStruct* Owner, const TCHAR* Name, bool (*Get)(const void*),
                         void (*Set)(void*, bool), EPropertyFlags Flags);

#define VDK_OFFSETOF(TOwner, Member)                                                                         \
    (                                                                                                        \
        []                                                                                                   \
        {                                                                                                    \
            _Pragma("GCC diagnostic push")                                                                   \
                _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") constexpr int32 VdkOffset =         \
                    int32(offsetof(TOwner, Member));                                                         \
            _Pragma("GCC diagnostic pop") return VdkOffset;                                                  \
        }())

// Declares TOwner::Member a property (in TOwner::StaticRegisterProperties).
#define VDK_PROPERTY(TOwner, Member, Flags)                                                                  \
    AddDeclaredProperty<TOwner, decltype(TOwner::Member)>(TEXT(#Member), VDK_OFFSETOF(TOwner, Member),       \
                                                          (Flags))

// Declares a one-bit field (UBOOL Member : 1) a Bool property.
#define VDK_BITFIELD(TOwner, Member, Flags)                                                                  \
    AddBitfieldProperty(                                                                                     \
        GetStaticOwner<TOwner>(), TEXT(#Member),                                                             \
        [](const void* C) -> bool { return static_cast<const TOwner*>(C)->Member != 0; },                    \
        [](void* C, bool V) { static_cast<TOwner*>(C)->Member = V ? 1 : 0; }, (Flags))
