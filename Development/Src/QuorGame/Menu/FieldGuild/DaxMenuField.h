// The field menu manager: owns one window handle per heads-up panel, opens
// each on first need and decides every frame which are shown; opens and
// closes the location-map screen, feeds the message lines, spawns the
// collection-chain pop-up and refills the dash gauge.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

class AQuorPlayerController;
class FCanvas;
class UClass;
class UDaxMenuFieldPanelMessage;
class UPellWindow;

// Menu enable entries of the panels: system entry, then scenario entry
// (the scenario entry is the system entry plus 12).
inline constexpr int32 DAXFIELD_ENABLE_FIELD_PARAM = 3;
inline constexpr int32 DAXFIELD_ENABLE_ACT_SIGNAL = 4;
inline constexpr int32 DAXFIELD_ENABLE_FIELD_ICONS = 5;
inline constexpr int32 DAXFIELD_ENABLE_MAP_JUMP_GUIDE = 6;
inline constexpr int32 DAXFIELD_ENABLE_TARGET_CURSOR = 7;
inline constexpr int32 DAXFIELD_ENABLE_MESSAGE = 8;
inline constexpr int32 DAXFIELD_ENABLE_PLAYER_STATUS = 9;
inline constexpr int32 DAXFIELD_ENABLE_COLLECTION_COUNT = 10;
inline constexpr int32 DAXFIELD_SCENARIO_ENTRY_OFFSET = 12;

// The menu mode the location map and its locked message put the field in.
inline constexpr int32 DAXFIELD_LOCATION_MAP_MENU_MODE = 8;
// Menu sounds of the action signal and the map-jump guide.
inline constexpr int32 DAXFIELD_SOUND_ACT_SIGNAL = 215;
inline constexpr int32 DAXFIELD_SOUND_MAP_JUMP_GUIDE = 216;
// Gather counts are held at most at this.
inline constexpr int32 DAXFIELD_GATHER_COUNT_LIMIT = 99;
// Map item numbers of a map's row: no location map, and no item needed.
inline constexpr int32 DAXFIELD_MAP_ITEM_NONE = -1;
inline constexpr int32 DAXFIELD_MAP_ITEM_FREE = -2;
// Map items are party items 0x880000 + the map item number.
inline constexpr uint32 DAXFIELD_MAP_ITEM_GROUP = 0x0088;
// Columns of the map's row.
inline constexpr int32 DAXFIELD_MAP_COLUMN_LOCATION_MAP = 11;
inline constexpr int32 DAXFIELD_MAP_COLUMN_MAP_ITEM = 23;

// What the libraries below the field menu call (the menu manager, the
// Kismet actions, the map, reward and title windows): the menu manager makes
// the field menu by class name and holds it by this.
class IDaxMenuField
{
public:
    virtual ~IDaxMenuField() = default;
    virtual UObject* AsObject() = 0;
    virtual void Tick(float DeltaSeconds) = 0;
    virtual void CloseAll() = 0;
    virtual void ClosePanels() = 0;
    virtual void ResetFieldParamPanel() = 0;
    virtual void ShowLocationName(const FString& Text, int32 Value) = 0;
    virtual void SetLocationMapOpen(bool bOpen) = 0;
    virtual bool IsLocationMapActive() = 0;
    virtual void SetMessageLabel(bool bUpper, const FString& Label, bool bAutoClose) = 0;
    virtual void ClearMessage(bool bUpper) = 0;
    virtual void SetMessageFlag(bool bUpper, bool bTucked) = 0;
    virtual bool IsMessageShown(bool bUpper) const = 0;
    virtual bool IsMessageVisible(bool bUpper) const = 0;
    // A line number is not a line's side: refused at compile time.
    void SetMessageLabel(int32, const FString&, bool) = delete;
    void ClearMessage(int32) = delete;
    void SetMessageFlag(int32, bool) = delete;
    void SetMessageFlag(int32, int32) = delete;
    void SetMessageFlag(bool, int32) = delete;
    bool IsMessageShown(int32) const = delete;
    bool IsMessageVisible(int32) const = delete;
};

class UDaxMenuField : public UObject, public FTickableObject, public IDaxMenuField
{
    DECLARE_CLASS(UDaxMenuField, UObject, CLASS_Transient, QuorGame)

public:
    // Its tickable part is listed for made objects only, not the template.
    UDaxMenuField();
    void BeginDestroy() override;

    UObject* AsObject() override { return this; }

    // The manager's own virtual: does nothing.
    virtual void Notify(int32 Value) { (void)Value; }

    // The menu manager ticks it; the engine does not.
    void Tick(float DeltaSeconds) override;
    bool IsTickable() const override { return false; }

    // ---- Panels ----
    void SetFieldParamOpen(bool bOpen);
    void SetMapJumpGuideOpen(bool bOpen);
    void SetTargetCursorOpen(bool bOpen);
    void SetFieldIconsOpen(bool bOpen);
    void SetActSignalOpen(bool bOpen);
    void SetPlayerStatusOpen(bool bOpen);
    void SetCollectionCountOpen(bool bOpen);
    void SetMessageOpen(bool bOpen);
    bool IsFieldParamOpen() const { return FieldParamHandle > 0; }
    bool IsMapJumpGuideOpen() const { return MapJumpGuideHandle > 0; }
    bool IsTargetCursorOpen() const { return TargetCursorHandle > 0; }
    bool IsFieldIconsOpen() const { return FieldIconsHandle > 0; }
    bool IsActSignalOpen() const { return ActSignalHandle > 0; }
    bool IsPlayerStatusOpen() const { return PlayerStatusHandle > 0; }
    bool IsCollectionCountOpen() const { return CollectionCountHandle > 0; }
    bool IsMessageOpen() const { return MessageHandle > 0; }

    // The eight panels closed, in the sleep order (the reset of all menus).
    void ClosePanels() override;
    // The close-all of the menus: the location map goes and its menu mode
    // with it; the panels survive it.
    void CloseAll() override;

    // ---- Location map ----
    void SetLocationMapOpen(bool bOpen) override;
    void CloseLocationMap() { SetLocationMapOpen(false); }
    // The screen or the locked-map message is held; a locked message that
    // has gone leaves menu mode first.
    bool IsLocationMapActive() override;
    // Whether the current map has a location map the player may open now
    // (its table column set, the item owned or not needed).
    bool IsLocationMapAllowed() const;

    // ---- Message lines (upper: line 0, else line 1) ----
    void SetMessageLabel(bool bUpper, const FString& Label, bool bAutoClose) override;
    void ClearMessage(bool bUpper) override;
    void SetMessageFlag(bool bUpper, bool bTucked) override;
    bool IsMessageShown(bool bUpper) const override;
    bool IsMessageVisible(bool bUpper) const override;
    void ResetMessages();
    using IDaxMenuField::ClearMessage;
    using IDaxMenuField::IsMessageShown;
    using IDaxMenuField::IsMessageVisible;
    using IDaxMenuField::SetMessageFlag;
    using IDaxMenuField::SetMessageLabel;

    // ---- Others ----
    void ShowCollectionChain(int32 ChainCount);
    void ResetDashGauge();
    // The same reset, for the title loop.
    void ResetFieldParamPanel() override { ResetDashGauge(); }
    // The location name after a map jump, with its fade value.
    void ShowLocationName(const FString& Text, int32 Value) override
    {
        LocationName = Text;
        LocationNameValue = Value;
    }

    // The message panel, null when none.
    UDaxMenuFieldPanelMessage* FindMessagePanel() const;

    // Fields, in their order.
    int32 LocationMapHandle = 0;
    int32 LockedMapMessageHandle = 0;
    int32 FieldParamHandle = 0;
    int32 MapJumpGuideHandle = 0;
    int32 TargetCursorHandle = 0;
    int32 FieldIconsHandle = 0;
    int32 ActSignalHandle = 0;
    int32 PlayerStatusHandle = 0;
    int32 CollectionCountHandle = 0;
    int32 MessageHandle = 0;

    FString LocationName;
    int32 LocationNameValue = 0;

private:
    // True when the panel was made now (it is bound then).
    bool SetPanelOpen(int32& Handle, UClass* Class, bool bOpen);
    // Show or Hide by the condition (the common step).
    void ApplyCommonStep(int32 Handle, bool bCondition) const;
    bool IsEnabled(int32 SystemEntry) const;
    void CloseForSleep();
    void TickActSignal(AQuorPlayerController& Player);
    void TickMapJumpGuide();
    void TickPlayerStatus(AQuorPlayerController& Player);
};

// Fills the field's and the player's link slots the field menu answers.
void DaxMenuField_InstallLinks();
