// One running play of a timeline: its track instances, the nested
// timelines its tracks started and the clock they all run on. The global
// effect actor advances it each frame (AdvanceTime, then CheckFinished);
// nested plays are advanced by their parent.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/PrimitiveComponent.h"

struct FCheckResult;
class UAnimSequence;
class UAnimSet;
class UVFXTrackInstanceDirector;

// ControlFlags bits.
inline constexpr uint32 VORLCTRL_LoopReleaseArmed = 0x01;
inline constexpr uint32 VORLCTRL_StartDelayArmed = 0x02;
inline constexpr uint32 VORLCTRL_DirectorMark = 0x08;      // set by the director, read by the battle actor
inline constexpr uint32 VORLCTRL_NoAnimationTracks = 0x10; // animation tracks leave the units alone

// StateFlags bits.
inline constexpr uint32 VORLSTATE_Stopped = 0x02;

// The length a play without an asset runs for.
inline constexpr float VORL_DefaultLength = 100.0f;
// Where the clock is pinned for an asset that never ends by time.
inline constexpr float VORL_PinnedTime = -1000.0f;

class UVFXVorlComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UVFXVorlComponent, UPrimitiveComponent, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void PreEditChange();

    // Copies the request, takes the owner's place, stops what runs and,
    // when attached, plays Asset.
    void SetVorl(UVFXVorl* InAsset, const FVorlPlayParam& Request);
    void Play();
    void PlayIfAttached();
    void AdvanceTime(float DeltaSeconds);
    // The finish pass, after every component advanced.
    void CheckFinished(float DeltaSeconds);
    void StopAll();
    // True when the play has nothing left to wait for; IgnoredDirector is
    // a director instance not to wait for.
    bool IsFinished(const UVFXTrackInstance* IgnoredDirector) const;
    // An event (Name, Value, Code): the top-most parent hears it first.
    void DispatchEvent(UObject* Sender, const FName& Name, float Value, int32 Code);

    UVFXTrackInstance* FindInstanceByTrackName(const FName& Name) const;
    // Own instances, then each child's tree (blocking children are not searched).
    UVFXTrackInstance* FindInstanceInTree(const FName& Name) const;
    // Here, else from the top-most parent; null for no asset or no name.
    UVFXTrackInstance* FindPointInstance(const FName& Name) const;
    bool HasInstance(const UVFXTrackInstance* Instance) const;
    void SetAllInstanceTimes(float Time);

    // 0 the caster, 1 the target, else null.
    AActor* GetUnit(int32 Which) const;
    void SetTarget(AActor* NewTarget) { PlayParam.Target = NewTarget; }
    // 1, or with FadeWithUnits the smaller mesh alpha of caster and target.
    float GetUnitAlpha() const;
    // In the play's animation sets, then along the hit roots; null when none has it.
    UAnimSequence* FindAnimSequence(const FName& Name) const;

    void ReleaseLoops();
    // The fade a Matinee asks for: the loops of the whole tree are released,
    // so every instance plays to its end and the play ends by itself.
    void FadeOut() { ReleaseLoops(); }
    void SetLoopReleaseDelay(float Seconds);
    void SetStartDelay(float Seconds);
    bool IsInLoopSection() const;
    // The least loop count of the looping instances; 2147483647 when none loops.
    int32 GetMinLoopCount() const;
    // The world's single-line trace.
    bool TraceWorld(FCheckResult& Hit, AActor* SourceActor, const FVector& End, const FVector& Start,
                    uint32 TraceFlags, const FVector& Extent);
    void DrawGizmos(const FSceneView* View, FPrimitiveDrawInterface* PDI);
    void DrawLabels(const FSceneView* View, FCanvas* Canvas);
    // Every instance of the tree draws (the render hook).
    void DrawInstances(const FSceneView* View, FPrimitiveDrawInterface* PDI);
    // Fixed bounds: the play is never culled.
    void UpdateBounds();

    UVFXVorl* GetAsset() const { return Asset; }
    const FVorlPlayParam& GetPlayParam() const { return PlayParam; }
    FVorlPlayParam& GetPlayParam() { return PlayParam; }
    const TArray<UVFXTrackInstance*>& GetInstances() const { return Instances; }
    UVFXTrackInstanceDirector* GetDirectorInstance() const { return DirectorInstance; }
    bool IsStopped() const { return (StateFlags & VORLSTATE_Stopped) != 0; }
    // The top of the parent chain (this when there is no parent).
    UVFXVorlComponent* GetTopParent() const;
    // A nested play: Child runs beside this one or, blocking, holds it.
    void AddChild(UVFXVorlComponent* Child, bool bBlocking);

    UVFXVorl* Asset = nullptr;
    FVorlPlayParam PlayParam; // native: copied at SetVorl
    UVFXTrackInstanceDirector* DirectorInstance = nullptr;
    TArray<UVFXTrackInstance*> Instances;
    TArray<UVFXVorlComponent*> Children;
    UVFXVorlComponent* Parent = nullptr;
    TArray<UVFXVorlComponent*> BlockingChildren;
    TArray<UObject*> SpawnedEffects;
    TArray<int32> TrackCreated;
    float Elapsed = 0.0f;
    float Time = 0.0f;
    TArray<UAnimSet*> AnimSets;
    float LoopReleaseDelay = 0.0f;
    uint32 ControlFlags = 0;
    float StartDelay = 0.0f;
    uint32 StateFlags = 0;
    int32 Serial = 0;

    FVector BoundsOrigin;
    FVector BoundsExtent;

    void AddReferencedObjects(TArray<UObject*>& Out) override;

protected:
    void OnAttach(FSceneInterface* InScene) override;
    void OnDetach() override;

private:
    void SpawnAndReset(int32 TrackIndex);
    // Fn on every child, then every blocking child.
    template <class TFn> void ForEachNested(TFn&& Fn)
    {
        for (TArray<UVFXVorlComponent*>* List : {&Children, &BlockingChildren})
            for (UVFXVorlComponent* Child : *List)
                if (Child)
                    Fn(Child);
    }
    // Advances or checks the children of List, dropping the finished ones.
    static void AdvanceChildren(TArray<UVFXVorlComponent*>& List, float DeltaSeconds);
};
