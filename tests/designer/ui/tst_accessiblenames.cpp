// Screen readers and test tools find every control by name: the accessibility
// trees of the picture browser and of the side panels hold no nameless
// interactive control.
#include "AreaPanel.h"
#include "DialogRunner.h"
#include "GeometrySpinBox.h"
#include "FixtureProjects.h"
#include "PWfindimage.h"
#include "PWmain.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QAccessible>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace pw;

namespace {

bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Each nameless interactive control under root, as "role objectName".
void collectNameless(QAccessibleInterface *node, QStringList &nameless, int depth = 0)
{
    if (!node || depth > 40)
        return;
    if (interactive(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        QObject *object = node->object();
        nameless.append(QStringLiteral("%1 %2").arg(int(node->role())).arg(object ? object->objectName() : QString()));
    }
    // A combo box's drop-down list is part of the box, which has the name.
    if (node->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        collectNameless(node->child(i), nameless, depth + 1);
}

QStringList namelessUnder(QWidget *root)
{
    QStringList nameless;
    collectNameless(QAccessible::queryAccessibleInterface(root), nameless);
    return nameless;
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void init()
    {
        folders = std::make_unique<test::TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
    }
    void cleanup()
    {
        w.reset();
        setDialogRunner({});
        answers.reset();
        folders.reset();
    }

    // The thumbnails carry their file names; the places, folders and OK too.
    void browserControlsAreNamed()
    {
        const QString folder = folders->makeFolder("Pictures");
        for (const char *name : {"Logo.bmp", "Photo.png"}) {
            QImage picture(24, 16, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QVERIFY(picture.save(folder + name));
        }
        TFfindimage browser(false);
        browser.SetFolder(folder);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QCOMPARE(browser.ImageEnMView1->count(), 2);

        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(browser.ImageEnMView1);
        QStringList thumbnails;
        for (int i = 0; i < view->childCount(); ++i)
            if (view->child(i)->role() == QAccessible::ListItem)
                thumbnails.append(view->child(i)->text(QAccessible::Name));
        QCOMPARE(thumbnails, (QStringList{"Logo.bmp", "Photo.png"}));
        QCOMPARE(namelessUnder(&browser), QStringList());
    }

    // The Areas panel with an area of an image selected, then with an action
    // of a window selected; the Window Images panel with an instance selected.
    void sidePanelControlsAreNamed()
    {
        openSample();
        w->OpenImage(0);
        w->SelectArea(0);
        QCOMPARE(w->UiState(), 3);
        QCOMPARE(namelessUnder(w->areaslider), QStringList());
        // A spin box is named by its label.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->areapanel->apw)->text(QAccessible::Name), QString("W"));

        w->OpenWindow(1);
        w->SelectInstance(1);
        QCOMPARE(w->UiState(), 5);
        QCOMPARE(namelessUnder(w->winimages), QStringList());
        w->arealistClick(0);
        QCOMPARE(w->UiState(), 6);
        QCOMPARE(namelessUnder(w->areaslider), QStringList());
    }

    // Buttons that show only an icon still have a name to be called by.
    void iconOnlyButtonsAreNamed()
    {
        openSample();
        for (QToolButton *button : w->findChildren<QToolButton *>()) {
            if (button->toolButtonStyle() != Qt::ToolButtonIconOnly || !button->isVisibleTo(w.get()))
                continue;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
            const QString name = node->text(QAccessible::Name);
            QVERIFY2(name.contains(QRegularExpression("[A-Za-z]")), qPrintable(button->objectName() + ": " + name));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(w->HelpIcon)->text(QAccessible::Name), QString("Help"));
        QCOMPARE(namelessUnder(w->images), QStringList());
        QCOMPARE(namelessUnder(w->Windows), QStringList());
    }

private:
    void openSample()
    {
        const QString folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
        w = std::make_unique<TFPWmain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        answers->folderAnswers.enqueue(folder);
        w->action("OpenProject1")->trigger();
    }

    std::unique_ptr<test::TestFolders> folders;
    std::unique_ptr<test::ScriptedDialogs> answers;
    std::unique_ptr<TFPWmain> w;
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
