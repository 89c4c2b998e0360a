// The tests of the growth windows and the result counters over the common
// windows' kit (the game's results scene among its scenes): the growth log
// and the sheets it names, laid out as the game's generated records lay
// them, the work rows of the counters and the menu times.
#pragma once

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleGrowthWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleResultCounters.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <cstddef>
#include <vector>

// One growth-log row as a test writes it.
struct FTestGrowthLine
{
    // -1 in the first three fields marks an empty line, so a default FTestGrowthLine serves as
    // filler for the rows after a test's own.
    int16 Unit = -1;
    int16 Message = -1;
    int32 Key = -1;  // sheet << 16 | row
    uint8 Flags = 0; // bit 0 special
};

// Base fixture for the growth and counter tests. SetUp prepares classes, menu times and sheets; a
// test then writes its log with SetLog or pokes work rows, and creates its windows over them.
class FPellBattleResultsTest : public FPellCommonWindowTest
{
protected:
    using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
    using FMainRow = FQuorPlanDatat_battle_mainworkSt;
    using FSystemRow = FQuorPlanDatat_system_workSt;

    // One frame at 30 per second, the same rate by which the frame counts of the menu table become
    // seconds.
    static constexpr float Dt = 1.0f / 30.0f;
    // "define_menu": line time 45 frames, end wait 60 frames.
    static constexpr float LineTime = 1.5f;
    // The table cell holds 60 frames, and 60 / 30 gives these 2 seconds; the line time is 45 / 30
    // = 1.5 in the same way.
    static constexpr float EndWait = 2.0f;

    void SetUp() override
    {
        // Calling StaticClass registers the classes up front, before the base SetUp loads scenes
        // and before a test creates windows of them.
        UVFXParticleSystem::StaticClass();
        UVFXParticleSystemComponent::StaticClass();
        UPellBattleGrowth::StaticClass();
        UPellBattleGrowthController::StaticClass();
        UPellBattleResultTurnNum::StaticClass();
        UPellBattleResultDefeatNum::StaticClass();
        UPellBattleResultRankNum::StaticClass();
        UPellBattleResultChainNum::StaticClass();
        auto* Table = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("DEFINE_MENU") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("define_menu")));
        // Both times are entered before the base SetUp builds the menu. The float check further
        // down proves that the menu's constants read this table and turned 45 into 1.5.
        Table->SetCell(PELLGROWTH_DEFINE_LINE_TIME, 1, TEXT("45"));
        Table->SetCell(PELLGROWTH_DEFINE_END_WAIT, 1, TEXT("60"));
        FPellCommonWindowTest::SetUp();
        ASSERT_NE(Menu->GetUIScene(PELLGROWTH_SCENE), nullptr);
        ASSERT_FLOAT_EQ(Menu->Resources.GetConstants().GetDefineMenuFloat(PELLGROWTH_DEFINE_LINE_TIME),
                        LineTime);
        // The old value is kept so that TearDown can put the global back for the tests that follow
        // in the same process.
        SavedIsGame = GIsGame;
        GIsGame = true;
        // Units 0-3 are battle characters 10-13, characters 0-3, named "Quor", "Lisse", "Ande", "Mirel".
        Sheets.SetRows(QuorPlanSheet::t_unit_param, int32(sizeof(FQuorPlanDatat_unit_paramSt)), 4);
        // Fourteen rows, because the highest battle character in use is 13 and rows count from 0.
        Sheets.SetRows(QuorPlanSheet::unit_battle_pc, int32(sizeof(FQuorPlanDataunit_battle_pcSt)), 14);
        Sheets.SetRows(QuorPlanSheet::unit_characters, int32(sizeof(FQuorPlanDataunit_charactersSt)), 4);
        for (int16 U = 0; U < 4; ++U)
        {
            // Three links lead from a unit to its name. Unit 2 holds battle character 12, row 12
            // holds character 2, and row 2 of the character words is "Ande".
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_param, U, 6, int16(10 + U));
            Sheets.Poke<int16>(QuorPlanSheet::unit_battle_pc, 10 + U, 0, U);
            Sheets.Poke<int16>(QuorPlanSheet::unit_characters, U, 0, U);
        }
        SheetRows(QuorPlanSheet::word_character, {{TEXT("chr_quor"), Codes(u"Quor")},
                                                  {TEXT("chr_lisse"), Codes(u"Lisse")},
                                                  {TEXT("chr_ande"), Codes(u"Ande")},
                                                  {TEXT("chr_mirel"), Codes(u"Mirel")}});
        SheetRows(QuorPlanSheet::msg_unit_growth, {{TEXT("grw_level"), Codes(u"Level up")},
                                                   {TEXT("grw_learn"), Codes(u"Learnt a skill")},
                                                   {TEXT("grw_magic"), Codes(u"Magic chance")}});
        SheetRows(QuorPlanSheet::word_battle_action,
                  {{TEXT("act_0"), Codes(u"Fire")}, {TEXT("act_1"), Codes(u"Ice")}});
        SheetRows(QuorPlanSheet::word_unit_class, {{TEXT("cls_0"), Codes(u"Knight")}});
        SheetRows(QuorPlanSheet::word_item_dougu, {{TEXT("itm_0"), Codes(u"Potion")}});
        // Leaves 40 empty log rows, so a test that writes no lines starts from a defined, empty
        // log.
        SetLog({});
    }
    void TearDown() override
    {
        GIsGame = SavedIsGame;
        FPellCommonWindowTest::TearDown();
    }

    static FPellCodes Codes(std::u16string_view Text) { return PellMessage_FromString(Text); }

    // Rewrites the whole log sheet. Rows fixes its size, so lines beyond that number are not
    // written; with 3 lines and the default, rows 3 to 39 become empty.
    void SetLog(const std::vector<FTestGrowthLine>& Lines, int32 Rows = 40)
    {
        const int32 Sheet = QuorPlanSheet::t_unit_battle_growth_log;
        Sheets.SetRows(Sheet, int32(sizeof(FLogRow)), Rows);
        for (int32 R = 0; R < Rows; ++R)
        {
            const FTestGrowthLine Line = R < int32(Lines.size()) ? Lines[size_t(R)] : FTestGrowthLine{};
            // Field positions come from offsetof on the generated record, so these pokes follow
            // the record if its layout changes.
            Sheets.Poke<int16>(Sheet, R, offsetof(FLogRow, km_log_unit), Line.Unit);
            Sheets.Poke<int16>(Sheet, R, offsetof(FLogRow, km_log_message), Line.Message);
            Sheets.Poke<int32>(Sheet, R, offsetof(FLogRow, km_log_name), Line.Key);
            Sheets.Poke<uint8>(Sheet, R, offsetof(FLogRow, km_log_is_magic), Line.Flags);
        }
    }
    // Packs a sheet and a row into one number: sheet 2, row 5 gives 0x00020005. The row must fit
    // in the low 16 bits, or it would alter the sheet part.
    static int32 Key(int32 Sheet, int32 Row) { return (Sheet << 16) | Row; }

    // The height of one row and of the panel of the scene in use.
    float RowHeight() { return PellUI_FindChildWidget(Menu->GetUIScene(PELLGROWTH_SCENE), 4)->Size.Y; }
    // Reads the size from the loaded scene at the time of the call, so expectations built on it
    // follow the scene's layout. SetUp has already checked that the scene exists.
    float PanelHeight() { return PellUI_FindChildWidget(Menu->GetUIScene(PELLGROWTH_SCENE), 82)->Size.Y; }

    bool SavedIsGame = false;
};
