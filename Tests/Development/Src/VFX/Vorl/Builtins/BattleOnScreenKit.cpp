#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleTurn.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneView.h"
#include "Platform/Render/ShaderCore.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "EngineHooks/Integration/ParticleGameSteps.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXBattleTrackKinds.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenarioRewards.h"
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"
#include "Tests/Development/Src/QuorGame/Field/Host/HostedScenario.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <chrono>
#include <deque>
#include <future>
#include <optional>
#include <regex>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr float Frame30 = 1.0f / 30.0f;
// The preload answer of a unit that waits for nothing.
constexpr int32 BATTLEONSCREEN_PRELOAD_NO_WAIT = -2;

int32 CountLiveActors(UWorld* World)
{
    int32 N = 0;
    for (AActor* A : World->GetActors())
        N += A && !A->bDeleteMe && !A->IsPendingKill();
    return N;
}

double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

template <class T> int32 CountObjects()
{
    int32 N = 0;
    for (TObjectIterator<T> It; It; ++It)
        N += !It->IsPendingKill();
    return N;
}

// A world drawn headless at the battle's size: a scene on an OpenGL
// context that the next world made enters (its components as it begins
// play), lit by the map's lights and some ambient.
class FBattleOnScreenDrawing
{
public:
    FBattleOnScreenDrawing() : Context(BATTLEONSCREEN_SIZE_X, BATTLEONSCREEN_SIZE_Y)
    {
        if (!Context.IsReady())
            return;
        // Textures loaded while nothing drew (an undrawn battle before this
        // one) or on an earlier context get their pictures on this one.
        for (TObjectIterator<UTexture> It; It; ++It)
            if (FTexture* Resource = It->Resource)
            {
                if (Resource->IsInitialized())
                    Resource->UpdateRHI();
                else
                    Resource->InitResource();
            }
        OldShaders = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        Scene = std::make_unique<FScene>();
        Scene->AmbientColor = FLinearColor(0.2f, 0.2f, 0.2f);
        SavedCreated = GWorldHooks.WorldCreated;
        GWorldHooks.WorldCreated = [this](UWorld* Made)
        {
            Made->Scene = Scene.get();
            World = Made;
        };
    }
    // After the map's load (its lights entered the scene with their actors).
    void LightMap()
    {
        GWorldHooks.WorldCreated = SavedCreated;
    }
    // The world's actors and lights leave the scene first.
    void Release()
    {
        if (!Scene)
            return;
        GWorldHooks.WorldCreated = SavedCreated;
        if (World)
        {
            World->CleanupWorld();
            World->Scene = nullptr;
        }
        Scene.reset();
        SetShaderSourceDirectory(OldShaders);
    }
    ~FBattleOnScreenDrawing() { Release(); }

    bool IsReady() const { return Scene != nullptr; }
    std::string Reason() const { return Context.GetReason().ToUtf8(); }

    FSceneView MakeView(FSceneViewFamily& Family, const FBattleOnScreenView& View) const
    {
        const FMatrix ViewMatrix =
            MakeLookAtViewMatrix(View.Location, View.Location + View.Rotation.Vector(), FVector(0, 0, 1));
        const FMatrix Projection =
            MakePerspectiveProjection(View.FOV * 0.5f * float(PI) / 180.0f,
                                      float(BATTLEONSCREEN_SIZE_X) / float(BATTLEONSCREEN_SIZE_Y), 10.0f);
        return FSceneView(&Family, 0.0f, 0.0f, float(BATTLEONSCREEN_SIZE_X), float(BATTLEONSCREEN_SIZE_Y),
                          ViewMatrix, Projection, FLinearColor(0.2f, 0.25f, 0.35f, 1.0f));
    }
    // The scene, and over it what Overlay draws on a canvas of the screen.
    FImage Draw(const FBattleOnScreenView& View, const std::function<void(FCanvas&)>& Overlay = {})
    {
        FSceneViewFamily Family;
        Family.Scene = Scene.get();
        Family.TargetSizeX = BATTLEONSCREEN_SIZE_X;
        Family.TargetSizeY = BATTLEONSCREEN_SIZE_Y;
        Family.Views.push_back(MakeView(Family, View));
        RenderViewFamily(Family);
        if (Overlay)
        {
            FBackBufferTarget Target(BATTLEONSCREEN_SIZE_X, BATTLEONSCREEN_SIZE_Y);
            FCanvas Canvas(&Target);
            Overlay(Canvas);
            Canvas.Flush();
        }
        return ReadPicture();
    }
    // What Overlay draws alone, over a flat colour.
    FImage DrawOverlay(const std::function<void(FCanvas&)>& Overlay)
    {
        FBackBufferTarget Target(BATTLEONSCREEN_SIZE_X, BATTLEONSCREEN_SIZE_Y);
        FCanvas Canvas(&Target);
        Canvas.Clear(FLinearColor(0.08f, 0.1f, 0.08f, 1.0f));
        Overlay(Canvas);
        Canvas.Flush();
        return ReadPicture();
    }
    // The screen shows colours only: the target's alpha, which the
    // effects' blending writes, is no part of the picture.
    FImage ReadPicture() const
    {
        FImage Picture = Context.ReadBack();
        for (size_t I = 3; I < Picture.Pixels.size(); I += 4)
            Picture.Pixels[I] = 255;
        return Picture;
    }

private:
    FImageTestContext Context;
    UWorld* World = nullptr;
    std::unique_ptr<FScene> Scene;
    std::function<void(UWorld*)> SavedCreated;
    FString OldShaders;
};

// The effects' manager and particle hooks, installed as the game's start-up
// installs them, while it lives.
class FBattleOnScreenEffects
{
public:
    FBattleOnScreenEffects() : bMade(!HasVFXManager()), SavedHooks(GetParticleSystemHooks())
    {
        CreateVFXManager(false);
        SetVFXHook(GetVFXManager());
        Particle_InstallHooks(GetParticleSystemHooks());
    }
    ~FBattleOnScreenEffects()
    {
        GetParticleSystemHooks() = SavedHooks;
        SetVFXHook(nullptr);
        if (bMade)
            DestroyVFXManager();
    }
    FBattleOnScreenEffects(const FBattleOnScreenEffects&) = delete;
    FBattleOnScreenEffects& operator=(const FBattleOnScreenEffects&) = delete;

private:
    bool bMade;
    FParticleSystemHooks SavedHooks;
};

// What the player sees, as the game viewport takes it: the first player
// controller's view of its view target.
FBattleOnScreenView PlayerView(const UWorld* World)
{
    FBattleOnScreenView View;
    if (const APlayerController* PC = World->GetPlayerController(0))
    {
        const FTPOV POV = PC->GetPlayerView();
        View.Location = POV.Location;
        View.Rotation = POV.Rotation;
        View.FOV = POV.FOV;
        View.Target = PC->GetViewTarget()->GetClass()->GetName().ToUtf8();
    }
    return View;
}

// The keys of the world's player controller, read by the windows as the
// game's links read them, while it lives; the pad record and replay run
// by Frame.
class FBattleOnScreenKeys
{
public:
    explicit FBattleOnScreenKeys(UWorld* World)
        : SavedMessages(PellMessage_GetLinks()), SavedCommon(PellCommonWindow_GetLinks())
    {
        Controller = World->GetPlayerController(0);
        UQuorPlayerInput* Input = Controller ? Cast<UQuorPlayerInput>(Controller->PlayerInput) : nullptr;
        // The map's controller is the engine's own: it gets the game's input
        // with the content's default key setting, its keys updated here. The
        // game's input takes keys for a local game controller only: one
        // outside the world owns it and takes the replayed keys.
        if (Controller && !Input)
        {
            SavedInput = Controller->PlayerInput;
            Player = ConstructObject<ULocalPlayer>(GetTransientPackage());
            Player->AddToRoot();
            Owner = ConstructObject<AQuorPlayerController>(GetTransientPackage());
            Owner->AddToRoot();
            Owner->Player = Player;
            Input = OwnInput = ConstructObject<UQuorPlayerInput>(Owner);
            Owner->PlayerInput = OwnInput;
            OwnInput->AddToRoot();
            OwnInput->KeySetting = ConstructObject<UQuorKeySetting>(GetTransientPackage());
            OwnInput->KeySetting->AddToRoot();
            OwnInput->KeySetting->LoadConfigFrom(
                FString::FromUtf8(VDK_SOURCE_DIR "/Content/Config/DefaultKeySetting.ini"));
            OwnInput->MakeKeyMap();
            Controller->PlayerInput = OwnInput;
        }
        FPellMessageLinks& Messages = PellMessage_GetLinks();
        Messages.FindInput = [Input]() -> UObject* { return Input; };
        // The message manager keeps the input it found: this one while it
        // lives, then the one it had (a later run's input is not this one).
        SavedManagerInput = PellMessageManager::Get().GetInput();
        PellMessageManager::Get().SetInput(Input);
        Messages.IsVKeyTrg = [](UObject* In, uint8 VKey)
        {
            const UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(In);
            return Player && Player->IsVKeyTrg(VKey);
        };
        // The key setting's lists as the game's links give them: keyboard,
        // pad, then the further lists (the key prompts find their keys there).
        Messages.GetBindingLists = [](UObject* In) -> TArray<const TArray<FQuorKeyBind>*>
        {
            const UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(In);
            if (!Player || !Player->KeySetting)
                return {};
            const UQuorKeySetting& S = *Player->KeySetting;
            return {&S.KeyList1, &S.KeyList4, &S.KeyList2, &S.KeyList3, &S.KeyList5};
        };
        FPellCommonWindowLinks& Common = PellCommonWindow_GetLinks();
        Common.IsVKeyRpt = [](UObject* In, uint8 VKey)
        {
            const UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(In);
            return Player && Player->IsVKeyRpt(VKey);
        };
        Common.IsVKeyPrs = [](UObject* In, uint8 VKey)
        {
            const UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(In);
            return Player && Player->IsVKeyPrs(VKey);
        };
    }
    ~FBattleOnScreenKeys()
    {
        End_KeyInfoRecord();
        End_KeyInfoReplay();
        PellMessage_GetLinks() = SavedMessages;
        PellCommonWindow_GetLinks() = SavedCommon;
        PellMessageManager::Get().SetInput(SavedManagerInput);
        if (OwnInput)
        {
            Controller->PlayerInput = SavedInput;
            Owner->PlayerInput = nullptr;
            Owner->Player = nullptr;
            OwnInput->KeySetting->RemoveFromRoot();
            OwnInput->RemoveFromRoot();
            Owner->RemoveFromRoot();
            Player->RemoveFromRoot();
        }
    }
    FBattleOnScreenKeys(const FBattleOnScreenKeys&) = delete;
    FBattleOnScreenKeys& operator=(const FBattleOnScreenKeys&) = delete;

    // The frame's pad hooks, as the engine's tick calls them (the battle
    // keeps its own frame time), then the keys' states, as the game's
    // controller updates them in its tick.
    void Frame()
    {
        float Step = Frame30;
        KeyInfoRecord_Tick(Step);
        KeyInfoReplay_Tick(Step);
        if (OwnInput)
            OwnInput->UpdateKeyStatus(Frame30);
    }

private:
    FPellMessageLinks SavedMessages;
    FPellCommonWindowLinks SavedCommon;
    UObject* SavedManagerInput = nullptr;
    APlayerController* Controller = nullptr;
    UPlayerInput* SavedInput = nullptr;
    ULocalPlayer* Player = nullptr;
    AQuorPlayerController* Owner = nullptr;
    UQuorPlayerInput* OwnInput = nullptr;
};

// The battle menu's world while it lives: the menu and window managers and
// the content's UI scenes of the language (the windows find them by
// package), with the packages they name.
class FBattleOnScreenMenus
{
public:
    FBattleOnScreenMenus() : SavedLanguage(appGetLanguage()), bSavedIsGame(GIsGame)
    {
        (void)UPellBattleMenu::StaticClass();
        // The windows live and go as in the game.
        GIsGame = true;
        // The content is Japanese; the scenes of the language and the
        // shared ones.
        appSetLanguage(TEXT("ja"));
        const std::string Suffix = Pell_CurrentLanguageSuffix().ToUtf8();
        for (const auto& Entry : fs::directory_iterator(fs::path(VDK_SOURCE_DIR) / "Content/UI"))
        {
            const std::string Name = Entry.path().stem().string();
            if (Entry.path().extension() == ".t3d" && (Name.ends_with(Suffix) || Name.ends_with("_INTER")))
                ImportScenes(FString::FromUtf8(Name));
        }
        Menus = UPellMenuManager::CreateInstance();
        Windows = UPellWindowManager::CreateInstance();
        // Its packages, caches and resident data (faces, icons), as the game's start makes them.
        Menus->Init();
        // The windows' fonts are the game global object's, loaded for the
        // language as its start loads them; the font manager draws once the
        // residents have begun loading.
        if (!GQuorGlobal)
        {
            OwnGlobal = ConstructObject<UQuorGlobal>(UQuorGlobal::StaticClass(), GetTransientPackage());
            OwnGlobal->AddToRoot();
            GQuorGlobal = OwnGlobal;
            SavedSmallFont = GEngine ? GEngine->SmallFont : nullptr;
            OwnGlobal->LoadDependingLanguageResource();
        }
        Menus->PrepareResident();
        // The menu manager's info panel, which the field made before any battle.
        Menus->GetMenuInfo()->SetInfoPanelOpen(true);
        // The menu manager's sub-menu mask, which the field's menus made
        // before any battle and which lives as long as the manager.
        Menus->GetSubMenuMask();
        // The world's drawables, as the game's begin-game step puts them
        // (the kit ticks the managers itself).
        if ((World = GWorld) != nullptr)
        {
            World->SetDrawable(1, Menus);
            World->SetDrawable(2, Windows);
        }
    }
    ~FBattleOnScreenMenus()
    {
        if (World)
            for (const int32 Slot : {1, 2})
                World->SetDrawable(Slot, nullptr);
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        ShutdownUISceneClient();
        if (OwnGlobal)
        {
            if (GEngine)
                GEngine->SmallFont = SavedSmallFont;
            UQuorGlobal::Release();
        }
        appSetLanguage(SavedLanguage);
        GIsGame = bSavedIsGame;
    }
    FBattleOnScreenMenus(const FBattleOnScreenMenus&) = delete;
    FBattleOnScreenMenus& operator=(const FBattleOnScreenMenus&) = delete;

    const std::string& Error() const { return ImportError; }

    void Tick(float Delta)
    {
        Menus->Tick(Delta);
        Windows->Tick(Delta);
    }
    // The game's layers over the screen, as the game's viewport draws them.
    void Draw(FCanvas& Canvas)
    {
        FViewport Screen(BATTLEONSCREEN_SIZE_X, BATTLEONSCREEN_SIZE_Y);
        ViewportDraw_GameLayers(nullptr, &Screen, &Canvas, FSceneViewFamily());
    }
    // The active windows of the class alone; whether there was one.
    bool DrawAlone(FCanvas& Canvas, const std::string& Class)
    {
        bool bAny = false;
        for (UPellWindow* Window : Windows->Windows)
            if (Window && Window->IsActive() && Window->GetClass()->GetName().ToUtf8() == Class)
            {
                Window->Draw(&Canvas);
                bAny = true;
            }
        return bAny;
    }
    std::vector<std::string> OpenWindows() const
    {
        std::vector<std::string> Out;
        for (const UPellWindow* Window : Windows->Windows)
            if (Window && Window->IsActive())
                Out.push_back(Window->GetClass()->GetName().ToUtf8());
        return Out;
    }
    std::vector<std::string> WindowNames() const
    {
        std::vector<std::string> Out;
        for (const UPellWindow* Window : Windows->Windows)
            if (Window)
                Out.push_back(Window->GetClass()->GetName().ToUtf8());
        return Out;
    }
    int32 WindowSlots() const
    {
        return int32(std::count_if(Windows->Windows.begin(), Windows->Windows.end(),
                                   [](const UPellWindow* W) { return W != nullptr; }));
    }

private:
    void ImportScenes(const FString& Package)
    {
        if (FindObject<UPackage>(nullptr, *Package))
            return;
        const FString File = FString::FromUtf8(VDK_SOURCE_DIR "/Content/UI/") + Package + TEXT(".t3d");
        FString Text, Error;
        TArray<UUIScene*> Scenes;
        if (!GFileManager->LoadFileToString(Text, File))
        {
            ImportError = "cannot read " + File.ToUtf8();
            return;
        }
        // The packages of the images, materials and effects the scenes name.
        const std::string Read = Text.ToUtf8();
        const std::regex Reference("'([A-Za-z0-9_]+)\\.[A-Za-z0-9_]+'");
        for (std::sregex_iterator It(Read.begin(), Read.end(), Reference), End; It != End; ++It)
        {
            const FString Name = FString::FromUtf8((*It)[1].str());
            FString Path;
            if (FindObject<UPackage>(nullptr, *Name) || !FindPackageFile(Name, Path))
                continue;
            if (UPackage* Package = LoadPackage(Name, &Error))
            {
                MarkResidentObject(Package);
                Loaded.push_back(Package);
            }
        }
        if (!UUIScene::ImportScenesText(Text, Package, Scenes, Error))
        {
            ImportError = Package.ToUtf8() + ": " + Error.ToUtf8();
            return;
        }
        // Held: a scene no window holds yet is not collected before its
        // window asks for it.
        for (UUIScene* Scene : Scenes)
        {
            Scene->AddToRoot();
            Held.push_back(Scene);
        }
    }

    FString SavedLanguage;
    bool bSavedIsGame;
    UQuorGlobal* OwnGlobal = nullptr; // made here when the run had none
    UFont* SavedSmallFont = nullptr;
    // The packages the scenes name and the scenes, kept for the program: a
    // later run finds them imported (let go, their objects would be
    // collected while the packages stay and no later import would load them).
    static inline std::vector<UPackage*> Loaded;
    static inline std::vector<UUIScene*> Held;
    UPellMenuManager* Menus = nullptr;
    UPellWindowManager* Windows = nullptr;
    UWorld* World = nullptr; // whose drawables the managers are
    std::string ImportError;
};

// The menu built-ins the battle calls, as the game's built-ins answer them
// (the battle menu's operations), each written down with its frame; while
// the sequence player still chooses for a menu (before the battle's start
// made the battle menu, after its end, or a command input that is not the
// player's) its answer is the one the battle gets.
void AnswerMenuBuiltins(FRecordingBuiltins& Builtins, FSequencePlayer& Player, FBattleOnScreenResult& R,
                        const int32& FrameNo, int32 PlayerCommandInputs, bool bMenuResult)
{
    // The command inputs opened so far (the player's while within PlayerCommandInputs).
    auto Inputs = std::make_shared<int32>(0);
    const EBuiltin Watched[] = {
        EBuiltin::_PellMenu_OpenMainMenu,        EBuiltin::_PellMenu_DummyOpenMainMenu,
        EBuiltin::_PellMenu_InitMenu,            EBuiltin::_PellMenu_OpenGameOverMenu,
        EBuiltin::_PellMenu_OpenResultMenu,      EBuiltin::_PellMenu_BattleMenuUpdate,
        EBuiltin::_PellMenu_StartCriticalTriger, EBuiltin::_PellMenu_EndCriticalTriger,
        EBuiltin::_PellMenu_StartJTCriticalTriger, EBuiltin::_PellMenu_EndJTCriticalTriger,
        EBuiltin::_PellMenu_StartMagicBurst,     EBuiltin::_PellMenu_StartPreResult,
        EBuiltin::_PellMenu_EndPreResult,        EBuiltin::_PellMenu_ForceEndSeqMsg,
        EBuiltin::_PellMenu_SetSituationNo,      EBuiltin::_PellMenu_ResultCriticalTriger,
        EBuiltin::_PellMenu_RequestHitSignal,    EBuiltin::_PellMenu_RequestFumbleSignal,
        EBuiltin::_PellMenu_OpenSeqMsg,          EBuiltin::_PellMenu_PollingSeqMsg,
        EBuiltin::_PellMenu_NaviMapIsUpdate,     EBuiltin::_PellMenu_DispLinkNum,
    };
    for (const EBuiltin Id : Watched)
        Builtins.Answer(Id,
                        [&Player, &R, &FrameNo, Id, Inputs, PlayerCommandInputs, bMenuResult](const BuiltinArgs& A)
                        {
                            R.MenuCalls.push_back({FrameNo, GBuiltinTable[int32(Id)].Name});
                            const bool bMenu = PellMenu_GetBtlMenu() != nullptr;
                            // The player's command input, which the command window
                            // ends, and the menu's result, which the menu ends.
                            const bool bCommand = Id == EBuiltin::_PellMenu_OpenMainMenu;
                            const bool bPlayerInput =
                                bMenu && ((bCommand && ++*Inputs <= PlayerCommandInputs) ||
                                          (Id == EBuiltin::_PellMenu_OpenResultMenu && bMenuResult));
                            // The sequence player still answers the menus it chooses for.
                            int32 Result = 0;
                            const bool bPlayer = !bPlayerInput && FSequencePlayer::WouldAnswer(Id) &&
                                                 Player.Answer(Id, A, Result);
                            BuiltinArgs Copy = A;
                            const int32 Answer = GBuiltinTable[int32(Id)].Function(&Copy);
                            return bPlayer ? Result : Answer;
                        });
}

// Pad built-ins as the game answers them from the player's keys, in place
// of the sequence player's "nothing pressed".
void AnswerPadBuiltins(FRecordingBuiltins& Builtins, std::initializer_list<EBuiltin> Ids)
{
    for (const EBuiltin Id : Ids)
        Builtins.Answer(Id,
                        [Id](const BuiltinArgs& A)
                        {
                            BuiltinArgs Copy = A;
                            return GBuiltinTable[int32(Id)].Function(&Copy);
                        });
}

// The live windows, texts, material instances, scenes and effect components
// made at run time (the content's scenes and their widgets are not).
std::vector<const UObject*> MenuObjects()
{
    std::vector<const UObject*> Out;
    for (TObjectIterator<UObject> It; It; ++It)
        if (It->GetOutermost() == GetTransientPackage())
            for (UClass* Class : {UPellWindow::StaticClass(), UPellUIText::StaticClass(),
                                  UPellUITextBox::StaticClass(), UMaterialInstanceConstant::StaticClass(),
                                  UUIScene::StaticClass(), UParticleSystemComponent::StaticClass()})
                if (!It->IsPendingKill() && It->IsA(Class))
                {
                    Out.push_back(*It);
                    break;
                }
    return Out;
}

// The battle host's own camera (none outside the battle).
FBattleOnScreenView BattleCameraView()
{
    FBattleOnScreenView View;
    const AQuorBattle* Host = FQuorBattleHost::Get();
    if (const AQuorBattleCameraActor* Camera = Host ? Host->BattleCamera : nullptr)
    {
        View.Location = Camera->Location;
        View.Rotation = Camera->Rotation;
        View.FOV = Camera->FOVAngle;
        View.Target = Camera->GetClass()->GetName().ToUtf8();
    }
    return View;
}
} // namespace

FBattleOnScreenSuite::FBattleOnScreenSuite(const std::string& Name)
    : Scratch(std::make_unique<FTestScratchDir>(Name)), Kit(std::make_unique<FBattleOnScreen>(Scratch->Path))
{
}

FBattleOnScreenSuite::~FBattleOnScreenSuite()
{
    Kit.reset();
    Scratch.reset();
}

namespace
{
// A take of this process: the test programs of a suite run side by side in
// one folder, each playing its own takes.
int32 _OwnTake(int32 Take)
{
    return Take * 100000 + int32(getpid() % 100000);
}
} // namespace

fs::path BattleOnScreen_TakeFile(int32 Take)
{
    std::string Name = KeyInfo_FileName(_OwnTake(Take), 0).ToUtf8();
    std::replace(Name.begin(), Name.end(), '\\', '/');
    return fs::current_path() / Name;
}

bool BattleOnScreen_StartTake(int32 Take, const std::vector<std::string>& Keys, int32 Every)
{
    std::vector<FKeyInfoFrame> Frames(Keys.size() * size_t(Every));
    for (FKeyInfoFrame& Frame : Frames)
        Frame.Time = Frame30;
    for (size_t I = 0; I < Keys.size(); ++I)
    {
        const FName Key(FString::FromUtf8(Keys[I]));
        Frames[I * size_t(Every)].Events.push_back({Key, uint8(EInputEvent::Pressed), 1.0f});
        Frames[I * size_t(Every) + 2].Events.push_back({Key, uint8(EInputEvent::Released), 1.0f});
    }
    TArray<uint8> Bytes;
    KeyInfo_WriteFrames(Frames, Bytes);
    std::error_code Ignored;
    fs::create_directories(BattleOnScreen_TakeFile(Take).parent_path(), Ignored);
    if (!GFileManager->SaveArrayToFile(Bytes, KeyInfo_FileName(_OwnTake(Take), 0)))
        return false;
    Start_KeyInfoReplay(_OwnTake(Take));
    return KeyInfo_IsReplaying();
}

std::string BattleOnScreen_Lines(const std::vector<std::string>& Names)
{
    std::string Out;
    for (const std::string& Name : Names)
        Out += Name + "\n";
    return Out;
}

bool BattleOnScreen_IsNotFound(const std::string& Line)
{
    for (const char* Mark : {"LoadObject '", "LoadPackage '", "not found", "missing", "見つからない"})
        if (Line.find(Mark) != std::string::npos)
            return true;
    // A motion or anim tree node a figure lacks: "<mesh>: no <kind> named <name>".
    const size_t No = Line.find(": no ");
    return No != std::string::npos && Line.find(" named ", No) != std::string::npos;
}

bool BattleOnScreen_IsAlwaysLoaded(const std::string& Package)
{
    // The game's own list: the engine loads these at start and keeps them.
    static const std::vector<std::string> Startup = []
    {
        const FString Ini = FString::FromUtf8(std::string(VDK_SOURCE_DIR) + "/Content/Config/DefaultEngine.ini");
        TArray<FString> Names;
        GConfig->GetArray(TEXT("Engine.StartupPackages"), TEXT("Package"), Names, Ini);
        GConfig->UnloadFile(Ini);
        std::vector<std::string> Out;
        for (const FString& Name : Names)
            Out.push_back(Name.ToUtf8());
        return Out;
    }();
    return std::find(Startup.begin(), Startup.end(), Package) != Startup.end();
}

// The sheets and the world of the runs.
class FBattleOnScreenWorld
{
public:
    UQuorPlanDataBase* Sheets = nullptr;
    std::optional<FBattleScenarioSnapshot> Start;
    std::unique_ptr<FRecordingBuiltins> Builtins;
    std::vector<UPackage*> Resident;
};

FBattleOnScreen::FBattleOnScreen(const fs::path& /*Scratch*/) : Impl(std::make_unique<FBattleOnScreenWorld>())
{
    BattleHost_RegisterClasses();
    RegisterBattleTrackKinds();
    FString Error;
    Impl->Sheets = BattleContent_Load(&Error);
    if (!Impl->Sheets)
    {
        LoadError = "sheets: " + Error.ToUtf8();
        return;
    }
    // The content's timelines, each text its own package, as the build
    // cooked them into the game tree.
    for (const auto& Entry : fs::directory_iterator(fs::path(VDK_SOURCE_DIR) / "Content/Timelines"))
    {
        if (Entry.path().extension() != ".t3d")
            continue;
        const std::string Name = Entry.path().stem().string();
        FString File;
        if (!FindPackageFile(FString::FromUtf8(Name), File))
        {
            LoadError = Name + ": not cooked into the game tree";
            return;
        }
        Packages.push_back(Name);
    }
    // The always-loaded battle packages, loaded and kept as the game's
    // start-up does: a battle never loads them itself.
    for (const std::string& Name : Packages)
    {
        if (!BattleOnScreen_IsAlwaysLoaded(Name))
            continue;
        UPackage* Package = LoadPackage(FString::FromUtf8(Name), &Error);
        if (!Package)
        {
            LoadError = Name + ": " + Error.ToUtf8();
            return;
        }
        MarkResidentObject(Package);
        Impl->Resident.push_back(Package);
    }
    BattleScenario_Setup();
    Impl->Start.emplace();
    Impl->Builtins = std::make_unique<FRecordingBuiltins>();
}

FBattleOnScreen::~FBattleOnScreen()
{
    Impl->Builtins.reset();
    for (UPackage* Package : Impl->Resident)
    {
        UnmarkResidentObject(Package);
        UObject::StaticDestroyObject(Package);
    }
    if (Impl->Sheets)
        BattleContent_Unload(Impl->Sheets);
}

FBattleOnScreenResult FBattleOnScreen::Run(const FBattleOnScreenOptions& Options)
{
    FBattleOnScreenResult R;
    if (!LoadError.empty())
        return R;
    Impl->Start->Restore();
    if (Options.bScenarioVariant)
        BattleScenario_SetupVariant();
    if (Options.bScenarioRewards)
        BattleScenario_SetupRewards();
    FRecordingBuiltins& Builtins = *Impl->Builtins;
    Builtins.Clear();

    // The windows, pads and flags of the world that the game does not have
    // yet answer as the scenario's player answers them.
    FSequencePlayer Player;
    Player.OnMenu = BattleScenario_DecideMenu;
    for (int32 I = 0; I < BUILTIN_COUNT; ++I)
    {
        const EBuiltin Id = EBuiltin(I);
        // The field's work flags have no field here: the player keeps them.
        const bool bFieldWork = Id == EBuiltin::_Prog_GetGlobalFlag || Id == EBuiltin::_Prog_SetGlobalFlag;
        if (!FSequencePlayer::WouldAnswer(Id) || (FRecordingBuiltins::IsBuilt(Id) && !bFieldWork))
            continue;
        Builtins.Answer(Id,
                        [&Player, Id](const BuiltinArgs& A)
                        {
                            int32 Result = 0;
                            Player.Answer(Id, A, Result);
                            return Result;
                        });
    }
    // The members' claims of the rewards scenario, in the player's flags.
    if (Options.bScenarioRewards)
        BattleScenario_SetRewardReserve();
    // The status built-ins read the records, as the game's table does.
    for (EBuiltin Id : {EBuiltin::_Prog_BattleUnit_IsBadStatus, EBuiltin::_Prog_BattleUnion_IsBadStatus})
        Builtins.Answer(Id,
                        [Id](const BuiltinArgs& Args)
                        {
                            BuiltinArgs Copy = Args;
                            return GBuiltinTable[int32(Id)].Function(&Copy);
                        });
    // A character whose figure is not in the packages yet gets a pawn without
    // a model at once (its name noted), where the preload would wait for ever.
    Builtins.Answer(EBuiltin::_Prog_PreLoadUnitCharacter,
                    [&R](const BuiltinArgs& Args)
                    {
                        const FString Code = VorlSheet_ReadString(TEXT("unit_characters"), Args.Int(1),
                                                                  TEXT("model_name"));
                        FCharaResourceNames Names;
                        BuildCharaResourceNames(Code, Names, true);
                        FString File;
                        if (!FindPackageFile(SplitFullNamePackage(Names.SkeletalMesh), File))
                        {
                            const std::string Name = Names.SkeletalMesh.ToUtf8();
                            if (std::find(R.FiguresMissing.begin(), R.FiguresMissing.end(), Name) ==
                                R.FiguresMissing.end())
                                R.FiguresMissing.push_back(Name);
                            return BATTLEONSCREEN_PRELOAD_NO_WAIT;
                        }
                        BuiltinArgs Copy = Args;
                        return GBuiltinTable[int32(EBuiltin::_Prog_PreLoadUnitCharacter)].Function(&Copy);
                    });
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);

    // The world of the map, with the managers and the host.
    int32 FrameNo = 0;
    // Every run: the answers of a run before it are not left.
    AnswerMenuBuiltins(Builtins, Player, R, FrameNo, Options.PlayerCommandInputs, Options.bMenuResult);
    // The menu's pre-result lasts its time unless the player's decide key
    // cuts it short.
    if (Options.bMenuResult)
        AnswerPadBuiltins(Builtins, {EBuiltin::_Prog_GetGamePadMenuOK});
    if (Options.bPadFromKeys)
        AnswerPadBuiltins(Builtins, {EBuiltin::_Prog_GetGamePadNow, EBuiltin::_Prog_GetGamePadTrg,
                                     EBuiltin::_Prog_GetGamePadRep});
    auto Effects = std::make_unique<FBattleOnScreenEffects>();
    auto Manager = std::make_unique<FVFXVorlManager>();
    UWorld* SavedWorld = GWorld;
    FString Error;
    std::unique_ptr<FBattleOnScreenDrawing> Drawing;
    if (Options.bDraw)
    {
        Drawing = std::make_unique<FBattleOnScreenDrawing>();
        if (!Drawing->IsReady())
        {
            R.DrawError = Drawing->Reason();
            Drawing.reset();
        }
        else if (!Options.FramesDir.empty())
            fs::create_directories(Options.FramesDir);
    }
    UWorld* World = UWorld::LoadMap(TEXT("TST_0000_MP0"), Error);
    if (Drawing)
        Drawing->LightMap();
    if (!World)
    {
        R.NotFound.push_back("map: " + Error.ToUtf8());
        return R;
    }
    World->AddToRoot();
    GWorld = World;
    QuorBattleHost_Install();
    // The battle menu's managers, before the battle's start makes the menu.
    std::unique_ptr<FBattleOnScreenMenus> Menus;
    std::vector<const UObject*> MenuObjectsBefore;
    int32 WindowSlotsBefore = 0;
    if (Options.bBattleMenu)
    {
        Menus = std::make_unique<FBattleOnScreenMenus>();
        if (!Menus->Error().empty())
            R.NotFound.push_back("scenes: " + Menus->Error());
        UObject::CollectGarbage();
        MenuObjectsBefore = MenuObjects();
        WindowSlotsBefore = Menus->WindowSlots();
    }
    std::unique_ptr<FBattleOnScreenKeys> Keys;
    if (Options.bPlayerKeys)
        Keys = std::make_unique<FBattleOnScreenKeys>(World);
    // The host's links are the game's; only the logic step is the kit's.
    const FQuorBattleHostLinks SavedHost = GetBattleHostLinks();
    GetBattleHostLinks().StepLogic = [&Player, &Options, &R, &FrameNo]
    {
        // The player still choosing: the logic waits in the command step.
        if (Options.HoldCommandInput &&
            BattleMain_GetRow().km_battle_step == int32(EBattleStep::CommandMenu) &&
            Options.HoldCommandInput(R, FrameNo))
            return;
        Player.Frame();
        // A command input the sequence player decided: once the logic has
        // left the command step, its windows end as the player's input would.
        if (BattleMain_GetRow().km_battle_step != int32(EBattleStep::CommandMenu))
            if (const UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                if (auto* Battle = dynamic_cast<UPellBattleMenu*>(Menus->GetBtlMenuOps());
                    Battle && (Battle->StateFlags & PELLBTLMENU_COMMAND_INPUT))
                {
                    if (UPellBattleCommandWindow* Command = Battle->GetCommandWindow())
                        Command->EndInput();
                    Battle->EndCommandInput();
                }
    };
    const int32 ActorsBefore = CountLiveActors(World);
    std::vector<AActor*> Own;
    for (AActor* Act : World->GetActors())
        Own.push_back(Act);
    const int32 VorlsBefore = CountObjects<UVFXVorlComponent>();
    const int32 ResidentBefore = int32(GetVFXResidentState().Requests.size());
    const int32 EffectsBefore = CountObjects<UParticleSystemComponent>();

    // What the actor asks the logic about its rows.
    FVorlBattleActorLinks& A = GetBattleActorLinks();
    const FVorlBattleActorLinks SavedActor = A;
    auto Note = [&R, &FrameNo](char Kind, int32 Row, int32 Count) {
        R.Rows.push_back({FrameNo, Kind, Row, Count});
    };
    const FVorlBattleActorLinks Real = A;
    auto UnitAt = [](int32 Unit)
    {
        const AQuorBattle* Host = FQuorBattleHost::Get();
        const AQuorPawnBase* Pawn = Host && Unit >= 0 ? Host->GetUnitPawn(Unit) : nullptr;
        return Pawn ? Pawn->Location : FVector();
    };
    A.NextCallback = [Real, Note](int32 I, int32 C)
    {
        Note('N', I, C);
        return Real.NextCallback(I, C);
    };
    // The caster of the row whose timeline starts, where its set-up left it.
    FVector RowCasterFrom;
    A.PlayVorlCallback = [Real, Note, UnitAt, &RowCasterFrom, &Options, &R, &FrameNo](int32 I, int32 C)
    {
        Note('P', I, C);
        const FSequenceRow* Row = BattleRecord_FindRow<FSequenceRow>(PLANDTID_t_battle_sequence_list, I);
        RowCasterFrom = Row ? UnitAt(Row->km_caster_unit) : FVector();
        Real.PlayVorlCallback(I, C);
        // The trigger window of the first player action's timeline opens.
        FVorlDirectorLinks& Director = UVFXTrackDirector::Links();
        if (Options.bCriticalTrigger && R.TriggerRow < 0 && Director.CT1Start &&
            BattleScenario_StartOffenceTrigger(I, [&] { Director.CT1Start(I, C, 0, 0); }))
        {
            R.TriggerRow = I;
            R.TriggerStartFrame = FrameNo;
        }
    };
    A.EndCallback = [Real, Note, UnitAt, &R, &RowCasterFrom](int32 I, int32 C)
    {
        Note('E', I, C);
        for (auto H = R.Hits.rbegin(); H != R.Hits.rend() && H->Row == I && H->CasterBack.IsZero(); ++H)
        {
            H->CasterFrom = RowCasterFrom;
            H->CasterBack = UnitAt(H->Caster);
        }
        Real.EndCallback(I, C);
    };
    A.MarkSequenceListFinished = [Real, Note]
    {
        // A row still to play when the list ends was skipped.
        for (int32 I = 0; I < BattleRecord_SheetRowCount(PLANDTID_t_battle_sequence_list); ++I)
        {
            const FSequenceRow* Row = BattleRecord_FindRow<FSequenceRow>(PLANDTID_t_battle_sequence_list, I);
            if (!Row || Row->km_command_type == BTLSEQ_CMDTYPE_EMPTY)
                break;
            if (Row->km_command_type != BTLSEQ_CMDTYPE_CUT)
                Note('S', I, 0);
        }
        Note('F', -1, 0);
        Real.MarkSequenceListFinished();
    };
    // The sequence messages the timelines open and close, among the menu calls.
    A.OpenSeqMessage = [Real, &R, &FrameNo](int32 Message)
    {
        R.MenuCalls.push_back({FrameNo, "OpenSeqMessage " + std::to_string(Message)});
        if (Real.OpenSeqMessage)
            Real.OpenSeqMessage(Message);
    };
    A.CloseSeqMessage = [Real, &R, &FrameNo](int32 Message)
    {
        R.MenuCalls.push_back({FrameNo, "CloseSeqMessage " + std::to_string(Message)});
        if (Real.CloseSeqMessage)
            Real.CloseSeqMessage(Message);
    };
    // The hits, with the numbers shown while each one lands.
    FBattleOnScreenHit* Landing = nullptr;
    Builtins.Answer(EBuiltin::_Prog_RunDamageNumberVorl,
                    [&Landing](const BuiltinArgs& Args)
                    {
                        if (Landing && Args.Int(1) == Landing->Target)
                            Landing->Numbers.push_back(Args.Int(2));
                        BuiltinArgs Copy = Args;
                        return GBuiltinTable[int32(EBuiltin::_Prog_RunDamageNumberVorl)].Function(&Copy);
                    });
    Builtins.Answer(EBuiltin::_Prog_RunBtlCmdSeq,
                    [&R](const BuiltinArgs& Args)
                    {
                        ++R.Lists;
                        BuiltinArgs Copy = Args;
                        return GBuiltinTable[int32(EBuiltin::_Prog_RunBtlCmdSeq)].Function(&Copy);
                    });
    const FVorlBattleCallLinks SavedCalls = VorlBattleCallLinks();
    VorlBattleCallLinks().Call = [&, SavedCalls](const char* Name, const int32* Args, int32 Count, int32& Result)
    {
        if (std::string(Name) != "Script_SetUnitDamage" || Count < 12)
            return SavedCalls.Call(Name, Args, Count, Result);
        FBattleOnScreenHit Hit;
        Hit.Frame = FrameNo;
        Hit.Row = Args[0];
        Hit.Caster = Args[4];
        Hit.Target = Args[8];
        Hit.Action = Args[9];
        Hit.Attack = Args[10];
        Hit.bVisualOnly = Args[11] != 0;
        const FUnitBattleRow* T = BattleUnit_FindRow(Hit.Target);
        const FUnionBattleRow* TU =
            Hit.Target >= 0 ? BattleUnion_FindRow(BattleRecord_UnionOfUnit(Hit.Target)) : nullptr;
        const FSequenceRow* Line = BattleRecord_FindRow<FSequenceRow>(PLANDTID_t_battle_sequence_list, Hit.Row);
        if (Line && Line->km_command_type == 0 && Line->km_calc_work_id >= 0)
        {
            Hit.UnitChange = CalcFunc_GetHpChangeValue(Line->km_calc_work_id, 0);
            Hit.UnionChange = CalcFunc_GetUnionHpChangeValue(Line->km_calc_work_id, 0);
        }
        Hit.CasterAt = UnitAt(Hit.Caster);
        Hit.TargetAt = UnitAt(Hit.Target);
        Hit.HpBefore = T ? T->km_hp_now : -1;
        Hit.UnionHpBefore = TU ? TU->km_hp_now : -1;
        Landing = &Hit;
        const bool bCalled = SavedCalls.Call(Name, Args, Count, Result);
        Landing = nullptr;
        Hit.HpAfter = T ? T->km_hp_now : -1;
        Hit.UnionHpAfter = TU ? TU->km_hp_now : -1;
        R.Hits.push_back(std::move(Hit));
        return bCalled;
    };

    Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, HOSTED_AIMAP_FLAG, HOSTED_AIMAP);
    VFXBattle_SeedGenerators(Options.Seed);
    Manager->StartBattle();
    AVFXBattleActor* Actor = FVFXVorlManager::PrepareBattleActor();
    std::vector<const UVFXVorlComponent*> Seen;
    std::deque<std::pair<FString, std::future<TArray<uint8>>>> Writing; // frames to the directory
    const auto WriteOldest = [&Writing]
    {
        if (const TArray<uint8> Png = Writing.front().second.get(); !Png.empty())
            GetFileManager().SaveArrayToFile(Png, Writing.front().first);
        Writing.pop_front();
    };
    while (Actor && !Manager->IsBattleOver() && FrameNo < Options.MaxFrames)
    {
        ++FrameNo;
        const auto GameStart = std::chrono::steady_clock::now();
        if (Keys)
            Keys->Frame();
        appProcessAsyncLoading();
        Manager->GameStep(Frame30);
        if (Manager->IsBattleOver())
        {
            R.GameSeconds += SecondsSince(GameStart);
            break;
        }
        // The world's frame, as the engine runs it: the battle effect actor,
        // the pawns (their figures' animation) and the effects tick.
        World->Tick(Frame30);
        if (Menus)
        {
            Menus->Tick(Frame30);
            R.bBattleMenuMade |= PellMenu_GetBtlMenu() != nullptr;
        }
        R.GameSeconds += SecondsSince(GameStart);
        // The trigger window closes once the judge has reported its verdict.
        if (R.TriggerRow >= 0 && R.TriggerEndFrame < 0 && FVFXVorlManager::GetBattleActor() == Actor &&
            (Actor->BattleState.Flags & VBATTLE_TriggerReported) && UVFXTrackDirector::Links().CT1End)
        {
            R.TriggerEndFrame = FrameNo;
            UVFXTrackDirector::Links().CT1End(R.TriggerRow, int32(Actor->PlayRequests.size()),
                                              Actor->CriticalTrigger.Result);
        }
        if (R.WinFrame < 0 && BattleMain_GetRow().km_battle_step == int32(EBattleStep::Win))
            R.WinFrame = FrameNo;
        R.PlayerViews.push_back(PlayerView(World));
        R.BattleCameraViews.push_back(BattleCameraView());
        FBattleOnScreenKeep Chosen;
        if (Options.Keep)
            Chosen = Options.Keep(R, FrameNo);
        const bool bAsked = std::find(Options.DrawFrames.begin(), Options.DrawFrames.end(), FrameNo) !=
                            Options.DrawFrames.end();
        const bool bKept = Chosen.bKeep || bAsked;
        const bool bSecond = Options.bEverySecond && FrameNo % 30 == 0;
        if (Menus && bKept)
            R.OpenWindows[FrameNo] = Menus->OpenWindows();
        const bool bDrawn = Drawing && (bKept || Options.bDrawEvery || bSecond);
        // The windows drawn every frame, as the game's are (a text advances
        // to its end as it is drawn): a frame not pictured draws them to no target.
        if (Menus && !bDrawn && Options.bWindowsEveryFrame)
        {
            FCanvas Unseen;
            Menus->Draw(Unseen);
            Unseen.Flush();
        }
        if (bDrawn)
        {
            const auto DrawStart = std::chrono::steady_clock::now();
            const FBattleOnScreenView& View = R.PlayerViews.back();
            FImage Image = Menus ? Drawing->Draw(View, [&Menus](FCanvas& Canvas) { Menus->Draw(Canvas); })
                                 : Drawing->Draw(View);
            R.DrawSeconds += SecondsSince(DrawStart);
            ++R.FramesDrawn;
            if (!Options.FramesDir.empty() && (Chosen.bWrite || bAsked || bSecond || Options.bDrawEvery))
            {
                char Name[32];
                std::snprintf(Name, sizeof(Name), "frame_%04d.png", FrameNo);
                // Encoded beside the battle, a few at a time.
                Writing.push_back({FString::FromUtf8((Options.FramesDir / Name).string()),
                                   std::async(std::launch::async,
                                              [Copy = Image]
                                              {
                                                  TArray<uint8> Bytes;
                                                  FString Error;
                                                  appEncodePng(Copy, Bytes, Error);
                                                  return Bytes;
                                              })});
                if (Writing.size() > 4)
                    WriteOldest();
            }
            if (bKept)
            {
                R.Views[FrameNo] = View;
                if (Chosen.Focus >= 0)
                {
                    FVector2D Pixel(-1.0f, -1.0f);
                    const AQuorBattle* Host = FQuorBattleHost::Get();
                    if (const AQuorPawnBase* Pawn = Host ? Host->GetUnitPawn(Chosen.Focus) : nullptr)
                    {
                        FSceneViewFamily Family;
                        const FSceneView Seen = Drawing->MakeView(Family, View);
                        if (!Seen.WorldToPixel(Pawn->Location + FVector(0, 0, Pawn->CollisionHeight), Pixel))
                            Pixel = FVector2D(-1.0f, -1.0f);
                    }
                    R.FocusPixels[FrameNo] = Pixel;
                }
                // The damage numbers on the screen.
                FSceneViewFamily Family;
                const FSceneView Seen = Drawing->MakeView(Family, View);
                for (TObjectIterator<UParticleSystemComponent> It; It; ++It)
                {
                    FVector2D Pixel;
                    if (!It->IsPendingKill() && It->GetScene() && It->Template &&
                        It->Template->GetPathName() == FString(TEXT("VFX_DamageFont.VFX_DamageFont")) &&
                        Seen.WorldToPixel(It->LocalToWorld.GetOrigin(), Pixel))
                        R.NumberPixels[FrameNo].push_back(Pixel);
                }
                R.Drawn[FrameNo] = std::move(Image);
                if (Menus)
                    R.HudDrawn[FrameNo] =
                        Drawing->DrawOverlay([&Menus](FCanvas& Canvas) { Menus->Draw(Canvas); });
                for (const std::string& Class : Menus ? Options.WindowsAlone : std::vector<std::string>())
                {
                    bool bAny = false;
                    FImage Alone =
                        Drawing->DrawOverlay([&](FCanvas& Canvas) { bAny = Menus->DrawAlone(Canvas, Class); });
                    if (bAny)
                        R.WindowsDrawn[FrameNo][Class] = std::move(Alone);
                }
            }
        }
        for (const UVFXVorlComponent* Play : FVFXVorlManager::GetRunningVorls())
            if (Play->Asset && std::find(Seen.begin(), Seen.end(), Play) == Seen.end())
            {
                Seen.push_back(Play);
                R.Timelines.push_back(Play->Asset->GetPathName().ToUtf8());
            }
        // A play's object may be reused once it is gone.
        const auto& Running = FVFXVorlManager::GetRunningVorls();
        std::erase_if(Seen, [&Running](const UVFXVorlComponent* P)
                      { return std::find(Running.begin(), Running.end(), P) == Running.end(); });
    }
    while (!Writing.empty())
        WriteOldest();
    Keys.reset();
    R.Frames = FrameNo;
    R.bOver = Manager->IsBattleOver();
    R.Result = Manager->GetBattleResult();
    R.DeadTeam = BattleUnion_GetDeadTeam();
    R.bListLeftRunning = Actor && FVFXVorlManager::GetBattleActor() == Actor && Actor->IsCommandSeqRunning();
    for (int32 Unit : SCENARIO_UNITS)
        R.Hp.push_back(BattleUnit_FindRow(Unit) ? BattleUnit_FindRow(Unit)->km_hp_now : -1);
    if (!R.bOver)
        Manager->EndBattle();
    // The world goes on after the battle: its next frames let go of what
    // the battle's end finished.
    for (int32 After = 0; After < 2; ++After)
    {
        Manager->GameStep(Frame30);
        World->Tick(Frame30);
    }
    // Out of the game the host leaves the battle menu to the game's battle
    // end notice; the kit gives it, as the game does.
    if (Menus && PellMenu_GetBtlMenu())
        UPellMenuManager::GetInstance()->ReleaseBtlMenu();
    // The menus go on ticking after it, as the game's do: the windows the
    // menu's release closed (the info menu's skill help among them) finish
    // closing and go; a window still there after a second stays.
    for (int32 After = 0; Menus && After < 30 && Menus->WindowSlots() > WindowSlotsBefore; ++After)
        Menus->Tick(Frame30);

    GetBattleActorLinks() = SavedActor;
    VorlBattleCallLinks() = SavedCalls;
    GetBattleHostLinks() = SavedHost;
    UObject::CollectGarbage();
    R.ActorsLeft = CountLiveActors(World) - ActorsBefore;
    for (AActor* Act : World->GetActors())
        if (Act && !Act->bDeleteMe && !Act->IsPendingKill() && std::find(Own.begin(), Own.end(), Act) == Own.end())
            R.LeftNames.push_back(Act->GetClass()->GetName().ToUtf8());
    R.RunningVorlsLeft = int32(FVFXVorlManager::GetRunningVorls().size());
    R.ResidentRequestsLeft = int32(GetVFXResidentState().Requests.size()) - ResidentBefore;
    R.VorlComponentsLeft = CountObjects<UVFXVorlComponent>() - VorlsBefore;
    R.EffectComponentsLeft = CountObjects<UParticleSystemComponent>() - EffectsBefore;
    if (Menus)
    {
        R.WindowsLeft = Menus->WindowSlots() - WindowSlotsBefore;
        R.WindowNamesLeft = Menus->WindowNames();
        R.WindowNamesLeft.erase(R.WindowNamesLeft.begin(),
                                R.WindowNamesLeft.begin() +
                                    std::min<size_t>(R.WindowNamesLeft.size(), size_t(WindowSlotsBefore)));
        for (const UObject* Object : MenuObjects())
        {
            if (std::find(MenuObjectsBefore.begin(), MenuObjectsBefore.end(), Object) !=
                MenuObjectsBefore.end())
                continue;
            R.WindowObjectsLeft += Object->IsA(UPellWindow::StaticClass());
            R.TextsLeft +=
                Object->IsA(UPellUIText::StaticClass()) || Object->IsA(UPellUITextBox::StaticClass());
            R.MaterialInstancesLeft += Object->IsA(UMaterialInstanceConstant::StaticClass());
            R.UIScenesLeft += Object->IsA(UUIScene::StaticClass());
            R.MenuEffectsLeft += Object->IsA(UParticleSystemComponent::StaticClass());
            std::string Name = Object->GetClass()->GetName().ToUtf8() + " " + Object->GetPathName().ToUtf8();
            if (const auto* Effect = Cast<UParticleSystemComponent>(const_cast<UObject*>(Object));
                Effect && Effect->Template)
                Name += " " + Effect->Template->GetPathName().ToUtf8();
            R.MenuObjectNamesLeft.push_back(Name);
        }
        Menus.reset();
    }

    if (Drawing)
        Drawing->Release();
    World->CleanupWorld();
    World->RemoveFromRoot();
    GWorld = SavedWorld;
    Manager.reset();
    Drawing.reset();
    Effects.reset();
    UObject::CollectGarbage();
    for (const std::string& Line : Warnings.Lines)
        if (BattleOnScreen_IsNotFound(Line))
            R.NotFound.push_back(Line);
    return R;
}

std::map<int32, FImage> FBattleOnScreen::DrawEmptyMap(const std::map<int32, FBattleOnScreenView>& Views)
{
    std::map<int32, FImage> Out;
    FString Error;
    UWorld* SavedWorld = GWorld;
    FBattleOnScreenEffects Effects;
    FBattleOnScreenDrawing Drawing;
    UWorld* World = UWorld::LoadMap(TEXT("TST_0000_MP0"), Error);
    Drawing.LightMap();
    if (!World)
        return Out;
    World->AddToRoot();
    GWorld = World;
    if (Drawing.IsReady())
        for (const auto& [Frame, View] : Views)
            Out[Frame] = Drawing.Draw(View);
    Drawing.Release();
    World->CleanupWorld();
    World->RemoveFromRoot();
    GWorld = SavedWorld;
    UObject::CollectGarbage();
    return Out;
}
