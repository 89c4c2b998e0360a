// The point track on the host's own rows: union places and facings and the
// formation offsets come through the links the host installs.
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"

#include <cmath>

namespace
{
class QuorBattlePointTest : public FBattleHostTest
{
protected:
    // The point after one frame of a play of one point track of Mode, caster Caster.
    UVFXTrackInstancePoint* PlayPoint(uint8 Mode, AActor* Caster)
    {
        auto* Asset = ConstructObject<UVFXVorl>();
        Asset->AddToRoot();
        Asset->Length = 2.0f;
        auto* Point = ConstructObject<UVFXTrackPoint>(Asset);
        Point->m_strName = FName(TEXT("P"));
        Point->TrackFlags = VORLTRACK_Enabled;
        Point->EndTime = 2.0f;
        Point->Mode = Mode;
        Point->ScaleRole = VPOINT_NoScaleRole;
        Asset->Tracks.push_back(Point);
        auto* Play = ConstructObject<UVFXVorlComponent>();
        Play->AddToRoot();
        Play->Attach(nullptr, nullptr, FMatrix());
        FVorlPlayParam Request;
        Request.Caster = Caster;
        Play->SetVorl(Asset, Request);
        // One step of 1/30 s stays inside the track's two-second span, so the instance is read
        // while its track runs. The lookup yields null if it finds no point instance named P,
        // hence the callers' ASSERT_NE.
        Play->AdvanceTime(1.0f / 30.0f);
        Rooted = {Asset, Play};
        return Cast<UVFXTrackInstancePoint>(Play->FindInstanceByTrackName(FName(TEXT("P"))));
    }
    void TearDown() override
    {
        for (UObject* Obj : Rooted)
            Obj->RemoveFromRoot();
        FBattleHostTest::TearDown();
    }
    TArray<UObject*> Rooted;
};

TEST_F(QuorBattlePointTest, UnionAndFormationPlacesComeFromTheUnionRows)
{
    // Pawn 10 belongs to union 2, because each union spans five unit slots (10 / 5 = 2). An angle
    // of 16384 is a quarter of the 65536-step circle.
    Union(2).km_pos_x = 1000;
    Union(2).km_pos_y = 500;
    Union(2).km_angle = 16384;
    GetBattleHostLinks().RotateUnitLayoutPosition = [](int32 Unit, int32 Angle)
    { return Unit == 10 && Angle == 16384 ? FVector(0, 50, 0) : FVector(); };
    AQuorPawnBase* Leader = Pawn(10, 0.0f, 0.0f);

    UVFXTrackInstancePoint* P = PlayPoint(4, Leader);
    ASSERT_NE(P, nullptr);
    // Mode 4 takes the row's place with a Z of 1, and the facing in degrees: 16384 * 360 / 65536 =
    // 90.
    EXPECT_EQ(P->Location, FVector(1000, 500, 1));
    EXPECT_NEAR(P->SecondaryVector.Z, 90.0f, 0.01f);

    P = PlayPoint(28, Leader);
    ASSERT_NE(P, nullptr);
    // Mode 28 adds the link's offset to the row's place, 500 + 50 = 550, and leaves Z at 0.
    EXPECT_EQ(P->Location, FVector(1000, 550, 0));
    // The remainder accepts -90 and 270 alike, since both name the same facing.
    EXPECT_NEAR(std::remainder(P->SecondaryVector.Z + 90.0f, 360.0f), 0.0f, 0.01f)
        << "facing back along the union";
}
} // namespace
