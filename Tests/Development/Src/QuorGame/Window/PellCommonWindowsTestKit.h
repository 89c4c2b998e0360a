// The tests of the pause menu, mask, confirm dialog, game-over screen and
// debug windows: over the text windows' kit (fake font, canvas, window
// manager), the game's own UI scenes of the content tree imported in memory,
// the plan-data sheets, a menu manager whose system sounds are the cues
// "SE_1".."SE_100" (so that each played sound names its number), an engine
// object, a world with a player controller whose input the test presses, and
// the links the windows read.
#pragma once

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SoundNode.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextWindowsTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// A player controller that records the script events it gets.
// Grows the content's system sound list past the kits' hundred to 300 (cues
// SE_101 to SE_300 in SE_SYSTEM_00); false when the list is not loaded.
inline bool PellTest_AddSystemSounds()
{
    UPellMenuData* SoundList = FindObject<UPellMenuData>(
        CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()), TEXT("se_list"));
    if (!SoundList)
        return false;
    for (int32 N = 101; N <= 300; ++N)
    {
        const FString Name = FString::Printf(TEXT("SE_%d"), N);
        SoundList->SetCell(N - 1, 0, FString::Printf(TEXT("%d"), N));
        SoundList->SetCell(N - 1, 1, TEXT("sound"));
        SoundList->SetCell(N - 1, 2, Name);
        auto* Sound =
            ConstructObject<USoundCue>(USoundCue::StaticClass(), CreatePackage(TEXT("SE_SYSTEM_00")), FName(*Name));
        Sound->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Sound);
    }
    return true;
}

// The 300 system sounds, and the menu manager made anew, which reads them;
// nullptr when the sound list is not loaded.
inline UPellMenuManager* PellTest_RestartMenuWithSystemSounds()
{
    if (!PellTest_AddSystemSounds())
        return nullptr;
    UPellMenuManager::DestroyInstance();
    UPellMenuManager* Menu = UPellMenuManager::CreateInstance();
    Menu->PrepareResident();
    Menu->Init();
    return Menu;
}

class APellTestPauseController : public APlayerController
{
    DECLARE_CLASS(APellTestPauseController, APlayerController, CLASS_None, Engine)
public:
    static inline std::vector<std::string> Events;
};

class FPellCommonWindowTest : public FPellTextWindowsTest
{
protected:
    void SetUp() override
    {
        FPellTextWindowsTest::SetUp();
        UPellMenuData::StaticClass();
        UPellUIList::StaticClass();
        UPellUITextBox::StaticClass();
        UPellUIBitmapFont::StaticClass();
        UPellUIVFX::StaticClass();
        UObject::StaticInitClasses();
        Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        Set->AddToRoot();
        PlanData_SetSheetSet(Set);
        Sheets.Set = Set;
        Sheets.AddCatalogue();
        RegisterEvents();
        APellTestPauseController::Events.clear();
        SavedEngine = GEngine;
        Engine = ConstructObject<UGameEngine>();
        Engine->AddToRoot();
        GEngine = Engine;
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        SavedWorld = GWorld;
        GWorld = World;
        Controller = World->SpawnActor<APellTestPauseController>();
        Input = ConstructObject<UPlayerInput>(Controller);
        Input->AddToRoot();

        FPellMessageLinks& Messages = PellMessage_GetLinks();
        SavedMessages = Messages;
        Messages.FindInput = [this]() -> UObject* { return Input; };
        Messages.IsVKeyTrg = [this](UObject* In, uint8 VKey)
        { return In == Input && Pressed.count(VKey) > 0; };
        PellCommonWindow_GetLinks() = {};
        PellCommonWindow_GetLinks().IsVKeyRpt = [this](UObject* In, uint8 VKey)
        { return In == Input && Repeated.count(VKey) > 0; };

        // The system sounds: row n - 1 of se_list plays the cue "SE_n".
        UPellMenuData* SoundList = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("se_list")));
        for (int32 N = 1; N <= 100; ++N)
        {
            const FString Name = FString::Printf(TEXT("SE_%d"), N);
            SoundList->SetCell(N - 1, 0, FString::Printf(TEXT("%d"), N));
            SoundList->SetCell(N - 1, 1, TEXT("sound"));
            SoundList->SetCell(N - 1, 2, Name);
            // A wave of no data: the sound stays listed (no device update ends it).
            auto* Sound = ConstructObject<USoundCue>(USoundCue::StaticClass(),
                                                     CreatePackage(TEXT("SE_SYSTEM_00")), FName(*Name));
            Sound->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Sound);
        }
        ImportContentScenes(TEXT("MENU_0080_00"), "MENU_0080_00_JA.t3d", true);
        ImportContentScenes(TEXT("MENU_0060_00"), "MENU_0060_00_JA.t3d", true);
        ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
        ImportContentScenes(TEXT("MENU_0060_99_INTER"), "MENU_0060_99_INTER.t3d", false);

        Menu->Init();
        ASSERT_TRUE(Device.Init(false));
        ASSERT_EQ(Menu->Resources.GetSystemSoundCount(), 100);
    }
    void TearDown() override
    {
        Device.Teardown();
        PellMessage_GetLinks() = SavedMessages;
        PellCommonWindow_GetLinks() = {};
        Input->RemoveFromRoot();
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        GEngine = SavedEngine;
        Engine->RemoveFromRoot();
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
        FPellTextWindowsTest::TearDown();
    }

    // The scenes of a content file, imported under the package name the
    // menu resources ask for.
    static void ImportContentScenes(const FString& Package, const char* File, bool bLocalised)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/UI/" + File, std::ios::binary);
        ASSERT_TRUE(In) << File;
        std::stringstream Read;
        Read << In.rdbuf();
        // The images and effects the scenes name, made empty in memory (the
        // game's effect class is the platform's particle system here).
        std::string Text =
            std::regex_replace(Read.str(), std::regex("VFXParticleSystem'"), "ParticleSystem'");
        const std::regex Reference(
            "(Texture2D|MaterialInstanceConstant|ParticleSystem)'([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)'");
        for (std::sregex_iterator It(Text.begin(), Text.end(), Reference), End; It != End; ++It)
        {
            const std::string Kind = (*It)[1], Package = (*It)[2], Object = (*It)[3];
            UClass* Class = Kind == "Texture2D"                  ? UTexture2D::StaticClass()
                            : Kind == "MaterialInstanceConstant" ? UMaterialInstanceConstant::StaticClass()
                                                                 : UParticleSystem::StaticClass();
            UPackage* Outer = CreatePackage(FString::FromUtf8(Package));
            if (!StaticFindObject(Class, Outer, FString::FromUtf8(Object)))
                ConstructObject<UObject>(Class, Outer, FName(*FString::FromUtf8(Object)));
        }
        TArray<UUIScene*> Out;
        FString Error;
        const FString Name = bLocalised ? Package + Pell_CurrentLanguageSuffix() : Package;
        ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(Text), Name, Out, Error)) << Error.ToUtf8();
    }

    // The sound numbers played since the last call, in order.
    std::vector<int32> Played()
    {
        std::vector<int32> Out;
        for (UAudioComponent* Component : FindAudioComponents(Menu->GetAudioOwner()))
        {
            if (!Component->SoundCue || !Seen.insert(Component).second)
                continue;
            const std::string Name = Component->SoundCue->GetName().ToUtf8();
            Out.push_back(std::stoi(Name.substr(3)));
        }
        return Out;
    }

    // One frame of the window manager with these keys pressed (and
    // repeating), then every window drawn (texts advance as they draw);
    // Glyphs() answers the tiles of that drawing.
    void Frame(std::set<uint8> Keys = {}, float Seconds = 1.0f / 30.0f, std::set<uint8> Repeats = {})
    {
        Canvas = std::make_unique<FCanvas>(&Target);
        Pressed = std::move(Keys);
        Repeated = std::move(Repeats);
        Windows->Tick(Seconds);
        Pressed.clear();
        Repeated.clear();
        for (UPellWindow* Window : Windows->Windows)
            if (Window)
                Window->Draw(Canvas.get());
    }
    // Frames until the window is open (state 2), at most a few seconds.
    void UntilOpen(const UPellWindow* Window)
    {
        for (int32 I = 0; I < 200 && Window->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    }
    void UntilState(const UPellWindow* Window, int32 State)
    {
        for (int32 I = 0; I < 200 && Window->GetState() != State; ++I)
            Frame();
    }

    template <class T> T* Create()
    {
        const int32 Id = Windows->CreateWindow<T>();
        return Windows->FindWindow<T>(Id);
    }

    // A sheet's rows: label and encoded text.
    void SheetRows(int32 Sheet, std::initializer_list<std::pair<const TCHAR*, FPellCodes>> Rows)
    {
        Sheets.SetRows(Sheet, 4, int32(Rows.size()));
        int32 Row = 0;
        for (const auto& [Label, Codes] : Rows)
        {
            const int32 Index =
                Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size()));
            Sheets.Poke<int32>(Sheet, Row, 0, Index);
            Set->Sheets[size_t(Sheet)].Labels[size_t(Row)] = FName(Label);
            ++Row;
        }
    }

    UQuorPlanDataBase* Set = nullptr;
    FPlanDataBuilder Sheets{nullptr};
    UGameEngine* Engine = nullptr;
    UEngine* SavedEngine = nullptr;
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    APellTestPauseController* Controller = nullptr;
    UPlayerInput* Input = nullptr;
    FAudioDevice Device;
    std::set<uint8> Pressed;
    std::set<uint8> Repeated;
    std::set<UAudioComponent*> Seen;
    FPellMessageLinks SavedMessages;

private:
    static void RecordEvent(const char* Name) { APellTestPauseController::Events.push_back(Name); }
    static void RegisterEvents()
    {
        UClass* Class = APellTestPauseController::StaticClass();
        Class->AddNativeFunction(FName(TEXT("QuorGamePause")),
                                 [](UObject*, void*) { RecordEvent("QuorGamePause"); });
        Class->AddNativeFunction(FName(TEXT("ClearPause")),
                                 [](UObject*, void*) { RecordEvent("ClearPause"); });
    }
};
