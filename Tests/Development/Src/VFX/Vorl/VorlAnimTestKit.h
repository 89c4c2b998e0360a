// What the animation track tests share: battle pawns whose tree holds the
// VFX blend node over three sequence nodes and the face part (hub, core,
// cross-fade, two face nodes), animation sets made in memory with key
// times, and a pawn that records its animation-control events.
#pragma once

#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXFaceNodes.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <string>
#include <vector>

// A battle pawn that records the animation-control events it receives:
// "<event> <args>".
class AVorlRecordingPawn : public AQuorPawnBase
{
    DECLARE_CLASS(AVorlRecordingPawn, AQuorPawnBase, CLASS_None, QuorGame)
public:
    std::vector<std::string> Events;
};

// The nodes of a test pawn's tree.
struct FVorlTestTree
{
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* Base = nullptr;
    UAnimNodeSequence* A = nullptr;
    UAnimNodeSequence* B = nullptr;
    UAnimNodeBlendPerBone* FaceHub = nullptr;
    UAnimNodeQuorHub* CrossFade = nullptr;
    UAnimNodeFaceFX* FaceA = nullptr;
    UAnimNodeFaceFX* FaceB = nullptr;
};

class FVorlAnimTest : public FVorlResourceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A sequence of Length seconds in Set, with those key times when any.
    static UAnimSequence* AddSequence(UAnimSet* Set, const char* Name, float Length,
                                      const std::vector<float>& KeyTimes = {});
    // A pawn whose body mesh has a motion set of its own named "CA0000_AS_01"
    // (reactions compose as "CA0000_F0<number>"),
    // the blend tree and, with bFace, the face part.
    template <class TPawn = AQuorPawnBase> TPawn* MakeTreePawn(FVorlTestTree& Tree, bool bFace = false);
    // The play request with Caster and Target.
    static FVorlPlayParam Units(AActor* Caster, AActor* Target);
    // The motion set of the pawn's mesh.
    static UAnimSet* MotionSet(AQuorPawnBase* Pawn);

private:
    int32 PawnCount = 0;
    void BuildTree(AQuorPawnBase* Pawn, FVorlTestTree& Tree, bool bFace);
};

template <class TPawn> TPawn* FVorlAnimTest::MakeTreePawn(FVorlTestTree& Tree, bool bFace)
{
    auto* Pawn = Keep(ConstructObject<TPawn>());
    auto* Body = ConstructObject<USkeletalMeshComponent>(Pawn);
    const std::string Index = std::to_string(10 + PawnCount++);
    Body->SkeletalMesh = MakeNamed<USkeletalMesh>("CA0100_00_00.CA01" + Index + "_SK_00");
    GiveWeaponSockets(Body->SkeletalMesh);
    Body->AnimSets.push_back(MakeNamed<UAnimSet>("CA0000_MOT_" + Index + ".CA0000_AS_01"));
    Pawn->Mesh = Body;
    BuildTree(Pawn, Tree, bFace);
    return Pawn;
}

// The animation instance of the track named Name.
UVFXTrackInstanceAnim* AnimInstanceOf(UVFXVorlComponent* Component, const char* Name);
