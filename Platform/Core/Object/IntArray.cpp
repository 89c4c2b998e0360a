#include "Platform/Core/Object/IntArray.h"

IMPLEMENT_CLASS(UIntArray)

void UIntArray::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UIntArray, Data, CPF_None);
}
