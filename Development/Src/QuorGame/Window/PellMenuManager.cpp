#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

namespace
{
std::unique_ptr<UPellMenuManager> GMenuManager;
std::unique_ptr<UPellWindowManager> GWindowManager;
} // namespace

UPellMenuManager* UPellMenuManager::GetInstance()
{
    return GMenuManager.get();
}

UPellMenuManager* UPellMenuManager::CreateInstance()
{
    if (!GMenuManager)
    {
        GMenuManager = std::make_unique<UPellMenuManager>();
    }
    return GMenuManager.get();
}

void UPellMenuManager::DestroyInstance()
{
    GMenuManager.reset();
}

UDaxMenuInfo* UPellMenuManager::GetMenuInfo()
{
    if (!MenuInfo)
    {
        MenuInfo = std::make_unique<UDaxMenuInfo>();
    }
    return MenuInfo.get();
}

UPellWindowManager* UPellWindowManager::GetInstance()
{
    return GWindowManager.get();
}

UPellWindowManager* UPellWindowManager::CreateInstance()
{
    if (!GWindowManager)
    {
        GWindowManager = std::make_unique<UPellWindowManager>();
    }
    return GWindowManager.get();
}

void UPellWindowManager::DestroyInstance()
{
    GWindowManager.reset();
}
