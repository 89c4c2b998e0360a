// The effect editor package's classes in registration order, as the game
// module's lists (QuorGameClassList.h): C(Class, Config) for a class that is
// built, P(Class, Config) for one that is not here yet (kept as a row, so
// counts and order hold). Building a class: include its header in
// VFXEditorModule.cpp and turn its P into C.
//
// The four commandlets are registered with class flags bits 3 and 28, and
// their class-construction step sets the default object's flag word to
// CMDLET_Default (bits 0, 1, 2 and 4).
#pragma once

// clang-format off

// "VFXEditor".
#define VDK_VFXEDITOR_CLASS_LIST(C, P) \
    C(UZwRatioCurveScalerCommandlet, Engine) \
    C(UZwReCompileMaterialCommandlet, Engine) \
    C(UZwSerchVFXBurstEmitterDataCommandlet, Engine) \
    C(UZwVisvleCheckCommandlet, Engine) \
    C(UVFXGenericBrowserType_VFXExcelData, Engine) \
    C(UVFXGenericBrowserType_VFXMoca, Engine) \
    C(UVFXGenericBrowserType_VFXSpriteSet, Engine) \
    C(UVFXGenericBrowserType_VFXVertexSet, Engine) \
    C(UVFXMocaLabelRenderer, Engine) \
    C(UVFXSpriteSetFactoryNew, Engine) \
    C(UVFXSpriteSetLabelRenderer, Engine) \
    P(UVFXSpriteSetPreviewComponent, Engine) \
    C(UVFXVertexSetFactoryNew, Engine) \
    C(UVFXVertexSetLabelRenderer, Engine) \
    C(UVFXVertexSetPreviewComponent, Engine)

// The "VFX" module classes whose accessors the package reaches (the
// effect library's own accessors; not run by the registrant).
#define VDK_VFXEDITOR_VFX_MODULE_LIST(C, P) \
    C(UVFXParticleModuleLifeLoop, Engine) \
    C(UVFXParticleModuleAcceleration, Engine) \
    C(UVFXParticleModuleLocationMeshVertex, Engine) \
    C(UVFXParticleModuleVelocity, Engine) \
    C(UVFXParticleModuleAccelerationOverLifetime, Engine) \
    C(UVFXParticleModuleVelocityOverLifetime, Engine)

// clang-format on
