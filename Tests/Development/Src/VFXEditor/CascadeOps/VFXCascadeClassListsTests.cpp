// The game particle editor's menu filters over the engine's class lists:
// the new-emitter class, the type-data and module entries and the classes
// the category submenus offer.
#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFXEditor/CascadeOps/VFXCascadeClassLists.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

class VFXCascadeClassListsTest : public FVFXTest
{
protected:
    // An entry holds only an index, so it is resolved through GetCascadeModuleClasses(). The
    // answer is right only for entries built from that same list in the same order.
    static bool Lists(const TArray<FCascadeModuleEntry>& Entries, UClass* Class)
    {
        const TArray<UClass*>& Classes = GetCascadeModuleClasses();
        return std::any_of(Entries.begin(), Entries.end(),
                           [&](const FCascadeModuleEntry& E)
                           { return Classes.at(size_t(E.ClassIndex)) == Class; });
    }
};

TEST_F(VFXCascadeClassListsTest, OnlyTheEffectSpriteEmitterIsOfferedAsANewEmitter)
{
    const TArray<UClass*>& Classes = GetCascadeEmitterClasses();
    // The engine's sprite emitter has to be in the list first. If it were missing, the comparison
    // below would pass without showing that the filter turns it down.
    ASSERT_NE(std::find(Classes.begin(), Classes.end(), UParticleSpriteEmitter::StaticClass()),
              Classes.end());
    TArray<UClass*> Offered;
    // The filter runs over the whole class list and copy_if keeps the order, so the comparison
    // below fails on an extra class as well as on a missing one.
    std::copy_if(Classes.begin(), Classes.end(), std::back_inserter(Offered), VFXCascadeOffersEmitterClass);
    EXPECT_EQ(Offered, TArray<UClass*>{UVFXParticleSpriteEmitter::StaticClass()});
    EXPECT_FALSE(VFXCascadeOffersEmitterClass(nullptr));
}

TEST_F(VFXCascadeClassListsTest, TypeDataEntriesLeaveOutTheEnginesMeshAndTrailKinds)
{
    // Built from the list that Lists() indexes into, which keeps each ClassIndex meaningful in the
    // checks below.
    const FCascadeModuleEntryLists Built = BuildVFXCascadeModuleLists(GetCascadeModuleClasses());
    // The two flags are the expected membership in each list. Both false means the class is
    // offered in neither, as for the engine's own mesh and trail kinds.
    struct FCase
    {
        UClass* Class;
        bool bTypeData;
        bool bModule;
    };
    const FCase Cases[] = {
        {UParticleModuleTypeDataMesh::StaticClass(), false, false},
        {UParticleModuleTypeDataTrail::StaticClass(), false, false},
        {UVFXParticleModuleTypeDataMesh::StaticClass(), true, false},
        {UVFXParticleModuleTypeDataMorph::StaticClass(), true, false},
        // A kind derived from the game's mesh kind stays.
        {UVFXParticleModuleTypeDataCollision::StaticClass(), true, false},
        {UVFXParticleModuleTypeDataTrail::StaticClass(), true, false},
        {UVFXParticleModuleTypeDataTrail2::StaticClass(), true, false},
        {UVFXParticleModuleTypeDataBlur::StaticClass(), true, false},
        {UParticleModuleLifetime::StaticClass(), false, true},
        {UVFXParticleModuleLifeLoop::StaticClass(), false, true},
        // The flat module list filters nothing.
        {UParticleModuleOrientationAxisLock::StaticClass(), false, true},
    };
    for (const FCase& Case : Cases)
    {
        // All rows share the two checks below, so the trace names the class of a failing one.
        SCOPED_TRACE(Utf8(Case.Class->GetName()));
        EXPECT_EQ(Lists(Built.TypeData, Case.Class), Case.bTypeData);
        EXPECT_EQ(Lists(Built.Modules, Case.Class), Case.bModule);
    }
    EXPECT_TRUE(Built.bBuilt);

    // Every class is in one list at most, and every non-type-data class in the modules.
    const TArray<UClass*>& Classes = GetCascadeModuleClasses();
    // Counts every type-data class, including the kinds left out of the TypeData entries. With 20
    // classes of which 6 are type data, Modules must hold 14, however many of the 6 are offered.
    const size_t TypeDataClasses = size_t(
        std::count_if(Classes.begin(), Classes.end(),
                      [](UClass* C) { return C->IsChildOf(UParticleModuleTypeDataBase::StaticClass()); }));
    EXPECT_EQ(Built.Modules.size(), Classes.size() - TypeDataClasses);
    for (const FCascadeModuleEntry& Entry : Built.Modules)
        EXPECT_FALSE(Entry.Label.IsEmpty());
}

TEST_F(VFXCascadeClassListsTest, CategorySubmenusLeaveOutTheAxisLockModule)
{
    // The flat module list in the test above does hold this class, so the exclusion belongs to the
    // category filter alone.
    EXPECT_FALSE(VFXCascadeOffersCategoryModule(UParticleModuleOrientationAxisLock::StaticClass()));
    // One engine module and one game module are accepted, so the filter does not choose by where a
    // class comes from.
    EXPECT_TRUE(VFXCascadeOffersCategoryModule(UParticleModuleLifetime::StaticClass()));
    EXPECT_TRUE(VFXCascadeOffersCategoryModule(UVFXParticleModuleLifeLoop::StaticClass()));
    EXPECT_FALSE(VFXCascadeOffersCategoryModule(nullptr));
    // Not a module class at all.
    EXPECT_FALSE(VFXCascadeOffersCategoryModule(UParticleLODLevel::StaticClass()));
}
} // namespace
