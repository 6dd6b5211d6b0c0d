/*
 * Shapes text with HarfBuzz and lays it out in lines as one painter path, using ICU for text
 * direction and line breaks. layout splits the text at newlines, breakParagraph measures a
 * paragraph and chooses its line ends, and placeLine shapes each line again and adds its glyph
 * outlines. Both shape through shapeRun into the shared m_buffer, so one run's results must be
 * read before the next is shaped. When no font can be opened, m_error says why and layout returns
 * an empty result. Outlines are cached by glyph until the size or the axes change.
 */
#include "platform/shaping/textshaper.h"

#include <hb-ot.h>
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cmath>

namespace ovalith::shaping {

namespace {

// HarfBuzz works in 26.6 fixed point: 64 units a pixel.
constexpr double UnitsPerPixel = 64.0;

// Built once, on the first call, and kept for the rest of the program. The callbacks get the
// target QPainterPath as their draw data, so one set serves all outlines. With the font's scale at
// 64 units a pixel, the point (128, 640) becomes (2, -10).
hb_draw_funcs_t* outlineFunctions() {
    static hb_draw_funcs_t* functions = [] {
        hb_draw_funcs_t* drawing = hb_draw_funcs_create();
        // Outlines come in font units, y upwards; the painter's y goes down.
        hb_draw_funcs_set_move_to_func(
            drawing,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float x, float y, void*) {
                static_cast<QPainterPath*>(path)->moveTo(x / UnitsPerPixel, -y / UnitsPerPixel);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            drawing,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float x, float y, void*) {
                static_cast<QPainterPath*>(path)->lineTo(x / UnitsPerPixel, -y / UnitsPerPixel);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(
            drawing,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
                static_cast<QPainterPath*>(path)->quadTo(cx / UnitsPerPixel, -cy / UnitsPerPixel,
                                                         x / UnitsPerPixel, -y / UnitsPerPixel);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(
            drawing,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y,
               float x, float y, void*) {
                static_cast<QPainterPath*>(path)->cubicTo(c1x / UnitsPerPixel, -c1y / UnitsPerPixel,
                                                          c2x / UnitsPerPixel, -c2y / UnitsPerPixel,
                                                          x / UnitsPerPixel, -y / UnitsPerPixel);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            drawing,
            [](hb_draw_funcs_t*, void* path, hb_draw_state_t*, void*) {
                static_cast<QPainterPath*>(path)->closeSubpath();
            },
            nullptr, nullptr);
        hb_draw_funcs_make_immutable(drawing);
        return drawing;
    }();
    return functions;
}

hb_tag_t tagOf(const std::string& tag) { return hb_tag_from_string(tag.data(), static_cast<int>(tag.size())); }

struct BidiDeleter {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
using Bidi = std::unique_ptr<UBiDi, BidiDeleter>;

// QString holds UTF-16, as ICU expects, so nothing is converted. The pointer belongs to the text
// and must not outlive it or a change to it.
const UChar* utf16Of(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }

} // namespace

TextShaper::TextShaper(const std::string& path, unsigned index) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        m_error = "The file cannot be read";
        return;
    }
    open(blob, index);
}

// HarfBuzz gets the bytes as read-only memory and makes no copy, so m_bytes has to stay unchanged
// for as long as m_font exists.
TextShaper::TextShaper(const QByteArray& bytes, unsigned index) : m_bytes(bytes) {
    open(hb_blob_create(m_bytes.constData(), static_cast<unsigned>(m_bytes.size()), HB_MEMORY_MODE_READONLY,
                        nullptr, nullptr),
         index);
}

// Takes the blob over.
void TextShaper::open(hb_blob_t* blob, unsigned index) {
    const bool hasFace = index < hb_face_count(blob);
    hb_face_t* face = hasFace ? hb_face_create(blob, index) : nullptr;
    // The face holds its own reference to the blob, so this one is released at once, whether or
    // not there is a face.
    hb_blob_destroy(blob);
    if (!face || hb_face_get_glyph_count(face) == 0) {
        m_error = "The file holds no font face HarfBuzz can read";
        hb_face_destroy(face);
        return;
    }
    m_font = hb_font_create(face);
    hb_face_destroy(face);
    m_buffer = hb_buffer_create();
    setPixelSize(m_pixels);
}

TextShaper::~TextShaper() {
    hb_buffer_destroy(m_buffer);
    hb_font_destroy(m_font);
}

// Without a font this only remembers the size. Cached outlines were drawn at the old scale and
// have to go.
void TextShaper::setPixelSize(double pixels) {
    m_pixels = pixels;
    m_outlines.clear();
    if (!m_font)
        return;
    // At 16 pixels the scale is 1024, so HarfBuzz gives positions and outlines in 64ths of a
    // pixel.
    const int scale = static_cast<int>(std::lround(pixels * UnitsPerPixel));
    hb_font_set_scale(m_font, scale, scale);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(m_font, &extents);
    m_ascent = extents.ascender / UnitsPerPixel;
    // The descender is negative below the baseline, so subtracting it adds height: an ascender of
    // 960, a descender of -256 and a gap of 64 make 1280 / 64 = 20 pixels.
    m_lineHeight = (extents.ascender - extents.descender + extents.line_gap) / UnitsPerPixel;
    // A font without usable metrics gets made-up ones, at 16 pixels a height of 19.2 and an ascent
    // of 12.8, so that its lines do not fall on top of each other.
    if (m_lineHeight <= 0) {
        m_ascent = pixels * 0.8;
        m_lineHeight = pixels * 1.2;
    }
}

void TextShaper::setDecorations(bool underline, bool strikeout) {
    m_underline = underline;
    m_strikeout = strikeout;
}

// Offsets are above the baseline, in the font's y direction; each line is centred on its offset.
void TextShaper::addDecorations(double left, double width, double baseline, QPainterPath& outlines) const {
    const auto addLine = [&](hb_ot_metrics_tag_t offsetTag, hb_ot_metrics_tag_t sizeTag) {
        hb_position_t offset = 0;
        hb_position_t size = 0;
        hb_ot_metrics_get_position_with_fallback(m_font, offsetTag, &offset);
        hb_ot_metrics_get_position_with_fallback(m_font, sizeTag, &size);
        const double thickness = std::max(1.0, size / UnitsPerPixel);
        // With a baseline of 20, an offset of -128 and a size of 64, the line is 1 pixel thick and
        // reaches from 21.5 down to 22.5.
        outlines.addRect(QRectF(left, baseline - offset / UnitsPerPixel - thickness / 2, width, thickness));
    };
    if (m_underline)
        addLine(HB_OT_METRICS_TAG_UNDERLINE_OFFSET, HB_OT_METRICS_TAG_UNDERLINE_SIZE);
    if (m_strikeout)
        addLine(HB_OT_METRICS_TAG_STRIKEOUT_OFFSET, HB_OT_METRICS_TAG_STRIKEOUT_SIZE);
}

// The cached outlines stay, since features change which glyphs are chosen and not how a glyph
// looks. shapeRun reads the new list at the next layout.
void TextShaper::setFeatures(std::vector<FeatureSetting> features) { m_features = std::move(features); }

// Replaces all earlier axis settings; an axis that is not listed goes back to its default.
void TextShaper::setAxes(const std::vector<AxisSetting>& axes) {
    m_outlines.clear();
    if (!m_font)
        return;
    std::vector<hb_variation_t> variations;
    for (const AxisSetting& axis : axes)
        variations.push_back({tagOf(axis.tag), axis.value});
    hb_font_set_variations(m_font, variations.data(), static_cast<unsigned>(variations.size()));
    // Ascent and line height can vary with the axes, so they are read again at the unchanged size.
    setPixelSize(m_pixels);
}

// The reference points into m_outlines, which setPixelSize and setAxes empty, so it must be used
// before either is called. A glyph without an outline, such as a space, is cached as an empty
// path.
const QPainterPath& TextShaper::outline(unsigned glyph) {
    auto found = m_outlines.find(glyph);
    if (found != m_outlines.end())
        return *found;
    QPainterPath path;
    hb_font_get_glyph_shape(m_font, glyph, outlineFunctions(), &path);
    return *m_outlines.insert(glyph, path);
}

void TextShaper::shapeRun(const QString& text, int start, int length, bool rightToLeft) {
    hb_buffer_clear_contents(m_buffer);
    // The whole text is passed and the run marked within it, so HarfBuzz sees the neighbouring
    // characters, which matters for joining scripts. Clusters therefore count from the start of
    // the text, not of the run.
    hb_buffer_add_utf16(m_buffer, text.utf16(), static_cast<int>(text.size()), static_cast<unsigned>(start),
                        length);
    hb_buffer_set_direction(m_buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, so the direction set above stays and script and language
    // are guessed.
    hb_buffer_guess_segment_properties(m_buffer);
    std::vector<hb_feature_t> features;
    for (const FeatureSetting& feature : m_features)
        features.push_back({tagOf(feature.tag), feature.value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
    hb_shape(m_font, m_buffer, features.data(), static_cast<unsigned>(features.size()));
}

// The paragraph's runs shaped as a whole give each character its advance; lines end at the last
// break opportunity that fits, trailing blanks not counted.
std::vector<TextShaper::Line> TextShaper::breakParagraph(const QString& text, int start, int end,
                                                         double width) {
    const int length = end - start;
    UErrorCode status = U_ZERO_ERROR;
    const Bidi bidi(ubidi_openSized(length, 0, &status));
    ubidi_setPara(bidi.get(), utf16Of(text) + start, length, UBIDI_DEFAULT_LTR, nullptr, &status);
    std::vector<double> advanceBefore(static_cast<std::size_t>(length) + 1, 0.0);
    std::vector<double> advances(static_cast<std::size_t>(length), 0.0);
    int position = 0;
    while (U_SUCCESS(status) && position < length) {
        int limit = length;
        UBiDiLevel level = 0;
        ubidi_getLogicalRun(bidi.get(), position, &limit, &level);
        shapeRun(text, start + position, limit - position, level & 1);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &count);
        for (unsigned glyph = 0; glyph < count; ++glyph) {
            // All glyphs of a cluster add to its first character: a ligature for "fi" gives its
            // whole advance to the "f" and leaves 0 for the "i".
            const int cluster = static_cast<int>(infos[glyph].cluster) - start;
            if (cluster >= 0 && cluster < length)
                advances[static_cast<std::size_t>(cluster)] += positions[glyph].x_advance / UnitsPerPixel;
        }
        // Moves on by at least one character, so the loop ends even if limit does not advance.
        position = std::max(limit, position + 1);
    }
    // Running sums let widthOf measure a stretch with one subtraction: advances of 10, 10 and 5
    // give 0, 10, 20 and 25, and the last two characters measure 25 - 10 = 15.
    for (int i = 0; i < length; ++i)
        advanceBefore[static_cast<std::size_t>(i) + 1] =
            advanceBefore[static_cast<std::size_t>(i)] + advances[static_cast<std::size_t>(i)];
    const auto widthOf = [&](int from, int to) {
        while (to > from && text.at(start + to - 1).isSpace())
            --to;
        return advanceBefore[static_cast<std::size_t>(to)] - advanceBefore[static_cast<std::size_t>(from)];
    };

    std::vector<Line> lines;
    status = U_ZERO_ERROR;
    UBreakIterator* breaks = ubrk_open(UBRK_LINE, uloc_getDefault(), utf16Of(text) + start, length, &status);
    if (U_FAILURE(status)) {
        lines.push_back({start, end});
        return lines;
    }
    int lineStart = 0;
    int lastFit = 0;
    // With every character 10 wide and a width of 100, "aaa bbb ccc" has boundaries at 4, 8 and
    // 11, which measure 30, 70 and 110. The last does not fit, so a line ends at 8 and "ccc" is
    // measured again from there.
    for (int boundary = ubrk_next(breaks); boundary != UBRK_DONE; boundary = ubrk_next(breaks)) {
        if (widthOf(lineStart, boundary) <= width) {
            lastFit = boundary;
            continue;
        }
        if (lastFit > lineStart) {
            lines.push_back({start + lineStart, start + lastFit});
            lineStart = lastFit;
        }
        if (widthOf(lineStart, boundary) <= width) {
            lastFit = boundary;
        } else {
            // A piece too wide even by itself gets its own line and runs over the width; it is not
            // cut.
            lines.push_back({start + lineStart, start + boundary});
            lineStart = lastFit = boundary;
        }
    }
    ubrk_close(breaks);
    // A line is stored only when a later piece does not fit, so the last one that fits is still
    // open here.
    if (lineStart < length)
        lines.push_back({start + lineStart, end});
    return lines;
}

// Places a line's runs left to right in visual order; a right-to-left paragraph's lines end at the
// right edge.
double TextShaper::placeLine(const QString& text, const Line& line, bool rightToLeftParagraph, double width,
                             double baseline, QPainterPath& outlines, int& glyphs) {
    UErrorCode status = U_ZERO_ERROR;
    const int length = line.end - line.start;
    const Bidi bidi(ubidi_openSized(length, 0, &status));
    // The direction comes from the paragraph and not from the line, since a line of a
    // right-to-left paragraph may begin with a Latin word.
    ubidi_setPara(bidi.get(), utf16Of(text) + line.start, length, rightToLeftParagraph ? UBIDI_RTL : UBIDI_LTR,
                  nullptr, &status);
    const int runs = U_SUCCESS(status) ? ubidi_countRuns(bidi.get(), &status) : 0;
    std::vector<Glyph> placed;
    double pen = 0;
    for (int run = 0; U_SUCCESS(status) && run < runs; ++run) {
        int runStart = 0;
        int runLength = 0;
        const UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), run, &runStart, &runLength);
        shapeRun(text, line.start + runStart, runLength, direction == UBIDI_RTL);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &count);
        for (unsigned glyph = 0; glyph < count; ++glyph) {
            // HarfBuzz gives right-to-left glyphs in visual order as well, so the pen moves
            // rightwards for both directions. Offsets shift this glyph alone and leave the pen as
            // it is.
            placed.push_back({infos[glyph].codepoint, pen + positions[glyph].x_offset / UnitsPerPixel,
                              baseline - positions[glyph].y_offset / UnitsPerPixel});
            pen += positions[glyph].x_advance / UnitsPerPixel;
        }
    }
    // A right-to-left line of 220 in a width of 300 moves 80 to the right; one wider than the
    // width starts at 0.
    const double shift = rightToLeftParagraph ? std::max(0.0, width - pen) : 0.0;
    for (const Glyph& glyph : placed) {
        const QPainterPath& path = outline(glyph.id);
        if (!path.isEmpty())
            outlines.addPath(path.translated(glyph.x + shift, glyph.y));
    }
    glyphs += static_cast<int>(placed.size());
    if (pen > 0)
        addDecorations(shift, pen, baseline, outlines);
    return pen;
}

ShapedText TextShaper::layout(const QString& text, double width) {
    ShapedText shaped;
    if (!m_font)
        return shaped;
    double top = 0;
    int start = 0;
    // The end of the text is included, so an empty text is one line high and "a\n" two.
    while (start <= text.size()) {
        int end = static_cast<int>(text.indexOf(QLatin1Char('\n'), start));
        if (end < 0)
            end = static_cast<int>(text.size());
        int paragraphEnd = end;
        if (paragraphEnd > start && text.at(paragraphEnd - 1) == QLatin1Char('\r'))
            --paragraphEnd;
        if (paragraphEnd == start) {
            top += m_lineHeight;
        } else {
            UErrorCode status = U_ZERO_ERROR;
            const Bidi bidi(ubidi_openSized(paragraphEnd - start, 0, &status));
            // The first strongly directed character decides, and without one the paragraph is left
            // to right. All its lines then share this direction.
            ubidi_setPara(bidi.get(), utf16Of(text) + start, paragraphEnd - start, UBIDI_DEFAULT_LTR, nullptr,
                          &status);
            const bool rightToLeft = U_SUCCESS(status) && (ubidi_getParaLevel(bidi.get()) & 1);
            for (const Line& line : breakParagraph(text, start, paragraphEnd, width)) {
                placeLine(text, line, rightToLeft, width, top + m_ascent, shaped.outlines, shaped.glyphs);
                top += m_lineHeight;
            }
        }
        start = end + 1;
    }
    shaped.height = top;
    return shaped;
}

} // namespace ovalith::shaping
