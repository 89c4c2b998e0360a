#include "Development/Src/QuorGame/Field/Manager/QuorField.h"

#include "Platform/Core/Object/Class.h"

#include <algorithm>

IMPLEMENT_CLASS(UQuorField)

UQuorField* GQuorField = nullptr;

UQuorField::UQuorField() : State(std::make_unique<FQuorFieldState>())
{
    ResetFieldState();
}

void UQuorField::KeepObject(UObject* Object)
{
    if (Object && std::find(KeptObjects.begin(), KeptObjects.end(), Object) == KeptObjects.end())
        KeptObjects.push_back(Object);
}

void UQuorField::ReleaseKeptObjects()
{
    KeptObjects.clear();
}

void UQuorField::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    Out.insert(Out.end(), KeptObjects.begin(), KeptObjects.end());
}
