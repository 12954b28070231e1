#include "gdi/text_face.h"

#include "sys/text_convert.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace port::gdi {

namespace {

// Faces the client names, and the system's own dialog faces, drawn with the CJK
// face installed with the client, as the Wine prefix of the tests does too.
const wchar_t* const kMappedFaces[] = {
    L"宋体", L"SimSun", L"新宋体",       L"NSimSun",        L"微软雅黑", L"Microsoft YaHei",
    L"黑体", L"SimHei", L"MS Shell Dlg", L"MS Shell Dlg 2", L"Tahoma",   L"System",
};
constexpr char kCjkFamily[] = "Noto Sans CJK SC";
// Cell height of a font created with height 0.
constexpr int kDefaultCellHeight = 16;
// Size at which a family's ascent and descent are measured once, to turn a cell
// height into an em size.
constexpr double kReferenceEm = 1000.0;

std::mutex& FaceLock() {
    static std::mutex lock;
    return lock;
}

// One context for the process: grey antialiasing, and metrics hinted to whole
// pixels so that advances are integers as GDI's are.
PangoContext* Context() {
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        pango_context_set_language(c, pango_language_from_string("zh-cn"));
        return c;
    }();
    return context;
}

std::string FamilyFor(const WCHAR* face) {
    const std::wstring name = face;
    if (name.empty()) return kCjkFamily;
    for (const wchar_t* mapped : kMappedFaces) {
        if (name == mapped) return kCjkFamily;
    }
    // Anything else by its own name, falling back to the CJK face for characters
    // it lacks.
    return Utf8FromWide(name) + "," + kCjkFamily;
}

struct Glyph {
    PangoFont* font = nullptr;  // null: nothing to draw
    PangoGlyph glyph = 0;
    int advance = 0;
};

using FaceKey = std::tuple<std::string, LONG, int, bool>;

}  // namespace

struct TextFace::Impl {
    explicit Impl(PangoFontDescription* d) : description(d) {}
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        for (auto& entry : glyphs) {
            if (entry.second.font != nullptr) g_object_unref(entry.second.font);
        }
        pango_font_description_free(description);
    }

    PangoFontDescription* description;
    std::unordered_map<wchar_t, Glyph> glyphs;

    const Glyph& Lookup(wchar_t c) {
        auto it = glyphs.find(c);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        // Control characters have no glyph and take no room.
        if (c >= 0x20) {
            PangoLayout* layout = pango_layout_new(Context());
            pango_layout_set_font_description(layout, description);
            const std::string text = Utf8FromWide(std::wstring(1, c));
            pango_layout_set_text(layout, text.c_str(), -1);
            PangoRectangle logical{};
            pango_layout_get_pixel_extents(layout, nullptr, &logical);
            g.advance = logical.width;
            PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
            if (line != nullptr && line->runs != nullptr) {
                auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
                if (run->glyphs->num_glyphs > 0) {
                    g.font = PANGO_FONT(g_object_ref(run->item->analysis.font));
                    g.glyph = run->glyphs->glyphs[0].glyph;
                }
            }
            g_object_unref(layout);
        }
        return glyphs.emplace(c, g).first->second;
    }
};

TextFace::TextFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

TextFace::~TextFace() = default;

TextFace& TextFace::For(const LOGFONTW& font) {
    std::lock_guard<std::mutex> hold(FaceLock());
    const int weight =
        font.lfWeight <= 0 ? 400 : std::min<LONG>(std::max<LONG>(font.lfWeight, 100), 1000);
    const FaceKey key{FamilyFor(font.lfFaceName), font.lfHeight, weight, font.lfItalic != 0};
    static std::map<FaceKey, std::unique_ptr<TextFace>> faces;
    auto found = faces.find(key);
    if (found != faces.end()) return *found->second;

    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, std::get<0>(key).c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description,
                                     font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Ascent and descent at a large size give the family's proportions.
    pango_font_description_set_absolute_size(description, kReferenceEm * PANGO_SCALE);
    PangoFontMetrics* reference =
        pango_context_get_metrics(Context(), description, pango_language_from_string("zh-cn"));
    const double ascentRatio =
        pango_font_metrics_get_ascent(reference) / (kReferenceEm * PANGO_SCALE);
    const double descentRatio =
        pango_font_metrics_get_descent(reference) / (kReferenceEm * PANGO_SCALE);
    const double underlineRatio =
        -pango_font_metrics_get_underline_position(reference) / (kReferenceEm * PANGO_SCALE);
    const double thicknessRatio =
        pango_font_metrics_get_underline_thickness(reference) / (kReferenceEm * PANGO_SCALE);
    pango_font_metrics_unref(reference);

    // A positive height is the cell height (ascent + descent), a negative one the
    // em size, as GDI reads them.
    const double cellPerEm = ascentRatio + descentRatio > 0 ? ascentRatio + descentRatio : 1.0;
    double em = 0;
    int height = 0;
    if (font.lfHeight < 0) {
        em = -static_cast<double>(font.lfHeight);
        height = static_cast<int>(std::lround(em * cellPerEm));
    } else {
        height = font.lfHeight > 0 ? font.lfHeight : kDefaultCellHeight;
        em = height / cellPerEm;
    }
    pango_font_description_set_absolute_size(description, em * PANGO_SCALE);

    auto face = std::make_unique<TextFace>(std::make_unique<Impl>(description));
    face->m_height = height;
    face->m_ascent = static_cast<int>(std::lround(height * ascentRatio / cellPerEm));
    face->m_internalLeading = height - static_cast<int>(std::lround(em));
    face->m_underlineOffset = std::max(1, static_cast<int>(std::lround(em * underlineRatio)));
    face->m_lineThickness = std::max(1, static_cast<int>(std::lround(em * thicknessRatio)));
    face->m_weight = weight;
    return *faces.emplace(key, std::move(face)).first->second;
}

int TextFace::Advance(wchar_t c) {
    std::lock_guard<std::mutex> hold(FaceLock());
    return m_impl->Lookup(c).advance;
}

int TextFace::Width(std::wstring_view text) {
    std::lock_guard<std::mutex> hold(FaceLock());
    int width = 0;
    for (wchar_t c : text) width += m_impl->Lookup(c).advance;
    return width;
}

void TextFace::Draw(cairo_t* cr, double x, double baseline, std::wstring_view text) {
    std::lock_guard<std::mutex> hold(FaceLock());
    // Consecutive characters from the same font go out as one glyph string, each
    // glyph placed at the pen position the advances give.
    PangoGlyphString* run = pango_glyph_string_new();
    PangoFont* runFont = nullptr;
    double runX = x;
    double pen = x;
    auto flush = [&] {
        if (runFont != nullptr && run->num_glyphs > 0) {
            cairo_move_to(cr, runX, baseline);
            pango_cairo_show_glyph_string(cr, runFont, run);
        }
        pango_glyph_string_set_size(run, 0);
    };
    for (wchar_t c : text) {
        const Glyph& g = m_impl->Lookup(c);
        if (g.font != runFont || g.font == nullptr) {
            flush();
            runFont = g.font;
            runX = pen;
        }
        if (g.font != nullptr) {
            const int i = run->num_glyphs;
            pango_glyph_string_set_size(run, i + 1);
            run->glyphs[i].glyph = g.glyph;
            run->glyphs[i].geometry = {g.advance * PANGO_SCALE, 0, 0};
            run->glyphs[i].attr.is_cluster_start = 1;
            run->log_clusters[i] = i;
        }
        pen += g.advance;
    }
    flush();
    pango_glyph_string_free(run);
}

}  // namespace port::gdi

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps its font cache until the process ends, by design; what it
// holds then is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
