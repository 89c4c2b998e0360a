// The map base's drawing: the projection through the map camera, the label
// alpha by screen position, and the looks of greyed locations, the party
// menu and the whole-map view.
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellMapBaseTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using FMapDraw = FPellMapBaseTest;

// Looks places its camera at this height and YAtNX computes with it, so the two agree only while
// both use this constant.
constexpr float CameraHeight = 3600.0f;
// The map Y that the camera straight above (0, 0) sees at nx.
float YAtNX(float NX)
{
    // Half the visible width is the tangent of five degrees times the distance from the camera to
    // the plane at Z 0.5, about 314.9 units. NX 0.9 therefore gives a Y of about 283.4.
    return NX * std::tan(0.08726646f) * (CameraHeight - 0.5f);
}

// Two fades are checked. Towards the sides alpha falls linearly from 1 at |NX| 0.8 to 0 at 1.0.
// Vertically it is 2 minus NY squared times 1.7777778, held between 0 and 1: NY 0.75 gives exactly
// 1, 0.85 gives about 0.716, and 1.2 would give -0.56 and ends at 0.
TEST(PellMapLabelAlpha, FadesTowardsTheSidesAndOutsideTheEllipse)
{
    struct FCase
    {
        float NX, NY, Alpha;
    } Cases[] = {
        {0.0f, 0.0f, 1.0f},   {0.8f, 0.0f, 1.0f},  {0.9f, 0.0f, 0.5f},  {-0.9f, 0.0f, 0.5f},
        {1.0f, 0.0f, 0.0f},   {1.1f, 0.0f, 0.0f},  {-1.2f, 0.0f, 0.0f}, {0.0f, 0.75f, 1.0f},
        {0.0f, 0.85f, 2.0f - 0.85f * 0.85f * 1.7777778f}, {0.0f, 1.2f, 0.0f},
    };
    for (const FCase& C : Cases)
        EXPECT_NEAR(UPellMapBase::LabelAlpha(C.NX, C.NY), C.Alpha, 1e-4f) << C.NX << ", " << C.NY;
}

class FMapDrawLooks : public FPellMapBaseTest
{
protected:
    // A map over the base with its camera straight above (0, 0) and one
    // location for each (X, Y, visible work, access work), each with a
    // marker, a "new" mark and a label text.
    template <class T> T* Looks(std::initializer_list<std::array<float, 4>> Places)
    {
        auto* Map = ConstructObject<T>(T::StaticClass(), GetTransientPackage());
        // Rooting keeps the garbage collector from freeing the map, and the entry in Built lets
        // TearDown undo it.
        Map->AddToRoot();
        Built.push_back(Map);
        Map->CameraX = 0.0f;
        Map->CameraY = 0.0f;
        Map->CameraZ = CameraHeight;
        for (const auto& P : Places)
        {
            FPellMapLocation L;
            L.X = P[0];
            L.Y = P[1];
            // The works travel as floats beside the coordinates; small whole numbers survive the
            // cast back exactly.
            L.VisibleWork = int32(P[2]);
            L.AccessWork = int32(P[3]);
            L.MarkerPSC = ConstructObject<UParticleSystemComponent>(UParticleSystemComponent::StaticClass(), Map);
            L.m_NewPSC = ConstructObject<UParticleSystemComponent>(UParticleSystemComponent::StaticClass(), Map);
            // The text lives in the message manager and the location holds just its handle, so
            // every label made here has to be released in TearDown.
            L.LabelHandle = PellMessageManager::Get().CreateText(FCodes().Text(u"ab").Code(PELLCODE_MessageEnd).C, 0, 0,
                                                                Font, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
            Map->m_LocationInfo.push_back(L);
        }
        return Map;
    }
    void TearDown() override
    {
        // Covers every map the test built, since one test may call Looks several times. The
        // handles are released while the map's locations can still be read, and the base fixture
        // is torn down last.
        for (UPellMapBase* Map : Built)
        {
            for (FPellMapLocation& L : Map->m_LocationInfo)
                PellMessageManager::Get().ReleaseText(L.LabelHandle);
            Map->RemoveFromRoot();
        }
        FPellMapBaseTest::TearDown();
    }
    void Draw(UPellMapBase* Map)
    {
        // The canvas is a fixture member, so it outlives this call and stays valid for checks
        // after drawing; the next Draw replaces it.
        Canvas = std::make_unique<FCanvas>(&Target);
        Map->Draw(Canvas.get());
    }
    static FLinearColor LabelColour(const FPellMapLocation& L)
    {
        const FPellTextEntry* Text = PellMessageManager::Get().FindText(L.LabelHandle);
        // A handle without a text gives -1 in all channels. No test expects that value, so a lost
        // label shows up as a failed comparison instead of a null access.
        return Text ? Text->Colour : FLinearColor(-1, -1, -1, -1);
    }
    std::vector<UPellMapBase*> Built;
};

TEST_F(FMapDrawLooks, ProjectionCentresTheCameraPointWithXUpAndYRight)
{
    auto* Map = Looks<UPellTestWorldMap>({});
    const FMatrix VP = Map->BuildViewProjection();
    // (640, 360) is the middle of a 1280 by 720 layout, where a point straight below the camera
    // must land.
    const auto Centre = Map->Project(VP, 0.0f, 0.0f, 0.5f);
    EXPECT_NEAR(Centre.X, 640.0f, 1e-3f);
    EXPECT_NEAR(Centre.Y, 360.0f, 1e-3f);
    EXPECT_GT(Map->Project(VP, 0.0f, 100.0f, 0.5f).X, 640.0f);
    EXPECT_LT(Map->Project(VP, 100.0f, 0.0f, 0.5f).Y, 360.0f);
    // Ties YAtNX to the real projection. The fade tests below place their locations with that
    // helper and rely on this agreement.
    EXPECT_NEAR(Map->Project(VP, 0.0f, YAtNX(0.9f), 0.5f).NX, 0.9f, 1e-4f);
}

TEST_F(FMapDrawLooks, LabelAtNinetyPercentIsHalfFadedOnTheWorldMapOnly)
{
    // The first location sits halfway through the side fade and the second at the centre, so one
    // draw gives both a faded and a full alpha.
    auto* World = Looks<UPellTestWorldMap>({{0.0f, YAtNX(0.9f), 1, 3}, {0.0f, 0.0f, 1, 3}});
    Draw(World);
    EXPECT_NEAR(World->m_LocationInfo[0].A, 0.5f, 1e-3f);
    EXPECT_NEAR(World->m_LocationInfo[1].A, 1.0f, 1e-6f);
    // The alpha kept in the location must also reach the label text and the marker component.
    EXPECT_NEAR(LabelColour(World->m_LocationInfo[0]).A, 0.5f, 1e-3f);
    EXPECT_NEAR(World->m_LocationInfo[0].MarkerPSC->ComponentColour.A, 0.5f, 1e-3f);

    // The same position on a city map keeps full alpha, which shows that the side fade depends on
    // the kind of map.
    auto* City = Looks<UPellTestCityMap>({{0.0f, YAtNX(0.9f), 1, 3}});
    Draw(City);
    EXPECT_FLOAT_EQ(City->m_LocationInfo[0].A, 1.0f);
}

TEST_F(FMapDrawLooks, GreyedPartyMenuAndHiddenLooks)
{
    struct FCase
    {
        const char* Name;
        int32 Visible;
        bool bPartyOpen;
        float Shade;       // R, G and B of everything
        float MarkerAlpha; // the marker keeps its alpha
        float OtherAlpha;  // label, "new" mark, icons
    } Cases[] = {
        {"plain", 1, false, 1.0f, 0.5f, 0.5f},
        {"greyed: half bright, same alpha", 2, false, 0.5f, 0.5f, 0.5f},
        {"party menu: the marker keeps its alpha", 1, true, 1.0f, 0.5f, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        Menu->GetMenuParty()->SetOpenFlags(C.bPartyOpen ? DAXPARTY_OPEN_SHARED : 0);
        // Placing the location at NX 0.9 makes the expected alpha 0.5. At the centre it would be
        // 1, and a marker that kept its alpha could not be told from one that was reset to full.
        auto* Map = Looks<UPellTestWorldMap>({{0.0f, YAtNX(0.9f), float(C.Visible), 1}});
        Draw(Map);
        const FPellMapLocation& L = Map->m_LocationInfo[0];
        EXPECT_FLOAT_EQ(L.R, C.Shade) << C.Name;
        EXPECT_FLOAT_EQ(L.MarkerPSC->ComponentColour.G, C.Shade) << C.Name;
        EXPECT_NEAR(L.MarkerPSC->ComponentColour.A, C.MarkerAlpha, 1e-3f) << C.Name;
        EXPECT_NEAR(L.m_NewPSC->ComponentColour.A, C.OtherAlpha, 1e-3f) << C.Name;
        EXPECT_NEAR(LabelColour(L).A, C.OtherAlpha, 1e-3f) << C.Name;
        EXPECT_FLOAT_EQ(LabelColour(L).B, C.Shade) << C.Name;
        EXPECT_TRUE(L.MarkerPSC->IsDisp()) << C.Name;
    }
    // The last case leaves the party menu open, so the flags are cleared before the hidden looks
    // are drawn.
    Menu->GetMenuParty()->SetOpenFlags(0);

    // Not opened yet, hidden, or past the progress: the marker is switched off.
    Works[0] = 1;
    // In order: access work 0, visible work 0, and access work 2. Access works 1 and 3 do show a
    // marker in the cases above.
    auto* Map = Looks<UPellTestWorldMap>({{0, 0, 1, 0}, {0, 0, 0, 3}, {0, 0, 1, 2}});
    FPellMapLocation Late;
    Map->m_LocationInfo.push_back(Late);
    Map->m_LocationInfo[3].VisibleWork = 1;
    Map->m_LocationInfo[3].AccessWork = 3;
    // The progress in Works[0] is 1, below this threshold of 2, so the location counts as not
    // reached although its two works would show it.
    Map->m_LocationInfo[3].Threshold = 2;
    // This entry was not made by Looks, so it needs its own marker for the loop below to read.
    Map->m_LocationInfo[3].MarkerPSC =
        ConstructObject<UParticleSystemComponent>(UParticleSystemComponent::StaticClass(), Map);
    Draw(Map);
    for (const FPellMapLocation& L : Map->m_LocationInfo)
    {
        EXPECT_FALSE(L.MarkerPSC->IsDisp());
        EXPECT_FALSE(L.MarkerPSC->bHiddenPause);
    }
}

TEST_F(FMapDrawLooks, WholeViewShowsOnlyTheCurrentLabel)
{
    // The current location, index 1, is also the greyed one, so the test sees whether greying
    // survives in the whole view.
    auto* Map = Looks<UPellTestWorldMap>({{0, 0, 1, 3}, {50, 50, 2, 3}, {-50, 0, 1, 1}});
    Map->ViewFlags |= PMAP_WholeView;
    Map->m_CurLocationNo = 1;
    Draw(Map);
    // The other labels turn fully transparent but keep white as their colour.
    EXPECT_EQ(LabelColour(Map->m_LocationInfo[0]), FLinearColor(1, 1, 1, 0));
    EXPECT_EQ(LabelColour(Map->m_LocationInfo[2]), FLinearColor(1, 1, 1, 0));
    const FLinearColor Current = LabelColour(Map->m_LocationInfo[1]);
    EXPECT_FLOAT_EQ(Current.R, 0.5f);
    EXPECT_NEAR(Current.A, Map->m_LocationInfo[1].A, 1e-6f);
    // Y 50 is about NX 0.16, far inside the 0.8 where the side fade starts, so the label is
    // practically opaque.
    EXPECT_GT(Current.A, 0.9f);
}

// The city map's icon row: list widget 10 with its effect item 11, four
// cells of 26 across.
constexpr const char* CityIconScene = R"(Begin Object Class=PellUIScene Name=ui_cmap_01
    Begin Object Class=PellUIList Name=lis_cmap_icons
        WidgetId=10
        Position=(X=-52.000000,Y=-48.000000)
        Size=(X=26.000000,Y=26.000000)
        m_RowCount=1
        m_ColumnCount=4
        Begin Object Class=PellUIVFX Name=vfx_cmap_icon
            WidgetId=11
            Position=(X=1.000000,Y=1.000000)
            Size=(X=24.000000,Y=24.000000)
            m_Scale=0.750000
        End Object
    End Object
End Object
)";

TEST_F(FMapDrawLooks, CityIconsSitInTheListCellsOverTheirLocation)
{
    UPellUIList::StaticClass();
    ImportScenes("MENU_0010_00", CityIconScene);
    auto* Map = Looks<UPellTestCityMap>({{0.0f, 0.0f, 1, 3}, {0.0f, 0.0f, 1, 0}});
    // The height differs from the one Looks sets, but a location straight below the camera still
    // projects to the screen centre.
    Map->CameraZ = 14400.0f;
    FString Error;
    UUIScene* Loaded = UUIScene::LoadScene(TEXT("MENU_0010_00") + Pell_CurrentLanguageSuffix(), TEXT("ui_cmap_01"), Error);
    ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
    Map->Scene = GetUISceneClient()->OpenScene(Loaded, nullptr);
    ASSERT_NE(Map->Scene, nullptr);
    // The opened scene gets one update, with no time passing, before Draw places the icons by its
    // list cells.
    Map->Scene->UpdateScene(0.0f);
    for (FPellMapLocation& L : Map->m_LocationInfo)
        for (int32 I = 0; I < 2; ++I)
            L.IconPSCs.push_back(
                ConstructObject<UParticleSystemComponent>(UParticleSystemComponent::StaticClass(), Map));
    Draw(Map);
    const FPellMapLocation& Shown = Map->m_LocationInfo[0];
    // The projected point (640, 360), the cell's item place, half the item.
    EXPECT_EQ(GetComponentScreenPosition(*Shown.IconPSCs[0]), FVector(640 - 51 + 12, 360 - 47 + 12, 0));
    // The list starts at (-52, -48) and the item at (1, 1) inside its cell, giving (-51, -47);
    // half of the 24 wide item adds 12. The first icon lands at (601, 325), and the second one
    // cell of 26 further right, at (627, 325).
    EXPECT_EQ(GetComponentScreenPosition(*Shown.IconPSCs[1]), FVector(640 - 51 + 26 + 12, 360 - 47 + 12, 0));
    EXPECT_FLOAT_EQ(Shown.IconPSCs[1]->Scale, 0.75f);
    EXPECT_TRUE(Shown.IconPSCs[1]->IsDisp());
    // A location not opened yet keeps its icons off.
    EXPECT_FALSE(Map->m_LocationInfo[1].IconPSCs[0]->IsDisp());
    PellWindow_CloseScene(Map->Scene);
}
} // namespace
