// The game particle editor's emitter and module operations: they create,
// name, copy, paste and delete emitters and modules of the game's particle
// classes. WxVFXCascade's overrides of the base editor's operations call
// these; they work on the base editor's edited system and selection and
// need no window, so tests drive them on a bare FCascadeEditor.
#pragma once

#include "Platform/Editor/Cascade/CascadeEditor.h"

// An editor colour for a new emitter's required module or a new module:
// three appRand draws (red, green, blue), opaque.
FColor MakeRandomEditorColor();

// Clears the burst mark (VFXEMIT_SpawnDisabled) on every effect emitter of
// System whose name is the burst module's target name (both name parts);
// other emitters, and modules that are no burst-emitter module, are left alone.
void ClearBurstMarks(UParticleSystem* System, const UParticleModule* BurstModule);

// Asks for a new name of the selected emitter (transaction "EmitterRename");
// the name is made unique in the system. Nothing without a selection; a
// cancelled or empty answer keeps the name.
void VFXCascadeRenameEmitter(FCascadeEditor& Editor);
// A new effect sprite emitter of the class at ClassIndex of the emitter
// class list, appended to the system (no transaction). Another class is
// refused with "Prompt_4". The caller redraws the outliner's time line.
void VFXCascadeNewEmitter(FCascadeEditor& Editor, int32 ClassIndex);
// A module of the class at ModuleClassIndex of the module class list on
// every LOD level of the selected emitter (transaction "CreateNewModule").
// Nothing without a selected emitter or off the top LOD level; a second
// type-data module is refused with "Error_TypeDataModuleAlreadyPresent".
void VFXCascadeCreateNewModule(FCascadeEditor& Editor, int32 ModuleClassIndex);
// Clears the marks that the selected emitter's burst modules left, then the
// base editor's delete; one undo step for both.
void VFXCascadeDeleteSelectedEmitter(FCascadeEditor& Editor);
// Takes the selected module out of every LOD level of the selected emitter
// (transaction "DeleteSelectedModule"), clearing the burst marks it left.
// Nothing off the top LOD level, nor for the required module.
void VFXCascadeDeleteSelectedModule(FCascadeEditor& Editor);
// A copy of Source named "<name>_Dup" (made unique) appended to DestSystem;
// with bShare the copy's modules are Source's own (required modules are
// always copied). While the support record holds duplicates the copy goes
// to the clipboard instead and the answer is false; false (with "Prompt_4")
// for a class other than the engine's and the game's sprite emitter.
bool VFXCascadeDuplicateEmitter(FCascadeEditor& Editor, UParticleEmitter* Source, UParticleSystem* DestSystem,
                                bool bShare);
// A copy of Module onto the support record's clipboard; false without a
// module or a record.
bool VFXCascadeCopyModule(FCascadeEditor& Editor, UParticleModule* Module);
// A copy of Emitter (taken off the clipboard by the caller), "_Dup" taken
// out of its name first, into DestSystem, whose emitters first get the LOD
// levels the emitter has. Emitter itself stays the caller's.
void VFXCascadePasteEmitter(FCascadeEditor& Editor, UParticleEmitter* Emitter, UParticleSystem* DestSystem);
// A copy of Module (taken off the clipboard by the caller) into every LOD
// level of Emitter; the pasted object itself is destroyed.
void VFXCascadePasteModule(FCascadeEditor& Editor, UParticleModule* Module, UParticleEmitter* Emitter);
