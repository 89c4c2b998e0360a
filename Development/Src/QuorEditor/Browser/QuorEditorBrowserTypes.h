// The generic browser's types for the game's data assets: the plan-data sheet
// store, the compiled battle script, the battle AI map, the message resource
// and the binary resource, with their right-click menus.
#pragma once

#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Editor/BrowserType.h"

// Runs the browser's object-editor command (IDM_GB_OPEN_EDITOR); for battle
// scripts it opens nothing.
inline constexpr int32 IDM_QUOR_TEST_RUN_SCRIPT = IDM_GB_OPEN_EDITOR;

class WxMBGenericBrowserContext_QuorPlanDataBase : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_QuorPlanDataBase();
};

// "test run script", then the common items.
class WxMBGenericBrowserContext_QuorBattleScriptBase : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_QuorBattleScriptBase();
};

// No items; not attached to any type.
class WxMBGenericBrowserContext_QuorBattleAImapBase : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_QuorBattleAImapBase() = default;
};

class WxMBGenericBrowserContext_QuorMessageResource : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_QuorMessageResource();
};

class WxMBGenericBrowserContext_QuorBinaryResource : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_QuorBinaryResource();
};

// Plan data: edit opens a property window frame on the object.
class UQuorEditorGenericBrowserType_QuorPlanData : public UGenericBrowserType
{
    DECLARE_CLASS(UQuorEditorGenericBrowserType_QuorPlanData, UGenericBrowserType, CLASS_None, QuorEditor)

public:
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    // Handled (true) once a frame was asked for; false when no window layer
    // is installed to open it.
    bool ShowObjectEditor(UObject* Object) override;
    void InvokeCustomCommand(int32 Command, UObject* Object) override;
    using UGenericBrowserType::InvokeCustomCommand;
};

// Battle scripts: edit does nothing and reports the object handled.
class UQuorEditorGenericBrowserType_QuorBattleScript : public UGenericBrowserType
{
    DECLARE_CLASS(UQuorEditorGenericBrowserType_QuorBattleScript, UGenericBrowserType, CLASS_None, QuorEditor)

public:
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject* Object) override;
    void InvokeCustomCommand(int32 Command, UObject* Object) override;
    using UGenericBrowserType::InvokeCustomCommand;
};

// Battle AI maps: lists nothing (its set-up adds no entry).
class UQuorEditorGenericBrowserType_QuorBattleAImap : public UGenericBrowserType
{
    DECLARE_CLASS(UQuorEditorGenericBrowserType_QuorBattleAImap, UGenericBrowserType, CLASS_None, QuorEditor)

public:
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject* Object) override;
    void InvokeCustomCommand(int32 Command, UObject* Object) override;
    using UGenericBrowserType::InvokeCustomCommand;
};

class UQuorEditorGenericBrowserType_QuorMessageResource : public UGenericBrowserType
{
    DECLARE_CLASS(UQuorEditorGenericBrowserType_QuorMessageResource, UGenericBrowserType, CLASS_None,
                  QuorEditor)

public:
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject* Object) override;
    void InvokeCustomCommand(int32 Command, UObject* Object) override;
    using UGenericBrowserType::InvokeCustomCommand;
};

class UQuorEditorGenericBrowserType_QuorBinaryResource : public UGenericBrowserType
{
    DECLARE_CLASS(UQuorEditorGenericBrowserType_QuorBinaryResource, UGenericBrowserType, CLASS_None,
                  QuorEditor)

public:
    void Init() override;
    using UGenericBrowserType::ShowObjectEditor;
    bool ShowObjectEditor(UObject* Object) override;
    void InvokeCustomCommand(int32 Command, UObject* Object) override;
    using UGenericBrowserType::InvokeCustomCommand;
};
