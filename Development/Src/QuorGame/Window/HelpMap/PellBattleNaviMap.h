// The battle navigation map: the radar of the battle menu. One icon effect
// per union the menu shows, placed from the union's navigation position and
// turned by its angle (icons past the map's edge stick to it), attack
// signals on the commanding and the targeted union, lock-up highlights,
// reinforcement markers on the frame, the animated attack line with its
// fading trail (replayed in the confirmation), and the speed key signal.
// The effects hang on the UI effect actor; the window draws its background,
// the trail and two texts.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Core/Math.h"

class UParticleSystem;
class UParticleSystemComponent;
class UPellMenuData;
class UTexture2D;

inline constexpr int32 PELLNAVI_SCENE = 65;
inline constexpr int32 PELLNAVI_TEMPLATES = 6;
// The effect templates, by index.
enum : int32
{
    PELLNAVI_T_ICON = 0,
    PELLNAVI_T_ICON_HIGHLIGHT = 2,
    PELLNAVI_T_REINFORCEMENT = 3,
    PELLNAVI_T_ATTACK_SIGNAL = 4,
    PELLNAVI_T_ICON_OUTSIDE = 5,
};
// m_NaviFlags bits.
inline constexpr uint32 PELLNAVI_UPDATE = 0x1;   // the script lets icons follow their unions
inline constexpr uint32 PELLNAVI_ARRIVED = 0x2;  // the attack line's head has arrived
inline constexpr uint32 PELLNAVI_HI_SPEED = 0x4; // the battle runs fast
// Sound of the command window's speed toggle.
inline constexpr int32 PELLNAVI_SOUND_TO_HI_SPEED = 39;
inline constexpr int32 PELLNAVI_SOUND_TO_NORMAL = 40;
// The zoom once the icons are made: the map spans 9000 world units.
inline constexpr float PELLNAVI_ZOOM = 10.0f / 3.0f;
// Seconds: between drawn trail segments, a segment's life, the replay's wait.
inline constexpr float PELLNAVI_SEGMENT_INTERVAL = 0.1f;
inline constexpr float PELLNAVI_SEGMENT_LIFE = 0.5f;
inline constexpr float PELLNAVI_REPLAY_WAIT = 0.5f;
// Most trail segments kept: past it the oldest undrawn ones go (they are
// never seen), so ticks of no or tiny time cannot grow the trail.
inline constexpr size_t PELLNAVI_TRAIL_MAX = 64;
// The component flag marking a window effect.
inline constexpr uint32 PELLNAVI_WINDOW_EFFECT_FLAG = 0x20000;

// An icon of a union, or a reinforcement marker.
struct FPellNaviMapIcon
{
    UParticleSystemComponent* Effect = nullptr; // owned
    float X = 0.0f, Y = 0.0f;                   // map units from the centre point
    float Angle = 0.0f;                         // 16-bit angle units
    uint8 Side = 0;                             // 0 player side (types 0-2), 1 the others
    uint32 LookFlags = 0;                       // bit 0: an in-range template
    int32 Union = -1;                           // t_union_battle row; a marker's t_encount_reinforce row
    uint32 HighlightFlags = 0;                  // bit 0: lock-up highlight
    UParticleSystemComponent* AttackSignal = nullptr; // owned, only while on
    int32 MarkerCount = 0;                            // markers: the row's count plus 1
};

struct FPellNaviMapTrailSegment
{
    FVector Position;
    int32 Heading = 0;  // 16-bit angle units
    FVector Corners[4]; // screen points once built
    float Age = 0.0f;
    float Alpha = 1.0f;
    uint32 Flags = 0; // bit 0: drawn
    bool IsDrawn() const { return (Flags & 1u) != 0; }
};

class UPellBattleNaviMap : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleNaviMap, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Effects still held are let go.
    void FinishDestroy() override;

    // Once: scene 65, the six templates, the trail texture, the two relation
    // signals (hidden), the speed bit and the two key-signal texts.
    void Init() override;
    // Showing, then UpdateCentre.
    void Show() override;
    void Hide() override { SetState(PELLWINDOW_HIDING); }
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // Every effect released, the lists emptied, the scene closed (once
    // initialised).
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // ---- The battle menu's calls ----
    // 8: drawn in place, else 50 higher; 10 also starts the replay afresh.
    virtual void SetSituation(int32 Situation);
    // The icons and markers made again from the unions shown.
    virtual void Rebuild();
    // Opening, then Rebuild.
    virtual void OpenAndRebuild();
    // Bit 0 of Flag lets the icons follow their unions.
    virtual void SetUpdateEnabled(int32 Flag);
    // The current line appended to the history, and the last one taken off.
    virtual void PushTargetHistory();
    virtual void PopTargetHistory();
    // Column 47 of the status display's union row: whether the union's
    // marker shows on the map (kept for the union).
    virtual void SetUnionMarkerVisible(int32 Union, bool bVisible);
    bool IsUnionMarkerVisible(int32 Union) const;

    // The speed bit the command window toggles with the speed key.
    bool IsHiSpeed() const { return (m_NaviFlags & PELLNAVI_HI_SPEED) != 0; }
    void ToggleHiSpeed() { m_NaviFlags ^= PELLNAVI_HI_SPEED; }
    bool IsUpdateEnabled() const { return (m_NaviFlags & PELLNAVI_UPDATE) != 0; }
    // The key signal's text: the speed the key switches to ("ks_btl_turbo_off"
    // while the battle runs fast).
    const FPellCodes& GetKeySignalText() const { return m_KeySignalTexts[IsHiSpeed() ? 0 : 1]; }

    // ---- The steps ----
    void AddIcon(int32 Union, int32 Type, int32 K, float WorldX, float WorldY, float Angle);
    void SetIconPosition(int32 K, float WorldX, float WorldY, float Angle, bool bForce);
    void UpdateIconRange(int32 K);
    void UpdateCentre();
    void UpdateAttackSignals();
    void UpdateLockupHighlights();
    void UpdateReinforcementMarkers();
    void UpdateAttackLine(float DeltaSeconds);

    // Where an icon's map point is on the screen.
    FVector2D IconScreenPoint(const FPellNaviMapIcon& Icon) const;
    // The icon carrying the union, or null.
    FPellNaviMapIcon* FindIcon(int32 Union);
    // The attack line's travel time (define_menu 13), seconds.
    static float GetTravelTime();

    // Fields, in their order.
    TArray<UParticleSystem*> m_Templates;
    TArray<FPellNaviMapIcon> m_Icons;
    TArray<FPellNaviMapIcon> m_Markers;
    float m_FrameSize = 0.0f;
    float m_OriginX = 0.0f, m_OriginY = 0.0f;
    float m_MapSize = 0.0f;
    float m_CentreX = 0.0f, m_CentreY = 0.0f;
    float m_Zoom = 1.0f;
    int32 m_Situation = 0;
    uint32 m_NaviFlags = 0; // PELLNAVI_* bits
    int32 m_LineActor = -1, m_LineTarget = -1;
    int32 m_LineStyle = -1; // 1 bent, 0 straight, -1 none
    float m_LineProgress = 0.0f;
    float m_SegmentTimer = 0.0f;
    FVector m_LineStart, m_LineControl, m_LineEnd;
    UTexture2D* m_TrailTexture = nullptr;
    int32 m_ReplayIndex = 0;
    TArray<int32> m_HistoryActors, m_HistoryTargets, m_HistoryStyles;
    UParticleSystemComponent* m_RelationSignals[2] = {nullptr, nullptr}; // owned
    TArray<FPellNaviMapTrailSegment> m_Trail;                            // newest first
    FPellCodes m_KeySignalTexts[2];                                      // "ks_btl_turbo_off", "_on"

    // The union_type colour table (columns 17-19 red, green, blue).
    UPellMenuData* m_UnionTypeTable = nullptr;
    // Unions whose marker the status display switched off.
    TArray<int32> m_HiddenMarkers;

private:
    // A window effect of template T attached to the UI effect actor, shown;
    // null when it cannot be made (Name goes to the log).
    UParticleSystemComponent* MakeEffect(int32 Template, const TCHAR* Name) const;
    // The effect of the icon made again with template T: colour, shown bit,
    // place and angle kept.
    void ReplaceEffect(FPellNaviMapIcon& Icon, int32 Template);
    FLinearColor TypeColour(int32 Row) const;
    void ReleaseAll();
};
