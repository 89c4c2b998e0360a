/*
 * Builds the right-click menus by overriding single steps of the base menu: which emitter classes
 * are offered, which module lists are used and which modules pass the filter. The class lists
 * themselves live with the CascadeOps functions called here.
 */
#include "Development/Src/VFXEditor/Cascade/VFXCascadeMenus.h"

#include "Development/Src/VFXEditor/CascadeOps/VFXCascadeClassLists.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"

WxVFXMBCascadeBkg::WxVFXMBCascadeBkg(FCascadeEditor* Cascade)
{
    AppendCascadeNewEmitterItems(*this, VFXCascadeOffersEmitterClass);
    if (Cascade && Cascade->SelectedEmitter)
    {
        AppendSeparator();
        Append(IDM_CASCADE_DELETE_EMITTER, LocalizeCascade(TEXT("DeleteEmitter")));
    }
}

// Virtual calls made while the base constructor runs can't reach the overrides below, so the
// sections are built here, after the menu fields are emptied. The order of the Append calls is the
// order of the sections in the menu.
WxVFXMBCascadeEmitterBkg::WxVFXMBCascadeEmitterBkg(FCascadeEditor* InCascade, int32 InSections)
    : WxMBCascadeEmitterBkg(InCascade, InSections, true)
{
    if (!Cascade || !Cascade->SelectedEmitter)
        return;
    EmitterMenu = nullptr;
    TypeDataMenu = nullptr;
    ModuleMenus.clear();
    BuildModuleLists();
    AppendEmitterSection();
    AppendSelectedModuleSection();
    AppendTypeDataSection();
    AppendModuleSection();
}

void WxVFXMBCascadeEmitterBkg::BuildModuleLists()
{
    // Built once per process by the lists' owner.
    GetVFXCascadeModuleLists();
}

FCascadeModuleEntryLists& WxVFXMBCascadeEmitterBkg::GetModuleLists()
{
    return GetVFXCascadeModuleLists();
}

bool WxVFXMBCascadeEmitterBkg::OffersCategoryModule(UClass* ModuleClass) const
{
    return VFXCascadeOffersCategoryModule(ModuleClass);
}

void WxVFXMBCascadeEmitterBkg::AppendEmitterSection()
{
    if (!(Sections & CASCADE_MENU_EMITTER))
        return;
    auto Items = std::make_shared<FEditorMenu>();
    // The new-emitter items join this section only in submenu mode; the emitter commands follow in
    // both modes.
    if (UseSubMenus())
        AppendCascadeNewEmitterItems(*Items, VFXCascadeOffersEmitterClass);
    AppendEmitterCommands(*Items);
    EmitterMenu = AppendSection(IDM_CASCADE_EMITTER_SUBMENU, LocalizeCascade(TEXT("Emitter")), std::move(Items));
    AppendSeparator();
}
