// The accessory help's three pages opened through the help menu: the
// restriction line of page 1, the values and change arrows of page 2, the
// compared slot, mark and worn values of page 3.
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpPageTestKit.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellAccessoryHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"

#include <array>
#include <set>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
using FEquip = FQuorPlanDataequipment_dataSt;
using FCategory = FQuorPlanDataequipment_category_sizeSt;
using FType = FQuorPlanDataequipment_typeSt;
using FImpress = FQuorPlanDatabattle_specials_impressSt;
using FValues = std::array<uint8, PELLACCHELP_VALUES>;

constexpr int32 KEY_BASE = 0x00E80000;
constexpr int32 NONE_EFFECT_WORD = 0;
constexpr int32 EFFECT_WORD = 1;

// Race bytes of equipment_category_size.
enum : int32
{
    DRAVINS = 25,
    ORLENS = 26,
    GHOLMS = 27,
    THARRANS = 28
};

std::vector<bool> Shown(const TArray<UParticleSystemComponent*>& Effects)
{
    std::vector<bool> Out;
    for (const UParticleSystemComponent* Effect : Effects)
        Out.push_back(PellHelp_IsEffectShown(Effect));
    return Out;
}
} // namespace

class FPellAccessoryHelpTest : public FPellHelpPageTest
{
protected:
    void SetUp() override
    {
        FPellHelpPageTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeEffectAssets();
        if (HasFatalFailure())
            return;
        // Digits the number widgets can draw.
        GiveDigits(160);
        if (HasFatalFailure())
            return;
        Page1 = Accessory->GetPageWindow1();
        Page2 = Accessory->GetPageWindow2();
        Page3 = Accessory->GetPageWindow3();
        ASSERT_TRUE(Page1 && Page2 && Page3);
        for (const TCHAR* Label : {TEXT("help_slot_acc1"), TEXT("help_slot_acc2"), TEXT("help_slot_empty"),
                                   TEXT("help_cannot_equip"), TEXT("help_cap_effect"),
                                   TEXT("help_cap_value0"), TEXT("help_cap_unit0")})
            AddText(QuorPlanSheet::word_menu_misc, Label, u"Cap");
        SetText(QuorPlanSheet::word_battle_specials_impress, NONE_EFFECT_WORD, TEXT("none"), u"None");
        SetText(QuorPlanSheet::word_battle_specials_impress, EFFECT_WORD, TEXT("hp_up"), u"Vigour");
        SetText(QuorPlanSheet::word_equipment_type, 2, TEXT("accessory"), u"Ring");
        SetField<int16>(QuorPlanSheet::equipment_type, 2, offsetof(FType, km_word_type_row), 2);
    }

    // Equipment row Row as an accessory with its own category and effect
    // rows; answers its item key.
    int32 AddAccessory(int32 Row, const FValues& Values, int32 EffectWord = EFFECT_WORD)
    {
        SetField<int16>(QuorPlanSheet::equipment_data, Row, offsetof(FEquip, km_category_size_row),
                        int16(Row));
        SetField<int16>(QuorPlanSheet::equipment_data, Row, offsetof(FEquip, km_impress_row), int16(Row));
        SetField<int16>(QuorPlanSheet::equipment_category_size, Row, offsetof(FCategory, km_type_row), 2);
        SetField<int16>(QuorPlanSheet::equipment_category_size, Row, offsetof(FCategory, km_chara_only), -1);
        SetField<int16>(QuorPlanSheet::battle_specials_impress, Row, offsetof(FImpress, km_word_row),
                        int16(EffectWord));
        for (int32 I = 0; I < PELLACCHELP_VALUES; ++I)
            SetField<uint8>(QuorPlanSheet::battle_specials_impress, Row,
                            int32(offsetof(FImpress, km_param)) + I, Values[size_t(I)]);
        return KEY_BASE + Row;
    }
    void Open(int32 Key)
    {
        Help->SetHelpTarget(PELLHELP_KIND_ACCESSORY, Key, 0, 1);
        Settle();
    }
    static std::vector<int32> Values(const int32 (&In)[PELLACCHELP_VALUES])
    {
        return std::vector<int32>(std::begin(In), std::end(In));
    }
    static std::vector<int32> Values(const FValues& In) { return std::vector<int32>(In.begin(), In.end()); }
    // Which values show an up (1) or down (-1) arrow, 0 none, once page 2 drew.
    std::vector<int32> Arrows()
    {
        Page2->Draw(Canvas.get());
        std::vector<int32> Out;
        for (int32 I = 0; I < PELLACCHELP_VALUES; ++I)
        {
            const bool bUp = PellHelp_IsEffectShown(Page2->m_UpArrows[size_t(I)]);
            const bool bDown = PellHelp_IsEffectShown(Page2->m_DownArrows[size_t(I)]);
            Out.push_back(bUp && bDown ? 9 : bUp ? 1 : bDown ? -1 : 0);
        }
        return Out;
    }

    UPellAccessoryHelpWindow1* Page1 = nullptr;
    UPellAccessoryHelpWindow2* Page2 = nullptr;
    UPellAccessoryHelpWindow3* Page3 = nullptr;
};

// ---- Page 1 ----

TEST_F(FPellAccessoryHelpTest, RestrictionNameFollowsRaceOrderAndCharacter)
{
    struct FCase
    {
        const char* Name;
        std::vector<int32> RaceBytes;
        bool bCharacter;
        bool bBreedWords;
        bool bLineWord;
        std::u16string Expected; // empty: no line at widget 91
    } Cases[] = {
        {"none", {}, false, true, true, u""},
        {"dravins", {DRAVINS}, false, true, true, u"Dravin"},
        {"gholms", {GHOLMS}, false, true, true, u"Gholm"},
        {"26 before 25", {DRAVINS, ORLENS}, false, true, true, u"Orlen"},
        {"28 before 27", {GHOLMS, THARRANS}, false, true, true, u"Tharran"},
        {"character over race", {ORLENS}, true, true, true, u"Kiel"},
        {"race without a breed word", {GHOLMS}, false, false, true, u""},
        {"character without a breed word", {GHOLMS}, true, false, true, u"Kiel"},
        {"no help_eqonly row", {ORLENS}, false, true, false, u""},
    };
    // Character: unit_battle_pc row 0 -> unit_characters row 2 -> word_character row 3.
    SetField<int16>(QuorPlanSheet::unit_battle_pc, 0, offsetof(FQuorPlanDataunit_battle_pcSt, km_chara_id),
                    2);
    SetField<uint16>(QuorPlanSheet::unit_characters, 2, offsetof(FQuorPlanDataunit_charactersSt, km_name_id),
                     3);
    SetText(QuorPlanSheet::word_character, 3, TEXT("kiel"), u"Kiel");
    SetText(QuorPlanSheet::msg_equipment, 4, TEXT("acc_desc"), u"A ring.");
    const int32 Row = 7;
    const int32 Key = AddAccessory(Row, {});
    SetField<uint16>(QuorPlanSheet::equipment_data, Row, offsetof(FEquip, km_desc_row), 4);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Keep(QuorPlanSheet::word_unit_breed);
        Keep(QuorPlanSheet::word_menu_misc);
        const FQuorPlanSheet Breeds = Set->Sheets[QuorPlanSheet::word_unit_breed];
        const FQuorPlanSheet Misc = Set->Sheets[QuorPlanSheet::word_menu_misc];
        if (Case.bBreedWords)
            for (auto [Label, Text] :
                 {std::pair{TEXT("dravins"), u"Dravin"}, std::pair{TEXT("orlens"), u"Orlen"},
                  std::pair{TEXT("gholms"), u"Gholm"}, std::pair{TEXT("tharrans"), u"Tharran"}})
                AddText(QuorPlanSheet::word_unit_breed, Label, Text);
        if (Case.bLineWord)
            AddText(QuorPlanSheet::word_menu_misc, TEXT("help_eqonly"), u"Only");
        for (int32 Byte = DRAVINS; Byte <= THARRANS; ++Byte)
            SetField<uint8>(QuorPlanSheet::equipment_category_size, Row, Byte, 0);
        for (int32 Byte : Case.RaceBytes)
            SetField<uint8>(QuorPlanSheet::equipment_category_size, Row, Byte, 1);
        SetField<int16>(QuorPlanSheet::equipment_category_size, Row, offsetof(FCategory, km_chara_only),
                        int16(Case.bCharacter ? 0 : -1));
        Menu->NameSlots[size_t(UPellMenuManager::FindNameSlot(TEXT("eqonly_name")))] = {};

        Open(Key);
        const FPellHelpDrawn Drawn = DrawWidgets(Page1);
        EXPECT_EQ(WidgetText(Page1, 92), u"A ring.");
        EXPECT_TRUE(DrewWidget(Drawn, 92));
        EXPECT_EQ(DrewWidget(Drawn, 91), !Case.Expected.empty());
        EXPECT_EQ(NameSlot(TEXT("eqonly_name")), Case.Expected);
        Set->Sheets[QuorPlanSheet::word_unit_breed] = Breeds;
        Set->Sheets[QuorPlanSheet::word_menu_misc] = Misc;
    }
}

TEST_F(FPellAccessoryHelpTest, HeldSlotKeySwitchesAtEveryRepeat)
{
    const int32 Key = AddAccessory(3, {});
    Open(Key);
    ASSERT_EQ(Accessory->GetComparedSlot(), 0);
    Played();
    for (int32 Expected : {1, 0, 1})
    {
        Frame({}, 1.0f / 30.0f, {PELLHELP_KEY_SLOT_NEXT});
        EXPECT_EQ(Accessory->GetComparedSlot(), Expected);
        EXPECT_EQ(Page2->ComparedSlot, Expected);
        EXPECT_EQ(Page3->ComparedSlot, Expected);
    }
    EXPECT_EQ(Played(), (std::vector<int32>{PELLHELP_SE_SLOT, PELLHELP_SE_SLOT, PELLHELP_SE_SLOT}));

    // Without the detail flag: no sound and no switch.
    SetDisplay(false, false);
    Frame({}, 1.0f / 30.0f, {PELLHELP_KEY_SLOT_PREV});
    EXPECT_EQ(Accessory->GetComparedSlot(), 1);
    EXPECT_TRUE(Played().empty());
}

// ---- Pages 2 and 3 against the compared slot ----

// At opening both comparing pages take the slot bit 2 names (clear: slot
// 2), so page 2's arrows and page 3's mark and values agree.
TEST_F(FPellAccessoryHelpTest, OpeningComparesTheSlotBitTwoNames)
{
    const FValues InSlot1{9, 9, 9, 9, 9, 9}, InSlot2{1, 2, 3, 4, 5, 6}, Shown{3, 2, 1, 4, 5, 6};
    const int32 Worn1 = AddAccessory(1, InSlot1), Worn2 = AddAccessory(2, InSlot2),
                Item = AddAccessory(3, Shown);
    SetHeroSlot(EPellHelpTestSlot::Accessory1, Worn1);
    SetHeroSlot(EPellHelpTestSlot::Accessory2, Worn2);
    ASSERT_FALSE(Accessory->HasFlag(PELLHELP_FIRST_SLOT));

    Open(Item);
    EXPECT_EQ(Page2->ComparedSlot, 0);
    EXPECT_EQ(Page3->ComparedSlot, 0);
    EXPECT_EQ(Values(Page2->m_ComparedValues), Values(InSlot2));
    EXPECT_EQ(Values(Page3->m_ComparedValues), Values(InSlot2));
    EXPECT_EQ(Values(Page2->m_Values), Values(Shown));
    EXPECT_EQ(Answers().EquipCheckCalls,
              (std::vector<std::tuple<int32, int32, int32>>{{PELLHELPTEST_HERO_UNIT, 3, Item}}));
    EXPECT_EQ(Arrows(), (std::vector<int32>{1, 0, -1, 0, 0, 0}));

    // The switch reads slot 1 on both pages; the mark stays the one set for slot 2.
    Frame({PELLHELP_KEY_SLOT_NEXT}, 1.0f / 30.0f, {PELLHELP_KEY_SLOT_NEXT});
    EXPECT_EQ(Values(Page2->m_ComparedValues), Values(InSlot1));
    EXPECT_EQ(Values(Page3->m_ComparedValues), Values(InSlot1));
    EXPECT_EQ(Arrows(), (std::vector<int32>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Page3->m_Mark, PELLACCHELP_MARK_CAN);

    // Worn in slot 1 now: the next item refill marks it as worn there.
    Help->SetHelpTarget(PELLHELP_KIND_ACCESSORY, Worn1, 0, 1);
    Settle();
    EXPECT_EQ(Page3->m_Mark, PELLACCHELP_MARK_WORN);
    EXPECT_EQ(Arrows(), (std::vector<int32>{0, 0, 0, 0, 0, 0}));
}

TEST_F(FPellAccessoryHelpTest, MarkPictureAndWornValuesByVerdict)
{
    struct FCase
    {
        const char* Name;
        bool bWornIsItem; // the item sits in the compared slot (2)
        bool bSlotEmpty;  // nothing in the compared slot
        bool bRefused;    // the equip check refuses it
        bool bNoHero;     // no t_unit_param row is the main character
        int32 Mark;
        float Saido;
        int32 Caption; // 145, 271, or 0 for the worn values
        bool bArrows;
    } Cases[] = {
        {"worn there", true, false, false, false, PELLACCHELP_MARK_WORN, 1.0f, 0, false},
        {"may equip", false, false, false, false, PELLACCHELP_MARK_CAN, 1.0f, 0, true},
        {"refused", false, false, true, false, PELLACCHELP_MARK_CANNOT, 0.25f, 145, false},
        {"refused, slot empty", false, true, true, false, PELLACCHELP_MARK_CANNOT, 0.25f, 145, false},
        {"slot empty", false, true, false, false, PELLACCHELP_MARK_CAN, 1.0f, 271, false},
        {"no main character", false, false, true, true, PELLACCHELP_MARK_CAN, 1.0f, 271, false},
    };
    // Image 220 through a material instance of its own.
    auto* Picture = Cast<UUIImage>(Page3->FindChildWidget(220));
    ASSERT_TRUE(Picture && Picture->ImageComponent && Picture->ImageComponent->GetTexture());
    UUITexture* Surface = Picture->ImageComponent->GetTexture();
    UObject* Authored = Surface->GetSurface();
    Surface->SetImageTexture(ConstructObject<UMaterialInstanceConstant>(
        UMaterialInstanceConstant::StaticClass(), GetTransientPackage()));
    Page3->CopyPictureMaterial();
    ASSERT_NE(Page3->m_MaterialCopy, nullptr);
    EXPECT_NE(static_cast<UObject*>(Page3->m_MaterialCopy), Surface->GetSurface());

    const FValues WornValues{0, 7, 7, 7, 7, 7};
    const int32 Worn = AddAccessory(1, WornValues), Item = AddAccessory(2, {5, 5, 5, 5, 5, 5});
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Keep(QuorPlanSheet::t_unit_param);
        const FQuorPlanSheet Units = Set->Sheets[QuorPlanSheet::t_unit_param];
        const int32 Shown = Case.bWornIsItem ? Worn : Item;
        SetHeroSlot(EPellHelpTestSlot::Accessory2, Case.bSlotEmpty ? -1 : Worn);
        Answers().EquipChecks.clear();
        if (Case.bRefused)
            Answers().EquipChecks[{3, Shown}] = -1;
        if (Case.bNoHero)
            LoseHero();

        Open(Shown);
        EXPECT_EQ(Page3->m_Mark, Case.Mark);
        EXPECT_EQ(Accessory->HasFlag(PELLACCHELP_EQUIPPABLE), !Case.bRefused || Case.bNoHero);
        const FPellHelpDrawn Drawn = DrawWidgets(Page3);
        float Saido = -1.0f;
        EXPECT_TRUE(Page3->m_MaterialCopy->GetScalarParameterValue(FName(TEXT("saido")), Saido));
        EXPECT_FLOAT_EQ(Saido, Case.Saido);
        for (int32 Mark : {PELLACCHELP_MARK_WORN, PELLACCHELP_MARK_CAN, PELLACCHELP_MARK_CANNOT})
            EXPECT_EQ(DrewWidget(Drawn, Mark), Mark == Case.Mark) << Mark;
        EXPECT_EQ(DrewWidget(Drawn, 145), Case.Caption == 145);
        EXPECT_EQ(DrewWidget(Drawn, 271), Case.Caption == 271);
        EXPECT_EQ(DrewWidget(Drawn, 165), Case.Caption == 0) << "the worn values' captions";
        if (Case.Caption == 0)
        {
            EXPECT_EQ(Values(Page3->m_ComparedValues), Values(WornValues));
            EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 165), Page3->Color.A * 0.25f) << "a worn 0 at quarter alpha";
            EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 149), Page3->Color.A * 0.25f);
            EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 148), Page3->Color.A);
        }
        EXPECT_EQ(Arrows() != std::vector<int32>(PELLACCHELP_VALUES, 0), Case.bArrows);
        Set->Sheets[QuorPlanSheet::t_unit_param] = Units;
    }
    Surface->SetImageTexture(Authored);
}

TEST_F(FPellAccessoryHelpTest, SlotIconAndCaptionNeedInputDetailAndOpenState)
{
    const int32 Item = AddAccessory(2, {1, 1, 1, 1, 1, 1});
    SetHeroSlot(EPellHelpTestSlot::Accessory2, AddAccessory(1, {2, 2, 2, 2, 2, 2}));
    Open(Item);
    ASSERT_EQ(Page3->m_VFXIcons.size(), 2u);

    FPellHelpDrawn Drawn = DrawWidgets(Page3);
    EXPECT_EQ(Shown(Page3->m_VFXIcons), (std::vector<bool>{true, false})) << "slot 2: icon 0";
    EXPECT_TRUE(DrewWidget(Drawn, 269));
    EXPECT_FALSE(DrewWidget(Drawn, 270));
    EXPECT_TRUE(DrewWidget(Drawn, 410));
    EXPECT_FALSE(DrewWidget(Drawn, 417));

    Accessory->ToggleComparedSlot();
    Drawn = DrawWidgets(Page3);
    EXPECT_EQ(Shown(Page3->m_VFXIcons), (std::vector<bool>{false, true})) << "slot 1: icon 1";
    EXPECT_TRUE(DrewWidget(Drawn, 270));
    EXPECT_TRUE(DrewWidget(Drawn, 417));

    // Input flag clear: the icons hide and no slot caption, the rest draws;
    // page 2's arrows are placed but stay hidden.
    Help->SetMenuFlag(0);
    Drawn = DrawWidgets(Page3);
    EXPECT_EQ(Shown(Page3->m_VFXIcons), (std::vector<bool>{false, false}));
    EXPECT_FALSE(DrewWidget(Drawn, 269) || DrewWidget(Drawn, 270));
    EXPECT_TRUE(DrewWidget(Drawn, 417));
    EXPECT_TRUE(DrewWidget(Drawn, 271)) << "slot 1 is empty";
    EXPECT_EQ(Arrows(), (std::vector<int32>(PELLACCHELP_VALUES, 0)));
}

TEST_F(FPellAccessoryHelpTest, ZeroValuesAndNoEffectAreDimmed)
{
    SetHeroSlot(EPellHelpTestSlot::Accessory2, AddAccessory(1, {1, 1, 1, 1, 1, 1}));
    const int32 Plain = AddAccessory(2, {0, 1, 1, 1, 1, 1}, NONE_EFFECT_WORD);
    const int32 Effect = AddAccessory(3, {4, 1, 1, 1, 1, 1}, EFFECT_WORD);

    Open(Plain);
    FPellHelpDrawn Drawn = DrawWidgets(Page2);
    const float Alpha = Page2->Color.A;
    EXPECT_EQ(WidgetText(Page2, 85), u"Ring");
    EXPECT_EQ(WidgetText(Page2, 56), u"None");
    EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 78), Alpha * 0.25f) << "value 0's caption";
    EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 212), Alpha * 0.25f);
    EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 66), Alpha * 0.25f) << "value 0's number";
    ASSERT_TRUE(DrewWidget(Drawn, 64));
    const FLinearColor One = Drawn.at(64).front().Color;
    const FLinearColor Own = Cast<UPellUIBitmapFont>(Page2->FindChildWidget(64))->GetColor();
    EXPECT_FLOAT_EQ(One.R, Own.R * Page2->Color.R * 0.5f) << "value 1 in the blue tint";
    EXPECT_FLOAT_EQ(One.G, Own.G * Page2->Color.G);
    EXPECT_FLOAT_EQ(One.B, Own.B * Page2->Color.B * 3.0f);
    EXPECT_FLOAT_EQ(One.A, Own.A * Alpha);
    EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 57), Alpha * 0.25f) << "no special effect";
    EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 56), Alpha * 0.25f);
    EXPECT_EQ(Arrows(), (std::vector<int32>{-1, 0, 0, 0, 0, 0})) << "equal values: no arrow";

    Open(Effect);
    Drawn = DrawWidgets(Page2);
    EXPECT_EQ(WidgetText(Page2, 56), u"Vigour");
    EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 78), Alpha);
    EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 57), Alpha);
    EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, 56), Alpha);
    EXPECT_EQ(Arrows(), (std::vector<int32>{1, 0, 0, 0, 0, 0}));
}

// An empty compared slot shows no arrow although the values of the slot read
// before are still kept.
TEST_F(FPellAccessoryHelpTest, EmptySlotShowsNoArrowOverKeptValues)
{
    const FValues Kept{9, 9, 9, 9, 9, 9};
    SetHeroSlot(EPellHelpTestSlot::Accessory1, AddAccessory(1, Kept));
    const int32 Item = AddAccessory(2, {1, 1, 1, 1, 1, 1});
    Open(Item);
    ASSERT_FALSE(Accessory->HasFlag(PELLACCHELP_SLOT_FILLED)) << "slot 2 is empty";
    Accessory->ToggleComparedSlot();
    ASSERT_TRUE(Accessory->HasFlag(PELLACCHELP_SLOT_FILLED));
    EXPECT_EQ(Arrows(), (std::vector<int32>(PELLACCHELP_VALUES, -1)));
    Accessory->ToggleComparedSlot();
    EXPECT_FALSE(Accessory->HasFlag(PELLACCHELP_SLOT_FILLED));
    EXPECT_EQ(Values(Page2->m_ComparedValues), Values(Kept));
    EXPECT_EQ(Arrows(), (std::vector<int32>(PELLACCHELP_VALUES, 0)));
}

// The page effects go with the pages: none of the arrows and icons stays
// kept once the help menu is released.
TEST_F(FPellAccessoryHelpTest, ReleaseLetsThePageEffectsGo)
{
    Open(AddAccessory(2, {1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(Page2->m_UpArrows.size(), size_t(PELLACCHELP_VALUES));
    ASSERT_EQ(Page2->m_DownArrows.size(), size_t(PELLACCHELP_VALUES));
    ASSERT_EQ(Page3->m_VFXIcons.size(), 2u);
    std::set<const UObject*> Effects(Page2->m_UpArrows.begin(), Page2->m_UpArrows.end());
    Effects.insert(Page2->m_DownArrows.begin(), Page2->m_DownArrows.end());
    Effects.insert(Page3->m_VFXIcons.begin(), Page3->m_VFXIcons.end());
    EXPECT_EQ(Page2->m_UpArrows[0]->VFXFlags & PELLHELP_EFFECT_FLAG, PELLHELP_EFFECT_FLAG);
    // Only live objects are visited: a freed effect is never read.
    auto Rooted = [&]
    {
        int32 Count = 0;
        for (TObjectIterator<UParticleSystemComponent> It; It; ++It)
            Count += Effects.count(*It) > 0 && It->HasAnyFlags(RF_RootSet);
        return Count;
    };
    EXPECT_EQ(Rooted(), 14);
    Menu->ReleaseHelpMenu();
    EXPECT_EQ(Rooted(), 0);
}
