/*
 * Runs world maps from the kit through deciding, the whole view, cancelling and the fades. The
 * maps skip their opening, so the tests set selection, mode and camera rest by hand and then call
 * the method under test. A decision is read from the map's Result, its mode and the access works,
 * a view change from the camera's target, the cursor effect and the menu flag. The records of
 * sounds and field calls are emptied by reading, so they are drained before the step that is
 * checked. The fade test takes in the city map too.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMap.h"

#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellWorldMapTestKit.h"

#include <gtest/gtest.h>

// The test classes of the kits, once in this program.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UPellTestWorldMap)
IMPLEMENT_CLASS(UPellTestCityMap)

namespace
{
// The tests select places by their index in MakeWorld's list: 0 is City, 1 Field, 2 Grey and 3
// Bare.
const FString City = TEXT("wm_loca_label_ALM");
const FString Field = TEXT("wm_loca_label_FLD");
const FString Grey = TEXT("wm_loca_label_GRY");
const FString Bare = TEXT("wm_loca_label_NON");

class PellWorldMapTest : public FPellWorldMapTest
{
protected:
    // A city with three records (select 0 into its map, 1 a field jump,
    // 2 straight into the city), a field, a greyed place and one without records.
    UPellWorldMap* MakeWorld(int32 CitySelect, int32 CityAccess = 3)
    {
        // The first record spells its location in capitals while the place has lower case, so
        // finding it for select 0 needs a match that ignores case. Field's record has select value
        // 1 although its select work stays 0, and it is still expected to be taken.
        return Make<UPellWorldMap>(
            {{.Id = City, .Access = CityAccess, .Select = CitySelect, .X = 100.0f, .Y = 200.0f},
             {.Id = Field, .X = -300.0f, .Y = 50.0f},
             {.Id = Grey, .Visible = 2},
             {.Id = Bare}},
            {Jump(TEXT("WM_LOCA_LABEL_ALM"), 0, TEXT("cm_ALM_CITY_0000"), 7, TEXT("ALM_CITY"), 2, 1, 3),
             Jump(City, 1, TEXT("FLD_0100"), 12, FString(), 3, 4, 0),
             Jump(City, 2, TEXT("ALM_CITY_0010"), 9, TEXT("ALM_CITY_GATE"), 1, 5, 1),
             Jump(Field, 1, TEXT("FLD_0200"), 5, FString(), 1, 2, 1)});
    }
};

TEST_F(PellWorldMapTest, DecisionTakesTheRecordOfTheLocationAndItsMapSelectWork)
{
    struct FCase
    {
        const char* Name;
        int32 Location;
        int32 CitySelect;
        const TCHAR* MapName;
        const TCHAR* StartName;
        bool bViaWorld;
        float JumpValue;
        int32 Fade, Kind, Option;
        bool bTalk;
    };
    // A record with an entry name gives that name as both map and start, sets the via-world flag
    // and ends the talk permission. One without it gives its destination, no start name, and
    // allows talk. The first record's option 3 arrives in the result as 1.
    const FCase Cases[] = {
        {"city, select 1: the field record among the city's, not the first", 0, 1, u"FLD_0100", u"", false,
         12.0f, 3, 4, 0, true},
        {"city, select 2: straight in by the entry name", 0, 2, u"ALM_CITY_GATE", u"ALM_CITY_GATE", true,
         9.0f, 1, 5, 1, false},
        {"city, select 0: the first record, into the city's map", 0, 0, u"ALM_CITY", u"ALM_CITY", true, 7.0f,
         2, 1, 1, false},
        {"a field: its own record", 1, 0, u"FLD_0200", u"", false, 5.0f, 1, 2, 1, true},
        {"city, no record of its select value: nothing taken", 0, 9, u"", u"", false, 0.0f, 0, 0, 0, false},
    };
    for (const FCase& C : Cases)
    {
        UPellWorldMap* Map = MakeWorld(C.CitySelect);
        // These flags belong to the shared map object and not to the map made for the case, so a
        // permission from the case before would remain.
        Maps->Flags &= ~PMMF_TalkAllowed;
        Map->m_CurLocationNo = C.Location;
        Map->Decide();
        // Holds for the last case as well: a city without a matching record still counts as
        // decided and fades out, with an empty result.
        EXPECT_TRUE(Map->Result.IsDecided()) << C.Name;
        EXPECT_EQ(Map->Result.MapName, FString(C.MapName)) << C.Name;
        EXPECT_EQ(Map->Result.StartName, FString(C.StartName)) << C.Name;
        EXPECT_EQ((Map->Result.Flags & PMRF_ViaWorldJump) != 0, C.bViaWorld) << C.Name;
        // The jump number becomes the float by value (bit for bit it would be a denormal).
        EXPECT_EQ(Map->Result.JumpValue, C.JumpValue) << C.Name;
        EXPECT_EQ(Map->Result.FadeKind, C.Fade) << C.Name;
        EXPECT_EQ(Map->Result.JumpKind, C.Kind) << C.Name;
        EXPECT_EQ(uint32(Map->Result.Option), uint32(C.Option)) << C.Name;
        EXPECT_EQ(TalkAllowed(), C.bTalk) << C.Name;
        EXPECT_EQ(Map->Mode, uint32(PMAPMODE_FadeOut)) << C.Name;
        // Make drains the sound record before it returns, so the decision's own sound is all that
        // is left.
        EXPECT_EQ(Played(), std::vector<int32>{47}) << C.Name;
    }
}

TEST_F(PellWorldMapTest, DecisionOnANewLocationMarksItOpened)
{
    // The city starts with access work 1, so the 3 below must come from the decision. Field has 3
    // from the start and shows merely that it was not changed.
    UPellWorldMap* Map = MakeWorld(1, 1);
    Map->m_CurLocationNo = 0;
    Map->Decide();
    EXPECT_EQ(AccessOf(City), 3);
    EXPECT_EQ(AccessOf(Field), 3) << "untouched";
}

TEST_F(PellWorldMapTest, DecisionsThatDoNothing)
{
    struct FCase
    {
        const char* Name;
        int32 Location;
        const TCHAR* HeldName; // the result's map name before the decision
        int32 Decision;
        std::vector<int32> Sounds;
    };
    const FCase Cases[] = {
        {"a return to the title is under way", 0, u"TTL_0000", 0, {}},
        {"a greyed place, no message answered", 2, u"", PMAP_DECISION_NoMessage, {48}},
        {"a greyed place after a message", 2, u"", 0, {}},
        {"a place without jump records", 3, u"", 0, {}},
    };
    for (const FCase& C : Cases)
    {
        // Access 1 and select 0 make a decision visible: if the city were decided after all, its
        // access would rise to 3 and the talk permission set below would go.
        UPellWorldMap* Map = MakeWorld(0, 1);
        Map->m_CurLocationNo = C.Location;
        // A held map name alone is enough to block the decision, and it must survive it unchanged.
        Map->Result.MapName = C.HeldName;
        Map->Decision = C.Decision;
        Maps->Flags |= PMMF_TalkAllowed;
        Map->Decide();
        EXPECT_FALSE(Map->Result.IsDecided()) << C.Name;
        EXPECT_EQ(Map->Result.MapName, FString(C.HeldName)) << C.Name;
        EXPECT_EQ(Map->Mode, uint32(PMAPMODE_Normal)) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
        EXPECT_TRUE(TalkAllowed()) << C.Name;
        EXPECT_EQ(AccessOf(City), 1) << C.Name;
        // Taken back: the keys answer again.
        EXPECT_FALSE(Map->InputFlags & PMAP_DecidePending) << C.Name;
        EXPECT_EQ(Map->Decision, PMAP_DECISION_None) << C.Name;
    }
}

TEST_F(PellWorldMapTest, WholeViewTwiceOnAndOffLeavesTheCameraOverTheCurrentLocationAtItsHeight)
{
    UPellWorldMap* Map = MakeWorld(0);
    Map->m_CurLocationNo = 1; // moved here since the camera rested at the opening point
    // The camera's rest point is the city at (100, 200), while the selected field lies at (-300,
    // 50). Leaving the whole view has to aim at the field, so a return to the rest point would
    // fail.
    Map->CameraX = 100.0f;
    Map->CameraY = 200.0f;
    UParticleSystemComponent* Effect = Map->Cursor->Effect;
    ASSERT_NE(Effect, nullptr);
    // The second round shows that the first left nothing behind, such as the whole view's height
    // kept as the normal one.
    for (int32 Round = 0; Round < 2; ++Round)
    {
        FieldCalls();
        Map->Extra();
        EXPECT_TRUE(Map->ViewFlags & PMAP_WholeView);
        EXPECT_EQ(FVector(Map->Camera->TargetX, Map->Camera->TargetY, Map->Camera->TargetZ),
                  FVector(0.0f, 0.0f, PELLWORLDMAP_WHOLE_VIEW_HEIGHT));
        EXPECT_FALSE(Effect->bDisp) << "the cursor is off in the whole view";
        EXPECT_EQ(Menu->GetMenuEnable(1), 0);
        EXPECT_EQ(FieldCalls(), (std::vector<std::string>{"SetMessageFlag(0,1)", "SetMessageFlag(1,1)"}));
        // Thirty ticks of 1/30 make one second of travel towards the whole view. The way back gets
        // sixty, two seconds, because the camera's real position is checked after the loop.
        for (int32 I = 0; I < 30; ++I)
            Map->Camera->Tick(1.0f / 30.0f);
        Map->Extra();
        EXPECT_FALSE(Map->ViewFlags & PMAP_WholeView);
        EXPECT_EQ(FVector(Map->Camera->TargetX, Map->Camera->TargetY, Map->Camera->TargetZ),
                  FVector(-300.0f, 50.0f, 3600.0f))
            << "round " << Round;
        EXPECT_TRUE(Effect->bDisp);
        EXPECT_EQ(Menu->GetMenuEnable(1), 1);
        EXPECT_EQ(FieldCalls(), (std::vector<std::string>{"SetMessageFlag(0,0)", "SetMessageFlag(1,0)"}));
        for (int32 I = 0; I < 60; ++I)
            Map->Camera->Tick(1.0f / 30.0f);
    }
    EXPECT_NEAR(Map->Camera->Location.X, -300.0f, 0.1f);
    EXPECT_NEAR(Map->Camera->Location.Y, 50.0f, 0.1f);
    EXPECT_NEAR(Map->Camera->Location.Z, 3600.0f, 0.1f);
}

TEST_F(PellWorldMapTest, CancelGoesHomeAndRestartsTheMoveMessages)
{
    UPellWorldMap* Map = MakeWorld(0);
    // Home is the city and the selection is the field, so the cancel has a way to go: the target
    // moves from the field to (100, 200) at the camera's height of 3600.
    Map->HomeLocation = 0;
    Map->m_CurLocationNo = 1;
    Map->MessageTrigger = PMAP_TRIGGER_Decide;
    Map->Cancel();
    EXPECT_EQ(Map->m_CurLocationNo, 0);
    EXPECT_EQ(FVector(Map->Camera->TargetX, Map->Camera->TargetY, Map->Camera->TargetZ),
              FVector(100.0f, 200.0f, 3600.0f));
    EXPECT_EQ(Map->CameraX, 100.0f);
    EXPECT_EQ(Map->CameraY, 200.0f);
    EXPECT_FLOAT_EQ(Map->Cursor->TargetX, 100.0f);
    EXPECT_FLOAT_EQ(Map->Cursor->Rate, 0.6f);
    EXPECT_EQ(Map->MessageTrigger, PMAP_TRIGGER_Moved);
    EXPECT_EQ(Played(), std::vector<int32>{50});
    // On the home location already: the camera's target stays where it is.
    Map->MessageTrigger = PMAP_TRIGGER_Decide;
    // The trigger was moved off Moved again, so this second cancel has to restart the messages
    // although no change of place is needed.
    Map->Cancel();
    EXPECT_EQ(FVector(Map->Camera->TargetX, Map->Camera->TargetY, Map->Camera->TargetZ),
              FVector(100.0f, 200.0f, 3600.0f));
    EXPECT_EQ(Map->MessageTrigger, PMAP_TRIGGER_Moved);
}

TEST_F(PellWorldMapTest, CancelInTheWholeViewOnlyLeavesIt)
{
    UPellWorldMap* Map = MakeWorld(0);
    Map->HomeLocation = 0;
    Map->m_CurLocationNo = 1;
    // Enters the whole view, which the cancel then leaves instead of going home. The camera
    // returns over the field at (-300, 50) and not over the city, the home location.
    Map->Extra();
    Map->Cancel();
    EXPECT_FALSE(Map->ViewFlags & PMAP_WholeView);
    EXPECT_EQ(Map->m_CurLocationNo, 1) << "the selection stays";
    EXPECT_EQ(FVector(Map->Camera->TargetX, Map->Camera->TargetY, Map->Camera->TargetZ),
              FVector(-300.0f, 50.0f, 3600.0f));
    EXPECT_TRUE(Map->Cursor->Effect->bDisp);
    EXPECT_EQ(Menu->GetMenuEnable(1), 1);
}
TEST_F(PellWorldMapTest, BothMapsGoOnFromTheirFadesOnlyOnceTheFadeHasEnded)
{
    struct FCase
    {
        const char* Name;
        uint32 Before;
        bool bFading;
        uint32 After;
    };
    const FCase Cases[] = {
        {"faded in: on to the area opening", PMAPMODE_FadeIn, false, PMAPMODE_FindNewArea},
        {"still fading in", PMAPMODE_FadeIn, true, PMAPMODE_FadeIn},
        {"faded out: the result", PMAPMODE_FadeOut, false, PMAPMODE_Result},
        {"still fading out", PMAPMODE_FadeOut, true, PMAPMODE_FadeOut},
    };
    for (const FCase& C : Cases)
        for (const bool bWorld : {true, false})
        {
            UPellMapBase* Map = bWorld ? static_cast<UPellMapBase*>(MakeWorld(0))
                                       : static_cast<UPellMapBase*>(Make<UPellCityMap>({{.Id = City}}, {}));
            Map->Mode = C.Before;
            // Ten seconds far outlast the single tick of 1/30 below. A fade out serves the fade-in
            // case too, since what counts is that some fade is still running.
            if (C.bFading)
                Windows->FadeOut(PELLFADE_BLACK, 10.0f);
            Map->Tick(1.0f / 30.0f);
            EXPECT_EQ(Map->Mode, C.After) << C.Name << (bWorld ? " (world)" : " (city)");
            // A fade of zero length and one frame end the running fade, so the next pass does not
            // start inside it.
            Windows->FadeIn(PELLFADE_BLACK, 0.0f);
            Frame();
        }
}
} // namespace
