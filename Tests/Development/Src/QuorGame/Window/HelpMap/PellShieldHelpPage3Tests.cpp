/*
 * Puts a shield in the help and checks what its third page makes of the hero's sub slot: the equip
 * state, the flag bits kept on the shared Shield window, the ordered draw steps and the picture's
 * saturation. Each test first prepares the slot and the canned answers, then calls ShowShield, and
 * only then reads Page3(), because the comparison belongs to the fill. Changing the slot or an
 * answer afterwards needs another ShowShield before it is checked.
 */
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellShieldHelpPageTestKit.h"

#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>

class PellShieldHelpPage3Test : public FPellShieldHelpPageTest
{
protected:
    // What page 3 draws after its three first widgets (plate, picture, verdict).
    std::vector<int32> Block() const
    {
        std::vector<int32> Ids = StepIds(Page3());
        // The min keeps the erase inside a short list: with two steps both go and the result is
        // empty, so the caller's comparison fails instead of the iterator running past the end.
        Ids.erase(Ids.begin(), Ids.begin() + std::min<size_t>(3, Ids.size()));
        return Ids;
    }
    uint32 PageBits() const
    {
        // Other bits of Flags are masked out, so the tests can compare the four comparison bits
        // for equality.
        return Shield->Flags & (PELLSHIELDHELP_CAN_EQUIP | PELLSHIELDHELP_SUB_HELD |
                                PELLSHIELDHELP_SUB_SHIELD | PELLSHIELDHELP_SUB_BLOCKED);
    }
};

TEST_F(PellShieldHelpPage3Test, TheVerdictAndTheSubSlotsValuesByWhatTheHeroCarries)
{
    enum ESub
    {
        Empty,
        AWeapon,
        AShield,
        TheSame
    };
    constexpr uint32 CAN = PELLSHIELDHELP_CAN_EQUIP, HELD = PELLSHIELDHELP_SUB_HELD,
                     SHIELD = PELLSHIELDHELP_SUB_SHIELD, BLOCKED = PELLSHIELDHELP_SUB_BLOCKED;
    // Ids in drawing order, and the vector comparison checks that order too. 132 and 130 occur in
    // both lists, so an id alone does not tell which block is drawn.
    const std::vector<int32> ShieldBlock{138, 132, 136, 130, 134};
    const std::vector<int32> WeaponBlock{224, 137, 132, 225, 131, 135, 130, 226, 129, 133, 156, 157};
    // Precedence shows in the rows: the same shield gives 88 even with a check of -1, and a
    // refusal draws 145 alone even when the slot is blocked, though the BLOCKED bit stays set.
    // Only a wearable shield gets 428 and 427.
    const struct
    {
        const char* Name;
        ESub Sub;
        int32 Check;   // the equip check's answer
        int32 Blocked; // the sub-slot check's answer
        // Also the id of the verdict widget, which is the third step drawn.
        int32 State;
        uint32 Bits;
        std::vector<int32> Block;
    } Cases[] = {
        {"the same shield, whatever the check", TheSame, -1, 0, 88, CAN | HELD | SHIELD, ShieldBlock},
        {"another shield it may replace", AShield, 0, 0, 89, CAN | HELD | SHIELD, ShieldBlock},
        {"a check of 2 is a yes", AShield, 2, 0, 89, CAN | HELD | SHIELD, ShieldBlock},
        {"it may not be worn", AShield, -1, 0, 90, HELD | SHIELD, {145}},
        {"a weapon in the sub slot", AWeapon, 0, 0, 89, CAN | HELD, WeaponBlock},
        {"an empty sub slot", Empty, 0, 0, 89, CAN, {271}},
        {"the sub slot takes nothing now", AShield, 0, 1, 89, CAN | HELD | SHIELD | BLOCKED, {428, 427}},
        {"blocked, but it may not be worn", AShield, -1, 1, 90, HELD | SHIELD | BLOCKED, {145}},
    };
    for (const auto& C : Cases)
    {
        // A key of -1 leaves the slot empty.
        const int32 Key = C.Sub == AWeapon   ? PellShieldTest_Key(PELLSHIELDTEST_WEAPON)
                          : C.Sub == AShield ? PellShieldTest_Key(PELLSHIELDTEST_OTHER_SHIELD)
                          : C.Sub == TheSame ? PellShieldTest_Key(PELLSHIELDTEST_SHIELD)
                                             : -1;
        SetHeroSlot(EPellHelpTestSlot::Sub, Key, 0,
                    {.PhyAtk = 11, .MgcAtk = 12, .PhyDef = 13, .MgcDef = 14, .PhyEva = 15, .MgcEva = 16});
        Answers().EquipChecks[{1, PellShieldTest_Key(PELLSHIELDTEST_SHIELD)}] = C.Check;
        Answers().SubSlotBlocked = C.Blocked;
        // The calls of earlier cases must go, since they ask about the same key and would satisfy
        // the search below.
        Answers().EquipCheckCalls.clear();
        ShowShield(PELLSHIELDTEST_SHIELD);
        EXPECT_EQ(Page3()->m_EquipState, C.State) << C.Name;
        EXPECT_EQ(PageBits(), C.Bits) << C.Name;
        // With fewer than three steps, at() throws instead of reading past the end.
        EXPECT_EQ(StepIds(Page3()).at(2), C.State) << C.Name;
        EXPECT_EQ(Block(), C.Block) << C.Name;
        EXPECT_FLOAT_EQ(Page3()->GetPictureSaido(), C.State == 90 ? 0.25f : 1.0f) << C.Name;
        // For the same shield the verdict does not depend on the check, so the test leaves open
        // whether it is asked.
        if (C.Sub != TheSame)
        {
            EXPECT_NE(
                std::find(Answers().EquipCheckCalls.begin(), Answers().EquipCheckCalls.end(),
                          std::tuple{PELLHELPTEST_HERO_UNIT, 1, PellShieldTest_Key(PELLSHIELDTEST_SHIELD)}),
                Answers().EquipCheckCalls.end())
                << C.Name << ": the hero's sub slot asked";
        }
    }
}

TEST_F(PellShieldHelpPage3Test, TheCarriedValuesAreShownInTheirOrderAndDimmedAtZero)
{
    using S = FPellShieldHelpStep;
    SetHeroSlot(EPellHelpTestSlot::Sub, PellShieldTest_Key(PELLSHIELDTEST_WEAPON), 0,
                {.PhyAtk = 21, .MgcAtk = 0, .PhyDef = 22, .MgcDef = 23});
    ShowShield(PELLSHIELDTEST_SHIELD);
    EXPECT_EQ(StepOf(Page3(), 132), (S{132, S::Number, false, 21})) << "physical attack";
    EXPECT_EQ(StepOf(Page3(), 131), (S{131, S::Number, false, 22})) << "physical defence";
    // A zero is still drawn, with the step's dimmed flag set, and its label is dimmed along with
    // it.
    EXPECT_EQ(StepOf(Page3(), 130), (S{130, S::Number, true, 0})) << "magic attack";
    EXPECT_EQ(StepOf(Page3(), 226), (S{226, S::Widget, true})) << "its label";
    EXPECT_EQ(StepOf(Page3(), 129), (S{129, S::Number, false, 23})) << "magic defence";

    // With a shield in the slot the same number widgets carry other values: 132 changes from
    // physical attack to physical evasion, and 130 from magic attack to magic evasion.
    SetHeroSlot(EPellHelpTestSlot::Sub, PellShieldTest_Key(PELLSHIELDTEST_OTHER_SHIELD), 0,
                {.PhyEva = 0, .MgcEva = 31});
    ShowShield(PELLSHIELDTEST_SHIELD);
    EXPECT_EQ(StepOf(Page3(), 132), (S{132, S::Number, true, 0})) << "physical evasion";
    EXPECT_EQ(StepOf(Page3(), 136), (S{136, S::Widget, true}));
    EXPECT_EQ(StepOf(Page3(), 130), (S{130, S::Number, false, 31})) << "magic evasion";
    EXPECT_EQ(StepOf(Page3(), 134), (S{134, S::Widget, false}));
}

TEST_F(PellShieldHelpPage3Test, WithoutTheHeroTheSubSlotIsEmptyAndNoCheckIsAsked)
{
    // The carried shield, the refusal and the blocked slot would each change the outcome if
    // consulted, so the plain "can equip" result below shows that none of them was.
    SetHeroSlot(EPellHelpTestSlot::Sub, PellShieldTest_Key(PELLSHIELDTEST_OTHER_SHIELD), 0, {.PhyEva = 9});
    Answers().EquipCheckDefault = -1;
    Answers().SubSlotBlocked = 1;
    LoseHero();
    ShowShield(PELLSHIELDTEST_SHIELD);
    EXPECT_EQ(Page3()->m_EquipState, PELLSHIELDHELP_STATE_CAN);
    EXPECT_EQ(PageBits(), PELLSHIELDHELP_CAN_EQUIP);
    EXPECT_EQ(Block(), (std::vector<int32>{271}));
    EXPECT_TRUE(Answers().EquipCheckCalls.empty());
    EXPECT_TRUE(Answers().SubSlotCalls.empty());
}

TEST_F(PellShieldHelpPage3Test, EveryRefillWithTheDetailFlagComparesAgain)
{
    SetHeroSlot(EPellHelpTestSlot::Sub, PellShieldTest_Key(PELLSHIELDTEST_OTHER_SHIELD));
    ShowShield(PELLSHIELDTEST_SHIELD);
    EXPECT_EQ(Page3()->m_EquipState, PELLSHIELDHELP_STATE_CAN);
    ShowShield(PELLSHIELDTEST_OTHER_SHIELD);
    EXPECT_EQ(Page3()->ShownItem, PellShieldTest_Key(PELLSHIELDTEST_OTHER_SHIELD));
    EXPECT_EQ(Page3()->m_EquipState, PELLSHIELDHELP_STATE_CARRIED) << "the carried shield";
    SetHeroSlot(EPellHelpTestSlot::Sub, -1);
    // The item is the one already shown and only the slot has changed, so skipping the comparison
    // for an unchanged item would leave the old block and SUB_SHIELD in place.
    ShowShield(PELLSHIELDTEST_OTHER_SHIELD);
    EXPECT_EQ(Block(), (std::vector<int32>{271})) << "the emptied slot";
    EXPECT_FALSE(Shield->HasFlag(PELLSHIELDHELP_SUB_SHIELD));
}

TEST_F(PellShieldHelpPage3Test, ThePictureDrawsWithThePagesOwnMaterialAtTheVerdictsSaturation)
{
    // Widget 220 given a material; the page's initialisation copies it.
    auto* Picture = Cast<UUIImage>(Page3()->FindChildWidget(220));
    ASSERT_TRUE(Picture && Picture->ImageComponent);
    UObject* const Authored = Picture->ImageComponent->GetSurface();
    auto* Material = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
    // 0.5 is neither of the saturations expected below, so a write to this material instead of the
    // copy would show at the end.
    Material->SetScalarParameterValue(FName(TEXT("saido")), 0.5f);
    Picture->ImageComponent->SetImage(Material);
    // The mark is cleared after the new surface is set, so that Init sets the page up again and
    // copies this material.
    Page3()->SetFlag(PELLWINDOW_INITIALISED, false);
    Page3()->Init();
    UMaterialInstanceConstant* Copy = Page3()->m_PictureMaterial;
    ASSERT_NE(Copy, nullptr);
    EXPECT_NE(Copy, Material);
    EXPECT_EQ(Copy->GetOuter(), Material->GetOuter());

    const struct
    {
        int32 Check;
        float Saido;
    } Cases[] = {{0, 1.0f}, {-1, 0.25f}};
    for (const auto& C : Cases)
    {
        Answers().EquipCheckDefault = C.Check;
        ShowShield(PELLSHIELDTEST_SHIELD);
        DrawPage(Page3());
        // Starts at a value no case expects, so a parameter that was not found cannot pass.
        float Saido = -1.0f;
        EXPECT_TRUE(Copy->GetScalarParameterValue(FName(TEXT("saido")), Saido));
        EXPECT_FLOAT_EQ(Saido, C.Saido) << C.Check;
        FLinearColor Colour;
        EXPECT_TRUE(Copy->GetVectorParameterValue(FName(TEXT("Color")), Colour));
        EXPECT_FLOAT_EQ(Colour.A, Page3()->Color.A);
    }
    float Untouched = 0.0f;
    Material->GetScalarParameterValue(FName(TEXT("saido")), Untouched);
    EXPECT_FLOAT_EQ(Untouched, 0.5f) << "the scene's material is left as it is";

    // The widget gets its own surface back before the page is removed, so it no longer points at
    // the test's material.
    Picture->ImageComponent->SetImage(Authored);
    Page3()->OnRemove();
    EXPECT_EQ(Page3()->m_PictureMaterial, nullptr);
    // Copy was fetched before the removal because the page's pointer is null by now; a
    // pending-kill object stays readable until garbage collection.
    EXPECT_TRUE(Copy->IsPendingKill());
}
