// The first window of the shop: buy or sell. While the player moves between
// the two rows the goods list and the category tab of the highlighted mode
// show behind it and the keeper says the prompt that fits; decide hands the
// player to the list, cancel leaves the shop.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;
class UPellCursor2D;

// Top flags.
inline constexpr uint32 PELLSHOPTOP_EXIT = 0x1;     // closing because of cancel
inline constexpr uint32 PELLSHOPTOP_PREVIEW = 0x2;  // the preview list and tab are open
inline constexpr uint32 PELLSHOPTOP_SELLABLE = 0x4; // the party has goods to sell

class UPellShopTopWindow : public UPellSelectWindow
{
    DECLARE_CLASS(UPellShopTopWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: skin, frame style 2, scene 11, the pointer, the font, the texts.
    void Init() override;
    void Close() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    virtual void Open();
    virtual void CursorNext();
    virtual void CursorPrev();
    virtual void SayPrompt();
    virtual int32 CheckSellable();

    bool HasTopFlag(uint32 Bit) const { return (m_TopFlags & Bit) != 0; }

    // Fields, in their order.
    TArray<FPellCodes> m_ItemTexts;
    uint32 m_TopFlags = 0;
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* PlayerInput = nullptr;

private:
    void OpenPreview();
    void Release();
};
