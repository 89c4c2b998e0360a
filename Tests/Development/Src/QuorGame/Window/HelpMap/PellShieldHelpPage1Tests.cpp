#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellShieldHelpPageTestKit.h"

#include "Platform/Core/Object/Class.h"

// One definition for the shield help's test program.
IMPLEMENT_CLASS(APellTestPauseController)

class PellShieldHelpPage1Test : public FPellShieldHelpPageTest
{
};

TEST_F(PellShieldHelpPage1Test, TheOwnerLineNamesTheFirstBreedInItsOrderOrTheCharacter)
{
    constexpr size_t Dravins = offsetof(FPellTestCategory, km_breed_only_breed2),
                     Orlens = offsetof(FPellTestCategory, km_breed_only_breed0),
                     Gholms = offsetof(FPellTestCategory, km_breed_only_breed1),
                     Tharrans = offsetof(FPellTestCategory, km_breed_only_breed3);
    const struct
    {
        const char* Name;
        std::vector<size_t> Breeds;
        int16 Character;
        std::u16string Owner; // empty: no owner line
    } Cases[] = {
        {"anyone", {}, -1, u""},
        {"dravins", {Dravins}, -1, u"Dravin"},
        {"gholms", {Gholms}, -1, u"Gholm"},
        {"orlens before dravins", {Dravins, Orlens}, -1, u"Orlen"},
        {"dravins before tharrans", {Dravins, Tharrans}, -1, u"Dravin"},
        {"tharrans before gholms", {Gholms, Tharrans}, -1, u"Tharran"},
        {"the character over a breed", {Orlens}, PELLSHIELDTEST_RIA, u"Ria"},
        {"the character alone", {}, PELLSHIELDTEST_RIA, u"Ria"},
        {"a character without a name row", {}, 9, u""},
    };
    for (const auto& C : Cases)
    {
        for (size_t Flag : {Dravins, Orlens, Gholms, Tharrans})
            SetCategory(PELLSHIELDTEST_SHIELD_CATEGORY, Flag, uint8(0));
        for (size_t Flag : C.Breeds)
            SetCategory(PELLSHIELDTEST_SHIELD_CATEGORY, Flag, uint8(1));
        SetCategory(PELLSHIELDTEST_SHIELD_CATEGORY, offsetof(FPellTestCategory, km_chara_only), C.Character);
        ShowShield(PELLSHIELDTEST_SHIELD);
        EXPECT_EQ(Page1()->m_bOwner, !C.Owner.empty()) << C.Name;
        EXPECT_EQ(StepIds(Page1()), C.Owner.empty() ? (std::vector<int32>{93, 92, 55, 272})
                                                    : (std::vector<int32>{93, 92, 91, 55, 272}))
            << C.Name;
        DrawPage(Page1());
        const std::u16string Drawn = Chars(Glyphs());
        EXPECT_NE(Drawn.find(u"A round shield"), std::u16string::npos) << C.Name;
        EXPECT_EQ(Drawn.find(u" only") != std::u16string::npos, !C.Owner.empty()) << C.Name;
        if (!C.Owner.empty())
        {
            EXPECT_EQ(PellHelpTest_Chars(Page1()->m_OwnerWord), C.Owner) << C.Name;
            EXPECT_EQ(NameSlot(TEXT("eqonly_name")), C.Owner) << C.Name << ": the owner line's name slot";
            EXPECT_NE(Drawn.find(C.Owner + u" only"), std::u16string::npos)
                << C.Name << ": drawn with the owner";
        }
    }
}

TEST_F(PellShieldHelpPage1Test, ABreedWithoutItsWordRowLeavesNoOwnerLine)
{
    Set->Sheets[size_t(QuorPlanSheet::word_unit_breed)].Labels[1] = FName(TEXT("unknown"));
    SetCategory(PELLSHIELDTEST_SHIELD_CATEGORY, offsetof(FPellTestCategory, km_breed_only_breed0), uint8(1));
    ShowShield(PELLSHIELDTEST_SHIELD);
    EXPECT_FALSE(Page1()->m_bOwner);
    EXPECT_EQ(StepIds(Page1()), (std::vector<int32>{93, 92, 55, 272}));
}

TEST_F(PellShieldHelpPage1Test, TheKeyGuideFollowsTheViewAndShowsOnlyWithHelpInput)
{
    const struct
    {
        bool bDetail, bModelView, bInput;
        int32 Guide; // 0: none
    } Cases[] = {
        {true, false, true, 272}, {false, false, true, 219}, {true, true, true, 273},
        {false, true, true, 273}, {true, false, false, 0},
    };
    ShowShield(PELLSHIELDTEST_SHIELD);
    for (const auto& C : Cases)
    {
        SetDisplay(C.bDetail, C.bModelView);
        Help->SetMenuFlag(C.bInput);
        std::vector<int32> Expected{93, 92, 55};
        if (C.Guide)
            Expected.push_back(C.Guide);
        EXPECT_EQ(StepIds(Page1()), Expected) << C.bDetail << C.bModelView << C.bInput;
    }
}

TEST_F(PellShieldHelpPage1Test, KeyThirtyEightSwitchesBetweenTheDataViewAndTheModelView)
{
    SetDisplay(true, false);
    ShowShield(PELLSHIELDTEST_SHIELD);
    Played();
    Frame({PELLHELP_KEY_MODEL_VIEW});
    Settle();
    EXPECT_TRUE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW));
    EXPECT_EQ(UpPages(Shield), (std::vector<int32>{1, 4}));
    EXPECT_EQ(Played(), (std::vector<int32>{PELLHELP_SE_MODEL_VIEW}));
    Frame({PELLHELP_KEY_MODEL_VIEW});
    Settle();
    EXPECT_FALSE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW));
    EXPECT_EQ(UpPages(Shield), (std::vector<int32>{1, 2, 3}));
    Shield->HidePages();
    Frame({PELLHELP_KEY_MODEL_VIEW});
    EXPECT_FALSE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW)) << "no key while hiding";
    EXPECT_EQ(StepIds(Page1()), (std::vector<int32>{93, 92, 55})) << "no key guide while hiding";
    Shield->ShowPages();
    Settle();
    Help->SetMenuFlag(false);
    Frame({PELLHELP_KEY_MODEL_VIEW});
    EXPECT_FALSE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW)) << "no key without help input";
}
