// The tests of the party menu's mascot screen: the info screens' kit with
// the 300 system sounds and the party scenes of the content, the mascot's
// sheets made by the test (a level table whose levels 3 and 4 share their
// thresholds, five skills, their words and helps), a mascot character row
// over an empty mesh, a canvas scene for the menu lights, and the shared
// cursor's requests recorded.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelModelDisp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelParam.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelSkillHelp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelSkillList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelTitle.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include <memory>
#include <string>
#include <vector>

namespace MascotKit
{
using FWorkRow = FQuorPlanDatat_mascot_workSt;
using FLevelRow = FQuorPlanDatamascot_levelSt;
using FSkillRow = FQuorPlanDatamascot_skillSt;
inline constexpr uint8 UP = 28, DOWN = 29, CANCEL = 33;
// Str thresholds of levels 1 to 5; See's are twice, Art's three times them.
inline constexpr int32 Thresholds[5] = {0, 100, 300, 300, 600};
// The words: level names "L1".."L5" in rows 1-5, skill names "s1".."s5" in
// rows 11-15; the helps "h1".."h5" in rows 1-5.
inline std::u16string Digit(const char16_t* Prefix, int32 N)
{
    // The digit is made by adding N to the character '0', so N has to lie within 0 to 9:
    // Digit(u"L", 3) gives "L3", while 10 would give the character after '9' instead of two
    // digits.
    return std::u16string(Prefix) + char16_t(u'0' + N);
}
} // namespace MascotKit

// The image kit's flat textures.
struct FMascotFlatTextures : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    // gtest leaves TestBody pure virtual, so the empty body makes this struct a concrete fixture.
    // The struct has no tests of its own; the using line above republishes FillNamed as public, so
    // that fixtures outside the image kit can call it.
    void TestBody() override {}
};

// Each test starts with the sheets filled and the party menu at hand, but with the mascot screen
// still closed. Tests therefore change sheets, skills or the character row first and call
// OpenMascot afterwards.
class FDaxPartyMascotTest : public FMenuScreenTest
{
protected:
    void SetUp() override
    {
        // StaticClass is called on these classes before the base SetUp and StaticInitClasses run,
        // so their class objects already exist by then.
        for (UClass* C : {UDaxMenuPartyMascotCtrl::StaticClass(), UDaxMenuPartyMascotPanelModelDisp::StaticClass(),
                          UDaxMenuPartyMascotPanelParam::StaticClass(),
                          UDaxMenuPartyMascotPanelSkillList::StaticClass(),
                          UDaxMenuPartyMascotPanelSkillHelp::StaticClass(),
                          UDaxMenuPartyMascotPanelTitle::StaticClass(), UDaxMenuInfoPanelCursor::StaticClass(),
                          USkeletalMesh::StaticClass()})
            ASSERT_NE(C, nullptr);
        FMenuScreenTest::SetUp();
        UObject::StaticInitClasses();
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        // A fatal assertion inside a helper returns from that helper alone. The check after the
        // call is what stops SetUp when the scenes could not be imported, and the same holds for
        // the sounds below.
        ASSERT_FALSE(HasFatalFailure());
        AddSystemSounds(300);
        ASSERT_FALSE(HasFatalFailure());
        FMascotFlatTextures::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));

        // The links are global and outlive the fixture, while the lambda put in here holds this.
        // The copy lets TearDown take the lambda out again before the fixture is gone.
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        SavedMenuLinks = PellMenuManager_GetLinks();
        // The scene needs World, so it is made after the base SetUp. The link hands out a bare
        // pointer that is read from LightScene at each call; ownership stays with the fixture.
        LightScene = std::make_unique<FScene>(World);
        PellMenuManager_GetLinks().GetCanvasScene = [this] { return static_cast<FSceneInterface*>(LightScene.get()); };

        MascotSheets();
        Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr);
    }
    void TearDown() override
    {
        // gtest runs TearDown even when SetUp stopped at a failed assertion, and Party is still
        // null then.
        if (Party)
            Party->CloseAll();
        // Destroy is called for every slot index, so a model left behind by a test that ended
        // early goes too.
        if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
            for (int32 Slot = 0; Slot < int32(Global->MenuModels.size()); ++Slot)
                MenuModel_Destroy(Slot);
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        FMenuScreenTest::TearDown();
        // The menu links go back only after the base TearDown, and the scene is freed after that.
        // In this order GetCanvasScene never hands out a scene that has already been freed.
        PellMenuManager_GetLinks() = SavedMenuLinks;
        LightScene.reset();
        for (UObject* Kept : KeptObjects)
            Kept->RemoveFromRoot();
    }

    // The row pointer is cast and dereferenced without a check. The sheet must already have this
    // row, and T must be the struct its rows were sized for, as TypedRows<T> does. The reference
    // points into the sheet's own memory, so a write through it changes what the screen reads.
    template <class T> T& SheetRow(int32 Sheet, int32 Row)
    {
        return *reinterpret_cast<T*>(Set->Sheets[size_t(Sheet)].GetRow(Row));
    }
    template <class T> void TypedRows(int32 Sheet, int32 Count) { Sheets.SetRows(Sheet, int32(sizeof(T)), Count); }
    // Text rows by index; an empty text leaves its row with no string.
    void TextRows(int32 Sheet, int32 Count, const std::vector<std::pair<int32, std::u16string>>& Texts)
    {
        // A row is four bytes wide: one int32 at offset 0 that takes the value AddString returns.
        // Count must be greater than the highest row index in Texts, so names up to row 15 need 16
        // rows.
        Sheets.SetRows(Sheet, 4, Count);
        for (const auto& [Row, Text] : Texts)
        {
            // The codes go over as raw bytes with an explicit length, so a zero byte among them
            // does not cut the text short.
            const FPellCodes Codes = FCodes().Text(Text).End();
            Sheets.Poke<int32>(
                Sheet, Row, 0,
                Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size())));
        }
    }

    // The tables; the work row names levels 1, skills 1, 2 and 3.
    void MascotSheets()
    {
        using namespace MascotKit;
        // Level names and skill names share one sheet. The offset of 10 keeps them apart: for N =
        // 3 the level name "L3" lands in row 3 and the skill name "s3" in row 13.
        std::vector<std::pair<int32, std::u16string>> Words, Helps;
        for (int32 N = 1; N <= 5; ++N)
        {
            Words.push_back({N, Digit(u"L", N)});
            Words.push_back({10 + N, Digit(u"s", N)});
            Helps.push_back({N, Digit(u"h", N)});
        }
        TextRows(QuorPlanSheet::word_mascot_skill, 16, Words);
        TextRows(QuorPlanSheet::msg_mascot_skill, 6, Helps);
        TypedRows<FLevelRow>(QuorPlanSheet::mascot_level, 5);
        for (int32 L = 0; L < 5; ++L)
        {
            // The row index is the level less one. Row 1 is level 2, with thresholds of 100 for
            // Str, 200 for See and 300 for Art. Rows 2 and 3 hold equal thresholds, which gives
            // level 3 a span of 0.
            FLevelRow& R = SheetRow<FLevelRow>(QuorPlanSheet::mascot_level, L);
            R.km_level = u_char(L + 1);
            R.km_str_exp = Thresholds[L];
            R.km_see_exp = 2 * Thresholds[L];
            R.km_art_exp = 3 * Thresholds[L];
            R.km_str_name = R.km_see_name = u_short(L + 1);
            R.km_art_name = u_short(L == 4 ? 40 : L + 1); // Art's last name has no word
        }
        TypedRows<FSkillRow>(QuorPlanSheet::mascot_skill, 6);
        // Here the row index is the skill's id itself, unlike the level table. Row 0 is left
        // unfilled, and a 0 in the work row stands for an empty slot.
        for (int32 S = 1; S <= 5; ++S)
        {
            FSkillRow& R = SheetRow<FSkillRow>(QuorPlanSheet::mascot_skill, S);
            R.km_name_id = u_short(10 + S);
            R.km_help_id = u_short(S);
            R.km_skill_level = 1;
        }
        TypedRows<FWorkRow>(QuorPlanSheet::t_mascot_work, 1);
        // SetSkills writes through Work(), so the work sheet must have its row before this call.
        SetSkills({1, 2, 3, 0, 0, 0, 0});
        FWorkRow& W = Work();
        W.km_str_level = W.km_see_level = W.km_art_level = 1;
    }
    MascotKit::FWorkRow& Work() { return SheetRow<MascotKit::FWorkRow>(QuorPlanSheet::t_mascot_work, 0); }
    // The three tracks' work levels and experience.
    void SetTracks(int32 StrLevel, int32 StrExp, int32 SeeLevel, int32 SeeExp, int32 ArtLevel, int32 ArtExp)
    {
        MascotKit::FWorkRow& W = Work();
        W.km_str_level = s_char(StrLevel);
        W.km_str_exp = StrExp;
        W.km_see_level = s_char(SeeLevel);
        W.km_see_exp = SeeExp;
        W.km_art_level = s_char(ArtLevel);
        W.km_art_exp = ArtExp;
    }
    void SetSkills(std::array<int32, 7> Ids)
    {
        MascotKit::FWorkRow& W = Work();
        // This is the slot order in which the screen is expected to list skills; changing it would
        // change what the order test proves. A shorter brace list passed as Ids fills the
        // remaining slots with 0.
        s_short* Slots[7] = {&W.km_saisyu_loop_id,       &W.km_normal_count_add_id, &W.km_rare_appear_add_id,
                             &W.km_rare_count_add_id,    &W.km_treasure_rank_add_id, &W.km_treasure_count_add_id,
                             &W.km_money_add_id};
        for (size_t I = 0; I < 7; ++I)
            *Slots[I] = s_short(Ids[I]);
    }
    // The mascot's character row, labelled, over an empty mesh of the name
    // the menu models compose for its model.
    void MascotCharacter(const TCHAR* Label = TEXT("MASCOT"))
    {
        const int32 Sheet = QuorPlanSheet::unit_characters;
        // Two rows are made so that the labelled character can stand in row 1; row 0 stays without
        // a label.
        Sheets.SetRows(Sheet, int32(sizeof(FQuorPlanDataunit_charactersSt)), 2);
        Set->Sheets[size_t(Sheet)].Labels[1] = FName(Label);
        Sheets.AddMember(Sheet, TEXT("km_StrNo_model_name"), QPMT_String,
                         int32(offsetof(FQuorPlanDataunit_charactersSt, km_StrNo_model_name)), 0, 0);
        // The length of 7 counts the six characters and the closing zero, which a string_view made
        // from the bare literal would leave out.
        Sheets.Poke<int32>(Sheet, 1, int32(offsetof(FQuorPlanDataunit_charactersSt, km_StrNo_model_name)),
                           Sheets.AddString(std::string_view("MO2010\0", 7)));
        // A mesh already loaded under this name is kept. The image test relies on that: it loads
        // the content's mesh first and then calls this for the character row alone.
        if (!FindObject<USkeletalMesh>(CreatePackage(TEXT("MO2010_00_00")), TEXT("MO2010_SK_00")))
        {
            auto* Mesh = ConstructObject<USkeletalMesh>(USkeletalMesh::StaticClass(), CreatePackage(TEXT("MO2010_00_00")),
                                                        FName(TEXT("MO2010_SK_00")));
            Mesh->LODModels.emplace_back();
            // The root reference keeps the mesh from being garbage collected while the test runs.
            // KeptObjects remembers it so that TearDown can take the reference away.
            Mesh->AddToRoot();
            KeptObjects.push_back(Mesh);
        }
    }

    // The screen opened by its way in; the frames run until the skill list
    // takes keys (null when it never does).
    UDaxMenuPartyMascotCtrl* OpenMascot()
    {
        Party->SwitchToMascot(1);
        // List() is asked again on each pass because it is null until the controller and its panel
        // exist. The limit of 200 frames turns a screen that never opens into a null result
        // instead of an endless loop.
        for (int32 I = 0; I < 200 && (!List() || List()->GetState() != PELLWINDOW_OPEN); ++I)
            Frame();
        return List() && List()->GetState() == PELLWINDOW_OPEN ? Mascot() : nullptr;
    }
    UDaxMenuPartyMascotCtrl* Mascot() const
    {
        // The id is looked up among the live windows on each call, so the result turns null once
        // the screen has closed. Tests use that as their sign of closing.
        return Party->MascotCtrlId > 0 ? Windows->FindWindow<UDaxMenuPartyMascotCtrl>(Party->MascotCtrlId) : nullptr;
    }
    template <class T> T* Panel(int32 Slot) const
    {
        // Null comes back when the screen is not there, when the slot has no window, or when its
        // window is of another class than T.
        UDaxMenuPartyMascotCtrl* Ctrl = Mascot();
        return Ctrl ? Cast<T>(Ctrl->FindPanelWindow(Slot)) : nullptr;
    }
    UDaxMenuPartyMascotPanelSkillList* List() const { return Panel<UDaxMenuPartyMascotPanelSkillList>(DAXMASCOT_SLOT_SKILL_LIST); }
    UDaxMenuPartyMascotPanelSkillHelp* Help() const { return Panel<UDaxMenuPartyMascotPanelSkillHelp>(DAXMASCOT_SLOT_SKILL_HELP); }
    UDaxMenuPartyMascotPanelParam* Param() const { return Panel<UDaxMenuPartyMascotPanelParam>(DAXMASCOT_SLOT_PARAM); }
    UDaxMenuPartyMascotPanelModelDisp* Model() const { return Panel<UDaxMenuPartyMascotPanelModelDisp>(DAXMASCOT_SLOT_MODEL); }

    // One panel drawn alone on a fresh canvas: its tiles.
    std::vector<FDrawnGlyph> DrawAlone(UPellWindow* Window)
    {
        // The result of this first call is dropped, so that the second one returns only the tiles
        // this window draws.
        Glyphs();
        Window->Draw(Canvas.get());
        return Glyphs();
    }
    // The text a drawing shows: its fake-font characters in order.
    static std::u16string Chars(const std::vector<FDrawnGlyph>& Tiles)
    {
        std::u16string Out;
        // The range from '0' to 'z' covers the digits and Latin letters that the kit's words are
        // made of. Tiles outside it, such as frames and gauges, are left out, and the order of
        // drawing is kept.
        for (const FDrawnGlyph& Tile : Tiles)
            if (Tile.Char >= u'0' && Tile.Char <= u'z')
                Out += Tile.Char;
        return Out;
    }

    UDaxMenuParty* Party = nullptr;
    FDaxMenuInfoLinks SavedInfoLinks;
    FPellMenuManagerLinks SavedMenuLinks;
    std::unique_ptr<FScene> LightScene;
    // Each entry is one request to place the shared cursor. Tests clear the list before a draw in
    // order to count that draw's requests alone.
    std::vector<FVector2D> CursorPoints;
    std::vector<UObject*> KeptObjects;
};
