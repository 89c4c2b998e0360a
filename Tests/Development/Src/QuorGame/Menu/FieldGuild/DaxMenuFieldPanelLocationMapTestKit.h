// The location-map screen's tests: the location navigation map's kit (menu
// and window managers, the content's MENU_0020_01 scenes, a field manager, a
// game player controller on a pawn) with a map row of our own: LMP_0010, a
// texture of 16000 x 16000 world units from (8000, -8000), pan ranges 12000
// (X) and 10000 (Y), two exit lines (the second behind bool work (3, 10)),
// and the zoom limits 2.0 and 0.25 at 1.5 a second. Held keys go through the
// window links; the texts of the zoom key signals and the caption are
// ASCII words of our own.
#pragma once

#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMap.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMapTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

inline constexpr const TCHAR* LmapTestPackage = TEXT("LMAP_FIELD_DATA");
inline constexpr float LmapOriginX = 8000.0f, LmapOriginY = -8000.0f;
inline constexpr float LmapPanX = 12000.0f, LmapPanY = 10000.0f;
inline constexpr float LmapZoomMax = 2.0f, LmapZoomMin = 0.25f, LmapZoomRate = 1.5f;

// Our map row: columns 1-23 (7, 8 origin; 9, 10 extents; 11, 12 texture;
// 21, 22 pan ranges; 23 the map item number), and the exit lines.
inline constexpr const char* LmapTables = R"(
Table DATA_MAP
Column text MAP_NAME
Column none
Column none
Column none
Column byte SETTING_0
Column byte MAP_FLAG
Column real ORIGIN_X
Column real ORIGIN_Y
Column int EXTENT_X
Column int EXTENT_Y
Column text MAP_PACKAGE
Column text MAP_TEXTURE
Column int VISITED_WORK
Column real COLOR_R
Column real COLOR_G
Column real COLOR_B
Column int COLOR_VALUE
Column byte SETTING_1
Column byte SETTING_2
Column byte SETTING_3
Column real PAN_RANGE_Y
Column real PAN_RANGE_X
Column int MAP_ITEM
Row "LMP_0010" 0 0 8000.0 -8000.0 16000 16000 "LMAP_TST" "tx_lmap_tst" -1 1.0 1.0 1.0 0 0 0 0 10000.0 12000.0 -2
End

Table DATA_JUMPLINE
Column text MAP_NAME
Column cond VALID
Column text JUMP_LABEL
Column none
Column int START_X
Column int START_Y
Column int END_X
Column int END_Y
Row "LMP_0010" - "LMP_0010_A" 2500 -600 2500 1000
Row "LMP_0010" { bool(3, 10) } "LMP_0010_B" -1000 -2200 -1000 -1400
Row "LMP_0020" - "LMP_0020_A" 0 0 100 100
End
)";

class FLocationMapScreenTest : public FLocationNaviMapTest
{
protected:
    void SetUp() override
    {
        FLocationNaviMapTest::SetUp();
        UDaxMenuFieldPanelLocationMap::StaticClass();
        UDaxMenuParty::StaticClass(); // the party menu the map opens
        UObject::StaticInitClasses();

        PutTableText(LmapTestPackage, LmapTables);
        ASSERT_TRUE(Field->Tables.Maps.Load(LmapTestPackage, TEXT("DATA_MAP")));
        ASSERT_TRUE(Field->Tables.JumpLines.Load(LmapTestPackage, TEXT("DATA_JUMPLINE")));
        Field->Tables.Maps.SortByText(1);
        Field->CurrentMapName = TEXT("LMP_0010");
        MapTexture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("LMAP_TST")),
                                                 FName(TEXT("tx_lmap_tst")));
        MapTexture->SizeX = 512;
        MapTexture->SizeY = 256;

        // The field icon effects of kinds 2, 11 and 20 (the kit's table has
        // 1, 14 and 12).
        UPellMenuData* Icons = Menu->Resources.GetMenuTable(EPellMenuTable::IconFieldNavi);
        ASSERT_NE(Icons, nullptr);
        const std::pair<int32, const TCHAR*> Rows[] = {
            {2, TEXT("ui_lmap_kind2")}, {11, TEXT("ui_lmap_kind11")}, {20, TEXT("ui_lmap_kind20")}};
        int32 Row = Icons->GetRowCount();
        for (const auto& [Kind, Effect] : Rows)
        {
            Icons->SetCell(Row, 0, FString::Printf(TEXT("k%d"), Kind));
            Icons->SetCell(Row, 1, FString::Printf(TEXT("%d"), Kind));
            Icons->SetCell(Row, 3, Effect);
            if (!FindObject<UParticleSystem>(CreatePackage(PELL_NAVI_ICON_PACKAGE), Effect))
                ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(),
                                                 CreatePackage(PELL_NAVI_ICON_PACKAGE), FName(Effect));
            ++Row;
        }

        // System sounds up to 300 (the kit lists 100): the screen plays 267 and 268.
        UPellMenuData* SoundList = FindObject<UPellMenuData>(
            CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()), TEXT("se_list"));
        ASSERT_NE(SoundList, nullptr);
        for (int32 N = 101; N <= 300; ++N)
        {
            const FString Name = FString::Printf(TEXT("SE_%d"), N);
            SoundList->SetCell(N - 1, 0, FString::Printf(TEXT("%d"), N));
            SoundList->SetCell(N - 1, 1, TEXT("sound"));
            SoundList->SetCell(N - 1, 2, Name);
            if (!FindObject<USoundCue>(CreatePackage(TEXT("SE_SYSTEM_00")), *Name))
            {
                auto* Sound = ConstructObject<USoundCue>(USoundCue::StaticClass(),
                                                         CreatePackage(TEXT("SE_SYSTEM_00")), FName(*Name));
                Sound->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Sound);
            }
        }
        SetZoomLimits(LmapZoomMax, LmapZoomMin, LmapZoomRate);
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_lmap_zoom_out"), FCodes().Text(u"out").End()},
                   {TEXT("ks_lmap_zoom_out_disable"), FCodes().Text(u"OUT").End()},
                   {TEXT("ks_lmap_zoom_in"), FCodes().Text(u"in").End()},
                   {TEXT("ks_lmap_zoom_in_disable"), FCodes().Text(u"IN").End()}});
        SheetRows(QuorPlanSheet::word_menu_caption, {{TEXT("lmap_title"), FCodes().Text(u"map").End()}});

        // Held keys, and the controller's input is the kit's.
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        Player->PlayerInput = Input;
        Pawn->Rotation = FRotator(0, 16384, 0);
    }

    // Rows 21, 22 and 23 of "define_menu" as the resident load reads them.
    void SetZoomLimits(float Maximum, float Minimum, float Rate)
    {
        UPellMenuData* Table = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("DEFINE_MENU") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("define_menu")));
        for (int32 K = 0; K < PELL_DEFINE_MENU_COUNT; ++K)
            Table->SetCell(K, 1, TEXT("0"));
        Table->SetCell(21, 1, FString::Printf(TEXT("%f"), Maximum));
        Table->SetCell(22, 1, FString::Printf(TEXT("%f"), Minimum));
        Table->SetCell(23, 1, FString::Printf(TEXT("%f"), Rate));
        Menu->Resources.LoadResidents();
    }

    // The screen as the field menu makes it: created (its Init runs) and
    // opened; null when it could not be made.
    UDaxMenuFieldPanelLocationMap* OpenScreen()
    {
        Id = Windows->CreateWindow<UDaxMenuFieldPanelLocationMap>();
        auto* Screen = Windows->FindWindow<UDaxMenuFieldPanelLocationMap>(Id);
        if (Screen)
            Screen->CreatePanels();
        return Screen;
    }
    UDaxMenuFieldPanelLocationMap* OpenAndWait()
    {
        UDaxMenuFieldPanelLocationMap* Screen = OpenScreen();
        if (Screen)
            UntilOpen(Screen);
        return Screen;
    }
    // Frames with keys held.
    void Hold(std::set<uint8> Keys, int32 Frames, float Seconds = 1.0f / 30.0f)
    {
        Held = std::move(Keys);
        for (int32 I = 0; I < Frames; ++I)
            Frame({}, Seconds);
        Held.clear();
    }
    // The screen through its real entry, the field menu's open.
    UDaxMenuFieldPanelLocationMap* OpenThroughFieldMenu()
    {
        UDaxMenuField* FieldMenu = Menu->GetMenuField();
        FieldMenu->SetLocationMapOpen(true);
        Id = FieldMenu->LocationMapHandle;
        auto* Screen = Windows->FindWindow<UDaxMenuFieldPanelLocationMap>(Id);
        if (Screen)
            UntilOpen(Screen);
        return Screen;
    }
    // The field menu let the screen go and left the menu mode.
    void ExpectClosedByTheFieldMenu(const UDaxMenuFieldPanelLocationMap* Screen, const char* Why)
    {
        EXPECT_EQ(Menu->GetMenuField()->LocationMapHandle, -1) << Why;
        EXPECT_EQ(Screen->GetState(), PELLWINDOW_CLOSING) << Why;
        EXPECT_EQ(Field->MenuModeOn, 0) << Why;
    }
    // The icon recorded at a world location, -1 when none.
    static int32 IconAt(const UDaxMenuFieldPanelLocationMap& Screen, const FVector& Location)
    {
        for (size_t K = 0; K < Screen.IconLocations.size(); ++K)
            if (Screen.IconLocations[K] == Location)
                return int32(K);
        return -1;
    }
    UDaxMenuFieldPanelLocationMap* Find() const
    {
        return Windows->FindWindow<UDaxMenuFieldPanelLocationMap>(Id);
    }

    // The tiles of the last frame's drawing at a place (its top-left corner).
    bool TileAt(const std::vector<FDrawnGlyph>& Tiles, float X, float Y) const
    {
        for (const FDrawnGlyph& T : Tiles)
            if (std::fabs(T.X - X) < 0.5f && std::fabs(T.Y - Y) < 0.5f)
                return true;
        return false;
    }
    // The screen drawn alone on a new canvas.
    void DrawScreen(UDaxMenuFieldPanelLocationMap& Screen)
    {
        Canvas = std::make_unique<FCanvas>(&Target);
        Screen.Draw(Canvas.get());
    }
    // Its batches drawn with a material.
    int32 MaterialBatches() const
    {
        int32 N = 0;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            N += Batch.Material != nullptr;
        return N;
    }

    UTexture2D* MapTexture = nullptr;
    std::set<uint8> Held;
    int32 Id = -1;
};

inline constexpr int32 LmapTake = 7;
inline constexpr float LmapStep = 1.0f / 30.0f;

// The screen driven by takes of the pad replay: the game's player input on
// a local player's controller, keys D (right), E (zoom in) and Escape
// (cancel), the windows reading it as the game's links do, and the take
// written where the game keeps takes, below a scratch tree.
class FLocationMapPadTest : public FLocationMapScreenTest
{
protected:
    void SetUp() override
    {
        FLocationMapScreenTest::SetUp();
        // The game's player input, on a local player's controller, with a key
        // setting of three keys.
        LocalPlayer = ConstructObject<ULocalPlayer>();
        LocalPlayer->AddToRoot();
        Player->Player = LocalPlayer;
        QuorInput = ConstructObject<UQuorPlayerInput>(Player);
        QuorInput->AddToRoot();
        QuorInput->KeySetting = ConstructObject<UQuorKeySetting>();
        QuorInput->KeySetting->EmptyBindings();
        for (const auto& [Key, VKey] :
             {std::pair{"D", uint8(DAXLMAP_KEY_RIGHT)}, std::pair{"E", uint8(DAXLMAP_KEY_ZOOM_IN)},
              std::pair{"Escape", uint8(DAXLMAP_KEY_CANCEL)}})
            QuorInput->KeySetting->KeyList1.push_back(
                FQuorKeyBind{FName(FString::FromUtf8(Key)), VKey, 0.0f, 1.0f});
        QuorInput->MakeKeyMap();
        Player->PlayerInput = QuorInput;
        // The windows read that input as the game's links do.
        SavedMessages2 = PellMessage_GetLinks();
        SavedCommon = PellCommonWindow_GetLinks();
        PellMessage_GetLinks().FindInput = [this]() -> UObject* { return QuorInput; };
        PellMessage_GetLinks().IsVKeyTrg = [](UObject* In, uint8 VKey)
        {
            const auto* P = Cast<UQuorPlayerInput>(In);
            return P && P->IsVKeyTrg(VKey);
        };
        PellCommonWindow_GetLinks().IsVKeyPrs = [](UObject* In, uint8 VKey)
        {
            const auto* P = Cast<UQuorPlayerInput>(In);
            return P && P->IsVKeyPrs(VKey);
        };
        // The take lives where the game keeps takes, below the scratch tree.
        Tree.Write("Binaries/.keep", "");
        SavedDir = std::filesystem::current_path();
        std::filesystem::current_path(Tree.Path / "Binaries");
    }
    void TearDown() override
    {
        End_KeyInfoReplay();
        std::filesystem::current_path(SavedDir);
        PellMessage_GetLinks() = SavedMessages2;
        PellCommonWindow_GetLinks() = SavedCommon;
        QuorInput->RemoveFromRoot();
        Player->Player = nullptr;
        LocalPlayer->RemoveFromRoot();
        FLocationMapScreenTest::TearDown();
    }

    // A frame of the take: the keys that change in it.
    static FKeyInfoFrame TakeFrame(std::initializer_list<std::pair<const char*, EInputEvent>> Keys = {})
    {
        FKeyInfoFrame Frame;
        Frame.Time = LmapStep;
        for (const auto& [Key, Event] : Keys)
            Frame.Events.push_back({FName(FString::FromUtf8(Key)), uint8(Event), 1.0f});
        return Frame;
    }
    // Right held for 10 frames, zoom in held for 30, cancel tapped, then 30
    // frames of nothing.
    static TArray<FKeyInfoFrame> PanZoomCancelTake()
    {
        TArray<FKeyInfoFrame> Frames;
        Frames.push_back(TakeFrame({{"D", EInputEvent::Pressed}}));
        for (int32 I = 0; I < 9; ++I)
            Frames.push_back(TakeFrame());
        Frames.push_back(TakeFrame({{"D", EInputEvent::Released}, {"E", EInputEvent::Pressed}}));
        for (int32 I = 0; I < 29; ++I)
            Frames.push_back(TakeFrame());
        Frames.push_back(TakeFrame({{"E", EInputEvent::Released}, {"Escape", EInputEvent::Pressed}}));
        Frames.push_back(TakeFrame({{"Escape", EInputEvent::Released}}));
        for (int32 I = 0; I < 30; ++I)
            Frames.push_back(TakeFrame());
        return Frames;
    }
    void WriteTake(const TArray<FKeyInfoFrame>& Frames)
    {
        TArray<uint8> Bytes;
        KeyInfo_WriteFrames(Frames, Bytes);
        Tree.Write("QuorGame/ScreenShots/QuorKeyInfo_" + std::to_string(LmapTake) + "_0",
                   std::string(Bytes.begin(), Bytes.end()));
    }
    // One frame as the game runs it: the replay's keys, the input's update,
    // the windows.
    void ReplayFrame()
    {
        float Time = 1.0f;
        KeyInfoReplay_Tick(Time);
        QuorInput->UpdateKeyStatus(Time);
        Windows->Tick(Time);
        Canvas = std::make_unique<FCanvas>(&Target);
        for (UPellWindow* Window : Windows->Windows)
            if (Window)
                Window->Draw(Canvas.get());
    }

    UQuorPlayerInput* QuorInput = nullptr;
    ULocalPlayer* LocalPlayer = nullptr;
    FTestScratchDir Tree;
    std::filesystem::path SavedDir;
    FPellMessageLinks SavedMessages2;
    FPellCommonWindowLinks SavedCommon;
};
