// The guild menu manager: one visit to a guild. It knows which guild row of
// "outlet_shop_ctrl_guild_su" is being visited, whether the guild menu is
// open and in which mode, the ids of its three screens (top menu,
// employment, adventures) and the lists those screens read.
#pragma once

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildOps.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

#include <array>

class UPellSelectWindow;

// State flags.
inline constexpr uint32 DAXGUILD_OPEN = 0x1;
inline constexpr uint32 DAXGUILD_VISITED = 0x2; // set by every opening, never cleared
inline constexpr uint32 DAXGUILD_FULL = 0x4;    // the mode of the last opening: the full guild

// Guild kind: exactly one bit.
inline constexpr uint32 DAXGUILD_KIND_PLAIN = 0x1;
inline constexpr uint32 DAXGUILD_KIND_BYTE2 = 0x2; // byte 2 of the guild row is set
inline constexpr uint32 DAXGUILD_KIND_BYTE4 = 0x4; // byte 2 is clear and byte 4 set

// Talk rows of the guild row, by what the top menu's cursor rests on.
inline constexpr int32 DAXGUILD_TALK_EMPLOY = 0;
inline constexpr int32 DAXGUILD_TALK_DISMISS = 1;
inline constexpr int32 DAXGUILD_TALK_NO_EMPLOY = 2;
inline constexpr int32 DAXGUILD_TALK_NO_DISMISS = 3;
inline constexpr int32 DAXGUILD_TALK_ADVENTURE = 4;
inline constexpr int32 DAXGUILD_TALK_ROWS = 5;

// Adventure lists.
inline constexpr int32 DAXGUILD_ADV_ALL = 0;
inline constexpr int32 DAXGUILD_ADV_ENTERED = 1; // states 1 and 0
inline constexpr int32 DAXGUILD_ADV_CLEARED = 2; // state 2
inline constexpr int32 DAXGUILD_ADV_LISTS = 3;

// Adventure states.
inline constexpr int32 DAXGUILD_ADV_STATE_ENTERED = 0;
inline constexpr int32 DAXGUILD_ADV_STATE_ACHIEVED = 1;
inline constexpr int32 DAXGUILD_ADV_STATE_CLEARED = 2;

// Entry flags.
inline constexpr uint32 DAXGUILD_EMPLOY_AFFORDABLE = 0x1;
inline constexpr uint32 DAXGUILD_ADV_ITEM = 0x1;
inline constexpr uint32 DAXGUILD_ADV_NEW = 0x2;

// One unit the guild offers.
struct FDaxGuildEmployEntry
{
    int32 Unit = -1;  // row of t_unit_param
    int32 Price = 0;  // never negative
    uint32 Flags = 0; // DAXGUILD_EMPLOY_AFFORDABLE, taken at the build
    bool IsAffordable() const { return (Flags & DAXGUILD_EMPLOY_AFFORDABLE) != 0; }
};

// One adventure, from a row of t_guild_adventure_list.
struct FDaxGuildAdventureEntry
{
    int32 ListRow = -1; // row of t_guild_adventure_list
    FPellCodes Title;   // "word_guild_adventure"
    FPellCodes Text;    // "msg_guild_adventure"
    int32 Number = 0;   // the sort key and the number shown
    int32 SecondValue = 0;
    int32 State = DAXGUILD_ADV_STATE_ENTERED;
    uint32 Flags = 0; // DAXGUILD_ADV_ITEM, DAXGUILD_ADV_NEW
    bool HasItem() const { return (Flags & DAXGUILD_ADV_ITEM) != 0; }
    bool IsNew() const { return (Flags & DAXGUILD_ADV_NEW) != 0; }
};

class UDaxMenuGuild : public UObject, public FTickableObject, public IDaxMenuGuild
{
    DECLARE_CLASS(UDaxMenuGuild, UObject, CLASS_Transient, QuorGame)

public:
    UDaxMenuGuild();
    void BeginDestroy() override;

    // The manager does no per-frame work.
    void Tick(float) override {}
    bool IsTickable() const override { return false; }

    // Chooses the guild by its label and builds the lists.
    void SetGuild(const FString& Label) override;
    // Opens (1) the guild menu with the top menu, in the full-guild mode when
    // bit 0 of Mode is set, or closes it (0).
    void SetOpen(int32 bOpen, int32 Mode) override;
    bool IsOpen() const override { return (m_StateFlags & DAXGUILD_OPEN) != 0; }
    int32 GetClerk() const override { return m_Clerk; }
    UDaxMenuGuild* AsMenuGuild() override { return this; }
    bool IsFullGuild() const { return (m_StateFlags & DAXGUILD_FULL) != 0; }
    bool IsAchieved() const { return (m_AchievedFlags & 1) != 0; }
    // Top menu <-> employment screen; back on the top menu the cursor is on item 0.
    void SetEmployOpen(int32 bOpen);
    // Top menu <-> adventure screen; back on the top menu the cursor is on item 2.
    void SetAdvOpen(int32 bOpen);
    // Closes the three screens, then the guild menu.
    void CloseAll() override;
    // Rebuilds the kind, clerk, talk rows, counts and lists; the generation grows by one.
    void BuildLists();
    // The open top menu, or null.
    UPellSelectWindow* GetTopMenu() const;

    // Fields, in their order.
    FString m_GuildLabel;
    int32 m_GuildRow = -1;
    int32 m_TopMenu = -1;
    int32 m_EmployCtrl = -1;
    int32 m_AdvCtrl = -1;
    uint32 m_StateFlags = 0;
    int32 m_ListGeneration = 0;
    uint32 m_GuildKind = DAXGUILD_KIND_PLAIN;
    int32 m_Clerk = -1;                                                      // row of word_character
    std::array<int32, DAXGUILD_TALK_ROWS> m_TalkRows = {-1, -1, -1, -1, -1}; // rows of msg_shop_talk_help
    int32 m_EmployableCount = 0;
    int32 m_LeavableCount = 0;
    TArray<FDaxGuildEmployEntry> m_EmployList;
    TArray<TArray<FDaxGuildAdventureEntry>> m_AdvLists;
    uint32 m_AchievedFlags = 0;
    int32 m_EmploySortKind = -1; // -1 leaves the employ list in sheet order

private:
    // An id above 0 whose window is still there; a removed window counts as none.
    static bool HasScreen(int32 Id);
    // Creates a screen of Class into Id and runs its panel creation.
    void OpenScreen(int32& Id, UClass* Class);
    void CloseScreen(int32& Id);
    void SetTopCursor(int32 Cursor);
    void BuildEmployList();
    void BuildAdventureLists();
};
