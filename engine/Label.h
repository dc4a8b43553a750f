// SPDX-License-Identifier: MIT
// A text label drawn with pango and cairo. A font family the system lacks
// falls back (through fontconfig) to a similar installed one. Sizes are in
// design units. The content size is the box when one is given, else the
// extent of the text. Centred on its position (anchor 0.5, 0.5). The text is
// drawn in the node's colour (setColor / setTextColor).
#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"

typedef struct _PangoLayout PangoLayout;

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label;
using LabelPtr = std::shared_ptr<Label>;

class Label : public Node {
public:
    /// `box` of zero size: one line per paragraph, as wide as the text.
    /// With a box, text wraps at its width and is aligned inside it.
    static LabelPtr create(const std::string& text, const std::string& fontName, float fontSize,
                           Size box = {}, TextHAlignment hAlign = TextHAlignment::Left,
                           TextVAlignment vAlign = TextVAlignment::Top);
    Label();
    ~Label() override;

    const std::string& getString() const { return m_text; }
    void setString(const std::string& text);
    void setFontName(const std::string& fontName);
    void setFontSize(float size);
    void setDimensions(const Size& box);
    void setHorizontalAlignment(TextHAlignment align);
    void setVerticalAlignment(TextVAlignment align);
    void setTextColor(Color3B color) { setColor(color); }
    /// The size the text itself takes (design units).
    const Size& getTextSize() const { return m_textSize; }
    /// The family pango actually uses for the font name (after fallback).
    std::string getResolvedFontFamily() const;

    void draw(DrawContext& context) override;
    std::string describe() const override { return "Label"; }

private:
    void relayout();
    void rasterise(float pixelScale);

    std::string m_text;
    std::string m_fontName = "DejaVu Sans";
    float m_fontSize = 24;
    Size m_box;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Size m_textSize;
    PangoLayout* m_layout = nullptr;
    ImagePtr m_raster;
    float m_rasterScale = 0;
    bool m_rasterDirty = true;
};

}  // namespace engine
