// The colour selector: its palette and what each entry reports (without a
// window), and the widget with "More Colors..." answered through the dialog
// seam; the geometry field's arrows, leaving and marking.
#include "ColorPalette.h"
#include "ColorSelector.h"
#include "DialogRunner.h"
#include "GeometrySpinBox.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace pw;

class TestWidgetsColors : public QObject {
    Q_OBJECT
private slots:
    // Resetting the runner to an empty function after each test keeps a runner that captured a
    // finished test's locals, such as the one in selectorReportsTheSettledColour, from being
    // called later.
    void cleanup() { setDialogRunner({}); }

    void paletteHoldsFortyColours()
    {
        // Only four of the forty entries are spot-checked: the first, the second, the
        // thirty-second and the last.
        const QList<int> &colors = PaletteColors();
        QCOMPARE(colors.size(), 40);
        QCOMPARE(colors.first(), 0x000000);
        QCOMPARE(colors[1], 0x003399);
        QCOMPARE(colors[31], 0xC0C0C0);
        QCOMPARE(colors.last(), 0xFFFFFF);
    }

    // Entry 0 is Automatic and entry n from 1 to 40 is palette colour n - 1, so entry 2 is
    // colors[1], 0x003399. Entry 41 exists only when the shown colour is not in the palette.
    void entriesReport_data()
    {
        QTest::addColumn<int>("automatic");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("shownEntry");
        // Picking Automatic reports the automatic colour, whatever colour was shown before.
        QTest::newRow("Automatic foreground") << 0x000000 << 0x0000FF << 0 << 0x000000 << 0;
        QTest::newRow("Automatic background") << 0xFFFFFF << 0x0000FF << 0 << 0xFFFFFF << 0;
        QTest::newRow("palette entry") << 0x000000 << 0x000000 << 2 << 0x003399 << 2;
        QTest::newRow("last palette entry") << 0x000000 << 0x000000 << 40 << 0xFFFFFF << 40;
        // 0x123456 is not in the palette, so it gets entry 41, and picking that entry keeps it.
        QTest::newRow("the custom entry keeps it") << 0x000000 << 0x123456 << 41 << 0x123456 << 41;
    }
    void entriesReport()
    {
        QFETCH(int, automatic);
        QFETCH(int, shown);
        QFETCH(int, entry);
        QFETCH(int, reported);
        QFETCH(int, shownEntry);
        ColorChoice choice(automatic);
        choice.setColor(shown);
        // Each of these entries settles at once, so pick returns true.
        QVERIFY(choice.pick(entry));
        QCOMPARE(choice.color(), reported);
        QCOMPARE(choice.shownEntry(), shownEntry);
    }

    // The custom entry exists only for a colour outside the palette. Its slot, 41, pushes More
    // Colors from 41 to 42.
    void customColourHasItsOwnEntry()
    {
        ColorChoice choice;
        choice.setColor(0x0000FF);   // in the palette
        QCOMPARE(choice.customEntry(), -1);
        QCOMPARE(choice.moreColorsEntry(), 41);
        // The palette offset is one because entry 0 is Automatic.
        QCOMPARE(choice.shownEntry(), 1 + int(PaletteColors().indexOf(0x0000FF)));
        choice.setColor(0x123456);
        QCOMPARE(choice.customEntry(), 41);
        QCOMPARE(choice.moreColorsEntry(), 42);
        QCOMPARE(choice.shownEntry(), 41);
        QCOMPARE(choice.colorOfEntry(41), 0x123456);
    }

    void moreColorsAsksTheDialog()
    {
        ColorChoice choice;
        choice.setColor(0x00FF00);
        // Picking More Colors returns false: the colour settles only when dialogAnswered is
        // called.
        QVERIFY(!choice.pick(choice.moreColorsEntry()));
        choice.dialogAnswered(std::nullopt);   // cancelled: the colour stays
        QCOMPARE(choice.color(), 0x00FF00);
        QVERIFY(!choice.pick(choice.moreColorsEntry()));
        choice.dialogAnswered(0x010203);
        QCOMPARE(choice.color(), 0x010203);
        // A dialog colour outside the palette becomes the custom entry, and that entry is shown.
        QCOMPARE(choice.shownEntry(), choice.customEntry());
    }

    // A confirmed dialog reports the colour the runner set; a cancelled one keeps 0x00FF00.
    void selectorReportsTheSettledColour_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("reported");
        QTest::newRow("confirmed") << true << 0x563412;
        QTest::newRow("cancelled") << false << 0x00FF00;
    }
    void selectorReportsTheSettledColour()
    {
        QFETCH(bool, accept);
        QFETCH(int, reported);
        ColorSelector selector;
        selector.setColor(0x00FF00);
        QString dialogName;
        // The runner takes the place of executing the dialog. It records the dialog's object name,
        // sets the dialog's colour and returns the result code without showing anything.
        setDialogRunner([&](QDialog &d) {
            dialogName = d.objectName();
            static_cast<QColorDialog &>(d).setCurrentColor(QColor(0x12, 0x34, 0x56));
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        QSignalSpy spy(&selector, &ColorSelector::colorSelected);
        const int more = selector.moreColorsIndex();
        QCOMPARE(selector.itemText(more), QString("More Colors..."));
        // Emitting activated imitates a user choice, and the runner answers inline, so all effects
        // are visible right after this line.
        emit selector.activated(more);
        QCOMPARE(dialogName, QString("ColorDialog1"));
        // colorSelected fires exactly once with the activated index, whether the dialog was
        // confirmed or cancelled.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), more);
        QCOMPARE(selector.color(), reported);
        // More Colors is still the last item after a custom entry may have been added.
        QCOMPARE(selector.itemText(selector.count() - 1), QString("More Colors..."));
    }

    void selectorShowsWithoutReporting()
    {
        ColorSelector selector;
        selector.setAutomaticColor(0xFFFFFF);
        QSignalSpy spy(&selector, &ColorSelector::colorSelected);
        // setColor only shows a colour; the spy stays at zero here.
        selector.setColor(0x808080);
        QCOMPARE(selector.itemText(0), QString("Automatic"));
        QCOMPARE(selector.currentIndex(), 1 + int(PaletteColors().indexOf(0x808080)));
        emit selector.activated(0);
        QCOMPARE(selector.color(), 0xFFFFFF);
        QCOMPARE(selector.currentIndex(), 0);
        // Only the user activation of Automatic is reported.
        QCOMPARE(spy.count(), 1);
    }

    void geometryFieldReportsArrowsAndLeaving()
    {
        QWidget form;
        auto *field = new GeometrySpinBox(&form);
        auto *other = new QLineEdit(&form);
        field->move(0, 0);
        other->move(0, 40);
        // With a step of 8 and a value of 13, one Up arrow press gives 21.
        field->setSingleStep(8);
        field->setValue(13);
        form.show();
        // The window must be active so that moving focus delivers the focus-out that emits left.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy stepped(field, &GeometrySpinBox::stepped);
        QSignalSpy changed(field, &QSpinBox::valueChanged);
        QSignalSpy left(field, &GeometrySpinBox::left);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->value(), 21);
        QCOMPARE(changed.count(), 1);
        // An arrow press emits stepped as well as valueChanged.
        QCOMPARE(stepped.count(), 1);
        other->setFocus();
        QCOMPARE(left.count(), 1);

        QVERIFY(!field->isMarked());
        // Marking paints the text red, and unmarking restores the default text colour that the
        // line edit also uses.
        field->setMarked(true);
        QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::red));
        field->setMarked(false);
        QCOMPARE(field->palette().color(QPalette::Text), other->palette().color(QPalette::Text));
    }
};

QTEST_MAIN(TestWidgetsColors)
#include "tst_widgets_colors.moc"
