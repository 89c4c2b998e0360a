// The particle editor's right-click menus of the emitter canvas, as menu
// data: the background menu (new emitters) and the emitter menu (emitter
// commands, the selected module, type data and modules). A derived editor
// builds its own sections through the protected steps.
#pragma once

#include "Platform/Editor/EditorMenu.h"

#include <functional>

class FCascadeEditor;
class UClass;

// Sections of the emitter menu.
inline constexpr int32 CASCADE_MENU_EMITTER = 1 << 0;
inline constexpr int32 CASCADE_MENU_PARTICLESYSTEM = 1 << 1;
inline constexpr int32 CASCADE_MENU_TYPEDATA = 1 << 2;
inline constexpr int32 CASCADE_MENU_MODULES = (1 << 3) | (1 << 4);
inline constexpr int32 CASCADE_MENU_ALL = 63;

// Whether the editor is an internal build (offers "Uber-rain"); off unless set.
extern bool GCascadeInternalBuild;

// "New_F" with its placeholder (the first back-quote not after a backslash
// and the first "~" after it) replaced by Description. The text is never
// used as a format: any other "%" stays as it is.
FString FormatCascadeNewLabel(const FString& Description);

// A menu entry of a module class: its label and its position in the module class list.
struct FCascadeModuleEntry
{
    FString Label;
    int32 ClassIndex = 0;
};
struct FCascadeModuleEntryLists
{
    TArray<FCascadeModuleEntry> TypeData;
    TArray<FCascadeModuleEntry> Modules;
    bool bBuilt = false;
};

class WxMBCascadeBkg : public FEditorMenu
{
public:
    // The engine's background menu: one new-emitter item per emitter class
    // (ids 12359 on, at most eleven), then "Select Particle System".
    explicit WxMBCascadeBkg(FCascadeEditor* Cascade);

protected:
    WxMBCascadeBkg() = default;
};

// The new-emitter items (ids 12359 + list position) of the emitter classes
// Offer accepts; after the item at list position 9
// "Error_MoreEmitterTypesThanSlots" is shown and the rest are left out.
void AppendCascadeNewEmitterItems(FEditorMenu& Menu, const std::function<bool(UClass*)>& Offer);

class WxMBCascadeEmitterBkg : public FEditorMenu
{
public:
    // The engine's emitter menu of the selected emitter (empty without one).
    WxMBCascadeEmitterBkg(FCascadeEditor* Cascade, int32 Sections);

    // The menu's module entry lists, built on the first menu of the process.
    virtual void BuildModuleLists();
    virtual void AppendEmitterSection();
    virtual void AppendTypeDataSection();
    virtual void AppendModuleSection();
    // The sections a derived menu keeps as the engine's.
    void AppendSelectedModuleSection();
    void AppendParticleSystemSection();

    // The lists this menu uses (the engine menu's: once per process).
    virtual FCascadeModuleEntryLists& GetModuleLists();
    // Whether a category submenu offers the module class (the engine: every one).
    virtual bool OffersCategoryModule(UClass* /*ModuleClass*/) const { return true; }

    FEditorMenu* EmitterMenu = nullptr;
    FEditorMenu* TypeDataMenu = nullptr;
    TArray<FEditorMenu*> ModuleMenus;

protected:
    // Nothing built: the derived menu runs its own steps.
    WxMBCascadeEmitterBkg(FCascadeEditor* InCascade, int32 InSections, bool /*bEmpty*/)
        : Cascade(InCascade), Sections(InSections)
    {
    }
    bool UseSubMenus() const;
    // The five emitter commands (and "Uber-rain" in an internal build).
    static void AppendEmitterCommands(FEditorMenu& Menu);
    // Appends Items as a submenu (Id, Label) or directly.
    FEditorMenu* AppendSection(int32 Id, const FString& Label, std::shared_ptr<FEditorMenu> Items);

    FCascadeEditor* Cascade = nullptr;
    int32 Sections = 0;
};
