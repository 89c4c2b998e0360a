/*
 * Makes the entry number an editable class property, so each placed start carries its own.
 */
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(AQuorFieldPlayerStart)

void AQuorFieldPlayerStart::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorFieldPlayerStart, Number, CPF_Edit);
}
