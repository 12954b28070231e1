// Writers of the files the resource script names: PNG in an exact colour type,
// a 24-bit BMP and a multi-size ICO, all from cairo ARGB32 surfaces.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

enum class PngKind { kRgb, kRgba, kPalette };

// Throws std::runtime_error when the file cannot be written, or when an RGB or
// palette picture has a pixel that is not opaque.
void WritePng(cairo_surface_t* surface, PngKind kind, const std::string& path);
void WriteBmp24(cairo_surface_t* surface, const std::string& path);
void WriteIco(const std::vector<cairo_surface_t*>& sizes, const std::string& path);
