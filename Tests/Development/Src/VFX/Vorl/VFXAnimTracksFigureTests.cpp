// The animation tracks on the sample figure (its battle tree, reaction clips
// and face clip groups), posed by a timeline.
#include "Development/Src/VFX/Vorl/VFXTrackFace.h"
#include "Development/Src/VFX/Vorl/VFXTrackHitAnim.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Tests/Development/Src/VFX/Vorl/VorlFigureTestKit.h"

namespace
{
class VFXAnimTracksFigureTest : public FVorlFigureTest
{
protected:
    void SetUp() override
    {
        FVorlFigureTest::SetUp();
        Target = MakeFigure(FVector(0, 0, 0));
        Attacker = MakeFigure(FVector(-150, 0, 0)); // behind the target, which faces +x
    }

    AQuorPawnBase* Target = nullptr;
    AQuorPawnBase* Attacker = nullptr;
};

TEST_F(VFXAnimTracksFigureTest, ABlowFromBehindBendsTheFigureAndTheFacePlaysOnTheHead)
{
    const std::string Tracks =
        VorlTrackText(FVorlTrackDesc("VFXTrackHitAnim", "Hit", VORLTRACK_Enabled, 0.0f, 2.0f,
                                     "        Role=1\n        AnimFlags=4\n        BlendOutTime=0.2\n")) +
        VorlTrackText(FVorlTrackDesc("VFXTrackFaceFX", "Face", VORLTRACK_Enabled, 0.0f, 2.0f,
                                     "        FaceUnit=1\n        FaceGroup=\"FACE_CC0010_A\"\n"
                                     "        FaceAnim=\"Frown\"\n"));
    const std::string Text = "Begin Object Class=VFXVorl Name=FigureHit\n    Length=3.0\n" + Tracks +
                             "    Tracks=(VFXTrackHitAnim'Hit',VFXTrackFaceFX'Face')\nEnd Object\n";
    UVFXVorlComponent* Component = PlayVorl(MakeVorl(Text), Units(Attacker, Target));
    Frame(Component, 0.0f);
    Target->GetBodyMesh()->TickAnimation(0.001f); // the blends reach their targets
    EXPECT_EQ(Target->TimelineAnimName, FName(TEXT("CC0010_F0102")));

    struct FKey
    {
        float Delta;
        float Spine; // degrees about y
        float Head;  // degrees about y
    };
    // Behind: the spine bends back to 25 degrees at 0.3 s; the frown turns the head 10 degrees a second.
    const FKey Keys[] = {{0.15f, 12.5f, 1.5f}, {0.15f, 25.0f, 3.0f}, {0.15f, 12.5f, 4.5f}};
    for (const FKey& K : Keys)
    {
        Frame(Component, K.Delta);
        EXPECT_NEAR(Degrees(BoneRotation(Target, TEXT("spine")), 1), K.Spine, 0.5f);
        EXPECT_NEAR(Degrees(BoneRotation(Target, TEXT("head")), 1), K.Head, 0.5f);
    }
    // The attacker's pose is its own.
    EXPECT_NEAR(Degrees(BoneRotation(Attacker, TEXT("spine")), 1), 0.0f, 0.01f);
    FVFXVorlManager::EndVorl(Component);
    EXPECT_TRUE(Target->TimelineAnimName.IsNone());
}
} // namespace
