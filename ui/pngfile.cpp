/*
 * Writes a PNG whose pixel data is compressed in strips on several threads and joined in image
 * order. The threads run compressStrip, while the libpng calls stay on the calling thread. Since
 * libpng's own compression is bypassed, the zlib header and the closing checksum are written here
 * as IDAT chunks around the strips' data. Errors from libpng, the device or a strip end up as a
 * text, and the first one is returned.
 */
#include "ui/pngfile.h"

#include <QFuture>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QtConcurrent/QtConcurrentRun>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace ovalith::ui {

namespace {

// One strip's rows, each a filter byte and its pixels, as a raw deflate stream that ends on a byte
// boundary, so that the strips' streams joined are the image's one stream.
struct CompressedStrip {
    std::vector<unsigned char> bytes;
    // Checksum and length of the uncompressed rows; adler32_combine needs both to join the strips'
    // checksums.
    uLong adler = 0;
    uLong rawLength = 0;
    QString error;
};

CompressedStrip compressStrip(const QImage& strip, int width, bool last) {
    CompressedStrip result;
    // The loop below reads `width` four-byte pixels from each row, so another format or width must
    // not reach it.
    if (strip.isNull() || strip.format() != QImage::Format_RGB32 || strip.width() != width) {
        result.error = QStringLiteral("a strip of the image could not be drawn");
        return result;
    }
    // A width of 100 gives 301 bytes: the filter byte and three for each pixel, the fourth byte of
    // a QRgb being dropped.
    const std::size_t rowLength = 1 + 3 * static_cast<std::size_t>(width);
    std::vector<unsigned char> raw(rowLength * static_cast<std::size_t>(strip.height()));
    unsigned char* out = raw.data();
    for (int y = 0; y < strip.height(); ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
        *out++ = PNG_FILTER_VALUE_NONE;
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<unsigned char>(qRed(pixel[x]));
            *out++ = static_cast<unsigned char>(qGreen(pixel[x]));
            *out++ = static_cast<unsigned char>(qBlue(pixel[x]));
        }
    }
    result.rawLength = static_cast<uLong>(raw.size());
    result.adler = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
    z_stream stream{};
    // Negative window bits ask for raw deflate, without the zlib header and checksum, which may
    // appear only once in the whole image.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK) {
        result.error = QStringLiteral("the image could not be compressed");
        return result;
    }
    // The bound is meant for a stream finished in one call; the extra bytes leave room for what a
    // sync flush adds.
    result.bytes.resize(deflateBound(&stream, result.rawLength) + 16);
    stream.next_in = raw.data();
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = result.bytes.data();
    stream.avail_out = static_cast<uInt>(result.bytes.size());
    // Only the last strip may close the stream, as a decoder stops at the final block. The others
    // are flushed to a byte boundary and left open, so the next strip's bytes can follow directly.
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (status != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0)
        result.error = QStringLiteral("the image could not be compressed");
    result.bytes.resize(stream.total_out);
    deflateEnd(&stream);
    return result;
}

struct Output {
    QIODevice* file = nullptr;
    QString error;
};

// The first message wins: writeData stores the device's own error text before it calls png_error,
// whose general message then changes nothing. The jump is required, since libpng does not allow an
// error handler to return.
void reportError(png_structp png, png_const_charp message) {
    auto* output = static_cast<Output*>(png_get_error_ptr(png));
    if (output->error.isEmpty())
        output->error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

void writeData(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<Output*>(png_get_io_ptr(png));
    if (output->file->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length)) {
        output->error = output->file->errorString();
        png_error(png, "the file could not be written");
    }
}

// Needed although empty: without a flush function libpng uses its default, which takes the io
// pointer for a C FILE.
void flushData(png_structp) {}

// libpng reports errors by jumping back to the setjmp below; these functions keep only plain values
// in the frames the jump leaves, so nothing is left undestroyed.
bool writeHeader(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                 png_uint_32 dotsPerMetre) {
    // Zero on the first pass, non-zero when reportError jumps back. Each function that calls
    // libpng sets its own target, because a jump into a function that has already returned is
    // undefined.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, dotsPerMetre, dotsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    return true;
}

bool writeChunk(png_structp png, const char* name, const unsigned char* data, std::size_t length) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(name), data, length);
    return true;
}

QString writeFile(png_structp png, png_infop info, Output& output, const QSize& size, int dotsPerMetre,
                  int stripHeight, const std::function<QImage(int, int)>& paintStrip) {
    png_set_write_fn(png, &output, writeData, flushData);
    if (!writeHeader(png, info, static_cast<png_uint_32>(size.width()), static_cast<png_uint_32>(size.height()),
                     static_cast<png_uint_32>(dotsPerMetre)))
        return output.error;
    std::vector<QFuture<CompressedStrip>> strips;
    for (int top = 0; top < size.height(); top += stripHeight) {
        // An image of 2500 rows with strips of 1000 gives heights 1000, 1000 and 500, and only the
        // third is `last`. stripHeight must be positive or the loop would not advance.
        const int height = std::min(stripHeight, size.height() - top);
        const bool last = top + height == size.height();
        // paintStrip is captured by reference, so this function must not return before the tasks
        // have ended.
        strips.push_back(QtConcurrent::run([&paintStrip, width = size.width(), top, height, last] {
            return compressStrip(paintStrip(top, height), width, last);
        }));
    }
    // The zlib stream's header: deflate with a 32 KiB window, fastest compression.
    const unsigned char header[] = {0x78, 0x01};
    QString error = writeChunk(png, "IDAT", header, sizeof header) ? QString() : output.error;
    uLong adler = adler32(0, nullptr, 0);
    for (QFuture<CompressedStrip>& future : strips) {
        // Waits for the strip, in image order whichever finishes first. After an error the loop
        // still takes each result, because the remaining tasks go on using paintStrip.
        const CompressedStrip strip = future.result();
        if (!error.isEmpty())
            continue;
        if (!strip.error.isEmpty())
            error = strip.error;
        else if (!writeChunk(png, "IDAT", strip.bytes.data(), strip.bytes.size()))
            error = output.error;
        // Gives the checksum the joined rows would have had, without reading them again.
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawLength));
    }
    if (!error.isEmpty())
        return error;
    // zlib stores the checksum with its highest byte first: 0x11223344 becomes 11 22 33 44.
    const unsigned char trailer[] = {static_cast<unsigned char>(adler >> 24), static_cast<unsigned char>(adler >> 16),
                                     static_cast<unsigned char>(adler >> 8), static_cast<unsigned char>(adler)};
    if (!writeChunk(png, "IDAT", trailer, sizeof trailer) || !writeChunk(png, "IEND", nullptr, 0))
        return output.error;
    return {};
}

} // namespace

QString writeOpaquePng(QIODevice& file, const QSize& size, int dotsPerMetre, int stripHeight,
                       const std::function<QImage(int, int)>& paintStrip) {
    // Serves libpng as both error pointer and io pointer, so it has to outlive `png`.
    Output output{&file, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, reportError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Also covers a failed `png`, for which no info was created; the destroy call accepts a null
    // one.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return QStringLiteral("there is not enough memory to write the image");
    }
    const QString error = writeFile(png, info, output, size, dotsPerMetre, stripHeight, paintStrip);
    png_destroy_write_struct(&png, &info);
    return error;
}

} // namespace ovalith::ui
