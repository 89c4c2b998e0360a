#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"

#include "Development/Src/QuorGame/Field/Player/QuorInput.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(AQuorPlayerController)

void AQuorPlayerController::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (QuorInput)
        Out.push_back(QuorInput);
}
