// The play rate and weapon scale tracks.
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackPlayRate.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"

#include <cmath>
#include <string>

namespace
{
// The text defines the constant distribution first and then refers to it by its name Rate, so the
// reference line has an object to resolve. std::to_string gives six decimals: 0.5 is written as
// 0.500000.
std::string RateCurve(float Value)
{
    return "        Begin Object Class=DistributionFloatConstant Name=Rate\n            Constant=" +
           std::to_string(Value) +
           "\n        End Object\n        RateCurve=(Distribution=DistributionFloatConstant'Rate')\n";
}

// These tests turn a short timeline text into an asset, play it, advance it by hand and read the
// time scale back from FVFXVorlManager. The scale and the play rate ticket live in the manager and
// not in the play, so a test that compares against 1.0 sets the scale itself first.
class VFXTrackPlayRateTest : public FVorlTest
{
protected:
    // A timeline whose play rate track "R" holds Rate over [Start, End],
    // with further tracks after it.
    UVFXVorl* RateVorl(float Rate, float Start, float End, TArray<FVorlTrackDesc> More = {})
    {
        TArray<FVorlTrackDesc> Tracks = {
            {"VFXTrackPlayRate", "R", VORLTRACK_Enabled, Start, End, RateCurve(Rate)}};
        // The extra tracks are appended, so R stays the first track of the timeline.
        Tracks.insert(Tracks.end(), More.begin(), More.end());
        return MakeVorl(VorlText("VT_PlayRate", 10.0f, Tracks));
    }
    // A play on the global effect actor, as the manager starts one.
    static UVFXVorlComponent* StartOnGlobal(UVFXVorl* Asset)
    {
        // A play started this way is advanced through the global actor's TickVorl, not through
        // Frame as the plays of the other tests are. That lets two plays run side by side under
        // one tick.
        UVFXVorlComponent* Play = FVFXVorlManager::SpawnVorlComponent(Asset, FVorlPlayParam());
        FVFXVorlManager::AddRunningVorl(Play);
        return Play;
    }
    static UVFXTrackInstancePlayRate* Rate(UVFXVorlComponent* Play)
    {
        return Cast<UVFXTrackInstancePlayRate>(Play->FindInstanceByTrackName(FName(TEXT("R"))));
    }
};

TEST_F(VFXTrackPlayRateTest, TheCurveSetsTheTimeScaleAndAValueOfZeroOrLessStopsTime)
{
    struct FCase
    {
        float Curve;
        float Scale;
    };
    // The last case shows the lower bound: a curve value of -0.5 must give a scale of 0.0, not
    // -0.5.
    for (const FCase& C : {FCase{0.5f, 0.5f}, FCase{2.0f, 2.0f}, FCase{0.0f, 0.0f}, FCase{-0.5f, 0.0f}})
    {
        SCOPED_TRACE(C.Curve);
        // The scale outlives a play, so it is put back to 1.0 before each case. Otherwise the
        // value a previous case left could pass for this one's.
        FVFXVorlManager::SetTimeScale(1.0f);
        UVFXVorlComponent* Play = PlayVorl(RateVorl(C.Curve, 0.25f, 2.0f));
        // One frame of 0.5 s passes the track's start at 0.25 s, so the start and the first update
        // both fall into it.
        Frame(Play, 0.5f);
        EXPECT_EQ(FVFXVorlManager::GetTimeScale(), C.Scale);
        Play->StopAll();
    }
}

TEST_F(VFXTrackPlayRateTest, AtAZeroScaleATrackIgnoringTheScaleRunsOnTheUnscaledDelta)
{
    // The rate track at 0.0 stops time when the instances are made; the
    // free-running track after it still advances.
    UVFXVorlComponent* Play = PlayVorl(
        RateVorl(-0.5f, 0.0f, 5.0f,
                 {{"VorlTestTrack", "Free", VORLTRACK_Enabled | VORLTRACK_IgnoreTimeScale, 0.0f, 5.0f}}));
    // No frame has run yet: the track starts at 0.0, so making the instances is enough to stop
    // time.
    EXPECT_EQ(FVFXVorlManager::GetTimeScale(), 0.0f);
    // The frames below pass a delta of 0, as a stopped clock would. The free track can only
    // advance by this value: two frames of 0.1 s make 0.2 s, while R, which lacks the flag, stays
    // at 0.
    FVFXVorlManager::SetUnscaledDelta(0.1f);
    Frame(Play, 0.0f);
    Frame(Play, 0.0f);
    const UVFXTrackInstance* Free = InstanceOf(Play, "Free");
    ASSERT_NE(Free, nullptr);
    // With a scale of 0, working the unscaled delta out by division would give infinity or NaN;
    // this check names that failure directly.
    EXPECT_TRUE(std::isfinite(Free->LocalTime));
    EXPECT_NEAR(Free->LocalTime, 0.2f, 1e-6f);
    EXPECT_EQ(Rate(Play)->LocalTime, 0.0f);
    EXPECT_EQ(FVFXVorlManager::GetTimeScale(), 0.0f);
}

TEST_F(VFXTrackPlayRateTest, ATrackAtZeroTakesItsTicketAtCreationOnlyAndOthersAtTheirStart)
{
    struct FCase
    {
        const char* Name;
        float Start;
        uint8 TicketsAtCreation;
        float ScaleAtCreation;
    };
    const FCase Cases[] = {{"start 0.0", 0.0f, 1, 3.0f}, {"start 0.25", 0.25f, 0, 1.0f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FVFXVorlManager::SetTimeScale(1.0f);
        const uint8 Before = Manager->GetPlayRateTicket();
        UVFXVorlComponent* Play = PlayVorl(RateVorl(3.0f, C.Start, 2.0f));
        // The ticket is a uint8 that wraps, so the difference is cast back to uint8: going from
        // 255 to 0 still counts as 1.
        EXPECT_EQ(uint8(Manager->GetPlayRateTicket() - Before), C.TicketsAtCreation);
        EXPECT_EQ(FVFXVorlManager::GetTimeScale(), C.ScaleAtCreation);
        // The frame passes 0.25 s, so both tracks have started by now. The one at 0.0 took its
        // ticket at creation and must not take another here.
        Frame(Play, 0.5f);
        EXPECT_EQ(uint8(Manager->GetPlayRateTicket() - Before), 1) << "one ticket in all";
        EXPECT_EQ(Rate(Play)->Ticket, Manager->GetPlayRateTicket());
        EXPECT_EQ(FVFXVorlManager::GetTimeScale(), 3.0f);
        Play->StopAll();
    }
}

TEST_F(VFXTrackPlayRateTest, TheFirstUpdateCountsItsFrameAtTheNewRate)
{
    UVFXVorlComponent* Play = PlayVorl(RateVorl(0.5f, 0.0f, 5.0f));
    // The frame's 0.2 s was measured before the track set its rate, so the first update counts it
    // as 0.2 * 0.5 = 0.1 s. The next frame is added in full: 0.1 + 0.2 = 0.3 s.
    Frame(Play, 0.2f);
    EXPECT_FLOAT_EQ(Rate(Play)->LocalTime, 0.1f);
    EXPECT_TRUE(Rate(Play)->RateFlags & PLAYRATE_Updated);
    Frame(Play, 0.2f);
    EXPECT_FLOAT_EQ(Rate(Play)->LocalTime, 0.3f) << "later frames are not corrected";
}

TEST_F(VFXTrackPlayRateTest, TheLaterStartedPlayOwnsTheScaleAndTheEarlierStaysSilentAfterItEnds)
{
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Global, nullptr);
    UVFXVorlComponent* Earlier = StartOnGlobal(RateVorl(0.5f, 0.0f, 5.0f));
    Global->TickVorl(0.1f);
    EXPECT_EQ(FVFXVorlManager::GetTimeScale(), 0.5f);
    UVFXVorlComponent* Later = StartOnGlobal(RateVorl(2.0f, 0.0f, 0.3f));
    Global->TickVorl(0.1f);
    EXPECT_EQ(FVFXVorlManager::GetTimeScale(), 2.0f);
    // Together with the tick above this is more than the 0.3 s the later track lasts, while the
    // earlier one has 5 s. The earlier play still holds the older ticket, so it does not take the
    // scale back.
    for (int32 I = 0; I < 4; ++I)
        Global->TickVorl(0.1f);
    EXPECT_FALSE(IsRunning(Later));
    EXPECT_TRUE(IsRunning(Earlier));
    EXPECT_EQ(FVFXVorlManager::GetTimeScale(), 1.0f) << "game mode: back to 1.0, the earlier play is silent";
}

TEST_F(VFXTrackPlayRateTest, TheTicketWrapsAfterTwoHundredFiftySixAndTheOldInstanceDrivesAgain)
{
    UVFXVorlComponent* Old = PlayVorl(RateVorl(0.5f, 0.0f, 5.0f));
    const uint8 OldTicket = Rate(Old)->Ticket;
    Manager->NextPlayRateTicket();
    Frame(Old, 0.1f);
    // The old play had already set 0.5, so the scale is put to 1.0 by hand. If the next frame
    // leaves it there, the play is silent; if it still drove the scale, 0.5 would come back.
    FVFXVorlManager::SetTimeScale(1.0f);
    Frame(Old, 0.1f);
    EXPECT_EQ(FVFXVorlManager::GetTimeScale(), 1.0f) << "a newer ticket was taken";
    // One ticket was taken above, and 255 more make 256 steps, a full turn of a uint8. The
    // manager's ticket then equals the one the old instance kept, and equality is what lets an
    // instance drive the scale.
    for (int32 I = 0; I < 255; ++I)
        Manager->NextPlayRateTicket();
    EXPECT_EQ(Manager->GetPlayRateTicket(), OldTicket);
    Frame(Old, 0.1f);
    EXPECT_EQ(FVFXVorlManager::GetTimeScale(), 0.5f);
}

// ---- Weapon scale ----

// The caster's slot 1 holds a mesh of scale 1.5 whose slot value is 0.8;
// the track's curve answers its time.
class VFXTrackWeaponScaleTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        FVorlBattleTrackTest::SetUp();
        // The slots have to exist before slot 1 is filled below.
        InitPawnWeaponSlots(Caster);
        Weapon = ConstructObject<USkeletalMeshComponent>(Caster);
        Caster->WeaponSlots[1].Mesh = Weapon;
        // 0.8 differs from the mesh's 1.5, from 1.0 and from the curve's 0.75, so the scale found
        // after a stop tells which source it was restored from.
        Caster->WeaponSlots[1].Scale = 0.8f;
    }
    // The track runs from 0.5 to 3.0 s, so its curve sees the play's time less 0.5. Returns null
    // when the asset could not be made, which the caller must check.
    UVFXVorlComponent* Play(uint8 Slot, uint32 Flags, uint8 Unit = 0)
    {
        const std::string Props =
            "        ScaleUnit=" + std::to_string(Unit) + "\n        ScaleSlot=" + std::to_string(Slot) +
            "\n        ScaleFlags=" + std::to_string(Flags) +
            "\n        Begin Object Class=VorlTestTimeCurve Name=T\n        End Object\n"
            "        ScaleCurve=(Distribution=VorlTestTimeCurve'T')\n";
        UVFXVorl* Asset = MakeVorl(VorlText(
            "VT_WeaponScale", 5.0f, {{"VFXTrackWeaponScale", "W", VORLTRACK_Enabled, 0.5f, 3.0f, Props}}));
        return Asset ? PlayVorl(Asset, Request()) : nullptr;
    }
    USkeletalMeshComponent* Weapon = nullptr;
};

TEST_F(VFXTrackWeaponScaleTest, TheCurveScalesTheSlotMeshAndTheFlagsChooseWhatTheStopRestores)
{
    struct FCase
    {
        const char* Name;
        uint8 Slot;
        uint32 Flags;
        uint8 Unit;
        float During; // the mesh's scale after 1.25 s (0.75 s of track time)
        float After;  // after the stop
    };
    const FCase Cases[] = {
        {"no flag keeps the curve's value", 1, 0x00, 0, 0.75f, 0.75f},
        {"0x01 restores 1.0", 1, 0x01, 0, 0.75f, 1.0f},
        {"0x02 restores the start's scale", 1, 0x02, 0, 0.75f, 1.5f},
        {"0x04 restores the slot's value", 1, 0x04, 0, 0.75f, 0.8f},
        {"0x06: the slot's value wins", 1, 0x06, 0, 0.75f, 0.8f},
        {"0x03: the saved scale wins over 1.0", 1, 0x03, 0, 0.75f, 1.5f},
        {"slot index equal to the slot count", 4, 0x01, 0, 1.5f, 1.5f},
        {"slot without a mesh", 2, 0x01, 0, 1.5f, 1.5f},
        {"the target has no slots", 1, 0x01, 1, 1.5f, 1.5f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A case without a restoring flag leaves the mesh at 0.75. Flag 0x02 saves whatever scale
        // it finds at the start, so each case has to begin at 1.5 again.
        Weapon->Scale = 1.5f;
        UVFXVorlComponent* Component = Play(C.Slot, C.Flags, C.Unit);
        ASSERT_NE(Component, nullptr);
        // Five frames of 0.25 s reach 1.25 s. That is before the track's end at 3.0 s, so what
        // changes the scale afterwards is the StopAll below.
        for (int32 I = 0; I < 5; ++I)
            Frame(Component, 0.25f);
        EXPECT_FLOAT_EQ(Weapon->Scale, C.During);
        Component->StopAll();
        EXPECT_FLOAT_EQ(Weapon->Scale, C.After);
    }
}
} // namespace
