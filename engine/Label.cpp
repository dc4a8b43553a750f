// SPDX-License-Identifier: MIT
#include "engine/Label.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// One pango context for every label: fixed font options so that sizes do not
// depend on where the text is drawn.
PangoContext* sharedContext() {
    // Built on the first call and kept for the life of the process; layouts and font lookups share
    // it.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // With metric hinting off, glyph advances are not rounded to whole pixels, so a layout
        // measured once still fits when it is rasterised at another scale.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        return c;
    }();
    return context;
}

/// The families the game's texts name, drawn in the rounded face the game
/// ships with (installed with it); any other name is passed to pango as it is.
std::string faceFor(const std::string& fontName) {
    struct Alias {
        const char* asked;
        const char* drawn;
    };
    // Names are compared exactly, case included: "Helvetica" becomes "Quicksand Bold", but
    // "helvetica" goes to pango unchanged.
    static const Alias kAliases[] = {
        {"Marker Felt", "Quicksand Bold"},
        {"Helvetica", "Quicksand Bold"},
        {"Helvetica Bold", "Quicksand Bold"},
    };
    for (const Alias& a : kAliases)
        if (fontName == a.asked) return a.drawn;
    return fontName;
}

}  // namespace

// The layout has to exist before relayout, which writes into it. Laying out the empty text here
// gives the label valid sizes from the start.
Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
    m_layout = pango_layout_new(sharedContext());
    relayout();
}

Label::~Label() {
    g_object_unref(m_layout);
}

// Sets the fields directly and lays out once at the end, where going through the setters would lay
// out after each one.
LabelPtr Label::create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                       TextHAlignment hAlign, TextVAlignment vAlign) {
    auto label = std::make_shared<Label>();
    label->m_text = text;
    label->m_fontName = fontName;
    label->m_fontSize = fontSize;
    label->m_box = box;
    label->m_hAlign = hAlign;
    label->m_vAlign = vAlign;
    label->relayout();
    return label;
}

// Unchanged text returns early and so keeps the current raster.
void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    m_fontName = fontName;
    relayout();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    relayout();
}

void Label::setDimensions(const Size& box) {
    m_box = box;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
    m_hAlign = align;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment align) {
    m_vAlign = align;
    relayout();
}

// The common end of the setters: copies the fields into the pango layout, measures the text,
// derives the content size and marks the raster stale.
void Label::relayout() {
    PangoFontDescription* font = pango_font_description_from_string(faceFor(m_fontName).c_str());
    // An absolute size is in device units, not points, so no screen resolution enters into it.
    // Size 24 becomes 24 * 1024 = 24576 pango units; sizes below 1 are raised to 1.
    pango_font_description_set_absolute_size(font, std::max(1.0f, m_fontSize) * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(m_layout, m_text.c_str(), -1);
    bool boxed = m_box.width > 0;
    // A width of -1 turns wrapping off, so lines break just at paragraph ends.
    pango_layout_set_width(m_layout, boxed ? static_cast<int>(m_box.width * PANGO_SCALE) : -1);
    // Breaks between words, and inside a word when that word alone is wider than the box.
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    PangoAlignment align = m_hAlign == TextHAlignment::Center  ? PANGO_ALIGN_CENTER
                           : m_hAlign == TextHAlignment::Right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(m_layout, align);
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    // Rounded up so that a fractional extent is not cut off: a width of 30.2 becomes 31.
    m_textSize = {std::ceil(static_cast<float>(logical.width) / PANGO_SCALE),
                  std::ceil(static_cast<float>(logical.height) / PANGO_SCALE)};
    // A box of 200 x 0 around text 58 high gives a content size of 200 x 58. A height without a
    // width is ignored.
    if (boxed && m_box.height > 0)
        setContentSize(m_box);
    else if (boxed)
        setContentSize({m_box.width, m_textSize.height});
    else
        setContentSize(m_textSize);
    // Rasterising waits for the next draw, because the pixel scale is known there.
    m_rasterDirty = true;
    markDrawChanged();
}

// Loads a font from the same description relayout uses and asks the result for its family; an
// empty string means that nothing could be loaded.
std::string Label::getResolvedFontFamily() const {
    PangoFontDescription* font = pango_font_description_from_string(faceFor(m_fontName).c_str());
    pango_font_description_set_absolute_size(font, std::max(1.0f, m_fontSize) * PANGO_SCALE);
    PangoFont* loaded = pango_font_map_load_font(pango_cairo_font_map_get_default(), sharedContext(), font);
    pango_font_description_free(font);
    if (!loaded) return "";
    PangoFontDescription* actual = pango_font_describe(loaded);
    // The family name belongs to the description, so it is copied before the description is freed.
    std::string family =
        pango_font_description_get_family(actual) ? pango_font_description_get_family(actual) : "";
    pango_font_description_free(actual);
    g_object_unref(loaded);
    return family;
}

// Draws the laid-out text into a new image at the given number of pixels per design unit, and
// records that scale so draw can tell when the image no longer fits.
void Label::rasterise(float pixelScale) {
    const Size& size = getContentSize();
    int w = static_cast<int>(std::ceil(size.width * pixelScale));
    int h = static_cast<int>(std::ceil(size.height * pixelScale));
    // An empty extent still gets a 1 x 1 image.
    m_raster = Image::create(std::max(w, 1), std::max(h, 1));
    cairo_t* cr = cairo_create(m_raster->getSurface());
    // From here on coordinates are design units, the same as the layout's.
    cairo_scale(cr, pixelScale, pixelScale);
    double y = 0;
    // For a box 100 high and text 40 high, y is 30 when centred and 60 at the bottom. Text taller
    // than the box gives a negative y, so its top is clipped.
    if (m_vAlign == TextVAlignment::Center) y = (size.height - m_textSize.height) / 2;
    if (m_vAlign == TextVAlignment::Bottom) y = size.height - m_textSize.height;
    // Text is drawn white; the node colour tints it when drawn.
    cairo_set_source_rgb(cr, 1, 1, 1);
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    // With a box, pango has already placed each line within the width, so drawing starts at 0.
    // Without one, the logical left edge is shifted to 0.
    cairo_move_to(cr, m_box.width > 0 ? 0 : -static_cast<double>(logical.x) / PANGO_SCALE, y);
    pango_cairo_show_layout(cr, m_layout);
    cairo_destroy(cr);
    m_raster->markDirty();
    m_rasterScale = pixelScale;
    m_rasterDirty = false;
}

void Label::draw(DrawContext& context) {
    if (m_text.empty()) return;
    // Rasterise at the pixel density the label is drawn with.
    float scale = std::sqrt(std::fabs(context.nodeToPixel.a * context.nodeToPixel.d -
                                      context.nodeToPixel.b * context.nodeToPixel.c));
    // Rounded up to quarter steps, so 1.1 becomes 1.25. A slowly changing scale then reuses the
    // raster within a step, and the upper limit of 8 bounds the image size.
    scale = std::clamp(std::ceil(scale * 4) / 4, 0.25f, 8.0f);
    if (m_rasterDirty || !m_raster || scale != m_rasterScale) rasterise(scale);
    Rect rect{0, 0, static_cast<float>(m_raster->getWidth()), static_cast<float>(m_raster->getHeight())};
    // Dividing by the same scale maps pixels back to design units. A width of 100.5 at 1.25 gives
    // 126 pixels, drawn 100.8 wide, so the rounding does not squeeze the text.
    Size box{rect.size.width / scale, rect.size.height / scale};
    Sprite::paintImage(context, *m_raster, rect, box);
}

}  // namespace engine
