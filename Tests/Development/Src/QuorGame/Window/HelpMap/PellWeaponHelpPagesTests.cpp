// The weapon help's pages 1 to 3 over a small equipment world: the shown
// sword (row 5), a sword the main character wears (row 6) and a shield
// (row 7), their category, type, attribute and impress rows and the words
// they name.
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpPageTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/Texture2D.h"

// A class macro like this defines the class's static parts, so it stands in a source file and not
// in the kit's header, where two including files would define them twice.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr int32 EQUIPMENT = 127;
constexpr int32 SHOWN_ROW = 5, WORN_ROW = 6, SHIELD_ROW = 7;
// An item key holds the sheet number in its upper 16 bits and the row in its lower 16. For the
// shown sword that is 127 * 65536 + 5 = 8323077; the tests write -1 for a slot without an item.
constexpr int32 SHOWN = (EQUIPMENT << 16) | SHOWN_ROW;
constexpr int32 WORN = (EQUIPMENT << 16) | WORN_ROW;
constexpr int32 SHIELD = (EQUIPMENT << 16) | SHIELD_ROW;
// equipment_category_size rows: the shown sword's, the worn sword's, the shield's.
constexpr int32 SHOWN_CATEGORY = 0, WORN_CATEGORY = 1, SHIELD_CATEGORY = 2;
// battle_specials_attribute rows 0 "type_zan", 1 "type_muzokusei"; impress rows
// 0 names word row 1 "power_up", 1 names word row 0 "none".
constexpr int32 ATTRIBUTE_CUT = 0, ATTRIBUTE_PLAIN = 1, IMPRESS_POWER = 0, IMPRESS_NONE = 1;
// The character a sword may be kept to: unit_battle_pc row 0.
constexpr int32 ONLY_PC = 0;
// Differs from the levels 0 and 1 that SetUp gives the swords in the slots, so a page that took
// the level from a slot would fail the value checks.
constexpr int32 LEVEL = 2;

using C = FQuorPlanDataequipment_category_sizeSt;
} // namespace

// The tables form a chain that the pages follow from the item key. For SHOWN it runs from
// equipment row 5 to category 0, whose type row 0 gives "Weapon" and whose word row 0 gives
// "Sword". Tests change rows first and then call SetItem, so that the refill sees the change.
class PellWeaponHelpPagesTest : public FPellHelpPageTest
{
protected:
    void SetUp() override
    {
        FPellHelpPageTest::SetUp();
        // A fatal assertion leaves just the function it stands in, so the base SetUp returns here
        // even after a failure. Without this check the rows below would be written into a
        // half-built world.
        if (HasFatalFailure())
            return;
        GiveDigits(64);
        if (HasFatalFailure())
            return;
        constexpr int32 E = QuorPlanSheet::equipment_data;
        for (const auto& [Row, Message, Category, Attribute, Impress] :
             {std::tuple{SHOWN_ROW, 0, SHOWN_CATEGORY, ATTRIBUTE_CUT, IMPRESS_POWER},
              std::tuple{WORN_ROW, 1, WORN_CATEGORY, ATTRIBUTE_CUT, IMPRESS_POWER},
              std::tuple{SHIELD_ROW, 1, SHIELD_CATEGORY, ATTRIBUTE_CUT, IMPRESS_NONE}})
        {
            // These are raw byte offsets into the row, so the type given to SetField must match
            // the width of the field. Message 0 belongs to the shown sword alone; the other two
            // items share message 1, which lets page 1's text tell them apart.
            SetField<uint16>(E, Row, 2, uint16(Message));
            SetField<uint16>(E, Row, 36, uint16(Category));
            SetField<int16>(E, Row, 38, int16(Attribute));
            SetField<int16>(E, Row, 40, int16(Impress));
            SetField<uint8>(E, Row, 34, 0);
        }
        // The count is one past the highest row used, 7 + 1 = 8.
        Grow(E, int32(sizeof(FQuorPlanDataequipment_dataSt)), SHIELD_ROW + 1);
        constexpr int32 S = QuorPlanSheet::equipment_category_size;
        Grow(S, int32(sizeof(C)), SHIELD_CATEGORY + 1);
        for (const auto& [Row, Word, Type] : {std::tuple{SHOWN_CATEGORY, 0, 0}, std::tuple{WORN_CATEGORY, 0, 0},
                                              std::tuple{SHIELD_CATEGORY, 1, 1}})
        {
            SetField<int16>(S, Row, offsetof(C, km_word_category_row), int16(Word));
            SetField<int16>(S, Row, offsetof(C, km_type_row), int16(Type));
            SetField<uint8>(S, Row, offsetof(C, km_size_2), 1);
            // No character is meant by -1. A 0 would be a valid unit_battle_pc row and would
            // restrict the item to Bern.
            SetField<int16>(S, Row, offsetof(C, km_chara_only), -1);
        }
        constexpr int32 T = QuorPlanSheet::equipment_type;
        Grow(T, int32(sizeof(FQuorPlanDataequipment_typeSt)), 2);
        SetField<int16>(T, 0, offsetof(FQuorPlanDataequipment_typeSt, km_word_type_row), 0);
        SetField<uint8>(T, 0, offsetof(FQuorPlanDataequipment_typeSt, km_is_weapon), 1);
        SetField<int16>(T, 1, offsetof(FQuorPlanDataequipment_typeSt, km_word_type_row), 1);
        SetField<uint8>(T, 1, offsetof(FQuorPlanDataequipment_typeSt, km_is_shield), 1);

        SetText(QuorPlanSheet::msg_equipment, 0, TEXT("msg_sword"), u"A keen blade");
        SetText(QuorPlanSheet::msg_equipment, 1, TEXT("msg_other"), u"Another");
        SetText(QuorPlanSheet::word_equipment_type, 0, TEXT("eqtype_weapon"), u"Weapon");
        SetText(QuorPlanSheet::word_equipment_type, 1, TEXT("eqtype_shield"), u"Shield");
        SetText(QuorPlanSheet::word_equipment_category, 0, TEXT("eqcat_sword"), u"Sword");
        SetText(QuorPlanSheet::word_equipment_category, 1, TEXT("eqcat_shield"), u"Buckler");
        SetSizeWords();
        // Counts the word rows up from 0 in list order, so "orlens" lands in row 0, the row that
        // the restriction test relabels.
        int32 Breed = 0;
        for (const auto& [Label, Text] : {std::pair{TEXT("orlens"), u"Orlens"}, std::pair{TEXT("dravins"), u"Dravins"},
                                          std::pair{TEXT("tharrans"), u"Tharrans"},
                                          std::pair{TEXT("gholms"), u"Gholms"}})
            SetText(QuorPlanSheet::word_unit_breed, Breed++, Label, Text);
        // unit_battle_pc 0 -> unit_characters 2 -> word_character 3.
        SetField<int16>(QuorPlanSheet::unit_battle_pc, ONLY_PC, 0, 2);
        SetField<int16>(QuorPlanSheet::unit_characters, 2, 0, 3);
        SetText(QuorPlanSheet::word_character, 3, TEXT("chara_pc01"), u"Bern");

        SetLabel(QuorPlanSheet::battle_specials_attribute, ATTRIBUTE_CUT, TEXT("type_zan"));
        SetField<int16>(QuorPlanSheet::battle_specials_attribute, ATTRIBUTE_CUT, 0, 0);
        SetLabel(QuorPlanSheet::battle_specials_attribute, ATTRIBUTE_PLAIN, TEXT("type_muzokusei"));
        SetField<int16>(QuorPlanSheet::battle_specials_attribute, ATTRIBUTE_PLAIN, 0, 1);
        Grow(QuorPlanSheet::battle_specials_attribute, int32(sizeof(FQuorPlanDatabattle_specials_attributeSt)), 2);
        SetText(QuorPlanSheet::word_battle_specials_attribute, 0, TEXT("attr_zan"), u"Cut");
        SetText(QuorPlanSheet::word_battle_specials_attribute, 1, TEXT("attr_none"), u"Plain");
        // The impress rows and their word rows are crossed on purpose of the check: impress 0
        // leads to word 1. A page that used the impress row directly as a word row would show
        // "Nothing" for the shown sword instead of "Power".
        SetField<int16>(QuorPlanSheet::battle_specials_impress, IMPRESS_POWER, 0, 1);
        SetField<int16>(QuorPlanSheet::battle_specials_impress, IMPRESS_NONE, 0, 0);
        SetText(QuorPlanSheet::word_battle_specials_impress, 0, TEXT("none"), u"Nothing");
        SetText(QuorPlanSheet::word_battle_specials_impress, 1, TEXT("power_up"), u"Power");

        // The menu words the pages and their labels name.
        AddEqOnlyText();
        AddText(QuorPlanSheet::word_menu_misc, TEXT("etc_type_divider"), u"/");
        // The texts all differ, so a drawn text proves which label was looked up.
        for (const auto& [Label, Text] :
             {std::pair{TEXT("help_key_model"), u"KM"}, std::pair{TEXT("help_key_slot"), u"KS"},
              std::pair{TEXT("help_key_plain"), u"KP"}, std::pair{TEXT("help_slot_main"), u"MAIN"},
              std::pair{TEXT("help_slot_sub"), u"SUB"}, std::pair{TEXT("help_no_main"), u"NOSUB"},
              std::pair{TEXT("help_slot_empty"), u"EMPTY"}, std::pair{TEXT("help_main_only"), u"MAINONLY"},
              std::pair{TEXT("help_cannot_equip"), u"CANNOT"}, std::pair{TEXT("help_cap_type"), u"TYPE"},
              std::pair{TEXT("help_cap_size"), u"SIZE"}, std::pair{TEXT("help_cap_attribute"), u"ATTR"},
              std::pair{TEXT("help_cap_impress"), u"IMP"}, std::pair{TEXT("help_cap_value0"), u"PA"},
              std::pair{TEXT("help_cap_value1"), u"PD"}, std::pair{TEXT("help_cap_value2"), u"MA"},
              std::pair{TEXT("help_cap_value3"), u"MD"}, std::pair{TEXT("help_cap_pheva"), u"PE"},
              std::pair{TEXT("help_cap_mgeva"), u"ME"}})
            AddText(QuorPlanSheet::word_menu_misc, Label, Text);

        SetItemValues(SHOWN_ROW, {.PhyAtk = 10, .MgcAtk = 7, .PhyDef = 5, .MgcDef = 7});
        // Against the shown sword this slot yields all three outcomes: physical attack 10 to 8 is
        // up, physical defence 5 to 9 is down, magic attack 7 to 7 is even and magic defence 7 to
        // 0 is up. The initialisers run attack, attack, defence, defence, while the arrows run
        // physical attack, physical defence, magic attack, magic defence.
        SetHeroSlot(EPellHelpTestSlot::Main, WORN, 0, {.PhyAtk = 8, .MgcAtk = 7, .PhyDef = 9, .MgcDef = 0});
        // All values are 3, below each of the shown sword's, so this slot gives four up arrows and
        // can't be mistaken for the main slot.
        SetHeroSlot(EPellHelpTestSlot::Sub, WORN, 1, {.PhyAtk = 3, .MgcAtk = 3, .PhyDef = 3, .MgcDef = 3});
    }


    // The weapon help opened on the shown sword and settled.
    void Open(int32 Item = SHOWN, int32 Level = LEVEL)
    {
        Weapon->SetItem(Item, Level);
        Settle();
    }
    // The toggle flips the slot bit, and the bit outlasts a new Open. The check makes repeated
    // calls harmless; without it, the second pass of a loop would flip back to the sub slot.
    void UseMainSlot()
    {
        if (!Weapon->HasFlag(PELLHELP_FIRST_SLOT))
            Weapon->ToggleComparedSlot();
        Settle();
    }
    UPellWeaponHelpWindow1* Page1() const { return Weapon->GetPageWindow1(); }
    UPellWeaponHelpWindow2* Page2() const { return Weapon->GetPageWindow2(); }
    UPellWeaponHelpWindow3* Page3() const { return Weapon->GetPageWindow3(); }
    // Writes to category row 0, which just the shown sword uses. The worn sword and the shield
    // keep their own rows.
    void SetCategory(int32 Offset, uint8 Value) { SetField<uint8>(QuorPlanSheet::equipment_category_size, 0, Offset, Value); }
};

// ---- Page 1 ----

TEST_F(PellWeaponHelpPagesTest, TheRestrictionNamesTheFirstBreedInItsOrderOrTheCharacter)
{
    // Byte offsets of the breed flags in the category row. The layout differs from the order of
    // precedence: with Dravins and Orlens both set, the lowest offset would pick Dravins, but
    // Orlens is expected. Gholms with Tharrans tests the same for the other two.
    constexpr int32 DRAVINS = 25, ORLENS = 26, GHOLMS = 27, THARRANS = 28;
    const struct
    {
        std::vector<int32> Flags;
        int32 Character;
        bool bDropBreedWord; // the breed's word row missing
        const char16_t* Expected; // empty: no restriction line
    } Cases[] = {
        {{}, -1, false, u""},
        {{DRAVINS}, -1, false, u"Dravins"},
        {{DRAVINS, ORLENS}, -1, false, u"Orlens"},
        {{GHOLMS, THARRANS}, -1, false, u"Tharrans"},
        {{GHOLMS, DRAVINS}, -1, false, u"Dravins"},
        {{GHOLMS}, -1, false, u"Gholms"},
        {{ORLENS}, ONLY_PC, false, u"Bern"},
        {{}, ONLY_PC, false, u"Bern"},
        {{ORLENS}, -1, true, u""},
        {{ORLENS}, ONLY_PC, true, u"Bern"},
        // A character whose rows lead nowhere leaves the breed.
        {{ORLENS}, 40, false, u"Orlens"},
    };
    // The first case opens the window and the later ones refill it while it is open, so a
    // restriction line left over from the case before would show up as a failure.
    bool bFirst = true;
    for (const auto& Case : Cases)
    {
        // The category row outlives the pass, so flags set by the previous case have to be cleared
        // before the new ones go in.
        for (int32 At : {DRAVINS, ORLENS, GHOLMS, THARRANS})
            SetCategory(At, 0);
        for (int32 At : Case.Flags)
            SetCategory(At, 1);
        SetField<int16>(QuorPlanSheet::equipment_category_size, 0, offsetof(C, km_chara_only), int16(Case.Character));
        // Relabelling row 0 takes away the word for Orlens, the breed flagged in both cases that
        // use it. The other cases put the label back.
        SetLabel(QuorPlanSheet::word_unit_breed, 0, Case.bDropBreedWord ? TEXT("gone") : TEXT("orlens"));
        if (bFirst)
            Open();
        else
            Weapon->SetItem(SHOWN, LEVEL);
        bFirst = false;
        Settle();
        const std::u16string Expected = Case.Expected;
        SCOPED_TRACE(std::string(Expected.begin(), Expected.end()));
        // The flag and the drawn line are checked separately, since the page could hold a stale
        // flag while drawing the right text, or the reverse.
        EXPECT_EQ((Page1()->m_Flags & PELLWEAPONHELP_RESTRICTED) != 0, !Expected.empty());
        const FPellHelpDrawn Drawn = DrawWidgets(Page1());
        EXPECT_EQ(DrawnChars(Drawn, 92), u"A keen blade");
        if (Expected.empty())
        {
            EXPECT_FALSE(DrewWidget(Drawn, 91));
        }
        else
        {
            EXPECT_EQ(DrawnChars(Drawn, 91), Expected + u" only") << "through the eqonly_name slot";
            EXPECT_EQ(NameSlot(TEXT("eqonly_name")), Expected);
        }
    }
}

TEST_F(PellWeaponHelpPagesTest, TheKeyGuideFollowsTheModelViewAndDetailFlagsWhileKeysAreTaken)
{
    Open();
    // Model view outranks the detail flag: with it set, widget 273 is expected whether detail is
    // on or off. Otherwise detail chooses between 272 and 284, and a clear input flag gives -1
    // whatever the rest says.
    const struct
    {
        bool bInput, bDetail, bModelView;
        int32 Expected;
        const char16_t* Text;
    } Cases[] = {
        {true, true, false, 272, u"KS"}, {true, false, false, 284, u"KP"}, {true, true, true, 273, u"KM"},
        {true, false, true, 273, u"KM"}, {false, true, false, -1, u""},
    };
    for (const auto& Case : Cases)
    {
        SetDisplay(Case.bDetail, Case.bModelView);
        Help->SetMenuFlag(Case.bInput);
        EXPECT_EQ(Page1()->GetKeyGuideWidget(), Case.Expected);
        const FPellHelpDrawn Drawn = DrawWidgets(Page1());
        // Joining the texts of all three widgets also proves that no second guide is drawn: 272
        // and 284 together would read "KSKP" and not "KS".
        std::u16string Guide;
        for (int32 Id : {272, 273, 284})
            Guide += DrawnChars(Drawn, Id);
        EXPECT_EQ(Guide, Case.Text) << Case.Expected;
    }
    // The last case left the input flag clear, which gives -1 by itself. Setting it again makes
    // sure that the -1 below comes from the hiding.
    Help->SetMenuFlag(1);
    SetDisplay(true, false);
    Weapon->HidePages();
    Frame();
    EXPECT_EQ(Page1()->GetKeyGuideWidget(), -1) << "not while the page is hiding";
}

// ---- Page 2 ----

TEST_F(PellWeaponHelpPagesTest, PageTwoShowsTypeSizeAttributeImpressAndTheValuesOfTheLevel)
{
    Open();
    // The text joins three words: the type's, the "etc_type_divider" word "/" and the category's.
    EXPECT_EQ(WidgetText(Page2(), 85), u"Weapon/Sword");
    EXPECT_EQ(WidgetText(Page2(), 81), u"L");
    EXPECT_EQ(WidgetText(Page2(), 83), u"Cut");
    EXPECT_EQ(WidgetText(Page2(), 56), u"Power");
    EXPECT_EQ(Page2()->m_AttributeRow, ATTRIBUTE_CUT);
    EXPECT_EQ(Page2()->m_ImpressWordRow, 1);
    EXPECT_EQ(Page2()->m_Shown.PhyAtk, 10);
    EXPECT_EQ(Page2()->m_Shown.PhyDef, 5);
    EXPECT_EQ(Page2()->m_Shown.MgcAtk, 7);
    EXPECT_EQ(Page2()->m_Shown.MgcDef, 7);
    for (const auto& Call : Answers().ValueCalls)
        EXPECT_EQ(Call, std::make_pair(SHOWN_ROW, LEVEL)) << "row and level of the shown sword";

    // A row without any size flag has no size word; a refill of another item replaces every text.
    SetCategory(offsetof(C, km_size_2), 0);
    // The shield's category still has its size flag, so the return to the sword must clear a size
    // text and can't pass by leaving the field untouched.
    Weapon->SetItem(SHIELD, 0);
    EXPECT_EQ(WidgetText(Page2(), 85), u"Shield/Buckler");
    EXPECT_EQ(WidgetText(Page2(), 56), u"Nothing");
    Weapon->SetItem(SHOWN, 0);
    EXPECT_EQ(WidgetText(Page2(), 81), u"");
}

TEST_F(PellWeaponHelpPagesTest, PlainAttributeNoImpressAndZeroValuesAreDrawnAtAQuarterAlpha)
{
    // Physical attack and magic defence are zero here, the first and the last of the four values.
    // In the table below they match the dimmed pairs 66/78 and 60/75, while 5 and 7 keep the other
    // two pairs at full alpha.
    SetItemValues(SHOWN_ROW, {.PhyAtk = 0, .MgcAtk = 7, .PhyDef = 5, .MgcDef = 0});
    Open();
    FPellHelpDrawn Drawn = DrawWidgets(Page2());
    const float Full = Page2()->Color.A;
    // With a page alpha of 0, full and quarter alpha would be equal and the comparisons below
    // would prove nothing.
    ASSERT_GT(Full, 0.0f);
    const struct
    {
        int32 Id;
        bool bDim;
    } Normal[] = {{84, false}, {83, false}, {57, false}, {56, false}, {66, true},
                  {78, true},  {64, false}, {77, false}, {62, false}, {76, false},
                  {60, true},  {75, true}};
    for (const auto& W : Normal)
        EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, W.Id), W.bDim ? Full * 0.25f : Full) << W.Id;

    // These write the attribute and impress fields of the shown sword's row, at the same offsets
    // 38 and 40 as in SetUp. The refill that follows is what brings them to the page.
    SetField<int16>(QuorPlanSheet::equipment_data, SHOWN_ROW, 38, ATTRIBUTE_PLAIN);
    SetField<int16>(QuorPlanSheet::equipment_data, SHOWN_ROW, 40, IMPRESS_NONE);
    Weapon->SetItem(SHOWN, LEVEL);
    Drawn = DrawWidgets(Page2());
    for (int32 Id : {84, 83, 57, 56})
        EXPECT_FLOAT_EQ(DrawnAlpha(Drawn, Id), Full * 0.25f) << Id;
    EXPECT_EQ(DrawnChars(Drawn, 83), u"Plain");
}

TEST_F(PellWeaponHelpPagesTest, ArrowsCompareWithTheSlotOnlyWhenTheSwordFitsItAndNothingHidesThem)
{
    // Shown 10 / 5 / 7 / 7 against the main slot's 8 / 9 / 7 / 0.
    const std::vector<int32> Compared = {1, -1, 0, 1};
    const std::vector<int32> None = {0, 0, 0, 0};
    // Directions is the result of the comparison, bShown whether the arrows are up. The two differ
    // when the input flag is clear: that case is judged by its hidden arrows alone. In the sub
    // slot 10, 5, 7 and 7 all beat 3, which gives four times 1.
    const struct
    {
        const char* Name;
        bool bDetail, bModelView, bInput, bFits, bMainSlot, bShieldInSub;
        std::vector<int32> Directions;
        bool bShown;
    } Cases[] = {
        {"main slot", true, false, true, true, true, false, Compared, true},
        {"the sword does not fit", true, false, true, false, true, false, None, false},
        {"detail clear", false, false, true, true, true, false, None, false},
        {"model view", true, true, true, true, true, false, None, false},
        {"input flag clear", true, false, false, true, true, false, Compared, false},
        {"sub slot holding a sword", true, false, true, true, false, false, {1, 1, 1, 1}, true},
        {"sub slot holding a shield", true, false, true, true, false, true, None, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Display and input flags carry over from the previous case, so they are put back before
        // opening. The case's own flags follow once the page has settled, which gives all cases
        // the same start.
        SetDisplay(true, false);
        Help->SetMenuFlag(1);
        SetHeroSlot(EPellHelpTestSlot::Sub, Case.bShieldInSub ? SHIELD : WORN, 1,
                    {.PhyAtk = 3, .MgcAtk = 3, .PhyDef = 3, .MgcDef = 3});
        // The equip check answers 0 for a sword that fits and -1 for one that does not.
        Answers().EquipCheckDefault = Case.bFits ? 0 : -1;
        Open();
        // The slot bit also carries over, and a case may want either slot. Toggling on a
        // difference works in both directions, unlike UseMainSlot, which can only move to the main
        // slot.
        if (Case.bMainSlot != Weapon->HasFlag(PELLHELP_FIRST_SLOT))
            Weapon->ToggleComparedSlot();
        Settle();
        SetDisplay(Case.bDetail, Case.bModelView);
        Help->SetMenuFlag(Case.bInput);
        std::vector<int32> Directions;
        for (int32 I = 0; I < 4; ++I)
            Directions.push_back(Page2()->GetArrowDirection(I));
        if (Case.bInput)
        {
            EXPECT_EQ(Directions, Case.Directions);
        }
        // The comparison can be read at once, but the effects are checked after a frame has run.
        Frame();
        ASSERT_EQ(Page2()->m_UpArrows.size(), 4u);
        ASSERT_EQ(Page2()->m_DownArrows.size(), 4u);
        // Widgets that mark where the arrows go, in the order of the direction indexes: entry 1,
        // for physical defence, belongs to widget 151.
        const int32 Places[] = {150, 151, 154, 155};
        for (int32 I = 0; I < 4; ++I)
        {
            // A hidden case wants 0 in all four places, which demands that both the up and the
            // down arrow are off.
            const int32 Want = Case.bShown ? Case.Directions[size_t(I)] : 0;
            EXPECT_EQ(Page2()->m_UpArrows[size_t(I)]->IsDisp(), Want > 0) << "up " << I;
            EXPECT_EQ(Page2()->m_DownArrows[size_t(I)]->IsDisp(), Want < 0) << "down " << I;
            if (Want == 0)
                continue;
            UParticleSystemComponent* Arrow = (Want > 0 ? Page2()->m_UpArrows : Page2()->m_DownArrows)[size_t(I)];
            UUIObject* Place = Page2()->FindChildWidget(Places[I]);
            ASSERT_NE(Place, nullptr);
            const FVector At = GetComponentScreenPosition(*Arrow);
            // An open page draws its widgets at their scene places.
            const FVector2D Centre = PellWindow_ScenePosition(Place) + Place->Size * 0.5f;
            EXPECT_FLOAT_EQ(At.X, Centre.X) << I;
            EXPECT_FLOAT_EQ(At.Y, Centre.Y) << I;
        }
    }
}

// ---- Page 3 ----

TEST_F(PellWeaponHelpPagesTest, TheVerdictSaysWhetherTheSwordIsThereMayGoThereOrMayNot)
{
    // Widget 88 stands for a sword already in the slot, 89 for one that may go there and 90 for
    // one that may not. Being there takes the same key and the same level: the shown sword at
    // level 0 in the slot, against level 2 shown, gives 89.
    const struct
    {
        const char* Name;
        int32 MainKey, MainLevel;
        int32 MainCheck, SubCheck;
        int32 Verdict;
        bool bFits;
        float Saido;
        int32 Reason; // 290 or 145 when it does not fit
    } Cases[] = {
        // The same sword and level is there whatever the check says.
        {"worn there", SHOWN, LEVEL, -1, -1, 88, true, 1.0f, -1},
        {"same sword, other level", SHOWN, 0, 0, 0, 89, true, 1.0f, -1},
        {"may go there", WORN, 0, 0, 0, 89, true, 1.0f, -1},
        {"main slot refuses it", WORN, 0, -1, -1, 90, false, 0.25f, 145},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        SetHeroSlot(EPellHelpTestSlot::Main, Case.MainKey, Case.MainLevel, {.PhyAtk = 8, .PhyDef = 9});
        // The check numbers the slots the other way round from the pages: here 0 is the main slot
        // and 1 the sub slot, while ComparedSlot is 1 for main and 0 for sub.
        Answers().EquipChecks = {{{0, SHOWN}, Case.MainCheck}, {{1, SHOWN}, Case.SubCheck}};
        Open();
        UseMainSlot();
        EXPECT_EQ(Page3()->m_VerdictWidget, Case.Verdict);
        EXPECT_EQ(Weapon->HasFlag(PELLWEAPONHELP_EQUIPPABLE), Case.bFits);
        const FPellHelpDrawn Drawn = DrawWidgets(Page3());
        for (int32 Id : {88, 89, 90})
            EXPECT_EQ(DrewWidget(Drawn, Id), Id == Case.Verdict) << Id;
        // Starts at a value no case expects, so a read that leaves it unwritten can't pass for a
        // real result.
        float Saido = -1.0f;
        ASSERT_NE(Page3()->m_PictureMaterial, nullptr);
        EXPECT_TRUE(Page3()->m_PictureMaterial->GetScalarParameterValue(FName(TEXT("saido")), Saido));
        EXPECT_FLOAT_EQ(Saido, Case.Saido);
        // Joining both reason widgets catches a second reason drawn beside the right one. Here
        // both slots refuse the sword, hence "CANNOT"; "MAINONLY" needs a main slot that accepts
        // it.
        EXPECT_EQ(DrawnChars(Drawn, 290) + DrawnChars(Drawn, 145), Case.Reason == 290   ? u"MAINONLY"
                                                                   : Case.Reason == 145 ? u"CANNOT"
                                                                                        : u"");
        EXPECT_EQ(DrawnChars(Drawn, 270), u"MAIN");
        EXPECT_FALSE(DrewWidget(Drawn, 269));
    }
}

TEST_F(PellWeaponHelpPagesTest, ASwordThatFitsOnlyTheMainSlotSaysSoOnTheSubSlot)
{
    // The main slot accepts the sword and the sub slot refuses it. The verdict is 90 as for a full
    // refusal, and the reason is what changes, from widget 145 to 290.
    Answers().EquipChecks = {{{0, SHOWN}, 0}, {{1, SHOWN}, -1}};
    Open();
    // No slot is chosen after Open, because a newly made help starts on the sub slot.
    EXPECT_EQ(Page3()->ComparedSlot, 0);
    EXPECT_EQ(Page3()->m_VerdictWidget, 90);
    EXPECT_TRUE(Weapon->HasFlag(PELLWEAPONHELP_MAIN_ONLY));
    const FPellHelpDrawn Drawn = DrawWidgets(Page3());
    EXPECT_EQ(DrawnChars(Drawn, 290), u"MAINONLY");
    EXPECT_EQ(DrawnChars(Drawn, 269), u"SUB");
    EXPECT_TRUE(DrewWidget(Drawn, 424)) << "the sub slot's plate";
    EXPECT_FALSE(DrewWidget(Drawn, 378));
}

TEST_F(PellWeaponHelpPagesTest, TheSlotShowsItsValuesAShieldsEvasionsABlockedSubSlotOrNothing)
{
    // A shield swaps most of the sword's widgets for its own but keeps 132 and 130 drawn. A
    // blocked slot shows "NOSUB" and none of the listed values, even though a sword is set in it.
    const struct
    {
        const char* Name;
        int32 SubKey;
        bool bBlocked;
        std::vector<int32> Drawn, NotDrawn;
        int32 Label;
        const char16_t* Text;
    } Cases[] = {
        {"a sword", WORN, false, {138, 137, 132, 131, 130, 129, 156, 157}, {286, 428, 427, 271}, 136, u""},
        {"a shield", SHIELD, false, {286, 132, 130}, {138, 131, 129, 428, 271}, 287, u""},
        {"blocked", WORN, true, {428}, {138, 132, 286, 271}, 427, u"NOSUB"},
        {"empty", -1, false, {}, {138, 132, 286, 428}, 271, u"EMPTY"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The six values all differ, so a value taken from the wrong field is noticed: evasion
        // must read 11 and 12, not one of 4 to 7.
        SetHeroSlot(EPellHelpTestSlot::Sub, Case.SubKey, 1,
                    {.PhyAtk = 4, .MgcAtk = 6, .PhyDef = 5, .MgcDef = 7, .PhyEva = 11, .MgcEva = 12});
        Answers().SubSlotBlocked = Case.bBlocked ? 1 : 0;
        Open();
        ASSERT_EQ(Page3()->ComparedSlot, 0);
        const FPellHelpDrawn Drawn = DrawWidgets(Page3());
        for (int32 Id : Case.Drawn)
            EXPECT_TRUE(DrewWidget(Drawn, Id)) << Id;
        for (int32 Id : Case.NotDrawn)
            EXPECT_FALSE(DrewWidget(Drawn, Id)) << Id;
        // An empty text means that the case has no label to compare; the sword is judged by its
        // widgets and its stored values.
        if (*Case.Text)
        {
            EXPECT_EQ(DrawnChars(Drawn, Case.Label), Case.Text);
        }
        if (Case.SubKey == SHIELD)
        {
            EXPECT_TRUE(Weapon->HasFlag(PELLWEAPONHELP_SHIELD_IN_SUB));
            EXPECT_EQ(Page3()->m_ComparedPhyEva, 11);
            EXPECT_EQ(Page3()->m_ComparedMgcEva, 12);
            EXPECT_EQ(DrawnChars(Drawn, 287), u"PE");
        }
        else if (Case.SubKey == WORN && !Case.bBlocked)
        {
            EXPECT_EQ(Page3()->m_Compared.PhyDef, 5);
        }
    }
}

TEST_F(PellWeaponHelpPagesTest, InModelViewTheSlotChangeDoesNotShowPageThree)
{
    Open();
    SetDisplay(true, true);
    // The page is hidden by hand so that the slot change is the one thing that could bring it
    // back.
    Weapon->GetPageWindow3()->Hide();
    Settle();
    Page3()->SetComparedSlot(1);
    Settle();
    EXPECT_EQ(Page3()->GetState(), PELLWINDOW_HIDDEN);
    SetDisplay(true, false);
    // The slot is already 1 from the call above, so the page has to open on a call that repeats
    // the same slot.
    Page3()->SetComparedSlot(1);
    Settle();
    EXPECT_EQ(Page3()->GetState(), PELLWINDOW_OPEN);
}

// ---- One slot for every page ----

TEST_F(PellWeaponHelpPagesTest, EveryPageComparesTheSlotOfBitTwoFromTheOpeningOn)
{
    // Bit 2 starts clear: the sub slot (3 / 3 / 3 / 3), on page 2 as on page 3.
    Open();
    EXPECT_FALSE(Weapon->HasFlag(PELLHELP_FIRST_SLOT));
    EXPECT_EQ(Page2()->ComparedSlot, 0);
    EXPECT_EQ(Page3()->ComparedSlot, 0);
    EXPECT_EQ(Page2()->m_Compared.PhyDef, 3);
    EXPECT_EQ(Page3()->m_Compared.PhyDef, 3);
    Weapon->ToggleComparedSlot();
    EXPECT_EQ(Page2()->ComparedSlot, 1);
    EXPECT_EQ(Page3()->ComparedSlot, 1);
    EXPECT_EQ(Page2()->m_Compared.PhyDef, 9);
    EXPECT_EQ(Page3()->m_Compared.PhyDef, 9);
    // The new item is the one worn in the main slot. The compared defence must stay the slot's 9,
    // whatever item is shown.
    Weapon->SetItem(WORN, 0);
    EXPECT_EQ(Page2()->ComparedSlot, 1) << "a refill keeps the slot";
    EXPECT_EQ(Page2()->m_Compared.PhyDef, 9);
}

TEST_F(PellWeaponHelpPagesTest, WithoutTheMainCharacterTheSlotIsEmptyWithoutArrowsOrVerdict)
{
    // Has to come before Open, so that the pages are filled without a character from the start.
    LoseHero();
    Open();
    UseMainSlot();
    for (int32 I = 0; I < 4; ++I)
        EXPECT_EQ(Page2()->GetArrowDirection(I), 0);
    EXPECT_FALSE(Weapon->HasFlag(PELLWEAPONHELP_SLOT_HOLDS));
    EXPECT_TRUE(Answers().EquipCheckCalls.empty()) << "no unit to ask about";
    const FPellHelpDrawn Drawn = DrawWidgets(Page3());
    EXPECT_EQ(DrawnChars(Drawn, 271), u"EMPTY");
    for (int32 Id : {88, 89, 90, 290, 145})
        EXPECT_FALSE(DrewWidget(Drawn, Id)) << Id;
}

TEST_F(PellWeaponHelpPagesTest, TheReleasedHelpLetsGoOfEveryArrowAndSlotMark)
{
    Open();
    UseMainSlot();
    Frame();
    // The pointers are copied out first because the pages that hold the lists go with the release.
    // The effects can still be asked afterwards: an object pending kill stays in memory until
    // garbage is collected.
    std::vector<UParticleSystemComponent*> Effects;
    for (const TArray<UParticleSystemComponent*>* List :
         {&Page2()->m_UpArrows, &Page2()->m_DownArrows, &Page3()->m_VFXIcons})
        for (UParticleSystemComponent* Effect : *List)
            Effects.push_back(Effect);
    // Two arrow lists of four and one list of two marks: 4 + 4 + 2 = 10.
    ASSERT_EQ(Effects.size(), 10u) << "eight arrows and two slot marks";
    for (UParticleSystemComponent* Effect : Effects)
        ASSERT_NE(Effect, nullptr);
    AActor* Holder = PellUI_GetEffectActor();
    ASSERT_NE(Holder, nullptr);
    // Fetches the component list anew on each call, so it sees the state after the release.
    auto Attached = [Holder](UParticleSystemComponent* Effect)
    {
        const auto& List = Holder->GetComponents();
        return std::find(List.begin(), List.end(), Effect) != List.end();
    };
    // The marks are indexed like ComparedSlot: 1 is the main slot, 0 the sub slot.
    EXPECT_TRUE(Page3()->m_VFXIcons[1]->IsDisp()) << "the main slot's mark is up";
    EXPECT_FALSE(Page3()->m_VFXIcons[0]->IsDisp());
    Menu->ReleaseHelpMenu();
    EXPECT_EQ(HelpPageCount(), 0);
    for (UParticleSystemComponent* Effect : Effects)
    {
        EXPECT_FALSE(Attached(Effect));
        EXPECT_TRUE(Effect->IsPendingKill());
    }
    // Gives the menu a help again. Help and Weapon are not fetched anew here, as the next test
    // does, so nothing after this line may use them.
    Menu->CreateHelpMenu();
}

TEST_F(PellWeaponHelpPagesTest, WithoutItsArrowEffectsPageTwoRunsOnAndDrawsItsValues)
{
    // CreatePackage returns the package already loaded under this name, which is where the lookups
    // below search.
    UPackage* Package = CreatePackage(TEXT("MENU_9000_00_INTER"));
    std::vector<UObject*> Moved;
    for (const TCHAR* Name : {TEXT("ui_arrow_up_001"), TEXT("ui_arrow_down_001")})
        if (UObject* Arrow = StaticFindObject(UParticleSystem::StaticClass(), Package, Name))
        {
            // Renaming hides the effect from a search by name without destroying it, so it can be
            // put back at the end.
            ASSERT_TRUE(Arrow->Rename(FName(*(FString(Name) + TEXT("_away")))));
            Moved.push_back(Arrow);
        }
    // The existing pages already have their arrows. Making the help anew has them look for the
    // effects while the names are gone.
    Menu->ReleaseHelpMenu();
    Menu->CreateHelpMenu();
    // The old pointers belong to the released help, so both are fetched again before Open uses
    // them.
    Help = Menu->GetHelpMenu();
    Weapon = Help->GetWeaponHelp();
    Open();
    UseMainSlot();
    EXPECT_TRUE(Page2()->m_UpArrows.empty());
    EXPECT_TRUE(Page2()->m_DownArrows.empty());
    EXPECT_EQ(Page2()->GetArrowDirection(0), 1) << "the comparison stands without its effects";
    const FPellHelpDrawn Drawn = DrawWidgets(Page2());
    EXPECT_TRUE(DrewWidget(Drawn, 66));
    EXPECT_EQ(DrawnChars(Drawn, 85), u"Weapon/Sword");
    // The effects outlive this test, so later ones must find them by name: "ui_arrow_up_001_away"
    // becomes "ui_arrow_up_001" again.
    for (UObject* Arrow : Moved)
        Arrow->Rename(FName(*Arrow->GetName().Replace(TEXT("_away"), TEXT(""))));
}
