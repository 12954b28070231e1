/*
 * Renders the application icon with AppIcon onto a fresh ARGB32 surface for each of eight sizes
 * and writes each as a PNG under <folder>/<n>x<n>/apps. It then draws the same icon once more onto
 * a 256 x 256 SVG surface in scalable/apps. AppsFolder creates each folder as it is first needed.
 * Errors from the SVG are read from both the drawing context and the finished surface before
 * anything is thrown.
 */
#include "desktop_icons.h"

#include "image_writers.h"
#include "pieces.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <filesystem>
#include <stdexcept>

namespace {

constexpr char kName[] = "tovrahavlen";

std::string AppsFolder(const std::string& folder, const std::string& size) {
    const std::filesystem::path apps = std::filesystem::path(folder) / size / "apps";
    // create_directories succeeds when the folder already exists, so calling this once per icon is
    // harmless.
    std::filesystem::create_directories(apps);
    return apps.string();
}

}  // namespace

void WriteDesktopIcons(const std::string& folder) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        AppIcon(cr, size);
        cairo_destroy(cr);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        WritePng(surface, PngKind::kRgba, AppsFolder(folder, name) + "/" + kName + ".png");
        cairo_surface_destroy(surface);
    }
    // The same drawing as paths: sharp at any size the desktop scales it to.
    const std::string svg = AppsFolder(folder, "scalable") + "/" + kName + ".svg";
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), 256, 256);
    cairo_t* cr = cairo_create(surface);
    AppIcon(cr, 256);
    // The context's status is read here because it cannot be asked for once cr is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // The SVG file is completed on finish, so write errors show up in the surface's status only
    // after this call.
    cairo_surface_finish(surface);
    const cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + svg);
}
