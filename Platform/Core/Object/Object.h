// UObject: the base of every engine and game object, and the object table.
#pragma once

#include "Platform/Core/Archive.h"
#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Object/ClassMacros.h"

#include <type_traits>

class FProperty;
class UClass;
class UPackage;
struct FNativeFunction;

// Object flags (64 bits).
using EObjectFlags = uint64;
inline constexpr EObjectFlags RF_NoFlags = 0;
inline constexpr EObjectFlags RF_Public = 1ull << 0;     // visible outside its package
inline constexpr EObjectFlags RF_Standalone = 1ull << 1; // kept by the collector under the usual keep flags
inline constexpr EObjectFlags RF_Transient = 1ull << 2;  // never saved
inline constexpr EObjectFlags RF_RootSet = 1ull << 3;    // always kept
inline constexpr EObjectFlags RF_ClassDefaultObject = 1ull << 4;
inline constexpr EObjectFlags RF_PendingKill = 1ull << 5; // references to it are cleared by the collector
inline constexpr EObjectFlags RF_Native = 1ull << 6;      // made by native code at start (class packages)
inline constexpr EObjectFlags RF_Transactional = 1ull << 7;
inline constexpr EObjectFlags RF_NeedLoad = 1ull << 8;     // being loaded, data not read yet
inline constexpr EObjectFlags RF_NeedPostLoad = 1ull << 9; // read, PostLoad not called yet
inline constexpr EObjectFlags RF_BeginDestroyed = 1ull << 10;
inline constexpr EObjectFlags RF_FinishDestroyed = 1ull << 11;
inline constexpr EObjectFlags RF_Unreachable = 1ull << 12; // collector's mark, set only while it runs
// Flags kept in a package's export table.
inline constexpr EObjectFlags RF_LoadContextFlags = RF_Public | RF_Standalone | RF_Transactional;
// What the engine passes to CollectGarbage in a running game.
inline constexpr EObjectFlags GARBAGE_COLLECTION_KEEPFLAGS = RF_Native | RF_Standalone;

// A native function callable by name: the object and a caller-defined parameter block.
using FNativeThunk = void (*)(UObject* Self, void* Params);

// Takes the state of objects about to change (the editor's open transaction).
class FTransactionRecorder
{
public:
    virtual ~FTransactionRecorder() = default;
    virtual bool SaveObject(UObject* Object) = 0;
};
// The open transaction; null when none is open.
extern FTransactionRecorder* GUndo;

class UObject
{
    DECLARE_CLASS(UObject, UObject, CLASS_Abstract, Core)

public:
    // The class an object's outer must be; DECLARE_WITHIN changes it.
    using WithinClass = UObject;

    // Objects are made by StaticConstructObject only; the constructor takes
    // name, outer, class and flags from the construction in progress.
    UObject();
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    // The class's settings file name ("Engine", "Game", "Input" ...).
    static const TCHAR* StaticConfigName() { return TEXT("Engine"); }
    // Declared properties of a class are added here (see Property.h).
    static void StaticRegisterProperties(UClass*) {}

    // Base: the declared properties as tagged properties ("None" ends them).
    // Overrides call Super::Serialize first, then store their native data.
    virtual void Serialize(FArchive& Ar);
    // After every object of a package has been read.
    virtual void PostLoad() {}
    // Destruction in two steps, each run once; the collector frees the memory after both.
    virtual void BeginDestroy();
    virtual void FinishDestroy();
    // References that only native members hold (the collector follows
    // declared object properties by itself).
    virtual void AddReferencedObjects(TArray<UObject*>& Out);
    // Called on every object after the current language changed.
    virtual void LanguageChange() {}
    // After an editor (or appEditProperty) changed a declared property; null
    // when what changed is not one property.
    virtual void PostEditChange(FProperty* /*PropertyThatChanged*/) {}
    // Before an edit: records the object in the open editor transaction
    // (GUndo) so that undo can put it back. Only RF_Transactional objects are
    // recorded; without an open transaction nothing happens. Answers whether
    // the object is in the transaction.
    virtual bool Modify();

    // "Class Outer.Name", "None" for a null object.
    FString GetFullName() const;
    // "Outermost.Inner.Name".
    FString GetPathName(const UObject* StopOuter = nullptr) const;
    FString GetName() const { return Name.ToString(); }
    FName GetFName() const { return Name; }
    UObject* GetOuter() const { return Outer; }
    UPackage* GetOutermost() const;
    UClass* GetClass() const { return Class; }
    int32 GetIndex() const { return Index; }

    EObjectFlags GetFlags() const { return ObjectFlags; }
    void SetFlags(EObjectFlags F) { ObjectFlags |= F; }
    void ClearFlags(EObjectFlags F) { ObjectFlags &= ~F; }
    bool HasAnyFlags(EObjectFlags F) const { return (ObjectFlags & F) != 0; }
    bool HasAllFlags(EObjectFlags F) const { return (ObjectFlags & F) == F; }
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject); }
    bool IsPendingKill() const { return HasAnyFlags(RF_PendingKill); }

    bool IsA(const UClass* SomeBase) const;
    template <class T> bool IsA() const { return IsA(T::StaticClass()); }
    bool IsIn(const UObject* SomeOuter) const; // SomeOuter is in this object's outer chain

    void AddToRoot() { SetFlags(RF_RootSet); }
    void RemoveFromRoot() { ClearFlags(RF_RootSet); }
    // Marks the object for destruction: the next collection frees it and clears
    // declared references to it.
    void MarkPendingKill() { SetFlags(RF_PendingKill); }
    // Runs BeginDestroy and FinishDestroy unless already run, and marks the
    // object pending kill. Answers whether it did anything.
    bool ConditionalDestroy();
    bool ConditionalBeginDestroy();
    bool ConditionalFinishDestroy();

    // Renames within the same or another outer; false when the name is taken there.
    bool Rename(FName NewName, UObject* NewOuter = nullptr);

    // Settings: properties flagged CPF_Config read from / written to the
    // class's settings file, section "Package.Class" of the class that declares each.
    void LoadConfig();
    void SaveConfig();
    // LoadConfig from another file of the same layout (a default ini).
    void LoadConfigFrom(const FString& File);
    // The ini file of a config name ("Engine" -> GEngineIni, ...).
    static FString GetConfigFilename(const TCHAR* ConfigName);

    // Native functions by name. FindFunction searches the class and its supers.
    const FNativeFunction* FindFunction(FName FunctionName) const;
    // Calls the named native; a missing one does nothing and answers false.
    bool CallFunctionByName(FName FunctionName, void* Params = nullptr);
    // Events are calls by name as well.
    bool ProcessEvent(FName EventName, void* Params = nullptr)
    {
        return CallFunctionByName(EventName, Params);
    }

    // ---- The object table ----

    // Runs every pending class registration (IMPLEMENT_CLASS) in the order the
    // classes were first asked for, then in static registration order: links
    // each class, registers its properties and makes its class default object.
    // Safe to call again; classes already done are skipped.
    static void StaticInitClasses();
    // Frees every object and forgets every class default (tests and exit).
    static void StaticExit();

    static int32 GetObjectArrayNum();                // size of the table, including free slots
    static UObject* GetIndexedObject(int32 InIndex); // nullptr for a free slot
    static int32 GetObjectCount();                   // objects alive

    // Frees every object that is not reachable from the roots: RF_RootSet,
    // class defaults and objects with any of KeepFlags. Reachability follows
    // outers, declared object properties (through structs and arrays) and
    // AddReferencedObjects. Declared references to pending-kill objects are cleared.
    static void CollectGarbage(EObjectFlags KeepFlags = GARBAGE_COLLECTION_KEEPFLAGS);

    // Destroys and frees one object at once; its inner objects go with it.
    // Only for objects that nothing references (the package loader's clean-up).
    static void StaticDestroyObject(UObject* Obj);

private:
    friend class UClass;
    friend class FObjectTable;
    friend UObject* StaticConstructObject(UClass*, UObject*, FName, EObjectFlags);

    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    int32 Index = INDEX_NONE;
    EObjectFlags ObjectFlags = RF_NoFlags;
};

// Makes an object of Class inside Outer (the transient package when null).
// A None name gives a unique "Class_N". Answers nullptr with a warning when
// the class is abstract, Outer is not of the class's within class, or the
// name is already taken in Outer.
UObject* StaticConstructObject(UClass* Class, UObject* Outer = nullptr, FName Name = NAME_None,
                               EObjectFlags Flags = RF_NoFlags);

template <class T>
T* ConstructObject(UClass* Class, UObject* Outer = nullptr, FName Name = NAME_None,
                   EObjectFlags Flags = RF_NoFlags)
{
    UObject* Obj = StaticConstructObject(Class, Outer, Name, Flags);
    return Obj && Obj->IsA(T::StaticClass()) ? static_cast<T*>(Obj) : nullptr;
}
template <class T>
T* ConstructObject(UObject* Outer = nullptr, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
    return ConstructObject<T>(T::StaticClass(), Outer, Name, Flags);
}

// Copies Source and every object inside it into DestOuter, the copy named
// DestName (a unique name when None); inner copies keep their names and
// places below the copy. Each copy gets what its original's Serialize
// writes (declared properties and native data); references to Source or to
// any object inside it point to the copies, all others stay as they are.
// The copies are then PostLoaded, outer first. nullptr with a warning, and
// nothing made, when a copy cannot be constructed (name taken, abstract
// class, wrong outer) or reading a copy's data fails.
UObject* StaticDuplicateObject(UObject* Source, UObject* DestOuter, FName DestName = NAME_None);

// The package objects without a file live in.
UPackage* GetTransientPackage();

// A unique name "Class_N" (N counting from 0 per class) not taken in Outer.
FName MakeUniqueObjectName(UObject* Outer, UClass* Class);

// Finds an object of Class (or a subclass unless ExactClass) by name;
// objects marked pending kill are not found.
// Outer null: Name may be a path "Package.Group.Object" from the outermost; a
// plain name then matches an object of that name in any outer. Outer given:
// Name is looked up inside Outer (dots descend further).
UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& Name, bool ExactClass = false);
template <class T> T* FindObject(UObject* Outer, const FString& Name, bool ExactClass = false)
{
    return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, ExactClass));
}
template <class T> T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
    return FindObject<T>(Outer, FString(Name), ExactClass);
}

// Objects whose outer is Outer (or, with Recursive, any object inside it), in table order.
void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Out, bool Recursive = true);

template <class T> T* Cast(UObject* Obj)
{
    return Obj && Obj->IsA(T::StaticClass()) ? static_cast<T*>(Obj) : nullptr;
}
template <class T> const T* Cast(const UObject* Obj)
{
    return Obj && Obj->IsA(T::StaticClass()) ? static_cast<const T*>(Obj) : nullptr;
}
// A failed cast of a non-null object is a programming error: logged as
// critical and the program aborts.
[[noreturn]] void appCastCheckedFailed(const UObject* Obj, const UClass* To);
template <class T> T* CastChecked(UObject* Obj)
{
    if (Obj && !Obj->IsA(T::StaticClass()))
        appCastCheckedFailed(Obj, T::StaticClass());
    return static_cast<T*>(Obj);
}

// Walks the live objects of class T (and subclasses) in table order. Class
// defaults are skipped unless asked for. Objects made while iterating may or
// may not be visited; freed ones are never visited.
template <class T = UObject> class TObjectIterator
{
public:
    explicit TObjectIterator(bool IncludeClassDefaults = false) : WithDefaults(IncludeClassDefaults)
    {
        Advance();
    }
    explicit operator bool() const { return Current != nullptr; }
    TObjectIterator& operator++()
    {
        Advance();
        return *this;
    }
    T* operator*() const { return Current; }
    T* operator->() const { return Current; }

private:
    void Advance()
    {
        Current = nullptr;
        const int32 Num = UObject::GetObjectArrayNum();
        while (++Pos < Num)
        {
            UObject* Obj = UObject::GetIndexedObject(Pos);
            if (Obj && (WithDefaults || !Obj->IsTemplate()) && Obj->IsA(T::StaticClass()))
            {
                Current = static_cast<T*>(Obj);
                return;
            }
        }
    }
    bool WithDefaults;
    int32 Pos = -1;
    T* Current = nullptr;
};
