// Commands on a full disk, through the real main window: every file is left
// either as it was or whole, and the user is told.
#include "DialogRunner.h"
#include "Folders.h"
#include "FullDisk.h"
#include "ImageCanvas.h"
#include "ImagesPanel.h"
#include "IniFile.h"
#include "MouseDrags.h"
#include "PWfindimage.h"
#include "PWmain.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "WindowFixtures.h"
#include "WindowsPanel.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace pw;
using test::TestFolders;

namespace {

QStringList Captions(const QListWidget *list)
{
    QStringList captions;
    for (int i = 0; i < list->count(); ++i)
        captions.append(list->item(i)->text());
    return captions;
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

private slots:
    // The project, the settings and the Trash folder all on the small disk.
    void init()
    {
        folders = std::make_unique<TestFolders>();
        disk = std::make_unique<test::FullDisk>(folders->path("disk"));
        qputenv("APPDATA", folders->path("disk/appdata").toUtf8());
        ResetFolderCaches();
        answers = std::make_unique<test::ScriptedDialogs>();
        FontList().clear();
        folder = folders->makeFolder("disk/Project");
        test::WriteWindowsProject(folder);
        w = std::make_unique<TFPWmain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        answers->folderAnswers.enqueue(folder);
        w->action("OpenProject1")->trigger();
        QCOMPARE(w->statusText(3), QString("Main"));
        answers->asked.clear();
        trash = GetTrashFolder();
    }
    void cleanup()
    {
        setDialogRunner({});
        w.reset();
        answers.reset();
        disk.reset();
        folders.reset();
    }

    // Knob renamed while no window file can be written: Main.win keeps its
    // instances and actions, the image keeps its title and files.
    void renamingAnImage()
    {
        selectImage("Knob");
        answers->inputAnswers.enqueue("Key");
        const auto before = test::Snapshot(folder);

        disk->fill();
        w->imagesPanel->Rename1->trigger();
        disk->release();

        QCOMPARE(answers->messages, QStringList{"Unable to write to " + folder + "Main.win"});
        QCOMPARE(test::Snapshot(folder), before);
        QCOMPARE(Captions(w->IList), (QStringList{"Knob", "Logo"}));
        QCOMPARE(ProjectImages.ImageFiles.first(), folder + "Knob.bmp");
    }

    // A library window with its image and include file: nothing of it is
    // left in the project, half or whole, and the lists are as they were.
    void importingAWindow()
    {
        const QString library = GetLibraryFolder();
        test::WriteImage(library, test::FixtureImage("Dial", 0, {60, 30}, {{"Turn", 0, 4, 4, 20, 10}}));
        test::WriteWindow(library, test::FixtureWindow("Panel", 0, {{"Dial", "Dial", 0, 0, 5, 5, 60, 30}}));
        IniFile(library + "Panel.win").update([](IniDocument &doc) {
            doc.setValue("Include Files", "count", "1");
            doc.setValue("Include Files", "file1", "dial.h");
        });
        TestFolders::writeFile(library + "dial.h", "#define DIAL 1\n");
        const auto before = test::Snapshot(folder);
        setDialogRunner([](QDialog &d) {
            auto &browser = static_cast<TFfindimage &>(d);
            browser.BitBtn1->click();
            return browser.result();
        });

        disk->fill();
        w->action("ImportWindow1")->trigger();
        disk->release();

        QCOMPARE(answers->messages, QStringList{"Unable to write to " + folder + "Dial.bmp"});
        QCOMPARE(test::Snapshot(folder), before);
        QCOMPARE(Captions(w->WList), (QStringList{"Main", "Settings", "Third", "Fourth"}));
        QCOMPARE(Captions(w->IList), (QStringList{"Knob", "Logo"}));
    }

    // An instance dragged: the window file and its preview are written at
    // the release; both stay as they were.
    void savingAWindow()
    {
        w->action("SelectImages1")->trigger();
        const auto before = test::Snapshot(folder);

        disk->fill();
        test::Drag(w->ImageBoxV, {20, 20}, {31, 20});   // Knob from 10,10 to 21,10
        disk->release();

        QCOMPARE(answers->messages, QStringList{"Unable to write to " + folder + "Main.win"});
        QCOMPARE(test::Snapshot(folder), before);
        QCOMPARE(IniFile(folder + "Main.win").readInteger("images", "x2", -1), 10);
    }

    // Nothing is deleted whose copy in the Trash is not whole.
    void deletingAnImage()
    {
        selectImage("Knob");
        const auto before = test::Snapshot(folder);
        answers->confirmAnswers.enqueue(true);

        disk->fill();
        w->imagesPanel->Delete1->trigger();
        disk->release();

        QCOMPARE(answers->messages.size(), 1);
        QVERIFY2(answers->messages.first().startsWith("Error: File write, : \""), qPrintable(answers->messages.first()));
        QCOMPARE(test::Snapshot(folder), before);
        QCOMPARE(test::Snapshot(trash), (QMap<QString, QByteArray>()));
        QCOMPARE(Captions(w->IList), (QStringList{"Knob", "Logo"}));
    }

    void removingAWindow()
    {
        const auto before = test::Snapshot(folder);
        answers->confirmAnswers.enqueue(true);

        disk->fill();
        w->action("RemoveWindow1")->trigger();
        disk->release();

        QCOMPARE(answers->asked, QStringList{"Delete Main? "});
        QCOMPARE(answers->messages.size(), 1);
        QVERIFY2(answers->messages.first().startsWith("Unable to copy Main.win to the Trash folder: "),
                 qPrintable(answers->messages.first()));
        QVERIFY(answers->messages.first().endsWith("\nNothing was removed."));
        QCOMPARE(test::Snapshot(folder), before);
        QCOMPARE(test::Snapshot(trash), (QMap<QString, QByteArray>()));
        QCOMPARE(Captions(w->WList), (QStringList{"Main", "Settings", "Third", "Fourth"}));
        QCOMPARE(w->statusText(3), QString("Main"));
    }

private:
    void selectImage(const QString &title)
    {
        const QList<QListWidgetItem *> found = w->IList->findItems(title, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w->IList->setCurrentItem(found.first());
    }

    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<test::FullDisk> disk;
    std::unique_ptr<test::ScriptedDialogs> answers;
    std::unique_ptr<TFPWmain> w;
    QString folder;
    QString trash;
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
