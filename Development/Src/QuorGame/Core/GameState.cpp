/*
 * Holds game-wide state (map flags, resolution scale, loading screen, pause, render settings, the
 * own unit's index) and connects the game's modules to each other. Pausing works in two steps:
 * callers record reasons, then Game_UpdatePauseState turns them into levels and pushes out only
 * what differs from the levels applied last. Engine settings are clamped in place and then spread
 * to the render settings, the texture groups and the effect manager. Game_InstallFieldLinks fills
 * the function tables through which the field, menus, title and sequence actions reach one
 * another, and the stored functions look their targets up when called, not when installed.
 */
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawnLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorLevelSetUp.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Kismet/QuorGameSeqObjects.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Development/Src/QuorGame/Core/QuorOpenAutomate.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/Tickable.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"

#include <array>
#include <cstring>

namespace
{
bool GStartedOnMainGameMap = false;
bool GStartedOnBenchmarkMap = false;
float GResolutionScaleX = 1.0f;
float GResolutionScaleY = 1.0f;
int32 GNowLoadingKind = 0;

// What is asked for, one flag per EGamePauseReason, as against GAppliedLevels below, which is what
// has been pushed out. The two sides meet only in Game_UpdatePauseState.
FGamePauseReasons GPauseReasons{};
bool GNonActivePause = false;
// Last levels handed to the engine, tickables, world and audio. Game_UpdatePauseState compares
// against this record, so a level changed by another route is not noticed until the wanted level
// changes too.
FGamePauseLevels GAppliedLevels;
bool GAppliedPlayerPause = false;
FGameRenderSettings GRenderSettings;

// The player's own unit: the t_unit_param row whose unit id (uint16 at byte 6)
// is the unit_battle_pc row labelled "BtlFriQuor".
constexpr const TCHAR* OwnUnitLabel = TEXT("BtlFriQuor");
constexpr int32 UnitIdOffset = 6;
struct FOwnUnitCache
{
    int32 Index = INDEX_NONE;
    int32 UnitCount = 0;
};
FOwnUnitCache GOwnUnitCache;

// Rows run from the lowest setting to the highest. The second column is the size as a share of
// 4096: 512 / 4096 = 0.125, 2048 / 4096 = 0.5. A new row widens the clamp in Game_GetShadowDetail
// by itself, but the setting is also clamped to 0..6 in Game_ApplyEngineSettings.
constexpr std::array<FShadowDetail, 7> ShadowTable = {{
    {512, 0.125f, 1.0f},
    {512, 0.125f, 2.0f},
    {1024, 0.25f, 1.0f},
    {1024, 0.25f, 2.0f},
    {2048, 0.5f, 1.0f},
    {2048, 0.5f, 2.0f},
    {4096, 1.0f, 1.0f},
}};

// Battle shadow resolution level 0..3: whether the shadow is on, and its value.
constexpr std::array<std::pair<bool, int32>, 4> BattleShadowTable = {
    {{false, 0}, {true, 2}, {false, 1}, {false, 2}}};
} // namespace

void Game_SetMainGameMap(bool bFlag)
{
    GStartedOnMainGameMap = bFlag;
}

bool Game_IsMainGameMap()
{
    return GStartedOnMainGameMap;
}

void Game_SetBenchmarkMap(bool bFlag)
{
    GStartedOnBenchmarkMap = bFlag;
}

bool Game_IsBenchmarkMap()
{
    return GStartedOnBenchmarkMap;
}

void Game_SetResolutionScale(float X, float Y)
{
    GResolutionScaleX = X;
    GResolutionScaleY = Y;
}

float Game_GetResolutionScaleX()
{
    return GResolutionScaleX;
}

float Game_GetResolutionScaleY()
{
    return GResolutionScaleY;
}

void NowLoading_Start(int32 Kind)
{
    // Kinds 3 and 4 are stored as 2, so NowLoading_GetKind never gives them back. Kind 0 is stored
    // too and then acts like NowLoading_End, with no panel made.
    GNowLoadingKind = (Kind == 3 || Kind == 4) ? 2 : Kind;
    if (GNowLoadingKind != 0 && UPellWindowManager::GetInstance())
    {
        if (UPellMenuManager* MenuManager = UPellMenuManager::GetInstance())
        {
            MenuManager->GetMenuInfo()->EnsureNowLoadingPanel();
        }
    }
}

void NowLoading_End()
{
    // Only the kind is reset, which switches NowLoading_GetRate over to its second way of reading
    // the fades. A caller that needs the screen gone has to wait for the rate to reach 0.
    GNowLoadingKind = 0;
}

int32 NowLoading_GetKind()
{
    return GNowLoadingKind;
}

float NowLoading_GetRate()
{
    UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
    float Rate = 0.0f;
    float SecondValue = 0.0f;
    // No menu info or no fades counts as fully hidden, so code waiting for the screen to vanish
    // goes on, while code waiting for it to be shown must first make sure that a panel exists.
    if (!Info || !Info->GetNowLoadingFades(Rate, SecondValue))
    {
        return 0.0f;
    }
    // While a kind is set, the first fade is the rate, capped at 1: 0.4 gives 0.4 and 1.3 gives 1.
    // After the end, the rate stays 1 as long as the first fade is still full and then follows the
    // second: first 1, second 0.7 gives 1; first 0.5, second 0.7 gives 0.7.
    if (GNowLoadingKind != 0)
    {
        return Rate <= 1.0f ? Rate : 1.0f;
    }
    return Rate < 1.0f ? SecondValue : 1.0f;
}

// Only records the reason. Nothing is paused or resumed until Game_UpdatePauseState runs, so
// several reasons can be changed and applied together. Reason is the array index itself, so it has
// to be one of the enumerators the array was sized for.
void Game_SetPauseReason(EGamePauseReason Reason, bool bSet)
{
    GPauseReasons[static_cast<size_t>(Reason)] = bSet;
}

bool Game_GetPauseReason(EGamePauseReason Reason)
{
    return GPauseReasons[static_cast<size_t>(Reason)];
}

void Game_ClearPauseReasons()
{
    GPauseReasons.fill(false);
}

bool Game_GetNonActivePause()
{
    return GNonActivePause;
}

void Game_SetNonActivePause(bool bOn)
{
    GNonActivePause = bOn;
}

// Works from its arguments alone, without reading or changing the globals. A reason can only
// switch levels on, so the order of the checks does not matter and the result is the union.
// PlayerPause alone gives sound and ticking; with QuitConfirm the world joins them; the engine
// level comes only from lost focus, deactivation, a menu loop or a size move.
FGamePauseLevels Game_ComputePauseLevels(const FGamePauseReasons& Reasons, bool bNonActivePause)
{
    auto Has = [&Reasons](EGamePauseReason R) { return Reasons[static_cast<size_t>(R)]; };
    FGamePauseLevels L;
    auto PauseAll = [&L] { L.bSound = L.bWorld = L.bTicking = L.bEngine = true; };
    if (Has(EGamePauseReason::QuitConfirm))
    {
        L.bSound = L.bWorld = L.bTicking = true;
    }
    if (Has(EGamePauseReason::PlayerPause))
    {
        L.bSound = L.bTicking = true;
    }
    // Focus loss and deactivation count only with bNonActivePause on, whereas a menu loop or size
    // move just below pauses everything regardless of the setting.
    if (bNonActivePause && (Has(EGamePauseReason::FocusLost) || Has(EGamePauseReason::Deactivated)))
    {
        PauseAll();
    }
    if (Has(EGamePauseReason::MenuLoop) || Has(EGamePauseReason::SizeMove))
    {
        PauseAll();
    }
    return L;
}

FGamePauseLevels Game_GetAppliedPauseLevels()
{
    return GAppliedLevels;
}

bool Game_GetAppliedPlayerPause()
{
    return GAppliedPlayerPause;
}

// Forgets what was applied without telling the engine, world or audio. The next
// Game_UpdatePauseState then pushes every wanted level again, while a level that is no longer
// wanted is taken as already off.
void Game_ResetPauseState()
{
    GAppliedLevels = FGamePauseLevels{};
    GAppliedPlayerPause = false;
}

// Pushes the difference between wanted and applied levels. The engine level is handled first
// because resuming it can force the other levels to be applied again; after that ticking, world,
// player and sound each compare, act and record on their own, so a call with nothing changed does
// nothing.
void Game_UpdatePauseState()
{
    FGamePauseLevels New = Game_ComputePauseLevels(GPauseReasons, GNonActivePause);
    UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
    // Without an engine or menu info, or once quitting has been requested, the wanted levels are
    // all off, so whatever is still applied gets released below.
    if (!GEngine || !Info || Info->IsQuitRequested())
    {
        New = FGamePauseLevels{};
    }
    // The player controller's pause follows the ticking level, whatever reason caused it.
    const bool bNewPlayer = New.bTicking;

    if (New.bEngine != GAppliedLevels.bEngine)
    {
        // With the engine gone every level reads false: nothing to resume.
        if (GEngine)
            GEngine->SetPause(New.bEngine);
        GAppliedLevels.bEngine = New.bEngine;
        // Clearing a record makes the comparison further down see a change. Example: a size move
        // ends while the quit confirmation is open. All four levels were applied, now sound, world
        // and ticking remain; their records go to false here, so each one is set to paused a
        // second time after SetPause(false).
        if (!New.bEngine)
        {
            // Levels that stay on are applied again now that the engine runs.
            if (New.bTicking)
            {
                GAppliedLevels.bTicking = false;
                GAppliedPlayerPause = false;
            }
            if (New.bWorld)
            {
                GAppliedLevels.bWorld = false;
            }
            if (New.bSound)
            {
                GAppliedLevels.bSound = false;
            }
        }
    }
    if (New.bTicking != GAppliedLevels.bTicking)
    {
        FTickableObject::SetPaused(New.bTicking);
        GAppliedLevels.bTicking = New.bTicking;
    }
    if (New.bWorld != GAppliedLevels.bWorld)
    {
        if (GWorld)
        {
            GWorld->bPaused = New.bWorld;
        }
        GAppliedLevels.bWorld = New.bWorld;
    }
    if (bNewPlayer != GAppliedPlayerPause)
    {
        APlayerController* Player = GWorld ? GWorld->GetPlayerController(0) : nullptr;
        const AWorldInfo* WorldInfo = GWorld ? GWorld->GetWorldInfo() : nullptr;
        // The event is sent only when the world info does not already show the wanted state, so a
        // pause set by another route is not asked for a second time.
        if (Player && (!WorldInfo || WorldInfo->bPaused != bNewPlayer))
        {
            // The layout has to match the parameters of the script event, since ProcessEvent reads
            // the struct as raw memory; hence a UBOOL holding 1 or 0 rather than a C++ bool.
            struct
            {
                UBOOL bPause;
            } Params{bNewPlayer ? 1u : 0u};
            Player->ProcessEvent(FName(TEXT("SetPauseEventQuor")), &Params);
        }
        GAppliedPlayerPause = bNewPlayer;
    }
    if (New.bSound != GAppliedLevels.bSound)
    {
        if (GWorld)
        {
            // Actors are told one by one and the audio device is switched as a whole; the device
            // call takes the opposite sense, active rather than paused.
            for (AActor* Actor : GWorld->GetActors())
            {
                if (Actor && Actor->bHasAudio)
                {
                    Actor->bAudioPaused = New.bSound;
                }
            }
        }
        UGameEngine* GameEngine = Cast<UGameEngine>(GEngine);
        if (GameEngine && GameEngine->GetClient())
        {
            GameEngine->GetClient()->GetAudioDevice()->SetActive(!New.bSound);
        }
        GAppliedLevels.bSound = New.bSound;
    }
}

FShadowDetail Game_GetShadowDetail(int32 ShadowSetting)
{
    return ShadowTable[Clamp(ShadowSetting, 0, static_cast<int32>(ShadowTable.size()) - 1)];
}

const FGameRenderSettings& Game_GetRenderSettings()
{
    return GRenderSettings;
}

void Game_ApplyEngineSettings()
{
    // Settings are applied in a running game only; otherwise the engine's values, including ones
    // out of range, stay untouched.
    if (!GEngine || !GIsGame)
    {
        return;
    }
    UEngine& E = *GEngine;
    GNonActivePause = E.bSettingNonActivePause != 0;
    GRenderSettings.bBattleVoiceDisabled = E.bSettingBattleVoiceEnable == 0;
    GRenderSettings.bBattleCharLodForceLow = E.bSettingBattleCharLodForceLow != 0;

    E.nSettingTexLodBiasChar = Clamp(E.nSettingTexLodBiasChar, 0, 6);
    E.nSettingTexLodBiasWorld = Clamp(E.nSettingTexLodBiasWorld, 0, 6);
    E.nSettingTexLodBiasEtc = Clamp(E.nSettingTexLodBiasEtc, 0, 6);
    E.nSettingTexLodBiasShadow = Clamp(E.nSettingTexLodBiasShadow, 0, 6);
    // The middle of the setting is neutral: 0 becomes a bias of 3, 3 becomes 0 and 6 becomes -3,
    // so a higher setting asks for finer textures. Groups of other kinds keep the bias they have.
    for (FTextureLODGroup& Group : E.GetTextureLODGroups())
    {
        switch (Group.Kind)
        {
            case ETextureGroupKind::Character:
                Group.LODBias = 3 - E.nSettingTexLodBiasChar;
                break;
            case ETextureGroupKind::World:
                Group.LODBias = 3 - E.nSettingTexLodBiasWorld;
                break;
            case ETextureGroupKind::Other:
                Group.LODBias = 3 - E.nSettingTexLodBiasEtc;
                break;
        }
    }

    const FShadowDetail Shadow = Game_GetShadowDetail(E.nSettingTexLodBiasShadow);
    E.ShadowFactorA = Shadow.FactorA;
    E.ShadowFactorB = Shadow.FactorB;
    E.ResizeShadowMap(Shadow.Size);

    E.nSettingFrameRateLimit = Clamp(E.nSettingFrameRateLimit, 0, 2);
    E.nSettingBattleShadowResoLevel = Clamp(E.nSettingBattleShadowResoLevel, 0, 3);
    GRenderSettings.bBattleShadowOn = BattleShadowTable[E.nSettingBattleShadowResoLevel].first;
    GRenderSettings.BattleShadowValue = BattleShadowTable[E.nSettingBattleShadowResoLevel].second;

    E.nSettingBattleEffectLevel = Clamp(E.nSettingBattleEffectLevel, 0, 2);
    // The effect level counts the other way round: setting 0 gives level 2, setting 2 gives level
    // 0. Without an effect manager these three values are not passed on, so this function has to
    // run again once there is one.
    if (CVFXManager* VFX = GetVFXManager())
    {
        VFX->SetEffectLevel(2 - E.nSettingBattleEffectLevel);
        VFX->SetBattleEffectLight(E.bSettingBattleUseEffectLight != 0);
        VFX->SetFieldEffectLight(E.bSettingFieldUseEffectLight != 0);
    }

    E.nSettingFieldCharModelLodLevel = Clamp(E.nSettingFieldCharModelLodLevel, 0, 9);
    E.nSettingFieldCharModelClipLevel = Clamp(E.nSettingFieldCharModelClipLevel, 0, 9);
    E.nSettingInputDeviceType = Clamp(E.nSettingInputDeviceType, 0, 2);
    E.nSettingInputKeyboardType = Clamp(E.nSettingInputKeyboardType, 0, 5);
}

void Game_StartupStepHook(const TCHAR* /*Step*/) {}

void Game_NullHook1() {}

void Game_NullHook2(int32 /*Value*/) {}

float Game_GetSpeedScale(int32 Value)
{
    constexpr std::array<float, 10> SpeedScales = {0.15f, 0.4f, 0.6f, 0.8f, 1.0f,
                                                   2.0f,  3.0f, 4.0f, 5.0f, 100.0f};
    // Index 4 is the unchanged speed, 1.0; below it the scales slow down, above it they rise to
    // 100. A value outside 0..9 also gives 1.0, so -1 and 10 leave the speed alone.
    return Value >= 0 && Value < static_cast<int32>(SpeedScales.size()) ? SpeedScales[Value] : 1.0f;
}

void Game_OnWorldCreated()
{
    CreateQuorField();
}

void Game_WorldTickHook(float DeltaSeconds)
{
    if (GQuorField)
        GQuorField->Tick(DeltaSeconds);
}

void Game_OnLevelAddedToWorld(UWorld* World, ULevel* Level)
{
    if (GQuorField)
        Level_OnLevelAdded(World, Level);
}

void Game_OnLevelRemovedFromWorld(UWorld* World, ULevel* Level)
{
    if (GQuorField)
        Level_OnLevelRemoved(World, Level);
}

void Game_ChangeFieldDummyWorld(UWorld* /*World*/)
{
    // The field's world set-up at begin-play (Level_OnWorldBeginPlay) has
    // already replaced every level's dummies by field pawns.
}

void Game_OnWorldCleanup()
{
    if (GQuorField)
        GQuorField->OnWorldCleanup();
}

// Takes actors of any class; one that is not a pawn is passed on as null by the cast, so
// StoreLeavingEnemy has to accept null.
void Game_OnActorDestroyed(AActor* Actor)
{
    // A leaving field enemy keeps its state in its record or the map memory.
    if (GQuorField)
        GQuorField->StoreLeavingEnemy(Cast<APawn>(Actor));
}

// The tables keep what is stored here after this function has returned, so no lambda may capture a
// local by reference. Those that depend on the field, a controller or the window or menu manager
// fetch it when called and settle the case that it is missing. These fallbacks are part of the
// contract: they decide whether a waiting caller goes on or stays put.
void Game_InstallFieldLinks()
{
    QuorField_InstallPawnLinks();
    PellLocationNaviMap_InstallFieldLinks();
    DaxMenuField_InstallLinks();
    FQuorFieldLinks& Links = GetFieldLinks();
    Links.IsBenchmarkMap = &Game_IsBenchmarkMap;
    // ---- Kismet: the loading screen and the residents for the game's sequence actions ----
    FQuorSeqActionLinks& SeqActions = QuorSeqAction_GetLinks();
    SeqActions.NowLoadingStart = &NowLoading_Start;
    SeqActions.NowLoadingEnd = &NowLoading_End;
    SeqActions.NowLoadingGetRate = &NowLoading_GetRate;
    // The sequence actions start the residents through StartStaticDataLoad, whereas the title
    // block below uses StartResidentLoading; both ask the same PollResidentLoading whether it is
    // done, with any non-zero result as ready.
    SeqActions.StartResidentLoading = &UQuorGlobal::StartStaticDataLoad;
    SeqActions.PollResidentLoading = [] { return UQuorGlobal::PollResidentLoading() != 0; };
    // ---- end of the Kismet block ----
    Links.LoadLevelMessages = [](const FString& Table, const FString& Letters)
    { PellMessageManager::Get().LoadMessageResource(Table, Letters); };
    Links.UnloadLevelMessages = [](const FString& Table) { PellMessageManager::Get().UnloadMessageResource(Table); };
    Links.ReleaseTemporaryTexts = [] { PellMessageManager::Get().ReleaseTemporaryTexts(); };
    // The window manager's fades as the field and the player controller ask
    // for them, and what the window manager asks of the effect runtime.
    Links.StartWindowFadeOut = [](int32 Type, float Seconds)
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->FadeOut(Type, Seconds);
    };
    Links.StartWindowFadeIn = [](int32 Type, float Seconds)
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->FadeIn(Type, Seconds);
    };
    Links.IsWindowFading = []
    {
        const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        return Windows && Windows->IsFading(1);
    };
    FQuorPlayerLinks& Player = GetPlayerLinks();
    Player.IsWindowFading = []
    {
        const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        return Windows && Windows->IsFading(2); // either layer
    };
    Player.HoldFadeBlack = [](int32 Layer)
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->SetFade(Layer, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    };
    FPellWindowManagerLinks& WindowLinks = PellWindowManager_GetLinks();
    WindowLinks.EffectTimeScale = &FVFXVorlManager::GetTimeScale;
    WindowLinks.PlaceEffect = [](UParticleSystemComponent& Component, float X, float Y, float Z)
    { SetComponentScreenPosition(Component, X, Y, Z); };
    // The message manager's reach into the field and the effect runtime.
    FPellMessageLinks& Messages = PellMessage_GetLinks();
    Messages.FindInput = []() -> UObject*
    {
        AQuorPlayerController* Controller = GetQuorPlayerController();
        return Controller ? Cast<UQuorPlayerInput>(Controller->PlayerInput) : nullptr;
    };
    Messages.IsVKeyTrg = [](UObject* Input, uint8 VKey)
    {
        const UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(Input);
        return Player && Player->IsVKeyTrg(VKey);
    };
    // Keyboard, pad, then the further lists.
    Messages.GetBindingLists = [](UObject* Input) -> TArray<const TArray<FQuorKeyBind>*>
    {
        const UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(Input);
        if (!Player || !Player->KeySetting)
            return {};
        const UQuorKeySetting& S = *Player->KeySetting;
        // The array holds pointers into the live key setting, not copies, so it is valid only as
        // long as that object and must be fetched again after a change of key setting.
        return {&S.KeyList1, &S.KeyList4, &S.KeyList2, &S.KeyList3, &S.KeyList5};
    };
    Messages.GetWorkById = [](int32 Id) { return GQuorField ? GQuorField->GetWorkById(Id) : 0; };
    // The common windows' reach into the player side (pause menu, confirm
    // dialog, game-over screen, debug windows).
    FPellCommonWindowLinks& Common = PellCommonWindow_GetLinks();
    Common.IsVKeyRpt = [](UObject* Input, uint8 VKey)
    {
        const UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(Input);
        return Player && Player->IsVKeyRpt(VKey);
    };
    Common.IsVKeyPrs = [](UObject* Input, uint8 VKey)
    {
        const UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(Input);
        return Player && Player->IsVKeyPrs(VKey);
    };
    // While the world's actors tick, the controller's tick has updated the
    // keys this frame: a second update would drop the frame's presses.
    Common.UpdateInput = [](UObject* Input, float DeltaSeconds)
    {
        if (GWorld && !GWorld->IsPaused())
            return;
        if (UQuorPlayerInput* Player = Cast<UQuorPlayerInput>(Input))
            Player->UpdateKeyStatus(DeltaSeconds);
    };
    Common.CanPause = [](UObject* Controller)
    {
        const AQuorPlayerController* Player = Cast<AQuorPlayerController>(Controller);
        return !Player || (Player->StateB & QPCB_NO_PAUSE_EVENT) == 0;
    };
    Common.IsResetRequested = [](UObject* Controller)
    {
        const AQuorPlayerController* Player = Cast<AQuorPlayerController>(Controller);
        return Player && (Player->StateB & QPCB_SOFT_RESET_PENDING) != 0;
    };
    Common.IsSoftResetting = []
    {
        const AQuorPlayerController* Player = GetQuorPlayerController();
        // Broader than InfoLinks.IsSoftResetting further down, which looks at the pending bit
        // alone: this one also counts the way back to the title.
        return Player && (Player->StateB & (QPCB_SOFT_RESET_PENDING | QPCB_BACK_TO_TITLE)) != 0;
    };
    Common.IsPauseBlocked = [] { return GQuorField && GQuorField->IsPauseBlocking(); };
    Common.EndModalMenu = [](bool bRecomputePause)
    {
        // Clearing the reason has no effect yet. With bRecomputePause false the levels stay as
        // applied until the next call of Game_UpdatePauseState.
        Game_SetPauseReason(EGamePauseReason::QuitConfirm, false);
        if (bRecomputePause)
            Game_UpdatePauseState();
    };
    // The pause menu's skip prompt answers the Kismet skip watcher, whose
    // skip closes the subtitles of the cinematics it ends.
    QuorGameSeqObjects_InstallLinks();
    QuorGameSeqObjects_GetLinks().EndSubtitles = [](UInterpTrackInst* Inst)
    {
        if (auto* Subtitles = Cast<UInterpTrackInstQuorSubtitle>(Inst))
        {
            Subtitles->CloseSubtitleWindows();
            Subtitles->SetSuppressed(true);
        }
    };
    // The menu system data's reach into the player controller.
    FPellSystemDataLinks& SystemData = PellMenu_GetSystemDataLinks();
    SystemData.IsBenchmarkMap = &Game_IsBenchmarkMap;
    SystemData.ReadController = [](FPellControllerSettings& Out)
    {
        const AQuorPlayerController* Controller = GetQuorPlayerController();
        // On false Out is untouched, so the caller must check the result before using it.
        if (!Controller)
            return false;
        // Bits 7 and 8 of StateA, 0x80 and 0x100, are the same pair WriteController sets, so the
        // two functions have to change together. Each field read here has its counterpart there.
        Out.bReverseX = (Controller->StateA & (1u << 7)) != 0;
        Out.bReverseY = (Controller->StateA & (1u << 8)) != 0;
        Out.CameraSpeed = Controller->LookSpeedNormal;
        Out.bAutoFollow = Controller->bCameraAutoFollow;
        Out.bVibrationOff = Controller->bVibrationOff;
        Out.SavedValueA = Controller->MenuSavedValueA;
        Out.SavedValueB = Controller->MenuSavedValueB;
        Out.SavedValueC = Controller->MenuSavedValueC;
        return true;
    };
    // StateA holds other flags too: the look option bits are masked out first, then the two
    // switches are put in. With X reversed and Y not, 0x80 is set and the bits outside the mask
    // stay.
    SystemData.WriteController = [](const FPellControllerSettings& In)
    {
        AQuorPlayerController* Controller = GetQuorPlayerController();
        if (!Controller)
            return;
        // The normal view's two look options are the reverse switches.
        Controller->StateA = (Controller->StateA & ~QPCA_LOOK_OPTIONS_NORMAL) |
                             (In.bReverseX ? 1u << 7 : 0u) | (In.bReverseY ? 1u << 8 : 0u);
        Controller->LookSpeedNormal = In.CameraSpeed;
        Controller->bCameraAutoFollow = In.bAutoFollow;
        Controller->bVibrationOff = In.bVibrationOff;
        Controller->MenuSavedValueA = In.SavedValueA;
        Controller->MenuSavedValueB = In.SavedValueB;
        Controller->MenuSavedValueC = In.SavedValueC;
    };
    // ---- Settings records: the config values through the menu system data ----
    FDaxConfigValuesLinks& ConfigValues = DaxConfigValues_GetLinks();
    ConfigValues.ReadItem = [](int32 Item) { return PellMenu_GetSystemData().GetConfigItem(Item); };
    ConfigValues.ApplyItem = [](int32 Item, float Value)
    { PellMenu_GetSystemData().SetConfigItem(Item, Value); };
    ConfigValues.IsReverseYDefault = []
    {
        const auto* First = GWorld ? Cast<AQuorPlayerController>(GWorld->GetPlayerController(0)) : nullptr;
        return First && First->bCameraReverseYDefault;
    };
    // The settings record's assignments: the key settings of the first
    // player controller's input.
    DaxSettings_GetLinks().FindKeySetting = []() -> UQuorKeySetting*
    {
        APlayerController* First = GWorld ? GWorld->GetPlayerController(0) : nullptr;
        const UQuorPlayerInput* Input = First ? Cast<UQuorPlayerInput>(First->PlayerInput) : nullptr;
        return Input ? Input->KeySetting : nullptr;
    };
    // ---- end of the settings records block ----
    // ---- Config screen: the auto-save slot scan through the save task's listing ----
    DaxConfigScreen_GetLinks().StartSaveScan = [](std::function<int32(bool, bool, int32)> Entry)
    {
        // Translates the save task's callback: any non-zero stage arrives as true, and the header
        // is reduced to whether the slot is filled and its number. Entry is captured by copy, so
        // it stays valid if the listing calls it after this function has returned. True means the
        // listing could be started.
        return SaveTask_BeginList([Entry](int32 Stage, const FQuorSaveHeader& Header)
                                  { return Entry(Stage != 0, !Header.IsEmpty(), int32(Header.Slot)); }) == 1;
    };
    // ---- end of the config screen block ----
    // ---- Settings screen: Apply's notes to the open screen ----
    DaxSettingScreen_InstallLinks();
    // ---- end of the settings screen block ----
    // ---- Benchmark title: the OpenAutomate driver ----
    DaxBenchtitle_GetLinks().SetDriverEnabled = &OpenAutomate_SetEnabled;
    DaxBenchtitle_GetLinks().IsRunRequested = &OpenAutomate_IsRunRequested;
    // ---- end of the benchmark title block ----
    // ---- Title screen: the loading screen, start-up hook and resident data of the game core ----
    FDaxTitleLinks& TitleLinks = DaxMenuTitleloopTitle_GetLinks();
    TitleLinks.StartupStep = &Game_StartupStepHook;
    TitleLinks.NowLoadingStart = &NowLoading_Start;
    TitleLinks.NowLoadingEnd = &NowLoading_End;
    TitleLinks.NowLoadingRate = &NowLoading_GetRate;
    TitleLinks.StartResidentLoad = &UQuorGlobal::StartResidentLoading;
    TitleLinks.IsResidentReady = [] { return UQuorGlobal::PollResidentLoading() != 0; };
    TitleLinks.SetGlobalFlags = [](uint32 Clear, uint32 Set)
    {
        // Clear is applied before Set, so a bit named in both ends up set: flags 6, Clear 2, Set 1
        // gives 5; with Clear 2 and Set 2 they stay 6.
        if (GQuorGlobal)
            GQuorGlobal->Flags = (GQuorGlobal->Flags & ~Clear) | Set;
    };
    // The sheets back to their file: the file is read afresh beside the
    // loaded set (its package steps aside meanwhile) and the loaded set takes
    // its rows, so every reference into the set stays good. A set made in
    // memory, or one whose file no longer has its layout, keeps its rows.
    const auto ReloadSheets = []
    {
        UQuorPlanDataBase* Live = PlanData_GetSheetSet();
        UPackage* Package = Live ? Live->GetOutermost() : nullptr;
        if (!Package || Package == GetTransientPackage())
            return;
        // The name is copied before the rename, because it is needed afterwards to load from the
        // file and to give the live package its name back.
        const FString PackageName = Package->GetName();
        FString File;
        if (!FindPackageFile(PackageName, File))
        {
            warnf(TEXT("The plan data %s has no file to reload from; its rows stay"), *PackageName);
            return;
        }
        // The old name has to be free before the load, or LoadObject would find the package
        // already in memory instead of reading the file. If the rename is refused, nothing has
        // been changed yet. Past this point every path has to reach the rename at the end.
        if (!Package->Rename(NAME_None))
            return;
        FString Error;
        UQuorPlanDataBase* Fresh =
            LoadObject<UQuorPlanDataBase>(*PackageName, *Live->GetPathName(Package), &Error);
        UPackage* FreshPackage = Fresh ? Fresh->GetOutermost() : nullptr;
        // All sheets are compared before any row is copied, so the set is either replaced as a
        // whole or left alone. The sheet count, each row size and each Rows size must agree: one
        // row added to a single sheet in the file is enough to refuse them all. A failed load
        // makes this false from the start, which also keeps the loop from touching a null Fresh.
        bool bSameLayout = Fresh && Fresh->Sheets.size() == Live->Sheets.size();
        for (size_t S = 0; bSameLayout && S < Live->Sheets.size(); ++S)
            bSameLayout = Fresh->Sheets[S].RowSize == Live->Sheets[S].RowSize &&
                          Fresh->Sheets[S].Rows.size() == Live->Sheets[S].Rows.size();
        if (bSameLayout)
            for (size_t S = 0; S < Live->Sheets.size(); ++S)
                Live->Sheets[S].Rows = Fresh->Sheets[S].Rows;
        else
            warnf(TEXT("The plan data %s was not reloaded (%s); its rows stay"), *PackageName,
                  Fresh ? TEXT("its file has another layout") : *Error);
        // The fresh package goes first, since it holds the name that the live package takes back
        // in the next step.
        if (FreshPackage)
            UObject::StaticDestroyObject(FreshPackage);
        Package->Rename(FName(*PackageName));
    };
    // ReloadSheets is captured by copy because this link outlives the function. The sheets are
    // reloaded before the battle script call so that the script finds the file's rows rather than
    // ones changed in memory.
    TitleLinks.ResetGameWork = [ReloadSheets]
    {
        if (GQuorField)
            GQuorField->ResetForNewGame();
        ReloadSheets();
        ZevCallBattleFunction("Script_BattleWork_BootInitialize");
    };
    // The party of the opening event: the "entry_party_set" row "Event_01".
    TitleLinks.StartNewGame = [ReloadSheets]
    {
        ReloadSheets();
        ZevCallBattleFunction("Script_NewGameCallback", {1, 1});
        UQuorPlanDataBase* Set = PlanData_GetSheetSet();
        // A missing set or sheet leaves Row at -1 and so ends in the same warning as a label that
        // is not found; the resident refresh at the end runs in either case.
        const int32 Sheet = Set ? Set->FindSheet(TEXT("entry_party_set")) : -1;
        int32 Row = -1;
        if (Sheet >= 0)
            PlanSheet_FindRowByLabel(Set->Sheets[size_t(Sheet)], FName(TEXT("Event_01")), 0, &Row);
        if (Row >= 0)
            ZevCallBattleFunction("Script_PartySet_Reset_EV0010", {Row});
        else
            warnf(TEXT("New game: no \"entry_party_set\" row \"Event_01\"; the party stays as the boot made it"));
        ZevCallBattleFunction("PlayerUnitResident_Refresh_At_MapJump", {1, 0});
    };
    TitleLinks.LoadGame = [] { ZevCallBattleFunction("Script_LoadGameCallback", {1, 1}); };
    // The loaded party's models queued (the load-game callback cleared their
    // load marks); nothing while a load is still pending.
    TitleLinks.PrepareLoadedGame = []
    {
        if (appGetNumAsyncLoads() == 0)
            ZevCallBattleFunction("PlayerUnitResident_Refresh_At_MapJump", {1, 1});
    };
    TitleLinks.ReloadLanguage = []
    {
        FString Language = TEXT("US");
        FString Voice = TEXT("US");
        if (GConfig)
        {
            GConfig->GetString(TEXT("Engine.Engine"), TEXT("Language"), Language, GEngineIni);
            GConfig->GetString(TEXT("Engine.Engine"), TEXT("LanguageVoice"), Voice, GEngineIni);
        }
        // Both languages are US without a config. They are set before ReloadLanguageAssets so that
        // the field's reload runs under the new language; the engine settings are applied in
        // between.
        appSetLanguage(Language);
        appSetVoiceLanguage(Voice);
        Game_ApplyEngineSettings();
        if (GQuorField)
            GQuorField->ReloadLanguageAssets();
    };
    TitleLinks.IsAsyncLoadPending = [] { return appGetNumAsyncLoads() > 0; };
    // A completion may queue more; a bounded number of passes.
    TitleLinks.FlushAsyncLoading = []
    {
        // Stops early once nothing is pending. After 64 passes loads may still be open, so a
        // caller that needs them done has to ask IsAsyncLoadPending.
        for (int32 Pass = 0; Pass < 64 && appGetNumAsyncLoads() > 0; ++Pass)
            appProcessAsyncLoading(-1);
    };
    // The engine loop has no minimum frame time (its only cap is the frame-rate
    // limit setting, which a menu must not change): the request is logged.
    TitleLinks.SetMinFrameTime = [](float Seconds)
    { debugf(TEXT("Title: a minimum frame time of %.4f s asked for; the engine loop has none"), double(Seconds)); };
    // The title's check for a save: a listing of the save slots, ended at the
    // first slot that holds a file; the check fails when none does.
    GetPlayerLinks().StartSaveExistCheck = [](std::function<void(bool bFailed)> Done)
    {
        // Shared because std::function may copy the callback: every copy must write and read the
        // same flag, and the flag has to live on after this function returns.
        auto bFound = std::make_shared<bool>(false);
        return SaveTask_BeginList(
                   [Done = std::move(Done), bFound](int32 Stage, const FQuorSaveHeader&)
                   {
                       // Stage 0 is taken as a slot found, and 1 is returned to end the listing.
                       // Any other stage is taken as the end, where Done gets the opposite of
                       // bFound: Done(false) after a save was found, Done(true) when the listing
                       // ran through without one.
                       if (Stage == 0)
                       {
                           *bFound = true;
                           return 1;
                       }
                       if (Done)
                           Done(!*bFound);
                       return 0;
                   }) == 1;
    };
    // ---- end of the title screen block ----
    // ---- Info menu manager: its screens, panels and the game around it ----
    DaxMenuInfoScreens_InstallLinks();
    FDaxMenuInfoLinks& InfoLinks = DaxMenuInfo_GetLinks();
    InfoLinks.IsBenchmarkMap = &Game_IsBenchmarkMap;
    InfoLinks.GetMapJumpState = [] { return GQuorField ? GQuorField->MapJumpState : -1; };
    InfoLinks.IsSoftResetting = []
    {
        const AQuorPlayerController* Player = GetQuorPlayerController();
        return Player && (Player->StateB & QPCB_SOFT_RESET_PENDING) != 0;
    };
    InfoLinks.SetModalPause = [](bool bOn)
    {
        Game_SetPauseReason(EGamePauseReason::QuitConfirm, bOn);
        Game_UpdatePauseState();
    };
    InfoLinks.ClearPauseReasons = []
    {
        Game_ClearPauseReasons();
        Game_UpdatePauseState();
    };
    InfoLinks.StartAutoSave = []
    {
        // Static so that the header outlives this call while PollAutoSave follows the write. There
        // is only one, so a second start fills the same header again.
        static FQuorSaveHeader Summary;
        const FString Location = DaxSaveLoad_CurrentLocation();
        const uint8 BattleRank = DaxSaveLoad_BattleRankByte();
        PellMenu_GetSystemData().UpdatePlayTime();
        SaveSlot_InitHeader(Summary, 0, Location, BattleRank);
        return SaveTask_BeginWrite(Summary);
    };
    InfoLinks.PollAutoSave = &SaveTask_PollWrite;
    InfoLinks.StartHarnessBenchmark = &OpenAutomate_BeginBenchmark;
    InfoLinks.AddHarnessScore = &OpenAutomate_SetScore;
    InfoLinks.EndHarnessBenchmark = &OpenAutomate_EndBenchmark;
    InfoLinks.StopForSignOut = []
    {
        FFullScreenMovie& Movie = GetFullScreenMovie();
        const FString& Name = Movie.GameThreadGetLastMovieName();
        if (!Name.IsEmpty() && Movie.GameThreadIsMoviePlaying(Name) && !Movie.GameThreadIsMovieFinished(Name))
            Movie.GameThreadStopMovie(0.0f, false, true);
        NowLoading_End();
    };
    // The player controller's quit confirmation, its deferred step (the
    // auto-save the game global asked for) and the loading-screen bit.
    FQuorPlayerLinks& QuitPlayer = GetPlayerLinks();
    QuitPlayer.RunInfoDeferredStep = []
    {
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->GetMenuInfo()->StartAutoSave();
    };
    QuitPlayer.OpenQuitConfirm = []
    {
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->GetMenuInfo()->OpenQuitConfirm();
    };
    QuitPlayer.PollQuitConfirm = []
    {
        UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
        // With no menu info there is no dialog to answer, so the quit goes ahead instead of
        // waiting for ever. Otherwise a 0 from UpdateQuitConfirm means still open, and only after
        // that is the answer read as quit or cancel.
        if (!Info)
            return EQuorQuitAnswer::Quit;
        if (Info->UpdateQuitConfirm() == 0)
            return EQuorQuitAnswer::Pending;
        return Info->IsQuitRequested() ? EQuorQuitAnswer::Quit : EQuorQuitAnswer::Cancel;
    };
    QuitPlayer.IsQuitKeyTaken = []
    {
        const UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
        return Info && Info->IsMeasuringBenchmarkScore();
    };
    QuitPlayer.ClearInfoMenuBit6 = []
    {
        if (UDaxMenuInfo* Info = PellMenu_FindMenuInfo())
            Info->m_MenuFlags &= ~DAXMENUINFO_KEEP_LOADING_KIND;
    };
    Links.StartLoadingScreen = &NowLoading_Start;
    Links.EndLoadingScreen = &NowLoading_End;
    Links.HasLoadingPanel = []
    {
        const UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
        return Info && Info->GetNowLoadingPanel();
    };
    // Shown and hidden are not opposites: at a rate of 0.5 both are false, so a caller must wait
    // for the one it means. With no menu info the rate is 0 and the screen counts as hidden.
    Links.IsLoadingScreenShown = [] { return NowLoading_GetRate() >= 1.0f; };
    Links.IsLoadingScreenHidden = [] { return NowLoading_GetRate() <= 0.0f; };
    // ---- end of the info menu manager block ----
    Messages.CreateEffect = [](UParticleSystem* Template, AActor* Holder) -> UParticleSystemComponent*
    {
        auto* Component = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
        // Rooted so that the garbage collector keeps the component although it sits in the
        // transient package; whoever ends the effect has to take it off the root again. Holder
        // must not be null.
        Component->AddToRoot();
        Component->SetTemplate(Template);
        Holder->AttachComponent(Component);
        return Component;
    };
    Messages.PlaceEffect = [](UParticleSystemComponent& Component, float X, float Y)
    { SetComponentScreenPosition(Component, X, Y, 0.0f); };
    // The footstep track's foot effect: a particle system on the bone, or a
    // timeline played with the actor as caster at that bone.
    GetFootstepLinks().SpawnFootEffect = [](UObject* Effect, AActor* Actor, FName Bone)
    {
        if (auto* System = Cast<UVFXParticleSystem>(Effect))
            SpawnEffect(System, Actor, Bone, FVector(), FRotator(), 0, true);
        else if (auto* Timeline = Cast<UVFXVorl>(Effect))
        {
            // Starts from the zeroed request, unlike the plays further down that use the default
            // one, and the spawned timeline is not added to the running list here, so no handle is
            // given out for it. An effect of any other class is ignored.
            FVorlPlayParam Request = MakeZeroedPlayParam();
            Request.Caster = Actor;
            Request.BoneName = Bone;
            FVFXVorlManager::SpawnVorlComponent(Timeline, Request);
        }
    };
    // The menu manager's slots of the field and the player controller, and
    // what the menu manager asks of the game core.
    // The subtitle window goes at once when the player controller has gone
    // back to the title.
    PellSubtitle_GetLinks().ShouldCloseAtOnce = []
    {
        const AQuorPlayerController* Controller = GetQuorPlayerController();
        return Controller && Controller->IsExecBackToTitle();
    };
    FPellMenuManagerLinks& Menus = PellMenuManager_GetLinks();
    Menus.IsBenchmarkMap = &Game_IsBenchmarkMap;
    Menus.GetCanvasScene = []() -> FSceneInterface*
    {
        CVFXManager* VFX = GetVFXManager();
        return VFX ? static_cast<FSceneInterface*>(VFX->GetCanvasScene()) : nullptr;
    };
    Links.SetMenuEntryEnabled = [](int32 Entry, bool bEnabled)
    {
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->SetMenuEnable(Entry, bEnabled ? 1 : 0);
    };
    Links.OpenSystemMessage = [](const FString& Message, int32 Value, int32 Options)
    {
        UPellMenuManager* Menu = UPellMenuManager::GetInstance();
        return Menu ? Menu->OpenSystemMessage(Message, Value, Options) : -1;
    };
    // The field's reward window and the event reward action's: both wait
    // until the window has gone.
    Links.OpenRewardMenu = &PellRewardWindow_OpenFieldReward;
    ZevAction_GetLinks().OpenRewardWindow = [](UPellWindow* Window, int32 Mode, int32 Value)
    {
        if (auto* Reward = Cast<UPellRewardWindow>(Window))
            Reward->OpenFromAction(uint8(Mode), Value);
        else if (UPellWindowManager* Windows = UPellWindowManager::GetInstance(); Window && Windows)
        {
            warnf(TEXT("Reward window: %s is no reward window; it is removed"), *Window->GetName());
            // The id is copied out first, so DestroyWindow does not work on a member of the window
            // it destroys.
            int32 Id = Window->WindowId;
            Windows->DestroyWindow(Id);
        }
    };
    Links.ShowLocationName = [](const FString& Text, int32 Value)
    {
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->ShowLocationName(Text, Value);
    };
    Links.ResetMenusAndWindows = []
    {
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->ResetForMapJump();
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->Reset();
    };
    FQuorPlayerLinks& MenuPlayer = GetPlayerLinks();
    // The save room the controller answers for: the save folder's free
    // space against one more save file.
    MenuPlayer.GetSaveDirectory = &SaveSlot_GetDirectory;
    MenuPlayer.GetSaveFileSize = [] { return uint64(SaveFile_GetSize()); };
    MenuPlayer.PlaySystemSound = [](int32 Sound)
    {
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->PlaySystemSound(Sound, 1);
    };
    // The party menu key opens the party menu with the field paused.
    MenuPlayer.IsPartyMenuOpen = []
    {
        UPellMenuManager* Menu = UPellMenuManager::GetInstance();
        const auto* Party = Menu ? Menu->GetMenuParty() : nullptr;
        return Party && Party->IsOpen();
    };
    MenuPlayer.OpenPartyMenu = []
    {
        UPellMenuManager* Menu = UPellMenuManager::GetInstance();
        if (auto* Party = Menu ? Menu->GetMenuParty() : nullptr)
            Party->SetOpen(1, 1);
    };
    MenuPlayer.IsPauseMenuOpen = []
    {
        const UPellMenuManager* Menu = UPellMenuManager::GetInstance();
        return Menu && Menu->IsPauseMenuOpen();
    };
    // While a skip watcher is live the pause input is its to answer: it opens
    // the pause menu with the skip choice itself.
    MenuPlayer.OpenPauseMenu = []
    {
        if (UPellPauseMenu::IsEventSkipActive())
            return;
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->OpenPauseMenu(0, nullptr);
    };
    MenuPlayer.CloseMenus = []
    {
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->CloseAllMenus();
    };
    // An encounter's battle runs on the timeline manager.
    Links.StartBattle = []
    {
        if (FVFXVorlManager* Manager = FVFXVorlManager::Get())
            Manager->StartBattle();
    };
    // Over once the manager has ended it (or with no manager at all).
    Links.IsBattleOver = []
    {
        const FVFXVorlManager* Manager = FVFXVorlManager::Get();
        // A battle that is not running counts as over, which also holds before one has been
        // started, so the answer means something only after StartBattle.
        return !Manager || Manager->IsBattleOver() || !Manager->IsBattleRunning();
    };
    Links.GetBattleResult = []
    { return FVFXVorlManager::Get() ? FVFXVorlManager::Get()->GetBattleResult() : 0; };
    Links.PlayPawnVorl = [](AActor* Caster, UObject* Vorl, int32 /*Value*/, int32 /*Data*/)
    {
        FVorlPlayParam Request;
        Request.Caster = Caster;
        if (UVFXVorl* Asset = Cast<UVFXVorl>(Vorl))
            FVFXVorlManager::AddRunningVorl(FVFXVorlManager::SpawnVorlComponent(Asset, Request));
    };
    // ---- Kismet: the timeline action's plays on field actors ----
    FZevTimelineLinks& Timelines = ZevAction_GetTimelineLinks();
    Timelines.PlayOnActor = [](AActor* Actor, UObject* Timeline)
    {
        FVorlPlayParam Request;
        Request.Caster = Actor;
        UVFXVorlComponent* Play = nullptr;
        if (UVFXVorl* Asset = Cast<UVFXVorl>(Timeline))
            Play = FVFXVorlManager::SpawnVorlComponent(Asset, Request);
        // -1 means nothing was started. Otherwise the play is put on the running list before its
        // serial is returned, because IsPlaying and HasReachedLoop look the serial up there.
        if (!Play)
            return -1;
        FVFXVorlManager::AddRunningVorl(Play);
        return Play->Serial;
    };
    Timelines.SpawnComponent = [](AActor* Actor, UObject* Timeline) -> UObject*
    {
        FVorlPlayParam Request;
        Request.Caster = Actor;
        UVFXVorl* Asset = Cast<UVFXVorl>(Timeline);
        // The actor is needed here because its location and rotation place the play. The component
        // itself is the caller's handle, to be passed to IsComponentFinished and StopComponent; no
        // serial is involved.
        if (!Asset || !Actor)
            return nullptr;
        return FVFXVorlManager::SpawnVorlComponent(Asset, Request, nullptr, false, Actor->Location,
                                                   Actor->Rotation);
    };
    Timelines.IsComponentFinished = [](UObject* Component)
    {
        const UVFXVorlComponent* Play = Cast<UVFXVorlComponent>(Component);
        // A null or foreign component counts as finished, so a waiting action is not left hanging.
        return !Play || Play->IsFinished(nullptr);
    };
    Timelines.StopComponent = [](UObject* Component)
    {
        if (auto* Play = Cast<UVFXVorlComponent>(Component))
            FVFXVorlManager::EndVorl(Play);
    };
    Timelines.IsPlaying = [](int32 Handle) { return FVFXVorlManager::FindRunningVorl(Handle) != nullptr; };
    Timelines.HasReachedLoop = [](int32 Handle)
    {
        const UVFXVorlComponent* Play = FVFXVorlManager::FindRunningVorl(Handle);
        // A play that is no longer found on the running list counts as having reached its loop,
        // which lets a waiter go on even if the timeline ended before it got there.
        return !Play || Play->IsInLoopSection();
    };
    Timelines.Stop = [](int32 Handle) { FVFXVorlManager::EndVorlBySerial(Handle); };
    // ---- end of the timeline action's block ----
    // Menu voices and location names: what they read of the field manager.
    FPellMenuFieldLinks& MenuField = PellMenu_GetFieldLinks();
    MenuField.HasField = [] { return GQuorField != nullptr; };
    MenuField.IsVoiceOn = [] { return GQuorField && GQuorField->GetBoolWork(8, 106) != 0; };
    MenuField.GetWorkById = [](int32 Id) { return GQuorField ? GQuorField->GetWorkById(Id) : 0; };
    MenuField.GetMapName = [] { return GQuorField ? GQuorField->CurrentSubLevel : FString(); };
    MenuField.GetAreaName = [] { return GQuorField ? GQuorField->CurrentMapName : FString(); };
    MenuField.GetLocationKey = [] { return GQuorField ? GQuorField->CurrentLocation : FString(); };
    MenuField.FindLocationWordRow = [](const FString& Key)
    {
        if (!GQuorField || !GQuorField->Tables.Locations.IsLoaded())
            return -1;
        // The result is the cell in column 3 of the matching row, not the row's own index. No
        // field, a table not loaded and no match all give -1.
        const int32 Row = GQuorField->Tables.Locations.FindRowByLabel(2, Key.Str());
        return Row < 0 ? -1 : GQuorField->Tables.Locations.GetIntAt(Row, 3);
    };
    MenuField.FindMapWordRow = [](const FString& Area)
    {
        if (!GQuorField || !GQuorField->Tables.Maps.IsLoaded())
            return -1;
        const int32 Row = GQuorField->Tables.Maps.FindRowSorted(1, Area.Str());
        return Row < 0 ? -1 : GQuorField->Tables.Maps.GetIntAt(Row, 2);
    };
}

// Finds the player's own unit in two steps: the label gives a row index in unit_battle_pc, and
// that index is then looked for as the unit id in the t_unit_param rows. If the label sits in row
// 12, the first unit whose id is 12 wins. With no sheet set or no match the result is 0, which is
// also a valid row index.
int32 Game_GetOwnUnitIndex()
{
    if (!PlanData_GetSheetSet())
    {
        GOwnUnitCache = {};
        return 0;
    }
    const int32 UnitCount = PlanSheet_GetCount_t_unit_param();
    // Only a hit is reused: after a search without a match Index is still INDEX_NONE and the next
    // call searches again. A changed row count also forces a new search.
    if (GOwnUnitCache.Index >= 0 && GOwnUnitCache.UnitCount == UnitCount)
    {
        return GOwnUnitCache.Index;
    }
    GOwnUnitCache = {};
    GOwnUnitCache.UnitCount = UnitCount;
    const int32 HeroRow = PlanSheet_FindRowIndex_unit_battle_pc(FName(OwnUnitLabel), 0);
    for (int32 Unit = 0; Unit < UnitCount; ++Unit)
    {
        uint16 UnitId = 0;
        // The copy reads bytes 6 and 7 of the raw row without relying on its alignment. The
        // unsigned value is never negative once widened, so a negative HeroRow matches no unit.
        std::memcpy(&UnitId, static_cast<const uint8*>(PlanSheet_GetRow_t_unit_param(Unit)) + UnitIdOffset,
                    sizeof(UnitId));
        if (UnitId == HeroRow)
        {
            GOwnUnitCache.Index = Unit;
            return Unit;
        }
    }
    return 0;
}

int32 Game_CheckOwnUnitIndex(int32 Index)
{
    if (PlanData_GetSheetSet() && Index >= 0 && Index < PlanSheet_GetCount_t_unit_param())
    {
        PlanSheet_FindRowIndex_unit_battle_pc(FName(OwnUnitLabel), 0);
    }
    return 0;
}
