// The equipment-slot screen as the goods and unit-info screens drive it
// through the party menu manager: its panel shown and hidden with its state
// and held by the lock; the rows it draws for a unit's slots (names, levels,
// icons, the two-handed note, style view), the lock's slide and fade, the
// highlight and its grey switches, and the cursor's row on top with the
// shared menu cursor.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

// The common windows' kit's controller, once in this test program.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
using namespace SlotKit;
}

class DaxMenuPartyEquipSlotTest : public FDaxPartySlotTest
{
protected:
    void SetUp() override
    {
        FDaxPartySlotTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        IconTextures();
    }
};

TEST_F(DaxMenuPartyEquipSlotTest, ThePanelShowsInStateOneAndTheLockHoldsIt)
{
    Party->SetEquipSlotOpen(1);
    UDaxMenuPartyEquipSlotCtrl* Ctrl = Slots();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->GetUIScene(), Menu->GetUIScene(DAXPARTYSLOT_SCENE));
    UDaxMenuPartyEquipSlotPanelMain* Main = Ctrl->GetMainPanel();
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Main->UIScene, Ctrl->GetUIScene());
    EXPECT_EQ(Ctrl->PanelHandles.size(), 2u);
    EXPECT_EQ(Ctrl->PanelHandles[1], -1);
    Frame();
    EXPECT_FALSE(Main->IsActive()) << Main->GetState();
    struct FCase
    {
        int32 bLocked;
        int32 bShown;
        bool bVisible;
    };
    // In order: shown, hidden, shown and locked, a hide ignored while
    // locked, unlocked and hidden.
    const FCase Cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, true}, {1, 0, true}, {0, 0, false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "locked " << C.bLocked << " shown " << C.bShown);
        Party->SetEquipSlotLock(C.bLocked);
        Party->SetEquipSlotShown(C.bShown);
        for (int32 I = 0; I < 20; ++I)
            Frame({}, 0.5f);
        EXPECT_EQ(Main->IsActive(), C.bVisible) << Main->GetState();
        EXPECT_EQ(Ctrl->CurrentState, C.bVisible ? DAXPARTYSLOT_STATE_SHOWN : DAXPARTYSLOT_STATE_HIDDEN);
    }
    Party->SetEquipSlotOpen(0);
    EXPECT_FALSE(Party->IsEquipSlotOpen());
}

TEST_F(DaxMenuPartyEquipSlotTest, AClosingScreenHidesItsPanelThoughShownIsRequested)
{
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
    ASSERT_NE(Main, nullptr);
    UDaxMenuPartyEquipSlotCtrl* Ctrl = Slots();
    const int32 MainId = Ctrl->PanelHandles[0];
    Ctrl->Close();
    Ctrl->SetRequestedState(1);
    for (int32 I = 0; I < 20; ++I)
    {
        Frame({}, 0.5f);
        UPellWindow* Panel = Windows->FindWindow(MainId);
        if (!Panel)
            break;
        ASSERT_NE(Panel->GetState(), PELLWINDOW_OPEN) << "frame " << I;
        ASSERT_NE(Panel->GetState(), PELLWINDOW_SHOWING) << "frame " << I;
    }
}

TEST_F(DaxMenuPartyEquipSlotTest, RowsFollowTheUnitsSlots)
{
    struct FCase
    {
        const char* Name;
        int32 Unit;
        bool bTwoHanded; // unit 0 wields the axe
        bool bStyleView;
        std::vector<int32> Rows;
        bool bNote;
    };
    const FCase Cases[] = {
        {"sword, shield, ring, no special", 0, false, false, {0, 1, 2, 3}, false},
        {"a special item shows the fifth row", 5, false, false, {0, 1, 2, 3, 4}, false},
        {"two-handed: no sub row, the note", 0, true, false, {0, 2, 3}, true},
        {"style view: the weapons only", 5, false, true, {0, 1}, false},
    };
    Wear(5, -1, -1, -1, -1);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Wear(0, C.bTwoHanded ? AXE_RECORD : MAIN_RECORD, SUB_RECORD, EquipKey(RING), -1);
        UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots(C.Unit);
        ASSERT_NE(Main, nullptr);
        Party->SetEquipSlotOption4(C.bStyleView);
        Party->ResetEquipSlotPanel();
        const std::vector<SlotKit::FTile> Tiles = Draw(Main);
        EXPECT_EQ(DrawnRows(Tiles, Main), C.Rows);
        EXPECT_EQ((Main->Flags & DAXPARTYSLOT_TWO_HANDED) != 0, C.bTwoHanded);
        // The note (its widget's own label) is drawn beside the main weapon
        // only when two-handed.
        EXPECT_EQ(TextOf(Main, Main->Texts[DAXPARTYSLOT_NOTE_ENTRY]), "2H");
        EXPECT_EQ(GlyphsAt(Tiles, Main->GetWidgetPosition(427), 110.0f, 28.0f), C.bNote);
        Party->SetEquipSlotOpen(0);
        Frames(2);
    }
}

TEST_F(DaxMenuPartyEquipSlotTest, NamesCarryTheWeaponLevelsAndPlaceholdersShowNothing)
{
    struct FCase
    {
        const char* Name;
        int32 MainPiece;
        int32 MainLevel;
        int32 SubLevel;
        std::string Main;
        std::string Sub;
        bool bMainIcon;
        bool bSkillIcon;
    };
    const FCase Cases[] = {
        {"above 9 is held at 9", SWORD, 12, -3, "Sword+9", "Shield-3", true, true},
        {"level 0", SWORD, 0, 1, "Sword", "Shield+1", true, true},
        {"a placeholder main weapon", PLACEHOLDER, 5, -12, "none", "Shield-9", false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Record(MAIN_RECORD, C.MainPiece, C.MainLevel);
        Record(SUB_RECORD, SHIELD, C.SubLevel);
        UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
        ASSERT_NE(Main, nullptr);
        const std::vector<SlotKit::FTile> Tiles = Draw(Main);
        EXPECT_EQ(RowText(Main, 0), C.Main);
        EXPECT_EQ(RowText(Main, 1), C.Sub);
        EXPECT_EQ(RowText(Main, 2), "Ring");
        EXPECT_EQ(RowText(Main, 3), "none"); // empty slot
        EXPECT_EQ(Main->ItemIcons[0] == Blade, C.bMainIcon);
        EXPECT_EQ(Main->ItemIcons[1], ShieldIcon);
        EXPECT_EQ(Main->ItemIcons[2], Accessory);
        EXPECT_EQ(Main->ItemIcons[3], nullptr);
        EXPECT_EQ(Find(Tiles, Main, ICON[0]) >= 0, C.bMainIcon);
        EXPECT_EQ(Find(Tiles, Main, SKILL_ICON) >= 0, C.bSkillIcon);
        EXPECT_EQ(Find(Tiles, Main, ICON[3]), -1);
        Party->SetEquipSlotOpen(0);
        Frames(2);
    }
}

TEST_F(DaxMenuPartyEquipSlotTest, AnIconThatDoesNotLoadLeavesItsRowWithoutOne)
{
    // The ring's row loads its icon; the charm after it names an icon no
    // table row has.
    Wear(0, MAIN_RECORD, SUB_RECORD, EquipKey(RING), EquipKey(CHARM));
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
    ASSERT_NE(Main, nullptr);
    const std::vector<SlotKit::FTile> Tiles = Draw(Main);
    EXPECT_EQ(RowText(Main, 3), "Charm");
    EXPECT_EQ(Main->ItemIcons[2], Accessory);
    EXPECT_EQ(Main->ItemIcons[3], nullptr);
    EXPECT_GE(Find(Tiles, Main, ICON[2]), 0);
    EXPECT_EQ(Find(Tiles, Main, ICON[3]), -1);
    // The ring's row given the charm keeps no icon of the ring.
    Wear(0, MAIN_RECORD, SUB_RECORD, EquipKey(CHARM), EquipKey(CHARM));
    const std::vector<SlotKit::FTile> Again = Draw(Main);
    EXPECT_EQ(RowText(Main, 2), "Charm");
    EXPECT_EQ(Main->ItemIcons[2], nullptr);
    EXPECT_EQ(Find(Again, Main, ICON[2]), -1);
}

TEST_F(DaxMenuPartyEquipSlotTest, RowsAreRebuiltOnlyWhenTheSlotsChange)
{
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
    ASSERT_NE(Main, nullptr);
    Draw(Main);
    ASSERT_EQ(RowText(Main, 2), "Ring");
    // New names alone are not read: the slots are as they were.
    Names({u"Blade", u"Buckler", u"Band", u"Axe", u"Nothing", u"Charm"});
    Draw(Main);
    EXPECT_EQ(RowText(Main, 0), "Sword+9");
    EXPECT_EQ(RowText(Main, 2), "Ring");
    // A level changed rebuilds every row; so does the manager's reset.
    Record(MAIN_RECORD, SWORD, 2);
    Draw(Main);
    EXPECT_EQ(RowText(Main, 0), "Blade+2");
    EXPECT_EQ(RowText(Main, 2), "Band");
    Names({u"S", u"B", u"R", u"A", u"N", u"C"});
    Party->ResetEquipSlotPanel();
    Draw(Main);
    EXPECT_EQ(RowText(Main, 2), "R");
}

TEST_F(DaxMenuPartyEquipSlotTest, TheCursorsRowIsDrawnLastWithTheSharedCursorBesideIt)
{
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
    ASSERT_NE(Main, nullptr);
    struct FCase
    {
        int32 Cursor;
        uint32 Options; // lock, highlight, style view
        bool bCursorShown;
    };
    const FCase Cases[] = {{2, 0, true},
                           {0, DAXPARTYSLOT_HIGHLIGHT, true},
                           {1, DAXPARTYSLOT_LOCKED, false},
                           {1, DAXPARTYSLOT_STYLE_VIEW, false},
                           {-1, 0, false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "cursor " << C.Cursor << " options " << C.Options);
        Party->SetEquipSlotCursor(C.Cursor);
        Party->SetEquipSlotLock((C.Options & DAXPARTYSLOT_LOCKED) != 0);
        Party->SetEquipSlotHighlight((C.Options & DAXPARTYSLOT_HIGHLIGHT) != 0);
        Party->SetEquipSlotOption4((C.Options & DAXPARTYSLOT_STYLE_VIEW) != 0);
        CursorPoints.clear();
        const std::vector<SlotKit::FTile> Tiles = Draw(Main);
        const float Shift = (C.Options & DAXPARTYSLOT_HIGHLIGHT) ? Main->HighlightShift : 0.0f;
        if (C.Cursor >= 0)
        {
            // Its plate after every other row's, its highlight drawn unless
            // locked in style view.
            const int32 Plate = Find(Tiles, Main, PLATE[C.Cursor], Shift);
            ASSERT_GE(Plate, 0);
            for (int32 R : DrawnRows(Tiles, Main, Shift))
                EXPECT_TRUE(R == C.Cursor || Find(Tiles, Main, PLATE[R], Shift) < Plate) << R;
            EXPECT_GE(Find(Tiles, Main, HIGHLIGHT[C.Cursor], Shift), 0);
        }
        for (int32 R = 0; R < 5; ++R)
            EXPECT_TRUE(R == C.Cursor || Find(Tiles, Main, HIGHLIGHT[R], Shift) == -1) << R;
        if (!C.bCursorShown)
        {
            EXPECT_TRUE(CursorPoints.empty());
            continue;
        }
        ASSERT_EQ(CursorPoints.size(), 1u);
        const FPellMenuWidgetDraw At = Place(Main, HIGHLIGHT[C.Cursor]);
        EXPECT_FLOAT_EQ(CursorPoints[0].X, At.X - 15.0f);
        EXPECT_FLOAT_EQ(CursorPoints[0].Y, At.Y + At.Height * 0.5f + Shift);
    }
    EXPECT_GT(Main->HighlightShift, 0.0f);
}

TEST_F(DaxMenuPartyEquipSlotTest, AHighlightIsGreyWhereTheGoodsScreensSwitchIsOff)
{
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots(5);
    ASSERT_NE(Main, nullptr);
    Party->SetEquipSlotValues(1, 1, 0, 0, nullptr);
    struct FCase
    {
        int32 Cursor;
        bool bGrey;
    };
    // The special row's switch is its object: none is off.
    const FCase Cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}};
    const FPellMenuWidgetDraw Authored = Place(Main, HIGHLIGHT[0]);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Cursor);
        Party->SetEquipSlotCursor(C.Cursor);
        const std::vector<SlotKit::FTile> Tiles = Draw(Main);
        const int32 Highlight = Find(Tiles, Main, HIGHLIGHT[C.Cursor]);
        ASSERT_GE(Highlight, 0);
        const float Factor = C.bGrey ? 0.5f : 1.0f;
        EXPECT_NEAR(Tiles[size_t(Highlight)].Colour.R, Authored.Colour.R * Factor, 0.01f);
        EXPECT_NEAR(Tiles[size_t(Highlight)].Colour.A, Authored.Colour.A, 0.01f);
    }
    Party->SetEquipSlotValues(1, 1, 0, 0, Slots());
    Party->SetEquipSlotCursor(4);
    const std::vector<SlotKit::FTile> Tiles = Draw(Main);
    const int32 Highlight = Find(Tiles, Main, HIGHLIGHT[4]);
    ASSERT_GE(Highlight, 0);
    EXPECT_NEAR(Tiles[size_t(Highlight)].Colour.R, Authored.Colour.R, 0.01f);
}

TEST_F(DaxMenuPartyEquipSlotTest, ALockSlidesItsRowToTheReferenceAndFadesTheOthers)
{
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
    ASSERT_NE(Main, nullptr);
    const float Slide = Main->SlideOffsets[3];
    ASSERT_LT(Slide, -100.0f); // row 3 lies below the reference
    Party->SetEquipSlotCursor(3);
    Party->SetEquipSlotLock(1);
    // One step of a tenth of a second: 3.33 times the distance, at least 800
    // units and 5 alpha units a second.
    Main->Tick(0.1f);
    EXPECT_NEAR(Main->Offsets[3], -std::min(-Slide, std::max(800.0f, -3.3333333f * Slide) * 0.1f), 0.01f);
    for (int32 R : {0, 1, 2, 4})
    {
        EXPECT_NEAR(Main->Alphas[size_t(R)], 0.5f, 0.001f) << R;
        EXPECT_FLOAT_EQ(Main->Offsets[size_t(R)], 0.0f) << R;
    }
    EXPECT_FLOAT_EQ(Main->Alphas[3], 1.0f);
    for (int32 I = 0; I < 30; ++I)
        Main->Tick(0.1f);
    EXPECT_FLOAT_EQ(Main->Offsets[3], Slide);
    EXPECT_FLOAT_EQ(Main->Alphas[0], 0.0f);
    // Only the locked row draws, at the reference.
    CursorPoints.clear();
    std::vector<SlotKit::FTile> Tiles = Draw(Main);
    EXPECT_GE(Find(Tiles, Main, PLATE[3], Slide), 0);
    for (int32 R : {1, 2, 3})
        EXPECT_EQ(Find(Tiles, Main, PLATE[R]), -1) << R;
    EXPECT_TRUE(CursorPoints.empty());
    // Unlocked, they come back the same way.
    Party->SetEquipSlotLock(0);
    Main->Tick(0.1f);
    EXPECT_NEAR(Main->Alphas[0], 0.5f, 0.001f);
    for (int32 I = 0; I < 30; ++I)
        Main->Tick(0.1f);
    EXPECT_FLOAT_EQ(Main->Offsets[3], 0.0f);
    Tiles = Draw(Main);
    EXPECT_EQ(DrawnRows(Tiles, Main), (std::vector<int32>{0, 1, 2, 3}));
}

TEST_F(DaxMenuPartyEquipSlotTest, WithoutItsControllerThePanelDrawsNothing)
{
    auto* Lone = Create<UDaxMenuPartyEquipSlotPanelMain>();
    ASSERT_NE(Lone, nullptr);
    EXPECT_EQ(Lone->UIScene, nullptr);
    Lone->Show();
    Frames(10);
    EXPECT_TRUE(Draw(Lone).empty());
    Lone->Close();
}

TEST_F(DaxMenuPartyEquipSlotTest, MaterialIconsGetTheItemAndTheStylesSkillIcon)
{
    // The nine skill icons, in their table's order, and a unit in style 2.
    const TCHAR* const SkillNames[] = {TEXT("me1x_skill_icon01a"), TEXT("me1x_skill_icon02a"),
                                       TEXT("me1x_skill_icon03a"), TEXT("me1x_skill_icon06a"),
                                       TEXT("me1x_skill_icon07a"), TEXT("me1x_skill_icon08a"),
                                       TEXT("me1x_skill_icon09a"), TEXT("me1x_skill_icon04a"),
                                       TEXT("me1x_skill_icon05a")};
    std::vector<UTexture2D*> Skills;
    for (const TCHAR* Name : SkillNames)
        Skills.push_back(GiveTexture(TEXT("MENU_9100_00_INTER"), Name));
    PartyData_Character(0)->km_eq_style = 2;
    UDaxMenuPartyEquipSlotPanelMain* Main = OpenSlots();
    ASSERT_NE(Main, nullptr);
    for (int32 I = 0; I < DAXPARTYSLOT_SKILL_ICONS; ++I)
        EXPECT_EQ(Main->SkillIcons[size_t(I)], Skills[size_t(I)]) << I;
    // The skill icon drawn in place of its widget's texture.
    std::vector<SlotKit::FTile> Tiles = Draw(Main);
    const int32 AsTexture = Find(Tiles, Main, SKILL_ICON);
    ASSERT_GE(AsTexture, 0);
    EXPECT_EQ(Tiles[size_t(AsTexture)].Texture, Skills[2]->Resource);
    // The item icons are the layout's materials: each row's copy is given
    // its icon. The skill icon made a material has its copy given the
    // style's icon.
    auto* Skill = Cast<UUIImage>(Main->FindChildWidget(SKILL_ICON));
    ASSERT_TRUE(Skill && Skill->ImageComponent);
    UObject* Authored = Skill->ImageComponent->GetSurface();
    Skill->ImageComponent->SetImage(
        ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(), GetTransientPackage()));
    const auto TextureOf = [Main](int32 Slot, const TCHAR* Parameter) -> UTexture*
    {
        if (Slot >= int32(Main->MaterialCopies.size()) || !Main->MaterialCopies[size_t(Slot)])
            return nullptr;
        UTexture* Out = nullptr;
        Main->MaterialCopies[size_t(Slot)]->GetTextureParameterValue(FName(Parameter), Out);
        return Out;
    };
    Tiles = Draw(Main);
    EXPECT_EQ(TextureOf(0, TEXT("item_Icon")), Blade);
    EXPECT_EQ(TextureOf(2, TEXT("item_Icon")), Accessory);
    EXPECT_EQ(TextureOf(7, TEXT("help_Icon")), Skills[2]);
    // A style past the table takes its last icon.
    PartyData_Character(0)->km_eq_style = 12;
    Party->ResetEquipSlotPanel();
    Draw(Main);
    EXPECT_EQ(TextureOf(7, TEXT("help_Icon")), Skills[8]);
    Skill->ImageComponent->SetImage(Authored);
}
