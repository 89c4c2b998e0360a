// The skill-help panels' tests: the screen opened through the info menu over
// the content's scenes (or a test's own) and small sheets of actions,
// categories and their words.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelCategory.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelItem.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// One battle_action_data row of the fixture.
struct FSkillHelpTestAction
{
    int16 Help, Sub, Eq, Attribute, Impress;
    uint8 Cost;
};

// Actions: 0 an art with everything (sub-category 0, equipment category 0,
// attribute 1, impress 1, cost 12); 1 another action (sub-category 2) with
// attribute and impress 0; 2 an art with nothing but its sub-category; 3 an
// art with attribute 0 and impress 1 at cost 255; 4 an art of sub-category
// 3, whose word and help rows are beyond their sheets. Categories: 0 swords
// (main 1), 1 items (main 3), 2 support (main 2, no help message), 3 words
// missing (main 1).
inline constexpr FSkillHelpTestAction GSkillHelpTestActions[] = {
    {0, 0, 0, 1, 1, 12},   {1, 2, 0, 0, 0, 5},  {-1, 0, -1, -1, -1, 0},
    {2, 0, -1, 0, 1, 255}, {0, 3, -1, 1, 1, 7},
};

// Rows 0..Count-1 of a link sheet, row r naming word row r.
template <class TRow> void SkillHelpTest_Link(FPlanDataBuilder& Sheets, int32 Sheet, int32 Count)
{
    Sheets.SetRows(Sheet, int32(sizeof(TRow)), Count);
    for (int32 R = 0; R < Count; ++R)
        Sheets.Poke<int16>(Sheet, R, 0, int16(R));
}

// The fixture's actions, categories and link rows (the words are the test's).
inline void SkillHelpTest_FillRows(FPlanDataBuilder& Sheets)
{
    using namespace QuorPlanSheet;
    using FSub = FQuorPlanDatabattle_act_category_subSt;
    const int16 Subs[4][3] = {{0, 0, 1}, {1, 1, 3}, {2, -1, 2}, {7, 5, 1}}; // word, help, main category
    Sheets.SetRows(battle_act_category_sub, int32(sizeof(FSub)), 4);
    for (int32 R = 0; R < 4; ++R)
    {
        Sheets.Poke<int16>(battle_act_category_sub, R, offsetof(FSub, km_name_word_row), Subs[R][0]);
        Sheets.Poke<int16>(battle_act_category_sub, R, offsetof(FSub, km_help_msg_row), Subs[R][1]);
        Sheets.Poke<int16>(battle_act_category_sub, R, offsetof(FSub, km_main_category), Subs[R][2]);
    }
    SkillHelpTest_Link<FQuorPlanDatabattle_act_category_eqSt>(Sheets, battle_act_category_eq, 1);
    SkillHelpTest_Link<FQuorPlanDatabattle_specials_attributeSt>(Sheets, battle_specials_attribute, 2);
    SkillHelpTest_Link<FQuorPlanDatabattle_specials_impressSt>(Sheets, battle_specials_impress, 2);

    using FAction = FQuorPlanDatabattle_action_dataSt;
    const int32 Actions = int32(std::size(GSkillHelpTestActions));
    Sheets.SetRows(battle_action_data, int32(sizeof(FAction)), Actions);
    for (int32 R = 0; R < Actions; ++R)
    {
        const FSkillHelpTestAction& A = GSkillHelpTestActions[R];
        Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_motion), A.Help);
        Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_category_sub), A.Sub);
        Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_pad_14), A.Eq);
        Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_add_attribute), A.Attribute);
        Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_add_impress), A.Impress);
        Sheets.Poke<uint8>(battle_action_data, R, offsetof(FAction, km_cost_ap), A.Cost);
    }
}

class FSkillHelpPanelTest : public FMenuScreenTest
{
protected:
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        UDaxMenuInfoSkillHelpCtrl::StaticClass();
        UDaxMenuInfoSkillHelpPanelArts::StaticClass();
        UDaxMenuInfoSkillHelpPanelEtc::StaticClass();
        UDaxMenuInfoSkillHelpPanelItem::StaticClass();
        UDaxMenuInfoSkillHelpPanelCategory::StaticClass();
        ImportSkillHelpScenes();
        ASSERT_FALSE(HasFatalFailure());
        using namespace QuorPlanSheet;
        SheetRows(word_menu_misc, {{TEXT("unknown"), Word(u"?")}, {TEXT("etc_type_divider"), Word(u"/")}});
        SheetRows(word_menu_caption, {{TEXT("skill_help_category"), Word(u"Kind")},
                                      {TEXT("skill_help_attribute"), Word(u"Attr")},
                                      {TEXT("skill_help_cost"), Word(u"AP")},
                                      {TEXT("skill_help_impress"), Word(u"Impr")}});
        SheetRows(
            msg_battle_action,
            {{TEXT("h0"), Word(u"Slash")}, {TEXT("h1"), Word(u"Guard")}, {TEXT("h2"), Word(u"Pierce")}});
        SheetRows(word_battle_act_category_sub,
                  {{TEXT("s0"), Word(u"Sword")}, {TEXT("s1"), Word(u"Item")}, {TEXT("s2"), Word(u"Aid")}});
        SheetRows(word_battle_act_category_eq, {{TEXT("e0"), Word(u"Blade")}});
        SheetRows(word_battle_specials_attribute, {{TEXT("a0"), Word(u"Fire")}, {TEXT("a1"), Word(u"Ice")}});
        SheetRows(word_battle_specials_impress, {{TEXT("i0"), Word(u"Stun")}, {TEXT("i1"), Word(u"Sleep")}});
        SheetRows(msg_battle_action_category, {{TEXT("c0"), Word(u"Cuts")}, {TEXT("c1"), Word(u"Uses")}});

        SkillHelpTest_FillRows(Sheets);
    }

    // The scenes of the four panels; a test may give its own.
    virtual void ImportSkillHelpScenes()
    {
        ImportContentScenes(TEXT("MENU_0070_00"), "MENU_0070_00_JA.t3d", true);
    }

    static FPellCodes Word(std::u16string_view Text) { return FCodes().Text(Text).Close(); }
    // Rows 0..Count-1 of a link sheet, row r naming word row r.
    template <class TRow> void Link(int32 Sheet, int32 Count)
    {
        SkillHelpTest_Link<TRow>(Sheets, Sheet, Count);
    }
    // Row Row of a message or word sheet now holds Text.
    void Reword(int32 Sheet, int32 Row, std::u16string_view Text)
    {
        const FPellCodes Codes = Word(Text);
        Sheets.Poke<int32>(
            Sheet, Row, 0,
            Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size())));
    }

    UDaxMenuInfoSkillHelpCtrl* OpenScreen()
    {
        DaxMenuInfo_SetSkillHelpOpen(true);
        UDaxMenuInfoSkillHelpCtrl* Ctrl = DaxMenuInfo_GetSkillHelpCtrl();
        EXPECT_NE(Ctrl, nullptr);
        return Ctrl;
    }
    template <class T> static T* Panel(UDaxMenuInfoSkillHelpCtrl* Ctrl, int32 Slot)
    {
        return Ctrl ? Cast<T>(Ctrl->GetPanel(Slot)) : nullptr;
    }

    // The plain text of a panel's text N; "<none>" without a text.
    static std::u16string TextOf(const UPellGeneralWindow* Window, int32 N)
    {
        if (!Window || N < 0 || size_t(N) >= Window->OwnedTexts.size())
            return u"<none>";
        const FPellTextEntry* Text = PellMessageManager::Get().FindText(Window->OwnedTexts[size_t(N)].Handle);
        return Text ? PellMessageManager::ToPlainText(Text->Codes).Str() : u"<none>";
    }
    // The colour a panel's text N was last drawn in.
    static FLinearColor ColourOf(const UPellGeneralWindow* Window, int32 N)
    {
        if (!Window || N < 0 || size_t(N) >= Window->OwnedTexts.size())
            return FLinearColor(-1.0f, -1.0f, -1.0f, -1.0f);
        const FPellTextEntry* Text = PellMessageManager::Get().FindText(Window->OwnedTexts[size_t(N)].Handle);
        return Text ? Text->Colour : FLinearColor(-1.0f, -1.0f, -1.0f, -1.0f);
    }
};
