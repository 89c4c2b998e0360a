// The customise shop's first window: strengthen, create and dismantle in a
// column, a mode with nothing to offer dimmed and refused. The keeper explains
// the mode under the cursor; the choice is a result the controller reads.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;
class UPellCursor2D;

inline constexpr int32 PELLCUSTOMISETOP_SCENE = 15;
inline constexpr int32 PELLCUSTOMISETOP_ITEMS = 3;

class UPellCustomizeShopTop : public UPellSelectWindow
{
    DECLARE_CLASS(UPellCustomizeShopTop, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: skin, scene 15, the layers, the hidden pointer.
    void Init() override;
    // Showing again: the availability anew and the keeper's line.
    void Show() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;
    // Opens the window: sound 282, the menu, the first keeper line, the
    // pointer at the cursor row.
    void CreatePanels() override;

    int32 GetResult() const { return m_Result; }
    // The texts, the cursor at the top, nothing decided, the availability.
    void BuildMenu();
    // m_ItemEnabled from the customise work sheets and the party's equipment.
    void ComputeAvailability();
    // The keeper's line for the mode under the cursor.
    void SayCursorLine();
    bool IsItemEnabled(int32 Index) const
    {
        return Index >= 0 && Index < int32(m_ItemEnabled.size()) && m_ItemEnabled[size_t(Index)] != 0;
    }

    // Fields, in their order.
    int32 m_Result = -2;
    TArray<FPellCodes> m_ItemTexts;
    TArray<int32> m_ItemEnabled;
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* PlayerInput = nullptr;

private:
    FVector2D GetPointerPlace();
    void Release();
};

// Some weapon or accessory of the party may be dismantled (its
// "equipment_data" row has 0 at byte 33).
bool PellCustomise_HasDismantlable();
