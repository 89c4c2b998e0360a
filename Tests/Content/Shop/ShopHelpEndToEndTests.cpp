// The help beside the shop's goods list as a person sees it, headless: the
// shop SHOP_TST_01 opened by its level's action, keys replayed through the
// pad replay move the buy list's cursor over a weapon, a shield, an
// accessory and a tool, and the sell list's over the party's component tool;
// on the weapon the compared slot is switched and the model view entered
// and left. Each help's frames are compared with fixtures and written for a
// person to look at. Help changes nothing: the party's and the system's
// sheets are byte-equal afterwards, and once the shop has closed no page
// window, menu model, text or effect is left.
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellAccessoryHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellDouguHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Tests/Content/Shop/ShopWalkTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpTestKit.h"

namespace
{
using namespace ShopWalkKit;
const int32 Katana = Key(QuorPlanSheet::equipment_data, 1);
const int32 Shard = Key(QuorPlanSheet::item_dougu, 2);
// The two skills that use the shards (battle_action_data rows) and Karen's row.
constexpr int32 ShardBurst = 5, ShardGuard = 6, Karen = 1;

// The party's and the system's sheets: help reads them and writes none.
const std::vector<int32> RecordSheets = {
    QuorPlanSheet::t_party_common,           QuorPlanSheet::t_party_item,
    QuorPlanSheet::t_party_equipment_weapon, QuorPlanSheet::t_party_equipment_accessory,
    QuorPlanSheet::t_unit_param,             QuorPlanSheet::t_unit_equipment_weapon,
    QuorPlanSheet::t_shop_trade_stock,       QuorPlanSheet::t_system_work};

class ShopHelpEndToEnd : public FShopWalkTest
{
protected:
    ShopHelpEndToEnd() : FShopWalkTest(67) {}

    void SetUp() override
    {
        for (UClass* C : {UPellHelpMenu::StaticClass(), UPellWeaponHelpWindow1::StaticClass(),
                          UPellShieldHelpWindow1::StaticClass(), UPellAccessoryHelpWindow1::StaticClass(),
                          UPellDouguHelpWindow1::StaticClass()})
            (void)C;
        FShopWalkTest::SetUp();
        if (HasFatalFailure())
            return;
        // The hero carries the katana, nothing in the sub slot, and wears the
        // ring: the helps compare with them.
        const int32 Hero = PellShop_FindHeroRow();
        ASSERT_GE(Hero, 0) << "the hero's row";
        ASSERT_TRUE(ShopWalk::Wear(Hero, 0, 0, Katana, 0)) << "the katana in the main slot";
        auto* Param = static_cast<FQuorPlanDatat_unit_paramSt*>(PlanSheet_GetRow(QuorPlanSheet::t_unit_param, Hero));
        ASSERT_NE(Param, nullptr);
        Param->km_eq_accessory1 = Ring;
        // Two magic shards, a component tool; the skills that use it as a
        // battle start lists them, and the hero and Karen (the party's two
        // members) having learnt one each.
        ShopScript_AddItem(Shard, 2, 0);
        ASSERT_EQ(ShopScript_CountItemNum(Shard), 2) << "the shards are the party's";
        Script_ComponentHelp_SetUseAction();
        Script_ComponentHelp_SetUseUnit();
        ComponentHelp_SetUseUnit_GetNewSkill(Hero, ShardBurst);
        ComponentHelp_SetUseUnit_GetNewSkill(Karen, ShardGuard);
        // The material trade's goods seen before: the cursor passing over
        // them would clear their new flag, which is no trade of the help's.
        ShopTrade_SetOffNewFlag_Raw(0);
    }
    // The shop opened, and the help's keys of the key setting.
    void EnterShopWithHelpKeys()
    {
        ASSERT_NO_FATAL_FAILURE(EnterShop());
        ModelView = KeyOf("V", PELLHELP_KEY_MODEL_VIEW);
        SlotNext = KeyOf("E", PELLHELP_KEY_SLOT_NEXT);
        ASSERT_FALSE(ModelView.empty() || SlotNext.empty());
    }

    UPellHelpMenu* Help() const { return Menus->GetHelpMenu(); }
    // The helps whose first page is up (1 weapon, 2 shield, 3 accessory, 4 item).
    std::vector<int32> UpHelps() const { return PellHelpTest_UpHelps(Help()); }
    static std::vector<int32> UpPages(const FPellHelpPages* Pages) { return PellHelpTest_UpPages(Pages); }
    int32 CountPageWindows() const
    {
        int32 Count = 0;
        for (UPellWindow* Window : Windows->Windows)
            Count += Cast<UPellHelpPageWindow>(Window) != nullptr;
        return Count;
    }
    static int32 CountMenuModels()
    {
        int32 Count = 0;
        for (int32 Slot = 0; Slot < 64; ++Slot)
            Count += MenuModel_GetActor(Slot) != nullptr;
        return Count;
    }
    // The cursor onto ItemKey, then frames until the pages have come up.
    void PointAndSettle(int32 ItemKey)
    {
        ASSERT_NO_FATAL_FAILURE(PointAt(ItemKey));
        for (int32 I = 0; I < 30; ++I)
            RunFrame();
    }

    std::string ModelView, SlotNext;
};

TEST_F(ShopHelpEndToEnd, TheHelpFollowsTheGoodsListAndChangesNothing)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    const auto Before = ShopWalk::SheetBytes(RecordSheets);
    const int32 ModelsBefore = CountMenuModels();

    ASSERT_NO_FATAL_FAILURE(EnterShopWithHelpKeys());
    ASSERT_NE(Help(), nullptr) << "the shop made the help menu";
    ASSERT_NO_FATAL_FAILURE(EnterMode(0));

    // The weapon: its description, values and the compared slot.
    ASSERT_NO_FATAL_FAILURE(PointAndSettle(Sword));
    EXPECT_EQ(UpHelps(), std::vector<int32>{1});
    UPellWeaponHelp* Weapon = Help()->GetWeaponHelp();
    ASSERT_NE(Weapon, nullptr);
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 2, 3}));
    CheckPicture(Context, "ShopHelpWeapon.png");
    const int32 SlotBefore = Weapon->GetComparedSlot();
    Step(SlotNext, 10);
    EXPECT_NE(Weapon->GetComparedSlot(), SlotBefore) << "the compared slot switched";
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    CheckPicture(Context, "ShopHelpWeaponSlot.png");

    // The model view, in and out.
    Step(ModelView, 10);
    EXPECT_TRUE(Help()->GetDisplayFlags() & PELLHELP_DISPLAY_MODEL_VIEW);
    ASSERT_TRUE(RunUntil([&] { return !Help()->IsWeaponOrShieldHelpBusy(); }, 60)) << "the models loaded";
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 4}));
    EXPECT_GT(CountMenuModels(), ModelsBefore) << "the weapon's model is shown";
    CheckPicture(Context, "ShopHelpWeaponModel.png");
    Step(ModelView, 10);
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    EXPECT_FALSE(Help()->GetDisplayFlags() & PELLHELP_DISPLAY_MODEL_VIEW);
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 2, 3}));

    // The shield, the accessory and the component tool.
    ASSERT_NO_FATAL_FAILURE(PointAndSettle(Buckler));
    EXPECT_EQ(UpHelps(), std::vector<int32>{2});
    CheckPicture(Context, "ShopHelpShield.png");
    ASSERT_NO_FATAL_FAILURE(PointAndSettle(Ring));
    EXPECT_EQ(UpHelps(), std::vector<int32>{3});
    CheckPicture(Context, "ShopHelpAccessory.png");
    ASSERT_NO_FATAL_FAILURE(PointAndSettle(Potion));
    EXPECT_EQ(UpHelps(), std::vector<int32>{4});
    CheckPicture(Context, "ShopHelpTool.png");

    // The party's magic shards on the sell list's tools tab.
    Step(Cancel, 4);
    ASSERT_TRUE(RunUntil(
        [&] { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; }, 90));
    ASSERT_NO_FATAL_FAILURE(EnterMode(1));
    ASSERT_NO_FATAL_FAILURE(ShowCategory(4));
    ASSERT_NO_FATAL_FAILURE(PointAndSettle(Shard));
    EXPECT_EQ(UpHelps(), std::vector<int32>{4});
    CheckPicture(Context, "ShopHelpComponent.png");

    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(Menus->GetHelpMenu(), nullptr) << "the shop released the help menu";
    EXPECT_EQ(CountPageWindows(), 0) << "no page window remains";
    EXPECT_EQ(CountMenuModels(), ModelsBefore) << "no menu model remains";
    EXPECT_EQ(CountTexts(), TextsBefore) << "no help text remains";
    EXPECT_EQ(CountEffects(), EffectsBefore) << "no help effect remains";
    const auto After = ShopWalk::SheetBytes(RecordSheets);
    for (int32 Sheet : RecordSheets)
        EXPECT_TRUE(Before.at(Sheet) == After.at(Sheet))
            << GQuorPlanData->Sheets[size_t(Sheet)].Name.ToString().ToUtf8();
}
} // namespace
