/*
 * Tests which objects a collection frees, what it does to references, and how often the destroy
 * steps run. The main test is a table: each case links five named objects in its own way, collects
 * with given keep flags and looks the names up again. The other tests follow single objects
 * through collection, pending kill, conditional destruction and direct destruction. They watch the
 * static destroy counters of UTestAsset, which can still be read when the object is gone.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

#include <functional>
#include <map>

namespace
{
using GarbageTest = FObjectTest;

bool Alive(const TCHAR* Name)
{
    // Neither a class nor an outer is given, so Name must be a full path from the package down,
    // such as "Transient.A.P".
    return StaticFindObject(nullptr, nullptr, Name) != nullptr;
}

// A small graph in the transient package: A, B, C assets, a holder H, and
// part P inside A. Each case links some of them, collects and lists the survivors.
struct FGraph
{
    UTestAsset* A = nullptr;
    UTestAsset* B = nullptr;
    UTestAsset* C = nullptr;
    UTestHolder* H = nullptr;
    UTestPart* P = nullptr;
};

TEST_F(GarbageTest, CollectionKeepsWhatRootsReach)
{
    struct FCase
    {
        const char* What;
        // Runs after all five objects exist and before the collection, so it can link or root any
        // of them.
        std::function<void(FGraph&)> Link;
        EObjectFlags KeepFlags;
        // Paths below the transient package. Names left out of the map are not checked, so a case
        // lists just the ones it is about.
        std::map<std::u16string, bool> Expected;
    };
    const FCase Cases[] = {
        {"nothing rooted frees all",
         [](FGraph&) {},
         RF_NoFlags,
         {{u"A", false}, {u"B", false}, {u"C", false}, {u"H", false}, {u"A.P", false}}},
        {"a rooted object keeps its direct reference",
         [](FGraph& G)
         {
             G.A->AddToRoot();
             G.A->OtherAsset = G.B;
         },
         RF_NoFlags,
         {{u"A", true}, {u"B", true}, {u"C", false}, {u"A.P", false}}}, // outers do not keep inners
        {"references through an array of structs",
         [](FGraph& G)
         {
             G.A->AddToRoot();
             G.A->Items.resize(2);
             // Element 0 keeps a null reference, so the collector has to go on to the second
             // element to find C.
             G.A->Items[1].Inner.Ref = G.C;
         },
         RF_NoFlags,
         {{u"A", true}, {u"B", false}, {u"C", true}}},
        {"references through a struct and an object array, transitively",
         [](FGraph& G)
         {
             G.B->AddToRoot();
             G.B->Item.Inner.Ref = G.C;
             // A is two steps from the root: B reaches C through a struct, and C reaches A through
             // the array. The null in front must be passed over without ending the walk.
             G.C->Refs = {nullptr, G.A};
         },
         RF_NoFlags,
         {{u"A", true}, {u"B", true}, {u"C", true}, {u"H", false}}},
        {"a kept inner object keeps its outer",
         [](FGraph& G) { G.P->AddToRoot(); },
         RF_NoFlags,
         {{u"A", true}, {u"A.P", true}, {u"B", false}}},
        {"native references reported by the object",
         [](FGraph& G)
         {
             G.H->AddToRoot();
             G.H->NativeRef = G.B;
         },
         RF_NoFlags,
         {{u"H", true}, {u"B", true}, {u"A", false}}},
        {"standalone objects stay under the usual keep flags",
         [](FGraph& G) { G.C->SetFlags(RF_Standalone); },
         GARBAGE_COLLECTION_KEEPFLAGS,
         {{u"C", true}, {u"A", false}}},
        {"standalone objects go when no keep flags are given",
         [](FGraph& G) { G.C->SetFlags(RF_Standalone); },
         RF_NoFlags,
         {{u"C", false}}},
        {"a cycle with no root is freed",
         [](FGraph& G)
         {
             // A and B each have someone referring to them, which a count of references would take
             // as a reason to keep both. What decides is whether a root reaches them, and none
             // does.
             G.A->OtherAsset = G.B;
             G.B->OtherAsset = G.A;
         },
         RF_NoFlags,
         {{u"A", false}, {u"B", false}}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // Starts the object system afresh, so that roots, flags and objects of the case before
        // cannot keep anything alive and the five names are free again.
        UObject::StaticExit();
        UObject::StaticInitClasses();
        UPackage* Transient = GetTransientPackage();
        FGraph G;
        G.A = ConstructObject<UTestAsset>(Transient, FName(TEXT("A")));
        G.B = ConstructObject<UTestAsset>(Transient, FName(TEXT("B")));
        G.C = ConstructObject<UTestAsset>(Transient, FName(TEXT("C")));
        G.H = ConstructObject<UTestHolder>(Transient, FName(TEXT("H")));
        G.P = ConstructObject<UTestPart>(G.A, FName(TEXT("P")));
        Case.Link(G);
        UObject::CollectGarbage(Case.KeepFlags);
        for (const auto& [Name, Expected] : Case.Expected)
        {
            const FString Path = FString(TEXT("Transient.")) + FString(Name);
            EXPECT_EQ(Alive(*Path), Expected) << FString(Name).ToUtf8();
        }
        // The transient package survives every case, also those where nothing is rooted and no
        // keep flags are given.
        EXPECT_TRUE(Alive(TEXT("Transient")));
    }
}

TEST_F(GarbageTest, FreedObjectsRunBothDestroyStepsOnceAndLeaveTheTable)
{
    UTestAsset* Doomed = ConstructObject<UTestAsset>(nullptr, FName(TEXT("Doomed")));
    // Read now, because Doomed must not be followed once the collection has freed it.
    const int32 Slot = Doomed->GetIndex();
    const int32 Before = UObject::GetObjectCount();
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_EQ(UTestAsset::BeginDestroyCount, 1);
    EXPECT_EQ(UTestAsset::FinishDestroyCount, 1);
    EXPECT_EQ(UObject::GetObjectCount(), Before - 1);
    EXPECT_EQ(UObject::GetIndexedObject(Slot), nullptr);
    // Any UTestAsset still found must be a template, as Doomed was the one ordinary instance made
    // here.
    for (TObjectIterator<UTestAsset> It(true); It; ++It)
        EXPECT_TRUE(It->IsTemplate());
    // The freed slot is reused.
    UTestAsset* Next = ConstructObject<UTestAsset>();
    // An index therefore does not identify an object for good: after a collection the same number
    // can stand for another one.
    EXPECT_EQ(Next->GetIndex(), Slot);
}

TEST_F(GarbageTest, ReferencesToPendingKillObjectsAreCleared)
{
    UTestAsset* Keeper = ConstructObject<UTestAsset>(nullptr, FName(TEXT("Keeper")));
    UTestAsset* Victim = ConstructObject<UTestAsset>(nullptr, FName(TEXT("Victim")));
    Keeper->AddToRoot();
    Keeper->OtherAsset = Victim;
    Keeper->Refs = {Victim, Keeper};
    Keeper->Items.resize(1);
    Keeper->Items[0].Inner.Ref = Victim;
    // Keeper is rooted and reaches Victim in three ways, so Victim would normally survive. The
    // pending-kill mark overrides this: the references are cleared and the object is freed.
    Victim->MarkPendingKill();
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_EQ(Keeper->OtherAsset, nullptr);
    // The entry is set to null and not removed, so the array keeps its length and Keeper stays at
    // index 1.
    EXPECT_EQ(Keeper->Refs, (TArray<UObject*>{nullptr, Keeper}));
    EXPECT_EQ(Keeper->Items[0].Inner.Ref, nullptr);
    EXPECT_FALSE(Alive(TEXT("Transient.Victim")));
}

TEST_F(GarbageTest, ConditionalDestroyRunsTheStepsOnceAndTheCollectorFrees)
{
    UTestAsset* Asset = ConstructObject<UTestAsset>(nullptr, FName(TEXT("Gone")));
    Asset->AddToRoot();
    Asset->NativeData = {1, 2, 3};
    // The first call runs the destroy steps and answers true; the second finds them done and
    // answers false. The memory is not freed here, which is why Asset can still be read in the
    // lines below.
    EXPECT_TRUE(Asset->ConditionalDestroy());
    EXPECT_FALSE(Asset->ConditionalDestroy());
    EXPECT_EQ(UTestAsset::FinishDestroyCount, 1);
    EXPECT_TRUE(Asset->NativeData.empty());
    EXPECT_TRUE(Asset->IsPendingKill());
    EXPECT_EQ(FindObject<UTestAsset>(nullptr, TEXT("Gone")), nullptr); // no longer handed out
    Asset->RemoveFromRoot();
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_EQ(UTestAsset::FinishDestroyCount, 1); // not again when freed
    EXPECT_FALSE(Alive(TEXT("Transient.Gone")));
}

TEST_F(GarbageTest, DestroyingAnObjectTakesItsInnerObjects)
{
    UTestAsset* Outer = ConstructObject<UTestAsset>(nullptr, FName(TEXT("Outer")));
    ConstructObject<UTestPart>(Outer, FName(TEXT("Part")));
    // This frees at once, with no collection. Outer holds no reference to Part; being its outer is
    // enough to take Part along.
    UObject::StaticDestroyObject(Outer);
    EXPECT_FALSE(Alive(TEXT("Transient.Outer")));
    EXPECT_FALSE(Alive(TEXT("Transient.Outer.Part")));
    EXPECT_EQ(UTestAsset::FinishDestroyCount, 1);
}
} // namespace
