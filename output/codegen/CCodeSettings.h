#pragma once

#include <QString>
#include <QStringList>

namespace pw {

// The generator's settings of one project, kept in [CCode] of project.ini.
// The combo-box settings are stored as item positions.
class TCCodeSettings {
public:
    static const QStringList &SerialTypes();   // "USB - CDC", "RS232 - UART"
    static const QStringList &UartNumbers();   // "1" .. "6"
    static const QStringList &BaudRates();     // "9600" .. "115200"
    static constexpr int UsbCdc = 0;

    // Reads the ten keys; missing ones read as off, 0 or empty.
    void Load(const QString &iniPath);
    // Writes all ten keys in one go, and only when something was changed.
    void Save(const QString &iniPath);

    bool Modified = false;
    bool UseSerial = false;
    int SerialType = 0;
    int UART = 0;
    int Baud = 0;
    bool UseBacklight = false;
    bool IncludeUserFile = false;
    QString UserFile;
    QString UserFunction;
    QString ProjectName;   // main project C file, with its folder once saved
    QString LibraryName;   // library C file, with its folder once saved
};

// Path rules of the settings dialog. Folders end with "/".
bool HasExtension(const QString &path);      // a "." in the last path component
// The name as the dialog stores it: ".c" appended when it has no extension.
QString WithSourceExtension(const QString &name);

// A name stored in [CCode] with "\" read as a folder separator, as projects
// made on Windows store them.
QString StoredNameAsPath(const QString &stored);
// A stored name as this machine can use it: StoredNameAsPath, with a folder
// that does not exist here (or is no absolute path) replaced by
// fallbackFolder, keeping the file name. A name without a folder is kept.
QString UsableStoredName(const QString &stored, const QString &fallbackFolder);
// The files the last run wrote, as [CCode] names them: the library source,
// its header and the main project file. A name stored without a folder was
// written into projectFolder.
QStringList PreviouslyGeneratedFiles(const TCCodeSettings &stored, const QString &projectFolder);

} // namespace pw
