/*
 * Records where particles have been, so that they can be drawn as trails. The type data modules
 * turn edited values into settings and create the instances. An instance keeps a small payload in
 * each particle's memory, whose pointers lead to separately allocated point arrays: PostSpawn sets
 * it up, UpdateTrail loads, advances and stores it after each tick, and the destructor frees what
 * live particles still hold. For drawing, CopyTrailsForRender moves the history into arrays owned
 * by the render data. Point 0 is the head, and higher indices are further back.
 */
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"

#include "Development/Src/VFX/Particle/VFXTrailRenderData.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Particle/VFXSceneProxy.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/ParticleEmitter.h"

#include <cmath>
#include <cstring>
#include <new>

IMPLEMENT_CLASS(UVFXParticleModuleTypeDataTrail)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataTrail2)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataTrail3)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataTrailBlur)

namespace
{
constexpr float TrailNormalTolerance = 1e-8f;

// Shifts the history one step from the tail down (the time and travelled
// modes), control points and control edges taking the moved values.
void ShiftTrail(FVFXTrailPayload& T, const FVFXTrailSettings& S, int32 N)
{
    // Control points lie Step entries apart. With Subdivision 2, Step is 3 and points 0, 3, 6 are
    // controls.
    const int32 Step = S.Subdivision + 1;
    // Runs from the tail down so that each source still holds its old value: point 6 takes point 3
    // before point 3 takes point 0. In-between points take their direct neighbour. Point 0 is left
    // for the caller to overwrite.
    for (int32 K = N - 1; K >= 1; --K)
    {
        const bool bControl = S.Subdivision > 0 && K % Step == 0;
        const int32 From = bControl ? K - Step : K - 1;
        T.OldPoints[K] = T.Points[K];
        T.Points[K] = T.Points[From];
        if (T.EdgesA)
        {
            T.EdgesA[K] = T.EdgesA[From];
            T.EdgesB[K] = T.EdgesB[From];
        }
        if (bControl)
        {
            T.ControlPoints[K / Step] = T.Points[K];
            if (T.ControlEdgesA)
            {
                T.ControlEdgesA[K / Step] = T.EdgesA[K];
                T.ControlEdgesB[K / Step] = T.EdgesB[K];
            }
        }
    }
    // This also affects the travelled mode, which saves the time before the call and puts it back.
    T.TimeSinceRecord = 0.0f;
    // One shift reveals one more segment: with N = 7 and Step 3 a count of 4 becomes 7, and it
    // does not go beyond N.
    if (T.ValidCount < N)
        T.ValidCount = Min(N, T.ValidCount + Step);
}

// Pulls point K to at most E from point From along their difference; true
// when it moved.
bool PullPoint(FVFXTrailPayload& T, int32 K, int32 From, float E)
{
    // With From at 0, K at 10 and E = 4, K lands at 4. A distance of exactly E also counts as
    // moved. The old position and the edges are updated just when the point is pulled, and the
    // edges are taken over from From unblended.
    const FVector D = T.Points[K] - T.Points[From];
    if (D.Size() < E)
        return false;
    T.OldPoints[K] = T.Points[K];
    T.Points[K] = T.Points[From] + D.SafeNormal(TrailNormalTolerance) * E;
    if (T.EdgesA)
    {
        T.EdgesA[K] = T.EdgesA[From];
        T.EdgesB[K] = T.EdgesB[From];
    }
    return true;
}

void Interpolate(FVFXTrailPayload& T, const FVFXTrailSettings& S, int32 N)
{
    // Recomputes the points between the controls from a spline through the control points. It runs
    // after the head has been written, since control 0 is refreshed from point 0 first.
    const int32 Step = S.Subdivision + 1;
    const int32 P = S.ControlCount;
    T.ControlPoints[0] = T.Points[0];
    if (T.ControlEdgesA)
    {
        T.ControlEdgesA[0] = T.EdgesA[0];
        T.ControlEdgesB[0] = T.EdgesB[0];
    }
    // RecordTrail sets Initialised after this call, so on the first record the controls are
    // gathered at the head instead of at their starting positions.
    if (!T.Initialised)
        for (int32 I = 1; I < P; ++I)
            T.ControlPoints[I] = T.Points[0];
    if (T.ValidCount < 4)
    {
        static constexpr float Factors[4] = {0.8f, 0.6f, 0.4f, 0.2f};
        for (int32 I = 1; I <= 4 && I < P; ++I)
            T.ControlPoints[I] = T.ControlPoints[0] * Factors[I - 1];
    }
    for (int32 K = 1; K < N; ++K)
    {
        // Control positions keep their recorded place; just the points between them are evaluated.
        if (K % Step == 0)
            continue;
        // The whole part selects the segment and the fraction the place in it: with Step 3, K = 5
        // gives 1 + 2/3.
        const float Param = float(K / Step) + float(K % Step) / float(Step);
        FVFXUtility::EvaluateSpline(T.Points[K], T.ControlPoints, P, Param, S.Tension);
        if (T.EdgesA && T.ControlEdgesA)
        {
            FVFXUtility::EvaluateSpline(T.EdgesA[K], T.ControlEdgesA, P, Param, S.Tension);
            FVFXUtility::EvaluateSpline(T.EdgesB[K], T.ControlEdgesB, P, Param, S.Tension);
        }
    }
}

float EvaluateFloat(const FRawDistributionFloat& Raw, float Time)
{
    return Raw.Evaluate(Time);
}

FVector EvaluateVector(const FRawDistributionVector& Raw, float Time)
{
    return Raw.Evaluate(Time);
}

// Both type data layouts name the strip's curves alike.
template <class TTypeData> FVFXTrailParticleValues EvaluateValues(const TTypeData& D, float T)
{
    FVFXTrailParticleValues V;
    V.Head = FVFXUtility::MakeColourWithAlpha(D.m_distHeadColor.Evaluate(T), D.m_distHeadAlpha.Evaluate(T));
    V.Tail = FVFXUtility::MakeColourWithAlpha(D.m_distTailColor.Evaluate(T), D.m_distTailAlpha.Evaluate(T));
    V.EdgeA = D.m_distEdgeOffsetA.Evaluate(T);
    V.EdgeB = D.m_distEdgeOffsetB.Evaluate(T);
    return V;
}

FRotationMatrix DegreesRotation(const FVector& PitchYawRoll)
{
    // The vector holds degrees in the order pitch, yaw, roll, as the rotator expects them.
    return FRotationMatrix(FRotator(FVFXUtility::DegreesToUnits(PitchYawRoll.X),
                                    FVFXUtility::DegreesToUnits(PitchYawRoll.Y),
                                    FVFXUtility::DegreesToUnits(PitchYawRoll.Z)));
}
} // namespace

// ---- Recording ----

bool InitTrailPayload(FVFXTrailPayload& Payload, const FVFXTrailSettings& Settings, const FVector& Position)
{
    // The record may hold another particle's released payload.
    Payload = FVFXTrailPayload();
    // Control blocks are asked for just with subdivision; otherwise the recorded points are drawn
    // without a spline.
    const int32 N = Settings.PointCount();
    const int32 Control = Settings.Subdivision > 0 ? Settings.ControlCount : 0;
    if (N < 1 || !AllocateTrailBlocks(Payload, N, Control, Settings.bEdges))
    {
        // On failure the payload goes back to empty. UpdateTrail and CopyTrailsForRender test for
        // null Points, so the particle lives on without a trail.
        Payload = FVFXTrailPayload();
        return false;
    }
    // With subdivision the first whole segment counts from the start: for Subdivision 2 that is
    // the head, two in-between points and the next control, so 4.
    Payload.ValidCount = Settings.Subdivision > 0 ? Min(N, Settings.Subdivision + 2) : 1;
    for (int32 I = 0; I < N; ++I)
    {
        // Outside the time mode the points start one unit apart along Z, point 3 at +3, so
        // neighbours differ and pulling has a direction to work with.
        const FVector P =
            Settings.RecordMode == VFXTRAIL_Time ? Position : Position + FVector(0, 0, float(I));
        Payload.Points[I] = Payload.OldPoints[I] = P;
    }
    return true;
}

// Advances one particle's history by a tick. The mode step comes first and still sees the previous
// tick's head in Points[0]; then the new head is written, and the spline fills the gaps. Swapping
// these steps would make the history record the new location instead of the one being left.
void RecordTrail(FVFXTrailPayload& T, const FVFXTrailSettings& S, const FVector& Location, float SizeZ,
                 const FVector& HeadEdgeA, const FVector& HeadEdgeB, float DeltaTime)
{
    const int32 N = S.PointCount();
    if (N < 1 || !T.Points || !T.OldPoints)
        return;
    // The particle's Z size scales the interval in each mode: interval 10 at size 2 records at 20.
    // In time mode that stretches seconds, not distance.
    const float E = S.Interval * SizeZ;
    const int32 Step = S.Subdivision + 1;
    switch (S.RecordMode)
    {
        case VFXTRAIL_Time:
            // The first record does not wait for the interval.
            if (T.TimeSinceRecord >= E || !T.Initialised)
                ShiftTrail(T, S, N);
            break;
        case VFXTRAIL_Distance:
            // Works from head to tail, so each point is pulled towards a predecessor that has
            // already moved, like the links of a chain. With subdivision just the controls are
            // pulled, one Step apart, and the spline supplies the rest.
            for (int32 K = 1; K < N; ++K)
            {
                if (S.Subdivision > 0 && K % Step != 0)
                    continue;
                const int32 From = S.Subdivision > 0 ? K - Step : K - 1;
                if (!PullPoint(T, K, From, E))
                    continue;
                if (S.Subdivision > 0)
                {
                    // The spline reads the control arrays, so the pulled point and its edges have
                    // to be mirrored there.
                    T.ControlPoints[K / Step] = T.Points[K];
                    if (T.ControlEdgesA)
                    {
                        T.ControlEdgesA[K / Step] = T.EdgesA[K];
                        T.ControlEdgesB[K / Step] = T.EdgesB[K];
                    }
                }
                // The drawn trail never shortens while the particle lives.
                T.ValidCount = Max(T.ValidCount, K + 1);
            }
            break;
        case VFXTRAIL_Travelled:
            // Points[0] has not been replaced yet, so this adds the distance covered by the
            // previous tick's move.
            T.TravelledDistance += (T.Points[0] - T.OldPoints[0]).Size();
            if (T.TravelledDistance > E)
            {
                // ShiftTrail clears the time. Restoring it keeps TimeSinceRecord running on in
                // this mode.
                const float Time = T.TimeSinceRecord;
                ShiftTrail(T, S, N);
                T.TimeSinceRecord = Time;
                // The overshoot is dropped: with E = 10 and 13 travelled, counting restarts at 0,
                // not at 3.
                T.TravelledDistance = 0.0f;
            }
            break;
        default:
            break;
    }
    // The old head is saved before it is overwritten; the travelled mode needs the pair on the
    // next call.
    T.OldPoints[0] = T.Points[0];
    T.Points[0] = Location;
    if (T.EdgesA)
    {
        T.EdgesA[0] = HeadEdgeA;
        T.EdgesB[0] = HeadEdgeB;
    }
    // Added after the mode step, so the interval test above saw the time without this tick.
    T.TimeSinceRecord += DeltaTime;
    if (S.Subdivision > 0 && T.ControlPoints)
        Interpolate(T, S, N);
    // Set last because both the first-record test and Interpolate read the earlier value.
    T.Initialised = 1;
}

// The variant with drift and a sine wave, without edges or a spline. It handles the time and
// distance modes; in another mode just the head follows the particle. As in RecordTrail, the
// history moves before the new head is written.
void RecordTrail2(FVFXTrailPayload& T, int32 Mode, int32 N, float Interval, const FVFXTrail2Motion& M,
                  bool bFirst, const FVector& Location, float DeltaTime)
{
    if (N < 1 || !T.Points || !T.OldPoints)
        return;
    // The amplitude runs linearly along the trail: with N = 5, head 0 and tail 8 the step is 2, so
    // point 2 gets 4. A single point has no step, which avoids a division by zero.
    const float AmplitudeStep = N > 1 ? (M.AmplitudeTail - M.AmplitudeHead) / float(N - 1) : 0.0f;
    if (Mode == VFXTRAIL_Time)
    {
        if (T.TimeSinceRecord >= Interval || bFirst)
        {
            // Copies from the tail down, so no point is overwritten before its follower has taken
            // it.
            for (int32 K = N - 1; K >= 1; --K)
            {
                T.OldPoints[K] = T.Points[K];
                T.Points[K] = T.Points[K - 1];
            }
            T.TimeSinceRecord = 0.0f;
            if (T.ValidCount < N)
                ++T.ValidCount;
        }
        const float Wave = std::sin(M.Frequency * M.Age);
        // Drift and wave are added to the stored points themselves, so they build up from call to
        // call, and neither is scaled by DeltaTime. The head's wave offset ends up in OldPoints[0]
        // alone, since Points[0] is set to Location below.
        for (int32 J = 0; J < N; ++J)
        {
            if (J > 0)
                T.Points[J] += M.Drift;
            const float A = M.AmplitudeHead + float(J) * AmplitudeStep;
            if (A != 0.0f)
                T.Points[J] += M.Axis * (A * Wave);
        }
    }
    else if (Mode == VFXTRAIL_Distance)
    {
        // Nothing in this function resets TimeSinceRecord in distance mode, so it serves as the
        // running phase of the wave.
        const float Wave = std::sin(M.Frequency * T.TimeSinceRecord);
        for (int32 J = 0; J < N; ++J)
        {
            const float A = M.AmplitudeHead + float(J) * AmplitudeStep;
            if (M.Frequency != 0.0f && A != 0.0f)
                T.Points[J] += M.Axis * (A * Wave);
            // The head has no predecessor to be pulled to, and it takes no drift.
            if (J == 0)
                continue;
            T.Points[J] += M.Drift;
            // Measured after drift and wave, so they cannot stretch a link beyond Interval: a
            // point 8 away with interval 5 is brought back to 5.
            const FVector D = T.Points[J] - T.Points[J - 1];
            if (D.Size() >= Interval)
            {
                T.OldPoints[J] = T.Points[J];
                T.Points[J] = T.Points[J - 1] + D.SafeNormal(TrailNormalTolerance) * Interval;
                // The count does not shrink. In the case below, a point still lying exactly on its
                // predecessor does not extend it.
                T.ValidCount = Max(T.ValidCount, J + 1);
            }
            else if (!D.IsZero())
                T.ValidCount = Max(T.ValidCount, J + 1);
        }
    }
    T.OldPoints[0] = T.Points[0];
    T.Points[0] = Location;
    T.TimeSinceRecord += DeltaTime;
    T.Initialised = 1;
}

// Copies the record out of the particle's raw bytes. The pointers are copied, not the arrays
// behind them, so point changes take effect at once, while counts and times last only after
// StoreTrailPayload. Offset is not checked here; the callers make sure it is above 0.
FVFXTrailPayload LoadTrailPayload(const FBaseParticle& Particle, int32 Offset)
{
    FVFXTrailPayload Payload;
    std::memcpy(static_cast<void*>(&Payload), reinterpret_cast<const uint8*>(&Particle) + Offset,
                sizeof(Payload));
    return Payload;
}

// Overwrites the stored pointers without freeing what they led to, so blocks held there must be
// released or carried over first.
void StoreTrailPayload(FBaseParticle& Particle, int32 Offset, const FVFXTrailPayload& Payload)
{
    std::memcpy(reinterpret_cast<uint8*>(&Particle) + Offset, static_cast<const void*>(&Payload),
                sizeof(Payload));
}

// ---- Type data ----

void UVFXParticleModuleTypeDataTrail::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_eRecordMode, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_distHeadColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_distHeadAlpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_bUseParticleTransform, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_bRecordEdges, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_distTailColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_distTailAlpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_distEdgeOffsetA, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_distEdgeOffsetB, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_iNumPolygon, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_iNumColumn, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_fRecordInterval, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_fHeadWidth, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_fTailWidth, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_fMaxFacingAngle, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_iNumSubdivision, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail, m_fSplineTension, CPF_Edit);
}

void UVFXParticleModuleTypeDataTrail::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    // The limits are applied just when the polygon count itself was edited; GetSettings applies
    // the point limits again for other cases.
    if (!PropertyThatChanged || PropertyThatChanged->Name != FName(TEXT("m_iNumPolygon")))
        return;
    // With subdivision the trail is a spline and needs at least four control points; without it
    // one is enough.
    m_iNumPolygon = Max(m_iNumPolygon, m_iNumSubdivision > 0 ? 4 : 1);
    m_iNumColumn = Max(m_iNumColumn, 1);
}

FVFXTrailSettings UVFXParticleModuleTypeDataTrail::GetSettings() const
{
    // Loaded content gets the edit limits too: the spline needs four points.
    FVFXTrailSettings S;
    S.RecordMode = m_eRecordMode;
    // A negative subdivision counts as none, which also decides the minimum on the next line.
    S.Subdivision = Max(m_iNumSubdivision, 0);
    S.ControlCount = Max(m_iNumPolygon, S.Subdivision > 0 ? 4 : 1);
    // In time mode the edited interval is a number of frames and is turned into seconds, to match
    // the DeltaTime sums it is compared with. In the other modes it stays a distance.
    S.Interval =
        m_eRecordMode == VFXTRAIL_Time ? FVFXUtility::FramesToSeconds(m_fRecordInterval) : m_fRecordInterval;
    S.Tension = m_fSplineTension;
    S.bEdges = m_bRecordEdges;
    return S;
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataTrail::CreateInstance(UParticleEmitter*,
                                                                          UParticleSystemComponent*)
{
    // Returns null when memory runs out, as do the other CreateInstance methods here.
    return new (std::nothrow) FVFXParticleTrailEmitterInstance();
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataTrail3::CreateInstance(UParticleEmitter*,
                                                                           UParticleSystemComponent*)
{
    return new (std::nothrow) FVFXParticleTrail3EmitterInstance();
}

void UVFXParticleModuleTypeDataTrailBlur::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrailBlur, m_fBlurLength, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrailBlur, m_fBlurAngle, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrailBlur, m_iBlurMode, CPF_Edit);
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataTrailBlur::CreateInstance(UParticleEmitter*,
                                                                              UParticleSystemComponent*)
{
    return new (std::nothrow) FVFXParticleTrailBlurEmitterInstance();
}

void UVFXParticleModuleTypeDataTrail2::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distHeadColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distHeadAlpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distTailColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distTailAlpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distEdgeOffsetA, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distEdgeOffsetB, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_iNumPolygon, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_iNumColumn, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_eRecordMode, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_fRecordInterval, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distDrift, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_fHeadWidth, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_fTailWidth, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_fMaxFacingAngle, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distWaveAmplitudeHead, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distWaveAmplitudeTail, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distWaveFrequency, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distWaveAxis, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_distWaveAxisRotation, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataTrail2, m_vWaveAxisRotationRate, CPF_Edit);
}

void UVFXParticleModuleTypeDataTrail2::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    if (!PropertyThatChanged || PropertyThatChanged->Name != FName(TEXT("m_iNumPolygon")))
        return;
    // This kind has no spline, so one point is enough here.
    m_iNumPolygon = Max(m_iNumPolygon, 1);
    m_iNumColumn = Max(m_iNumColumn, 1);
}

FVFXTrailSettings UVFXParticleModuleTypeDataTrail2::GetSettings() const
{
    // Subdivision, tension and edges are not set and keep the defaults of the settings type.
    FVFXTrailSettings S;
    S.RecordMode = m_eRecordMode;
    S.ControlCount = Max(m_iNumPolygon, 1);
    S.Interval =
        m_eRecordMode == VFXTRAIL_Time ? FVFXUtility::FramesToSeconds(m_fRecordInterval) : m_fRecordInterval;
    return S;
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataTrail2::CreateInstance(UParticleEmitter*,
                                                                           UParticleSystemComponent*)
{
    return new (std::nothrow) FVFXParticleTrail2EmitterInstance();
}

// ---- Trail, Trail3 and TrailBlur instances ----

const UVFXParticleModuleTypeDataTrail* FVFXParticleTrailEmitterInstance::GetTrailTypeData() const
{
    // Reads level 0 whichever level is in use, so one set of trail settings applies to the
    // emitter. Null when there is no template, no level 0 or type data of another class.
    UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    return Level0 ? Cast<UVFXParticleModuleTypeDataTrail>(Level0->TypeDataModule) : nullptr;
}

// Frees the point arrays of particles still alive. The payload bytes are part of the particle
// memory, but the arrays are not and would leak with it. An offset of 0 means that Init never
// placed a payload.
FVFXParticleTrailEmitterInstance::~FVFXParticleTrailEmitterInstance()
{
    if (TrailPayloadOffset <= 0 || !ParticleData || !ParticleIndices)
        return;
    for (int32 I = 0; I < ActiveParticles; ++I)
    {
        FBaseParticle* Particle = GetParticle(I);
        FVFXTrailPayload Payload = LoadTrailPayload(*Particle, TrailPayloadOffset);
        ReleaseTrailBlocks(Payload);
        // Written back so that the particle memory does not keep the pointers from before the
        // release.
        StoreTrailPayload(*Particle, TrailPayloadOffset, Payload);
    }
}

void FVFXParticleTrailEmitterInstance::Init()
{
    FVFXParticleSpriteSubUVEmitterInstance::Init();
    // Places the trail payload behind the bytes the sprite kind asks for. The call is qualified on
    // purpose: the virtual one could count further bytes added by an override and push the offset
    // too far.
    TrailPayloadOffset = PayloadOffset + int32(FVFXParticleSpriteSubUVEmitterInstance::RequiredBytes());
    if (const UVFXParticleModuleTypeDataTrail* TypeData = GetTrailTypeData())
    {
        // Without matching type data the settings keep their defaults.
        Settings = TypeData->GetSettings();
        bUseParticleTransform = TypeData->m_bUseParticleTransform;
    }
    // Two vertices for each point, one on each side of the strip: 8 points need 16. UpdateTrail
    // does nothing when this is below 1.
    TrailVertexCount = 2 * Settings.PointCount();
}

void FVFXParticleTrailEmitterInstance::Tick(float DeltaTime, bool bSuppressSpawning)
{
    FVFXParticleSpriteSubUVEmitterInstance::Tick(DeltaTime, bSuppressSpawning);
    // Comes after the base tick, so the trail records the locations that tick produced. The editor
    // tick keeps the same order.
    UpdateTrail(DeltaTime);
}

void FVFXParticleTrailEmitterInstance::TickEditor(UParticleLODLevel* HighLODLevel,
                                                  UParticleLODLevel* LowLODLevel, float Multiplier,
                                                  float DeltaTime, bool bSuppressSpawning)
{
    FVFXParticleSpriteSubUVEmitterInstance::TickEditor(HighLODLevel, LowLODLevel, Multiplier, DeltaTime,
                                                       bSuppressSpawning);
    UpdateTrail(DeltaTime);
}

void FVFXParticleTrailEmitterInstance::PostSpawn(FBaseParticle* Particle, float InterpolationPercentage,
                                                 float SpawnTime)
{
    FVFXParticleSpriteSubUVEmitterInstance::PostSpawn(Particle, InterpolationPercentage, SpawnTime);
    if (!Particle || TrailPayloadOffset <= 0)
        return;
    FVFXTrailSettings S = Settings;
    // RecordsEdges decides here as it does in UpdateTrail and CopyTrailsForRender, so edge blocks
    // are requested under the same condition that later fills and copies them.
    S.bEdges = RecordsEdges();
    FVFXTrailPayload Payload;
    if (!InitTrailPayload(Payload, S, Particle->Location))
        warnf(TEXT("Trail particle of %s has no history: out of memory"),
              SpriteTemplate ? *SpriteTemplate->GetPathName() : TEXT("?"));
    // Stored even after a failed allocation: the slot may still hold bytes of an earlier particle,
    // and the empty payload replaces those pointers.
    StoreTrailPayload(*Particle, TrailPayloadOffset, Payload);
}

void FVFXParticleTrailEmitterInstance::ApplyOwnerTransform(FBaseParticle* Particle, FMatrix& Transform,
                                                           int32 Flag, float DeltaTime)
{
    // Unless the type data asks for it, the base step is skipped and Transform is left as it came
    // in.
    if (bUseParticleTransform)
        FVFXParticleSpriteSubUVEmitterInstance::ApplyOwnerTransform(Particle, Transform, Flag, DeltaTime);
}

void FVFXParticleTrailEmitterInstance::UpdateTrail(float DeltaTime)
{
    if (TrailVertexCount < 1 || TrailPayloadOffset <= 0)
        return;
    const UVFXParticleModuleTypeDataTrail* TypeData = GetTrailTypeData();
    const bool bEdges = RecordsEdges() && TypeData;
    for (int32 I = 0; I < ActiveParticles; ++I)
    {
        FBaseParticle* Particle = GetParticle(I);
        FVFXTrailPayload Payload = LoadTrailPayload(*Particle, TrailPayloadOffset);
        // Particles whose allocation failed at spawn have no arrays and are passed over.
        if (!Payload.Points || !Payload.OldPoints)
            continue;
        FVector EdgeA, EdgeB;
        if (bEdges)
        {
            FMatrix Stored;
            if (const FVFXCoreBlock* Core = GetBlock<FVFXCoreBlock>(Particle, CoreBlockOffset))
                std::memcpy(Stored.M, Core->Transform, sizeof(Stored.M));
            // Going through a rotator keeps just the rotation of the stored matrix. The edge
            // offsets are therefore turned with the particle, but neither scaled nor moved by it.
            const FRotationMatrix R(Stored.Rotator());
            EdgeA = R.TransformNormal(EvaluateVector(TypeData->m_distEdgeOffsetA, Particle->RelativeTime));
            EdgeB = R.TransformNormal(EvaluateVector(TypeData->m_distEdgeOffsetB, Particle->RelativeTime));
        }
        // Without edges the two edge vectors go in unused, as the payload then has no edge arrays
        // to write to.
        RecordTrail(Payload, Settings, Particle->Location, Particle->Size.Z, EdgeA, EdgeB, DeltaTime);
        StoreTrailPayload(*Particle, TrailPayloadOffset, Payload);
    }
}

FVFXTrailParticleValues
FVFXParticleTrailEmitterInstance::EvaluateParticleValues(const FBaseParticle& Particle) const
{
    const UVFXParticleModuleTypeDataTrail* TypeData = GetTrailTypeData();
    return TypeData ? EvaluateValues(*TypeData, Particle.RelativeTime) : FVFXTrailParticleValues();
}

FDynamicEmitterDataBase* FVFXParticleTrailEmitterInstance::GetDynamicData(bool bSelected)
{
    FDynamicEmitterDataBase* Data = FVFXParticleSpriteSubUVEmitterInstance::GetDynamicData(bSelected);
    // The type tag is checked before the cast because the record may be of another class; such a
    // record, or null, is returned as it is.
    if (Data && Data->EmitterType == VFXDET_Trail)
        CopyTrailsForRender(*static_cast<FDynamicVFXTrailEmitterData*>(Data));
    return Data;
}

// Gives the render data its own copy of the history, because the instance goes on changing and
// freeing its arrays while the copy is drawn. The arrays are sized once before pointers into them
// are handed out; a later resize would leave the particle copies pointing at old memory.
void FVFXParticleTrailEmitterInstance::CopyTrailsForRender(FDynamicVFXTrailEmitterData& Data) const
{
    const int32 N = Settings.PointCount();
    const int32 Count = Min(Data.Source.ActiveParticleCount, int32(Data.Source.ParticleIndices.size()));
    // Cleared before the early return, so a record without trails does not keep older points.
    Data.TrailPoints.clear();
    Data.TrailEdges.clear();
    Data.ParticleValues.clear();
    if (Count <= 0 || N < 1 || TrailPayloadOffset <= 0)
        return;
    const bool bEdges = RecordsEdges();
    // Both histories share one array: current points in the first half, old ones in the second.
    // For 3 particles with 4 points it holds 24 vectors, and particle 2 starts at 8 and at 12 + 8
    // = 20. Edges are laid out the same way.
    Data.TrailPoints.resize(size_t(Count) * size_t(N) * 2);
    if (bEdges)
        Data.TrailEdges.resize(size_t(Count) * size_t(N) * 2);
    Data.ParticleValues.resize(size_t(Count));
    FVector* Points = Data.TrailPoints.data();
    FVector* Olds = Points + size_t(Count) * size_t(N);
    FVector* EdgesA = bEdges ? Data.TrailEdges.data() : nullptr;
    FVector* EdgesB = bEdges ? EdgesA + size_t(Count) * size_t(N) : nullptr;
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Copy = Data.GetMutableParticle(I);
        Data.ParticleValues[size_t(I)] = EvaluateParticleValues(Copy);
        FVFXTrailPayload Payload = LoadTrailPayload(Copy, TrailPayloadOffset);
        const size_t At = size_t(I) * size_t(N);
        FVFXTrailPayload Out = Payload;
        // The pointers are cleared first and set again just for arrays that were copied. Control
        // arrays are not copied, so the drawing side finds null there instead of a pointer into
        // the instance's memory.
        Out.ControlPoints = Out.ControlEdgesA = Out.ControlEdgesB = nullptr;
        Out.Points = Out.OldPoints = Out.EdgesA = Out.EdgesB = nullptr;
        if (Payload.Points && Payload.OldPoints)
        {
            std::memcpy(static_cast<void*>(Points + At), Payload.Points, sizeof(FVector) * size_t(N));
            std::memcpy(static_cast<void*>(Olds + At), Payload.OldPoints, sizeof(FVector) * size_t(N));
            Out.Points = Points + At;
            Out.OldPoints = Olds + At;
            if (bEdges && Payload.EdgesA && Payload.EdgesB)
            {
                std::memcpy(static_cast<void*>(EdgesA + At), Payload.EdgesA, sizeof(FVector) * size_t(N));
                std::memcpy(static_cast<void*>(EdgesB + At), Payload.EdgesB, sizeof(FVector) * size_t(N));
                Out.EdgesA = EdgesA + At;
                Out.EdgesB = EdgesB + At;
            }
        }
        // Goes into the render data's particle, not the instance's. These pointers lead into
        // TrailPoints and TrailEdges and must not be given to ReleaseTrailBlocks.
        StoreTrailPayload(Copy, TrailPayloadOffset, Out);
    }
}

// ---- Trail2 ----

const UVFXParticleModuleTypeDataTrail2* FVFXParticleTrail2EmitterInstance::GetTrail2TypeData() const
{
    UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    return Level0 ? Cast<UVFXParticleModuleTypeDataTrail2>(Level0->TypeDataModule) : nullptr;
}

void FVFXParticleTrail2EmitterInstance::Init()
{
    FVFXParticleSpriteSubUVEmitterInstance::Init();
    TrailPayloadOffset = PayloadOffset + int32(FVFXParticleSpriteSubUVEmitterInstance::RequiredBytes());
    if (const UVFXParticleModuleTypeDataTrail2* TypeData = GetTrail2TypeData())
        Settings = TypeData->GetSettings();
    // Set after GetSettings so that they hold whatever it returns: RecordTrail2 fills neither
    // edges nor spline points.
    Settings.bEdges = false;
    Settings.Subdivision = 0;
    bUseParticleTransform = false;
    TrailVertexCount = 2 * Settings.PointCount();
}

// Deliberately empty: for this kind Transform is left unchanged, and there is no setting to turn
// that on.
void FVFXParticleTrail2EmitterInstance::ApplyOwnerTransform(FBaseParticle*, FMatrix&, int32, float) {}

void FVFXParticleTrail2EmitterInstance::UpdateTrail(float DeltaTime)
{
    const UVFXParticleModuleTypeDataTrail2* TypeData = GetTrail2TypeData();
    if (TrailVertexCount < 1 || TrailPayloadOffset <= 0 || !TypeData)
        return;
    const int32 N = Settings.PointCount();
    // True on the first tick of the emitter, not of the particle: with 0.03 seconds since creation
    // and a DeltaTime of 0.03 the difference is 0.
    const bool bFirst = SecondsSinceCreation - DeltaTime <= 0.0f;
    for (int32 I = 0; I < ActiveParticles; ++I)
    {
        FBaseParticle* Particle = GetParticle(I);
        FVFXTrailPayload Payload = LoadTrailPayload(*Particle, TrailPayloadOffset);
        if (!Payload.Points || !Payload.OldPoints)
            continue;
        const float T = Particle->RelativeTime;
        FVFXTrail2Motion M;
        M.Drift = EvaluateVector(TypeData->m_distDrift, T);
        M.AmplitudeHead = EvaluateFloat(TypeData->m_distWaveAmplitudeHead, T);
        M.AmplitudeTail = EvaluateFloat(TypeData->m_distWaveAmplitudeTail, T);
        M.Frequency = EvaluateFloat(TypeData->m_distWaveFrequency, T);
        // Brought to unit length, so the amplitudes alone set how far the wave reaches.
        M.Axis = EvaluateVector(TypeData->m_distWaveAxis, T).SafeNormal(TrailNormalTolerance);
        // Degrees, from the rate and the curve together. At relative time 0.5 a rate of 90 adds 90
        // * 0.0005 = 0.045.
        const FVector R = TypeData->m_vWaveAxisRotationRate * (T * 0.001f) +
                          EvaluateVector(TypeData->m_distWaveAxisRotation, T);
        if (!R.IsZero())
            M.Axis = DegreesRotation(R).TransformNormal(M.Axis);
        // Turns relative time back into seconds: a lifetime of 2 has the reciprocal 0.5, so
        // relative time 0.25 gives 0.5 seconds. Without a positive reciprocal the age is 0 and the
        // time-mode wave stands still.
        M.Age = Particle->OneOverMaxLifetime > 0.0f ? T / Particle->OneOverMaxLifetime : 0.0f;
        RecordTrail2(Payload, Settings.RecordMode, N, Settings.Interval, M, bFirst, Particle->Location,
                     DeltaTime);
        StoreTrailPayload(*Particle, TrailPayloadOffset, Payload);
    }
}

FVFXTrailParticleValues
FVFXParticleTrail2EmitterInstance::EvaluateParticleValues(const FBaseParticle& Particle) const
{
    const UVFXParticleModuleTypeDataTrail2* TypeData = GetTrail2TypeData();
    return TypeData ? EvaluateValues(*TypeData, Particle.RelativeTime) : FVFXTrailParticleValues();
}
