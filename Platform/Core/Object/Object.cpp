#include "Platform/Core/Object/Object.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/ObjectPrivate.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

IMPLEMENT_CLASS(UObject)

// ---- The object table ----

namespace
{
struct FTableState
{
    TArray<UObject*> Objects;
    TArray<int32> FreeSlots;
    std::unordered_multimap<FName, UObject*, FNameHash> ByName;
    UPackage* TransientPackage = nullptr;
};

FTableState& Table()
{
    static TNoDestroy<FTableState> S;
    return S.Get();
}

// What StaticConstructObject hands the UObject constructor.
struct FConstructContext
{
    bool Active = false;
    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
};
FConstructContext GConstruct;

void AddToTable(UObject* Obj)
{
    FTableState& T = Table();
    int32 Slot;
    if (!T.FreeSlots.empty())
    {
        Slot = T.FreeSlots.back();
        T.FreeSlots.pop_back();
        T.Objects[Slot] = Obj;
    }
    else
    {
        Slot = int32(T.Objects.size());
        T.Objects.push_back(Obj);
    }
    FObjectTable::SetIndex(Obj, Slot);
    T.ByName.emplace(Obj->GetFName(), Obj);
}

void RemoveName(UObject* Obj)
{
    FTableState& T = Table();
    auto Range = T.ByName.equal_range(Obj->GetFName());
    for (auto It = Range.first; It != Range.second; ++It)
        if (It->second == Obj)
        {
            T.ByName.erase(It);
            return;
        }
}

void RemoveFromTable(UObject* Obj)
{
    FTableState& T = Table();
    const int32 Slot = Obj->GetIndex();
    if (Slot < 0 || Slot >= int32(T.Objects.size()) || T.Objects[Slot] != Obj)
        return;
    RemoveName(Obj);
    T.Objects[Slot] = nullptr;
    T.FreeSlots.push_back(Slot);
    if (T.TransientPackage == Obj)
        T.TransientPackage = nullptr;
    FObjectTable::SetIndex(Obj, INDEX_NONE);
}

// Destroys and frees a set of objects that nothing alive references.
void FreeObjects(const TArray<UObject*>& Doomed)
{
    for (UObject* Obj : Doomed)
        Obj->ConditionalBeginDestroy();
    for (UObject* Obj : Doomed)
        Obj->ConditionalFinishDestroy();
    for (UObject* Obj : Doomed)
    {
        RemoveFromTable(Obj);
        delete Obj;
    }
}
} // namespace

void FObjectTable::SetIndex(UObject* Obj, int32 Index)
{
    Obj->Index = Index;
}

UObject* FObjectTable::FindInOuter(const UObject* Outer, FName Name)
{
    FTableState& T = Table();
    auto Range = T.ByName.equal_range(Name);
    UObject* Best = nullptr;
    for (auto It = Range.first; It != Range.second; ++It)
        if (It->second->GetOuter() == Outer && (!Best || It->second->GetIndex() < Best->GetIndex()))
            Best = It->second;
    return Best;
}

void FObjectTable::ForEachNamed(FName Name, const std::function<void(UObject*)>& Fn)
{
    FTableState& T = Table();
    TArray<UObject*> Found;
    auto Range = T.ByName.equal_range(Name);
    for (auto It = Range.first; It != Range.second; ++It)
        Found.push_back(It->second);
    std::sort(Found.begin(), Found.end(),
              [](UObject* A, UObject* B) { return A->GetIndex() < B->GetIndex(); });
    for (UObject* Obj : Found)
        Fn(Obj);
}

UObject* FObjectTable::ConstructInternal(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    GConstruct = FConstructContext{true, Class, Outer, Name, Flags};
    UObject* Obj = Class->ClassConstructor();
    GConstruct.Active = false;
    AddToTable(Obj);
    return Obj;
}

// ---- UObject ----

UObject::UObject()
{
    if (GConstruct.Active)
    {
        Class = GConstruct.Class;
        Outer = GConstruct.Outer;
        Name = GConstruct.Name;
        ObjectFlags = GConstruct.Flags;
        GConstruct.Active = false;
    }
}

UObject::~UObject()
{
    // Objects are freed by the collector or StaticDestroyObject; this keeps
    // the table clean should one be deleted any other way.
    if (Index != INDEX_NONE)
        RemoveFromTable(this);
}

void UObject::Serialize(FArchive& Ar)
{
    SerializeObjectProperties(Ar, this);
}

FTransactionRecorder* GUndo = nullptr;

bool UObject::Modify()
{
    if (!GUndo || !HasAnyFlags(RF_Transactional) || HasAnyFlags(RF_PendingKill | RF_ClassDefaultObject))
        return false;
    return GUndo->SaveObject(this);
}

void UObject::BeginDestroy()
{
    SetFlags(RF_BeginDestroyed);
}

void UObject::FinishDestroy()
{
    SetFlags(RF_FinishDestroyed);
}

void UObject::AddReferencedObjects(TArray<UObject*>&) {}

FString UObject::GetFullName() const
{
    return FString(Class ? Class->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName();
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
    FString Result;
    if (Outer && Outer != StopOuter)
    {
        Result = Outer->GetPathName(StopOuter);
        Result += TEXT(".");
    }
    Result += GetName();
    return Result;
}

UPackage* UObject::GetOutermost() const
{
    const UObject* Top = this;
    while (Top->Outer)
        Top = Top->Outer;
    return static_cast<UPackage*>(const_cast<UObject*>(Top));
}

bool UObject::IsA(const UClass* SomeBase) const
{
    return Class && SomeBase && Class->IsChildOf(SomeBase);
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
    for (const UObject* It = Outer; It; It = It->Outer)
        if (It == SomeOuter)
            return true;
    return false;
}

bool UObject::ConditionalBeginDestroy()
{
    if (HasAnyFlags(RF_BeginDestroyed))
        return false;
    BeginDestroy();
    SetFlags(RF_BeginDestroyed);
    return true;
}

bool UObject::ConditionalFinishDestroy()
{
    if (HasAnyFlags(RF_FinishDestroyed))
        return false;
    FinishDestroy();
    SetFlags(RF_FinishDestroyed);
    return true;
}

bool UObject::ConditionalDestroy()
{
    MarkPendingKill();
    const bool Began = ConditionalBeginDestroy();
    const bool Finished = ConditionalFinishDestroy();
    return Began || Finished;
}

bool UObject::Rename(FName NewName, UObject* NewOuter)
{
    UObject* TargetOuter = NewOuter ? NewOuter : Outer;
    if (NewName.IsNone())
        NewName = MakeUniqueObjectName(TargetOuter, Class);
    UObject* Existing = FObjectTable::FindInOuter(TargetOuter, NewName);
    if (Existing == this)
        return true;
    if (Existing)
        return false;
    if (TargetOuter && (TargetOuter == this || TargetOuter->IsIn(this)))
        return false;
    RemoveName(this);
    Name = NewName;
    Outer = TargetOuter;
    Table().ByName.emplace(Name, this);
    return true;
}

// ---- Settings ----

FString UObject::GetConfigFilename(const TCHAR* ConfigName)
{
    struct FKnown
    {
        const TCHAR* Name;
        const FString* File;
    };
    const FKnown Known[] = {
        {TEXT("Engine"), &GEngineIni}, {TEXT("Game"), &GGameIni},
        {TEXT("Input"), &GInputIni},   {TEXT("UI"), &GUIIni},
        {TEXT("Editor"), &GEditorIni}, {TEXT("SystemSettings"), &GSystemSettingsIni},
    };
    for (const FKnown& K : Known)
        if (appStricmp(K.Name, ConfigName) == 0 && !K.File->IsEmpty())
            return *K.File;
    return FString(TEXT("..\\QuorGame\\Config\\Quor")) + ConfigName + TEXT(".ini");
}

namespace
{
FString ConfigSection(const UClass* C)
{
    return C->GetPackageName().ToString() + TEXT(".") + C->GetName();
}

// Config files keep strings and names without quotes.
bool ImportConfigValue(const FProperty& P, void* Value, const FString& Text, FString& Error)
{
    if (P.Type == EPropertyType::Str)
    {
        *static_cast<FString*>(Value) = Text;
        return true;
    }
    if (P.Type == EPropertyType::Name)
    {
        *static_cast<FName*>(Value) = Text.IsEmpty() || Text.Equals(TEXT("None")) ? FName() : FName(Text);
        return true;
    }
    return ImportPropertyValue(P, Value, Text, Error);
}

// Keys of one config property: "Name" for a single value, "Name[i]" for
// fixed-array elements; dynamic arrays repeat "Name".
void ReadConfigProperty(const FProperty& P, UObject* Obj, const FString& Section, const FString& File)
{
    void* Container = FProperty::ContainerOf(P, Obj);
    const FString Key = P.Name.ToString();
    FString Error;
    if (P.Type == EPropertyType::Array)
    {
        TArray<FString> Values;
        if (!GConfig->GetArray(*Section, *Key, Values, File))
            return;
        void* Arr = P.ContainerPtrToValuePtr(Container);
        P.ArrayResize(Arr, int32(Values.size()));
        for (int32 I = 0; I < int32(Values.size()); ++I)
            if (!ImportConfigValue(*P.Inner, P.ArrayElement(Arr, I), Values[I], Error))
                warnf(TEXT("Config [%s] %s: %s"), *Section, *Key, *Error);
        return;
    }
    for (int32 I = 0; I < P.ArrayDim; ++I)
    {
        const FString ElemKey = P.ArrayDim > 1 ? FString::Printf(TEXT("%s[%d]"), *Key, I) : Key;
        FString Text;
        if (!GConfig->GetString(*Section, *ElemKey, Text, File))
            continue;
        if (!ImportConfigValue(P, P.ContainerPtrToValuePtr(Container, I), Text, Error))
            warnf(TEXT("Config [%s] %s: %s"), *Section, *ElemKey, *Error);
    }
}

// Values as the config file keeps them: strings and names without quotes.
FString ConfigValueText(const FProperty& P, const void* Value)
{
    if (P.Type == EPropertyType::Str)
        return *static_cast<const FString*>(Value);
    if (P.Type == EPropertyType::Name)
        return static_cast<const FName*>(Value)->ToString();
    return ExportPropertyValue(P, Value);
}
} // namespace

void UObject::LoadConfig()
{
    if (Class)
        LoadConfigFrom(GetConfigFilename(*Class->GetConfigName()));
}

void UObject::LoadConfigFrom(const FString& File)
{
    if (!Class)
        return;
    // Root class first, so a subclass's section overrides what its supers' sections set.
    TArray<UClass*> Chain;
    for (UClass* C = Class; C; C = C->GetSuperClass())
        Chain.push_back(C);
    std::reverse(Chain.begin(), Chain.end());
    for (UClass* C : Chain)
    {
        const FString Section = ConfigSection(C);
        for (FProperty* P : C->GetProperties())
            if (P->HasAnyFlags(CPF_Config))
                ReadConfigProperty(*P, this, Section, File);
    }
}

void UObject::SaveConfig()
{
    if (!Class)
        return;
    const FString File = GetConfigFilename(*Class->GetConfigName());
    for (FProperty* P : Class->GetProperties())
    {
        if (!P->HasAnyFlags(CPF_Config))
            continue;
        // A value goes back to the nearest section that holds it (the one
        // LoadConfig took it from), else to the section of the declaring class.
        const FString Key = P->Name.ToString();
        const FString ProbeKey = P->ArrayDim > 1 ? Key + TEXT("[0]") : Key;
        FString Section = ConfigSection(static_cast<UClass*>(P->Owner));
        for (UClass* C = Class; C && C != P->Owner; C = C->GetSuperClass())
        {
            FString Existing;
            if (GConfig->GetString(*ConfigSection(C), *ProbeKey, Existing, File))
            {
                Section = ConfigSection(C);
                break;
            }
        }
        const void* Container = FProperty::ContainerOf(*P, this);
        if (P->Type == EPropertyType::Array)
        {
            // One Key= line per element, as ReadConfigProperty reads them back.
            const void* Arr = P->ContainerPtrToValuePtr(Container);
            TArray<FString> Values;
            for (int32 I = 0; I < P->ArrayNum(Arr); ++I)
                Values.push_back(ConfigValueText(*P->Inner, P->ArrayElement(Arr, I)));
            GConfig->SetArray(*Section, *Key, Values, File);
            continue;
        }
        for (int32 I = 0; I < P->ArrayDim; ++I)
        {
            const FString ElemKey = P->ArrayDim > 1 ? FString::Printf(TEXT("%s[%d]"), *Key, I) : Key;
            GConfig->SetString(*Section, *ElemKey,
                               ConfigValueText(*P, P->ContainerPtrToValuePtr(Container, I)), File);
        }
    }
    GConfig->Flush(false, File);
}

// ---- Native functions ----

const FNativeFunction* UObject::FindFunction(FName FunctionName) const
{
    return Class ? Class->FindFunction(FunctionName) : nullptr;
}

bool UObject::CallFunctionByName(FName FunctionName, void* Params)
{
    const FNativeFunction* Func = FindFunction(FunctionName);
    if (!Func || !Func->Thunk)
        return false;
    Func->Thunk(this, Params);
    return true;
}

// ---- Construction and lookup ----

UPackage* GetTransientPackage()
{
    FTableState& T = Table();
    if (!T.TransientPackage)
    {
        UClass* PackageClass = UPackage::StaticClass();
        PackageClass->Link();
        UObject* Existing = FObjectTable::FindInOuter(nullptr, FName(TEXT("Transient")));
        T.TransientPackage =
            Existing && Existing->IsA(PackageClass)
                ? static_cast<UPackage*>(Existing)
                : static_cast<UPackage*>(FObjectTable::ConstructInternal(
                      PackageClass, nullptr, FName(TEXT("Transient")), RF_Transient | RF_RootSet));
        T.TransientPackage->SetFlags(RF_Transient | RF_RootSet);
    }
    return T.TransientPackage;
}

FName MakeUniqueObjectName(UObject* Outer, UClass* Class)
{
    const FString Base = Class ? Class->GetName() : FString(TEXT("Object"));
    for (;;)
    {
        const int32 N = Class ? Class->NextUniqueNumber++ : 0;
        const FName Candidate(*Base, N + 1, FNAME_Add);
        if (!FObjectTable::FindInOuter(Outer, Candidate))
            return Candidate;
        if (!Class)
            return Candidate; // unreachable in practice: no class, no counter
    }
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    if (!Class)
    {
        warnf(TEXT("StaticConstructObject: no class given"));
        return nullptr;
    }
    Class->Link();
    if (Class->HasAnyClassFlags(CLASS_Abstract) || !Class->ClassConstructor)
    {
        warnf(TEXT("StaticConstructObject: class %s is abstract"), *Class->GetName());
        return nullptr;
    }
    const bool IsPackage = Class->IsChildOf(UPackage::StaticClass());
    if (IsPackage && Outer)
    {
        warnf(TEXT("StaticConstructObject: package %s cannot have an outer"), *Name.ToString());
        return nullptr;
    }
    if (!Outer && !IsPackage)
        Outer = GetTransientPackage();
    UClass* Within = Class->GetWithinClass();
    if (Outer && Within && !Outer->IsA(Within))
    {
        warnf(TEXT("StaticConstructObject: %s objects must be inside a %s, not %s"), *Class->GetName(),
              *Within->GetName(), *Outer->GetFullName());
        return nullptr;
    }
    if (Name.IsNone())
        Name = MakeUniqueObjectName(Outer, Class);
    else if (UObject* Existing = FObjectTable::FindInOuter(Outer, Name))
    {
        warnf(TEXT("StaticConstructObject: the name %s is already taken by %s"), *Name.ToString(),
              *Existing->GetFullName());
        return nullptr;
    }
    if (Class->HasAnyClassFlags(CLASS_Transient))
        Flags |= RF_Transient;
    UObject* Obj = FObjectTable::ConstructInternal(Class, Outer, Name, Flags & ~RF_ClassDefaultObject);
    if (Class->HasAnyClassFlags(CLASS_Config))
        Obj->LoadConfig();
    return Obj;
}

namespace
{
TArray<FString> SplitPath(const FString& Path)
{
    return Path.Split(TEXT("."), false);
}

bool ClassFits(const UObject* Obj, const UClass* Class, bool ExactClass)
{
    if (!Class)
        return true;
    return ExactClass ? Obj->GetClass() == Class : Obj->IsA(Class);
}
} // namespace

UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& Name, bool ExactClass)
{
    if (Name.IsEmpty())
        return nullptr;
    const TArray<FString> Parts = SplitPath(Name);
    for (const FString& Part : Parts)
        if (Part.IsEmpty())
            return nullptr;
    if (!Outer && Parts.size() == 1)
    {
        const FName Wanted(*Name, FNAME_Find);
        if (Wanted.IsNone())
            return nullptr;
        UObject* Found = nullptr;
        FObjectTable::ForEachNamed(Wanted,
                                   [&](UObject* Obj)
                                   {
                                       if (!Found && !Obj->IsPendingKill() &&
                                           ClassFits(Obj, Class, ExactClass))
                                           Found = Obj;
                                   });
        return Found;
    }
    UObject* Current = Outer;
    for (size_t I = 0; I < Parts.size(); ++I)
    {
        const FName Wanted(*Parts[I], FNAME_Find);
        if (Wanted.IsNone())
            return nullptr;
        Current = FObjectTable::FindInOuter(Current, Wanted);
        if (!Current)
            return nullptr;
    }
    return !Current->IsPendingKill() && ClassFits(Current, Class, ExactClass) ? Current : nullptr;
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Out, bool Recursive)
{
    for (UObject* Obj : Table().Objects)
    {
        if (!Obj || Obj == Outer)
            continue;
        if (Recursive ? Obj->IsIn(Outer) : Obj->GetOuter() == Outer)
            Out.push_back(Obj);
    }
}

void appCastCheckedFailed(const UObject* Obj, const UClass* To)
{
    GLog->Logf(NAME_Critical, TEXT("Cast of %s to %s failed"), *Obj->GetFullName(),
               To ? *To->GetName() : TEXT("None"));
    std::abort();
}

// ---- Table access, collection, destruction ----

int32 UObject::GetObjectArrayNum()
{
    return int32(Table().Objects.size());
}

UObject* UObject::GetIndexedObject(int32 InIndex)
{
    const FTableState& T = Table();
    return InIndex >= 0 && InIndex < int32(T.Objects.size()) ? T.Objects[InIndex] : nullptr;
}

int32 UObject::GetObjectCount()
{
    const FTableState& T = Table();
    return int32(T.Objects.size() - T.FreeSlots.size());
}

void UObject::CollectGarbage(EObjectFlags KeepFlags)
{
    FTableState& T = Table();
    const int32 Num = int32(T.Objects.size());
    TArray<uint8> Reached(size_t(Num), 0);
    TArray<UObject*> Pending;
    auto Reach = [&](UObject* Obj)
    {
        if (Obj && Obj->Index >= 0 && Obj->Index < Num && T.Objects[Obj->Index] == Obj &&
            !Reached[Obj->Index])
        {
            Reached[Obj->Index] = 1;
            Pending.push_back(Obj);
        }
    };
    for (UObject* Obj : T.Objects)
    {
        if (!Obj)
            continue;
        if (Obj->HasAnyFlags(RF_RootSet | RF_ClassDefaultObject) ||
            (Obj->HasAnyFlags(KeepFlags) && !Obj->IsPendingKill()))
            Reach(Obj);
    }
    TArray<UObject*> Natives;
    while (!Pending.empty())
    {
        UObject* Obj = Pending.back();
        Pending.pop_back();
        Reach(Obj->Outer);
        ForEachObjectReference(Obj,
                               [&](UObject*& Ref)
                               {
                                   if (!Ref)
                                       return;
                                   if (Ref->IsPendingKill() && !Ref->HasAnyFlags(RF_RootSet))
                                   {
                                       Ref = nullptr; // declared references never point at a doomed object
                                       return;
                                   }
                                   Reach(Ref);
                               });
        Natives.clear();
        Obj->AddReferencedObjects(Natives);
        for (UObject* Ref : Natives)
            Reach(Ref); // native pointers cannot be cleared, so their targets stay alive
    }
    TArray<UObject*> Doomed;
    for (int32 I = 0; I < Num; ++I)
        if (T.Objects[I] && !Reached[I])
        {
            T.Objects[I]->SetFlags(RF_Unreachable);
            Doomed.push_back(T.Objects[I]);
        }
    FreeObjects(Doomed);
}

void UObject::StaticDestroyObject(UObject* Obj)
{
    if (!Obj || Obj->Index == INDEX_NONE)
        return;
    TArray<UObject*> Doomed;
    GetObjectsWithOuter(Obj, Doomed, true);
    Doomed.push_back(Obj);
    // Inner objects first, so an outer's destroy step still sees a whole object.
    std::reverse(Doomed.begin(), Doomed.end() - 1);
    for (UObject* D : Doomed)
        D->MarkPendingKill();
    FreeObjects(Doomed);
}

void UObject::StaticExit()
{
    FTableState& T = Table();
    TArray<UObject*> All;
    for (UObject* Obj : T.Objects)
        if (Obj)
            All.push_back(Obj);
    FreeObjects(All);
    T.Objects.clear();
    T.FreeSlots.clear();
    T.ByName.clear();
    T.TransientPackage = nullptr;
    for (UClass* C : GetRegisteredClasses())
        FObjectTable::ForgetDefaultObject(C);
}

namespace
{
// Writes object references as indices into a table of the objects met.
class FDuplicateWriter : public FMemoryWriter
{
public:
    FDuplicateWriter(TArray<uint8>& InBytes, TArray<UObject*>& InObjects)
        : FMemoryWriter(InBytes), Objects(InObjects)
    {
    }
    void SerializeObject(UObject*& Obj) override
    {
        int32 Slot = INDEX_NONE;
        if (Obj)
        {
            auto It = std::find(Objects.begin(), Objects.end(), Obj);
            Slot = int32(It - Objects.begin());
            if (It == Objects.end())
                Objects.push_back(Obj);
        }
        *this << Slot;
    }

private:
    TArray<UObject*>& Objects;
};

// Reads them back, with the originals that were copied replaced by their copies.
class FDuplicateReader : public FMemoryReader
{
public:
    FDuplicateReader(const TArray<uint8>& InBytes, const TArray<UObject*>& InObjects,
                     const std::unordered_map<UObject*, UObject*>& InCopies)
        : FMemoryReader(InBytes), Objects(InObjects), Copies(InCopies)
    {
    }
    void SerializeObject(UObject*& Obj) override
    {
        int32 Slot = INDEX_NONE;
        *this << Slot;
        if (Slot < 0 || Slot >= int32(Objects.size()))
        {
            if (Slot != INDEX_NONE)
                SetError(FString::Printf(TEXT("object reference %d out of range"), Slot));
            Obj = nullptr;
            return;
        }
        auto It = Copies.find(Objects[size_t(Slot)]);
        Obj = It == Copies.end() ? Objects[size_t(Slot)] : It->second;
    }

private:
    const TArray<UObject*>& Objects;
    const std::unordered_map<UObject*, UObject*>& Copies;
};

int32 OuterDepth(const UObject* Obj, const UObject* Root)
{
    int32 Depth = 0;
    for (const UObject* O = Obj; O && O != Root; O = O->GetOuter())
        ++Depth;
    return Depth;
}
} // namespace

UObject* StaticDuplicateObject(UObject* Source, UObject* DestOuter, FName DestName)
{
    if (!Source)
        return nullptr;
    constexpr EObjectFlags CopiedFlags = RF_LoadContextFlags | RF_Transient;
    UObject* Copy =
        StaticConstructObject(Source->GetClass(), DestOuter, DestName, Source->GetFlags() & CopiedFlags);
    if (!Copy)
    {
        warnf(TEXT("StaticDuplicateObject: cannot copy %s"), *Source->GetFullName());
        return nullptr;
    }
    // Inner objects outer first, so that each copy's outer exists when it is made.
    TArray<UObject*> Inner;
    GetObjectsWithOuter(Source, Inner, true);
    std::stable_sort(Inner.begin(), Inner.end(),
                     [Source](UObject* A, UObject* B)
                     { return OuterDepth(A, Source) < OuterDepth(B, Source); });
    std::unordered_map<UObject*, UObject*> Copies{{Source, Copy}};
    TArray<UObject*> Originals{Source};
    for (UObject* Obj : Inner)
    {
        if (Obj->IsPendingKill())
            continue;
        UObject* InnerCopy = StaticConstructObject(Obj->GetClass(), Copies.at(Obj->GetOuter()),
                                                   Obj->GetFName(), Obj->GetFlags() & CopiedFlags);
        if (!InnerCopy)
        {
            warnf(TEXT("StaticDuplicateObject: cannot copy %s"), *Obj->GetFullName());
            UObject::StaticDestroyObject(Copy);
            return nullptr;
        }
        Copies.emplace(Obj, InnerCopy);
        Originals.push_back(Obj);
    }
    for (UObject* Original : Originals)
    {
        TArray<uint8> Bytes;
        TArray<UObject*> Met;
        FDuplicateWriter Writer(Bytes, Met);
        Original->Serialize(Writer);
        FDuplicateReader Reader(Bytes, Met, Copies);
        Copies.at(Original)->Serialize(Reader);
        if (Writer.IsError() || Reader.IsError())
        {
            warnf(TEXT("StaticDuplicateObject: cannot copy the data of %s"), *Original->GetFullName());
            UObject::StaticDestroyObject(Copy);
            return nullptr;
        }
    }
    for (UObject* Original : Originals)
        Copies.at(Original)->PostLoad();
    return Copy;
}
