/*
 * Two level-script actions act on the navigation map that the map manager currently holds. Each
 * constructor lays out the input and output links and leaves the output to fire by itself, and
 * Activated does the work at once. Neither action creates a map: with none held, the visibility
 * action does nothing, while the texture action still updates the menu manager.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMapActions.h"

#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Texture2D.h"

IMPLEMENT_CLASS(UPellSeqAct_ChangeLocaNaviMapTex)
IMPLEMENT_CLASS(UPellSeqAct_LocationNaviMapVisibility)

namespace
{
APellLocationNaviMap* HeldNaviMap()
{
    return GPellMapManager ? GPellMapManager->LocationNaviMap : nullptr;
}
} // namespace

UPellSeqAct_ChangeLocaNaviMapTex::UPellSeqAct_ChangeLocaNaviMapTex()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Out")});
    bAutoActivateOutputLinks = true;
    VariableLinks.clear();
}

void UPellSeqAct_ChangeLocaNaviMapTex::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellSeqAct_ChangeLocaNaviMapTex, Texture, CPF_Edit);
}

void UPellSeqAct_ChangeLocaNaviMapTex::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (Texture)
        Out.push_back(Texture);
}

void UPellSeqAct_ChangeLocaNaviMapTex::Activated()
{
    // The menu manager's texture is written even when no map is held. A null Texture is not
    // filtered out: it replaces the old one in both places.
    if (GPellMenuManager)
        GPellMenuManager->LocationMapTexture = Texture;
    if (APellLocationNaviMap* Map = HeldNaviMap())
        Map->MapTexture = Texture;
}

UPellSeqAct_LocationNaviMapVisibility::UPellSeqAct_LocationNaviMapVisibility()
{
    KismetAction_SetCodeLinks(this, {TEXT("Show"), TEXT("Hide")}, {TEXT("Out")});
    bAutoActivateOutputLinks = true;
    VariableLinks.clear();
}

void UPellSeqAct_LocationNaviMapVisibility::Activated()
{
    APellLocationNaviMap* Map = HeldNaviMap();
    if (!Map)
        return;
    // Show is tested first, so it wins when both inputs carry an impulse in the same activation.
    // The size checks keep the indexing in range if the links have been changed.
    if (InputLinks.size() > 0 && InputLinks[0].bHasImpulse)
        Map->SetVisible(true);
    else if (InputLinks.size() > 1 && InputLinks[1].bHasImpulse)
        Map->SetVisible(false);
}
