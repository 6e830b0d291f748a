#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pw {

// The project as the generator and the enum listing see it: plain values read
// from the project's files (see ProjectInput.h), so the text generation can be
// tested with projects built in memory.

struct AreaInput {
    QString name;          // section name in the image file
    int type = -1;         // 0 Button, 1 Text Box, 2 Other; -1 when missing
    int fgColor = 0;       // 0x00BBGGRR
    int bgColor = 0xFFFFFF;
    QString font = QStringLiteral("Default (8x8)");   // font description text
};

struct ImageInput {
    QString title;         // file name without folder and extension
    int id = -1;           // [Image] Index
    int areaCount = 0;     // [areas] count
    QList<AreaInput> areas;   // every area section, in file order
};

struct InstanceInput {
    QString name;
    QString file;          // image title; may be empty
    int imageId = -1;      // index<n>
    int id = -1;           // id<n>, the instance ID
    int x = -1;
    int y = -1;
};

struct ActionInput {
    QString section;       // instance name + "/" + area name
    int kind = 0;
    QString window = QStringLiteral("None");
    QString image = QStringLiteral("None");
    int x = 0;
    int y = 0;
    QString area = QStringLiteral("None");
    int charCode = -1;     // 0..127, -1 for none
    QString user;
};

struct WindowInput {
    QString name;          // file name without folder and extension
    int id = -1;           // [Window] Index
    QString display;       // function also called when the window is drawn
    bool clearFirst = false;
    int clearColor = 0;
    QList<InstanceInput> instances;
    QStringList includeFiles;   // [Include Files] file1..count, empty entries kept
    QList<ActionInput> actions; // action sections in file order
};

struct FontInput {
    QString description;            // e.g. "Arial Bold (12x16)"
    QStringList specialCharacters;  // names, in order; empty when the font has none
};

struct GeneratorInput {
    QList<WindowInput> windows;     // window-list order
    QList<ImageInput> images;       // image-list order
    QList<FontInput> fonts;         // font number n is fonts[n - 1]
    int screenWidth = 200;
    int screenHeight = 200;
    bool vertical = false;
    bool fastVerticalDraw = false;
    bool debounceTouches = false;
    int touchCount = 3;
};

} // namespace pw
