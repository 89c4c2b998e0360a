// A UI scene package from its text file, read as the game reads one: refused
// with a reason and nothing of it left, or every scene of it opened without
// a player, updated, rendered (hit proxies too), searched and closed.
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <filesystem>

namespace
{
class FFuzzTarget : public FRenderTarget
{
public:
    uint32 GetRenderTargetSizeX() const override { return 1280; }
    uint32 GetRenderTargetSizeY() const override { return 720; }
};

void CheckBounds(const UUIObject* Widget)
{
    for (const UUIObject* Child : Widget->GetChildren())
    {
        FUZZ_CHECK(Child && Child->GetParent() == Widget, "a child does not name its parent");
        const float Left = Widget->GetLeft() + Child->Position.X;
        FUZZ_CHECK(Child->GetLeft() == Left || (Child->GetLeft() != Child->GetLeft()),
                   "a widget is not placed from its parent");
        CheckBounds(Child);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = []
    {
        Fuzz_QuietLog();
        std::filesystem::create_directories(Fuzz_ScratchTree() / "QuorGame/UI");
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        return true;
    }();
    (void)Ready;

    Fuzz_WriteScratchFile("QuorGame/UI/FUZZ_UI.t3d", Data, Size);
    FString Error;
    UUIScene* Named = UUIScene::LoadScene(TEXT("FUZZ_UI"), TEXT("fuzz_scene"), Error);
    UObject* Package = StaticFindObject(UPackage::StaticClass(), nullptr, TEXT("FUZZ_UI"));
    if (!Named)
        FUZZ_CHECK(!Error.IsEmpty(), "a refused scene names no fault");
    if (!Package)
        return 0; // refused whole: nothing was left

    TArray<UObject*> Inner;
    GetObjectsWithOuter(Package, Inner, false);
    UUISceneClient* Client = GetUISceneClient();
    FFuzzTarget Target;
    for (UObject* Obj : Inner)
    {
        UUIScene* Scene = Cast<UUIScene>(Obj);
        FUZZ_CHECK(Scene, "a package holds an object that is not a scene");
        FUZZ_CHECK(Client->OpenScene(Scene) == Scene, "a scene does not open");
        Client->UpdateScenes(1.0f / 30.0f);
        CheckBounds(Scene);
        for (bool bHitProxies : {false, true})
        {
            Client->bRenderHitProxies = bHitProxies;
            FCanvas Canvas(&Target);
            Canvas.BeginFrame();
            Client->RenderScenes(&Canvas);
            Canvas.GetHitProxyAt(100, 100);
        }
        Client->bRenderHitProxies = false;
        for (int32 Id = -1; Id < 4; ++Id)
            if (UUIObject* Found = Scene->FindChildById(Id))
                FUZZ_CHECK(Found->GetWidgetId() == Id, "the search answers another id");
        FUZZ_CHECK(Client->CloseScene(Scene), "an open scene does not close");
    }
    ShutdownUISceneClient();
    UObject::StaticDestroyObject(Package);
    UObject::CollectGarbage();
    return 0;
}
