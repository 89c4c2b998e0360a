/*
 * Runs the game's top level: settings and console commands in the base engine, and client,
 * viewport, canvas, world and scene in the game engine. Init builds these in dependency order and
 * loads the start map; Tick then moves events, world and viewport forward and hands the canvas's
 * drawing to the client; PreExit takes them down again. The engine owns client, viewport, canvas
 * and scene through unique pointers, while the world is held by the global GWorld and kept alive
 * by being rooted. Init looks classes up by name, so appRegisterEngineClasses is meant to have run
 * before it.
 */
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/WorldCollision.h"

#include "Platform/Engine/SkeletalMeshComponent.h"

#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/AIController.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/MovieSound.h"
#include "Platform/Engine/NavigationPoint.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/TimedConsoleCommand.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/Volume.h"
#include "Platform/Engine/World.h"

#include <array>

UEngine* GEngine = nullptr;

IMPLEMENT_CLASS(UQvLevelInitializer)
IMPLEMENT_CLASS(UEngine)
IMPLEMENT_CLASS(UGameEngine)

namespace
{
struct FDefaultLODGroup
{
    const TCHAR* Name;
    ETextureGroupKind Kind;
};

// The texture groups and which game setting each follows.
constexpr std::array<FDefaultLODGroup, 15> DefaultTextureLODGroups = {{
    {TEXT("TEXTUREGROUP_World"), ETextureGroupKind::World},
    {TEXT("TEXTUREGROUP_WorldNormalMap"), ETextureGroupKind::World},
    {TEXT("TEXTUREGROUP_WorldSpecular"), ETextureGroupKind::World},
    {TEXT("TEXTUREGROUP_Skybox"), ETextureGroupKind::World},
    {TEXT("TEXTUREGROUP_Character"), ETextureGroupKind::Character},
    {TEXT("TEXTUREGROUP_CharacterNormalMap"), ETextureGroupKind::Character},
    {TEXT("TEXTUREGROUP_CharacterSpecular"), ETextureGroupKind::Character},
    {TEXT("TEXTUREGROUP_Weapon"), ETextureGroupKind::Character},
    {TEXT("TEXTUREGROUP_WeaponNormalMap"), ETextureGroupKind::Character},
    {TEXT("TEXTUREGROUP_WeaponSpecular"), ETextureGroupKind::Character},
    {TEXT("TEXTUREGROUP_Effects"), ETextureGroupKind::Other},
    {TEXT("TEXTUREGROUP_UI"), ETextureGroupKind::Other},
    {TEXT("TEXTUREGROUP_LightAndShadowMap"), ETextureGroupKind::Other},
    {TEXT("TEXTUREGROUP_RenderTarget"), ETextureGroupKind::Other},
    {TEXT("TEXTUREGROUP_Cinematic"), ETextureGroupKind::Other},
}};
} // namespace

void UQvLevelInitializer::OnWorldBeginPlay(UWorld*) {}

void UQvLevelInitializer::OnLevelAdded(UWorld*, ULevel*) {}

void UQvLevelInitializer::OnLevelRemoved(UWorld*, ULevel*) {}

UEngine::UEngine()
{
    // Each group starts with a bias of 0, so no mip levels are dropped until something changes it
    // through GetTextureLODGroups or FindTextureLODGroup.
    for (const FDefaultLODGroup& G : DefaultTextureLODGroups)
        TextureLODGroups.push_back(FTextureLODGroup{FName(G.Name), G.Kind, 0});
}

void UEngine::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UEngine, nExSettingDefaultLangType, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingInputKeyboardType, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingFrameRateLimit, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingTexLodBiasChar, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingTexLodBiasWorld, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingTexLodBiasEtc, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingTexLodBiasShadow, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingBattleShadowResoLevel, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingBattleEffectLevel, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingFieldCharModelLodLevel, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingFieldCharModelClipLevel, CPF_Config);
    VDK_PROPERTY(UEngine, nSettingInputDeviceType, CPF_Config);
    VDK_BITFIELD(UEngine, bSettingNonActivePause, CPF_Config);
    VDK_BITFIELD(UEngine, bSettingBattleVoiceEnable, CPF_Config);
    VDK_BITFIELD(UEngine, bSettingBattleUseEffectLight, CPF_Config);
    VDK_BITFIELD(UEngine, bSettingBattleCharLodForceLow, CPF_Config);
    VDK_BITFIELD(UEngine, bSettingBattlePostProcessEnable, CPF_Config);
    VDK_BITFIELD(UEngine, bSettingFieldUseEffectLight, CPF_Config);
    VDK_PROPERTY(UEngine, LevelInitializerClassName, CPF_Config);
    VDK_PROPERTY(UEngine, LevelInitializer, CPF_Transient);
    VDK_PROPERTY(UEngine, SmallFont, CPF_Transient);
    VDK_PROPERTY(UEngine, GameViewport, CPF_Transient);
}

void UEngine::Init() {}

void UEngine::Tick(float) {}

void UEngine::PreExit() {}

float UEngine::GetMaxTickRate(float) const
{
    return 0.0f;
}

bool UEngine::Exec(const TCHAR* Cmd)
{
    // Hooks.Exec comes first and can take over even QUIT or SHOT by returning true. It is handed
    // Cmd as it came, null included; the code after it puts an empty string in place of null.
    const FEngineHooks& Hooks = GEngineHooks;
    if (Hooks.Exec && Hooks.Exec(Cmd))
        return true;
    const TCHAR* Stream = Cmd ? Cmd : TEXT("");
    FString Word;
    ParseToken(Stream, Word);
    if (Word == TEXT("QUIT") || Word == TEXT("EXIT"))
    {
        // Not forced: this sets GIsRequestingExit and returns, so the loop can end in order with
        // PreExit still to run.
        appRequestExit(false);
        return true;
    }
    if (Word.Equals(TEXT("SHOT")))
    {
        // Written by the rendering thread as the next frame is drawn.
        GLog->Logf(TEXT("Screenshot requested: %s"), *appRequestScreenshot());
        return true;
    }
    if (Hooks.ExecUnhandled && Hooks.ExecUnhandled(Cmd ? Cmd : TEXT("")))
        return true;
    GLog->Logf(TEXT("Command not recognized: %s"), Cmd ? Cmd : TEXT(""));
    return false;
}

void UEngine::InitializeObjectReferences()
{
    // A second call keeps the first initialiser, and an empty name is a normal choice that makes
    // none without a warning.
    if (LevelInitializer || LevelInitializerClassName.IsEmpty())
        return;
    UClass* Class = FindClass(LevelInitializerClassName);
    // The name comes from the ini, so it may be unknown, of an unrelated class or abstract; each
    // of these logs a warning and leaves LevelInitializer null, which lets a later call try again.
    if (!Class || !Class->IsChildOf(UQvLevelInitializer::StaticClass()) ||
        Class->HasAnyClassFlags(CLASS_Abstract))
    {
        GLog->Logf(NAME_Warning, TEXT("Failed to load class '%s' (a level initialiser class)"),
                   *LevelInitializerClassName);
        return;
    }
    LevelInitializer = Cast<UQvLevelInitializer>(StaticConstructObject(Class, GetTransientPackage()));
}

FTextureLODGroup* UEngine::FindTextureLODGroup(FName Group)
{
    // A linear search over the few groups. The pointer leads into the array itself, so a change
    // through it takes effect there, and it must not be kept across a change to the array's size.
    for (FTextureLODGroup& G : TextureLODGroups)
        if (G.Name == Group)
            return &G;
    return nullptr;
}

// Constructor and destructor are defined here because the unique_ptr members hold types the header
// only forward-declares; deleting them needs the full types included above.
UGameEngine::UGameEngine() = default;
UGameEngine::~UGameEngine() = default;

void UGameEngine::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UGameEngine, MaxTickRate, CPF_Config);
}

namespace
{
UClass* FindGameViewportClientClass()
{
    FString ClassName = TEXT("Engine.GameViewportClient");
    GConfig->GetString(TEXT("Engine.Engine"), TEXT("GameViewportClientClassName"), ClassName, GEngineIni);
    UClass* Class = FindClass(ClassName);
    if (!Class || !Class->IsChildOf(UGameViewportClient::StaticClass()) ||
        Class->HasAnyClassFlags(CLASS_Abstract))
    {
        GLog->Logf(NAME_Warning,
                   TEXT("Viewport client class '%s' is not a game viewport client class; "
                        "Engine.GameViewportClient instead"),
                   *ClassName);
        // A bad name in the ini costs only the custom client: the engine's own class takes its
        // place, so the caller still gets a class to construct.
        Class = UGameViewportClient::StaticClass();
    }
    return Class;
}
} // namespace

void UGameEngine::Init()
{
    InitializeObjectReferences();
    // The client comes up before the viewport, because the viewport takes its width and height
    // from it.
    Client = std::make_unique<FGameClient>();
    Client->Init();
    if (FAudioDevice* Audio = GetAudioDevice(); Audio && Audio->GetBackend())
    {
        // The movie player gets a plain pointer, so MovieSound must outlive its use; PreExit
        // clears the sink before destroying it. An invalid sink is dropped at once and not handed
        // over.
        MovieSound = std::make_unique<FDeviceMovieAudioSink>(*Audio->GetBackend());
        if (MovieSound->IsValid())
            GetFullScreenMovie().SetAudioSink(MovieSound.get());
        else
            MovieSound.reset();
    }
    Viewport = std::make_unique<FViewport>(Client->GetSizeX(), Client->GetSizeY());
    Canvas = std::make_unique<FCanvas>(Viewport.get());
    GameViewport = Cast<UGameViewportClient>(StaticConstructObject(FindGameViewportClientClass(), this));
    if (GameViewport)
    {
        GameViewport->Viewport = Viewport.get();
        GLog->Logf(NAME_Init, TEXT("Game viewport client: %s"), *GameViewport->GetClass()->GetPathName());
    }

    FString Error;
    // GetScene makes the scene here on first use. A failed load leaves GWorld as it was, and Tick
    // and PreExit both test it before use.
    UWorld* World = UWorld::LoadMap(StartMap, Error, GetScene());
    if (!World)
    {
        // Without its start map the game has nothing to run: end in order.
        if (UWorld::MapNameOf(StartMap).IsEmpty())
            GLog->Logf(NAME_Error,
                       TEXT("No start map: the command line names none, nor [URL] LocalMap of %s; the game "
                            "cannot run"),
                       *GEngineIni);
        else
            GLog->Logf(NAME_Error,
                       TEXT("Failed to load map '%s': %s; the game cannot run without its start map"),
                       *StartMap, *Error);
        appRequestExit(false);
        return;
    }
    // Rooting keeps the garbage collector from taking the world; PreExit removes the root again.
    World->AddToRoot();
    GWorld = World;
    GLog->Logf(NAME_Init, TEXT("Loaded map %s (%d actors)"), *World->GetMapName(),
               int32(World->GetActors().size()));
    // The local player and its controller, so keys reach the game from the start.
    ULocalPlayer* Player = ConstructObject<ULocalPlayer>(this);
    Player->AddToRoot();
    Player->ViewportClient = GameViewport;
    if (!Player->SpawnPlayActor(World))
        GLog->Logf(NAME_Warning, TEXT("No player controller: the game gets no input"));
}

FSceneInterface* UGameEngine::GetScene()
{
    if (!Scene)
        Scene = std::make_unique<FScene>();
    return Scene.get();
}

void UGameEngine::ReleaseScene()
{
    if (!Scene)
        return;
    // Only a world that uses this scene is touched; one with another scene keeps its pointer.
    // Clearing it first leaves the world no pointer to a scene about to be freed.
    if (GWorld && GWorld->Scene == Scene.get())
        GWorld->Scene = nullptr;
    // What still draws in the scene lets go of it before it goes.
    for (TObjectIterator<UPrimitiveComponent> It; It; ++It)
        if (It->GetScene() == Scene.get())
            It->DetachFromScene();
    for (TObjectIterator<ULightComponent> It; It; ++It)
        if (It->GetScene() == Scene.get())
            It->DetachFromScene();
    // The rendering thread's commands on it run first.
    FlushRenderingCommands();
    // The order matters: detaching may queue work for the rendering thread that still names the
    // scene, so the flush has to come after both loops and before this reset.
    Scene.reset();
}

void UGameEngine::Tick(float DeltaSeconds)
{
    // Client events run first, so input that arrives now can reach the world in the same frame.
    if (Client)
        Client->Tick(DeltaSeconds, GameViewport, Viewport.get());
    if (GWorld)
    {
        GWorld->Tick(DeltaSeconds);
        GWorld->UpdatePendingMapChange();
    }
    if (GWorldHooks.GameTick)
        GWorldHooks.GameTick(DeltaSeconds);
    FFullScreenMovie& Movie = GetFullScreenMovie();
    Movie.GameThreadTick(DeltaSeconds);
    std::function<void()> DrawCanvas;
    if (GameViewport && Viewport && Canvas)
    {
        GameViewport->Tick(DeltaSeconds);
        Canvas->BeginFrame();
        // The canvas starts each frame aimed at the viewport. If the drawing leaves it aimed at
        // another target, what remains is flushed at once instead of being handed to the client as
        // the frame's draw command.
        Canvas->SetRenderTarget(Viewport.get());
        GameViewport->Draw(Viewport.get(), Canvas.get());
        // Drawn after the viewport client on the same canvas, so a movie lies over the game's
        // picture.
        Movie.Draw(Viewport.get(), Canvas.get());
        // What is left for the viewport draws in the frame, after its clear.
        if (Canvas->GetRenderTarget() == Viewport.get())
            DrawCanvas = Canvas->TakeDrawCommand();
        else
            Canvas->Flush();
    }
    if (Client)
        Client->Draw(std::move(DrawCanvas));
}

// The movie stops before its sink is cleared, and the sink is cleared before MovieSound is
// destroyed, so the player is not left with a dead pointer. The canvas goes before the viewport it
// was built on, and the world lets go of the scene before ReleaseScene frees it. The client, made
// first, goes last.
void UGameEngine::PreExit()
{
    GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
    GetFullScreenMovie().SetAudioSink(nullptr);
    MovieSound.reset();
    GameViewport = nullptr;
    Canvas.reset();
    Viewport.reset();
    if (GWorld)
    {
        GWorld->Scene = nullptr;
        GWorld->RemoveFromRoot();
        GWorld = nullptr;
    }
    ReleaseScene();
    Client.reset();
}

float UGameEngine::GetMaxTickRate(float) const
{
    // A negative rate counts as no limit: 60 gives 60, while 0 and -5 both give 0.
    return MaxTickRate > 0.0f ? MaxTickRate : 0.0f;
}

// The calls are made for their side effect of creating the class objects; the results are not
// used. FindClass looks classes up by name, so a class left out here may not be found when the ini
// or a map names it. Keep the order when adding one, as the header promises a fixed order.
void appRegisterEngineClasses()
{
    UEngine::StaticClass();
    UGameEngine::StaticClass();
    UQvLevelInitializer::StaticClass();
    UWorld::StaticClass();
    AActor::StaticClass();
    AWorldInfo::StaticClass();
    ULevel::StaticClass();
    AController::StaticClass();
    AAIController::StaticClass();
    APlayerController::StaticClass();
    AGamePlayerController::StaticClass();
    APawn::StaticClass();
    AGamePawn::StaticClass();
    ACamera::StaticClass();
    ACameraActor::StaticClass();
    ULocalPlayer::StaticClass();
    ABrush::StaticClass();
    AVolume::StaticClass();
    ATriggerVolume::StaticClass();
    ANavigationPoint::StaticClass();
    APathNode::StaticClass();
    AGameInfo::StaticClass();
    ATimedConsoleCommand::StaticClass();
    UFont::StaticClass();
    UGameViewportClient::StaticClass();
    UPlayerInput::StaticClass();
    UForceFeedbackWaveform::StaticClass();
    UForceFeedbackManager::StaticClass();
    // Lights placed in maps.
    UDirectionalLightComponent::StaticClass();
    USpotLightComponent::StaticClass();
    APointLight::StaticClass();
    ASpotLight::StaticClass();
    appRegisterSequenceClasses();
    appRegisterInterpClasses();
    appRegisterMaterialClasses();
    appRegisterAnimationClasses();
    appRegisterSoundClasses();
    appRegisterPhysicsClasses();
    appRegisterParticleClasses();
    appRegisterUIClasses();
}
