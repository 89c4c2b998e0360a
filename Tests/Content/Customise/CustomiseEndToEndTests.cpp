// The customise shop as a person uses it, headless: the test map TST_0040's
// level joins a world with the local player of the content's game ini and
// key setting, the game's managers, the game tree's packages, UI scenes,
// fonts, plan data and sounds. The level's sequence opens the customise shop
// CUSTOM_TST_01 through its action; keys replayed through the pad replay
// dismantle, create and strengthen, and leave. The frames of each mode with
// its need-item list and of each question on yes are
// compared with fixtures and written for a person to look at; what the work
// changed is read in the party's records afterwards.
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/PellMenuActions.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCategoryTabs.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopDismantleList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopEquipInfo.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTitles.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTop.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Sequence.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Content/ShopWalkSupport.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using ShopWalk::Key;
// The pieces and materials of CUSTOM_TST_01's recipes: the katana made from
// two of material 0 for 300, the shield dismantled for 30 into two of
// material 0, one of material 2, one monster part and one of material 1, the
// katana strengthened into the war hammer for 250 with one of material 1.
// The weapon store has one row.
const int32 Sword = Key(QuorPlanSheet::equipment_data, 0);
const int32 Katana = Key(QuorPlanSheet::equipment_data, 1);
const int32 Shield = Key(QuorPlanSheet::equipment_data, 2);
const int32 Hammer = Key(QuorPlanSheet::equipment_data, 5);
const int32 Axe = Key(QuorPlanSheet::equipment_data, 4);
const int32 Ring = Key(QuorPlanSheet::equipment_data, 3);
const int32 BattleHammer = Key(QuorPlanSheet::equipment_data, 6);
const int32 KeyItem = Key(QuorPlanSheet::item_daiji, 0);
const int32 Potion = Key(QuorPlanSheet::item_dougu, 0);
const int32 Material0 = Key(QuorPlanSheet::item_material, 0);
const int32 Material1 = Key(QuorPlanSheet::item_material, 1);
const int32 Material2 = Key(QuorPlanSheet::item_material, 2);
const int32 MonsterPart = Key(QuorPlanSheet::item_mons, 0);
constexpr int32 StartMoney = 5000, MaterialsBrought = 6;
constexpr int32 CreateCost = 300, CreateMaterials = 2, DismantleFee = 30, StrengthenCost = 250;
// The battle hammer (only breed 3 wears it), made from one of material 0 while
// the party holds the key item; the sword strengthened into the war hammer
// with one of material 0.
constexpr int32 BattleHammerCost = 350, SwordStrengthenCost = 200;
// The sword that costs a coin more than the party has after the dismantling
// and the katana.
constexpr int32 DearSwordCost = StartMoney - DismantleFee - CreateCost + 1;

// The sheets a customisation changes.
const std::vector<int32> WorkSheets = {QuorPlanSheet::t_party_common, QuorPlanSheet::t_party_item,
                                       QuorPlanSheet::t_party_equipment_weapon,
                                       QuorPlanSheet::t_party_equipment_accessory, QuorPlanSheet::t_system_work};

class CustomiseEndToEnd : public FMenuWalkTest
{
protected:
    CustomiseEndToEnd() : FMenuWalkTest(67) {}

    void SetUp() override
    {
        EnterWalkTree();
        CopyMaps({"TST_0040_MP0"});
        // The windows are made by class, the map's objects by their class names.
        for (UClass* C :
             {UPellCustomizeShop::StaticClass(), UPellCustomizeShopTop::StaticClass(),
              UPellCustomizeShopHaveMoney::StaticClass(), UPellCustomizeShopCreate::StaticClass(),
              UPellCustomizeShopDismantle::StaticClass(), UPellCustomizeShopStrengthen::StaticClass(),
              UPellCustomizeShopCreateList::StaticClass(), UPellCustomizeShopDismantleList::StaticClass(),
              UPellCustomizeShopStrengthenTargetList::StaticClass(),
              UPellCustomizeShopStrengthenCandidacyList::StaticClass(),
              UPellCustomizeShopStrengthenEquipInfo::StaticClass(),
              UPellCustomizeShopCreateNeedItemList::StaticClass(),
              UPellCustomizeShopDismantleNeedItemList::StaticClass(),
              UPellCustomizeShopStrengthenNeedItemList::StaticClass(),
              UPellCustomizeShopCreateCategoryTab::StaticClass(),
              UPellCustomizeShopDismantleCategoryTab::StaticClass(),
              UPellCustomizeShopStrengthenCategoryTab::StaticClass(),
              UPellCustomizeShopCreateTitle::StaticClass(), UPellCustomizeShopDismantleTitle::StaticClass(),
              UPellCustomizeShopStrengthenTitle::StaticClass(),
              UPellCustomizeShopCreateKeySignal::StaticClass(),
              UPellCustomizeShopDismantleKeySignal::StaticClass(),
              UPellCustomizeShopStrengthenKeySignal::StaticClass(),
              UPellCustomizeShopCreateHaveNum::StaticClass(), UPellCustomizeShopDismantleHaveNum::StaticClass(),
              UPellCustomizeShopStrengthenHaveNum::StaticClass(), UPellShopTalkWindow::StaticClass(),
              UPellShopTalkCharaNameWindow::StaticClass(), UPellShopTalkSelectWindow::StaticClass(),
              UPellSubMenuMask::StaticClass(), UPellCursor2D::StaticClass(), USequence::StaticClass(),
              USeqEvent_LevelLoaded::StaticClass(), UPellSeqAct_CustomizeShop::StaticClass(),
              AQuorFieldPlayerStart::StaticClass()})
            (void)C;
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        SavedServices = ShopWalk::UseFieldWork();
        // The party comes with money, materials and a shield to dismantle.
        ASSERT_EQ(Script_CheckMoney(), 0);
        ShopScript_AddMoney(StartMoney);
        ShopScript_AddItem(Material0, MaterialsBrought, 0);
        ShopScript_AddItem(Shield, 1, 0);
    }
    void TearDown() override
    {
        Builtin_GetServices() = SavedServices;
        EndWalk();
    }

    static std::map<int32, std::vector<uint8>> SheetBytes() { return ShopWalk::SheetBytes(WorkSheets); }
    static FQuorPlanDatat_party_equipment_weaponSt& WeaponRow(int32 Row) { return ShopWalk::WeaponRow(Row); }
    // The hero's main-hand record (row 0 of the worn weapons).
    static FQuorPlanDatat_unit_equipment_weaponSt& MainHand()
    {
        return *static_cast<FQuorPlanDatat_unit_equipment_weaponSt*>(
            PlanSheet_GetRow(QuorPlanSheet::t_unit_equipment_weapon, 0));
    }
    // The hero wears Item in his main hand, as a saved game holds it.
    static void WearInMainHand(int32 Item, int32 Level, int32 Exp)
    {
        FUnitParamRow* Hero = PartyData_Character(0);
        ASSERT_NE(Hero, nullptr);
        Hero->km_eq_id_main = 0;
        ASSERT_EQ(Init_Unit_Equipment_Weapon_Raw(0, 0, Item, Level, Exp), 0);
        ASSERT_EQ(MainHand().km_eq_globalkey, Item);
    }
    // The rows of the weapon store holding Item.
    static int32 CountStored(int32 Item)
    {
        int32 Count = 0;
        for (int32 Row = 0; Row < GQuorPlanData->Sheets[size_t(QuorPlanSheet::t_party_equipment_weapon)].RowCount; ++Row)
            Count += WeaponRow(Row).km_globalkey == Item;
        return Count;
    }
    static int32 CountTexts() { return ShopWalk::CountTexts(); }
    static int32 CountEffects() { return ShopWalk::CountEffects(); }
    // Windows of the customise shop (every class whose name starts so).
    int32 CountCustomiseWindows() const
    {
        int32 Count = 0;
        for (UPellWindow* Window : Windows->Windows)
            Count += Window && (Window->GetClass()->GetName().ToUtf8().rfind("PellCustomizeShop", 0) == 0 ||
                                Window->IsA(UPellShopTalkWindow::StaticClass()) ||
                                Window->IsA(UPellShopTalkSelectWindow::StaticClass()) ||
                                Window->IsA(UPellShopKeySignal::StaticClass()));
        return Count;
    }
    static UPellSeqAct_CustomizeShop* ShopAction() { return ShopWalk::OnlyObject<UPellSeqAct_CustomizeShop>(); }
    UPellCustomizeShop* Shop() const { return Menus->GetCustomizeShop(); }
    template <class T> T* Find(int32 Id) const { return Id != -1 ? Windows->FindWindow<T>(Id) : nullptr; }
    UPellCustomizeShopCreateList* CreateList() const
    {
        auto* Mode = Shop() ? Shop()->GetCreateWindow() : nullptr;
        return Mode ? Find<UPellCustomizeShopCreateList>(Mode->m_ListWindowId) : nullptr;
    }
    UPellCustomizeShopDismantleList* DismantleList() const
    {
        auto* Mode = Shop() ? Shop()->GetDismantleWindow() : nullptr;
        return Mode ? Find<UPellCustomizeShopDismantleList>(Mode->m_ListWindowId) : nullptr;
    }
    UPellCustomizeShopStrengthenTargetList* TargetList() const
    {
        auto* Mode = Shop() ? Shop()->GetStrengthenWindow() : nullptr;
        return Mode ? Find<UPellCustomizeShopStrengthenTargetList>(Mode->m_TargetListWindowId) : nullptr;
    }
    UPellCustomizeShopStrengthenCandidacyList* CandidacyList() const
    {
        auto* Mode = Shop() ? Shop()->GetStrengthenWindow() : nullptr;
        return Mode ? Find<UPellCustomizeShopStrengthenCandidacyList>(Mode->m_CandidacyListWindowId) : nullptr;
    }
    bool TopOpen() const
    {
        return Shop() && Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN &&
               Shop()->m_Phase == PELLCUSTOMISE_PHASE_TOP;
    }
    void Frames(int32 N)
    {
        for (int32 I = 0; I < N; ++I)
            RunFrame();
    }
    // Confirms the keeper's lines that wait to be read.
    void ConfirmLines()
    {
        for (int32 I = 0; I < 4 && Shop() && Shop()->GetTalkWindow() && Shop()->GetTalkWindow()->IsWaiting(); ++I)
            Step(Decide, 10);
    }

    void EnterShop()
    {
        RunFrame();
        ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
        // The field's heads-up panels are up from that frame on, with their
        // texts and effects: what the shop leaves is counted from here.
        TextsBefore = CountTexts();
        EffectsBefore = CountEffects();
        Decide = KeyOf("Enter", PELLKEY_DECIDE);
        Cancel = KeyOf("BackSpace", PELLKEY_CANCEL);
        Up = KeyOf("Up", PELLKEY_UP);
        Down = KeyOf("Down", PELLKEY_DOWN);
        ASSERT_FALSE(Decide.empty() || Cancel.empty() || Up.empty() || Down.empty());
        EnterLevel("TST_0040_MP0");
        if (HasFatalFailure())
            return;
        RunFrame();
        ASSERT_NE(Shop(), nullptr) << "the level's action opened the customise shop";
        ASSERT_NE(ShopAction(), nullptr);
        EXPECT_EQ(ShopAction()->ShopName.ToUtf8(), "CUSTOM_TST_01");
        EXPECT_EQ(Shop()->m_ShopName.ToUtf8(), "CUSTOM_TST_01");
        ASSERT_TRUE(RunUntil([&] { return TopOpen(); }, 90)) << "the top window opened";
        Frames(20);
    }
    // The top window's row Mode decided; the mode's first list takes keys.
    template <class F> void EnterMode(int32 Mode, F&& ListReady)
    {
        UPellCustomizeShopTop* Top = Shop()->GetTopWindow();
        ASSERT_NE(Top, nullptr);
        for (int32 I = 0; I < 4 && Top->Cursor != Mode; ++I)
            Step(Mode > Top->Cursor ? Down : Up, 8);
        ASSERT_EQ(Top->Cursor, Mode);
        Step(Decide, 8);
        ASSERT_TRUE(RunUntil(ListReady, 120)) << "mode " << Mode << " opened its list";
        Frames(20);
    }
    UPellShopTalkSelectWindow* OpenedQuestion()
    {
        if (!RunUntil([&] { return Shop()->GetTalkSelectWindow() &&
                                   Shop()->GetTalkSelectWindow()->GetState() == PELLWINDOW_OPEN; },
                      60))
            return nullptr;
        Frames(10);
        return Shop()->GetTalkSelectWindow();
    }
    // Answers the open question: yes (row 0) or no (row 1); a question that
    // follows (equip now) may reuse the window. With a picture name, the
    // frame on the answer is compared before deciding. A yes that confirms a
    // customisation shows the flash; with a flash picture name, a frame of
    // the flash over the row is compared too.
    void Answer(bool bYes, const FImageTestContext* Context = nullptr, const char* Picture = nullptr,
                const char* FlashPicture = nullptr)
    {
        UPellShopTalkSelectWindow* Question = OpenedQuestion();
        ASSERT_NE(Question, nullptr) << "a question";
        for (int32 I = 0; I < 3 && Question->Cursor != (bYes ? 0 : 1); ++I)
            Step(Down, 5);
        ASSERT_EQ(Question->Cursor, bYes ? 0 : 1);
        if (Context && Picture)
        {
            Frames(12);
            CheckPicture(*Context, Picture);
        }
        const bool bFlash = Shop()->IsConfirmFlash();
        Step(Decide, 3);
        if (bYes && bFlash)
        {
            // Every visit's question flashes the row on yes, from the UI effect actor.
            const UParticleSystemComponent* Flash = Shop()->m_FlashEffect;
            ASSERT_NE(Flash, nullptr);
            EXPECT_TRUE(Flash->IsDisp()) << "yes flashes the row";
            EXPECT_TRUE(Flash->IsAttached());
            EXPECT_EQ(Flash->GetOwner(), PellUI_GetEffectActor());
            if (Context && FlashPicture)
            {
                Frames(FlashFrames);
                ASSERT_TRUE(Flash->IsDisp()) << "still flashing";
                CheckPicture(*Context, FlashPicture);
                Frames(37 - FlashFrames);
                return;
            }
        }
        Frames(37);
    }
    // Frames after the yes's step to the flash's picture.
    static constexpr int32 FlashFrames = 12;
    // Steps the list's cursor down to Row.
    template <class L> void CursorTo(L* List, int32 Row)
    {
        for (int32 I = 0; I < 12 && List->Cursor < Row; ++I)
            Step(Down, 6);
        ASSERT_EQ(List->Cursor, Row);
    }
    bool QuestionOpen() const
    {
        return Shop()->GetTalkSelectWindow() && Shop()->GetTalkSelectWindow()->GetState() == PELLWINDOW_OPEN;
    }
    // Cancels back to the top window.
    void BackToTop()
    {
        for (int32 I = 0; I < 3 && !TopOpen(); ++I)
        {
            ConfirmLines();
            Step(Cancel, 8);
            RunUntil([&] { return TopOpen(); }, 90);
        }
        ASSERT_TRUE(TopOpen()) << "back at the top window";
        Frames(10);
    }
    void Leave()
    {
        ASSERT_NO_FATAL_FAILURE(BackToTop());
        Step(Cancel, 8);
        ASSERT_TRUE(RunUntil([&] { return Menus->GetCustomizeShop() == nullptr; }, 150)) << "the shop closed";
        Frames(30);
    }
    void ExpectNothingLeft()
    {
        EXPECT_EQ(CountCustomiseWindows(), 0) << "no customise window remains";
        EXPECT_EQ(CountTexts(), TextsBefore) << "no customise text remains";
        EXPECT_EQ(CountEffects(), EffectsBefore) << "no customise effect remains";
    }

    FBuiltinServices SavedServices;
    std::string Decide, Cancel, Up, Down;
    int32 TextsBefore = 0, EffectsBefore = 0;
};

// The shield dismantled (yes), the katana created (yes, not worn now) and
// then strengthened into the war hammer with the dismantle's material (yes, not
// worn now); the party's money, materials and store follow.
TEST_F(CustomiseEndToEnd, ThePlayerDismantlesCreatesStrengthensAndLeaves)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FRecordingBuiltins Builtins;
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    CheckPicture(Context, "CustomiseTop.png");

    // Dismantle: the shield, yes.
    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_DISMANTLE, [&]
                                      { return DismantleList() && DismantleList()->GetState() == PELLWINDOW_OPEN; }));
    UPellCustomizeShopDismantleList* Dismantle = DismantleList();
    ASSERT_NE(Dismantle->GetCursorItem(), nullptr) << "the dismantle list has rows";
    EXPECT_EQ(Dismantle->GetCursorItem()->ItemKey, Shield);
    EXPECT_EQ(Dismantle->GetCursorItem()->Fee, DismantleFee);
    std::vector<std::pair<int32, int32>> Gives;
    for (const FPellDismantleMaterial& M : Dismantle->GetCursorItem()->Materials)
        Gives.push_back({M.ItemKey, M.Count});
    EXPECT_EQ(Gives, (std::vector<std::pair<int32, int32>>{
                         {Material0, 2}, {Material2, 1}, {MonsterPart, 1}, {Material1, 1}}))
        << "the four material fields, the fourth drawn as the list's fourth row";
    CheckPicture(Context, "CustomiseDismantle.png");
    Step(Decide, 8);
    ASSERT_NE(OpenedQuestion(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Answer(true, &Context, "CustomiseDismantleQuestion.png"));
    ConfirmLines();
    EXPECT_EQ(Script_CheckMoney(), StartMoney - DismantleFee);
    EXPECT_EQ(ShopScript_CountItemNum(Material0), MaterialsBrought + 2);
    EXPECT_EQ(ShopScript_CountItemNum(Material1), 1);
    EXPECT_EQ(ShopScript_CountItemNum(Material2), 1);
    EXPECT_EQ(ShopScript_CountItemNum(MonsterPart), 1);
    EXPECT_EQ(CountStored(Shield), 0) << "the shield is gone";
    int32 Broken = 0;
    for (const FBuiltinCall& Call : Builtins.CallsOf(EBuiltin::_Prog_Achievement_CountAdd))
        Broken += Call.Args.size() >= 2 && Call.Args[0] == 15 ? Call.Args[1] : 0;
    EXPECT_EQ(Broken, 1) << "achievement counter 15";
    ASSERT_NO_FATAL_FAILURE(BackToTop());

    // Create: the katana, yes; not worn now.
    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_CREATE, [&]
                                      { return CreateList() && CreateList()->GetState() == PELLWINDOW_OPEN; }));
    UPellCustomizeShopCreateList* Create = CreateList();
    ASSERT_NE(Create->GetCursorItem(), nullptr) << "the create list has rows";
    EXPECT_EQ(Create->GetCursorItem()->ItemKey, Katana);
    EXPECT_EQ(Create->GetCursorItem()->Price, CreateCost);
    EXPECT_TRUE(Create->IsCreatable(*Create->GetCursorItem()));
    EXPECT_TRUE(Create->GetCursorItem()->bCanEquip) << "the hero wears katanas";
    // The recipes of every kind; what lacks material cannot be made, the
    // sword the money covers now can.
    const auto Recipe = [&](int32 Item, int32 Price) -> const FPellCreateItem*
    {
        for (const FPellCreateItem& I : Create->m_AllItems)
            if (I.ItemKey == Item && I.Price == Price)
                return &I;
        return nullptr;
    };
    struct FRecipe
    {
        int32 Item, Price;
        bool bCreatable;
    };
    for (const FRecipe& R : {FRecipe{Katana, CreateCost, true}, FRecipe{Axe, 400, true}, FRecipe{Ring, 150, true},
                             FRecipe{Potion, 20, true}, FRecipe{Sword, 100, false},
                             FRecipe{Sword, DearSwordCost, true}})
    {
        const FPellCreateItem* I = Recipe(R.Item, R.Price);
        ASSERT_NE(I, nullptr) << std::hex << R.Item << std::dec << " for " << R.Price;
        EXPECT_EQ(Create->IsCreatable(*I), R.bCreatable) << std::hex << R.Item << std::dec << " for " << R.Price;
    }
    CheckPicture(Context, "CustomiseCreate.png");
    Step(Decide, 8);
    ASSERT_NE(OpenedQuestion(), nullptr);
    EXPECT_EQ(Shop()->GetTalkSelectWindow()->Cursor, 1) << "the question starts on no";
    EXPECT_TRUE(Shop()->IsConfirmFlash()) << "the question flashes the row";
    ASSERT_NO_FATAL_FAILURE(Answer(true, &Context, "CustomiseCreateQuestion.png", "CustomiseCreateFlash.png"));
    ConfirmLines();
    ASSERT_TRUE(QuestionOpen()) << "the hero can wear it: equip now?";
    ASSERT_NO_FATAL_FAILURE(Answer(false));
    ConfirmLines();
    EXPECT_EQ(Script_CheckMoney(), StartMoney - DismantleFee - CreateCost);
    EXPECT_EQ(ShopScript_CountItemNum(Material0), MaterialsBrought + 2 - CreateMaterials);
    EXPECT_EQ(CountStored(Katana), 1) << "the katana in the weapon store";
    ASSERT_NE(CreateList(), nullptr);
    ASSERT_NE(Recipe(Sword, DearSwordCost), nullptr);
    EXPECT_FALSE(CreateList()->IsCreatable(*Recipe(Sword, DearSwordCost))) << "a coin short now";
    ASSERT_NO_FATAL_FAILURE(BackToTop());

    // Strengthen: the katana into the lance, yes; not worn now.
    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_STRENGTHEN, [&]
                                      { return TargetList() && TargetList()->GetState() == PELLWINDOW_OPEN; }));
    ASSERT_NE(TargetList()->GetCursorTarget(), nullptr) << "the target list has rows";
    EXPECT_EQ(TargetList()->GetCursorTarget()->ItemKey, Katana);
    CheckPicture(Context, "CustomiseStrengthenTargets.png");
    Step(Decide, 8);
    ASSERT_TRUE(RunUntil([&] { return CandidacyList() && CandidacyList()->GetState() == PELLWINDOW_OPEN; }, 90));
    Frames(20);
    ASSERT_NE(CandidacyList()->GetCursorCandidate(), nullptr);
    EXPECT_EQ(CandidacyList()->GetCursorCandidate()->ItemKey, Hammer);
    EXPECT_EQ(CandidacyList()->GetCursorCandidate()->Cost, StrengthenCost);
    CheckPicture(Context, "CustomiseStrengthenCandidates.png");
    Step(Decide, 8);
    ASSERT_NE(OpenedQuestion(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Answer(true, &Context, "CustomiseStrengthenQuestion.png"));
    ConfirmLines();
    ASSERT_TRUE(QuestionOpen()) << "the hero can wear it: equip now?";
    ASSERT_NO_FATAL_FAILURE(Answer(false));
    ConfirmLines();
    EXPECT_EQ(Script_CheckMoney(), StartMoney - DismantleFee - CreateCost - StrengthenCost);
    EXPECT_EQ(ShopScript_CountItemNum(Material1), 0);
    EXPECT_EQ(CountStored(Katana), 0);
    EXPECT_EQ(CountStored(Hammer), 1) << "the katana became the lance";

    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(Menus->GetCustomizeShopState(), -2);
    ASSERT_NE(ShopAction(), nullptr);
    EXPECT_FALSE(ShopAction()->bActive) << "the level's action has ended";
    ExpectNothingLeft();
    EXPECT_EQ(Script_CheckMoney(), StartMoney - DismantleFee - CreateCost - StrengthenCost);
    EXPECT_EQ(ShopScript_CountItemNum(Material0), MaterialsBrought + 2 - CreateMaterials);
}

// Every question answered no and the shop cancelled out: the party's, the
// money's and the system's sheets are as they were, byte for byte.
TEST_F(CustomiseEndToEnd, AnsweringNoAndCancellingOutChangesNothing)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    const auto Before = SheetBytes();
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_CREATE, [&] {
        return CreateList() && CreateList()->GetState() == PELLWINDOW_OPEN;
    }));
    Step(Decide, 8);
    ASSERT_NO_FATAL_FAILURE(Answer(false));
    ASSERT_NO_FATAL_FAILURE(BackToTop());

    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_DISMANTLE, [&]
                                      { return DismantleList() && DismantleList()->GetState() == PELLWINDOW_OPEN; }));
    Step(Decide, 8);
    ASSERT_NO_FATAL_FAILURE(Answer(false));
    ASSERT_NE(DismantleList(), nullptr);
    ASSERT_NE(DismantleList()->GetCursorItem(), nullptr) << "the shield is still there";
    ASSERT_NO_FATAL_FAILURE(BackToTop());

    // The shield has no strengthening: the target list refuses it, and
    // cancelling leaves.
    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_STRENGTHEN, [&]
                                      { return TargetList() && TargetList()->GetState() == PELLWINDOW_OPEN; }));
    Step(Decide, 8);
    EXPECT_FALSE(CandidacyList() && CandidacyList()->GetState() == PELLWINDOW_OPEN);
    ASSERT_NO_FATAL_FAILURE(Leave());
    const auto After = SheetBytes();
    for (int32 Sheet : WorkSheets)
        EXPECT_TRUE(Before.at(Sheet) == After.at(Sheet))
            << GQuorPlanData->Sheets[size_t(Sheet)].Name.ToString().ToUtf8();
    ExpectNothingLeft();
}

// Closed from outside while the create mode is open (the menus all closed):
// no customise window, text or effect outlives the shop.
TEST_F(CustomiseEndToEnd, AClosingFromOutsideDuringCreateLeavesNothing)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // Closing all menus makes the menus it closes that were not there yet,
    // with their texts: they are made before the shop opens.
    Menus->CloseAllMenus();
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_CREATE, [&] {
        return CreateList() && CreateList()->GetState() == PELLWINDOW_OPEN;
    }));
    Menus->CloseAllMenus();
    Frames(60);
    EXPECT_EQ(Menus->GetCustomizeShop(), nullptr);
    ExpectNothingLeft();
}

// The battle hammer, which the hero cannot wear (its recipe listed while the
// party holds the key item): the toggle leaves it out and brings it back; made
// (yes), no equip-now question follows; the party pays for it and keeps it in
// the store.
TEST_F(CustomiseEndToEnd, APieceTheHeroCannotWearIsMadeWithoutTheEquipNowQuestion)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ShopScript_AddItem(KeyItem, 1, 0);
    // The weapon store's one row goes to the shield; emptied, it takes the hammer.
    Script_ItemDel(EQUIPMENT_KEY_PARTY_WEAPON | 0, 1);
    ASSERT_EQ(CountStored(Shield), 0);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    const std::string ShowAll = KeyOf("I", 37);
    ASSERT_FALSE(ShowAll.empty());
    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_CREATE, [&]
                                      { return CreateList() && CreateList()->GetState() == PELLWINDOW_OPEN; }));
    UPellCustomizeShopCreateList* Create = CreateList();
    const auto ShownRow = [&](int32 Item)
    {
        for (size_t I = 0; I < Create->m_ShownItems.size(); ++I)
            if (Create->m_ShownItems[I].ItemKey == Item)
                return int32(I);
        return -1;
    };
    EXPECT_NE(Create->m_ListFlags & PELLCREATE_UNEQUIPPABLE, 0u);
    ASSERT_GE(ShownRow(BattleHammer), 0) << "every row is shown at first";
    EXPECT_FALSE(Create->m_ShownItems[size_t(ShownRow(BattleHammer))].bCanEquip);
    Step(ShowAll, 8);
    EXPECT_EQ(ShownRow(BattleHammer), -1) << "the toggle leaves out what the hero cannot wear";
    Step(ShowAll, 8);
    const int32 Row = ShownRow(BattleHammer);
    ASSERT_GE(Row, 0) << "and brings it back";
    ASSERT_NO_FATAL_FAILURE(CursorTo(Create, Row));
    EXPECT_EQ(Create->GetCursorItem()->Price, BattleHammerCost);
    Step(Decide, 8);
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    ConfirmLines();
    EXPECT_FALSE(QuestionOpen()) << "no equip-now question for a piece the hero cannot wear";
    EXPECT_EQ(PartyData_Common()->km_can_eq_work, -1);
    EXPECT_EQ(Script_CheckMoney(), StartMoney - BattleHammerCost);
    EXPECT_EQ(ShopScript_CountItemNum(Material0), MaterialsBrought - 1);
    EXPECT_EQ(CountStored(BattleHammer), 1) << "the battle hammer in the weapon store";
    ASSERT_NO_FATAL_FAILURE(Leave());
    ExpectNothingLeft();
}

// The sword in the hero's main hand strengthened into the war hammer (yes):
// the hand holds the hammer at the sword's level and experience, no
// equip-now question follows, the store is as it was and the party pays.
TEST_F(CustomiseEndToEnd, TheSwordInTheHerosMainHandIsStrengthenedInHisHand)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    constexpr int32 Level = 2, Exp = 40;
    ASSERT_NO_FATAL_FAILURE(WearInMainHand(Sword, Level, Exp));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_NO_FATAL_FAILURE(EnterMode(PELLCUSTOMISE_MODE_STRENGTHEN, [&]
                                      { return TargetList() && TargetList()->GetState() == PELLWINDOW_OPEN; }));
    UPellCustomizeShopStrengthenTargetList* Targets = TargetList();
    int32 Row = -1;
    for (size_t I = 0; I < Targets->m_ShownRows.size(); ++I)
        if (Targets->m_ShownRows[I].HeroSlot == PELLSTRENGTHEN_SLOT_MAIN)
            Row = int32(I);
    ASSERT_GE(Row, 0) << "the main hand is a target";
    EXPECT_EQ(Targets->m_ShownRows[size_t(Row)].ItemKey, Sword);
    EXPECT_EQ(Targets->m_ShownRows[size_t(Row)].State, PELLSTRENGTHEN_STATE_READY);
    ASSERT_NO_FATAL_FAILURE(CursorTo(Targets, Row));
    Step(Decide, 8);
    ASSERT_TRUE(RunUntil([&] { return CandidacyList() && CandidacyList()->GetState() == PELLWINDOW_OPEN; }, 90));
    Frames(20);
    ASSERT_NE(CandidacyList()->GetCursorCandidate(), nullptr);
    EXPECT_EQ(CandidacyList()->GetCursorCandidate()->ItemKey, Hammer);
    EXPECT_EQ(CandidacyList()->GetCursorCandidate()->Cost, SwordStrengthenCost);
    const auto StoreBefore = ShopWalk::SheetBytes({QuorPlanSheet::t_party_equipment_weapon});
    Step(Decide, 8);
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    ConfirmLines();
    EXPECT_FALSE(QuestionOpen()) << "the hero already holds it: no equip-now question";
    EXPECT_EQ(MainHand().km_eq_globalkey, Hammer) << "the main hand holds the war hammer";
    EXPECT_EQ(MainHand().km_eq_lv, Level);
    EXPECT_EQ(MainHand().km_eq_exp, Exp);
    EXPECT_EQ(PartyData_Character(0)->km_eq_id_main, 0) << "the same record";
    EXPECT_TRUE(ShopWalk::SheetBytes({QuorPlanSheet::t_party_equipment_weapon}) == StoreBefore)
        << "the store is untouched";
    EXPECT_EQ(Script_CheckMoney(), StartMoney - SwordStrengthenCost);
    EXPECT_EQ(ShopScript_CountItemNum(Material0), MaterialsBrought - 1);
    ASSERT_NO_FATAL_FAILURE(Leave());
    ExpectNothingLeft();
}
} // namespace
