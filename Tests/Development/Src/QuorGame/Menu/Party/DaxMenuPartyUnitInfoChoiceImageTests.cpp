// The item choice as the player sees it: the main weapon's blades with
// their icons, one the unit cannot take dimmed, the cursor on the second
// row, the tabs with the blade tab lit and the sort key guide, drawn
// headless by the OpenGL backend at half the layout's size with the JA
// font of the built game tree and the content's item icon material.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoChoiceTestKit.h"

#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Material.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ChoiceKit;

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
const FLinearColor GBack(0.06f, 0.08f, 0.1f, 1.0f);

class FDaxPartyChoiceImageTest : public FDaxPartyChoiceTest
{
protected:
    void SetUp() override
    {
        FDaxPartyChoiceTest::SetUp();
        // Canvas material tiles draw with their materials' shaders.
        appRegisterMaterialClasses();
    }
    void TearDown() override
    {
        GameTree.ReleaseFont();
        FDaxPartyChoiceTest::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        ResetGlobalShaderMap();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    static std::string ReadSource(const std::string& Relative)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/" + Relative, std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }
    // The content's item icon material given to the scene's (empty) icon
    // material.
    static void ImportIconMaterial()
    {
        ASSERT_NE(FieldHud_ContentTexture(TEXT("CHOICE_MATERIAL"), TEXT("tx_icon_set"),
                                          "Menu/MENU_9500_00_INTER/tx_icon_set.png"),
                  nullptr);
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(ReadSource("Content/Menu/MENU_9500_00_INTER.t3d")),
                                      CreatePackage(TEXT("CHOICE_MATERIAL")), Objects, Error))
            << Error.ToUtf8();
        for (UObject* Object : Objects)
            Object->PostLoad();
        auto* Imported = FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("CHOICE_MATERIAL")),
                                                               TEXT("mi_item_icon"));
        auto* Scenes = FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("MENU_9500_00_INTER")),
                                                             TEXT("mi_item_icon"));
        ASSERT_NE(Imported, nullptr);
        ASSERT_NE(Scenes, nullptr);
        auto* Parent = Cast<UMaterial>(Imported->Parent);
        ASSERT_NE(Parent, nullptr);
        ASSERT_TRUE(Parent->CacheResourceShaders());
        Scenes->SetParent(Imported->Parent);
        Scenes->VectorParameterValues = Imported->VectorParameterValues;
        Scenes->TextureParameterValues = Imported->TextureParameterValues;
        Scenes->PostLoad();
    }
    // The built game tree's JA font, the content's pictures and the words
    // the screen shows.
    bool UseContent()
    {
        if (!GameTree.UseTreeAndFont(TEXT("")))
            return false;
        ImportIconMaterial();
        if (HasFatalFailure())
            return false;
        FieldHud_ContentTexture(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"),
                                "Menu/MENU_9900_00_INTER/tx_menu_white.png");
        FieldHud_ContentTexture(TEXT("MENU_9100_00_INTER"), TEXT("tx_icon_item_none"),
                                "Menu/MENU_9100_00_INTER/tx_icon_item_none.png");
        for (const auto& [Name, Made] : ItemIcons)
            FieldHud_ContentTexture(
                ICONS, Name.c_str(),
                ("Menu/MENU_9100_00_INTER/" + FString(Name.c_str()).ToUtf8() + ".png").c_str());
        for (int32 I = 0; I < DAXEQUIPTAB_TEXTURES; ++I)
            if (const TCHAR* Name = DaxEquipItemTab_IconName(I))
            {
                const std::string Png = "Menu/MENU_9100_01_JA/" + FString(Name).ToUtf8() + ".png";
                FieldHud_ContentTexture(*(FString(TEXT("MENU_9100_01")) + Pell_CurrentLanguageSuffix()), Name,
                                        Png.c_str());
                // The scene's own tab picture, for a tab without its texture.
                FieldHud_ContentTexture(TEXT("MENU_9100_01_JA"), Name, Png.c_str());
            }
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"？？？").Close()},
                   {TEXT("eqitem_list_none"), FCodes().Text(u"この種類のアイテムはありません").Close()},
                   {TEXT("eqitem_take_off"), FCodes().Text(u"装備をはずす").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("weapon_category_blade"), FCodes().Text(u"剣").Close()},
                   {TEXT("weapon_category_breaker"), FCodes().Text(u"鈍器").Close()},
                   {TEXT("weapon_category_pole"), FCodes().Text(u"長柄").Close()},
                   {TEXT("item_category_shield"), FCodes().Text(u"盾").Close()},
                   {TEXT("item_category_accessary"), FCodes().Text(u"アクセサリ").Close()},
                   {TEXT("item_category_all"), FCodes().Text(u"すべて").Close()},
                   {TEXT("ks_sort_item"), FCodes().Text(u"並べ替え").Close()}});
        return !HasFailure();
    }

    FGameTreeForTest GameTree;
    FSourceShaderDirectory Shaders;
};

TEST_F(FDaxPartyChoiceImageTest, TheMainWeaponsBladesWithOneDimmedAndTheCursorOnTheSecond)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ResetGlobalShaderMap();
    if (!UseContent())
        return;
    const TCHAR* Blade = TEXT("tx_icon_item_blade");
    SetLists({{{u"ロングソード", Blade, BOTH_SLOTS},
               {u"ショートソード", Blade, BOTH_SLOTS},
               {u"太刀", Blade, 0},
               {u"ブロードソード", Blade, DAXPARTYITEM_EQUIP_FIRST},
               {u"レイピア", Blade, BOTH_SLOTS}},
              {{u"ウォーハンマー", TEXT("tx_icon_item_breaker")}},
              {},
              {{u"バックラー", TEXT("tx_icon_item_shield")}}},
             {});
    ASSERT_TRUE(OpenChoice());
    Choose(0, 0, 1, DAXPARTYBIG_CAN_TAKE_OFF);
    // The layers' opening runs out.
    Frames(30);
    const TArray<UPellWindow*> Shown = {Tab, List, Signal};
    // One frame drawn and dropped, so the glyphs the texts need are made.
    {
        FBackBufferTarget Unseen(GShotWidth, GShotHeight);
        FCanvas Drop(&Unseen);
        for (UPellWindow* Window : Shown)
            Window->Draw(&Drop);
        Drop.Flush();
        FlushRenderingCommands();
    }
    EXPECT_EQ(Big->m_ItemCursor, 1);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown, "PartyItemChoice.png");
}
} // namespace
