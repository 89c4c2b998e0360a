// The animation info commandlet: one line of size figures per animation
// sequence of every animation set of a list of packages, in "AnimInfo.csv".
//
// Our sequences keep raw keys only: there is no compression algorithm to run
// them through. The three groups of figures (reverted to raw, the default
// compression, the sequence's own scheme) are therefore all measured on the
// raw keys, the scheme column is "-" and the formats are "ACF_None".
#pragma once

#include "Platform/Editor/Commandlet.h"

class UAnimSequence;

// The header line of "AnimInfo.csv", without its line feed.
extern const TCHAR* const AnimInfoCsvHeader;

// The name of a compression format value: 0 "ACF_None" ... 5 "ACF_Float32NoW",
// any other value "?".
const TCHAR* GetCompressionFormatName(int32 Format);

// The six figures of a sequence: the memory count's bytes in use and
// allocated, the resource size (the bytes allocated), and the sizes of its
// raw, key-reduced (a track whose keys are all equal keeps one) and stored
// key data.
struct FAnimSizeFigures
{
    int64 Num = 0;
    int64 Max = 0;
    int64 ResourceSize = 0;
    int64 ApproxRawSize = 0;
    int64 ApproxReducedSize = 0;
    int64 ApproxCompressedSize = 0;
};
FAnimSizeFigures MeasureAnimSequence(UAnimSequence* Sequence);

// One line of the file (with its line feed) for Sequence of the set AnimSetPath.
FString FormatSequenceInfo(const FString& AnimSetPath, UAnimSequence* Sequence);

// "QvAnimInfo [package ...]": with no package, every package file of the
// package file cache. -1 when a named package has no file (nothing written)
// or the file cannot be written; 0 otherwise.
class UQvAnimInfoCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQvAnimInfoCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};
