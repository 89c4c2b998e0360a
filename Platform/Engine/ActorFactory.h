// Factories the editor uses to place actors and make components from an
// asset the user picked.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

class AActor;
class UPrimitiveComponent;

// What the editor has selected; the factory fills its fields from it.
struct FEditorSelection
{
    TArray<UObject*> Objects; // the first is the top object
    // The first selected object of Class, or nullptr.
    UObject* GetTop(UClass* Class) const;
};

class UActorFactory : public UObject
{
    DECLARE_CLASS(UActorFactory, UObject, CLASS_Abstract, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // Spawns an actor of NewActorClass in GWorld; nullptr without a world or class.
    virtual AActor* CreateActor(const FVector& Location, const FRotator& Rotation, UObject* SequenceData);
    // Whether CreateActor can succeed; OutError names what is missing.
    virtual bool CanCreateActor(FString& OutError);
    virtual void AutoFillFields(const FEditorSelection& /*Selection*/) {}
    virtual FString GetMenuName() { return MenuName; }

    UClass* NewActorClass = nullptr; // native: set by each factory's constructor
    FString MenuName;
};

class UPrimitiveComponentFactory : public UObject
{
    DECLARE_CLASS(UPrimitiveComponentFactory, UObject, CLASS_Abstract, Engine)
public:
    virtual bool FactoryIsValid() { return false; }
    // A new component in Outer (the transient package when null).
    virtual UPrimitiveComponent* CreatePrimitiveComponent(UObject* /*Outer*/) { return nullptr; }
};
