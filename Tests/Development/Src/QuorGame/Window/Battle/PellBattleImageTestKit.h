// The common setup of the battle windows drawn headless: the UI classes,
// a sheet set with the catalogue, the menu and window managers and a world,
// and textures of one flat colour.
#pragma once

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Render/ImageFile.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class FPellBattleImageTest : public ::testing::Test
{
protected:
    // Registers the UI classes and Extra's, then makes the sheets, managers and world.
    template <class... TExtra>
    void StartScene()
    {
        appRegisterEngineClasses();
        for (UClass* Class : {UPellUIScene::StaticClass(), UPellUIImage::StaticClass(), UPellUIAnimPanel::StaticClass(),
                              UPellUIText::StaticClass(), UPellUITextBox::StaticClass(),
                              UPellUIBitmapFont::StaticClass(), UPellUIVFX::StaticClass(),
                              UVFXParticleSystem::StaticClass(), UVFXParticleSystemComponent::StaticClass(),
                              TExtra::StaticClass()...})
            (void)Class;
        UObject::StaticInitClasses();
        ResetScreenLayout();
        Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        Set->AddToRoot();
        PlanData_SetSheetSet(Set);
        Sheets.Set = Set;
        Sheets.AddCatalogue();
    }
    void StartManagers()
    {
        Menu = UPellMenuManager::CreateInstance();
        Windows = UPellWindowManager::CreateInstance();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        SavedWorld = GWorld;
        GWorld = World;
    }
    // The game's language and the built game tree, for the battle menu's
    // tables and the JA font; TearDown puts both back.
    void UseGameTree()
    {
        SavedLanguage = appGetLanguage();
        bUsedGameTree = true;
        appSetLanguage(TEXT("ja"));
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
    }
    // The game tree's JA font in every font slot; false (with a failure)
    // when the tree has none. TearDown takes the slots away.
    bool UseGameFont()
    {
        UFont* Font = UFont::Load(TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04"));
        if (!Font)
        {
            ADD_FAILURE() << "the game tree's JA font (FontContent)";
            return false;
        }
        Font->InitTextures();
        GameFontSlots() = {Font, Font, Font, Font, Font};
        PellFontManager::SetFontSlotSource(&GameFontSlotSource);
        return true;
    }
    void TearDown() override
    {
        if (!GameFontSlots().empty())
        {
            PellFontManager::SetFontSlotSource(nullptr);
            GameFontSlots().clear();
        }
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        ShutdownUISceneClient();
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
        ResetScreenLayout();
        UObject::CollectGarbage();
        FlushRenderingCommands();
        if (bUsedGameTree)
        {
            GFileManager->SetBaseDir(FString());
            ResetPackageSearchPaths();
            appSetLanguage(SavedLanguage);
            bUsedGameTree = false;
        }
    }

    // Texture as Size x Size texels of C, point-filtered.
    static UTexture2D* FillFlat(UTexture2D* Texture, FColor C, uint32 Size = 8)
    {
        TArray<uint8> Pixels;
        for (uint32 I = 0; I < Size * Size; ++I)
            for (uint8 V : {C.R, C.G, C.B, C.A})
                Pixels.push_back(V);
        Texture->Init(Size, Size, Pixels, false);
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
        return Texture;
    }

    // A texture of Package in one flat colour, made when missing.
    static UTexture2D* FillNamed(const TCHAR* Package, const TCHAR* Name, FColor C, uint32 Size = 8)
    {
        UPackage* Outer = CreatePackage(Package);
        auto* Texture = FindObject<UTexture2D>(Outer, Name);
        if (!Texture)
            Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Outer, FName(Name));
        return FillFlat(Texture, C, Size);
    }
    // The digit strip of the content tree.
    static void LoadBenchDigits()
    {
        auto* Texture = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        ASSERT_NE(Texture, nullptr);
        FImage Strip;
        FString Error;
        ASSERT_TRUE(appLoadPng(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Menu/MENU_BENCH_0/tx_bench_digits.png"),
                               Strip, Error))
            << Error.ToUtf8();
        Texture->Init(Strip.SizeX, Strip.SizeY, Strip.Pixels, false);
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
    }
    // A word sheet: row R holds Texts[R] (ended).
    void Words(int32 Sheet, const std::vector<std::u16string_view>& Texts)
    {
        std::vector<FPellCodes> Codes;
        for (std::u16string_view Text : Texts)
            Codes.push_back(FCodes().Text(Text).End());
        Words(Sheet, Codes);
    }
    // A word sheet: row R holds Codes[R], labelled Labels[R] where given.
    void Words(int32 Sheet, const std::vector<FPellCodes>& Codes, const std::vector<const TCHAR*>& Labels = {})
    {
        Sheets.SetRows(Sheet, 4, int32(Codes.size()));
        for (size_t R = 0; R < Codes.size(); ++R)
        {
            Sheets.Poke<int32>(Sheet, int32(R), 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes[R].data()),
                                                                 Codes[R].size())));
            if (R < Labels.size())
                Set->Sheets[size_t(Sheet)].Labels[R] = FName(Labels[R]);
        }
    }
    // The menu materials of the game tree, over flat textures.
    static void ImportMenuMaterials()
    {
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_icon_set"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_frame"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_plate"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_window_back"), FColor(40, 40, 60, 220));
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/MENU_9500_00_INTER.t3d", std::ios::binary);
        ASSERT_TRUE(In);
        std::stringstream Read;
        Read << In.rdbuf();
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Read.str()), CreatePackage(TEXT("MENU_9500_00_INTER")),
                                      Objects, Error))
            << Error.ToUtf8();
        for (UObject* Object : Objects)
            Object->PostLoad();
    }

    // The materials of Content/Menu/File into Package (the menu effects
    // after them left out); their textures are loaded before.
    static void ImportContentMaterials(const TCHAR* Package, const char* File)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/" + File, std::ios::binary);
        ASSERT_TRUE(In) << File;
        std::stringstream Read;
        Read << In.rdbuf();
        std::string Text = Read.str();
        const size_t Effects = Text.find("// ---- Menu effects");
        if (Effects != std::string::npos)
            Text.resize(Effects);
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text), CreatePackage(Package), Objects, Error))
            << Error.ToUtf8();
        for (UObject* Object : Objects)
            Object->PostLoad();
    }

    // The menu scroll bars: their pictures and materials of
    // MENU_9000_00_INTER (a failure when one is missing).
    static void LoadScrollBarPictures()
    {
        for (const TCHAR* Name :
             {TEXT("tx_scroll_track_v"), TEXT("tx_scroll_thumb_v"), TEXT("tx_scroll_arrow_up"),
              TEXT("tx_scroll_arrow_down"), TEXT("tx_scroll_end_v"), TEXT("tx_scroll_track_h"),
              TEXT("tx_scroll_thumb_h"), TEXT("tx_scroll_arrow_left"), TEXT("tx_scroll_arrow_right"),
              TEXT("tx_scroll_end_h"), TEXT("tx_menu_glow")})
            LoadPicture(TEXT("MENU_9000_00_INTER"), Name);
        if (!::testing::Test::HasFatalFailure())
            ImportContentMaterials(TEXT("MENU_9000_00_INTER"), "MENU_9000_00_INTER.t3d");
    }

    // The content's PNG Content/Menu/Package/Name.png into the texture
    // Package.Name (made when missing), point-sampled.
    static void LoadPicture(const TCHAR* Package, const TCHAR* Name)
    {
        UPackage* Outer = CreatePackage(Package);
        auto* Texture = FindObject<UTexture2D>(Outer, Name);
        if (!Texture)
            Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Outer, FName(Name));
        FImage Picture;
        FString Error;
        const FString Path =
            FString::FromUtf8(VDK_SOURCE_DIR "/Content/Menu/") + Package + TEXT("/") + Name + TEXT(".png");
        ASSERT_TRUE(appLoadPng(Path, Picture, Error)) << Error.ToUtf8();
        Texture->Init(Picture.SizeX, Picture.SizeY, Picture.Pixels, false);
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
    }
    // Frames of the game loop at 30 a second: the windows tick, then draw
    // (texts advance as they draw).
    void Frames(int32 N)
    {
        FPellTextTarget Target;
        for (int32 I = 0; I < N; ++I)
        {
            Windows->Tick(1.0f / 30.0f);
            FCanvas Canvas(&Target);
            for (UPellWindow* Window : Windows->Windows)
                if (Window)
                    Window->Draw(&Canvas);
        }
    }

    UQuorPlanDataBase* Set = nullptr;
    FPlanDataBuilder Sheets{nullptr};
    UPellMenuManager* Menu = nullptr;
    UPellWindowManager* Windows = nullptr;
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;

private:
    static TArray<UFont*>& GameFontSlots()
    {
        static TArray<UFont*> Slots;
        return Slots;
    }
    static const TArray<UFont*>* GameFontSlotSource() { return &GameFontSlots(); }

    FString SavedLanguage;
    bool bUsedGameTree = false;
};

// The windows (null ones passed over) drawn in order at half scale on a
// Width x Height target cleared to Back; the picture kept as Fixture in the
// working folder for a person to look at, and matched against the fixture of
// that name.
inline void PellBattle_ShootWindows(FImageTestContext& Context, int32 Width, int32 Height, const FLinearColor& Back,
                                    const TArray<UPellWindow*>& Shown, const char* Fixture)
{
    GScreenScaleX = GScreenScaleY = 0.5f;
    FBackBufferTarget Target(Width, Height);
    {
        FCanvas Canvas(&Target);
        Canvas.Clear(Back);
        for (UPellWindow* Window : Shown)
            if (Window)
                Window->Draw(&Canvas);
        Canvas.Flush();
    }
    const FImage Picture = Context.ReadBack();
    const std::string Path = (std::filesystem::current_path() / Fixture).string();
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8(Path), Picture, Error)) << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Picture, Fixture));
}

// The kit's scene import, without its fixture.
struct FPellBattleSceneImport : FPellCommonWindowTest
{
    using FPellCommonWindowTest::ImportContentScenes;
    void TestBody() override {}
};
