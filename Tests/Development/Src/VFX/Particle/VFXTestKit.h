// What the effect tests share: engine and effect classes registered, the
// engine's random fraction seeded, the effect utility made and a way to
// make objects from their text form.
#pragma once

#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

class FVFXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SeedRandomFraction(0);
        CreateVFXUtility();
    }
    void TearDown() override
    {
        DestroyVFXUtility();
        UObject::CollectGarbage();
    }
    template <class T> T* Make(UObject* Outer = nullptr) { return ConstructObject<T>(Outer); }

    // The top-level objects of Text (PostLoaded); none with the error reported.
    TArray<UObject*> ImportAllText(const std::string& Text)
    {
        TArray<UObject*> Objects;
        FString Error;
        if (!ImportObjectsText(FString::FromUtf8(Text), nullptr, Objects, Error))
            ADD_FAILURE() << Error.ToUtf8();
        return Objects;
    }
    UObject* ImportText(const std::string& Text)
    {
        TArray<UObject*> Objects = ImportAllText(Text);
        return Objects.empty() ? nullptr : Objects[0];
    }
    static std::string ReadContent(const std::string& Name)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Effects/" + Name);
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }
};
