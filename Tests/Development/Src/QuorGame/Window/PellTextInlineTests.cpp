/*
 * Tests the codes that put numbers, names, effect icons and key captions into a text, and how far
 * each moves the pen. The fixture points the message links at its own fields, so a test fills in a
 * field, builds a code string with FCodes, creates the text and reads the glyphs that Show
 * returns. Texts start at x 100 and a glyph is 10 wide, so a position tells how many cells came
 * before it. A plain letter after a code therefore shows where that code left the pen.
 */
#include "Tests/Development/Src/QuorGame/Window/PellTextTestKit.h"

#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

namespace
{
class PellTextInlineTest : public FPellTextTest
{
protected:
    void SetUp() override
    {
        FPellTextTest::SetUp();
        SavedLinks = PellMessage_GetLinks();
        FPellMessageLinks& Links = PellMessage_GetLinks();
        Links.FindInput = [this]() -> UObject* { return Font; };
        // Work id 12 gives the test's value and every other id gives 0.
        Links.GetWorkById = [this](int32 Id) { return Id == 12 ? WorkValue : 0; };
        // Five lists are returned by address, so a test can fill Keyboard after SetUp and the link
        // sees it.
        Links.GetBindingLists = [this](UObject*) -> TArray<const TArray<FQuorKeyBind>*>
        { return {&Keyboard, &Pad, &Empty, &Empty, &Empty}; };
        Links.CreateEffect = [](UParticleSystem* Template, AActor* Holder) -> UParticleSystemComponent*
        {
            auto* Component = ConstructObject<UParticleSystemComponent>(GetTransientPackage());
            // Rooting keeps the component out of garbage collection, so the test can still look at
            // it after the text has let it go.
            Component->AddToRoot();
            Component->SetTemplate(Template);
            // Attaching makes the holder the component's owner, which the icon test compares with
            // the actor found in the world.
            Holder->AttachComponent(Component);
            return Component;
        };
        Links.PlaceEffect = [this](UParticleSystemComponent&, float X, float Y) { Placed.push_back({X, Y}); };
        // Runs after the links are set, so that anything it asks through them gets the fixture's
        // answers.
        Messages().Init();
    }
    void TearDown() override
    {
        // The links hold the fixture's address, so they are put back before the fixture is gone.
        PellMessage_GetLinks() = SavedLinks;
        FPellTextTest::TearDown();
    }
    // Draws twice with an update of no time in between. The glyphs of the first pass are dropped,
    // so the result holds a single pass.
    std::vector<FDrawnGlyph> Show(int32 Handle)
    {
        Messages().DrawText(Canvas.get(), Handle);
        Glyphs();
        Messages().UpdateText(0.0f, Handle);
        Messages().DrawText(Canvas.get(), Handle);
        return Glyphs();
    }

    int32 WorkValue = 0;
    TArray<FQuorKeyBind> Keyboard, Pad, Empty;
    std::vector<std::pair<float, float>> Placed;
    FPellMessageLinks SavedLinks;
};

struct FNumberCase
{
    const char* Label;
    uint16 Code;
    const char16_t* Name;
    // A width of -1 means no fixed width. In the flags, 4 groups digits with commas and 2 fills up
    // with zeros.
    int32 Value, Width, Flags;
    std::u16string Drawn;
    // FirstX is compared when something was drawn. Measured is the width of the text and can be
    // above 0 with no glyph at all, as for a work value of 0 in 3 cells, which measures 30.
    float FirstX, Measured;
};

TEST_F(PellTextInlineTest, NumbersPadCutGroupAndHideLeadingZeros)
{
    // The two number codes treat a short value differently. An amount of 42 in 5 cells draws three
    // spaces, so its first glyph is at 100. A work value draws no glyph for the hidden zeros but
    // still passes their cells, so the 4 stands at 130, and both measure 50. A value too long for
    // its width loses its leading digits: 123456 in 3 cells becomes 456.
    const std::vector<FNumberCase> Cases = {
        {"commas", PELLCODE_AmountNumber, u"matome_kingaku", 1234567, -1, 4, u"1,234,567", 100, 90},
        {"space padding", PELLCODE_AmountNumber, u"reward_kingaku", 42, 5, 0, u"   42", 100, 50},
        {"zero padding", PELLCODE_AmountNumber, u"matome_kingaku", 42, 5, 2, u"00042", 100, 50},
        {"kept last digits", PELLCODE_AmountNumber, u"matome_kingaku", 123456, 3, 0, u"456", 100, 30},
        {"negative", PELLCODE_AmountNumber, u"matome_kingaku", -5, -1, 0, u"-5", 100, 20},
        {"unknown name", PELLCODE_AmountNumber, u"nobody", 42, 5, 0, u"", 0, 0},
        {"work value: hidden zeros", PELLCODE_WorkNumber, u"12", 42, 5, 0, u"42", 130, 50},
        {"work value zero", PELLCODE_WorkNumber, u"12", 0, 3, 0, u"", 0, 30},
        {"work value shown zeros", PELLCODE_WorkNumber, u"12", 42, 5, 2, u"00042", 100, 50},
    };
    for (const FNumberCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        // All three sources get the same value, so the code and the name in the case alone decide
        // which one is read.
        Menu->MatomeKingaku = Menu->RewardKingaku = WorkValue = Case.Value;
        int32 Handle =
            Create(FCodes().Code(Case.Code).Str(Case.Name).Word(Case.Width).Word(Case.Flags).Close());
        const std::vector<FDrawnGlyph> Drawn = Show(Handle);
        EXPECT_EQ(Chars(Drawn), Case.Drawn);
        if (!Drawn.empty())
        {
            EXPECT_EQ(Drawn[0].X, Case.FirstX);
        }
        EXPECT_EQ(Messages().GetTextSize(Handle, 0).Width, Case.Measured);
        Messages().ReleaseText(Handle);
    }
}

TEST_F(PellTextInlineTest, EachDigitIsOneTypewriterStep)
{
    Menu->MatomeKingaku = 123;
    const int32 Handle =
        Create(FCodes().Code(PELLCODE_AmountNumber).Str(u"matome_kingaku").Word(-1).Word(0).Text(u"A").Close());
    Show(Handle);
    // Three digits and the letter make 4: the number is not shown in one step.
    EXPECT_EQ(Messages().FindText(Handle)->VisibleCount, 4);
}

TEST_F(PellTextInlineTest, ANameSlotDrawsWithTheTextsFontAndMoves)
{
    // The slot is looked up in lower case and the text names it in upper case, so the name is
    // matched without regard to case.
    Menu->NameSlots[size_t(UPellMenuManager::FindNameSlot(u"char_name"))] = PellMessage_FromString(u"Bo");
    const FPellCodes Codes =
        FCodes().Text(u"A").Code(PELLCODE_InlineName).Str(u"CHAR_NAME").Word(0).Text(u"C").Close();
    const int32 Handle = Create(Codes);
    const std::vector<FDrawnGlyph> Drawn = Show(Handle);
    EXPECT_EQ(Chars(Drawn), u"ABoC");
    EXPECT_EQ(Xs(Drawn), (std::vector<float>{100, 110, 120, 130}));
    EXPECT_EQ(Messages().GetTextSize(Handle, 0).Width, 40.0f);
    // The inserted glyphs do not count for the typewriter.
    EXPECT_EQ(Messages().FindText(Handle)->VisibleCount, 2);

    const int32 Unknown =
        Create(FCodes().Text(u"A").Code(PELLCODE_InlineName).Str(u"item_name").Word(0).Text(u"C").Close());
    // An unknown name takes no room: C follows directly at 110.
    EXPECT_EQ(Xs(Show(Unknown)), (std::vector<float>{100, 110}));
}

TEST_F(PellTextInlineTest, AnEffectIconMakesOneComponentUntilThePageTurns)
{
    UWorld* World = ConstructObject<UWorld>();
    World->AddToRoot();
    UWorld* SavedWorld = GWorld;
    // The actor that holds the effects is looked up in the global world, so the test puts in its
    // own and restores the old one at the end.
    GWorld = World;
    // The icon code asks for number 1, the second entry; the first is empty.
    Menu->Resources.IconParticleSystems = {nullptr, ConstructObject<UParticleSystem>()};
    const FPellCodes Codes = FCodes()
                                 .Code(PELLCODE_Icon)
                                 .Word(1)
                                 .Word(16)
                                 .Word(8)
                                 .Word(2)
                                 .Word(4)
                                 .Word(3)
                                 .Word(2)
                                 .Text(u"A")
                                 .Code(PELLCODE_PageEndFlags)
                                 .Word(0)
                                 .Text(u"B")
                                 .Close();
    // No key is down, so the text stays on its first page through the next three frames.
    PellMessage_GetLinks().IsVKeyTrg = [](UObject*, uint8) { return false; };
    const int32 Handle = Create(Codes);
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        const std::vector<FDrawnGlyph> Drawn = Show(Handle);
        ASSERT_EQ(Drawn.size(), 1u);
        EXPECT_EQ(Drawn[0].X, 121.0f); // advance 3 + offset 2 + width 16
    }
    const FPellTextEntry& Entry = *Messages().FindText(Handle);
    // Three calls of Show drew the icon several times, yet there is one component: later draws
    // reuse it.
    ASSERT_EQ(Entry.Effects.size(), 1u);
    UParticleSystemComponent* Component = Entry.Effects[0];
    EXPECT_EQ(Component->GetOwner(), World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY));
    EXPECT_TRUE(World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY)->IsA(APellUIVFXActor::StaticClass()));
    ASSERT_FALSE(Placed.empty());
    EXPECT_EQ(Placed.back(), (std::pair<float, float>{110.0f, 58.0f}));

    // Key 32 now counts as pressed, and a single draw is enough to turn the page.
    PellMessage_GetLinks().IsVKeyTrg = [](UObject*, uint8 VKey) { return VKey == 32; };
    Messages().DrawText(Canvas.get(), Handle);
    // Turning the page empties the text's list, detaches the component and marks it for
    // destruction. The root reference from the link keeps the object readable for these checks.
    EXPECT_TRUE(Messages().FindText(Handle)->Effects.empty());
    EXPECT_FALSE(Component->IsAttached());
    EXPECT_TRUE(Component->IsPendingKill());
    GWorld = SavedWorld;
    World->RemoveFromRoot();
}

TEST_F(PellTextInlineTest, KeyCaptionsDrawAFrameAndTheirCaption)
{
    // Binds the key to action 32, the number the code below asks for. Action 33 has no binding.
    Keyboard = {FQuorKeyBind{FName(TEXT("Enter")), 32}};
    Messages().KeyCaptions = {{u"ENTER", 0, u"OK", 40, 20, 30, 20, -1}};
    FPellKeyFrameSkin Skin;
    Skin.Other.Variants[0].Texture = nullptr;
    Skin.Other.OffsetX = 1;
    Skin.Other.ExtraAdvance = 2;
    Menu->Resources.KeyFrameSkins = {Skin};
    const FPellCodes Codes = FCodes()
                                 .Code(PELLCODE_ActionKey)
                                 .Word(32)
                                 .Word(4)
                                 .Word(0)
                                 .Word(5)
                                 .Word(0)
                                 .Word(0)
                                 .Text(u"A")
                                 .Close();
    const int32 Handle = Create(Codes);
    const std::vector<FDrawnGlyph> Drawn = Show(Handle);
    // No frame texture: the caption in font 1 (none here) draws nothing; the
    // pen moves by frame 30 + advance 5 + 2 + offset 4 + 1.
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_EQ(Drawn[0].X, 142.0f);
    // The caption moves the pen by 30 + 5 + 2 + 4 + 1 = 42, and the letter adds 10.
    EXPECT_EQ(Messages().GetTextSize(Handle, 0).Width, 52.0f);
    // The caption was registered in upper case and is found in lower case.
    EXPECT_EQ(Messages().IsKeyCaptionDefined(u"enter", 3), 1);
    EXPECT_EQ(Messages().IsKeyCaptionDefined(u"Escape", 3), 0);

    // An action without a binding draws nothing and does not move.
    const int32 Unbound = Create(FCodes()
                                     .Code(PELLCODE_ActionKey)
                                     .Word(33)
                                     .Word(4)
                                     .Word(0)
                                     .Word(5)
                                     .Word(0)
                                     .Word(0)
                                     .Text(u"A")
                                     .Close());
    EXPECT_EQ(Xs(Show(Unbound)), (std::vector<float>{100}));
}

TEST_F(PellTextInlineTest, ANamedKeyPicksItsDeviceByTheName)
{
    // The last field ties a caption to a keyboard type: Enter is set up for type 2. The pen moves
    // by the first size, 24 or 40, and not by the frame width of 20 or 30.
    Messages().KeyCaptions = {{u"XboxTypeS_A", 12, u"A", 24, 24, 20, 20, -1}, {u"Enter", 0, u"OK", 40, 20, 30, 20, 2}};
    const auto Named = [&](const char16_t* Key, int32 KeyboardType)
    {
        int32 Handle = Create(FCodes().Code(PELLCODE_NamedKey).Word(KeyboardType).Str(Key).Text(u"A").Close());
        // The letter A is the one glyph drawn, so its position is 100 plus the room the key took.
        const std::vector<float> X = Xs(Show(Handle));
        Messages().ReleaseText(Handle);
        return X;
    };
    EXPECT_EQ(Named(u"XboxTypeS_A", 0), (std::vector<float>{124}));
    EXPECT_EQ(Named(u"Enter", 2), (std::vector<float>{140}));
    // Type 1 does not fit a caption made for type 2, so nothing is drawn and the pen stays at 100.
    EXPECT_EQ(Named(u"Enter", 1), (std::vector<float>{100}));
}
} // namespace
