/*
 * Gives animation track tests a pawn that logs its animation-control events, plus builders for
 * sequences and animation trees. SetUp binds five native handlers to the recording pawn's class;
 * each handler turns its raw parameter block into one line of text and appends it to that pawn's
 * Events, so a test can compare both content and order. The tree builder fills an FVorlTestTree
 * with pointers to the nodes it creates, which lets a test look at a node directly instead of
 * searching for it.
 */
#include "Tests/Development/Src/VFX/Vorl/VorlAnimTestKit.h"

#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Interp.h"

IMPLEMENT_CLASS(AVorlRecordingPawn)

namespace
{
std::string _Utf8(FName Name)
{
    return Name.ToString().ToUtf8();
}

void _Record(UObject* Self, const std::string& Text)
{
    // An object of another type is skipped without an error, so its events leave no trace.
    if (AVorlRecordingPawn* Pawn = Cast<AVorlRecordingPawn>(Self))
        Pawn->Events.push_back(Text);
}

void _Begin(UObject* Self, void* Params)
{
    // The parameter block is the array itself, not a struct around it. Only its size is logged:
    // two sets give "BeginAnimControl 2", and a null block gives 0.
    const auto* Sets = static_cast<const TArray<UAnimSet*>*>(Params);
    _Record(Self, "BeginAnimControl " + std::to_string(Sets ? Sets->size() : 0));
}

std::string _Blend(const char* Event, void* Params)
{
    const auto* P = static_cast<const FQuorDroneBlendParams*>(Params);
    char Text[96];
    // %g drops trailing zeros, so weight 1.0 with blend time 0.25 reads "AnimControlSetBlendGame 1
    // 0.25". Expected strings in tests must use this form.
    std::snprintf(Text, sizeof(Text), "%s %g %g", Event, P->Weight, P->BlendTime);
    return Text;
}

void _BlendGame(UObject* Self, void* Params)
{
    _Record(Self, _Blend("AnimControlSetBlendGame", Params));
}

void _BlendMain(UObject* Self, void* Params)
{
    _Record(Self, _Blend("AnimControlSetBlendMain", Params));
}

void _Position(UObject* Self, void* Params)
{
    const auto* P = static_cast<const FAnimControlSetPositionParams*>(Params);
    char Text[128];
    // The strings from _Utf8 are temporaries that live until the end of this statement, so their
    // c_str pointers must not be kept beyond it.
    std::snprintf(Text, sizeof(Text), "SetAnimPosition %s %d %s %g", _Utf8(P->SlotName).c_str(),
                  P->ChannelIndex, _Utf8(P->AnimSeqName).c_str(), P->Position);
    _Record(Self, Text);
}

void _Finish(UObject* Self, void*)
{
    _Record(Self, "FinishAnimControl");
}

template <class T> T* _Node(UObject* Outer, const TCHAR* Name)
{
    T* Node = ConstructObject<T>(Outer);
    Node->NodeName = FName(Name);
    return Node;
}
} // namespace

void FVorlAnimTest::SetUp()
{
    FVorlResourceTest::SetUp();
    UClass* Class = AVorlRecordingPawn::StaticClass();
    // The functions stay on the class from one test to the next, so this one name stands for all
    // five. A new handler belongs inside this block.
    if (!Class->FindFunction(FName(TEXT("BeginAnimControl"))))
    {
        Class->AddNativeFunction(FName(TEXT("BeginAnimControl")), &_Begin);
        Class->AddNativeFunction(FName(TEXT("AnimControlSetBlendGame")), &_BlendGame);
        Class->AddNativeFunction(FName(TEXT("AnimControlSetBlendMain")), &_BlendMain);
        Class->AddNativeFunction(FName(TEXT("SetAnimPosition")), &_Position);
        Class->AddNativeFunction(FName(TEXT("FinishAnimControl")), &_Finish);
    }
}

void FVorlAnimTest::TearDown()
{
    // The flag is static and would carry over into later tests, so it is set to true whatever the
    // test did with it.
    FVFXVorlManager::SetInGame(true);
    FVorlResourceTest::TearDown();
}

UAnimSequence* FVorlAnimTest::AddSequence(UAnimSet* Set, const char* Name, float Length,
                                          const std::vector<float>& KeyTimes)
{
    auto* Seq = ConstructObject<UAnimSequence>(Set);
    Seq->SequenceName = FName(FString::FromUtf8(Name));
    Seq->SequenceLength = Length;
    // Without key times the sequence gets no extra data object at all, rather than one with an
    // empty list.
    if (!KeyTimes.empty())
    {
        auto* Extra = ConstructObject<UVFXVorlAnimSequenceExtraData>(Seq);
        Extra->KeyTimes.assign(KeyTimes.begin(), KeyTimes.end());
        Seq->ExtraData.push_back(Extra);
    }
    Set->Sequences.push_back(Seq);
    return Seq;
}

UAnimSet* FVorlAnimTest::MotionSet(AQuorPawnBase* Pawn)
{
    // Needs at least one set on the mesh; MakeTreePawn pushes the pawn's own set first.
    return Pawn->GetBodyMesh()->AnimSets[0];
}

FVorlPlayParam FVorlAnimTest::Units(AActor* Caster, AActor* Target)
{
    FVorlPlayParam Request;
    Request.Caster = Caster;
    Request.Target = Target;
    return Request;
}

void FVorlAnimTest::BuildTree(AQuorPawnBase* Pawn, FVorlTestTree& Tree, bool bFace)
{
    USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh();
    auto* Root = ConstructObject<UAnimTree>(Mesh);
    Tree.Blend = _Node<UVFXAnimNodeBlend>(Root, TEXT("VFXBlend"));
    Tree.Base = _Node<UAnimNodeSequence>(Root, TEXT("Base"));
    Tree.A = _Node<UAnimNodeSequence>(Root, TEXT("TimelineA"));
    Tree.B = _Node<UAnimNodeSequence>(Root, TEXT("TimelineB"));
    Tree.Blend->AddChild(FName(TEXT("Base")), Tree.Base);
    Tree.Blend->AddChild(FName(TEXT("A")), Tree.A);
    Tree.Blend->AddChild(FName(TEXT("B")), Tree.B);
    // With the face part, the blend node hangs under the hub and the hub under the root. Otherwise
    // the blend node is the root's direct child and the face pointers in Tree are left untouched.
    if (bFace)
    {
        Tree.FaceHub = _Node<UAnimNodeBlendPerBone>(Root, TEXT("FaceAnimHub"));
        auto* Core = _Node<UAnimNodeBlendBase>(Root, TEXT("FaceAnimCore"));
        Tree.CrossFade = _Node<UAnimNodeQuorHub>(Root, TEXT("FaceCrossFade"));
        Tree.FaceA = _Node<UAnimNodeFaceFX>(Root, TEXT("FaceA"));
        Tree.FaceB = _Node<UAnimNodeFaceFX>(Root, TEXT("FaceB"));
        Tree.CrossFade->AddChild(FName(TEXT("A")), Tree.FaceA);
        Tree.CrossFade->AddChild(FName(TEXT("B")), Tree.FaceB);
        Core->AddChild(FName(TEXT("Fade")), Tree.CrossFade);
        Tree.FaceHub->AddChild(FName(TEXT("Body")), Tree.Blend);
        Tree.FaceHub->AddChild(FName(TEXT("Face")), Core);
        Root->AddChild(FName(TEXT("Body")), Tree.FaceHub);
    }
    else
        Root->AddChild(FName(TEXT("Body")), Tree.Blend);
    // The tree is initialised last, once every node is linked and the mesh points to the root.
    Mesh->Animations = Root;
    Mesh->InitAnimTree();
}

UVFXTrackInstanceAnim* AnimInstanceOf(UVFXVorlComponent* Component, const char* Name)
{
    // A track instance of another type gives null, so callers should check the result.
    return Cast<UVFXTrackInstanceAnim>(Component->FindInstanceByTrackName(FName(FString::FromUtf8(Name))));
}
