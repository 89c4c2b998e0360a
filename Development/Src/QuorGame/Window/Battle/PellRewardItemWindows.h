// The three companions of the reward item list (PellRewardItemList.h): the
// category tab strip above it, the party's slot count beside it and the
// sort-key guide under it. The list creates, opens, shows, hides and closes
// them with itself.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Core/FString.h"

#include <array>

class FCanvas;
class UParticleSystemComponent;
class UTexture2D;
class UPellRewardItemList;

// m_TabFlags bits.
inline constexpr uint32 PELLREWARDTAB_AT_FIRST = 0x1; // the current tab is 1
inline constexpr uint32 PELLREWARDTAB_AT_LAST = 0x2;  // the current tab is 4

// The category tabs: one icon per offered category, the current category's
// caption and two arrows. Left and right step through the weapon categories
// (held keys stop at tab 1 and tab 4, a fresh press wraps); each step sets
// the owner list's category and rebuilds it. Accessories are one tab.
class UPellRewardCategoryTab : public UPellMessageWindow
{
    DECLARE_CLASS(UPellRewardCategoryTab, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    void Init() override;
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opens for the reward item list of that window id and sets its category.
    virtual void OpenTab(int32 OwnerListId);
    virtual void PrevTab();
    virtual void NextTab();
    // Marks the categories of the owner's source items, then SelectFirstTab.
    virtual void CollectCategories();
    // The first offered category; weapons offer all four weapon tabs.
    virtual void SelectFirstTab();
    // Marks again, rereads the caption and sets the owner's category
    // (without rebuilding it).
    virtual void RefreshTab();

    // Both arrow effects shown or hidden.
    void SetArrowsShown(bool bShown);
    // Weapon mode: accessories are not offered.
    bool IsWeaponMode() const { return m_TabPresent[5] == 0; }
    UPellRewardItemList* GetOwnerList() const;

    uint8 m_CurrentTab = 0;
    FPellCodes m_Caption; // encoded text
    std::array<UTexture2D*, 6> m_TabIcons{};
    std::array<int32, 6> m_TabPresent{};
    int32 m_OwnerListId = -1;
    uint32 m_TabFlags = 0;
    std::array<UParticleSystemComponent*, 2> m_YajiIcon{}; // left, right; owned
    UObject* m_PlayerInput = nullptr;

private:
    void StepTo(uint8 Tab);
    void ReadCaption();
};

// How many weapon (kind 1 or 2) or accessory slots the party has.
class UPellRewardItemNumWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellRewardItemNumWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void Close() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    virtual void OpenCount(int32 Kind);
    // The row count of the party sheet of m_Kind.
    int32 GetSlotCount() const;

    uint8 m_Kind = 0;
};

// The sort key's guide text, drawn only while sorting is available.
class UPellRewardKeySignal : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellRewardKeySignal, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // State 1 (set up again after a removal).
    void OpenGuide()
    {
        Init();
        SetState(PELLWINDOW_OPENING);
    }
    void SetSortAvailable(int32 bFlag) { m_SortAvailable = uint32(bFlag) & 1u; }
    bool IsSortAvailable() const { return (m_SortAvailable & 1u) != 0; }

    uint32 m_SortAvailable = 0;
};
