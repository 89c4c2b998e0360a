#include "Development/Src/QuorGame/Core/QuorGlobal.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"

IMPLEMENT_CLASS(UQuorGlobal)

UQuorGlobal* GQuorGlobal = nullptr;

UBOOL UQuorGlobal::Initialize()
{
    if (!GQuorGlobal)
    {
        GQuorGlobal = ConstructObject<UQuorGlobal>(GetTransientPackage());
        if (GQuorGlobal)
        {
            GQuorGlobal->AddToRoot();
        }
    }
    return 1;
}

void UQuorGlobal::Release()
{
    if (GQuorGlobal)
    {
        GQuorGlobal->RemoveFromRoot();
        GQuorGlobal = nullptr;
    }
}
