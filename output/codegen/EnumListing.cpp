#include "EnumListing.h"

#include "EnumNames.h"
#include "GeneratorModel.h"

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

} // namespace

// Built from the generator's own tables, so the listing holds what the
// generated header holds: what the generator leaves out with a warning is
// not offered here either.
QString EnumListingText(const GeneratorInput &input)
{
    const GeneratorModel model(input);
    QString text;
    const bool hasWindows = !input.windows.isEmpty();
    const bool hasImages = !input.images.isEmpty();

    if (hasWindows) {
        Block windows;
        for (const GeneratorModel::WindowEntry &entry : model.windows)
            windows.entry(entry.enumName, input.windows[entry.pos].id + 1);
        text += windows.closedBy(QStringLiteral("} WINDOW;") + Crlf + Crlf);
    }
    if (hasWindows && hasImages) {
        Block instances;
        for (int row = 0; row < model.instances.Count(); ++row)
            instances.entry(model.instances.Names[row], model.instances.Ids[row]);
        text += instances.closedBy(QStringLiteral("} IMG_ID;") + Crlf + Crlf);
    }
    if (hasImages) {
        Block images;
        for (const GeneratorModel::ImageLine &line : model.imageLines)
            images.entry(line.enumName, line.id);
        text += images.closedBy(QStringLiteral("} IMG;") + Crlf + Crlf);
        for (const GeneratorModel::ImageLine &line : model.imageLines) {
            const ImageInput &image = input.images[line.image];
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
    for (int n = 0; n < model.fontTypeNames.size(); ++n)
        fonts.entry(model.fontTypeNames[n], n);
    text += fonts.closedBy(QStringLiteral("} FONT_TYPE;"));
    return text;
}

} // namespace pw
