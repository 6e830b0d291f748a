// The picture browser through its real controls, shown by BrowseForFile.
#include "DialogRunner.h"
#include "Folders.h"
#include "PWfindimage.h"
#include "PictureFixtures.h"
#include "PicturePreview.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "ThumbnailStore.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace pw;
using namespace pw::test;

namespace {

// What a scripted look at the dialog saw.
struct Seen {
    // Left at -1 when look never ran, so a check of 0 proves the dialog really was looked at.
    QString caption;
    QString status;
    int thumbnails = -1;
    QString selected;
    QStringList names;
};

// Names are read from each thumbnail's tooltip, which holds the bare file name.
Seen look(TFfindimage &dialog)
{
    Seen seen;
    seen.caption = dialog.windowTitle();
    seen.status = dialog.StatusPanel->text();
    seen.thumbnails = dialog.ImageEnMView1->count();
    seen.selected = dialog.SelectedFile;
    for (int i = 0; i < dialog.ImageEnMView1->count(); ++i)
        seen.names.append(dialog.ImageEnMView1->item(i)->toolTip());
    return seen;
}

// Runs the dialog through script (which returns how it closes) on the shown window.
void script(std::function<int(TFfindimage &)> body)
{
    // Shows the dialog and waits for exposure so scripted mouse clicks reach a real viewport; if
    // exposure fails the run ends as Rejected without calling body.
    setDialogRunner([body](QDialog &d) {
        auto &dialog = static_cast<TFfindimage &>(d);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        return body(dialog);
    });
}

// Presses OK as soon as the dialog is there, after a look at it.
void okAtOnce(Seen &seen)
{
    // Does not show the window: the look and the OK click happen before any painting, which is
    // enough for tests that need only the first state.
    setDialogRunner([&seen](QDialog &d) {
        auto &dialog = static_cast<TFfindimage &>(d);
        seen = look(dialog);
        dialog.BitBtn1->click();
        return dialog.result();
    });
}

void clickCell(TFfindimage &dialog, int row, const QPoint &inCell, bool twice = false)
{
    // CellOrigin gives the cell's top-left in viewport coordinates; inCell is the offset within
    // that cell.
    const QPoint at = dialog.CellOrigin(row) + inCell;
    if (twice)
        QTest::mouseDClick(dialog.ImageEnMView1->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(dialog.ImageEnMView1->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestBrowserDialog : public QObject {
    Q_OBJECT
private slots:
    // Every test gets a fresh folder with two pictures of different sizes and one text file that
    // must never be listed.
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<ScriptedDialogs>();
        pictures = folders->makeFolder("pictures");
        TwoColourPicture({40, 30}).save(pictures + "b.png");
        TwoColourPicture({64, 48}).save(pictures + "A.jpg");
        TestFolders::writeFile(pictures + "readme.txt", "not a picture");
    }
    // Clearing the runner keeps a later test from calling a lambda that captured locals of a
    // finished one.
    void cleanup()
    {
        setDialogRunner({});
        answers.reset();
        folders.reset();
    }

    // Sorting ignores case, so A.jpg comes before b.png and is the preselected entry OK returns.
    void okAtOnceGivesTheFirstPicture()
    {
        Seen seen;
        okAtOnce(seen);
        QCOMPARE(BrowseForImage(pictures), pictures + "A.jpg");
        QCOMPARE(seen.caption, "Select an Image");
        QCOMPARE(seen.names, QStringList({"A.jpg", "b.png"}));
        QCOMPARE(seen.status, "File: A.jpg");
    }

    // notes.txt checks that non-pictures do not count: no thumbnails, no status text, and OK
    // yields an empty result.
    void emptyFolderOffersNothing()
    {
        const QString empty = folders->makeFolder("empty");
        TestFolders::writeFile(empty + "notes.txt", "x");
        Seen seen;
        script([&](TFfindimage &dialog) {
            seen = look(dialog);
            dialog.BitBtn1->click();
            return dialog.result();
        });
        QCOMPARE(BrowseForImage(empty), QString());
        QCOMPARE(seen.thumbnails, 0);
        QCOMPARE(seen.status, QString());
    }

    // Rejecting yields an empty string, the same as a folder with nothing to choose.
    void cancelGivesNothing()
    {
        script([](TFfindimage &dialog) {
            dialog.reject();
            return dialog.result();
        });
        QCOMPARE(BrowseForImage(pictures), QString());
    }

    // Of the two preview files only the exact-case one is listed, and the status shows the window
    // name before "_preview".
    void windowModeListsExportedWindows()
    {
        const QString library = folders->makeFolder("library");
        for (const char *name : {"Main_preview.bmp", "Main_Preview.bmp", "Logo.bmp"})
            TwoColourPicture({32, 24}).save(library + name, "BMP");
        Seen seen;
        okAtOnce(seen);
        QCOMPARE(BrowseForFile(library, true), library + "Main_preview.bmp");
        QCOMPARE(seen.caption, "Select a Window");
        QCOMPARE(seen.names, QStringList{"Main_preview.bmp"});
        QCOMPARE(seen.status, "Window: Main");
    }

    // (60, 80) lies on the picture and outside the information spot, so a single click selects
    // b.png without any message box.
    void clickElsewhereOnAThumbnailOnlyShowsItsName()
    {
        Seen seen;
        script([&](TFfindimage &dialog) {
            clickCell(dialog, 1, {60, 80});
            seen = look(dialog);
            dialog.BitBtn1->click();
            return dialog.result();
        });
        QCOMPARE(BrowseForImage(pictures), pictures + "b.png");
        QCOMPARE(seen.status, "File: b.png");
        QCOMPARE(seen.selected, pictures + "b.png");
        QVERIFY(answers->messages.isEmpty());
    }

    // (145, 155) lies in the information spot, so the click raises a message through the scripted
    // dialogs: path, "\r", then 40x30, b.png's size.
    void informationSpotTellsPathAndSize()
    {
        Seen seen;
        script([&](TFfindimage &dialog) {
            clickCell(dialog, 1, {145, 155});
            seen = look(dialog);
            dialog.reject();
            return dialog.result();
        });
        BrowseForImage(pictures);
        QCOMPARE(answers->messages, QStringList{pictures + "b.png\r40x30"});
        QCOMPARE(seen.status, "File: b.png");
    }

    // A double click on the picture ends the dialog itself; the script only returns the result
    // without pressing OK.
    void doubleClickChoosesThePicture()
    {
        script([&](TFfindimage &dialog) {
            clickCell(dialog, 1, {60, 80}, true);
            return dialog.result();
        });
        QCOMPARE(BrowseForImage(pictures), pictures + "b.png");
    }

    // Checks three stages: the preview widget is hidden before show, the picture is still pending
    // right after selection, and within 5 s it arrives at 40x30, b.png's size.
    void previewShowsTheChoiceOnceShown()
    {
        QSize preview;
        bool hiddenBefore = false;
        bool madeAway = false;
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFfindimage &>(d);
            hiddenBefore = dialog.ImageEnView1->isHidden();
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            dialog.ImageEnMView1->setCurrentRow(1);
            // Decoded away from the dialog's thread: not there yet.
            madeAway = dialog.PreviewPending() && dialog.ImageEnView1->picture().isNull();
            if (!QTest::qWaitFor([&] { return !dialog.PreviewPending(); }, 5000))
                return int(QDialog::Rejected);
            preview = dialog.ImageEnView1->isVisible() ? dialog.ImageEnView1->picture().size() : QSize();
            return int(QDialog::Rejected);
        });
        BrowseForImage(pictures);
        QVERIFY(hiddenBefore);
        QVERIFY(madeAway);
        QCOMPARE(preview, QSize(40, 30));
    }

    // The leading "0 " sorts this file before A.jpg, so it is the first entry and previewed
    // without a click. Blending onto black gives black for the fully transparent left half and 255
    // * 128 / 255 = 128 blue for the half-opaque right half.
    void previewShowsTransparencyOverBlack()
    {
        QImage glass(40, 30, QImage::Format_ARGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                glass.setPixel(x, y, x < 20 ? qRgba(0, 255, 0, 0) : qRgba(0, 0, 255, 128));
        QVERIFY(glass.save(pictures + "0 glass.png"));
        QImage preview;
        script([&](TFfindimage &dialog) {
            if (QTest::qWaitFor([&] { return !dialog.PreviewPending(); }, 5000))
                preview = dialog.ImageEnView1->picture();
            return int(QDialog::Rejected);
        });
        BrowseForImage(pictures);
        QCOMPARE(preview.size(), QSize(40, 30));
        QCOMPARE(preview.pixel(5, 5), qRgb(0, 0, 0));
        QCOMPARE(preview.pixel(30, 5), qRgb(0, 0, 128));
    }

    // Emitting itemActivated stands for the user activating the row; afterwards z.png is the only
    // entry. Rows run from "/" down through the current folder to its subfolder "more".
    void folderListChangesTheFolder()
    {
        folders->makeFolder("pictures/more");
        TwoColourPicture({8, 8}).save(pictures + "more/z.png");
        Seen seen;
        QStringList rows;
        script([&](TFfindimage &dialog) {
            for (int i = 0; i < dialog.DirectoryListBox1->count(); ++i)
                rows.append(dialog.DirectoryListBox1->item(i)->text().trimmed());
            QListWidgetItem *more = dialog.DirectoryListBox1->findItems("more", Qt::MatchEndsWith).value(0);
            if (more)
                emit dialog.DirectoryListBox1->itemActivated(more);
            seen = look(dialog);
            dialog.BitBtn1->click();
            return dialog.result();
        });
        QCOMPARE(BrowseForImage(pictures), pictures + "more/z.png");
        QCOMPARE(rows.first(), "/");
        QCOMPARE(rows.last(), "more");
        QVERIFY(rows.contains("pictures"));
        QCOMPARE(seen.names, QStringList{"z.png"});
        QCOMPARE(seen.status, "File: z.png");
    }

    // A start folder that does not exist falls back to home with a trailing slash, and the place
    // combo shows index 0.
    void missingStartFolderOpensHome()
    {
        QString folder;
        int place = -2;
        setDialogRunner([&](QDialog &d) {
            auto &dialog = static_cast<TFfindimage &>(d);
            folder = dialog.Folder();
            place = dialog.DriveComboBox1->currentIndex();
            return int(QDialog::Rejected);
        });
        BrowseForImage(folders->path("nowhere"));
        QCOMPARE(folder, QDir::homePath() + "/");
        QCOMPARE(place, 0);
    }

    // Zero-padded names p00..p59 sort in creation order. Waiting for row 0 and an empty queue lets
    // loading settle; a count strictly between 0 and 60 shows that only rows that came into view
    // got thumbnails.
    void thumbnailsAreMadeOnlyForWhatComesIntoView()
    {
        const QString many = folders->makeFolder("many");
        for (int i = 0; i < 60; ++i)
            TwoColourPicture({20, 10}).save(many + QString("p%1.png").arg(i, 2, 10, QChar('0')));
        int made = -1, total = -1;
        script([&](TFfindimage &dialog) {
            ThumbnailStore &store = dialog.Thumbnails();
            if (!QTest::qWaitFor([&] { return store.isDone(0) && store.pendingCount() == 0; }, 5000))
                return int(QDialog::Rejected);
            made = 0;
            for (int row = 0; row < store.files().size(); ++row)
                made += store.isDone(row);
            total = store.files().size();
            return int(QDialog::Rejected);
        });
        BrowseForImage(many);
        QCOMPARE(total, 60);
        QVERIFY2(made > 0 && made < total, qPrintable(QString::number(made)));
    }

    // A 200x190 frame beside the program gives a 208x198 grid, 8 px more than the frame in each
    // direction.
    void cellsTakeTheFramesSize()
    {
        QImage frame(200, 190, QImage::Format_ARGB32);
        frame.fill(qRgba(0, 0, 0, 80));
        QVERIFY(frame.save(GetExeFolder() + "thumb.dat", "PNG"));
        QSize grid;
        setDialogRunner([&](QDialog &d) {
            grid = static_cast<TFfindimage &>(d).ImageEnMView1->gridSize();
            return int(QDialog::Rejected);
        });
        BrowseForImage(pictures);
        QCOMPARE(grid, QSize(208, 198));
    }

private:
    // Recreated in init and dropped in cleanup, so every test works in its own folders.
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<ScriptedDialogs> answers;
    QString pictures;
};

QTEST_MAIN(TestBrowserDialog)
#include "tst_browser_dialog.moc"
