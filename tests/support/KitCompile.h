#pragma once

// Generated code built with gcc against the stand-in kit headers and the
// recording display library (tests/output/kit), and programs run with their
// output kept.

#include "TestFolders.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace pw::test {

// The stand-in kit headers and recording display library, and the drivers'
// shared helpers; both end with "/".
inline QString KitDir() { return QStringLiteral(PW_KIT_DIR); }
inline QString KitDriversDir() { return QStringLiteral(PW_KIT_DRIVERS_DIR); }

// Empty when gcc is not installed.
inline QString FindGcc() { return QStandardPaths::findExecutable(QStringLiteral("gcc")); }

// Warnings gcc gives for what the kit's C dialect does on purpose: main()
// returns void, the touch callback's signature has parameters the dispatcher
// may not use, and switches over the generated enums name only some members.
inline QStringList KitDialectFlags()
{
    return {QStringLiteral("-std=gnu11"), QStringLiteral("-Wall"),          QStringLiteral("-Wextra"),
            QStringLiteral("-Werror"),    QStringLiteral("-Wno-main"),      QStringLiteral("-Wno-unused-parameter"),
            QStringLiteral("-Wno-switch")};
}

// The dialect flags, the kit headers and the macros that stand in for the
// kit compiler's default arguments.
inline QStringList KitCompileArguments()
{
    return KitDialectFlags()
           + QStringList{QStringLiteral("-I") + KitDir(), QStringLiteral("-include"),
                         KitDir() + QStringLiteral("kit_dialect.h")};
}

// A driver (which includes the generated library source) linked with the
// recording display library into program, under the address and
// undefined-behaviour sanitizers; includeDirs hold the generated files.
inline QStringList SanitizedDriverArguments(const QString &driver, const QStringList &includeDirs,
                                            const QString &program)
{
    QStringList arguments{QStringLiteral("-g"), QStringLiteral("-fsanitize=address,undefined"),
                          QStringLiteral("-fno-sanitize-recover=all"),
                          QStringLiteral("-I") + KitDriversDir()};
    for (const QString &dir : includeDirs)
        arguments << QStringLiteral("-I") + dir;
    return KitCompileArguments() + arguments
           + QStringList{driver, KitDir() + QStringLiteral("recording_gfx.c"), QStringLiteral("-o"), program};
}

// The two constructs only the kit's compiler accepts, made plain C.
inline void RewriteForGcc(const QString &path)
{
    QByteArray text = TestFolders::readFile(path);
    text.replace("int1 RemoveWindows = FALSE", "int1 RemoveWindows");
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.startsWith("#use rs232("))
            line = "/* " + line.trimmed() + " */\r";
    TestFolders::writeFile(path, lines.join('\n'));
}

struct ProgramRun {
    int exitCode = -1;   // -1 also when it crashed or did not end in time
    QByteArray output;   // standard output and error, merged
};

inline ProgramRun RunProgram(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        run.output = process.readAll();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll();
    return run;
}

} // namespace pw::test
