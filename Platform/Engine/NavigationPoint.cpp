/*
 * Registers both classes and exposes bBlocked as an editable property.
 */
#include "Platform/Engine/NavigationPoint.h"

IMPLEMENT_CLASS(ANavigationPoint)
IMPLEMENT_CLASS(APathNode)

void ANavigationPoint::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ANavigationPoint, bBlocked, CPF_Edit);
}
