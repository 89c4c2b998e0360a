// The customise shop's strengthen lists: the target list (the pieces of
// equipment that can be strengthened, one category at a time) and the
// candidacy list (the ways to strengthen the decided piece, dearest first,
// with the materials each needs). Both take keys through the player input,
// keep the help, the keeper's lines and the strengthen counters on the row
// under the cursor and report through GetResult: -2 choosing, -1 cancelled,
// 0 decided (target) or finished (candidacy).
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopListBase.h"

class FCanvas;
class UPellCursor2D;
class UTexture2D;

inline constexpr int32 PELLSTRENGTHEN_SCENE = 16;
inline constexpr int32 PELLSTRENGTHEN_TARGET_PAGE_ROWS = 7;
inline constexpr int32 PELLSTRENGTHEN_CANDIDACY_PAGE_ROWS = 6;

// Target states ("t_customise_impro_target" byte 10).
inline constexpr int32 PELLSTRENGTHEN_STATE_NONE = 0;    // no strengthening exists
inline constexpr int32 PELLSTRENGTHEN_STATE_READY = 1;   // can be strengthened now
inline constexpr int32 PELLSTRENGTHEN_STATE_BLOCKED = 2; // conditions not met
inline constexpr int32 PELLSTRENGTHEN_STATE_KEY = 3;     // a key item is missing

// Hero slots of a target.
inline constexpr int32 PELLSTRENGTHEN_SLOT_STOCK = 0;
inline constexpr int32 PELLSTRENGTHEN_SLOT_MAIN = 1;
inline constexpr int32 PELLSTRENGTHEN_SLOT_SUB = 2;

// List flags (both lists).
inline constexpr uint32 PELLSTRENGTHEN_UNEQUIPPABLE = 0x01; // some row the hero cannot equip
inline constexpr uint32 PELLSTRENGTHEN_SHOW_ALL = 0x02;     // such rows are shown
inline constexpr uint32 PELLSTRENGTHEN_CONFIRM = 0x04;      // candidacy: strengthen question open
inline constexpr uint32 PELLSTRENGTHEN_EQUIP_ASK = 0x08;    // candidacy: equip-now question open
inline constexpr uint32 PELLSTRENGTHEN_PARTY = 0x10;        // candidacy: party goods screen open

// One piece that can be listed for strengthening; also what the equipment
// info panel shows.
struct FPellStrengthenTarget
{
    FPellCodes Name; // equipment name and level text
    UTexture2D* Icon = nullptr;
    int32 TargetRow = 0; // row of "t_customise_impro_target"
    int32 ItemKey = 0;
    int32 LevelOffset = 0;
    int32 HeroSlot = 0; // PELLSTRENGTHEN_SLOT_*
    bool bCanEquip = false;
    int32 State = 0; // PELLSTRENGTHEN_STATE_*
    int32 SortNumber = 0;
    uint8 Category = 0; // 1..4: blade, breaker, pole, shield
    uint8 HelpKind = 0; // 1 weapon, 2 shield
};

struct FPellStrengthenMaterial
{
    FPellCodes Name;
    UTexture2D* Icon = nullptr;
    int32 ItemKey = -1;
    int32 Count = 0; // used by the strengthening
    int32 Held = 0;  // held by the party
    bool bSpare = false;
};

// One way to strengthen the decided piece: the resulting equipment.
struct FPellStrengthenCandidate
{
    FPellCodes Name;
    UTexture2D* Icon = nullptr;
    int32 ListRow = 0; // row of "t_customise_list"
    int32 ItemKey = 0;
    int32 LevelOffset = 0;
    int32 Cost = 0;
    bool bCanEquip = false;
    uint8 Category = 0;
    uint8 HelpKind = 0;
    TArray<FPellStrengthenMaterial> Materials; // 0..3, in sheet order

    // Every material held in full (money aside).
    bool HasMaterials() const;
};

// Category (1..4) and help kind (1, 2) of an "equipment_data" row, by the
// size class of its category; false (category 0) for a row or size class
// that names none.
bool PellStrengthen_EquipmentCategory(int32 EquipRow, uint8& OutCategory, uint8& OutHelpKind);
// Equipment name with its level text appended ("eq_level_plus_3" ...).
FPellCodes PellStrengthen_EquipmentName(int32 ItemKey, int32 Level);

class UPellCustomizeShopStrengthenTargetList : public UPellCustomizeShopListBase
{
    DECLARE_CLASS(UPellCustomizeShopStrengthenTargetList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    // The base Show, then the help and the keeper's line for the cursor row.
    void Show() override;
    void Draw(FCanvas* Canvas) override;
    // Rows of 7 a page: past an end stops there, from the end itself wraps.
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;
    void Tick(float DeltaSeconds) override;

    // The shown rows from m_AllTargets by m_Category, the filter and the
    // sort numbers the sheet holds now; the cursor back to row 0.
    void RefreshRows();
    // Reads "t_customise_impro_target" after the game logic listed it.
    void ListUp() override;
    // The shown row under the cursor, null for an empty list.
    const FPellStrengthenTarget* GetCursorTarget() const;

    TArray<FPellStrengthenTarget> m_AllTargets;
    TArray<FPellStrengthenTarget> m_ShownRows;
    uint8 m_Category = 1;
    uint32 m_Flags = 0; // PELLSTRENGTHEN_UNEQUIPPABLE, PELLSTRENGTHEN_SHOW_ALL

protected:
    // Scene 16; the pointer shown and the strengthened step forgotten.
    FPellCustomiseListLook GetLook() const override;
    void ReleaseRows() override;
    void AfterCreatePanels() override;

private:
    void Decide();
    void Cancel();
    void ToggleUnequippable();
    void OpenSortMenu();
    void ApplySortChoice(int32 Value);
    void ReadKeys();
    void AfterMove();
    void PointHelp();
    void SayCursorLine();
    void UpdateKeySignal();
    void SetPointerVisible(bool bOn);
    float RowHeight();
};

class UPellCustomizeShopStrengthenCandidacyList : public UPellCustomizeShopListBase
{
    DECLARE_CLASS(UPellCustomizeShopStrengthenCandidacyList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void Draw(FCanvas* Canvas) override;
    // Rows of 6 a page; a list of fewer than 2 rows does not move.
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;
    void Tick(float DeltaSeconds) override;

    // Reads "t_customise_list" after the game logic listed the candidates.
    void ListUp() override;
    void RefreshRows();
    const FPellStrengthenCandidate* GetCursorCandidate() const;
    // Materials held in full and money enough.
    bool IsAffordable(const FPellStrengthenCandidate& Candidate) const;

    TArray<FPellStrengthenCandidate> m_AllCandidates;
    TArray<FPellStrengthenCandidate> m_ShownRows;
    uint32 m_Flags = 0; // PELLSTRENGTHEN_*
    int32 m_PartyMoney = 0;
    int32 m_NewEntry = -1; // stock entry of the new piece to offer, -1 none

protected:
    // Scene 16; the pointer shown.
    FPellCustomiseListLook GetLook() const override;
    void ReleaseRows() override;
    void AfterCreatePanels() override;

private:
    void Decide();
    void Cancel();
    void ToggleUnequippable();
    void ReadKeys();
    void CheckConfirm();
    void CheckEquipAsk();
    void CheckPartyMenu();
    void AfterMove();
    void SayCursorLine();
    void SetPointerVisible(bool bOn);
    float RowHeight();
};
