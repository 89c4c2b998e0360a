// The action order of the current turn on the battle HUD: up to ten rows,
// one per action of the action list, each with the actor's face in a frame
// of its union type; the first three rows also carry the action's name and
// effects. Rows slide in when the list is built, glide when the order
// changes, play the special events the battle logic flags and, while the
// head action is about to run, show its target unions in the union status
// list and the enemy union list.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

class AActor;
class UMaterialInstanceConstant;
class UParticleSystem;
class UParticleSystemComponent;
class UPellUIList;
class UTexture2D;
class UUIObject;

inline constexpr int32 PELLACTORD_SCENE = 62;
inline constexpr int32 PELLACTORD_ELEMENTS = 8;
inline constexpr int32 PELLACTORD_UNIT_SLOTS = 80;
inline constexpr int32 PELLACTORD_TARGET_SLOTS = 16;
inline constexpr int32 PELLACTORD_EFFECT_TEMPLATES = 16;
inline constexpr int32 PELLACTORD_UNION_TYPES = 7;
// Positions 1..10 are drawn; rows 1..3 carry name plate, name and flash.
inline constexpr int32 PELLACTORD_SHOWN_ROWS = 10;
inline constexpr int32 PELLACTORD_NAMED_ROWS = 3;
inline constexpr float PELLACTORD_MOVE_SECONDS = 0.5f;
inline constexpr float PELLACTORD_PENDING_SECONDS = 0.5f;
inline constexpr float PELLACTORD_LEAVE_SECONDS = 1.5f;
inline constexpr float PELLACTORD_NAME_DELAY = 1.0f / 6.0f;
inline constexpr float PELLACTORD_SLIDE_DELAY = 0.05f; // per position
inline constexpr float PELLACTORD_SLIDE_SHIFT = 20.0f; // pixels left per position

// Special-event bits of an action-list row, in the order they are handled.
inline constexpr std::array<uint32, 7> PELLACTORD_SP_ORDER = {4, 8, 1, 2, 16, 32, 64};
inline constexpr uint32 PELLACTORD_SP_STOPPED = 32;

// Entry state bits.
inline constexpr uint32 PELLACTORD_CLOCK_AT_HEAD = 0x01; // the effect clock runs only at position 1
inline constexpr uint32 PELLACTORD_LEAVING = 0x02;
inline constexpr uint32 PELLACTORD_NAME_PENDING = 0x04;
inline constexpr uint32 PELLACTORD_HIDE_TARGETS = 0x08;
inline constexpr uint32 PELLACTORD_SHOW_TARGETS = 0x10;

// List flag bits.
inline constexpr uint32 PELLACTORD_LIST_EMPTY = 0x01;

// One row of the list.
struct FPellActOrdInfo
{
    FPellCodes m_ActName;
    UTexture2D* m_FaceTex = nullptr;
    UMaterialInstanceConstant* m_FaceMatIns = nullptr; // owned
    UParticleSystemComponent* m_FacePSC = nullptr;     // owned
    UParticleSystemComponent* m_HitPSC = nullptr;      // owned
    UParticleSystemComponent* m_FlashPSC = nullptr;    // owned
    int32 m_Turn = 0;                                  // 1 runs next; 0 or less: out of the order
    int32 m_ShowTurn = 0;                              // the position whose place the row takes on screen
    int32 m_UnionType = 0;
    std::array<FVector2D, PELLACTORD_ELEMENTS> m_StartPos{};
    std::array<FVector2D, PELLACTORD_ELEMENTS> m_EndPos{};
    std::array<FVector2D, PELLACTORD_ELEMENTS> m_CurPos{};
    float m_MoveRate = 0.0f;
    float m_MoveTime = 0.0f; // negative while a first slide waits
    float m_EffectTime = 0.0f;
    float m_LeaveTime = 0.0f;
    bool m_bFirstSlide = false;
    uint32 m_SPFlag = 0; // bits from the action list, not yet handled
    uint32 m_SPRest = 0; // bits waiting to be handled
    int32 m_Caster = -1;
    std::array<int32, PELLACTORD_UNIT_SLOTS> m_UnitSlots{};
    TArray<int32> m_PcTargets;    // player-side unions, ascending by order key
    TArray<int32> m_EnemyTargets; // enemy-side unions, in row order
    bool m_bGray = false;
    int32 m_ActionId = -1;
    int32 m_ShowActionId = -1;
    uint32 m_State = 0; // PELLACTORD_* state bits
    float m_TargetTime = 0.0f;
    float m_PendTime = 0.0f;
    bool m_bPending = false;

    bool IsLeaving() const { return (m_State & PELLACTORD_LEAVING) != 0; }
    // The row has ended its first slide (or never had one running).
    bool IsSettled() const { return !m_bFirstSlide || m_MoveTime * 2.0f >= 1.0f; }
};

class UPellBattleActionOrderList : public UPellSelectWindow
{
    DECLARE_CLASS(UPellBattleActionOrderList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Entries still held (no OnRemove ran) let go of their objects.
    void FinishDestroy() override;

    // Once: UI scene 62, the 16 effect templates, the union type colours.
    void Init() override;
    // Rebuilds the list unless open or showing again; then showing again.
    void Show() override;
    // Open, opening or showing again: the two target lists are hidden; then hiding.
    void Hide() override;
    void Close() override;
    // Every entry released, the list emptied, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    // Opening, the three layers bound, the list built.
    void CreatePanels() override;
    void Tick(float DeltaSeconds) override;

    // Releases every entry and builds them anew from the action list.
    void RebuildList();
    // While active and not hiding: each valid row's order position, special
    // bits and action into its entry (leaving entries keep theirs).
    void UpdateFromActionList();
    // A new hit effect over the caster's face (kind 0, 1 or 2; other kinds
    // only end the old one). Nothing for a caster without an entry.
    void StartHitEffect(int32 Caster, int32 Kind);
    // The caster of the first entry at position 1, or -1.
    int32 GetHeadCaster() const;
    // The unit slots of the first entry at position 1, or null.
    const int32* GetHeadUnitSlots() const;

    // The entry of the caster, or null (the battle menu greys a face or
    // puts an effect of its own over it).
    FPellActOrdInfo* FindEntry(int32 Caster);
    // The caster's face effect replaced by a new one of Template (null:
    // only the old one goes), attached like the window's own.
    void SetFaceEffect(int32 Caster, UParticleSystem* Template);

    // Fields, in their order.
    std::array<FLinearColor, PELLACTORD_UNION_TYPES> m_UnionTypeColors{};
    std::array<UParticleSystem*, PELLACTORD_EFFECT_TEMPLATES> m_EffectTemplates{};
    TArray<FPellActOrdInfo> m_ActOrdList;
    uint32 m_ListFlags = 0; // PELLACTORD_LIST_* bits

private:
    void ReleaseEntry(FPellActOrdInfo& Entry);
    void ReleaseEntries();
    // Targets of the action-list row into the entry (both arrays refilled).
    void FillTargets(FPellActOrdInfo& Entry, const uint8* Row) const;
    // The entry's targets handed to the union status list and the enemy list.
    void ShowTargets(const FPellActOrdInfo& Entry);
    void HideTargetLists();
    void PlaceLeavingEntries();
    // Special events of one entry; answers the bit that started effects (0: none).
    uint32 RunSpecialEvents(FPellActOrdInfo& Entry, float DeltaSeconds);
    UParticleSystemComponent* MakeEffect(int32 Template) const;
    void SetEntryEffectsActive(FPellActOrdInfo& Entry, bool bActive);
    // Element E's point in list row Row (0-based).
    FVector2D CellPosition(int32 Element, int32 UnionType, int32 Row);
    void DrawEntry(FCanvas* Canvas, FPellActOrdInfo& Entry, int32 Position);
};

// A tile of the widget's size and texture rectangle at (X, Y) in Colour
// (times the image's own colour with bTint): through Material when given,
// else the image's own surface (a material instance gets "Color"). Nothing
// for a widget that is not an image.
void PellBattle_DrawWidgetTile(FCanvas* Canvas, UUIObject* Widget, float X, float Y, FLinearColor Colour,
                               UMaterialInstanceConstant* Material = nullptr, bool bTint = false);

// Screen effects of the battle windows: a new component of the template,
// rooted, flagged for the screen and attached to the UI effect actor with
// its active flag clear; null without a template or an effect actor.
UParticleSystemComponent* PellBattle_CreateScreenEffect(UParticleSystem* Template);
// Detached from the UI effect actor, its particles killed, unrooted; the
// pointer is cleared. Nothing for null.
void PellBattle_ReleaseScreenEffect(UParticleSystemComponent*& Component);
// Active again from the start.
void PellBattle_RestartScreenEffect(UParticleSystemComponent* Component);
// Stops emitting; the living particles finish.
void PellBattle_EndScreenEffect(UParticleSystemComponent* Component);
// At (X, Y) of the 1280 x 720 layout with the colour and scale given.
void PellBattle_PlaceScreenEffect(UParticleSystemComponent* Component, float X, float Y,
                                  const FLinearColor& Color, float Scale);
