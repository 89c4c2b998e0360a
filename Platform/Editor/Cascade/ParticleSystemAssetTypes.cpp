/*
 * Ties particle systems into the editor's asset handling: creating them, listing and opening them
 * in the browser, and preparing a component for thumbnails. These paths share one hooks object,
 * which may replace the system class or the component and supplies the call that opens the editor.
 * Where the class or component hook is unset or answers null, the engine's own is used, so both
 * helpers work before anything is installed.
 */
#include "Platform/Editor/Cascade/ParticleSystemAssetTypes.h"

#include "Platform/Engine/ParticleSystemComponent.h"

IMPLEMENT_CLASS(UParticleSystemFactoryNew)
IMPLEMENT_CLASS(UGenericBrowserType_ParticleSystem)
IMPLEMENT_CLASS(UParticleSystemThumbnailRenderer)

FParticleSystemEditorHooks& GetParticleSystemEditorHooks()
{
    // Built on the first call, so hooks can be installed during static initialisation in another
    // file without depending on the order of files.
    static FParticleSystemEditorHooks Hooks;
    return Hooks;
}

UClass* GetEditorParticleSystemClass()
{
    const FParticleSystemEditorHooks& Hooks = GetParticleSystemEditorHooks();
    // Calling an empty std::function throws, hence the test before the call; the next line covers
    // a hook that answers null.
    UClass* Class = Hooks.GetParticleSystemClass ? Hooks.GetParticleSystemClass() : nullptr;
    return Class ? Class : UParticleSystem::StaticClass();
}

UParticleSystemComponent* CreateEditorParticleSystemComponent()
{
    const FParticleSystemEditorHooks& Hooks = GetParticleSystemEditorHooks();
    UParticleSystemComponent* Component =
        Hooks.CreateParticleSystemComponent ? Hooks.CreateParticleSystemComponent() : nullptr;
    return Component ? Component : ConstructObject<UParticleSystemComponent>(GetTransientPackage());
}

UParticleSystemFactoryNew::UParticleSystemFactoryNew()
{
    bCreateNew = true;
    bEditAfterNew = true;
    Description = TEXT("ParticleSystem");
}

UClass* UParticleSystemFactoryNew::ResolveSupportedClass()
{
    return GetEditorParticleSystemClass();
}

UObject* UParticleSystemFactoryNew::FactoryCreateNew(UClass* Class, UObject* InParent, FName Name,
                                                     EObjectFlags Flags, UObject* Context)
{
    UClass* SystemClass = GetEditorParticleSystemClass();
    // The requested class is kept only if it is the editor's system class or derives from it. With
    // a game class hooked in, a request for plain UParticleSystem therefore makes the game class.
    return UFactory::FactoryCreateNew(Class && Class->IsChildOf(SystemClass) ? Class : SystemClass, InParent,
                                      Name, Flags, Context);
}

void UGenericBrowserType_ParticleSystem::Init()
{
    // The class is read once, here, so a hook installed after Init doesn't change this entry.
    SupportInfo.emplace_back(GetEditorParticleSystemClass(), FColor(255, 255, 255, 255),
                             MakeContextMenu<WxMBGenericBrowserContext>());
    SupportInfo.back().ContextMenu->AppendCommonObjectItems();
}

bool UGenericBrowserType_ParticleSystem::ShowObjectEditor(UObject* Object)
{
    auto* System = Cast<UParticleSystem>(Object);
    const FParticleSystemEditorHooks& Hooks = GetParticleSystemEditorHooks();
    return System && Hooks.OpenParticleEditor && Hooks.OpenParticleEditor(System);
}

void UParticleSystemThumbnailRenderer::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The map holds raw pointers the collector can't see by itself, so both key and value are
    // reported.
    UThumbnailRenderer::AddReferencedObjects(Out);
    for (const auto& [System, Component] : Components)
    {
        Out.push_back(System);
        Out.push_back(Component);
    }
}

int32 UParticleSystemThumbnailRenderer::WarmUpComponent(UParticleSystemComponent* Component, float WarmupTime)
{
    if (!Component)
        return 0;
    constexpr float Step = 0.02f;
    int32 Ticks = 0;
    // Activation comes before the loop, so a WarmupTime of zero or less still activates the
    // component but runs no ticks and answers 0.
    Component->ActivateSystem();
    // Times counted in whole steps: 0.1 s is five steps, not six after float sums drift.
    while (float(Ticks) * Step < WarmupTime - 1e-5f)
    {
        Component->Tick(Step);
        ++Ticks;
    }
    return Ticks;
}

UParticleSystemComponent* UParticleSystemThumbnailRenderer::PrepareComponent(UParticleSystem* System)
{
    if (!System)
        return nullptr;
    // A reference into the map: the lookup inserts null for a new system, and the assignment below
    // fills that entry.
    UParticleSystemComponent*& Component = Components[System];
    if (!Component)
    {
        Component = CreateEditorParticleSystemComponent();
        Component->SetTransform(FMatrix::Identity);
    }
    Component->SetTemplate(System);
    // Outside the first-use branch, so a cached component is activated and ticked again on each
    // call: 50 ticks at the default of 1 second.
    if (Component->WarmupTime == 0.0f)
        WarmUpComponent(Component, ThumbnailWarmup);
    return Component;
}
