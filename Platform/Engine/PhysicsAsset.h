// Ragdolls: a physics asset names a capsule body per bone and cone-twist
// joints between them; an instance makes those bodies in a physics scene
// from a pose, and gives back the bones as the bodies move, blended with the
// animated pose by the physics weight.
#pragma once

#include "Platform/Engine/WorldCollision.h"

// A capsule along the bone's X axis: CenterX from the bone's origin, Length
// the straight part between the two half spheres.
struct FPhysicsBodySetup
{
    DECLARE_STRUCT(FPhysicsBodySetup)
    static void StaticRegisterProperties(UScriptStruct*);

    FName BoneName;
    float Radius = 5.0f;
    float Length = 10.0f;
    float CenterX = 0.0f;
    float Mass = 1.0f;
};

// A joint at the origin of ConstraintBone1 (the child) holding it to
// ConstraintBone2 (the parent); limits in degrees, the twist about the child's X axis.
struct FPhysicsConstraintSetup
{
    DECLARE_STRUCT(FPhysicsConstraintSetup)
    static void StaticRegisterProperties(UScriptStruct*);

    FName JointName;
    FName ConstraintBone1;
    FName ConstraintBone2;
    float Swing1LimitAngle = 45.0f;
    float Swing2LimitAngle = 45.0f;
    float TwistLimitAngle = 45.0f;
};

class UPhysicsAsset : public UObject
{
    DECLARE_CLASS(UPhysicsAsset, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    int32 FindBodyIndex(FName BoneName) const;
    // False with OutError naming the body or joint at fault: a body without a
    // bone or with a bone already used, a size or mass that is not a positive
    // finite number, a joint whose bones have no bodies or are the same.
    bool Validate(FString& OutError) const;
    // The one physics asset of Text (its text form), made in Outer; null
    // with OutError when the text does not read or the asset is not sound
    // (nothing made then stays).
    static UPhysicsAsset* ImportText(const FString& Text, UObject* Outer, FString& OutError);

    TArray<FPhysicsBodySetup> BodySetup;
    TArray<FPhysicsConstraintSetup> ConstraintSetup;
};

// How a radial impulse weakens with distance.
enum ERadialImpulseFalloff : uint8
{
    RIF_Constant = 0,
    RIF_Linear = 1,
};

// A skeleton pose: bones in parent-first order, each with its parent's index
// (INDEX_NONE for the root) and its bone-to-world matrix.
struct FRagdollPose
{
    TArray<FName> BoneNames;
    TArray<int32> ParentIndices;
    TArray<FMatrix> BoneToWorld;
};

class USkeletalMeshComponent;

// The present pose of a skeletal mesh component: its mesh's bones (the root
// without a parent) at their world matrices. Empty without a mesh or before
// the first posing.
FRagdollPose MakeRagdollPose(const USkeletalMeshComponent* SkelComp);

class UPhysicsAssetInstance : public UObject, public FPostPhysicsReceiver
{
    DECLARE_CLASS(UPhysicsAssetInstance, UObject, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    ~UPhysicsAssetInstance() override;

    // Makes the asset's bodies and joints in Scene at the pose's bones (the
    // scene outlives the instance, or TermInstance comes first). A body whose
    // bone the pose lacks is left out with one warning per name.
    // False with OutError (and nothing made) when the pose is not sound or
    // no body could be made.
    bool InitInstance(UPhysicsAsset* InAsset, FPhysicsScene& InScene, const FRagdollPose& Pose,
                      FString& OutError);
    // The same in a world's scene, which the instance keeps while its bodies
    // live; it then reads its bodies after each of the world's physics steps.
    bool InitInstance(UPhysicsAsset* InAsset, UWorld* World, const FRagdollPose& Pose, FString& OutError);
    // Removes the bodies and joints.
    void TermInstance();
    bool IsInitialised() const { return Scene != nullptr; }

    float GetTotalMassBodies() const;
    void AddRadialImpulse(const FVector& Origin, float Radius, float Strength, uint8 Falloff,
                          bool bVelChange);
    void WakeRigidBodies();
    // True while any body still moves.
    bool IsAwake() const;

    // Reads the bodies (the world calls it after its physics steps).
    void PostPhysicsUpdate(float DeltaSeconds) override;
    // The bones for Animated (the current animated pose, same bones as at
    // init): simulated bones blended with the animated ones by PhysicsWeight
    // (0 animated, 1 simulated); bones without a body keep their animated
    // place relative to their parent.
    void GetBlendedBones(const TArray<FMatrix>& Animated, TArray<FMatrix>& OutBoneToWorld) const;
    // The simulated bone-to-world matrix of a bone with a body, else the
    // identity (with one warning per name).
    FMatrix GetBodyBoneMatrix(FName BoneName) const;
    // The centre of the body of BoneName, or (0, 0, 0) with one warning per name.
    FVector GetBodyCenter(FName BoneName) const;

    UPhysicsAsset* Asset = nullptr;
    float PhysicsWeight = 1.0f;

    // ---- Body flags (the game's SetQuorBattleNoFixed native) ----
    // Set on a body that the battle lets move.
    static constexpr uint32 BODYFLAG_BattleNoFixed = 0x200;
    // Each body in order: fixed (no rigid body, or none that simulates: no
    // mass) clears the bit, every other body sets it.
    void MarkBattleNoFixedBodies();
    int32 GetNumBodies() const { return int32(Bodies.size()); }
    // The flag word of body Index; 0 outside the bodies.
    uint32 GetBodyFlags(int32 Index) const;
    // ---- end of the body flags' block ----

private:
    struct FBody
    {
        int32 Object = INDEX_NONE;
        int32 Bone = INDEX_NONE;
        float CenterX = 0;
        FMatrix BoneToWorld; // after the last read
        uint32 Flags = 0;
    };

    FPhysicsScene* Scene = nullptr;
    std::shared_ptr<FWorldCollision> WorldCollision; // keeps a world's scene while the bodies live
    TArray<FBody> Bodies;
    TArray<int32> Joints;
    TArray<int32> BoneBody; // per pose bone: index into Bodies or INDEX_NONE
    TArray<int32> Parents;
    TArray<FName> BoneNames;
};
