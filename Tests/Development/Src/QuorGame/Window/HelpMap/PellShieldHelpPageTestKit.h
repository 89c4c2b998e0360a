// The shield pages' tests: over the page kit, a shield, a second shield and
// a weapon in equipment_data with their category, type, impress and word
// rows, and every label of the shield scene in word_menu_misc.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpPageTestKit.h"

using FPellTestEquipment = FQuorPlanDataequipment_dataSt;
using FPellTestCategory = FQuorPlanDataequipment_category_sizeSt;
using FPellTestType = FQuorPlanDataequipment_typeSt;
using FPellTestImpress = FQuorPlanDatabattle_specials_impressSt;

// Equipment rows and their keys.
inline constexpr int32 PELLSHIELDTEST_SHIELD = 2, PELLSHIELDTEST_OTHER_SHIELD = 3, PELLSHIELDTEST_WEAPON = 4;
inline constexpr int32 PellShieldTest_Key(int32 Row)
{
    return (QuorPlanSheet::equipment_data << 16) | Row;
}
// Category rows: the weapon's, the shield's (Midsize, any breed), the other shield's.
inline constexpr int32 PELLSHIELDTEST_WEAPON_CATEGORY = 0, PELLSHIELDTEST_SHIELD_CATEGORY = 1,
                       PELLSHIELDTEST_OTHER_CATEGORY = 2;
// Impress rows: 0 names the word row "none", 1 the word row "guard".
inline constexpr int32 PELLSHIELDTEST_IMPRESS_NONE = 0, PELLSHIELDTEST_IMPRESS_GUARD = 1;
// unit_battle_pc row 0 is the character "Ria".
inline constexpr int32 PELLSHIELDTEST_RIA = 0;

class FPellShieldHelpPageTest : public FPellHelpPageTest
{
protected:
    void SetUp() override
    {
        FPellHelpPageTest::SetUp();
        if (HasFatalFailure())
            return;
        constexpr int32 Word = QuorPlanSheet::word_equipment_type, Breed = QuorPlanSheet::word_unit_breed;
        SetText(Word, 0, TEXT("weapon"), u"Blade");
        SetText(Word, 1, TEXT("shield"), u"Guard");
        SetSizeWords();
        SetText(Breed, 0, TEXT("dravins"), u"Dravin");
        SetText(Breed, 1, TEXT("orlens"), u"Orlen");
        SetText(Breed, 2, TEXT("gholms"), u"Gholm");
        SetText(Breed, 3, TEXT("tharrans"), u"Tharran");
        SetText(QuorPlanSheet::word_battle_specials_impress, 0, TEXT("none"), u"None");
        SetText(QuorPlanSheet::word_battle_specials_impress, 1, TEXT("guard"), u"Wall");
        SetText(QuorPlanSheet::msg_equipment, 0, TEXT("msg0"), u"Plain");
        SetText(QuorPlanSheet::msg_equipment, 1, TEXT("msg1"), u"A round shield");
        AddEqOnlyText(); // "<eqonly_name> only"
        // Ria: unit_battle_pc 0, unit_characters 5, word_character 7.
        SetField<int16>(QuorPlanSheet::unit_battle_pc, PELLSHIELDTEST_RIA,
                        offsetof(FQuorPlanDataunit_battle_pcSt, km_chara_id), 5);
        Grow(QuorPlanSheet::unit_characters, int32(sizeof(FQuorPlanDataunit_charactersSt)), 6);
        SetField<uint16>(QuorPlanSheet::unit_characters, 5,
                         offsetof(FQuorPlanDataunit_charactersSt, km_name_id), 7);
        SetText(QuorPlanSheet::word_character, 7, TEXT("ria"), u"Ria");

        constexpr int32 T = QuorPlanSheet::equipment_type;
        Grow(T, int32(sizeof(FPellTestType)), 2);
        SetField<int16>(T, 0, offsetof(FPellTestType, km_word_type_row), 0);
        SetField<uint8>(T, 0, offsetof(FPellTestType, km_is_weapon), 1);
        SetField<int16>(T, 1, offsetof(FPellTestType, km_word_type_row), 1);
        SetField<uint8>(T, 1, offsetof(FPellTestType, km_is_shield), 1);
        constexpr int32 I = QuorPlanSheet::battle_specials_impress;
        Grow(I, int32(sizeof(FPellTestImpress)), 2);
        SetField<int16>(I, PELLSHIELDTEST_IMPRESS_NONE, offsetof(FPellTestImpress, km_word_row), 0);
        SetField<int16>(I, PELLSHIELDTEST_IMPRESS_GUARD, offsetof(FPellTestImpress, km_word_row), 1);

        Grow(QuorPlanSheet::equipment_category_size, int32(sizeof(FPellTestCategory)), 3);
        for (int32 Row = 0; Row < 3; ++Row)
        {
            SetCategory(Row, offsetof(FPellTestCategory, km_type_row),
                        int16(Row == PELLSHIELDTEST_WEAPON_CATEGORY ? 0 : 1));
            SetCategory(Row, offsetof(FPellTestCategory, km_size_1), uint8(1));
            SetCategory(Row, offsetof(FPellTestCategory, km_chara_only), int16(-1));
        }
        Grow(QuorPlanSheet::equipment_data, int32(sizeof(FPellTestEquipment)), PELLSHIELDTEST_WEAPON + 1);
        SetEquipment(PELLSHIELDTEST_SHIELD, 1, PELLSHIELDTEST_SHIELD_CATEGORY, PELLSHIELDTEST_IMPRESS_GUARD);
        SetEquipment(PELLSHIELDTEST_OTHER_SHIELD, 0, PELLSHIELDTEST_OTHER_CATEGORY,
                     PELLSHIELDTEST_IMPRESS_NONE);
        SetEquipment(PELLSHIELDTEST_WEAPON, 0, PELLSHIELDTEST_WEAPON_CATEGORY, PELLSHIELDTEST_IMPRESS_NONE);

        LabelScene(Shield->GetPageWindow1() ? Shield->GetPageWindow1()->UIScene : nullptr);
    }

    template <class T> void SetCategory(int32 Row, size_t Offset, T Value)
    {
        SetField<T>(QuorPlanSheet::equipment_category_size, Row, int32(Offset), Value);
    }
    void SetEquipment(int32 Row, int32 Description, int32 Category, int32 Impress)
    {
        constexpr int32 E = QuorPlanSheet::equipment_data;
        SetField<uint16>(E, Row, offsetof(FPellTestEquipment, km_desc_row), uint16(Description));
        SetField<uint16>(E, Row, offsetof(FPellTestEquipment, km_category_size_row), uint16(Category));
        SetField<int16>(E, Row, offsetof(FPellTestEquipment, km_impress_row), int16(Impress));
    }
    // Every label of the scene's text widgets has a word_menu_misc row ("L").
    void LabelScene(UUIObject* Parent)
    {
        if (!Parent)
            return;
        for (UUIObject* Widget : Parent->GetChildren())
        {
            if (const auto* Text = Cast<UPellUIText>(Widget); Text && !Text->m_MsgLabel.IsEmpty())
                AddText(QuorPlanSheet::word_menu_misc, *Text->m_MsgLabel, u"L");
            LabelScene(Widget);
        }
    }

    // The shield help shown for a key and settled.
    void ShowShield(int32 Row, int32 SubValue = 0)
    {
        Help->SetHelpTarget(2, PellShieldTest_Key(Row), SubValue, 1);
        Settle();
    }
    // The widget ids a page draws now, in order.
    template <class TPage> static std::vector<int32> StepIds(const TPage* Page)
    {
        std::vector<int32> Ids;
        if (Page)
            for (const FPellShieldHelpStep& Step : Page->GetDrawSteps())
                Ids.push_back(Step.Id);
        return Ids;
    }
    // The step of widget Id, or a step of id 0 when the page does not draw it.
    template <class TPage> static FPellShieldHelpStep StepOf(const TPage* Page, int32 Id)
    {
        for (const FPellShieldHelpStep& Step : Page->GetDrawSteps())
            if (Step.Id == Id)
                return Step;
        return {};
    }
    // The page drawn once on the frame's canvas.
    void DrawPage(UPellHelpPageWindow* Page)
    {
        Glyphs();
        Page->Draw(Canvas.get());
    }
    UPellShieldHelpWindow1* Page1() const { return Shield->GetPageWindow1(); }
    UPellShieldHelpWindow2* Page2() const { return Shield->GetPageWindow2(); }
    UPellShieldHelpWindow3* Page3() const { return Shield->GetPageWindow3(); }
};
