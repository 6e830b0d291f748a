/*
 * Stores the C-code generator's settings in the [CCode] section of project.ini and turns the file
 * names stored there into paths usable on this machine. Load reads every key and clears Modified.
 * Save writes only while Modified is set, putting all keys through a single IniFile::update, and
 * clears it again, so callers set Modified after each change. The path helpers read "\" as a
 * separator before splitting folder and file name.
 */
#include "CCodeSettings.h"

#include "Folders.h"
#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace pw {
namespace {

const QString Section = QStringLiteral("CCode");

} // namespace

// Combo-box items: the stored SerialType, UART and Baud are positions in these lists, not their
// texts.
const QStringList &TCCodeSettings::SerialTypes()
{
    static const QStringList items{QStringLiteral("USB - CDC"), QStringLiteral("RS232 - UART")};
    return items;
}

const QStringList &TCCodeSettings::UartNumbers()
{
    static const QStringList items{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    return items;
}

const QStringList &TCCodeSettings::BaudRates()
{
    static const QStringList items{QStringLiteral("9600"), QStringLiteral("19200"),
                                   QStringLiteral("38400"), QStringLiteral("57600"),
                                   QStringLiteral("115200")};
    return items;
}

void TCCodeSettings::Load(const QString &iniPath)
{
    const IniFile ini(iniPath);
    UseSerial = ini.readBool(Section, QStringLiteral("UseSerial"), false);
    SerialType = ini.readInteger(Section, QStringLiteral("SerialType"), 0);
    UART = ini.readInteger(Section, QStringLiteral("UART"), 0);
    Baud = ini.readInteger(Section, QStringLiteral("Baud"), 0);
    UseBacklight = ini.readBool(Section, QStringLiteral("UseBacklight"), false);
    IncludeUserFile = ini.readBool(Section, QStringLiteral("IncludeUserFile"), false);
    UserFile = ini.readString(Section, QStringLiteral("UserFile"));
    UserFunction = ini.readString(Section, QStringLiteral("UserFunction"));
    ProjectName = ini.readString(Section, QStringLiteral("ProjectName"));
    LibraryName = ini.readString(Section, QStringLiteral("LibraryName"));
    // A fresh load counts as unchanged, so a Save right after it writes nothing.
    Modified = false;
}

void TCCodeSettings::Save(const QString &iniPath)
{
    if (!Modified)
        return;
    // Flags are written as "1" and "0"; numbers as their decimal text.
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    IniFile ini(iniPath);
    ini.update([&](IniDocument &doc) {
        doc.setValue(Section, QStringLiteral("UseSerial"), flag(UseSerial));
        doc.setValue(Section, QStringLiteral("SerialType"), QString::number(SerialType));
        doc.setValue(Section, QStringLiteral("UART"), QString::number(UART));
        doc.setValue(Section, QStringLiteral("Baud"), QString::number(Baud));
        doc.setValue(Section, QStringLiteral("UseBacklight"), flag(UseBacklight));
        doc.setValue(Section, QStringLiteral("IncludeUserFile"), flag(IncludeUserFile));
        doc.setValue(Section, QStringLiteral("UserFile"), UserFile);
        doc.setValue(Section, QStringLiteral("UserFunction"), UserFunction);
        doc.setValue(Section, QStringLiteral("ProjectName"), ProjectName);
        doc.setValue(Section, QStringLiteral("LibraryName"), LibraryName);
    });
    Modified = false;
}

bool HasExtension(const QString &path)
{
    // Only the last component counts: "dir.v1/lcd" has no extension, while "lcd.c" has one.
    return FileNameOf(path).contains(u'.');
}

QString WithSourceExtension(const QString &name)
{
    return !name.isEmpty() && !HasExtension(name) ? name + QStringLiteral(".c") : name;
}

QString StoredNameAsPath(const QString &stored)
{
    return QString(stored).replace(u'\\', u'/');
}

QString UsableStoredName(const QString &stored, const QString &fallbackFolder)
{
    const QString path = StoredNameAsPath(stored);
    const QString folder = FolderOf(path);
    // Example with fallback "/proj/": "lcd.c" has no folder and is kept; "old/lcd.c" has a
    // relative folder and becomes "/proj/lcd.c"; an absolute folder is kept only when it exists as
    // a directory here.
    if (folder.isEmpty() || (QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir()))
        return path;
    return fallbackFolder + FileNameOf(path);
}

QStringList PreviouslyGeneratedFiles(const TCCodeSettings &stored, const QString &projectFolder)
{
    // Empty when no file was named.
    const auto pathOf = [&projectFolder](const QString &name) {
        const QString path = StoredNameAsPath(name);
        if (FileNameOf(path).isEmpty())
            return QString();
        // A bare name is joined to projectFolder; a name with any folder, relative or absolute, is
        // taken as stored.
        return FolderOf(path).isEmpty() ? projectFolder + path : path;
    };
    QStringList files;
    const QString source = pathOf(stored.LibraryName);
    // The header path is derived from the source path, so it is listed only when a library name
    // was stored.
    if (!source.isEmpty())
        files << source << ReplaceExt(source, QStringLiteral("h"));
    const QString main = pathOf(stored.ProjectName);
    if (!main.isEmpty())
        files << main;
    return files;
}

} // namespace pw
