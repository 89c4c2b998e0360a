// The effect timeline manager: one process-wide object that lives from
// program load to unload (it is a row of the game's global objects).
#pragma once

#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Core/FString.h"

#include <memory>

class FCanvas;
class FVorlBattleCamera;
struct JxDebugLink;
class FViewport;
class UGameViewportClient;
class UObject;
class UVFXVorl;
class UVFXVorlComponent;

// The global effect actor's queued overlay rectangles and texts, drawn and
// emptied at the end of the viewport draw. Least body until the global
// effect actor queues overlays: nothing is queued, nothing is drawn.
inline void DrawVFXOverlayQueue(UGameViewportClient* /*Client*/, FViewport* /*Viewport*/, FCanvas* /*Canvas*/)
{
}
// Called last in the viewport draw; does nothing.
inline void VFXPostViewportDrawHook(UGameViewportClient* /*Client*/, FViewport* /*Viewport*/,
                                    FCanvas* /*Canvas*/)
{
}

class FVFXVorlManager
{
public:
    FVFXVorlManager();
    ~FVFXVorlManager();
    FVFXVorlManager(const FVFXVorlManager&) = delete;
    FVFXVorlManager& operator=(const FVFXVorlManager&) = delete;

    // The live manager, or nullptr outside its lifetime.
    static FVFXVorlManager* Get();

    // The timeline's time scale (1.0 outside a battle) and its second factor.
    static float GetTimeScale();
    static float GetExtraTimeScale();
    // Least form until the manager's time-scale chain is built: the scale
    // as set (values of 0 or less are stored as 0) and the frame delta
    // before the timeline scale was applied.
    static void SetTimeScale(float NewScale);
    // The second factor, as set (least form, like the scale).
    static void SetExtraTimeScale(float NewScale);
    static float GetUnscaledDelta();
    static void SetUnscaledDelta(float Delta);

    // Least forms until the manager and the global effect actor are built:
    // the running list is the manager's own and keeps its components alive,
    // EndVorl takes the component off it and stops it, SpawnVorlByName plays a loaded timeline asset of
    // that name in a new component (null when none is loaded), and spawned
    // effects are released at once.
    static int32 EndVorl(UVFXVorlComponent* Component);
    static UVFXVorlComponent* SpawnVorlByName(const FString& Name, const FVorlPlayParam& Request);
    // Plays Asset with Request in a new component on the running list.
    static UVFXVorlComponent* SpawnVorlComponent(UVFXVorl* Asset, const FVorlPlayParam& Request);
    static void AddRunningVorl(UVFXVorlComponent* Component);
    static const TArray<UVFXVorlComponent*>& GetRunningVorls();
    static void ReleaseEffectDeferred(UObject* Effect);
    // The battle's forced low detail (least form: a switch).
    static bool IsForcedLowDetail();
    static void SetForcedLowDetail(bool bForced);
    static void StopAndReleaseEffect(UObject* Effect);
    // Whether the game, not a timeline editor, owns playback (always so
    // until the editors' playback is built).
    static bool IsInGame() { return true; }

    // The battle camera: candidates, choice and blend (null outside the
    // manager's lifetime).
    static FVorlBattleCamera* GetBattleCamera();

    // A game run of the effect timeline, begun and ended by the game info.
    void BeginGame() { bGameRunning = true; }
    void EndGame() { bGameRunning = false; }
    bool IsGameRunning() const { return bGameRunning; }

    // The link to the external debug tools (the script debug server and the
    // sheet tool). Open makes it and starts both tools; the answer is the
    // sheet tool's. Send goes to the sheet tool while a link exists.
    void ClearDebugLink();
    bool OpenDebugLink();
    void SendDebugData(const void* Data, int32 Size);
    void CloseDebugLink();
    bool HasDebugLink() const { return DebugLink != nullptr; }

private:
    std::unique_ptr<JxDebugLink> DebugLink;
    std::unique_ptr<FVorlBattleCamera> BattleCamera;
    float TimeScale = 1.0f;
    float ExtraTimeScale = 1.0f;
    float UnscaledDelta = 0.0f;
    bool bForcedLowDetail = false;
    TArray<UVFXVorlComponent*> RunningVorls;
    bool bGameRunning = false;
};
