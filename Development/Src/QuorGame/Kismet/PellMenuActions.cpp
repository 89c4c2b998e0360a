/*
 * Two latent sequence actions that open a shop menu and hold the sequence until it is done.
 * Activation checks that the plan data has a row for the shop and asks the menu manager to open
 * it; the update then polls the menu's state, releases the menu and ends the action. The output
 * fires on deactivation, so a sequence also goes on when the shop row is missing.
 */
#include "Development/Src/QuorGame/Kismet/PellMenuActions.h"

#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Core/Log.h"

IMPLEMENT_CLASS(UPellSeqAct_Shop)
IMPLEMENT_CLASS(UPellSeqAct_CustomizeShop)

UPellSeqAct_Shop::UPellSeqAct_Shop()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Out")});
    // Leaves the action without variable links, so the shop comes from the ShopName property
    // alone.
    VariableLinks.clear();
}

void UPellSeqAct_Shop::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellSeqAct_Shop, ShopName, CPF_Edit);
}

void UPellSeqAct_Shop::Activated()
{
    USeqAct_Latent::Activated();
    // The label serves only the row lookup; the manager is given ShopName as it was entered.
    const FString Label = ShopName.IsEmpty() ? FString(TEXT("0")) : ShopName;
    // Set anew on each activation, so a failed lookup does not carry over to the next run. The
    // plan data is tested first because the row search depends on it.
    bNoShop = !GQuorPlanData || !PlanSheet_FindRow_outlet_shop_ctrl_general(FName(Label), 0);
    if (bNoShop)
    {
        GLog->Logf(NAME_Warning, TEXT("PellSeqAct_Shop: no shop row \"%s\"; no shop opens"), *ShopName);
        return;
    }
    if (GPellMenuManager)
        GPellMenuManager->CreateShopMenu(ShopName);
}

bool UPellSeqAct_Shop::UpdateLatent(float)
{
    if (bNoShop)
        return true;
    if (!GPellMenuManager || GPellMenuManager->GetShopMenuState() != 1)
        return false;
    // Released before the action ends, so the menu is given back by the time the output fires.
    GPellMenuManager->ReleaseShopMenu();
    return true;
}

void UPellSeqAct_Shop::DeActivated()
{
    // Needed because the constructor's link set-up turns automatic output activation off.
    ActivateOutputLink(0);
}

UPellSeqAct_CustomizeShop::UPellSeqAct_CustomizeShop()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Out")});
    VariableLinks.clear();
}

void UPellSeqAct_CustomizeShop::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellSeqAct_CustomizeShop, ShopName, CPF_Edit);
}

void UPellSeqAct_CustomizeShop::Activated()
{
    USeqAct_Latent::Activated();
    const FString Label = ShopName.IsEmpty() ? FString(TEXT("0")) : ShopName;
    bNoShop = !GQuorPlanData || !PlanSheet_FindRow_outlet_shop_ctrl_custormize(FName(Label), 0);
    if (bNoShop)
    {
        GLog->Logf(NAME_Warning,
                   TEXT("PellSeqAct_CustomizeShop: no customise shop row \"%s\"; no shop opens"), *ShopName);
        return;
    }
    if (GPellMenuManager)
        GPellMenuManager->CreateCustomizeShop(ShopName);
}

bool UPellSeqAct_CustomizeShop::UpdateLatent(float)
{
    if (bNoShop)
        return true;
    // A shop that could not be made (-2) ends the wait as well.
    const int32 State = GPellMenuManager ? GPellMenuManager->GetCustomizeShopState() : -2;
    // State 0 keeps waiting and every other value ends the action. Only state 1 has a shop to
    // release, and since a missing manager reads as -2, the pointer is valid there.
    if (State == 0)
        return false;
    if (State == 1)
        GPellMenuManager->ReleaseCustomizeShop();
    return true;
}

void UPellSeqAct_CustomizeShop::DeActivated()
{
    ActivateOutputLink(0);
}
