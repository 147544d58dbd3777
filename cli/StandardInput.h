#pragma once
#include <string>

// `-` as a picture to read: standard input, read once to its end (at most as
// much as any picture file) into a private temporary file, removed again
// when this object goes. Its name ends as the first bytes say (.jpg, .bmp,
// .png, .gif), so that the BMP entry's choice by extension still holds.
class StandardInputPicture {
public:
    StandardInputPicture() = default;
    ~StandardInputPicture();
    StandardInputPicture(const StandardInputPicture&) = delete;
    StandardInputPicture& operator=(const StandardInputPicture&) = delete;

    // The temporary file's name, reading standard input on the first call.
    // Throws Exception when it cannot be read or written.
    const std::string& Path();
    // `message` with the temporary file's name shown as `-`, as the user gave it.
    std::string AsGiven(std::string message) const;

private:
    std::string path_;
};
