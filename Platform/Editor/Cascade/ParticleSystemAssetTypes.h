// The editor's entries for particle systems: the new-asset factory, the
// generic browser's type and the thumbnail renderer's preview component.
// The class they make, list and preview comes from a hook, so that a game
// with its own particle system class has its systems made and listed.
#pragma once

#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/Factory.h"
#include "Platform/Editor/Thumbnails.h"

#include <functional>
#include <unordered_map>

class UParticleSystem;
class UParticleSystemComponent;

struct FParticleSystemEditorHooks
{
    // The particle system class (engine: UParticleSystem).
    std::function<UClass*()> GetParticleSystemClass;
    // A new component without a template (engine: the engine's component).
    std::function<UParticleSystemComponent*()> CreateParticleSystemComponent;
    // Opens the particle editor on a system; false when nothing opened
    // (installed by the window layer).
    std::function<bool(UParticleSystem*)> OpenParticleEditor;
};
FParticleSystemEditorHooks& GetParticleSystemEditorHooks();
UClass* GetEditorParticleSystemClass();
UParticleSystemComponent* CreateEditorParticleSystemComponent();

class UParticleSystemFactoryNew : public UFactory
{
    DECLARE_CLASS(UParticleSystemFactoryNew, UFactory, CLASS_None, UnrealEd)
public:
    // Makes new systems and opens them for editing; "ParticleSystem".
    UParticleSystemFactoryNew();
    UClass* ResolveSupportedClass() override;
    UObject* FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                              UObject* Context) override;
};

class UGenericBrowserType_ParticleSystem : public UGenericBrowserType
{
    DECLARE_CLASS(UGenericBrowserType_ParticleSystem, UGenericBrowserType, CLASS_None, UnrealEd)
public:
    // One entry: the particle system class, in white, with the common items.
    void Init() override;
    // The particle editor (false for an object that is not a particle system).
    bool ShowObjectEditor(UObject* Object) override;
    using UGenericBrowserType::ShowObjectEditor;
};

class UParticleSystemThumbnailRenderer : public UThumbnailRenderer
{
    DECLARE_CLASS(UParticleSystemThumbnailRenderer, UThumbnailRenderer, CLASS_None, UnrealEd)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The system's preview component, made on first use (no template
    // passed, identity transform) with the system as its template, then
    // warmed up: a component without a warm-up time of its own is activated
    // and ticked in steps of 0.02 s until ThumbnailWarmup seconds.
    UParticleSystemComponent* PrepareComponent(UParticleSystem* System);
    // The warm-up ticks: steps of 0.02 s at accumulated times 0, 0.02, ...
    // while below WarmupTime; answers how many were run.
    static int32 WarmUpComponent(UParticleSystemComponent* Component, float WarmupTime);

    float ThumbnailWarmup = 1.0f;

private:
    std::unordered_map<UParticleSystem*, UParticleSystemComponent*> Components;
};
