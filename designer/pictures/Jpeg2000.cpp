/*
 * Reads JPEG 2000 pictures, both JP2 files and bare codestreams, into QImages through OpenJPEG
 * after checking their headers against memory limits. ReadJpeg2000Header reads the image and tile
 * size segment itself, first walking JP2 boxes to the codestream. It then walks the main and
 * tile-part headers for the fewest wavelet levels and the smallest code-block size.
 * Jpeg2000LimitProblem refuses pictures whose pixels, components, tiles, sample depth or
 * code-blocks exceed the limits below. ReadJpeg2000 then has OpenJPEG read the header again,
 * checks that it agrees, picks a resolution reduction factor, decodes, and converts with toQImage.
 * The decoder's first error message is added to any failure reason.
 */
#include "Jpeg2000.h"

#include "PictureLimits.h"

#include <QFile>

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace pw {
namespace {

// IsJpeg2000 accepts a head starting with either prefix; the first is the start of a JP2 file.
const QByteArray Jp2Signature("\x00\x00\x00\x0CjP  \r\n\x87\n", 12);
const QByteArray CodestreamStart("\xFF\x4F\xFF\x51", 4);

// Gray, gray with alpha, colour, colour with alpha: more is not shown.
constexpr int MaxComponents = 4;
// The decoder keeps a few kilobytes per tile and component from the header on.
constexpr qint64 MaxTiles = 4096;
// Samples are shown with 8 bits; 16 is the deepest any camera writes.
constexpr int MaxPrecision = 16;
// The decoder keeps a few hundred bytes per code-block of every resolution,
// also of those it does not decode.
constexpr qint64 MaxCodeBlocks = 256 * 1024;
// The most samples decoded at once (pixels times components): the decoder
// holds each of them twice, as 32-bit integers.
constexpr qint64 MaxDecodedSamples = 6LL * 1024 * 1024;

// Two-byte markers compared with bigEndian of the bytes read. SOT, SOD and EOC end walkSegments
// before any length is read.
constexpr quint16 MarkerSot = 0xFF90;
constexpr quint16 MarkerSod = 0xFF93;
constexpr quint16 MarkerCod = 0xFF52;
constexpr quint16 MarkerCoc = 0xFF53;
constexpr quint16 MarkerEoc = 0xFFD9;

// Reads count bytes (at most 4) most significant first; the bytes 01 02 give 258.
quint32 bigEndian(const uchar *p, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | p[i];
    return value;
}

bool readExactly(QIODevice &device, uchar *into, qint64 count)
{
    // A short read, or -1 on error, counts as failure.
    return device.read(reinterpret_cast<char *>(into), count) == count;
}

// Moves device to the start of the codestream of a JP2 file: the payload of
// its top-level contiguous codestream box.
bool seekCodestream(QIODevice &device)
{
    // Each box is a 4-byte length and a 4-byte type, walked from offset 0.
    qint64 at = 0;
    for (;;) {
        uchar box[16];
        if (!device.seek(at) || !readExactly(device, box, 8))
            return false;
        quint64 length = bigEndian(box, 4);
        qint64 headerLength = 8;
        // A length of 1 means an 8-byte length follows, making the box header 16 bytes.
        if (length == 1) {
            if (!readExactly(device, box + 8, 8))
                return false;
            length = quint64(bigEndian(box + 8, 4)) << 32 | bigEndian(box + 12, 4);
            headerLength = 16;
        }
        // The type is checked before the length, so the codestream box is taken with any length.
        if (std::memcmp(box + 4, "jp2c", 4) == 0)
            return device.seek(at + headerLength);
        // A length below the header size would never move forward (0 would loop for ever). The
        // second test keeps at + length from overflowing.
        if (length < quint64(headerLength) || length > quint64(std::numeric_limits<qint64>::max() - at))
            return false;
        at += qint64(length);
    }
}

qint64 ceilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

// Notes the wavelet levels and code-block size of a COD or COC segment body.
void noteCodingStyle(quint16 marker, const QByteArray &body, int components, Jpeg2000Header *header)
{
    // In COD the levels byte comes after five bytes of the body. In COC it comes after a component
    // index of one byte (fewer than 257 components) or two, plus one style byte.
    const int at = marker == MarkerCod ? 5 : (components < 257 ? 1 : 2) + 1;
    // The levels byte and the two code-block size exponents must all be present.
    if (body.size() < at + 3)
        return;
    const auto *p = reinterpret_cast<const uchar *>(body.constData()) + at;
    const int levels = p[0];
    // A side is 2 to the power of exponent + 2, capped at 30 so the shift fits an int; an exponent
    // of 4 gives 64.
    const QSize block(1 << std::min(p[1] + 2, 30), 1 << std::min(p[2] + 2, 30));
    // The first segment sets both values, since ReadJpeg2000Header resets codeBlock to invalid.
    // Later segments can only lower them.
    header->levels = header->codeBlock.isValid() ? std::min(header->levels, levels) : levels;
    header->codeBlock = header->codeBlock.isValid()
        ? QSize(std::min(header->codeBlock.width(), block.width()), std::min(header->codeBlock.height(), block.height()))
        : block;
}

// Walks the marker segments from the device's position up to (not into) a
// segment without length (SOT in the main header, SOD in a tile-part's),
// noting coding styles; returns that marker, 0 when the data ends first.
quint16 walkSegments(QIODevice &device, int components, Jpeg2000Header *header)
{
    for (;;) {
        uchar marker[4];
        if (!readExactly(device, marker, 2))
            return 0;
        const quint16 code = quint16(bigEndian(marker, 2));
        if (code == MarkerSot || code == MarkerSod || code == MarkerEoc)
            return code;
        if (!readExactly(device, marker + 2, 2))
            return 0;
        const int length = int(bigEndian(marker + 2, 2));
        // The length counts its own two bytes, so below 2 the data is damaged; the first byte must
        // be 0xFF.
        if (length < 2 || (marker[0] != 0xFF))
            return 0;
        if (code == MarkerCod || code == MarkerCoc) {
            // Only COD and COC bodies are read; other segments are skipped by seeking.
            const QByteArray body = device.read(length - 2);
            if (body.size() != length - 2)
                return 0;
            noteCodingStyle(code, body, components, header);
        } else if (!device.seek(device.pos() + length - 2)) {
            return 0;
        }
    }
}

// Notes the coding styles of the main header and of every tile-part header,
// from the device's position right after the image and tile size marker.
void readCodingStyles(QIODevice &device, int components, Jpeg2000Header *header)
{
    quint16 code = walkSegments(device, components, header);
    while (code == MarkerSot) {
        // The SOT marker was already read, and the tile-part length counts from the marker's first
        // byte.
        const qint64 start = device.pos() - 2;
        uchar sot[8];
        if (!readExactly(device, sot, sizeof sot))
            return;
        // Of the 8 bytes after the marker, the tile-part length is the 4 at offset 4.
        const qint64 length = bigEndian(sot + 4, 4);
        // Seeking to start + length jumps over the coded data to the next marker. A length of 0
        // gives no place to jump to, so the walk stops.
        if (walkSegments(device, components, header) != MarkerSod || length == 0 || !device.seek(start + length))
            return;
        uchar next[2];
        if (!readExactly(device, next, 2))
            return;
        code = quint16(bigEndian(next, 2));
    }
}

// These deleters let unique_ptr free the OpenJPEG objects on every early return of ReadJpeg2000.
struct CodecDeleter {
    void operator()(opj_codec_t *c) const { opj_destroy_codec(c); }
};
struct StreamDeleter {
    void operator()(opj_stream_t *s) const { opj_stream_destroy(s); }
};
struct ImageDeleter {
    void operator()(opj_image_t *i) const { opj_image_destroy(i); }
};

void collectMessage(const char *message, void *clientData)
{
    auto *messages = static_cast<QString *>(clientData);
    // Only the first message is kept; later ones are dropped.
    if (messages->isEmpty())
        *messages = QString::fromLocal8Bit(message).trimmed();
}

// One component's samples, scaled to 0..255, along the rows of the picture.
class ComponentReader {
public:
    // m_columns maps each picture column to a component column by dividing by the subsampling and
    // clamping. With dx 2 and width 5 this gives 0, 0, 1, 1, 2.
    ComponentReader(const opj_image_comp_t &c, int width) : m_c(c), m_columns(std::size_t(width))
    {
        // 8 bits gives 255 and 12 bits gives 4095; a precision outside 1..31 is taken as 8 bits.
        m_max = c.prec >= 1 && c.prec <= 31 ? (1LL << c.prec) - 1 : 255;
        // Signed samples are moved up by half the range, so 8-bit -128 becomes 0.
        m_offset = c.sgnd && c.prec >= 1 && c.prec <= 31 ? (1LL << (c.prec - 1)) : 0;
        // 8-bit unsigned samples need no scaling, only clamping.
        m_plain = m_max == 255 && m_offset == 0;
        const int dx = int(std::max<OPJ_UINT32>(c.dx, 1));
        for (int x = 0; x < width; ++x)
            m_columns[std::size_t(x)] = std::min(x / dx, int(c.w) - 1);
        setRow(0);
    }
    void setRow(int y)
    {
        // The same mapping for rows, by dy, clamped to the last row.
        const int cy = std::min<int>(y / int(std::max<OPJ_UINT32>(m_c.dy, 1)), int(m_c.h) - 1);
        m_row = m_c.data + qint64(cy) * m_c.w;
    }
    int at(int x) const
    {
        const OPJ_INT32 raw = m_row[m_columns[std::size_t(x)]];
        if (m_plain)
            return std::clamp<OPJ_INT32>(raw, 0, 255);
        // Scaled to 0..255: a 12-bit 4095 gives 255, and 2048 gives 522240 / 4095 = 127.
        return int(std::clamp<qint64>(qint64(raw) + m_offset, 0, m_max) * 255 / m_max);
    }

private:
    const opj_image_comp_t &m_c;
    std::vector<int> m_columns;
    const OPJ_INT32 *m_row = nullptr;
    qint64 m_max;
    qint64 m_offset;
    bool m_plain;
};

QRgb yccToRgb(int y, int cb, int cr, int alpha)
{
    // Cb and Cr are centred on 128; results are rounded and clamped to 0..255.
    auto clamp = [](double v) { return std::clamp(int(v + 0.5), 0, 255); };
    return qRgba(clamp(y + 1.402 * (cr - 128)), clamp(y - 0.344136 * (cb - 128) - 0.714136 * (cr - 128)),
                 clamp(y + 1.772 * (cb - 128)), alpha);
}

// The picture's side from grid offset origin to end, at resolution reduction
// factor (each level halves it, rounding up).
qint64 reducedSide(OPJ_UINT32 origin, OPJ_UINT32 end, int factor)
{
    // With x0 0, x1 1000 and factor 2 this is 250; with origin 3 it is 250 - 1 = 249.
    const qint64 step = qint64(1) << factor;
    return ceilDiv(end, step) - ceilDiv(origin, step);
}

QImage toQImage(const opj_image_t &image, int factor, QString *error)
{
    const qint64 width = reducedSide(image.x0, image.x1, factor);
    const qint64 height = reducedSide(image.y0, image.y1, factor);
    if (width <= 0 || height <= 0 || image.numcomps == 0) {
        *error = QStringLiteral("the picture is empty");
        return {};
    }
    if (ExceedsPixelLimit(width, height)) {
        *error = TooLargeReason();
        return {};
    }
    for (OPJ_UINT32 i = 0; i < image.numcomps; ++i)
        if (!image.comps[i].data || image.comps[i].w == 0 || image.comps[i].h == 0) {
            *error = QStringLiteral("the picture has no pixel data");
            return {};
        }

    const bool colour = image.numcomps >= 3;
    // Four or more components give alpha at 3, and two give gray with alpha at 1. Three
    // components, or one, have no alpha; components beyond these are ignored.
    const int alphaIndex = colour ? (image.numcomps >= 4 ? 3 : -1) : (image.numcomps >= 2 ? 1 : -1);
    const bool ycc = colour && image.color_space == OPJ_CLRSPC_SYCC;
    std::vector<ComponentReader> comps;
    // Reserving lets every reader be built in place without reallocation.
    comps.reserve(image.numcomps);
    for (OPJ_UINT32 i = 0; i < image.numcomps; ++i)
        comps.emplace_back(image.comps[i], int(width));

    // The alpha format is used only when there is an alpha component.
    QImage result(int(width), int(height), alphaIndex >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A null image means the pixels could not be allocated.
    if (result.isNull()) {
        *error = TooLargeReason();
        return {};
    }
    for (int y = 0; y < result.height(); ++y) {
        // Every reader moves to the row before the row's pixels are read.
        for (ComponentReader &c : comps)
            c.setRow(y);
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int alpha = alphaIndex >= 0 ? comps[std::size_t(alphaIndex)].at(x) : 255;
            if (!colour) {
                const int g = comps[0].at(x);
                line[x] = qRgba(g, g, g, alpha);
            } else if (ycc) {
                line[x] = yccToRgb(comps[0].at(x), comps[1].at(x), comps[2].at(x), alpha);
            } else {
                line[x] = qRgba(comps[0].at(x), comps[1].at(x), comps[2].at(x), alpha);
            }
        }
    }
    return result;
}

} // namespace

bool IsJpeg2000(const QByteArray &head)
{
    return head.startsWith(Jp2Signature) || head.startsWith(CodestreamStart);
}

bool ReadJpeg2000Header(QIODevice &device, Jpeg2000Header *header)
{
    // peek doesn't consume, so a bare codestream is read from the current position.
    const QByteArray head = device.peek(Jp2Signature.size());
    if (head.startsWith(Jp2Signature) && !seekCodestream(device))
        return false;
    uchar siz[42];
    // 42 bytes cover the codestream start and the fixed part of the image and tile size segment,
    // with sizes and offsets from offset 8 and the component count at 40.
    if (!readExactly(device, siz, sizeof siz) || std::memcmp(siz, CodestreamStart.constData(), 4) != 0)
        return false;
    const qint64 width = qint64(bigEndian(siz + 8, 4)) - bigEndian(siz + 16, 4);
    const qint64 height = qint64(bigEndian(siz + 12, 4)) - bigEndian(siz + 20, 4);
    const qint64 tileWidth = bigEndian(siz + 24, 4);
    const qint64 tileHeight = bigEndian(siz + 28, 4);
    // The tile grid runs from the tile origin to the picture's end. A span of 1000 with tiles 256
    // wide gives 4 tiles across.
    const qint64 tilesAcross = qint64(bigEndian(siz + 8, 4)) - bigEndian(siz + 32, 4);
    const qint64 tilesDown = qint64(bigEndian(siz + 12, 4)) - bigEndian(siz + 36, 4);
    const int components = int(bigEndian(siz + 40, 2));
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0 || tilesAcross <= 0 || tilesDown <= 0
        || components == 0)
        return false;
    header->size = QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX)));
    header->components = components;
    header->tiles = ceilDiv(tilesAcross, tileWidth) * ceilDiv(tilesDown, tileHeight);
    header->precision = 0;
    for (int c = 0; c < components; ++c) {
        uchar component[3];
        if (!readExactly(device, component, sizeof component))
            return false;
        // The low 7 bits of each component's first byte hold its precision minus one; the deepest
        // component is kept.
        header->precision = std::max(header->precision, (component[0] & 0x7F) + 1);
    }
    header->levels = 0;
    header->codeBlock = QSize();
    // Coding styles are walked only when the components and tiles pass their limits. Otherwise
    // levels stays 0 and codeBlock stays invalid, and Jpeg2000LimitProblem refuses the picture
    // anyway.
    if (components <= MaxComponents && header->tiles <= MaxTiles)
        readCodingStyles(device, components, header);
    return true;
}

qint64 Jpeg2000Header::codeBlocks() const
{
    // When no block size was found the count is 0, which passes the code-block limit.
    if (!codeBlock.isValid())
        return 0;
    // A 4000x3000 picture with 64x64 blocks and 3 components has 63 * 47 * 3 = 8883.
    return ceilDiv(size.width(), codeBlock.width()) * ceilDiv(size.height(), codeBlock.height()) * components;
}

QString Jpeg2000LimitProblem(const Jpeg2000Header &header)
{
    // Checks run in this order, and the first one that fails is reported.
    if (ExceedsPixelLimit(header.size.width(), header.size.height()))
        return TooLargeReason();
    if (header.components > MaxComponents)
        return QStringLiteral("the picture has too many components");
    if (header.tiles > MaxTiles)
        return QStringLiteral("the picture has too many tiles");
    if (header.precision > MaxPrecision)
        return QStringLiteral("the picture's samples are too deep");
    if (header.codeBlocks() > MaxCodeBlocks)
        return QStringLiteral("the picture has too many code-blocks");
    return {};
}

QImage ReadJpeg2000(const QString &path, QString *error, const QSize &atLeast, QSize *fullSize)
{
    QString messages;
    auto fail = [&](const QString &reason) {
        *error = messages.isEmpty() ? reason : reason + QStringLiteral(" (") + messages + u')';
        return QImage();
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray head = file.peek(Jp2Signature.size());
    if (!IsJpeg2000(head))
        return fail(QStringLiteral("not a JPEG 2000 file"));
    Jpeg2000Header header;
    if (!ReadJpeg2000Header(file, &header))
        return fail(QStringLiteral("the file is damaged"));
    // Closed before OpenJPEG opens the file again by its path.
    file.close();
    if (const QString problem = Jpeg2000LimitProblem(header); !problem.isEmpty())
        return fail(problem);
    // fullSize is set only for pictures that passed the limits.
    if (fullSize)
        *fullSize = header.size;

    const OPJ_CODEC_FORMAT format = head.startsWith(Jp2Signature) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K;
    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(format));
    std::unique_ptr<opj_stream_t, StreamDeleter> stream(
        opj_stream_create_default_file_stream(QFile::encodeName(path).constData(), OPJ_TRUE));
    if (!codec || !stream)
        return fail(QStringLiteral("the decoder could not be started"));
    // Set before the header is read, so every decoder error is collected.
    opj_set_error_handler(codec.get(), collectMessage, &messages);

    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters))
        return fail(QStringLiteral("the decoder could not be started"));

    opj_image_t *raw = nullptr;
    const bool headerRead = opj_read_header(stream.get(), codec.get(), &raw);
    std::unique_ptr<opj_image_t, ImageDeleter> image(raw);
    if (!headerRead || !image)
        return fail(QStringLiteral("the file is damaged"));
    // The decoder's own reading of the size must agree with ours.
    if (reducedSide(image->x0, image->x1, 0) != header.size.width()
        || reducedSide(image->y0, image->y1, 0) != header.size.height() || int(image->numcomps) != header.components)
        return fail(QStringLiteral("the file is damaged"));

    // The tile-part headers name the fewest levels; the decoder fails on a
    // tile that has fewer than the factor.
    auto decodedSamples = [&](int factor) {
        return reducedSide(image->x0, image->x1, factor) * reducedSide(image->y0, image->y1, factor)
            * image->numcomps;
    };
    int factor = 0;
    if (atLeast.isValid()) {
        // The factor grows while the next reduction still covers atLeast in both sides, up to
        // header.levels. For 4000x3000 and 500x400, factor 3 would give 500x375, so the factor is
        // 2 (1000x750).
        while (factor < header.levels && reducedSide(image->x0, image->x1, factor + 1) >= atLeast.width()
               && reducedSide(image->y0, image->y1, factor + 1) >= atLeast.height())
            ++factor;
        // Then it grows further while the decoded samples exceed the limit. 1000x750x3 = 2,250,000
        // is within 6,291,456.
        while (factor < header.levels && decodedSamples(factor) > MaxDecodedSamples)
            ++factor;
    }
    // Without atLeast the factor stays 0, so a 2000x1500 colour picture (9,000,000 samples) is
    // refused.
    if (decodedSamples(factor) > MaxDecodedSamples)
        return fail(TooLargeReason());
    // Factor 0 is the decoder's default and is not set.
    if (factor > 0 && !opj_set_decoded_resolution_factor(codec.get(), OPJ_UINT32(factor)))
        return fail(QStringLiteral("the decoder could not be started"));
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return fail(QStringLiteral("the file is damaged"));

    QString reason;
    // toQImage is given the same factor, so the sizes it computes match what was decoded.
    QImage result = toQImage(*image, factor, &reason);
    if (result.isNull())
        return fail(reason);
    return result;
}

} // namespace pw
