// The Vorl time line without windows: the frame's draw list against the
// layout's pixels, hit proxies, frame-snapped drags, keys and mouse edits,
// selection into the property window and the curve pane.
#include "Tests/Development/Src/VFXEditor/VorlTimeLine/VorlTimeLineTestKit.h"

#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/Distribution.h"

using namespace VorlTimeLine;

namespace
{
// Drives a recording time line client with mouse and key events, then checks its draw list, its
// hit proxies and the track data. A test builds timelines with NewVorl and Add, shows one with
// Open, and calls Draw after changing the view's state before it looks again. The usual range of 0
// to 2 s covers 600 pixels right of a 160 pixel column, so a second is 300 pixels and a frame 10:
// 0.5 s sits at x 310. Rows are 18 pixels high from y 36, the timeline's own row first. F is one
// frame in seconds.
const float F = FrameStep;

// ---- Geometry and colours ----

TEST_F(FVorlTimeLineTest, HeaderAndRulerFollowTheZoom)
{
    struct FCase
    {
        const char* Label;
        float Start, End;
        float RulerStep; // seconds
        // The range marker in the header keeps a fixed 600 pixels a second, whatever the zoom.
        // 0.25 to 0.75 s runs from 160 + 150 = 310 to 160 + 450 = 610, and four seconds reach
        // 2560, far past the view's right edge at 740.
        int32 RangeXS, RangeXE;
    };
    // The ruler steps on the view's own scale (600 pixels over the range):
    // one frame from 1050 px/s, 5 frames at 600 px/s, 10 frames at 150 px/s.
    const FCase Cases[] = {
        {"a quarter second", 0.0f, 0.5f, F, 160, 460},
        {"one second", 0.0f, 1.0f, 5 * F, 160, 760},
        {"four seconds", 0.0f, 4.0f, 10 * F, 160, 2560},
        {"scrolled", 0.25f, 0.75f, F, 310, 610},
    };
    UVFXVorl* Vorl = NewVorl();
    for (const FCase& C : Cases)
    {
        SetRange(C.Start, C.End);
        Open(Vorl);
        EXPECT_TRUE(HasTile(0, 0, 740, 36, LineColour)) << C.Label;
        EXPECT_TRUE(HasTile(1, 1, 738, 34, HeaderColour)) << C.Label;
        EXPECT_TRUE(HasTile(161, 17, 578, 18, HeaderColour)) << C.Label << ": the time-label strip";
        EXPECT_TRUE(HasTile(161, 16, 578, 1, LineColour)) << C.Label;
        EXPECT_TRUE(HasTile(float(C.RangeXS), 0, float(C.RangeXE - C.RangeXS), 16, LineColour)) << C.Label;
        EXPECT_TRUE(HasTile(float(C.RangeXS + 1), 1, float(C.RangeXE - C.RangeXS - 2), 14, TextColour)) << C.Label;
        EXPECT_TRUE(HasTile(0, 0, 161, 36, LineColour)) << C.Label << ": the corner box";
        EXPECT_TRUE(HasTile(1, 1, 159, 34, HeaderColour)) << C.Label;
        // Ruler ticks from 36 up to 16 at every step of the visible range.
        std::vector<float> Ticks;
        // For a line, W and H hold its end point, not a size, so H == 16 means that it ends at y
        // 16.
        for (const FDrawn& D : Drawn())
            if (D.Kind == FDrawn::Line && D.Y == 36 && D.H == 16 && D.Colour == TextColour)
                Ticks.push_back(D.X);
        // Here the view's own scale counts, unlike the range marker: a range of 0.5 s gives 1200
        // pixels a second.
        const float PPS = 600.0f / (C.End - C.Start);
        std::vector<float> Want;
        // The first tick is the step at or before the range's start. In the scrolled case 0.25 s
        // is 7.5 frames, so K starts at 7 and that tick falls near x 140, left of the bars' area,
        // yet it is still expected in the list.
        for (int32 K = int32(std::floor(C.Start / C.RulerStep)); float(K) * C.RulerStep < C.End; ++K)
        {
            // The cast cuts to a whole pixel, so the list can be compared with the drawn ticks
            // exactly.
            const int32 X = int32((float(K) * C.RulerStep - C.Start) * PPS + 160.0f);
            if (X < 740) // a tick on the right edge falls outside the target
                Want.push_back(float(X));
        }
        EXPECT_EQ(Ticks, Want) << C.Label;
    }
}

// GetGridStep is given pixels per second and the least spacing in pixels, and answers with a step
// in seconds. It climbs through 1, 5, 10 and 50 frames until a step is wide enough.
TEST_F(FVorlTimeLineTest, GridStepsGiveUpOnlyWhereTheyMay)
{
    struct FCase
    {
        float P;
        bool bLimited;
        float Step;
    };
    // At 1050 pixels a second one frame is exactly 35 pixels and is taken; at 1049 it falls short
    // and 5 frames follow. Likewise 5 frames fit at 210 and 50 frames at 21. A limited search ends
    // at 10 frames, 1/3 s, however small the scale, while an unlimited one gives up with 0 when no
    // step can fit. A scale of 0 or below gives 0.
    const FCase Cases[] = {
        {1050.0f, true, F},  {1049.0f, true, 5 * F},        {210.0f, false, 5 * F},
        {209.0f, false, 10 * F}, {21.0f, false, 50 * F},    {0.0f, true, 0.0f},
        {-3.0f, false, 0.0f}, {1e-44f, true, 1.0f / 3.0f}, {1e-44f, false, 0.0f},
    };
    for (const FCase& C : Cases)
        EXPECT_FLOAT_EQ(GetGridStep(C.P, 35.0f, C.bLimited), C.Step) << C.P << " limited " << C.bLimited;
}

TEST_F(FVorlTimeLineTest, RowsAndTrackListAlternateAndTheMarkersSitOnTheirTimes)
{
    UVFXVorl* Vorl = NewVorl();
    Add<UVFXTrackEfx>(Vorl, TEXT("A"), 0.5f, 1.5f);
    FRecordingTimeLineClient& C = Open(Vorl);
    // Rows from 36 on, the first 56, under the track list's own.
    for (int32 Row = 0; Row < 9; ++Row)
    {
        // The colour goes by the row's index, so empty rows below the last track are striped too.
        const FColor Want = Row % 2 == 0 ? RowColour0 : RowColour1;
        EXPECT_TRUE(HasTile(0, float(36 + 18 * Row), 740, 18, Want)) << Row;
        EXPECT_TRUE(HasTile(0, float(36 + 18 * Row), 160, 18, Want)) << Row;
    }
    EXPECT_TRUE(HasTile(160, 0, 1, 200, LineColour)) << "the separator";
    // The current time 0.5 s (frame 15): its block and line; 0 and the 1 s end triangles.
    C.View->CurrentTime = 0.5f;
    Draw();
    EXPECT_TRUE(HasTile(307, 17, 5, 20, TimeColour));
    bool bLine = false;
    int32 Triangles = 0;
    for (const FDrawn& D : Drawn())
    {
        // The line is vertical: both ends are at x 160 + 0.5 * 300 = 310, from y 36 down to the
        // bottom of the view at 200.
        bLine |= D.Kind == FDrawn::Line && D.X == 310 && D.Y == 36 && D.W == 310 && D.H == 200 &&
                 D.Colour == TimeColour;
        if (D.Kind == FDrawn::Triangle)
        {
            ++Triangles;
            // Time 0 sits at x 160, so the triangle that starts 8 pixels to its left has to end
            // exactly there.
            if (D.Colour == TimeColour && D.X == 152)
                EXPECT_EQ(D.W, 160);
        }
    }
    EXPECT_TRUE(bLine);
    EXPECT_EQ(Triangles, 4);
    // Scrolled down a row, the rows start at 18 with the same first colour.
    C.Scroll = -18;
    Draw();
    EXPECT_TRUE(HasTile(0, 18, 740, 18, RowColour0));
}

TEST_F(FVorlTimeLineTest, BarsShowTheirPartsAndTheSelection)
{
    UVFXVorl* Vorl = NewVorl();
    UVFXTrack* Long = Add<UVFXTrackEfx>(Vorl, TEXT("Long"), 0.5f, 1.5f);   // 310 .. 610
    Add<UVFXTrackAnim>(Vorl, TEXT("Short"), 1.0f, 1.05f);                   // 460 .. 475
    // The director takes the first track row, 54, although it is set after the other two were
    // added; they follow at 72 and 90.
    auto* Director = Keep(ConstructObject<UVFXTrackDirector>(Vorl));
    Director->StartTime = 0.3f;
    Director->EndTime = 0.9f;
    Vorl->DirectorTrack = Director;
    FRecordingTimeLineClient& C = Open(Vorl);
    const FColor Efx(198, 140, 255, 255), Anim(85, 183, 230, 255), Other(64, 96, 255, 255);

    struct FPart
    {
        float X, W;
        int32 Icon;
    };
    // Compares the icons drawn in one row with the wanted parts in drawing order: start handle,
    // end handle, left cap, right cap, middle. The order matters, as the first two are held to the
    // on atlas and the rest to BarTexture.
    const auto Check = [&](float RowY, const std::vector<FPart>& Want, FColor Colour, const FTexture* BarTexture,
                           const char* Label)
    {
        std::vector<FDrawn> Got = IconsAt(RowY);
        // A wrong count leaves this lambda alone, so the rows after it are still checked, and the
        // indexing below cannot run past the end.
        ASSERT_EQ(Got.size(), Want.size()) << Label;
        for (size_t I = 0; I < Want.size(); ++I)
        {
            EXPECT_FLOAT_EQ(Got[I].X, Want[I].X) << Label << " part " << I;
            EXPECT_FLOAT_EQ(Got[I].W, Want[I].W) << Label << " part " << I;
            EXPECT_EQ(IconOf(Got[I]), Want[I].Icon) << Label << " part " << I;
            EXPECT_EQ(Got[I].Colour, Colour) << Label;
            // Handles always from the on atlas; the bar on only when selected.
            EXPECT_EQ(Got[I].Texture, I < 2 ? &OnResource : BarTexture) << Label << " part " << I;
        }
    };
    // The director sits at 0 with no length: its handles only.
    Check(54, {{145, 16, 0}, {159, 16, 0}}, Other, nullptr, "director");
    // The track was given 0.3 and 0.9 s above, so showing the timeline writes 0 into the
    // director's times and does not merely draw it at 0.
    EXPECT_EQ(Director->StartTime, 0.0f);
    EXPECT_EQ(Director->EndTime, 0.0f);
    // The bar runs from 310 to 610. Each handle is 16 pixels wide and overlaps the bar by one: 310
    // - 15 = 295 and 610 - 1 = 609. The caps take 16 pixels at either end, which leaves 300 - 32 =
    // 268 for the middle.
    Check(72, {{295, 16, 0}, {609, 16, 0}, {310, 16, 1}, {594, 16, 3}, {326, 268, 2}}, Efx, &OffResource, "long");
    // 0.05 s is 15 pixels, too short for two caps of 16, so the caps and the middle get 5 pixels
    // each.
    const float Third = 15.0f * 0.33333334f;
    Check(90, {{445, 16, 0}, {474, 16, 0}, {460, Third, 1}, {475 - Third, Third, 3}, {460 + Third, Third, 2}},
          Anim, &OffResource, "under 32 pixels: thirds");
    C.SelectObject(Vorl, Long);
    Draw();
    Check(72, {{295, 16, 0}, {609, 16, 0}, {310, 16, 1}, {594, 16, 3}, {326, 268, 2}}, Efx, &OnResource,
          "selected");
}

TEST_F(FVorlTimeLineTest, TreeIconsAndSecondaryRowsFollowTheExpandedState)
{
    UVFXVorl* Vorl = NewVorl();
    UVFXTrack* A = Add<UVFXTrackPoint>(Vorl, TEXT("A"), 0.5f, 1.0f);
    UVFXTrack* B = Add<UVFXTrackEfx>(Vorl, TEXT("B"), 0.0f, 0.2f);
    FRecordingTimeLineClient& C = Open(Vorl);
    // Finds the expander icon of a row, at x 1 for the timeline and x 17 for a track one level in,
    // with the atlas it came from. The icon -1 means that the row has none.
    const auto Expander = [&](float RowY) -> std::pair<int32, const FTexture*>
    {
        for (const FDrawn& D : IconsAt(RowY, -1.0f))
            if (D.X == 1.0f || D.X == 17.0f)
                return {IconOf(D), D.Texture};
        return {-1, nullptr};
    };
    // The open timeline expanded and selected (on atlas); its tracks collapsed.
    EXPECT_EQ(Expander(36), std::make_pair(IconExpanded, static_cast<const FTexture*>(&OnResource)));
    EXPECT_EQ(Expander(54), std::make_pair(IconCollapsed, static_cast<const FTexture*>(&OffResource)));
    // Expanding A (its expander at 16, 54) gives it a secondary row: B moves down one.
    Click(20, 60);
    EXPECT_TRUE(C.IsExpanded(A));
    Draw();
    EXPECT_EQ(Expander(54).first, IconExpanded);
    std::vector<FDrawn> Secondary = IconsAt(72);
    // The row opened under A holds three icons; fewer would make the reads below run past the end.
    ASSERT_EQ(Secondary.size(), 3u) << "the secondary bar, white, off, icons 4-6";
    EXPECT_EQ(IconOf(Secondary[0]), 4);
    EXPECT_EQ(Secondary[0].Colour, FColor(255, 255, 255, 255));
    EXPECT_EQ(Secondary[0].Texture, &OffResource);
    EXPECT_EQ(Expander(90).first, IconCollapsed) << "B's row";
    // B's bar covers x 160 to 220, so x 200 is on it. Its row is now 90, one lower than before A
    // was expanded.
    EXPECT_EQ(dynamic_cast<HVFXTimeBar*>(C.GetHitProxyAt(200, 96))->Target, B);
    // An effect track has no secondary length: expanded, it keeps one row.
    Click(20, 96);
    EXPECT_TRUE(C.IsExpanded(B));
    Draw();
    // A secondary bar of B would have been in the row at 108.
    EXPECT_TRUE(IconsAt(108).empty());
    // Collapsing the timeline hides every track row.
    Click(4, 40);
    EXPECT_FALSE(C.IsExpanded(Vorl));
    Draw();
    // This point was on A's bar, x 310 to 460 in the row at 54, before the timeline was collapsed.
    EXPECT_EQ(dynamic_cast<HVFXTimeBar*>(C.GetHitProxyAt(400, 60)), nullptr);
    EXPECT_TRUE(IconsAt(54).empty());
}

TEST_F(FVorlTimeLineTest, NestedTimelinesIndentAndShiftByTheirTrackStart)
{
    UVFXVorl* Inner = NewVorl(TEXT("TL_Inner"));
    UVFXTrack* InnerTrack = Add<UVFXTrackEfx>(Inner, TEXT("Inner"), 0.1f, 0.3f);
    UVFXVorl* Vorl = NewVorl();
    auto* Nest = Add<UVFXTrackVorl>(Vorl, TEXT("Nest"), 0.5f, 1.0f);
    Nest->SubVorls.push_back(FVorlSubVorlEntry());
    Nest->ResolvedVorl = Inner;
    // A nested timeline that holds itself is drawn once, not without end.
    auto* Loop = Add<UVFXTrackVorl>(Inner, TEXT("Loop"), 0.0f, 0.1f);
    Loop->SubVorls.push_back(FVorlSubVorlEntry());
    Loop->ResolvedVorl = Inner;
    FRecordingTimeLineClient& C = Open(Vorl);
    C.SetExpanded(Nest, true);
    C.SetExpanded(Inner, true);
    // With every level expanded, a walk that did not notice the repeated timeline would go on for
    // ever.
    C.SetExpanded(Loop, true);
    Draw();
    // Rows: TL_Test 36, Nest 54, TL_Inner 72 (x 32), Inner 90 (x 48), Loop 108.
    auto* Row = dynamic_cast<HVFXTimeLineTrack*>(C.GetHitProxyAt(33, 78));
    ASSERT_NE(Row, nullptr);
    // The nested timeline's row names itself as both target and owner. Its tracks name it as their
    // owner too, not the outer timeline that is open.
    EXPECT_EQ(Row->Target, Inner);
    EXPECT_EQ(Row->OwnerVorl, Inner);
    EXPECT_EQ(Row->Part, 0);
    auto* InnerRow = dynamic_cast<HVFXTimeLineTrack*>(C.GetHitProxyAt(49, 96));
    ASSERT_NE(InnerRow, nullptr);
    EXPECT_EQ(InnerRow->Target, InnerTrack);
    // Inner's bar from 0.5 + 0.1 to 0.5 + 0.3 s: x 340 .. 400.
    auto* Bar = dynamic_cast<HVFXTimeBar*>(C.GetHitProxyAt(370, 96));
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->Target, InnerTrack);
    EXPECT_EQ(Bar->OwnerVorl, Inner);
    EXPECT_EQ(dynamic_cast<HVFXTimeLineTrack*>(C.GetHitProxyAt(49, 114))->Target, Loop);
    EXPECT_EQ(C.GetHitProxyAt(100, 132) != nullptr, true) << "the list background below";
    // A second copy of TL_Inner would sit one level deeper than Loop, with its expander at x 64.
    EXPECT_EQ(dynamic_cast<HVFXTimeLineTrack*>(C.GetHitProxyAt(65, 132)), nullptr) << "no second copy";
}

TEST_F(FVorlTimeLineTest, LabelsStayInTheColumn)
{
    // Names are drawn, and take clicks, only when there is a font.
    if (!UseFont())
        GTEST_SKIP() << "no editor font on this machine";
    UVFXVorl* Vorl = NewVorl();
    UVFXTrack* Long =
        Add<UVFXTrackEfx>(Vorl, TEXT("AVeryLongTrackNameThatRunsPastTheColumnEdge"), 0.0f, 1.0f);
    // With its flags cleared this track shows the disabled mark in the row at 72.
    Add<UVFXTrackEfx>(Vorl, TEXT("Off"), 0.0f, 1.0f)->TrackFlags = 0;
    FRecordingTimeLineClient& C = Open(Vorl);
    C.SelectObject(Vorl, Long);
    Draw();
    for (const FDrawn& D : Drawn())
        if (D.Kind == FDrawn::Tile && D.Y >= 54 && D.Y < 72 && D.Texture && D.SU != 0.125f)
            EXPECT_LE(D.X + D.W, 160.0f) << "a glyph of the long name at " << D.X;
    // The name's click area ends at the column too, so the bar under it takes the click.
    EXPECT_NE(dynamic_cast<HVFXTimeBar*>(C.GetHitProxyAt(170, 60)), nullptr);
    // x 150 is still inside the column, so the long name takes this click, while at 170 the bar
    // did.
    auto* Name = dynamic_cast<HVFXTimeLineTrack*>(C.GetHitProxyAt(150, 60));
    ASSERT_NE(Name, nullptr);
    EXPECT_EQ(Name->Part, 1);
    // Selected: the highlight under the name, the name dark; the toggles "O" and "X".
    bool bHighlight = false, bDarkName = false, bO = false, bX = false;
    // The toggle's letter lies between x 32 and 46 and the name begins at 46, so position and
    // colour tell the glyphs apart. The row at 54 is the selected track and 72 the disabled one.
    for (const FDrawn& D : Drawn())
    {
        bHighlight |= D.Kind == FDrawn::Tile && !D.Texture && D.X == 32 && D.Y == 56 && D.H == 14 &&
                      D.Colour == TimeColour && D.X + D.W <= 160.0f;
        bDarkName |= D.Texture && D.Y >= 54 && D.Y < 72 && D.X >= 46 && D.Colour == SelectedNameColour;
        bO |= D.Texture && D.Y >= 54 && D.Y < 72 && D.X >= 32 && D.X < 46 && D.Colour == EnabledColour;
        bX |= D.Texture && D.Y >= 72 && D.Y < 90 && D.X >= 32 && D.X < 46 && D.Colour == DisabledColour;
    }
    EXPECT_TRUE(bHighlight);
    EXPECT_TRUE(bDarkName);
    EXPECT_TRUE(bO);
    EXPECT_TRUE(bX);
}

// ---- Hit proxies ----

TEST_F(FVorlTimeLineTest, ProxiesAtChosenPixels)
{
    if (!UseFont())
        GTEST_SKIP() << "no editor font on this machine: names take no clicks";
    UVFXVorl* Vorl = NewVorl();
    UVFXTrack* A = Add<UVFXTrackEfx>(Vorl, TEXT("A"), 0.5f, 1.5f); // row 54: 310 .. 610
    FRecordingTimeLineClient& C = Open(Vorl);
    (void)C;
    enum EKind
    {
        None,
        Track,
        Back,
        Label,
        Bar
    };
    struct FCase
    {
        const char* Label;
        int32 X, Y;
        EKind Kind;
        UObject* Target;
        // In the track list 0 is the expander, 1 the name and 2 the toggle. On a bar 1 is the
        // start handle, 2 the body and 3 the end handle.
        int32 Part;
    };
    // The handles lie outside the bar's 310 to 610 except for one pixel, so 300 meets the start
    // handle, 620 the end handle and 400 the body. A timeline row has no toggle, so its name
    // begins further left than a track's.
    const FCase Cases[] = {
        {"timeline expander", 5, 40, Track, Vorl, 0},
        {"timeline name", 31, 40, Track, Vorl, 1},
        {"track expander", 20, 60, Track, A, 0},
        {"track toggle", 35, 60, Track, A, 2},
        {"track name", 47, 60, Track, A, 1},
        {"list between names", 100, 150, Back, nullptr, 0},
        {"time-label strip", 500, 25, Label, nullptr, 0},
        {"start handle", 300, 60, Bar, A, 1},
        {"body", 400, 60, Bar, A, 2},
        {"end handle", 620, 60, Bar, A, 3},
        {"empty rows", 400, 150, None, nullptr, 0},
        {"header above the strip", 500, 8, None, nullptr, 0},
    };
    for (const FCase& K : Cases)
    {
        HHitProxy* Hit = Client->GetHitProxyAt(K.X, K.Y);
        switch (K.Kind)
        {
        case None: EXPECT_EQ(Hit, nullptr) << K.Label; break;
        case Back: EXPECT_NE(dynamic_cast<HVFXTimeLineTrackBack*>(Hit), nullptr) << K.Label; break;
        case Label: EXPECT_NE(dynamic_cast<HVFXTimeLineTimeLabel*>(Hit), nullptr) << K.Label; break;
        case Track:
        {
            auto* T = dynamic_cast<HVFXTimeLineTrack*>(Hit);
            ASSERT_NE(T, nullptr) << K.Label;
            EXPECT_EQ(T->Target, K.Target) << K.Label;
            EXPECT_EQ(T->OwnerVorl, Vorl) << K.Label;
            EXPECT_EQ(T->Part, K.Part) << K.Label;
            break;
        }
        case Bar:
        {
            auto* B = dynamic_cast<HVFXTimeBar*>(Hit);
            ASSERT_NE(B, nullptr) << K.Label;
            EXPECT_EQ(B->Target, K.Target) << K.Label;
            EXPECT_EQ(B->Part, K.Part) << K.Label;
            break;
        }
        }
    }
}

// ---- Snapping and drags ----

TEST_F(FVorlTimeLineTest, SnapRoundsToTheNearestFrameTiesToEven)
{
    // The ties show the rule: 0.5 goes down to 0, 1.5 up to 2 and 2.5 down to 2, where rounding
    // halves away from 0 would give 1 and 3. Negative times follow the same rule, -1.5 going to
    // -2.
    const float Cases[][2] = {{0.4f, 0}, {0.5f, 0}, {0.6f, 1}, {1.5f, 2}, {2.5f, 2}, {-0.6f, -1}, {-1.5f, -2}};
    for (const auto& C : Cases)
        EXPECT_FLOAT_EQ(SnapToFrame(C[0] * F), C[1] * F) << C[0];
}

TEST_F(FVorlTimeLineTest, BarDragsMoveWholeFramesAndKeepTheRemainder)
{
    struct FCase
    {
        const char* Label;
        int32 PressX;              // on the bar's row (54) of a track at 0.5 .. 1.5 s
        std::vector<int32> Moves;  // mouse x in order (ten pixels a frame)
        float Start, End;          // frames afterwards
        // The loop start moves with the body by the same number of frames and may go below 0;
        // dragging a handle leaves it alone.
        float LoopStart;           // frames (starts at 0)
    };
    // The first two moves use up the four pixels that do not count, so distances run from the
    // second one. From 404 to 434 is 30 pixels, three frames. From 404 to 100 would be -30.4
    // frames, but the body stops after -15 and keeps its length of 30. The start handle dragged to
    // 704 would land on frame 55, past the end at 45, so the start stays at 15, whereas the end
    // handle dragged too far left is held at the start.
    const FCase Cases[] = {
        {"four pixels never start a drag", 400, {402, 404, 400}, 15, 45, 0},
        {"0.4 frame waits", 400, {402, 404, 408}, 15, 45, 0},
        {"0.4 + 0.6 frames make one", 400, {402, 404, 408, 414}, 16, 46, 1},
        {"0.6 frame rounds to one", 400, {402, 404, 410}, 16, 46, 1},
        {"three frames later", 400, {402, 404, 434}, 18, 48, 3},
        {"the body stops at 0", 400, {402, 404, 100}, 0, 30, -15},
        {"start handle moves the start", 300, {302, 304, 334}, 18, 45, 0},
        {"start handle stops at 0", 300, {302, 304, 50}, 0, 45, 0},
        {"start handle past the end refused", 300, {302, 304, 704}, 15, 45, 0},
        {"end handle moves the end", 620, {622, 624, 654}, 15, 48, 0},
        {"end handle before the start stops there", 620, {622, 624, 100}, 15, 15, 0},
    };
    for (const FCase& C : Cases)
    {
        // A new timeline for each case, so that no drag starts from where the last one left the
        // bar.
        UVFXVorl* Vorl = NewVorl();
        UVFXTrack* A = Add<UVFXTrackEfx>(Vorl, TEXT("A"), 15 * F, 45 * F);
        Open(Vorl);
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, C.PressX, 60);
        int32 Last = C.PressX;
        // Last follows the pointer, so that the button is released where the drag ended.
        for (int32 X : C.Moves)
            Client->MouseMove(&Viewport, Last = X, 60);
        Key(TEXT("LeftMouseButton"), EInputEvent::Released, Last, 60);
        // Compared in frames with a small tolerance, since the times are sums of float frame
        // steps.
        EXPECT_NEAR(A->StartTime / F, C.Start, 1e-3) << C.Label;
        EXPECT_NEAR(A->EndTime / F, C.End, 1e-3) << C.Label;
        EXPECT_NEAR(A->LoopStart / F, C.LoopStart, 1e-3) << C.Label;
        EXPECT_EQ(Client->View->DragRemainder, 0.0f) << C.Label << ": the release forgets the rest";
        EXPECT_EQ(Client->SelectedObject, A) << C.Label << ": the press selects";
    }
}

TEST_F(FVorlTimeLineTest, MovingABarMovesItsCurveKeysAndTheCurvePane)
{
    UVFXVorl* Vorl = NewVorl();
    auto* Efx = Add<UVFXTrackEfx>(Vorl, TEXT("A"), 0.5f, 1.5f);
    Open(Vorl);
    Client->SelectObject(Vorl, Efx);
    // The offset is the selected track's start time negated, here for a start at 0.5 s.
    EXPECT_FLOAT_EQ(Client->CurveOffset, -0.5f);
    const int32 RedrawsBefore = Curves->RedrawCount;
    // Part 2 is the body, the same number its hit proxy carries. Three frames are 0.1 s, so the
    // start goes from 0.5 to 0.6 s and the offset has to follow to -0.6.
    Client->MoveTrackBar(Efx, 2, 3 * F);
    EXPECT_NEAR(Efx->StartTime, 0.5f + 3 * F, 1e-6);
    EXPECT_FLOAT_EQ(Client->CurveOffset, -Efx->StartTime) << "the pane follows the bar";
    EXPECT_GT(Curves->RedrawCount, RedrawsBefore);
    // A move of a timeline (not a track) changes nothing.
    Client->MoveTrackBar(Vorl, 2, 3 * F);
    EXPECT_NEAR(Efx->StartTime, 0.5f + 3 * F, 1e-6);
}

// ---- Keys and mouse ----

TEST_F(FVorlTimeLineTest, ClicksAndArrowsMoveTheCurrentTimeInFrames)
{
    UVFXVorl* Vorl = NewVorl();
    FRecordingTimeLineClient& C = Open(Vorl);
    struct FCase
    {
        const char* Label;
        const TCHAR* Key; // null: a click in the strip at X
        int32 X;
        float Frame;      // the current time afterwards
        // The current time is snapped to a frame, but the preview is sent the exact time. A click
        // at 456 reads 316 / 300 s, which is 31.6 frames: the view goes to frame 32 while the
        // preview gets 1.0533 s.
        float Told;       // seconds the preview is told (unrounded)
    };
    // The strip reads x as (x - 140) / 300: 456 is 31.6 frames.
    const FCase Cases[] = {
        {"right arrow", TEXT("Right"), 0, 1, 1.0f / 30.0f},
        {"up moves ten frames", TEXT("Up"), 0, 11, 11.0f / 30.0f},
        {"down", TEXT("Down"), 0, 1, 1.0f / 30.0f},
        {"left", TEXT("Left"), 0, 0, 0.0f},
        {"left at 0 stays", TEXT("Left"), 0, 0, 0.0f},
        {"click in the strip", nullptr, 456, 32, 316.0f / 300.0f},
        {"click at the strip's left end", nullptr, 161, 2, 21.0f / 300.0f},
    };
    // The cases share one client and build on each other: the arrows take the time to frames 1,
    // 11, 1 and 0, so they cannot be reordered.
    for (const FCase& K : Cases)
    {
        C.Seeks.clear();
        if (K.Key)
            Key(K.Key, EInputEvent::Pressed);
        else
            Click(K.X, 25);
        EXPECT_NEAR(C.View->CurrentTime / F, K.Frame, 1e-3) << K.Label;
        // Each input tells the preview exactly once, even Left at 0, which does not change the
        // time.
        ASSERT_EQ(C.Seeks.size(), 1u) << K.Label;
        EXPECT_NEAR(C.Seeks[0].first, K.Told, 1e-5) << K.Label;
        EXPECT_EQ(C.Seeks[0].second, 1) << K.Label;
    }
    // A click before time 0 (the view scrolled left) stops at 0.
    SetRange(-1.0f, 1.0f);
    C.Seeks.clear();
    // With the range starting at -1 s, x 200 reads 60 / 300 - 1 = -0.8 s, which is clamped.
    Click(200, 25);
    EXPECT_EQ(C.View->CurrentTime, 0.0f);
    ASSERT_EQ(C.Seeks.size(), 1u);
    EXPECT_EQ(C.Seeks[0].first, 0.0f);
    // Back to the usual range, on which the pixel sums below rely.
    SetRange(0.0f, 2.0f);
    // Dragging in the strip scrubs, clamped at 0.
    Draw();
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, 440, 25);
    // (200 - 140) / 300 is 0.2 s, or 6 frames. The next move, to x 20, reads -0.4 s and is held at
    // 0.
    C.MouseMove(&Viewport, 200, 25);
    EXPECT_NEAR(C.View->CurrentTime / F, 6, 1e-3);
    C.MouseMove(&Viewport, 20, 25);
    EXPECT_EQ(C.View->CurrentTime, 0.0f);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released, 20, 25);
}

TEST_F(FVorlTimeLineTest, SelectionGoesToThePropertyWindowAndCurvePane)
{
    if (!UseFont())
        GTEST_SKIP() << "no editor font on this machine: names take no clicks";
    UVFXVorl* Vorl = NewVorl();
    UVFXTrack* A = Add<UVFXTrackEfx>(Vorl, TEXT("A"), 0.5f, 1.5f);
    UVFXTrack* B = Add<UVFXTrackPoint>(Vorl, TEXT("B"), 1.0f, 1.2f);
    FRecordingTimeLineClient& C = Open(Vorl);
    struct FCase
    {
        const char* Label;
        bool bShift;
        int32 X, Y;
        UObject* Selected;
        float Offset;
        // A running total: it grows when the selection changes and stays when the same track is
        // clicked again. Opening the timeline selects it too, but the first click still makes the
        // count 1.
        size_t Shown; // property-window shows so far
    };
    const FCase Cases[] = {
        {"a name selects its track", false, 47, 60, A, -0.5f, 1},
        {"the same again shows nothing new", false, 47, 60, A, -0.5f, 1},
        {"shift-click selects the other alone", true, 47, 78, B, -1.0f, 2},
        {"a bar selects its track", false, 400, 60, A, -0.5f, 3},
        {"the timeline's name selects it, offset 0", false, 31, 40, Vorl, 0.0f, 4},
        {"the list background keeps the selection", false, 100, 150, Vorl, 0.0f, 4},
        {"empty rows pan, selecting nothing", false, 400, 150, Vorl, 0.0f, 4},
    };
    // The cases run on one client in order, each starting from the selection the last one left.
    for (const FCase& K : Cases)
    {
        // Shift is held around the whole click, and still B replaces A instead of joining it.
        if (K.bShift)
            Key(TEXT("LeftShift"), EInputEvent::Pressed);
        Click(K.X, K.Y);
        if (K.bShift)
            Key(TEXT("LeftShift"), EInputEvent::Released);
        EXPECT_EQ(C.SelectedObject, K.Selected) << K.Label;
        EXPECT_EQ(C.SelectedOwner, Vorl) << K.Label;
        EXPECT_FLOAT_EQ(C.CurveOffset, K.Offset) << K.Label;
        ASSERT_EQ(C.Shown.size(), K.Shown) << K.Label;
        EXPECT_EQ(C.Shown.back(), K.Selected) << K.Label;
    }
}

TEST_F(FVorlTimeLineTest, ToggleAndExpanderClicksFlipTheirBits)
{
    UVFXVorl* Vorl = NewVorl();
    UVFXTrack* A = Add<UVFXTrackEfx>(Vorl, TEXT("A"), 0.5f, 1.5f);
    FRecordingTimeLineClient& C = Open(Vorl);
    // x 35 is in the toggle's box, so the click flips the enabled flag; the same click again sets
    // it back.
    Click(35, 60);
    EXPECT_FALSE(A->HasFlag(VORLTRACK_Enabled));
    Click(35, 60);
    EXPECT_TRUE(A->HasFlag(VORLTRACK_Enabled));
    Click(20, 60);
    EXPECT_TRUE(C.IsExpanded(A));
    // Opening had selected the timeline, and the clicks on the toggle and the expander leave that
    // as it was.
    EXPECT_EQ(C.SelectedObject, Vorl) << "toggles select nothing";
}

TEST_F(FVorlTimeLineTest, PanningMovesTheCurvePaneRangeWithTheMouse)
{
    UVFXVorl* Vorl = NewVorl();
    FRecordingTimeLineClient& C = Open(Vorl);
    // Empty rows have no hit proxy, so a press there pans. 60 pixels to the right are 0.2 s and
    // the range moves the other way, from 0 .. 2 to -0.2 .. 1.8; time 0 does not stop it.
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, 400, 150);
    C.MouseMove(&Viewport, 460, 150);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released, 460, 150);
    EXPECT_FLOAT_EQ(Curves->StartIn, -0.2f);
    EXPECT_FLOAT_EQ(Curves->EndIn, 1.8f);
    // Ctrl+Alt starts a rubber band instead: the range stays.
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Key(TEXT("LeftAlt"), EInputEvent::Pressed);
    Draw();
    Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, 400, 150);
    C.MouseMove(&Viewport, 460, 170);
    // The band's end follows the mouse while the button is down, and the release ends the
    // selection.
    EXPECT_EQ(C.View->bBoxSelecting, 1);
    EXPECT_EQ(C.View->BoxEndX, 460);
    Key(TEXT("LeftMouseButton"), EInputEvent::Released, 460, 170);
    EXPECT_FLOAT_EQ(Curves->StartIn, -0.2f);
    EXPECT_EQ(C.View->bBoxSelecting, 0);
}

TEST_F(FVorlTimeLineTest, DeleteAsksThenRemovesEveryEntryAndRestarts)
{
    struct FCase
    {
        const char* Label;
        int32 Answer;
        bool bDirector;
        size_t TracksLeft;
        int32 Restarts;
    };
    const FCase Cases[] = {
        {"yes removes both entries", AMA_Yes, false, 1, 1},
        {"no keeps it", AMA_No, false, 3, 0},
        {"yes on the director clears its slot", AMA_Yes, true, 3, 1},
    };
    for (const FCase& K : Cases)
    {
        UVFXVorl* Vorl = NewVorl();
        UVFXTrack* A = Add<UVFXTrackEfx>(Vorl, TEXT("A"), 0.5f, 1.5f);
        Add<UVFXTrackEfx>(Vorl, TEXT("B"), 0.5f, 1.5f);
        // A is listed a second time, so the timeline holds three entries. Deleting A has to remove
        // both and leave B, which is the 1 in the first case.
        Vorl->Tracks.push_back(A);
        auto* Director = Keep(ConstructObject<UVFXTrackDirector>(Vorl));
        Vorl->DirectorTrack = Director;
        // The restart count begins at 0 with each Open, so the numbers in the cases do not add up.
        FRecordingTimeLineClient& C = Open(Vorl);
        C.SelectObject(Vorl, K.bDirector ? static_cast<UVFXTrack*>(Director) : A);
        Asked.clear();
        // The question is recorded in Asked and answered with this value.
        Answer = K.Answer;
        Key(TEXT("Delete"), EInputEvent::Pressed);
        ASSERT_EQ(Asked.size(), 1u) << K.Label;
        EXPECT_EQ(Asked[0], "選択しているトラックを本当に削除しますか？") << K.Label;
        EXPECT_EQ(Vorl->Tracks.size(), K.TracksLeft) << K.Label;
        // The slot may be empty only in the case that selects the director and answers yes;
        // deleting A must leave it filled.
        EXPECT_EQ(Vorl->DirectorTrack == nullptr, K.bDirector && K.Answer == AMA_Yes) << K.Label;
        EXPECT_EQ(C.Restarts, K.Restarts) << K.Label;
        // This holds for the answer no as well: the track stays, but its selection is gone.
        EXPECT_EQ(C.SelectedObject, Vorl) << K.Label << ": the timeline is selected afterwards";
    }
    // With the timeline selected Delete asks nothing.
    Asked.clear();
    // The last case left the timeline selected, and a timeline cannot be deleted from here.
    Key(TEXT("Delete"), EInputEvent::Pressed);
    EXPECT_TRUE(Asked.empty());
}

TEST_F(FVorlTimeLineTest, WheelMenuAndPreviewKeys)
{
    if (!UseFont())
        GTEST_SKIP() << "no editor font on this machine: names take no clicks";
    UVFXVorl* Vorl = NewVorl();
    UVFXTrack* A = Add<UVFXTrackEfx>(Vorl, TEXT("A"), 0.5f, 1.5f);
    FRecordingTimeLineClient& C = Open(Vorl);
    Key(TEXT("MouseScrollUp"), EInputEvent::Pressed);
    EXPECT_EQ(C.Scroll, 0) << "never above the first row";
    // Each notch moves the rows by 20 pixels, so three of them give -60. The scroll is 0 or
    // negative, as it is added to the rows' y.
    for (int32 I = 0; I < 3; ++I)
        Key(TEXT("MouseScrollDown"), EInputEvent::Pressed);
    EXPECT_EQ(C.Scroll, -60);
    Key(TEXT("MouseScrollUp"), EInputEvent::Pressed);
    EXPECT_EQ(C.Scroll, -40);
    // The clicks below aim at rows in their unscrolled places.
    C.Scroll = 0;
    // A right release over a track row opens the menu with it; over a timeline row without one.
    Click(47, 60, TEXT("RightMouseButton"));
    EXPECT_EQ(C.Menus, 1);
    EXPECT_EQ(C.MenuTrack, A);
    EXPECT_EQ(C.MenuVorl, Vorl);
    // y 40 is in the timeline's own row, so the menu opens without a track, and the track of the
    // menu before must not linger.
    Click(31, 40, TEXT("RightMouseButton"));
    EXPECT_EQ(C.Menus, 2);
    EXPECT_EQ(C.MenuTrack, nullptr);
    Click(400, 150, TEXT("RightMouseButton"));
    EXPECT_EQ(C.Menus, 2) << "not over a row";
    // Each of the two keys reaches its own call on the client, once.
    Key(TEXT("L"), EInputEvent::Pressed);
    Key(TEXT("D"), EInputEvent::Pressed);
    EXPECT_EQ(C.LoopEnds, 1);
    EXPECT_EQ(C.VorlEnds, 1);
}

TEST_F(FVorlTimeLineTest, SelectingATrackFillsTheCurvePaneWithItsCurves)
{
    UVFXVorl* Vorl = NewVorl();
    UVFXTrack* A = Add<UVFXTrackEfx>(Vorl, TEXT("A"), 2.0f, 3.0f);
    auto* Stale = Keep(ConstructObject<UDistributionFloatConstantCurve>());
    Setup->AddCurveToCurrentTab(Stale, TEXT("Stale"), FColor(1, 2, 3), false);
    FRecordingTimeLineClient& C = Open(Vorl);
    // Selects a key of the stale curve before the track is selected, so that emptying the tab has
    // a selection to clear.
    Curves->AddKeyToSelection(0, 0, 0);
    C.SelectObject(Vorl, A);
    EXPECT_FLOAT_EQ(C.CurveOffset, -2.0f);
    // Checks whatever curves the track put into the tab; the stale one must be gone and none may
    // be hidden.
    for (const FCurveEdEntry& E : Setup->GetCurrentTab().Curves)
    {
        EXPECT_NE(E.CurveObject, Stale) << "the tab is emptied first";
        EXPECT_FALSE(E.bHideCurve);
    }
    EXPECT_TRUE(Curves->GetSelectedKeys().empty()) << "no key of the emptied tab stays selected";
    // A timeline has no start to shift by, so selecting it sets the offset from -2 back to 0.
    C.SelectObject(Vorl, Vorl);
    EXPECT_FLOAT_EQ(C.CurveOffset, 0.0f);
}
} // namespace
