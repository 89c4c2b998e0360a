// The short list of enemy unions the next action targets, drawn in the
// bottom rows of an eight-row list from the records the switch-target list
// keeps for the same unions, so that a union looks as it does there.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

struct FPellUnionInfo;

inline constexpr int32 PELLENEMYLIST_SCENE = 63;
inline constexpr int32 PELLENEMYLIST_ROWS = 8;
inline constexpr int32 PELLENEMYLIST_UNIT_COLUMNS = 5;

class UPellBattleEnemyUnionList : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleEnemyUnionList, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: UI scene 63 and its three layers.
    void Init() override;
    void Show() override { UPellGeneralWindow::Show(); }
    void Hide() override { UPellGeneralWindow::Hide(); }
    void Close() override;
    // The unions forgotten and the UI scene closed (once loaded).
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // The unions to show, in the order given (a copy).
    void SetUnions(const TArray<int32>& Unions);
    // No unions; opening.
    void ResetAndOpen();

    // One union's row drawn from its record, in list row Row (0..7).
    void DrawRecord(FCanvas* Canvas, const FPellUnionInfo& Record, int32 Row);

    // The list row union K of N takes: the rows fill the bottom of eight.
    static int32 GetRowOfUnion(int32 K, int32 N) { return PELLENEMYLIST_ROWS - N + K; }

    // Fields, in their order.
    TArray<int32> m_UnionIds;
};
