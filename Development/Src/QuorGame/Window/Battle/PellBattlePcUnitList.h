// The battle HUD panel of the members of the player's union that is being
// given a command: per unit its face, the status cycled on it now (text and
// effect) and the action it takes for the highlighted command against the
// chosen target. It shows the unit records of one union record of the union
// status list, which it holds by pointer and does not own.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <functional>

inline constexpr int32 PELLPCUNIT_SCENE = 59;
inline constexpr int32 PELLPCUNIT_ROWS = 5; // the rows of the panel's area
// Command positions a target block holds per slot.
inline constexpr int32 PELLPCUNIT_COMMANDS = 15;
inline constexpr int32 PELLPCUNIT_TARGET_BLOCKS = 8;

// Where the panel reads the cursors of the windows that drive it. An empty
// slot answers from the shown record: its union, the target the command
// window wrote into it, command position 0.
struct FPellPcUnitListLinks
{
    // The union id of the union status list's row at its cursor.
    std::function<int32()> CursorUnion;
    // The union id of the switch-target list's row at its cursor.
    std::function<int32()> CursorTarget;
    // The battle command window's highlighted command (0..14).
    std::function<int32()> CommandPosition;
};
FPellPcUnitListLinks& PellBattlePcUnitList_GetLinks();

class UPellBattlePcUnitList : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattlePcUnitList, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: no frame, UI scene 59, the three poses bound.
    void Init() override;
    void Show() override { UPellGeneralWindow::Show(); }
    void Hide() override { UPellGeneralWindow::Hide(); }
    // The open animation.
    virtual void Open();
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // The record let go and the UI scene closed.
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;

    // The names of the record held emptied and its unit effects hidden; then
    // Union (null for none) is shown and its action names read.
    virtual void SetUnion(FPellUnionInfo* Union);
    // The action names of the shown units for the highlighted command and
    // the chosen target; the rows bottom-aligned in the five-row area.
    virtual void RefreshActionNames();

    // Fields, in their order.
    FPellUnionInfo* m_Union = nullptr; // not owned: a row of the union status list
    float m_ListOffsetX = 0.0f;
    float m_ListOffsetY = 0.0f;

private:
    int32 CursorUnion() const;
    int32 CursorTarget() const;
    int32 CommandPosition() const;
    // The widget's place: the window plus its position up to the main pose,
    // with the list offset unless bFixed.
    FVector2D WidgetPosition(UUIObject* Widget, bool bFixed);
    void DrawUnit(FCanvas* Canvas, FPellUnitInfo& Unit, int32 Row);
    void DrawText(FCanvas* Canvas, UUIObject* Box, const FVector2D& At, const FPellCodes& Text,
                  const FLinearColor& Tint);
};
