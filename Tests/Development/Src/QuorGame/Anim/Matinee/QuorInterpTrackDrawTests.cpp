/*
 * Checks what DrawTrack puts in an FInterpTrackDrawList for several Matinee track types, plus
 * track icons, key colours and the mouse drag of face keys. The fixture fixes one timeline window,
 * each drawing test fills a track with keys and draws it, and Describe and Picks turn the
 * resulting elements into short strings to compare with literal lists. The order of those strings
 * matters, because it pins the order in which elements are added as well as their pixels. A key's
 * pixel is (time - 0.5) * 100 in these tests, so a key at 1.0 s sits at x = 50. The icon and drag
 * tests do not draw at all and call the track and input classes directly.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackDraw.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/InterpAnimNotify.h"
#include "Platform/Engine/Material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Alpha is left out, so an expected string says nothing about it. The channels print as numbers
// because std::to_string promotes them to an integer type.
std::string Rgb(const FColor& C)
{
    return std::to_string(C.R) + "," + std::to_string(C.G) + "," + std::to_string(C.B);
}

// The cast drops the fraction toward zero, so expected points are whole pixels even where the
// element holds a fractional position.
std::string Pt(const FVector2D& P)
{
    return std::to_string(int32(P.X)) + "," + std::to_string(int32(P.Y));
}

// One line per element: its kind, pixels and colour (or text).
std::vector<std::string> Describe(const FInterpTrackDrawList& List)
{
    std::vector<std::string> Out;
    for (const FInterpDrawElement& E : List.Elements)
    {
        // Built for each element, but a triangle ignores it and is described by P0 to P2 instead.
        const std::string Rect = std::to_string(E.X) + "," + std::to_string(E.Y) + " " + std::to_string(E.W) + "x" +
                                 std::to_string(E.H);
        switch (E.Kind)
        {
        case FInterpDrawElement::EKind::Triangle:
            Out.push_back("tri " + Pt(E.P0) + " " + Pt(E.P1) + " " + Pt(E.P2) + " " + Rgb(E.Color));
            break;
        case FInterpDrawElement::EKind::Box:
            // A box flagged bLinearColor keeps its colour in LinearColor rather than Color, so it
            // prints as the word "linear" and a test that cares about the value must read that
            // field itself.
            Out.push_back("box " + Rect + " " + (E.bLinearColor ? "linear" : Rgb(E.Color)));
            break;
        case FInterpDrawElement::EKind::Outline:
            Out.push_back("outline " + Rect + " " + Rgb(E.Color));
            break;
        case FInterpDrawElement::EKind::Label:
            Out.push_back("label " + std::to_string(E.X) + "," + std::to_string(E.Y) + " " + E.Text.ToUtf8());
            break;
        }
    }
    return Out;
}

// What each element picks: "key N", "start N", "end N" or "-".
std::vector<std::string> Picks(const FInterpTrackDrawList& List)
{
    std::vector<std::string> Out;
    for (const FInterpDrawElement& E : List.Elements)
    {
        // The casts tell the proxy types apart at run time. An element with no proxy gives a null
        // pointer, both casts then yield null, and it ends up as "-".
        if (auto* Key = dynamic_cast<HInterpTrackKeypointProxy*>(E.HitProxy.GetReference()))
            Out.push_back("key " + std::to_string(Key->KeyIndex));
        else if (auto* Handle = dynamic_cast<HInterpEdInputInterface*>(E.HitProxy.GetReference()))
            Out.push_back((Handle->InputType == 0 ? "start " : "end ") + std::to_string(Handle->KeyIndex));
        else
            Out.push_back("-");
    }
    return Out;
}

using Lines = std::vector<std::string>;

// Holds the shared window and draw settings. GoogleTest builds a new fixture object for each test,
// so changes to Params, its selection or List do not carry over to the next one.
class QuorInterpTrackDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Classes are registered and then initialised before the first ConstructObject, so this
        // pair has to stay ahead of the group's creation.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Group = ConstructObject<UInterpGroup>();
        // The raw Group pointer does not keep the object alive for the garbage collector. Rooting
        // it does, until TearDown removes the root again.
        Group->AddToRoot();
        Params.Group = Group;
        // Select uses the same index as its default, so changing one without the other would leave
        // the selected keys belonging to a different track.
        Params.TrackIndex = 2;
        Params.TrackHeight = 24;
        Params.StartTime = 0.5f;
        Params.PixelsPerSec = 100.0f;
        Params.LabelHeight = 10;
        Params.SelectedKeyColor = FColor(255, 128, 0, 255);
        Params.HandleColor = FColor(250, 250, 250, 255);
    }
    void TearDown() override { Group->RemoveFromRoot(); }
    // Adds to the selection without clearing it, so several calls select several keys. A key is
    // identified by group, track index and key index together.
    void Select(int32 KeyIndex, int32 TrackIndex = 2)
    {
        Params.SelectedKeys.push_back({Group, TrackIndex, KeyIndex, 0.0f});
    }
    // The new track gets Group as its outer, which is also the group handed to DrawTrack through
    // Params.
    template <class T> T* Make() { return ConstructObject<T>(Group); }

    UInterpGroup* Group = nullptr;
    FInterpTrackDrawParams Params;
    FInterpTrackDrawList List;
};

// ---- Event triangles ----

TEST_F(QuorInterpTrackDrawTest, TimelineKeysPointByActionAndTakeTheActionsColourAndLabel)
{
    auto* Track = Make<UInterpTrackQuorPlayVorl>();
    // 1.257 s at 0.5 s and 100 px/s is pixel 75.7, truncated to 75.
    Track->VorlKeys = {{1.257f, QVK_Start}, {1.5f, QVK_Stop}, {2.0f, QVK_Fade}, {2.5f, 7}};
    DrawTrack(*Track, Params, List);
    // Each triangle reaches 6 pixels to either side of its key and each label starts 2 pixels to
    // its right: the key at pixel 75 spans 69 to 81 and its label is at 77. Start points up, Stop
    // and Fade point down, and the unknown action 7 falls back to a black upward triangle labelled
    // "none". All triangles come before the first label.
    EXPECT_EQ(Describe(List), (Lines{
                                  "tri 69,21 75,15 81,21 255,64,64",
                                  "tri 94,15 100,21 106,15 64,64,255",
                                  "tri 144,15 150,21 156,15 64,255,64",
                                  "tri 194,21 200,15 206,21 0,0,0",
                                  "label 77,11 Start",
                                  "label 102,11 Stop",
                                  "label 152,11 Fade",
                                  "label 202,11 none",
                              }));
    // Labels carry a key proxy too, so clicking the text picks the same key as clicking its
    // triangle.
    EXPECT_EQ(Picks(List), (Lines{"key 0", "key 1", "key 2", "key 3", "key 0", "key 1", "key 2", "key 3"}));
    for (const FInterpDrawElement& E : List.Elements)
        if (E.Kind == FInterpDrawElement::EKind::Label)
        {
            EXPECT_TRUE(E.bShadow);
            EXPECT_EQ(E.Color, Params.KeyLabelColor);
        }
    // Element 0 is the first key's triangle, which Picks has just reported as a key proxy, hence
    // the static_cast.
    auto* Proxy = static_cast<HInterpTrackKeypointProxy*>(List.Elements[0].HitProxy.GetReference());
    EXPECT_EQ(Proxy->Group, Group);
    EXPECT_EQ(Proxy->TrackIndex, 2);
}

TEST_F(QuorInterpTrackDrawTest, ASelectedKeyHasALargerTriangleBehindIt)
{
    struct FCase
    {
        const char* What;
        std::function<void(FInterpTrackDrawList&)> Draw;
        const char* Selection;
    };
    auto* Vorl = Make<UInterpTrackQuorPlayVorl>();
    Vorl->VorlKeys = {{1.5f, QVK_Stop}, {2.5f, QVK_Start}};
    auto* Subtitle = Make<UInterpTrackQuorSubtitle>();
    Subtitle->SubtitleKeys = {{1.5f, FString(TEXT("EV0010_0_EV0_MSG_JA"))}, {2.5f, FString(TEXT("B"))}};
    auto* Hidden = Make<UInterpTrackQuorToggleHidden>();
    // InterpLength stays at its default here. The expected first element is the selection
    // triangle, which relies on no shown span being drawn for the second key.
    Hidden->ToggleKeys = {{1.5f, 1}, {2.5f, 0}};
    // The lambdas capture by reference, so they draw with whatever selection the loop has put in
    // Params by the time they run.
    const FCase Cases[] = {
        {"a timeline key pointing down", [&](auto& L) { DrawTrack(*Vorl, Params, L); }, "tri 92,13 100,22 108,13 255,128,0"},
        {"a subtitle key reaches a pixel lower", [&](auto& L) { DrawTrack(*Subtitle, Params, L); },
         "tri 92,14 100,23 108,14 255,128,0"},
        {"a visibility key pointing down", [&](auto& L) { DrawTrack(*Hidden, Params, L); }, "tri 92,13 100,22 108,13 255,128,0"},
    };
    for (const FCase& C : Cases)
    {
        Params.SelectedKeys.clear();
        Select(0);
        Select(0, 3); // another track's key of the same index is not this one's
        FInterpTrackDrawList L;
        C.Draw(L);
        const Lines Drawn = Describe(L);
        ASSERT_GE(Drawn.size(), 3u) << C.What;
        EXPECT_EQ(Drawn[0], C.Selection) << C.What;
        // The first 20 characters stop after the third point's x. That leaves out the colour,
        // which differs between the timeline and visibility tracks.
        EXPECT_EQ(Drawn[1].substr(0, 20), "tri 94,15 100,21 106") << C.What;
        EXPECT_EQ(Picks(L)[0], "key 0") << C.What;
    }

    // With key 1 selected, key 0's plain triangle is element 0, so the selection moves to index 1
    // and key 1's own triangle follows it at index 2. The larger shape comes directly before its
    // own key, not ahead of the whole track.
    Params.SelectedKeys.clear();
    Select(1);
    FInterpTrackDrawList L;
    DrawTrack(*Vorl, Params, L);
    EXPECT_EQ(Describe(L)[1], "tri 192,22 200,13 208,22 255,128,0") << "an up-pointing key's selection";
    EXPECT_EQ(Describe(L)[2], "tri 194,21 200,15 206,21 255,64,64");
}

TEST_F(QuorInterpTrackDrawTest, ForceFeedbackKeysWithoutAWaveformAreStops)
{
    auto* Track = Make<UInterpTrackQuorForceFeedback>();
    // The first key lies exactly on the window's start, pixel 0, and is still drawn although its
    // left corner is at -6. The name "none" counts as a stop in any mix of letter case, as does a
    // default-constructed string, and both point up while a real waveform points down.
    Track->FFKeys = {{0.5f, FString(TEXT("Rumble"))}, {1.0f, FString(TEXT("nOnE"))}, {1.5f, FString()}};
    DrawTrack(*Track, Params, List);
    EXPECT_EQ(Describe(List), (Lines{
                                  "tri -6,15 0,21 6,15 0,0,0",
                                  "tri 44,21 50,15 56,21 0,0,0",
                                  "tri 94,21 100,15 106,21 0,0,0",
                                  "label 2,11 Rumble",
                                  "label 52,11 *STOP*",
                                  "label 102,11 *STOP*",
                              }));
}

TEST_F(QuorInterpTrackDrawTest, VisibilityTracksShowTheirShownSpansFirst)
{
    auto* Track = Make<UInterpTrackQuorToggleHidden>();
    // A value of 0 shows and 1 hides. Shown spans run from a show key to the next key, or to
    // InterpLength after the last one: 1.0 to 2.0 s gives x 50 and width 100, and 3.0 to 4.0 s
    // gives x 250 and width 100. Nothing is drawn for the time before the first key.
    Track->ToggleKeys = {{1.0f, 0}, {2.0f, 1}, {3.0f, 0}};
    Params.InterpLength = 4.0f;
    DrawTrack(*Track, Params, List);
    EXPECT_EQ(Describe(List), (Lines{
                                  "box 50,3 100x18 linear",
                                  "box 250,3 100x18 linear",
                                  "tri 44,21 50,15 56,21 0,0,0",
                                  "tri 144,15 150,21 156,15 0,0,0",
                                  "tri 244,21 250,15 256,21 0,0,0",
                                  "label 52,11 Show",
                                  "label 152,11 Hide",
                                  "label 252,11 Show",
                              }));
    const FLinearColor& Span = List.Elements[0].LinearColor;
    EXPECT_EQ(Span, FLinearColor(0.0f, 0.75f, 0.75f, 1.0f));
    // A span is background with no proxy, so it does not pick a key.
    EXPECT_EQ(Picks(List)[0], "-");

    // The last show key at 3.0 s now lies beyond the end. Its span would have a negative length
    // and is dropped, so element 1 is already the first triangle.
    Params.InterpLength = 2.5f;
    FInterpTrackDrawList Short;
    DrawTrack(*Track, Params, Short);
    EXPECT_EQ(Describe(Short)[1].substr(0, 4), "tri ") << "a Matinee ending before the last key shows no span after it";
}

TEST_F(QuorInterpTrackDrawTest, FootstepKeysTakeTheReceiverKeyColour)
{
    auto* Track = Make<UQuorTrackFootstep>();
    // The second value turns the triangle, up for 1 and down for 0, while both keys share one
    // colour.
    Track->ReceiverKeys = {{1.0f, 1}, {2.0f, 0}};
    DrawTrack(*Track, Params, List);
    EXPECT_EQ(Describe(List)[0], "tri 44,21 50,15 56,21 100,100,200");
    EXPECT_EQ(Describe(List)[1], "tri 144,15 150,21 156,15 100,100,200");
}

// ---- Node control bars ----

TEST_F(QuorInterpTrackDrawTest, NodeControlKeysAreBarsWithABlendRampAndHandlesWhenSelected)
{
    auto* Track = Make<UInterpTrackAnimNodeCtrlInt>();
    // Each key gives start, duration, the child number shown as the label, and blend time. The
    // second has a zero blend time and therefore gets no ramp.
    Track->Keys = {{1.0f, 1.0f, 2, 0.25f}, {3.0f, 0.5f, 0, 0.0f}};
    Select(1);
    DrawTrack(*Track, Params, List);
    // The outline is one pixel wider than the duration, 101 for 1.0 s, and the fill is inset by
    // one pixel on each side. The 0.25 s blend covers 25 pixels from x = 50, so the ramp's last
    // column is 74. The 4-pixel handles straddle the outline's ends: 250 - 2 = 248 and 250 + 51 -
    // 2 = 299. Only the selected key has them.
    EXPECT_EQ(Describe(List), (Lines{
                                  "outline 50,3 101x18 0,0,0",
                                  "box 51,4 99x16 0,100,200",
                                  "tri 51,4 74,20 51,20 10,100,10",
                                  "outline 250,3 51x18 255,128,0",
                                  "box 251,4 49x16 0,100,200",
                                  "box 248,3 4x18 250,250,250",
                                  "box 299,3 4x18 250,250,250",
                                  "label 58,11 2",
                                  "label 258,11 0",
                              }));
    EXPECT_EQ(Picks(List), (Lines{"key 0", "key 0", "key 0", "key 1", "key 1", "start 1", "end 1", "key 0", "key 1"}));
    // Element 5 is the start handle according to the list above. It must name the track itself,
    // not just the key index.
    auto* Handle = static_cast<HInterpEdInputInterface*>(List.Elements[5].HitProxy.GetReference());
    EXPECT_EQ(Handle->Track, Track);
}

// ---- Animation bars ----

TEST_F(QuorInterpTrackDrawTest, AnimationBarsEndWithTheirAnimationOrAtTheNextKeyForABlend)
{
    auto* Track = Make<UInterpTrackAnimControl>();
    FAnimControlTrackKey Walk;
    Walk.StartTime = 1.0f;
    Walk.AnimSeqName = FName(TEXT("Walk"));
    Walk.AnimStartOffset = 0.25f;
    Walk.AnimPlayRate = 2.0f;
    FAnimControlTrackKey Blend;
    Blend.StartTime = 2.0f;
    Blend.AnimSeqName = FName(InterpAnimBlendKeyName);
    FAnimControlTrackKey Run;
    Run.StartTime = 3.0f;
    Run.AnimSeqName = FName(TEXT("Sprint"));
    // Blend is copied in twice, so the second copy still has the 2.0 s start and needs its own
    // time set on the next line.
    Track->AnimSeqs = {Walk, Blend, Run, Blend};
    Track->AnimSeqs[3].StartTime = 4.0f;
    // Stands in for the animation lookup, so bar lengths depend on these numbers and not on loaded
    // animation data.
    Params.AnimLength = [](FName, FName Anim) { return Anim == FName(TEXT("Walk")) ? 1.25f : 0.5f; };
    DrawTrack(*Track, Params, List);
    // Walk stops at 1.5 s even though the next key is at 2.0 s, because an ordinary bar takes its
    // length from the animation. The offsets and rate appear in the label only where they differ
    // from the defaults, so Sprint shows just its name.
    EXPECT_EQ(Describe(List), (Lines{
                                  "outline 50,3 51x18 0,0,0", // (1.25 - 0.25) / 2 = 0.5 s
                                  "box 51,4 49x16 0,150,200",
                                  "outline 150,3 101x18 0,0,0", // to the next key
                                  "box 151,4 99x16 10,100,10",
                                  "outline 250,3 51x18 0,0,0",
                                  "box 251,4 49x16 0,150,200",
                                  "outline 350,3 51x18 0,0,0", // the last blend key lasts 0.5 s
                                  "box 351,4 49x16 10,100,10",
                                  "label 52,11 Walk (0.25->0.00) x2.00",
                                  "label 152,11 Blend",
                                  "label 252,11 Sprint",
                                  "label 352,11 Blend",
                              }));
}

TEST_F(QuorInterpTrackDrawTest, FaceKeysAreNamedByGroupAndAnimationAndShowReverse)
{
    auto* Track = Make<UInterpTrackQuorPlayFaceFx>();
    FQuorFaceFxKey Key;
    Key.Time = 1.0f;
    Key.GroupName = FName(TEXT("Face"));
    Key.AnimName = FName(TEXT("Smile"));
    Key.Flags = QUORFACEFX_REVERSE;
    Track->FaceFxKeys = {Key};
    Params.ReverseWord = FString(TEXT("Rev"));
    // Returns a length only if both names arrive as expected. The 101-pixel outline below
    // therefore also proves that the key's group name is passed along with the animation name.
    Params.AnimLength = [](FName Group, FName Anim) {
        return Group == FName(TEXT("Face")) && Anim == FName(TEXT("Smile")) ? 1.0f : 0.0f;
    };
    Select(0);
    DrawTrack(*Track, Params, List);
    // The word in brackets is Params.ReverseWord, so the caller supplies the text and the drawing
    // code does not fix it.
    EXPECT_EQ(Describe(List), (Lines{
                                  "outline 50,3 101x18 255,128,0",
                                  "box 51,4 99x16 0,150,200",
                                  "box 48,3 4x18 250,250,250",
                                  "box 149,3 4x18 250,250,250",
                                  "label 52,11 Face.Smile (Rev)",
                              }));
    EXPECT_EQ(Picks(List), (Lines{"key 0", "key 0", "start 0", "end 0", "key 0"}));
}

TEST_F(QuorInterpTrackDrawTest, AReversedAnimationKeySaysSo)
{
    auto* Track = Make<UInterpTrackAnimControl>();
    FAnimControlTrackKey Walk;
    Walk.StartTime = 1.0f;
    Walk.AnimSeqName = FName(TEXT("Walk"));
    Walk.bReverse = true;
    // Copied from Walk, so the reverse flag has to be cleared again to give an unreversed key to
    // compare with.
    FAnimControlTrackKey Run = Walk;
    Run.StartTime = 2.0f;
    Run.AnimSeqName = FName(TEXT("Sprint"));
    Run.bReverse = false;
    Track->AnimSeqs = {Walk, Run};
    Params.ReverseWord = FString(TEXT("Rev"));
    Params.AnimLength = [](FName, FName) { return 0.5f; };
    DrawTrack(*Track, Params, List);
    const Lines All = Describe(List);
    // Two bars of an outline and a fill make four elements, then come two labels. The check is
    // fatal because the lines after it index up to 5.
    ASSERT_EQ(All.size(), 6u);
    EXPECT_EQ(All[4], "label 52,11 Walk (Rev)");
    EXPECT_EQ(All[5], "label 152,11 Sprint");
}

// ---- Icons and key colours ----

// A group inside a package that holds the editor's materials.
class UMatineeTestFolder : public UObject
{
    DECLARE_CLASS(UMatineeTestFolder, UObject, CLASS_None, Engine)
};
IMPLEMENT_CLASS(UMatineeTestFolder)

TEST_F(QuorInterpTrackDrawTest, TracksShowTheirIconsAndKeyColours)
{
    // The editor's materials, in memory.
    UPackage* Editor = CreatePackage(TEXT("EditorMaterials"));
    Editor->AddToRoot();
    auto* Groups = ConstructObject<UMatineeTestFolder>(Editor, FName(TEXT("MatineeGroups")));
    // The tracks are not handed these materials, so the package, group and material names are what
    // links them to GetTrackIcon. Renaming any of them here breaks the match.
    UMaterial* Event = ConstructObject<UMaterial>(Groups, FName(TEXT("MAT_Groups_Event_Mat")));
    UMaterial* Anim = ConstructObject<UMaterial>(Groups, FName(TEXT("MAT_Groups_Anim_Mat")));
    UMaterial* Float = ConstructObject<UMaterial>(Groups, FName(TEXT("MAT_Groups_Float_Mat")));
    struct FCase
    {
        const char* What;
        UInterpTrack* Track;
        UMaterial* Icon;
        FColor KeyColor;
    };
    const FColor Black(0, 0, 0, 255);
    // A null Icon means that GetTrackIcon is expected to return no material. The tracks are
    // created without keys, so GetKeyframeColor(0) is also being asked about an index that has no
    // key behind it.
    const FCase Cases[] = {
        {"timeline: the editor's icon", Make<UInterpTrackQuorPlayVorl>(), nullptr, Black},
        {"subtitle: the editor's icon", Make<UInterpTrackQuorSubtitle>(), nullptr, Black},
        {"force feedback: the editor's icon", Make<UInterpTrackQuorForceFeedback>(), nullptr, Black},
        {"visibility: the editor's icon", Make<UInterpTrackQuorToggleHidden>(), nullptr, Black},
        {"node child keys", Make<UInterpTrackAnimNodeCtrlInt>(), Event, Black},
        {"post-process override", Make<UInterpTrackOverridePostProcess>(), Event, Black},
        {"forced level of detail", Make<UInterpTrackQuorForceLod>(), Event, Black},
        {"map colour", Make<UInterpTrackVfxMapColor>(), Event, Black},
        {"eyes", Make<UInterpTrackQuorEyeCtrl>(), Event, Black},
        {"slow motion: the editor's icon", Make<UInterpTrackQuorVFXSlomo>(), nullptr, Black},
        {"face", Make<UInterpTrackQuorPlayFaceFx>(), Anim, Black},
        {"footsteps", Make<UQuorTrackFootstep>(), Float, FColor(100, 100, 200, 255)},
    };
    for (const FCase& C : Cases)
    {
        // These checks are non-fatal, so a mismatch does not end the test before the package is
        // taken off the root set.
        EXPECT_EQ(C.Track->GetTrackIcon(), C.Icon) << C.What;
        EXPECT_EQ(C.Track->GetKeyframeColor(0), C.KeyColor) << C.What;
    }
    Editor->RemoveFromRoot();
}

// ---- The face track's drag ----

TEST_F(QuorInterpTrackDrawTest, FaceDragsChangeTheKeyFromTheCopyTakenAtTheStart)
{
    auto* Track = Make<UInterpTrackQuorPlayFaceFx>();
    FQuorFaceFxKey Key;
    Key.Time = 1.0f;
    Key.StartOffset = 0.5f;
    Key.EndOffset = 0.25f;
    Track->FaceFxKeys = {Key};
    // Types 0 and 1 are the start and end handles and share one cursor value. Type 2 is not a
    // handle and gets a different one.
    EXPECT_EQ(FQuorFaceFxInputInterface::GetMouseCursor(0), 7);
    EXPECT_EQ(FQuorFaceFxInputInterface::GetMouseCursor(1), 7);
    EXPECT_EQ(FQuorFaceFxInputInterface::GetMouseCursor(2), 1);

    FQuorFaceFxInputInterface Input;
    // The arguments are the track, the input type and then the key index. A refused call must
    // leave no drag active, which the IsDragging check confirms after both refusals.
    EXPECT_FALSE(Input.BeginDrag(*Track, 0, 1)) << "a key outside the array";
    EXPECT_FALSE(Input.BeginDrag(*Track, 2, 0)) << "not a handle";
    EXPECT_FALSE(Input.IsDragging());

    struct FCase
    {
        const char* What;
        int32 InputType;
        float DeltaPixels;
        bool bCtrl;
        float Start, End, Rate;
    };
    // At 100 pixels per second, 25 pixels move the start offset by 0.25 s. The end offset shrinks
    // as its handle goes right, 0.25 - 0.1 = 0.15, and is capped at 2.0 - 0.5 = 1.5. With Ctrl the
    // played 1.25 s is stretched by another 1.25 s, which gives the rate 1.25 / 2.5 = 0.5 and
    // leaves both offsets alone.
    const FCase Cases[] = {
        {"the start handle moves the start offset", 0, 25.0f, false, 0.75f, 0.25f, 1.0f},
        {"the start offset stops at 0", 0, -100.0f, false, 0.0f, 0.25f, 1.0f},
        {"dragging the end right plays more", 1, 10.0f, false, 0.5f, 0.15f, 1.0f},
        {"the end offset stops at 0", 1, 100.0f, false, 0.5f, 0.0f, 1.0f},
        {"the end offset stops at the length less the start", 1, -500.0f, false, 0.5f, 1.5f, 1.0f},
        {"Ctrl on the end changes the rate", 1, 125.0f, true, 0.5f, 0.25f, 0.5f},
        {"the rate never goes below 0.0001", 1, 1e9f, true, 0.5f, 0.25f, 0.0001f},
    };
    for (const FCase& C : Cases)
    {
        // Reset before BeginDrag, because that call takes the copy from which the drag is worked
        // out.
        Track->FaceFxKeys[0] = Key;
        ASSERT_TRUE(Input.BeginDrag(*Track, C.InputType, 0)) << C.What;
        // The distance is the total since the drag began, not a step. If steps added up, the first
        // case would end at 0.5 + 0.125 + 0.25 = 0.875 instead of 0.75.
        Input.Drag(*Track, C.DeltaPixels / 2, 100.0f, 2.0f, C.bCtrl); // a first step, then the full one
        Input.Drag(*Track, C.DeltaPixels, 100.0f, 2.0f, C.bCtrl);
        EXPECT_NEAR(Track->FaceFxKeys[0].StartOffset, C.Start, 1e-5f) << C.What;
        EXPECT_NEAR(Track->FaceFxKeys[0].EndOffset, C.End, 1e-5f) << C.What;
        // The tolerance is a tenth of the lowest rate, 0.0001, so a rate that had fallen to zero
        // would still fail.
        EXPECT_NEAR(Track->FaceFxKeys[0].PlayRate, C.Rate, 1e-5f) << C.What;
        Input.EndDrag();
        EXPECT_FALSE(Input.IsDragging());
    }
    // The last case changed only the rate, so StartOffset is still 0.5 from the reset, and a call
    // after EndDrag must leave it there.
    Input.Drag(*Track, 50.0f, 100.0f, 2.0f, false);
    EXPECT_EQ(Track->FaceFxKeys[0].StartOffset, 0.5f) << "no drag after its end";
}
} // namespace
