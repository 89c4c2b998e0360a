// The game's right-click menus of the emitter canvas: only the game's
// sprite emitter as a new emitter, and the module lists filtered to the
// game's classes.
#pragma once

#include "Platform/Editor/Cascade/CascadeMenus.h"

class WxVFXMBCascadeBkg : public WxMBCascadeBkg
{
public:
    explicit WxVFXMBCascadeBkg(FCascadeEditor* Cascade);
};

class WxVFXMBCascadeEmitterBkg : public WxMBCascadeEmitterBkg
{
public:
    WxVFXMBCascadeEmitterBkg(FCascadeEditor* Cascade, int32 Sections);

    void BuildModuleLists() override;
    void AppendEmitterSection() override;
    FCascadeModuleEntryLists& GetModuleLists() override;
    bool OffersCategoryModule(UClass* ModuleClass) const override;
};
