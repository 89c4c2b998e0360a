/*
 * Builds a location navigation map in a small test world, changes the menu, the field, the
 * controller or the view, and checks what the map makes of it. Most tests follow one path: pawns
 * are spawned, StartMap builds the map with its icons, TickNavi works out positions, visibility
 * and jump lines, and Draw queues batches on a fresh canvas. Spawning has to come before StartMap,
 * because a map only has icons for pawns present when it was built. StartMap also replaces the
 * held map, so a pointer from an earlier call is not used after it. With the test's figures 200
 * pixels cover 8000 world units, so 40 units make one pixel.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMapActions.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMapTestKit.h"

#include <cmath>
#include <cstring>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
// Absolute tolerance for values that have been through divisions or rotations. The screen checks
// on placed icons use a looser 0.01 pixel.
constexpr float Near = 1e-3f;

class LocationNaviMapTest : public FLocationNaviMapTest
{
protected:
    // The kit's set-up runs first because the lines after it already use Menu.
    void SetUp() override
    {
        FLocationNaviMapTest::SetUp();
        // The map stays in: the field menu's entries 2 and 14 on.
        Menu->SetMenuEnable(2, 1);
        // Clearing entry 14 sends the map away, as the sliding test does on purpose, so each test
        // has to begin with it on.
        Menu->SetMenuEnable(14, 1);
    }
    // The icon's point from the disc's centre.
    static FVector2D FromCentre(const APellLocationNaviMap& Map, const FPellNaviIcon& Icon)
    {
        // Icon points are canvas positions that move with the sliding panel. Taking off MapX and
        // MapY leaves an offset that is the same however far the panel has slid in.
        return FVector2D(Icon.Point.X - (Map.MapX + Map.ViewCentre.X), Icon.Point.Y - (Map.MapY + Map.ViewCentre.Y));
    }
    static float Degrees(const FPellNaviIcon& Icon)
    {
        // A full turn is 65536 units, so 16384 gives 90 degrees. The result is not wrapped: -225
        // and 135 are the same direction but do not compare equal, so expected values must keep
        // the map's own sign.
        return float(Icon.Rotation.Yaw) * 360.0f / 65536.0f;
    }
    void Draw(APellLocationNaviMap& Map)
    {
        // A new canvas for each call leaves only this draw's batches to look at. It also ends the
        // life of the previous one's batches, so a pointer from Disc must not be kept across a
        // second Draw.
        Canvas = std::make_unique<FCanvas>(&Target);
        Map.DrawNavi(Canvas.get());
    }
    // The canvas's custom batch (the disc), null when none was queued.
    const FPellNaviMapElements* Disc() const
    {
        // The cast is unchecked and the first custom batch wins, so this holds only while the disc
        // is the one kind of custom element the map queues.
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            if (Batch.CustomElements)
                return static_cast<const FPellNaviMapElements*>(Batch.CustomElements.get());
        return nullptr;
    }
    // The jump lines' triangles: the vertices of the canvas's own batches.
    std::vector<FSimpleElementVertex> LineVertices() const
    {
        // Vertices are unrolled through the indices, so a quad counts as six here even if its
        // batch shares corners between the two triangles.
        std::vector<FSimpleElementVertex> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            if (!Batch.CustomElements)
                for (uint32 Index : Batch.Indices)
                    Out.push_back(Batch.Vertices[Index]);
        return Out;
    }
};

TEST_F(LocationNaviMapTest, InitTakesItsPlaceFromTheSceneAndAnIconForEachPartAndPawn)
{
    AQuorPawnFieldActor* Npc = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(1200, 100, 100), 1, 3, 0);
    AQuorPawnFieldEnemy* Enemy = SpawnFieldPawn<AQuorPawnFieldEnemy>(FVector(1500, 0, 100), 5, 4, 0);
    // Both pawns are spawned before this call, which is what gives them icons.
    APellLocationNaviMap* Map = StartMap();
    ASSERT_NE(Map, nullptr);
    EXPECT_EQ(Maps->LocationNaviMap, Map);
    // Scene 54's panel: home and target its top left, sliding in from x 1400.
    EXPECT_FLOAT_EQ(Map->HomeX, 1040.0f);
    EXPECT_FLOAT_EQ(Map->HomeY, 40.0f);
    EXPECT_FLOAT_EQ(Map->TargetX, 1040.0f);
    EXPECT_FLOAT_EQ(Map->TargetY, 40.0f);
    EXPECT_FLOAT_EQ(Map->MapX, 1400.0f);
    EXPECT_FLOAT_EQ(Map->MapY, 40.0f);
    EXPECT_FLOAT_EQ(Map->MapWidth, 200.0f);
    EXPECT_FLOAT_EQ(Map->MapHeight, 200.0f);
    EXPECT_FLOAT_EQ(Map->TextureWidth, 256.0f);
    EXPECT_FLOAT_EQ(Map->UVSizeX, 0.5f); // 8000 of 16000 units
    EXPECT_FLOAT_EQ(Map->UVSizeY, 0.5f);

    std::vector<int32> Kinds;
    for (const FPellNaviIcon& Icon : Map->NaviIcons)
        Kinds.push_back(Icon.Kind);
    // The three 2s are the target cursors, the four 3s the compass marks and the two 4s the pawns
    // spawned above. Comparing the whole vector fixes the order as well as the counts.
    EXPECT_EQ(Kinds, (std::vector<int32>{0, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4}));
    EXPECT_EQ(Map->NaviIcons[0].Source, Pawn);
    EXPECT_NE(IconFor(*Map, Npc), nullptr);
    EXPECT_NE(IconFor(*Map, Enemy), nullptr);
    // Every icon has its effect; a field pawn's starts from slot 7 (field
    // icon kind 0), which the test's table leaves empty.
    for (const FPellNaviIcon& Icon : Map->NaviIcons)
    {
        if (Icon.Kind == PNIK_FieldPawn)
        {
            EXPECT_EQ(Icon.Effect, nullptr);
            continue;
        }
        ASSERT_NE(Icon.Effect, nullptr) << Icon.Kind;
        // The effects hang on the shared effect actor and not on the map, so a map that goes away
        // has to hand them back.
        EXPECT_EQ(Icon.Effect->GetOwner(), PellUI_GetEffectActor());
        EXPECT_TRUE(Icon.Effect->HasAnyFlags(RF_Transient));
    }
    // A pawn made after the map has no icon until the map is built again.
    AQuorPawnFieldActor* Late = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(1300, 100, 100), 1, 5, 0);
    Map->TickNavi(1.0f / 30);
    EXPECT_EQ(IconFor(*Map, Late), nullptr);
    // Building again picks up the late pawn. The older Map pointer is not used past this point.
    EXPECT_NE(IconFor(*StartMap(), Late), nullptr);
}

TEST_F(LocationNaviMapTest, IconTemplatesTakeTheFirstRowOfEachKindWithAMapIcon)
{
    APellLocationNaviMap* Map = StartMap();
    // A missing template reads as "null", so the comparison fails with a readable message where
    // calling GetName on it would crash.
    auto Named = [](const UObject* Object) { return Object ? Object->GetName().ToUtf8() : std::string("null"); };
    // Field icon templates follow the fixed ones: kind K sits at PNIT_FieldIconBase + K. The size
    // is asserted because the lines below index the array directly.
    ASSERT_GE(Map->IconTemplates.size(), size_t(PNIT_FieldIconBase + NaviTestKindChest + 1));
    EXPECT_EQ(Named(Map->IconTemplates[PNIT_Player]), "me1v_navi_pc01a_1tu01_vfx01");
    EXPECT_EQ(Named(Map->IconTemplates[PNIT_North]), "me1v_navi_no01a_1tu01_vfx01");
    EXPECT_EQ(Named(Map->IconTemplates[PNIT_FieldIconBase + NaviTestKindNpc]), "ui_navi_fld_npc");
    EXPECT_EQ(Named(Map->IconTemplates[PNIT_FieldIconBase + NaviTestKindChest]), "ui_navi_fld_chest");
    // Kind 12 has no map icon: its row loads nothing.
    EXPECT_EQ(Map->IconTemplates[PNIT_FieldIconBase + NaviTestKindNoIcon], nullptr);
    // The menu's own list is indexed by the bare kind, without the base offset used in the map's
    // templates.
    EXPECT_EQ(Named(Menu->NaviFieldIconEffects[NaviTestKindNpc]), "ui_navi_fld_npc");
    EXPECT_EQ(Menu->NaviFieldIconEffects[NaviTestKindNoIcon], nullptr);
}

TEST_F(LocationNaviMapTest, WorldPointsLandOnTheMapNorthUpAndEastRight)
{
    APellLocationNaviMap* Map = StartMap();
    // Setting the window's start by hand, with no tick afterwards, keeps the expected pixels
    // independent of where the player stands.
    Map->UVStartX = Map->UVStartY = 0.25f;
    struct FCase
    {
        float X, Y;
        float U, V, PixelX, PixelY;
    };
    // U is (Y + 8000) / 16000 and V is (8000 - X) / 16000; a pixel is (UV - 0.25) / 0.5 * 200. For
    // (4000, 0) V is 0.25, which gives pixel row 0, the top edge. The first case lies outside the
    // window and gives -100, so pixels are not clamped to the panel.
    const FCase Cases[] = {
        {8000, -8000, 0.0f, 0.0f, -100, -100}, // the texture's origin
        {0, 0, 0.5f, 0.5f, 100, 100},
        {4000, 0, 0.5f, 0.25f, 100, 0},  // north is up
        {0, 4000, 0.75f, 0.5f, 200, 100}, // east is right
    };
    for (const FCase& C : Cases)
    {
        const FVector2D UV = Map->WorldToTexture(C.X, C.Y);
        EXPECT_NEAR(UV.X, C.U, Near) << C.X << "," << C.Y;
        EXPECT_NEAR(UV.Y, C.V, Near) << C.X << "," << C.Y;
        const FVector P = Map->WorldToMapPixel(FVector(C.X, C.Y, 0));
        EXPECT_NEAR(P.X, C.PixelX, Near) << C.X << "," << C.Y;
        EXPECT_NEAR(P.Y, C.PixelY, Near) << C.X << "," << C.Y;
    }
    // A row without extents gives a map that stays at its origin, no NaN.
    Map->WorldExtentX = Map->WorldExtentY = 0.0f;
    // Init runs again so that the map takes in the zero extents just set.
    Map->Init();
    const FVector P = Map->WorldToMapPixel(FVector(1234, 5678, 0));
    // A NaN is unequal to everything, so the exact comparison with zero also catches a division by
    // the missing extent.
    EXPECT_EQ(P.X, 0.0f);
    EXPECT_EQ(P.Y, 0.0f);
}

// The fixed option is read at Init and reaches a held map when it is set.
// It is a word of its own: the view word's bit 1 (the config item that hides
// the map) and the saved block are not it.
TEST_F(LocationNaviMapTest, RotateModeIsTheInverseOfTheFixedOption)
{
    EXPECT_TRUE(Menu->GetNaviMapFixedOption()) << "north up until set otherwise";
    // The order matters: the loop ends with the option off, and the turning mode asserted after it
    // depends on that.
    for (const bool bFixed : {true, false})
    {
        Menu->SetNaviMapFixedOption(bFixed);
        ASSERT_EQ(Menu->GetNaviMapFixedOption(), bFixed);
        EXPECT_EQ(StartMap()->RotateMode, bFixed ? 0 : 1);
    }

    APellLocationNaviMap* Map = StartMap();
    ASSERT_EQ(Map->RotateMode, 1);
    Map->SetVisible(true);
    // This is a copy, not a reference, so it keeps the block's bytes from before the option
    // changes and the comparison below has something to differ from.
    const FPellSystemDataBlock Block = Menu->SystemData.GetBlock();
    Menu->SetNaviMapFixedOption(true);
    EXPECT_EQ(Map->RotateMode, 0) << "a held map follows at once";
    EXPECT_EQ(std::memcmp(&Block, &Menu->SystemData.GetBlock(), sizeof Block), 0) << "the saved block is untouched";
    EXPECT_TRUE(Map->IsVisible()) << "the option does not hide the map";

    // Hiding and showing the map leave the option and the mode.
    for (const bool bHidden : {true, false})
    {
        Menu->SystemData.SetNaviMapHidden(bHidden);
        // The held map follows the hidden bit at once, with no tick in between.
        EXPECT_EQ(Map->IsVisible(), !bHidden);
        EXPECT_TRUE(Menu->GetNaviMapFixedOption()) << bHidden;
        EXPECT_EQ(Map->RotateMode, 0) << bHidden;
        EXPECT_EQ(StartMap()->RotateMode, 0) << bHidden;
        // The StartMap call above replaced the held map, so the pointer is fetched again before
        // the next pass reads it.
        Map = Maps->LocationNaviMap;
    }

    // With no map held the option is only stored.
    PellLocationNaviMap_End();
    ASSERT_EQ(Maps->LocationNaviMap, nullptr);
    // Setting the option has to cope with a null held map; only the stored value changes.
    Menu->SetNaviMapFixedOption(false);
    EXPECT_FALSE(Menu->GetNaviMapFixedOption());
}

TEST_F(LocationNaviMapTest, FixedMapKeepsNorthUpAndTurningMapKeepsTheViewUp)
{
    struct FCase
    {
        const char* Name;
        uint8 Mode;
        int32 Yaw;
        float AheadX, AheadY;   // a pawn 1000 units ahead, from the centre
        float ViewDegrees;      // the view icon
        float CompassDegrees[4]; // north, south, east, west
    };
    // In turning mode each compass angle is its fixed angle less the view's yaw. Yaw 40960 is 225
    // degrees, so north is 0 - 225 = -225, south 180 - 225 = -45, east 90 - 225 = -135 and west
    // 270 - 225 = 45. The view icon then stays at 0, as the map turns in its place.
    const FCase Cases[] = {
        {"FixedFacingNorth", 0, 0, 0, -25, 0, {0, 180, 90, 270}},
        {"FixedFacingEast", 0, 16384, 25, 0, 90, {0, 180, 90, 270}},
        {"TurningFacingEast", 1, 16384, 0, -25, 0, {-90, 90, 0, 180}},
        {"TurningFacingSouthWest", 1, 40960, 0, -25, 0, {-225, -45, -135, 45}},
    };
    for (const FCase& C : Cases)
    {
        Look(C.Yaw);
        // Yaw units become radians here so that the pawn can be placed straight ahead of the view
        // whatever its heading. That is why both turning cases expect it at (0, -25).
        const float Rad = float(C.Yaw) * 2.0f * PI / 65536.0f;
        AQuorPawnFieldActor* Ahead = SpawnFieldPawn<AQuorPawnFieldActor>(
            Pawn->Location + FVector(std::cos(Rad), std::sin(Rad), 0.0f) * 1000.0f, 2, 6, MapIconWork(NaviTestKindNpc));
        APellLocationNaviMap* Map = StartMap();
        // The mode is set after StartMap because Init takes it from the menu's option, which would
        // overwrite an earlier value.
        Map->SetRotateMode(C.Mode);
        Map->TickNavi(1.0f / 30);
        const FPellNaviIcon* Icon = IconFor(*Map, Ahead);
        ASSERT_NE(Icon, nullptr) << C.Name;
        ASSERT_TRUE(Icon->IsShown()) << C.Name;
        const FVector2D P = FromCentre(*Map, *Icon);
        EXPECT_NEAR(P.X, C.AheadX, 0.01f) << C.Name; // 1000 units: 25 pixels
        EXPECT_NEAR(P.Y, C.AheadY, 0.01f) << C.Name;
        // The effect stands where the icon is.
        const FVector Placed = GetComponentScreenPosition(*Icon->Effect);
        EXPECT_NEAR(Placed.X, Icon->Point.X, 0.01f) << C.Name;
        EXPECT_NEAR(Placed.Y, Icon->Point.Y, 0.01f) << C.Name;
        const FPellNaviIcon* View = IconsOf(*Map, PNIK_View)[0];
        EXPECT_NEAR(Degrees(*View), C.ViewDegrees, 0.01f) << C.Name;
        const std::vector<const FPellNaviIcon*> Compass = IconsOf(*Map, PNIK_Compass);
        for (int32 N = 0; N < 4; ++N)
        {
            EXPECT_NEAR(Degrees(*Compass[size_t(N)]), C.CompassDegrees[N], 0.01f) << C.Name << " mark " << N;
            EXPECT_NEAR(FromCentre(*Map, *Compass[size_t(N)]).X, 0.0f, Near) << C.Name;
            // All four marks stand at the disc's centre with an offset of one radius, 100 pixels,
            // upwards. Their rotation alone carries them round to their place on the rim.
            EXPECT_NEAR(Compass[size_t(N)]->Effect->ScreenOffset.Y, -100.0f, Near) << C.Name;
        }
        // Each case spawns its pawn with the same third argument, 6, so the old one goes before
        // the next is made.
        World->DestroyActor(Ahead);
    }
}

TEST_F(LocationNaviMapTest, IconsFadeOverTheLastQuarterOfTheRadiusAndStayShown)
{
    struct FCase
    {
        float East; // world units east of the player
        float Fade;
    };
    // The radius is 100 pixels or 4000 units, so the fade runs from 3000 to 4000. At 3500 it is
    // (4000 - 3500) / 1000 = 0.5, and at 6000 it is held at 0 and does not turn negative.
    const FCase Cases[] = {{2000, 1.0f}, {3000, 1.0f}, {3500, 0.5f}, {4000, 0.0f}, {6000, 0.0f}};
    std::vector<AActor*> Pawns;
    int32 Slot = 10;
    for (const FCase& C : Cases)
        Pawns.push_back(SpawnFieldPawn<AQuorPawnFieldActor>(Pawn->Location + FVector(0, C.East, 0), 2, Slot++,
                                                           MapIconWork(NaviTestKindNpc)));
    APellLocationNaviMap* Map = StartMap();
    Map->SetRotateMode(0);
    Map->SetVisible(true);
    Map->TickNavi(1.0f / 30);
    Draw(*Map);
    for (size_t I = 0; I < std::size(Cases); ++I)
    {
        const FPellNaviIcon* Icon = IconFor(*Map, Pawns[I]);
        ASSERT_NE(Icon, nullptr);
        EXPECT_NEAR(Icon->Fade, Cases[I].Fade, Near) << Cases[I].East;
        // A faded-out icon still counts as shown and its effect stays on display; only the alpha
        // takes it from sight. Code that asks IsShown must not read it as "inside the disc".
        EXPECT_TRUE(Icon->IsShown()) << Cases[I].East;
        EXPECT_TRUE(Icon->Effect->IsDisp()) << Cases[I].East;
        EXPECT_NEAR(Icon->Effect->ComponentColour.A, Cases[I].Fade, Near) << Cases[I].East;
    }
}

TEST_F(LocationNaviMapTest, FieldPawnsQualifyByTheirWorkKindLayerAndPawnKind)
{
    struct FCase
    {
        const char* Name;
        uint8 PawnKind;
        uint32 Work;
        int32 Filter;
        bool bShown;
        float Depth;
    };
    // Only bit 2 is cleared, so this case differs from the flagged one in nothing but the flag
    // that puts a pawn on the map.
    const uint32 NotFlagged = MapIconWork(NaviTestKindNpc) & ~(1u << 2);
    // A filter of -1 lets every layer through; any other value must equal the layer in the pawn's
    // work. The depth goes with the icon's kind: -2.9 for the NPC kind and -2.0 for the chest.
    // Hidden rows carry a depth of 0 that is not checked.
    const FCase Cases[] = {
        {"FlaggedNpc", 1, MapIconWork(NaviTestKindNpc), -1, true, -2.9f},
        {"NotFlagged", 1, NotFlagged, -1, false, 0},
        {"KindWithoutIcon", 1, MapIconWork(NaviTestKindNoIcon), -1, false, 0},
        {"ChestKind", 2, MapIconWork(NaviTestKindChest), -1, true, -2.0f},
        {"AnyLayerWithoutFilter", 2, MapIconWork(NaviTestKindNpc, 5), -1, true, -2.9f},
        {"FilterMatchesLayer", 2, MapIconWork(NaviTestKindNpc, 3), 3, true, -2.9f},
        {"FilterOtherLayer", 2, MapIconWork(NaviTestKindNpc, 2), 3, false, 0},
        {"SightKindThatIsNoEnemy", 6, MapIconWork(NaviTestKindNpc), -1, false, 0},
    };
    for (const FCase& C : Cases)
    {
        AQuorPawnFieldActor* FieldPawn =
            SpawnFieldPawn<AQuorPawnFieldActor>(Pawn->Location + FVector(500, 0, 0), C.PawnKind, 20, C.Work);
        APellLocationNaviMap* Map = StartMap();
        // Set after the map is built and before the tick, which shows that the filter is read
        // while ticking and needs no rebuild.
        Menu->NaviLayerFilter = C.Filter;
        Map->TickNavi(1.0f / 30);
        const FPellNaviIcon* Icon = IconFor(*Map, FieldPawn);
        ASSERT_NE(Icon, nullptr) << C.Name;
        EXPECT_EQ(Icon->IsShown(), C.bShown) << C.Name;
        if (C.bShown)
        {
            EXPECT_FLOAT_EQ(Icon->Point.Z, C.Depth) << C.Name;
            // The icon kind is in bits 16 to 23 of the work word. The tick has to move the icon on
            // to that kind's template, since a new field pawn's icon starts from kind 0.
            const int32 Kind = int32((C.Work >> 16) & 0xFF);
            EXPECT_EQ(Icon->EffectIndex, PNIT_FieldIconBase + Kind) << C.Name;
            EXPECT_EQ(Icon->Effect->Template, Map->IconTemplates[size_t(PNIT_FieldIconBase + Kind)]) << C.Name;
        }
        World->DestroyActor(FieldPawn);
    }
}

TEST_F(LocationNaviMapTest, EnemiesShowOnlyWhileTheCameraSeesThemUnlessAlwaysShown)
{
    // The camera at the player, 200 up, looking north; a wall to the
    // north-east hides what stands behind it.
    SpawnWall(FVector(2000, 700, 100), FVector(50, 300, 500));
    Look(0);
    struct FCase
    {
        const char* Name;
        FVector Location;
        bool bAlwaysShown;
        bool bShown;
    };
    // The player stands at (1000, 100). The line to (3000, 1100) crosses x 2000 at y 600, inside
    // the wall centred on y 700, while the line to the first enemy stays at y 100 and passes it.
    // The last enemy is only 200 units ahead but far overhead, so it falls outside the view
    // without any wall.
    const FCase Cases[] = {
        {"InViewAndClear", FVector(3000, 100, 100), false, true},
        {"BehindTheWall", FVector(3000, 1100, 100), false, false},
        {"BehindTheWallAlwaysShown", FVector(3000, 1100, 100), true, true},
        {"BehindTheCamera", FVector(-1000, 100, 100), false, false},
        {"FarAboveTheView", FVector(1200, 100, 3000), false, false},
    };
    std::vector<AQuorPawnFieldEnemy*> Enemies;
    int32 Slot = 30;
    for (const FCase& C : Cases)
    {
        Enemies.push_back(SpawnFieldPawn<AQuorPawnFieldEnemy>(C.Location, 5, Slot++, MapIconWork(NaviTestKindNpc)));
        // The flag is set after spawning and still counts, as it is not needed before the first
        // tick.
        Enemies.back()->bAlwaysShown = C.bAlwaysShown;
    }
    APellLocationNaviMap* Map = StartMap();
    Map->TickNavi(1.0f / 30);
    for (size_t I = 0; I < std::size(Cases); ++I)
    {
        const FPellNaviIcon* Icon = IconFor(*Map, Enemies[I]);
        ASSERT_NE(Icon, nullptr) << Cases[I].Name;
        EXPECT_EQ(Icon->IsShown(), Cases[I].bShown) << Cases[I].Name;
    }
    // Turned away, the clear one goes too.
    Look(32768);
    Map->TickNavi(1.0f / 30);
    EXPECT_FALSE(IconFor(*Map, Enemies[0])->IsShown());
}

TEST_F(LocationNaviMapTest, TheTargetCursorFollowsTheTargetByTheControllersState)
{
    // Its work word is 0, so the target has no map icon flag of its own. The cursor must follow it
    // all the same.
    AQuorPawnFieldActor* Target = SpawnFieldPawn<AQuorPawnFieldActor>(Pawn->Location + FVector(0, 800, 0), 1, 40, 0);
    struct FCase
    {
        const char* Name;
        uint32 State;
        bool bTarget;
        int32 Cursor; // -1 none
    };
    // Target mode and a target are both required. Given those, lock-on picks cursor 2 even when
    // the chosen bit is set too; without lock-on the chosen bit decides between cursor 0 and
    // cursor 1.
    const FCase Cases[] = {
        {"NoTargetMode", 0, true, -1},
        {"TargetMode", QPCA_TARGET_MODE, true, 1},
        {"Chosen", QPCA_TARGET_MODE | QPCA_TARGET_CHOSEN, true, 0},
        {"LockedOn", QPCA_TARGET_MODE | QPCA_LOCK_ON | QPCA_TARGET_CHOSEN, true, 2},
        {"LockOnWithoutTargetMode", QPCA_LOCK_ON, true, -1},
        {"TargetModeWithoutTarget", QPCA_TARGET_MODE, false, -1},
    };
    APellLocationNaviMap* Map = StartMap();
    Map->SetRotateMode(0);
    for (const FCase& C : Cases)
    {
        Player->StateA = C.State;
        Player->CurrentTarget = C.bTarget ? Target : nullptr;
        Map->TickNavi(1.0f / 30);
        const std::vector<const FPellNaviIcon*> Cursors = IconsOf(*Map, PNIK_Target);
        ASSERT_EQ(Cursors.size(), 3u);
        // All three cursors are checked in each case, so one left over from the case before would
        // be caught: the map is shared by the whole loop.
        for (int32 N = 0; N < 3; ++N)
            EXPECT_EQ(Cursors[size_t(N)]->IsShown(), N == C.Cursor) << C.Name << " cursor " << N;
        if (C.Cursor >= 0)
        {
            const FVector2D P = FromCentre(*Map, *Cursors[size_t(C.Cursor)]);
            EXPECT_NEAR(P.X, 20.0f, Near) << C.Name; // 800 units east
            EXPECT_NEAR(P.Y, 0.0f, Near) << C.Name;
        }
    }
}

TEST_F(LocationNaviMapTest, TheMapSlidesInAndOutAsTheMenuEntriesAllow)
{
    APellLocationNaviMap* Map = StartMap();
    Map->SetVisible(true);
    Map->TickNavi(1.0f / 30);
    // Each of these ticks covers half of what is left: 1400 - 360 / 2 = 1220, then 1220 - 180 / 2
    // = 1130.
    EXPECT_FLOAT_EQ(Map->MapX, 1220.0f); // half way from 1400 to 1040
    Map->TickNavi(1.0f / 30);
    EXPECT_FLOAT_EQ(Map->MapX, 1130.0f);
    EXPECT_FALSE(Map->IsMenuAway());
    Menu->SetMenuEnable(14, 0);
    Map->TickNavi(1.0f / 30);
    EXPECT_TRUE(Map->IsMenuAway());
    // Being sent away by the menu is kept apart from visibility: the map slides out but remains
    // visible, so it can come back without being shown again.
    EXPECT_TRUE(Map->IsVisible());
    EXPECT_FLOAT_EQ(Map->TargetX, PELL_NAVI_AWAY_X);
    // The same halving runs outwards: 1130 + (1400 - 1130) / 2 = 1265, with the away position at x
    // 1400.
    EXPECT_FLOAT_EQ(Map->MapX, 1265.0f);
    Menu->SetMenuEnable(14, 1);
    Map->TickNavi(1.0f / 30);
    EXPECT_FALSE(Map->IsMenuAway());
    EXPECT_FLOAT_EQ(Map->TargetX, 1040.0f);
    EXPECT_FLOAT_EQ(Map->TargetY, 40.0f);
}

TEST_F(LocationNaviMapTest, JumpLinesAreTheMapsConsecutiveRowsWhoseConditionHolds)
{
    APellLocationNaviMap* Map = StartMap();
    Map->SetRotateMode(0);
    // The content's rows of TST_0010: one line always, one once bool work
    // (3, 10) is set.
    Map->TickNavi(1.0f / 30);
    ASSERT_EQ(Map->JumpLines.size(), 1u);
    // This refers into JumpLines, which a later tick fills anew, so it is not read after the next
    // TickNavi.
    const FPellNaviJumpLine& Line = Map->JumpLines[0];
    EXPECT_FLOAT_EQ(Line.World[1].X, 2500.0f);
    EXPECT_FLOAT_EQ(Line.World[1].Y, 200.0f);
    // (2500, -600) is 1500 north and 700 west of the player.
    EXPECT_NEAR(Line.Map[0].X - (Map->MapX + 100), -17.5f, Near);
    // 1500 / 40 = 37.5 pixels, negative because north is up and canvas y grows downwards.
    EXPECT_NEAR(Line.Map[0].Y - (Map->MapY + 100), -37.5f, Near);
    EXPECT_FLOAT_EQ(Line.Fade[0], 1.0f);
    // The condition is evaluated on each tick, so the second line appears without building the map
    // again.
    Field->SetBoolWork(3, 10, true);
    Map->TickNavi(1.0f / 30);
    EXPECT_EQ(Map->JumpLines.size(), 2u);
    Field->CurrentMapName = TEXT("TST_0020");
    Map->TickNavi(1.0f / 30);
    EXPECT_TRUE(Map->JumpLines.empty());

    // A row of another map ends the run; one whose condition fails is skipped.
    ParseTable(Field->Tables.JumpLines, R"(Table DATA_JUMPLINE
Column text MAP
Column cond VALID
Column text LABEL
Column none
Column int SX
Column int SY
Column int EX
Column int EY
Row "TST_0000" - "A" 0 0 1 1
Row "TST_0010" - "B" 100 0 100 10
Row "tst_0010" { 0 == 1 } "C" 200 0 200 10
Row "TST_0010" - "D" 300 0 300 10
Row "TST_0020" - "E" 400 0 400 10
Row "TST_0010" - "F" 500 0 500 10
End
)");
    Field->CurrentMapName = TEXT("TST_0010");
    Map->TickNavi(1.0f / 30);
    // The run starts at B and ends at E, so A and F are left out. C fails its condition but does
    // not end the run, though its map name is in lower case: were case to matter, D would be lost.
    // B and D remain, with start x 100 and 300.
    ASSERT_EQ(Map->JumpLines.size(), 2u);
    EXPECT_FLOAT_EQ(Map->JumpLines[0].World[0].X, 100.0f);
    EXPECT_FLOAT_EQ(Map->JumpLines[1].World[0].X, 300.0f);
}

TEST_F(LocationNaviMapTest, DrawQueuesTheDiscForTheNavigationShaderTurnedWithTheView)
{
    struct FCase
    {
        const char* Name;
        uint8 Mode;
        FVector2D FirstCorner; // from the disc's centre
    };
    // Facing east turns the disc a quarter turn anticlockwise, which takes the top left corner
    // (-100, -100) to the bottom left (-100, 100).
    const FCase Cases[] = {{"Fixed", 0, {-100, -100}}, {"Turning", 1, {-100, 100}}};
    for (const FCase& C : Cases)
    {
        Look(16384);
        APellLocationNaviMap* Map = StartMap();
        Map->SetRotateMode(C.Mode);
        Map->SetVisible(true);
        // The tick comes before the draw because it sets the texture window that the disc's
        // vertices carry.
        Map->TickNavi(1.0f / 30);
        Draw(*Map);
        const FPellNaviMapElements* Elements = Disc();
        ASSERT_NE(Elements, nullptr) << C.Name;
        ASSERT_EQ(Elements->IndexLists.size(), 1u);
        EXPECT_EQ(Elements->IndexLists[0].Indices.size(), 6u);
        EXPECT_EQ(Elements->IndexLists[0].BlendMode, SE_BLEND_Translucent);
        ASSERT_EQ(Elements->Vertices.size(), 6u);
        const float CX = Map->MapX + 100, CY = Map->MapY + 100;
        EXPECT_NEAR(Elements->Vertices[0].Position.X - CX, C.FirstCorner.X, Near) << C.Name;
        EXPECT_NEAR(Elements->Vertices[0].Position.Y - CY, C.FirstCorner.Y, Near) << C.Name;
        // The texture window around the player, and the disc inside it.
        EXPECT_NEAR(Elements->Vertices[0].TextureCoordinate.X, Map->UVStartX, Near);
        EXPECT_NEAR(Elements->Vertices[2].TextureCoordinate.Y, Map->UVStartY + 0.5f, Near);
        // Centre and radius are in texels, not in UV: half the window is 0.25, and 0.25 * 256
        // gives the radius of 64.
        EXPECT_NEAR(Elements->CenterX, (Map->UVStartX + 0.25f) * 256.0f, Near);
        EXPECT_NEAR(Elements->CenterY, (Map->UVStartY + 0.25f) * 256.0f, Near);
        EXPECT_FLOAT_EQ(Elements->TexWidth, 256.0f);
        EXPECT_FLOAT_EQ(Elements->Radius, 64.0f);
    }
}

TEST_F(LocationNaviMapTest, JumpLinesDrawAsOneQuadWhenShortAndThreeWhenLong)
{
    struct FCase
    {
        const char* Name;
        int32 EndY;
        size_t Vertices;
        std::vector<float> Us;
    };
    // The lines start at y 100, so they are (500 - 100) / 40 = 10 and (1700 - 100) / 40 = 40
    // pixels long. The long one is cut at 7/16 and 9/16 of the texture, so three quads give 18
    // vertices. Both end well inside the radius, where nothing fades.
    const FCase Cases[] = {
        {"TenPixels", 500, 6, {0.0f, 1.0f}},
        {"FortyPixels", 1700, 18, {0.0f, 0.4375f, 0.5625f, 1.0f}},
    };
    for (const FCase& C : Cases)
    {
        // A line running east from the player's row, its end in column 8.
        ParseTable(Field->Tables.JumpLines, std::string(R"(Table DATA_JUMPLINE
Column text MAP
Column cond VALID
Column none
Column none
Column int SX
Column int SY
Column int EX
Column int EY
Row "TST_0010" - 1000 100 1000 )") + std::to_string(C.EndY) +
                              "\nEnd\n");
        APellLocationNaviMap* Map = StartMap();
        Map->SetRotateMode(0);
        Map->SetVisible(true);
        // Starting on the target leaves the slide no distance to cover, so the tick does not move
        // the panel.
        Map->MapX = Map->HomeX; // slid in, on the target
        Map->TickNavi(1.0f / 30);
        Draw(*Map);
        ASSERT_EQ(Map->JumpLines.size(), 1u) << C.Name;
        const std::vector<FSimpleElementVertex> Vertices = LineVertices();
        ASSERT_EQ(Vertices.size(), C.Vertices) << C.Name;
        // The set drops repeats and sorts, which makes the check independent of vertex order.
        // Exact comparison works because sixteenths have exact float values.
        std::set<float> Us;
        for (const FSimpleElementVertex& V : Vertices)
        {
            Us.insert(V.TextureCoordinate.X);
            EXPECT_FLOAT_EQ(V.Color.A, 1.0f);
        }
        EXPECT_EQ(std::vector<float>(Us.begin(), Us.end()), C.Us) << C.Name;
        // 16 pixels wide across the line (it runs east: the width is in y).
        float MinY = 1e9f, MaxY = -1e9f;
        for (const FSimpleElementVertex& V : Vertices)
        {
            MinY = std::min(MinY, V.Position.Y);
            MaxY = std::max(MaxY, V.Position.Y);
        }
        EXPECT_NEAR(MaxY - MinY, 16.0f, Near) << C.Name;
    }
}

TEST_F(LocationNaviMapTest, HidingTheMapClearsEveryIconAtOnceAndShowingRestoresThem)
{
    AQuorPawnFieldActor* Npc =
        SpawnFieldPawn<AQuorPawnFieldActor>(Pawn->Location + FVector(500, 0, 0), 1, 50, MapIconWork(NaviTestKindNpc));
    APellLocationNaviMap* Map = StartMap();
    auto* Action = ConstructObject<UPellSeqAct_LocationNaviMapVisibility>(GetTransientPackage());
    auto Impulse = [&](int32 Input)
    {
        // Both inputs are cleared first. An impulse left on the show input would win over a later
        // hide, because show is preferred when both are set.
        for (FSeqOpInputLink& Link : Action->InputLinks)
            Link.bHasImpulse = false;
        Action->InputLinks[size_t(Input)].bHasImpulse = true;
        Action->Activated();
    };
    Impulse(0);
    Map->TickNavi(1.0f / 30);
    Draw(*Map);
    EXPECT_NE(Disc(), nullptr);
    const FPellNaviIcon* Icon = IconFor(*Map, Npc);
    EXPECT_TRUE(Icon->Effect->IsDisp());
    EXPECT_FLOAT_EQ(Icon->Effect->ComponentColour.A, 1.0f);

    Impulse(1);
    // No tick comes between the hide and these checks: the action itself must clear the icons, or
    // they would linger on screen.
    EXPECT_FALSE(Map->IsVisible());
    Draw(*Map);
    EXPECT_EQ(Disc(), nullptr);
    for (const FPellNaviIcon& Each : Map->NaviIcons)
    {
        EXPECT_FALSE(Each.IsShown()) << Each.Kind;
        // The effect is used without a null check. That holds here because the one field pawn has
        // a kind with an icon, and the tick above has given it an effect.
        EXPECT_FALSE(Each.Effect->IsDisp()) << Each.Kind;
        EXPECT_FLOAT_EQ(Each.Effect->ComponentColour.A, 0.0f) << Each.Kind;
    }
    Impulse(0);
    // Showing the map does not have to restore the icons by itself; the checks allow it a tick and
    // a draw.
    Map->TickNavi(1.0f / 30);
    Draw(*Map);
    EXPECT_TRUE(Icon->Effect->IsDisp());
    EXPECT_FLOAT_EQ(Icon->Effect->ComponentColour.A, 1.0f);
}

TEST_F(LocationNaviMapTest, TheVisibilityActionShowsOnTheFirstInputAndHidesOnTheSecond)
{
    struct FCase
    {
        const char* Name;
        bool bShow, bHide, bVisibleBefore, bVisibleAfter;
    };
    const FCase Cases[] = {
        {"Show", true, false, false, true},
        {"Hide", false, true, true, false},
        {"BothShow", true, true, false, true},
        {"Neither", false, false, true, true},
    };
    APellLocationNaviMap* Map = StartMap();
    for (const FCase& C : Cases)
    {
        // A new action for each case keeps impulses from one case out of the next.
        auto* Action = ConstructObject<UPellSeqAct_LocationNaviMapVisibility>(GetTransientPackage());
        ASSERT_EQ(Action->InputLinks.size(), 2u);
        Action->InputLinks[0].bHasImpulse = C.bShow;
        Action->InputLinks[1].bHasImpulse = C.bHide;
        Map->SetVisible(C.bVisibleBefore);
        // Set to the unusual value on purpose, so the check after the action would notice if it
        // touched the menu's away state.
        Map->SetMenuAway(true);
        Action->Activated();
        EXPECT_EQ(Map->IsVisible(), C.bVisibleAfter) << C.Name;
        EXPECT_TRUE(Map->IsMenuAway()) << C.Name;
    }
    // With no map held the action does nothing.
    PellLocationNaviMap_End();
    auto* Action = ConstructObject<UPellSeqAct_LocationNaviMapVisibility>(GetTransientPackage());
    Action->InputLinks[0].bHasImpulse = true;
    Action->Activated();
    EXPECT_EQ(Maps->LocationNaviMap, nullptr);
}

TEST_F(LocationNaviMapTest, TheTextureActionSetsTheMenusTextureAndTheHeldMaps)
{
    auto* Texture = ConstructObject<UTexture2D>(GetTransientPackage());
    auto* Action = ConstructObject<UPellSeqAct_ChangeLocaNaviMapTex>(GetTransientPackage());
    Action->Texture = Texture;
    // Run before StartMap, so this part covers the menu's texture alone.
    Action->Activated();
    EXPECT_EQ(Menu->LocationMapTexture, Texture);

    APellLocationNaviMap* Map = StartMap();
    // A second texture is used so that the map's value can only come from this action and not from
    // the menu's texture at build time.
    auto* Other = ConstructObject<UTexture2D>(GetTransientPackage());
    Action->Texture = Other;
    Action->Activated();
    EXPECT_EQ(Menu->LocationMapTexture, Other);
    EXPECT_EQ(Map->MapTexture, Other);
}

TEST_F(LocationNaviMapTest, TheFieldBuildsTheMapAtMapStartFromItsRowAndDropsItAtMapEnd)
{
    // The links are installed before the field is asked to build or drop the map, as those calls
    // reach the map through them.
    PellLocationNaviMap_InstallFieldLinks();
    StartMap(); // the content's texture in memory
    PellLocationNaviMap_End();
    Field->RebuildLocationNaviMap();
    APellLocationNaviMap* Map = Maps->LocationNaviMap;
    ASSERT_NE(Map, nullptr);
    ASSERT_NE(Map->MapTexture, nullptr);
    EXPECT_EQ(Map->MapTexture->GetName(), TEXT("tx_navi_tst_0010"));
    EXPECT_FLOAT_EQ(Map->WorldOriginX, 8000.0f);
    EXPECT_FLOAT_EQ(Map->WorldOriginY, -8000.0f);
    EXPECT_FLOAT_EQ(Map->WorldExtentX, 16000.0f);
    EXPECT_FLOAT_EQ(Map->WorldExtentY, 16000.0f);
    EXPECT_FALSE(Map->NaviIcons.empty());
    // Kept for the lookup after the map's end, where the pointer is only compared and never
    // followed.
    UParticleSystemComponent* Effect = Map->NaviIcons[0].Effect;
    ASSERT_NE(Effect, nullptr);

    // The map's end: icons handed back, the map gone, the filter reset.
    Menu->NaviLayerFilter = 4;
    Field->OnWorldCleanup();
    EXPECT_EQ(Maps->LocationNaviMap, nullptr);
    EXPECT_EQ(Menu->NaviLayerFilter, -1);
    const TArray<UActorComponent*>& Held = PellUI_GetEffectActor()->GetComponents();
    // The component must be gone from the shared actor; otherwise each map start would leave
    // another set of effects behind.
    EXPECT_EQ(std::find(Held.begin(), Held.end(), Effect), Held.end());

    // A map whose row names no navigation map gets none; the held one goes.
    Field->RebuildLocationNaviMap();
    // A map must be held first, or the null check after the change to TST_0020 would prove
    // nothing.
    ASSERT_NE(Maps->LocationNaviMap, nullptr);
    Field->CurrentMapName = TEXT("TST_0020");
    Field->RebuildLocationNaviMap();
    EXPECT_EQ(Maps->LocationNaviMap, nullptr);
}

TEST_F(LocationNaviMapTest, AMapWithoutPlayerOrTextureDrawsNothingAndDoesNotFail)
{
    APellLocationNaviMap* Map = StartMap(false);
    Map->SetVisible(true);
    Map->TickNavi(1.0f / 30);
    Draw(*Map);
    EXPECT_EQ(Disc(), nullptr); // no texture: no disc
    // The missing texture costs only the disc; icons are worked out as usual.
    EXPECT_TRUE(IconsOf(*Map, PNIK_Player)[0]->IsShown());
    // The pawn is taken away before the map is built, so Init has to manage without one as well as
    // the tick and the draw. This map does have its texture, which leaves the player as the reason
    // for the missing disc.
    Player->Pawn = nullptr;
    Map = StartMap();
    Map->SetVisible(true);
    Map->TickNavi(1.0f / 30);
    Draw(*Map);
    EXPECT_EQ(Disc(), nullptr); // no player: nothing
}
} // namespace
