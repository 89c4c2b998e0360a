#include "Development/Src/QuorGame/Kismet/QuorKismet.h"

IMPLEMENT_CLASS(AQuorDirectionalVolume)

void AQuorDirectionalVolume::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorDirectionalVolume, VolumeID, CPF_Edit);
    VDK_PROPERTY(AQuorDirectionalVolume, JumpLabel, CPF_Edit);
    VDK_PROPERTY(AQuorDirectionalVolume, bEnabled, CPF_Edit);
    VDK_PROPERTY(AQuorDirectionalVolume, bBlocking, CPF_Edit);
}
