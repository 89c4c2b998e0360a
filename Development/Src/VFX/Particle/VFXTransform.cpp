// The per-particle transform of effect emitters: the particle's own
// placement, the matrix chain of the effect's transform nodes, the owner,
// the motion offsets, ground bouncing and the screen stacking of numbers.
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleModule.h"

#include <cmath>
#include <cstring>

namespace
{
// Bound is a flat float array in which a vector takes three entries in a row from Field on. Some
// entries hold int32 values instead and must be read through a cast.
FVector BoundVector(const float* Bound, int32 Field)
{
    return FVector(Bound[Field], Bound[Field + 1], Bound[Field + 2]);
}

void SetBoundVector(float* Bound, int32 Field, const FVector& V)
{
    Bound[Field] = V.X;
    Bound[Field + 1] = V.Y;
    Bound[Field + 2] = V.Z;
}

FVector AxisLengths(const FMatrix& M)
{
    // The rows of the matrix carry the scale, so their lengths give it back, without the sign of a
    // mirrored axis.
    return FVector(M.GetAxis(0).Size(), M.GetAxis(1).Size(), M.GetAxis(2).Size());
}

// M with its three axis rows scaled by S.
FMatrix ScaleAxes(FMatrix M, const FVector& S)
{
    for (int32 Axis = 0; Axis < 3; ++Axis)
        M.SetAxis(Axis, M.GetAxis(Axis) * S[Axis]);
    return M;
}

// The rotation rows of M alone.
FMatrix RotationPart(FMatrix M)
{
    // Only the origin is cleared; any scale in the rows stays.
    M.SetOrigin(FVector());
    return M;
}

// V turned from its own direction by the bound block's aim rotator, its
// speed kept.
FVector TurnByAim(const FVector& V, const float* Bound)
{
    const float Speed = V.Size();
    // Without speed there is no direction to turn.
    if (Speed <= 0.0f)
        return V;
    // The aim is stored as whole rotator units, 65536 to a full turn. Roll leaves the resulting
    // direction unchanged.
    const int32* Aim = reinterpret_cast<const int32*>(Bound) + BOUND_AimRotation;
    FRotator R = V.Rotation();
    R.Pitch += Aim[0];
    R.Yaw += Aim[1];
    R.Roll += Aim[2];
    return R.Vector() * Speed;
}

int32 LerpUnits(int32 From, int32 To, float Alpha)
{
    // Only the change is truncated, towards zero: from 100 to 201 at 0.5 gives 100 + 50 = 150.
    return From + appTrunc(float(To - From) * Alpha);
}
} // namespace

void FVFXParticleEmitterInstanceBase::UpdateParticleTransform(FBaseParticle* Particle, float DeltaTime)
{
    FVFXCoreBlock* Core = GetCore(Particle);
    // A skipped particle keeps its last placement unless it is also forced.
    if (!Core || ((Particle->Flags & VFXPF_TransformSkipped) && !(Particle->Flags & VFXPF_TransformForced)))
        return;
    const auto* Sprite = Cast<UParticleSpriteEmitter>(SpriteTemplate);
    const uint8 Alignment = Sprite ? Sprite->ScreenAlignment : 0;
    if (Alignment == PSA_Square)
        Particle->Size.Y = Particle->Size.Z = Particle->Size.X;
    // Location is replaced by the world placement near the end, so the incoming one is kept here
    // first; ApplyBounce writes its own value over it.
    Core->SavedLocation = Particle->Location;
    Core->SavedRotation = Particle->Rotation;

    FMatrix R;
    FMatrix Aligned;
    bool bAligned = false;
    if (auto* Rotation =
            GetBlock<FVFXRotationBlock>(Particle, HasRotationBlock() ? GetRotationBlockOffset() : 0))
    {
        Core->SavedRotation3 = Rotation->Rotation;
        // The order is packed in three flag bits, giving 0 to 7.
        MakeRotationMatrix(R, Rotation->Rotation, int32((Particle->Flags >> VFXPF_RotationOrderShift) & 0x7));
        if (UsesMeshRotation())
        {
            // The mirror flags each turn by 180 degrees about Z, so both together make 360 and
            // cancel out.
            FVector Flip;
            if (Particle->Flags & VFXPF_HalfTurn)
                Flip.X += 180.0f;
            if (Particle->Flags & VFXPF_MirrorU)
                Flip.Z += 180.0f;
            if (Particle->Flags & VFXPF_MirrorV)
                Flip.Z += 180.0f;
            FMatrix Extra;
            MakeRotationMatrix(Extra, Flip, 0);
            R = R * Extra;
        }
        if (!Rotation->VelocityAligned.IsZero() && Alignment == PSA_Velocity && OrientationMode > 0)
        {
            FMatrix Turn;
            MakeRotationMatrix(Turn, Rotation->VelocityAligned, 0);
            // -16384 units are a quarter turn, here in pitch. The result is held apart because the
            // two cases below apply it at different points.
            Aligned = FRotationMatrix(FRotator(-16384, 0, 0)) * Turn;
            bAligned = true;
        }
    }

    FMatrix T;
    if (Particle->Flags & VFXPF_ExplicitOrder)
    {
        ComposeTransform(T, FTranslationMatrix(Particle->Location), R, FScaleMatrix(Particle->Size),
                         int32((Particle->Flags >> VFXPF_TransformOrderShift) & 0x7));
        // Multiplied on after the translation, this turns the particle's location about the origin
        // too; in the other case only the axes turn.
        if (bAligned)
            T = T * Aligned;
    }
    else
    {
        if (bAligned)
            R = R * Aligned;
        // Scale, rotation, translation: R's rows scaled by the size, at the location.
        T = ScaleAxes(RotationPart(R), Particle->Size);
        T.SetOrigin(Particle->Location);
    }

    float* Bound = GetBlock<float>(Particle, BoundBlockOffset);
    FVector P = T.GetOrigin();
    if (!(Particle->Flags & VFXPF_Landed))
    {
        const float HeightOffset = Bound ? Bound[BOUND_HeightOffset] : 0.0f;
        P.Z -= HeightOffset;
        // The effect's matrices act first and the owner second, each working on what T holds so
        // far. The motion offsets are added after both, so neither turns or scales them.
        ApplyMatrixChain(Particle, T, P, DeltaTime);
        ApplyOwnerTransform(Particle, T, 0, DeltaTime);
        P = T.GetOrigin();
        if (const FVFXMotionBlock* Motion = GetMotion(Particle))
            P += Motion->ExtraOffset + Motion->Offset;
        P.Z += HeightOffset;
        // Kept for later calls: once landed, the particle gets this same offset and no longer goes
        // through the chain or the owner.
        Core->RenderOffset = P - Particle->Location;
    }
    else
    {
        // A landed particle stays where its bounce put it: the offset it had.
        P += Core->RenderOffset;
        T.SetOrigin(P);
    }
    if (Bound)
    {
        // The bounce places the particle; it is drawn where the bounce put it.
        ApplyBounce(Particle, T, DeltaTime, *Core);
        P = T.GetOrigin();
    }

    if (Component && Component->GroupID >= 0 && (VFXFlags & VFXIF_NumericFont))
    {
        // -1 means no slot yet; one is then asked for and stored for later calls. Without a slot
        // the particle is hidden, and the flag also makes later calls return at the top unless it
        // is forced. Slot 2 moves the particle by -60 in Y.
        int32 Slot = GetStackSlot();
        if (Slot == -1)
            if (CVFXAbstractClass* Hook = GetVFXHook())
            {
                Slot = Hook->AssignRegistryOrder(Component, Component->GroupID);
                SetStackSlot(Slot);
            }
        if (Slot == -1)
            Particle->Flags |= VFXPF_TransformSkipped;
        else
            P.Y -= 30.0f * float(Slot);
    }

    // The stored transform is the particle's world placement: the render
    // data place the particle by its translation, so it holds the motion
    // offsets, the bounce and the stacking too.
    T.SetOrigin(P);
    Particle->Location = P;
    // From here on Size includes the scales of the matrix chain and the owner.
    Particle->Size = AxisLengths(T);
    if (LightBlockOffset > 0)
    {
        const bool bLight2 = HasLight2();
        const float Range =
            bLight2 && Component ? Component->Scale3D.X * Component->Scale * Particle->Size.X : 1.0f;
        // The light follows the real transform, so this must run before the axes are cleared
        // below.
        FollowParticleLight(*Particle, LightBlockOffset, T, Range);
        // A light without a size of its own is lit but not drawn.
        if (!bLight2 && Particle->BaseSize.IsZero())
        {
            // Zero axes collapse the drawn particle to a point while its position stays.
            T = ScaleAxes(T, FVector());
            Particle->Size = FVector();
        }
    }
    std::memcpy(Core->Transform, T.M, sizeof(Core->Transform));
}

void FVFXParticleEmitterInstanceBase::ApplyMatrixChain(FBaseParticle* Particle, FMatrix& Transform,
                                                       const FVector& /*Point*/, float /*DeltaTime*/)
{
    FVFXCoreBlock* Core = GetCore(Particle);
    if (!Matrix || !Core)
        return;
    enum class ELink
    {
        Emitter,
        Parent,
        System
    };
    struct FLink
    {
        UVFXMatrix* Node;
        ELink Kind;
    };
    TArray<FLink> Links{{Matrix, ELink::Emitter}};
    // A particle with flags takes the ready parent list and then Matrix->Parent as the system
    // link; one without walks the Parent pointers and tells the system link by its outer object.
    // The cap of 64 links, the emitter's own included, ends the walk even on a circular chain.
    if (Particle->Flags != 0)
    {
        for (UVFXMatrix* Parent : ParentMatrices)
            if (Parent)
                Links.push_back({Parent, ELink::Parent});
        if (Matrix->Parent)
            Links.push_back({Matrix->Parent, ELink::System});
    }
    else
        for (UVFXMatrix* Node = Matrix->Parent; Node && Links.size() < 64; Node = Node->Parent)
            Links.push_back(
                {Node, Cast<UVFXParticleSystem>(Node->GetOuter()) ? ELink::System : ELink::Parent});

    const auto* Sprite = Cast<UParticleSpriteEmitter>(SpriteTemplate);
    const bool bUniformScale = Sprite && Sprite->ScreenAlignment == PSA_Square;
    // The links' translation still applies in this case; only their rotation is left out.
    const bool bScaleOnly = OrientationMode == 0 || (VFXFlags & VFXIF_OwnerFacing);
    FVector AngleSum;
    FVector LastTranslation;
    for (const FLink& Link : Links)
    {
        UVFXMatrix* Node = Link.Node;
        float Time = Link.Kind == ELink::Emitter  ? Core->MatrixTime
                     : Link.Kind == ELink::Parent ? Core->ParentMatrixTime
                                                  : Core->SystemMatrixTime;
        // For the emitter link a start delay block replaces the time: -1 when not enabled, 0
        // before the start, and then DefaultTime less the elapsed time, such as 2 - 0.5 = 1.5.
        if (Link.Kind == ELink::Emitter)
            if (const auto* Wait = GetBlock<FVFXStartDelayBlock>(Particle, GetStartDelayBlockOffset()))
                Time = Wait->Enabled <= 0 ? -1.0f : Wait->Started ? Node->DefaultTime - Wait->Elapsed : 0.0f;
        const FVector SpawnRotation = Link.Kind == ELink::Emitter  ? Core->EmitterRotation
                                      : Link.Kind == ELink::Parent ? Core->ParentRotation
                                                                   : Core->SystemRotation;
        FVector Translation = Node->GetTranslationAt(Time, false);
        FVector Rotation = Node->GetRotationAt(Time, false);
        FVector Scale = Node->GetScaleAt(Time, false);
        // Mixes towards the values at time -1: with Blend 0.25 a translation of 10 and a target of
        // 30 give 15. Rotation starts from the one stored for this kind of link and not from the
        // value at Time. A Blend of 1 skips the mix.
        if (Node->Blend != 1.0f)
        {
            Translation += (Node->GetTranslationAt(-1.0f, false) - Translation) * Node->Blend;
            Rotation = SpawnRotation + (Node->GetRotationAt(-1.0f, false) - SpawnRotation) * Node->Blend;
            Scale += (Node->GetScaleAt(-1.0f, false) - Scale) * Node->Blend;
        }
        if (Node->RotationScaleWeight > 0.0f)
            Scale *= Node->RotationScaleWeight;
        // A rotation override on the emitter switches off the rotation of the links.
        if (!RotationOverride.IsZero())
            Rotation = FVector();
        // Done before the identity test, so a node that moves nothing still tints and spins the
        // particle. The colour is multiplied in place, so the factors of several such links build
        // up.
        if (Node->MatrixFlags & VFXMATRIX_UseCached)
        {
            Particle->Color = FLinearColor(
                Particle->Color.R * Node->ColourScale.R, Particle->Color.G * Node->ColourScale.G,
                Particle->Color.B * Node->ColourScale.B, Particle->Color.A * Node->ColourScale.A);
            Particle->Rotation += Node->RotationOffset;
        }
        // Set before the skip, so the component gets the last link's translation even when that is
        // zero.
        LastTranslation = Translation;
        if (Translation.IsZero() && Rotation.IsZero() && Scale == FVector(1.0f, 1.0f, 1.0f))
            continue;
        if (bUniformScale)
            Scale.Y = Scale.Z = Scale.X;
        FMatrix L;
        BuildTransform(L, Translation, bScaleOnly ? FVector() : Rotation, Scale, Node->RotationOrder,
                       Node->TransformOrder);
        if (!bScaleOnly)
            AngleSum += Rotation;
        // Each link is multiplied on after those inside it. The velocity is turned and scaled
        // along with it but not shifted.
        Transform = Transform * L;
        Particle->Velocity = L.TransformNormal(Particle->Velocity);
    }
    // A plain sum of the link angles, axis by axis; it stays zero when the rotations are left out.
    if (float* Bound = GetBlock<float>(Particle, BoundBlockOffset))
        SetBoundVector(Bound, BOUND_RotationSum, AngleSum);
    if (Component)
        Component->MatrixOrigin = LastTranslation;

    if (VFXFlags & VFXIF_OwnerFacing)
    {
        // Only the position is kept: the axes are rebuilt from the way the particle moved since
        // the last call, replacing the rotation and scale gathered so far. The old position must
        // be read before it is overwritten.
        const FVector Position = Transform.GetOrigin();
        const FVector Direction = (Position - Core->PreviousTransformed).SafeNormal(1e-8f);
        Core->PreviousTransformed = Position;
        FMatrix Facing = FVFXUtility::MakeFacingBasis(FVector(0, 0, 1), Direction);
        Facing.SetOrigin(Position);
        Transform = Facing;
    }
}

void FVFXParticleEmitterInstanceBase::ApplyOwnerTransform(FBaseParticle* Particle, FMatrix& Transform, int32,
                                                          float)
{
    FVFXCoreBlock* Core = GetCore(Particle);
    FMatrix O = OwnerToWorld;
    // Recorded before O may be swapped for the identity, so it is the owner's real place for
    // world-space emitters too.
    if (Core)
        Core->LastOwnerLocation = O.GetOrigin();
    // A world-space emitter spawned its particles where the owner was, turned
    // by it: their positions hold the owner already and take it only once.
    const UParticleModuleRequired* Required = GetRequiredModule();
    const bool bLocalSpace = Required && Required->bUseLocalSpace;
    if (!bLocalSpace)
        O = FMatrix();
    const bool bCameraAttached = AttachMode >= 1 && AttachMode <= 4;
    // These modes keep the owner's rotation and scale without its position.
    if (AttachMode > 4)
        O.SetOrigin(FVector());
    const auto* Spawned = GetBlock<FVFXSpawnTransformBlock>(Particle, SpawnTransformBlockOffset);
    if (FollowFactor != 1.0f && Spawned && !bCameraAttached && bLocalSpace)
    {
        // Blends from the owner as it was at spawn to the owner now: a factor of 0 stays with the
        // spawn, and 0.25 with X at 100 then and 200 now gives 125.
        const FVector Scale = Spawned->Scale + (AxisLengths(O) - Spawned->Scale) * FollowFactor;
        const FRotator Now = O.Rotator();
        const FRotator Blended(LerpUnits(Spawned->Rotation[0], Now.Pitch, FollowFactor),
                               LerpUnits(Spawned->Rotation[1], Now.Yaw, FollowFactor),
                               LerpUnits(Spawned->Rotation[2], Now.Roll, FollowFactor));
        const FVector Origin = Spawned->Position + (O.GetOrigin() - Spawned->Position) * FollowFactor;
        O = FScaleMatrix(Scale) * FRotationTranslationMatrix(Blended, Origin);
    }
    const float S = Matrix ? Matrix->RotationScaleWeight : 0.0f;
    const float Tw = Matrix ? Matrix->PositionScaleWeight : 0.0f;
    // Read first, as both branches change the axes and then set the origin anew from this offset.
    const FVector Translation = Transform.GetOrigin();
    if (OrientationMode != 0 && !UsesMeshRotation())
    {
        // Unit is the owner's rotation without its scale. With S above 0 the axes take S in place
        // of the owner's scale; otherwise they take the owner's scale.
        FMatrix Unit = RotationPart(O);
        for (int32 Axis = 0; Axis < 3; ++Axis)
            Unit.SetAxis(Axis, Unit.GetAxis(Axis).SafeNormal());
        const FMatrix Turn = S > 0.0f ? FScaleMatrix(S) * Unit : RotationPart(O);
        Transform = RotationPart(Transform) * Turn;
        // Only the sign of Tw counts: above 0 the offset is scaled with the owner, so 5 under a
        // scale of 2 becomes 10; otherwise it is turned but stays 5 long.
        Transform.SetOrigin(Tw > 0.0f ? FVector(O.TransformFVector(Translation))
                                      : FVector(Unit.TransformFVector(Translation)) + O.GetOrigin());
    }
    else
    {
        // In this branch the owner's rotation does not reach the axes, only its scale, and that
        // only with S above 0.
        if (S > 0.0f)
            Transform = ScaleAxes(Transform, AxisLengths(O) * S);
        Transform.SetOrigin(Tw > 0.0f ? FVector(O.TransformFVector(Translation))
                                      : O.GetOrigin() + Translation);
    }
}

void FVFXParticleEmitterInstanceBase::ApplyBounce(FBaseParticle* Particle, FMatrix& Transform,
                                                  float DeltaTime, FVFXCoreBlock& Core)
{
    float* Bound = GetBlock<float>(Particle, BoundBlockOffset);
    const auto* System = Component ? Cast<UVFXParticleSystem>(Component->Template) : nullptr;
    if (!Bound || !System)
        return;
    FVFXMotionBlock* Motion = GetMotion(Particle);
    const float Floor = System->GroundHeight + Bound[BOUND_FloorOffset];
    // The particle touches the ground when its centre is Extent above Floor. Size.X is still the
    // particle's own size here, as the world size is stored after this call.
    const float Extent = Particle->Size.X * Bound[BOUND_RadiusFactor];
    // A local sum that is not written back to the particle; what must last until the next call
    // goes into the bound block or Motion->BaseVelocity.
    FVector V = Particle->Velocity + (Motion ? Motion->Velocity : FVector());
    FVector Position = Transform.GetOrigin();
    // Read now, because the flag may be set further down and a landing must not count as a second
    // bounce in the same call.
    const bool bWasLanded = (Particle->Flags & VFXPF_Landed) != 0;
    // Seconds since the last bounce (since spawn before the first).
    auto SinceBounce = [&]
    {
        // RelativeTime is a fraction of the lifetime: going from 0.25 to 0.5 in a life of 4
        // seconds is 0.25 / 0.25 = 1 second. A rate of zero would divide by zero, so it counts as
        // no time.
        if (Particle->OneOverMaxLifetime <= 0.0f)
            return 0.0f;
        const float From = Bound[BOUND_LastBounceTime] >= 0.0f ? Bound[BOUND_LastBounceTime] : 0.0f;
        return (Particle->RelativeTime - From) / Particle->OneOverMaxLifetime;
    };
    auto Bounce = [&]
    {
        Bound[BOUND_LastBounceTime] = Particle->RelativeTime;
        ScatterBounce(Particle, Transform, Bound);
    };

    if (reinterpret_cast<const int32*>(Bound)[BOUND_Trajectory] != 0)
    {
        // The trajectory variant: a free flight under gravity between bounces,
        // each bounce relaunching at a height-keeping speed times a random
        // restitution of the scatter range.
        const float Gravity = Bound[BOUND_Gravity];
        auto Relaunch = [&](const FVector& Horizontal, float Time)
        {
            FVFXUtility* Utility = GetVFXUtility();
            const float Low = Bound[BOUND_ScatterLow], High = Bound[BOUND_ScatterHigh];
            const float R = Low + (Utility ? Utility->RandomFloat(High - Low) : 0.0f);
            // The speed that covers the height in Time against gravity: 100 up in 2 seconds at
            // gravity 10 gives 50 + 10 = 60, and R = 0.5 makes 60 * 0.5 * 1.8 = 54.
            const float Up =
                Time > 0.0f ? ((Bound[BOUND_HighestHeight] - Floor) / Time + Gravity * Time * 0.5f) * R * 1.8f
                            : 0.0f;
            SetBoundVector(Bound, BOUND_StoredVelocity, FVector(Horizontal.X * R, Horizontal.Y * R, Up));
            Bound[BOUND_Restitution] = R;
            Particle->Flags |= VFXPF_Landed;
        };
        if (!bWasLanded)
        {
            V.Z -= Gravity * DeltaTime;
            if (Motion)
                Motion->BaseVelocity.Z -= Gravity * DeltaTime;
            Position += V * DeltaTime;
            if (Position.Z - Extent <= Floor)
            {
                // Taken before Bounce resets the clock; DeltaTime keeps it above zero for a
                // landing right after spawn.
                const float Time = SinceBounce() + DeltaTime;
                // Relaunch comes before Bounce, which scales the spin by the restitution set
                // there.
                Relaunch(V, Time);
                Position.Z = Floor + Extent;
                Bounce();
            }
        }
        else
        {
            const FVector Stored = BoundVector(Bound, BOUND_StoredVelocity);
            const float Time = SinceBounce();
            V = FVector(Stored.X, Stored.Y, Stored.Z - Gravity * Time);
            Position.X += V.X * DeltaTime;
            Position.Y += V.Y * DeltaTime;
            // The height follows from the launch speed and the time, not from the last height, so
            // errors do not add up: speed 20 at gravity 10 is at 15 after 1 second and back at 0
            // after 4.
            const float Height = Stored.Z * Time - 0.5f * Gravity * Time * Time;
            Position.Z = Floor + Extent + Max(Height, 0.0f);
            // Right after a launch the height is 0 as well; the tests on time and vertical speed
            // keep that from counting as a landing.
            if (Height <= 0.0f && Time > 0.0f && V.Z <= 0.0f)
            {
                Relaunch(V, Time);
                Bounce();
            }
        }
    }
    else
    {
        if (!bWasLanded)
        {
            V.Z -= Bound[BOUND_FallAcceleration] * DeltaTime;
            if (Motion)
                Motion->BaseVelocity.Z -= Bound[BOUND_FallAcceleration] * DeltaTime;
            // Tested before this call's movement, on the position the transform brought in.
            if (Position.Z - Extent <= Floor)
            {
                const float Step = Bound[BOUND_RestitutionStep];
                Particle->Flags |= VFXPF_Landed;
                // With Step 0.5 a fall of -100 is stored as 50.
                SetBoundVector(Bound, BOUND_StoredVelocity, FVector(Step * V.X, Step * V.Y, -Step * V.Z));
                Bound[BOUND_Restitution] = Step;
                Bounce();
            }
        }
        // Not an else: the call in which the particle lands goes on here with a time of 0 since
        // the bounce.
        if (Particle->Flags & VFXPF_Landed)
        {
            const float Since = SinceBounce();
            const FVector Stored = BoundVector(Bound, BOUND_StoredVelocity);
            V = FVector(Stored.X * Bound[BOUND_Friction], Stored.Y * Bound[BOUND_Friction],
                        -(Bound[BOUND_Restitution] * Stored.Z) - Bound[BOUND_Gravity] * Since * Since * 0.5f);
            if (bWasLanded && V.Z <= 0.0f && Position.Z - Extent <= Floor)
            {
                // With a step of 0.5 the restitution goes 0.5, 0.25, 0.125. It is lowered before
                // Bounce so that the spin weakens along with it.
                Bound[BOUND_Restitution] *= Bound[BOUND_RestitutionStep];
                Bound[BOUND_Friction] *= Bound[BOUND_FrictionStep];
                Bounce();
            }
        }
        // Aiming turns the velocity by the aim rotator, keeping its speed.
        if (Bound[BOUND_AimSpread] != 0.0f)
            V = TurnByAim(V, Bound);
        Position += V * DeltaTime;
        if (Position.Z < Floor + Extent)
            Position.Z = Floor + Extent;
    }
    Transform.SetOrigin(Position);
    // The landed case in UpdateParticleTransform adds RenderOffset, so it is taken off here: 120
    // with an offset of 20 is saved as 100.
    Core.SavedLocation = Position - Core.RenderOffset;
    if (OrientationMode > 0)
    {
        FMatrix Turn;
        MakeRotationMatrix(Turn, BoundVector(Bound, BOUND_BounceRotation), 0);
        // The scale is read from the old axes before they are replaced, so that only the rotation
        // changes.
        const FVector Lengths = AxisLengths(Transform);
        Turn = ScaleAxes(Turn, Lengths);
        Turn.SetOrigin(Position);
        Transform = Turn;
    }
}

void FVFXParticleEmitterInstanceBase::ScatterBounce(FBaseParticle* Particle, const FMatrix&, float* Bound)
{
    FVFXUtility* Utility = GetVFXUtility();
    // Without the utility there are no random numbers, and spin and aim stay as they are.
    if (!Utility || !Bound)
        return;
    if (OrientationMode > 0)
    {
        // A spin within the range, weakening with the restitution.
        const float R = Bound[BOUND_Restitution];
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            // The turns add up from bounce to bounce: a range of 10 to 30 at restitution 0.5 adds
            // 5 to 15.
            const float Low = Bound[BOUND_SpinLow + Axis] * R, High = Bound[BOUND_SpinHigh + Axis] * R;
            Bound[BOUND_BounceRotation + Axis] += Low + Utility->RandomFloat(High - Low);
        }
    }
    if (const float Spread = Bound[BOUND_AimSpread]; Spread != 0.0f)
    {
        int32* Aim = reinterpret_cast<int32*>(Bound) + BOUND_AimRotation;
        // 182.04445 units make one degree (65536 / 360), and half the spread goes to each side: a
        // spread of 20 allows up to 1820 units either way.
        Aim[0] = appTrunc(Utility->RandomSignedFloat(Spread * 0.5f) * 182.04445f); // pitch
        Aim[1] = appTrunc(Utility->RandomSignedFloat(Spread * 0.5f) * 182.04445f); // yaw
        Aim[2] = 0;
        // This turns the particle's own velocity, so later bounces turn it further.
        if (Particle)
            Particle->Velocity = TurnByAim(Particle->Velocity, Bound);
    }
}
