/*
 * Builds and searches the runtime descriptions of classes and structs: their properties, native
 * functions and default objects. FClassRegistrant only queues accessors;
 * UObject::StaticInitClasses later calls them to create the classes, then links each one,
 * superclass first. Linking resolves the within class, registers properties and makes the default
 * object, and the same work also happens on demand when a default object is requested early.
 * Property and function lookups walk from a class towards its bases. The class, struct and native
 * lookup lists share one registry that is never destroyed.
 */
#include "Platform/Core/Object/Class.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Core/Object/ObjectPrivate.h"
#include "Platform/Core/Object/Package.h"

#include <algorithm>

namespace
{
struct FClassRegistry
{
    // Owns the classes that Classes points to. The objects sit behind unique_ptr, so their
    // addresses stay valid when either array grows.
    TArray<std::unique_ptr<UClass>> Owned;
    TArray<UClass*> Classes;                // in the order they were made
    TArray<UClass* (*)()> PendingAccessors; // IMPLEMENT_CLASS registrations
    TArray<std::unique_ptr<UScriptStruct>> Structs;
    TArray<FNativeLookup> NativeLookups;
};

FClassRegistry& Registry()
{
    // Built on first use, so registrants can run during static initialisation in any order between
    // translation units.
    static TNoDestroy<FClassRegistry> R;
    return R.Get();
}
} // namespace

// ---- UStruct ----

void UStruct::EnsureProperties()
{
    // bRegistering stops recursion when RegisterProperties asks for this struct's properties; such
    // a nested call sees only those added so far.
    if (bPropertiesRegistered || bRegistering)
        return;
    bRegistering = true;
    RegisterProperties();
    bRegistering = false;
    bPropertiesRegistered = true;
}

const TArray<std::unique_ptr<FProperty>>& UStruct::GetOwnProperties()
{
    EnsureProperties();
    return Properties;
}

TArray<FProperty*> UStruct::GetProperties()
{
    TArray<FProperty*> Result;
    // Inherited properties come first. The pointers remain owned by the struct that declared them.
    if (SuperStruct)
        Result = SuperStruct->GetProperties();
    for (const auto& P : GetOwnProperties())
        Result.push_back(P.get());
    return Result;
}

FProperty* UStruct::FindProperty(FName PropName)
{
    // The most derived struct is searched first, so its property hides an inherited one of the
    // same name.
    for (UStruct* S = this; S; S = S->SuperStruct)
        for (const auto& P : S->GetOwnProperties())
            if (P->Name == PropName)
                return P.get();
    return nullptr;
}

FProperty* UStruct::FindProperty(const FString& PropName)
{
    // Registering first enters the property names in the name table.
    for (UStruct* S = this; S; S = S->SuperStruct)
        S->EnsureProperties();
    const FName N(PropName, FNAME_Find);
    return N.IsNone() ? nullptr : FindProperty(N);
}

void UStruct::AddProperty(std::unique_ptr<FProperty> Prop)
{
    Prop->Owner = this;
    for (const auto& P : Properties)
        if (P->Name == Prop->Name)
        {
            // Prop is still owned here, so returning destroys the duplicate. Only this struct's
            // own list is checked.
            warnf(TEXT("Property %s of %s declared twice; the second is ignored"), *Prop->Name.ToString(),
                  *GetName());
            return;
        }
    Properties.push_back(std::move(Prop));
}

bool UStruct::IsChildOf(const UStruct* Base) const
{
    // A class counts as a child of itself, and a null Base answers false.
    for (const UStruct* S = this; S; S = S->SuperStruct)
        if (S == Base)
            return true;
    return false;
}

// ---- UScriptStruct ----

UScriptStruct* UScriptStruct::StaticMakeStruct(const TCHAR* InName, int32 InSize, FRegisterFn Register)
{
    std::unique_ptr<UScriptStruct> S(new UScriptStruct(FName(InName), InSize, Register));
    UScriptStruct* Raw = S.get();
    Registry().Structs.push_back(std::move(S));
    return Raw;
}

UScriptStruct* UScriptStruct::FindStruct(const FString& InName)
{
    for (const auto& S : Registry().Structs)
        if (S->GetName().Equals(InName))
            return S.get();
    return nullptr;
}

// ---- UClass ----

UClass::UClass(const FClassParams& P)
    : UStruct(FName(P.Name), P.Size, P.SuperClass), PackageName(FName(P.Package)),
      ConfigName(P.ConfigName ? P.ConfigName : TEXT("Engine")), ClassFlags(P.ClassFlags),
      WithinFn(P.WithinClassFn), RegisterFn(P.RegisterProperties), CastFn(P.CastToThis)
{
    ClassConstructor = P.Constructor;
}

UClass* UClass::StaticMakeClass(const FClassParams& Params)
{
    std::unique_ptr<UClass> C(new UClass(Params));
    UClass* Raw = C.get();
    FClassRegistry& R = Registry();
    R.Owned.push_back(std::move(C));
    R.Classes.push_back(Raw);
    return Raw;
}

FString UClass::GetPathName() const
{
    return PackageName.ToString() + TEXT(".") + GetName();
}

UClass* UClass::GetWithinClass()
{
    // Resolved on first request instead of in the constructor, since calling WithinFn may itself
    // create the other class.
    if (!WithinClass && WithinFn)
        WithinClass = WithinFn();
    return WithinClass;
}

void UClass::Link()
{
    if (bLinked)
        return;
    // Set before the work, because GetDefaultObject below calls Link again and would otherwise
    // recurse without end.
    bLinked = true;
    if (GetSuperClass())
        GetSuperClass()->Link();
    GetWithinClass();
    EnsureProperties();
    GetDefaultObject();
}

UObject* UClass::GetDefaultObject()
{
    if (!DefaultObject && ClassConstructor)
    {
        Link();
        // Link itself ends by calling GetDefaultObject, whose nested Link returns at once and lets
        // it create the object. Without this check the outer call would construct a second one.
        if (DefaultObject)
            return DefaultObject;
        // Class defaults live in their class's package, named "Default__Class".
        UPackage* Package = CreatePackage(PackageName.ToString());
        Package->SetFlags(RF_Native | RF_RootSet);
        DefaultObject =
            FObjectTable::ConstructInternal(this, Package, FName(*(FString(TEXT("Default__")) + GetName())),
                                            RF_ClassDefaultObject | RF_Public);
        // Loaded after construction, so configured values override those set by the constructor.
        if (HasAnyClassFlags(CLASS_Config))
            DefaultObject->LoadConfig();
    }
    return DefaultObject;
}

void FObjectTable::ForgetDefaultObject(UClass* Class)
{
    // Only drops the pointer. The class stays linked, and the next GetDefaultObject constructs a
    // new object.
    Class->DefaultObject = nullptr;
}

void UClass::AddNativeFunction(FName FuncName, FNativeThunk Thunk)
{
    for (FNativeFunction& F : NativeFunctions)
        if (F.Name == FuncName)
        {
            // Registering a name again replaces its thunk in place, so pointers from FindFunction
            // see the new one.
            F.Thunk = Thunk;
            return;
        }
    NativeFunctions.push_back(FNativeFunction{FuncName, Thunk, this});
}

const FNativeFunction* UClass::FindFunction(FName FuncName) const
{
    for (const UClass* C = this; C; C = C->GetSuperClass())
        for (const FNativeFunction& F : C->NativeFunctions)
            if (F.Name == FuncName)
                return &F;
    return nullptr;
}

// ---- Native lookup functions ----

bool AppendNativeLookup(FNativeLookup Lookup, int32& Count)
{
    TArray<FNativeLookup>& List = Registry().NativeLookups;
    // Count belongs to the caller and selects the slot to write, which need not be the end of the
    // list.
    if (Count < 0)
        Count = 0;
    if (Count >= MaxNativeLookups)
    {
        GLog->Logf(NAME_Error,
                   TEXT("Native lookup table is full (%d entries): a lookup function is not stored"),
                   MaxNativeLookups);
        return false;
    }
    // Slots skipped by a larger Count become null: an empty list with Count 3 grows to four
    // entries, three of them null.
    if (int32(List.size()) < Count + 1)
        List.resize(size_t(Count) + 1, nullptr);
    List[size_t(Count)] = Lookup;
    ++Count;
    return true;
}

const TArray<FNativeLookup>& GetNativeLookups()
{
    return Registry().NativeLookups;
}

void ClearNativeLookups()
{
    Registry().NativeLookups.clear();
}

FNativeThunk FindNativeByLookupText(const ANSICHAR* Text)
{
    if (!Text)
        return nullptr;
    // Lookups run in slot order and the first thunk found wins; null slots are skipped.
    for (FNativeLookup Lookup : Registry().NativeLookups)
        if (Lookup)
            if (FNativeThunk Thunk = Lookup(Text))
                return Thunk;
    return nullptr;
}

// ---- Registry ----

FClassRegistrant::FClassRegistrant(UClass* (*StaticClassFn)())
{
    Registry().PendingAccessors.push_back(StaticClassFn);
}

const TArray<UClass*>& GetRegisteredClasses()
{
    return Registry().Classes;
}

UClass* FindClass(const FString& Name)
{
    const FString Trimmed = Name.Trim();
    const int32 Dot = Trimmed.InStr(TEXT("."));
    const FString PackagePart = Dot >= 0 ? Trimmed.Left(Dot) : FString();
    const FString ClassPart = Dot >= 0 ? Trimmed.Mid(Dot + 1) : Trimmed;
    // "Core.Object" splits at the first dot; "Core." and ".Object" are rejected.
    if (ClassPart.IsEmpty() || (Dot >= 0 && PackagePart.IsEmpty()))
        return nullptr;
    // Names compare without case, as the name table does: a text it lacks
    // names no class.
    const FName ClassName(ClassPart, FNAME_Find);
    if (ClassName.IsNone())
        return nullptr;
    // Without a package part, the first class made with that name is returned, whatever its
    // package.
    for (UClass* C : Registry().Classes)
        if (C->GetFName() == ClassName && (Dot < 0 || C->GetPackageName().ToString().Equals(PackagePart)))
            return C;
    return nullptr;
}

void UObject::StaticInitClasses()
{
    FClassRegistry& R = Registry();
    // Accessors first make their class objects (registry order), then every
    // class made so far is linked in that order.
    for (size_t I = 0; I < R.PendingAccessors.size(); ++I)
        R.PendingAccessors[I]();
    // Indexed, with the size read each time, because linking can create further classes and
    // reallocate the array; those are then linked too.
    for (size_t I = 0; I < R.Classes.size(); ++I)
    {
        R.Classes[I]->Link();
        // Link returns early for a class already linked, so this call remakes a default object
        // that was forgotten since.
        R.Classes[I]->GetDefaultObject();
    }
}
