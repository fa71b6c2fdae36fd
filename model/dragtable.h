#pragma once
// A stage's drag tables over the Mach number: CdTable (whole drag coefficient,
// motor off) and BaseCdTable (its base drag part, left out while a motor
// burns), entry i at Mach i/10 for i = 0..100. Filled from the built-in
// standard curves scaled by LowSpeedCd, as a constant, or from a drag
// coefficient file (.DRG). The engine's lookup is TCalcEngine::cd.
//
// Drag coefficient file, lines ending in CR LF:
//   1      comment (not used)
//   2...   Mach number, drag coefficient, base drag coefficient; Mach numbers
//          rising from 0; at least two lines
// Numbers are read free-format; a line with fewer than three numbers takes
// the missing ones from the next line.
//
// Every operation either succeeds completely or throws and leaves the stage
// exactly as it was.
#include "model/records.h"

namespace orvane {

// Type 0 (Standard): both tables from the standard curves times LowSpeedCd.
// Type 1 (Constant): CdTable all LowSpeedCd, BaseCdTable all 0.
// Any other type (2, File) changes nothing. Cannot fail.
void BuildDragTable(TStageRec& stage, int dragType);

// Reads the drag coefficient file named by stage.DragFileName and resamples
// it into both tables: interpolated between the file's points, the last
// segment extrapolated linearly above its last point, but not below 0.
// Nothing else changes. Throws FileError (cannot open, a folder) or
// FormatError naming file and line (a word where a number stands, fewer than
// two data lines, a Mach number that does not rise above the one before).
void ReadDragFile(TStageRec& stage);

// The same on Globals::CurrentStage; CalcError when no stage is designated.
void BuildDragTable(int dragType);
void ReadDragFile();

// The standard curves, per unit of low-speed drag coefficient.
double StandardDragCurve(double mach);
double StandardBaseDragCurve(double mach);

}  // namespace orvane
