/*
 * Registers the volume's editable properties and finds the two brush corners that lie farthest
 * apart sideways to its facing.
 */
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"

IMPLEMENT_CLASS(AQuorDirectionalVolume)

void AQuorDirectionalVolume::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorDirectionalVolume, VolumeID, CPF_Edit);
    VDK_PROPERTY(AQuorDirectionalVolume, JumpLabel, CPF_Edit);
    VDK_PROPERTY(AQuorDirectionalVolume, bEnabled, CPF_Edit);
    VDK_PROPERTY(AQuorDirectionalVolume, bBlocking, CPF_Edit);
}

bool AQuorDirectionalVolume::GetJumpLine(FVector& OutA, FVector& OutB) const
{
    // Across the facing: the horizontal axis at a right angle to it.
    const FVector Facing = FRotator(0, Rotation.Yaw, 0).Vector();
    // Only the yaw goes into the facing, so the axis stays horizontal; at yaw 0 it is +Y.
    const FVector Across(-Facing.Y, Facing.X, 0.0f);
    bool bAny = false;
    float Low = 0.0f, High = 0.0f;
    for (const FBrushPoly& Poly : GetWorldPolys())
        for (const FVector& V : Poly.Vertices)
        {
            // The vertex's distance along the axis. On a tie the earlier vertex stays; without
            // vertices the outputs are untouched and the result is false.
            const float Along = V | Across;
            if (!bAny || Along < Low)
            {
                Low = Along;
                OutA = V;
            }
            if (!bAny || Along > High)
            {
                High = Along;
                OutB = V;
            }
            bAny = true;
        }
    return bAny;
}
