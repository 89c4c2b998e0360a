// The level scripts' two actions on the field's navigation map: a new map
// texture, and showing or hiding the map.
#pragma once

#include "Platform/Engine/Sequence.h"

class UTexture2D;

// Writes its texture into the menu manager's location-map texture and, when
// the map manager holds a navigation map, into that map's texture.
class UPellSeqAct_ChangeLocaNaviMapTex : public USequenceAction
{
    DECLARE_CLASS(UPellSeqAct_ChangeLocaNaviMapTex, USequenceAction, CLASS_None, QuorGame)

public:
    UPellSeqAct_ChangeLocaNaviMapTex();
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Activated() override;

    UTexture2D* Texture = nullptr;
};

// Input 0 shows the held navigation map, else input 1 hides it; nothing
// without a map.
class UPellSeqAct_LocationNaviMapVisibility : public USequenceAction
{
    DECLARE_CLASS(UPellSeqAct_LocationNaviMapVisibility, USequenceAction, CLASS_None, QuorGame)

public:
    UPellSeqAct_LocationNaviMapVisibility();
    void Activated() override;
};
