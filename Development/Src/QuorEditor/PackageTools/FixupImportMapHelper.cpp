/*
 * Points a loader's import rows, then its export rows, at the new place of classes that moved. An
 * import can name a moved class as the class of an object or be the class object itself; the
 * second kind also needs a row for the destination package, which is reused or appended.
 */
#include "Development/Src/QuorEditor/PackageTools/FixupImportMapHelper.h"

namespace
{
const FName NameCore(TEXT("Core"));
const FName NameClass(TEXT("Class"));
const FName NamePackage(TEXT("Package"));
} // namespace

void QvMoveScriptHelper::FixupImportMap(FLinkerLoad* Linker)
{
    if (!Linker || !MoveTable)
        return;
    // Rows appended while the pass runs are visited too.
    for (int32 I = 0; I < int32(Linker->ImportMap.size()); ++I)
    {
        // A copy, because appending a row can reallocate the array. Matching against it also means
        // moves do not chain: with A to B and B to C in the table, a row of A becomes B.
        const FLinkerImport Taken = Linker->ImportMap[size_t(I)];
        for (const FQvScriptMoveEntry& Entry : *MoveTable)
        {
            // Objects of a moved class.
            if (Taken.ClassPackage == Entry.SrcPackage && Taken.ClassName == Entry.SrcClass)
            {
                SetImportRow(Linker, I, Entry.DstPackage, Entry.DstClass, Taken.ObjectName, Taken.OuterIndex);
                continue;
            }
            // The moved class object itself: its name by index only.
            if (!(Taken.ClassPackage == NameCore && Taken.ClassName == NameClass) ||
                Taken.ObjectName.GetIndex() != Entry.SrcClass.GetIndex() || Taken.OuterIndex >= 0)
                continue;
            // An outer of -3 means row 2. The 64-bit type keeps the negation of the smallest int32
            // from overflowing.
            const int64 OuterRow = -int64(Taken.OuterIndex) - 1;
            if (OuterRow >= int64(Linker->ImportMap.size()))
                continue;
            const FLinkerImport Outer = Linker->ImportMap[size_t(OuterRow)];
            if (!(Outer.ClassPackage == NameCore && Outer.ClassName == NamePackage &&
                  Outer.ObjectName == Entry.SrcPackage))
                continue;
            int32 PackageRow = FindImportRow(Linker, NameCore, NamePackage, Entry.DstPackage, 0);
            if (PackageRow == INDEX_NONE)
            {
                // The source package's row stays as it is, since other imports may still sit under
                // it.
                FLinkerImport Copy = Outer;
                Copy.OuterIndex = 0;
                Copy.ObjectName = Entry.DstPackage;
                PackageRow = AddImportRow(Linker, Copy);
            }
            // Package row 7 is stored as outer -8.
            SetImportRow(Linker, I, NameCore, NameClass, Entry.DstClass, -(PackageRow + 1));
        }
    }
    // Our exports name their class directly: objects of a moved class inside
    // the package itself move with it.
    for (FPackageExportRow& Row : Linker->ExportMap)
    {
        const FPackageExportRow Taken = Row;
        for (const FQvScriptMoveEntry& Entry : *MoveTable)
            if (Taken.ClassPackage == Entry.SrcPackage && Taken.ClassName == Entry.SrcClass)
            {
                Row.ClassPackage = Entry.DstPackage;
                Row.ClassName = Entry.DstClass;
            }
    }
}
