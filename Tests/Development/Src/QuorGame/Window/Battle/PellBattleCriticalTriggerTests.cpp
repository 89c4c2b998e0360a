// The critical-trigger window made by the battle menu over the game's scene
// 67: the ring's pace, the input window's glow, the verdicts with their
// sounds, flashes and the active union window's effect, the 1 s hold,
// automatic triggers, the key prompt tables from the bindings and caption
// records, and the prompts as drawn (key caps on the keyboard, one frame on a
// pad) in their looks.
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCriticalTrigger.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace
{
// One tick of every timed step in these tests, so 30 ticks make a second: Tick(0.5f) runs 15 of
// them.
constexpr float Dt = 1.0f / 30.0f;
using ELook = EPellCriticalTriggerLook;
using FPrompts = std::vector<std::pair<int32, ELook>>;

// The ring anchor and highlight of buttons 1..5.
constexpr int32 RingAnchors[] = {23, 22, 20, 16, 26};
// Indexed by button minus one, like the ring anchors: button 3 has its highlight on widget 21.
constexpr int32 Highlights[] = {25, 24, 21, 15, 27};
// The widget that each prompt is placed on, in button order, so prompt 1 sits on widget 8 and
// prompt 5 on widget 6.
constexpr int32 PromptWidgets[] = {8, 10, 9, 7, 6};

// One material tile as drawn.
struct FTile
{
    // Position and size are in canvas units. U and UL are the left edge and the width of the
    // texture part used, as fractions of the whole texture.
    float X, Y, W, H, U, UL;
    // Compared by address with the proxies of the window's own look instances, which tells the
    // look a tile was drawn with.
    const FMaterialRenderProxy* Material;
};

// Builds the whole battle menu rather than the trigger alone, because a verdict also has to reach
// the active union window beside it. The sheet row, bindings, captions and skins are all set by
// the fixture, so a case can change one of them and see its effect on the trigger.
class PellBattleCriticalTriggerTest : public FPellBattleHudTest
{
protected:
    void SetUp() override
    {
        UPellBattleCriticalTrigger::StaticClass();
        UPellBattleActiveUnionWindow::StaticClass();
        UPellBattleMenu::StaticClass();
        UPellMsgData::StaticClass();
        UMaterialInstanceConstant::StaticClass();
        FPellBattleHudTest::SetUp();
        // GIsGame is a global shared with the other tests of the program; TearDown puts this value
        // back.
        SavedIsGame = GIsGame;
        GIsGame = true;
        // The verdict and union status effects come from a package named with the current
        // language's suffix, the ring, glow and flashes from a common one. Both sets must exist
        // before the windows are made and look their templates up.
        const FString Local = TEXT("MENU_1030_01") + Pell_CurrentLanguageSuffix();
        for (const TCHAR* Name : {TEXT("ui_btl_trigger_timing_001"), TEXT("ui_btl_trigger_timing_002"),
                                  TEXT("ui_btl_trigger_timing_004"), TEXT("ui_btl_success_001"),
                                  TEXT("ui_btl_success_002")})
            System(TEXT("MENU_1030_00_INTER"), Name);
        for (const TCHAR* Name : {TEXT("ui_btl_tooearly_001"), TEXT("ui_btl_perfect_001"), TEXT("ui_btl_toolate_001"),
                                  TEXT("ui_btl_miss_001"), TEXT("ui_btl_union_status_001"),
                                  TEXT("ui_btl_union_status_002"), TEXT("ui_btl_union_status_003")})
            System(*Local, Name);
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
        // One row of 8 bytes: the single record that SetRecord fills and Start reads.
        Sheets.SetRows(QuorPlanSheet::t_battle_menu_ct_info, 8, 1);

        // Bindings as the default key setting has them, and their captions.
        Keyboard = {Bind(u"Up", 65), Bind(u"Down", 66), Bind(u"Left", 67), Bind(u"Right", 68), Bind(u"Enter", 69)};
        // The same five command codes as on the keyboard, bound to pad keys, so the device setting
        // alone decides which key a command leads to.
        Pad = {Bind(u"XboxTypeS_DPad_Up", 65), Bind(u"XboxTypeS_DPad_Down", 66), Bind(u"XboxTypeS_DPad_Left", 67),
               Bind(u"XboxTypeS_DPad_Right", 68), Bind(u"XboxTypeS_A", 69)};
        // The lists are handed out by pointer to the fixture's members, so a case that edits
        // Keyboard, Pad or Further changes what the next BuildKeyPromptTables reads without a new
        // link. The position counts: 0 is the keyboard, 1 the pad, then the three further lists.
        PellMessage_GetLinks().GetBindingLists = [this](UObject*) -> TArray<const TArray<FQuorKeyBind>*>
        { return {&Keyboard, &Pad, &Further[0], &Further[1], &Further[2]}; };
        // The order matters. "Escape" is bound to no command here and stands first because the
        // first record lends its frame to a key without a caption. "Down" must stay at index 1,
        // where two cases change its keyboard type. The captions differ from most key names, so a
        // label shows that the record was used.
        Messages().KeyCaptions = {
            {u"Escape", 0, u"Es", 60, 32, 60, 32, -1}, {u"Down", 0, u"Dn", 60, 32, 60, 32, -1},
            {u"Right", 0, u"Rt", 60, 32, 60, 32, -1},  {u"Left", 0, u"Lt", 60, 32, 60, 32, -1},
            {u"Up", 0, u"Up", 60, 32, 60, 32, -1},     {u"Enter", 0, u"Enter", 80, 32, 80, 32, -1},
            {u"XboxTypeS_DPad_Down", 1, u"D", 40, 40, 40, 40, -1},
            {u"XboxTypeS_DPad_Right", 1, u"R", 40, 40, 40, 40, -1},
            {u"XboxTypeS_DPad_Left", 1, u"L", 40, 40, 40, 40, -1},
            {u"XboxTypeS_DPad_Up", 1, u"U", 40, 40, 40, 40, -1},
            {u"XboxTypeS_A", 1, u"A", 40, 40, 40, 40, -1},
        };
        // Skins of key types 0 (keyboard) and 1 (pad): a material per look,
        // captions 8, 6 into the frame in the look's colour.
        Menu->Resources.KeyFrameSkins.assign(2, FPellKeyFrameSkin());
        // Each pair of key type and look gets a material of its own, so a tile's material names
        // exactly one pair.
        for (int32 Type = 0; Type < 2; ++Type)
            for (int32 L = 0; L < int32(ELook::Count); ++L)
            {
                auto* Material = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
                // Rooted so that garbage collection cannot take a material that the test still
                // points at. TearDown takes each one off the root again through the Materials
                // list.
                Material->AddToRoot();
                Materials.push_back(Material);
                FPellKeyFrameVariant& V = Menu->Resources.KeyFrameSkins[size_t(Type)].CriticalTrigger[size_t(L)];
                V.Material = Material;
                V.Colour = FLinearColor(1.0f, 0.5f, 0.25f, 1.0f);
                V.CaptionScale = 1.0f;
                V.CaptionOffsetX = 8.0f;
                V.CaptionOffsetY = 6.0f;
            }

        // Must come after the bindings, captions and skins: the keyboard cases draw their prompts
        // without rebuilding the tables, so the tables have to be right from the window's creation
        // on.
        Menu->CreateBtlMenu();
        Battle = Menu->GetBtlMenu();
        ASSERT_NE(Battle, nullptr);
        // Both windows belong to the battle menu. These pointers are only borrowed and end with
        // ReleaseBtlMenu.
        Trigger = Battle->GetCriticalTrigger();
        Active = Battle->GetActiveUnionWindow();
        ASSERT_NE(Trigger, nullptr);
        ASSERT_NE(Active, nullptr);
        // Scales of their own, so that each effect shows which widget placed it.
        for (int32 K = 0; K < PELLCT_BUTTONS; ++K)
        {
            // Three different scales for three kinds of widget: 1.25 on a ring anchor, 0.75 on a
            // highlight and, below, 1.5 on the verdict's widget 11. An effect with the right
            // position but the wrong scale took it from another widget.
            SetScale(RingAnchors[K], 1.25f);
            SetScale(Highlights[K], 0.75f);
        }
        SetScale(11, 1.5f);
        // Played() hands over the sounds so far and empties the log, so a test starts without
        // those of the setup.
        Played();
    }
    void TearDown() override
    {
        // The windows go before the materials leave the root, since the trigger's own look
        // instances have these materials as their parents.
        Menu->ReleaseBtlMenu();
        for (UMaterialInstanceConstant* Material : Materials)
            Material->RemoveFromRoot();
        // The caption records and the engine settings outlive the fixture, so they are put back
        // here; otherwise a pad case would leave the next test on the pad.
        Messages().KeyCaptions.clear();
        Engine->nSettingInputDeviceType = 0;
        Engine->nSettingInputKeyboardType = 0;
        GIsGame = SavedIsGame;
        FPellBattleHudTest::TearDown();
    }

    void SetScale(int32 Widget, float Scale)
    {
        // The cast gives null both for a missing widget and for one that is no effect widget. The
        // ASSERT leaves only this helper: the test is marked as failed, but the caller runs on.
        auto* Vfx = Cast<UPellUIVFX>(Trigger->FindChildWidget(Widget));
        ASSERT_NE(Vfx, nullptr) << Widget;
        Vfx->m_Scale = Scale;
    }

public:
    // Static and public because the image fixture further down, which does not derive from this
    // class, makes its bindings with it too.
    static FQuorKeyBind Bind(const char16_t* Name, uint8 VKey)
    {
        FQuorKeyBind B;
        B.KeyName = FName(Name);
        B.VKey = VKey;
        return B;
    }

protected:
    void SetRecord(int32 Button, int32 Start, int32 End)
    {
        // The record's layout in row 0: the button as one byte at offset 0, the start frame as 16
        // bits at offset 2 and the end frame as 16 bits at offset 4.
        Sheets.Poke<uint8>(QuorPlanSheet::t_battle_menu_ct_info, 0, 0, uint8(Button));
        Sheets.Poke<uint16>(QuorPlanSheet::t_battle_menu_ct_info, 0, 2, uint16(Start));
        Sheets.Poke<uint16>(QuorPlanSheet::t_battle_menu_ct_info, 0, 4, uint16(End));
    }
    // The trigger started for the record and run until open.
    void Open(int32 Button, int32 Start = 12)
    {
        // The end frame is fixed at ten after the start: the default gives a record of 12 to 22.
        SetRecord(Button, Start, Start + 10);
        Trigger->Start();
        // At most 100 ticks, so a window that never opens fails the check below instead of hanging
        // the test. When the window is already up from an earlier round, the loop runs no tick at
        // all.
        for (int32 I = 0; I < 100 && Trigger->GetState() != PELLWINDOW_OPEN; ++I)
            Trigger->Tick(Dt);
        ASSERT_EQ(Trigger->GetState(), PELLWINDOW_OPEN);
    }
    void Tick(float Seconds)
    {
        // The small slack absorbs the rounding of the summed steps. Without it a sum just under
        // the target would add one tick, and the cases that stop shortly before a limit would
        // shift.
        for (float T = 0.0f; T < Seconds - 1e-4f; T += Dt)
            Trigger->Tick(Dt);
    }
    // The indexes of the effects shown now.
    std::set<int32> Shown() const
    {
        // Empty slots are passed over, and a window whose effects are released gives an empty set.
        std::set<int32> Out;
        for (int32 I = 0; I < int32(Trigger->m_Effects.size()); ++I)
            if (Trigger->m_Effects[size_t(I)] && Trigger->m_Effects[size_t(I)]->bDisp)
                Out.insert(I);
        return Out;
    }
    // The centre of a widget of the scene on screen, as the window places it.
    FVector2D Centre(int32 Id)
    {
        // This is a function with a result, so it cannot use ASSERT. It reports the missing widget
        // and returns a zero point instead of reading through null.
        UUIObject* Widget = Trigger->FindChildWidget(Id);
        EXPECT_NE(Widget, nullptr) << Id;
        if (!Widget)
            return {};
        // The widget's positions are summed up its parents as far as widget 19, which serves as
        // the scene's origin, and the window's own position is added to that.
        return FVector2D(Trigger->X, Trigger->Y) + Widget->GetPositionSumTo(Trigger->FindChildWidget(19)) +
               Widget->Size * 0.5f;
    }
    // Half and Corner do not check for null, so they may only be asked for widgets that the scene
    // has.
    FVector2D Half(int32 Id) { return Trigger->FindChildWidget(Id)->Size * 0.5f; }
    FVector2D Corner(int32 Id)
    {
        UUIObject* Widget = Trigger->FindChildWidget(Id);
        return FVector2D(Trigger->X, Trigger->Y) + Widget->GetPositionSumTo(Trigger->FindChildWidget(19));
    }
    void ExpectAt(int32 Effect, int32 Widget, float Scale)
    {
        // Position and scale together show which widget placed the effect: the position must be
        // the centre of the widget, and the scale is one that SetUp gave to its kind only.
        UParticleSystemComponent* Component = Trigger->m_Effects[size_t(Effect)];
        const FVector At = GetComponentScreenPosition(*Component);
        const FVector2D Want = Centre(Widget);
        EXPECT_FLOAT_EQ(At.X, Want.X) << "effect " << Effect << " over " << Widget;
        EXPECT_FLOAT_EQ(At.Y, Want.Y) << "effect " << Effect << " over " << Widget;
        EXPECT_FLOAT_EQ(Component->Scale, Scale) << "effect " << Effect;
    }
    // The material tiles and the glyph tiles of the window's draw.
    void DrawTrigger(std::vector<FTile>& Tiles, std::vector<FDrawnGlyph>& Glyphs)
    {
        // A new canvas for each call, so the pending batches hold this one draw and nothing
        // earlier. The results are appended to the two lists, so a test that draws twice clears
        // them in between.
        Canvas = std::make_unique<FCanvas>(&Target);
        Trigger->Draw(Canvas.get());
        // Each tile is four vertices in a row; its rectangle is the smallest and largest value
        // among them, whatever their order.
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f, MinU = 1e9f, MaxU = -1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    const auto& V = Batch.Vertices[J];
                    MinX = std::min(MinX, V.Position.X);
                    MinY = std::min(MinY, V.Position.Y);
                    MaxX = std::max(MaxX, V.Position.X);
                    MaxY = std::max(MaxY, V.Position.Y);
                    MinU = std::min(MinU, V.TextureCoordinate.X);
                    MaxU = std::max(MaxU, V.TextureCoordinate.X);
                }
                // A batch with a material is a key frame, one without is caption text. The
                // character of a glyph is read back from its left texture edge: 'D' is 68, so its
                // U is 68 / 256, and rounding the product gives 68 again.
                if (Batch.Material)
                    Tiles.push_back({MinX, MinY, MaxX - MinX, MaxY - MinY, MinU, MaxU - MinU, Batch.Material});
                else
                    Glyphs.push_back({MinX, MinY, MaxX - MinX, MaxY - MinY, Batch.Vertices[I].Color,
                                      TCHAR(std::lround(MinU * 256.0f))});
            }
    }
    // The window's own instance over the look's shared one (none yet: null).
    UMaterialInstanceConstant* OwnLook(int32 KeyType, ELook Look) const
    {
        // The own instance is found by its parent, so the tests do not depend on the order in
        // which the window stores its instances.
        const UMaterialInstanceConstant* Shared =
            Menu->Resources.KeyFrameSkins[size_t(KeyType)].CriticalTrigger[size_t(Look)].Material;
        for (UMaterialInstanceConstant* Own : Trigger->m_LookMaterials)
            if (Own && Own->Parent == Shared)
                return Own;
        return nullptr;
    }
    const FMaterialRenderProxy* LookMaterial(int32 KeyType, ELook Look) const
    {
        // Null until the look has been drawn. A tile always has a material, so comparing it with a
        // look that was not drawn fails as it should.
        const UMaterialInstanceConstant* Own = OwnLook(KeyType, Look);
        return Own ? Own->GetRenderProxy() : nullptr;
    }
    // Label k of the prompt tables as characters.
    static std::u16string Label(int32 K)
    {
        // K counts from 0, so it is the label of button K + 1. A key without any message gives an
        // empty string, which differs from a label that holds the codes alone.
        const TArray<FString> Message = UPellBattleCriticalTrigger::s_KeyLabels->GetMessage(K);
        return Message.empty() ? std::u16string() : Message.front().Str();
    }

public:
    // The binding lists the cases change.
    TArray<FQuorKeyBind> Keyboard;
    TArray<FQuorKeyBind> Pad;
    // Positions 2 to 4 of the lists handed to the prompt tables, empty unless a case fills them.
    TArray<FQuorKeyBind> Further[3];

protected:
    bool SavedIsGame = false;
    UPellBattleMenu* Battle = nullptr;
    UPellBattleCriticalTrigger* Trigger = nullptr;
    UPellBattleActiveUnionWindow* Active = nullptr;
    // The materials that SetUp rooted, kept so that TearDown can unroot the same ones.
    std::vector<UMaterialInstanceConstant*> Materials;
};

// Two private-use characters that end each label built from a record, even when the key has no
// caption of its own. The expected labels are therefore the caption plus these.
const std::u16string Codes = {char16_t(0xE001), char16_t(0xE00B)};

// ---------------------------------------------------------------------------
// The trigger

TEST_F(PellBattleCriticalTriggerTest, InitMakesNineHiddenEffectsBindsTheLayersAndWaitsHidden)
{
    EXPECT_EQ(Trigger->UIScene, Menu->GetUIScene(PELLCT_SCENE));
    EXPECT_EQ(Trigger->FrameStyle, 0);
    EXPECT_TRUE(Trigger->AreLayersBound());
    ASSERT_EQ(Trigger->m_Effects.size(), size_t(PELLCT_EFFECTS));
    for (UParticleSystemComponent* Effect : Trigger->m_Effects)
    {
        ASSERT_NE(Effect, nullptr);
        EXPECT_TRUE(IsOnEffectActor(Effect));
        EXPECT_FALSE(Effect->bDisp);
    }
    // Effect 6 is the verdict effect of a success: the verdict effects start at 5 and follow the
    // verdict's number. It has to come from the language's package.
    EXPECT_EQ(Trigger->m_Effects[6]->Template, System(*(TEXT("MENU_1030_01") + Pell_CurrentLanguageSuffix()),
                                                      TEXT("ui_btl_perfect_001")));
    // Ticks alone must not open the window; that takes a Start.
    Tick(0.5f);
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_EQ(Trigger->m_PressedButton, -1);
    EXPECT_EQ(Trigger->m_Result, -1);
}

TEST_F(PellBattleCriticalTriggerTest, StartOpensForTheRecordWithTheRingAtTenOverTheStartFrame)
{
    struct FCase
    {
        int32 Button, StartFrame;
        float Rate;
    };
    // The ring's rate is 10 divided by the start frame: frame 8 gives 1.25 and frame 22 about
    // 0.45. Frame 0 has to give 10, the rate of frame 1, and not a division by zero.
    for (const FCase& C : {FCase{1, 8, 10.0f / 8.0f}, FCase{4, 22, 10.0f / 22.0f}, FCase{5, 15, 10.0f / 15.0f},
                           FCase{2, 0, 10.0f}})
    {
        SCOPED_TRACE(C.Button);
        // Set to a value that Start has to change, so the 0 expected below is proof of the reset.
        Active->m_CriticalIndex = 2;
        Trigger->SetResult(3, PELLCT_MISS, 0); // a verdict left from before
        // Takes the sound of the left-over verdict away, so that the last check of the round sees
        // only what Start plays, which is nothing.
        Played();
        SetRecord(C.Button, C.StartFrame, C.StartFrame + 10);
        Trigger->Start();
        // No round ticks the window, so it is still opening when the next round starts it again.
        EXPECT_EQ(Trigger->GetState(), PELLWINDOW_OPENING);
        EXPECT_EQ(Trigger->m_Button, C.Button);
        EXPECT_EQ(Trigger->m_StartFrame, C.StartFrame);
        EXPECT_EQ(Trigger->m_PressedButton, -1);
        EXPECT_EQ(Trigger->m_Result, -1);
        EXPECT_EQ(Trigger->m_TriggerFlags, 0u);
        EXPECT_EQ(Trigger->m_ResultTime, 0.0f);
        EXPECT_EQ(Shown(), (std::set<int32>{PELLCT_EFFECT_RING})) << "the verdict's effects are gone";
        EXPECT_FLOAT_EQ(Trigger->m_Effects[PELLCT_EFFECT_RING]->EffectRate, C.Rate);
        ExpectAt(PELLCT_EFFECT_RING, RingAnchors[C.Button - 1], 1.25f);
        EXPECT_EQ(Active->m_CriticalIndex, 0) << "the active union's first effect";
        EXPECT_TRUE(Played().empty());
    }
}

TEST_F(PellBattleCriticalTriggerTest, TheInputWindowLightsTheGlowOverTheExpectedButtonUntilItCloses)
{
    Open(3);
    Trigger->StartJT();
    EXPECT_EQ(Shown(), (std::set<int32>{PELLCT_EFFECT_RING, PELLCT_EFFECT_GLOW}));
    ExpectAt(PELLCT_EFFECT_GLOW, RingAnchors[2], 1.25f);
    EXPECT_EQ(Trigger->m_TriggerFlags, PELLCT_INPUT_WINDOW);
    // The end of the input window takes away the glow and its flag only. The ring runs on until a
    // verdict comes.
    Trigger->EndJT();
    EXPECT_EQ(Shown(), (std::set<int32>{PELLCT_EFFECT_RING}));
    EXPECT_EQ(Trigger->m_TriggerFlags, 0u);
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_OPEN) << "the window waits for the verdict";
    // Opened a second time and not closed by EndJT, so End itself has to take the glow down.
    Trigger->StartJT();
    Trigger->End();
    EXPECT_EQ(Shown(), (std::set<int32>{PELLCT_EFFECT_RING}));
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_HIDING);
}

TEST_F(PellBattleCriticalTriggerTest, EachVerdictPlaysItsSoundEffectsAndActiveUnionEffect)
{
    struct FCase
    {
        const char* Name;
        // Pressed is the button number, with 0 for none. Defence is the flag that turns a success
        // into the active union window's second effect.
        int32 Expected, Pressed, Verdict, Defence;
        std::vector<int32> Sounds;
        std::set<int32> Effects;
        // The expected m_CriticalIndex: 0 after any verdict but a success, 1 for a success and 2
        // for a success in defence.
        int32 ActiveMode;
        int32 WrongFlashOver; // highlight widget, 0 none
    };
    // Verdict v shows effect 5 + v, so a success shows 6. A pressed success adds effects 2 and 3,
    // an automatic one nothing. A miss adds the flash 4 only if the pressed button has a prompt on
    // screen, which button 5 does not have while 2 is expected. An unknown verdict is recorded but
    // plays and shows nothing.
    const FCase Cases[] = {
        {"too early", 2, 2, 0, 0, {74}, {5}, 0, 0},
        {"success", 2, 2, 1, 0, {73}, {6, 3, 2}, 1, 0},
        {"defence success", 4, 4, 1, 1, {73}, {6, 3, 2}, 2, 0},
        {"automatic success", 2, 0, 1, 1, {73}, {6}, 2, 0},
        {"too late", 2, 2, 2, 0, {74}, {7}, 0, 0},
        {"wrong button", 2, 3, 3, 0, {74}, {8, 4}, 0, Highlights[2]},
        {"button 5 is not on screen", 2, 5, 3, 0, {74}, {8}, 0, 0},
        {"two buttons at once on 5", 5, 5, 3, 0, {74}, {8, 4}, 0, Highlights[4]},
        {"nothing pressed", 3, 0, 3, 0, {74}, {8}, 0, 0},
        {"unknown verdict", 2, 2, 7, 0, {}, {}, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Open(C.Expected);
        // The glow is lit before each verdict, so the exact set below also proves that the verdict
        // puts it out.
        Trigger->StartJT();
        Played();
        Trigger->SetResult(C.Pressed, C.Verdict, C.Defence);
        EXPECT_EQ(Played(), C.Sounds);
        EXPECT_EQ(Shown(), C.Effects) << "ring and glow gone at once";
        EXPECT_EQ(Active->m_CriticalIndex, C.ActiveMode);
        EXPECT_EQ(Trigger->m_PressedButton, C.Pressed);
        EXPECT_EQ(Trigger->m_Result, C.Verdict);
        EXPECT_NE(Trigger->m_TriggerFlags & PELLCT_VERDICT_SHOWN, 0u);
        // Only the verdicts 0 to 3 have an effect. For verdict 7 the sum would be 12, past the end
        // of the nine effects.
        if (C.Verdict >= 0 && C.Verdict <= 3)
            ExpectAt(PELLCT_EFFECT_VERDICT + C.Verdict, 11, 1.5f);
        if (C.Effects.count(PELLCT_EFFECT_SUCCESS))
        {
            // The success flash belongs on the highlight of the expected button and the press
            // effect on its ring anchor; the different scales would show a swap.
            ExpectAt(PELLCT_EFFECT_SUCCESS, Highlights[C.Expected - 1], 0.75f);
            ExpectAt(PELLCT_EFFECT_PRESSED, RingAnchors[C.Expected - 1], 1.25f);
        }
        if (C.WrongFlashOver)
            ExpectAt(PELLCT_EFFECT_WRONG, C.WrongFlashOver, 0.75f);
    }
}

TEST_F(PellBattleCriticalTriggerTest, AVerdictHoldsOneSecondThenTheWindowHidesOnce)
{
    Open(1);
    Trigger->StartJT();
    Trigger->SetResult(1, PELLCT_SUCCESS, 0);
    // 27 ticks stay below the hold of one second, and the next 6 bring the time to 1.1 s.
    Tick(0.9f);
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_OPEN);
    Tick(0.2f);
    // Only "no longer open" is asked here, because the test does not depend on how long the
    // closing look takes. The half second that follows is enough for it to end.
    EXPECT_NE(Trigger->GetState(), PELLWINDOW_OPEN);
    Tick(0.5f);
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_HIDDEN);
    // Later ticks leave it hidden: the closing look does not run again.
    Trigger->Tick(Dt);
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_GT(Trigger->m_ResultTime, 1.0f);
}

TEST_F(PellBattleCriticalTriggerTest, EndOrANewStartCutsTheHoldShort)
{
    Open(2);
    Trigger->SetResult(3, PELLCT_MISS, 0);
    Tick(0.3f);
    // 0.3 s into the hold, so it is End that hides the window and not the hold running out.
    Trigger->End();
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_HIDING);

    Open(2);
    Trigger->SetResult(2, PELLCT_SUCCESS, 0);
    Tick(0.5f);
    // Start reads the sheet anew, so the record has to be changed before it is called.
    SetRecord(4, 10, 20);
    Trigger->Start();
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_OPEN) << "it stays up for the new prompt";
    EXPECT_EQ(Trigger->m_Button, 4);
    EXPECT_EQ(Trigger->m_PressedButton, -1);
    EXPECT_EQ(Trigger->m_TriggerFlags & PELLCT_VERDICT_SHOWN, 0u);
    // Longer than the one-second hold: had the earlier verdict's time or flag survived the new
    // Start, the window would hide here.
    Tick(1.5f);
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_OPEN) << "no hold without a verdict";
}

TEST_F(PellBattleCriticalTriggerTest, AnAutomaticTriggerShowsOnlyItsVerdictWithTheWindowHidden)
{
    Tick(0.5f);
    ASSERT_EQ(Trigger->GetState(), PELLWINDOW_HIDDEN);
    // Pressed button 0 with a success is an automatic trigger: no Start came before it, so there
    // is no ring and no prompt to flash, only the verdict.
    Trigger->SetResult(0, PELLCT_SUCCESS, 0);
    EXPECT_EQ(Played(), (std::vector<int32>{73}));
    EXPECT_EQ(Shown(), (std::set<int32>{PELLCT_EFFECT_VERDICT + PELLCT_SUCCESS}));
    EXPECT_EQ(Active->m_CriticalIndex, 1);
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_HIDDEN) << "a verdict does not open the window";
    std::vector<FTile> Tiles;
    std::vector<FDrawnGlyph> Glyphs;
    DrawTrigger(Tiles, Glyphs);
    EXPECT_TRUE(Tiles.empty());
    EXPECT_TRUE(Glyphs.empty());
    // Past the end of the hold. A window that was never up has nothing to close and stays hidden.
    Tick(1.2f);
    EXPECT_EQ(Trigger->GetState(), PELLWINDOW_HIDDEN);
}

TEST_F(PellBattleCriticalTriggerTest, ClosingReleasesTheEffectsAndTheSharedPromptTables)
{
    // Copied because closing empties the window's own list, and the components have to be examined
    // after that.
    std::vector<UParticleSystemComponent*> Effects(Trigger->m_Effects.begin(), Trigger->m_Effects.end());
    UPellMsgData* Labels = UPellBattleCriticalTrigger::s_KeyLabels;
    ASSERT_NE(Labels, nullptr);
    // The table is held by a static pointer, which does not keep an object from garbage collection
    // by itself; the root flag does.
    EXPECT_TRUE(Labels->HasAnyFlags(RF_RootSet));
    Trigger->Close();
    for (int32 I = 0; I < 30 && Trigger->GetState() != PELLWINDOW_CLOSED; ++I)
        Trigger->Tick(Dt);
    ASSERT_EQ(Trigger->GetState(), PELLWINDOW_CLOSED);
    Trigger->Tick(Dt);
    EXPECT_TRUE(Trigger->m_Effects.empty());
    // The components can still be read: one marked pending kill exists until the next garbage
    // collection, and the test runs none in between.
    for (UParticleSystemComponent* Effect : Effects)
    {
        EXPECT_FALSE(Effect->IsAttached());
        EXPECT_TRUE(Effect->IsPendingKill());
    }
    // The tables are static and not part of the window, so they have to be cleared on closing;
    // otherwise the pointers would outlast the menu's skins.
    EXPECT_EQ(UPellBattleCriticalTrigger::s_KeyLabels, nullptr);
    EXPECT_TRUE(UPellBattleCriticalTrigger::s_KeyCaptions.empty());
    EXPECT_TRUE(UPellBattleCriticalTrigger::s_KeySkins.empty());
    // Calls on the closed window touch nothing that is gone.
    Trigger->Start();
    // With the effect list empty, neither call may index into it. There is nothing to check but
    // that both return.
    Trigger->SetResult(1, PELLCT_SUCCESS, 0);
}

// ---------------------------------------------------------------------------
// The key prompt tables

TEST_F(PellBattleCriticalTriggerTest, ThePromptsTakeTheCaptionsOfTheKeysBoundToCommands66686765And69)
{
    struct FCase
    {
        const char* Name;
        int32 Device, KeyboardType;
        // The change gets the fixture by reference to its base class. A test class may not reach
        // protected members that way, which is why the binding lists are public.
        std::function<void(PellBattleCriticalTriggerTest&)> Change;
        std::vector<std::u16string> Labels; // of buttons 1..5, codes left out
        std::vector<int32> KeyTypes;        // of the records kept
    };
    const std::u16string None = u"-"; // the first record's frame, no caption
    // Buttons 1 to 5 stand for the commands 66, 68, 67, 65 and 69, so the keyboard gives Down,
    // Right, Left, Up and Enter although its list begins with Up. Erasing the second binding,
    // Down, therefore empties button 1. A record that names a keyboard type counts only for that
    // type, while the unchanged records serve type 3 as well.
    const FCase Cases[] = {
        {"keyboard", 0, 0, nullptr, {u"Dn", u"Rt", u"Lt", u"Up", u"Enter"}, {0, 0, 0, 0, 0}},
        {"pad", 1, 0, nullptr, {u"D", u"R", u"L", u"U", u"A"}, {1, 1, 1, 1, 1}},
        {"an unbound command", 0, 0, [](auto& T) { T.Keyboard.erase(T.Keyboard.begin() + 1); },
         {None, u"Rt", u"Lt", u"Up", u"Enter"}, {0, 0, 0, 0, 0}},
        {"a pad key without a record", 1, 0, [](auto& T) { T.Pad[4].KeyName = FName(TEXT("XboxTypeS_B")); },
         {u"D", u"R", u"L", u"U", None}, {1, 1, 1, 1, 0}},
        {"a further list when the device has none", 1, 0,
         [](auto& T)
         {
             // The pad loses its key for command 69, and a further list offers "Enter". Its
             // caption record is of key type 0 and not of the pad's type 1, so the first record's
             // frame is still expected.
             T.Pad.pop_back();
             T.Further[1] = {Bind(u"Enter", 69)};
         },
         {u"D", u"R", u"L", u"U", None}, {1, 1, 1, 1, 0}},
        {"names without regard to case", 0, 0, [](auto& T) { T.Keyboard[1].KeyName = FName(TEXT("DOWN")); },
         {u"Dn", u"Rt", u"Lt", u"Up", u"Enter"}, {0, 0, 0, 0, 0}},
        {"another keyboard type", 0, 3,
         [](auto&) { Messages().KeyCaptions[1].KeyboardType = 2; },
         {None, u"Rt", u"Lt", u"Up", u"Enter"}, {0, 0, 0, 0, 0}},
        {"the keyboard type asked", 0, 2,
         [](auto&) { Messages().KeyCaptions[1].KeyboardType = 2; },
         {u"Dn", u"Rt", u"Lt", u"Up", u"Enter"}, {0, 0, 0, 0, 0}},
        {"device class 3", 3, 0, nullptr, {None, None, None, None, None}, {0, 0, 0, 0, 0}},
    };
    // Each round starts from these copies, so a change made by one case cannot reach the next.
    const TArray<FQuorKeyBind> SavedKeyboard = Keyboard, SavedPad = Pad;
    const TArray<FPellKeyCaptionRecord> SavedCaptions = Messages().KeyCaptions;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Keyboard = SavedKeyboard;
        Pad = SavedPad;
        for (TArray<FQuorKeyBind>& List : Further)
            List.clear();
        Messages().KeyCaptions = SavedCaptions;
        Engine->nSettingInputDeviceType = C.Device;
        Engine->nSettingInputKeyboardType = C.KeyboardType;
        if (C.Change)
            C.Change(*this);
        // The tables have to be built after the case's change and settings. Building again
        // replaces the old entries: the sizes stay 5 through all rounds.
        UPellBattleCriticalTrigger::BuildKeyPromptTables();
        ASSERT_EQ(UPellBattleCriticalTrigger::s_KeyCaptions.size(), 5u);
        ASSERT_EQ(UPellBattleCriticalTrigger::s_KeySkins.size(), 5u);
        ASSERT_EQ(UPellBattleCriticalTrigger::s_KeyLabels->GetMessageCount(), 5);
        for (int32 K = 0; K < 5; ++K)
        {
            const auto& Record = UPellBattleCriticalTrigger::s_KeyCaptions[size_t(K)];
            ASSERT_TRUE(Record.has_value()) << K;
            // A key without a caption still has the two codes as its label.
            EXPECT_EQ(Label(K), (C.Labels[size_t(K)] == None ? std::u16string() : C.Labels[size_t(K)]) + Codes)
                << K;
            if (C.Labels[size_t(K)] == None)
            {
                EXPECT_EQ(Record->KeyName, SavedCaptions.front().KeyName) << "the first record's frame";
            }
            EXPECT_EQ(Record->KeyType, C.KeyTypes[size_t(K)]) << K;
            // Compared by address: the table points into the menu's skins instead of copying them,
            // so the skin list must not be reallocated while the tables are in use.
            EXPECT_EQ(UPellBattleCriticalTrigger::s_KeySkins[size_t(K)],
                      &Menu->Resources.KeyFrameSkins[size_t(C.KeyTypes[size_t(K)])])
                << K;
        }
    }
}

TEST_F(PellBattleCriticalTriggerTest, WithoutCaptionRecordsThePromptsDrawNothing)
{
    Messages().KeyCaptions.clear();
    UPellBattleCriticalTrigger::BuildKeyPromptTables();
    for (int32 K = 0; K < 5; ++K)
    {
        // The tables keep their five places, but each is empty, and the label lacks even the two
        // codes. Drawing has to pass over such a prompt.
        EXPECT_FALSE(UPellBattleCriticalTrigger::s_KeyCaptions[size_t(K)].has_value());
        EXPECT_EQ(UPellBattleCriticalTrigger::s_KeySkins[size_t(K)], nullptr);
        EXPECT_TRUE(Label(K).empty());
    }
    Open(1);
    std::vector<FTile> Tiles;
    std::vector<FDrawnGlyph> Glyphs;
    DrawTrigger(Tiles, Glyphs);
    EXPECT_TRUE(Tiles.empty());
    EXPECT_TRUE(Glyphs.empty());
}

// ---------------------------------------------------------------------------
// The prompts drawn

TEST_F(PellBattleCriticalTriggerTest, AKeyboardPromptIsAKeyCapOfTwelvePlusMiddlePlusTwelveCentredOnItsWidget)
{
    Open(3);
    std::vector<FTile> Tiles;
    std::vector<FDrawnGlyph> Glyphs;
    DrawTrigger(Tiles, Glyphs);
    ASSERT_EQ(Tiles.size(), 12u) << "prompts 1 to 4, three tiles each";
    // Prompt 1 (the key "Down", 60 x 32) centred on its widget.
    const FVector2D P = Corner(PromptWidgets[0]) + Half(PromptWidgets[0]) - FVector2D(30.0f, 16.0f);
    // Each row is X, width, U and UL. The ends keep a width of 12 and take 0.375 of the texture
    // each; the middle 0.25 is stretched over the rest, here 60 - 24 = 36.
    const std::vector<std::vector<float>> Want = {
        {P.X, 12, 0.0f, 0.375f}, {P.X + 12, 36, 0.375f, 0.25f}, {P.X + 48, 12, 0.625f, 0.375f}};
    for (size_t I = 0; I < 3; ++I)
    {
        EXPECT_FLOAT_EQ(Tiles[I].X, Want[I][0]) << I;
        EXPECT_FLOAT_EQ(Tiles[I].W, Want[I][1]) << I;
        EXPECT_NEAR(Tiles[I].U, Want[I][2], 1e-6) << I;
        EXPECT_NEAR(Tiles[I].UL, Want[I][3], 1e-6) << I;
        EXPECT_FLOAT_EQ(Tiles[I].Y, P.Y) << I;
        EXPECT_FLOAT_EQ(Tiles[I].H, 32.0f) << I;
        EXPECT_EQ(Tiles[I].Material, LookMaterial(0, ELook::Normal)) << I;
    }
    // Its caption at the look's offset, in the look's colour times the window's.
    ASSERT_GE(Glyphs.size(), 2u);
    // The prompts are drawn in button order, so the first glyphs belong to prompt 1.
    EXPECT_EQ(Glyphs[0].Char, u'D');
    EXPECT_EQ(Glyphs[1].Char, u'n');
    EXPECT_FLOAT_EQ(Glyphs[0].X, P.X + 8.0f);
    EXPECT_FLOAT_EQ(Glyphs[0].Y, P.Y + 6.0f);
    const FLinearColor Colour = FLinearColor(1.0f, 0.5f, 0.25f, 1.0f) * Trigger->GetColor();
    EXPECT_NEAR(Glyphs[0].Color.G, Colour.G, 1e-3);
    EXPECT_NEAR(Glyphs[0].Color.B, Colour.B, 1e-3);
    // The wider key "Enter" (80) of button 5 is stretched in the middle.
    Open(5);
    Tiles.clear();
    Glyphs.clear();
    DrawTrigger(Tiles, Glyphs);
    // When button 5 is expected its prompt is drawn alone: one key cap, three tiles.
    ASSERT_EQ(Tiles.size(), 3u);
    // The centring uses the record's width, so the cap starts half of 80 left of the widget's
    // centre, and its middle is 80 - 24 = 56 wide.
    EXPECT_FLOAT_EQ(Tiles[0].X, Corner(PromptWidgets[4]).X + Half(PromptWidgets[4]).X - 40.0f);
    EXPECT_FLOAT_EQ(Tiles[1].W, 56.0f);
}

TEST_F(PellBattleCriticalTriggerTest, APadPromptIsOneFrameAtTheWidgetsCorner)
{
    Engine->nSettingInputDeviceType = 1;
    // The tables were built for the keyboard when the window was made, so the new device setting
    // needs a rebuild to bring in the pad's records.
    UPellBattleCriticalTrigger::BuildKeyPromptTables();
    Open(2);
    std::vector<FTile> Tiles;
    std::vector<FDrawnGlyph> Glyphs;
    DrawTrigger(Tiles, Glyphs);
    ASSERT_EQ(Tiles.size(), 4u);
    for (int32 K = 0; K < 4; ++K)
    {
        // A pad frame starts at the widget's corner and is not centred on it as a key cap is. Its
        // size of 40 x 40 comes from the caption record, and it shows the whole texture width.
        const FVector2D P = Corner(PromptWidgets[K]);
        EXPECT_FLOAT_EQ(Tiles[size_t(K)].X, P.X) << K;
        EXPECT_FLOAT_EQ(Tiles[size_t(K)].Y, P.Y) << K;
        EXPECT_FLOAT_EQ(Tiles[size_t(K)].W, 40.0f) << K;
        EXPECT_FLOAT_EQ(Tiles[size_t(K)].H, 40.0f) << K;
        EXPECT_NEAR(Tiles[size_t(K)].UL, 1.0f, 1e-6) << K;
        EXPECT_EQ(Tiles[size_t(K)].Material, LookMaterial(1, ELook::Normal)) << K;
    }
    // One glyph for each one-letter caption: the two codes at the end of a label leave no glyph of
    // their own.
    ASSERT_EQ(Glyphs.size(), 4u);
    EXPECT_EQ(Glyphs[0].Char, u'D');
    EXPECT_FLOAT_EQ(Glyphs[0].X, Corner(PromptWidgets[0]).X + 8.0f);
    // The device class is read at every draw: on the keyboard again, the pad's
    // records are drawn as key caps.
    Engine->nSettingInputDeviceType = 0;
    Tiles.clear();
    Glyphs.clear();
    DrawTrigger(Tiles, Glyphs);
    // The tables are not rebuilt here. The same four records now give three tiles each.
    EXPECT_EQ(Tiles.size(), 12u);
}

TEST_F(PellBattleCriticalTriggerTest, ThePromptsTakeTheirLookFromTheInputWindowAndTheVerdict)
{
    struct FCase
    {
        const char* Name;
        int32 Button;
        uint32 Flags;
        int32 Pressed, Result;
        // Seconds since the verdict, as the window counts them in m_ResultTime.
        float Time;
        FPrompts Want;
    };
    const ELook N = ELook::Normal, I = ELook::InputWindow, S = ELook::Success, F = ELook::Failure;
    // With button 5 expected only prompt 5 is a candidate, otherwise prompts 1 to 4. After a
    // verdict all of them stay for about a third of a second, hence the pair at 0.3 and 0.34; from
    // then on only the pressed prompt is left. If that one is not a candidate, as with 5 pressed
    // for 2, nothing is drawn.
    const FCase Cases[] = {
        {"before the input window", 3, 0, -1, -1, 0.0f, {{1, N}, {2, N}, {3, N}, {4, N}}},
        {"input window on 3", 3, PELLCT_INPUT_WINDOW, -1, -1, 0.0f, {{1, N}, {2, N}, {3, I}, {4, N}}},
        {"button 5 alone", 5, 0, -1, -1, 0.0f, {{5, N}}},
        {"button 5 lit", 5, PELLCT_INPUT_WINDOW, -1, -1, 0.0f, {{5, I}}},
        {"nothing pressed, early", 2, 0, 0, 3, 0.3f, {{1, N}, {2, N}, {3, N}, {4, N}}},
        {"nothing pressed, later", 2, 0, 0, 3, 0.34f, {}},
        {"success on 2", 2, 0, 2, 1, 0.9f, {{2, S}}},
        {"too early on 2", 2, 0, 2, 0, 0.1f, {{1, N}, {2, F}, {3, N}, {4, N}}},
        {"wrong button stays", 3, 0, 2, 3, 0.9f, {{2, F}}},
        {"success on 5 stays", 5, 0, 5, 1, 0.9f, {{5, S}}},
        {"5 pressed for 2 draws no prompt 5", 2, 0, 5, 3, 0.5f, {}},
        {"button 5, nothing pressed", 5, 0, 0, 3, 0.2f, {{5, N}}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The members are set directly, so each case is one exact moment without ticks. The window
        // has not been started, so the choice of prompts has to follow from these five values
        // alone.
        Trigger->m_Button = C.Button;
        Trigger->m_TriggerFlags = C.Flags;
        Trigger->m_PressedButton = C.Pressed;
        Trigger->m_Result = C.Result;
        Trigger->m_ResultTime = C.Time;
        EXPECT_EQ(Trigger->GetPromptsToDraw(), C.Want);
    }
}

TEST_F(PellBattleCriticalTriggerTest, TheLitAndVerdictLooksDrawWithTheirMaterials)
{
    Open(3);
    Trigger->StartJT();
    std::vector<FTile> Tiles;
    std::vector<FDrawnGlyph> Glyphs;
    DrawTrigger(Tiles, Glyphs);
    ASSERT_EQ(Tiles.size(), 12u);
    // Three tiles a prompt: tiles 6 to 8 are prompt 3 and tile 3 begins prompt 2.
    EXPECT_EQ(Tiles[6].Material, LookMaterial(0, ELook::InputWindow)) << "prompt 3, the third drawn";
    EXPECT_EQ(Tiles[3].Material, LookMaterial(0, ELook::Normal));
    Trigger->SetResult(2, PELLCT_MISS, 0);
    // Half a second is past the moment when the other prompts go and still within the hold of one
    // second, so the window is open.
    Tick(0.5f);
    Tiles.clear();
    Glyphs.clear();
    DrawTrigger(Tiles, Glyphs);
    ASSERT_EQ(Tiles.size(), 3u) << "only the wrongly pressed prompt";
    EXPECT_EQ(Tiles[0].Material, LookMaterial(0, ELook::Failure));
    // Prompt 2 is "Right" with a 60 wide cap, centred on its own widget although the others are
    // gone.
    EXPECT_FLOAT_EQ(Tiles[0].X, Corner(PromptWidgets[1]).X + Half(PromptWidgets[1]).X - 30.0f);
}

// A look is its shared instance's own "Color": the frame takes it times the
// window colour, and the shared instance keeps it for the next draw.
TEST_F(PellBattleCriticalTriggerTest, AFrameTakesItsLooksColourTimesTheWindowsAndTheLookKeepsIt)
{
    UMaterialInstanceConstant* Shared =
        Menu->Resources.KeyFrameSkins[0].CriticalTrigger[size_t(ELook::Failure)].Material;
    const FLinearColor Red(1.0f, 0.3f, 0.3f, 1.0f);
    // Set on the shared instance before the first draw, since the window makes its own instance
    // for a look when it draws it.
    Shared->SetVectorParameterValue(FName(TEXT("Color")), Red);
    Open(3);
    Trigger->SetResult(2, PELLCT_MISS, 0);
    Tick(0.5f); // only the wrongly pressed prompt is left
    Trigger->Color = FLinearColor(0.5f, 0.5f, 0.5f, 0.5f);
    // The second draw shows whether the product was written back: green is 0.3 x 0.5 = 0.15, and
    // had the shared instance taken that value, the next draw would give 0.075.
    for (int32 Draw = 0; Draw < 2; ++Draw)
    {
        std::vector<FTile> Tiles;
        std::vector<FDrawnGlyph> Glyphs;
        DrawTrigger(Tiles, Glyphs);
        const UMaterialInstanceConstant* Own = OwnLook(0, ELook::Failure);
        ASSERT_NE(Own, nullptr) << Draw;
        FLinearColor Drawn, Kept;
        ASSERT_TRUE(Own->GetVectorParameterValue(FName(TEXT("Color")), Drawn));
        ASSERT_TRUE(Shared->GetVectorParameterValue(FName(TEXT("Color")), Kept));
        EXPECT_NEAR(Drawn.R, 0.5f, 1e-5) << Draw;
        EXPECT_NEAR(Drawn.G, 0.15f, 1e-5) << Draw;
        EXPECT_NEAR(Drawn.A, 0.5f, 1e-5) << Draw;
        EXPECT_NEAR(Kept.G, Red.G, 1e-5) << Draw;
    }
    // The second draw has to reuse the instance of the first, and looks that were not drawn get
    // none.
    EXPECT_EQ(Trigger->m_LookMaterials.size(), 1u) << "one instance for the one look drawn";
}
} // namespace

// ---------------------------------------------------------------------------
// The prompts drawn headless by the OpenGL backend at half the layout's size,
// over the game's scene 67, the menu materials of the game tree (flat key
// frame texture) and its JA font. The effects are not in the picture (the
// canvas only).

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

// Makes the trigger window by itself through the window manager, without a battle menu around it,
// because only its canvas drawing is compared with the pictures.
class PellBattleCriticalTriggerImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellMsgData, UPellBattleCriticalTrigger, UMaterial>();
        StartManagers();
        UseGameTree();
        // MakeTrigger replaces two of these callbacks with ones that capture the fixture. Putting
        // the old ones back in TearDown keeps them from being called after the fixture is gone.
        SavedLinks = PellMessage_GetLinks();
    }
    void TearDown() override
    {
        PellMessage_GetLinks() = SavedLinks;
        PellMessageManager::Get().KeyCaptions.clear();
        FPellBattleImageTest::TearDown();
    }

    // The window of the keyboard's arrows and Enter, with the four looks of
    // the game's materials; captions at (8, 4) in the look's colour: input
    // window yellow, normal dark, success green, failure red.
    UPellBattleCriticalTrigger* MakeTrigger()
    {
        // The materials have to be imported before the looks are searched by name further down.
        ImportMenuMaterials();
        FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
        FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        Menu->PrepareResident();
        // Without the font there is no caption to draw; the null result then fails the test's
        // ASSERT.
        if (!UseGameFont())
            return nullptr;

        Keyboard = {PellBattleCriticalTriggerTest::Bind(u"Up", 65), PellBattleCriticalTriggerTest::Bind(u"Down", 66),
                    PellBattleCriticalTriggerTest::Bind(u"Left", 67), PellBattleCriticalTriggerTest::Bind(u"Right", 68),
                    PellBattleCriticalTriggerTest::Bind(u"Enter", 69)};
        PellMessage_GetLinks().FindInput = [this]() -> UObject* { return Menu; };
        // Four places share one empty list, so that the lists keep their positions while only the
        // keyboard has bindings.
        PellMessage_GetLinks().GetBindingLists = [this](UObject*) -> TArray<const TArray<FQuorKeyBind>*>
        { return {&Keyboard, &Empty, &Empty, &Empty, &Empty}; };
        // Arrow caps of 48 x 32 have a middle of 48 - 24 = 24, "Enter" one of 56. All records are
        // of key type 0, so the one skin set below is enough.
        PellMessageManager::Get().KeyCaptions = {
            {u"Down", 0, u"下", 48, 32, 48, 32, -1}, {u"Right", 0, u"右", 48, 32, 48, 32, -1},
            {u"Left", 0, u"左", 48, 32, 48, 32, -1}, {u"Up", 0, u"上", 48, 32, 48, 32, -1},
            {u"Enter", 0, u"Enter", 80, 32, 80, 32, -1}};
        // The names have to follow the order of the look enumeration, because the position in this
        // array is used as the index into the skin's looks.
        const TCHAR* Looks[] = {TEXT("mi_ct_input"), TEXT("mi_ct_normal"), TEXT("mi_ct_success"),
                                TEXT("mi_ct_failure")};
        FPellKeyFrameSkin Skin;
        for (size_t L = 0; L < Skin.CriticalTrigger.size(); ++L)
        {
            FPellKeyFrameVariant& V = Skin.CriticalTrigger[L];
            V.Material = FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("MENU_9500_00_INTER")), Looks[L]);
            EXPECT_NE(V.Material, nullptr) << L;
            V.CaptionOffsetX = 8.0f;
            V.CaptionOffsetY = 4.0f;
        }
        Skin.CriticalTrigger[0].Colour = FLinearColor(1.0f, 0.8f, 0.1f, 1.0f);
        Skin.CriticalTrigger[1].Colour = FLinearColor(0.1f, 0.1f, 0.2f, 1.0f);
        Skin.CriticalTrigger[2].Colour = FLinearColor(0.1f, 0.7f, 0.2f, 1.0f);
        Skin.CriticalTrigger[3].Colour = FLinearColor(0.9f, 0.1f, 0.1f, 1.0f);
        Menu->Resources.KeyFrameSkins = {Skin};
        Sheets.SetRows(QuorPlanSheet::t_battle_menu_ct_info, 8, 1);
        // Button 3 with start frame 12, written to the same offsets as SetRecord uses. Neither the
        // ring nor the end frame shows in the picture.
        Sheets.Poke<uint8>(QuorPlanSheet::t_battle_menu_ct_info, 0, 0, 3);
        Sheets.Poke<uint16>(QuorPlanSheet::t_battle_menu_ct_info, 0, 2, 12);
        // Last, because the window takes its prompts from the bindings, captions and skins as they
        // are when it is made.
        return Windows->FindWindow<UPellBattleCriticalTrigger>(Windows->CreateWindow<UPellBattleCriticalTrigger>());
    }

    void Shoot(FImageTestContext& Context, UPellWindow* Window, const char* Fixture)
    {
        // The dark background is close to none of the caption colours except the normal look's,
        // whose text lies on a key frame.
        PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.08f, 0.1f, 0.08f, 1.0f), {Window},
                                Fixture);
    }

    FPellMessageLinks SavedLinks;
    TArray<FQuorKeyBind> Keyboard;
    TArray<FQuorKeyBind> Empty;
};

TEST_F(PellBattleCriticalTriggerImageTest, TheKeyCapsDuringTheInputWindowAndAfterAWrongButton)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FSourceShaderDirectory Shaders;
    UPellBattleCriticalTrigger* Trigger = MakeTrigger();
    ASSERT_NE(Trigger, nullptr);
    Trigger->Start();
    // At most two seconds of ticks, so a window that does not open fails below instead of hanging.
    for (int32 I = 0; I < 60 && Trigger->GetState() != PELLWINDOW_OPEN; ++I)
        Trigger->Tick(Dt);
    ASSERT_EQ(Trigger->GetState(), PELLWINDOW_OPEN);
    Trigger->StartJT();
    // Prompt 3 (left) lit, the other three in the normal look.
    Shoot(Context, Trigger, "BattleCriticalTriggerInputWindow.png");
    // "Right" pressed for "Left": a miss; after 1/3 s only the wrong prompt stays.
    Trigger->SetResult(2, PELLCT_MISS, 0);
    // 15 ticks are half a second: the other prompts are gone and the verdict's hold has not run
    // out.
    for (int32 I = 0; I < 15; ++I)
        Trigger->Tick(Dt);
    Shoot(Context, Trigger, "BattleCriticalTriggerWrongButton.png");
}
} // namespace
