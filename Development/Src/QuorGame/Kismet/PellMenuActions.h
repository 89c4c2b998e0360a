// The menu manager's Kismet actions.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Engine/Sequence.h"

// Opens the shop named ShopName and waits until the player leaves it, then
// closes the shop and fires output 0. A name no shop row carries opens
// nothing: a warning names it and the action ends at once.
class UPellSeqAct_Shop : public USeqAct_Latent
{
    DECLARE_CLASS(UPellSeqAct_Shop, USeqAct_Latent, CLASS_None, QuorGame)

public:
    UPellSeqAct_Shop();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;

    FString ShopName;
    // No shop was opened: the action ends at its first update.
    bool bNoShop = false;
};

// Opens the customise shop named ShopName and waits until the player leaves
// it, then closes it and fires output 0. A name no customise shop row
// carries opens nothing: a warning names it and the action ends at once.
class UPellSeqAct_CustomizeShop : public USeqAct_Latent
{
    DECLARE_CLASS(UPellSeqAct_CustomizeShop, USeqAct_Latent, CLASS_None, QuorGame)

public:
    UPellSeqAct_CustomizeShop();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
    void DeActivated() override;

    FString ShopName;
    bool bNoShop = false;
};
