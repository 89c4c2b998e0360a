// The tests of the gathering counters, field icons and target cursor: the
// common windows' kit (menu and window managers, world, canvas), the
// content's HUD scenes, a field manager, a game player controller with a
// pawn and a player camera looking through a camera actor, a local player
// for the view, and empty effects in memory for the field icon lists and
// the cursor's looks.
#pragma once

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionChain.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionCount.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldIcons.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelTargetCursor.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Pawn.h"
#include "Bench/Support/CanvasTiles.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <cmath>
#include <vector>

// The icon numbers the test lists hold.
inline constexpr int32 DaxTestIconTalk = 1;
inline constexpr int32 DaxTestIconChest = 2;
inline constexpr int32 DaxTestIconUnlisted = 7;
inline constexpr int32 DaxTestEnemyIcon = 1;

class FDaxFieldIconTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        AQuorPlayerController::StaticClass();
        AQuorPlayerCamera::StaticClass();
        AQuorPawnFieldActor::StaticClass();
        AQuorPawnFieldEnemy::StaticClass();
        ACameraActor::StaticClass();
        ULocalPlayer::StaticClass();
        APellUIVFXActor::StaticClass();
        UVFXParticleSystemComponent::StaticClass();
        UDaxMenuFieldPanelCollectionChain::StaticClass();
        UDaxMenuFieldPanelCollectionCount::StaticClass();
        UDaxMenuFieldPanelFieldIcons::StaticClass();
        UDaxMenuFieldPanelTargetCursor::StaticClass();
        UObject::StaticInitClasses();
        ImportContentScenes(TEXT("MENU_0020_01"), "MENU_0020_01_JA.t3d", true);
        for (const TCHAR* Name : {TEXT("tx_bench_digits"), TEXT("tx_menu_white")})
            GiveTexture(Name, 64);

        // The field icon lists: icons 1 and 2, enemy icon 1, and the cursor's looks.
        UPackage* Effects = CreatePackage(DAXCURSOR_PACKAGE);
        for (const TCHAR* Name :
             {TEXT("ui_fld_icon_001"), TEXT("ui_fld_icon_002"), TEXT("ui_fld_mons_001"),
              TEXT("ui_target_cursor_001"), TEXT("ui_target_cursor_002"), TEXT("ui_target_cursor_003")})
            ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(), Effects, FName(Name));
        Table(TEXT("icon_field_head"),
              {{DaxTestIconTalk, TEXT("ui_fld_icon_001")}, {DaxTestIconChest, TEXT("ui_fld_icon_002")}});
        Table(TEXT("icon_field_mons"), {{DaxTestEnemyIcon, TEXT("ui_fld_mons_001")}});
        Menu->Resources.LoadResidents();
        Menu->FinishResident();

        Field = ConstructObject<UQuorField>();
        Field->AddToRoot();
        SavedField = GQuorField;
        GQuorField = Field;

        // The game's controller on a pawn, its player camera viewing
        // through a camera actor of 90 degrees at the origin, facing +X.
        World->DestroyActor(Controller);
        Player = World->SpawnActor<AQuorPlayerController>();
        Pawn = World->SpawnActor<APawn>();
        Player->Pawn = Pawn;
        Pawn->Controller = Player;
        Eye = World->SpawnActor<ACameraActor>();
        Eye->FOVAngle = 90.0f;
        PlayerCamera = World->SpawnActor<AQuorPlayerCamera>();
        PlayerCamera->PCOwner = Player;
        Player->PlayerCamera = PlayerCamera;
        Look(FVector(0.0f, 0.0f, 0.0f), 0);
        Local = ConstructObject<ULocalPlayer>();
        Local->AddToRoot();
        Local->Actor = Player;
    }
    void TearDown() override
    {
        Local->Actor = nullptr;
        Local->RemoveFromRoot();
        GQuorField = SavedField;
        Field->RemoveFromRoot();
        FPellCommonWindowTest::TearDown();
    }

    // The view from At facing Yaw.
    void Look(const FVector& At, int32 Yaw)
    {
        Eye->Location = At;
        Eye->Rotation = FRotator(0, Yaw, 0);
        PlayerCamera->SetViewTarget(Eye);
        PlayerCamera->UpdateCamera(0.0f);
    }

    // A texture of Size x Size white texels with a resource, so that widgets draw.
    static void GiveTexture(const TCHAR* Name, int32 Size)
    {
        UPackage* Outer = CreatePackage(
            FString(Name) == TEXT("tx_bench_digits") ? TEXT("MENU_BENCH_0") : TEXT("MENU_9900_00_INTER"));
        auto* Texture = FindObject<UTexture2D>(Outer, Name);
        ASSERT_NE(Texture, nullptr) << FString(Name).ToUtf8();
        Texture->Init(Size, Size, TArray<uint8>(size_t(Size) * size_t(Size) * 4, 255), false);
        Texture->UpdateResource();
    }

    // A field icon list of RES_FUNC_DAT: rows {number, effect}.
    static void Table(const TCHAR* Name, std::initializer_list<std::pair<int32, const TCHAR*>> Rows)
    {
        UPellMenuData* Data = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(Name));
        int32 Row = 0;
        for (const auto& [Number, Effect] : Rows)
        {
            Data->SetCell(Row, 0, FString::Printf(TEXT("r%d"), Row));
            Data->SetCell(Row, 1, FString::Printf(TEXT("%d"), Number));
            Data->SetCell(Row, 3, Effect);
            ++Row;
        }
    }

    // A field pawn of a class at a place, its work slot asking for Icon
    // (none when negative), listed in range when asked.
    template <class T> T* SpawnFieldPawn(const FVector& Location, int32 Icon, bool bListed = true)
    {
        T* FieldPawn = World->SpawnActor<T>();
        FieldPawn->Location = Location;
        FieldPawn->WorkSlot = NextSlot;
        Field->SetActorWork(NextSlot++, Icon >= 0 ? int32(0x4u | (uint32(Icon) << 16)) : 0);
        if (bListed)
            Player->InRangeList.push_back(FieldPawn);
        return FieldPawn;
    }

    // A panel of the class, made by the window manager and opened as the
    // field menu opens it.
    template <class T> T* OpenPanel()
    {
        PanelId = Windows->CreateWindow<T>();
        T* Panel = Windows->FindWindow<T>(PanelId);
        if (Panel)
            Panel->BindPanelAnimations();
        return Panel;
    }
    // The panel opened and run for one frame of Seconds: one without an
    // opening animation is open then.
    template <class T> T* OpenPanelForAFrame(float Seconds)
    {
        T* Panel = OpenPanel<T>();
        if (Panel)
            Run(Seconds);
        return Panel;
    }

    // The tiles drawn since the last call.
    TArray<FCanvasTile> Tiles()
    {
        TArray<FCanvasTile> Out = PendingCanvasTiles(*Canvas);
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }
    // The digit a tile of the 64-texel digit texture (cells of 16) shows.
    static int32 DigitOf(const FCanvasTile& Tile)
    {
        return int32(std::lround(Tile.U * 4.0f)) + 4 * int32(std::lround(Tile.V * 4.0f));
    }

    // The screen point of a component placed on the 1280 x 720 layout.
    static FVector ScreenOf(const UParticleSystemComponent* Component)
    {
        return Component ? GetComponentScreenPosition(*Component) : FVector(-1.0f, -1.0f, -1.0f);
    }
    static bool IsShown(const UParticleSystemComponent* Component)
    {
        return Component && Component->IsDisp();
    }
    // Whether the component hangs on the UI effect actor.
    bool IsOnEffectActor(const UParticleSystemComponent* Component) const
    {
        const AActor* Holder = World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY);
        if (!Holder || !Component)
            return false;
        const auto& Components = Holder->GetComponents();
        return std::find(Components.begin(), Components.end(), Component) != Components.end();
    }

    UQuorField* Field = nullptr;
    UQuorField* SavedField = nullptr;
    AQuorPlayerController* Player = nullptr;
    APawn* Pawn = nullptr;
    ACameraActor* Eye = nullptr;
    AQuorPlayerCamera* PlayerCamera = nullptr;
    ULocalPlayer* Local = nullptr;
    int32 PanelId = -1;
    int32 NextSlot = 10;
};
