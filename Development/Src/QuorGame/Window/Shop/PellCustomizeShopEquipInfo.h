// The strengthen mode's info plate: the piece being strengthened, with its
// icon, its name and level, and where it is (the hero's main or sub hand,
// or the party's stock).
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"

class FCanvas;

class UPellCustomizeShopStrengthenEquipInfo : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopStrengthenEquipInfo, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: skin, frame style 3, scene 16, its layers.
    void Init() override;
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Shows Target from now on and starts opening.
    virtual void OpenWithTarget(const FPellStrengthenTarget& Target);

    // The element ids that Draw shows for the current target, in draw order.
    TArray<int32> GetShownElements() const;

    FPellStrengthenTarget m_Target;
};
