#pragma once
#include <memory>
#include <span>
#include <string>

#include "cli/Step.h"
#include "input/OpenPicture.h"
#include "whole/WholePipeline.h"

// whole, whole-bmp: the exact H, S and I of a whole picture into files,
// streamed; the workspace is not touched.
std::span<const Step> WholeSteps();

// The rows of a whole picture as the whole steps read it: through the JPEG
// entry streamed from the file (whole); through the BMP entry by its
// extension (whole-bmp), a bitmap or another kind whole in memory, and
// .jpg/.jpeg streamed as the JPEG entry does.
std::unique_ptr<RgbRowSource> WholeRows(const CliRun& cli, DialogEntry entry, const std::string& fileName);

// The whole steps' options from the command line (--tiff, --float32,
// --planes, --roundtrip, --threads).
WholeOptions WholeOptionsOf(const CliRun& cli);

// --planes' LIST: h, s and i, comma-separated, each at most once. False for
// anything else (an empty list or item, another word, a plane twice).
bool ReadPlaneList(const std::string& list, PlaneSet& planes);
