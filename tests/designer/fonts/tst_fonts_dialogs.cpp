/*
 * Drives the font import dialog, its special-character row editor and the character picker through
 * their real controls, and checks what reaches the project's font list and its project.ini. Each
 * test gets a fresh temporary ProjectFolder and a ScriptedDialogs that collects the messages the
 * dialogs report. Because exec() blocks, a test registers whenModal before the call or click that
 * opens a dialog, and nests a further whenModal inside the act for each dialog that dialog opens
 * in turn. The local helpers find named controls, click grid cells by their stored code and list
 * the codes a grid offers.
 */
#include "FontFixtures.h"
#include "Charsets.h"
#include "FontFamilies.h"
#include "FontImportDialog.h"
#include "FontMenus.h"
#include "GlyphRasteriser.h"
#include "IniFile.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ScriptedDialogs.h"
#include "SelectSpecialCharacterDialog.h"
#include "SpecialCharacterDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace pw;
using pw::test::makeFont;

namespace {

// Closes every open modal dialog, innermost first.
void rejectAllModal()
{
    // activeModalWidget is the topmost modal widget, so each pass rejects the innermost dialog;
    // the loop ends once no modal widget is left or the top one is not a QDialog.
    while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
}

// Runs Act on the next modal dialog of type Dialog once it is up, so a test
// can drive nested exec() loops through their real controls. A failed check
// inside Act, or a dialog that never comes, closes whatever is modal, so a
// broken test fails instead of hanging.
template <typename Dialog> void whenModal(std::function<void(Dialog &)> act)
{
    // The timer has no parent and outlives this call. It polls every 10 ms and is released with
    // deleteLater from inside its own slot, which defers the deletion until the slot has returned.
    auto *timer = new QTimer;
    // Measures how long the poll has waited; it is freed on both exit paths, before act runs,
    // since act never uses it.
    auto *clock = new QElapsedTimer;
    clock->start();
    // act is copied into the lambda, so the std::function passed in may go out of scope while the
    // timer keeps polling.
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            // Stopping before act matters: act blocks inside the nested exec() of any dialog it
            // opens, and a still-running timer would keep firing there and could run act a second
            // time.
            timer->stop();
            timer->deleteLater();
            delete clock;
            act(*dialog);
            // A failed QVERIFY or QCOMPARE inside act only returns from act, so the failure is
            // checked here and every open dialog is rejected, letting the blocked exec() calls
            // unwind back to the test.
            if (QTest::currentTestFailed())
                rejectAllModal();
        } else if (clock->elapsed() > 5000) {
            // After 5000 ms without a matching dialog the poll gives up, warns and closes whatever
            // is modal, so the waiting test sees a rejected result instead of hanging.
            timer->stop();
            timer->deleteLater();
            delete clock;
            qWarning("expected dialog never became modal");
            rejectAllModal();
        }
    });
    timer->start(10);
}

template <typename T> T *child(QWidget &parent, const char *name)
{
    // Looks the control up by objectName anywhere below parent.
    T *found = parent.findChild<T *>(QLatin1String(name));
    // qFatal aborts the whole test run, not just the current test function, when a named control
    // is missing.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void click(QWidget &parent, const char *button)
{
    QTest::mouseClick(child<QPushButton>(parent, button), Qt::LeftButton);
}

void choose(QComboBox *box, const QString &text)
{
    // findText needs the exact item text; on a miss QVERIFY2 records the failure and returns from
    // choose only, leaving the current index unchanged while the caller carries on.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// Clicks the grid cell holding Code.
void pickCode(TPWSelectSpecialCharacter &picker, int code)
{
    // Searches row by row for the first cell whose Qt::UserRole data equals code; positions
    // without an item are skipped.
    QTableWidget *grid = picker.SpecialCharacterGrid;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (grid->item(row, column) && grid->item(row, column)->data(Qt::UserRole).toInt() == code) {
                // The cell is scrolled into view first, because for a hidden cell visualItemRect
                // lies outside the viewport and the click would miss.
                grid->scrollToItem(grid->item(row, column));
                const QRect cell = grid->visualItemRect(grid->item(row, column));
                // A real mouse click on the viewport goes through the grid's own click handling,
                // as a user's would.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
    QFAIL("code not offered");
}

QList<int> offeredCodes(const QTableWidget &grid)
{
    QList<int> codes;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.item(row, column) && !grid.item(row, column)->text().isEmpty())
                codes.append(grid.item(row, column)->data(Qt::UserRole).toInt());
    return codes;
}

// Inclusive list from first to last without except; the default -1 never falls inside a range the
// tests use. For example range(176, 255) gives the 80 codes 176..255.
QList<int> range(int first, int last, int except = -1)
{
    QList<int> codes;
    for (int code = first; code <= last; ++code)
        if (code != except)
            codes.append(code);
    return codes;
}

} // namespace

class FontDialogsTest : public QObject {
    Q_OBJECT

private:
    // Created in init and deleted in cleanup for every test function.
    QTemporaryDir *m_dir = nullptr;
    // Collects the messages the code under test reports, read through messages.
    test::ScriptedDialogs *m_dialogs = nullptr;

    // Reads a key of the Font section from the current test's project.ini; keys carry the 1-based
    // font number, as in Name1.
    QString fontKey(const char *key) const
    {
        return IniFile(ProjectFolder + QStringLiteral("project.ini")).readString(QStringLiteral("Font"), QLatin1String(key));
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        // ProjectFolder is global state read by the code under test; the trailing slash lets
        // fontKey append the file name directly.
        ProjectFolder = m_dir->path() + u'/';
        m_dialogs = new test::ScriptedDialogs;
    }
    void cleanup()
    {
        delete m_dialogs;
        // ProjectFolder is cleared before the directory goes, so nothing points at a removed path;
        // deleting the QTemporaryDir removes it along with project.ini.
        ProjectFolder.clear();
        delete m_dir;
    }

    // Import with a listed face, a listed size and Bold: expects exactly one font equal to the
    // fixture, one fontsAdded signal, the CellSize cell in both status bar and description, and
    // Name1 and Bold1 written to project.ini.
    void importPicksFaceSizeAndStyle()
    {
        ProjectFonts fonts;
        TFPWfont dialog(fonts);
        QSignalSpy added(&fonts, &ProjectFonts::fontsAdded);
        const TFontInfo expected = makeFont(QStringLiteral("Liberation Serif"), 14, true);
        const QSize cell = CellSize(expected);
        QString status;
        whenModal<TFPWfont>([&](TFPWfont &d) {
            choose(d.FontType, expected.Name);
            choose(d.FontSize, QStringLiteral("14"));
            d.BoldCheckBox->click();
            // Read before Import, while the dialog still shows the chosen font.
            status = d.StatusText();
            click(d, "ImportBtn");
        });
        // ShowImport returns true only when the dialog was closed through Import.
        QVERIFY(dialog.ShowImport(false));
        QCOMPARE(status, QStringLiteral("Pixels %1 x %2").arg(cell.width()).arg(cell.height()));
        QCOMPARE(fonts.count(), 1);
        QCOMPARE(fonts.at(0), expected);
        QVERIFY(fonts.at(0).Description().endsWith(QStringLiteral(" (%1x%2)").arg(cell.width()).arg(cell.height())));
        QCOMPARE(added.count(), 1);
        QCOMPARE(fontKey("Name1"), expected.Name);
        QCOMPARE(fontKey("Bold1"), QStringLiteral("1"));
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // Cancel must add nothing and write no project.ini; the second showing then checks which
    // controls a new showing resets and which keep their state.
    void typedSizeAndKeptStyleAcrossShowings()
    {
        ProjectFonts fonts;
        TFPWfont dialog(fonts);
        whenModal<TFPWfont>([&](TFPWfont &d) {
            d.ItalicCheckBox->click();
            click(d, "CancelBtn");
        });
        QVERIFY(!dialog.ShowImport(false));
        QVERIFY(fonts.isEmpty());
        QVERIFY(!QFile::exists(ProjectFolder + QStringLiteral("project.ini")));

        whenModal<TFPWfont>([&](TFPWfont &d) {
            // Face and size start over; the style boxes keep their state.
            QCOMPARE(d.FontType->currentIndex(), 0);
            QCOMPARE(d.FontSize->currentText(), QStringLiteral("8"));
            QVERIFY(d.ItalicCheckBox->isChecked());
            choose(d.FontType, QStringLiteral("Liberation Sans"));
            d.FontSize->setFocus();
            // Selecting all first makes the typed 13 replace the 8 shown instead of being appended
            // to it.
            d.FontSize->lineEdit()->selectAll();
            QTest::keyClicks(d.FontSize->lineEdit(), QStringLiteral("13"));
            click(d, "ImportBtn");
        });
        QVERIFY(dialog.ShowImport(false));
        QCOMPARE(fonts.at(0), makeFont(QStringLiteral("Liberation Sans"), 13, false, true));
    }

    void refusedImportsKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("times");   // a bad size text is reported as it is set, then at Import
        QTest::newRow("not a number") << "1x" << "'1x' is not a valid integer value" << 2;
        QTest::newRow("zero") << "0" << "The font size must be at least 1." << 1;
        QTest::newRow("cell over 255") << "200" << "the kit allows at most 255 x 255" << 1;
        // Size 10 with Liberation Mono matches the font the project already holds.
        QTest::newRow("already there") << "10" << "The project already holds the font Liberation Mono (" << 1;
    }
    // Each row sets a size text on Liberation Mono while the project already holds Liberation Mono
    // 10; every refusal must leave the dialog visible, add no font and report the expected text
    // the given number of times.
    void refusedImportsKeepTheDialogOpen()
    {
        QFETCH(QString, size);
        QFETCH(QString, message);
        QFETCH(int, times);
        ProjectFonts fonts;
        fonts.append(makeFont(QStringLiteral("Liberation Mono"), 10));
        TFPWfont dialog(fonts);
        bool stillOpen = false;
        whenModal<TFPWfont>([&](TFPWfont &d) {
            choose(d.FontType, QStringLiteral("Liberation Mono"));
            d.FontSize->setEditText(size);
            click(d, "ImportBtn");
            // Checked right after Import, before Cancel closes the dialog.
            stillOpen = d.isVisible();
            click(d, "CancelBtn");
        });
        QVERIFY(!dialog.ShowImport(false));
        QVERIFY(stillOpen);
        QCOMPARE(fonts.count(), 1);
        QCOMPARE(m_dialogs->messages.size(), times);
        for (const QString &shown : m_dialogs->messages)
            QVERIFY2(shown.contains(message), qPrintable(shown));
    }

    // Each installed family once, by the plain name fontconfig gives it: the
    // name the project stores and another machine can find.
    void fontListShowsEachFamilyOnce()
    {
        ProjectFonts fonts;
        TFPWfont dialog(fonts);
        QStringList listed;
        for (int i = 0; i < dialog.FontType->count(); ++i)
            listed.append(dialog.FontType->itemText(i));
        QVERIFY(listed.contains(QStringLiteral("Liberation Sans")));
        QVERIFY(listed.contains(QStringLiteral("DejaVu Sans")));
        const QStringList installed = InstalledFamilyNames();
        QSet<QString> seen;
        for (const QString &family : listed) {
            // Duplicates are compared without case; a '[' would be Qt's foundry-qualified form of
            // a family name rather than the plain one.
            QVERIFY2(!seen.contains(family.toLower()), qPrintable(family));
            seen.insert(family.toLower());
            QVERIFY2(installed.contains(family), qPrintable(family));
            QVERIFY2(!family.contains(u'['), qPrintable(family));
        }
        // The combo must list exactly ImportableFontFamilies(), in the same order.
        QCOMPARE(listed, ImportableFontFamilies());
    }

    void sizeTextDrivesPreviewAndStatus()
    {
        ProjectFonts fonts;
        TFPWfont dialog(fonts);
        whenModal<TFPWfont>([&](TFPWfont &d) {
            choose(d.FontType, QStringLiteral("Liberation Sans"));
            choose(d.FontSize, QStringLiteral("16"));
            const QSize cell16 = CellSize(makeFont(QStringLiteral("Liberation Sans"), 16));
            const QString status16 = QStringLiteral("Pixels %1 x %2").arg(cell16.width()).arg(cell16.height());
            // Preview pixel sizes follow the point size times 96/72, rounded: 16 gives 21.33, so
            // 21; 30 gives 40; 20 gives 26.67, so 27.
            QCOMPARE(d.FontDemo->font().pixelSize(), 21);
            QCOMPARE(d.StatusText(), status16);

            // A cleared size shows the listed one again and leaves the status bar.
            d.FontSize->setEditText(QStringLiteral("30"));
            QCOMPARE(d.FontDemo->font().pixelSize(), 40);
            d.FontSize->setEditText(QStringLiteral("3"));
            // Taken at size 3 so the later checks can show that an empty or invalid size text
            // leaves the last valid status in place.
            const QString status3 = d.StatusText();
            d.FontSize->setEditText(QString());
            QCOMPARE(d.FontDemo->font().pixelSize(), 21);
            QCOMPARE(d.StatusText(), status3);
            QVERIFY(m_dialogs->messages.isEmpty());

            // A size that is no number is reported; preview and status stay.
            d.FontSize->setEditText(QStringLiteral("2x"));
            QCOMPARE(m_dialogs->messages, QStringList{"'2x' is not a valid integer value"});
            d.ItalicCheckBox->click();
            // Changing a style while the size text is invalid reports the same error again,
            // raising the count to 2, yet the italic flag still reaches the preview.
            QCOMPARE(m_dialogs->messages.size(), 2);
            QVERIFY(d.FontDemo->font().italic());
            QCOMPARE(d.FontDemo->font().pixelSize(), 21);
            QCOMPARE(d.StatusText(), status3);

            d.FontSize->setEditText(QStringLiteral("20"));
            const QSize cell20 = CellSize(makeFont(QStringLiteral("Liberation Sans"), 20, false, true));
            QCOMPARE(d.FontDemo->font().pixelSize(), 27);
            QCOMPARE(d.FontDemo->font().family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(d.StatusText(), QStringLiteral("Pixels %1 x %2").arg(cell20.width()).arg(cell20.height()));
            d.ItalicCheckBox->click();
            click(d, "CancelBtn");
        });
        QVERIFY(!dialog.ShowImport(false));
    }

    void specialSymbolsOnlyInHiddenMode()
    {
        ProjectFonts fonts;
        TFPWfont dialog(fonts);
        whenModal<TFPWfont>([&](TFPWfont &d) {
            QVERIFY(!d.ImportSpecialSymbols->isVisible());
            QVERIFY(!d.EditSCBtn->isVisible());
            click(d, "CancelBtn");
        });
        // The result is not checked here; only the visibility of the controls matters.
        dialog.ShowImport(false);

        whenModal<TFPWfont>([&](TFPWfont &d) {
            QVERIFY(d.ImportSpecialSymbols->isVisible());
            QVERIFY(!d.ImportSpecialSymbols->isChecked());
            QVERIFY(!d.EditSCBtn->isVisible());
            d.ImportSpecialSymbols->click();
            QVERIFY(d.EditSCBtn->isVisible());
            choose(d.FontType, QStringLiteral("DejaVu Sans"));
            click(d, "ImportBtn");
        });
        QVERIFY(dialog.ShowImport(true));
        // Checked without ever pressing Edit: the flag without characters.
        QVERIFY(fonts.at(0).HasSpecialCharacters);
        QCOMPARE(fonts.at(0).SpecialCharacterCount(), 0);
        // Flag and count are stored per font under SpecialCharacters1 and SCCount1.
        QCOMPARE(fontKey("SpecialCharacters1"), QStringLiteral("1"));
        QCOMPARE(fontKey("SCCount1"), QStringLiteral("0"));
    }

    // Three nested exec() loops: the import dialog, the row editor opened by Edit, and the picker
    // opened by Add.
    void specialCharactersPickedThroughBothDialogs()
    {
        ProjectFonts fonts;
        TFPWfont dialog(fonts);
        whenModal<TFPWfont>([&](TFPWfont &d) {
            choose(d.FontType, QStringLiteral("Liberation Sans"));
            d.ImportSpecialSymbols->click();
            // Registered before the Edit click at the end of this act, since that click blocks in
            // the row editor's exec().
            whenModal<TPWSpecialCharacter>([&](TPWSpecialCharacter &rows) {
                QCOMPARE(rows.GetFont().family(), QStringLiteral("Liberation Sans"));
                // Likewise registered before the Add click that opens the picker.
                whenModal<TPWSelectSpecialCharacter>([&](TPWSelectSpecialCharacter &picker) {
                    QCOMPARE(child<QLineEdit>(picker, "FontType")->text(), QStringLiteral("Liberation Sans"));
                    choose(picker.FontSubset, QStringLiteral("Greek"));
                    // Greek 0xE1 and 0xC1 are picked before Latin 0xB0, yet the rows come out
                    // Latin first, so rows are grouped by subset rather than by pick order.
                    pickCode(picker, 0xE1);
                    pickCode(picker, 0xC1);
                    choose(picker.FontSubset, QStringLiteral("Latin"));
                    pickCode(picker, 0xB0);
                    QCOMPARE(child<QLabel>(picker, "SelectedCharacters")->text(), QStringLiteral("\u00B0"));
                    QCOMPARE(child<QLabel>(picker, "SelectedCharactersGreek")->text(),
                             QStringLiteral("\u03B1\u0391"));
                    click(picker, "OkBtn");
                });
                click(rows, "AddBtn");
                QCOMPARE(rows.RowCount(), 3);
                // Row 1 is 0xE1, after the Latin row, so ALPHA replaces its default name while the
                // others keep 176 and GREEK_193.
                QTest::keyClicks(rows.NameEdit(1), QStringLiteral("ALPHA"));
                click(rows, "ExitBtn");
            });
            // Opens the row editor whose whenModal was registered above and returns once Exit has
            // closed it.
            click(d, "EditSCBtn");
            // A second Edit within the same import keeps the rows.
            whenModal<TPWSpecialCharacter>([&](TPWSpecialCharacter &rows) {
                QCOMPARE(rows.RowCount(), 3);
                click(rows, "ExitBtn");
            });
            click(d, "EditSCBtn");
            click(d, "ImportBtn");
        });
        QVERIFY(dialog.ShowImport(true));
        // Once the import is done, the import dialog reports no special-character dialog.
        QVERIFY(!dialog.SpecialCharacterDialog());

        const QList<TSpecialCharacter> expected{{0xB0, CharsetLatin, QStringLiteral("176")},
                                                {0xE1, CharsetGreek, QStringLiteral("ALPHA")},
                                                {0xC1, CharsetGreek, QStringLiteral("GREEK_193")}};
        QCOMPARE(fonts.at(0).SpecialCharacterList, expected);
        // The character suffix is zero-based: SCName1_2 holds the third row, GREEK_193, of font 1.
        QCOMPARE(fontKey("SCName1_2"), QStringLiteral("GREEK_193"));

        // The next import starts without rows.
        whenModal<TFPWfont>([&](TFPWfont &d) {
            choose(d.FontType, QStringLiteral("Liberation Sans"));
            choose(d.FontSize, QStringLiteral("9"));
            d.ImportSpecialSymbols->click();
            whenModal<TPWSpecialCharacter>([&](TPWSpecialCharacter &rows) {
                QCOMPARE(rows.RowCount(), 0);
                click(rows, "ExitBtn");
            });
            click(d, "EditSCBtn");
            click(d, "CancelBtn");
        });
        QVERIFY(!dialog.ShowImport(true));
    }

    void pickerCancelAddsNoRowsAndDeleteDropsTheLast()
    {
        // The row editor is used on its own here, without an import dialog around it.
        TPWSpecialCharacter rows;
        rows.SetFont(QFont(QStringLiteral("Liberation Sans")));
        whenModal<TPWSelectSpecialCharacter>([&](TPWSelectSpecialCharacter &picker) {
            pickCode(picker, 0xB0);
            click(picker, "CancelBtn");
        });
        // Cancel in the picker discards the pick of 0xB0, so Add yields no row.
        click(rows, "AddBtn");
        QCOMPARE(rows.RowCount(), 0);

        whenModal<TPWSelectSpecialCharacter>([&](TPWSelectSpecialCharacter &picker) {
            choose(picker.FontSubset, QStringLiteral("Symbols"));
            pickCode(picker, 0xAE);
            choose(picker.FontSubset, QStringLiteral("Latin"));
            pickCode(picker, 0xB1);
            pickCode(picker, 0xB1);   // twice gives two rows
            click(picker, "OkBtn");
        });
        click(rows, "AddBtn");
        QCOMPARE(rows.RowCount(), 3);
        // Latin rows (charset 0) come before the Symbols row (charset 2) whatever the pick order,
        // each with an empty name field.
        const QList<TSpecialCharacter> picked{{0xB1, 0, {}}, {0xB1, 0, {}}, {0xAE, 2, {}}};
        QCOMPARE(rows.Characters(), picked);
        // Rows overlap their neighbours' borders by one pixel under the heading.
        QCOMPARE(rows.NameEdit(0)->y(), 18);
        QCOMPARE(rows.NameEdit(1)->y(), 18 + 21);

        // Delete drops only the last row, the Symbols 0xAE.
        click(rows, "DeleteBtn");
        QCOMPARE(rows.Characters(), picked.mid(0, 2));
    }

    void pickerOffersEachSubset_data()
    {
        QTest::addColumn<QString>("subset");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("codes");
        // Codes the set leaves undefined are empty cells; the Symbol set's
        // two all-empty rows (0x80..0x9F) are filled again.
        QList<int> greek = range(176, 255);
        greek.removeAll(0xD2);
        greek.removeAll(0xFF);
        // Symbols spans 32..255, 224 codes or 14 rows of 16; without the two rows 0x80..0x9F that
        // leaves 12. Latin and Greek cover 176..255, 80 cells or 5 rows. The '?' cell is empty, as
        // the delete test confirms for code 63.
        QList<int> symbols = range(32, 255, '?');
        for (int undefined : {0x7F, 0xF0, 0xFF})
            symbols.removeAll(undefined);
        for (int control = 0x80; control <= 0x9F; ++control)
            symbols.removeAll(control);
        QTest::newRow("Latin") << "Latin" << 5 << range(176, 255);
        QTest::newRow("Greek") << "Greek" << 5 << greek;
        QTest::newRow("Symbols") << "Symbols" << 12 << symbols;
    }
    void pickerOffersEachSubset()
    {
        QFETCH(QString, subset);
        QFETCH(int, rows);
        QFETCH(QList<int>, codes);
        TPWSelectSpecialCharacter picker;
        picker.SetFont(QFont(QStringLiteral("Liberation Sans")));
        // FillGrid runs before a subset is chosen; every subset must then lay out 16 columns.
        picker.FillGrid();
        choose(picker.FontSubset, subset);
        QCOMPARE(picker.SpecialCharacterGrid->rowCount(), rows);
        QCOMPARE(picker.SpecialCharacterGrid->columnCount(), 16);
        QCOMPARE(offeredCodes(*picker.SpecialCharacterGrid), codes);
    }

    void undefinedCodesCannotBePicked()
    {
        TPWSelectSpecialCharacter picker;
        picker.SetFont(QFont(QStringLiteral("Liberation Sans")));
        picker.FillGrid();
        choose(picker.FontSubset, QStringLiteral("Greek"));
        pickCode(picker, 0xD2);   // code page 1253 has no character there
        pickCode(picker, 0xD3);
        // Picked returns the chosen codes of one subset as raw bytes; the click on the undefined
        // 0xD2 left no entry.
        QCOMPARE(picker.Picked(TPWSelectSpecialCharacter::Greek), QByteArray("\xD3"));
    }

    // Picks in two subsets plus a click on an empty cell, then checks that Delete clears the picks
    // and labels of all three subsets, not only the one on show.
    void pickerDeleteEmptiesEverySubset()
    {
        TPWSelectSpecialCharacter picker;
        picker.SetFont(QFont(QStringLiteral("Liberation Sans")));
        picker.FillGrid();
        pickCode(picker, 0xB0);
        choose(picker.FontSubset, QStringLiteral("Symbols"));
        pickCode(picker, 0x61);
        // Clicks by model index, because the empty cell has no item that pickCode could find.
        QTest::mouseClick(picker.SpecialCharacterGrid->viewport(), Qt::LeftButton, {},
                          picker.SpecialCharacterGrid->visualRect(picker.SpecialCharacterGrid->model()->index(1, 15)).center());
        // Code 63 sits in row 1, column 15: an empty cell picks nothing.
        QCOMPARE(picker.Picked(TPWSelectSpecialCharacter::Symbols), QByteArray("a"));
        QCOMPARE(picker.Picked(TPWSelectSpecialCharacter::Latin), QByteArray("\xB0"));
        click(picker, "DeleteBtn");
        for (const char *label : {"SelectedCharacters", "SelectedCharactersGreek", "SelectedCharactersSymbol"})
            QVERIFY(child<QLabel>(picker, label)->text().isEmpty());
        QVERIFY(picker.Picked(TPWSelectSpecialCharacter::Latin).isEmpty());
        QVERIFY(picker.Picked(TPWSelectSpecialCharacter::Symbols).isEmpty());
    }

    // Each submenu starts with All Fonts and gains one "N - Description" action per font, with
    // object names such as LiberationSans_0; the shared popup is rebuilt each time, and its
    // actions call the recorder passed to the most recent BuildFontMenu.
    void fontMenusFollowTheLastBuiltSubmenu()
    {
        ProjectFonts fonts;
        fonts.append(makeFont(QStringLiteral("Liberation Sans"), 8));
        fonts.append(makeFont(QStringLiteral("Liberation Serif"), 10));
        QMenu deleteMenu;
        deleteMenu.addAction(QStringLiteral("All Fonts"));
        QMenu downloadMenu;
        downloadMenu.addAction(QStringLiteral("All Fonts"));
        QMenu popup;
        popup.addAction(QStringLiteral("All Fonts"));

        QStringList calls;
        // Each recorder tags the caption and position it receives with the submenu it was built
        // for.
        const auto recorder = [&calls](const char *what) {
            return [&calls, what](const QString &caption, int position) {
                calls.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(what), caption).arg(position));
            };
        };
        BuildFontMenu(deleteMenu, popup, fonts, recorder("delete"));
        QCOMPARE(deleteMenu.actions().size(), 3);
        QCOMPARE(popup.actions().size(), 3);
        QCOMPARE(deleteMenu.actions().at(1)->objectName(), QStringLiteral("LiberationSans_0"));
        QCOMPARE(deleteMenu.actions().at(2)->text(), QStringLiteral("2 - ") + fonts.at(1).Description());
        // Triggers the popup's second font, caption "2 - ..." at position 2, through the delete
        // callback.
        popup.actions().at(2)->trigger();

        fonts.DeleteFont(0);
        BuildFontMenu(downloadMenu, popup, fonts, recorder("download"));
        // The popup shrinks from 3 actions to All Fonts plus the one remaining font, so it is
        // rebuilt rather than appended to.
        QCOMPARE(popup.actions().size(), 2);
        popup.actions().at(0)->trigger();
        // Numbering restarts after the deletion: Liberation Serif is now 1 at position 1, and both
        // triggers reach the download callback.
        popup.actions().at(1)->trigger();
        QCOMPARE(calls, QStringList({QStringLiteral("delete 2 - %1 2").arg(makeFont("Liberation Serif", 10).Description()),
                                     QStringLiteral("download All Fonts 0"),
                                     QStringLiteral("download 1 - %1 1").arg(makeFont("Liberation Serif", 10).Description())}));
    }
};

QTEST_MAIN(FontDialogsTest)
#include "tst_fonts_dialogs.moc"
