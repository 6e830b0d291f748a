// Glyphs of the ribbon: drawn embossed while their command is disabled.
#include "Emboss.h"
#include "PWmain.h"
#include "RibbonButton.h"
#include "TestFolders.h"
#include "VelkImgList.h"

#include <QAction>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

using namespace pw;

namespace {

QImage disabledFace(const QAbstractButton &button)
{
    return button.icon().pixmap(button.iconSize(), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestRibbonGlyphs : public QObject {
    Q_OBJECT
private slots:
    void ribbonButtonFollowsItsCommandWithAnEmbossedGlyph()
    {
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(Qt::transparent);
        glyph.setPixel(5, 5, qRgb(0, 0, 0));
        TvelkImgList list({16, 16});
        list.Add(glyph);

        QAction command("Import Image");
        RibbonButton button(&command, "Import", nullptr);
        button.setGlyph(list, 0);
        QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

        command.setEnabled(false);
        QVERIFY(!button.isEnabled());
        QCOMPARE(disabledFace(button),
                 list.DisabledImage(0, button.palette()).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(disabledFace(button).pixel(5, 5), button.palette().color(QPalette::Active, QPalette::Dark).rgba());
    }

    void helpButtonDrawsItsGlyphFromTheLargeIcons()
    {
        test::TestFolders folders;
        TFPWmain w;
        QVERIFY(w.ToolBArLargeicons);
        QCOMPARE(w.ToolBArLargeicons->ImageSize(), QSize(32, 32));
        QCOMPARE(w.HelpIcon->iconSize(), QSize(33, 33));   // with the highlight edge
        const QImage disabled = disabledFace(*w.HelpIcon);
        // The dark disc shows in the shadow colour, the white mark does not.
        QCOMPARE(disabled.pixel(4, 16), w.HelpIcon->palette().color(QPalette::Active, QPalette::Dark).rgba());
        QCOMPARE(disabled, w.ToolBArLargeicons->DisabledImage(0, w.HelpIcon->palette())
                               .convertToFormat(QImage::Format_ARGB32));
        // The program's own dark glyph keeps the embossing rule.
        QVERIFY(EmbossRuleSuits(w.ToolBArLargeicons->Image(0)));
    }

    // Every glyph of the ribbon keeps its outline when disabled: each solid
    // pixel next to a see-through one (or the glyph's edge) shows mostly in
    // the shadow colour, or, at an anti-aliased edge, a pixel beside it does.
    void everyDisabledGlyphKeepsItsOutline()
    {
        test::TestFolders folders;
        TFPWmain w;
        TvelkImgList &glyphs = *w.ToolBArLargeicons;
        // A colourful glyph such as the theme's, which the rule alone wipes out.
        QImage colourful(32, 32, QImage::Format_ARGB32);
        colourful.fill(Qt::transparent);
        QPainter(&colourful).fillRect(4, 8, 24, 16, QColor(0x60, 0xB0, 0xF0));
        glyphs.Add(colourful);
        const QColor shadow = w.HelpIcon->palette().color(QPalette::Active, QPalette::Dark);
        const QColor highlight = w.HelpIcon->palette().color(QPalette::Active, QPalette::Light);
        auto distance = [](QRgb a, const QColor &b) {
            return qAbs(qRed(a) - b.red()) + qAbs(qGreen(a) - b.green()) + qAbs(qBlue(a) - b.blue());
        };
        auto showsShadow = [&](QRgb p) { return qAlpha(p) >= 128 && distance(p, shadow) < distance(p, highlight); };
        for (int index = 0; index < glyphs.Count(); ++index) {
            const QImage glyph = glyphs.Image(index).convertToFormat(QImage::Format_ARGB32);
            const QImage disabled =
                glyphs.DisabledImage(index, w.HelpIcon->palette()).convertToFormat(QImage::Format_ARGB32);
            auto solid = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < glyph.width() && y < glyph.height() && qAlpha(glyph.pixel(x, y)) >= 128;
            };
            int outline = 0, kept = 0;
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x)
                    if (solid(x, y) && (!solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) || !solid(x, y + 1))) {
                        ++outline;
                        bool shown = false;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                shown = shown || (x + dx >= 0 && y + dy >= 0 && showsShadow(disabled.pixel(x + dx, y + dy)));
                        kept += shown;
                    }
            QVERIFY2(kept * 10 >= outline * 9,
                     qPrintable(QString("glyph %1 keeps %2 of %3 outline pixels").arg(index).arg(kept).arg(outline)));
        }
    }
};

QTEST_MAIN(TestRibbonGlyphs)
#include "tst_ribbonglyphs.moc"
