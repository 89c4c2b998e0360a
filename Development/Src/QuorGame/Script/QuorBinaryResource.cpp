#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UQuorBinaryResource)

void UQuorBinaryResource::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQuorBinaryResource, BinaryData, CPF_None);
}
