/*
 * Queues package and object loads against two small packages written to disk and checks when their
 * completion routines run. SetUp makes one font in each of PkgA and PkgB; Record turns each
 * delivery into a text such as "a=PkgA" in Delivered, so one comparison checks order and result
 * together. Nothing is loaded or delivered until a pass runs, either through
 * appProcessAsyncLoading or the engine loop's Tick. The last test leaves the queue aside and
 * checks the import fixup hook.
 */
#include "EngineTestTree.h"
#include "PackageTestKit.h"

#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Font.h"

#include <string>
#include <vector>

namespace
{
class AsyncLoadingTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        FPackageTestKit Kit(Root);
        FPackageTestKit::Write(TEXT("PkgA"), {{UFont::StaticClass(), TEXT("FontA")}});
        FPackageTestKit::Write(TEXT("PkgB"), {{UFont::StaticClass(), TEXT("FontB")}});
    }
    void TearDown() override
    {
        // Queued routines hold a pointer to this fixture, so the queue is emptied before the
        // fixture and the objects go away.
        appCancelAsyncLoading();
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }

    // A completion routine that records what it got under a label.
    FAsyncLoadCompletion Record(const std::string& Label)
    {
        // The label is copied because the routine runs long after Record returns. A failed load
        // arrives as null and is recorded as "none", which keeps it distinct from a routine that
        // never ran.
        return [this, Label](UObject* Loaded) {
            Delivered.push_back(Label + "=" +
                                (Loaded ? Loaded->GetPathName().ToUtf8() : std::string("none")));
        };
    }
    std::vector<std::string> Delivered;
};

TEST_F(AsyncLoadingTest, RequestsAreCarriedOutInOrderOnlyWhenTheQueueIsProcessed)
{
    LoadObjectAsync(TEXT("PkgB"), TEXT("FontB"), UFont::StaticClass(), Record("b"));
    LoadPackageAsync(TEXT("PkgA"), Record("a"));
    LoadPackageAsync(TEXT("Missing"), Record("missing"));
    // FontA exists but is a UFont, so asking for a UWorld delivers null just as a missing package
    // does.
    LoadObjectAsync(TEXT("PkgA"), TEXT("FontA"), UWorld::StaticClass(), Record("wrong class"));
    EXPECT_EQ(appGetNumAsyncLoads(), 4);
    EXPECT_TRUE(Delivered.empty());
    EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("PkgB")), nullptr); // nothing loaded yet

    // The argument limits the pass to one request. The later call without it takes the remaining
    // three, and the two failures count as processed.
    EXPECT_EQ(appProcessAsyncLoading(1), 1);
    EXPECT_EQ(Delivered, std::vector<std::string>{"b=PkgB.FontB"});
    EXPECT_EQ(appProcessAsyncLoading(), 3);
    EXPECT_EQ(Delivered,
              (std::vector<std::string>{"b=PkgB.FontB", "a=PkgA", "missing=none", "wrong class=none"}));
    EXPECT_EQ(appGetNumAsyncLoads(), 0);
    EXPECT_EQ(appProcessAsyncLoading(), 0);
}

TEST_F(AsyncLoadingTest, RequestsQueuedByARoutineWaitForTheNextPass)
{
    LoadPackageAsync(TEXT("PkgA"),
                     [this](UObject* Loaded)
                     {
                         Record("a")(Loaded);
                         // Queued while the pass is running. That pass still returns 1, and PkgB
                         // is left for the second call.
                         LoadPackageAsync(TEXT("PkgB"), Record("b"));
                     });
    EXPECT_EQ(appProcessAsyncLoading(), 1);
    EXPECT_EQ(Delivered, std::vector<std::string>{"a=PkgA"});
    EXPECT_EQ(appGetNumAsyncLoads(), 1);
    EXPECT_EQ(appProcessAsyncLoading(), 1);
    EXPECT_EQ(Delivered, (std::vector<std::string>{"a=PkgA", "b=PkgB"}));
}

TEST_F(AsyncLoadingTest, CancelledRequestsAreNeverDelivered)
{
    LoadPackageAsync(TEXT("PkgA"), Record("a"));
    appCancelAsyncLoading();
    EXPECT_EQ(appProcessAsyncLoading(), 0);
    EXPECT_TRUE(Delivered.empty());
    // Cancelling drops the load itself and not just its routine, so the package never comes into
    // being.
    EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("PkgA")), nullptr);
}

TEST_F(AsyncLoadingTest, TheEngineLoopTickDeliversAndItsExitDropsTheRest)
{
    LoadPackageAsync(TEXT("PkgA"), Record("a"));
    GEngineLoop.Tick();
    EXPECT_EQ(Delivered, std::vector<std::string>{"a=PkgA"});

    // Requests still queued at exit are dropped.
    LoadPackageAsync(TEXT("PkgB"), Record("b"));
    GEngineLoop.Exit();
    EXPECT_EQ(appGetNumAsyncLoads(), 0);
    EXPECT_EQ(Delivered.size(), 1u);
}

TEST_F(AsyncLoadingTest, ImportFixupHookSeesThePackageAndHelper)
{
    UObject* Package = CreatePackage(TEXT("Fixed"));
    EXPECT_EQ(appImportFixup(Package, nullptr), Package); // no hook: nothing happens
    int Helper = 0;
    std::vector<std::pair<UObject*, void*>> Seen;
    appSetImportFixupHook([&Seen](UObject* P, void* H) { Seen.emplace_back(P, H); });
    EXPECT_EQ(appImportFixup(Package, &Helper), Package);
    // The hook refers to the local Seen, so it is cleared before that vector goes out of scope.
    appSetImportFixupHook({});
    EXPECT_EQ(Seen, (std::vector<std::pair<UObject*, void*>>{{Package, &Helper}}));
}
} // namespace
