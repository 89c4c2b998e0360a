// Editing declared properties from text: what the property window shows of
// an object and does with a value the designer typed.
#pragma once

#include "Platform/Core/Object/Property.h"
#include "Platform/Editor/NotifyHook.h"

// Sets element ArrayIndex of Object's declared property Property from Text
// (the text form of a value, as ExportPropertyValue writes it). In order:
// Hook->NotifyPreChange, Object->Modify inside the transaction
// "Edit <property>", the new value, Object->PostEditChange(Property),
// Hook->NotifyPostChange, then CALLBACK_ObjectPropertyChanged with Object.
// The text is read before anything is told: when it does not read, the
// property is const (CPF_Const / CPF_EditConst), is not Object's, or
// ArrayIndex is outside the fixed array, OutError says why and the object,
// the hook and the undo buffer are as they were. Hook may be null.
bool appEditProperty(UObject* Object, FProperty* Property, int32 ArrayIndex, const FString& Text,
                     FNotifyHook* Hook, FString& OutError);

// One row of a property editor: a property of an object, one element of a
// fixed or dynamic array, or a member of a struct, reached from the object
// through a chain of steps. The value is found again on each use (a dynamic
// array may have moved its elements).
struct FPropertyNode
{
    struct FStep
    {
        FProperty* Property = nullptr;
        // The element: of a fixed array (ArrayDim > 1), or of a dynamic array
        // when Property is the array's Inner. INDEX_NONE: the whole fixed array.
        int32 Index = 0;
    };
    // The first step is a class property; each further one is a member of
    // the struct before it or the Inner of the dynamic array before it.
    TArray<FStep> Path;

    // The property the row shows; null for an empty path.
    FProperty* GetProperty() const { return Path.empty() ? nullptr : Path.back().Property; }
    // The object's property the row is inside.
    FProperty* GetTopProperty() const { return Path.empty() ? nullptr : Path.front().Property; }
    // The value the row shows inside Object; null when a step no longer fits
    // (an element past an array's end, a property Object's class lacks) or
    // the row is a whole fixed array.
    void* GetValuePtr(UObject* Object) const;
    // Whether the row has rows under it: a whole fixed array, a dynamic
    // array, a struct.
    bool HasChildren() const;
    // "Count", "Items[2]", "Offset.X", "Sheets[0].Name".
    FString GetDisplayPath() const;
    // The last step's label: "Count", "[2]", "X".
    FString GetLabel() const;
};

// The text of a row's value (ExportPropertyValue); a whole fixed array reads
// "(v0,v1,...)". Empty when the row no longer fits.
FString appGetPropertyText(UObject* Object, const FPropertyNode& Node);
// False for CPF_Const / CPF_EditConst anywhere on the path and for a whole fixed array.
bool appIsPropertyNodeEditable(const FPropertyNode& Node);
// Sets a row from text as appEditProperty does: the hook and PostEditChange
// are told the object's property the row is inside, the transaction is
// "Edit <that property>". Other members and elements are left as they are.
bool appEditPropertyNode(UObject* Object, const FPropertyNode& Node, const FString& Text, FNotifyHook* Hook,
                         FString& OutError);

// The rows of one class: a property window category.
struct FPropertyCategory
{
    FString Name; // the declaring class's name without prefix ("QuorPlanDataBase")
    TArray<FPropertyNode> Rows;
};
// Object's CPF_Edit properties (bHiddenOnly: those without CPF_Edit), one
// category per declaring class, base classes first, each in declaration
// order (bSorted: by name, letter case ignored). Classes without such
// properties give no category.
TArray<FPropertyCategory> appGetPropertyCategories(UObject* Object, bool bSorted, bool bHiddenOnly = false);
// The rows under a row: the elements of a whole fixed array or of a dynamic
// array (as many as it holds now), the members of a struct, the editable
// properties of an object of an edit-inline class made inside Object
// (edited in place). Empty otherwise.
TArray<FPropertyNode> appGetChildNodes(UObject* Object, const FPropertyNode& Node);
