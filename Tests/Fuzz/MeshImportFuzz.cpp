// Mesh files from bytes, read as the mesh import commandlet reads them (glTF
// text or binary); what imports is validated and posed with each of its clips.
// Seeds: files of the content script (Content/Tools/make_figure.py) and a bare
// triangle.
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), appRegisterAnimationClasses(),
                               UObject::StaticInitClasses(), true);
    (void)Ready;

    const char* Hint = Size >= 4 && std::memcmp(Data, "glTF", 4) == 0 ? "glb" : "gltf";
    UPackage* Outer = CreatePackage(TEXT("FuzzMeshInput"));
    FMeshImportResult Result;
    FString Error;
    if (ImportMeshMemory(Data, Size, Hint, Outer, {TEXT("Mesh"), TEXT("")}, Result, Error))
    {
        FUZZ_CHECK(Result.SkeletalMesh || Result.StaticMesh, "an import made no mesh");
        FString Why;
        if (Result.StaticMesh)
            FUZZ_CHECK(Result.StaticMesh->Validate(Why), "an imported static mesh does not validate");
        if (USkeletalMesh* Mesh = Result.SkeletalMesh)
        {
            FUZZ_CHECK(Mesh->Validate(Why), "an imported skeletal mesh does not validate");
            USkeletalMeshComponent* Comp = ConstructObject<USkeletalMeshComponent>(Outer);
            Comp->SetSkeletalMesh(Mesh);
            TArray<FVector> Positions;
            Comp->ComputeSkinnedPositions(Positions);
            FUZZ_CHECK(Positions.size() == Mesh->LODModels[0].Vertices.size(), "skinning lost vertices");
        }
    }
    else
        FUZZ_CHECK(!Error.IsEmpty(), "a refused mesh names no fault");
    UObject::StaticDestroyObject(Outer);

    // The same bytes as clips: every sequence poses the skeleton.
    Outer = CreatePackage(TEXT("FuzzMeshInput"));
    if (ImportMeshMemory(Data, Size, Hint, Outer, {TEXT("Mesh"), TEXT("Anims")}, Result, Error) &&
        Result.AnimSet)
    {
        USkeletalMeshComponent* Comp = ConstructObject<USkeletalMeshComponent>(Outer);
        Comp->SetSkeletalMesh(Result.SkeletalMesh);
        Comp->AnimSets = {Result.AnimSet};
        UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
        UAnimNodeSequence* Node = ConstructObject<UAnimNodeSequence>(Tree);
        Tree->AddChild(FName(TEXT("Child")), Node);
        Comp->Animations = Tree;
        Comp->InitAnimTree();
        for (const UAnimSequence* Seq : Result.AnimSet->Sequences)
        {
            Node->SetAnim(Seq->SequenceName);
            Node->PlayAnim(true);
            Comp->TickAnimation(Seq->SequenceLength * 0.5f + 0.01f);
            FUZZ_CHECK(Comp->SpaceBases.size() == Result.SkeletalMesh->RefSkeleton.size(),
                       "a pose lost bones");
        }
    }
    UObject::StaticDestroyObject(Outer);
    return 0;
}
