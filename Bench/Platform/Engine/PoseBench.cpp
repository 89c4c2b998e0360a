// Poses a second of a 22-bone figure blending two looping clips half and
// half: through the component (tree tick, node blend, composition, skinning
// matrices of its section), then the same sampling, blend and composition
// as one flat loop. Prints both rates and their ratio.
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include "Bench/Support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
// Sizes every loop below; the bone map also runs over it, so the section covers the whole
// skeleton.
constexpr int32 GBones = 22;
// Thirty intervals need 31 keys, since both ends carry one: keys 0 to 30.
constexpr int32 GKeys = 31; // one second at 30 frames
constexpr float GDelta = 1.0f / 60.0f;

// The pointers own nothing; Figure() roots both objects, which keeps them from being collected
// between benchmarks.
struct FFigure
{
    USkeletalMesh* Mesh = nullptr;
    UAnimSet* Set = nullptr;
};

// Builds the figure on the first call and hands the same one to both benchmarks, so they sample
// identical data. Classes must be registered before the first ConstructObject.
FFigure& Figure()
{
    static FFigure F = []
    {
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        FFigure Out;
        Out.Mesh = ConstructObject<USkeletalMesh>();
        Out.Mesh->AddToRoot();
        Out.Set = ConstructObject<UAnimSet>();
        Out.Set->AddToRoot();
        for (int32 B = 0; B < GBones; ++B)
        {
            FMeshBone Bone;
            Bone.Name = FName(*FString::Printf(TEXT("Bone%02d"), B));
            // Bones form a binary tree: 1 and 2 hang from 0, 3 and 4 from 1, 21 from 10. A
            // parent's index is lower than its child's, which the flat loop needs to compose in
            // one pass. The root names itself as parent.
            Bone.ParentIndex = B == 0 ? 0 : (B - 1) / 2;
            Bone.Position = FVector(0, float(B % 3), 10);
            Out.Mesh->RefSkeleton.push_back(Bone);
            // Tracks follow skeleton order, so track B drives bone B and the flat loop can pass a
            // bone index straight to GetBoneAtom.
            Out.Set->TrackBoneNames.push_back(Bone.Name);
        }
        // Needs the full skeleton, so it follows the bone loop. The flat loop reads the resulting
        // RefBasesInvMatrix by bone index.
        Out.Mesh->CalculateInvRefMatrices();
        FStaticLODModel LOD;
        FSkelMeshSection Section;
        for (uint16 B = 0; B < GBones; ++B)
            Section.BoneMap.push_back(B);
        LOD.Sections.push_back(Section);
        Out.Mesh->LODModels.push_back(LOD);
        for (const TCHAR* Name : {TEXT("idle"), TEXT("run")})
        {
            UAnimSequence* Seq = ConstructObject<UAnimSequence>(Out.Set);
            Seq->SequenceName = FName(Name);
            Seq->SequenceLength = 1.0f;
            Seq->NumFrames = GKeys;
            for (int32 B = 0; B < GBones; ++B)
            {
                FRawAnimSequenceTrack Track;
                for (int32 K = 0; K < GKeys; ++K)
                {
                    Track.PosKeys.push_back(FVector(float(K), 0, 10));
                    // The turn about Z grows with key and bone: key 30 of bone 21 gets 0.05 * 51 =
                    // 2.55. Both clips receive the same keys.
                    Track.RotKeys.push_back(FQuat(FVector(0, 0, 1), 0.05f * float(K + B)));
                }
                Seq->RawAnimData.push_back(Track);
            }
            // Insertion order matters: BM_PoseFlatLoop takes idle as entry 0 and run as entry 1.
            Out.Set->Sequences.push_back(Seq);
        }
        return Out;
    }();
    return F;
}

void BM_PoseThroughComponent(benchmark::State& State)
{
    FFigure& F = Figure();
    USkeletalMeshComponent* Comp = ConstructObject<USkeletalMeshComponent>();
    Comp->AddToRoot();
    Comp->SetSkeletalMesh(F.Mesh);
    Comp->AnimSets = {F.Set};
    UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
    UAnimNodeBlend* Blend = ConstructObject<UAnimNodeBlend>(Tree);
    for (const TCHAR* Name : {TEXT("idle"), TEXT("run")})
    {
        UAnimNodeSequence* Seq = ConstructObject<UAnimNodeSequence>(Tree);
        Seq->AnimSeqName = FName(Name);
        Seq->bPlaying = Seq->bLooping = true;
        Blend->AddChild(FName(Name), Seq);
    }
    Tree->AddChild(FName(TEXT("Child")), Blend);
    Comp->Animations = Tree;
    Comp->InitAnimTree();
    // A zero blend time puts the weight at one half at once, matching the constant 0.5 in the flat
    // loop, so no iteration runs at another weight.
    Blend->SetBlendTarget(0.5f, 0.0f);
    // Declared outside the loop so that its storage can be reused from one pose to the next.
    TArray<FMatrix> Skin;
    for (auto _ : State)
    {
        Comp->TickAnimation(GDelta);
        Comp->GetSkinningMatrices(0, 0, Skin);
        benchmark::DoNotOptimize(Skin.data());
    }
    State.SetItemsProcessed(State.iterations());
    Comp->RemoveFromRoot();
}
BENCHMARK(BM_PoseThroughComponent);

void BM_PoseFlatLoop(benchmark::State& State)
{
    FFigure& F = Figure();
    const UAnimSequence* Idle = F.Set->Sequences[0];
    const UAnimSequence* Run = F.Set->Sequences[1];
    TArray<FMatrix> Bases(GBones), Skin(GBones);
    float Time = 0.0f;
    for (auto _ : State)
    {
        // Wraps at the one-second clip length, so sampling stays in range however many iterations
        // run.
        Time = appFmod(Time + GDelta, 1.0f);
        for (int32 B = 0; B < GBones; ++B)
        {
            FBoneAtom A, C;
            Idle->GetBoneAtom(B, Time, A);
            Run->GetBoneAtom(B, Time, C);
            const FMatrix Local = FBoneAtom::Blend(A, C, 0.5f).ToMatrix();
            // The root is taken as it is; its ParentIndex of 0 would otherwise multiply it by its
            // own matrix from the previous pose.
            Bases[size_t(B)] =
                B == 0 ? Local : Local * Bases[size_t(F.Mesh->RefSkeleton[size_t(B)].ParentIndex)];
            // The inverse reference matrix comes first: it takes a vertex into bone space, then
            // the posed base carries it out again.
            Skin[size_t(B)] = F.Mesh->RefBasesInvMatrix[size_t(B)] * Bases[size_t(B)];
        }
        benchmark::DoNotOptimize(Skin.data());
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_PoseFlatLoop);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const auto Component = Reporter.Seconds.find("BM_PoseThroughComponent");
    const auto Flat = Reporter.Seconds.find("BM_PoseFlatLoop");
    // A benchmark left out by a filter has no entry, and then nothing is printed. The values are
    // used as nanoseconds, hence 1e9. Dividing flat time by component time gives the component's
    // relative speed: 1000 ns against 2000 ns prints 0.50.
    if (Component != Reporter.Seconds.end() && Flat != Reporter.Seconds.end() && Component->second > 0 &&
        Flat->second > 0)
        std::printf("%d bones: component %.0f poses/s, flat loop %.0f poses/s, ratio %.2f\n", GBones,
                    1e9 / Component->second, 1e9 / Flat->second, Flat->second / Component->second);
    return 0;
}
