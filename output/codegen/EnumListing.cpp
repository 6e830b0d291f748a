#include "EnumListing.h"

#include "EnumNames.h"

namespace pw {
namespace {

const QString Crlf = QStringLiteral("\r\n");

class Block {
public:
    void entry(const QString &name, int value)
    {
        m_text += u'\t' + name + QStringLiteral(" = ") + QString::number(value) + u',' + Crlf;
    }
    QString closedBy(const QString &closing) const
    {
        return QStringLiteral("typedef enum {") + Crlf + m_text + closing;
    }

private:
    QString m_text;
};

bool hasId(int id)
{
    return id >= 0 && id <= 1023;
}

} // namespace

QString EnumListingText(const GeneratorInput &input)
{
    QString text;
    const bool hasWindows = !input.windows.isEmpty();
    const bool hasImages = !input.images.isEmpty();

    if (hasWindows) {
        Block windows;
        for (const WindowInput &window : input.windows) {
            if (hasId(window.id))
                windows.entry(cnames::WindowEnumName(window.name), window.id + 1);
        }
        text += windows.closedBy(QStringLiteral("} WINDOW;") + Crlf + Crlf);
    }
    if (hasWindows && hasImages) {
        Block instances;
        for (const WindowInput &window : input.windows) {
            if (!hasId(window.id))
                continue;
            const QString part = cnames::WindowPart(cnames::WindowEnumName(window.name));
            for (const InstanceInput &instance : window.instances) {
                if (instance.id != -1)
                    instances.entry(cnames::InstanceEnumName(part, instance.name), instance.id);
            }
        }
        text += instances.closedBy(QStringLiteral("} IMG_ID;") + Crlf + Crlf);
    }
    if (hasImages) {
        Block images;
        for (const ImageInput &image : input.images)
            images.entry(cnames::ImageEnumName(image.title), image.id);
        text += images.closedBy(QStringLiteral("} IMG;") + Crlf + Crlf);
        for (const ImageInput &image : input.images) {
            if (image.areaCount <= 0)
                continue;
            const QString base = cnames::ImageBase(image.title);
            Block areas;
            for (int k = 0; k < image.areaCount && k < image.areas.size(); ++k) {
                if (!image.areas[k].name.isEmpty())
                    areas.entry(cnames::AreaEnumName(base, image.areas[k].name), k);
            }
            text += areas.closedBy(QStringLiteral("} ") + cnames::AreaTypeName(base) + u';' + Crlf
                                   + Crlf);
        }
    }
    Block fonts;
    fonts.entry(cnames::DefaultFontEnumName(), 0);
    for (int n = 1; n <= input.fonts.size(); ++n)
        fonts.entry(cnames::FontEnumName(input.fonts[n - 1].description), n);
    text += fonts.closedBy(QStringLiteral("} FONT_TYPE;"));
    return text;
}

} // namespace pw
