// The two page windows of the item help: the description (1, in scene 30
// for a component, else 31) and, for a component, who uses it and for what (2).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"

class UPellDouguHelp;

inline constexpr int32 PELLHELP_SCENE_COMPONENT = 30; // "ui_help_04"
inline constexpr int32 PELLHELP_SCENE_ITEM = 31;      // "ui_help_05"

// Takes its scene at every fill; binds its layers after the fill.
class UPellDouguHelpWindow1 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellDouguHelpWindow1, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellDouguHelpWindow1();
    virtual void OpenWithItem(int32 Kind, int32 Item, int32 SubValue);
    virtual void SetItem(int32 Kind, int32 Item, int32 SubValue);
    void OpenWithItem(int32 Item, int32 SubValue) override { OpenWithItem(ShownKind, Item, SubValue); }
    void SetItem(int32 Item, int32 SubValue) override { SetItem(ShownKind, Item, SubValue); }

    int32 ShownKind = 0;
};

// Binds its layers once in Init.
class UPellDouguHelpWindow2 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellDouguHelpWindow2, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellDouguHelpWindow2();
    void Show() override;
    void Hide() override;
    virtual void OpenWithItem(int32 Kind, int32 Item, int32 SubValue);
    virtual void SetItem(int32 Kind, int32 Item, int32 SubValue);
    void OpenWithItem(int32 Item, int32 SubValue) override { OpenWithItem(ShownKind, Item, SubValue); }
    void SetItem(int32 Item, int32 SubValue) override { SetItem(ShownKind, Item, SubValue); }

    int32 ShownKind = 0;

protected:
    void InitPage() override;
};

UPellDouguHelp* PellDouguHelp_GetController();
