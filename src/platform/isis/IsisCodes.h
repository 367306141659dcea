#pragma once

// Return codes of the ISIS routines. 0 or more is success; the two codes the
// callers test for are fixed (-209, -507), the others are ours.
namespace IsisCode {
constexpr int Ok = 0;
constexpr int BadApplication = -101;  // no such application handle
constexpr int BadSpace = -102;        // no such space handle
constexpr int BadShelf = -103;        // shelf index outside the space's shelves
constexpr int BadArgument = -104;     // null name, negative size, malformed command...
constexpr int NoMasterFile = -209;    // no master file bound, or the file does not exist
constexpr int BadMfn = -210;          // record number outside 1 .. next MFN - 1
constexpr int RecordAbsent = -211;    // record never written or physically deleted
constexpr int CorruptFile = -212;     // master or cross-reference file damaged or foreign
constexpr int IoError = -213;         // the system refused a read, write or sync
constexpr int NoIsoFile = -301;       // no ISO file bound for the direction asked
constexpr int IsoEnd = -302;          // no further record in the ISO file
constexpr int IsoCorrupt = -303;      // ISO record malformed
constexpr int IsoTooLarge = -304;     // record or tag beyond what ISO 2709 can hold
constexpr int NoField = -507;         // no such field occurrence
constexpr int FormatSyntax = -601;        // the print format does not compile
constexpr int FormatStepLimit = -602;     // the format's run took more steps than allowed
constexpr int FormatOutputLimit = -603;   // the format's run made too long a text
constexpr int NoFormat = -604;            // no print format was given to the space
constexpr int NoInvertedFile = -701;      // none bound, or its file does not exist
constexpr int CorruptInvertedFile = -702; // inverted file damaged or foreign
constexpr int SearchSyntax = -703;        // the search expression is malformed
constexpr int NoSuchSearch = -704;        // no search of that number in the log
constexpr int BadFieldSelectTable = -705; // field select table malformed
} // namespace IsisCode
