// The party menu manager: the window ids of the party screens and of the
// shared unit-info, equipment-slot and sort screens, the ways into and out of
// the menu, the settings it passes to the shared screens, the item lists the
// screens share and the voices played once. Made by the menu manager by its
// class name; never ticked.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

class UDaxMenuPartyTopCtrl;
class UDaxMenuPartyUnionBoardCtrl;
class UDaxMenuPartyMemberCtrl;
class UDaxMenuPartyGoodsCtrl;
class UDaxMenuPartyQuestCtrl;
class UDaxMenuPartyMascotCtrl;
class UDaxMenuPartyUnitInfoBigCtrl;
class UDaxMenuPartyUnitInfoSmallCtrl;
class UDaxMenuPartyEquipSlotCtrl;
class UDaxMenuPartyEtcPanelSubMenuSort;

class UDaxMenuParty;
// The menu manager's party menu manager; null without a menu manager.
UDaxMenuParty* DaxMenuParty_Get();

class UDaxMenuParty : public UObject, public FTickableObject, public IDaxMenuParty
{
    DECLARE_CLASS(UDaxMenuParty, UObject, CLASS_Transient, QuorGame)

public:
    // Registered as a tickable unless a template; unregistered when destroyed.
    UDaxMenuParty();
    void BeginDestroy() override;
    // The manager does no per-frame work.
    void Tick(float) override {}
    bool IsTickable() const override { return false; }
    UDaxMenuParty* AsMenuParty() override { return this; }

    // ---- The party menu manager ----
    void SetBaseOpen(int32 bInOpen, int32 bPauseField) override;
    void SetOpen(int32 bInOpen, int32 bPauseField) override;
    void SetOpenForUnitInfo(int32 bInOpen, int32 bPauseField) override;
    void SetOpenForSave(int32 bInOpen, int32 bPauseField) override;
    void SetOpenForUnionBoard(int32 bInOpen, int32 bPauseField) override;
    int32 SetMemberOpenFromGuild(int32 bInOpen) override;
    void SetDirectEquipOpen(int32 bInOpen, int32 ItemId) override;
    void SetUnionBoardOpen(int32 bInOpen) override;
    void CloseAll() override;
    void SwitchToUnionBoard(int32 bOn) override;
    void SwitchToMember(int32 bOn) override;
    void SwitchToGoods(int32 bOn) override;
    void SwitchToQuest(int32 bOn) override;
    void SwitchToMascot(int32 bOn) override;
    bool IsOpen() const override { return (OpenFlags & DAXPARTY_OPEN_SHARED) != 0; }
    uint32 GetOpenFlags() const override { return OpenFlags; }
    void SetOpenFlags(uint32 Flags) override { OpenFlags = Flags; }

    void SetUnitInfoBigOpen(int32 bInOpen) override;
    void SetUnitInfoBigShown(int32 bShown) override;
    void SetUnitInfoBigUnits(const TArray<int32>& Units, int32 Position) override;
    void SetUnitInfoBigMode(int32 Mode) override;
    bool IsUnitInfoBigShown() const override;
    int32 GetUnitInfoBigIndex() const override;
    int32 GetCurrentUnit() const override { return CurrentUnit; }

    void SetUnitInfoSmallOpen(int32 bInOpen) override;
    void SetUnitInfoSmallShown(int32 bShown) override;
    void SetUnitInfoSmallUnit(int32 Unit) override;
    void SetUnitInfoSmallBackPanel(int32 bHold) override;
    void SetUnitInfoSmallPreview(int32 Kind, int32 bOn, int32 Value) override;
    void ResetUnitInfoSmallPanel() override;
    bool IsUnitInfoSmallShown() const override;

    void SetEquipSlotOpen(int32 bInOpen) override;
    void SetEquipSlotShown(int32 bShown) override;
    void SetEquipSlotMode(int32 Unit) override;
    void SetEquipSlotCursor(int32 Slot) override;
    void SetEquipSlotLock(int32 bOn) override;
    void SetEquipSlotHighlight(int32 bOn) override;
    void SetEquipSlotOption4(int32 bOn) override;
    void SetEquipSlotValues(int32 A, int32 B, int32 C, int32 D, UObject* Object) override;
    void ResetEquipSlotPanel() override;
    bool IsEquipSlotOpen() const override { return EquipSlotCtrlId >= 0; }

    void OpenSortMenu() override;
    void SetSortMenuParams(int32 Decide, int32 Cancel, int32 Up, int32 Down) override;
    void SetSortItemCount(int32 Count) override;
    void SetSortItemFlag(int32 Row, int32 Key) override;
    bool IsSortMenuClosed() const override { return SortMenuId == -1; }
    int32 GetSortIndex() const override { return SortResult; }

    void PlayUnitVoiceOnce1(int32 Unit) override;
    int32 PlayUnitVoiceOnce2(int32 Unit) override;
    // The item lists (built in DaxMenuPartyItemLists.cpp).
    void RebuildItemLists(int32 Unit) override;
    void ClearItemLists();
    const TArray<FDaxPartyItemGroup>& GetItemLists() const override { return ItemLists; }
    const TArray<int32>& GetItemCounts() const { return ItemCounts; }
    int32 GetItemListVersion() const override { return ItemListVersion; }
    // The controllers by their ids; null when not held or gone.
    UDaxMenuPartyTopCtrl* GetTopCtrl() const;
    UDaxMenuPartyUnionBoardCtrl* GetUnionBoardCtrl() const;
    UDaxMenuPartyMemberCtrl* GetMemberCtrl() const;
    UDaxMenuPartyGoodsCtrl* GetGoodsCtrl() const;
    UDaxMenuPartyQuestCtrl* GetQuestCtrl() const;
    UDaxMenuPartyMascotCtrl* GetMascotCtrl() const;
    UDaxMenuPartyUnitInfoBigCtrl* GetUnitInfoBigCtrl() const;
    UDaxMenuPartyUnitInfoSmallCtrl* GetUnitInfoSmallCtrl() const;
    UDaxMenuPartyEquipSlotCtrl* GetEquipSlotCtrl() const;
    UDaxMenuPartyEtcPanelSubMenuSort* GetSortMenu() const;

    int32 TopCtrlId = -1;
    int32 UnionBoardCtrlId = -1;
    int32 MemberCtrlId = -1;
    int32 GoodsCtrlId = -1;
    int32 QuestCtrlId = -1;
    int32 MascotCtrlId = -1;
    int32 UnitInfoBigCtrlId = -1;
    int32 UnitInfoSmallCtrlId = -1;
    int32 EquipSlotCtrlId = -1;
    int32 SortMenuId = -1;
    uint32 OpenFlags = 0;
    // The sort submenu's answer: the chosen key, -1 cancelled, 0 while open.
    int32 SortResult = 0;
    int32 CurrentUnit = -1;
    TArray<int32> VoicedUnits1;
    TArray<int32> VoicedUnits2;
    TArray<FDaxPartyItemGroup> ItemLists;
    TArray<int32> ItemCounts; // the group totals
    int32 ItemListVersion = 0;
    // ---- end of the party menu manager ----

private:
    // The shared screens opened as the menu opens: large (hidden), small
    // (hidden, unit 0), equipment slot (hidden unless locked, unit 0, the
    // four switches set to Switches with no object).
    void OpenSharedScreens(int32 Switches);
    // The equipment-slot, small and large screens closed, each sent its
    // hidden state first.
    void CloseSharedScreens();
    // UI scenes 40 and 41 forgotten, the second and third saved-index lists
    // cleared.
    void ForgetSharedScenes();
    // Top closed and Id's screen opened (its panels created only when it is
    // made now), or back; then a collection.
    void SwitchScreen(int32& Id, UClass* Class, int32 bOn);
};
