// The union status list and the active and target union windows over the
// game's own scenes, drawn headless by the OpenGL backend at half the
// layout's size, with the JA font of the built game tree. The records come
// from union rows laid out as the game's generated records lay them, built by
// the battle menu's own lists. The scenes' textures are flat colours; their
// material images are the game tree's menu materials, each widget with an
// instance of its own as the game's packages give them (the content's
// placeholder instance is shared, and a shared instance draws every tile in
// the colour set last).
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Render/Canvas.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
constexpr float Dt = 1.0f / 30.0f;

// One union row as a test writes it.
struct FUnion
{
    int32 Id = 0;
    int32 Type = 0;
    int32 SortId = 0;
    std::vector<int32> Units = {};
    int32 Hp = 1000, HpMax = 1000, Ap = 100, ApMax = 100, Morale = 500;
    int32 Name = 0; // row of word_battle_union
};

class PellBattleUnionImageTest : public FPellBattleImageTest
{
protected:
    using FUnionRow = FQuorPlanDatat_union_battleSt;
    using FUnitRow = FQuorPlanDatat_unit_battleSt;

    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellBattleMenu, UPellBattleUnionStatusList,
                   UPellBattleSwitchTargetList, UPellBattleActiveUnionWindow, UPellBattleTargetUnionWindow,
                   UMaterial>();
        StartManagers();
        SavedIsGame = GIsGame;
        GIsGame = true;
    }
    void TearDown() override
    {
        if (B)
            Menu->ReleaseBtlMenu();
        PellBattleSwitchTargetList_GetLinks() = {};
        GIsGame = SavedIsGame;
        FPellBattleImageTest::TearDown();
    }

    // The game's language and tree (the battle menu's tables and the JA
    // font), the content's scenes over the menu materials and flat textures,
    // the built font in every slot; then the battle menu with its windows.
    void MakeBattle()
    {
        UseGameTree();
        ImportMenuMaterials();
        ASSERT_FALSE(HasFatalFailure());
        FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        LoadBenchDigits();
        ASSERT_FALSE(HasFatalFailure());
        Ring = Frame(FColor(230, 230, 240, 255));
        // Present glyphs draw once the resident load has started.
        Menu->PrepareResident();
        if (!UseGameFont())
            return;

        // Union rows, their units, the battle's work row and the names.
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), 8);
        Sheets.SetRows(QuorPlanSheet::t_unit_battle, int32(sizeof(FUnitRow)), 40);
        for (int32 Unit = 0; Unit < 40; ++Unit)
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle, Unit, offsetof(FUnitRow, km_id_pc), -1);
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FQuorPlanDatat_battle_mainworkSt)), 1);
        SetActing(-1, -1);
        Sheets.SetRows(QuorPlanSheet::battle_lockup, int32(sizeof(FQuorPlanDatabattle_lockupSt)), 4);
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
        Words(QuorPlanSheet::word_battle_union, {u"アズール", u"グレンダ", u"シルヴァ", u"クロウ", u"グレイ"});
        Words(QuorPlanSheet::word_union_suffix,
              {FCodes().Code(PELLCODE_InlineName).Str(u"union_name").Word(0).End()});
        Words(QuorPlanSheet::word_menu_caption, {FCodes().Text(u"コマンド").End(), FCodes().Text(u"ゲスト").End()},
              {TEXT("caption_command"), TEXT("caption_guest")});

        Menu->CreateBtlMenu();
        B = Menu->GetBtlMenu();
        ASSERT_NE(B, nullptr);
        ASSERT_NE(B->m_UnionTypeTable, nullptr) << "BTL_MENU_DAT_JA of the game tree (MenuDataContent)";
        DressScenes();
    }

    // A texture of Width x Height texels: a frame of Edge texels in C, clear inside.
    static UTexture2D* Frame(FColor C, int32 Width = 16, int32 Height = 16, int32 Edge = 2)
    {
        auto* Texture = ConstructObject<UTexture2D>(GetTransientPackage());
        TArray<uint8> Pixels;
        for (int32 Y = 0; Y < Height; ++Y)
            for (int32 X = 0; X < Width; ++X)
            {
                const bool bEdge = X < Edge || Y < Edge || X >= Width - Edge || Y >= Height - Edge;
                for (uint8 V : {C.R, C.G, C.B, uint8(bEdge ? C.A : 0)})
                    Pixels.push_back(V);
            }
        Texture->Init(uint32(Width), uint32(Height), Pixels, false);
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
        return Texture;
    }
    static UTexture2D* Flat(FColor C) { return FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), C); }

    // An instance of the menu tile material showing Texture.
    static UMaterialInstanceConstant* TileOf(UTexture* Texture, UMaterialInterface* Parent = nullptr)
    {
        auto* Instance = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
        Instance->SetParent(Parent ? Parent
                                   : FindObject<UMaterial>(CreatePackage(TEXT("MENU_9500_00_INTER")),
                                                           TEXT("M_MenuTile")));
        if (Texture)
            Instance->SetTextureParameterValue(FName(TEXT("Texture")), Texture);
        return Instance;
    }
    // The image of widget Id in Scene draws through an instance whose parent
    // shows Texture: the parent is what the lists' records take.
    static void Dress(UUIScene* Scene, int32 Id, UTexture* Texture)
    {
        auto* Image = Cast<UUIImage>(PellUI_FindChildWidget(Scene, Id));
        ASSERT_TRUE(Image && Image->ImageComponent) << Id;
        Image->ImageComponent->SetImage(TileOf(nullptr, TileOf(Texture)));
    }
    // The content's scenes stand in one shared instance for most plates and
    // gauges; the game's packages give each its own, and the back and front
    // plates, faces and dots parents that show them.
    void DressScenes()
    {
        UUIScene* List = Menu->GetUIScene(PELLUNIONLIST_SCENE);
        UUIScene* Windows = Menu->GetUIScene(PELLUNIONWIN_SCENE);
        ASSERT_TRUE(List && Windows);
        OwnInstances(List);
        OwnInstances(Windows);
        UTexture2D* Face = Flat(FColor(240, 200, 170, 255));
        UTexture2D* Gauge = Flat(FColor(255, 255, 255, 255));
        // Crosswise: the back plate's parent at 7, the front plate's at 119.
        Dress(List, 7, Flat(FColor(30, 40, 80, 230)));
        Dress(List, 119, Ring);
        Dress(List, 121, Face);
        Dress(List, 268, Flat(FColor(90, 200, 110, 255)));
        Dress(List, 2, Frame(FColor(255, 220, 90, 255), 64, 16, 1));
        for (int32 Id : {135, 5, 134, 133})
            Dress(List, Id, Gauge);
        for (int32 Id : {233, 293, 220, 215, 183, 294})
            Dress(Windows, Id, Gauge);
        for (int32 Id : {202, 170})
            Dress(Windows, Id, Face);
        for (int32 Id : {201, 169})
            Dress(Windows, Id, Ring);
    }

    // Every material image of the scene gets an instance of its own.
    static void OwnInstances(UUIObject* Widget)
    {
        if (!Widget)
            return;
        if (auto* Image = Cast<UUIImage>(Widget); Image && Image->ImageComponent)
            if (auto* Shared = Cast<UMaterialInstanceConstant>(Image->ImageComponent->GetSurface()))
            {
                auto* Own = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
                Own->SetParent(Shared->Parent);
                for (const FTextureParameterValue& P : Shared->TextureParameterValues)
                    Own->SetTextureParameterValue(P.ParameterName, P.ParameterValue);
                Image->ImageComponent->SetImage(Own);
            }
        for (UUIObject* Child : Widget->GetChildren())
            OwnInstances(Child);
    }

    template <class T> void PokeUnion(int32 Union, size_t Offset, T Value)
    {
        Sheets.Poke<T>(QuorPlanSheet::t_union_battle, Union, int32(Offset), Value);
    }
    void SetUnion(const FUnion& U)
    {
        PokeUnion<uint8>(U.Id, offsetof(FUnionRow, km_is_enable_menu), 1);
        PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_union_type), int16(U.Type));
        PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_sort_id), int16(U.SortId));
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_name_id), (QuorPlanSheet::word_battle_union << 16) | U.Name);
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_name_type_id), 0);
        PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_target_union_id_default), -1);
        for (int32 S = 0; S < 5; ++S)
            PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_unit_id0) + 2 * size_t(S),
                             int16(S < int32(U.Units.size()) ? U.Units[size_t(S)] : -1));
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_hp_now), U.Hp);
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_hp_max), U.HpMax);
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_ap_now), U.Ap);
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_ap_max), U.ApMax);
        PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_tension_menu), int16(U.Morale));
    }
    void SetActing(int32 Caster, int32 Target)
    {
        using FMainRow = FQuorPlanDatat_battle_mainworkSt;
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainRow, km_active_union_caster), Caster);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainRow, km_active_union_target), Target);
    }

    // The player's side: three unions, the second of three units, the third a guest.
    void SetPlayerSide()
    {
        SetUnion({.Id = 0, .Type = 0, .SortId = 0, .Units = {0, 1}, .Hp = 820, .Ap = 60, .Morale = 700, .Name = 0});
        SetUnion({.Id = 1,
                  .Type = 0,
                  .SortId = 1,
                  .Units = {5, 6, 7},
                  .Hp = 450,
                  .Ap = 35,
                  .Morale = 350,
                  .Name = 1});
        SetUnion({.Id = 2, .Type = 1, .SortId = 2, .Units = {10}, .Hp = 1000, .Ap = 80, .Morale = 900, .Name = 2});
    }

    template <class T> static void UntilOpen(T* Window)
    {
        for (int32 I = 0; I < 200 && Window->GetState() != PELLWINDOW_OPEN; ++I)
            Window->Tick(Dt);
        ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    }

    // The windows drawn at half size; the picture written beside the test
    // program for a person to look at, and matched against its fixture.
    void Shoot(FImageTestContext& Context, const std::vector<UPellWindow*>& Shown, const char* Fixture)
    {
        PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.08f, 0.1f, 0.08f, 1.0f), Shown,
                                Fixture);
    }

    UPellBattleMenu* B = nullptr;
    UTexture2D* Ring = nullptr;
    bool SavedIsGame = false;
    FSourceShaderDirectory Shaders;
};

// Situation 8: every row, the cursor on the second union, the header and
// two decided commands' marks; situation 10: no cursor or header, the list
// 130 pixels lower.
TEST_F(PellBattleUnionImageTest, StatusListInTheCommandInputAndItsConfirmation)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    MakeBattle();
    ASSERT_FALSE(HasFatalFailure());
    SetPlayerSide();
    B->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
    UPellBattleUnionStatusList* List = B->GetUnionStatusList();
    ASSERT_NE(List, nullptr);
    List->CreatePanels();
    List->SetSituation(PELLBTLMENU_SITUATION_COMMAND);
    UntilOpen(List);
    ASSERT_EQ(List->m_UnionInfo.size(), 3u);
    List->StepCursorNext();
    ASSERT_EQ(List->Cursor, 1);
    List->m_CommandMarks = {{.m_Value = 2, .m_Kind = 0, .m_Color = FLinearColor(0.9f, 0.8f, 0.3f, 1.0f)},
                            {.m_Value = 'B', .m_Kind = 3, .m_Color = FLinearColor(0.3f, 0.8f, 1.0f, 1.0f)}};
    for (int32 I = 0; I < 30; ++I)
        List->Tick(Dt);
    Shoot(Context, {List}, "BattleUnionStatusListCommandInput.png");

    List->SetSituation(10);
    for (int32 I = 0; I < 30; ++I)
        List->Tick(Dt);
    Shoot(Context, {List}, "BattleUnionStatusListConfirmation.png");
}

// The player's union of three units in the active window, an enemy union of
// three units with its letter in the target window.
TEST_F(PellBattleUnionImageTest, ActiveAndTargetWindowsOfThreeUnitUnions)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    MakeBattle();
    ASSERT_FALSE(HasFatalFailure());
    SetPlayerSide();
    SetUnion({.Id = 4, .Type = 3, .SortId = 0, .Units = {20, 21, 22}, .Hp = 2400, .HpMax = 4000, .Name = 3});
    SetUnion({.Id = 5, .Type = 3, .SortId = 1, .Units = {25}, .Hp = 900, .HpMax = 1000, .Name = 4});
    SetActing(1, 4);
    PellBattleSwitchTargetList_GetLinks().LockupTarget = [](int32, int32) { return -1; };
    UPellBattleUnionStatusList* Own = B->GetUnionStatusList();
    UPellBattleSwitchTargetList* Other = B->GetSwitchTargetList();
    UPellBattleActiveUnionWindow* Active = B->GetActiveUnionWindow();
    UPellBattleTargetUnionWindow* Target = B->GetTargetUnionWindow();
    ASSERT_TRUE(Own && Other && Active && Target);
    Own->CreatePanels();
    Other->CreatePanels();
    FPellUnionInfo* Acting = Own->FindRow(1);
    ASSERT_NE(Acting, nullptr);
    ASSERT_EQ(Acting->m_UnitInfo.size(), 3u);
    FPellUnionInfo* Aimed = nullptr;
    for (FPellUnionInfo& Entry : Other->m_UnionInfo)
        if (Entry.m_UnionId == 4)
            Aimed = &Entry;
    ASSERT_NE(Aimed, nullptr);
    ASSERT_EQ(Aimed->m_UnitInfo.size(), 3u);
    Active->SetUnionInfo(Acting);
    Target->SetUnionInfo(Aimed);
    Active->OpenWindow();
    Target->OpenWindow();
    UntilOpen(Active);
    UntilOpen(Target);
    Shoot(Context, {Active, Target}, "BattleUnionWindowsThreeUnits.png");
}
} // namespace
