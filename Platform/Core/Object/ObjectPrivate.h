// Shared by the object model's own files; not for other modules.
#pragma once

#include "Platform/Core/Object/Class.h"

#include <functional>

class FObjectTable
{
public:
    static void SetIndex(UObject* Obj, int32 Index);
    // The object named Name directly inside Outer (null: top level).
    static UObject* FindInOuter(const UObject* Outer, FName Name);
    // Every object named Name, in table order.
    static void ForEachNamed(FName Name, const std::function<void(UObject*)>& Fn);
    // Makes and registers an object with no checks (callers have made them).
    static UObject* ConstructInternal(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);
    static void ForgetDefaultObject(UClass* Class);
};

// Tagged serialisation of the declared properties of an object or a struct.
void SerializeObjectProperties(FArchive& Ar, UObject* Obj);
void SerializeStructProperties(FArchive& Ar, UScriptStruct* Struct, void* Data);

// Calls Fn with every declared object reference of Obj (through fixed
// arrays, structs and dynamic arrays); Fn may change the reference.
void ForEachObjectReference(UObject* Obj, const std::function<void(UObject*&)>& Fn);
