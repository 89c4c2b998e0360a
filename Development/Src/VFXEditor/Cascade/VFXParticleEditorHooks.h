// The editor's particle-system entries (factory, browser type, thumbnail)
// asking the effect hook object for the class and the component.
#pragma once

void InstallVFXParticleEditorHooks();
