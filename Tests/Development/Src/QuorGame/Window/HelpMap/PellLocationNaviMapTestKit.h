// The location navigation map's tests: the common windows' kit (menu
// manager, window manager, world), the content's navigation-map scene, a
// map manager, a field manager with the content's field tables, a game
// player controller with a pawn and a camera, empty icon effects in memory
// an "icon_field_navi" table of two field icon kinds, and the shader sources.
#pragma once

#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/Volume.h"
#include "Platform/Engine/WorldCollision.h"
#include "Platform/Render/GlobalShader.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// The field icon kinds the test table lists, and one it lists outside the
// kinds with map icons.
inline constexpr int32 NaviTestKindNpc = 1;
inline constexpr int32 NaviTestKindChest = 14;
inline constexpr int32 NaviTestKindNoIcon = 12;

class FLocationNaviMapTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        AQuorPlayerController::StaticClass();
        AQuorPawnFieldActor::StaticClass();
        AQuorPawnFieldEnemy::StaticClass();
        APellLocationNaviMap::StaticClass();
        ACameraActor::StaticClass();
        UBrushComponent::StaticClass();
        UVFXParticleSystemComponent::StaticClass();
        UObject::StaticInitClasses();
        ImportContentScenes(TEXT("MENU_0020_01"), "MENU_0020_01_JA.t3d", true);

        for (const TCHAR* Name : {TEXT("me1v_navi_pc01a_1tu01_vfx01"), TEXT("me1v_navi_vi01a_1tu01_vfx01"),
                                  TEXT("ui_nmp_cursor_001"), TEXT("ui_nmp_cursor_002"), TEXT("ui_nmp_cursor_003"),
                                  TEXT("me1v_navi_no01a_1tu01_vfx01"), TEXT("me1v_navi_ew01a_1tu01_vfx01"),
                                  TEXT("ui_navi_fld_npc"), TEXT("ui_navi_fld_chest"), TEXT("ui_navi_fld_none")})
            ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(), CreatePackage(PELL_NAVI_ICON_PACKAGE),
                                             FName(Name));
        UPellMenuData* Icons = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("icon_field_navi")));
        const std::pair<int32, const TCHAR*> Rows[] = {{NaviTestKindNpc, TEXT("ui_navi_fld_npc")},
                                                       {NaviTestKindChest, TEXT("ui_navi_fld_chest")},
                                                       {NaviTestKindNpc, TEXT("ui_navi_fld_chest")},
                                                       {NaviTestKindNoIcon, TEXT("ui_navi_fld_none")}};
        int32 Row = 0;
        for (const auto& [Kind, Effect] : Rows)
        {
            Icons->SetCell(Row, 0, FString::Printf(TEXT("n%d"), Row));
            Icons->SetCell(Row, 1, FString::Printf(TEXT("%d"), Kind));
            Icons->SetCell(Row, 3, Effect);
            ++Row;
        }
        Menu->Resources.LoadResidents();

        // The field's tables of the content, in memory.
        UQuorBinaryResource::StaticClass();
        PutTableText(FIELD_DATA_PACKAGE, ReadContent("Field/P_FIELD_DATA.tbl"));
        Field = ConstructObject<UQuorField>();
        Field->AddToRoot();
        SavedField = GQuorField;
        GQuorField = Field;
        ASSERT_TRUE(Field->Tables.Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
        ASSERT_TRUE(Field->Tables.JumpLines.Load(FIELD_DATA_PACKAGE, TEXT("DATA_JUMPLINE")));
        Field->Tables.Maps.SortByText(1);
        Field->CurrentMapName = TEXT("TST_0010");

        // The game's controller in place of the kit's, on a pawn, looking
        // through a camera of 90 degrees.
        World->DestroyActor(Controller);
        Player = World->SpawnActor<AQuorPlayerController>();
        Pawn = World->SpawnActor<APawn>();
        Pawn->Location = FVector(1000.0f, 100.0f, 100.0f);
        Player->Pawn = Pawn;
        Pawn->Controller = Player;
        Camera = World->SpawnActor<ACameraActor>();
        Camera->FOVAngle = 90.0f;
        Player->SetViewTarget(Camera);
        Look(0);

        Maps = UPellMapManager::CreateInstance();
        SavedLinks = GetFieldLinks();
    }
    void TearDown() override
    {
        GetFieldLinks() = SavedLinks;
        UPellMapManager::DestroyInstance();
        ResetGlobalShaderMap();
        GQuorField = SavedField;
        Field->RemoveFromRoot();
        FPellCommonWindowTest::TearDown();
    }

    static std::string ReadContent(const char* Relative)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/" + Relative, std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }

    // The controller and the camera (at the pawn, 200 units up) face Yaw.
    void Look(int32 Yaw, int32 Pitch = 0)
    {
        Player->Rotation = FRotator(0, Yaw, 0);
        Camera->Location = Pawn->Location + FVector(0.0f, 0.0f, 200.0f);
        Camera->Rotation = FRotator(Pitch, Yaw, 0);
    }

    // The map of TST_0010's frame (16000 units from (8000, -8000)), made as
    // the field makes it, with a texture of 256 x 256 texels when asked.
    APellLocationNaviMap* StartMap(bool bTexture = true)
    {
        if (bTexture && !StaticFindObject(UTexture2D::StaticClass(), CreatePackage(TEXT("FLD_NAVI_TST")),
                                          TEXT("tx_navi_tst_0010")))
        {
            auto* Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("FLD_NAVI_TST")),
                                                        FName(TEXT("tx_navi_tst_0010")));
            Texture->SizeX = Texture->SizeY = 256;
        }
        FPellLocationNaviMapSetup Setup;
        if (bTexture)
        {
            Setup.TexturePackage = TEXT("FLD_NAVI_TST");
            Setup.TextureName = TEXT("tx_navi_tst_0010");
        }
        Setup.WorldOriginX = 8000.0f;
        Setup.WorldOriginY = -8000.0f;
        Setup.WorldExtentX = Setup.WorldExtentY = 16000.0f;
        return PellLocationNaviMap_Start(Setup);
    }

    // A field pawn of a class at a place, its work slot holding Work.
    template <class T> T* SpawnFieldPawn(const FVector& Location, uint8 PawnKind, int32 Slot, uint32 Work)
    {
        T* FieldPawn = World->SpawnActor<T>();
        FieldPawn->Location = Location;
        FieldPawn->PawnKind = PawnKind;
        FieldPawn->WorkSlot = Slot;
        Field->SetActorWork(Slot, int32(Work));
        return FieldPawn;
    }
    // The work word of a pawn asking for a map icon of Kind on Layer.
    static uint32 MapIconWork(int32 Kind, int32 Layer = 0)
    {
        return (1u << 2) | (uint32(Kind) << 16) | (uint32(Layer) << 24);
    }

    // A wall of world geometry: a box of half extent Extent at Location.
    ABrush* SpawnWall(const FVector& Location, const FVector& Extent)
    {
        ABrush* Wall = World->SpawnActor<ABrush>(FName(TEXT("Wall")));
        Wall->BrushPolys = MakeBoxBrush(Extent);
        Wall->CollisionComponent = ConstructObject<UBrushComponent>(Wall);
        Wall->Location = Location;
        Wall->bWorldGeometry = true;
        Wall->SetCollision(true, true);
        World->GetCollision().SyncActor(Wall);
        return Wall;
    }

    // The icons of a kind, in order.
    static std::vector<const FPellNaviIcon*> IconsOf(const APellLocationNaviMap& Map, int32 Kind)
    {
        std::vector<const FPellNaviIcon*> Out;
        for (const FPellNaviIcon& Icon : Map.NaviIcons)
            if (Icon.Kind == Kind)
                Out.push_back(&Icon);
        return Out;
    }
    static const FPellNaviIcon* IconFor(const APellLocationNaviMap& Map, const AActor* Source)
    {
        for (const FPellNaviIcon& Icon : Map.NaviIcons)
            if (Icon.Kind == PNIK_FieldPawn && Icon.Source == Source)
                return &Icon;
        return nullptr;
    }

    UQuorField* Field = nullptr;
    UQuorField* SavedField = nullptr;
    FQuorFieldLinks SavedLinks;
    AQuorPlayerController* Player = nullptr;
    APawn* Pawn = nullptr;
    ACameraActor* Camera = nullptr;
    UPellMapManager* Maps = nullptr;
    // The disc's drawer builds the navigation-map shader from the sources.
    FSourceShaderDirectory Shaders;
};
