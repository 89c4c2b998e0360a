/*
 * Registers the class and exposes ReferencedObjects as an editable property.
 */
#include "Platform/Engine/ObjectReferencer.h"

IMPLEMENT_CLASS(UObjectReferencer)

void UObjectReferencer::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UObjectReferencer, ReferencedObjects, CPF_Edit);
}
