// The shop's key-signal window: which keys the goods list takes in its mode
// (1 buy, 2 sell, 3 marking). A least body until the key-signal panels are
// built: it keeps its mode and draws nothing.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

class UPellShopKeySignal : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellShopKeySignal, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void Draw(FCanvas*) override {}
    virtual void Open() { SetState(PELLWINDOW_OPENING); }
    virtual void SetType(int32 InType) { m_Type = InType; }

    int32 m_Type = 0;
};
