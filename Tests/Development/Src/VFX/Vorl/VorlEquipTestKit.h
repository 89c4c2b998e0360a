// What the equipment and mesh actor track tests share: animation sets with
// sequences of given lengths, trees holding the timeline blend node over
// two sequence nodes, and a curve that answers its own time.
#pragma once

#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXFaceNodes.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnimSupport.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <string>
#include <utility>
#include <vector>

// A set (named Name in Outer when given: face groups are found by set name)
// holding one sequence per (name, length).
inline UAnimSet* MakeAnimSet(const std::vector<std::pair<const char16_t*, float>>& Sequences,
                             const char16_t* Name = nullptr, UObject* Outer = nullptr)
{
    auto* Set = Name ? ConstructObject<UAnimSet>(Outer, FName(Name)) : ConstructObject<UAnimSet>();
    for (const auto& [Name, Length] : Sequences)
    {
        auto* Seq = ConstructObject<UAnimSequence>(Set);
        Seq->SequenceName = FName(Name);
        Seq->SequenceLength = Length;
        Set->Sequences.push_back(Seq);
    }
    return Set;
}

// A tree template: root -> VFX blend (base, timeline A, timeline B), all sequence nodes.
inline UAnimTree* MakeVorlBlendTree()
{
    auto* Tree = ConstructObject<UAnimTree>();
    auto* Blend = ConstructObject<UVFXAnimNodeBlend>(Tree);
    Tree->AddChild(FName(TEXT("Blend")), Blend);
    for (const char16_t* Name : {u"Base", u"SeqA", u"SeqB"})
        Blend->AddChild(FName(Name), ConstructObject<UAnimNodeSequence>(Tree));
    return Tree;
}

// The blend tree with a face part beside it: root -> FaceAnimHub (per-bone
// blend: base, FaceAnimCore -> the game's cross-fade hub -> face A, face B).
inline UAnimTree* MakeVorlFaceTree()
{
    UAnimTree* Tree = MakeVorlBlendTree();
    auto Named = [Tree](auto* Node, const char16_t* Name)
    {
        Node->NodeName = FName(Name);
        return Node;
    };
    auto* Hub = Named(ConstructObject<UAnimNodeBlendPerBone>(Tree), u"FaceAnimHub");
    auto* Core = Named(ConstructObject<UAnimNodeBlend>(Tree), u"FaceAnimCore");
    auto* Cross = Named(ConstructObject<UAnimNodeQuorHub>(Tree), u"FaceCross");
    Tree->AddChild(FName(TEXT("Face")), Hub);
    Hub->AddChild(FName(TEXT("Body")), ConstructObject<UAnimNodeSequence>(Tree));
    Hub->AddChild(FName(TEXT("Face")), Core);
    Core->AddChild(FName(TEXT("Cross")), Cross);
    Cross->AddChild(FName(TEXT("A")), Named(ConstructObject<UAnimNodeFaceFX>(Tree), u"FaceA"));
    Cross->AddChild(FName(TEXT("B")), Named(ConstructObject<UAnimNodeFaceFX>(Tree), u"FaceB"));
    return Tree;
}

// f(t) = t.
class UVorlTestTimeCurve : public UDistributionFloat
{
    DECLARE_CLASS(UVorlTestTimeCurve, UDistributionFloat, CLASS_None, QuorGame)
public:
    float GetValue(float F = 0.0f, UObject* = nullptr) const override { return F; }
};

// f(t) = Value.
inline UDistributionFloatConstant* MakeConstantCurve(float Value)
{
    auto* Curve = ConstructObject<UDistributionFloatConstant>();
    Curve->Constant = Value;
    return Curve;
}

// Tests of one play of the tracks above.
class FVorlAnimTrackTest : public FVorlResourceTest
{
protected:
    void Frames(int32 Count, float Delta)
    {
        for (int32 I = 0; I < Count; ++I)
            Frame(Component, Delta);
    }
    UVFXVorlComponent* Component = nullptr;
};
