// The field icons: an icon effect over each field actor near the player
// that asks for one, and an enemy icon over field enemies that have one,
// following the actors on screen, nearer icons in front. The icon of the
// locked target blinks. Nothing is drawn through the canvas.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class AActor;
class AQuorPawnFieldBase;
class AQuorPlayerController;
class UParticleSystem;
class UParticleSystemComponent;

// EntryFlags: the actor is in the player's in-range list this frame.
inline constexpr int32 DAXICON_LISTED = 0x1;
// EnemyFlags: the actor is a field enemy; its enemy icon is set up.
inline constexpr int32 DAXICON_ENEMY = 0x1;
inline constexpr int32 DAXICON_ENEMY_SET = 0x2;
// An icon number no component was made for.
inline constexpr int32 DAXICON_NONE = -100;
// The blink's period, and the squared distance under which an icon is left as it is.
inline constexpr float DAXICON_BLINK_PERIOD = 0.6f;
inline constexpr float DAXICON_NEAR_SQUARED = 900.0f;
// Where a fresh icon component is parked, off the screen.
inline constexpr float DAXICON_PARK_X = -1000.0f;
// The panel's window layer.
inline constexpr uint8 DAXICON_LAYER = 3;
// The menu manager's effect lists: field icons and enemy icons.
inline constexpr int32 DAXICON_FIELD_LIST = 0;
inline constexpr int32 DAXICON_ENEMY_LIST = 1;

// The field's player controller, else the world's first; null when neither
// is a game controller.
AQuorPlayerController* DaxMenuField_FindPlayer();
// Whether the actor is there and not being destroyed.
bool DaxMenuField_IsLive(const AActor* Actor);
// Where a field pawn's marker hangs in the world: Offset from its main
// component's origin, lowered by its height offset, through its frame.
FVector DaxMenuField_MarkerPoint(const AQuorPawnFieldBase& Pawn, const FVector& Offset);

// The alpha of the locked target's icon at a blink time: 0.2 to 1.0, once
// around in the blink's period.
float DaxMenuFieldIcons_BlinkAlpha(float BlinkTimer);

struct FieldIconEntry
{
    int32 EntryFlags = 0;
    AActor* Actor = nullptr;
    int32 IconEffect = -1; // index in the window's effect entries
    int32 IconId = DAXICON_NONE;
    FVector IconPoint;
    int32 EnemyFlags = 0;
    int32 EnemyEffect = -1;
    int32 EnemyIconId = DAXICON_NONE;
};

class UDaxMenuFieldPanelFieldIcons : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelFieldIcons, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: kept through close-all, removed once closed, layer 3, no entries.
    void Init() override;
    uint8 GetPanelLayer() const override { return DAXICON_LAYER; }
    // Opening only: the panel binds no animation.
    void BindPanelAnimations() { SetState(PELLWINDOW_OPENING); }
    // The entries follow the in-range list; while active the icons are
    // placed, sorted and coloured. Reaching the closed state switches them off.
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override { (void)Canvas; }
    // Every icon component detached from the effect actor and handed back.
    void OnRemove() override;

    // The component of effect entry Index, null when none.
    UParticleSystemComponent* GetEffect(int32 Index) const;
    // Switches every held icon off.
    void HideIcons();

    // Fields, in their order.
    int32 NextEffectIndex = 0;
    float BlinkTimer = 0.0f;
    TArray<FieldIconEntry> IconEntries;

private:
    // Entries whose actor is gone: dropped, their components released.
    void DropDeadEntries();
    // Rebuilds entry Index's component from Effect when Number changed.
    void RebuildEffect(int32 Index, int32& InOutNumber, int32 Number, UParticleSystem* Effect);
    void ReleaseEffect(int32 Index);
    // An effect index for a new entry: the lowest one that neither an entry
    // nor Taken holds, else NextEffectIndex, which then grows.
    int32 TakeEffectIndex(int32 Taken) const;
    int32 NewEffectIndex(int32 Taken = -1);
};
