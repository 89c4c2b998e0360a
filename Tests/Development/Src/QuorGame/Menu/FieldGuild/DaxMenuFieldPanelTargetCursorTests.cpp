#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldIconTestKit.h"

namespace
{
constexpr float OneFrame = 1.0f / 32.0f;

class FDaxTargetCursorTest : public FDaxFieldIconTest
{
protected:
    UDaxMenuFieldPanelTargetCursor* OpenCursor()
    {
        return OpenPanelForAFrame<UDaxMenuFieldPanelTargetCursor>(OneFrame);
    }
    // One frame as the window manager runs it: the tick, then the draw.
    void PlayFrame(UDaxMenuFieldPanelTargetCursor& Cursor, float Seconds = OneFrame)
    {
        Run(Seconds);
        Cursor.Draw(Canvas.get());
    }
    // Which looks are on, by index.
    std::vector<bool> LooksShown(const UDaxMenuFieldPanelTargetCursor& Cursor) const
    {
        std::vector<bool> Out;
        for (int32 Look = 0; Look < DAXCURSOR_LOOKS; ++Look)
            Out.push_back(IsShown(Cursor.GetLook(Look)));
        return Out;
    }
    void Target(AActor* Actor, uint32 KindBits = 0)
    {
        Player->StateA =
            (Player->StateA & ~(QPCA_LOCK_ON | QPCA_TARGET_CHOSEN)) | QPCA_TARGET_MODE | KindBits;
        Player->CurrentTarget = Actor;
    }
};
} // namespace

TEST_F(FDaxTargetCursorTest, InitMakesTheThreeLooksInOrderAtTheCentre)
{
    UDaxMenuFieldPanelTargetCursor* Cursor = OpenCursor();
    ASSERT_NE(Cursor, nullptr);
    EXPECT_FLOAT_EQ(Cursor->CursorX, 640.0f);
    EXPECT_FLOAT_EQ(Cursor->CursorY, 360.0f);
    const TCHAR* Names[] = {TEXT("ui_target_cursor_001"), TEXT("ui_target_cursor_002"),
                            TEXT("ui_target_cursor_003")};
    for (int32 Look = 0; Look < DAXCURSOR_LOOKS; ++Look)
    {
        UParticleSystemComponent* Component = Cursor->GetLook(Look);
        ASSERT_NE(Component, nullptr);
        ASSERT_NE(Component->Template, nullptr);
        EXPECT_EQ(Component->Template->GetName(), FString(Names[Look]));
        EXPECT_TRUE(IsOnEffectActor(Component));
        EXPECT_FALSE(IsShown(Component));
    }
}

// Bit 22 wins over bit 23; neither gives the second look.
TEST_F(FDaxTargetCursorTest, LookFollowsTheTargetKindBits)
{
    auto* Actor = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 0.0f, 0.0f), -1, false);
    UDaxMenuFieldPanelTargetCursor* Cursor = OpenCursor();
    ASSERT_NE(Cursor, nullptr);
    struct FCase
    {
        uint32 Bits;
        int32 Look;
    };
    for (const FCase& Case : {FCase{QPCA_LOCK_ON, 2}, FCase{QPCA_TARGET_CHOSEN, 0},
                              FCase{QPCA_LOCK_ON | QPCA_TARGET_CHOSEN, 2}, FCase{0, 1}})
    {
        SCOPED_TRACE(Case.Bits);
        EXPECT_EQ(UDaxMenuFieldPanelTargetCursor::PickLook(Case.Bits), Case.Look);
        Target(Actor, Case.Bits);
        PlayFrame(*Cursor);
        std::vector<bool> Expected(DAXCURSOR_LOOKS, false);
        Expected[size_t(Case.Look)] = true;
        EXPECT_EQ(LooksShown(*Cursor), Expected);
    }
}

// The cursor covers half the way in the first frame of a new target and
// lands on it once it has followed for a second.
TEST_F(FDaxTargetCursorTest, CursorCatchesUpWithANewTarget)
{
    // 300 ahead, 150 to the right and 100 up: right of and above the centre.
    auto* Actor = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 150.0f, 100.0f), -1, false);
    UDaxMenuFieldPanelTargetCursor* Cursor = OpenCursor();
    ASSERT_NE(Cursor, nullptr);
    FVector2D Point;
    ASSERT_TRUE(ProjectWorldToScreen(Actor->Location, Point));
    ASSERT_GT(Point.X, 640.0f);
    ASSERT_LT(Point.Y, 360.0f);

    Target(Actor);
    PlayFrame(*Cursor);
    EXPECT_FLOAT_EQ(Cursor->FollowTime, 0.0f);
    EXPECT_NEAR(Cursor->CursorX, 640.0f + (Point.X - 640.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(Cursor->CursorY, 360.0f + (Point.Y - 360.0f) * 0.5f, 1e-3f);
    UParticleSystemComponent* Look = Cursor->GetLook(1);
    EXPECT_NEAR(ScreenOf(Look).X, Cursor->CursorX, 1e-2f);

    for (int32 I = 0; I < 40; ++I) // past one second: the factor is 1
        PlayFrame(*Cursor);
    EXPECT_FLOAT_EQ(Cursor->FollowTime, 1.0f);
    EXPECT_NEAR(Cursor->CursorX, Point.X, 1e-2f);
    EXPECT_NEAR(Cursor->CursorY, Point.Y, 1e-2f);

    // Another target starts the follow again at half the way.
    auto* Other = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, -150.0f, 0.0f), -1, false);
    FVector2D OtherPoint;
    ASSERT_TRUE(ProjectWorldToScreen(Other->Location, OtherPoint));
    const float FromX = Cursor->CursorX;
    Target(Other);
    PlayFrame(*Cursor);
    EXPECT_NEAR(Cursor->CursorX, FromX + (OtherPoint.X - FromX) * 0.5f, 1e-2f);
}

// The marker point is the cursor offset over the main component, lowered by
// the pawn's height offset, in the pawn's frame.
TEST_F(FDaxTargetCursorTest, CursorAimsAtTheMarkerPoint)
{
    auto* Actor = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 0.0f, 0.0f), -1, false);
    Actor->Rotation = FRotator(0, 16384, 0); // a quarter turn: local +X is world +Y
    Actor->CursorOffset = FVector(40.0f, 0.0f, 90.0f);
    Actor->IconHeightOffset = 30;
    const FVector Marker = DaxMenuField_MarkerPoint(*Actor, Actor->CursorOffset);
    EXPECT_NEAR(Marker.X, 300.0f, 1e-2f);
    EXPECT_NEAR(Marker.Y, 40.0f, 1e-2f);
    EXPECT_NEAR(Marker.Z, 60.0f, 1e-2f);

    UDaxMenuFieldPanelTargetCursor* Cursor = OpenCursor();
    ASSERT_NE(Cursor, nullptr);
    Target(Actor);
    for (int32 I = 0; I < 40; ++I)
        PlayFrame(*Cursor);
    FVector2D Point;
    ASSERT_TRUE(ProjectWorldToScreen(Marker, Point));
    EXPECT_NEAR(Cursor->CursorX, Point.X, 1e-2f);
    EXPECT_NEAR(Cursor->CursorY, Point.Y, 1e-2f);
}

// No target, a target behind the view, or no view: the cursor is off and
// back at the centre.
TEST_F(FDaxTargetCursorTest, CursorResetsWithoutAVisibleTarget)
{
    auto* Ahead = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 150.0f, 0.0f), -1, false);
    auto* Behind = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(-300.0f, 0.0f, 0.0f), -1, false);
    UDaxMenuFieldPanelTargetCursor* Cursor = OpenCursor();
    ASSERT_NE(Cursor, nullptr);
    const std::vector<bool> AllOff(DAXCURSOR_LOOKS, false);
    const std::function<void()> Losses[] = {
        [&] { Player->StateA &= ~QPCA_TARGET_MODE; },
        [&] { Target(Behind); },
        [&] { Local->Actor = nullptr; },
    };
    for (size_t I = 0; I < std::size(Losses); ++I)
    {
        SCOPED_TRACE(I);
        Local->Actor = Player;
        Target(Ahead);
        PlayFrame(*Cursor);
        ASSERT_NE(Cursor->CursorX, 640.0f);
        Losses[I]();
        PlayFrame(*Cursor);
        EXPECT_EQ(LooksShown(*Cursor), AllOff);
        EXPECT_FLOAT_EQ(Cursor->CursorX, 640.0f);
        EXPECT_FLOAT_EQ(Cursor->CursorY, 360.0f);
    }
}

TEST_F(FDaxTargetCursorTest, ClosedCursorGoesOffAndIsReleasedAtRemoval)
{
    auto* Actor = SpawnFieldPawn<AQuorPawnFieldActor>(FVector(300.0f, 0.0f, 0.0f), -1, false);
    UDaxMenuFieldPanelTargetCursor* Cursor = OpenCursor();
    ASSERT_NE(Cursor, nullptr);
    Target(Actor);
    PlayFrame(*Cursor);
    UParticleSystemComponent* Look = Cursor->GetLook(1);
    ASSERT_TRUE(IsShown(Look));
    Cursor->Close();
    Cursor->Tick(OneFrame);
    EXPECT_EQ(Cursor->GetState(), PELLWINDOW_CLOSED);
    EXPECT_FALSE(IsShown(Look));
    Windows->RemoveWindowAt(Windows->FindWindowIndex(PanelId));
    EXPECT_FALSE(IsOnEffectActor(Look));
}
