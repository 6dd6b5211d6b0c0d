#pragma once

#include <QByteArray>
#include <QHash>
#include <QPainterPath>
#include <QString>

#include <memory>
#include <string>
#include <vector>

struct hb_blob_t;
struct hb_font_t;
struct hb_buffer_t;

namespace ovalith::shaping {

// A feature set on (1) or off (0) for the whole text, by its tag.
struct FeatureSetting {
    std::string tag;
    unsigned value = 1;
};

// An axis at a value in its own units.
struct AxisSetting {
    std::string tag;
    float value = 0;
};

// Text laid out in lines: the outlines of its glyphs in pixels, the first line's top at 0.
struct ShapedText {
    QPainterPath outlines;
    double height = 0;
    int glyphs = 0;
};

// One face of a font file at a pixel size, with chosen features and axis values, laying out text as
// HarfBuzz shapes it: each paragraph split into its bidirectional runs and broken into lines at the
// places ICU allows, each line's runs shaped again and placed in visual order. Glyph outlines are kept
// until the size or the axes change.
class TextShaper {
public:
    TextShaper(const std::string& path, unsigned index);
    // A face of a font file's bytes in memory, which the shaper keeps.
    TextShaper(const QByteArray& bytes, unsigned index);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Empty when the face was opened; otherwise why not, and nothing is drawn.
    const std::string& error() const { return m_error; }

    void setPixelSize(double pixels);
    void setFeatures(std::vector<FeatureSetting> features);
    void setAxes(const std::vector<AxisSetting>& axes);
    // Lines under or through each line of text, where and as thick as the font gives them.
    void setDecorations(bool underline, bool strikeout);

    // The text broken into lines no wider than `width` pixels (a word wider than that stands alone).
    ShapedText layout(const QString& text, double width);

private:
    struct Glyph {
        unsigned id;
        double x;
        double y;
    };
    struct Line {
        int start;
        int end;
    };
    const QPainterPath& outline(unsigned glyph);
    void addDecorations(double left, double width, double baseline, QPainterPath& outlines) const;
    void shapeRun(const QString& text, int start, int length, bool rightToLeft);
    std::vector<Line> breakParagraph(const QString& text, int start, int end, double width);
    double placeLine(const QString& text, const Line& line, bool rightToLeftParagraph, double width,
                     double baseline, QPainterPath& outlines, int& glyphs);

    void open(hb_blob_t* blob, unsigned index);

    std::string m_error;
    QByteArray m_bytes;
    hb_font_t* m_font = nullptr;
    hb_buffer_t* m_buffer = nullptr;
    double m_pixels = 16;
    double m_ascent = 0;
    double m_lineHeight = 0;
    bool m_underline = false;
    bool m_strikeout = false;
    std::vector<FeatureSetting> m_features;
    QHash<unsigned, QPainterPath> m_outlines;
};

} // namespace ovalith::shaping
