/*
 * Checks the class table of the VFX package: registering twice leaves the same 79 class objects,
 * their names are unique and start with VFX, and a sample of classes derives from the expected
 * engine or package bases. The first test reads the shared registry through a helper that filters
 * by package. The second asks the classes directly through StaticClass, so it does not call the
 * registration itself.
 */
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXDistributions.h"
#include "VFXTestKit.h"

#include <set>

namespace
{
// Keeps the registry's order, so two results compare equal only if the same class objects stand in
// the same places.
TArray<UClass*> VFXPackageClasses()
{
    TArray<UClass*> Out;
    for (UClass* Class : GetRegisteredClasses())
        if (Class->GetPackageName() == FName(TEXT("VFX")))
            Out.push_back(Class);
    return Out;
}
} // namespace

TEST(VFXClasses, RegistrationMakesEveryClassOnce)
{
    // A getter used before the registration makes its class; the registration skips it.
    UClass* Early = UVFXMatrix::StaticClass();
    // The count is 79 although the getter has already made one class: it covers the whole package,
    // not just the classes newly made. That is why the second call must give 79 too.
    EXPECT_EQ(RegisterVFXClasses(), 79);
    const TArray<UClass*> First = VFXPackageClasses();
    EXPECT_EQ(First.size(), 79u);
    EXPECT_EQ(RegisterVFXClasses(), 79);
    EXPECT_EQ(VFXPackageClasses(), First) << "a second registration made new class objects";
    EXPECT_EQ(FindClass(FString(TEXT("VFX.VFXMatrix"))), Early);

    std::set<std::string> Names;
    for (UClass* Class : First)
    {
        // insert reports false in its second member for a name already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(Names.insert(Class->GetName().ToUtf8()).second) << Class->GetName().ToUtf8();
        EXPECT_EQ(Class->GetName().ToUtf8().rfind("VFX", 0), 0u) << Class->GetName().ToUtf8();
    }
    for (const char* Name :
         {"VFXParticleModuleBound2", "VFXParticleModuleLight2", "VFXParticleModuleTypeDataTrail2",
          "VFXParticleModuleTypeDataTrail3", "VFXParticleModuleTypeDataBlur2",
          "VFXParticleModuleTypeDataShapeTail2", "VFXEmitter", "VFXPointLight"})
        EXPECT_NE(FindClass(FString::FromUtf8(Name)), nullptr) << Name;
}

TEST(VFXClasses, ClassesSitUnderTheirEngineBases)
{
    struct FCase
    {
        UClass* Class;
        UClass* Base;
    };
    // The bases are a mix: engine module bases, the package's own classes (as for Light2 under
    // Light), and engine emitter, component, actor and distribution classes.
    const FCase Cases[] = {
        {UVFXParticleModuleVelocity::StaticClass(), UParticleModuleVelocityBase::StaticClass()},
        {UVFXParticleModuleRotation::StaticClass(), UParticleModuleRotationBase::StaticClass()},
        {UVFXParticleModulePivotOffset::StaticClass(), UParticleModuleSubUVBase::StaticClass()},
        {UVFXParticleModuleCalcOrder::StaticClass(), UVFXParticleModule::StaticClass()},
        {UVFXParticleModuleLight2::StaticClass(), UVFXParticleModuleLight::StaticClass()},
        {UVFXParticleModuleRequired::StaticClass(), UParticleModuleRequired::StaticClass()},
        {UVFXParticleSpriteEmitter::StaticClass(), UParticleSpriteEmitter::StaticClass()},
        {UVFXParticleSystemComponent::StaticClass(), UParticleSystemComponent::StaticClass()},
        {AVFXEmitter::StaticClass(), AEmitter::StaticClass()},
        {UVFXDistributionFloatUniformFrame::StaticClass(), UDistributionFloat::StaticClass()},
    };
    for (const FCase& C : Cases)
        EXPECT_TRUE(C.Class->IsChildOf(C.Base)) << C.Class->GetName().ToUtf8();
}
