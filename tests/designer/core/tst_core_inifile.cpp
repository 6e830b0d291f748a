#include "Error.h"
#include "IniFile.h"

#include <QtTest>

using namespace pw;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class IniFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void readString_data();
    void readString();
    void missingFileReadsAsEmpty();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();

    void write_data();
    void write();
    void writeBoolAndInteger();
    void bytesOfUntouchedLinesSurvive();
    void lineBreaksInAWriteCannotAddLines();
    void refusedWrite_data();
    void refusedWrite();

    void listsSectionsAndKeysInFileOrder();
    void existenceChecksIgnoreCase();
    void eraseSectionRemovesEveryCopy();
    void deleteKeyRemovesOneLine();
    void updateWritesSeveralChangesAtOnce();

    void seesChangesMadeOutsideTheClass();
    void anotherSpellingOfThePathSeesWrites();

private:
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void IniFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("test.ini"));
}

// ---- reading --------------------------------------------------------------

void IniFileTest::readString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");   // "<default>" when not found

    QTest::newRow("plain") << QByteArray("[S]\r\nK=v\r\n") << "S" << "K" << "v";
    QTest::newRow("names ignore case") << QByteArray("[Screen]\r\nWidth=5\r\n") << "sCREEN" << "WIDTH" << "5";
    QTest::newRow("blanks around names and value") << QByteArray("[ S ]\r\n  Key  =  v w  \r\n") << "S" << "key" << "v w";
    QTest::newRow("blanks in the query") << QByteArray("[S]\r\nK=v\r\n") << " S " << " K " << "v";
    QTest::newRow("first duplicate key wins") << QByteArray("[S]\r\nK=1\r\nk=2\r\n") << "S" << "K" << "1";
    QTest::newRow("first duplicate section wins") << QByteArray("[S]\r\nK=1\r\n[T]\r\n[s]\r\nK=2\r\n") << "S" << "K" << "1";
    QTest::newRow("double quotes removed") << QByteArray("[S]\r\nK=\"a b \"\r\n") << "S" << "K" << "a b ";
    QTest::newRow("single quotes removed") << QByteArray("[S]\r\nK='x'\r\n") << "S" << "K" << "x";
    QTest::newRow("unmatched quotes kept") << QByteArray("[S]\r\nK=\"x'\r\n") << "S" << "K" << "\"x'";
    QTest::newRow("lone quote kept") << QByteArray("[S]\r\nK=\"\r\n") << "S" << "K" << "\"";
    QTest::newRow("inner quotes kept") << QByteArray("[S]\r\nK=a \"b\"\r\n") << "S" << "K" << "a \"b\"";
    QTest::newRow("equals sign in the value") << QByteArray("[S]\r\nK=a=b\r\n") << "S" << "K" << "a=b";
    QTest::newRow("empty value is not missing") << QByteArray("[S]\r\nK=\r\n") << "S" << "K" << "";
    QTest::newRow("line without = is not read") << QByteArray("[S]\r\nK\r\n") << "S" << "K" << "<default>";
    QTest::newRow("key before any section is not read") << QByteArray("K=1\r\n[S]\r\n") << "S" << "K" << "<default>";
    QTest::newRow("key of another section") << QByteArray("[S]\r\n[T]\r\nK=1\r\n") << "S" << "K" << "<default>";
    QTest::newRow("missing section") << QByteArray("[S]\r\nK=1\r\n") << "X" << "K" << "<default>";
    QTest::newRow("text after the header") << QByteArray("[S] ; note\r\nK=v\r\n") << "S" << "K" << "v";
    QTest::newRow("LF line ends") << QByteArray("[S]\nA=1\nK=v\n") << "S" << "K" << "v";
    QTest::newRow("CR line ends") << QByteArray("[S]\rA=1\rK=v\r") << "S" << "K" << "v";
    QTest::newRow("no final line end") << QByteArray("[S]\r\nK=v") << "S" << "K" << "v";
    QTest::newRow("code page 1252") << QByteArray("[S]\r\nK=caf\xE9 \x80\r\n") << "S" << "K" << "caf\u00E9 \u20AC";
    QTest::newRow("slash in a section name") << QByteArray("[Inst 1/Area]\r\nkind=2\r\n") << "inst 1/area" << "Kind" << "2";
}

void IniFileTest::readString()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeBytes(m_path, file);
    QCOMPARE(IniFile(m_path).readString(section, key, QStringLiteral("<default>")), expected);
}

void IniFileTest::missingFileReadsAsEmpty()
{
    const IniFile ini(m_path);
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K")), QString());
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 42), 42);
    QVERIFY(ini.readSections().isEmpty());
    QVERIFY(!QFile::exists(m_path));
}

void IniFileTest::readInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");   // 7 is the default
    QTest::newRow("decimal") << QByteArray("42") << 42;
    QTest::newRow("negative") << QByteArray("-5") << -5;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("blanks around") << QByteArray("  12  ") << 12;
    QTest::newRow("hex") << QByteArray("0x1F") << 31;
    QTest::newRow("hex upper prefix, lower digits") << QByteArray("0Xff") << 255;
    QTest::newRow("hex all ones reads -1") << QByteArray("0xFFFFFFFF") << -1;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("int min") << QByteArray("-2147483648") << std::numeric_limits<int>::min();
    QTest::newRow("too big") << QByteArray("2147483648") << 7;
    QTest::newRow("hex too big") << QByteArray("0x100000000") << 7;
    QTest::newRow("empty") << QByteArray("") << 7;
    QTest::newRow("word") << QByteArray("abc") << 7;
    QTest::newRow("trailing junk") << QByteArray("12abc") << 7;
    QTest::newRow("inner blank") << QByteArray("1 2") << 7;
    QTest::newRow("fraction") << QByteArray("1.5") << 7;
    QTest::newRow("exponent") << QByteArray("1e3") << 7;
    QTest::newRow("bare hex prefix") << QByteArray("0x") << 7;
    QTest::newRow("hex junk") << QByteArray("0xG") << 7;
    QTest::newRow("blank after hex prefix") << QByteArray("0x 5") << 7;
    QTest::newRow("sign after hex prefix") << QByteArray("0x-5") << 7;
    QTest::newRow("plus after hex prefix") << QByteArray("0x+5") << 7;
    QTest::newRow("dollar hex") << QByteArray("$10") << 7;
    QTest::newRow("double sign") << QByteArray("--5") << 7;
    QTest::newRow("superscript two is no digit") << QByteArray("\xB2") << 7;
}

void IniFileTest::readInteger()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    writeBytes(m_path, "[S]\r\nK=" + text + "\r\n");
    const IniFile ini(m_path);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), expected);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("missing"), 7), 7);
}

void IniFileTest::readBool_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("withDefaultFalse");
    QTest::addColumn<bool>("withDefaultTrue");
    QTest::newRow("1") << QByteArray("1") << true << true;
    QTest::newRow("0") << QByteArray("0") << false << false;
    QTest::newRow("any non-zero") << QByteArray("2") << true << true;
    QTest::newRow("negative") << QByteArray("-1") << true << true;
    QTest::newRow("hex zero") << QByteArray("0x0") << false << false;
    QTest::newRow("word true is no number") << QByteArray("true") << false << true;
    QTest::newRow("empty") << QByteArray("") << false << true;
}

void IniFileTest::readBool()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, withDefaultFalse);
    QFETCH(bool, withDefaultTrue);
    writeBytes(m_path, "[S]\r\nK=" + text + "\r\n");
    const IniFile ini(m_path);
    QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), false), withDefaultFalse);
    QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true), withDefaultTrue);
}

// ---- writing --------------------------------------------------------------

void IniFileTest::write_data()
{
    QTest::addColumn<QByteArray>("before");   // "<none>": no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("first write creates the file")
        << QByteArray("<none>") << "S" << "K" << "v" << QByteArray("[S]\r\nK=v\r\n");
    QTest::newRow("rewrite keeps place and the file's spelling")
        << QByteArray("[S]\r\nA=1\r\n Key = 2\r\nB=3\r\n") << "s" << "KEY" << "9"
        << QByteArray("[S]\r\nA=1\r\nKey=9\r\nB=3\r\n");
    QTest::newRow("new key at the end of its section, before blank lines")
        << QByteArray("[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n") << "S" << "C" << "3"
        << QByteArray("[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n");
    QTest::newRow("new key in the first of duplicate sections")
        << QByteArray("[S]\r\nA=1\r\n[S]\r\nB=2\r\n") << "S" << "C" << "3"
        << QByteArray("[S]\r\nA=1\r\nC=3\r\n[S]\r\nB=2\r\n");
    QTest::newRow("new key into an empty section")
        << QByteArray("[S]\r\n[T]\r\n") << "S" << "K" << "1"
        << QByteArray("[S]\r\nK=1\r\n[T]\r\n");
    QTest::newRow("new section at the end of the file")
        << QByteArray("[S]\r\nA=1\r\n") << "T" << "K" << "v"
        << QByteArray("[S]\r\nA=1\r\n[T]\r\nK=v\r\n");
    QTest::newRow("names are trimmed")
        << QByteArray("<none>") << " S " << " K " << "v"
        << QByteArray("[S]\r\nK=v\r\n");
    QTest::newRow("LF file comes back with CR LF, other lines as they were")
        << QByteArray("; note\n[S]\nno equals here\n  A = 1\n") << "S" << "K" << "x"
        << QByteArray("; note\r\n[S]\r\nno equals here\r\n  A = 1\r\nK=x\r\n");
    QTest::newRow("code page 1252 value")
        << QByteArray("<none>") << "S" << "K" << "caf\u00E9 \u20AC"
        << QByteArray("[S]\r\nK=caf\xE9 \x80\r\n");
    QTest::newRow("empty value")
        << QByteArray("[S]\r\nK=1\r\n") << "S" << "K" << ""
        << QByteArray("[S]\r\nK=\r\n");
}

void IniFileTest::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    if (before != "<none>")
        writeBytes(m_path, before);
    IniFile ini(m_path);
    ini.writeString(section, key, value);
    QCOMPARE(readBytes(m_path), after);
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), value.trimmed());
}

void IniFileTest::writeBoolAndInteger()
{
    IniFile ini(m_path);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("On"), true);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("Off"), false);
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("N"), -2147483647 - 1);
    QCOMPARE(readBytes(m_path), QByteArray("[S]\r\nOn=1\r\nOff=0\r\nN=-2147483648\r\n"));
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("N"), 0), std::numeric_limits<int>::min());
}

void IniFileTest::bytesOfUntouchedLinesSurvive()
{
    // Every byte a project file may hold, the code page's five undefined
    // ones included, comes back unchanged after a write to another key.
    QByteArray high;
    for (int b = 0x20; b < 0x100; ++b)
        high.append(static_cast<char>(b));
    high.replace('[', '(');   // a line must not start a section
    const QByteArray before = "[S]\r\nBytes=" + high + "\r\n" + high + "\r\n";
    writeBytes(m_path, before);
    IniFile ini(m_path);
    ini.writeString(QStringLiteral("S"), QStringLiteral("New"), QStringLiteral("1"));
    QCOMPARE(readBytes(m_path), "[S]\r\nBytes=" + high + "\r\n" + high + "\r\nNew=1\r\n");
}

void IniFileTest::lineBreaksInAWriteCannotAddLines()
{
    // A value typed with a line break must not smuggle a section header into
    // the file: that would move the keys after it into another section.
    writeBytes(m_path, "[S]\r\nK=1\r\nL=2\r\n");
    IniFile ini(m_path);
    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\r\n[T]\nM=3\rN=4"));
    QCOMPARE(ini.readSections(), QStringList{QStringLiteral("S")});
    QCOMPARE(ini.readSection(QStringLiteral("S")), (QStringList{QStringLiteral("K"), QStringLiteral("L")}));
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("L")), QStringLiteral("2"));
    QCOMPARE(readBytes(m_path).count('\n'), 3);

    ini.writeString(QStringLiteral("S\n[T]"), QStringLiteral("X\nY"), QStringLiteral("5"));
    QCOMPARE(readBytes(m_path).count('\n'), 5);
}

void IniFileTest::refusedWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder missing") << "missing folder";
    QTest::newRow("parent is a file") << "parent is a file";
    QTest::newRow("read-only file") << "read-only";
}

void IniFileTest::refusedWrite()
{
    QFETCH(QString, kind);
    QString path = m_path;
    const QByteArray before("[S]\r\nK=1\r\n");
    if (kind == QLatin1String("missing folder")) {
        path = m_dir->filePath(QStringLiteral("gone/test.ini"));
    } else if (kind == QLatin1String("parent is a file")) {
        writeBytes(m_path, before);
        path = m_path + QStringLiteral("/inner.ini");
    } else {
        writeBytes(m_path, before);
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }

    IniFile ini(path);
    try {
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        QFAIL("the write was not refused");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + path);
    }
    QCOMPARE(readBytes(m_path), kind == QLatin1String("missing folder") ? QByteArray() : before);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("gone"))));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

// ---- sections and keys ----------------------------------------------------

void IniFileTest::listsSectionsAndKeysInFileOrder()
{
    writeBytes(m_path, "[Zeta]\r\nx=1\r\ny = \"2\"\r\nX=3\r\nnote\r\nz=\r\n[alpha]\r\n[ZETA]\r\nw=4\r\n[Mid]\r\n");
    const IniFile ini(m_path);
    QCOMPARE(ini.readSections(), (QStringList{"Zeta", "alpha", "Mid"}));
    QCOMPARE(ini.readSection(QStringLiteral("zeta")), (QStringList{"x", "y", "z"}));
    const QList<QPair<QString, QString>> values{{"x", "1"}, {"y", "2"}, {"z", ""}};
    QCOMPARE(ini.readSectionValues(QStringLiteral("ZETA")), values);
    QVERIFY(ini.readSection(QStringLiteral("alpha")).isEmpty());
    QVERIFY(ini.readSection(QStringLiteral("none")).isEmpty());
}

void IniFileTest::existenceChecksIgnoreCase()
{
    writeBytes(m_path, "[Font]\r\nCount=\r\n");
    const IniFile ini(m_path);
    QVERIFY(ini.sectionExists(QStringLiteral("FONT")));
    QVERIFY(!ini.sectionExists(QStringLiteral("Fonts")));
    QVERIFY(ini.valueExists(QStringLiteral("font"), QStringLiteral("count")));
    QVERIFY(!ini.valueExists(QStringLiteral("font"), QStringLiteral("size")));
}

void IniFileTest::eraseSectionRemovesEveryCopy()
{
    writeBytes(m_path, "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\n[C]\r\nk=4\r\n");
    IniFile ini(m_path);
    ini.eraseSection(QStringLiteral("a"));
    QCOMPARE(readBytes(m_path), QByteArray("[B]\r\nk=2\r\n[C]\r\nk=4\r\n"));
    ini.eraseSection(QStringLiteral("none"));
    QCOMPARE(readBytes(m_path), QByteArray("[B]\r\nk=2\r\n[C]\r\nk=4\r\n"));
}

void IniFileTest::deleteKeyRemovesOneLine()
{
    writeBytes(m_path, "[A]\r\nk=1\r\nm=2\r\n[B]\r\nk=3\r\n");
    IniFile ini(m_path);
    ini.deleteKey(QStringLiteral("A"), QStringLiteral("K"));
    QCOMPARE(readBytes(m_path), QByteArray("[A]\r\nm=2\r\n[B]\r\nk=3\r\n"));
    QVERIFY(!ini.valueExists(QStringLiteral("A"), QStringLiteral("k")));
    QCOMPARE(ini.readString(QStringLiteral("B"), QStringLiteral("k")), QStringLiteral("3"));
}

void IniFileTest::updateWritesSeveralChangesAtOnce()
{
    writeBytes(m_path, "[images]\r\ncount=1\r\nname1=a\r\n[old]\r\nx=1\r\n");
    IniFile ini(m_path);
    ini.update([](IniDocument &doc) {
        doc.setValue(QStringLiteral("images"), QStringLiteral("count"), QStringLiteral("2"));
        doc.setValue(QStringLiteral("images"), QStringLiteral("name2"), QStringLiteral("\"b\""));
        // Within one update a value reads back as it will from the file.
        QCOMPARE(*doc.value(QStringLiteral("IMAGES"), QStringLiteral("name2")), QStringLiteral("b"));
        doc.eraseSection(QStringLiteral("old"));
    });
    QCOMPARE(readBytes(m_path), QByteArray("[images]\r\ncount=2\r\nname1=a\r\nname2=\"b\"\r\n"));
    QCOMPARE(ini.readString(QStringLiteral("images"), QStringLiteral("name2")), QStringLiteral("b"));
}

// ---- the file is the truth ------------------------------------------------

void IniFileTest::seesChangesMadeOutsideTheClass()
{
    // Another program (or a file copy) rewrites the file with the same size
    // right after a read; file times are too coarse to tell the two apart,
    // so repeat to catch any reuse of the earlier parse.
    const IniFile ini(m_path);
    for (int round = 0; round < 50; ++round) {
        writeBytes(m_path, "[S]\r\nK=0\r\n");
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 0);
        writeBytes(m_path, "[S]\r\nK=1\r\n");
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 1);
    }
    QFile::remove(m_path);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), -1);
}

void IniFileTest::anotherSpellingOfThePathSeesWrites()
{
    IniFile plain(m_path);
    const IniFile dotted(m_dir->path() + QStringLiteral("/./test.ini"));
    for (int round = 0; round < 50; ++round) {
        plain.writeInteger(QStringLiteral("S"), QStringLiteral("K"), round % 2);
        QCOMPARE(dotted.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), round % 2);
    }
}

QTEST_GUILESS_MAIN(IniFileTest)
#include "tst_core_inifile.moc"
