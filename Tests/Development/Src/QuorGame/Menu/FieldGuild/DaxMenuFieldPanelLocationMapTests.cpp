#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMapTestKit.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr float Near = 1e-3f;

class LocationMapScreenTest : public FLocationMapScreenTest
{
protected:
    static bool Contains(const std::vector<int32>& Sounds, int32 N)
    {
        return std::find(Sounds.begin(), Sounds.end(), N) != Sounds.end();
    }
    static bool Journal(const TCHAR* Call)
    {
        const TArray<FString>& J = PellControllerJournal();
        return std::find(J.begin(), J.end(), FString(Call)) != J.end();
    }
    // The screen's view put at the map's middle, away from every limit.
    static void Centre(UDaxMenuFieldPanelLocationMap& Screen)
    {
        Screen.ViewX = LmapOriginX - LmapPanX * 0.5f;
        Screen.ViewY = LmapOriginY + LmapPanY * 0.5f;
    }
};

TEST_F(LocationMapScreenTest, InitReadsTheMapRowItsExitLinesAndStandsTheViewOnThePlayer)
{
    Field->SetBoolWork(7, 196, true); // the party menu may open from the map
    UDaxMenuFieldPanelLocationMap* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    EXPECT_FLOAT_EQ(Screen->OriginX, 8000.0f);
    EXPECT_FLOAT_EQ(Screen->OriginY, -8000.0f);
    EXPECT_FLOAT_EQ(Screen->ExtentX, 16000.0f);
    EXPECT_FLOAT_EQ(Screen->ExtentY, 16000.0f);
    EXPECT_FLOAT_EQ(Screen->PanRangeX, LmapPanX); // column 22
    EXPECT_FLOAT_EQ(Screen->PanRangeY, LmapPanY); // column 21
    EXPECT_FLOAT_EQ(Screen->Zoom, 1.0f);
    EXPECT_EQ(Screen->ViewX, Pawn->Location.X);
    EXPECT_EQ(Screen->ViewY, Pawn->Location.Y);
    // Only LMP_0010's first line: the second waits for bool work (3, 10),
    // the third is another map's.
    ASSERT_EQ(Screen->JumpStarts.size(), 1u);
    EXPECT_EQ(Screen->JumpStarts[0], FVector(2500.0f, -600.0f, 0.0f));
    EXPECT_EQ(Screen->JumpEnds[0], FVector(2500.0f, 1000.0f, 0.0f));
    // The texture of the row, its size, and the view box of widget 27.
    EXPECT_EQ(Screen->MapTexture, MapTexture);
    EXPECT_FLOAT_EQ(Screen->TextureWidth, 512.0f);
    EXPECT_FLOAT_EQ(Screen->TextureHeight, 256.0f);
    EXPECT_EQ(Screen->MapFlags, DAXLMAP_PARTY_ALLOWED | DAXLMAP_TEXTURE_KNOWN);
    EXPECT_FLOAT_EQ(Screen->BoxLeft, 64.0f);
    EXPECT_FLOAT_EQ(Screen->BoxTop, 40.0f);
    EXPECT_FLOAT_EQ(Screen->BoxRight, 1216.0f);
    EXPECT_FLOAT_EQ(Screen->BoxBottom, 680.0f);
    // Five texts in their order, each made.
    ASSERT_EQ(Screen->OwnedTexts.size(), 5u);
    const int32 Widgets[] = {22, 28, 28, 29, 29};
    for (int32 K = 0; K < 5; ++K)
    {
        EXPECT_GT(Screen->OwnedTexts[size_t(K)].Handle, 0) << K;
        EXPECT_EQ(Screen->OwnedTexts[size_t(K)].Value2, Widgets[K]) << K;
    }
    // Opened: opening, input on, the location name as guidance, the back panel.
    EXPECT_EQ(Screen->GetState(), PELLWINDOW_OPENING);
    EXPECT_TRUE(Screen->IsInputEnabled());
    EXPECT_TRUE(Menu->GetMenuInfo()->InfoMessages[1].bShown);
    EXPECT_EQ(Menu->GetMenuInfo()->m_MenuBackCount, 1);
}

TEST_F(LocationMapScreenTest, IconsAreThePlayerTheViewAndTheFlaggedPawnsOfTheScreensKinds)
{
    struct FCase
    {
        int32 Kind;
        bool bFlagged;
        bool bIcon;
    };
    // Kinds 2..11 and 20 that the table names; not 1 or 14 (the table names
    // them, the screen does not show them), 12 (no such row), 21 (past the
    // names), nor any unflagged pawn.
    const FCase Cases[] = {{2, true, true},  {11, true, true},  {20, true, true},  {2, false, false},
                           {1, true, false}, {14, true, false}, {12, true, false}, {21, true, false}};
    std::vector<std::pair<FVector, int32>> Expected; // location, kind
    int32 Slot = 10;
    for (const FCase& C : Cases)
    {
        const uint32 Work = C.bFlagged ? MapIconWork(C.Kind) : (uint32(C.Kind) << 16);
        const FVector At(float(100 * Slot), 0.0f, 0.0f);
        SpawnFieldPawn<AQuorPawnFieldActor>(At, 1, Slot, Work);
        if (C.bIcon)
            Expected.emplace_back(At, C.Kind);
        ++Slot;
    }
    Player->PlayerCamera = World->SpawnActor<ACamera>();
    Look(8192);
    UDaxMenuFieldPanelLocationMap* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    ASSERT_EQ(Screen->OwnedEffects.size(), 2 + Expected.size());
    ASSERT_EQ(Screen->IconLocations.size(), Screen->OwnedEffects.size());
    // The player, at the pawn with its yaw; the view, at the pawn with the
    // camera's yaw.
    EXPECT_EQ(Screen->IconLocations[0], Pawn->Location);
    EXPECT_FLOAT_EQ(Screen->IconAngles[0], 16384.0f);
    EXPECT_FLOAT_EQ(Screen->IconDepths[0], 0.0f);
    EXPECT_EQ(Screen->IconLocations[1], Pawn->Location);
    EXPECT_FLOAT_EQ(Screen->IconAngles[1], float(Player->GetViewTarget()->Rotation.Yaw));
    EXPECT_FLOAT_EQ(Screen->IconDepths[1], -3.0f);
    // Then the pawns, each at its place with its kind's depth.
    for (const auto& [At, Kind] : Expected)
    {
        const int32 K = IconAt(*Screen, At);
        ASSERT_GE(K, 2) << Kind;
        EXPECT_NEAR(Screen->IconDepths[size_t(K)], float(-2 - Kind) * 0.1f, Near) << Kind;
        EXPECT_FLOAT_EQ(Screen->IconAngles[size_t(K)], 0.0f);
        EXPECT_NE(Screen->OwnedEffects[size_t(K)].Component, nullptr);
    }
    // Every icon starts hidden.
    for (const auto& Effect : Screen->OwnedEffects)
        EXPECT_FALSE(Effect.Component->IsDisp());
}

TEST_F(LocationMapScreenTest, WithoutAPlayerCameraThereIsNoViewIcon)
{
    Player->PlayerCamera = nullptr;
    UDaxMenuFieldPanelLocationMap* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    EXPECT_EQ(Screen->OwnedEffects.size(), 1u);
}

TEST_F(LocationMapScreenTest, TheTextureIsTheLevelScriptsElseTheMapRowsElseNone)
{
    UTexture2D* Scripted = ConstructObject<UTexture2D>(
        UTexture2D::StaticClass(), CreatePackage(TEXT("LMAP_TST")), FName(TEXT("tx_lmap_scripted")));
    Scripted->SizeX = Scripted->SizeY = 64;
    struct FCase
    {
        const TCHAR* Map;
        bool bScripted;
        UTexture2D* Expected;
    };
    // TST_0020 has a row without a texture; XXX_0000 has no row at all.
    const FCase Cases[] = {{TEXT("LMP_0010"), false, MapTexture},
                           {TEXT("LMP_0010"), true, Scripted},
                           {TEXT("XXX_0000"), true, Scripted},
                           {TEXT("XXX_0000"), false, nullptr}};
    for (const FCase& C : Cases)
    {
        Field->CurrentMapName = C.Map;
        Menu->LocationMapTexture = C.bScripted ? Scripted : nullptr;
        UDaxMenuFieldPanelLocationMap* Screen = OpenScreen();
        ASSERT_NE(Screen, nullptr);
        const std::string Case = FString(C.Map).ToUtf8() + (C.bScripted ? " scripted" : "");
        EXPECT_EQ(Screen->MapTexture, C.Expected) << Case;
        EXPECT_EQ((Screen->MapFlags & DAXLMAP_TEXTURE_KNOWN) != 0, C.Expected != nullptr);
        // Without a texture no map is drawn, and no icon shows.
        UntilOpen(Screen);
        Frame();
        DrawScreen(*Screen);
        EXPECT_EQ(MaterialBatches(), C.Expected ? 1 : 0) << Case;
        for (const auto& Effect : Screen->OwnedEffects)
            EXPECT_TRUE(C.Expected || !Effect.Component->IsDisp()) << Case;
        Screen->Close();
        UntilState(Screen, PELLWINDOW_CLOSED);
        Frame();
    }
}

TEST_F(LocationMapScreenTest, PanningStopsExactlyAtEachLimitWhoseArrowIsThenNotDrawn)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
    ASSERT_NE(Screen, nullptr);
    // The arrows' places: 10 left, 11 right, 12 up, 13 down.
    struct FArrow
    {
        float X, Y;
    };
    const FArrow Left{36, 352}, Right{1228, 352}, Up{632, 18}, Down{632, 686};
    struct FCase
    {
        uint8 Key;
        float FX, FY; // the view's end, from the origin
        FArrow Gone;
        std::vector<FArrow> Shown;
    };
    const FCase Cases[] = {{28, 0.0f, LmapPanY * 0.5f, Up, {Left, Right, Down}},
                           {29, -LmapPanX, LmapPanY * 0.5f, Down, {Left, Right, Up}},
                           {30, -LmapPanX * 0.5f, 0.0f, Left, {Right, Up, Down}},
                           {31, -LmapPanX * 0.5f, LmapPanY, Right, {Left, Up, Down}}};
    for (const FCase& C : Cases)
    {
        Centre(*Screen);
        // 500 world units a tick at zoom 1: far more ticks than the way.
        Hold({C.Key}, 40);
        EXPECT_EQ(Screen->ViewX, LmapOriginX + C.FX) << int32(C.Key);
        EXPECT_EQ(Screen->ViewY, LmapOriginY + C.FY) << int32(C.Key);
        DrawScreen(*Screen);
        const std::vector<FDrawnGlyph> Tiles = Glyphs();
        EXPECT_FALSE(TileAt(Tiles, C.Gone.X, C.Gone.Y)) << int32(C.Key);
        for (const FArrow& A : C.Shown)
            EXPECT_TRUE(TileAt(Tiles, A.X, A.Y)) << int32(C.Key) << " " << A.X << "," << A.Y;
    }
    // A step is zoom x 500 world units a tick.
    Centre(*Screen);
    Screen->Zoom = 0.5f;
    const float Y0 = Screen->ViewY;
    Hold({31}, 3);
    EXPECT_FLOAT_EQ(Screen->ViewY, Y0 + 3 * 250.0f);
}

TEST_F(LocationMapScreenTest, ZoomKeysMoveByTheRateWithinTheLimitsAndSoundOnlyWhileTheyCan)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
    ASSERT_NE(Screen, nullptr);
    const float Dt = 0.1f;
    struct FCase
    {
        float Start;
        std::set<uint8> Keys;
        float Expected;
        bool bSound;
    };
    const FCase Cases[] = {
        {1.0f, {42}, 1.0f + LmapZoomRate * Dt, true},     // out
        {1.0f, {43}, 1.0f - LmapZoomRate * Dt, true},     // in
        {1.95f, {42}, LmapZoomMax, true},                 // out, stops at the maximum
        {0.3f, {43}, LmapZoomMin, true},                  // in, stops at the minimum
        {LmapZoomMax, {42}, LmapZoomMax, false},          // at the maximum: nothing, no sound
        {LmapZoomMin, {43}, LmapZoomMin, false},          // at the minimum
        {1.0f, {42, 43}, 1.0f + LmapZoomRate * Dt, true}, // out wins
        {LmapZoomMax, {42, 43}, LmapZoomMax, false},      // out at its limit: in does not act
    };
    for (const FCase& C : Cases)
    {
        Screen->Zoom = C.Start;
        Played();
        Hold(C.Keys, 1, Dt);
        EXPECT_NEAR(Screen->Zoom, C.Expected, Near) << C.Start;
        EXPECT_EQ(Contains(Played(), 13), C.bSound) << C.Start;
        // Let the zoom sound end so the next case may play it again.
        Menu->TrackedSounds.clear();
    }
}

TEST_F(LocationMapScreenTest, AKeySignalAtItsLimitShowsItsDisabledText)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
    ASSERT_NE(Screen, nullptr);
    struct FCase
    {
        float Zoom;
        std::u16string Out, In;
    };
    const FCase Cases[] = {{1.0f, u"out", u"in"}, {LmapZoomMax, u"OUT", u"in"}, {LmapZoomMin, u"out", u"IN"}};
    for (const FCase& C : Cases)
    {
        Screen->Zoom = C.Zoom;
        DrawScreen(*Screen);
        const std::u16string Drawn = Chars(Glyphs());
        EXPECT_NE(Drawn.find(u"map"), std::u16string::npos) << C.Zoom;
        EXPECT_NE(Drawn.find(C.Out), std::u16string::npos) << C.Zoom;
        EXPECT_NE(Drawn.find(C.In), std::u16string::npos) << C.Zoom;
        const std::u16string OtherOut = C.Out == u"out" ? u"OUT" : u"out";
        EXPECT_EQ(Drawn.find(OtherOut), std::u16string::npos) << C.Zoom;
    }
}

TEST_F(LocationMapScreenTest, WorldPointsLandOnTheScreenAroundTheView)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    Screen->ViewX = 2000.0f;
    Screen->ViewY = 1000.0f;
    Screen->Zoom = 1.0f;
    struct FCase
    {
        float WX, WY, SX, SY;
    };
    // Half the box's height (320 px) is 10000 units; across, 10000 units are
    // (1216 - 640) x 0.5555556 = 320 px; world +X is up, +Y right.
    const FCase Cases[] = {{2000, 1000, 640, 360},
                           {12000, 1000, 640, 40},
                           {-8000, 1000, 640, 680},
                           {2000, 11000, 960, 360},
                           {2000, -4000, 480, 360}};
    for (const FCase& C : Cases)
    {
        const FVector2D At = Screen->WorldToScreen(C.WX, C.WY);
        EXPECT_NEAR(At.X, C.SX, 0.01f) << C.WX << "," << C.WY;
        EXPECT_NEAR(At.Y, C.SY, 0.01f) << C.WX << "," << C.WY;
    }
    // A zoom of 0 stands as 0.01: no division by zero.
    Screen->Zoom = 0.0f;
    const FVector2D Far = Screen->WorldToScreen(2100.0f, 1000.0f);
    EXPECT_TRUE(std::isfinite(Far.Y));
    EXPECT_NEAR(Far.Y, 360.0f - 100.0f / 100.0f * 320.0f, 0.01f);
}

TEST_F(LocationMapScreenTest, TheEdgeFadeIsLinearOverFiftyPixelsAndZeroOutside)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    struct FCase
    {
        float X, Y, Fade;
    };
    // Box 64..1216 x 40..680.
    const FCase Cases[] = {{640, 360, 1.0f},  {114, 360, 1.0f},  {89, 360, 0.5f},  {64, 360, 0.0f},
                           {1191, 360, 0.5f}, {640, 50, 0.2f},   {640, 670, 0.2f}, {89, 50, 0.1f},
                           {63, 360, 0.0f},   {1217, 360, 0.0f}, {640, 39, 0.0f},  {640, 681, 0.0f}};
    for (const FCase& C : Cases)
        EXPECT_NEAR(Screen->EdgeFade(C.X, C.Y), C.Fade, Near) << C.X << "," << C.Y;
}

TEST_F(LocationMapScreenTest, IconsArePlacedFadedAndTurnedEachTickAndHiddenOutsideTheBox)
{
    // Pawns of kind 2: one near the middle, one near the left edge, one outside.
    AQuorPawnFieldActor* Middle =
        SpawnFieldPawn<AQuorPawnFieldActor>(FVector(1000.0f, 1000.0f, 0.0f), 1, 20, MapIconWork(2));
    AQuorPawnFieldActor* Edge =
        SpawnFieldPawn<AQuorPawnFieldActor>(FVector(1000.0f, 0.0f, 0.0f), 1, 21, MapIconWork(2));
    AQuorPawnFieldActor* Outside =
        SpawnFieldPawn<AQuorPawnFieldActor>(FVector(1000.0f, -40000.0f, 0.0f), 1, 22, MapIconWork(2));
    Pawn->Location = FVector(1000.0f, 18000.0f, 0.0f);
    Player->PlayerCamera = nullptr;
    UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
    ASSERT_NE(Screen, nullptr);
    ASSERT_EQ(Screen->OwnedEffects.size(), 4u);
    // The view at (1000, 1000): 10000 units are 320 pixels either way.
    Screen->ViewY = 1000.0f;
    Screen->ViewX = 1000.0f;
    // One tick with no key: the icons are placed.
    Frame();
    // Icons by their pawns: 0 the player.
    const int32 Of[4] = {0, IconAt(*Screen, Middle->Location), IconAt(*Screen, Edge->Location),
                         IconAt(*Screen, Outside->Location)};
    for (int32 K : Of)
        ASSERT_GE(K, 0);
    const auto Effect = [&](int32 I) { return Screen->OwnedEffects[size_t(Of[I])].Component; };
    const auto Shown = [&](int32 I) { return Effect(I)->IsDisp(); };
    const auto Alpha = [&](int32 I) { return Effect(I)->ComponentColour.A; };
    // The player (at Y 18000): 640 + 17000 / 10000 x 320 = 1184, within the
    // right band: fade (1216 - 1184) / 50.
    EXPECT_TRUE(Shown(0));
    EXPECT_NEAR(Alpha(0), 32.0f / 50.0f, Near);
    EXPECT_NEAR(GetComponentScreenPosition(*Effect(0)).Z, 0.0f, Near);
    // The middle pawn at the centre, whole; its depth (-2 - 2) x 0.1.
    EXPECT_TRUE(Shown(1));
    EXPECT_NEAR(Alpha(1), 1.0f, Near);
    EXPECT_NEAR(GetComponentScreenPosition(*Effect(1)).Z, -0.4f, Near);
    // The edge pawn: 640 - 1000 / 10000 x 320 = 608, whole.
    EXPECT_TRUE(Shown(2));
    // The far pawn: outside the box, hidden.
    EXPECT_FALSE(Shown(3));
    EXPECT_NEAR(Alpha(3), 0.0f, Near);

    // Pawns that move afterwards keep their icon where it was.
    Middle->Location = FVector(-5000.0f, -5000.0f, 0.0f);
    Frame();
    EXPECT_TRUE(Shown(1));
    EXPECT_NEAR(Alpha(1), 1.0f, Near);

    // A view moved far away leaves every icon hidden.
    Screen->ViewY = -60000.0f;
    Frame();
    for (int32 K = 0; K < 4; ++K)
        EXPECT_FALSE(Shown(K)) << K;
}

TEST_F(LocationMapScreenTest, TheMapDrawsThroughAPrivateCopyWithTheViewsTextureWindow)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
    ASSERT_NE(Screen, nullptr);
    auto* Shared = Cast<UMaterialInstanceConstant>(StaticFindObject(UMaterialInstanceConstant::StaticClass(),
                                                                    CreatePackage(TEXT("MENU_1020_01_INTER")),
                                                                    TEXT("mi_lmap")));
    ASSERT_NE(Shared, nullptr);
    Screen->ViewX = 0.0f;
    Screen->ViewY = 0.0f;
    Screen->Zoom = 0.5f;
    DrawScreen(*Screen);
    ASSERT_NE(Screen->MapMaterial, nullptr);
    EXPECT_NE(Screen->MapMaterial, Shared);
    EXPECT_EQ(MaterialBatches(), 1);
    // V = 5000: vertically -(0 + 5000 - 8000) / 16000 and 10000 / 16000;
    // across the centre (0 + 8000) / 16000 and 1.8 x 10000 / 16000.
    FLinearColor Start, Scale;
    ASSERT_TRUE(Screen->MapMaterial->GetVectorParameterValue(FName(TEXT("lmap_uv_start")), Start));
    ASSERT_TRUE(Screen->MapMaterial->GetVectorParameterValue(FName(TEXT("lmap_uv_scale")), Scale));
    EXPECT_NEAR(Scale.R, 1.125f, Near);
    EXPECT_NEAR(Scale.G, 0.625f, Near);
    EXPECT_NEAR(Start.R, 0.5f - 1.125f * 0.5f, Near);
    EXPECT_NEAR(Start.G, 0.1875f, Near);
    EXPECT_FLOAT_EQ(Start.B, 1.0f);
    UTexture* Texture = nullptr;
    ASSERT_TRUE(Screen->MapMaterial->GetTextureParameterValue(FName(TEXT("lmap_tex")), Texture));
    EXPECT_EQ(Texture, MapTexture);
    // The shared material keeps its own values.
    FLinearColor SharedStart;
    EXPECT_FALSE(Shared->GetVectorParameterValue(FName(TEXT("lmap_uv_start")), SharedStart) &&
                 std::fabs(SharedStart.R - Start.R) < Near);
    // Drawn again, the same copy; a zoom below 0.01 draws at 0.01.
    UMaterialInstanceConstant* Copy = Screen->MapMaterial;
    Screen->Zoom = 0.001f;
    DrawScreen(*Screen);
    EXPECT_EQ(Screen->MapMaterial, Copy);
    EXPECT_FLOAT_EQ(Screen->Zoom, 0.01f);
}

TEST_F(LocationMapScreenTest, ExitLinesTakeTheMeanFadeOfTheirEnds)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
    ASSERT_NE(Screen, nullptr);
    ASSERT_EQ(Screen->JumpStarts.size(), 1u);
    // Line (2500, -600)-(2500, 1000). With the view at (2500, 200) both ends
    // stand inside; with the view at (2500, 16000) both are beyond the left.
    struct FCase
    {
        float ViewY;
        bool bDrawn;
    };
    for (const FCase& C : {FCase{200.0f, true}, FCase{60000.0f, false}})
    {
        Screen->ViewX = 2500.0f;
        Screen->ViewY = C.ViewY;
        DrawScreen(*Screen);
        // The line runs across x 614..666 at y 360 when drawn; no arrow is there.
        int32 LineVertices = 0;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            if (!Batch.Material)
                for (uint32 Index : Batch.Indices)
                {
                    const FVector4& P = Batch.Vertices[Index].Position;
                    LineVertices += P.X > 590 && P.X < 690 && P.Y > 340 && P.Y < 380;
                }
        EXPECT_EQ(LineVertices > 0, C.bDrawn) << C.ViewY;
    }
}

TEST_F(LocationMapScreenTest, CancelAndTheMapKeyCloseThroughTheFieldMenuWithSound267)
{
    for (uint8 Key : {uint8(33), uint8(63)})
    {
        UDaxMenuFieldPanelLocationMap* Screen = OpenThroughFieldMenu();
        ASSERT_NE(Screen, nullptr);
        EXPECT_NE(Field->MenuModeOn, 0);
        Played();
        Frame({Key});
        EXPECT_TRUE(Contains(Played(), 267)) << int32(Key);
        ExpectClosedByTheFieldMenu(Screen, Key == 33 ? "cancel" : "map key");
        UntilState(Screen, PELLWINDOW_CLOSED);
        Frame();
    }
}

TEST_F(LocationMapScreenTest, AnEventOnTheFieldClosesTheMap)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenThroughFieldMenu();
    ASSERT_NE(Screen, nullptr);
    Field->EventHold = 1;
    Frame();
    ExpectClosedByTheFieldMenu(Screen, "event");
    Field->EventHold = 0;
}

TEST_F(LocationMapScreenTest, ThePartyMenuKeyHidesTheMapUntilThePartyMenuCloses)
{
    Field->SetBoolWork(7, 196, true);
    UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
    ASSERT_NE(Screen, nullptr);
    auto* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    Played();
    Frame({62});
    EXPECT_TRUE(Contains(Played(), 268));
    EXPECT_EQ(Party->GetOpenFlags(), DAXPARTY_OPEN_SHARED) << "the party menu, the field not paused";
    EXPECT_TRUE(Screen->MapFlags & DAXLMAP_WAIT_PARTY);
    // Hidden while the party menu is open; keys do nothing; icons hidden.
    UntilState(Screen, PELLWINDOW_HIDDEN);
    EXPECT_EQ(Screen->GetState(), PELLWINDOW_HIDDEN);
    const float X0 = Screen->ViewX;
    Hold({29}, 3);
    EXPECT_EQ(Screen->ViewX, X0);
    for (const auto& Effect : Screen->OwnedEffects)
        EXPECT_FALSE(Effect.Component->IsDisp());
    // Closed: shown again with the location name back.
    Menu->ClearInfoMessage1();
    Party->SetOpen(0, 1);
    Frame();
    EXPECT_FALSE(Screen->MapFlags & DAXLMAP_WAIT_PARTY);
    EXPECT_TRUE(Menu->GetMenuInfo()->InfoMessages[1].bShown);
    UntilOpen(Screen);
}

TEST_F(LocationMapScreenTest, ThePartyMenuKeyDoesNothingWithoutPermissionAndAMenuLockEndsTheDetour)
{
    {
        UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
        ASSERT_NE(Screen, nullptr);
        Played();
        Frame({62});
        EXPECT_FALSE(Contains(Played(), 268));
        EXPECT_EQ(Screen->MapFlags & DAXLMAP_WAIT_PARTY, 0u);
        Screen->Close();
        UntilState(Screen, PELLWINDOW_CLOSED);
        Frame();
    }
    Field->SetBoolWork(7, 196, true);
    UDaxMenuFieldPanelLocationMap* Screen = OpenThroughFieldMenu();
    ASSERT_NE(Screen, nullptr);
    Frame({62});
    ASSERT_TRUE(Menu->GetMenuParty()->IsOpen());
    Field->MenuLockOn = 1;
    Frame();
    EXPECT_EQ(Menu->GetMenuField()->LocationMapHandle, -1);
    EXPECT_EQ(Screen->GetState(), PELLWINDOW_CLOSING);
    Field->MenuLockOn = 0;
    Menu->GetMenuParty()->SetOpen(0, 1);
}

TEST_F(LocationMapScreenTest, CloseTakesTheBackPanelAndGuidanceAwayOnceAndReleasesTheIconsAtRemoval)
{
    UDaxMenuFieldPanelLocationMap* Screen = OpenAndWait();
    ASSERT_NE(Screen, nullptr);
    TArray<UParticleSystemComponent*> Icons;
    for (const auto& Effect : Screen->OwnedEffects)
        Icons.push_back(Effect.Component);
    ASSERT_FALSE(Icons.empty());
    AActor* Holder = PellUI_GetEffectActor();
    ASSERT_NE(Holder, nullptr);
    // Another screen holds the back panel too.
    Menu->GetMenuInfo()->SetMenuBackPanelVisible(true);
    ASSERT_EQ(Menu->GetMenuInfo()->m_MenuBackCount, 2);
    Screen->Close();
    Screen->Close(); // a second close changes nothing
    EXPECT_EQ(Menu->GetMenuInfo()->m_MenuBackCount, 1);
    EXPECT_FALSE(Menu->GetMenuInfo()->InfoMessages[1].bShown);
    EXPECT_FALSE(Screen->IsInputEnabled());
    EXPECT_EQ(Screen->GetState(), PELLWINDOW_CLOSING);
    for (UParticleSystemComponent* Icon : Icons)
        EXPECT_FALSE(Icon->IsDisp());
    UntilState(Screen, PELLWINDOW_CLOSED);
    for (int32 I = 0; I < 3; ++I)
        Frame();
    EXPECT_EQ(Find(), nullptr);
    for (UParticleSystemComponent* Icon : Icons)
        EXPECT_EQ(std::count(Holder->GetComponents().begin(), Holder->GetComponents().end(), Icon), 0);
}
} // namespace
