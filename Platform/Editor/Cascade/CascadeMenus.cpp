#include "Platform/Editor/Cascade/CascadeMenus.h"

#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Editor/EditorMessage.h"

bool GCascadeInternalBuild = false;

FString FormatCascadeNewLabel(const FString& Description)
{
    const FString Format = LocalizeCascade(TEXT("New_F"));
    const std::u16string& Text = Format.Str();
    size_t Quote = std::u16string::npos;
    for (size_t I = 0; I < Text.size(); ++I)
        if (Text[I] == u'`' && (I == 0 || Text[I - 1] != u'\\'))
        {
            Quote = I;
            break;
        }
    if (Quote == std::u16string::npos)
        return Format;
    const size_t Tilde = Text.find(u'~', Quote + 1);
    if (Tilde == std::u16string::npos)
        return Format;
    std::u16string Out = Text.substr(0, Quote);
    Out += Text.substr(Quote + 1, Tilde - Quote - 1);
    Out += Description.Str();
    Out += Text.substr(Tilde + 1);
    return FString(Out);
}

void AppendCascadeNewEmitterItems(FEditorMenu& Menu, const std::function<bool(UClass*)>& Offer)
{
    const TArray<UClass*>& Classes = GetCascadeEmitterClasses();
    for (int32 I = 0; I < int32(Classes.size()); ++I)
    {
        if (!Offer(Classes[size_t(I)]))
            continue;
        Menu.Append(IDM_CASCADE_NEW_EMITTER_START + I,
                    FormatCascadeNewLabel(GetCascadeClassDescription(Classes[size_t(I)])));
        if (I + 1 == 10)
        {
            appMessageBox(AMT_OK, FString(), LocalizeCascade(TEXT("Error_MoreEmitterTypesThanSlots")));
            break;
        }
    }
}

WxMBCascadeBkg::WxMBCascadeBkg(FCascadeEditor* /*Cascade*/)
{
    AppendCascadeNewEmitterItems(*this, [](UClass*) { return true; });
    AppendSeparator();
    Append(IDM_CASCADE_SELECT_PARTICLESYSTEM, LocalizeCascade(TEXT("SelectParticleSystem")));
}

WxMBCascadeEmitterBkg::WxMBCascadeEmitterBkg(FCascadeEditor* InCascade, int32 InSections)
    : Cascade(InCascade), Sections(InSections)
{
    if (!Cascade || !Cascade->SelectedEmitter)
        return;
    BuildModuleLists();
    AppendEmitterSection();
    AppendParticleSystemSection();
    AppendSelectedModuleSection();
    AppendTypeDataSection();
    AppendModuleSection();
}

FCascadeModuleEntryLists& WxMBCascadeEmitterBkg::GetModuleLists()
{
    static FCascadeModuleEntryLists Lists;
    return Lists;
}

bool WxMBCascadeEmitterBkg::UseSubMenus() const
{
    return Cascade && Cascade->EditorOptions && (Cascade->EditorOptions->Flags & CASCADE_OPTION_SUBMENUS) != 0;
}

void WxMBCascadeEmitterBkg::BuildModuleLists()
{
    FCascadeModuleEntryLists& Lists = GetModuleLists();
    if (Lists.bBuilt)
        return;
    Lists = {};
    const TArray<UClass*>& Classes = GetCascadeModuleClasses();
    for (int32 I = 0; I < int32(Classes.size()); ++I)
    {
        UClass* Class = Classes[size_t(I)];
        FCascadeModuleEntry Entry{GetCascadeClassDescription(Class), I};
        if (Class->IsChildOf(UParticleModuleTypeDataBase::StaticClass()))
            Lists.TypeData.push_back(std::move(Entry));
        else
            Lists.Modules.push_back(std::move(Entry));
    }
    Lists.bBuilt = true;
}

FEditorMenu* WxMBCascadeEmitterBkg::AppendSection(int32 Id, const FString& Label,
                                                  std::shared_ptr<FEditorMenu> Items)
{
    if (UseSubMenus())
    {
        FEditorMenu* Raw = Items.get();
        AppendSubMenu(Id, Label, std::move(Items));
        return Raw;
    }
    for (const FEditorMenuItem& Item : Items->GetItems())
    {
        if (Item.IsSeparator())
            AppendSeparator();
        else
            Append(Item.Id, Item.Label, Item.Help, Item.Kind);
    }
    return nullptr;
}

void WxMBCascadeEmitterBkg::AppendEmitterCommands(FEditorMenu& Menu)
{
    Menu.Append(IDM_CASCADE_RENAME_EMITTER, LocalizeCascade(TEXT("RenameEmitter")));
    Menu.Append(IDM_CASCADE_DUPLICATE_EMITTER, LocalizeCascade(TEXT("DuplicateEmitter")));
    Menu.Append(IDM_CASCADE_DUPLICATE_SHARE_EMITTER, LocalizeCascade(TEXT("DuplicateShareEmitter")));
    Menu.Append(IDM_CASCADE_DELETE_EMITTER, LocalizeCascade(TEXT("DeleteEmitter")));
    Menu.Append(IDM_CASCADE_EXPORT_EMITTER, LocalizeCascade(TEXT("ExportEmitter")));
    if (GCascadeInternalBuild)
    {
        Menu.AppendSeparator();
        Menu.Append(IDM_CASCADE_UBER_RAIN, FString(TEXT("Uber-rain")));
    }
}

void WxMBCascadeEmitterBkg::AppendEmitterSection()
{
    if (!(Sections & CASCADE_MENU_EMITTER))
        return;
    auto Items = std::make_shared<FEditorMenu>();
    // In a submenu, new emitters of every class head it.
    if (UseSubMenus())
        AppendCascadeNewEmitterItems(*Items, [](UClass*) { return true; });
    AppendEmitterCommands(*Items);
    EmitterMenu = AppendSection(IDM_CASCADE_EMITTER_SUBMENU, LocalizeCascade(TEXT("Emitter")), std::move(Items));
    AppendSeparator();
}

void WxMBCascadeEmitterBkg::AppendParticleSystemSection()
{
    if (!(Sections & CASCADE_MENU_PARTICLESYSTEM))
        return;
    Append(IDM_CASCADE_SELECT_PARTICLESYSTEM, LocalizeCascade(TEXT("SelectParticleSystem")));
    AppendSeparator();
}

void WxMBCascadeEmitterBkg::AppendSelectedModuleSection()
{
    Append(IDM_CASCADE_ENABLE_MODULE, LocalizeCascade(TEXT("EnableModule")));
    AppendSeparator();
}

void WxMBCascadeEmitterBkg::AppendTypeDataSection()
{
    const FCascadeModuleEntryLists& Lists = GetModuleLists();
    if (!(Sections & CASCADE_MENU_TYPEDATA) || Lists.TypeData.empty())
        return;
    auto Items = std::make_shared<FEditorMenu>();
    for (const FCascadeModuleEntry& Entry : Lists.TypeData)
        Items->Append(IDM_CASCADE_NEW_MODULE_START + Entry.ClassIndex, Entry.Label);
    TypeDataMenu = AppendSection(IDM_CASCADE_TYPEDATA_SUBMENU, LocalizeCascade(TEXT("TypeData")), std::move(Items));
    AppendSeparator();
}

void WxMBCascadeEmitterBkg::AppendModuleSection()
{
    const FCascadeModuleEntryLists& Lists = GetModuleLists();
    if (!(Sections & CASCADE_MENU_MODULES) || Lists.Modules.empty())
        return;
    if (!UseSubMenus())
    {
        for (const FCascadeModuleEntry& Entry : Lists.Modules)
            Append(IDM_CASCADE_NEW_MODULE_START + Entry.ClassIndex, Entry.Label);
        return;
    }
    // One submenu per category, of the module classes below it.
    const TArray<UClass*>& Classes = GetCascadeModuleClasses();
    int32 SubMenuId = IDM_CASCADE_MODULE_SUBMENU_START;
    for (UClass* Category : GetCascadeModuleCategories())
    {
        if (Category == UParticleModuleTypeDataBase::StaticClass() || Category == UParticleModule::StaticClass())
            continue;
        auto Menu = std::make_shared<FEditorMenu>();
        for (int32 I = 0; I < int32(Classes.size()); ++I)
        {
            UClass* Class = Classes[size_t(I)];
            if (!Class->IsChildOf(Category) || !Cast<UParticleModule>(Class->GetDefaultObject()) ||
                !OffersCategoryModule(Class))
                continue;
            Menu->Append(IDM_CASCADE_NEW_MODULE_START + I, GetCascadeClassDescription(Class));
        }
        ModuleMenus.push_back(Menu.get());
        AppendSubMenu(SubMenuId++, GetCascadeClassDescription(Category), std::move(Menu));
    }
}
