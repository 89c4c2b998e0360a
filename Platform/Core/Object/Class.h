// Classes and structs: their declared properties, class registration, native
// function tables and class lookup.
#pragma once

#include "Platform/Core/Object/Object.h"
#include "Platform/Core/Object/Property.h"

#include <memory>
#include <type_traits>

// What classes and structs share: a name, a super and a property list.
// Neither is an object of the object table; they live until the process ends.
class UStruct
{
public:
    virtual ~UStruct() = default;

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    int32 GetPropertiesSize() const { return Size; }

    // Properties declared by this struct only, in declaration order.
    const TArray<std::unique_ptr<FProperty>>& GetOwnProperties();
    // Every property, the supers' first; registered on first use.
    TArray<FProperty*> GetProperties();
    // A property by name (any case), searching the supers.
    FProperty* FindProperty(FName PropName);
    FProperty* FindProperty(const FString& PropName);

    void AddProperty(std::unique_ptr<FProperty> Prop); // used by AddPropertyToOwner

    UStruct* GetSuperStruct() const { return SuperStruct; }
    bool IsChildOf(const UStruct* Base) const;

protected:
    UStruct(FName InName, int32 InSize, UStruct* InSuper) : Name(InName), Size(InSize), SuperStruct(InSuper)
    {
    }
    void EnsureProperties();
    virtual void RegisterProperties() = 0;

    FName Name;
    int32 Size;
    UStruct* SuperStruct;
    TArray<std::unique_ptr<FProperty>> Properties;
    bool bPropertiesRegistered = false;
    bool bRegistering = false;
};

// A struct that can be a property: DECLARE_STRUCT in its body, IMPLEMENT_STRUCT
// in one .cpp, and a static StaticRegisterProperties(UScriptStruct*) listing its
// members with VDK_PROPERTY. Named without its "F" prefix.
class UScriptStruct : public UStruct
{
public:
    using FRegisterFn = void (*)(UScriptStruct*);
    static UScriptStruct* StaticMakeStruct(const TCHAR* InName, int32 InSize, FRegisterFn Register);
    // Registered structs by name (any case).
    static UScriptStruct* FindStruct(const FString& InName);

private:
    UScriptStruct(FName InName, int32 InSize, FRegisterFn Register)
        : UStruct(InName, InSize, nullptr), Fn(Register)
    {
    }
    void RegisterProperties() override { Fn(this); }
    FRegisterFn Fn;
};

#define DECLARE_STRUCT(TStruct)                                                                              \
public:                                                                                                      \
    static UScriptStruct* StaticStruct();

#define IMPLEMENT_STRUCT(TStruct)                                                                            \
    UScriptStruct* TStruct::StaticStruct()                                                                   \
    {                                                                                                        \
        static UScriptStruct* const ThisStaticStruct = UScriptStruct::StaticMakeStruct(                      \
            TEXT(#TStruct) + 1, int32(sizeof(TStruct)), &TStruct::StaticRegisterProperties);                 \
        return ThisStaticStruct;                                                                             \
    }

// A native function of a class.
struct FNativeFunction
{
    FName Name;
    FNativeThunk Thunk = nullptr;
    UClass* Owner = nullptr;
};

// Everything IMPLEMENT_CLASS knows about a class.
struct FClassParams
{
    const TCHAR* Name = nullptr;    // without the prefix letter
    const TCHAR* Package = nullptr; // "Core", "Engine", "QuorGame" ...
    const TCHAR* ConfigName = nullptr;
    EClassFlags ClassFlags = CLASS_None;
    int32 Size = 0;
    UClass* SuperClass = nullptr;
    UClass* (*WithinClassFn)() = nullptr;
    UObject* (*Constructor)() = nullptr; // null for abstract C++ classes
    void (*RegisterProperties)(UClass*) = nullptr;
    void* (*CastToThis)(UObject*) = nullptr;
};

class UClass : public UStruct
{
public:
    // Makes the class object (once per class: the accessor keeps it).
    static UClass* StaticMakeClass(const FClassParams& Params);

    FName GetPackageName() const { return PackageName; }
    // "Package.Class".
    FString GetPathName() const;
    UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
    UClass* GetWithinClass();
    EClassFlags GetClassFlags() const { return ClassFlags; }
    bool HasAnyClassFlags(EClassFlags F) const { return (ClassFlags & F) != 0; }
    const FString& GetConfigName() const { return ConfigName; }
    bool IsChildOf(const UClass* Base) const { return UStruct::IsChildOf(Base); }

    // The class default object, made on first use.
    UObject* GetDefaultObject();
    template <class T> T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject()); }

    // Native functions: added once per name (a second add replaces the thunk).
    void AddNativeFunction(FName FuncName, FNativeThunk Thunk);
    // This class's own, then its supers'.
    const FNativeFunction* FindFunction(FName FuncName) const;
    const TArray<FNativeFunction>& GetNativeFunctions() const { return NativeFunctions; }

    // Registers properties, resolves the within class and makes the class
    // default object; done once.
    void Link();
    bool IsLinked() const { return bLinked; }

    // Used by the object model.
    UObject* (*ClassConstructor)() = nullptr;
    void* CastToThis(UObject* Obj) const { return CastFn(Obj); }
    int32 NextUniqueNumber = 0; // for "Class_N" names

private:
    friend class FObjectTable;
    UClass(const FClassParams& P);
    void RegisterProperties() override
    {
        if (RegisterFn)
            RegisterFn(this);
    }

    FName PackageName;
    FString ConfigName;
    EClassFlags ClassFlags;
    UClass* (*WithinFn)();
    UClass* WithinClass = nullptr;
    void (*RegisterFn)(UClass*);
    void* (*CastFn)(UObject*);
    UObject* DefaultObject = nullptr;
    bool bLinked = false;
    TArray<FNativeFunction> NativeFunctions;
};

// Finds a registered class: "Class" or "Package.Class", letter case ignored.
// With a plain name the class first registered under that name wins (two
// packages may both hold a "QuorField"). nullptr when none.
UClass* FindClass(const FString& Name);
// Every class object made so far, in the order they were made.
const TArray<UClass*>& GetRegisteredClasses();

// Native lookup functions: each answers the thunk of a native named by its
// lookup text ("int<Class>exec<Function>", compared exactly) or nullptr. The
// class registrants append theirs in a fixed order; Count is the running
// count the registrant pass hands along: the function is stored at Count and
// Count grows by one. The table has MaxNativeLookups slots: past them the
// function is refused with an error and Count stays.
using FNativeLookup = FNativeThunk (*)(const ANSICHAR* Text);
constexpr int32 MaxNativeLookups = 400;
bool AppendNativeLookup(FNativeLookup Lookup, int32& Count);
// The functions stored so far, in order.
const TArray<FNativeLookup>& GetNativeLookups();
// Forgets every stored function (before a new registrant pass).
void ClearNativeLookups();
// Asks every stored function in order; nullptr when none knows Text.
FNativeThunk FindNativeByLookupText(const ANSICHAR* Text);

// Queues a class accessor at static-init time (IMPLEMENT_CLASS).
struct FClassRegistrant
{
    explicit FClassRegistrant(UClass* (*StaticClassFn)());
};

namespace ClassDetail
{
template <class T, class = void> struct THasStaticStruct : std::false_type
{
};
template <class T> struct THasStaticStruct<T, std::void_t<decltype(T::StaticStruct())>> : std::true_type
{
};
} // namespace ClassDetail

template <class TOwner> UStruct* GetStaticOwner()
{
    if constexpr (ClassDetail::THasStaticStruct<TOwner>::value)
        return TOwner::StaticStruct();
    else
        return TOwner::StaticClass();
}

template <class TClass> FClassParams MakeClassParams()
{
    FClassParams P;
    P.Name = TClass::StaticClassName();
    P.Package = TClass::StaticPackageName();
    P.ConfigName = TClass::StaticConfigName();
    P.ClassFlags = TClass::StaticClassFlags | CLASS_Native;
    P.Size = int32(sizeof(TClass));
    if constexpr (!std::is_same_v<TClass, typename TClass::Super>)
        P.SuperClass = TClass::Super::StaticClass();
    P.WithinClassFn = &TClass::WithinClass::StaticClass;
    if constexpr (!std::is_abstract_v<TClass> && std::is_default_constructible_v<TClass>)
        P.Constructor = []() -> UObject* { return new TClass(); };
    // A class without its own StaticRegisterProperties inherits its super's; don't run that twice.
    if constexpr (std::is_same_v<TClass, typename TClass::Super>)
        P.RegisterProperties = &TClass::StaticRegisterProperties;
    else if (&TClass::StaticRegisterProperties != &TClass::Super::StaticRegisterProperties)
        P.RegisterProperties = &TClass::StaticRegisterProperties;
    P.CastToThis = [](UObject* Obj) -> void* { return static_cast<TClass*>(Obj); };
    return P;
}
