#pragma once
#include <QIODevice>
#include <QImage>

#include <string>

// Qt's BMP reader, and only it, on any device open for reading, giving Qt's
// own picture (palette pictures keep their palette): a PNG or JPEG named .bmp
// is an error, not a guess. Pixels the file does not supply (a cut-off file,
// RLE rows ended early) are index 0 or black, never whatever was in memory.
// Throws Exception naming the file as `name`.
QImage ReadBitmap(QIODevice& device, const std::string& name);
