// Pieces the field tests share: table images compiled from the table text
// form (the content's own compiler), table assets in packages in memory, and
// a field manager as GQuorField.
#pragma once

#include "Development/Src/QuorEditor/Field/FieldTableText.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Object/Package.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

inline std::string U8(const FString& S)
{
    return S.ToUtf8();
}

// The image of the first table of Text; a failed compile fails the test.
inline std::vector<uint8> TableImage(std::string_view Text)
{
    std::vector<FFieldTableSource> Tables;
    FString Error;
    if (!FieldTable_ReadText(Text, Tables, Error) || Tables.empty())
    {
        ADD_FAILURE() << "table text does not compile: " << Error.ToUtf8();
        return {};
    }
    return Tables[0].Image;
}

// A table parsed from the first table of Text, cursor on row 0.
inline void ParseTable(FQuorBinaryTable& Table, std::string_view Text)
{
    const std::vector<uint8> Image = TableImage(Text);
    FString Error;
    ASSERT_TRUE(Table.Assign(&Image, &Error)) << Error.ToUtf8();
}

// A `UQuorBinaryResource` Name holding Image in the package Package (made in memory).
inline UQuorBinaryResource* PutTableAsset(const TCHAR* Package, const TCHAR* Name,
                                          const std::vector<uint8>& Image)
{
    UQuorBinaryResource* Asset = ConstructObject<UQuorBinaryResource>(CreatePackage(Package), FName(Name));
    Asset->BinaryData = Image;
    return Asset;
}

// Every table of Text as assets of Package.
inline void PutTableText(const TCHAR* Package, std::string_view Text)
{
    std::vector<FFieldTableSource> Tables;
    FString Error;
    ASSERT_TRUE(FieldTable_ReadText(Text, Tables, Error)) << Error.ToUtf8();
    for (const FFieldTableSource& T : Tables)
        PutTableAsset(Package, *T.Name, T.Image);
}

// The object model up and a field manager as GQuorField.
class FFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UQuorBinaryResource::StaticClass();
        UQuorField::StaticClass();
        UObject::StaticInitClasses();
        Field = ConstructObject<UQuorField>();
        Field->AddToRoot();
        GQuorField = Field;
    }
    void TearDown() override
    {
        GQuorField = nullptr;
        SetPartyMemberQuery(nullptr);
        UObject::StaticExit();
    }

    UQuorField* Field = nullptr;
};
