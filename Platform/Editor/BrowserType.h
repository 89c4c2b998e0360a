// Browser types: what the generic browser knows of each kind of asset (its
// classes, thumbnail border colour, right-click menu and edit behaviour), and
// the registry that makes one of each.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Editor/EditorMenu.h"

#include <functional>
#include <memory>

// One class a browser type lists.
struct FGenericSupportInfo
{
    UClass* Class = nullptr;
    FColor BorderColor;
    // Object flags an object must carry (all of them) to be listed; 0: any.
    uint64 Flags = 0;
    WxMBGenericBrowserContext* ContextMenu = nullptr; // owned by the browser type
    int32 Reserved0 = 0;
    int32 Reserved1 = 0;

    FGenericSupportInfo() = default;
    FGenericSupportInfo(UClass* InClass, const FColor& InBorderColor,
                        WxMBGenericBrowserContext* InContextMenu, uint64 InFlags = 0)
        : Class(InClass), BorderColor(InBorderColor), Flags(InFlags), ContextMenu(InContextMenu)
    {
    }
};

class UGenericBrowserType : public UObject
{
    DECLARE_CLASS(UGenericBrowserType, UObject, CLASS_Abstract, Editor)

public:
    ~UGenericBrowserType() override;

    TArray<FGenericSupportInfo> SupportInfo;
    FString Description;

    // Set-up, once, when the registry makes the type: menus and support entries.
    virtual void Init() {}
    // The object editor of every selected object this type supports; true
    // when any call reported it handled.
    virtual bool ShowObjectEditor();
    // The object editor of one object; false (nothing opened) by default.
    virtual bool ShowObjectEditor(UObject* Object);
    // A property window for every selected supported object / for one object
    // (through GOpenPropertyWindowFrame; false when none is installed).
    virtual bool ShowObjectProperties();
    virtual bool ShowObjectProperties(UObject* Object);
    // A command of the type's own menu items; empty by default.
    virtual void InvokeCustomCommand(int32 Command, UObject* Object);
    // The command for every selected supported object.
    virtual void InvokeCustomCommand(int32 Command);
    // Double-click: the object editor.
    virtual void DoubleClick(UObject* Object);
    virtual void DoubleClick();
    // Asked before an object of the type is deleted; true lets it go.
    virtual bool NotifyPreDeleteObject(UObject* Object);

    // Whether an entry lists Object: its class is an entry's class or a
    // subclass, and it carries the entry's flags.
    bool Supports(const UObject* Object) const;
    // Of the entry that lists Object; white / nullptr when none does.
    FColor GetBorderColor(const UObject* Object) const;
    WxMBGenericBrowserContext* GetContextMenu(const UObject* Object) const;

    // Keeps a menu for as long as the type lives and answers it.
    template <class TMenu> TMenu* MakeContextMenu()
    {
        auto Menu = std::make_unique<TMenu>();
        TMenu* Raw = Menu.get();
        OwnedMenus.push_back(std::move(Menu));
        return Raw;
    }

protected:
    const FGenericSupportInfo* FindSupportInfo(const UObject* Object) const;
    // The selected objects this type supports.
    TArray<UObject*> GetSupportedSelection() const;

private:
    TArray<std::unique_ptr<WxMBGenericBrowserContext>> OwnedMenus;
};

// What a game adds to the browser types: items in their menus and handlers
// for their commands.
struct FGenericBrowserTypeHooks
{
    // After each type's Init (its menus and entries made).
    std::function<void(UGenericBrowserType&)> PostInit;
    // A command of the skeletal mesh type's menu on one object, before the
    // type's own handling; true when the hook handled it.
    std::function<bool(UGenericBrowserType&, int32 Command, UObject* Object)> InvokeCustomCommand;
};
FGenericBrowserTypeHooks& GetGenericBrowserTypeHooks();

// Skeletal meshes, with the common items in their menu.
class UGenericBrowserType_SkeletalMesh : public UGenericBrowserType
{
    DECLARE_CLASS(UGenericBrowserType_SkeletalMesh, UGenericBrowserType, CLASS_None, UnrealEd)
public:
    void Init() override;
    using UGenericBrowserType::InvokeCustomCommand;
    void InvokeCustomCommand(int32 Command, UObject* Object) override;
};

// One object of every non-abstract browser type class, made in the transient
// package (rooted) and Init'ed once, in class registration order. Made on the
// first call, and again when the object table was emptied since.
const TArray<UGenericBrowserType*>& GetGenericBrowserTypes();
// The first browser type that supports Object; nullptr when none does.
UGenericBrowserType* FindBrowserTypeFor(const UObject* Object);
// Forgets the types (they are left to the collector); the next call makes new ones.
void ResetGenericBrowserTypes();

// Opens a property window frame on an object (installed by the window layer;
// empty when there are no windows).
extern std::function<void(UObject*)> GOpenPropertyWindowFrame;

// The selection the browser works on: GEditor's selected objects unless a
// source is installed (tests, or a browser with a selection of its own).
void appSetGenericBrowserSelectionSource(std::function<TArray<UObject*>()> Source);
TArray<UObject*> appGetGenericBrowserSelection();

// The browser's command 13108 on Selected: with more than four objects it
// first asks "OpenObjectEditorAreYouSure_F" (yes/no); then the object editor
// of each object Type supports (with no Type: of each object through the
// browser type that supports it). False when the question was declined or
// nothing reported an object handled.
bool appOpenObjectEditorForSelection(UGenericBrowserType* Type, const TArray<UObject*>& Selected);
