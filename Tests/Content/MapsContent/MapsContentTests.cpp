// The maps' content as the game tree holds it: every effect, table, scene
// and widget the map screens load by name, the names the tables give, how
// the effects run, and the world and city levels.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Loads the maps' packages straight from the game directory and checks that the names in code and
// tables lead to real objects. The fixture registers the classes and points the file manager at
// the game tree, and its loaders pass what they load through Keep, which roots it until TearDown.
// Cells read from one table serve as names or keys for the next load, so a test usually asserts a
// table before it walks the rows. Several tests also hold a log capture over their loads and fail
// on a warning even when the objects came back. No level is played: effects are ticked by hand and
// a field object is used on its own.
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

// Joins the outermost package's name and the object's own name, leaving out anything nested in
// between. The name plate test relies on this "Package.Object" shape for its prefix check. Null
// gives "null", so a failure message can print it.
std::string PathOf(const UObject* Object)
{
    return Object ? Utf8(Object->GetOutermost()->GetName()) + "." + Utf8(Object->GetName()) : "null";
}

class MapsContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The StaticClass results are dropped: the calls are there so that the classes exist
        // before StaticInitClasses runs and before a package being loaded asks for one of them. A
        // test that loads objects of a further class needs its call here, ahead of
        // StaticInitClasses.
        appRegisterEngineClasses();
        UPellMenuData::StaticClass();
        UQuorMessageResource::StaticClass();
        UPellUIScene::StaticClass();
        UPellUIVFX::StaticClass();
        UPellUITextBox::StaticClass();
        UVFXParticleSystem::StaticClass();
        UVFXParticleSystemComponent::StaticClass();
        AQuorFieldPlayerStart::StaticClass();
        UObject::StaticInitClasses();
        // The base directory is the Binaries folder under the game directory, and it has to be set
        // before the package search paths are reset, so that the paths are built for this tree.
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
    }
    void TearDown() override
    {
        // The roots are released while the objects still exist; StaticExit has to come last
        // because it shuts down the object system they belong to.
        for (UObject* Object : Kept)
            Object->RemoveFromRoot();
        GWorld = nullptr;
        GFileManager->SetBaseDir(FString());
        UObject::StaticExit();
    }
    // Passes its argument through, null included, so a load can be wrapped in place and the caller
    // checks the result afterwards. Rooting keeps the object from being collected while the test
    // holds a plain pointer to it.
    template <class T> T* Keep(T* Object)
    {
        if (Object)
        {
            Object->AddToRoot();
            Kept.push_back(Object);
        }
        return Object;
    }

    // Tables and scenes come from packages with the language suffix, so "WM_CM_WORK_0" is looked
    // up as "WM_CM_WORK_0_JA". Effects are loaded by the package name as given, without it.
    static FString Ja(const TCHAR* Package) { return FString(Package) + TEXT("_JA"); }
    // Reports nothing itself when the load fails; the caller has to check for null before reading
    // rows.
    UPellMenuData* Table(const TCHAR* Package, const TCHAR* Name)
    {
        return Keep(UPellMenuData::Load(Ja(Package), Name));
    }
    // Reports a failed load with the loader's error but lets the test go on, so a caller that uses
    // the scene still has to check for null.
    UUIScene* Scene(const TCHAR* Name)
    {
        FString Error;
        UUIScene* Loaded = UUIScene::LoadScene(Ja(PellMapBase::ScenePackage), Name, Error);
        EXPECT_NE(Loaded, nullptr) << Utf8(FString(Name)) << ": " << Utf8(Error);
        return Keep(Loaded);
    }
    // The package name is used unchanged and a failed load comes back as null, which the caller
    // reports with the row or name it was working on.
    UParticleSystem* Effect(const TCHAR* Package, const FString& Name)
    {
        return Keep(LoadObject<UParticleSystem>(Package, *Name));
    }

    // The objects this fixture has rooted and TearDown must unroot. An object rooted directly,
    // without Keep, would be missed there.
    std::vector<UObject*> Kept;
};

// What the map screens load by a name of their own.
TEST_F(MapsContentTest, EveryObjectTheMapsLoadByNameIsThere)
{
    enum EKind
    {
        KEffect,
        KTable,
        KScene,
    };
    struct FCase
    {
        EKind Kind;
        // Null for scenes, because Scene supplies their package itself; the failure text then says
        // "scene" in its place.
        const TCHAR* Package;
        const TCHAR* Name;
    };
    std::vector<FCase> Cases = {
        {KEffect, PellMapBase::EffectPackage, TEXT("ui_wmp_nowpoint_001")},
        {KEffect, PellMapBase::EffectPackage, TEXT("ui_cmp_nowpoint_001")},
        {KEffect, TEXT("MENU_1010_00_INTER"), TEXT("ui_vfx_ico_004")},
        {KEffect, TEXT("MENU_1010_00_INTER"), TEXT("ui_vfx_ico_005")},
        {KEffect, TEXT("MENU_9000_00_INTER"), TEXT("ui_vfx_ico_002")},
        {KEffect, TEXT("MENU_9000_00_INTER"), TEXT("ui_vfx_ico_012")},
        {KTable, PellMapBase::DataPackage, TEXT("worldmap_data")},
        {KTable, PellMapBase::DataPackage, TEXT("citymap_data")},
        {KTable, PellMapBase::DataPackage, TEXT("worldmap_jump_data")},
        {KTable, PellMapBase::DataPackage, TEXT("citymap_jump_data")},
        {KTable, PellMapBase::DataPackage, TEXT("wm_message")},
        {KTable, PellMapBase::DataPackage, TEXT("cm_message")},
        {KTable, PellMapBase::FuncPackage, TEXT("icon_field_mark")},
        {KTable, PellMapBase::FuncPackage, TEXT("icon_field_mark_mat")},
        {KTable, PellMapBase::FuncPackage, TEXT("icon_field_navi")},
        {KTable, TEXT("WM_CM_WORK_0"), TEXT("worldmap_work")},
        {KTable, TEXT("WM_CM_WORK_0"), TEXT("citymap_work")},
        {KScene, nullptr, TEXT("ui_wmap_02")},
        {KScene, nullptr, TEXT("ui_cmap_01")},
        {KScene, nullptr, TEXT("ui_cmap_03")},
    };
    // These names come from the map code's own list, so a name added there is checked here without
    // a change to this test.
    for (const TCHAR* Name : PellMapBase::CommonEffects)
        Cases.push_back({KEffect, PellMapBase::EffectPackage, Name});
    for (const TCHAR* Name : {TEXT("me1v_navi_pc01a_1tu01_vfx01"), TEXT("me1v_navi_vi01a_1tu01_vfx01"),
                              TEXT("ui_nmp_cursor_001"), TEXT("ui_nmp_cursor_002"), TEXT("ui_nmp_cursor_003"),
                              TEXT("me1v_navi_no01a_1tu01_vfx01"), TEXT("me1v_navi_ew01a_1tu01_vfx01")})
        Cases.push_back({KEffect, PELL_NAVI_ICON_PACKAGE, Name});

    // The capture starts before the first load so that it sees the warnings of every case in the
    // loop.
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    for (const FCase& C : Cases)
    {
        const std::string What =
            (C.Package ? Utf8(FString(C.Package)) : std::string("scene")) + "." + Utf8(FString(C.Name));
        switch (C.Kind)
        {
            case KEffect:
                EXPECT_NE(Effect(C.Package, C.Name), nullptr) << What;
                break;
            case KTable:
            {
                // A missing table ends the test, since the next line reads it. A table that loads
                // without rows is a failure too, but the remaining cases still run.
                const UPellMenuData* T = Table(C.Package, C.Name);
                ASSERT_NE(T, nullptr) << What;
                EXPECT_GT(T->GetRowCount(), 0) << What;
                break;
            }
            case KScene:
                // The result can be dropped because Scene records the failure itself.
                Scene(C.Name);
                break;
        }
    }
    // The streamed front() is evaluated only when the check has failed, that is when there is at
    // least one line, so an empty list is never read.
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.Lines.front();
}

// The widgets the map base and the city map find by name in their scenes.
TEST_F(MapsContentTest, TheMapScenesHoldTheWidgetsTheMapsFind)
{
    struct FCase
    {
        const TCHAR* Scene;
        std::vector<const TCHAR*> Effects;
        std::vector<const TCHAR*> Boxes;
    };
    const FCase Cases[] = {
        {TEXT("ui_wmap_02"),
         {TEXT("vfx_wmap_city_01"), TEXT("vfx_wmap_field_01"), TEXT("vfx_wmap_dungeon_01"),
          TEXT("vfx_wmap_battle_01")},
         {TEXT("txb_wmap_city_01"), TEXT("txb_wmap_field_01"), TEXT("txb_wmap_dungeon_01"),
          TEXT("txb_wmap_battle_01")}},
        {TEXT("ui_cmap_01"), {TEXT("PellUIVFX_01")}, {TEXT("txb_cmap_point_01")}},
    };
    for (const FCase& C : Cases)
    {
        UUIScene* S = Scene(C.Scene);
        ASSERT_NE(S, nullptr);
        // Cast gives null for a widget of another class as well as for a missing one, so the one
        // check covers both the name and the type.
        for (const TCHAR* Name : C.Effects)
            EXPECT_NE(Cast<UPellUIVFX>(S->FindChildByName(FName(Name))), nullptr) << Utf8(FString(Name));
        for (const TCHAR* Name : C.Boxes)
            EXPECT_NE(Cast<UPellUITextBox>(S->FindChildByName(FName(Name))), nullptr) << Utf8(FString(Name));
    }
}

// Each city has a name plate effect of its own in the maps' effect package.
TEST_F(MapsContentTest, EachCityNamePlateIsAnEffectOfItsOwn)
{
    UUIScene* Names = Scene(TEXT("ui_cmap_03"));
    ASSERT_NE(Names, nullptr);
    // Holds the templates met so far by address. Two plates that name the same effect give the
    // same pointer and so collide here.
    std::set<const UParticleSystem*> Seen;
    for (size_t I = 0; I < PELLMAP_CITY_CODES.size(); ++I)
    {
        // Widget numbers start at 1 and have two digits: index 0 looks for "vfx_cmap_cityname_01".
        const FString Widget = FString::Printf(TEXT("vfx_cmap_cityname_%02d"), int32(I) + 1);
        auto* Plate = Cast<UPellUIVFX>(Names->FindChildByName(FName(*Widget)));
        ASSERT_NE(Plate, nullptr) << Utf8(Widget);
        ASSERT_NE(Plate->m_Template, nullptr) << Utf8(Widget);
        // Searching backwards from position 0 can only match at the very start, so the result is 0
        // for a path that begins with the package name. The added dot keeps a package with a
        // longer name and the same beginning from passing.
        EXPECT_EQ(PathOf(Plate->m_Template).rfind(Utf8(FString(PellMapBase::EffectPackage)) + ".", 0), 0u)
            << Utf8(Widget) << " plays " << PathOf(Plate->m_Template);
        // The second part of insert's result is false when the template was already in the set,
        // which means an earlier plate plays it.
        EXPECT_TRUE(Seen.insert(Plate->m_Template).second)
            << Utf8(Widget) << " shares " << PathOf(Plate->m_Template);
    }
}

// The names the location and icon tables give: marker effects, icon effects
// and pictures, and a mark row for every icon a city zone shows.
TEST_F(MapsContentTest, TheNamesTheMapTablesGiveLoad)
{
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    for (const TCHAR* Name : {TEXT("worldmap_data"), TEXT("citymap_data")})
    {
        const UPellMenuData* Locations = Table(PellMapBase::DataPackage, Name);
        ASSERT_NE(Locations, nullptr);
        // Column 5 names the marker effect in both location tables. No row is skipped, so each
        // location needs an effect that loads.
        for (int32 Row = 0; Row < Locations->GetRowCount(); ++Row)
            EXPECT_NE(Effect(PellMapBase::EffectPackage, Locations->GetCell(Row, 5)), nullptr)
                << Utf8(FString(Name)) << " row " << Row << ": " << Utf8(Locations->GetCell(Row, 5));
    }

    const UPellMenuData* Marks = Table(PellMapBase::FuncPackage, TEXT("icon_field_mark"));
    const UPellMenuData* Pictures = Table(PellMapBase::FuncPackage, TEXT("icon_field_mark_mat"));
    ASSERT_NE(Marks, nullptr);
    ASSERT_NE(Pictures, nullptr);
    // Filled from column 1 of the mark table. It first catches a number given twice, and further
    // down it tells which icons the city zones may show.
    std::set<int32> MarkNumbers;
    for (int32 Row = 0; Row < Marks->GetRowCount(); ++Row)
    {
        const int32 Number = Marks->GetCell(Row, 1).ToInt();
        EXPECT_TRUE(MarkNumbers.insert(Number).second) << "icon " << Number << " twice";
        EXPECT_NE(Effect(PellMapBase::IconPackage, Marks->GetCell(Row, 3)), nullptr)
            << "icon " << Number << ": " << Utf8(Marks->GetCell(Row, 3));
        // The picture of icon N is the table's row N - 1.
        ASSERT_GE(Number, 1);
        // Keeps the row index in range before the reads below. With 12 picture rows, icon 12 reads
        // row 11, while icon 13 stops the test because 12 is not less than 12.
        ASSERT_LT(Number - 1, Pictures->GetRowCount()) << "icon " << Number << " has no picture row";
        // The picture row must carry the same number in its own column 1. Without this check, a
        // row left out or moved would quietly give an icon its neighbour's picture.
        EXPECT_EQ(Pictures->GetCell(Number - 1, 1).ToInt(), Number);
        EXPECT_NE(Keep(LoadObject<UMaterialInstanceConstant>(PellMapBase::IconPackage,
                                                             *Pictures->GetCell(Number - 1, 3))),
                  nullptr)
            << "icon " << Number << ": " << Utf8(Pictures->GetCell(Number - 1, 3));
    }

    // The location navigation map's field icons, by the kind in column 1.
    const UPellMenuData* FieldIcons = Table(PellMapBase::FuncPackage, TEXT("icon_field_navi"));
    ASSERT_NE(FieldIcons, nullptr);
    for (int32 Row = 0; Row < FieldIcons->GetRowCount(); ++Row)
    {
        // A row may leave its effect name empty; only rows that give one are loaded.
        if (FieldIcons->GetCell(Row, 3).IsEmpty())
            continue;
        EXPECT_NE(Effect(PELL_NAVI_ICON_PACKAGE, FieldIcons->GetCell(Row, 3)), nullptr)
            << "icon_field_navi row " << Row << ": " << Utf8(FieldIcons->GetCell(Row, 3));
    }

    const UPellMenuData* Zones = Table(PellMapBase::DataPackage, TEXT("citymap_data"));
    // Counts the filled icon cells. The column loop takes 16, 18 and so on up to 30, eight cells a
    // row, and passes over the odd columns between them. The count must end above zero, or a table
    // without icons would pass with nothing compared.
    int32 Shown = 0;
    for (int32 Row = 0; Row < Zones->GetRowCount(); ++Row)
        for (int32 Col = 16; Col <= 30; Col += 2)
            if (!Zones->GetCell(Row, Col).IsEmpty())
            {
                ++Shown;
                EXPECT_TRUE(MarkNumbers.count(Zones->GetCell(Row, Col).ToInt()))
                    << "citymap_data row " << Row << " shows icon " << Utf8(Zones->GetCell(Row, Col));
            }
    EXPECT_GT(Shown, 0) << "the content's city shows icons";
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.Lines.front();
}

// Every message of the map tables has its text where the map looks for it:
// a field line's in the resource its row names (loaded and let go row by row
// as the map does, so a resource let go is read again), a system message's
// among the messages loaded while the map is up (the field's common ones and
// the level's), a confirm dialog's in the sheet msg_system_dialog.
TEST_F(MapsContentTest, EveryMapMessageHasItsText)
{
    // The language is global state, so the old one is put back at the end of the test.
    const FString SavedLanguage = appGetLanguage();
    appSetLanguage(TEXT("ja"));
    FString Error;
    UQuorPlanDataBase* Sheets = Keep(PlanData_LoadSheetSet(TEXT("ja"), &Error));
    ASSERT_NE(Sheets, nullptr) << Utf8(Error);
    // The set is installed globally because the sheet lookup for type 1 rows is given only a sheet
    // and a label. It is taken out again at the end, before TearDown unroots it.
    PlanData_SetSheetSet(Sheets);
    struct FCase
    {
        const TCHAR* Table;
        const TCHAR* LevelMessages;
    };
    for (const FCase& C : {FCase{TEXT("wm_message"), TEXT("WLD_WRLD_MP0_MSG")},
                           FCase{TEXT("cm_message"), TEXT("ALM_CITY_MP0_MSG")}})
    {
        const UPellMenuData* Messages = Table(PellMapBase::DataPackage, C.Table);
        ASSERT_NE(Messages, nullptr);
        // Each table gets its own resources, so a label of the city table cannot be found by way
        // of the world level's messages, or the other way round.
        FPellMessageResources Loaded(&PellMessageManager::ToPlainText);
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        Loaded.Load(TEXT("FIELD_COMMON_MSG"), FString());
        Loaded.Load(C.LevelMessages, FString());
        for (int32 Row = 0; Row < Messages->GetRowCount(); ++Row)
        {
            const int32 Type = Messages->GetCell(Row, 1).ToInt();
            const FString Resource = Messages->GetCell(Row, 3);
            const FString Label = Messages->GetCell(Row, 4);
            const std::string What = Utf8(FString(C.Table)) + " row " + std::to_string(Row) + " " + Utf8(Label);
            FPellCodes Text;
            // Type 1 rows are looked up in the dialog sheet and ignore the resource column. Rows
            // of any other type go through the loaded messages.
            if (Type == 1)
                EXPECT_TRUE(PellWindow_FindSheetText(QuorPlanSheet::msg_system_dialog, Label, Text)) << What;
            else
            {
                // The row's own resource is loaded just for this lookup, and the text is taken
                // before the resource is let go. A row with an empty resource cell must find its
                // label in the two resources loaded before the loop.
                if (!Resource.IsEmpty())
                    Loaded.Load(Resource, FString());
                Text = Loaded.GetMessageText(Label);
                if (!Resource.IsEmpty())
                    Loaded.Unload(Resource);
            }
            const FString Plain = PellMessageManager::ToPlainText(Text);
            EXPECT_FALSE(Plain.IsEmpty()) << What;
            // Text that is not empty is not enough: a message containing "not found" is refused as
            // well. InStr gives -1 when the words are absent.
            EXPECT_EQ(Plain.InStr(TEXT("not found")), -1) << What << ": " << Utf8(Plain);
        }
        EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.Lines.front();
    }
    PlanData_SetSheetSet(nullptr);
    appSetLanguage(SavedLanguage);
}

// A city's exit leads out to the world map on that city: its jump records
// name the city's world-map location, which the field turns into a jump to
// the world's level that opens the world map there.
TEST_F(MapsContentTest, ACityExitLeadsToTheWorldMapOnItsCity)
{
    const UPellMenuData* Zones = Table(PellMapBase::DataPackage, TEXT("citymap_data"));
    const UPellMenuData* Jumps = Table(PellMapBase::DataPackage, TEXT("citymap_jump_data"));
    const UPellMenuData* Places = Table(PellMapBase::DataPackage, TEXT("worldmap_data"));
    ASSERT_TRUE(Zones && Jumps && Places);
    // The location labels from column 1 of the world map table, against which each exit's
    // destination is checked.
    std::set<std::string> WorldPlaces;
    for (int32 Row = 0; Row < Places->GetRowCount(); ++Row)
        WorldPlaces.insert(Utf8(Places->GetCell(Row, 1)));

    // One field object serves all the exits, with no world around it; only its jump fields are
    // used.
    auto* Field = Keep(ConstructObject<UQuorField>());
    int32 Exits = 0;
    for (int32 Row = 0; Row < Zones->GetRowCount(); ++Row)
    {
        // The label in column 1 is both the filter and the source of the expected name. The prefix
        // is 14 characters long, so "cm_zone_label_ALM_EXIT" gives "ALM" from position 14, and the
        // exit has to lead to "wm_loca_label_ALM".
        const FString Exit = Zones->GetCell(Row, 1);
        if (!Exit.EndsWith(TEXT("_EXIT")))
            continue;
        // The city code: the three characters after "cm_zone_label_".
        const std::string Want = "wm_loca_label_" + Utf8(Exit.Mid(14, 3));
        for (int32 J = 0; J < Jumps->GetRowCount(); ++J)
        {
            // Column 2 of a jump record names the zone it starts from. The search does not stop at
            // the first match, so an exit with several records has each of them checked.
            if (!Jumps->GetCell(J, 2).Equals(Exit, ESearchCase::IgnoreCase))
                continue;
            ++Exits;
            const FString Destination = Jumps->GetCell(J, 4);
            EXPECT_EQ(Utf8(Destination), Want) << Utf8(Exit);
            EXPECT_TRUE(WorldPlaces.count(Utf8(Destination))) << Utf8(Destination) << " is no world-map place";
            // The state is reset for each record because the field object is reused; otherwise one
            // record's resolved jump could affect the next.
            Field->WorldMapState = 0;
            Field->TargetMapName = Destination;
            // TargetMapName is input and output here: the location label goes in and the level's
            // name comes out, while the label is expected in WorldMapLabel. That is why
            // Destination is kept in a variable of its own.
            Field->ResolveJumpTarget();
            EXPECT_EQ(Utf8(Field->TargetMapName), "WLD_WRLD") << Utf8(Exit);
            EXPECT_EQ(Utf8(Field->WorldMapLabel), Want) << Utf8(Exit) << ": the world map opens on the city";
        }
    }
    EXPECT_GT(Exits, 0) << "the content's city has an exit with a jump";
}

// Markers, marks, plates and cursors stay while the map is up; the
// appearing bursts end, as the area opening waits for them.
TEST_F(MapsContentTest, MapEffectsStayOrEndAsTheMapWaitsForThem)
{
    struct FCase
    {
        const TCHAR* Package;
        // An owning string, because some names are formatted or read from table cells and have to
        // last until the second loop.
        FString Name;
        bool bEnds;
    };
    std::vector<FCase> Cases;
    // The prefix "ui_birth_" alone decides which of the common effects must end; the others must
    // stay.
    for (const TCHAR* Name : PellMapBase::CommonEffects)
        Cases.push_back({PellMapBase::EffectPackage, Name, FString(Name).StartsWith(TEXT("ui_birth_"))});
    for (const TCHAR* Name :
         {TEXT("ui_wmp_nowpoint_001"), TEXT("ui_cmp_nowpoint_001"), TEXT("ui_vfx_ico_004"),
          TEXT("ui_vfx_ico_005"), TEXT("ui_wmp_city_001"), TEXT("ui_cmp_point_001")})
        Cases.push_back({PellMapBase::EffectPackage, Name, false});
    // Effect numbers have three digits, unlike the two of the scene's widgets, and start at 1: the
    // first is "ui_cmp_cityname_001".
    for (int32 N = 1; N <= int32(PELLMAP_CITY_CODES.size()); ++N)
        Cases.push_back(
            {PellMapBase::EffectPackage, FString::Printf(TEXT("ui_cmp_cityname_%03d"), N), false});
    const UPellMenuData* Marks = Table(PellMapBase::FuncPackage, TEXT("icon_field_mark"));
    ASSERT_NE(Marks, nullptr);
    for (int32 Row = 0; Row < Marks->GetRowCount(); ++Row)
        Cases.push_back({PellMapBase::IconPackage, Marks->GetCell(Row, 3), false});

    constexpr int32 Frames = 90; // three seconds at 30 frames a second
    for (const FCase& C : Cases)
    {
        UParticleSystem* System = Effect(C.Package, C.Name);
        ASSERT_NE(System, nullptr) << Utf8(C.Name);
        // The component is built in the transient package with no actor or world, so nothing else
        // advances it and the Tick calls below are its whole running time.
        auto* Component = Keep(ConstructObject<UParticleSystemComponent>(
            UVFXParticleSystemComponent::StaticClass(), GetTransientPackage()));
        Component->SetTemplate(System);
        Component->ActivateSystem();
        // Zero means not ended, which is why frames count from 1. The loop leaves at the first
        // completed frame, so the value is the frame on which the effect ended.
        int32 EndedAt = 0;
        for (int32 Frame = 1; Frame <= Frames && !EndedAt; ++Frame)
        {
            Component->Tick(1.0f / 30.0f);
            if (Component->bWasCompleted)
                EndedAt = Frame;
        }
        if (C.bEnds)
        {
            EXPECT_GT(EndedAt, 0) << Utf8(C.Name) << " never ends";
        }
        else
        {
            // Staying means not completing within the 90 ticks. An effect that ended only after
            // three seconds would still pass, and one that completes on frame 90 fails.
            EXPECT_EQ(EndedAt, 0) << Utf8(C.Name) << " ends at frame " << EndedAt;
        }
        // An effect without emitter instances could pass for one that stays although it shows
        // nothing, so there must be at least one.
        EXPECT_FALSE(Component->EmitterInstances.empty()) << Utf8(C.Name);
    }
}

// The world and city levels load from the game tree with their start,
// their ground (a mesh of the props package) and their light.
TEST_F(MapsContentTest, TheWorldAndCityLevelsLoad)
{
    for (const TCHAR* Map : {TEXT("WLD_WRLD_MP0"), TEXT("ALM_CITY_MP0")})
    {
        const std::string Name = Utf8(FString(Map));
        // A capture for each map, so that a warning is reported under the name of the level that
        // caused it.
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        FString Error;
        UWorld* World = Keep(UWorld::LoadMap(Map, Error));
        ASSERT_NE(World, nullptr) << Name << ": " << Utf8(Error);
        int32 Starts = 0, Grounds = 0, Lights = 0;
        for (AActor* Actor : World->GetPersistentLevel()->Actors)
        {
            // The casts form one chain, so an actor adds to at most one count. Actors of other
            // classes are passed over and may be there in any number.
            if (auto* Start = Cast<AQuorFieldPlayerStart>(Actor))
            {
                ++Starts;
                EXPECT_EQ(Start->Number, 1) << Name;
            }
            else if (auto* Ground = Cast<ASkeletalMeshActor>(Actor))
            {
                ++Grounds;
                // Ends the test when the component is missing, because the next check reads the
                // mesh through it.
                ASSERT_NE(Ground->SkeletalMeshComponent, nullptr) << Name;
                EXPECT_NE(Ground->SkeletalMeshComponent->SkeletalMesh, nullptr)
                    << Name << ": the ground has no mesh";
            }
            else if (Cast<APointLight>(Actor))
                ++Lights;
        }
        // The counts are exact, so a second start, ground or light fails just as a missing one
        // does.
        EXPECT_EQ(Starts, 1) << Name;
        EXPECT_EQ(Grounds, 1) << Name;
        EXPECT_EQ(Lights, 1) << Name;
        EXPECT_TRUE(Warnings.Lines.empty()) << Name << ": " << Warnings.Lines.front();
        // The world is cleaned up before the next map loads, though the object itself stays rooted
        // until TearDown.
        World->CleanupWorld();
    }
}
} // namespace
