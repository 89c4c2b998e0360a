// The world and city maps' tests: over the map base's kit, maps made with
// their locations and jump records in place (no opening), a camera, a map
// cursor and the map-work entries of the locations.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellCityMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMap.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellCursorTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellMapBaseTestKit.h"

class FPellWorldMapTest : public FPellMapBaseTest
{
protected:
    void SetUp() override
    {
        UPellWorldMap::StaticClass();
        UPellCityMap::StaticClass();
        UPellCityMapInstDesc::StaticClass();
        FPellMapBaseTest::SetUp();
        PellTest_Effect(u"MENU_1010_00_INTER", u"ui_vfx_ico_004");
        PellTest_Effect(u"MENU_1010_00_INTER", u"ui_vfx_ico_005");
    }
    void TearDown() override
    {
        for (UPellMapBase* Map : Made)
        {
            if (Map->Cursor)
                Map->Cursor->Release();
            Map->RemoveFromRoot();
        }
        Made.clear();
        FPellMapBaseTest::TearDown();
    }

    // A location of the table, its map-work entry written too (the entries
    // of an earlier map go).
    struct FPlace
    {
        FString Id;
        int32 Visible = 1;
        int32 Access = 3;
        int32 Select = 0;
        float X = 0.0f;
        float Y = 0.0f;
    };
    // A jump record: location, select value, destination, number, city entry, fade, kind, option.
    static FPellMapJump Jump(const FString& Location, int32 Select, const FString& Destination, int32 Number,
                             const FString& Entry = FString(), int32 Fade = 0, int32 Kind = 0,
                             int32 Option = 0)
    {
        FPellMapJump J;
        J.JumpLocation = Location;
        J.SelectValue = Select;
        J.Destination = Destination;
        J.JumpNumber = Number;
        J.CityEntry = Entry;
        J.JumpFade = Fade;
        J.JumpKindValue = Kind;
        J.JumpOption = Option;
        return J;
    }

    template <class T> T* Make(const std::vector<FPlace>& Places, const std::vector<FPellMapJump>& Records)
    {
        auto* Map = ConstructObject<T>(T::StaticClass(), GetTransientPackage());
        Map->AddToRoot();
        Made.push_back(Map);
        Menu->SystemData.ClearMapWorks();
        for (const FPlace& P : Places)
        {
            FPellMapLocation L;
            L.LocationId = P.Id;
            L.VisibleWork = P.Visible;
            L.AccessWork = P.Access;
            L.X = P.X;
            L.Y = P.Y;
            Map->m_LocationInfo.push_back(L);
            Work(P.Id, P.Visible, P.Access, P.Select);
        }
        Map->Jumps = Records;
        Map->Camera = Cast<APellCameraActor>(World->SpawnActor(APellCameraActor::StaticClass()));
        Map->CameraZ = 3600.0f;
        Map->Camera->Location = FVector(0.0f, 0.0f, Map->CameraZ);
        Map->Cursor = ConstructObject<UPellCursor3D>(GetTransientPackage());
        Map->Cursor->Create(T::StaticClass() == UPellWorldMap::StaticClass() ? PCUR3D_KIND_WORLD
                                                                             : PCUR3D_KIND_CITY);
        Map->Mode = PMAPMODE_Normal;
        Map->InputFlags |= PMAP_DecidePending;
        Map->Decision = 0;
        Played();
        return Map;
    }
    bool TalkAllowed() const { return (Maps->Flags & PMMF_TalkAllowed) != 0; }
    int32 AccessOf(const FString& Id) const { return Game->WCMap_GetAccessWork(Id); }

    std::vector<UPellMapBase*> Made;
};
