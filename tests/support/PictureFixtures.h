#pragma once

// Picture files of every format the designer imports, written by the tests:
// Qt's writers for PNG, JPEG, BMP, TIFF and WebP, a small GIF encoder of our
// own (Qt reads GIF but cannot write it) and OpenJPEG's encoder for JPEG 2000.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <openjpeg.h>

#include <cstring>

namespace pw::test {

// A test picture: the left half red, the right half blue.
inline QImage TwoColourPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

// A GIF of the picture's red and blue pixels (anything not red is blue). The
// LZW codes stay 3 bits wide: a clear code follows every second pixel.
inline bool WriteGif(const QString &path, const QImage &picture)
{
    QByteArray gif("GIF89a");
    auto word = [&](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    word(picture.width());
    word(picture.height());
    gif.append(char(0x81)).append(char(0)).append(char(0));   // 4-entry global table
    gif.append("\xFF\x00\x00\x00\x00\xFF\x00\x00\x00\x00\x00\x00", 12);
    gif.append(',');
    word(0);
    word(0);
    word(picture.width());
    word(picture.height());
    gif.append(char(0)).append(char(2));   // no local table; LZW minimum code size 2

    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    auto code = [&](int c) {
        bits |= quint32(c) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    const int clear = 4, end = 5;
    int sinceClear = 2;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (sinceClear == 2) {
                code(clear);
                sinceClear = 0;
            }
            code(picture.pixelColor(x, y) == QColor(Qt::red) ? 0 : 1);
            ++sinceClear;
        }
    code(end);
    if (count > 0)
        data.append(char(bits & 0xFF));
    for (int i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append(char(0)).append(';');

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}

// A lossless JPEG 2000 file: a JP2 file, or a raw codestream when codestream.
inline bool WriteJpeg2000(const QString &path, const QImage &picture, bool codestream)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;
    parameters.cp_disto_alloc = 1;
    int resolutions = 1;
    while (resolutions < 6 && (1 << resolutions) <= std::min(w, h))
        ++resolutions;
    parameters.numresolution = resolutions;

    opj_image_cmptparm_t comps[3];
    std::memset(comps, 0, sizeof comps);
    for (auto &c : comps) {
        c.dx = c.dy = 1;
        c.w = OPJ_UINT32(w);
        c.h = OPJ_UINT32(h);
        c.prec = 8;
    }
    opj_image_t *image = opj_image_create(3, comps, OPJ_CLRSPC_SRGB);
    if (!image)
        return false;
    image->x1 = OPJ_UINT32(w);
    image->y1 = OPJ_UINT32(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = rgb.pixel(x, y);
            image->comps[0].data[y * w + x] = qRed(p);
            image->comps[1].data[y * w + x] = qGreen(p);
            image->comps[2].data[y * w + x] = qBlue(p);
        }
    opj_codec_t *codec = opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    opj_stream_t *stream = nullptr;
    bool ok = codec && opj_setup_encoder(codec, &parameters, image);
    if (ok)
        stream = opj_stream_create_default_file_stream(QFile::encodeName(path).constData(), OPJ_FALSE);
    ok = ok && stream && opj_start_compress(codec, image, stream) && opj_encode(codec, stream)
        && opj_end_compress(codec, stream);
    if (stream)
        opj_stream_destroy(stream);
    if (codec)
        opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

// Writes picture in the format named by suffix ("png", "jpg", "bmp", "gif",
// "tif", "webp", "jp2", "j2k").
inline bool WritePicture(const QString &path, const QImage &picture, const QString &suffix)
{
    if (suffix == QLatin1String("gif"))
        return WriteGif(path, picture);
    if (suffix == QLatin1String("jp2") || suffix == QLatin1String("j2k"))
        return WriteJpeg2000(path, picture, suffix == QLatin1String("j2k"));
    return picture.save(path, suffix.toLatin1().constData(), 100);
}

// The signature a file of that format begins with, followed by junk: a
// broken file that still looks like one of its kind.
inline QByteArray BrokenPictureBytes(const QString &suffix)
{
    QByteArray head;
    if (suffix == QLatin1String("png"))
        head = QByteArray("\x89PNG\r\n\x1a\n", 8);
    else if (suffix == QLatin1String("jpg"))
        head = QByteArray("\xFF\xD8\xFF\xE0", 4);
    else if (suffix == QLatin1String("bmp"))
        head = "BM";
    else if (suffix == QLatin1String("gif"))
        head = "GIF89a";
    else if (suffix == QLatin1String("tif"))
        head = QByteArray("II*\0", 4);
    else if (suffix == QLatin1String("webp"))
        head = QByteArray("RIFF\x30\0\0\0WEBPVP8 ", 16);
    else if (suffix == QLatin1String("jp2"))
        head = QByteArray("\x00\x00\x00\x0CjP  \r\n\x87\n", 12);
    else if (suffix == QLatin1String("j2k"))
        head = QByteArray("\xFF\x4F\xFF\x51", 4);
    return head + QByteArray(48, '\xAB');
}

// True when bytes are a Windows bitmap of 24 bits per pixel, uncompressed.
inline bool IsBmp24(const QByteArray &bytes)
{
    if (bytes.size() < 54 || !bytes.startsWith("BM"))
        return false;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    return qFromLittleEndian<quint32>(p + 14) >= 40 && qFromLittleEndian<quint16>(p + 28) == 24
        && qFromLittleEndian<quint32>(p + 30) == 0;
}

} // namespace pw::test
