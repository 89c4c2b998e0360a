// The goods screen's panel of the piece about to be equipped: shown in the
// slot choice, it names the party item under the goods cursor and shows its
// icon among four layout images.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UTexture2D;

class UDaxMenuPartyGoodsPanelEquipSelected : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelEquipSelected, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: the frame's, then the name text at text box 376 made from the
    // "unknown" label (the empty text without one).
    void Init() override;
    // Nothing without a goods controller; in its slot choice the entry
    // under its cursor is taken when it differs from the one shown.
    void Draw(FCanvas* Canvas) override;

    // The text shown for an entry without a name.
    FPellCodes StartText;
    // OwnedTexts index of the name; -1 without text box 376.
    int32 NameText = -1;
    UTexture2D* Icon = nullptr;
    // The entry last shown.
    int32 ShownItemId = 0;
    int32 ShownLevel = 0;
    int32 ShownSourceRow = 0;
};
