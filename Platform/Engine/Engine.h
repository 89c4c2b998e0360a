// The engine object: the settings of [Engine.Engine], the texture and
// shadow detail it hands the renderer, pause, console commands and the
// game's world and client.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

#include <memory>

class FCanvas;
class FGameClient;
class FScene;
class FSceneInterface;
class FViewport;
class UFont;
class UGameViewportClient;
class ULevel;
class UWorld;

// The level initialiser: told when a world first begins play and when a
// level joins or leaves it. The base does nothing; the engine object makes
// one of the configured subclass.
class UQvLevelInitializer : public UObject
{
    DECLARE_CLASS(UQvLevelInitializer, UObject, CLASS_None, Engine)

public:
    virtual void OnWorldBeginPlay(UWorld* World);
    virtual void OnLevelAdded(UWorld* World, ULevel* Level);
    virtual void OnLevelRemoved(UWorld* World, ULevel* Level);
};

// Which game setting a texture group's detail follows.
enum class ETextureGroupKind : uint8
{
    Character,
    World,
    Other,
};

struct FTextureLODGroup
{
    FName Name;
    ETextureGroupKind Kind = ETextureGroupKind::Other;
    int32 LODBias = 0; // mip levels dropped
};

class UEngine : public UObject
{
    DECLARE_CLASS(UEngine, UObject, CLASS_Abstract | CLASS_Config, Engine)

public:
    UEngine();
    static void StaticRegisterProperties(UClass*);

    virtual void Init();
    virtual void Tick(float DeltaSeconds);
    // Before the engine's objects go away at exit.
    virtual void PreExit();
    // The most frames a second the loop should run for this frame; 0 is no limit.
    virtual float GetMaxTickRate(float DeltaSeconds) const;
    // Console commands: "QUIT"/"EXIT" ask the loop to end; "SHOT" writes the
    // next frame drawn as a PNG in the screenshot folder. False, with a
    // "Command not recognized: ..." line, for anything unknown.
    virtual bool Exec(const TCHAR* Cmd);
    // End of the object-reference set-up: the level initialiser of the class
    // LevelInitializerClassName names, once. A name that is empty, unknown or
    // of a class not derived from UQvLevelInitializer makes none.
    void InitializeObjectReferences();

    // The engine's pause: while on, the world's actors are not ticked.
    void SetPause(bool bPause) { bPaused = bPause; }
    bool IsPaused() const { return bPaused; }

    TArray<FTextureLODGroup>& GetTextureLODGroups() { return TextureLODGroups; }
    FTextureLODGroup* FindTextureLODGroup(FName Group);

    // Shadow detail: the map size and two factors for the shadow passes.
    // Resizing the shadow map takes effect on the next frame drawn.
    int32 ShadowMapSize = 1024;
    float ShadowFactorA = 0.25f;
    float ShadowFactorB = 1.0f;
    void ResizeShadowMap(int32 Size) { ShadowMapSize = Size; }

    // Seconds between the worlds' garbage purges; 0 or less: no purge by time
    // (a purge runs only when asked for).
    float TimeBetweenPurgingPendingKillObjects = 0.0f;

    // The font of the engine's own small texts (none until the game sets one).
    UFont* SmallFont = nullptr;
    // The client of the game viewport, while the game engine runs one.
    UGameViewportClient* GameViewport = nullptr;

    // [Engine.Engine] "LevelInitializerClassName" ("Package.Class"; empty: none).
    FString LevelInitializerClassName;
    UQvLevelInitializer* LevelInitializer = nullptr;

    // The bias of dynamic shadows, for the drawing.
    float ShadowBias = 0.0f;

    // Game settings, [Engine.Engine] of the engine ini (written back by SaveConfig).
    int32 nExSettingDefaultLangType = 0;
    int32 nSettingInputKeyboardType = 0;
    int32 nSettingFrameRateLimit = 0;
    int32 nSettingTexLodBiasChar = 0;
    int32 nSettingTexLodBiasWorld = 0;
    int32 nSettingTexLodBiasEtc = 0;
    int32 nSettingTexLodBiasShadow = 0;
    int32 nSettingBattleShadowResoLevel = 0;
    int32 nSettingBattleEffectLevel = 0;
    int32 nSettingFieldCharModelLodLevel = 0;
    int32 nSettingFieldCharModelClipLevel = 0;
    int32 nSettingInputDeviceType = 0;
    // Mouse look: 0 none, 1 always, 2/3/4 while the left/right/middle button
    // is held (those only with the timeline editor attached); the
    // sensitivity scales the mouse deltas.
    int32 nSettingMouseCameraType = 0;
    float fSettingMouseSensitivity = 1.0f;
    UBOOL bSettingAllowFPSView = 0;
    // The on/off settings share one option word.
    UBOOL bSettingNonActivePause : 1 = 0;
    UBOOL bSettingBattleVoiceEnable : 1 = 0;
    UBOOL bSettingBattleUseEffectLight : 1 = 0;
    UBOOL bSettingBattleCharLodForceLow : 1 = 0;
    UBOOL bSettingBattlePostProcessEnable : 1 = 0;
    UBOOL bSettingFieldUseEffectLight : 1 = 0;

    // The editor's package pairs, in force while a map opens through the
    // open-specified-package dialog: a load of SrcNames[i] (no case) loads
    // DstNames[i]. Bit 0 of the flag word; the other bits are free.
    UBOOL SpecPackageActive : 1 = 0;
    int32 SpecPackageCount = 0;
    TArray<FString> SpecPackageSrcNames;
    TArray<FString> SpecPackageDstNames;

protected:
    bool bPaused = false;
    TArray<FTextureLODGroup> TextureLODGroups;
};

class FDeviceMovieAudioSink;

class UGameEngine : public UEngine
{
    DECLARE_CLASS(UGameEngine, UEngine, CLASS_Config, Engine)

public:
    UGameEngine();
    ~UGameEngine() override;
    static void StaticRegisterProperties(UClass*);

    // Opens the client (window or headless) and the game viewport, whose
    // client is of the class [Engine.Engine] "GameViewportClientClassName"
    // names (Engine.GameViewportClient when it names none), and loads the start
    // map into a scene of its own, which the game viewport draws.
    void Init() override;
    // The client's events, the world, the game viewport's tick and draw, then
    // the frame shown.
    void Tick(float DeltaSeconds) override;
    void PreExit() override;
    float GetMaxTickRate(float DeltaSeconds) const override;

    // [Engine.GameEngine]: the highest frame rate the loop runs at, 0 no limit.
    float MaxTickRate = 0.0f;

    // The map of the default URL, loaded by Init.
    FString StartMap;

    FGameClient* GetClient() const { return Client.get(); }
    FViewport* GetViewport() const { return Viewport.get(); }
    // What the game viewport drew in the last frame.
    FCanvas* GetCanvas() const { return Canvas.get(); }
    // The render scene the engine owns, made on first use: the world the
    // engine runs draws its components in it, and the game viewport draws it.
    FSceneInterface* GetScene();
    // Every component and light still in the scene lets go of it (the
    // current world's too), the rendering thread's commands on it run, and
    // the scene goes. Nothing without one.
    void ReleaseScene();

private:
    std::unique_ptr<FGameClient> Client;
    std::unique_ptr<FViewport> Viewport;
    std::unique_ptr<FCanvas> Canvas;
    // The world's scene: its actors' meshes, effects and lights.
    std::unique_ptr<FScene> Scene;
    // The movie player's sound through the sound device; null without one.
    std::unique_ptr<FDeviceMovieAudioSink> MovieSound;
};

// The engine object; null before initialisation and after exit.
extern UEngine* GEngine;

// Makes the class objects of the engine's own classes (engine, world,
// actors), in a fixed order, so that maps and the ini can name them.
void appRegisterEngineClasses();
