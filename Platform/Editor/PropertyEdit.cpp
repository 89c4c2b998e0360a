#include "Platform/Editor/PropertyEdit.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/EditorEngine.h"

#include <algorithm>

namespace
{
bool IsEditInlineClass(const UClass* Class)
{
    for (; Class; Class = Class->GetSuperClass())
        if (Class->HasAnyClassFlags(CLASS_EditInlineNew))
            return true;
    return false;
}

// The object an object property's Value refers to when it is edited in
// place: one of an edit-inline class (a distribution) made inside Root, none
// of the objects the path already passed through.
UObject* InlineObject(UObject* Root, const FProperty* P, const void* Value, const TArray<UObject*>& Passed)
{
    if (!P || P->Type != EPropertyType::Object || !Value)
        return nullptr;
    UObject* Sub = *static_cast<UObject* const*>(Value);
    if (!Sub || Sub == Root || !Sub->IsIn(Root) || !IsEditInlineClass(Sub->GetClass()) ||
        std::find(Passed.begin(), Passed.end(), Sub) != Passed.end())
        return nullptr;
    return Sub;
}

// Walks Node's steps inside Object. OutBase: element 0 of the last step;
// OutValue: the row's element (null for a whole fixed array); OutOwner
// (when given): the object that holds the value (Object, or an object
// edited in place on the way). False when a step does not fit.
bool ResolveNode(UObject* Object, const FPropertyNode& Node, void*& OutBase, void*& OutValue,
                 TArray<UObject*>* OutOwners = nullptr)
{
    OutBase = OutValue = nullptr;
    if (!Object || Node.Path.empty())
        return false;
    TArray<UObject*> Owners{Object};
    void* Value = nullptr;
    const FProperty* Prev = nullptr;
    for (size_t I = 0; I < Node.Path.size(); ++I)
    {
        const FPropertyNode::FStep& Step = Node.Path[I];
        const FProperty* P = Step.Property;
        if (!P)
            return false;
        void* Base = nullptr;
        if (I == 0)
        {
            if (!P->Owner || !Object->GetClass()->UStruct::IsChildOf(P->Owner))
                return false;
            Base = P->ContainerPtrToValuePtr(FProperty::ContainerOf(*P, Object));
        }
        else if (!Value)
        {
            return false; // under a whole fixed array: its elements are steps of their own
        }
        else if (Prev->Type == EPropertyType::Array)
        {
            if (P != Prev->Inner.get() || Step.Index < 0 || Step.Index >= Prev->ArrayNum(Value))
                return false;
            OutBase = OutValue = Prev->ArrayElement(Value, Step.Index);
            Value = OutValue;
            Prev = P;
            continue;
        }
        else if (Prev->Type == EPropertyType::Struct)
        {
            if (P->Owner != static_cast<UStruct*>(Prev->Struct))
                return false;
            Base = P->ContainerPtrToValuePtr(Value);
        }
        else if (UObject* Sub = InlineObject(Object, Prev, Value, Owners))
        {
            if (!P->Owner || !Sub->GetClass()->UStruct::IsChildOf(P->Owner))
                return false;
            Owners.push_back(Sub);
            Base = P->ContainerPtrToValuePtr(FProperty::ContainerOf(*P, Sub));
        }
        else
        {
            return false;
        }
        // A property (of the object or of a struct) with its fixed-array element.
        if (Step.Index == INDEX_NONE)
        {
            if (P->ArrayDim <= 1)
                return false;
            Value = nullptr;
        }
        else
        {
            if (Step.Index < 0 || Step.Index >= P->ArrayDim)
                return false;
            Value = static_cast<uint8*>(Base) + Step.Index * P->ElementSize;
        }
        OutBase = Base;
        OutValue = Value;
        Prev = P;
    }
    if (OutOwners)
        *OutOwners = std::move(Owners);
    return true;
}

bool IsConst(const FProperty* P)
{
    return P->HasAnyFlags(CPF_Const | CPF_EditConst);
}

FString StepLabel(const FPropertyNode::FStep& Step, bool bInner)
{
    if (bInner || (Step.Index != INDEX_NONE && Step.Property->ArrayDim > 1))
    {
        const FString Index = FString::Printf(TEXT("[%d]"), Step.Index);
        return bInner ? Index : Step.Property->Name.ToString() + Index;
    }
    return Step.Property->Name.ToString();
}

bool IsInnerStep(const FPropertyNode& Node, size_t I)
{
    return I > 0 && Node.Path[I - 1].Property && Node.Path[I - 1].Property->Type == EPropertyType::Array;
}
} // namespace

void* FPropertyNode::GetValuePtr(UObject* Object) const
{
    void* Base = nullptr;
    void* Value = nullptr;
    return ResolveNode(Object, *this, Base, Value) ? Value : nullptr;
}

bool FPropertyNode::HasChildren() const
{
    const FProperty* P = GetProperty();
    if (!P)
        return false;
    if (Path.back().Index == INDEX_NONE && !IsInnerStep(*this, Path.size() - 1))
        return true;
    return P->Type == EPropertyType::Array || P->Type == EPropertyType::Struct;
}

FString FPropertyNode::GetDisplayPath() const
{
    FString Out;
    for (size_t I = 0; I < Path.size(); ++I)
    {
        if (!Path[I].Property)
            break;
        const bool bInner = IsInnerStep(*this, I);
        if (I > 0 && !bInner)
            Out += TEXT(".");
        Out += StepLabel(Path[I], bInner);
    }
    return Out;
}

FString FPropertyNode::GetLabel() const
{
    if (Path.empty() || !Path.back().Property)
        return FString();
    const bool bInner = IsInnerStep(*this, Path.size() - 1);
    if (!bInner && Path.back().Index != INDEX_NONE && Path.back().Property->ArrayDim > 1)
        return FString::Printf(TEXT("[%d]"), Path.back().Index);
    return StepLabel(Path.back(), bInner);
}

FString appGetPropertyText(UObject* Object, const FPropertyNode& Node)
{
    void* Base = nullptr;
    void* Value = nullptr;
    if (!ResolveNode(Object, Node, Base, Value))
        return FString();
    const FProperty* P = Node.GetProperty();
    if (Value)
        return ExportPropertyValue(*P, Value);
    FString Out(TEXT("("));
    for (int32 I = 0; I < P->ArrayDim; ++I)
    {
        if (I)
            Out += TEXT(",");
        Out += ExportPropertyValue(*P, static_cast<uint8*>(Base) + I * P->ElementSize);
    }
    Out += TEXT(")");
    return Out;
}

bool appIsPropertyNodeEditable(const FPropertyNode& Node)
{
    if (Node.Path.empty())
        return false;
    for (const FPropertyNode::FStep& Step : Node.Path)
        if (!Step.Property || IsConst(Step.Property))
            return false;
    return Node.Path.back().Index != INDEX_NONE || IsInnerStep(Node, Node.Path.size() - 1);
}

bool appEditPropertyNode(UObject* Object, const FPropertyNode& Node, const FString& Text, FNotifyHook* Hook,
                         FString& OutError)
{
    if (!Object)
    {
        OutError = TEXT("no object to edit");
        return false;
    }
    void* Base = nullptr;
    void* Value = nullptr;
    TArray<UObject*> Owners;
    if (!ResolveNode(Object, Node, Base, Value, &Owners) || !Value)
    {
        OutError = FString::Printf(TEXT("%s has no value %s"), *Object->GetFullName(),
                                   Node.Path.empty() ? TEXT("") : *Node.GetDisplayPath());
        return false;
    }
    FProperty* Top = Node.GetTopProperty();
    const FProperty* Leaf = Node.GetProperty();
    for (const FPropertyNode::FStep& Step : Node.Path)
        if (IsConst(Step.Property))
        {
            OutError =
                FString::Printf(TEXT("%s.%s is read-only"), *Object->GetName(), *Node.GetDisplayPath());
            return false;
        }

    // Read the text first, so that a text that does not read tells nobody
    // and records nothing; the trial value is put back either way.
    const FString Old = ExportPropertyValue(*Leaf, Value);
    FString Error;
    FString Ignored;
    const bool bReads = ImportPropertyValue(*Leaf, Value, Text, Error);
    const FString New = bReads ? ExportPropertyValue(*Leaf, Value) : FString();
    ImportPropertyValue(*Leaf, Value, Old, Ignored);
    if (!bReads)
    {
        OutError = FString::Printf(TEXT("%s.%s: %s"), *Object->GetName(), *Node.GetDisplayPath(), *Error);
        return false;
    }

    if (Hook)
        Hook->NotifyPreChange(Object, Top);
    int32 Transaction = INDEX_NONE;
    if (GEditor && GEditor->Trans)
        Transaction = GEditor->BeginTransaction(*FString::Printf(TEXT("Edit %s"), *Top->Name.ToString()));
    // Every object on the way is recorded: a value inside an object edited in
    // place is that object's.
    for (UObject* Owner : Owners)
        Owner->Modify();
    // The array may have moved while the object was recorded: find the value again.
    Value = Node.GetValuePtr(Object);
    if (!Value || !ImportPropertyValue(*Leaf, Value, New, Error))
    {
        if (Transaction != INDEX_NONE)
            GEditor->CancelTransaction(Transaction);
        OutError = FString::Printf(TEXT("%s.%s: %s"), *Object->GetName(), *Node.GetDisplayPath(), *Error);
        if (Hook)
            Hook->NotifyPostChange(Object, Top);
        return false;
    }
    // Inner objects first (a distribution bakes its values again), then the
    // edited object with the row's top property.
    for (size_t I = Owners.size(); I-- > 1;)
        Owners[I]->PostEditChange(nullptr);
    Object->PostEditChange(Top);
    if (Transaction != INDEX_NONE)
        GEditor->EndTransaction();
    if (Hook)
        Hook->NotifyPostChange(Object, Top);
    GCallbackEvent().Send(CALLBACK_ObjectPropertyChanged, Object);
    return true;
}

bool appEditProperty(UObject* Object, FProperty* Property, int32 ArrayIndex, const FString& Text,
                     FNotifyHook* Hook, FString& OutError)
{
    if (!Object || !Property)
    {
        OutError = Object ? TEXT("no property to edit") : TEXT("no object to edit");
        return false;
    }
    if (!Property->Owner || !Object->GetClass()->UStruct::IsChildOf(Property->Owner))
    {
        OutError = FString::Printf(TEXT("%s has no property %s"), *Object->GetFullName(),
                                   *Property->Name.ToString());
        return false;
    }
    if (ArrayIndex < 0 || ArrayIndex >= Property->ArrayDim)
    {
        OutError = FString::Printf(TEXT("%s.%s has no element %d"), *Object->GetName(),
                                   *Property->Name.ToString(), ArrayIndex);
        return false;
    }
    FPropertyNode Node;
    Node.Path.push_back({Property, ArrayIndex});
    return appEditPropertyNode(Object, Node, Text, Hook, OutError);
}

TArray<FPropertyCategory> appGetPropertyCategories(UObject* Object, bool bSorted, bool bHiddenOnly)
{
    TArray<FPropertyCategory> Out;
    if (!Object)
        return Out;
    TArray<UStruct*> Owners;
    for (FProperty* P : Object->GetClass()->GetProperties())
    {
        if (P->HasAnyFlags(CPF_Edit) == bHiddenOnly)
            continue;
        auto It = std::find(Owners.begin(), Owners.end(), P->Owner);
        if (It == Owners.end())
        {
            Owners.push_back(P->Owner);
            Out.push_back({P->Owner ? P->Owner->GetName() : FString(), {}});
            It = Owners.end() - 1;
        }
        FPropertyNode Node;
        Node.Path.push_back({P, P->ArrayDim > 1 ? INDEX_NONE : 0});
        Out[size_t(It - Owners.begin())].Rows.push_back(std::move(Node));
    }
    if (bSorted)
        for (FPropertyCategory& Category : Out)
            std::stable_sort(Category.Rows.begin(), Category.Rows.end(),
                             [](const FPropertyNode& A, const FPropertyNode& B)
                             {
                                 return A.GetProperty()->Name.ToString().Compare(
                                            B.GetProperty()->Name.ToString(), ESearchCase::IgnoreCase) < 0;
                             });
    return Out;
}

TArray<FPropertyNode> appGetChildNodes(UObject* Object, const FPropertyNode& Node)
{
    TArray<FPropertyNode> Out;
    void* Base = nullptr;
    void* Value = nullptr;
    TArray<UObject*> Owners;
    if (!ResolveNode(Object, Node, Base, Value, &Owners))
        return Out;
    FProperty* P = Node.GetProperty();
    if (!Value)
    {
        for (int32 I = 0; I < P->ArrayDim; ++I)
        {
            FPropertyNode Child = Node;
            Child.Path.back().Index = I;
            Out.push_back(std::move(Child));
        }
    }
    else if (P->Type == EPropertyType::Array)
    {
        const int32 Num = P->ArrayNum(Value);
        for (int32 I = 0; I < Num; ++I)
        {
            FPropertyNode Child = Node;
            Child.Path.push_back({P->Inner.get(), I});
            Out.push_back(std::move(Child));
        }
    }
    else if (P->Type == EPropertyType::Struct && P->Struct)
    {
        for (FProperty* Member : static_cast<UStruct*>(P->Struct)->GetProperties())
        {
            FPropertyNode Child = Node;
            Child.Path.push_back({Member, Member->ArrayDim > 1 ? INDEX_NONE : 0});
            Out.push_back(std::move(Child));
        }
    }
    else if (UObject* Sub = InlineObject(Object, P, Value, Owners))
    {
        // An object made inside the edited one: its editable properties.
        for (FProperty* Member : Sub->GetClass()->GetProperties())
        {
            if (!Member->HasAnyFlags(CPF_Edit))
                continue;
            FPropertyNode Child = Node;
            Child.Path.push_back({Member, Member->ArrayDim > 1 ? INDEX_NONE : 0});
            Out.push_back(std::move(Child));
        }
    }
    return Out;
}
