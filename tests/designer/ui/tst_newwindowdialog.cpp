// The New Window dialog through its own controls: typed names, the Create
// button and what it makes.

#include "DialogRunner.h"
#include "Error.h"
#include "PWwindow.h"
#include "Project.h"
#include "TestFolders.h"
#include "WindowList.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace pw;
using test::TestFolders;

namespace {

// Replaces the name the way a user does: select it all and type.
void typeName(QLineEdit *edit, const QString &text)
{
    // Focus comes first so the keys reach the field as they would for a user, and Ctrl+A selects
    // the whole text so the typed name replaces the preset instead of adding to it.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty name cannot be typed as keys, so Delete clears the selection and leaves the field
    // empty.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Replaces a spin box value by selecting it all and typing the digits, then leaves with Tab so the
// typed text is taken as a user's would be when moving on.
void typeNumber(QSpinBox *spin, int value)
{
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
}

} // namespace

// Each test gets its own temporary folders from init, and cleanup drops them again.
class TestNewWindowDialog : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The project folder ends in a separator, since file names are appended to it directly.
        m_folders = std::make_unique<TestFolders>();
        m_folder = m_folders->makeFolder(QStringLiteral("proj"));
        // The global screen size is set before every test so that no earlier test's value can leak
        // in.
        ScreenWidth = 320;
        ScreenHeight = 240;
    }
    void cleanup()
    {
        // The runner is cleared before the folders go, so that no later dialog is answered by a
        // lambda that holds references to a finished test's locals.
        setDialogRunner({});
        m_folders.reset();
    }

    void presetsAndControls()
    {
        // The size passed in becomes the spin boxes' maxima, so both fields start at their largest
        // value; the width may go no lower than 16.
        TFPWwindow dialog(m_folder, {320, 240});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Window"));
        QCOMPARE(dialog.Label1->text(), QStringLiteral("New Window Name:"));
        QCOMPARE(dialog.windowname->text(), QStringLiteral("New Window"));
        QCOMPARE(dialog.GroupBox1->title(), QStringLiteral("Window Size in pixels"));
        QCOMPARE(dialog.swidth->value(), 320);
        QCOMPARE(dialog.swidth->maximum(), 320);
        QCOMPARE(dialog.swidth->minimum(), 16);
        QCOMPARE(dialog.sheight->value(), 240);
        QCOMPARE(dialog.sheight->maximum(), 240);
        QCOMPARE(dialog.BitBtn1->text(), QStringLiteral("Create"));
        QVERIFY(dialog.BitBtn1->isDefault());
        QVERIFY(dialog.BitBtn1->isEnabled());
        // The object names must match the members, so code that looks the widgets up by name finds
        // the same ones.
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("windowname")), dialog.windowname);
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1")), dialog.BitBtn1);
    }

    // The preset name is taken: Create waits for another name.
    void createFollowsTheTypedName()
    {
        // The preset name "New Window" is already taken, so Create starts disabled; main.WIN
        // differs from a typed name only in case.
        TestFolders::writeFile(m_folder + QStringLiteral("New Window.win"), "[Window]\r\n");
        TestFolders::writeFile(m_folder + QStringLiteral("main.WIN"), "[Window]\r\n");
        TFPWwindow dialog(m_folder, {320, 240});
        dialog.show();
        QVERIFY(!dialog.BitBtn1->isEnabled());
        typeName(dialog.windowname, QStringLiteral("Start"));
        QVERIFY(dialog.BitBtn1->isEnabled());
        typeName(dialog.windowname, QStringLiteral("Main"));   // main.WIN, without regard to case
        QVERIFY(!dialog.BitBtn1->isEnabled());
        // Backspace turns "Main" into "Mai", which is free, so the check runs on every edit and
        // not only on whole names.
        QTest::keyClick(dialog.windowname, Qt::Key_Backspace);
        QVERIFY(dialog.BitBtn1->isEnabled());
    }

    void enterCreatesOnlyWhileCreateIsEnabled()
    {
        TestFolders::writeFile(m_folder + QStringLiteral("New Window.win"), "[Window]\r\nIndex=0\r\n");
        WindowList windows;
        windows.LoadWindows(m_folder);
        int whileTaken = -1;
        // The lambda stands in for the user while NewWindowDialog shows its dialog, and the int it
        // returns is taken as the dialog's result.
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWwindow &>(d);
            dialog.show();
            // Enter on the taken preset name must not accept, so result() still reads Rejected
            // afterwards.
            QTest::keyClick(dialog.windowname, Qt::Key_Return);
            whileTaken = dialog.result();
            typeName(dialog.windowname, QStringLiteral("Start"));
            QTest::keyClick(dialog.windowname, Qt::Key_Return);
            return dialog.result();
        });
        // With one window at index 0 already loaded, the new window is expected at list position
        // 1.
        QCOMPARE(NewWindowDialog(nullptr, windows), 1);
        QCOMPARE(whileTaken, int(QDialog::Rejected));
        QCOMPARE(windows.GetWindowFile(1), m_folder + QStringLiteral("Start.win"));
    }

    void createMakesAndListsTheWindow()
    {
        // Indexes 0 and 2 are taken, so B is given the free index 1 and is expected at list
        // position 1.
        TestFolders::writeFile(m_folder + QStringLiteral("A.win"), "[Window]\r\nIndex=0\r\n");
        TestFolders::writeFile(m_folder + QStringLiteral("C.win"), "[Window]\r\nIndex=2\r\n");
        WindowList windows;
        windows.LoadWindows(m_folder);
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWwindow &>(d);
            dialog.show();
            typeName(dialog.windowname, QStringLiteral("B"));
            // Only the width is changed; the height keeps its preset of 240, which the preview
            // bitmap's size shows.
            typeNumber(dialog.swidth, 100);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            return dialog.result();
        });
        QCOMPARE(NewWindowDialog(nullptr, windows), 1);
        QCOMPARE(windows.GetWindowFile(1), m_folder + QStringLiteral("B.win"));
        QCOMPARE(windows.ReadWindowIndex(1), 1);
        QCOMPARE(QImage(m_folder + QStringLiteral("B_preview.bmp")).size(), QSize(100, 240));
    }

    void leavingWithoutCreateMakesNothing()
    {
        WindowList windows;
        windows.LoadWindows(m_folder);
        // The dialog is never shown and the runner returns Rejected, which NewWindowDialog reports
        // as -1.
        setDialogRunner([](QDialog &d) {
            auto &dialog = static_cast<TFPWwindow &>(d);
            typeName(dialog.windowname, QStringLiteral("Never"));
            return int(QDialog::Rejected);
        });
        QCOMPARE(NewWindowDialog(nullptr, windows), -1);
        // Neither a window file nor a preview may have been written.
        QVERIFY(QDir(m_folder).entryList(QDir::Files).isEmpty());
    }

    // The reason stands under the name while Create is disabled; neither
    // Enter nor Create closes the dialog, and the name stays as typed.
    void refusedNamesSayWhy_data()
    {
        // Each row pairs a refused name with the reason expected under the field, and Main.win
        // exists in the folder, so "Main" and "MAIN" are both taken.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("taken") << "Main" << "a window named Main exists";
        QTest::newRow("taken in another case") << "MAIN" << "a window named MAIN exists";
        QTest::newRow("empty") << "" << "a name cannot be empty";
        QTest::newRow("climbs out") << "../Up" << "a name cannot hold /";
        QTest::newRow("backslash") << "a\\b" << "a name cannot hold \\";
        QTest::newRow("dot dot") << ".." << "a name cannot be ..";
        QTest::newRow("blank before") << " Pad" << "a name cannot begin or end with a blank";
        QTest::newRow("no window's name") << "none" << "a window cannot be named none";
    }
    void refusedNamesSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TestFolders::writeFile(m_folder + QStringLiteral("Main.win"), "[Window]\r\nIndex=0\r\n");
        WindowList windows;
        windows.LoadWindows(m_folder);
        // "before" starts as "unset" so that comparing it with an empty string proves the label
        // was actually read and found empty.
        QString before = QStringLiteral("unset"), shown, kept;
        // Both flags start true, so the checks pass only if the dialog really showed otherwise.
        bool createEnabled = true, closed = true;
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFPWwindow &>(d);
            dialog.show();
            before = dialog.nameReason->text();
            typeName(dialog.windowname, name);
            shown = dialog.nameReason->text();
            createEnabled = dialog.BitBtn1->isEnabled();
            // Enter, a click on Create and a direct accept() are all tried, and none of them may
            // close the dialog or mark it accepted.
            QTest::keyClick(dialog.windowname, Qt::Key_Return);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            dialog.accept();
            closed = !dialog.isVisible() || dialog.result() == QDialog::Accepted;
            kept = dialog.windowname->text();
            // The runner then gives up as a user closing the window would.
            return int(QDialog::Rejected);
        });
        QCOMPARE(NewWindowDialog(nullptr, windows), -1);
        QCOMPARE(before, QString());
        QCOMPARE(shown, reason);
        QVERIFY(!createEnabled);
        QVERIFY(!closed);
        QCOMPARE(kept, name);
        // Only the existing Main.win may remain, so no file was made for the refused name.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{"Main.win"});
        // "../Up" would lead out of the project folder into its parent, where Up.win must not
        // appear.
        QVERIFY(!QFile::exists(m_folders->path(QStringLiteral("Up.win"))));
    }

private:
    std::unique_ptr<TestFolders> m_folders;
    QString m_folder;
};

QTEST_MAIN(TestNewWindowDialog)
#include "tst_newwindowdialog.moc"
