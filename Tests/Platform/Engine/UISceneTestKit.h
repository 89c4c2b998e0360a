// The UI fixture scenes of Tests/Fixtures/UI: the digit texture they draw
// with (UI_TEST_TEXTURES.ui_digits, from ui_digits.png) and their packages,
// read into memory by the scene reader without a game tree.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <fstream>
#include <string>

#define VDK_UI_FIXTURE_DIR VDK_SOURCE_DIR "/Tests/Fixtures/UI"

// The text of Tests/Fixtures/UI/<Package>.t3d (empty when it does not read).
inline FString UIFixture_ReadText(const std::string& Package)
{
    std::ifstream In(std::string(VDK_UI_FIXTURE_DIR "/") + Package + ".t3d", std::ios::binary);
    return FString::FromUtf8(std::string(std::istreambuf_iterator<char>(In), {}));
}

// The digit texture (512 x 512, 64-texel cells), imported once per object system.
inline UTexture2D* UIFixture_DigitTexture(FString* OutError = nullptr)
{
    UPackage* Package = CreatePackage(TEXT("UI_TEST_TEXTURES"));
    if (UTexture2D* Found = FindObject<UTexture2D>(Package, TEXT("ui_digits")))
        return Found;
    FString Error;
    UTexture2D* Texture = ImportTexture2DFromPng(
        Package, FName(TEXT("ui_digits")), FString::FromUtf8(VDK_UI_FIXTURE_DIR "/ui_digits.png"), Error);
    if (OutError)
        *OutError = Error;
    return Texture;
}

// Every scene of the fixture package, made in the package of that name.
inline bool UIFixture_ImportPackage(const std::string& Package, TArray<UUIScene*>& OutScenes,
                                    FString& OutError)
{
    if (!UIFixture_DigitTexture(&OutError))
        return false;
    return UUIScene::ImportScenesText(UIFixture_ReadText(Package), FString::FromUtf8(Package), OutScenes,
                                      OutError);
}

// One scene of a fixture package (read when not in memory), opened through
// the scene client without a player and laid out. Null with OutError.
inline UUIScene* UIFixture_OpenScene(const std::string& Package, const std::string& Scene, FString& OutError)
{
    UUIScene* Found = nullptr;
    if (UObject* InMemory = StaticFindObject(nullptr, nullptr, FString::FromUtf8(Package + "." + Scene)))
        Found = Cast<UUIScene>(InMemory);
    if (!Found)
    {
        TArray<UUIScene*> Scenes;
        if (!UIFixture_ImportPackage(Package, Scenes, OutError))
            return nullptr;
        for (UUIScene* S : Scenes)
            if (S->GetName() == FString::FromUtf8(Scene))
                Found = S;
    }
    if (!Found)
    {
        OutError = FString::FromUtf8("no scene " + Scene + " in " + Package);
        return nullptr;
    }
    return GetUISceneClient()->OpenScene(Found);
}

// Closes the scenes and drops the fixture packages and the digit texture
// (a test's tear-down, before the render backend goes).
inline void UIFixture_Release()
{
    ShutdownUISceneClient();
    for (const TCHAR* Name : {TEXT("UI_TEST_PLATFORM"), TEXT("UI_TEST_WIDGETS"), TEXT("UI_TEST_SELECT"),
                              TEXT("UI_TEST_TEXTURES")})
        if (UObject* Package = StaticFindObject(UPackage::StaticClass(), nullptr, Name))
            UObject::StaticDestroyObject(Package);
    UObject::CollectGarbage();
}
