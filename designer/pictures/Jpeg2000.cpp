#include "Jpeg2000.h"

#include <QFile>

#include <openjpeg.h>

#include <algorithm>
#include <memory>

namespace pw {
namespace {

const QByteArray Jp2Signature("\x00\x00\x00\x0CjP  \r\n\x87\n", 12);
const QByteArray CodestreamStart("\xFF\x4F\xFF\x51", 4);

// Larger pictures than this are refused before any pixel memory is taken.
constexpr qint64 MaxPixels = 64LL * 1024 * 1024;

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
    if (messages->isEmpty())
        *messages = QString::fromLocal8Bit(message).trimmed();
}

// One component's sample at picture pixel (x, y), scaled to 0..255.
class ComponentReader {
public:
    explicit ComponentReader(const opj_image_comp_t &c) : m_c(c)
    {
        m_max = c.prec >= 1 && c.prec <= 31 ? (1LL << c.prec) - 1 : 255;
        m_offset = c.sgnd && c.prec >= 1 && c.prec <= 31 ? (1LL << (c.prec - 1)) : 0;
    }
    int at(int x, int y) const
    {
        const int cx = std::min<int>(x / std::max<OPJ_UINT32>(m_c.dx, 1), int(m_c.w) - 1);
        const int cy = std::min<int>(y / std::max<OPJ_UINT32>(m_c.dy, 1), int(m_c.h) - 1);
        const qint64 raw = qint64(m_c.data[qint64(cy) * m_c.w + cx]) + m_offset;
        return int(std::clamp<qint64>(raw, 0, m_max) * 255 / m_max);
    }

private:
    const opj_image_comp_t &m_c;
    qint64 m_max;
    qint64 m_offset;
};

QRgb yccToRgb(int y, int cb, int cr, int alpha)
{
    auto clamp = [](double v) { return std::clamp(int(v + 0.5), 0, 255); };
    return qRgba(clamp(y + 1.402 * (cr - 128)), clamp(y - 0.344136 * (cb - 128) - 0.714136 * (cr - 128)),
                 clamp(y + 1.772 * (cb - 128)), alpha);
}

QImage toQImage(const opj_image_t &image, QString *error)
{
    const qint64 width = qint64(image.x1) - image.x0;
    const qint64 height = qint64(image.y1) - image.y0;
    if (width <= 0 || height <= 0 || image.numcomps == 0) {
        *error = QStringLiteral("the picture is empty");
        return {};
    }
    if (width * height > MaxPixels) {
        *error = QStringLiteral("the picture is too large");
        return {};
    }
    for (OPJ_UINT32 i = 0; i < image.numcomps; ++i)
        if (!image.comps[i].data || image.comps[i].w == 0 || image.comps[i].h == 0) {
            *error = QStringLiteral("the picture has no pixel data");
            return {};
        }

    const bool colour = image.numcomps >= 3;
    const int alphaIndex = colour ? (image.numcomps >= 4 ? 3 : -1) : (image.numcomps >= 2 ? 1 : -1);
    const bool ycc = colour && image.color_space == OPJ_CLRSPC_SYCC;
    QList<ComponentReader> comps;
    for (OPJ_UINT32 i = 0; i < image.numcomps; ++i)
        comps.append(ComponentReader(image.comps[i]));

    QImage result(int(width), int(height), alphaIndex >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (result.isNull()) {
        *error = QStringLiteral("the picture is too large");
        return {};
    }
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int alpha = alphaIndex >= 0 ? comps[alphaIndex].at(x, y) : 255;
            if (!colour) {
                const int g = comps[0].at(x, y);
                line[x] = qRgba(g, g, g, alpha);
            } else if (ycc) {
                line[x] = yccToRgb(comps[0].at(x, y), comps[1].at(x, y), comps[2].at(x, y), alpha);
            } else {
                line[x] = qRgba(comps[0].at(x, y), comps[1].at(x, y), comps[2].at(x, y), alpha);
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

QImage ReadJpeg2000(const QString &path, QString *error)
{
    QString messages;
    auto fail = [&](const QString &reason) {
        *error = messages.isEmpty() ? reason : reason + QStringLiteral(" (") + messages + u')';
        return QImage();
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray head = file.read(Jp2Signature.size());
    file.close();
    if (!IsJpeg2000(head))
        return fail(QStringLiteral("not a JPEG 2000 file"));

    const OPJ_CODEC_FORMAT format = head.startsWith(Jp2Signature) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K;
    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(format));
    std::unique_ptr<opj_stream_t, StreamDeleter> stream(
        opj_stream_create_default_file_stream(QFile::encodeName(path).constData(), OPJ_TRUE));
    if (!codec || !stream)
        return fail(QStringLiteral("the decoder could not be started"));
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
    const qint64 pixels = (qint64(image->x1) - image->x0) * (qint64(image->y1) - image->y0);
    if (pixels > MaxPixels)
        return fail(QStringLiteral("the picture is too large"));
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return fail(QStringLiteral("the file is damaged"));

    QString reason;
    QImage result = toQImage(*image, &reason);
    if (result.isNull())
        return fail(reason);
    return result;
}

} // namespace pw
