// The skeletal mesh component: a mesh posed by an instanced animation tree
// and skeletal controls on the CPU; the pose's skinning matrices reach the
// GPU-skin vertex factory of its proxy by render command.
#pragma once

#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Render/PrimitiveSceneProxy.h"

#include <functional>
#include <memory>

class UAnimNode;
class UMaterialInterface;
class UAnimNodeSequence;
class UAnimTree;
class UPhysicsAsset;
class UPhysicsAssetInstance;
class USkelControlBase;
class UWorld;
class FSkeletalMeshSceneProxy;

// Told when a playing sequence passes one of its notifies.
class FAnimNotifyReceiver
{
public:
    virtual ~FAnimNotifyReceiver() = default;
    virtual void OnAnimNotify(UAnimNodeSequence* Node, const FAnimNotifyEvent& Notify) = 0;
};

// A component that follows a bone (or socket) of the mesh.
struct FAttachment
{
    UPrimitiveComponent* Component = nullptr;
    FName BoneName;
    FMatrix RelativeTransform; // to the bone
};

// The effect status a mesh is drawn with: 17 words, as the rendering
// thread keeps it.
struct FVFXStatusBlock
{
    float StatusColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float FresnelColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float FresnelExponent = 3.0f;
    float ClampMin = 0.0f;
    float Percent = 0.0f;
    float DesaturationPercent = 0.0f;
    float LuminanceFactors[4] = {0.3f, 0.59f, 0.11f, 0.0f};
    int32 StatusSwitch = 0; // 0: no status
};
static_assert(sizeof(FVFXStatusBlock) == 17 * 4);

// The frame's effect contributions to a mesh, summed on the game thread.
struct FVFXStatusAccumulator
{
    int32 bAccumulatedThisFrame = 0;
    float DesaturationPercent = 0.0f;
    float LuminanceFactors[4] = {0.3f, 0.59f, 0.11f, 0.0f};
    float StatusColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float FresnelColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float FresnelExponent = 3.0f;
    float ClampMin = 0.0f; // nothing contributes to it
    float Percent = 0.0f;
    int32 StatusSwitch = 0;
    int32 ContributionCount = 0;

    // Back to the values after reset, the count included: a frame without
    // contributions then sends the neutral block.
    void Reset() { *this = FVFXStatusAccumulator(); }
    // The block for the rendering thread: colours as summed, the scalars
    // averaged over the contributions; neutral without any.
    FVFXStatusBlock MakeBlock() const;
};

class USkeletalMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(USkeletalMeshComponent, UPrimitiveComponent, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    FPrimitiveSceneProxy* CreateSceneProxy() override;

    void SetSkeletalMesh(USkeletalMesh* NewMesh);
    // Material slots: as many as the mesh has; an override set here wins
    // over the mesh's material, a null one gives the mesh's back.
    int32 GetNumMaterials() const;
    UMaterialInterface* GetMaterial(int32 Slot) const;
    void SetMaterial(int32 Slot, UMaterialInterface* Material);
    // A new template: instanced and initialised at once.
    void SetAnimTreeTemplate(UAnimTree* NewTemplate);
    // Animations becomes a copy of the template (nodes and controls), owned
    // by the component; nothing without a template.
    void InstanceAnimTree();
    // Binds every node and control to this component and the mesh; makes
    // the instance first when there is none.
    void InitAnimTree();

    // Advances the nodes and the controls' strengths, poses the skeleton,
    // moves the attachments and sends the skinning matrices.
    void TickAnimation(float DeltaSeconds);
    void TickAnimNodes(float DeltaSeconds);
    // Local atoms from the tree (reference pose without one), composed to
    // component space, then the controls.
    void UpdateSkeletonPose();
    // Recomputes attachments and sends skinning to the proxy.
    void UpdateTransforms();

    // World transform of a bone; identity for an index out of range.
    FMatrix GetBoneMatrix(int32 BoneIndex) const;
    // The bone's index; INDEX_NONE, with one warning per name, when none.
    int32 MatchRefBone(FName BoneName) const;
    FVector GetBoneLocation(FName BoneName) const;

    UAnimNode* FindAnimNode(FName NodeName) const;
    USkelControlBase* FindSkelControl(FName ControlName) const;
    // The sequence of that name in the anim sets, last set first; nullptr
    // (one warning per name) when none.
    UAnimSequence* FindAnimSequence(FName SequenceName, UAnimSet** OutSet = nullptr) const;

    // The socket's world transform; false (identity) when the mesh has no
    // such socket or its bone is missing.
    bool GetSocketMatrix(FName SocketName, FMatrix& OutMatrix) const;
    bool GetSocketWorldLocationAndRotation(FName SocketName, FVector& OutLocation,
                                           FRotator* OutRotation) const;
    // Attached components follow the socket's (or bone's) transform.
    bool AttachComponentToSocket(UPrimitiveComponent* Component, FName SocketName);
    bool AttachComponent(UPrimitiveComponent* Component, FName BoneName, const FMatrix& Relative = FMatrix());
    void DetachComponent(UPrimitiveComponent* Component);
    const TArray<FAttachment>& GetAttachments() const { return Attachments; }

    // LOD from the screen size (0..1 of the view): the last LOD whose
    // DisplayFactor the size stays below, with the hysteresis band against
    // the present one; ForcedLodModel (1-based) overrides.
    void UpdateLODStatus(float ScreenSize);
    // The per-view LOD update: the screen-size measure of the bounds
    // (SkeletalLODMeasure) for the selection above.
    void UpdateDesiredLOD(float BoundsRadius, float ProjectedW, float ScreenExtent, float LODScale);
    int32 GetLODLevel() const { return PredictedLODLevel; }
    // The mesh's LODs (ForcedLodModel, the primitive's, counts from 1: LOD N - 1).
    int32 GetNumLODs() const override { return SkeletalMesh ? int32(SkeletalMesh->LODModels.size()) : 0; }

    // Vertices of LOD 0 skinned by the present pose (component space).
    void ComputeSkinnedPositions(TArray<FVector>& OutPositions) const;
    // The matrices of one section: reference pose to the present pose, per
    // bone of its bone map.
    void GetSkinningMatrices(int32 LODIndex, int32 SectionIndex, TArray<FMatrix>& OutMatrices) const;

    void AddNotifyReceiver(FAnimNotifyReceiver* Receiver);
    void RemoveNotifyReceiver(FAnimNotifyReceiver* Receiver);
    void NotifyAnim(UAnimNodeSequence* Node, const FAnimNotifyEvent& Notify);

    // Folds the frame's effect status into a block for the render object
    // and starts the next frame's accumulation. Game thread, once a frame.
    void SendVFXStatus();

    // Ragdoll (SkeletalMeshPhysics.cpp). InitArticulated makes the physics
    // asset's bodies in World's scene at the present pose; false (with a
    // warning) without an asset, a world or bodies that fit the pose.
    bool InitArticulated(UWorld* World);
    // The bodies leave the scene; the pose is the animated one again.
    void TermArticulated();
    bool HasArticulatedBodies() const;
    // The mass of every body; 0 without bodies.
    float GetTotalMassBodies() const;
    // Nothing without bodies.
    void AddRadialImpulse(const FVector& Origin, float Radius, float Strength, uint8 Falloff,
                          bool bVelChange);
    void WakeRigidBodies();
    // The world pose of the bodies, blended into the animated pose by
    // PhysicsWeight; UpdateSkeletonPose runs it while the flag is set.
    void BlendPhysicsBones();

    uint32 GetTickTag() const { return TickTag; }
    // The proxy made by the last CreateSceneProxy; the scene owns it.
    const FSkeletalMeshSceneProxy* GetSceneProxy() const { return GetScene() ? SceneProxy : nullptr; }

    USkeletalMesh* SkeletalMesh = nullptr;
    UAnimTree* AnimTreeTemplate = nullptr;
    UAnimNode* Animations = nullptr; // the instanced tree
    TArray<UAnimSet*> AnimSets;
    TArray<UMaterialInterface*> Materials; // per-slot overrides of the mesh's materials
    TArray<UAnimNode*> AnimTickArray;
    TArray<USkelControlBase*> SkelControls;
    // Controls the game adds at run time (the bone-control track's), each
    // on the bone it names (GetControlledBoneName), applied after the
    // tree's and ticked with them.
    TArray<USkelControlBase*> GameBoneControllers;
    TArray<FBoneAtom> LocalAtoms;
    TArray<FMatrix> SpaceBases; // component space per bone
    int32 PredictedLODLevel = 0;
    float GlobalAnimRateScale = 1.0f;
    bool bForceRefpose = false;
    bool bPauseAnims = false; // the nodes hold their pose
    FVFXStatusAccumulator VFXStatus;
    UPhysicsAsset* PhysicsAsset = nullptr;
    UPhysicsAssetInstance* PhysicsAssetInstance = nullptr;
    float PhysicsWeight = 0.0f;            // 0 animated, 1 the bodies
    // For the drawing: how far the mesh is forced translucent (0..1), the
    // colour it blends towards, and the bias of its shadow's extrusion.
    float ForceTranslucentAmount = 0.0f;
    FVector ForceTranslucentBlendColor{1.0f, 1.0f, 1.0f};
    float ExtrusionBias = 0.0f;
    bool bHasPhysicsAssetInstance = false; // the pose follows the bodies

    // ---- The game's animation overlays (Development/Src/QuorGame/Anim/QuorMeshOverlays) ----
    // The overlay operations the game's natives call; each runs the game's
    // overlay code (GetSkeletalMeshHooks().Overlays), nothing before the
    // game installs it. A derived component may replace them.
    virtual void AnimControlBegin(const TArray<UAnimSet*>& InAnimSets);
    virtual void AnimControlSetAnimPosition(FName SlotName, int32 Unused, FName AnimName, float Position,
                                            bool bFireNotifies);
    virtual void AnimControlSetAnimWeights() {} // declared by the game's script, does nothing
    virtual void AnimControlFinish();
    virtual void AnimControlExecTickFunc();
    virtual void AnimControlSetBlendGame(float Weight, float BlendTime);
    virtual void AnimControlSetBlendMain(float Weight, float BlendTime);
    virtual void QuorFaceFxBegin(UAnimSet* AnimSet);
    virtual void QuorFaceFxSetAnimTime(bool bMain, FName GroupName, FName AnimName, float Time);
    virtual void QuorFaceFxFinish();
    virtual void QuorFaceFxExecTickFunc();
    virtual void QuorFaceFxSetBlendGame(float Weight, float BlendTime);
    virtual void QuorFaceFxSetBlendMain(float Weight, float BlendTime);
    // Begins minus finishes; -1 while the overlay has no nodes.
    int32 FaceOverlayCount = -1;
    UAnimSet* FaceOverlayAnimSet = nullptr;   // the last face begin's set
    UAnimSet* SavedTreeFaceAnimSet = nullptr; // the tree's face animations before it
    int32 EventOverlayCount = -1;
    TArray<UAnimSet*> EventOverlayAnimSets; // added to AnimSets by the event begins
    // ---- end of the overlays' block ----

    // ---- The game's animation expression step (Development/Src/QuorGame/Anim/AnimEngineHooks) ----
    // The mesh's expression asset, taken at attach, and whether the pose
    // update applies it (GetSkeletalMeshHooks().PoseExpressions).
    UObject* AnimExpressionAsset = nullptr;
    int32 bEnableExpressions = 0;
    // ---- end of the expression block ----

protected:
    // Every attach starts the effect status afresh.
    void OnAttach(FSceneInterface* InScene) override;
    void OnDetach() override;

private:
    void ApplySkelControls();
    // One control on BoneIndex, mixed in by its strength; Changed marks the
    // bones it replaced or moved.
    void ApplySkelControl(USkelControlBase* Control, int32 BoneIndex, TArray<uint8>& Changed);
    void SendSkinningToProxy();
    TArray<FAttachment> Attachments;
    TArray<FAnimNotifyReceiver*> NotifyReceivers;
    FSkeletalMeshSceneProxy* SceneProxy = nullptr;
    int32 ProxyLODIndex = 0; // the LOD the proxy was made for
    uint32 TickTag = 0;
};

// The screen-size measure of a skeletal mesh for a view: bounds radius /
// max(W, 1) x screen extent x LOD scale / 320, as a single-precision value,
// times the model LOD factor. W is the bounds origin's projected w; the
// extent is the larger of half the view width x the projection's x scale and
// half its height x its y scale.
float SkeletalLODMeasure(float BoundsRadius, float ProjectedW, float ScreenExtent, float LODScale);

// Registers the mesh, animation and control classes (for loading by name).
void appRegisterAnimationClasses();

// Where the game changes the pose update: PoseExpressions runs after the
// local atoms are made and before they are composed to component space
// (nothing when empty).
// The game's animation overlays behind the component's overlay operations.
class FSkeletalMeshOverlays
{
public:
    virtual ~FSkeletalMeshOverlays() = default;
    virtual void AnimControlBegin(USkeletalMeshComponent& Comp, const TArray<UAnimSet*>& AnimSets) = 0;
    virtual void AnimControlSetAnimPosition(USkeletalMeshComponent& Comp, FName SlotName, FName AnimName,
                                            float Position, bool bFireNotifies) = 0;
    virtual void AnimControlFinish(USkeletalMeshComponent& Comp) = 0;
    virtual void AnimControlExecTickFunc(USkeletalMeshComponent& Comp) = 0;
    virtual void AnimControlSetBlendGame(USkeletalMeshComponent& Comp, float Weight, float BlendTime) = 0;
    virtual void AnimControlSetBlendMain(USkeletalMeshComponent& Comp, float Weight, float BlendTime) = 0;
    virtual void QuorFaceFxBegin(USkeletalMeshComponent& Comp, UAnimSet* AnimSet) = 0;
    virtual void QuorFaceFxSetAnimTime(USkeletalMeshComponent& Comp, bool bMain, FName GroupName, FName AnimName,
                                       float Time) = 0;
    virtual void QuorFaceFxFinish(USkeletalMeshComponent& Comp) = 0;
    virtual void QuorFaceFxExecTickFunc(USkeletalMeshComponent& Comp) = 0;
    virtual void QuorFaceFxSetBlendGame(USkeletalMeshComponent& Comp, float Weight, float BlendTime) = 0;
    virtual void QuorFaceFxSetBlendMain(USkeletalMeshComponent& Comp, float Weight, float BlendTime) = 0;
};

struct FSkeletalMeshHooks
{
    std::function<void(USkeletalMeshComponent& Component)> PoseExpressions;
    // The overlays of the component's overlay operations (none: they do nothing).
    FSkeletalMeshOverlays* Overlays = nullptr;
};
FSkeletalMeshHooks& GetSkeletalMeshHooks();

// The proxy of a skeletal mesh: the vertices and triangles of the LOD it
// was made for, one GPU-skin vertex factory and material per section; the
// bone matrices arrive by render command (the reference pose until then).
class FSkeletalMeshSceneProxy : public FPrimitiveSceneProxy
{
public:
    FSkeletalMeshSceneProxy(const USkeletalMeshComponent* Component, int32 NumSections);
    ~FSkeletalMeshSceneProxy() override;
    // Rendering thread.
    void CreateRenderThreadResources() override;
    void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex) override;
    void UpdateBoneMatrices(int32 LODIndex, TArray<TArray<FMatrix>>&& SectionMatrices);
    int32 GetLODIndex() const { return LODIndex; }
    const FGPUSkinVertexFactory& GetVertexFactory(int32 Section) const { return *Factories[size_t(Section)]; }
    int32 GetNumSections() const { return int32(Factories.size()); }
    // The material a section draws with (null when it is not drawn).
    const FMaterialRenderProxy* GetSectionMaterial(int32 Section) const
    {
        return Section >= 0 && Section < int32(Sections.size()) ? Sections[size_t(Section)].Material : nullptr;
    }
    // The effect status the mesh draws with (rendering thread). A render
    // object skinned on the CPU takes none.
    virtual void UpdateVFXStatus(const FVFXStatusBlock& Block) { VFXStatus = Block; }
    const FVFXStatusBlock& GetVFXStatus() const { return VFXStatus; }

    // One vertex as the GPU-skin factory reads it.
    struct FGPUVertex
    {
        FVector Position;
        FVector TangentZ;
        FColor Color;
        uint8 BoneIndices[4];
        uint8 BoneWeights[4];
        float U, V;
    };

private:
    struct FSectionDraw
    {
        uint32 FirstIndex = 0;
        uint32 NumTriangles = 0;
        uint32 MinVertex = 0;
        uint32 MaxVertex = 0;
        const FMaterialRenderProxy* Material = nullptr;
    };
    struct FVertices : FVertexBuffer
    {
        TArray<FGPUVertex> Data;
        void InitRHI() override;
    } Vertices;
    struct FIndices : FIndexBuffer
    {
        TArray<uint32> Data;
        void InitRHI() override;
    } Indices;
    TArray<std::unique_ptr<FGPUSkinVertexFactory>> Factories;
    TArray<FSectionDraw> Sections;
    int32 LODIndex = 0;
    FVFXStatusBlock VFXStatus;
};
