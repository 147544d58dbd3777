#pragma once

// Files named .heic, .heif, .hif and .avif are read through hsi-cli's HEIF
// module (cli/HeifModule.h), loaded when the first such file is opened.
void RegisterModuleHeifFormats();
