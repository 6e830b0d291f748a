// Dialogs are wide enough that the window manager shows their whole title,
// with the program's name after it, beside the frame's buttons.
#include "DialogRunner.h"
#include "PWAbout.h"
#include "PWfindimage.h"
#include "PWgetimgprop.h"
#include "PWprojectnew.h"
#include "TestFolders.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTest>

#include <functional>
#include <memory>

using namespace pw;

using MakeDialog = std::function<QDialog *()>;
Q_DECLARE_METATYPE(MakeDialog)

class TestDialogWidths : public QObject {
    Q_OBJECT

private slots:
    // The width check measures the title followed by " — Panelwright", so this name is set once
    // for all rows.
    void initTestCase() { QApplication::setApplicationDisplayName("Panelwright"); }
    void cleanup() { setDialogRunner({}); }

    void titleIsNotCutShort_data()
    {
        QTest::addColumn<MakeDialog>("make");
        QTest::addColumn<QString>("title");
        QTest::newRow("Image Properties") << MakeDialog([] { return new TFPWgetimgprop; }) << "Image Properties";
        QTest::newRow("New Project") << MakeDialog([] { return new TFPWprojectnew; }) << "Create New Project";
        QTest::newRow("About") << MakeDialog([] { return new TFPWAbout; }) << "About";
        QTest::newRow("browser") << MakeDialog([] { return new TFfindimage(false); }) << "Select an Image";
    }

    // Shows the row's dialog through runDialog, measures its width, and compares it with the
    // title's width in the title font plus room for the frame.
    void titleIsNotCutShort()
    {
        QFETCH(MakeDialog, make);
        QFETCH(QString, title);
        test::TestFolders folders;
        // The dialog comes from the row's factory and is owned here.
        std::unique_ptr<QDialog> dialog(make());
        QCOMPARE(dialog->windowTitle(), title);
        int shown = 0;
        // The runner shows the dialog without a modal loop, records its width once it is exposed,
        // then hides and rejects it, so runDialog returns without input. If it is never exposed,
        // shown stays 0 and the check fails.
        setDialogRunner([&](QDialog &d) {
            d.show();
            if (QTest::qWaitForWindowExposed(&d))
                shown = d.width();
            d.hide();
            return int(QDialog::Rejected);
        });
        runDialog(*dialog);

        // The bold system title font stands for the frame's title font. For example, a measured
        // title of 220 pixels needs a dialog at least 320 wide.
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const int titleWidth = QFontMetrics(font).horizontalAdvance(title + QString::fromUtf8(" \u2014 Panelwright"));
        // The window icon and three buttons take at least 100 pixels.
        QVERIFY2(shown >= titleWidth + 100, qPrintable(QString("%1 < %2").arg(shown).arg(titleWidth + 100)));
    }
};

QTEST_MAIN(TestDialogWidths)
#include "tst_dialogwidths.moc"
