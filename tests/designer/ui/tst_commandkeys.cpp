// The keyboard through the real main window: each command's key runs the
// command only where its menu item is enabled and, for the editing keys,
// only while the canvas or the command's list has the focus.
#include "DialogRunner.h"
#include "FixtureProjects.h"
#include "ImageCanvas.h"
#include "ImagesPanel.h"
#include "PWmain.h"
#include "RibbonButton.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "WindowsPanel.h"

#include <QApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <memory>

using namespace pw;

namespace {

// What a row sets up before its key is pressed.
enum class Setup { NoProject, WindowOpen, ImageOpen, AreaSelected, InstanceSelected };

// Where the key is pressed.
enum class Focus { Canvas, Areas, Instances, Images, Windows };

// Commands whose triggered signal every row of keyRunsItsCommandOnlyWhereEnabled watches. A row
// passes only if the one named in its runs column fired exactly once and every other command here
// stayed at zero, so a key reaching two commands fails. Rename1 and Rename2 belong to the panels,
// which is why command() looks them up apart from w->action().
const char *const KeyedCommands[] = {"NewProject1", "OpenProject1", "CloseProject1", "Exit1", "ZoomIn1",
                                     "ZoomOut1", "DeleteArea1", "DeleteImage1", "Rename1", "Rename2"};

} // namespace

// Registering both enums lets them be QTest column types and be read back with QFETCH.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Focus)

class TestCommandKeys : public QObject {
    Q_OBJECT

private slots:
    // Before each test function: fresh temporary folders, fresh scripted answers, and a dialog
    // runner that rejects every dialog. The sample project is written into the Sample folder,
    // which prepare() later opens.
    void init()
    {
        folders = std::make_unique<test::TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
        // A key that opens a real dialog, such as Ctrl+N or Ctrl+O, gets it rejected at once, so
        // the test never waits for input.
        setDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
        folder = folders->makeFolder("Sample");
        test::WriteSampleProject(folder);
    }
    // Undoes init in reverse, destroying the window that prepare() built before the runner, the
    // answers and the folders are released.
    void cleanup()
    {
        w.reset();
        setDialogRunner({});
        answers.reset();
        folders.reset();
    }

    // Every row is added twice, once per menu style, so the ribbon and the classic menu must agree
    // key by key. The runs column is compared against each name in KeyedCommands.
    void keyRunsItsCommandOnlyWhereEnabled_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("runs");   // the command that ran, empty for none

        const QKeySequence del(Qt::Key_Delete);
        const QKeySequence f2(Qt::Key_F2);
        // The Delete rows fire only when the canvas or the list matching the selection has the
        // focus; Images and Windows lists never delete. The F2 rows rename only from a list.
        for (bool classic : {false, true}) {
            const char *style = classic ? "classic" : "ribbon";
            // Adds a row named "<style>: <name>" with classic already streamed, for example
            // "ribbon: Ctrl+Q". It returns a pointer to the row so each call site can dereference
            // it and stream the other four columns.
            auto row = [&](const char *name) { return &(QTest::addRow("%s: %s", style, name) << classic); };
            *row("Ctrl+N, no project") << Setup::NoProject << Focus::Canvas << QKeySequence("Ctrl+N")
                                       << "NewProject1";
            *row("Ctrl+N, window open") << Setup::WindowOpen << Focus::Windows << QKeySequence("Ctrl+N")
                                        << "NewProject1";
            *row("Ctrl+O") << Setup::NoProject << Focus::Canvas << QKeySequence("Ctrl+O") << "OpenProject1";
            *row("Ctrl+W, no project") << Setup::NoProject << Focus::Canvas << QKeySequence("Ctrl+W") << "";
            *row("Ctrl+W, project open") << Setup::WindowOpen << Focus::Canvas << QKeySequence("Ctrl+W")
                                         << "CloseProject1";
            *row("Ctrl+F4, project open") << Setup::ImageOpen << Focus::Images << QKeySequence("Ctrl+F4")
                                          << "CloseProject1";
            *row("Ctrl+Q") << Setup::WindowOpen << Focus::Canvas << QKeySequence("Ctrl+Q") << "Exit1";
            *row("Ctrl++, no project") << Setup::NoProject << Focus::Canvas << QKeySequence("Ctrl++") << "";
            *row("Ctrl++, window open") << Setup::WindowOpen << Focus::Canvas << QKeySequence("Ctrl++") << "ZoomIn1";
            *row("Ctrl+-, no project") << Setup::NoProject << Focus::Canvas << QKeySequence("Ctrl+-") << "";
            *row("Ctrl+-, image open") << Setup::ImageOpen << Focus::Canvas << QKeySequence("Ctrl+-") << "ZoomOut1";
            *row("Delete, area selected, canvas") << Setup::AreaSelected << Focus::Canvas << del << "DeleteArea1";
            *row("Delete, area selected, area list") << Setup::AreaSelected << Focus::Areas << del << "DeleteArea1";
            *row("Delete, area selected, images list") << Setup::AreaSelected << Focus::Images << del << "";
            *row("Delete, image open, no area") << Setup::ImageOpen << Focus::Canvas << del << "";
            *row("Delete, instance selected, canvas")
                << Setup::InstanceSelected << Focus::Canvas << del << "DeleteImage1";
            *row("Delete, instance selected, instance list")
                << Setup::InstanceSelected << Focus::Instances << del << "DeleteImage1";
            *row("Delete, instance selected, windows list") << Setup::InstanceSelected << Focus::Windows << del << "";
            *row("Delete, window open, nothing selected") << Setup::WindowOpen << Focus::Canvas << del << "";
            *row("F2, images list") << Setup::WindowOpen << Focus::Images << f2 << "Rename1";
            *row("F2, windows list") << Setup::WindowOpen << Focus::Windows << f2 << "Rename2";
            *row("F2, canvas") << Setup::WindowOpen << Focus::Canvas << f2 << "";
        }
    }

    // Builds the state, watches every keyed command, presses the key on the chosen widget, then
    // checks two things. The first is which action fired; the second is that its handler really
    // did its work.
    void keyRunsItsCommandOnlyWhereEnabled()
    {
        QFETCH(bool, classic);
        QFETCH(Setup, setup);
        QFETCH(Focus, focus);
        QFETCH(QKeySequence, key);
        QFETCH(QString, runs);

        QWidget *target = prepare(classic, setup, focus);
        // The spies are made after prepare(), so the OpenProject1 trigger used during set-up is
        // not counted.
        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        for (const char *name : KeyedCommands)
            spies[name] = std::make_unique<QSignalSpy>(command(name), &QAction::triggered);
        // Zoom is taken before the key so the zoom rows, and rows that run nothing, can be
        // compared with it.
        const int zoom = w->ImageBoxV->zoom();

        // The key goes to target, so whatever has the focus decides whether a focus-bound command
        // fires.
        QTest::keySequence(target, key);

        for (const auto &[name, spy] : spies)
            QVERIFY2(spy->count() == (name == runs ? 1 : 0), qPrintable(name));
        // The handler itself ran (or not) behind the action.
        if (runs == "CloseProject1")
            QCOMPARE(w->UiState(), 0);
        // Exit is judged by the main window no longer being visible.
        if (runs == "Exit1")
            QVERIFY(!w->isVisible());
        if (runs == "ZoomIn1")
            QVERIFY(w->ImageBoxV->zoom() > zoom);
        if (runs == "ZoomOut1")
            QVERIFY(w->ImageBoxV->zoom() < zoom);
        // A row that runs nothing must also leave the zoom unchanged.
        if (runs.isEmpty())
            QCOMPARE(w->ImageBoxV->zoom(), zoom);
        // Deleting an area asks about the area Ok selected in prepare(), and ScriptedDialogs
        // records the question text.
        if (runs == "DeleteArea1")
            QCOMPARE(answers->asked, QStringList{"Delete Ok? "});
        // Deleting an instance asks about the image Logo and the window it is removed from.
        if (runs == "DeleteImage1")
            QCOMPARE(answers->asked, QStringList{"Delete Logo from Window? "});
        // A rename asks exactly once for the new name. The text of the question is not checked.
        if (runs.startsWith("Rename"))
            QCOMPARE(answers->asked.size(), 1);
        // prepare() cleared asked, so these commands must raise no question at all.
        if (runs.isEmpty() || runs == "CloseProject1" || runs.startsWith("Zoom"))
            QCOMPARE(answers->asked, QStringList());
    }

    // Ctrl with the wheel over the canvas zooms as the View page's commands
    // do, one step a notch; with no project the commands are off.
    void ctrlWheelOverTheCanvasZooms()
    {
        // Ribbon style with a window open, so both zoom commands are enabled.
        QWidget *canvas = prepare(false, Setup::WindowOpen, Focus::Canvas);
        QSignalSpy zoomIn(w->action("ZoomIn1"), &QAction::triggered);
        QSignalSpy zoomOut(w->action("ZoomOut1"), &QAction::triggered);
        const int zoom = w->ImageBoxV->zoom();
        // 120 is one standard wheel notch, so this is one step in.
        wheel(canvas, 120);
        QCOMPARE(zoomIn.count(), 1);
        QVERIFY(w->ImageBoxV->zoom() > zoom);
        // Two notches out after one in leaves the zoom below its start, with ZoomOut1 fired twice.
        wheel(canvas, -120);
        wheel(canvas, -120);
        QCOMPARE(zoomOut.count(), 2);
        QVERIFY(w->ImageBoxV->zoom() < zoom);

        // Once the project is closed the zoom commands are off. A further notch must neither fire
        // ZoomIn1 (count stays 1) nor change the zoom.
        w->action("CloseProject1")->trigger();
        const int closed = w->ImageBoxV->zoom();
        wheel(canvas, 120);
        QCOMPARE(zoomIn.count(), 1);
        QCOMPARE(w->ImageBoxV->zoom(), closed);
    }

    // The keys stand beside the menu items and in the ribbon buttons' hints.
    void keysAreShownInMenusAndHints()
    {
        // The window is only constructed, never shown: shortcuts and tooltips must already be set
        // up by then.
        TFPWmain window;
        QCOMPARE(window.action("NewProject1")->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(window.action("Exit1")->shortcut(), QKeySequence("Ctrl+Q"));
        QCOMPARE(window.action("DeleteArea1")->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(window.imagesPanel->Rename1->shortcut(), QKeySequence(Qt::Key_F2));
        // NativeText formats the key as the platform shows it, which is the form the hint must
        // carry.
        const QString newKey = QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText);
        // The expected hint is built by OfficeHint from the title with the key in parentheses.
        QCOMPARE(window.findChild<RibbonButton *>("NewProject1Btn")->toolTip(),
                 OfficeHint("New (" + newKey + ")"));
        // A hint with a text of its own keeps it below the title.
        QVERIFY(window.findChild<RibbonButton *>("DeleteImageWindowBtn")
                    ->toolTip()
                    .startsWith("Delete Image (Del)\nRemove image from window.\n"));
        // Buttons of commands without a key are as before.
        QCOMPARE(window.findChild<RibbonButton *>("SaveAsProject1Btn")->toolTip(), OfficeHint("Save As"));
    }

    // Alt+F opens the classic File menu; F10 reaches the menu bar, or the
    // ribbon's tabs while the ribbon stands instead of it.
    void menuBarIsReachedFromTheKeyboard_data()
    {
        // One row per menu style.
        QTest::addColumn<bool>("classic");
        QTest::newRow("classic") << true;
        QTest::newRow("ribbon") << false;
    }
    // Uses QTRY_ checks because a menu popup or a focus change happens through the event loop, not
    // during the key call.
    void menuBarIsReachedFromTheKeyboard()
    {
        QFETCH(bool, classic);
        prepare(classic, Setup::NoProject, Focus::Canvas);
        QMenu *file = w->menuBar()->findChild<QMenu *>("MMfile");
        if (classic) {
            // Alt+F triggers the File menu's mnemonic.
            QTest::keyClick(w.get(), Qt::Key_F, Qt::AltModifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), file);
            // The menu is closed and its closing awaited so the F10 check starts with no popup.
            file->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
            // In classic style F10 also opens the File menu.
            QTest::keyClick(w.get(), Qt::Key_F10);
            QTRY_COMPARE(QApplication::activePopupWidget(), file);
            file->close();
        } else {
            QTest::keyClick(w.get(), Qt::Key_F10);
            // In ribbon style F10 only moves the focus to the tab bar of MainMenuPager and opens
            // no popup.
            QTRY_COMPARE(QApplication::focusWidget(), w->MainMenuPager->tabBar());
            QVERIFY(!QApplication::activePopupWidget());
        }
    }

private:
    // Rename1 and Rename2 are reached through the panels; every other name goes through
    // w->action().
    QAction *command(const QString &name) const
    {
        if (name == "Rename1")
            return w->imagesPanel->Rename1;
        if (name == "Rename2")
            return w->windowspanel->Rename2;
        return w->action(name);
    }

    // Builds a new main window for each call, chooses the menu style, shows and activates the
    // window, opens the sample project when asked, selects as setup says and puts the focus on the
    // widget focus names, which it returns.
    QWidget *prepare(bool classic, Setup setup, Focus focus)
    {
        w = std::make_unique<TFPWmain>();
        if (classic)
            w->action("Classic1")->trigger();
        else
            w->action("SuperBar1")->trigger();
        w->show();
        QApplication::setActiveWindow(w.get());
        // Keyboard shortcuts reach only an active window, so set-up stops here if activation never
        // arrives.
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        if (setup != Setup::NoProject) {
            // The folder is queued before OpenProject1 so the command's folder question is
            // answered with the sample project.
            answers->folderAnswers.enqueue(folder);
            w->action("OpenProject1")->trigger();
        }
        if (setup == Setup::ImageOpen || setup == Setup::AreaSelected)
            w->OpenImage(0);   // Logo
        if (setup == Setup::AreaSelected)
            w->SelectArea(0);   // Ok
        if (setup == Setup::InstanceSelected)
            w->SelectInstance(1);   // Logo
        // Indexed in the order of Setup: NoProject 0, WindowOpen 4, ImageOpen 2, AreaSelected 3,
        // InstanceSelected 5. A mismatch only warns, so the row still runs and its own checks
        // report.
        const int states[] = {0, 4, 2, 3, 5};
        if (w->UiState() != states[int(setup)])
            qWarning("set-up ended in state %d", w->UiState());
        // Row 0 of both lists is made current so F2 and Delete in a list have an item to act on.
        w->IList->setCurrentRow(0);
        w->WList->setCurrentRow(0);
        // Cleared so the checks see only the questions raised by the key.
        answers->asked.clear();

        QWidget *target = nullptr;
        switch (focus) {
        case Focus::Canvas: target = w->ImageBoxV; break;
        case Focus::Areas: target = w->arealist; break;
        case Focus::Instances: target = w->winimglist; break;
        case Focus::Images: target = w->IList; break;
        case Focus::Windows: target = w->WList; break;
        }
        // A list in a hidden or covered panel cannot hold the focus.
        for (QWidget *up = target; up; up = up->parentWidget())
            if (auto *dock = qobject_cast<QDockWidget *>(up)) {
                dock->show();
                dock->raise();
            }
        // Lets the show and raise take effect before setFocus, since a widget not yet visible
        // refuses the focus.
        QCoreApplication::processEvents();
        target->setFocus(Qt::OtherFocusReason);
        // A refused focus only warns; the row's checks then decide.
        if (QApplication::focusWidget() != target)
            qWarning("%s did not take the focus", qPrintable(target->objectName()));
        return target;
    }

    // Sends a Ctrl+wheel event straight to the canvas, at its centre, with angle delta (0, delta),
    // no pixel delta and no inversion. sendEvent delivers it synchronously, so the caller can
    // check the result right after.
    void wheel(QWidget *canvas, int delta)
    {
        const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
        QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &event);
    }

    // Owns the temporary folders for one test function.
    std::unique_ptr<test::TestFolders> folders;
    std::unique_ptr<test::ScriptedDialogs> answers;
    // Rebuilt by each prepare() call and destroyed in cleanup().
    std::unique_ptr<TFPWmain> w;
    // The sample project's folder, queued as the answer to OpenProject1.
    QString folder;
};

QTEST_MAIN(TestCommandKeys)
#include "tst_commandkeys.moc"
