// The equipment-slot screen over the game's layout of scene 42, drawn
// headless by the OpenGL backend at half the layout's size with the JA font
// of the built game tree: unit 0 wearing a long sword +9, a round shield -3
// and a silver ring, the cursor on the main weapon; and the goods screen's
// slot choice, where every row moves down beneath the piece chosen and
// the cursor's highlight is grey on a slot the piece does not fit. The
// icons are the content's, drawn through the content's item icon
// material; the layout's textures are flat colours.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotTestKit.h"

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Render/GlobalShader.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
const FLinearColor GBack(0.06f, 0.08f, 0.1f, 1.0f);

struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    void TestBody() override {}
};

class FDaxPartySlotImageTest : public FDaxPartySlotTest
{
protected:
    void SetUp() override
    {
        FDaxPartySlotTest::SetUp();
        // Canvas material tiles draw with their materials' shaders.
        appRegisterMaterialClasses();
    }
    void TearDown() override
    {
        GameTree.ReleaseFont();
        FDaxPartySlotTest::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        ResetGlobalShaderMap();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    // The built game tree's JA font in every slot, the content's item icons
    // and the words the screen shows.
    bool UseContent()
    {
        if (!GameTree.UseTreeAndFont(TEXT("")))
            return false;
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        if (!UseIconMaterial())
            return false;
        for (const TCHAR* Name : {TEXT("tx_icon_item_blade"), TEXT("tx_icon_item_shield"),
                                  TEXT("tx_icon_item_accessory"), TEXT("tx_icon_item_none"),
                                  TEXT("tx_icon_skill_none")})
            if (!FieldHud_ContentTexture(TEXT("MENU_9100_00_INTER"), Name,
                                         ("Menu/MENU_9100_00_INTER/" + FString(Name).ToUtf8() + ".png").c_str()))
                return false;
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("not_equip_text"), FCodes().Text(u"装備なし").Close()},
                   {TEXT("dummy"), FCodes().Text(u"－").Close()},
                   {TEXT("eq_level_plus_9"), FCodes().Text(u"+9").Close()},
                   {TEXT("eq_level_minus_3"), FCodes().Text(u"-3").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption, {{TEXT("eqslot_two_handed"), FCodes().Text(u"両手持ち").Close()}});
        SheetRows(QuorPlanSheet::word_equipment, {{TEXT("eq_long_sword"), FCodes().Text(u"ロングソード").Close()},
                                                  {TEXT("eq_round_shield"), FCodes().Text(u"ラウンドシールド").Close()},
                                                  {TEXT("eq_silver_ring"), FCodes().Text(u"シルバーリング").Close()}});
        return !HasFailure();
    }
    // The content's item icon material given to the layout's (empty) one:
    // imported beside it, its parent and values copied over.
    bool UseIconMaterial()
    {
        if (!FieldHud_ContentTexture(TEXT("SLOT_MATERIAL"), TEXT("tx_icon_set"),
                                     "Menu/MENU_9500_00_INTER/tx_icon_set.png"))
            return false;
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/MENU_9500_00_INTER.t3d", std::ios::binary);
        std::stringstream Read;
        Read << In.rdbuf();
        TArray<UObject*> Objects;
        FString Error;
        if (!ImportObjectsText(FString::FromUtf8(Read.str()), CreatePackage(TEXT("SLOT_MATERIAL")), Objects, Error))
        {
            ADD_FAILURE() << Error.ToUtf8();
            return false;
        }
        for (UObject* Object : Objects)
            Object->PostLoad();
        auto* Imported =
            FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("SLOT_MATERIAL")), TEXT("mi_item_icon"));
        auto* Layout =
            FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("MENU_9500_00_INTER")), TEXT("mi_item_icon"));
        auto* Parent = Imported ? Cast<UMaterial>(Imported->Parent) : nullptr;
        if (!Layout || !Parent || !Parent->CacheResourceShaders())
        {
            ADD_FAILURE() << "MENU_9500_00_INTER.mi_item_icon";
            return false;
        }
        Layout->SetParent(Parent);
        Layout->VectorParameterValues = Imported->VectorParameterValues;
        Layout->TextureParameterValues = Imported->TextureParameterValues;
        Layout->PostLoad();
        return true;
    }
    void Shoot(UDaxMenuPartyEquipSlotPanelMain* Main, const char* Fixture)
    {
        // One frame drawn and dropped, so the glyphs the texts need are made.
        {
            FBackBufferTarget Unseen(GShotWidth, GShotHeight);
            FCanvas Drop(&Unseen);
            Main->Draw(&Drop);
            Drop.Flush();
            FlushRenderingCommands();
        }
        PellBattle_ShootWindows(*Context, GShotWidth, GShotHeight, GBack, {Main}, Fixture);
    }

    FGameTreeForTest GameTree;
    FSourceShaderDirectory Shaders;
    FImageTestContext* Context = nullptr;
};

TEST_F(FDaxPartySlotImageTest, UnitZerosSlotsWithTheCursorOnTheMainWeapon)
{
    FImageTestContext Shot(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Shot);
    Context = &Shot;
    ResetGlobalShaderMap();
    if (!UseContent())
        return;
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
    ASSERT_NE(Main, nullptr);
    Party->SetEquipSlotCursor(0);
    Frames(30);
    Shoot(Main, "PartyEquipSlots.png");
}

TEST_F(FDaxPartySlotImageTest, TheGoodsSlotChoiceMovesTheRowsDownAndGreysAnOffSlot)
{
    FImageTestContext Shot(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Shot);
    Context = &Shot;
    ResetGlobalShaderMap();
    if (!UseContent())
        return;
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
    ASSERT_NE(Main, nullptr);
    // A weapon chosen: the weapon slots on, the accessories off, the cursor
    // on the first accessory (its highlight grey).
    Party->SetEquipSlotHighlight(1);
    Party->SetEquipSlotValues(1, 1, 0, 0, nullptr);
    Party->SetEquipSlotCursor(2);
    Frames(30);
    Shoot(Main, "PartyEquipSlotsGoodsChoice.png");
}
} // namespace
