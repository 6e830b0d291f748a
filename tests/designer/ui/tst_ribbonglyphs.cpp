// Glyphs of the ribbon: drawn embossed while their command is disabled.
#include "PWmain.h"
#include "RibbonButton.h"
#include "TestFolders.h"
#include "VelkImgList.h"

#include <QAction>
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
        QCOMPARE(w.HelpIcon->iconSize(), QSize(32, 32));
        const QImage disabled = disabledFace(*w.HelpIcon);
        // The dark disc shows in the shadow colour, the white mark does not.
        QCOMPARE(disabled.pixel(4, 16), w.HelpIcon->palette().color(QPalette::Active, QPalette::Dark).rgba());
        QCOMPARE(disabled, w.ToolBArLargeicons->DisabledImage(0, w.HelpIcon->palette())
                               .convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(TestRibbonGlyphs)
#include "tst_ribbonglyphs.moc"
