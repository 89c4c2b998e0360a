// The point track: a transform recomputed every frame that the other tracks
// of a play follow (effects, cameras, meshes, characters, hits). A base place
// and rotation from one of 33 sources, an offset scaled to the unit and
// adjusted by collision sizes, equipment lengths and the ground, an
// orientation frame, a post rotation, optionally a delayed copy of the path
// and a process-wide table of preset rotations points pass to each other.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

#include <functional>

class AActor;
class AQuorPawnBase;
class FSceneView;

// UVFXTrackPoint::PointFlags bits.
inline constexpr uint32 VPOINT_FlatDir = 0x01;     // orientation 16 of the first frame drops the height
inline constexpr uint32 VPOINT_FlatDir2 = 0x02;    // the same for the second frame
inline constexpr uint32 VPOINT_AlwaysDir2 = 0x04;  // the second frame even when it equals the first
inline constexpr uint32 VPOINT_GroundLevel = 0x08; // the base height is set to 1.0

// UVFXTrackInstancePoint::PointState bits.
inline constexpr uint32 VPOINTSTATE_HasPrevLocation = 0x01;
inline constexpr uint32 VPOINTSTATE_HasPrevRotation = 0x02;

// ScaleRole that names no unit.
inline constexpr uint8 VPOINT_NoScaleRole = 2;
inline constexpr int32 VPOINT_ModeCount = 33;
inline constexpr int32 VPOINT_PresetSlots = 64; // slot 0 is never written or read

// What the point reads of the battle host and the pawn placement code,
// filled by the code that owns each; an empty slot answers the neutral value
// given beside it.
struct FVorlPointLinks
{
    // The pawn's union position (x, y, 1.0); (0, 0, 1.0) when empty.
    std::function<FVector(const AQuorPawnBase* Pawn)> GetUnionPosition;
    // The pawn's union facing (yaw only); zero when empty.
    std::function<FRotator(const AQuorPawnBase* Pawn)> GetUnionFacing;
    // The unit's formation offset turned by a 16-bit angle; zero when empty.
    std::function<FVector(int32 Unit, int32 Angle)> RotateUnitLayoutPosition;
    // The ground below Point (hit z − 4); false, no ground, when empty.
    // Filled with the pawn services' own by default.
    std::function<bool(FVector& Out, const FVector& Point, AActor* Other, float Radius, float Height)>
        FindGroundBelow;
    // The actor's head height; its location z when empty.
    std::function<float(AActor* Actor)> GetPawnHeadHeight;
};
FVorlPointLinks& VorlPointLinks();

// The shared preset table (Euler degrees of the rotation stored); a slot
// outside 1..63 reads zero and is not written.
FRotator GetVorlPointPreset(int32 Slot);

class UVFXTrackPoint : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackPoint, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Point; }
    // Only the two points of mode 2 are renamed.
    void RenameReferences(const FName& OldName, const FName& NewName) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 Mode = 0; // base source 0..32
    uint8 UseSocket = 0;
    uint8 ScaleRole = 0; // 0 caster, 1 target, 2 none
    uint8 AddBattleOffset = 0;
    uint8 PresetWrite = 0;
    uint8 PresetRead = 0;
    uint8 OffsetMode = 0; // 1: the offset translation turns with the offset rotation
    uint8 OffsetRotationOrder = 0;
    uint8 DirType = 0;
    uint8 DirFromKind = 0;
    uint8 DirToKind = 0;
    uint8 DirType2 = 0;
    uint8 DirFromKind2 = 0;
    uint8 DirToKind2 = 0;
    uint8 PostRotationOrder = 0;
    uint8 GroundMode = 0;
    uint8 KeepAimHeight = 0;
    uint8 KeepLineHeight = 0;
    FName PointA;
    FName PointB;
    FName SkeletalPoint;
    FName BoneName;
    FRawDistributionVector LocationBlendCurve;
    FRawDistributionVector RotationBlendCurve;
    uint32 PointFlags = 0; // VPOINT_*
    FRawDistributionVector OffsetCurve;
    FRawDistributionVector OffsetRotationCurve; // degrees
    FRawDistributionVector OffsetSpinCurve;     // degrees per frame
    FRawDistributionVector PostRotationCurve;   // degrees
    FRawDistributionVector PostSpinCurve;       // degrees per frame
    FRawDistributionFloat CasterRadiusCurve;
    FRawDistributionFloat TargetRadiusCurve;
    FRawDistributionFloat CasterHeightCurve;
    FRawDistributionFloat TargetHeightCurve;
    FRawDistributionFloat CasterEquipCurve;
    FRawDistributionFloat TargetEquipCurve;
    FRawDistributionFloat GroundBlendCurve;
    int32 HistoryLength = 0;
    FRawDistributionFloat HistoryDelayCurve; // seconds per history step
    FName AimPoint;
    FRawDistributionFloat AimBlendCurve;
};

// One sample of a point's path.
struct FVorlPointSample
{
    float Time = -1.0f; // -1: empty
    FVector Location;
    FRotator Rotation;
};

class UVFXTrackInstancePoint : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstancePoint, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // Axes of size 20 at the result.
    void DrawGizmo(const FSceneView* View, FPrimitiveDrawInterface* PDI) override;
    // The track's name in white where the view sees the result's origin.
    void DrawLabel(const FSceneView* View, FCanvas* Canvas) override;

    UVFXTrackInstance* PointAInstance = nullptr; // also the skeletal point's instance in mode 6
    UVFXTrackInstance* PointBInstance = nullptr;
    FVector PrevLocation;
    FVector PrevRotation; // Euler degrees, mode 2
    FVector Spin;
    FVector PostSpin;
    uint32 PointState = 0; // VPOINTSTATE_*
    AActor* Actor = nullptr;
    FVector SpinAccum;
    FVector PostSpinAccum;
    FMatrix OffsetMatrix; // native
    FMatrix ResultMatrix; // native
    int32 BoneIndex = -1;
    UVFXTrackInstance* AimInstance = nullptr;
    TArray<FVorlPointSample> History; // native; newest first
};

// The frame of a direction (rows d, (−d.y, d.x, 0), (−d.x·d.z, −d.y·d.z,
// d.x² + d.y²) of d normalised) at Origin; false, Out untouched, for a
// degenerate direction (d·d ≤ 1e-8).
bool MakeVorlPointDirFrame(const FVector& Direction, const FVector& Origin, FMatrix& Out);
// The frame of orientation types 6 (facing the view) and 9 (facing it
// upright) at Origin, unit scale.
FMatrix MakeVorlPointViewFrame(const FSceneView& View, int32 DirType, const FVector& Origin);
// The angle blend of mode 2 (Euler degrees, per component), against the
// previous result when there is one.
float BlendVorlPointAngle(float A, float B, float Blend, const float* Previous);
