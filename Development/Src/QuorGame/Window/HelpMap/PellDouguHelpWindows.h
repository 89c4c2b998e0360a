// The two page windows of the item help: the description (1, in scene 30
// for a component, else 31) and, for a component, who uses it and for what (2).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"

#include <array>

class UParticleSystemComponent;
class UPellDouguHelp;
class UTexture2D;

inline constexpr int32 PELLHELP_SCENE_COMPONENT = 30; // "ui_help_04"
inline constexpr int32 PELLHELP_SCENE_ITEM = 31;      // "ui_help_05"

// The item sheets page 1 describes (the high half of an item key) and the
// sheets of their descriptions.
inline constexpr int32 PELLHELP_ITEM_SHEET_FIRST = 136; // item_daiji
inline constexpr int32 PELLHELP_ITEM_SHEET_LAST = 139;  // item_mons

// What page 2 reads of a component-help row, and how much it keeps.
inline constexpr int32 PELLHELP_COMPONENT_SKILLS = 15;
inline constexpr int32 PELLHELP_COMPONENT_MEMBERS = 21;

// The keys that turn the members and the sound of a turn.
inline constexpr uint8 PELLHELP_KEY_MEMBER_PREV = 42;
inline constexpr uint8 PELLHELP_KEY_MEMBER_NEXT = 43;
inline constexpr int32 PELLHELP_SE_MEMBER = 208;

// Where the skill icons come from.
inline constexpr const TCHAR* PELLHELP_ICON_TABLE = TEXT("icon_skill");
inline constexpr const TCHAR* PELLHELP_ICON_PACKAGE = TEXT("MENU_9100_00_INTER");

// Takes its scene at every fill; binds its layers after the fill.
class UPellDouguHelpWindow1 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellDouguHelpWindow1, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellDouguHelpWindow1();
    virtual void OpenWithItem(int32 Kind, int32 Item, int32 SubValue);
    // Scene 30 for kind 4, else 31; the description of an item of sheets
    // 136 to 139 (an item of another sheet keeps the one shown).
    virtual void SetItem(int32 Kind, int32 Item, int32 SubValue);
    void OpenWithItem(int32 Item, int32 SubValue) override { OpenWithItem(ShownKind, Item, SubValue); }
    void SetItem(int32 Item, int32 SubValue) override { SetItem(ShownKind, Item, SubValue); }

    int32 ShownKind = 0;
    // The item's description (text box 6).
    FPellCodes m_Description;
};

// One skill of the shown member that consumes the component.
struct FPellDouguHelpEntry
{
    UTexture2D* Icon = nullptr; // null: the table has no icon of the skill's id
    FPellCodes Name;
    int32 UseCount = 0;
};

// Binds its layers once in Init.
class UPellDouguHelpWindow2 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellDouguHelpWindow2, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellDouguHelpWindow2();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;
    // As every window's; hiding also switches the arrows off.
    void Show() override;
    void Hide() override;
    virtual void OpenWithItem(int32 Kind, int32 Item, int32 SubValue);
    // The component-help data of the item (kind 4), or no members.
    virtual void SetItem(int32 Kind, int32 Item, int32 SubValue);
    void OpenWithItem(int32 Item, int32 SubValue) override { OpenWithItem(ShownKind, Item, SubValue); }
    void SetItem(int32 Item, int32 SubValue) override { SetItem(ShownKind, Item, SubValue); }
    // Moves the shown member by Delta, wrapping at both ends, and refills
    // its face, name and skills.
    virtual void TurnPage(int32 Delta);

    int32 ShownKind = 0;

    // The skill icon table, built once at Init.
    TArray<FPellRewardIcon> m_IconTable;
    // The component-help data of the current item.
    int32 m_ItemKey = -1;
    int32 m_MemberCount = 0;
    std::array<int16, PELLHELP_COMPONENT_MEMBERS> m_Members{};
    std::array<int16, PELLHELP_COMPONENT_SKILLS> m_Skills{};
    int32 m_MemberIndex = 0;
    // The current member: the skills, face and name.
    TArray<FPellDouguHelpEntry> m_Entries;
    UTexture2D* m_FaceTexture = nullptr;
    FPellCodes m_MemberName;
    // Previous (widget 314) and next (widget 313) member arrows.
    UParticleSystemComponent* m_Yaji[2] = {nullptr, nullptr};

protected:
    void InitPage() override;
    void TickPage(float DeltaSeconds) override;
    void DrawPage(FCanvas* Canvas) override;
    void ReleasePage() override;

private:
    void SetArrows(bool bPrev, bool bNext);
    void ClearMember();
    bool bPageMade = false;
};

UPellDouguHelp* PellDouguHelp_GetController();
