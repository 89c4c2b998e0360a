// The scenario battle played by the game's own host, battle effect actor and
// timelines in the map's world: what the logic decides is what the world
// plays, the battle ends with a winner, nothing is missing or left, and a
// second battle in the process plays as the first.
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace
{
// One battle's course in a few lines, for a failure's message.
std::string Course(const FBattleOnScreenResult& R)
{
    std::ostringstream Out;
    Out << "over " << R.bOver << " result " << R.Result << " dead " << R.DeadTeam << " frames " << R.Frames
        << "\n";
    for (const FBattleOnScreenRowCall& C : R.Rows)
        Out << C.Frame << C.Kind << C.Row << "/" << C.Count << " ";
    Out << "\n";
    for (const FBattleOnScreenHit& H : R.Hits)
        Out << "hit " << H.Frame << " row " << H.Row << " " << H.Caster << "->" << H.Target << " atk " << H.Attack
            << (H.bVisualOnly ? " shown" : " lands") << " hp " << H.HpBefore << "->" << H.HpAfter << " union "
            << H.UnionHpBefore << "->" << H.UnionHpAfter << "\n";
    return Out.str();
}

// The sequence lists of a battle: the row calls of each, up to its end.
std::vector<std::vector<FBattleOnScreenRowCall>> Lists(const FBattleOnScreenResult& R)
{
    std::vector<std::vector<FBattleOnScreenRowCall>> Out(1);
    for (const FBattleOnScreenRowCall& C : R.Rows)
    {
        if (C.Kind == 'F')
            Out.emplace_back();
        else
            Out.back().push_back(C);
    }
    return Out;
}

// Pixels of a box around Centre (half size Half, clipped to the picture)
// whose channels differ by more than the image tolerance.
int64 CountRegionMismatches(const FImage& A, const FImage& B, const FVector2D& Centre, int32 Half)
{
    if (A.SizeX != B.SizeX || A.SizeY != B.SizeY)
        return -1;
    int64 Count = 0;
    for (int32 Y = std::max(0, int32(Centre.Y) - Half); Y < std::min(A.SizeY, int32(Centre.Y) + Half); ++Y)
        for (int32 X = std::max(0, int32(Centre.X) - Half); X < std::min(A.SizeX, int32(Centre.X) + Half); ++X)
        {
            const size_t I = (size_t(Y) * size_t(A.SizeX) + size_t(X)) * 4;
            bool bOff = false;
            for (size_t C = 0; C < 3; ++C)
                bOff |= std::abs(int32(A.Pixels[I + C]) - int32(B.Pixels[I + C])) > GImageChannelTolerance;
            Count += bOff;
        }
    return Count;
}

// The W x H box of the picture whose top left corner is (X, Y); empty when
// the box is not wholly inside.
FImage CropImage(const FImage& Image, int32 X, int32 Y, int32 W, int32 H)
{
    if (X < 0 || Y < 0 || X + W > Image.SizeX || Y + H > Image.SizeY)
        return FImage();
    FImage Out(W, H);
    for (int32 Row = 0; Row < H; ++Row)
    {
        const size_t From = (size_t(Y + Row) * size_t(Image.SizeX) + size_t(X)) * 4;
        std::copy_n(Image.Pixels.begin() + From, size_t(W) * 4,
                    Out.Pixels.begin() + size_t(Row) * size_t(W) * 4);
    }
    return Out;
}

// A moment of the battle to look at: its frame and the unit it is about.
struct FKeyFrame
{
    const char* What;
    int32 Frame = -1;
    int32 Unit = -1;
};

class BattleOnScreen : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Scratch = std::make_unique<FTestScratchDir>("BattleOnScreen");
        Kit = std::make_unique<FBattleOnScreen>(Scratch->Path);
    }
    static void TearDownTestSuite()
    {
        Drawn.reset();
        First.reset();
        Kit.reset();
        Scratch.reset();
    }
    void SetUp() override { ASSERT_EQ(Kit->Error(), ""); }

    // The first battle of seed 1, played once for the tests that read it.
    static const FBattleOnScreenResult& FirstBattle()
    {
        if (!First)
            First = Kit->Run({});
        return *First;
    }

    // The moments of a battle that the drawing checks: the first damage
    // number a few frames up, the first strike landing, the first union's
    // fall as its unit's death plays, the party's victory pose; a moment
    // not come yet has frame -1.
    static std::vector<FKeyFrame> KeyFrames(const FBattleOnScreenResult& R)
    {
        FKeyFrame Number{"damage number"}, Hit{"hit"}, Death{"death"}, Victory{"victory"};
        for (const FBattleOnScreenHit& H : R.Hits)
        {
            if (Number.Frame < 0 && !H.Numbers.empty())
                Number = {"damage number", H.Frame + 4, H.Target};
            if (Hit.Frame < 0 && !H.bVisualOnly)
                Hit = {"hit", H.Frame, H.Target};
            if (Death.Frame < 0 && !H.bVisualOnly && H.UnionHpAfter == 0)
                Death = {"death", H.Frame + 6, H.Target};
        }
        if (R.WinFrame >= 0)
            Victory = {"victory", R.WinFrame + 20, 0};
        return {Number, Hit, Death, Victory};
    }
    // The first frame the player saw through the timeline shots (the
    // manager's battle camera actor): the entry's; -1 before it.
    static int32 EntryShotFrame(const FBattleOnScreenResult& R)
    {
        for (size_t I = 0; I < R.PlayerViews.size(); ++I)
            if (R.PlayerViews[I].Target == "VFXVorlCameraActor")
                return int32(I) + 1;
        return -1;
    }
    // The first battle drawn: its key moments, found as it plays, and the
    // frames before them, the entry shot's first frame, and one frame a game
    // second, written beside the test's output. The first strike's landing
    // is known only once it lands: every frame from its first step on is
    // kept (not written) until then.
    static const FBattleOnScreenResult& DrawnBattle()
    {
        if (!Drawn)
        {
            FBattleOnScreenOptions Options;
            Options.bDraw = true;
            Options.bEverySecond = true;
            Options.FramesDir = std::filesystem::current_path() / "BattleOnScreenFrames";
            Options.Keep = [](const FBattleOnScreenResult& SoFar, int32 Frame)
            {
                const std::vector<FKeyFrame> Keys = KeyFrames(SoFar);
                if (Frame == EntryShotFrame(SoFar))
                    return FBattleOnScreenKeep{true, -1};
                FBattleOnScreenKeep Keep;
                for (const FKeyFrame& K : Keys)
                {
                    if (Frame == K.Frame)
                        return FBattleOnScreenKeep{true, K.Unit};
                    Keep.bKeep |= K.Frame >= 0 && Frame == K.Frame - 1;
                }
                if (!Keep.bKeep && Keys[1].Frame < 0 && !SoFar.Hits.empty())
                    Keep = {true, -1, false};
                return Keep;
            };
            Drawn = Kit->Run(Options);
        }
        return *Drawn;
    }

    static inline std::unique_ptr<FTestScratchDir> Scratch;
    static inline std::optional<FBattleOnScreenResult> Drawn;
    static inline std::unique_ptr<FBattleOnScreen> Kit;
    static inline std::optional<FBattleOnScreenResult> First;
};

TEST_F(BattleOnScreen, TheBattleEndsWithTheWinnerAndLeavesNothingMissingOrBehind)
{
    const FBattleOnScreenResult& R = FirstBattle();
    ASSERT_TRUE(R.bOver) << "within " << FBattleOnScreenOptions().MaxFrames << " frames\n" << Course(R);
    EXPECT_EQ(R.DeadTeam, 2) << "the party wins";
    EXPECT_FALSE(R.bListLeftRunning);
    EXPECT_EQ(R.NotFound, std::vector<std::string>{}) << "every asset of this road is in the content";
    EXPECT_EQ(R.FiguresMissing, std::vector<std::string>{});
    // The world's own timeline actors stay with it; nothing of the battle does.
    EXPECT_EQ(R.LeftNames, (std::vector<std::string>{"VFXGlobalActor", "VFXVorlCameraActor"}));
    EXPECT_EQ(R.VorlComponentsLeft, 0);
    EXPECT_EQ(R.EffectComponentsLeft, 0);
    EXPECT_EQ(R.RunningVorlsLeft, 0);
    EXPECT_EQ(R.ResidentRequestsLeft, 0);
}

// Every list the logic hands over is played row by row: each row reaches
// its end call once, in order, a played row before the next one starts,
// and the list's end comes after its last row, the rows the logic cut (its
// union fell) aside.
TEST_F(BattleOnScreen, EveryQueuedRowIsPlayedToItsEndInOrder)
{
    const FBattleOnScreenResult& R = FirstBattle();
    ASSERT_TRUE(R.bOver) << Course(R);
    const auto All = Lists(R);
    ASSERT_EQ(int32(All.size()), R.Lists + 1) << "each list ended once\n" << Course(R);
    EXPECT_TRUE(All.back().empty()) << "no row after the last list's end";
    for (size_t L = 0; L + 1 < All.size(); ++L)
    {
        SCOPED_TRACE("list " + std::to_string(L));
        int32 NextEnd = 0;
        int32 Playing = -1;
        int32 Count = 0;
        for (const FBattleOnScreenRowCall& C : All[L])
        {
            EXPECT_NE(C.Kind, 'S') << "row " << C.Row << " skipped\n" << Course(R);
            if (C.Kind == 'S')
                continue;
            Count = C.Count;
            if (C.Kind == 'P')
            {
                EXPECT_EQ(Playing, -1) << "row " << C.Row << " started while " << Playing << " plays";
                EXPECT_EQ(C.Row, NextEnd) << "frame " << C.Frame;
                Playing = C.Row;
            }
            else if (C.Kind == 'E')
            {
                EXPECT_EQ(C.Row, NextEnd) << "frame " << C.Frame;
                EXPECT_TRUE(Playing == -1 || Playing == C.Row);
                NextEnd = C.Row + 1;
                Playing = -1;
            }
        }
        EXPECT_EQ(Playing, -1) << "a row left waiting";
        // The rows after the last one ended were cut by the logic (a union fell).
        EXPECT_LE(NextEnd, Count);
        EXPECT_GT(NextEnd, 0) << "the list played";
    }
}

// Each row's strike lands the calculation's result once: the steps before
// it show, the last one changes the target's unit and union HP by what the
// calculation returned (as far as there was HP), and the damage number
// shows that value.
TEST_F(BattleOnScreen, EveryStrikeAppliesTheCalculationsResultOnceAndShowsIt)
{
    const FBattleOnScreenResult& R = FirstBattle();
    ASSERT_TRUE(R.bOver) << Course(R);
    ASSERT_FALSE(R.Hits.empty());
    // The hits of one row: same row, caster and target, one after another.
    std::vector<std::vector<const FBattleOnScreenHit*>> Strikes;
    for (const FBattleOnScreenHit& H : R.Hits)
    {
        const FBattleOnScreenHit* Last = Strikes.empty() ? nullptr : Strikes.back().back();
        if (!Last || Last->Row != H.Row || Last->Caster != H.Caster || Last->Target != H.Target ||
            H.Attack <= Last->Attack)
            Strikes.emplace_back();
        Strikes.back().push_back(&H);
    }
    for (const auto& Strike : Strikes)
    {
        const FBattleOnScreenHit& Land = *Strike.back();
        SCOPED_TRACE("frame " + std::to_string(Land.Frame) + " " + std::to_string(Land.Caster) + "->" +
                     std::to_string(Land.Target));
        std::vector<int32> Numbers;
        int32 Landed = 0;
        for (const FBattleOnScreenHit* H : Strike)
        {
            Numbers.insert(Numbers.end(), H->Numbers.begin(), H->Numbers.end());
            Landed += !H->bVisualOnly;
            if (H->bVisualOnly)
            {
                EXPECT_EQ(H->HpAfter, H->HpBefore) << "a step only shows";
                EXPECT_EQ(H->UnionHpAfter, H->UnionHpBefore);
            }
        }
        EXPECT_EQ(Landed, 1) << Course(R);
        EXPECT_FALSE(Land.bVisualOnly) << "the last step lands";
        EXPECT_EQ(Land.HpBefore - Land.HpAfter, std::min(Land.UnitChange, Land.HpBefore));
        EXPECT_EQ(Land.UnionHpBefore - Land.UnionHpAfter, std::min(Land.UnionChange, Land.UnionHpBefore));
        EXPECT_EQ(Numbers, std::vector<int32>{Land.UnionChange}) << "one number, the hit's value";
    }
}

// The distance of two places on the ground.
float GroundDistance(const FVector& A, const FVector& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}

// Each attacker walks up to its target for the strike and back: at the hit
// that lands it stands close before the target, nearer than where its row's
// timeline found it, and when the row ends it is back at that place (give
// or take the few steps its union's walk may carry it meanwhile).
TEST_F(BattleOnScreen, AttackersWalkUpToTheirTargetsToStrikeAndBack)
{
    const FBattleOnScreenResult& R = FirstBattle();
    ASSERT_TRUE(R.bOver) << Course(R);
    int32 Landed = 0;
    for (const FBattleOnScreenHit& H : R.Hits)
    {
        if (H.bVisualOnly)
            continue;
        ++Landed;
        std::ostringstream Where;
        Where << "frame " << H.Frame << " " << H.Caster << "->" << H.Target << ": caster from (" << H.CasterFrom.X
              << ", " << H.CasterFrom.Y << ") at (" << H.CasterAt.X << ", " << H.CasterAt.Y << ") back ("
              << H.CasterBack.X << ", " << H.CasterBack.Y << "), target (" << H.TargetAt.X << ", "
              << H.TargetAt.Y << ")";
        SCOPED_TRACE(Where.str());
        const float Start = GroundDistance(H.CasterFrom, H.TargetAt);
        const float AtHit = GroundDistance(H.CasterAt, H.TargetAt);
        EXPECT_LT(AtHit, 160.0f) << "close enough to strike";
        if (Start >= 160.0f)
        {
            EXPECT_LT(AtHit, Start - 40.0f) << "walked up to the target";
        }
        EXPECT_LT(GroundDistance(H.CasterBack, H.CasterFrom), 40.0f) << "back at its place";
    }
    EXPECT_GT(Landed, 0);
}

// The same seed plays the same battle as the second battle of the process:
// rows, hits, timelines and the end alike, and it leaves as little. The
// second one is drawn (a frame a game second): drawing changes nothing in
// the battle.
TEST_F(BattleOnScreen, ASecondBattleOfTheSameSeedPlaysAsTheFirst)
{
    const FBattleOnScreenResult& A = FirstBattle();
    FBattleOnScreenOptions Drawing;
    Drawing.bDraw = true;
    Drawing.bEverySecond = true;
    const FBattleOnScreenResult B = Kit->Run(Drawing);
    ASSERT_TRUE(B.bOver) << Course(B);
    EXPECT_TRUE(B.FramesDrawn > 0 || !B.DrawError.empty());
    EXPECT_EQ(B.Frames, A.Frames);
    EXPECT_EQ(B.Rows, A.Rows);
    EXPECT_EQ(Course(B), Course(A));
    EXPECT_EQ(B.Timelines, A.Timelines);
    EXPECT_EQ(B.Hp, A.Hp);
    EXPECT_EQ(B.LeftNames, A.LeftNames);
    EXPECT_EQ(B.VorlComponentsLeft, 0);
    EXPECT_EQ(B.EffectComponentsLeft, 0);
    EXPECT_EQ(B.ResidentRequestsLeft, 0);
    EXPECT_EQ(B.NotFound, A.NotFound);
}

// At each key moment the picture differs from the empty map's and from the
// frame before it around the unit it is about (the figure, its effects and
// numbers), drawn at 1280x720 through the battle camera.
TEST_F(BattleOnScreen, KeyFramesShowTheBattleWhereItHappens)
{
    const FBattleOnScreenResult& R = DrawnBattle();
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ASSERT_TRUE(R.bOver);
    const std::map<int32, FImage> Empty = Kit->DrawEmptyMap(R.Views);
    for (const FKeyFrame& K : KeyFrames(R))
    {
        SCOPED_TRACE(std::string(K.What) + " at frame " + std::to_string(K.Frame));
        ASSERT_GT(K.Frame, 0);
        ASSERT_TRUE(R.Drawn.count(K.Frame) && R.Drawn.count(K.Frame - 1) && Empty.count(K.Frame));
        const FVector2D At = R.FocusPixels.at(K.Frame);
        ASSERT_TRUE(At.X >= 0 && At.X < BATTLEONSCREEN_SIZE_X && At.Y >= 0 && At.Y < BATTLEONSCREEN_SIZE_Y)
            << "unit " << K.Unit << " on the screen: " << At.X << ", " << At.Y;
        EXPECT_GT(CountRegionMismatches(R.Drawn.at(K.Frame), Empty.at(K.Frame), At, 120), 400)
            << "the battle is drawn over the map";
        EXPECT_GT(CountRegionMismatches(R.Drawn.at(K.Frame), R.Drawn.at(K.Frame - 1), At, 120), 20)
            << "it moves";
    }
}

// The entry's timeline shots have the view first; once they end the battle
// host's own camera has it back, every frame up to the first strike, which
// is so seen from elsewhere than the entry: the map behind the figures is
// the battle camera's, far from the entry's picture.
TEST_F(BattleOnScreen, TheBattleCameraHasTheViewBackFromTheEntryShotForTheStrike)
{
    const FBattleOnScreenResult& R = DrawnBattle();
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ASSERT_TRUE(R.bOver);
    ASSERT_EQ(R.PlayerViews.size(), R.BattleCameraViews.size());
    const int32 Entry = EntryShotFrame(R);
    const int32 Strike = KeyFrames(R)[1].Frame;
    ASSERT_GT(Entry, 0) << "a timeline shot had the view";
    int32 Back = Entry;
    while (Back < Strike && R.PlayerViews[size_t(Back) - 1].Target == "VFXVorlCameraActor")
        ++Back;
    ASSERT_LT(Back, Strike) << "the shots end before the strike";
    for (int32 Frame = Back; Frame <= Strike; ++Frame)
    {
        const FBattleOnScreenView& Seen = R.PlayerViews[size_t(Frame) - 1];
        const FBattleOnScreenView& Own = R.BattleCameraViews[size_t(Frame) - 1];
        const bool bOwn = Seen.Target == "QuorBattleCameraActor" && Seen.Location == Own.Location &&
                          Seen.Rotation == Own.Rotation && Seen.FOV == Own.FOV;
        ASSERT_TRUE(bOwn) << "frame " << Frame << " is seen through " << Seen.Target << " from (" << Seen.Location.X
                          << ", " << Seen.Location.Y << ", " << Seen.Location.Z << "), the battle camera stands at ("
                          << Own.Location.X << ", " << Own.Location.Y << ", " << Own.Location.Z << ")";
    }
    ASSERT_TRUE(R.Drawn.count(Entry) && R.Drawn.count(Strike));
    const std::map<int32, FImage> Empty = Kit->DrawEmptyMap(
        {{Entry, R.PlayerViews[size_t(Entry) - 1]}, {Strike, R.PlayerViews[size_t(Strike) - 1]}});
    ASSERT_EQ(Empty.size(), 2u);
    constexpr int64 Pixels = int64(BATTLEONSCREEN_SIZE_X) * BATTLEONSCREEN_SIZE_Y;
    EXPECT_GT(CountImageMismatches(Empty.at(Strike), Empty.at(Entry)), Pixels / 4) << "the map from elsewhere";
    EXPECT_GT(CountImageMismatches(R.Drawn.at(Strike), Empty.at(Entry)), Pixels / 4);
    EXPECT_LT(CountImageMismatches(R.Drawn.at(Strike), Empty.at(Strike)), Pixels / 10)
        << "the battle camera's map, the figures and effects over it";
}

// The first hit's damage number is drawn a few frames after the hit, over
// the head of its target, showing the hit's value as the fixture does.
TEST_F(BattleOnScreen, TheFirstHitsDamageNumberIsDrawnOverItsTarget)
{
    const FBattleOnScreenResult& R = DrawnBattle();
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    const FKeyFrame Number = KeyFrames(R)[0];
    ASSERT_TRUE(R.Drawn.count(Number.Frame));
    ASSERT_TRUE(R.NumberPixels.count(Number.Frame)) << "no damage number on the screen";
    const std::vector<FVector2D>& Places = R.NumberPixels.at(Number.Frame);
    ASSERT_EQ(Places.size(), 1u);
    const FVector2D At = Places[0];
    const FVector2D Target = R.FocusPixels.at(Number.Frame);
    EXPECT_LT(At.Y, Target.Y) << "above its target";
    EXPECT_NEAR(At.X, Target.X, 40.0f);
    constexpr int32 W = 128, H = 48;
    const FImage Crop = CropImage(R.Drawn.at(Number.Frame), int32(At.X) - W / 2, int32(At.Y) - H / 2, W, H);
    ASSERT_FALSE(Crop.IsEmpty()) << "the number's box on the screen: " << At.X << ", " << At.Y;
    EXPECT_TRUE(MatchesImageFixture(Crop, "BattleOnScreenFirstDamageNumber.png"));
}

// The same seed draws the same frames, within the image tolerance: two
// drawn battles (the course alike is the second-battle test's) compared
// at the entry, a first turn and later in the fight.
TEST_F(BattleOnScreen, TheSameSeedDrawsTheSameFrames)
{
    FBattleOnScreenOptions Options;
    Options.bDraw = true;
    Options.DrawFrames = {40, 200, 400};
    Options.MaxFrames = 400; // the battle's rest draws nothing compared
    const FBattleOnScreenResult A = Kit->Run(Options);
    if (!A.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << A.DrawError;
    ASSERT_EQ(A.Drawn.size(), Options.DrawFrames.size()) << "the battle lasts past the frames compared";
    const FBattleOnScreenResult B = Kit->Run(Options);
    ASSERT_EQ(B.Drawn.size(), Options.DrawFrames.size());
    for (const auto& [Frame, Image] : B.Drawn)
    {
        SCOPED_TRACE("frame " + std::to_string(Frame));
        ASSERT_TRUE(A.Drawn.count(Frame));
        const int64 Off = CountImageMismatches(Image, A.Drawn.at(Frame));
        EXPECT_GE(Off, 0);
        EXPECT_LE(Off, int64(double(BATTLEONSCREEN_SIZE_X * BATTLEONSCREEN_SIZE_Y) * GImageOutlierFraction));
    }
}
} // namespace

namespace
{
// The warnings the battle's "nothing missing" check counts.
TEST(BattleOnScreenWarnings, MissingAssetsAndMotionsCountAsNotFound)
{
    const struct
    {
        const char* Line;
        bool bNotFound;
    } Cases[] = {
        {"LoadObject 'EF_QJ_BTL_01.Nothing' failed", true},
        {"VorlLoad: timeline B9_000_9000T.12_aC not found", true},
        {"CC0010_SK_00: no animation named attack", true},
        {"CC0010_SK_00: no node named Face", true},
        {"no ragdoll impulse with a mass of 0", false},
        {"RHICreateTexture2D: no drawing backend", false},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(BattleOnScreen_IsNotFound(C.Line), C.bNotFound) << C.Line;
}
} // namespace
