// The effect editors' shared record: their clipboard, the viewport clients
// of the open particle and Vorl editors and the collision-draw switch. The
// VFX manager makes it when it runs as the editor and frees it at exit, so
// it lives here, in the runtime; outside the editor it never exists. The
// editor-only operations (unique emitter names, menus, drawing helpers) are
// in the effect editor module (VFXEditor/Module).
#pragma once

#include "Platform/Core/FName.h"

class FCascadePreviewViewportClient;
class FEditorLevelViewportClient;
class UParticleEmitter;
class UParticleModule;
class UParticleSystem;

// A plain record: exactly one, reached through GVFXEditorSupport; made
// zero-initialised.
struct FVFXEditorSupport
{
    // Held for a later paste; owned: replacing or clearing destroys the
    // object. A held object stays in the root set so that no collection
    // frees it under the record.
    UParticleEmitter* ClipboardEmitter = nullptr;
    UParticleModule* ClipboardModule = nullptr;
    // The preview viewport client of every open particle editor.
    TArray<FCascadePreviewViewportClient*> ParticlePreviewClients;
    // The viewport client of every open Vorl editor viewport window.
    TArray<FEditorLevelViewportClient*> VorlViewportClients;
    // While non-zero, a duplicated emitter goes to the clipboard instead of
    // into the target system.
    int32 bHoldDuplicate = 0;
    // While non-zero, the collision emitters draw their shapes.
    int32 bShowCollision = 0;

    // Destroys the object the slot holds (if any), then stores the new one
    // (which may be null).
    void SetClipboardEmitter(UParticleEmitter* Emitter);
    void SetClipboardModule(UParticleModule* Module);
    // A paste: hands the held object over and empties the slot, without
    // destroying it.
    UParticleEmitter* TakeClipboardEmitter();
    UParticleModule* TakeClipboardModule();
    // Destroys both clipboard objects and empties both client lists.
    void Clear();
    // Removes every occurrence of Client; a null client is ignored.
    void RemovePreviewClient(FCascadePreviewViewportClient* Client);

    // A name for an emitter of System that no emitter other than Excluded
    // carries: BaseName itself, else <text>_0, <text>_1 ... where <text> is
    // BaseName's text without its number. Defined by the effect editor
    // module (VFXEditor/Module/VFXEditorSupport.cpp).
    static FName MakeUniqueEmitterName(const UParticleSystem* System, const UParticleEmitter* Excluded,
                                       FName BaseName);
};

extern FVFXEditorSupport* GVFXEditorSupport;

// Makes the record (zero-initialised) into GVFXEditorSupport; the global
// stays null when the allocation fails. A record that exists already is kept.
void CreateVFXEditorSupport();
// Clears and frees the record and nulls the global; nothing without one.
void DestroyVFXEditorSupport();
FVFXEditorSupport* GetVFXEditorSupport();
bool HasVFXEditorSupport();
