// The map base's data, opening and closing: the fixed-position parts of
// location ids, the city filter, the start location, the saved indices, the
// "new" marks, an empty city, the look-ups and what closing leaves behind.
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellMapBaseTestKit.h"

#include <gtest/gtest.h>

#include <tuple>

// Each test writes the data tables and map works, opens a small world or city map through the
// fixture's OpenMap, and compares the map's fields with the rows. Tables, works and saved indices
// have to be in place before the opening, which is when the map reads them. Maps left in the
// fixture's list are closed and unrooted at tear-down, so a test may open several in a row. The
// macros below supply the class definitions that the test kit only declares, so they belong in a
// single source file.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UPellTestWorldMap)
IMPLEMENT_CLASS(UPellTestCityMap)

namespace
{
using FMapBase = FPellMapBaseTest;

// The prefix "cm_zone_label_" is 14 characters long, so the city code stands at positions 14 to 16
// and also begins the last eight characters, "ALM_GATE". The fourth id shares the GATE ending but
// has city BRG, so only a comparison of the city code can tell it from the first.
const FString Gate = TEXT("cm_zone_label_ALM_GATE");
const FString Mrkt = TEXT("cm_zone_label_ALM_MRKT");
const FString Exit = TEXT("cm_zone_label_ALM_EXIT");
const FString Other = TEXT("cm_zone_label_BRG_GATE");

// The two functions count from different ends. With 17 characters, "cm_zone_label_ALM" has the
// last eight "abel_ALM", which gives "abe" as a map name, while positions 14 to 16 give ALM. One
// character less and the location code is incomplete, so it reads empty. A map name under eight
// characters reads empty too. Only the full 22-character form gives the same code both ways.
TEST(PellMapIdParts, ShortIdsReadNothingAndLongOnesTheirCodes)
{
    struct FCase
    {
        const TCHAR* Id;
        const TCHAR* MapCity;      // the three that begin the last eight
        const TCHAR* LocationCity; // positions 14 to 16
    } Cases[] = {
        {u"", u"", u""},
        {u"cm_ALM", u"", u""},
        {u"ALM_CITY", u"ALM", u""},
        {u"cm_zone_label_AL", u"lab", u""},
        {u"cm_zone_label_ALM", u"abe", u"ALM"},
        {u"cm_zone_label_ALM_GATE", u"ALM", u"ALM"},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(PellMap_CityOfMapName(C.Id), FString(C.MapCity)) << FString(C.Id).ToUtf8();
        EXPECT_EQ(PellMap_CityOfLocation(C.Id), FString(C.LocationCity)) << FString(C.Id).ToUtf8();
    }
}

// The map name is in small letters and one row mixes both cases, yet both ALM rows stay, in table
// order and with their own spelling. The BRG row is dropped, and so is "cm_short", which is too
// short to hold a city code.
TEST_F(FMapBase, CityMapKeepsRowsOfItsCityWithoutRegardToCase)
{
    Locations(TEXT("citymap_data"), {{Gate}, {TEXT("CM_ZONE_LABEL_alm_MRKT")}, {Other}, {TEXT("cm_short")}});
    auto* Map = OpenMap<UPellTestCityMap>(TEXT("cm_zone_label_alm_gate"));
    ASSERT_EQ(Map->m_LocationInfo.size(), 2u);
    EXPECT_EQ(Map->m_LocationInfo[0].LocationId, Gate);
    EXPECT_EQ(Map->FindLocation(TEXT("cm_zone_label_alm_mrkt")), 1);
    // A missing location is reported as the number of locations, here 2, and not as -1. Callers
    // must compare with the size before using the index.
    EXPECT_EQ(Map->FindLocation(Other), 2);
}

// The names "cm_x" and "" are too short to give a city, and the row "cm_short" gives none either.
// The two missing codes must not count as a match, or that row would appear on the map.
TEST_F(FMapBase, CityMapWithNoMatchingCityOpensEmptyOverTheCentre)
{
    Locations(TEXT("citymap_data"), {{Gate, 1, 500.0f, 500.0f}, {TEXT("cm_short")}});
    for (const TCHAR* Name : {u"cm_zone_label_XYZ_GATE", u"cm_x", u""})
    {
        auto* Map = OpenMap<UPellTestCityMap>(Name);
        EXPECT_TRUE(Map->m_LocationInfo.empty()) << FString(Name).ToUtf8();
        ASSERT_NE(Map->Camera, nullptr);
        // The dropped row at (500, 500) has no influence: with no location to look at, the camera
        // stays over the origin, at the city height of 14400.
        EXPECT_EQ(Map->Camera->Location, FVector(0.0f, 0.0f, 14400.0f));
        EXPECT_EQ(Map->Mode, uint32(PMAPMODE_FadeIn));
        EXPECT_EQ(Map->GetResult().Flags, 0u);
    }
}

// The arrays run in the order gate, market, exit. In the second case the gate is shown and comes
// first, but the exit is shown as well and is the named place, so the start is 2. Current and home
// location begin equal when no indices are saved.
TEST_F(FMapBase, CityStartIsFirstShownPlaceUnlessTheNamedOneIsShown)
{
    Locations(TEXT("citymap_data"), {{Gate}, {Mrkt}, {Exit}});
    struct FCase
    {
        int32 Access[3];
        int32 Visible[3];
        const FString* Name;
        int32 Start;
    } Cases[] = {
        {{0, 1, 3}, {1, 1, 1}, &Gate, 1},  // the gate is not opened: the first shown place
        {{1, 1, 3}, {1, 0, 2}, &Exit, 2},  // the named place replaces an earlier choice
        {{0, 0, 0}, {1, 1, 1}, &Exit, 2},  // nothing shown: the named place
        {{3, 3, 3}, {1, 1, 1}, &Mrkt, 1},
    };
    for (const FCase& C : Cases)
    {
        // The same three names are entered again in each case, so the entries of the case before
        // have to go first.
        Menu->SystemData.ClearMapWorks();
        const FString* Ids[3] = {&Gate, &Mrkt, &Exit};
        for (int32 I = 0; I < 3; ++I)
            Work(*Ids[I], C.Visible[I], C.Access[I]);
        // Access and visibility are read while the map opens, so the works are entered before this
        // call.
        auto* Map = OpenMap<UPellTestCityMap>(*C.Name);
        EXPECT_EQ(Map->m_CurLocationNo, C.Start) << C.Name->ToUtf8();
        EXPECT_EQ(Map->HomeLocation, C.Start);
    }
}

// Without saved indices the name decides, compared without regard to case. With them the name
// loses: BRG alone would give 1 for both, but the saved pair 2 and 0 is used.
TEST_F(FMapBase, WorldMapOpensOnTheNamedLocationOrTheSavedIndices)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_loca_label_ALM")}, {TEXT("wm_loca_label_BRG")},
                                      {TEXT("wm_loca_label_FL1")}});
    auto* Named = OpenMap<UPellTestWorldMap>(TEXT("WM_LOCA_LABEL_brg"));
    EXPECT_EQ(Named->m_CurLocationNo, 1);
    EXPECT_EQ(Named->HomeLocation, 1);
    // A name of no location opens on the first one rather than on none.
    auto* Unknown = OpenMap<UPellTestWorldMap>(TEXT("wm_WLD_WRLD"));
    EXPECT_EQ(Unknown->m_CurLocationNo, 0);
    EXPECT_EQ(Unknown->HomeLocation, 0);

    Maps->SavedCurrentLocation = 2;
    Maps->SavedHomeLocation = 0;
    auto* Saved = OpenMap<UPellTestWorldMap>(TEXT("wm_loca_label_BRG"));
    EXPECT_EQ(Saved->m_CurLocationNo, 2);
    EXPECT_EQ(Saved->HomeLocation, 0);
    // The saved indices are given up once the opening presentation is over.
    EXPECT_EQ(Maps->SavedCurrentLocation, 2);
}

// In these four rows a mark needs access 1 together with a visible work other than 0. Access 3
// gives none even on a visible location, and the pointer then stays null.
TEST_F(FMapBase, NewMarksOnlyForOpenedNewAndVisibleLocations)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}, {TEXT("wm_b")}, {TEXT("wm_c")}, {TEXT("wm_d")}});
    Work(TEXT("wm_a"), 1, 1);
    Work(TEXT("WM_B"), 0, 1); // hidden: no mark; matched without regard to case
    Work(TEXT("wm_c"), 2, 1); // greyed still gets one
    Work(TEXT("wm_d"), 1, 3);
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    ASSERT_EQ(Map->m_LocationInfo.size(), 4u);
    EXPECT_NE(Map->m_LocationInfo[0].m_NewPSC, nullptr);
    EXPECT_EQ(Map->m_LocationInfo[1].m_NewPSC, nullptr);
    // Access 1 was read although the entry is spelled "WM_B". The missing mark therefore comes
    // from the visible work of 0, not from an entry that was not found.
    EXPECT_EQ(Map->m_LocationInfo[1].AccessWork, 1);
    EXPECT_NE(Map->m_LocationInfo[2].m_NewPSC, nullptr);
    EXPECT_EQ(Map->m_LocationInfo[3].m_NewPSC, nullptr);
    // A location with no map-work entry reads -1.
    Locations(TEXT("worldmap_data"), {{TEXT("wm_none")}});
    // Writing the table again clears its old cells, so this map sees the single new row. The map
    // opened before keeps its own four locations.
    auto* Unlisted = OpenMap<UPellTestWorldMap>(TEXT("wm_none"));
    EXPECT_EQ(Unlisted->m_LocationInfo[0].AccessWork, -1);
    EXPECT_EQ(Unlisted->m_LocationInfo[0].VisibleWork, -1);
}

// The row sets all the columns the kit can vary, and the kit adds the fixed label offsets 3 and
// -4. Links are ordered up, left, down, right, so index 0 is up and index 2 is down.
TEST_F(FMapBase, LocationRowReadsItsColumnsAndTheMarkerKind)
{
    Locations(TEXT("worldmap_data"),
              {{TEXT("wm_a"), 1, 100.0f, -200.0f, {TEXT("wm_b"), TEXT(""), TEXT("wm_c"), TEXT("")}, 7},
               {TEXT("wm_b"), 2, 0.0f, 0.0f}});
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    ASSERT_EQ(Map->m_LocationInfo.size(), 2u);
    const FPellMapLocation& A = Map->m_LocationInfo[0];
    EXPECT_EQ(A.LabelKey, FString(TEXT("wm_a_label")));
    // The table counts kinds from 1 and the map from 0, so cell value 1 becomes 0 and indexes
    // MarkerKinds directly.
    EXPECT_EQ(A.MarkerKind, 0);
    EXPECT_FLOAT_EQ(A.X, 100.0f);
    EXPECT_FLOAT_EQ(A.Y, -200.0f);
    // The height has no column in the table; the map supplies 0.5 itself.
    EXPECT_FLOAT_EQ(A.Z, 0.5f);
    EXPECT_FLOAT_EQ(A.LabelOffsetX, 3.0f);
    EXPECT_FLOAT_EQ(A.LabelOffsetY, -4.0f);
    EXPECT_EQ(A.Links[0], FString(TEXT("wm_b")));
    EXPECT_EQ(A.Links[2], FString(TEXT("wm_c")));
    EXPECT_EQ(A.Threshold, 7);
    EXPECT_EQ(A.TextKey, FString(TEXT("wm_a_text")));
    // Kind 1: the city effect widget and its text box.
    EXPECT_FLOAT_EQ(A.EffectOffsetX, 4.0f);
    EXPECT_FLOAT_EQ(A.EffectOffsetY, 6.0f);
    EXPECT_FLOAT_EQ(A.LabelBoxX, -50.0f);
    EXPECT_FLOAT_EQ(A.LabelBoxY, 12.0f);
    EXPECT_FLOAT_EQ(A.LabelBoxWidth, 100.0f);
    EXPECT_FLOAT_EQ(A.LabelBoxHeight, 20.0f);
    // The second row is kind 2, so its label box comes from the field text box, at X -40, and not
    // from the city one at -50.
    EXPECT_FLOAT_EQ(Map->m_LocationInfo[1].LabelBoxX, -40.0f);
    ASSERT_NE(A.MarkerPSC, nullptr);
    // The marker stands exactly on the table position. The widget offset of 4 and 6 is kept apart
    // in EffectOffsetX and EffectOffsetY and is not added here.
    EXPECT_EQ(A.MarkerPSC->Translation, FVector(100.0f, -200.0f, 0.5f));
    EXPECT_GT(A.LabelHandle, 0);
    // The scene lacks the battle kind's effect widget: that kind is absent.
    ASSERT_EQ(Map->MarkerKinds.size(), 4u);
    EXPECT_TRUE(Map->MarkerKinds[2].bPresent);
    EXPECT_FALSE(Map->MarkerKinds[3].bPresent);
}

// Both jump rows lead from wm_b, differing in case and in column 3. The search returns the first
// one in table order, B_0000. The second row has only five cells, which is enough for it to be
// read.
TEST_F(FMapBase, LookUpsIgnoreCaseAndAnswerPastTheEndOrEmpty)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}, {TEXT("wm_b")}});
    Table(TEXT("worldmap_jump_data"),
          {{TEXT("j0"), TEXT(""), TEXT("wm_b"), TEXT("0"), TEXT("B_0000"), TEXT(""), TEXT("5"), TEXT(""), TEXT("1"),
            TEXT("2"), TEXT("1")},
           {TEXT("j1"), TEXT(""), TEXT("WM_B"), TEXT("1"), TEXT("B_0001")}});
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    EXPECT_EQ(Map->FindLocation(TEXT("WM_B")), 1);
    EXPECT_EQ(Map->FindLocation(TEXT("wm_zz")), 2);
    // Location is column 2, destination 4, number 6, fade 8, kind 9 and option 10, each given a
    // value the checks below can recognise.
    const FPellMapJump Jump = Map->FindJump(TEXT("Wm_B"));
    EXPECT_EQ(Jump.Destination, FString(TEXT("B_0000")));
    EXPECT_EQ(Jump.JumpNumber, 5);
    EXPECT_EQ(Jump.JumpFade, 1);
    EXPECT_EQ(Jump.JumpKindValue, 2);
    EXPECT_EQ(Jump.JumpOption, 1);
    // The location wm_a exists but has no jump row. The answer is a blank jump, so callers test
    // JumpLocation for emptiness.
    const FPellMapJump None = Map->FindJump(TEXT("wm_a"));
    EXPECT_TRUE(None.JumpLocation.IsEmpty());
    EXPECT_TRUE(None.Destination.IsEmpty());
}

// The stored result is filled before the loop and is never written again. Outside mode 3 GetResult
// gives a blank one, and it leaves the stored result alone, since mode 3 still finds it after
// modes 0 to 2.
TEST_F(FMapBase, ResultOnlyInModeThree)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}});
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    Map->Result.Flags = PMRF_Decided;
    Map->Result.MapName = TEXT("A_0000");
    for (int32 Mode = 0; Mode <= 6; ++Mode)
    {
        Map->Mode = uint32(Mode);
        const FPellMapResult R = Map->GetResult();
        EXPECT_EQ(R.IsDecided(), Mode == 3) << Mode;
        EXPECT_EQ(R.MapName.IsEmpty(), Mode != 3) << Mode;
    }
}

TEST_F(FMapBase, OpeningSetsTheCameraCursorTalkAndMenuEntries)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a"), 1, 300.0f, 40.0f}, {TEXT("wm_loca_label_JVL"), 1, -10.0f, -2000.0f}});
    // Talk needs this work and the manager's bit together. The end of the test takes them away one
    // at a time.
    Works[108109] = 1;
    Maps->Flags |= PMMF_TalkAllowed;
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    ASSERT_NE(Map->Camera, nullptr);
    EXPECT_EQ(Map->Camera->Location, FVector(300.0f, 40.0f, 3600.0f));
    EXPECT_FLOAT_EQ(Map->Camera->FOVAngle, 10.0f);
    // Rotations count 65536 units to a full turn, so a pitch of -16384 is a quarter turn down and
    // the camera looks straight at the map.
    EXPECT_EQ(Map->Camera->Rotation, FRotator(-16384, 0, 0));
    EXPECT_EQ(Controller->GetViewTarget(), Map->Camera);
    ASSERT_NE(Map->Cursor, nullptr);
    EXPECT_EQ(Map->Cursor->GetPosition(), FVector(300.0f, 40.0f, 10.0f));
    EXPECT_FALSE(Map->TalkFlags & PMAP_TalkDone);
    EXPECT_EQ(Menu->GetMenuEnable(1), 1);
    EXPECT_EQ(Menu->GetMenuEnable(8), 1);
    ASSERT_NE(Map->m_IniLocaEffComp, nullptr);
    // The effect is created during opening but stays hidden.
    EXPECT_FALSE(Map->m_IniLocaEffComp->IsDisp());

    // The special city's camera never goes below -950 on Y.
    auto* Special = OpenMap<UPellTestWorldMap>(TEXT("wm_loca_label_jvl"));
    // The row's Y of -2000 is raised to -950, while X and the height are left as they are.
    EXPECT_EQ(Special->Camera->Location, FVector(-10.0f, -950.0f, 3600.0f));

    // No talk when the field forbids it or the manager's bit is clear.
    Works[108109] = 0;
    EXPECT_TRUE(OpenMap<UPellTestWorldMap>(TEXT("wm_a"))->TalkFlags & PMAP_TalkDone);
    // The work is set back to 1 so that the manager's bit alone decides the next check. The flags
    // are settled at opening, so each check opens another map.
    Works[108109] = 1;
    Maps->Flags &= ~PMMF_TalkAllowed;
    EXPECT_TRUE(OpenMap<UPellTestWorldMap>(TEXT("wm_a"))->TalkFlags & PMAP_TalkDone);
}

TEST_F(FMapBase, CloseLetsGoOfEverythingAndClearsTheScreenState)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}, {TEXT("wm_b")}});
    Work(TEXT("wm_a"), 1, 1);
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    // The camera and the label handle are copied now, because closing nulls the one and empties
    // the list that holds the other.
    APellCameraActor* Camera = Map->Camera;
    const int32 Label = Map->m_LocationInfo[0].LabelHandle;
    // This empties the journal, so the comparison below sees only the calls made by closing.
    FieldCalls();
    // The map leaves the fixture's list so that tear-down does not close it a second time. The
    // test must then take it out of the root set itself, as its last line does.
    Opened.clear();
    Map->Close();
    EXPECT_TRUE(Map->m_LocationInfo.empty());
    EXPECT_TRUE(Map->Messages.empty());
    EXPECT_TRUE(Map->Jumps.empty());
    EXPECT_TRUE(Map->Effects.empty());
    EXPECT_EQ(Map->Camera, nullptr);
    // The actor is only marked for deletion at this point, so its fields can still be read through
    // the kept pointer.
    EXPECT_TRUE(Camera->bDeleteMe);
    EXPECT_FLOAT_EQ(Camera->FOVAngle, 90.0f);
    EXPECT_EQ(Map->Cursor, nullptr);
    EXPECT_EQ(Map->m_IniLocaEffComp, nullptr);
    EXPECT_FALSE(PellMessageManager::Get().HasText(Label));
    EXPECT_EQ(Menu->GetMenuEnable(1), 0);
    EXPECT_EQ(FieldCalls(), (std::vector<std::string>{"ClearMessage(0)", "ClearMessage(1)"}));
    Map->RemoveFromRoot();
}

// With two rows the valid indices are 0 and 1, and the start from the name is 1. Each saved index
// is judged alone: 7 and 0 give current 1 but keep home 0, and 0 and 2 keep current 0 while home,
// one past the end, becomes 1.
TEST_F(FMapBase, SavedIndicesOutsideTheTableFallBackOnTheStart)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}, {TEXT("wm_b")}});
    struct FCase
    {
        int32 SavedCurrent, SavedHome, Current, Home;
    } Cases[] = {{1, 0, 1, 0}, {7, 0, 1, 0}, {-5, 9, 1, 1}, {0, 2, 0, 1}};
    for (const FCase& C : Cases)
    {
        // The end of the presentation resets both saved values to -1, so each case has to write
        // them again.
        Maps->SavedCurrentLocation = C.SavedCurrent;
        Maps->SavedHomeLocation = C.SavedHome;
        auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_b"));
        EXPECT_EQ(Map->m_CurLocationNo, C.Current) << C.SavedCurrent;
        EXPECT_EQ(Map->HomeLocation, C.Home) << C.SavedHome;
        // The presentation's end returns to a valid location and forgets the save.
        Map->Mode = PMAPMODE_FindNewArea;
        // The mode was set by hand to skip the fade, and one call is enough to reach the normal
        // mode.
        Map->UpdateOpening();
        EXPECT_EQ(Map->Mode, uint32(PMAPMODE_Normal));
        EXPECT_GE(Map->m_CurLocationNo, 0);
        EXPECT_LT(Map->m_CurLocationNo, 2);
        EXPECT_EQ(Maps->SavedCurrentLocation, -1);
        EXPECT_EQ(Maps->SavedHomeLocation, -1);
    }
}

TEST_F(FMapBase, CityIconsFollowTheirWorkGatesAndSheets)
{
    UPackage* Icons = CreatePackage(TEXT("MENU_9100_10_INTER"));
    auto* Fx1 = ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(), Icons, FName(TEXT("icon_fx_1")));
    auto* Fx9 = ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(), Icons, FName(TEXT("icon_fx_9")));
    auto* Mat9 = ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(), Icons,
                                                            FName(TEXT("icon_mat_9")));
    UPackage* Func = CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix());
    auto* Marks = ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Func, FName(TEXT("icon_field_mark")));
    for (auto [Row, Number, Effect] : {std::tuple{0, 1, u"icon_fx_1"}, {1, 9, u"icon_fx_9"}, {2, 4, u""}})
    {
        // Column 1 holds the icon number and column 3 the effect. Icon 9 stands in row 1, so
        // effects are found by number and not by row.
        Marks->SetCell(Row, 1, FString::FromInt(Number));
        Marks->SetCell(Row, 3, Effect);
    }
    auto* Materials =
        ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Func, FName(TEXT("icon_field_mark_mat")));
    // The material table works the other way, by row: icon 9 is read from row 9 - 1 = 8. Icon 1
    // would be row 0, which is left empty, so its material is null.
    Materials->SetCell(8, 3, TEXT("icon_mat_9"));
    SheetRows(QuorPlanSheet::word_character, {{TEXT("chara_guard"), FCodes().Text(u"guard").C}});
    SheetRows(QuorPlanSheet::word_map, {{TEXT("map_smith"), FCodes().Text(u"smith").C}});

    std::vector<FString> Row = LocationCells({Gate});
    // The kit's row ends at column 15, so it is widened to reach the list position in columns 43
    // and 44.
    Row.resize(45);
    // Pairs from column 16: icon 1 always; icon 4 behind work 500 (0: off);
    // icon 9 behind work 501. Their labels from column 34.
    Row[16] = TEXT("1");
    Row[18] = TEXT("4");
    Row[19] = TEXT("500");
    Row[20] = TEXT("9");
    Row[21] = TEXT("501");
    Row[34] = TEXT("chara_guard");
    Row[35] = TEXT("map_none");
    Row[36] = TEXT("map_smith");
    Row[43] = TEXT("-200");
    Row[44] = TEXT("120");
    Table(TEXT("citymap_data"), {Row});
    Works[501] = 1;
    auto* Map = OpenMap<UPellTestCityMap>(Gate);
    ASSERT_EQ(Map->m_LocationInfo.size(), 1u);
    const FPellMapLocation& L = Map->m_LocationInfo[0];
    // Work 500 is not set and reads 0, so icon 4 drops out and two of the three remain.
    ASSERT_EQ(L.IconPSCs.size(), 2u);
    EXPECT_EQ(L.IconPSCs[0]->Template, Fx1);
    EXPECT_EQ(L.IconPSCs[1]->Template, Fx9);
    EXPECT_FALSE(L.IconPSCs[1]->IsDisp());
    EXPECT_NE(L.IconPSCs[1]->VFXFlags & PSCFLAG_TreatAsCanvasEffect, 0u) << "drawn with the windows' effects";
    EXPECT_EQ(L.IconPSCs[1]->GetOwner(), PellUI_GetEffectActor());
    ASSERT_EQ(L.IconMaterials.size(), 2u);
    EXPECT_EQ(L.IconMaterials[0], nullptr);
    EXPECT_EQ(L.IconMaterials[1], Mat9);
    ASSERT_EQ(L.IconLabels.size(), 2u);
    // Labels belong to the pair's place in the row, so dropping icon 4 drops column 35 with it and
    // icon 9 keeps column 36. The keys beginning "chara_" and "map_" are found in different
    // sheets.
    EXPECT_EQ(L.IconLabels[0], FCodes().Text(u"guard").C);
    EXPECT_EQ(L.IconLabels[1], FCodes().Text(u"smith").C);
    EXPECT_FLOAT_EQ(L.IconListX, -200.0f);
    EXPECT_FLOAT_EQ(L.IconListY, 120.0f);
}
} // namespace
