// The transform node of effects: translation, rotation, scale and velocity
// curves with rotation and composition orders and a parent link, and the
// matrix builders the effect layer shares.
#pragma once

#include "Platform/Engine/Distribution.h"

class FSceneView;

// What a component plays a shared node with: the last evaluated values,
// the integrated velocity and the default time.
struct FVFXMatrixPlayState
{
    FVector CachedTranslation;
    FVector CachedRotation;
    FVector CachedScale{1.0f, 1.0f, 1.0f};
    FVector AccumulatedOffset;
    float DefaultTime = 0.0f;
};

// MatrixFlags: curves are not evaluated, the cached values are used.
inline constexpr uint32 VFXMATRIX_UseCached = 0x1;

class UVFXMatrix : public UObject
{
    DECLARE_CLASS(UVFXMatrix, UObject, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostLoad() override;
    void PostEditChange(FProperty* PropertyThatChanged) override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Evaluation at T (T < 0: DefaultTime) into the cached value, which is
    // returned. A random range is drawn only when bForce is set.
    FVector GetTranslationAt(float T, bool bForce);
    FVector GetRotationAt(float T, bool bForce);
    FVector GetScaleAt(float T, bool bForce);
    // AccumulatedOffset += velocity x DeltaTime x 30; InOutVelocity is the
    // random-range velocity drawn at spawn (redrawn when bForce).
    void IntegrateVelocity(float T, float DeltaTime, FVector& InOutVelocity, bool bForce);
    static void SetDefaultTime(UVFXMatrix* Node, float T)
    {
        if (Node)
            Node->DefaultTime = T;
    }
    // Mode 0 camera-facing, mode 1 the node's own orders; identity for an
    // untransformed node; other modes leave Out unchanged.
    void GetNodeMatrix(FMatrix& Out, const FSceneView* View, int32 Mode);

    FVFXMatrixPlayState GetPlayState() const;
    void SetPlayState(const FVFXMatrixPlayState& State);

    FRawDistributionVector Translation;
    FRawDistributionVector Rotation; // degrees
    FRawDistributionVector Scale;
    FRawDistributionVector Velocity; // units a frame at 30 frames a second
    uint8 RotationOrder = 0;
    uint8 TransformOrder = 0;
    FLinearColor ColourScale{1.0f, 1.0f, 1.0f, 1.0f};
    float RotationOffset = 0.0f;
    uint32 MatrixFlags = 0;
    UVFXMatrix* Parent = nullptr;
    float DefaultTime = 0.0f;
    float Blend = 1.0f;
    float PositionScaleWeight = 0.0f;
    float RotationScaleWeight = 0.0f;
    FVector CachedTranslation;
    FVector CachedRotation;
    FVector CachedScale{1.0f, 1.0f, 1.0f};
    FVector AccumulatedOffset;

private:
    FVector Evaluate(const FRawDistributionVector& Curve, FVector& Cached, float T, bool bForce) const;
};

// A random range baked with two values per entry: evaluated only when forced.
inline bool IsSingleEvaluation(const FRawDistributionVector& Curve)
{
    return Curve.LookupTableChunkSize == 2;
}

// Builders (row vectors: in A x B, A applies first). Angles are degrees:
// X roll, Y pitch, Z yaw.
// Order 0 the engine's rotator matrix; 1 Rx Rz Ry, 2 Ry Rx Rz, 3 Ry Rz Rx,
// 4 Rz Rx Ry, 5 Rz Ry Rx. Other orders leave Out unchanged.
void MakeRotationMatrix(FMatrix& Out, const FVector& Angles, int32 Order);
// Order 0 scale-rotation-translation; 1 S T R, 2 R T S, 3 R S T, 4 T S R,
// 5 T R S. Other orders leave Out unchanged.
void ComposeTransform(FMatrix& Out, const FMatrix& T, const FMatrix& R, const FMatrix& S, int32 Order);
void BuildTransform(FMatrix& Out, const FVector& Translation, const FVector& Angles, const FVector& Scale,
                    int32 RotationOrder, int32 TransformOrder);
// Scale, rotation, then the basis facing the camera from Position.
void MakeCameraFacingMatrix(FMatrix& Out, const FSceneView& View, const FVector& Position,
                            const FVector& Angles, const FVector& Scale, bool bNoExtra);
// The same turning only about the vertical axis.
void MakeUprightFacingMatrix(FMatrix& Out, const FSceneView& View, const FVector& Position,
                             const FVector& Angles, const FVector& Scale, bool bNoExtra);
// At the point of the view ray through (640 + X, 360 + Y) at depth Depth + 200:
// the camera's axes (anchored) or the ray as X axis (aligned).
void MakeScreenAnchoredMatrix(FMatrix& Out, const FSceneView& View, float X, float Y, float Depth);
void MakeScreenAlignedMatrix(FMatrix& Out, const FSceneView& View, float X, float Y, float Depth);
