// The magic chance after a won battle: the growth window opens it with
// CreatePanels over the skills the first party member may learn (row
// "PC_000" of t_unit_magic_chance_get_skill), the player moves the cursor
// with the skill help beside it and decides; a confirm dialog asks again
// unless one skill only is offered. The growth window polls IsDecided and
// takes the skill at the cursor (GetCursorAction), then hides the window.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;
class UPellCursor2D;
class UTexture2D;

inline constexpr int32 PELLMAGICCHANCE_SCENE = 70;
inline constexpr int32 PELLMAGICCHANCE_ROWS = 8;      // rows visible at once
inline constexpr int32 PELLMAGICCHANCE_MAX_SKILLS = 56; // shorts of the source row
// The menu manager's tutorial bit of the magic-chance tutorial.
inline constexpr uint32 PELLTUTORIAL_MAGIC_CHANCE = 0x80;

// One skill offered.
struct FPellMagicChanceSkill
{
    int32 m_ActionIdx = -1; // row of battle_action_data
    FPellCodes m_Name;
    UTexture2D* m_IconTex = nullptr; // null: drawn without an icon
    int32 m_Marker = 0;              // 1: the first marker image
    int32 m_SortKey = 0;
    int32 m_SortSub = 0;
};

// Orders skills by m_SortKey, then m_SortSub; equal skills keep their order.
void PellMagicChance_SortSkills(TArray<FPellMagicChanceSkill>& Skills);

class UPellBattleMagicChance : public UPellSelectWindow
{
    DECLARE_CLASS(UPellBattleMagicChance, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    ~UPellBattleMagicChance() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // The cursor still held (no OnRemove ran) is let go.
    void FinishDestroy() override;

    // Once: skin, UI scene 70, the layers, the cursor, the confirm dialog.
    void Init() override;
    // Builds the list anew and opens with the skill help and guidance; an
    // earlier decision and dialog answer are forgotten.
    void CreatePanels() override;
    void Show() override;
    // Hides, with the skill help, the guidance line and the menu enable.
    void Hide() override;
    void Close() override;
    // Releases the dialog, the cursor, the list and the scene.
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    // Steps of 1 or 8 with 8-row paging; a single step wraps at the ends.
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;

    // The battle action of the skill under the cursor; -1 when none is there.
    virtual int32 GetCursorAction() const;

    // Appends the skills of the source row and orders them.
    void BuildSkillList();
    void Decide();
    void Cancel();
    // 1 while the tutorial holds the input, else 0.
    int32 StepTutorial();

    // Fields, in their order.
    TArray<FPellMagicChanceSkill> m_SkillList;
    int32 m_ConfirmDialogId = -1;
    int32 m_TutorialMsgId = -1;
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* m_PlayerInput = nullptr;
    float m_ScrollPos = 0.0f;
    float m_ScrollTarget = 0.0f;
    int32 m_TopRow = 0;
    int32 m_CursorRow = 0;

private:
    // Moves by Delta rows, down when positive (CursorDown/CursorUp).
    void MoveCursor(int32 Delta);
    void ShowCursorSkillHelp();
};
