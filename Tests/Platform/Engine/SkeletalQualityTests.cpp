// What the game's pawns ask of a skeletal mesh component beyond posing:
// forced LODs within the mesh's own LOD count, animation held in place, and
// the action ids of the animation nodes.
#include "AnimTestKit.h"

namespace
{
using SkeletalQualityTest = FAnimTest;

TEST_F(SkeletalQualityTest, ForcedLodIsClampedToTheMeshsLodsAndWins)
{
    struct FCase
    {
        int32 Asked;
        int32 Kept;
        int32 Level; // after an update at full size
    } Cases[] = {{0, 0, 0}, {2, 2, 1}, {3, 3, 2}, {9, 3, 2}, {-1, 0, 0}};
    EXPECT_EQ(Comp->GetNumLODs(), 3);
    for (const FCase& C : Cases)
    {
        Comp->SetForcedLodModel(C.Asked);
        EXPECT_EQ(Comp->ForcedLodModel, C.Kept) << C.Asked;
        Comp->UpdateLODStatus(1.0f);
        EXPECT_EQ(Comp->GetLODLevel(), C.Level) << C.Asked;
    }
    auto* Empty = ConstructObject<USkeletalMeshComponent>(Comp);
    Empty->SetForcedLodModel(2);
    EXPECT_EQ(Empty->ForcedLodModel, 0) << "no mesh, no LODs";
}

TEST_F(SkeletalQualityTest, PausedAnimationsHoldTheirTime)
{
    UAnimNodeSequence* Run = MakeSeqNode(ConstructObject<UAnimTree>(Comp), TEXT("Run"), TEXT("run"));
    UseTree(Run);
    Run->PlayAnim(true);
    Comp->TickAnimation(0.25f);
    EXPECT_FLOAT_EQ(Run->CurrentTime, 0.25f);
    Comp->bPauseAnims = true;
    Comp->TickAnimation(0.25f);
    EXPECT_FLOAT_EQ(Run->CurrentTime, 0.25f);
    Comp->bPauseAnims = false;
    Comp->TickAnimation(0.25f);
    EXPECT_FLOAT_EQ(Run->CurrentTime, 0.5f);
    EXPECT_EQ(Run->ActionId, -1) << "nodes carry no action id unless given one";
}
} // namespace
