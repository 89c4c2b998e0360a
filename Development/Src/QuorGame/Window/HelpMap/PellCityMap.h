// The map of one city: its districts and places as locations, the city-name
// effect, icons on the locations and the description window that lists the
// icons of the current location with their names.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class UMaterialInstanceConstant;
class UParticleSystemComponent;

// UPellCityMapInstDesc::DescFlags.
inline constexpr uint32 PCMDESC_Pending = 1u << 0;

// The description window: the icons of the current location with their
// names. A new icon set waits until the window has hidden, then shows.
class UPellCityMapInstDesc : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCityMapInstDesc, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: layer 2, the scene, the open, loop and close layers.
    void Init() override;
    // Forgets every icon set and opens.
    virtual void ResetAndOpen();
    // The next icon set: it waits while the window hides.
    virtual void SetIcons(const TArray<UMaterialInstanceConstant*>& Materials,
                          const TArray<FPellCodes>& Labels, float IconListX, float IconListY);
    // The general tick; once hidden (and the party menu is down) the waiting
    // set replaces the shown one and shows when it has icons.
    void Tick(float DeltaSeconds) override;
    // The frame, then one item of the icon list per shown icon.
    void Draw(FCanvas* Canvas) override;
    // Empties both sets and closes the scene (when initialised).
    void OnRemove() override;

    TArray<UMaterialInstanceConstant*> ShownMaterials;
    TArray<FPellCodes> ShownLabels;
    float ShownX = 0.0f;
    float ShownY = 0.0f;
    TArray<UMaterialInstanceConstant*> PendingMaterials;
    TArray<FPellCodes> PendingLabels;
    float PendingX = 0.0f;
    float PendingY = 0.0f;
    uint32 DescFlags = 0; // PCMDESC_*
};

class UPellCityMap : public UPellMapBase
{
    DECLARE_CLASS(UPellCityMap, UPellMapBase, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // The base opening, then the city-name effect.
    void Open(const FString& MapName) override;
    // Drops the city-name effect, then the base closing.
    void Close() override;
    void MoveCursor(int32 Direction) override { UPellMapBase::MoveCursor(Direction); }
    // Chooses the jump of the current location by its map-select work.
    void Decide() override;
    // Goes to the city's exit location.
    void Cancel() override;
    // Leaves the city for the world map.
    void Extra() override;
    // The base tick, the city-name effect's place, then the fades.
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    UPellCityMapInstDesc* GetDescWindow() override;

    UParticleSystemComponent* m_DecoNameEff = nullptr;
    float DecoX = 0.0f;
    float DecoY = 0.0f;
    float DecoZ = 0.0f;

protected:
    void OpenDescWindow() override;
    void RefreshDescWindow() override;
    void HideDescWindow() override;
};
