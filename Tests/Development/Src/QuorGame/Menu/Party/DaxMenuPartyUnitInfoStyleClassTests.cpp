// The class and character message panels of the large unit-info screen: the
// names and the message followed through the sheets from the shown unit,
// each link that is negative or past its sheet giving the blank text, and
// the rebuild on a unit change or after Invalidate.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoStyleTestKit.h"

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"

#include <functional>

#include <gtest/gtest.h>

using namespace StyleKit;

namespace
{
// Widget ids in the two panels' layouts; the first four are drawn by Class and MESSAGE by Txt.
constexpr int32 CLASS_CAPTION = 390, BREED_CAPTION = 391, CLASS_NAME = 392, BREED_NAME = 393, MESSAGE = 433;

std::u16string Plain(const FPellCodes& Codes)
{
    return std::u16string(*PellMessageManager::ToPlainText(Codes));
}

TEST_F(FDaxPartyStyleTest, EachLinkOfTheChainsThatIsMissingBlanksOnlyItsText)
{
    using namespace PartyKit;
    struct FCase
    {
        const char* Name;
        std::function<void()> Break;
        std::u16string Class, Breed, Message;
    };
    // Gives back a function that writes later, since the table is built before the loop refills
    // the sheets. The arguments are captured by copy because they are gone by the time it runs.
    const auto Poke16 = [this](int32 Sheet, int32 Row, int32 At, int16 Value)
    { return [=, this]() { Sheets.Poke<int16>(Sheet, Row, At, Value); }; };
    // Always writes at offset 0, where the name's string id is in word_unit_class.
    const auto Poke32 = [this](int32 Sheet, int32 Row, int32 Value)
    { return [=, this]() { Sheets.Poke<int32>(Sheet, Row, 0, Value); }; };
    // The row count itself is the first index past the last row, so it tests the edge of the range
    // check.
    const int16 Past = int16(UNIT_COUNT);
    // All rows look at unit 2. Its class goes from t_unit_param to unit_class to word_unit_class.
    // Its breed and message go through unit_battle_pc to unit_characters and split there, so a
    // break before the split blanks both and one after it blanks just one, while the class name
    // stays C2.
    const FCase Cases[] = {
        {"every link there", []() {}, u"C2", u"B2", u"M2"},
        {"class_id -1", Poke16(QuorPlanSheet::t_unit_param, 2, UNIT_CLASS_AT, -1), u"", u"B2", u"M2"},
        {"class_id at the row count", Poke16(QuorPlanSheet::t_unit_param, 2, UNIT_CLASS_AT, Past), u"", u"B2",
         u"M2"},
        {"the class's word link negative", Poke16(QuorPlanSheet::unit_class, 2, 0, -2), u"", u"B2", u"M2"},
        {"the class's word link at the row count", Poke16(QuorPlanSheet::unit_class, 2, 0, Past), u"", u"B2",
         u"M2"},
        {"the class name's string id negative", Poke32(QuorPlanSheet::word_unit_class, 2, -1), u"", u"B2",
         u"M2"},
        {"the character's breed negative", Poke16(QuorPlanSheet::unit_characters, 2, CHARA_BREED_AT, -1),
         u"C2", u"", u"M2"},
        {"the character's breed at the row count",
         Poke16(QuorPlanSheet::unit_characters, 2, CHARA_BREED_AT, Past), u"C2", u"", u"M2"},
        {"the breed's word link at the row count", Poke16(QuorPlanSheet::unit_breed, 2, 0, Past), u"C2", u"",
         u"M2"},
        {"the message link negative", Poke16(QuorPlanSheet::unit_characters, 2, CHARA_MESSAGE_AT, -1), u"C2",
         u"B2", u""},
        {"the message link at the row count",
         Poke16(QuorPlanSheet::unit_characters, 2, CHARA_MESSAGE_AT, Past), u"C2", u"B2", u""},
        {"an empty message", [this]() { Word(QuorPlanSheet::msg_chara_message, 2, u""); }, u"C2", u"B2", u""},
        {"the character link at the row count", Poke16(QuorPlanSheet::unit_battle_pc, 2, 0, Past), u"C2", u"",
         u""},
        {"the battle record past its sheet", Poke16(QuorPlanSheet::t_unit_param, 2, UNIT_PC_AT, Past), u"C2",
         u"", u""},
    };
    const FPellCodes Blank = PellMenuScreen_BlankText();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The sheets are filled anew for each case, which undoes the break of the case before.
        UnitSheets();
        // Points unit 2 at battle record 2, the row the cases break. It has to come before Break,
        // as the last case overwrites this same field.
        Sheets.Poke<int16>(QuorPlanSheet::t_unit_param, 2, UNIT_PC_AT, 2);
        C.Break();
        // An empty Want stands for the blank text and is compared as codes with the menu's own
        // blank, not as plain text.
        const auto Check = [&Blank](const FPellCodes& Got, const std::u16string& Want)
        {
            if (Want.empty())
                EXPECT_EQ(Got, Blank);
            else
                EXPECT_EQ(Plain(Got), Want);
        };
        Check(DaxBigUnit_ClassName(2), C.Class);
        Check(DaxBigUnit_BreedName(2), C.Breed);
        Check(DaxBigUnit_CharaMessage(2), C.Message);
    }
    // Units outside t_unit_param have no row.
    for (int32 Unit : {-1, UNIT_COUNT})
    {
        EXPECT_EQ(DaxBigUnit_ClassName(Unit), Blank) << Unit;
        EXPECT_EQ(DaxBigUnit_BreedName(Unit), Blank) << Unit;
        EXPECT_EQ(DaxBigUnit_CharaMessage(Unit), Blank) << Unit;
    }
}

TEST_F(FDaxPartyStyleTest, TheTextsRebuildOnAUnitChangeAndAfterInvalidate)
{
    ASSERT_TRUE(Open());
    // Draws each panel by itself and joins class, breed and message with slashes, so three blank
    // texts read as "//".
    const auto Shown = [this]()
    {
        const std::vector<FDrawnGlyph> C = DrawAlone(Class);
        const std::vector<FDrawnGlyph> T = DrawAlone(Txt);
        return TextIn(C, Class, CLASS_NAME) + u"/" + TextIn(C, Class, BREED_NAME) + u"/" +
               TextIn(T, Txt, MESSAGE);
    };
    // Unit 0 is what the panels were made with: the placeholders stay.
    EXPECT_EQ(Shown(), u"Q/Q/Q");
    // The captions are already in place while the names still show their placeholders.
    const std::vector<FDrawnGlyph> Captions = DrawAlone(Class);
    EXPECT_EQ(TextIn(Captions, Class, CLASS_CAPTION), u"CLS");
    EXPECT_EQ(TextIn(Captions, Class, BREED_CAPTION), u"BRD");

    struct FStep
    {
        const char* Name;
        std::function<void()> Do;
        std::u16string Shown;
    };
    // The steps build on one another and must keep their order. Only a change of unit or an
    // Invalidate makes the panels read the sheets again: after unit 1's class is poked to 4 the
    // text stays C1, and it turns to C4 once the panels are invalidated.
    const FStep Steps[] = {
        {"invalidated after the controller's rebuild",
         [this]()
         {
             // The position is still 0 here, so without these calls the panels would see no change
             // of unit and keep the placeholders.
             Class->Invalidate();
             Txt->Invalidate();
         },
         u"C0/B0/M0"},
        {"the next unit", []() { UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 1; }, u"C1/B1/M1"},
        {"its class changes: the texts stay",
         [this]() { Sheets.Poke<int16>(QuorPlanSheet::t_unit_param, 1, UNIT_CLASS_AT, 4); }, u"C1/B1/M1"},
        {"until the controller invalidates the panels",
         [this]()
         {
             // Unit 1 is still the one shown, so this is what brings the poked class in; breed and
             // message come out the same as before.
             Class->Invalidate();
             Txt->Invalidate();
         },
         u"C4/B1/M1"},
        {"back to unit 0", []() { UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 0; }, u"C0/B0/M0"},
        {"a unit past t_unit_param: blank texts",
         [this]() {
             // Position 1 of the list holds UNIT_COUNT, the first unit without a row. The list
             // entry is valid and the unit is not, unlike the empty list two steps on, yet both
             // give blank texts.
             Show({0, PartyKit::UNIT_COUNT}, 1);
         },
         u"//"},
        {"unit 3", [this]() { Show({3}, 0); }, u"C3/B3/M3"},
        {"an empty unit list: blank texts", [this]() { Show({}, 0); }, u"//"},
        {"unit 3 again", [this]() { Show({3}, 0); }, u"C3/B3/M3"},
        {"no controller: the last texts stay", [this]() { Party->SetUnitInfoBigOpen(0); }, u"C3/B3/M3"},
    };
    // Each step is drawn right after it is done, so the texts must be up to date at the next draw.
    for (const FStep& S : Steps)
    {
        SCOPED_TRACE(S.Name);
        S.Do();
        EXPECT_EQ(Shown(), S.Shown);
    }
    // The images stay as well.
    const std::vector<FQuad> Drawn = Quads(Txt);
    // The controller is gone since the last step, and each of the three images must still be drawn
    // exactly once.
    for (int32 Key : {429, 430, 431})
        EXPECT_EQ(At(Drawn, Txt, Key).size(), size_t(1)) << Key;
}
} // namespace
