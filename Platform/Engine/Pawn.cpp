#include "Platform/Engine/Pawn.h"

#include "Platform/Engine/Controller.h"
#include "Platform/Engine/PrimitiveComponent.h"

IMPLEMENT_CLASS(APawn)
IMPLEMENT_CLASS(AGamePawn)

void APawn::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(APawn, Controller, CPF_Transient);
    VDK_PROPERTY(APawn, Mesh, CPF_Edit);
    VDK_PROPERTY(APawn, GroundSpeed, CPF_Edit);
    VDK_PROPERTY(APawn, AirSpeed, CPF_Edit);
    VDK_PROPERTY(APawn, AccelRate, CPF_Edit);
    VDK_PROPERTY(APawn, WalkingPct, CPF_Edit);
    VDK_PROPERTY(APawn, MaxStepHeight, CPF_Edit);
    VDK_PROPERTY(APawn, WalkableFloorZ, CPF_Edit);
    VDK_PROPERTY(APawn, BaseEyeHeight, CPF_Edit);
    VDK_PROPERTY(APawn, EyeHeight, CPF_Transient);
    VDK_PROPERTY(APawn, DesiredSpeed, CPF_Transient);
    VDK_PROPERTY(APawn, MaxDesiredSpeed, CPF_Edit);
    VDK_PROPERTY(APawn, bIsWalking, CPF_Transient);
    VDK_PROPERTY(APawn, LinkedObject, CPF_Transient);
}

void APawn::SetWalking(bool bNewIsWalking)
{
    if (bNewIsWalking == bIsWalking)
        return;
    bIsWalking = bNewIsWalking;
    ProcessEvent(FName(TEXT("SetWalking")), &bIsWalking);
}
