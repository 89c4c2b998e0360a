// Two small windows above the shop's goods list: the category tab (the
// strip of category icons, the chosen category's name and the side arrows;
// the tab keys step through the categories the goods list can show) and the
// hierarchy window (the word for buying or selling with its icon).
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

class FCanvas;
class UParticleSystemComponent;
class UTexture2D;

inline constexpr int32 PELLSHOPTAB_POSITIONS = 9;
inline constexpr int32 PELLSHOPTAB_CATEGORIES = 8;

// Tab flags.
inline constexpr uint32 PELLSHOPTAB_AT_FIRST = 0x1;
inline constexpr uint32 PELLSHOPTAB_AT_LAST = 0x2;

class UPellShopCategoryTabWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UPellShopCategoryTabWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: no frame, scene 12, the icons, the two arrow effects (off).
    void Init() override;
    void Close() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Unless open: opening with focus at category 0, then Refresh.
    virtual void Open();
    virtual void PrevTab();
    virtual void NextTab();
    // Buy mode: the categories of "t_shop_goods_list"; then CountTabs.
    virtual void ScanGoods();
    // Sell mode: the kinds of the goods list's entries; then CountTabs.
    virtual void ScanStock();
    virtual void CountTabs();
    // Availability for the shop's mode, the name, the goods list told.
    virtual void Refresh();

    bool IsAvailable(int32 Position) const
    {
        return Position >= 0 && Position < PELLSHOPTAB_POSITIONS && m_Available[size_t(Position)] != 0;
    }

    // Fields, in their order.
    uint8 m_Category = 0;
    FPellCodes m_CategoryName;
    std::array<UTexture2D*, PELLSHOPTAB_POSITIONS> m_Icons{};
    std::array<int32, PELLSHOPTAB_POSITIONS> m_Available{};
    TArray<UParticleSystemComponent*> m_Arrows;
    uint32 m_TabFlags = 0;
    int32 m_AvailableCount = 0;
    UObject* PlayerInput = nullptr;

private:
    int32 Mode() const;
    // The name of the current category and the goods list on it.
    void Apply();
    void SetArrowsOn(bool bOn);
    void ReleaseArrows();
};

class UPellShopHierarchyWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UPellShopHierarchyWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    // Once: the plate skin, frame style 2, scene 11, its layers.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opening with the text of the "word_menu_command" row of Label.
    virtual void SetPlace(const FString& Label);

    FPellCodes m_Place;
};
