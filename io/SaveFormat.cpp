/*
 * Maps a file name's extension to a Qt writer name, with PNG where there is none.
 */
#include "io/SaveFormat.h"

#include "platform/SysUtils.h"

const char* SaveFormatOf(const std::string& fileName)
{
    const std::string ext = FileExtension(fileName);
    if (ext.empty() || ext == "png") return "PNG";
    if (ext == "bmp") return "BMP";
    if (ext == "jpg" || ext == "jpeg") return "JPEG";
    return nullptr;
}
