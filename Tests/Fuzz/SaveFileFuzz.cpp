// Save files from bytes, on a small sheet set. An input is checked as an
// image as it is, and again as the sparse form of an image (see
// FuzzSegments.h) with its size word and digest made right, so the checks
// behind the digest are reached. An image that reads must write again into an
// image that checks.
#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Sha1.h"
#include "Tests/Fuzz/Support/FuzzSegments.h"
#include "Tests/Fuzz/Support/FuzzSheetSet.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = []
    {
        Fuzz_QuietLog();
        Fuzz_ScratchTree();
        Fuzz_InstallSheetSet();
        GQuorField = ConstructObject<UQuorField>();
        GQuorField->AddToRoot();
        return true;
    }();
    (void)Ready;

    (void)SaveFile_CheckImage(std::span<const uint8>(Data, Size), -1);

    const uint32 Full = SaveFile_GetSize();
    std::vector<uint8> Image = Fuzz_ExpandSegments(Data, Size, Full);
    appStoreLittle32(&Image[8], Full);
    FSHA1::HashBuffer(Image.data() + SAVE_FILE_HEADER_OFFSET, Image.size() - SAVE_FILE_HEADER_OFFSET,
                      Image.data() + SAVE_FILE_DIGEST_OFFSET);
    if (SaveFile_CheckImage(Image, -1) != ESaveResult::Ok)
        return 0;

    FQuorSaveHeader Header;
    Header.Slot = Image[SAVE_FILE_HEADER_OFFSET];
    if (!SaveFile_ReadFromBuffer(Header, Image))
        return 0;
    std::vector<uint8> Again(Full, 0);
    FUZZ_CHECK(SaveFile_WriteToBuffer(Header, Again) == 1, "an image that was read cannot be written");
    FUZZ_CHECK(SaveFile_CheckImage(Again, Header.Slot) == ESaveResult::Ok,
               "an image written from a read image does not check");
    return 0;
}
