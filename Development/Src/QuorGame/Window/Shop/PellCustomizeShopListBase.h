// The life the customise shop's four lists (create, dismantle, strengthen
// targets and candidates) share: the pointer, the player input and the item
// icon table each owns; the once-only look; the opening with freshly listed
// rows; the closing; the release of rows, pointer and scene on removal.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class UPellCursor2D;
class UTexture2D;

// The scene and layers of one customise list and the element of its first
// row the pointer starts on.
struct FPellCustomiseListLook
{
    int32 Scene = 0;
    int32 Open = 0; // start, main and end layers
    int32 Loop = 0;
    int32 Close = 0;
    int32 List = 0; // the pointer's list, root and anchor elements
    int32 Root = 0;
    int32 Anchor = 0;
    bool bBottomLayer = false; // drawn in window layer 0
};

// Not a class of its own in the registry: each list keeps its own class
// under the select window.
class UPellCustomizeShopListBase : public UPellSelectWindow
{
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: skin, frame style 3, the look's scene and layers, the pointer, the
    // icon table.
    void Init() override;
    void Close() override;
    // The rows, the pointer and the scene go; an uninitialised list keeps all.
    void OnRemove() override;
    // Freshly listed rows, opening, one tick, the pointer on the first row in
    // the window's colour; then AfterCreatePanels.
    void CreatePanels() override;

    // Lists the rows afresh.
    virtual void ListUp() {}
    // -2 while choosing; each list says what else it reports.
    int32 GetResult() const { return m_Result; }

    void GetItemName(int32 ItemKey, FPellCodes& Name, int32 Level) const;
    void GetItemIcon(int32 ItemKey, UTexture2D*& Icon) const;

    float m_ScrollOffset = 0.0f; // eased towards m_ScrollTarget
    float m_ScrollTarget = 0.0f;
    int32 m_TopRow = 0;  // first row of the page
    int32 m_PageRow = 0; // the cursor's row within the page
    int32 m_Result = -2;
    TArray<FPellRewardIcon> m_IconTable;
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* PlayerInput = nullptr;

protected:
    virtual FPellCustomiseListLook GetLook() const { return {}; }
    // Drops every row, storage too.
    virtual void ReleaseRows() {}
    virtual void AfterCreatePanels() {}
};
