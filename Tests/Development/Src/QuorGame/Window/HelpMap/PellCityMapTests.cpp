/*
 * Drives the city map and its description window against small hand-written scenes, then checks
 * the content scenes for the widgets they need. A city is built from a list of places and a list
 * of jump records; deciding on a place picks the record that matches its name and select value and
 * copies it into Result, which the tests read along with the mode, the place's access and the
 * sounds played. The description window works over several frames: new icons wait until it has
 * hidden, so those tests step frames before they look at what is shown.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellCityMap.h"

#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellWorldMapTestKit.h"

#include <gtest/gtest.h>

namespace
{
const FString Square = TEXT("cm_zone_label_ALM_SQUARE");
const FString Inn = TEXT("cm_zone_label_ALM_INN");
const FString Exit = TEXT("cm_zone_label_ALM_EXIT");
const FString Grey = TEXT("cm_zone_label_ALM_GREY");

// The description window's scene: the open, loop and close panels and the
// icon list (a 200 x 40 cell) with its plate, icon and name.
constexpr const char* DescScene = R"(Begin Object Class=PellUIScene Name=ui_cmap_01
    Begin Object Class=PellUIAnimPanel Name=pnl_desc_open
        WidgetId=21
        Size=(X=240.000000,Y=300.000000)
        m_Duration=4.000000
    End Object
    Begin Object Class=PellUIAnimPanel Name=pnl_desc_loop
        WidgetId=17
        Size=(X=240.000000,Y=300.000000)
        m_Duration=4.000000
    End Object
    Begin Object Class=PellUIAnimPanel Name=pnl_desc_close
        WidgetId=20
        Size=(X=240.000000,Y=300.000000)
        m_Duration=4.000000
    End Object
    Begin Object Class=PellUIList Name=lis_desc_icons
        WidgetId=18
        Position=(X=100.000000,Y=200.000000)
        Size=(X=200.000000,Y=40.000000)
        m_RowCount=6
        m_ColumnCount=1
        Begin Object Class=PellUIImage Name=img_desc_plate
            WidgetId=16
            Size=(X=200.000000,Y=40.000000)
            Begin Object Class=UIComp_DrawImage Name=img_desc_plateDraw
                Begin Object Class=UITexture Name=img_desc_plateTexture
                    ImageTexture=Texture2D'MENU_9900_00_INTER.tx_menu_white'
                End Object
                ImageRef=UITexture'img_desc_plateTexture'
            End Object
        End Object
        Begin Object Class=PellUIImage Name=img_desc_icon
            WidgetId=14
            Position=(X=4.000000,Y=4.000000)
            Size=(X=32.000000,Y=32.000000)
            Begin Object Class=UIComp_DrawImage Name=img_desc_iconDraw
            End Object
        End Object
        Begin Object Class=PellUITextBox Name=txb_desc_name
            WidgetId=15
            Position=(X=40.000000,Y=8.000000)
            Size=(X=150.000000,Y=24.000000)
        End Object
    End Object
End Object
)";

// The city names: the first and the last city's effect widgets.
constexpr const char* NameScene = R"(Begin Object Class=PellUIScene Name=ui_cmap_03
    Begin Object Class=PellUIVFX Name=vfx_cmap_cityname_01
        WidgetId=1
        Position=(X=64.000000,Y=56.000000)
        Size=(X=320.000000,Y=64.000000)
        m_Template=ParticleSystem'MENU_1010_00_INTER.ui_vfx_ico_004'
    End Object
    Begin Object Class=PellUIVFX Name=vfx_cmap_cityname_10
        WidgetId=10
        Position=(X=100.000000,Y=80.000000)
        Size=(X=320.000000,Y=64.000000)
        m_Template=ParticleSystem'MENU_1010_00_INTER.ui_vfx_ico_005'
    End Object
End Object
)";

// Both scenes go into the same package, one for the description window and one for the city names.
// The base SetUp has to run first, since the imports build on the fixture it prepares.
class PellCityMapTest : public FPellWorldMapTest
{
protected:
    void SetUp() override
    {
        FPellWorldMapTest::SetUp();
        ImportScenes("MENU_0010_00", DescScene);
        ImportScenes("MENU_0010_00", NameScene);
    }
    // A square with two records (select 0 to the inn's map, 1 out to the
    // world), the inn, the exit and a greyed place.
    UPellCityMap* MakeCity(int32 SquareSelect, bool bWithExit = true)
    {
        // The order here fixes the location numbers the tests use: 0 is the square, 1 the inn, 2
        // the greyed place and 3 the exit. The exit is added last so that leaving it out does not
        // shift the others; a new place put before it would change the numbers expected below.
        std::vector<FPlace> Places = {
            {.Id = Square, .Access = 1, .Select = SquareSelect, .X = 10.0f, .Y = 20.0f},
            {.Id = Inn, .X = 30.0f, .Y = 40.0f},
            {.Id = Grey, .Visible = 2}};
        if (bWithExit)
            Places.push_back({.Id = Exit, .X = -50.0f, .Y = -60.0f});
        // The arguments after the name are the select value, the map name, the jump value, a
        // string, then fade, kind and option. The first record spells the square's name in
        // capitals while the place has it in small letters, so select 0 finds it only if names are
        // matched without case. The exit's record stays in the list even when the exit itself is
        // left out.
        UPellCityMap* Map = Make<UPellCityMap>(
            Places, {Jump(TEXT("CM_ZONE_LABEL_ALM_SQUARE"), 0, TEXT("ALM_0002"), 4, FString(), 2, 1, 1),
                     Jump(Square, 1, TEXT("wm_loca_label_ALM"), 6, FString(), 3, 2, 0),
                     Jump(Inn, 0, TEXT("ALM_0003"), 1, FString(), 1, 1, 0),
                     Jump(Exit, 0, TEXT("wm_loca_label_ALM"), 0, FString(), 5, 2, 0)});
        return Map;
    }
    // Rooted because the test's plain pointer does not keep the object from garbage collection.
    // Each test that takes one calls RemoveFromRoot when it has finished with it.
    static UMaterialInstanceConstant* Material()
    {
        auto* M = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
        M->AddToRoot();
        return M;
    }
    // The window comes back still opening, not open; a test that needs it open has to step frames
    // with UntilState.
    UPellCityMapInstDesc* MakeDesc()
    {
        auto* Desc = Create<UPellCityMapInstDesc>();
        Desc->ResetAndOpen();
        return Desc;
    }
};

TEST_F(PellCityMapTest, DecisionTakesTheRecordOfTheMapSelectWork)
{
    struct FCase
    {
        const char* Name;
        int32 Select;
        const TCHAR* MapName;
        float JumpValue;
        int32 Fade, Kind, Option;
        bool bTalk; // cleared for a way out to the world map
    };
    // With select 1 the square skips its own first record and takes the second: wm_loca_label_ALM,
    // jump value 6, fade 3, kind 2, option 0. Select 7 matches no record, yet the decision still
    // goes through: the map fades out, the square's access goes from 1 to 3 and sound 47 plays,
    // while the jump fields stay empty.
    const FCase Cases[] = {
        {"select 0: the first record", 0, u"ALM_0002", 4.0f, 2, 1, 1, true},
        {"select 1: the second record of the place, out to the world", 1, u"wm_loca_label_ALM", 6.0f, 3, 2, 0,
         false},
        {"no record of that select value: nothing taken", 7, u"", 0.0f, 0, 0, 0, true},
    };
    for (const FCase& C : Cases)
    {
        UPellCityMap* Map = MakeCity(C.Select);
        Map->m_CurLocationNo = 0;
        Map->Decide();
        EXPECT_TRUE(Map->Result.IsDecided()) << C.Name;
        EXPECT_EQ(Map->Result.MapName, FString(C.MapName)) << C.Name;
        EXPECT_EQ(Map->Result.JumpValue, C.JumpValue) << C.Name;
        EXPECT_EQ(Map->Result.FadeKind, C.Fade) << C.Name;
        EXPECT_EQ(Map->Result.JumpKind, C.Kind) << C.Name;
        EXPECT_EQ(uint32(Map->Result.Option), uint32(C.Option)) << C.Name;
        EXPECT_EQ(TalkAllowed(), C.bTalk) << C.Name;
        EXPECT_EQ(Map->Mode, uint32(PMAPMODE_FadeOut)) << C.Name;
        EXPECT_EQ(AccessOf(Square), 3) << C.Name;
        EXPECT_EQ(Played(), std::vector<int32>{47}) << C.Name;
    }
}

TEST_F(PellCityMapTest, DecisionDuringATitleReturnOrOnAGreyedPlaceDoesNothing)
{
    struct FCase
    {
        const char* Name;
        int32 Location;
        const TCHAR* HeldName;
        std::vector<int32> Sounds;
    };
    // Both refusals leave the held map name, the normal mode and the square's access of 1 as they
    // were. They differ in sound: the title return is silent, the greyed place plays 48.
    const FCase Cases[] = {{"title return", 0, u"TTL_0000", {}}, {"greyed", 2, u"", {48}}};
    for (const FCase& C : Cases)
    {
        UPellCityMap* Map = MakeCity(0);
        Map->m_CurLocationNo = C.Location;
        Map->Result.MapName = C.HeldName;
        Map->Decision = PMAP_DECISION_NoMessage;
        Map->Decide();
        EXPECT_FALSE(Map->Result.IsDecided()) << C.Name;
        EXPECT_EQ(Map->Result.MapName, FString(C.HeldName)) << C.Name;
        EXPECT_EQ(Map->Mode, uint32(PMAPMODE_Normal)) << C.Name;
        EXPECT_EQ(AccessOf(Square), 1) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
    }
}

TEST_F(PellCityMapTest, LeavingNamesTheWorldLocationOfTheCity)
{
    UPellCityMap* Map = MakeCity(0);
    Map->m_CurLocationNo = 1; // the inn: its first record gives the fade
    // Talk and the jump value are set beforehand so that the checks below can tell a reset from a
    // value that was never touched. Of the inn's record only the fade of 1 comes through: its map
    // ALM_0003, jump value 1 and kind 1 give way to the world location, 0 and 2.
    Maps->Flags |= PMMF_TalkAllowed;
    Map->Result.JumpValue = 3.0f;
    Map->Extra();
    EXPECT_TRUE(Map->Result.IsDecided());
    EXPECT_EQ(Map->Result.MapName, FString(TEXT("wm_loca_label_ALM")));
    EXPECT_EQ(Map->Result.FadeKind, 1);
    EXPECT_EQ(Map->Result.JumpValue, 0.0f);
    EXPECT_EQ(Map->Result.JumpKind, 2);
    EXPECT_FALSE(TalkAllowed());
    EXPECT_EQ(Map->Mode, uint32(PMAPMODE_FadeOut));
}

TEST_F(PellCityMapTest, CancelGoesToTheExitOrStaysWhenTheCityHasNone)
{
    struct FCase
    {
        const char* Name;
        bool bWithExit;
        int32 After;
        float CursorX;
    };
    // With an exit the cursor heads for location 3 at X -50; without one it stays on the inn and
    // its target is the inn's own X of 30. The sound, the rate and the change of trigger are the
    // same either way. As the exit's record is there in both cases, it is the place that decides.
    const FCase Cases[] = {{"with an exit", true, 3, -50.0f}, {"without one", false, 1, 30.0f}};
    for (const FCase& C : Cases)
    {
        UPellCityMap* Map = MakeCity(0, C.bWithExit);
        Map->m_CurLocationNo = 1;
        Map->MessageTrigger = PMAP_TRIGGER_Decide;
        Map->Cancel();
        EXPECT_EQ(Map->m_CurLocationNo, C.After) << C.Name;
        EXPECT_FLOAT_EQ(Map->Cursor->TargetX, C.CursorX) << C.Name;
        EXPECT_FLOAT_EQ(Map->Cursor->Rate, 0.6f) << C.Name;
        EXPECT_EQ(Played(), std::vector<int32>{50}) << C.Name;
        EXPECT_EQ(Map->MessageTrigger, PMAP_TRIGGER_Moved) << C.Name;
    }
}

TEST_F(PellCityMapTest, OpeningPlacesTheNameEffectOfTheCityOfTheMapName)
{
    struct FCase
    {
        const TCHAR* MapName;
        const TCHAR* Effect; // null: no name effect
        float X, Y;
    };
    const FCase Cases[] = {
        {u"cm_ALM_CITY", u"ui_vfx_ico_004", 64.0f, 56.0f},
        {u"cm_jvl_city", u"ui_vfx_ico_005", 100.0f, 80.0f}, // codes compare without case
        {u"cm_XYZ_CITY", nullptr, 0.0f, 0.0f},
        {u"cm_ALM", nullptr, 0.0f, 0.0f}, // too short to hold a city
    };
    for (const FCase& C : Cases)
    {
        UPellCityMap* Map = OpenMap<UPellCityMap>(C.MapName);
        const std::string Name = FString(C.MapName).ToUtf8();
        if (!C.Effect)
        {
            // Nothing was created, so the checks below, which dereference the effect, must be
            // skipped.
            EXPECT_EQ(Map->m_DecoNameEff, nullptr) << Name;
            continue;
        }
        ASSERT_NE(Map->m_DecoNameEff, nullptr) << Name;
        EXPECT_EQ(Map->m_DecoNameEff->Template, PellTest_Effect(u"MENU_1010_00_INTER", C.Effect)) << Name;
        EXPECT_EQ(FVector(Map->DecoX, Map->DecoY, Map->DecoZ), FVector(C.X, C.Y, 0.0f)) << Name;
        // The effect's place is checked twice: as the stored widget position, and as the screen
        // position worked back from the component, which needs a small tolerance.
        const FVector At = GetComponentScreenPosition(*Map->m_DecoNameEff);
        EXPECT_NEAR(At.X, C.X, 0.01f) << Name;
        EXPECT_NEAR(At.Y, C.Y, 0.01f) << Name;
        // Closing takes it away.
        Map->Close();
        EXPECT_EQ(Map->m_DecoNameEff, nullptr) << Name;
    }
}

TEST_F(PellCityMapTest, DescriptionWindowShowsANewIconSetOnceItHasHidden)
{
    UPellCityMapInstDesc* Desc = MakeDesc();
    ASSERT_NE(Desc, nullptr);
    ASSERT_NE(Desc->UIScene, nullptr);
    EXPECT_EQ(Desc->GetLayer(), 2);
    EXPECT_EQ(Desc->GetState(), PELLWINDOW_OPENING);
    UMaterialInstanceConstant* A = Material();
    UMaterialInstanceConstant* B = Material();
    // The window is still opening here, so the set is only marked as pending. On the way to the
    // open state it hides, takes over the materials and offsets, and clears the mark.
    Desc->SetIcons({A, B}, {FPellCodes(), FPellCodes()}, 40.0f, 30.0f);
    EXPECT_TRUE(Desc->DescFlags & PCMDESC_Pending);
    EXPECT_TRUE(Desc->ShownMaterials.empty()) << "waits for the hide";
    UntilState(Desc, PELLWINDOW_OPEN);
    ASSERT_EQ(Desc->GetState(), PELLWINDOW_OPEN);
    EXPECT_FALSE(Desc->DescFlags & PCMDESC_Pending);
    EXPECT_EQ(Desc->ShownMaterials, (TArray<UMaterialInstanceConstant*>{A, B}));
    EXPECT_EQ(Desc->DrawOffsetX, 40.0f);
    EXPECT_EQ(Desc->DrawOffsetY, 30.0f);

    // A place without icons: the window hides and stays hidden.
    Desc->SetIcons({}, {}, 0.0f, 0.0f);
    // A fixed run of frames, not a wait for the hidden state: such a wait would end at the first
    // hidden frame and miss a window that opens again.
    for (int32 I = 0; I < 60; ++I)
        Frame();
    EXPECT_EQ(Desc->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_TRUE(Desc->ShownMaterials.empty());
    A->RemoveFromRoot();
    B->RemoveFromRoot();
}

TEST_F(PellCityMapTest, DescriptionWindowDrawsAPlateAndAnIconPerShownIcon)
{
    UPellCityMapInstDesc* Desc = MakeDesc();
    UMaterialInstanceConstant* A = Material();
    UMaterialInstanceConstant* B = Material();
    Desc->SetIcons({A, B}, {FPellCodes(), FPellCodes()}, 40.0f, 30.0f);
    UntilState(Desc, PELLWINDOW_OPEN);
    // Four different channel values, so that a swapped or dropped channel shows up in the
    // comparisons below.
    Desc->SetColor(1.0f, 0.5f, 0.25f, 0.75f);
    // The result is dropped on purpose: the call clears what earlier frames drew, so the count
    // below covers this Draw alone.
    Glyphs();
    Desc->Draw(Canvas.get());
    int32 Plates = 0;
    for (const FDrawnGlyph& G : Glyphs())
        for (int32 I = 0; I < 2; ++I)
        {
            // Cell i of the list at (100, 200 + 40 i), moved by the draw offset.
            const float CellY = 200.0f + 40.0f * float(I) + 30.0f;
            // The 200 x 40 size tells a plate from the 32 x 32 icon. With the offset of 40 and 30,
            // the two plates are expected at (140, 230) and (140, 270).
            if (std::abs(G.W - 200.0f) < 0.5f && std::abs(G.H - 40.0f) < 0.5f &&
                std::abs(G.X - 140.0f) < 0.5f && std::abs(G.Y - CellY) < 0.5f && G.Color == Desc->GetColor())
                ++Plates;
        }
    EXPECT_EQ(Plates, 2);
    // Each icon picture takes the window colour.
    for (UMaterialInstanceConstant* M : {A, B})
    {
        FLinearColor Colour;
        ASSERT_TRUE(M->GetVectorParameterValue(FName(TEXT("Color")), Colour));
        EXPECT_EQ(Colour, FLinearColor(1.0f, 0.5f, 0.25f, 0.75f));
        M->RemoveFromRoot();
    }
}
} // namespace

namespace
{
// Uses the common window fixture, so the hand-written scenes above are not imported and the
// content's own scenes are what gets read.
class PellCityMapContentTest : public FPellCommonWindowTest
{
};

TEST_F(PellCityMapContentTest, TheMapScenesHoldTheWidgetsTheMapsRead)
{
    ImportContentScenes(TEXT("MENU_0010_00"), "MENU_0010_00_JA.t3d", true);
    FString Error;
    // Scenes are looked up under the package name plus the suffix of the current language, not
    // under the bare name.
    const FString Package = FString(TEXT("MENU_0010_00")) + Pell_CurrentLanguageSuffix();
    struct FCase
    {
        const TCHAR* Scene;
        std::vector<int32> Ids;
    };
    // Ids 14 to 18, 20 and 21 of ui_cmap_01 are the ones DescScene declares by hand, so a change
    // to those ids has to be made in both places.
    const FCase Cases[] = {
        {u"ui_wmap_02", {1, 2, 3, 4, 5, 6, 7, 8, 12, 13}},
        {u"ui_cmap_01", {1, 2, 10, 11, 14, 15, 16, 17, 18, 20, 21}},
    };
    for (const FCase& C : Cases)
    {
        UUIScene* Scene = UUIScene::LoadScene(Package, C.Scene, Error);
        ASSERT_NE(Scene, nullptr) << Error.ToUtf8();
        for (int32 Id : C.Ids)
            EXPECT_NE(PellUI_FindChildWidget(Scene, Id), nullptr)
                << FString(C.Scene).ToUtf8() << " widget " << Id;
    }
    UUIScene* Names = UUIScene::LoadScene(Package, TEXT("ui_cmap_03"), Error);
    ASSERT_NE(Names, nullptr) << Error.ToUtf8();
    // Widget names count from 01 while the code table counts from 0, so the first code belongs to
    // vfx_cmap_cityname_01. A code added to the table needs a widget with the next number and a
    // template of its own.
    for (int32 I = 1; I <= int32(PELLMAP_CITY_CODES.size()); ++I)
    {
        const FString Name = FString::Printf(TEXT("vfx_cmap_cityname_%02d"), I);
        // The cast gives null both for a missing widget and for one of another class, so the
        // assert below catches either before the template is read.
        auto* Widget = Cast<UPellUIVFX>(Names->FindChildByName(FName(*Name)));
        ASSERT_NE(Widget, nullptr) << Name.ToUtf8();
        EXPECT_NE(Widget->m_Template, nullptr) << Name.ToUtf8();
    }
}
} // namespace
