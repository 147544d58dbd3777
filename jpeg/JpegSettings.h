#pragma once

// How a JPEG picture is decoded: chosen by whoever asks for the picture, and
// kept apart from the decoder's own state.
enum class JpegDct { Float, Integer, FastInteger };

struct JPEGSettings {
    JpegDct dct = JpegDct::Float;
    bool blockSmoothing = true;
    // The picture at 1/scaleDenom of its size: 1, 2, 4 or 8.
    int scaleDenom = 1;
    // Colour pictures through the library's two-pass quantizer to the 236
    // colours an 8-bit display leaves them. Gray pictures always come
    // through the palette.
    bool paletteColour = false;
};

// The framework's JPEG picture defaults: float DCT, block smoothing, full size.
inline constexpr JPEGSettings JPEGDefaults{};

// The defaults on a screen of this many bits per pixel: at 8 or fewer,
// colour pictures come through the palette.
constexpr JPEGSettings JPEGSettingsForDisplay(int bitsPerPixel)
{
    JPEGSettings settings = JPEGDefaults;
    settings.paletteColour = bitsPerPixel <= 8;
    return settings;
}
