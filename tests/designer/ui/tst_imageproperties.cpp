// Image Properties through its real controls, alone and in an import.
#include "DialogRunner.h"
#include "ImageCommands.h"
#include "ImageList.h"
#include "KivoNumericEdit.h"
#include "PWgetimgprop.h"
#include "PictureFixtures.h"
#include "Project.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace pw;
using namespace pw::test;

class TestImageProperties : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from a 480x272 screen. The proposals and scaled sizes checked below are
    // worked from these two numbers.
    void init()
    {
        ScreenWidth = 480;
        ScreenHeight = 272;
    }
    void cleanup() { setDialogRunner({}); }

    void showsTheProposalWithinTheScreen()
    {
        QString title, width, height;
        bool titleEnabled = false, keep = false, importDefault = false;
        // The runner reads every control and then rejects. AskImageProperties then returns false
        // and must leave p exactly as it was passed in.
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWgetimgprop &>(d);
            title = dialog.stitle->text();
            titleEnabled = dialog.stitle->isEnabled();
            width = dialog.swidth->text();
            height = dialog.sheight->text();
            keep = dialog.keepas->isChecked();
            importDefault = dialog.BitBtn1->isDefault() && dialog.BitBtn1->text() == "Import";
            return int(QDialog::Rejected);
        });
        // The stored width of 640 is wider than the 480 screen, so the dialog proposes 480. The
        // height of 100 fits and is shown unchanged. Keep-aspect is shown ticked even though p
        // holds false.
        ImageProperties p{"Logo 4", 640, 100, false};
        QVERIFY(!AskImageProperties(p, true));
        QCOMPARE(title, "Logo 4");
        QVERIFY(titleEnabled);
        QCOMPARE(width, "480");
        QCOMPARE(height, "100");
        QVERIFY(keep);
        QVERIFY(importDefault);
        QCOMPARE(p.title, "Logo 4");   // cancelled: unchanged
        QCOMPARE(p.width, 640);
        QVERIFY(!p.keepAspect);
    }

    void titleOfAReplacedPictureCannotBeChanged()
    {
        // This starts as true, so the check below only passes if the dialog really disabled the
        // title when the second argument is false.
        bool titleEnabled = true;
        setDialogRunner([&](QDialog &d) {
            titleEnabled = static_cast<TFPWgetimgprop &>(d).stitle->isEnabled();
            return int(QDialog::Rejected);
        });
        ImageProperties p{"Btn", 10, 10, true};
        AskImageProperties(p, false);
        QVERIFY(!titleEnabled);
    }

    void importTakesTheTypedValues_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("keep");
        QTest::newRow("plain") << 120.0 << 80.0 << false;
        // These rows show that zero, negative and off-screen values are accepted exactly as typed,
        // with no clamping to the screen.
        QTest::newRow("zero and negative pass") << 0.0 << -1.0 << true;
        QTest::newRow("beyond the screen") << 900.0 << 700.0 << true;
    }
    void importTakesTheTypedValues()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, keep);
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWgetimgprop &>(d);
            dialog.stitle->setText("Renamed");
            dialog.swidth->setValue(width);
            dialog.sheight->setValue(height);
            dialog.keepas->setChecked(keep);
            // The click sets the dialog's result, and the runner returns it as if exec() had
            // returned it.
            dialog.BitBtn1->click();
            return dialog.result();
        });
        // keepAspect starts as the opposite of the row's value. The comparison therefore proves
        // the checkbox state was taken, not the initial one.
        ImageProperties p{"Logo", 64, 32, !keep};
        QVERIFY(AskImageProperties(p, true));
        QCOMPARE(p.title, "Renamed");
        // The edits hold doubles, but ImageProperties stores whole numbers.
        QCOMPARE(p.width, int(width));
        QCOMPARE(p.height, int(height));
        QCOMPARE(p.keepAspect, keep);
    }

    void proposedSizeOfABigPictureFitsTheScreen()
    {
        TestFolders folders;
        ScriptedDialogs answers;
        const QString project = folders.makeFolder("proj");
        const QString source = folders.path("Photo.png");
        // The 640x480 picture is larger than the 480x272 screen in both directions.
        QVERIFY(TwoColourPicture({640, 480}).save(source));
        setDialogRunner([](QDialog &d) {
            static_cast<TFPWgetimgprop &>(d).BitBtn1->click();
            return d.result();
        });
        ImageList list;
        // The importer gets its screen limit from the globals set in init.
        ImageCommands commands(list, {}, project, {ScreenWidth, ScreenHeight});
        const auto added = commands.ImportImage(source, AskImageProperties);
        QVERIFY(added);
        // The height is capped at 272 and the width keeps the aspect: 640*272/480 = 362.67, which
        // gives 363.
        QCOMPARE(QImage(added->picturePath).size(), QSize(363, 272));
    }
};

QTEST_MAIN(TestImageProperties)
#include "tst_imageproperties.moc"
