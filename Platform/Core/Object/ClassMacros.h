// Class flags and the declaration macros of object classes.
//
//   class UMyThing : public UObject
//   {
//       DECLARE_CLASS(UMyThing, UObject, CLASS_None, QuorGame)
//   public:
//       static void StaticRegisterProperties(UClass* Class); // optional
//       int32 Count = 0;
//   };
//   IMPLEMENT_CLASS(UMyThing)   // in one .cpp
//
// The class object is made the first time StaticClass() is called; the
// registration that IMPLEMENT_CLASS adds at static-init time only queues the
// accessor, so nothing is constructed before main and the order in which
// classes are first asked for decides the registry order.
#pragma once

#include "Platform/Core/CoreTypes.h"

class UClass;

using EClassFlags = uint32;
inline constexpr EClassFlags CLASS_None = 0;
inline constexpr EClassFlags CLASS_Abstract = 1u << 0;  // no instances, only the class default
inline constexpr EClassFlags CLASS_Config = 1u << 1;    // instances read their config properties when made
inline constexpr EClassFlags CLASS_Transient = 1u << 2; // instances are never saved
inline constexpr EClassFlags CLASS_Native = 1u << 3;    // set on every class made by IMPLEMENT_CLASS
inline constexpr EClassFlags CLASS_Placeable = 1u << 4;
inline constexpr EClassFlags CLASS_EditInlineNew = 1u << 5;
inline constexpr EClassFlags CLASS_HideDropDown = 1u << 6;

// In the class body. Package is a bare word (Core, Engine, QuorGame, VFX, Zev, Orvo ...).
// The class object is named after the class without its one-letter prefix.
#define DECLARE_CLASS(TClass, TSuper, TFlags, TPackage)                                                      \
public:                                                                                                      \
    using ThisClass = TClass;                                                                                \
    using Super = TSuper;                                                                                    \
    static UClass* StaticClass();                                                                            \
    static constexpr EClassFlags StaticClassFlags = (TFlags);                                                \
    static const TCHAR* StaticPackageName()                                                                  \
    {                                                                                                        \
        return TEXT(#TPackage);                                                                              \
    }                                                                                                        \
    static const TCHAR* StaticClassName()                                                                    \
    {                                                                                                        \
        return TEXT(#TClass) + 1;                                                                            \
    }                                                                                                        \
                                                                                                             \
private:

// In the class body after DECLARE_CLASS: objects of the class live inside an object of TWithin.
#define DECLARE_WITHIN(TWithin)                                                                              \
public:                                                                                                      \
    using WithinClass = TWithin;                                                                             \
                                                                                                             \
private:

// In one .cpp (which includes Class.h): the class accessor and its registration.
#define IMPLEMENT_CLASS(TClass)                                                                              \
    UClass* TClass::StaticClass()                                                                            \
    {                                                                                                        \
        static UClass* const ThisStaticClass = UClass::StaticMakeClass(MakeClassParams<TClass>());           \
        return ThisStaticClass;                                                                              \
    }                                                                                                        \
    static FClassRegistrant ClassRegistrant_##TClass(&TClass::StaticClass);
