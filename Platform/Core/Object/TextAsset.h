// The text form of objects, through their declared properties:
//
//   Begin Object Class=Thing Name=Door
//       Count=3
//       Flags(0)=1
//       Offset=(X=1.000000,Label="left")
//       Items=((Id=1),(Id=2))
//       Target=Thing'Level01.Key'
//       Begin Object Class=Part Name=Hinge
//           Count=1
//       End Object
//   End Object
//
// A value is written the way its type reads it back: numbers, True/False,
// names and strings in double quotes (\" and \\ escaped), None or
// Class'Path' for object references, (A=1,B=2) for structs and (v1,v2,...)
// for dynamic arrays. Arr(N)=Value sets element N of a fixed or dynamic array.
// Nested Begin Object blocks make inner objects of the enclosing object.
#pragma once

#include "Platform/Core/Object/Class.h"

// Obj with its inner objects (those whose outer is Obj), Indent levels of four spaces deep.
// With PathRoot, references to objects inside it are written by their path
// below it ("Main.Cinematic"), as ImportObjectsText into such an outer reads them.
FString ExportObjectText(UObject* Obj, int32 Indent = 0, const UObject* PathRoot = nullptr);

// Makes every top-level object of Text inside Outer (the transient package
// when null) and answers them in order. Object references are looked up among
// the objects of the text first (by name, or by path from Outer), then in
// memory, then by loading their package. On a fault nothing made stays in
// memory and OutError is "line N: what is wrong".
bool ImportObjectsText(const FString& Text, UObject* Outer, TArray<UObject*>& OutObjects, FString& OutError);

// One value of a property, without the name ("3", "\"text\"", "(A=1)").
FString ExportPropertyValue(const FProperty& Prop, const void* Value);
// Reads one value; false with OutError when the text does not fit the type.
// Object references are looked up in memory (and loaded) only.
bool ImportPropertyValue(const FProperty& Prop, void* Value, const FString& Text, FString& OutError);

// Sets Obj's declared property PropertyName from its text form (as in the
// text form of assets) and calls Obj->PostEditChange with it. False with
// OutError, the value unchanged and no call, when the object has no such
// property or the text does not read.
bool appEditProperty(UObject* Obj, const FString& PropertyName, const FString& ValueText, FString& OutError);
