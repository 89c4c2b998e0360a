// The physics asset text from bytes: refused with a reason, or an asset whose
// ragdoll is made over a standing pose and stepped without a fault.
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

namespace
{
// A chain of upright bones named as the figure's physics asset names them.
FRagdollPose StandingPose()
{
    FRagdollPose Pose;
    const char* Names[] = {"chara_center", "spine",    "head",    "LeftUpLeg", "LeftLeg",
                           "RightUpLeg",   "RightLeg", "LeftArm", "RightArm"};
    for (int32 I = 0; I < 9; ++I)
    {
        Pose.BoneNames.push_back(FName(FString::FromUtf8(Names[I])));
        Pose.ParentIndices.push_back(I - 1);
        Pose.BoneToWorld.push_back(FTranslationMatrix(FVector(0, 0, 100.0f + 10.0f * float(I))));
    }
    return Pose;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = []
    {
        Fuzz_QuietLog();
        Fuzz_ScratchTree();
        UPhysicsAsset::StaticClass();
        UPhysicsAssetInstance::StaticClass();
        UObject::StaticInitClasses();
        return true;
    }();
    (void)Ready;

    Fuzz_WriteScratchFile("QuorGame/FuzzInput.t3d", Data, Size);
    FString Text;
    if (!GFileManager->LoadFileToString(Text, TEXT("..\\QuorGame\\FuzzInput.t3d")))
        return 0;
    UPackage* Outer = CreatePackage(TEXT("FuzzPhysicsAsset"));
    FString Error;
    if (UPhysicsAsset* Asset = UPhysicsAsset::ImportText(Text, Outer, Error))
    {
        FPhysicsScene Scene;
        Scene.AddBox(FVector(1000, 1000, 10), FVector(0, 0, -10), FQuat::Identity, TRACE_LevelGeometry,
                     nullptr);
        auto* Instance = ConstructObject<UPhysicsAssetInstance>(Outer);
        FString InitError;
        if (Instance->InitInstance(Asset, Scene, StandingPose(), InitError))
        {
            Instance->AddRadialImpulse(FVector(0, 50, 100), 500, 1000, RIF_Linear, false);
            for (int32 I = 0; I < 10; ++I)
                Scene.Step(FPhysicsScene::FixedStep);
            Instance->PostPhysicsUpdate(FPhysicsScene::FixedStep);
            TArray<FMatrix> Bones;
            Instance->GetBlendedBones(StandingPose().BoneToWorld, Bones);
            Instance->TermInstance();
        }
        else
            FUZZ_CHECK(!InitError.IsEmpty(), "a refused ragdoll names no fault");
        FUZZ_CHECK(Scene.GetObjectCount() == 1, "the ragdoll's bodies outlive it");
    }
    else
        FUZZ_CHECK(!Error.IsEmpty(), "refused text names no fault");
    Outer->MarkPendingKill();
    UObject::CollectGarbage();
    return 0;
}
