#include "EnumListing.h"

#include "EnumNames.h"
#include "GeneratorModel.h"

namespace pw {
namespace {

const QString Crlf = QStringLiteral("\r\n");

// One "typedef enum" of the listing, written straight onto its end: a
// listing of a large project runs to hundreds of thousands of characters.
class Block {
public:
    explicit Block(QString &text) : m_text(text) { m_text += QStringLiteral("typedef enum {") + Crlf; }
    void entry(const QString &name, int value)
    {
        m_text += u'\t';
        m_text += name;
        m_text += QStringLiteral(" = ");
        m_text += QString::number(value);
        m_text += u',';
        m_text += Crlf;
    }
    void close(const QString &closing) { m_text += closing; }

private:
    QString &m_text;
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
        Block windows(text);
        for (const GeneratorModel::WindowEntry &entry : model.windows)
            windows.entry(entry.enumName, input.windows[entry.pos].id + 1);
        windows.close(QStringLiteral("} WINDOW;") + Crlf + Crlf);
    }
    if (hasWindows && hasImages) {
        Block instances(text);
        for (int row = 0; row < model.instances.Count(); ++row)
            instances.entry(model.instances.Names[row], model.instances.Ids[row]);
        instances.close(QStringLiteral("} IMG_ID;") + Crlf + Crlf);
    }
    if (hasImages) {
        Block images(text);
        for (const GeneratorModel::ImageLine &line : model.imageLines)
            images.entry(line.enumName, line.id);
        images.close(QStringLiteral("} IMG;") + Crlf + Crlf);
        for (const GeneratorModel::ImageLine &line : model.imageLines) {
            const ImageInput &image = input.images[line.image];
            if (image.areaCount <= 0)
                continue;
            const QString base = cnames::ImageBase(image.title);
            Block areas(text);
            for (int k = 0; k < image.areaCount && k < image.areas.size(); ++k) {
                if (!image.areas[k].name.isEmpty())
                    areas.entry(cnames::AreaEnumName(base, image.areas[k].name), k);
            }
            areas.close(QStringLiteral("} ") + cnames::AreaTypeName(base) + u';' + Crlf + Crlf);
        }
    }
    Block fonts(text);
    for (int n = 0; n < model.fontTypeNames.size(); ++n)
        fonts.entry(model.fontTypeNames[n], n);
    fonts.close(QStringLiteral("} FONT_TYPE;"));
    return text;
}

} // namespace pw
