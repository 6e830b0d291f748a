/*
 * Checks IniFile, a reader and writer of INI files, by writing raw bytes to a temporary file,
 * calling IniFile on it, and comparing the returned values or the file's exact bytes afterwards.
 * Qt Test calls init before each test function and each data row, which gives it a fresh
 * directory, and calls cleanup afterwards to restore the settle time that some tests set to zero.
 * Each _data function lists rows, and the test of the same name fetches them column by column. The
 * groups cover reading, writing, listing, behaviour matched to the Windows profile functions, and
 * reads that follow changes made to the file by other means, also inside an IniReadScope and after
 * a threaded preload. Refused files are also reported through the static list drained by
 * takeRefusals, so tests clear it before and after they use it.
 */
#include "Error.h"
#include "IniFile.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace pw;

namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty one; refusedWrite relies on this for its missing-folder row.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's content with exactly these bytes. A failing QVERIFY or QCOMPARE here records
// the failure and returns from this helper only, so the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Sets both file times to second `seconds`, nanosecond `nanoseconds`.
void setFileTimes(const QString &path, time_t seconds, long nanoseconds)
{
    // In utimensat, the first entry is the access time and the second is the modification time;
    // both get the same second and nanosecond.
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    // Flag 0 follows symbolic links. A result of 0 means both times were set.
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Returns 0 when stat fails; rewriteInTheSameSecondIsSeen uses it to tell a rename-over (new
// inode) from an in-place rewrite (same inode).
ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// The slots run in declaration order, each between init and cleanup; a slot with a _data partner
// runs once per row.
class IniFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readString_data();
    void readString();
    void missingFileReadsAsEmpty();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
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
    void eraseSectionRemovesItsFirstCopy();
    void deleteKeyRemovesOneLine();
    void updateWritesSeveralChangesAtOnce();
    void updateThatChangesNothingWritesNothing();

    void windowsCompatibility_data();
    void windowsCompatibility();

    void seesChangesMadeOutsideTheClass();
    void anotherSpellingOfThePathSeesWrites();
    void rewriteInTheSameSecondIsSeen_data();
    void rewriteInTheSameSecondIsSeen();
    void readScopeLooksAtEachFileOnce();
    void preloadedFilesReadAsOnDisk();

private:
    // Absolute path of test.ini inside the current temporary directory. init only names it: the
    // file exists only once a test writes it.
    QString m_path;
    // Reset in every init. Destroying the previous QTemporaryDir removes its directory with all
    // files a test left behind.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Captured when the test object is built, before any test lowers it, so cleanup can always put
    // the original value back.
    qint64 m_settleTime = IniFile::settleTime();
};

void IniFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("test.ini"));
}

void IniFileTest::cleanup()
{
    // Without this, a test that sets the settle time to 0 would change how every later test's
    // reads behave.
    IniFile::setSettleTimeForTesting(m_settleTime);
}

// ---- reading --------------------------------------------------------------

void IniFileTest::readString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // Reads pass "<default>" so that a missing value can be told apart from an empty one.
    QTest::addColumn<QString>("expected");   // "<default>" when not found

    QTest::newRow("plain") << QByteArray("[S]\r\nK=v\r\n") << "S" << "K" << "v";
    QTest::newRow("names ignore case") << QByteArray("[Screen]\r\nWidth=5\r\n") << "sCREEN" << "WIDTH" << "5";
    // The file's names are Windows-1252 bytes and the query is Unicode in the opposite case;
    // matching must fold case beyond ASCII.
    QTest::newRow("code page names ignore case")
        << QByteArray("[Caf\xE9]\r\n\xC9t\xE9=5\r\n") << "CAF\u00C9" << "\u00E9T\u00C9" << "5";
    // Blanks are trimmed around the header name, the key and the value, but the blank inside "v w"
    // stays.
    QTest::newRow("blanks around names and value") << QByteArray("[ S ]\r\n  Key  =  v w  \r\n") << "S" << "key" << "v w";
    QTest::newRow("blanks in the query") << QByteArray("[S]\r\nK=v\r\n") << " S " << " K " << "v";
    // K and k are the same key ignoring case; the first line's value, 1, wins.
    QTest::newRow("first duplicate key wins") << QByteArray("[S]\r\nK=1\r\nk=2\r\n") << "S" << "K" << "1";
    // A later [s] is not merged into [S]; the lookup stops in the first copy, so 1 is read, not 2.
    QTest::newRow("first duplicate section wins") << QByteArray("[S]\r\nK=1\r\n[T]\r\n[s]\r\nK=2\r\n") << "S" << "K" << "1";
    // One matching pair of quotes around the whole value is removed after trimming, and the blank
    // inside the quotes survives.
    QTest::newRow("double quotes removed") << QByteArray("[S]\r\nK=\"a b \"\r\n") << "S" << "K" << "a b ";
    QTest::newRow("single quotes removed") << QByteArray("[S]\r\nK='x'\r\n") << "S" << "K" << "x";
    // A double quote paired with a single quote is not a pair, so both stay.
    QTest::newRow("unmatched quotes kept") << QByteArray("[S]\r\nK=\"x'\r\n") << "S" << "K" << "\"x'";
    // A single quote character alone is not a pair and is returned as is.
    QTest::newRow("lone quote kept") << QByteArray("[S]\r\nK=\"\r\n") << "S" << "K" << "\"";
    QTest::newRow("inner quotes kept") << QByteArray("[S]\r\nK=a \"b\"\r\n") << "S" << "K" << "a \"b\"";
    // Only the first "=" separates the key from the value.
    QTest::newRow("equals sign in the value") << QByteArray("[S]\r\nK=a=b\r\n") << "S" << "K" << "a=b";
    QTest::newRow("empty value is not missing") << QByteArray("[S]\r\nK=\r\n") << "S" << "K" << "";
    // A line without "=" gives no value at all, so the default comes back instead of an empty
    // string.
    QTest::newRow("line without = is not read") << QByteArray("[S]\r\nK\r\n") << "S" << "K" << "<default>";
    // Keys above the first header belong to no section.
    QTest::newRow("key before any section is not read") << QByteArray("K=1\r\n[S]\r\n") << "S" << "K" << "<default>";
    QTest::newRow("key of another section") << QByteArray("[S]\r\n[T]\r\nK=1\r\n") << "S" << "K" << "<default>";
    QTest::newRow("missing section") << QByteArray("[S]\r\nK=1\r\n") << "X" << "K" << "<default>";
    // Text after the closing bracket of a header is ignored.
    QTest::newRow("text after the header") << QByteArray("[S] ; note\r\nK=v\r\n") << "S" << "K" << "v";
    QTest::newRow("LF line ends") << QByteArray("[S]\nA=1\nK=v\n") << "S" << "K" << "v";
    // Bare CR counts as a line end just like LF and CR LF.
    QTest::newRow("CR line ends") << QByteArray("[S]\rA=1\rK=v\r") << "S" << "K" << "v";
    QTest::newRow("no final line end") << QByteArray("[S]\r\nK=v") << "S" << "K" << "v";
    // Without a byte-order mark, each byte decodes as Windows-1252, as the expected Unicode text
    // on this row shows.
    QTest::newRow("code page 1252") << QByteArray("[S]\r\nK=caf\xE9 \x80\r\n") << "S" << "K" << "caf\u00E9 \u20AC";
    // A slash is an ordinary character in a section name, and case is still ignored.
    QTest::newRow("slash in a section name") << QByteArray("[Inst 1/Area]\r\nkind=2\r\n") << "inst 1/area" << "Kind" << "2";
}

void IniFileTest::readString()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeBytes(m_path, file);
    // Each row uses a new IniFile, so nothing from an earlier row can be reused.
    QCOMPARE(IniFile(m_path).readString(section, key, QStringLiteral("<default>")), expected);
}

// With no file, readString without a default gives an empty QString, readInteger gives its default
// and there are no sections; reading must not create the file.
void IniFileTest::missingFileReadsAsEmpty()
{
    const IniFile ini(m_path);
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K")), QString());
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 42), 42);
    QVERIFY(ini.readSections().isEmpty());
    QVERIFY(!QFile::exists(m_path));
}

void IniFileTest::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo" << "not a regular file.";
    QTest::newRow("link to a FIFO") << "link to fifo" << "not a regular file.";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << "not a regular file.";
    QTest::newRow("folder") << "folder" << "not a regular file.";
    QTest::newRow("over 64 MB") << "large" << "larger than 64 MB.";
}

// Refused like a missing file, named once, and never written over.
void IniFileTest::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Encoded once for the POSIX calls below.
    const QByteArray name = QFile::encodeName(m_path);
    const QString fifo = m_dir->filePath(QStringLiteral("pipe"));
    if (kind == QLatin1String("fifo")) {
        // The FIFO sits at the INI path itself.
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else if (kind == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        // A symbolic link at the INI path that points to a FIFO elsewhere; it must be refused as
        // well.
        QVERIFY(QFile::link(fifo, m_path));
    } else if (kind == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
    } else if (kind == QLatin1String("folder")) {
        // Creates a directory where the INI file would be.
        QVERIFY(QDir().mkpath(m_path));
    } else {
        // Valid content is written first, so only the size can be the reason for refusal.
        writeBytes(m_path, "[S]\r\nK=1\r\n");
        // The file is extended to one byte past the limit; the tail is sparse and takes no real
        // disk space.
        QVERIFY(QFile::resize(m_path, IniFile::MaxFileSize + 1));   // sparse
    }
    // Drops refusals recorded earlier so that only this test's messages remain.
    IniFile::takeRefusals();

    // Every refused kind must read like a missing file: the default value and no sections.
    const IniFile ini(m_path);
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("<default>")),
             QStringLiteral("<default>"));
    QVERIFY(ini.readSections().isEmpty());
    // After two reads and a preload that lists the path twice, exactly one message is expected, so
    // a refused path is reported only once.
    IniFile::preload({m_path, m_path});
    QCOMPARE(IniFile::takeRefusals(), QStringList{QStringLiteral("Unable to read ") + m_path + QStringLiteral(": ") + reason});

    try {
        // The temporary IniFile writes at once; the write must throw rather than return.
        IniFile(m_path).writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        QFAIL("the write was not refused");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + m_path);
    }
    const QFileInfo after(m_path);
    // The oversized file keeps its exact size; for the other kinds the path must still not be a
    // regular file, so the write did not replace it.
    if (kind == QLatin1String("large"))
        QCOMPARE(after.size(), IniFile::MaxFileSize + 1);
    else
        QVERIFY(!after.isFile());
    // Leaves the refusal list empty for later tests.
    IniFile::takeRefusals();
}

void IniFileTest::readInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    // Every row that is not a valid whole number must give the default, 7.
    QTest::addColumn<int>("expected");   // 7 is the default
    QTest::newRow("decimal") << QByteArray("42") << 42;
    QTest::newRow("negative") << QByteArray("-5") << -5;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("blanks around") << QByteArray("  12  ") << 12;
    QTest::newRow("tabs around") << QByteArray("\t12\t") << 12;
    // Vertical tab and form feed count as blanks and are trimmed.
    QTest::newRow("vertical tab and form feed around") << QByteArray("\x0B" "12\x0C") << 12;
    // 0xA0 is not a blank, so "12" followed by it is not a number.
    QTest::newRow("no-break space is no blank") << QByteArray("12\xA0") << 7;
    QTest::newRow("hex") << QByteArray("0x1F") << 31;
    QTest::newRow("hex upper prefix, lower digits") << QByteArray("0Xff") << 255;
    // Hex digits are taken as a 32-bit pattern, so eight F digits read as -1 rather than as out of
    // range.
    QTest::newRow("hex all ones reads -1") << QByteArray("0xFFFFFFFF") << -1;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("int min") << QByteArray("-2147483648") << std::numeric_limits<int>::min();
    // One past the int maximum in decimal gives the default instead of wrapping.
    QTest::newRow("too big") << QByteArray("2147483648") << 7;
    // More than 32 bits of hex gives the default.
    QTest::newRow("hex too big") << QByteArray("0x100000000") << 7;
    QTest::newRow("empty") << QByteArray("") << 7;
    QTest::newRow("word") << QByteArray("abc") << 7;
    // The whole trimmed text must be the number; leading digits followed by other text do not
    // count.
    QTest::newRow("trailing junk") << QByteArray("12abc") << 7;
    QTest::newRow("inner blank") << QByteArray("1 2") << 7;
    QTest::newRow("fraction") << QByteArray("1.5") << 7;
    QTest::newRow("exponent") << QByteArray("1e3") << 7;
    // After the 0x prefix only hex digits may follow: no blank, no sign, not an empty rest.
    QTest::newRow("bare hex prefix") << QByteArray("0x") << 7;
    QTest::newRow("hex junk") << QByteArray("0xG") << 7;
    QTest::newRow("blank after hex prefix") << QByteArray("0x 5") << 7;
    QTest::newRow("sign after hex prefix") << QByteArray("0x-5") << 7;
    QTest::newRow("plus after hex prefix") << QByteArray("0x+5") << 7;
    // Only the 0x or 0X prefix marks hex; "$" does not.
    QTest::newRow("dollar hex") << QByteArray("$10") << 7;
    QTest::newRow("double sign") << QByteArray("--5") << 7;
    // Byte 0xB2 is a single code page character that must not be taken as a digit.
    QTest::newRow("superscript two is no digit") << QByteArray("\xB2") << 7;
}

void IniFileTest::readInteger()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    // The value line is built from raw bytes so that non-ASCII rows reach the file unchanged.
    writeBytes(m_path, "[S]\r\nK=" + text + "\r\n");
    const IniFile ini(m_path);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), expected);
    // A missing key gives the default too.
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("missing"), 7), 7);
}

void IniFileTest::readBool_data()
{
    QTest::addColumn<QByteArray>("text");
    // Each row is read twice, once with each default, to show when the default decides the result.
    QTest::addColumn<bool>("withDefaultFalse");
    QTest::addColumn<bool>("withDefaultTrue");
    QTest::newRow("1") << QByteArray("1") << true << true;
    QTest::newRow("0") << QByteArray("0") << false << false;
    // The value is read as an integer: any non-zero number, negatives included, is true.
    QTest::newRow("any non-zero") << QByteArray("2") << true << true;
    QTest::newRow("negative") << QByteArray("-1") << true << true;
    // Hex zero is a number, so it is false whatever the default is.
    QTest::newRow("hex zero") << QByteArray("0x0") << false << false;
    // Text that is not a number falls back to the default, so "true" reads false when the default
    // is false.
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

    // Creating the file writes the header and the key, each line ending in CR LF.
    QTest::newRow("first write creates the file")
        << QByteArray("<none>") << "S" << "K" << "v" << QByteArray("[S]\r\nK=v\r\n");
    // The key matches ignoring case and blanks; its line keeps its position and the file's
    // spelling "Key" but loses the blanks, and the header keeps "[S]" although the query was "s".
    QTest::newRow("rewrite keeps place and the file's spelling")
        << QByteArray("[S]\r\nA=1\r\n Key = 2\r\nB=3\r\n") << "s" << "KEY" << "9"
        << QByteArray("[S]\r\nA=1\r\nKey=9\r\nB=3\r\n");
    // A new key goes after the section's last key and ahead of the blank line that separates it
    // from the next header.
    QTest::newRow("new key at the end of its section, before blank lines")
        << QByteArray("[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n") << "S" << "C" << "3"
        << QByteArray("[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n");
    // A new key joins the first copy of a duplicated section.
    QTest::newRow("new key in the first of duplicate sections")
        << QByteArray("[S]\r\nA=1\r\n[S]\r\nB=2\r\n") << "S" << "C" << "3"
        << QByteArray("[S]\r\nA=1\r\nC=3\r\n[S]\r\nB=2\r\n");
    // An empty section takes the new key right below its header.
    QTest::newRow("new key into an empty section")
        << QByteArray("[S]\r\n[T]\r\n") << "S" << "K" << "1"
        << QByteArray("[S]\r\nK=1\r\n[T]\r\n");
    // An unknown section is appended at the end of the file with its key.
    QTest::newRow("new section at the end of the file")
        << QByteArray("[S]\r\nA=1\r\n") << "T" << "K" << "v"
        << QByteArray("[S]\r\nA=1\r\n[T]\r\nK=v\r\n");
    QTest::newRow("names are trimmed")
        << QByteArray("<none>") << " S " << " K " << "v"
        << QByteArray("[S]\r\nK=v\r\n");
    // A write rewrites every line end as CR LF, while the text of the other lines (comment, line
    // without "=", indented key) stays as it was.
    QTest::newRow("LF file comes back with CR LF, other lines as they were")
        << QByteArray("; note\n[S]\nno equals here\n  A = 1\n") << "S" << "K" << "x"
        << QByteArray("; note\r\n[S]\r\nno equals here\r\n  A = 1\r\nK=x\r\n");
    // Without a byte-order mark, the value is written as Windows-1252 bytes.
    QTest::newRow("code page 1252 value")
        << QByteArray("<none>") << "S" << "K" << "caf\u00E9 \u20AC"
        << QByteArray("[S]\r\nK=caf\xE9 \x80\r\n");
    // Writing an empty value leaves "K=" and does not delete the line.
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
    // Reads trim blanks, so the read-back is compared with the trimmed value; the same object must
    // see its own write.
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), value.trimmed());
}

void IniFileTest::writeBoolAndInteger()
{
    IniFile ini(m_path);
    // Booleans are written as 1 and 0, in call order, into one new section.
    ini.writeBool(QStringLiteral("S"), QStringLiteral("On"), true);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("Off"), false);
    // Written as minus the maximum minus one, because the literal 2147483648 does not fit in an
    // int.
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("N"), -2147483647 - 1);
    QCOMPARE(readBytes(m_path), QByteArray("[S]\r\nOn=1\r\nOff=0\r\nN=-2147483648\r\n"));
    // The minimum int survives a write and read round trip.
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("N"), 0), std::numeric_limits<int>::min());
}

void IniFileTest::bytesOfUntouchedLinesSurvive()
{
    // Every byte a project file may hold, the code page's five undefined
    // ones included, comes back unchanged after a write to another key.
    QByteArray high;
    // Covers the bytes 0x20 to 0xFF; control bytes below 0x20 are not part of the check.
    for (int b = 0x20; b < 0x100; ++b)
        high.append(static_cast<char>(b));
    high.replace('[', '(');   // a line must not start a section
    // The bytes appear twice: as the value of Bytes and as a line of their own.
    const QByteArray before = "[S]\r\nBytes=" + high + "\r\n" + high + "\r\n";
    writeBytes(m_path, before);
    IniFile ini(m_path);
    ini.writeString(QStringLiteral("S"), QStringLiteral("New"), QStringLiteral("1"));
    // Both copies come back byte for byte, and the new key is appended below them.
    QCOMPARE(readBytes(m_path), "[S]\r\nBytes=" + high + "\r\n" + high + "\r\nNew=1\r\n");
}

void IniFileTest::lineBreaksInAWriteCannotAddLines()
{
    // A value typed with a line break must not smuggle a section header into
    // the file: that would move the keys after it into another section.
    writeBytes(m_path, "[S]\r\nK=1\r\nL=2\r\n");
    IniFile ini(m_path);
    // The value holds CR LF, LF and CR; afterwards S must still be the only section, L must keep
    // its place and value, and the file must still have three lines.
    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\r\n[T]\nM=3\rN=4"));
    QCOMPARE(ini.readSections(), QStringList{QStringLiteral("S")});
    QCOMPARE(ini.readSection(QStringLiteral("S")), (QStringList{QStringLiteral("K"), QStringLiteral("L")}));
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("L")), QStringLiteral("2"));
    // Three LF bytes: the header, the K line and the L line.
    QCOMPARE(readBytes(m_path).count('\n'), 3);

    // Line breaks in a section or key name are kept from adding lines too: the new header and key
    // line bring the count from three to exactly five.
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
        // The parent folder "gone" is never created.
        path = m_dir->filePath(QStringLiteral("gone/test.ini"));
    } else if (kind == QLatin1String("parent is a file")) {
        writeBytes(m_path, before);
        // The parent of this path is a regular file, so no file can be created under it.
        path = m_path + QStringLiteral("/inner.ini");
    } else {
        writeBytes(m_path, before);
        // Read-only for everyone, including the owner.
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }

    IniFile ini(path);
    try {
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        QFAIL("the write was not refused");
    } catch (const Error &e) {
        // The message names the path that was asked for, not m_path in every case.
        QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + path);
    }
    // The original bytes must be untouched; in the missing-folder row m_path was never written, so
    // it reads as empty.
    QCOMPARE(readBytes(m_path), kind == QLatin1String("missing folder") ? QByteArray() : before);
    // A refused write must not create the missing folder on its way.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("gone"))));
    // Gives the owner write permission back, which the read-only row removed.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

// ---- sections and keys ----------------------------------------------------

void IniFileTest::listsSectionsAndKeysInFileOrder()
{
    // Zeta has a quoted y, a duplicate X, a line without "=", and an empty z; ZETA repeats the
    // section later with w.
    writeBytes(m_path, "[Zeta]\r\nx=1\r\ny = \"2\"\r\nX=3\r\nnote\r\nz=\r\n[alpha]\r\n[ZETA]\r\nw=4\r\n[Mid]\r\n");
    const IniFile ini(m_path);
    // Sections are listed once each, in file order and with the first spelling; the later ZETA
    // adds no entry.
    QCOMPARE(ini.readSections(), (QStringList{"Zeta", "alpha", "Mid"}));
    // Keys come only from the first copy: X repeats x, "note" has no "=", and w belongs to the
    // later copy.
    QCOMPARE(ini.readSection(QStringLiteral("zeta")), (QStringList{"x", "y", "z"}));
    const QList<QPair<QString, QString>> values{{"x", "1"}, {"y", "2"}, {"z", ""}};
    // Listed values are unquoted and trimmed, and z has an empty value.
    QCOMPARE(ini.readSectionValues(QStringLiteral("ZETA")), values);
    // An existing section without keys and a missing section both give an empty list.
    QVERIFY(ini.readSection(QStringLiteral("alpha")).isEmpty());
    QVERIFY(ini.readSection(QStringLiteral("none")).isEmpty());
}

void IniFileTest::existenceChecksIgnoreCase()
{
    // Count has an empty value, yet it counts as existing.
    writeBytes(m_path, "[Font]\r\nCount=\r\n");
    const IniFile ini(m_path);
    QVERIFY(ini.sectionExists(QStringLiteral("FONT")));
    QVERIFY(!ini.sectionExists(QStringLiteral("Fonts")));
    QVERIFY(ini.valueExists(QStringLiteral("font"), QStringLiteral("count")));
    QVERIFY(!ini.valueExists(QStringLiteral("font"), QStringLiteral("size")));
}

void IniFileTest::eraseSectionRemovesItsFirstCopy()
{
    // As on Windows: the later copy then is the section.
    writeBytes(m_path, "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\n[C]\r\nk=4\r\n");
    IniFile ini(m_path);
    // "a" matches the first [A]; that header and its k=1 line go, and the later [a] stays.
    ini.eraseSection(QStringLiteral("a"));
    QCOMPARE(readBytes(m_path), QByteArray("[B]\r\nk=2\r\n[a]\r\nk=3\r\n[C]\r\nk=4\r\n"));
    // Reading "A" now finds the remaining copy, so 3 comes back.
    QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("3"));
    // The second erase removes the last copy, so no a section is left.
    ini.eraseSection(QStringLiteral("A"));
    QCOMPARE(readBytes(m_path), QByteArray("[B]\r\nk=2\r\n[C]\r\nk=4\r\n"));
    QVERIFY(!ini.sectionExists(QStringLiteral("a")));
}

void IniFileTest::deleteKeyRemovesOneLine()
{
    writeBytes(m_path, "[A]\r\nk=1\r\nm=2\r\n[B]\r\nk=3\r\n");
    IniFile ini(m_path);
    // Only A's k is removed, matched ignoring case; B's k with the same name stays.
    ini.deleteKey(QStringLiteral("A"), QStringLiteral("K"));
    QCOMPARE(readBytes(m_path), QByteArray("[A]\r\nm=2\r\n[B]\r\nk=3\r\n"));
    QVERIFY(!ini.valueExists(QStringLiteral("A"), QStringLiteral("k")));
    QCOMPARE(ini.readString(QStringLiteral("B"), QStringLiteral("k")), QStringLiteral("3"));
}

void IniFileTest::updateWritesSeveralChangesAtOnce()
{
    writeBytes(m_path, "[images]\r\ncount=1\r\nname1=a\r\n[old]\r\nx=1\r\n");
    IniFile ini(m_path);
    // Every change made to the IniDocument in the callback shows in the file once update returns.
    ini.update([](IniDocument &doc) {
        doc.setValue(QStringLiteral("images"), QStringLiteral("count"), QStringLiteral("2"));
        // The quotes are stored verbatim, while a read strips them.
        doc.setValue(QStringLiteral("images"), QStringLiteral("name2"), QStringLiteral("\"b\""));
        // Within one update a value reads back as it will from the file.
        QCOMPARE(*doc.value(QStringLiteral("IMAGES"), QStringLiteral("name2")), QStringLiteral("b"));
        // Erasing old removes its header and its key line.
        doc.eraseSection(QStringLiteral("old"));
    });
    // The file holds the new count, the appended name2 and no old section.
    QCOMPARE(readBytes(m_path), QByteArray("[images]\r\ncount=2\r\nname1=a\r\nname2=\"b\"\r\n"));
    QCOMPARE(ini.readString(QStringLiteral("images"), QStringLiteral("name2")), QStringLiteral("b"));
}

void IniFileTest::updateThatChangesNothingWritesNothing()
{
    // Not even to a file no one may write: there is nothing to refuse.
    writeBytes(m_path, "[S]\nK = 1\n");
    // Owner can read only; any write attempt would be refused.
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner));
    IniFile ini(m_path);
    ini.update([](IniDocument &doc) {
        // Same value under another spelling of the key counts as no change, although the stored
        // line has blanks.
        doc.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
        // Deleting a missing key and erasing a missing section change nothing either.
        doc.deleteKey(QStringLiteral("S"), QStringLiteral("other"));
        doc.eraseSection(QStringLiteral("T"));
    });
    // The bytes stay as they were, LF ends and blanks included, so the file was not rewritten.
    QCOMPARE(readBytes(m_path), QByteArray("[S]\nK = 1\n"));
    // Restores the owner's write permission.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

// ---- as the Windows profile functions do ----------------------------------

// One operation on a file and what it leaves. "<none>" stands for no file.
// Reads give the value ("<default>" when not found), listings their names
// joined by "|"; changes give the file's bytes after and, when `read` is
// set, what the changed key reads back.
void IniFileTest::windowsCompatibility_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QByteArray>("after");

    // A read row expects the file's bytes to be left as they were.
    auto read = [](const char *row, const QByteArray &file, const QString &section, const QString &key,
                   const QString &expected) {
        QTest::newRow(row) << file << "read" << section << key << QString() << expected << file;
    };
    // operation is "sections", "keys" or "values"; the expected joined string goes in the read
    // column.
    auto list = [](const char *row, const QByteArray &file, const char *operation, const QString &section,
                   const QString &expected) {
        QTest::newRow(row) << file << operation << section << QString() << QString() << expected << file;
    };
    // readBack defaults to a null QString, which makes the test skip the read-back check.
    auto change = [](const char *row, const QByteArray &file, const char *operation, const QString &section,
                     const QString &key, const QString &value, const QByteArray &after,
                     const QString &readBack = QString()) {
        QTest::newRow(row) << file << operation << section << key << value << readBack << after;
    };

    // A header's name ends at the last "]" of its line.
    read("name with ]", "[a]b]\r\nK=1\r\n", "a]b", "K", "1");
    // The name runs from the first "[" to the last "]", so the inner brackets belong to it.
    read("name in brackets", "[[f]]\r\nK=1\r\n", "[f]", "K", "1");
    // The last "]" is inside the trailing text, so the name takes in that text.
    read("text after the last ]", "[S] ; [x]\r\nK=1\r\n", "S] ; [x", "K", "1");
    // "[T" has no closing bracket, so it is an ordinary line and K=2 stays in section S.
    read("[ without ] is an ordinary line", "[S]\r\nA=1\r\n[T\r\nK=2\r\n", "S", "K", "2");
    // Only S and a]b are listed; "[T" is not a section.
    list("[ without ] starts no section", "[S]\r\n[T\r\n[a]b]\r\n", "sections", "", "S|a]b");
    // A name holding "]" is written in one header that reads back.
    change("section with ] is written once", "<none>", "write", "btn[1]/Area 1", "kind", "4",
           "[btn[1]/Area 1]\r\nkind=4\r\n", "4");
    // The bracketed name is found again ignoring case, and the new key goes into that section.
    change("section with ] is found again", "[btn[1]/Area 1]\r\nkind=4\r\n", "write", "BTN[1]/area 1", "x",
           "5", "[btn[1]/Area 1]\r\nkind=4\r\nx=5\r\n", "5");
    // A name ending in "]" gives a header ending in "]]" and is still matched.
    change("section ending in ] is found again", "[btn[1]]\r\nkind=4\r\n", "write", "btn[1]", "kind", "5",
           "[btn[1]]\r\nkind=5\r\n", "5");

    // Space, TAB, vertical tab and form feed are blanks; 0xA0 is an ordinary byte.
    read("tabs and spaces around", "[S]\r\n\t K \t=\t v w \t\r\n", "S", "K", "v w");
    // 0xA0 is kept at both ends of the value.
    read("no-break spaces stay in a value", "[S]\r\nK=\xA0v\xA0\r\n", "S", "K", "\u00A0v\u00A0");
    // Because 0xA0 is not trimmed, the key is "\xA0K" and does not match "K".
    read("no-break space is part of a key", "[S]\r\n\xA0K=1\r\n", "S", "K", "<default>");
    read("no-break space is part of a section", "[\xA0S]\r\nK=1\r\n", "\u00A0S", "K", "1");
    // Form feed and vertical tab are trimmed around a value.
    read("form feed and vertical tab around a value", "[S]\r\nK=\x0Cv w\x0B\r\n", "S", "K", "v w");
    read("form feed and vertical tab around names", "[\x0BS\x0C]\r\n\x0C\x0BK\x0C =1\r\n", "S", "K", "1");
    // Between other characters, form feed and vertical tab stay part of the value.
    read("form feed and vertical tab inside stay", "[S]\r\nK=a\x0C" "b\x0B" "c\r\n", "S", "K", "a\fb\vc");
    // The query's names are trimmed of the same blanks.
    read("vertical tab in the query", "[S]\r\nK=1\r\n", "\vS\f", "\fK\v", "1");
    // Listed keys and values are trimmed of these blanks too.
    list("form feed around a listed key", "[S]\r\n\x0CK\x0C=\x0B" "1\r\n", "values", "S", "K=1");
    // A rewritten line is stored as plain "K=2", without the blanks.
    change("form feed around a rewritten key", "[S]\r\n\x0CK\x0C=1\r\n", "write", "S", "K", "2",
           "[S]\r\nK=2\r\n", "2");
    // 0x1A at the end of a line ends it, and the blank before it is trimmed as well.
    read("end-of-file mark ends a line", "[S]\r\nK=v \x1A\r\n", "S", "K", "v");
    // 0x1A inside a value is kept.
    read("end-of-file mark inside stays", "[S]\r\nK=a\x1A b\r\n", "S", "K", "a\x1A b");
    list("no-break spaces in listed values", "[S]\r\nK=\xA0v\xA0\r\n", "values", "S", "K=\u00A0v\u00A0");
    // In a file without a byte-order mark, a no-break space is written as the single byte 0xA0.
    change("no-break spaces written", "<none>", "write", "S", "K", "\u00A0x\u00A0",
           "[S]\r\nK=\xA0x\xA0\r\n", "\u00A0x\u00A0");

    // Erasing removes the first copy; the next copy becomes the section.
    change("erase the first copy only", "[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=3\r\n", "erase", "a", "k", "",
           "[B]\r\n[a]\r\nk=3\r\n", "3");

    // A line without "=" is the key of its name: not read, but written over.
    read("line without = hides a later key", "[S]\r\nK\r\nK=2\r\n", "S", "K", "<default>");
    // Neither the bare K line nor the K=2 after it is listed; only A is.
    list("line without = is not listed", "[S]\r\nA=1\r\nK\r\nK=2\r\n", "keys", "S", "A");
    // The bare "  k " line is the matching key, so the write turns it into "k=7", keeping the
    // file's lowercase spelling.
    change("line without = becomes the key line", "[S]\r\nA=1\r\n  k \r\nB=2\r\n", "write", "S", "K", "7",
           "[S]\r\nA=1\r\nk=7\r\nB=2\r\n", "7");

    // Comments are found by name but never listed.
    list("comments are not listed as keys", "[S]\r\n;c=1\r\nK=2\r\n; note\r\n", "keys", "S", "K");
    // An indented comment is left out of the listing too.
    list("comments are not listed as values", "[S]\r\n ;c=1\r\nK=2\r\n", "values", "S", "K=2");
    // Asked for by its name ";c", a comment line is found like a key.
    read("a comment asked for by name", "[S]\r\n;c=1\r\nK=2\r\n", "S", ";c", "1");

    // A change that changes nothing leaves the bytes, or no file, alone.
    change("delete in no file", "<none>", "delete", "S", "K", "", "<none>");
    // Erasing in a missing file must not create the file.
    change("erase in no file", "<none>", "erase", "S", "", "", "<none>");
    // Missing names leave the bytes, LF ends and blanks included, exactly as they were.
    change("delete a missing key", "[S]\n K = 1\n", "delete", "S", "L", "", "[S]\n K = 1\n");
    change("erase a missing section", "[S]\n K = 1\n", "erase", "T", "", "", "[S]\n K = 1\n");
    // The stored value, matched ignoring case and blanks, counts as no change.
    change("write the stored value", "[S]\n K = 1\n", "write", "s", "k", "1", "[S]\n K = 1\n", "1");
    // A quoted value that equals the stored quoted text also leaves the file unchanged.
    change("write the stored quoted value", "[S]\nK=\"a \"\n", "write", "S", "K", "\"a \"",
           "[S]\nK=\"a \"\n", "a ");

    // Letters beyond ASCII in names compare without regard to case.
    read("code page letters in a key ignore case", "[S]\r\nGr\xD6\xDF" "e=1\r\n", "s", "gr\u00F6\u00DFE", "1");
    // Case folding also applies to code page letters in section names.
    read("code page letters in a section ignore case", "[\xC9t\xE9]\r\nK=1\r\n", "\u00E9T\u00C9", "K", "1");

    // A file with a UTF-8 byte-order mark is UTF-8 through and through, and
    // keeps its mark; any other is Windows-1252.
    read("byte-order mark skipped", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", "1");
    // After the mark, the value decodes as UTF-8.
    read("UTF-8 after a byte-order mark", "\xEF\xBB\xBF[S]\r\nk=caf\xC3\xA9\r\n", "S", "K", "caf\u00E9");
    // Without the mark, each byte of a UTF-8 sequence decodes as a separate Windows-1252
    // character.
    read("UTF-8 without a byte-order mark is code page 1252", "[S]\r\nk=caf\xC3\xA9\r\n", "S", "K",
         "caf\u00C3\u00A9");
    // UTF-8 names also compare ignoring case beyond ASCII.
    read("UTF-8 names ignore case", "\xEF\xBB\xBF[Caf\xC3\xA9]\r\n\xC3\x89t\xC3\xA9=2\r\n", "CAF\u00C9",
         "\u00E9T\u00C9", "2");
    // In a UTF-8 file, the no-break space is not trimmed either.
    read("no-break space in a UTF-8 value is no blank", "\xEF\xBB\xBF[S]\r\nK=\xC2\xA0v\r\n", "S", "K",
         "\u00A0v");
    // The mark does not become part of the first section name.
    list("UTF-8 sections", "\xEF\xBB\xBF[Gr\xC3\xBC\xC3\x9F" "e]\r\n[\xE2\x82\xAC]\r\n", "sections", "",
         "Gr\u00FC\u00DFe|\u20AC");
    // A write to a file with the mark encodes the value as UTF-8 and keeps the mark.
    change("UTF-8 value written after a byte-order mark", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "write", "S", "K",
           "caf\u00E9 \u20AC", "\xEF\xBB\xBF[S]\r\nK=caf\xC3\xA9 \xE2\x82\xAC\r\n", "caf\u00E9 \u20AC");
    // A new key name is also encoded as UTF-8, and the existing UTF-8 line is kept as it was.
    change("UTF-8 lines kept when another key is written", "\xEF\xBB\xBF[S]\r\nA=\xC3\xA9\r\n", "write", "S",
           "\u00C9", "\u00FC", "\xEF\xBB\xBF[S]\r\nA=\xC3\xA9\r\n\xC3\x89=\xC3\xBC\r\n", "\u00FC");
    // Without the mark, the same value is written as Windows-1252 bytes.
    change("code page value written without a byte-order mark", "[S]\r\nK=1\r\n", "write", "S", "K",
           "caf\u00E9 \u20AC", "[S]\r\nK=caf\xE9 \x80\r\n", "caf\u00E9 \u20AC");
    list("byte-order mark is no part of the first section", "\xEF\xBB\xBF[S]\r\n[T]\r\n", "sections", "", "S|T");
    // The mark is kept while the LF line ends become CR LF.
    change("byte-order mark kept", "\xEF\xBB\xBF[S]\nK=1\n", "write", "S", "K", "2",
           "\xEF\xBB\xBF[S]\r\nK=2\r\n", "2");
    // A delete rewrites the file and keeps the mark.
    change("byte-order mark kept by a delete", "\xEF\xBB\xBF[S]\r\nK=1\r\nL=2\r\n", "delete", "S", "K", "",
           "\xEF\xBB\xBF[S]\r\nL=2\r\n");
}

void IniFileTest::windowsCompatibility()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, operation);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, read);
    QFETCH(QByteArray, after);
    if (before != "<none>")
        writeBytes(m_path, before);
    IniFile ini(m_path);
    // Joins listed pairs as "key=value" separated by "|", which is the form the values rows
    // expect.
    const auto names = [](const QList<QPair<QString, QString>> &values) {
        QStringList joined;
        for (const auto &[k, v] : values)
            joined.append(k + u'=' + v);
        return joined.join(u'|');
    };

    // Each operation name selects one IniFile call; listing results are joined by "|" before being
    // compared.
    if (operation == QLatin1String("read"))
        QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), read);
    else if (operation == QLatin1String("sections"))
        QCOMPARE(ini.readSections().join(u'|'), read);
    else if (operation == QLatin1String("keys"))
        QCOMPARE(ini.readSection(section).join(u'|'), read);
    else if (operation == QLatin1String("values"))
        QCOMPARE(names(ini.readSectionValues(section)), read);
    else if (operation == QLatin1String("write"))
        ini.writeString(section, key, value);
    else if (operation == QLatin1String("erase"))
        ini.eraseSection(section);
    else if (operation == QLatin1String("delete"))
        ini.deleteKey(section, key);
    else
        QFAIL("unknown operation");

    if (after == "<none>")
        QVERIFY(!QFile::exists(m_path));
    else
        QCOMPARE(readBytes(m_path), after);
    // A read-back runs only for change rows with readBack set; operations ending in "s" are the
    // listings. A fresh IniFile reads it from disk, and null, not empty, marks "no check".
    if (!read.isNull() && operation != QLatin1String("read") && !operation.endsWith(u's'))
        QCOMPARE(IniFile(m_path).readString(section, key, QStringLiteral("<default>")), read);
}

// ---- the file is the truth ------------------------------------------------

void IniFileTest::seesChangesMadeOutsideTheClass()
{
    // Another program (or a file copy) rewrites the file with the same size
    // right after a read; file times are too coarse to tell the two apart,
    // so repeat to catch any reuse of the earlier parse.
    const IniFile ini(m_path);
    // Both contents have the same size; fifty rounds make it likely that a write lands within the
    // same file time as the read before it.
    for (int round = 0; round < 50; ++round) {
        writeBytes(m_path, "[S]\r\nK=0\r\n");
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 0);
        writeBytes(m_path, "[S]\r\nK=1\r\n");
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 1);
    }
    // Once the file is removed, the read must give the default instead of the last content.
    QFile::remove(m_path);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), -1);
}

void IniFileTest::anotherSpellingOfThePathSeesWrites()
{
    // Both objects name the same file, one through "./" in its path.
    IniFile plain(m_path);
    const IniFile dotted(m_dir->path() + QStringLiteral("/./test.ini"));
    for (int round = 0; round < 50; ++round) {
        // round % 2 alternates 0 and 1, so each read through the other spelling must see the
        // latest write.
        plain.writeInteger(QStringLiteral("S"), QStringLiteral("K"), round % 2);
        QCOMPARE(dotted.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), round % 2);
    }
}

void IniFileTest::rewriteInTheSameSecondIsSeen_data()
{
    // Only the file's stamp separates the versions: in place with a new nanosecond, or renamed
    // over with identical times.
    QTest::addColumn<bool>("renamedOver");
    QTest::newRow("rewritten in place, later in the second") << false;
    QTest::newRow("renamed over, with the same times") << true;
}

void IniFileTest::rewriteInTheSameSecondIsSeen()
{
    // With the file's times trusted at once, the stamp alone must tell the
    // two versions apart: same size, same second.
    QFETCH(bool, renamedOver);
    // Zero settle time, as the comment above describes.
    IniFile::setSettleTimeForTesting(0);
    // A fixed second a minute in the past, so both versions can carry exactly the same second.
    const time_t second = QDateTime::currentSecsSinceEpoch() - 60;
    writeBytes(m_path, "[S]\r\nK=0\r\n");
    // The first version gets nanosecond 100.
    setFileTimes(m_path, second, 100);
    const IniFile ini(m_path);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 0);

    // The inode before the change shows which path the row took.
    const ino_t inode = inodeOf(m_path);
    if (renamedOver) {
        // The new version is written beside the file with the same second and nanosecond, then
        // renamed over it, so only the inode differs in the stamp.
        const QString other = m_path + QStringLiteral(".new");
        writeBytes(other, "[S]\r\nK=1\r\n");
        setFileTimes(other, second, 100);
        QFile::remove(m_path);
        QVERIFY(QFile::rename(other, m_path));
        QVERIFY(inodeOf(m_path) != inode);
    } else {
        // In place: the same inode, the same second, and only the nanosecond moves from 100 to
        // 200.
        writeBytes(m_path, "[S]\r\nK=1\r\n");
        setFileTimes(m_path, second, 200);
        QCOMPARE(inodeOf(m_path), inode);
    }
    // Both rows must read the new value, 1.
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 1);
}

void IniFileTest::readScopeLooksAtEachFileOnce()
{
    writeBytes(m_path, "[S]\r\nK=0\r\n");
    IniFile ini(m_path);
    {
        // While this object lives, each file is looked at once.
        const IniReadScope scope;
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 0);
        // The file changes after the first read inside the scope.
        writeBytes(m_path, "[S]\r\nK=22\r\n");
        // The change is not seen yet, and the earlier 0 comes back.
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 0);   // one look per scope
        // A write starts from the file as it is, and what it wrote shows.
        ini.writeInteger(QStringLiteral("S"), QStringLiteral("L"), 5);
        // The write started from the current file, keeping K=22, and appended L.
        QCOMPARE(readBytes(m_path), QByteArray("[S]\r\nK=22\r\nL=5\r\n"));
        // After the write, reads in the scope see the file as written, including K=22.
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 22);
        // The file is changed again inside the scope, dropping L.
        writeBytes(m_path, "[S]\r\nK=3\r\n");
    }
    // With the scope gone, the read sees the latest file: K is 3 and L no longer exists.
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 3);
    QVERIFY(!ini.valueExists(QStringLiteral("S"), QStringLiteral("L")));
}

// Many files parsed on several threads read as each file holds, missing ones
// as empty, and a file changed after the preload is read afresh.
void IniFileTest::preloadedFilesReadAsOnDisk()
{
    // Zero settle time, so the change to paths[3] below is judged only by its stamp.
    IniFile::setSettleTimeForTesting(0);
    QStringList paths;
    // 64 paths; each i with i % 8 == 7 (7, 15, ..., 63) gets no file, which leaves 8 missing.
    for (int i = 0; i < 64; ++i) {
        paths << m_dir->filePath(QStringLiteral("f%1.ini").arg(i));
        if (i % 8 != 7)
            writeBytes(paths.last(), QStringLiteral("[S]\r\nK=%1\r\n").arg(i).toLatin1());
    }
    // Preloads all paths at once, the missing ones included.
    IniFile::preload(paths);
    // Each written file reads back its own index, and each missing one gives the default.
    for (int i = 0; i < 64; ++i)
        QCOMPARE(IniFile(paths[i]).readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), i % 8 == 7 ? -1 : i);

    // Rewriting a preloaded file with a different size must be seen by the next read.
    writeBytes(paths[3], "[S]\r\nK=3000\r\n");
    QCOMPARE(IniFile(paths[3]).readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), 3000);
}

// Runs the tests with a QCoreApplication and no GUI; the .moc include is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(IniFileTest)
#include "tst_core_inifile.moc"
