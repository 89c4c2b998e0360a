// The guild's top menu: employ, dismiss and, in a full guild, adventures.
// The clerk's name and a talk line that fits the highlighted item show
// beside it, the party's unit count in a small panel; deciding an item
// switches to its screen, cancel leaves the guild.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

// The guild scenes' number in the menu manager's scene table.
inline constexpr int32 DAXGUILD_TOP_SCENE = 19;

// Items of the top menu.
inline constexpr int32 DAXGUILDTOP_EMPLOY = 0;
inline constexpr int32 DAXGUILDTOP_DISMISS = 1;
inline constexpr int32 DAXGUILDTOP_ADVENTURE = 2;
inline constexpr int32 DAXGUILDTOP_ITEMS = 3;

class UDaxMenuGuildTopPanelMenu : public UPellSelectWindow
{
    DECLARE_CLASS(UDaxMenuGuildTopPanelMenu, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: no skin or frame, scene 19, the three item texts.
    void Init() override;
    // Opening: input, sound, the lists rebuilt, the layers, the unit count panel.
    void CreatePanels() override;
    // Closes the owned windows and starts closing.
    void Close() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;

    // 3 in a full guild, else 2.
    int32 GetItemCount() const;
    // Whether the item can be decided: employ with a non-empty list, dismiss
    // with someone who may leave, adventures always.
    bool IsItemEnabled(int32 Item) const;
    // The talk index that fits the cursor's item.
    int32 PickTalkIndex() const;

    // Fields, in their order (the cursor is the select window's).
    int32 m_TalkIndex = 0;
    int32 m_UnitNumPanel = -1;
    int32 m_NameWindow = -1;
    int32 m_TalkWindow = -1;
    int32 m_ShownTalkIndex = -1;
    TArray<FPellCodes> m_ItemTexts;
    UObject* PlayerInput = nullptr;

private:
    void CloseOwned();
    void UpdateTalk();
    void ReadInput();
};
