// The category tabs over the customise lists: a strip of category icons with
// the chosen category's name and two side arrows; the tab keys step through
// the categories (repeat stops at an end, a fresh press wraps) and every
// change hands the category to the mode's list, which rebuilds its rows.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

class FCanvas;
class UParticleSystemComponent;
class UTexture2D;
class UPellCustomizeShopCreateList;
class UPellCustomizeShopDismantleList;
class UPellCustomizeShopStrengthenTargetList;

// m_TabFlags.
inline constexpr uint32 PELLCUSTOMTAB_AT_FIRST = 0x1;
inline constexpr uint32 PELLCUSTOMTAB_AT_LAST = 0x2;

inline constexpr int32 PELLCREATETAB_COUNT = 7;
inline constexpr int32 PELLDISMANTLETAB_COUNT = 6;
inline constexpr int32 PELLSTRENGTHENTAB_COUNT = 5;

// The tab sound.
inline constexpr int32 PELLCUSTOMTAB_SOUND = 266;

// The fields the three tabs share, for N tabs.
template <int32 N>
struct TPellCustomTabState
{
    uint8 m_CurrentTab = 0;
    FPellCodes m_TabName;
    std::array<UTexture2D*, N> m_TabIcon{};
    std::array<int32, N> m_TabEnabled{};
    uint32 m_TabFlags = 0;
    std::array<UParticleSystemComponent*, 2> m_YajiIcon{}; // left, right; rooted

    bool IsEnabled(int32 I) const { return I >= 0 && I < N && m_TabEnabled[size_t(I)] != 0; }
};

class UPellCustomizeShopCreateCategoryTab : public UPellGeneralWindow, public TPellCustomTabState<PELLCREATETAB_COUNT>
{
    DECLARE_CLASS(UPellCustomizeShopCreateCategoryTab, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: no frame, scene 17, the icons, the two arrows (hidden).
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // ResetTabs, opening, the player input.
    virtual void Open();
    void PrevTab();
    void NextTab();
    void ScanCategories();
    void SettleTabs();
    void ResetTabs();

    // The filter code the create list gets for tab I (0, 1, 3, 4, 5, 6, 8).
    static uint8 FilterCode(int32 I);

    UObject* PlayerInput = nullptr;

private:
    void TellList();
};

class UPellCustomizeShopDismantleCategoryTab : public UPellGeneralWindow,
                                               public TPellCustomTabState<PELLDISMANTLETAB_COUNT>
{
    DECLARE_CLASS(UPellCustomizeShopDismantleCategoryTab, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    virtual void Open();
    void PrevTab();
    void NextTab();
    void ScanCategories();
    void SettleTabs();
    void RefreshTabs();

    UObject* PlayerInput = nullptr;

private:
    void TellList();
};

class UPellCustomizeShopStrengthenCategoryTab : public UPellSelectWindow,
                                                public TPellCustomTabState<PELLSTRENGTHENTAB_COUNT>
{
    DECLARE_CLASS(UPellCustomizeShopStrengthenCategoryTab, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;
    // RefreshTabs, opening, the player input.
    void CreatePanels() override;

    void PrevTab();
    void NextTab();
    void ScanCategories();
    void SettleTabs();
    void RefreshTabs();

    UObject* PlayerInput = nullptr;

private:
    void TellList();
};
