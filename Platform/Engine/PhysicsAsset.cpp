#include "Platform/Engine/PhysicsAsset.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_STRUCT(FPhysicsBodySetup)
IMPLEMENT_STRUCT(FPhysicsConstraintSetup)
IMPLEMENT_CLASS(UPhysicsAsset)
IMPLEMENT_CLASS(UPhysicsAssetInstance)

namespace
{
constexpr float DegreesToRadians = PI / 180.0f;

bool IsPositive(float F)
{
    return appIsFinite(F) && F > 0;
}

// A rigid bone matrix as a rotation and a place.
void SplitMatrix(const FMatrix& M, FVector& OutOrigin, FQuat& OutRotation)
{
    OutOrigin = M.GetOrigin();
    FMatrix Rot = M;
    Rot.M[3][0] = Rot.M[3][1] = Rot.M[3][2] = 0;
    OutRotation = FQuat(Rot);
    OutRotation.Normalize();
}

FMatrix MakeMatrix(const FVector& Origin, const FQuat& Rotation)
{
    FMatrix M = Rotation.ToMatrix();
    M.M[3][0] = Origin.X;
    M.M[3][1] = Origin.Y;
    M.M[3][2] = Origin.Z;
    return M;
}
} // namespace

void FPhysicsBodySetup::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FPhysicsBodySetup, BoneName, CPF_Edit);
    VDK_PROPERTY(FPhysicsBodySetup, Radius, CPF_Edit);
    VDK_PROPERTY(FPhysicsBodySetup, Length, CPF_Edit);
    VDK_PROPERTY(FPhysicsBodySetup, CenterX, CPF_Edit);
    VDK_PROPERTY(FPhysicsBodySetup, Mass, CPF_Edit);
}

void FPhysicsConstraintSetup::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FPhysicsConstraintSetup, JointName, CPF_Edit);
    VDK_PROPERTY(FPhysicsConstraintSetup, ConstraintBone1, CPF_Edit);
    VDK_PROPERTY(FPhysicsConstraintSetup, ConstraintBone2, CPF_Edit);
    VDK_PROPERTY(FPhysicsConstraintSetup, Swing1LimitAngle, CPF_Edit);
    VDK_PROPERTY(FPhysicsConstraintSetup, Swing2LimitAngle, CPF_Edit);
    VDK_PROPERTY(FPhysicsConstraintSetup, TwistLimitAngle, CPF_Edit);
}

void UPhysicsAsset::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPhysicsAsset, BodySetup, CPF_Edit);
    VDK_PROPERTY(UPhysicsAsset, ConstraintSetup, CPF_Edit);
}

int32 UPhysicsAsset::FindBodyIndex(FName BoneName) const
{
    for (size_t I = 0; I < BodySetup.size(); ++I)
        if (BodySetup[I].BoneName == BoneName)
            return int32(I);
    return INDEX_NONE;
}

bool UPhysicsAsset::Validate(FString& OutError) const
{
    if (BodySetup.empty())
    {
        OutError = FString::Printf(TEXT("%s has no bodies"), *GetName());
        return false;
    }
    for (size_t I = 0; I < BodySetup.size(); ++I)
    {
        const FPhysicsBodySetup& B = BodySetup[I];
        if (B.BoneName == NAME_None)
        {
            OutError = FString::Printf(TEXT("body %d has no bone"), int32(I));
            return false;
        }
        if (FindBodyIndex(B.BoneName) != int32(I))
        {
            OutError = FString::Printf(TEXT("body %d: bone %s has a body already"), int32(I),
                                       *B.BoneName.ToString());
            return false;
        }
        if (!IsPositive(B.Radius) || !IsPositive(B.Mass) || !appIsFinite(B.Length) || B.Length < 0 ||
            !appIsFinite(B.CenterX))
        {
            OutError = FString::Printf(TEXT("body %s: radius, length, centre or mass out of range"),
                                       *B.BoneName.ToString());
            return false;
        }
    }
    for (size_t I = 0; I < ConstraintSetup.size(); ++I)
    {
        const FPhysicsConstraintSetup& C = ConstraintSetup[I];
        const int32 Child = FindBodyIndex(C.ConstraintBone1);
        const int32 Parent = FindBodyIndex(C.ConstraintBone2);
        if (Child == INDEX_NONE || Parent == INDEX_NONE || Child == Parent)
        {
            OutError = FString::Printf(TEXT("joint %d (%s): bones %s and %s are not two bodies of the asset"),
                                       int32(I), *C.JointName.ToString(), *C.ConstraintBone1.ToString(),
                                       *C.ConstraintBone2.ToString());
            return false;
        }
        for (float Limit : {C.Swing1LimitAngle, C.Swing2LimitAngle, C.TwistLimitAngle})
            if (!appIsFinite(Limit) || Limit < 0 || Limit > 180)
            {
                OutError = FString::Printf(TEXT("joint %d (%s): a limit is not between 0 and 180 degrees"),
                                           int32(I), *C.JointName.ToString());
                return false;
            }
    }
    return true;
}

UPhysicsAsset* UPhysicsAsset::ImportText(const FString& Text, UObject* Outer, FString& OutError)
{
    TArray<UObject*> Objects;
    if (!ImportObjectsText(Text, Outer, Objects, OutError))
        return nullptr;
    UPhysicsAsset* Asset = Objects.size() == 1 ? Cast<UPhysicsAsset>(Objects[0]) : nullptr;
    if (!Asset)
        OutError = TEXT("the text is not one physics asset");
    else if (!Asset->Validate(OutError))
        Asset = nullptr;
    if (!Asset)
        for (UObject* Obj : Objects)
            UObject::StaticDestroyObject(Obj);
    return Asset;
}

void UPhysicsAssetInstance::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPhysicsAssetInstance, Asset, CPF_None);
    VDK_PROPERTY(UPhysicsAssetInstance, PhysicsWeight, CPF_Edit);
}

UPhysicsAssetInstance::~UPhysicsAssetInstance()
{
    TermInstance();
}

FRagdollPose MakeRagdollPose(const USkeletalMeshComponent* SkelComp)
{
    FRagdollPose Pose;
    const USkeletalMesh* Mesh = SkelComp ? SkelComp->SkeletalMesh : nullptr;
    if (!Mesh || SkelComp->SpaceBases.size() != Mesh->RefSkeleton.size())
        return Pose;
    for (size_t B = 0; B < Mesh->RefSkeleton.size(); ++B)
    {
        const FMeshBone& Bone = Mesh->RefSkeleton[B];
        Pose.BoneNames.push_back(Bone.Name);
        Pose.ParentIndices.push_back(B == 0 ? INDEX_NONE : Bone.ParentIndex);
        Pose.BoneToWorld.push_back(SkelComp->GetBoneMatrix(int32(B)));
    }
    return Pose;
}

bool UPhysicsAssetInstance::InitInstance(UPhysicsAsset* InAsset, FPhysicsScene& InScene,
                                         const FRagdollPose& Pose, FString& OutError)
{
    TermInstance();
    const size_t BoneCount = Pose.BoneNames.size();
    if (!InAsset || !InAsset->Validate(OutError))
    {
        if (!InAsset)
            OutError = TEXT("no physics asset");
        return false;
    }
    if (BoneCount == 0 || Pose.ParentIndices.size() != BoneCount || Pose.BoneToWorld.size() != BoneCount)
    {
        OutError = TEXT("the pose's bone names, parents and matrices differ in number");
        return false;
    }
    for (size_t I = 0; I < BoneCount; ++I)
        if (Pose.ParentIndices[I] >= int32(I) || Pose.ParentIndices[I] < INDEX_NONE)
        {
            OutError =
                FString::Printf(TEXT("bone %s comes before its parent"), *Pose.BoneNames[I].ToString());
            return false;
        }
    Asset = InAsset;
    Scene = &InScene;
    BoneNames = Pose.BoneNames;
    Parents = Pose.ParentIndices;
    BoneBody.assign(BoneCount, INDEX_NONE);
    for (const FPhysicsBodySetup& Setup : Asset->BodySetup)
    {
        const auto It = std::find(BoneNames.begin(), BoneNames.end(), Setup.BoneName);
        if (It == BoneNames.end())
        {
            WarnMissingAnimName(TEXT("bone"), Setup.BoneName, this);
            continue;
        }
        const int32 Bone = int32(It - BoneNames.begin());
        FVector Origin;
        FQuat Rotation;
        SplitMatrix(Pose.BoneToWorld[size_t(Bone)], Origin, Rotation);
        const FVector Centre = Origin + Rotation.RotateVector(FVector(Setup.CenterX, 0, 0));
        const int32 Object =
            Scene->AddRigidCapsule(Setup.Radius, Setup.Length * 0.5f, Setup.Mass, Centre, Rotation,
                                   RagdollCategory, TRACE_Level | TRACE_LevelGeometry | TRACE_Terrain, this);
        if (Object == INDEX_NONE)
            continue;
        BoneBody[size_t(Bone)] = int32(Bodies.size());
        Bodies.push_back(FBody{Object, Bone, Setup.CenterX, Pose.BoneToWorld[size_t(Bone)]});
    }
    if (Bodies.empty())
    {
        OutError = FString::Printf(TEXT("no body of %s fits the pose"), *Asset->GetName());
        TermInstance();
        return false;
    }
    for (const FPhysicsConstraintSetup& C : Asset->ConstraintSetup)
    {
        const auto BodyOf = [&](FName Bone) -> const FBody*
        {
            const auto It = std::find(BoneNames.begin(), BoneNames.end(), Bone);
            if (It == BoneNames.end() || BoneBody[size_t(It - BoneNames.begin())] == INDEX_NONE)
                return nullptr;
            return &Bodies[size_t(BoneBody[size_t(It - BoneNames.begin())])];
        };
        const FBody* Child = BodyOf(C.ConstraintBone1);
        const FBody* Parent = BodyOf(C.ConstraintBone2);
        if (!Child || !Parent)
            continue;
        // The joint sits at the child bone's origin, its twist axis the child's X axis.
        FVector ParentCentre, ChildCentre;
        FQuat ParentRot, ChildRot;
        Scene->GetTransform(Parent->Object, ParentCentre, ParentRot);
        Scene->GetTransform(Child->Object, ChildCentre, ChildRot);
        const FVector Pivot = Pose.BoneToWorld[size_t(Child->Bone)].GetOrigin();
        const FQuat ParentInv = ParentRot.Inverse();
        const FVector PivotInParent = ParentInv.RotateVector(Pivot - ParentCentre);
        const FQuat FrameInParent = ParentInv * ChildRot;
        const int32 Joint = Scene->AddConeTwistJoint(
            Parent->Object, PivotInParent, FrameInParent, Child->Object, FVector(-Child->CenterX, 0, 0),
            FQuat::Identity, C.Swing1LimitAngle * DegreesToRadians, C.Swing2LimitAngle * DegreesToRadians,
            C.TwistLimitAngle * DegreesToRadians);
        if (Joint != INDEX_NONE)
            Joints.push_back(Joint);
    }
    return true;
}

bool UPhysicsAssetInstance::InitInstance(UPhysicsAsset* InAsset, UWorld* World, const FRagdollPose& Pose,
                                         FString& OutError)
{
    if (!World)
    {
        OutError = TEXT("no world");
        return false;
    }
    std::shared_ptr<FWorldCollision> Collision = World->GetCollision().shared_from_this();
    if (!InitInstance(InAsset, Collision->GetScene(), Pose, OutError))
        return false;
    WorldCollision = std::move(Collision);
    WorldCollision->AddPostPhysics(this);
    return true;
}

void UPhysicsAssetInstance::TermInstance()
{
    if (Scene)
    {
        for (int32 Joint : Joints)
            Scene->RemoveJoint(Joint);
        for (const FBody& Body : Bodies)
            Scene->RemoveObject(Body.Object);
    }
    if (WorldCollision)
        WorldCollision->RemovePostPhysics(this);
    WorldCollision.reset();
    Scene = nullptr;
    Bodies.clear();
    Joints.clear();
    BoneBody.clear();
}

float UPhysicsAssetInstance::GetTotalMassBodies() const
{
    float Total = 0;
    if (Scene)
        for (const FBody& Body : Bodies)
            Total += Scene->GetMass(Body.Object);
    return Total;
}

void UPhysicsAssetInstance::MarkBattleNoFixedBodies()
{
    for (FBody& Body : Bodies)
    {
        const bool bFixed = !Scene || Body.Object == INDEX_NONE || !Scene->IsRigidBody(Body.Object) ||
                            !(Scene->GetMass(Body.Object) > 0.0f);
        Body.Flags = bFixed ? Body.Flags & ~BODYFLAG_BattleNoFixed : Body.Flags | BODYFLAG_BattleNoFixed;
    }
}

uint32 UPhysicsAssetInstance::GetBodyFlags(int32 Index) const
{
    return Index >= 0 && size_t(Index) < Bodies.size() ? Bodies[size_t(Index)].Flags : 0u;
}

void UPhysicsAssetInstance::AddRadialImpulse(const FVector& Origin, float Radius, float Strength,
                                             uint8 Falloff, bool bVelChange)
{
    if (!Scene || !IsPositive(Radius) || !appIsFinite(Strength))
        return;
    for (const FBody& Body : Bodies)
    {
        FVector Centre;
        FQuat Rotation;
        Scene->GetTransform(Body.Object, Centre, Rotation);
        const FVector Delta = Centre - Origin;
        const float Dist = Delta.Size();
        if (Dist > Radius)
            continue;
        const FVector Dir = Dist > KINDA_SMALL_NUMBER ? Delta / Dist : FVector(0, 0, 1);
        float Magnitude = Strength;
        if (Falloff == RIF_Linear)
            Magnitude *= 1.0f - Dist / Radius;
        if (bVelChange)
            Magnitude *= Scene->GetMass(Body.Object);
        Scene->ApplyImpulse(Body.Object, Dir * Magnitude, Centre);
    }
}

void UPhysicsAssetInstance::WakeRigidBodies()
{
    if (Scene)
        for (const FBody& Body : Bodies)
            Scene->Wake(Body.Object);
}

bool UPhysicsAssetInstance::IsAwake() const
{
    if (Scene)
        for (const FBody& Body : Bodies)
            if (Scene->IsAwake(Body.Object))
                return true;
    return false;
}

void UPhysicsAssetInstance::PostPhysicsUpdate(float)
{
    if (!Scene)
        return;
    for (FBody& Body : Bodies)
    {
        FVector Centre;
        FQuat Rotation;
        Scene->GetTransform(Body.Object, Centre, Rotation);
        // The bone's origin lies CenterX back along the body's X axis.
        Body.BoneToWorld = MakeMatrix(Centre - Rotation.RotateVector(FVector(Body.CenterX, 0, 0)), Rotation);
    }
}

void UPhysicsAssetInstance::GetBlendedBones(const TArray<FMatrix>& Animated, TArray<FMatrix>& Out) const
{
    Out = Animated;
    if (!Scene || Animated.size() != BoneNames.size())
        return;
    const float Weight = Clamp(PhysicsWeight, 0.0f, 1.0f);
    for (size_t I = 0; I < Animated.size(); ++I)
    {
        const int32 Parent = Parents[I];
        if (BoneBody[I] == INDEX_NONE)
        {
            if (Parent != INDEX_NONE) // the animated place relative to the (blended) parent
                Out[I] = Animated[I] * Animated[size_t(Parent)].InverseSafe() * Out[size_t(Parent)];
            continue;
        }
        const FMatrix& Simulated = Bodies[size_t(BoneBody[I])].BoneToWorld;
        FVector AnimOrigin, SimOrigin;
        FQuat AnimRot, SimRot;
        SplitMatrix(Animated[I], AnimOrigin, AnimRot);
        SplitMatrix(Simulated, SimOrigin, SimRot);
        Out[I] = MakeMatrix(Lerp(AnimOrigin, SimOrigin, Weight), SlerpQuat(AnimRot, SimRot, Weight));
    }
}

FMatrix UPhysicsAssetInstance::GetBodyBoneMatrix(FName BoneName) const
{
    const auto It = std::find(BoneNames.begin(), BoneNames.end(), BoneName);
    if (It == BoneNames.end() || BoneBody[size_t(It - BoneNames.begin())] == INDEX_NONE)
    {
        WarnMissingAnimName(TEXT("body"), BoneName, this);
        return FMatrix::Identity;
    }
    return Bodies[size_t(BoneBody[size_t(It - BoneNames.begin())])].BoneToWorld;
}

FVector UPhysicsAssetInstance::GetBodyCenter(FName BoneName) const
{
    const auto It = std::find(BoneNames.begin(), BoneNames.end(), BoneName);
    if (!Scene || It == BoneNames.end() || BoneBody[size_t(It - BoneNames.begin())] == INDEX_NONE)
    {
        WarnMissingAnimName(TEXT("body"), BoneName, this);
        return FVector();
    }
    FVector Centre;
    FQuat Rotation;
    Scene->GetTransform(Bodies[size_t(BoneBody[size_t(It - BoneNames.begin())])].Object, Centre, Rotation);
    return Centre;
}
