// Names of an image's areas: the default name of a new area and the names
// an area cannot take.
#include "AreaNames.h"

#include <QtTest>

using namespace pw;

class TestEditorAreaNames : public QObject {
    Q_OBJECT
private slots:
    // The count plus one is tried first, and if that name is taken in any case, the lowest free
    // number is used. For {"Ok", "AREA 4", "Area 1"}, Area 4 is tried and found taken, 1 is taken
    // too, so the result is Area 2.
    void nextAreaName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("next");
        QTest::newRow("no areas") << QStringList() << "Area 1";
        QTest::newRow("two areas") << QStringList{"Area 1", "Area 2"} << "Area 3";
        // One area makes Area 2 the first try, which is taken, so the result is Area 1.
        QTest::newRow("after a delete") << QStringList{"Area 2"} << "Area 1";
        QTest::newRow("gap filled first") << QStringList{"Area 1", "Area 3"} << "Area 2";
        // Two names make Area 3 the first try, and neither name holds it in any case.
        QTest::newRow("case does not count") << QStringList{"AREA 1", "area 2"} << "Area 3";
        QTest::newRow("other names") << QStringList{"Ok", "Cancel"} << "Area 3";
        QTest::newRow("count taken") << QStringList{"Ok", "Area 3"} << "Area 1";
        QTest::newRow("count taken, other case") << QStringList{"Ok", "AREA 4", "Area 1"} << "Area 2";
    }
    void nextAreaName()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, next);
        QCOMPARE(NextAreaName(names), next);
    }

    // Row 0 is the area being named, so its own name Ok is allowed in any case, while Label, the
    // other row, is refused in any case.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "Start" << false;
        QTest::newRow("inner blank") << "Start Button" << false;
        QTest::newRow("its own name in other case") << "ok" << false;
        QTest::newRow("slash") << "Left/Right" << false;
        QTest::newRow("code page text") << QString::fromUtf8("Größe") << false;
        // Empty, blank-only and leading-blank names are refused, but blanks inside a name are not.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks only") << "   " << true;
        QTest::newRow("leading blank") << " Start" << true;
        QTest::newRow("another area") << "Label" << true;
        QTest::newRow("another area, other case") << "LABEL" << true;
        // Image and areas are refused in any case, and the commit test shows them as the image
        // file's own section names.
        QTest::newRow("Image") << "Image" << true;
        QTest::newRow("areas") << "areas" << true;
        QTest::newRow("AREAS") << "AREAS" << true;
        // Brackets, line feeds and carriage returns are refused, but a slash is not.
        QTest::newRow("opening bracket") << "a[b" << true;
        QTest::newRow("closing bracket") << "a]b" << true;
        QTest::newRow("line break") << "a\nb" << true;
        QTest::newRow("carriage return") << "a\rb" << true;
        // Ö and ß pass while Ω is refused, since a name must fit the code page the check uses.
        QTest::newRow("outside the code page") << QString::fromUtf8("Ωmega") << true;
    }
    void refusedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QString problem = AreaNameProblem(name, 0, {"Ok", "Label"});
        // An empty problem string means the name is accepted.
        QCOMPARE(!problem.isEmpty(), refused);
    }

    void typeNames()
    {
        QCOMPARE(AreaTypeName(0), QString("Button"));
        QCOMPARE(AreaTypeName(1), QString("Text Box"));
        QCOMPARE(AreaTypeName(2), QString("Other"));
        // A type number with no name is shown as the number itself.
        QCOMPARE(AreaTypeName(7), QString("7"));
    }
};

// Needs no application object.
QTEST_APPLESS_MAIN(TestEditorAreaNames)
#include "tst_editor_areanames.moc"
