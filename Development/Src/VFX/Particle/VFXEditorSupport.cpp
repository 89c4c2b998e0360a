/*
 * Keeps the editors' one shared record and the ownership of its two clipboard objects. Replace and
 * Take carry the slot logic for both kinds: objects enter the root set when stored and leave it
 * when replaced, cleared or taken.
 */
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"

#include "Platform/Core/Object/Object.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"

#include <algorithm>
#include <new>

FVFXEditorSupport* GVFXEditorSupport = nullptr;

namespace
{
// Takes a held object into the root set (the record is its only holder).
void Hold(UObject* Object)
{
    if (Object)
        Object->AddToRoot();
}

// Lets go of a held object; destroys it when bDestroy.
void Release(UObject* Object, bool bDestroy)
{
    if (!Object)
        return;
    // Unrooted on both paths; only the destroying one goes on to end the object.
    Object->RemoveFromRoot();
    if (bDestroy)
        Object->ConditionalDestroy();
}

template <class T> void Replace(T*& Slot, T* NewObject)
{
    // Storing the object already held must do nothing: going on would destroy it and then keep a
    // pointer to it.
    if (Slot == NewObject)
        return;
    Release(Slot, true);
    Slot = NewObject;
    Hold(Slot);
}

template <class T> T* Take(T*& Slot)
{
    T* Object = Slot;
    // The object leaves the root set here, so a caller that keeps it has to hold it by its own
    // means.
    Release(Object, false);
    Slot = nullptr;
    return Object;
}
} // namespace

void FVFXEditorSupport::SetClipboardEmitter(UParticleEmitter* Emitter)
{
    Replace(ClipboardEmitter, Emitter);
}

void FVFXEditorSupport::SetClipboardModule(UParticleModule* Module)
{
    Replace(ClipboardModule, Module);
}

UParticleEmitter* FVFXEditorSupport::TakeClipboardEmitter()
{
    return Take(ClipboardEmitter);
}

UParticleModule* FVFXEditorSupport::TakeClipboardModule()
{
    return Take(ClipboardModule);
}

void FVFXEditorSupport::Clear()
{
    SetClipboardEmitter(nullptr);
    SetClipboardModule(nullptr);
    // Swapping with an empty array also gives the storage back, which clear() need not do.
    TArray<FCascadePreviewViewportClient*>().swap(ParticlePreviewClients);
    TArray<FEditorLevelViewportClient*>().swap(VorlViewportClients);
}

void FVFXEditorSupport::RemovePreviewClient(FCascadePreviewViewportClient* Client)
{
    if (!Client)
        return;
    ParticlePreviewClients.erase(
        std::remove(ParticlePreviewClients.begin(), ParticlePreviewClients.end(), Client),
        ParticlePreviewClients.end());
}

void CreateVFXEditorSupport()
{
    if (!GVFXEditorSupport)
        GVFXEditorSupport = new (std::nothrow) FVFXEditorSupport();
}

void DestroyVFXEditorSupport()
{
    if (!GVFXEditorSupport)
        return;
    // The record holds plain pointers, so deleting it alone would leave the clipboard objects
    // rooted with nobody to release them.
    GVFXEditorSupport->Clear();
    delete GVFXEditorSupport;
    GVFXEditorSupport = nullptr;
}

FVFXEditorSupport* GetVFXEditorSupport()
{
    return GVFXEditorSupport;
}

bool HasVFXEditorSupport()
{
    return GVFXEditorSupport != nullptr;
}
